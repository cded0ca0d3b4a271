// The register tables of the VAT returns, their month scans, the share
// prompt and whether a period was sent.
#include "modules/tax/returns/vat/vat7_scan.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/purchase_vat_sums.h"
#include "common/vat/sales_vat_sums.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_variants.h"

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgShareTitle = 270,       // "Wpisz wartość współczynnika dla roku %i."
  kMsgShareLabel = 219,       // "sprzedaż opodatkowana / sprzedaż [%] ="
  kMsgOutOfRange = 259,       // "Wartość poza zakresem."
  kMsgNotBelowZero = 50133,   // "Wartość nie może być mniejsza od zera."
  kMsgRegisterMissing = 542,  // "Brak pliku %s. Deklaracja nie została obliczona."
};

// The nine tables in opening order.
TableBinding* const kRegisterBindings[] = {
    &SalesBinding,     &SalesItemsBinding,  &SecondSalesBinding,    &SecondSalesItemsBinding, &PurchasesBinding,
    &PurchaseItemsBinding, &ReceiptInvoicesBinding, &ReceiptItemsBinding, &ReceiptsBinding,
};
// Every register is opened without creation: a missing one is told and
// nothing is computed.
int OpenRegister(int which) {
  const int mode = kOpenNoCreate;
  switch (which) {
    case 0: return OpenSalesTable(0, mode, 1);
    case 1: return OpenSalesItemsTable(0, mode, 1);
    case 2: return OpenSalesTable(0, mode, 4);
    case 3: return OpenSalesItemsTable(0, mode, 4);
    case 4: return OpenPurchasesTable(0, mode);
    case 5: return OpenPurchaseItemsTable(0, mode);
    case 6: return OpenReceiptInvoicesTable(mode);
    case 7: return OpenReceiptItemsTable(mode);
    default: return OpenReceiptsTable(mode);
  }
}
// The three receipt tables (the last three) are the retail module's, made
// when it first opens them: a firm that never sold at retail has none, and
// its return is computed without them.  Only all three together are
// optional; some of them missing is a damaged set.
constexpr int kFirstReceiptTable = 6;
constexpr int kRegisterCount = static_cast<int>(sizeof kRegisterBindings / sizeof kRegisterBindings[0]);
// Their file names without the year's digits.
const char* const kRegisterStems[kRegisterCount] = {"Q5SPRZ", "Q5SPRE", "Q5SPOM", "Q5SPOE", "Q5ZAKU",
                                                    "Q5ZAKE", "Q5PARO", "Q5PARE", "Q5PARA"};

// "Brak pliku %s. Deklaracja nie została obliczona." for register `which`.
void TellMissing(int which) {
  const std::string file = PrintfQStr("%s%02d.DBF", kRegisterStems[which], EnvCurrent()->workingYear % 100);
  EnvWarning(PrintfQStr(MSGID(kMsgRegisterMissing), file.c_str()));
}

void CloseBinding(TableBinding* b) {
  if (!b->table) return;
  d4unlock(b->table);
  d4close(b->table);
  b->table = nullptr;
}

// The VAT-date tag of a positions table: the tag whose key begins with DAV.
constexpr int kVatDateTag = 1;

// Walks the positions of the month in the VAT-date order, calling `each`
// for every one; `each` answers 0 to go on, else the scan's result.
template <typename Each>
int ScanMonth(TableBinding* items, int year, int month, Each each) {
  DbfTable* t = items->table;
  DbfField* dav = BoundField(items, "DAV");
  if (!t || !dav) return -1;
  char key[9];
  set_data_str(year, month, 1, key);
  d4tag_select(t, items->tags[kVatDateTag]);
  int rc = d4seek_n(t, key, 8);
  if (rc < 0) return -1;
  IndexCheckOnce once;
  while (rc != 3 && !d4eof(t) && std::memcmp(f4ptr(dav), key, 6) == 0) {
    if (int r = each(); r != 0) return r;
    rc = d4skip(t, 1);
    if (rc < 0) return -1;
  }
  return 0;
}

// A one-character code read as a number ("4" is 4, blank 0).
int CodeNumber(DbfField* f) { return f ? std::atoi(FldQStr(f, kQsTrimRight)) : 0; }

