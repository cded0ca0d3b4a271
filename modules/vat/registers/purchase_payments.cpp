// Payments, prints and the repeated-number check of the purchase register
// (see purchase_payments.h).
#include "modules/vat/registers/purchase_payments.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <algorithm>

#include "common/cash/cash_book.h"
#include "common/cash/cash_prints.h"
#include "common/cash/settlement.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/purchase_prints.h"
#include "modules/vat/documents/rr_print.h"
#include "modules/vat/positions/purchase_positions.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/turnover/turnover_lists.h"

namespace {

constexpr unsigned kMsgRemindPosting = 143;   // "Nie zapomnij o zaksięgowaniu !"
constexpr unsigned kMsgNumberExists = 2703;   // "Wprowadzony numer:"
constexpr unsigned kMsgNumberExists2 = 2704;  // "już istnieje!"
constexpr unsigned kMsgNumberNip = 2705;      // "NIP: %s"
constexpr unsigned kMsgNumberIssued = 2706;   // "data wystawienia: %s"
constexpr unsigned kMsgPaymentTitle = 2707;   // "Wprowadź kwotę płatności"

int Year() { return MainOptions.workingYear; }

DbfField* Cf(const char* name) { return BoundField(&CashBookBinding, name); }

void CopyText(char* out, std::size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

// The cash row of the payment being added.
struct PendingPayment {
  const char* date;
  double amount;
} g_payment{};

void CopyDocumentField(const char* cashField, int documentField) {
  ToFieldCopyField(Cf(cashField), PurchaseDoc(documentField));
}

int FillPaymentRow() {
  DbfField* type = Cf("TYP");
  f4assign_char(type, g_payment.amount > 0 ? kCashPayment : kCashReceipt);
  f4assign_char(Cf("TKA"), 'G');
  f4assign(Cf("PRE"), RegisterOptions.cashRegisterCode);
  f4assign(Cf("DAT"), g_payment.date);
  f4assign_long(Cf("TYK"), 0);
  f4assign_double(Cf("KWO"), -g_payment.amount);
  ToFieldCopyField(Cf("DOK"), PurchaseDoc(kPdNRV));
  f4assign(Cf("WAL"), "PLN");
  f4assign_double(Cf("KUR"), 1);
  f4assign_double(Cf("KUZ"), 1);
  f4assign(Cf("TYT"), PurchaseDocumentCaption());
  CopyDocumentField("KOD", kPdKDO);
  CopyDocumentField("NA1", kPdNA1);
  CopyDocumentField("NA2", kPdNA2);
  CopyDocumentField("KOP", kPdKOP);
  CopyDocumentField("MIA", kPdMIA);
  CopyDocumentField("ULI", kPdULI);
  f4assign_long(Cf("ROK"), Year());
  f4assign_long(Cf("REK"), PdInt(kPdREC));
  f4assign_long(Cf("TYZ"), kSettlementPurchases);
  set_pass_inf(0, Cf("INF"));
  return 0;
}

int32_t PointedRecord() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  if (!b || !t || b->empty || d4eof(t) || d4recno(t) < 1) return 0;
  return d4recno(t);
}

// The whole number typed into a number field, upper-cased and trimmed.
std::string TypedNumber(EntryField* field) {
  const char* text = static_cast<const char*>(field->data);
  int length = field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(text));
  std::string s(text, strnlen(text, static_cast<std::size_t>(length)));
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

DocumentPaymentLink PurchaseDocumentLink(double due) {
  DocumentPaymentLink link{};
  double rate = PurchaseBookRate();
  link.amountDue = ROUND(due * rate, 2);
  link.amountPaid = ROUND(PdNumber(kPdKZA) * rate, 2);
  link.direction = link.amountDue > 0 ? 'Z' : 'N';
  link.kind = kSettlementPurchases;
  link.year = Year();
  link.recordNumber = PdInt(kPdREC);
  link.amountDueRate = link.amountPaidRate = 1;
  CopyText(link.currency, sizeof link.currency, "PLN");
  std::memcpy(link.documentDate, f4ptr(PurchaseDoc(kPdDAM)), 8);
  std::memcpy(link.dueDate, f4ptr(PurchaseDoc(kPdDPL)), 8);
  CopyText(link.documentNumber, sizeof link.documentNumber, PdText(kPdNRV));
  CopyText(link.title, sizeof link.title, PurchaseDocumentCaption());
  CopyText(link.contractorCode, sizeof link.contractorCode, PdText(kPdKDO));
  CopyText(link.nameLine1, sizeof link.nameLine1, PdText(kPdNA1));
  CopyText(link.nameLine2, sizeof link.nameLine2, PdText(kPdNA2));
  CopyText(link.postalCode, sizeof link.postalCode, PdText(kPdKOP));
  CopyText(link.town, sizeof link.town, PdText(kPdMIA));
  CopyText(link.street, sizeof link.street, PdText(kPdULI));
  return link;
}


// ---- settlement and cash ----------------------------------------------------------------------

int UpdatePurchaseSettlement(int forced) {
  // A document without positions owes nothing (and is not warned about).
  if (RegisterOptions.vatRateSumsOnly != 'T' && !PurchaseHasPositions()) return 0;
  double due = PurchaseAmountDue();
  if (ROUND(due, 2) == 0) return 0;
  DocumentPaymentLink link = PurchaseDocumentLink(due);
  return UpdateSettlementRow(forced, &link);
}

bool PurchaseHasPositions() {
  DbfTable* t = PurchaseItemsBinding.table;
  DbfField* rek = BoundField(&PurchaseItemsBinding, "REK");
  if (!t || !rek) return false;
  long document = PdInt(kPdREC);
  char key[16];
  std::snprintf(key, sizeof key, "%*ld", static_cast<int>(f4len(rek)), document);
  TableScan scan{};
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, PurchaseItemsBinding.tags[3]);
  bool found = d4seek_n(t, key, static_cast<int>(f4len(rek))) == 0 && f4long(rek) == document;
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return found;
}

