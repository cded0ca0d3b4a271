// The table catalogue: define, bind and open every shared table.
//
// Each table's layout is an entry of the catalogue's data (layouts.h).  One
// opener serves them all: it reads the entry, builds the table definition
// from it (one DefineField_ per field, one DefineTag_ per tag), enters the
// table's folder, builds the file name (with the year's two digits for a
// yearly table), opens the table with open_dbf (which creates, converts and
// reindexes as needed), restores the folder, binds the table's fields and
// tags in definition order into the table's module-wide variables, selects
// the working tag and releases the definition.
//
// Results of every opener: 0 when the table is open and bound, 1 when the
// mode forbade creating a missing file, a negative value (as a rule -1) when
// the folder cannot be entered or the file cannot be opened, created or
// converted; the user has been told.  A binding failure after a successful
// open is reported by the engine, leaves the table open, skips the tag
// selection and does not change the result.
//
// Modes are open_dbf's flags: 0 the ordinary open, 3 (rebuild the index,
// create nothing) for the service rebuild.
#pragma once
#include <cstdint>

#include "common/tables/layouts.h"

struct DbfTable;
struct DbfField;
struct DbfTag;
struct IndexFile;

// The module-wide handles of one table: the table, its production index,
// one handle per tag and per field in definition order (a layout may bind
// only its leading fields or tags; the rest stay null).  The table handle is
// null while the table is closed: closing it clears the handle.
struct TableBinding {
  DbfTable* table;
  IndexFile* index;
  DbfTag* tags[kLayoutMaxTags];
  DbfField* fields[kLayoutMaxFields];
};

// The bound field of that name (null when the binding has none or its
// table is not open).
DbfField* BoundField(const TableBinding* binding, const char* name);
// The binding's slot holding that field, for the screens' control tables
// (null when the binding has none).
DbfField** BoundFieldSlot(TableBinding* binding, const char* name);

// ---- the generic pieces ---------------------------------------------------------

// Builds the current table definition from a layout (tags only when asked).
// The field names must stay valid until the definition is released.
void DefineTableLayout(const TableLayout* layout, int withTags);

// Where an opener binds: the caller's variables.  `index` null opens the
// table without its tags.
struct BindingSlots {
  DbfTable** table;
  IndexFile** index;
  DbfTag** tags;
  int32_t tagRoom;
  DbfField** fields;
  int32_t fieldRoom;
};

// The slots of a module-wide binding.
BindingSlots BindingSlotsOf(TableBinding* binding);
// Binds the open table's fields and tags (the layout's bound ones) into the
// slots: ResetDbfActivation, then ActivateField and ActivateTag in order.
// The current definition must be the layout's.  The engine's errorCode.
int BindTableLayout(const TableLayout* layout, const BindingSlots* slots);

// The common opener over a read layout: `name` is the file name as written
// in the layout (yearly names with their two blanks, which `year` fills),
// `folder` the folder of kFolderGiven entries (null: the current folder).
int OpenTableLayout(const TableLayout* layout, const char* name, int year, int mode, const BindingSlots* slots,
                    const char* folder);
// The common opener by file name: the entry that has the name.
int OpenCatalogueTable(const char* name, int year, int mode, TableBinding* binding);

// The year a "given, 0 = working" opener writes.
int YearOrWorking(int year);

// The contractors' folder by main options 71 and 72: 1 when it is current
// (the firm folder needs no change), 0 when it cannot be entered.
int EnterContractorsFolder();

// ---- module-wide bindings ----------------------------------------------------------

extern TableBinding UserFirmAccessBinding, FirmCatalogueBinding;
// The firm catalogue's fields in layout order (STA, NAZ, KAT, UWA; tag
// UPPER(NAZ)) and the users' firm lists' (JK, WM; tag WM).
namespace firmcat {
inline DbfTable*& Catalogue() { return FirmCatalogueBinding.table; }
inline DbfField** Sta() { return &FirmCatalogueBinding.fields[0]; }
inline DbfField** Naz() { return &FirmCatalogueBinding.fields[1]; }
inline DbfField** Kat() { return &FirmCatalogueBinding.fields[2]; }
inline DbfField** Uwa() { return &FirmCatalogueBinding.fields[3]; }
inline DbfTag** NameTag() { return &FirmCatalogueBinding.tags[0]; }
inline DbfField* Jk() { return UserFirmAccessBinding.fields[0]; }
inline DbfField* Wm() { return UserFirmAccessBinding.fields[1]; }
}  // namespace firmcat
extern TableBinding NonWorkingDaysBinding, ExchangeRatesBinding, ZusCodesBinding, CountriesBinding,
    StatutoryInterestRatesBinding, TaxArrearsInterestRatesBinding, TaxOfficesBinding, XmlCodeListBinding,
    EFilingRegisterBinding;
