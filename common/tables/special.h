// The openers that do more than the catalogue's common sequence: tables
// that keep a fixed set of rows, tables started from last year's file,
// contents brought up to date on opening, work tables created afresh, and
// copies of catalogue tables under other names in a folder the caller
// gives.  Results as for every opener (catalogue.h).
//
// A table of fixed rows whose record count is wrong is never emptied: when
// its records are the leading rows of the set, in order, the missing rows
// are appended; otherwise the user is told and the table stays as it is.
#pragma once
#include <cstdint>
#include <string>

#include "common/tables/catalogue.h"

// ---- bindings of the special openers ------------------------------------------------

extern TableBinding TaxpayerBinding, LedgerTotalsBinding, RevenueTotalsBinding, StockTakingBinding;
extern TableBinding GoodsBinding, ServicesBinding, FixedAssetsBinding, SalaryComponentTypesBinding,
    SalaryComponentsBinding;
extern TableBinding LedgerAccountTotalsBinding, VatUeWorkBinding, VatUeErrorsBinding, CostCorrectionsBinding,
    GoodsWorkBinding, ServicesWorkBinding, ContractorsWorkBinding;
extern TableBinding SalesItemsExportBinding, SalesExportBinding, SalesRecipientsExportBinding, CashBookExportBinding,
    SettlementsExportBinding, AccountsExportBinding, ContractorsExportBinding, EventDescriptionsExportBinding,
    TaxpayerExportBinding;
// The years the totals tables were last opened for.
extern int LedgerTotalsYear, RevenueTotalsYear;

// ---- the taxpayer --------------------------------------------------------------------

// Opens (or creates) Q5PAWL.DBF in the current folder, binds its first 114
// fields and reads record 1.
int OpenTaxpayerTable();
// The first character of the taxpayer's CNS, a blank read as 'N'.
char TaxpayerNameChoiceFlag();
// The taxpayer's NA1, NA2 and NIP into the environment's title fields.
void CopyFirmTitleData();
// The taxpayer's name as a declaration file names it: the short name SKN,
// else for a natural person (FIZF 'T') the surname and first name, else the
// first name line NA1; trimmed.
std::string TaxpayerFileNamePart();

// ---- fixed record counts -------------------------------------------------------------

int OpenStockTakingTable();          // the working year's Q5REMA, 13 records
int OpenPreviousStockTakingTable();  // the year before
int OpenLedgerTotalsTable(int year); // Q5STAK, 13 records
int OpenRevenueTotalsTable(int year);// Q5STRY before 2022, Q5STRB from 2022

// The VAT returns: one record per period (kinds other than 13 and 14), or
// the JPK_V7M/K returns (13, 14) with their tag.  The record is the caller's.
struct VatReturnRecord {
  DbfTable* table;
  IndexFile* index;
  DbfTag* tag;
  DbfField* fields[236];
};
int OpenVatReturnsTable(VatReturnRecord* record, int createFlag, int year, int kind, int mode);

// The annual returns; variant '9' makes sure the working year's monthly rows exist.
int OpenAnnualReturnsTable(int mode, char variant);

// ---- carry-over and upgrades ---------------------------------------------------------

int OpenGoodsTable(int mode);
int OpenServicesTable(int mode);
int OpenPartnersTable(int mode);
int OpenFixedAssetsTable(int mode);
int OpenSalaryComponentTypesTable(int mode);
// Handle 1: the second handle with tag 2 selected; else the main handle,
// whose component kinds are brought up to date.
int OpenSalaryComponentsTable(int year, int mode, int handle);
// Copies the rows of the old-layout bad-debt file of the kind into the open
// new-layout table; 0 (also without an old file), or -1 when the old file
// cannot be opened.
int CopyOldBadDebtReliefRows(int kind);

// ---- work tables ---------------------------------------------------------------------

int CreateLedgerAccountTotalsTable();
int CreateVatUeWorkTable();
int CreateVatUeErrorsTable();
// The cost-corrections register Q5KORE of the firm folder made anew and
// held for this station alone until it is closed; kTableInUse (nothing
// touched) while another station has the table or its index open.
enum : int { kTableInUse = -2 };
int CreateCostCorrectionsTable();
int ReserveGoodsWorkFiles();
int ReserveServicesWorkFiles();
int CreateGoodsWorkTable();
int CreateServicesWorkTable();
void DeleteGoodsWorkFiles();
// The work copies: every card of the card table copied into the work table
// with its accumulators (contractors NET, VAT, BRU; goods ILO, WSN, WSB;
// services ILO, CSN, CSB) set to 0, under the card table's lock.  The work
// tables are ContractorsWorkBinding, GoodsWorkBinding and
// ServicesWorkBinding (created by the caller).  0, or -1 when the lock or a
// write failed.
int CopyContractorsToWorkTable();
int CopyGoodsToWorkTable();
int CopyServicesToWorkTable();
void DeleteServicesWorkFiles();
// A work copy of the contractors table (its layout and tags) under two
// reserved temporary names, so that totals per contractor never write into
// the card file the stations share.
int ReserveContractorsWorkFiles();
int CreateContractorsWorkTable();
void DeleteContractorsWorkFiles();

// ---- export copies -------------------------------------------------------------------
// (name, create flag, folder[, year]): a yearly name takes the working year
// with the create flag, else the given year.

int OpenSalesItemsExportTable(const char* name, int createFlag, const char* folder, int year);
int OpenSalesExportTable(const char* name, int createFlag, const char* folder, int year);
int OpenSalesRecipientsExportTable(const char* name, int createFlag, const char* folder, int year);
int OpenCashBookExportTable(const char* name, int createFlag, const char* folder);
int OpenSettlementsExportTable(const char* name, int createFlag, const char* folder);
int OpenAccountsExportTable(const char* name, int createFlag, const char* folder);
int OpenContractorsExportTable(const char* name, int createFlag, const char* folder);
int OpenEventDescriptionsExportTable(const char* name, int createFlag, const char* folder);
int OpenTaxpayerExportTable(const char* name, int createFlag, const char* folder);

int SeekSalesItemsExportByDocument(long documentNumber);
int SeekSalesRecipientExport(int registerDigit, long documentNumber);
// 1 when the current export row has REK = recordNumber, TYZ = kind and ROK = year.
int CashBookExportRowMatches(int kind, int year, long recordNumber);
int SettlementsExportRowMatches(int kind, int year, long recordNumber);