double PurchaseCashPaymentProposal() {
  return ROUND((PurchaseAmountDue() - PdNumber(kPdKZA)) * PurchaseBookRate(), 2);
}

int AddPurchaseCashPayment(const char* date, double amount) {
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  if (!cash.ok()) return -1;
  // The row is prepared whole before the append: the numbering seeks in
  // the cash book under the lock, and a buffer marked changed then would be
  // written over the row the table stands on.
  g_payment = {date, amount};
  d4changed(cash.table(), 0);
  d4blank(cash.table());
  FillPaymentRow();
  d4changed(cash.table(), 0);
  int rc = AppendNumberedCashEntry(nullptr, nullptr);
  g_payment = {};
  if (rc != 0) return -1;
  PostCashPaymentToDocument(0, nullptr, 0);
  return PrintCashVoucher();
}

int PurchaseCashPayment(int) {
  int32_t rec = PointedRecord();
  if (rec == 0) return 0;
  double proposal = PurchaseCashPaymentProposal();
  double due = proposal, paid = proposal;
  char date[9];
  std::memcpy(date, CashDateInWorkingYear(), 8);
  date[8] = 0;
  int previous = w4select(-1);
  int key = kKeyEsc;
  int window = DefineAutoModyfikacjaWindow(10, 20, 5, 40, MSGID(kMsgPaymentTitle));
  if (window >= 0) {
    w4activate(window);
    w4(0, 1, "kwota należna."_cp);
    g4double(0, 17, &due);
    g4width(12, 12);
    w4(1, 1, "kwota wpłacana"_cp);
    g4double(1, 17, &paid);
    g4width(12, 12);
    w4(2, 1, "data wpłaty..."_cp);
    g4date(2, 17, date);
    g4picture("DD-MM/YY");
    g4valid(test_daty_niepustej);
    // A help frame of its own (the register's F2 is another key's
    // meaning); Enter on the last field asks to save.
    key = ReadFormWithSave(window, previous, nullptr);
  }
  w4select(previous);
  paid = ROUND(paid, 2);
  if (key != kKeyF2 || !(paid > 0)) return RedrawPurchaseBrowse(rec);
  UpdatePurchaseSettlement(1);
  AddPurchaseCashPayment(date, paid);
  DbfTable* t = PurchaseTable();
  if (rec <= d4reccount(t)) d4go(t, rec);
  return RedrawPurchaseBrowse(rec);
}

// ---- positions and prints ------------------------------------------------------------------------

int PositionsMenuItem(int) {
  int32_t rec = PointedRecord();
  if (rec == 0) return 0;
  DbfTable* t = PurchaseTable();
  if (go_and_lock(t, rec) != 0) return -1;
  int kind = PdInt(kPdTYV);
  int basis = PdInt(kPdTRY) == 2 ? 2 : 1;
  int rc = EnterPurchasePositions(0, kind, basis);
  if (rc >= 0) {
    PurchaseTotalsToHeader(kind);
    if (rc == 1 && PdInt(kPdLPO) > 0) Uwaga(MSGID(kMsgRemindPosting));
  }
  write_and_unlock(t);
  if (rc >= 0) UpdatePurchaseSettlement(1);
  return RedrawPurchaseBrowse(rec);
}

int PurchaseColumnReport(int) {
  BrowseDefinition* b = CurrentBrowse();
  FilterDefinition* filters = PurchaseFilters();
  if (PointedRecord() == 0 || !b || !filters) return 0;
  OpenFiltersWindow(filters);
  if (!filters->stored) return RedrawPurchaseBrowse(0);
  int basis = 0;
  if (AskCurrencyBasis(&basis, 0) != 0) return RedrawPurchaseBrowse(0);
  DbfTable* t = PurchaseTable();
  DbfTag* saved = d4tag_selected(t);
  prn_tab_rap(b->tabuColumns, &b->relation, t, PurchasesBinding.tags[kPdTagReceipt], b->printTitle, nullptr,
              nullptr, 0);
  d4tag_select(t, saved);
  AskResetFilter(filters);
  return RedrawPurchaseBrowse(0);
}