extern TableBinding ContractorsBinding, AccountsBinding, EventDescriptionsBinding, ContractSubjectsBinding;
extern TableBinding LedgerBinding, RevenueRegisterBinding, VouchersBinding, VoucherItemsBinding, CashBookBinding,
    SettlementsBinding, DebitNotesBinding;
extern TableBinding SalesBinding, SecondSalesBinding, SalesItemsBinding, SecondSalesItemsBinding,
    SalesRecipientsBinding, SecondSalesRecipientsBinding, PurchasesBinding, PurchaseItemsBinding,
    SalesSummariesBinding, FarmPurchasesBinding;
extern TableBinding JpkVatReturnsBinding, BadDebtReliefBinding, VatUeBinding, Vat27Binding,
    VatDeductionRatioBinding, JpkVatRowsBinding;
extern TableBinding StockReceiptsBinding, StockIssuesBinding, StockReceiptItemsBinding, StockIssueItemsBinding,
    ReceiptsBinding, ReceiptItemsBinding, ReceiptInvoicesBinding;
extern TableBinding EmployeesBinding, SalariesBinding, SecondSalariesBinding, SecondSalaryComponentsBinding,
    AbsencesBinding, PayAveragesBinding, ContractsBinding, SocialFundBinding, ZusBenefitsBinding,
    ZusBreaksBinding, ZusDeclarationsBinding, ZusPersonContributionsBinding, TransferOrdersBinding,
    Pit11Binding, Pit2Binding, ZusYearAmountsBinding, LumpSumMonthsBinding;
extern TableBinding EquipmentBinding, VehiclesBinding, TripRoutesBinding, VehicleTripsBinding,
    VehicleBillsBinding;
extern TableBinding PartnersBinding, PartnerContributionItemsBinding, OwnerZusContributionsBinding,
    IncomeTaxAdvancesBinding, LinearTaxAdvancesBinding, LumpSumTaxAdvancesBinding;
extern TableBinding AnnualReturnsBinding, ReturnAttachmentsBinding, ReturnAmountsBinding,
    ReturnContinuationBinding, ReturnSupplementBinding, ReturnAttachmentDetailsBinding;

// Records that the caller owns, bound in this order.
struct UsersTableRecord {
  DbfTable* table;
  IndexFile* index;
  DbfTag* tag;
  DbfField* fields[2];  // A, B
};
struct OperatorNamesRecord {
  DbfTable* table;
  IndexFile* index;     // left empty: the table has no tags
  DbfField* fields[2];  // NAZ, REK
};