int ValidShare(WigetEvent* event, WigetDefinition*, int32_t) {
  if (!event || event->code != kWeValidate) return 0;
  if (event->newLong < 0) {
    event->message = MSGID(kMsgNotBelowZero);
    return 1;
  }
  if (event->newLong > 100) {
    event->message = MSGID(kMsgOutOfRange);
    return 1;
  }
  return 0;
}

int AskShareWindow(int year) {
  int32_t share = 100;
  int previous = w4select(-1);
  WigetDefinition controls[4];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  const char* label = RcQStr(kMsgShareLabel);
  const int labelLength = static_cast<int>(std::strlen(label));
  DefineWigetEx(2, 1, MSGID(kMsgShareLabel), 0, kWigetLabel);
  if (WigetDefinition* field = DefineWigetEx(2, 1 + labelLength + 2, &share, 0, kWigetNumber | WigetWidth(3)))
    field->routine = ValidShare;
  std::string title = PrintfQStr(MSGID(kMsgShareTitle), year);
  int window = DefineWprowadzWindow(8, 14, 5, 51, title.c_str(), controls, 0);
  if (window >= 0) ActivateWindow(window, nullptr, nullptr, 0);
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return share < 0 ? 0 : share > 100 ? 100 : share;
}

DbfField* EFiling(const char* name) { return BoundField(&EFilingRegisterBinding, name); }

// The e-filing row on the buffer is a sent entry of the kind's period.
bool SentRow(int registerKind, int year, int period) {
  DbfField *kde = EFiling("KDE"), *rok = EFiling("ROK"), *okr = EFiling("OKR"), *wys = EFiling("WYS");
  return kde && rok && okr && wys && f4int(kde) == registerKind && f4int(rok) == year && f4int(okr) == period &&
         f4char(wys) == 'T' && !d4deleted(EFilingRegisterBinding.table);
}

}  // namespace

int OpenVatRegisterTables() {
  int receiptTablesMissing = 0, firstMissing = -1;
  for (int i = 0; i < kRegisterCount; ++i) {
    const int rc = OpenRegister(i);
    if (rc == 1 && i >= kFirstReceiptTable) {
      // Told only when the set turns out to be partial.
      ++receiptTablesMissing;
      if (firstMissing < 0) firstMissing = i;
      continue;
    }
    if (rc != 0) {
      for (int j = i; j >= 0; --j) CloseBinding(kRegisterBindings[j]);
      // A missing table is not created here; without this word the entry
      // window would show the stored boxes as if they had been computed.
      if (rc == 1) TellMissing(i);
      return -1;
    }
  }
  if (receiptTablesMissing > 0 && receiptTablesMissing < kRegisterCount - kFirstReceiptTable) {
    CloseVatRegisterTables();
    TellMissing(firstMissing);
    return -1;
  }
  for (TableBinding* b : kRegisterBindings) {
    if (b->table && set_lock(b->table, -1) != 0) {
      CloseVatRegisterTables();
      return -1;
    }
  }
  return 0;
}

void CloseVatRegisterTables() {
  for (int i = kRegisterCount - 1; i >= 0; --i) CloseBinding(kRegisterBindings[i]);
}

int ScanPurchaseItemsMonth(VatDeclSums* sums, int year, int month, int option) {
  return ScanMonth(&PurchaseItemsBinding, year, month, [&] {
    if (year < 2024)
      AddPurchaseItemToVatSumsByKind(sums, 1.0);
    else
      AddPurchaseItemToVatSums(sums, 1.0, option);
    return 0;
  });
}

int ScanSalesItemsMonth(VatDeclSums* sums, int year, int month, Vat7ReturnRecord* current) {
  DbfField* rek = BoundField(&SalesItemsBinding, "REK");
  DbfField* tyv = BoundField(&SalesBinding, "TYV");
  DbfField* stm = BoundField(&SalesBinding, "STM");
  DbfField* nrm = BoundField(&SalesBinding, "NRM");
  if (!rek || !SalesBinding.table) return -1;
  return ScanMonth(&SalesItemsBinding, year, month, [&] {
    if (d4go(SalesBinding.table, static_cast<int32_t>(f4long(rek))) != 0) return -1;
    if (nrm && f4long(nrm) > 0 && current) SetVat7Mark(current, A(11), 'T');
    if ((tyv ? f4int(tyv) : 0) != 9 && CodeNumber(stm) != 4) AddSalesItemToDeclSums(sums, 0, 1, 1, 1.0);
    return 0;
  });
}