int PrintPurchaseDocument(int) {
  int32_t rec = PointedRecord();
  if (rec == 0) return 0;
  // The printouts read the sale prices of the goods of the working year.
  bool opened = !GoodsBinding.table;
  if (opened && (OpenGoodsTable(0) != 0 || !GoodsBinding.table)) return 0;
  if (PdInt(kPdTYV) == kPurchaseFR)
    PrintVatRrInvoice(PurchasePrintBasis());
  else
    ChoosePurchasePrintout();
  if (opened && GoodsBinding.table) {
    d4close(GoodsBinding.table);
    GoodsBinding.table = nullptr;
  }
  return RedrawPurchaseBrowse(rec);
}

int PurchaseTurnover(int) {
  FilterDefinition* filters = PurchaseFilters();
  if (!filters) return 0;
  OpenFiltersWindow(filters);
  if (filters->stored) {
    ShowContractorTotals(PurchaseTable(), 0, 3, nullptr, filters);
    AskResetFilter(filters);
  }
  return RedrawPurchaseBrowse(0);
}

// ---- goods prices -------------------------------------------------------------------------------------

int UpdateGoodsPurchasePrices(DbfTable* positions, DbfTag* tag, DbfField* documentLink, int kind) {
  if (kind != 1 && kind != 2 && kind != 5 && kind != 6) return 0;
  if (!positions || !tag || !documentLink) return -1;
  long document = PdInt(kPdREC);
  char key[16];
  std::snprintf(key, sizeof key, "%*ld", static_cast<int>(f4len(documentLink)), document);
  DbfTag* saved = d4tag_selected(positions);
  d4tag_select(positions, tag);
  TableBinding* b = &PurchaseItemsBinding;
  DbfField* zrp = BoundField(b, "ZRP");
  DbfField* code = BoundField(b, "KOT");
  DbfField* name = BoundField(b, "NA1");
  DbfField* quantity = BoundField(b, "ILO");
  DbfField* price = BoundField(b, "CEN");
  DbfField* rate = BoundField(b, "KVA");
  int result = 0;
  int rc = d4seek_n(positions, key, static_cast<int>(f4len(documentLink)));
  for (; rc == 0 && f4long(documentLink) == document; rc = d4skip(positions, 1)) {
    if (f4int(zrp) != 1) continue;
    double cost = ROUND(f4double(price) * FldKurs(rate), 4);
    std::string c(f4ptr(code), f4len(code)), n(f4ptr(name), f4len(name));
    if (goods::UpdateGoodsPrice(c.c_str(), n.c_str(), f4double(quantity), cost, 1) != 0) break;
  }
  if (rc < 0) result = -1;
  goods::CloseStockUpdateWindow(1);
  d4tag_select(positions, saved);
  return result;
}

// ---- the repeated number -------------------------------------------------------------------------------

int RepeatedNumberCheck(EntryField* field) {
  if (!field || valid_empty_get(field) != 0) return -1;
  PurchaseRegisterState* s = CurrentPurchaseRegister();
  DbfTable* t = PurchaseTable();
  bool adding = s && s->appended > 0 && d4recno(t) == s->appended;
  if (!adding || RegisterOptions.checkRepeatedPurchase != 'T') return 0;
  std::string typed = TypedNumber(field);
  if (typed.empty()) return 0;
  int kind = PdInt(kPdTYV);
  int32_t own = d4recno(t);
  std::size_t first = f4len(PurchaseDoc(kPdNRV));
  std::string key = typed.substr(0, std::min(first, typed.size()));

  TableScan scan{};
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  int changed = t->recordChanged;
  t->recordChanged = 0;
  d4tag_select(t, PurchasesBinding.tags[kPdTagNumber]);
  struct Found {
    std::string nip, issued;
  };
  std::vector<Found> found;
  for (int rc = d4seek_n(t, key.c_str(), static_cast<int>(key.size())); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (Upper(PurchaseDocumentNumber()) != typed) {
      if (Upper(PdText(kPdNRV)).compare(0, key.size(), key) != 0) break;
      continue;
    }
    if (d4deleted(t) || d4recno(t) == own || PdInt(kPdTYV) != kind) continue;
    found.push_back({PdText(kPdNIP), PdBlank(kPdDAM) ? std::string() : FldFullDateQStr(PurchaseDoc(kPdDAM))});
  }
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  t->recordChanged = changed;
  for (const Found& f : found) {
    std::string nip = PrintfQStr(MSGID(kMsgNumberNip), f.nip.c_str());
    std::string issued = PrintfQStr(MSGID(kMsgNumberIssued), f.issued.c_str());
    MessageWindow(kMwWarning, MSGID(kMsgNumberExists), typed.c_str(), MSGID(kMsgNumberExists2), nip.c_str(),
                  issued.c_str(), nullptr);
  }
  if (!found.empty()) {
    BrowseDefinition* b = CurrentBrowse();
    if (b && b->formWindow >= 0) EntryDisplayWindow(b->formWindow);
  }
  return 0;
}