// ---- openers -----------------------------------------------------------------------
// Program folder.
int OpenUserFirmAccessTable(int mode);
int OpenFirmCatalogueTable(int mode);
int OpenUsersTable(UsersTableRecord* record, int mode);
int OpenOperatorNamesTable(OperatorNamesRecord* record);
// Common card-file folder.
int OpenNonWorkingDaysTable(int mode);
int OpenExchangeRatesTable(int mode);
int OpenZusCodesTable(int mode);
int OpenCountriesTable(int mode);
// The open countries table at the country of that name, through its name
// tag (selected): the name is trimmed, upper-cased and padded to the field.
// As d4seek: 0 found.
int SeekCountryByName(const char* name);
int OpenStatutoryInterestRatesTable(int mode);
int OpenTaxArrearsInterestRatesTable(int mode);
int OpenTaxOfficesTable(int mode);
int OpenXmlCodeListTable(int mode);
int OpenEFilingRegisterTable(int mode);
// Firm card files.
int OpenContractorsTable(int mode);
int OpenAccountsTable(int mode);
int OpenEventDescriptionsTable(int mode);
int OpenContractSubjectsTable(int mode);
// Ledger and money.
int OpenLedgerTable(int year, int mode);
int OpenRevenueRegisterTable(int year, int mode);
int OpenVouchersTable(int mode);
int OpenVoucherItemsTable(int mode);
// Re-entrant: while the table is open, another call opens nothing and
// answers 0.
int OpenCashBookTable(int mode);
int OpenSettlementsTable(int mode);
int OpenDebitNotesTable(int mode);
// Sales and purchases.  Kind 1: register 1 (Q5SPRZ) on the main handle; 4:
// register 2 (Q5SPOM) on the second handle; 5: register 1 on the second
// handle with the year as given; any other: register 2 on the main handle.
int OpenSalesTable(int year, int mode, int kind);
int OpenSalesItemsTable(int year, int mode, int kind);
// Kind 5: the second handle, else the main one.
int OpenSalesRecipientsTable(int year, int mode, int kind);
int OpenPurchasesTable(int year, int mode);
int OpenPurchaseItemsTable(int year, int mode);
int OpenSalesSummariesTable(int mode);
int OpenFarmPurchasesTable(int mode);
// VAT returns and EU tables.
int OpenJpkVatReturnsTable(int mode, int kind);   // kind 13 monthly, else quarterly
int OpenBadDebtReliefTable(int kind, int mode);   // kinds 2 and 5 quarterly, else monthly
int OpenVatUeTable(int mode, char variant);       // 'T' quarterly, else monthly
int OpenVat27Table(int mode, char variant);
int OpenVatDeductionRatioTable(int mode);
// The JPK rows written beside a JPK file: the caller's name, in the given
// folder (null: the current one).
int OpenJpkVatRowsTable(const char* folder, const char* name, int mode);
// Goods, warehouse and retail.
int OpenStockReceiptsTable(int mode);
int OpenStockIssuesTable(int mode);
int OpenStockReceiptItemsTable(int mode);
int OpenStockIssueItemsTable(int mode);
int OpenReceiptsTable(int mode);
int OpenReceiptItemsTable(int mode);
int OpenReceiptInvoicesTable(int mode);
// Personnel and payroll.
int OpenEmployeesTable(int mode);  // re-entrant like the cash book
int OpenSalariesTable(int year, int mode, int handle);  // handle 1: the second handle
int OpenAbsencesTable(int year, int mode);
int OpenPayAveragesTable(int mode);
int OpenContractsTable(int year, int mode);
int OpenSocialFundTable(int mode);
int OpenZusBenefitsTable(int mode);
int OpenZusBreaksTable(int mode);
int OpenZusDeclarationsTable(int mode);
int OpenZusPersonContributionsTable(int mode);
// Q5ZUSZ of the working year: the amounts of earlier years of the ZUS
// settlements' persons, its tag (descending) selected.
int OpenZusZTable(int mode);
int OpenTransferOrdersTable(int mode);
int OpenPit11Table(int mode);
int OpenPit2Table(int mode);
// Q5P8AR of the working year (no index, record r is month r): a table
// without rows gets its twelve months MIE 1 to 12 under the table's lock
// (another station's rows found under it are kept); 0, or -1.
int OpenLumpSumMonthsTable();
// A yearly table of one record a month without records gets its twelve,
// the month field 1 to 12, under the table's lock (a station that finds
// them there under it adds none; a lock given up adds none).
void SeedTwelveMonths(DbfTable* table, DbfField* month);
// Equipment and vehicles.
int OpenEquipmentTable(int mode);
int OpenVehiclesTable(int mode);
int OpenTripRoutesTable(int mode);
int OpenVehicleTripsTable(int mode);
int OpenVehicleBillsTable(int mode);
// Owners, contributions and tax advances.
int OpenPreviousPartnersTable(int mode);
int OpenPartnerContributionItemsTable(int mode);
int OpenOwnerZusContributionsTable(int year, int mode);
int OpenIncomeTaxAdvancesTable(int mode, char variant);  // 'T' quarterly, else monthly
int OpenPreviousIncomeTaxAdvancesTable(int mode, char variant);
int OpenLinearTaxAdvancesTable(int mode, char variant);
int OpenPreviousLinearTaxAdvancesTable(int mode, char variant);
int OpenLumpSumTaxAdvancesTable(int mode, char variant);
// Annual returns.
int OpenReturnAttachmentsTable(int mode);
int OpenReturnAmountsTable(int mode);
int OpenReturnContinuationTable(int mode);
int OpenReturnSupplementTable(int mode);
int OpenReturnAttachmentDetailsTable(int mode);

// ---- seek helpers: the seek status (0 found), the tag left selected -------------------

int SeekSalesItemsByDocument(long documentNumber);
int SeekSecondSalesItemsByDocument(long documentNumber);
int SeekAccountByRecord(long accountRecord);
int SeekAccountByNumber(const char* accountNumber);
int SeekEventDescriptionByCode(const char* code);
// The raw contents of the given fields as one key.
int SeekSalesDocumentFullKey(DbfField* f8, DbfField* f2, DbfField* f5, DbfField* f4, DbfField* f9, DbfField* f25);
int SeekSalesDocumentShortKey(DbfField* f8, DbfField* f2, DbfField* f25);
int SeekSalesDocumentKindKey(int kind, const char* text);

// ---- cash-book numbering -------------------------------------------------------------

// The 15-character key of a cash document (a result string): the register
// code of the register options, the kind letter, the subkind, the year and
// the number.
const char* CashDocumentKey(char kind, int subkind, int year, long number);
// The highest number used for the register, kind, subkind and year (0 when
// none); the cash book's position, tag and record buffer are kept.
long FindCashDocumentNumber(char kind, int subkind, int year);