int ScanAuxSalesItemsMonth(VatDeclSums* sums, int year, int month) {
  DbfField* rek = BoundField(&SecondSalesItemsBinding, "REK");
  DbfField* tyv = BoundField(&SecondSalesBinding, "TYV");
  DbfField* sdr = BoundField(&SecondSalesBinding, "SDR");
  if (!rek || !SecondSalesBinding.table) return -1;
  return ScanMonth(&SecondSalesItemsBinding, year, month, [&] {
    if (d4go(SecondSalesBinding.table, static_cast<int32_t>(f4long(rek))) != 0) return 0;
    const int kind = tyv ? f4int(tyv) : 0;
    if ((kind == 9 || kind == 3) && CodeNumber(sdr) != 3) AddSecondSalesItemToDeclSums(sums, 0);
    return 0;
  });
}

int AskSalesShare(int year, int month, int source, int kind, int correction, Vat7ReturnRecord* open) {
  if (source == 0 && open && open->table) {
    DbfTable* t = open->table;
    const int32_t current = d4recno(t);
    if (open->tag) d4tag_select(t, open->tag);
    const int seekMonth = correction < 1 ? month - 1 : month;
    int share = 0;
    if (d4seek(t, PrintfQStr("%2i%2i", seekMonth, 0)) == 0) share = static_cast<int>(Vat7Amount(open, L(1)));
    if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
    if (share > 0) return share;
  } else if (source == 1) {
    VatReturnRecord other{};
    if (OpenVatReturnsTable(&other, 0, year, kind, 0) == 0) {
      int share = 0;
      const int32_t count = d4reccount(other.table);
      for (int32_t n = 1; n <= count && share <= 0; ++n)
        if (d4go(other.table, n) == 0) share = static_cast<int>(Vat7Amount(&other, L(1)));
      d4close(other.table);
      if (share > 0) return share;
    }
  }
  return AskShareWindow(year);
}

std::string TaxpayerNipKey() {
  std::string nip;
  DbfField* f = BoundField(&TaxpayerBinding, "NIP");
  for (char c : f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string())
    if (c != '-') nip += c;
  nip.resize(11, ' ');
  return nip;
}

int Vat7PeriodSent(Vat7ReturnRecord* record, int kind, int year, int period) {
  const int registerKind = Vat7RegisterKind(kind);
  const bool opened = !EFilingRegisterBinding.table;
  if (opened && OpenEFilingRegisterTable(kOpenNoCreate) != 0) {
    if (EFilingRegisterBinding.table) CloseBinding(&EFilingRegisterBinding);
    return 0;
  }
  DbfTable* t = EFilingRegisterBinding.table;
  const int32_t saved = d4recno(t);
  DbfTag* savedTag = d4tag_selected(t);
  bool sent = false;
  const long row = record ? static_cast<long>(Vat7Amount(record, M(1))) : 0;
  if (row > 0 && row <= d4reccount(t) && d4go(t, static_cast<int32_t>(row)) == 0)
    sent = SentRow(registerKind, year, period);
  if (!sent) {
    // Any entry of the period of this firm (the register is shared by the
    // firms of the common folder): the first tag keys the year, period,
    // kind and NIP.
    const bool payerOpened = !TaxpayerBinding.table;
    if (payerOpened) OpenTaxpayerTable();
    const std::string nip = TaxpayerNipKey();
    if (payerOpened && TaxpayerBinding.table) CloseBinding(&TaxpayerBinding);
    const std::string key = PrintfQStr("%4i%2i%3i", year, period, registerKind) + nip;
    d4tag_select(t, EFilingRegisterBinding.tags[0]);
    int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size()));
    DbfField *rok = EFiling("ROK"), *okr = EFiling("OKR"), *kde = EFiling("KDE"), *firm = EFiling("NIP");
    while (!sent && rc == 0 && !d4eof(t) && rok && okr && kde && firm && f4int(rok) == year &&
           f4int(okr) == period && f4int(kde) == registerKind && std::string(f4ptr(firm), f4len(firm)) == nip) {
      sent = SentRow(registerKind, year, period);
      rc = d4skip(t, 1);
    }
  }
  if (opened) {
    CloseBinding(&EFilingRegisterBinding);
  } else {
    d4tag_select(t, savedTag);
    if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  }
  return sent ? 1 : 0;
}
