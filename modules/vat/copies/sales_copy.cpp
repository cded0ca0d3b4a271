// The sales document copy and the start of a correction (see sales_copy.h).
#include "modules/vat/copies/sales_copy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_proforma.h"

namespace {

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
bool Automatic() { return RegisterOptions.standardNumbering == 'T' && RegisterOptions.autoNumberSales != 'N'; }

// The advance invoice's kind of the working year (its copy would also ask
// for the advance amount).
int AdvanceKind() { return Year() < 2024 ? kSaleFP : kSaleFZ; }

// Documents settling advances or pro forma invoices are not copied.
bool CopyRefused(int kind) {
  const int reg = Register();
  if (Year() < 2024) {
    if (reg == 1 && (kind == kSaleFV || kind == kSaleMP)) return SdInt(kSdTYM) == 9 || SdInt(kSdTYM) == 6;
    if (reg == 2 && (kind == kSaleFP || kind == kSalePF)) return SdInt(kSdAKT) == 1 || SdInt(kSdAKT) == 7;
    return false;
  }
  if (reg == 1 && (kind == kSaleFV || kind == kSaleMP)) return SdInt(kSdAKT) > 0;
  if (reg == 2 && (kind == kSaleFP || kind == kSalePF)) return SdInt(kSdAKT) > 0;
  return false;
}

// What the copy carries from its source into the paste's hooks.
struct CopyState {
  int mode;
  int sourceKind;
  std::string sourceNumber;
  char sourceIssue[9];
  char sourceSale[9];
};

DbfField* ItemField(const char* name) { return d4field(SalesItemsBinding.table, name); }

void AdjustDocument(void* context) {
  const CopyState* c = static_cast<const CopyState*>(context);
  SdSetNumber(kSdKZA, 0);
  SdSetText(kSdOZA, "");
  SdSetChar(kSdZAP, 'N');
  SdSetText(kSdWYS, IssuingPerson().c_str());
  const int kind = SdInt(kSdTYV);
  if (Year() >= 2024 && (kind == kSalePF || kind == kSaleFZ))
    for (int field : {kSdKON, kSdNKZ, kSdDAZ}) f4blank(SalesDoc(field));
  if (c->mode == 1) {
    SdSetText(kSdNUK, c->sourceNumber.c_str());
    SdSetText(kSdDAK, c->sourceIssue);
    SdSetText(kSdDAS, c->sourceSale);
    for (int field : {kSdNET, kSdVAT, kSdBRU}) SdSetNumber(field, 0);
    SdSetInt(kSdTYM, c->sourceKind);
  }
}

// A correction's positions start with the values after the correction
// equal to those before it.
void AdjustPosition(void* context) {
  const CopyState* c = static_cast<const CopyState*>(context);
  if (c->mode != 1) return;
  static const char* const kPairs[][2] = {{"KILO", "ILO"}, {"KCNB", "CNB"}, {"KCBB", "CBB"}, {"KRAS", "RAS"},
                                          {"KCNR", "CNR"}, {"KCBR", "CBR"}, {"KWNE", "WNE"}, {"KVAT", "VAT"},
                                          {"KVAS", "VAS"}, {"KWAV", "WAV"}, {"KWAB", "WAB"}};
  for (const auto& pair : kPairs)
    if (DbfField* to = ItemField(pair[0]))
      if (DbfField* from = ItemField(pair[1])) f4assign_double(to, f4double(from));
  for (const char* name : {"ILK", "KRN", "KRV"})
    if (DbfField* f = ItemField(name)) f4assign_double(f, 0);
}

// Whether a plain copy of the kind issues its goods from the stock.
bool CopyMovesStock(int kind) {
  if (RegisterOptions.updateStockOnVatDocuments != 'T') return false;
  if (kind == kSalePF) return RegisterOptions.updateStockOnProForma == 'T';
  const bool toReceipt = kind == kSaleFP && (Register() == 1 || SdChar(kSdSDR) == '3');
  return !toReceipt || RegisterOptions.updateStockOnReceiptInvoices == 'T';
}

// The issue date's window of automatic numbering (the number is taken
// under the locks).  True when accepted.
bool AskIssueDate(char* date) {
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(12, 17, 3, 46, nullptr, nullptr, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(0, 0, "Podaj datę wystawienia:"_cp);
  g4date(0, 24, date);
  g4picture("DD-MM/YY");
  g4valid(IssueDateInYearCheck);
  const int key = g4read();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key == kKeyEnter || key == kKeyF2;
}

}  // namespace

int SalesCopyKind(int kind, int mode) {
  if (mode == 0) return kind;
  if (kind == kSaleRA) return kSaleRK;
  for (int k : {kSaleFV, kSaleMP, kSaleFM, kSaleFP, kSaleZP, kSaleFZ})
    if (kind == k) return kSaleFK;
  return 0;
}

int CopySalesDocument(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  if (!b || b->empty || !t || !items || d4eof(t) || d4recno(t) < 1) return 0;
  const int32_t source = d4recno(t);
  const int sourceKind = SdInt(kSdTYV);
  if (mode == 0 && CopyRefused(sourceKind)) return 0;
  const int kind = SalesCopyKind(sourceKind, mode);
  // The copy of an advance invoice, which asks for the advance amount, is
  // not offered here.
  if (kind == 0 || (mode == 0 && kind == AdvanceKind())) return 0;
  CopyState state{};
  state.mode = mode;
  state.sourceKind = sourceKind;
  state.sourceNumber = SalesDocumentNumberText();
  std::memcpy(state.sourceIssue, f4ptr(SalesDoc(kSdDAW)), 8);
  std::memcpy(state.sourceSale, f4ptr(SalesDoc(kSdDAS)), 8);
  const bool freeNumber = SdChar(kSdRE4) == 'N';

  SalesEntry = SalesEntryState{};
  SalesEntry.kind = kind;
  SalesEntry.registerKind = Register();
  std::memcpy(SalesEntry.issueDate, get_cur_das(0), 8);
  // A typed standard number is checked free under the sales table's lock,
  // which the window leaves set; an automatic one is taken under the locks
  // below.
  const bool automatic = !freeNumber && Automatic();
  if (automatic) {
    if (!AskIssueDate(SalesEntry.issueDate)) return RedrawSalesBrowse(source);
  } else if (AskDocumentNumberDate(freeNumber ? 0 : 1, 0, 1) != 0) {
    d4unlock(t);
    return RedrawSalesBrowse(source);
  }
  char date[9];
  std::memcpy(date, SalesEntry.issueDate, 9);
  long record = -1;
  if (set_lock(t, -1) == 0) {
    if (set_lock(items, -1) == 0) {
      bool numbered = true;
      if (automatic) {
        MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(kind, Register()), 0,
                           DefaultNumberSuffix(kind, Register()));
        RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
        numbered = ProposeNextSalesNumber(0) == 0;
      }
      if (numbered && d4go(t, source) == 0) {
        const int moveStock = mode == 0 && CopyMovesStock(sourceKind) ? 1 : 0;
        if (CopySalesToExchangeTables() == 0) {
          const SalesPasteChanges changes{AdjustDocument, AdjustPosition, moveStock, &state};
          record = PasteSalesFromExchangeTables(kind, date, &changes);
        }
      }
      // The positions take the new document's kind, number and dates.
      if (record > 0 && d4go(t, static_cast<int32_t>(record)) == 0) {
        if (SyncSalesPositions() != 0 || d4write(t, static_cast<int32_t>(record)) != 0) record = -1;
      }
      d4flush(items);
      d4flush(t);
      d4unlock(items);
    }
    d4unlock(t);
  }
  d4unlock(t);
  goods::CloseStockUpdateWindow(1);
  if (record <= 0) {
    d4go(t, source);
    return RedrawSalesBrowse(source);
  }
  // The copy is complete and the tables unlocked before its form opens.
  RedrawSalesBrowse(static_cast<int32_t>(record));
  AddOrModifySalesDocument(1);
  return RedrawSalesBrowse(d4recno(t));
}
