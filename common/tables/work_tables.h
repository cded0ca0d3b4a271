// The VAT registers' own tables: the work tables that register printouts,
// totals, summaries and account structures rebuild from scratch at every
// use (also filled by the retail module through the same definitions), the
// exchange files of purchase documents and positions, and the communes
// dictionary.  Their layouts are entries of the table catalogue
// (layouts_data.cpp).
//
// A work table lives in the firm folder under a fixed name that every
// station of the firm uses.  Its creator replaces whatever a previous run
// left, but never a table another station has open: while one has, the
// creator waits ("Oczekiwanie na dostęp do danych.", Esc gives up with the
// warning that the file is in use at another station), and the new table
// is held for this station alone until it is closed.  Whoever creates a
// work table closes it (d4close or d4close_all); closing clears its
// binding's handle.
//
// Results: 0 when the table is open and bound, -1 otherwise (the user has
// been told).
#pragma once

#include "common/tables/catalogue.h"

extern TableBinding PurchaseSheetBinding, MarginWorkBinding, RegisterPrintBinding, RegisterSheetBinding,
    AccountStructureBinding, AccountStructureSumBinding, PurchaseDocsExchangeBinding, PurchaseItemsExchangeBinding,
    CommunesBinding;

// Q5EZAP?? of the working year: the purchase register sheet, no index.
int CreatePurchaseSheetTable();
// Closes the purchase register sheet (when open) and deletes its file.
void DropPurchaseSheetTable();
// Q5ESMA?? of the working year: the margin register sheet, no index.
int CreateMarginWorkTable();
// Closes the margin register sheet (when open) and deletes its file.
void DropMarginWorkTable();
// Q5ESPP?? of the working year with its tag "DTOS(DAW)+UPPER(NUM)"
// (selected): the sales register print table.
int CreateRegisterPrintTable();
// Closes the sales register print table (when open) and deletes its table
// file (its index stays).
void DropRegisterPrintTable();
// Q5ESZT?? of the working year with its tag "DTOS(DAV)+UPPER(NUM)"
// (selected): the register summary sheet.
int CreateRegisterSheetTable();
// Q5KONTE.DBF with Q5KONTE.MDX, tags "NUM" and "STR(REC,5,0)": the account
// structure.
int CreateAccountStructureTable();
// Q5KONTES.DBF of the same fields, no index, its first six fields bound.
int CreateAccountStructureSumTable();

// The exchange files Q5ZAEX?? (the purchase documents' layout) and Q5EZEX??
// (the purchase positions' layout) in the caller's folder: with the create
// flag a new empty file of the working year (replacing an old one), without
// it the existing file of the given year.  Every field is bound.
int OpenPurchaseDocsExchange(int createFlag, const char* folder, int year);
int OpenPurchaseItemsExchange(int createFlag, const char* folder, int year);

// The layout of the catalogue entry `layoutFile` under another name in the
// firm folder, without an index (a yearly name, two blanks where the year
// goes, takes the working year's digits): with `create` a new empty table
// as the work tables above (an old one replaced, one another station holds
// waited for), otherwise the existing file opened.  Every field is bound.
int OpenWorkTableAs(const char* layoutFile, const char* name, int create, TableBinding* binding);

// Q5GMINY.DBF in the common card-file folder (created when missing), its
// name tag selected: 0, or the opener's result.
int OpenCommunesTable(int mode);
// Seeks the name (its first 40 characters, blank-padded, upper case with
// the Polish letters) in the open communes table: the seek's result, 0
// when found.
int SeekCommune(const char* name);
