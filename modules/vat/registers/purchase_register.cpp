// The purchase register (see purchase_register.h).
#include "modules/vat/registers/purchase_register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "common/cash/settlement.h"
#include "common/firm/firm_change.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/stock_params.h"
#include "common/posting/transfer_orders.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/copies/purchase_copy.h"
#include "modules/vat/documents/goods_notes.h"
#include "modules/vat/exchange/purchase_exchange.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/parties/nip_status.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/purchase_positions.h"
#include "modules/vat/positions/rate_table.h"
#include "modules/vat/positions/sales_marks.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/posters/purchase_operations.h"
#include "modules/vat/posters/purchase_posting.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_payments.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_filters.h"
#include "modules/vat/summary/corrective_note.h"
#include "modules/vat/totals/purchase/purchase_cash.h"
#include "modules/vat/views/currency_views.h"

namespace {

constexpr unsigned kMsgTitle = 25;               // "Dokumenty zakupu"
constexpr unsigned kMsgPostedDelete1 = 112;      // "Dokument był zaksięgowany !"
constexpr unsigned kMsgPostedDelete2 = 113;      // "Usunięcie nie zmieni zapisu w księdze."
constexpr unsigned kMsgRemindPosting = 143;      // "Nie zapomnij o zaksięgowaniu !"

// Rights of the menu items that the keys share.
enum : int {
  kRightAdd = 1310, kRightPost = 1320, kRightModifyMenu = 1340, kRightModify = 1341, kRightDelete = 1343,
  kRightPayment = 1344,
};

constexpr int kCtrlC = 3, kCtrlK = 11, kCtrlP = 16, kCtrlR = 18, kCtrlT = 20, kCtrlV = 22, kCtrlX = 24;
constexpr int kAltG = 0x2200, kAltF = 0x2100, kAltF2 = 0x6900, kAltF5 = 0x6C00;

// The related positions panel and the entry form, in rows.
constexpr int kPanelRows = 16, kFormRows = 23;

PurchaseRegisterState* g_state = nullptr;

int Year() { return MainOptions.workingYear; }
DbfTable* Items() { return PurchaseItemsBinding.table; }

// The variable of the positions binding that holds the field of that name.
DbfField** ItemSlot(const char* name) {
  DbfField* f = BoundField(&PurchaseItemsBinding, name);
  for (DbfField*& slot : PurchaseItemsBinding.fields)
    if (slot && slot == f) return &slot;
  return nullptr;
}

// ---- list cells -----------------------------------------------------------------------------

void SetCellText(ScrollCell* cell, const std::string& text, int width) { SetScrollCellText(cell, text.c_str(), width); }

void KindCell(ScrollCell* cell) {
  int kind = PdInt(kPdTYV);
  const char* text = kind >= 1 && kind <= 6 ? PurchaseKindShortList[kind] + 3 : "";
  SetCellText(cell, text, 2);
}

void NumberCell(ScrollCell* cell) { SetCellText(cell, PurchaseDocumentNumber(), 20); }

std::string Markings() {
  std::string s;
  auto add = [&](const char* m) {
    if (!s.empty()) s += ' ';
    s += m;
  };
  int kind = PdInt(kPdTYV), type = PdInt(kPdSTM);
  if (kind == 6) add("MK");
  if (kind == 5) add("VAT_RR");
  if (PdChar(kPdKHC) == 'T') add("WEW");
  if (type == 5 || type == 6) add("IMP");
  if (PdChar(kPdKHD) == 'T') add("MPP");
  return s;
}
void MarkingsCell(ScrollCell* cell) { SetCellText(cell, Markings(), 10); }

// The price of a position by the document's price basis.
void PriceCell(ScrollCell* cell) {
  SetScrollCellNumber(cell, BoundField(&PurchaseItemsBinding, PdInt(kPdTRY) == 2 ? "CEB" : "CEN"), 12, 2);
}

// ---- the panel ----------------------------------------------------------------------------------

void ShowNumber(TextCtrlDefinition* c) {
  std::string s = PurchaseDocumentNumber();
  s.resize(45, ' ');
  w4num(c->row, c->col, s.c_str(), 45);
}

void ShowCorrected(TextCtrlDefinition* c) {
  int kind = PdInt(kPdTYV);
  std::string s;
  if (kind == 3 || kind == 4) {
    s = "do nr " + PurchaseDocumentNumber(true);
    if (!PdBlank(kPdDAK)) s += std::string(" z dnia ") + FldDateQStr(PurchaseDoc(kPdDAK));
  }
  s.resize(74, ' ');
  w4num(c->row, c->col, s.c_str(), 74);
}

void ShowMarkings(TextCtrlDefinition* c) {
  std::string s = Markings();
  s.resize(24, ' ');
  w4num(c->row, c->col, s.c_str(), 24);
}

// The promotion fund of a VAT RR document and the payment rate reference
// (the table number without leading blanks and the two-digit year of its
// date, joined by "/").
void ShowFundAndRate(TextCtrlDefinition* c) {
  std::string s;
  if (PdInt(kPdTYV) == 5) {
    int fund = PdInt(kPdTYM);
    if (fund >= 1 && fund <= PickListCount(PromotionFundList)) s = PromotionFundList[fund] + 3;
  }
  std::string table = PdText(kPdNPZ);
  std::size_t a = table.find_first_not_of(' ');
  if (a != std::string::npos && !PdBlank(kPdDPZ)) {
    const char* d = f4ptr(PurchaseDoc(kPdDPZ));
    s += (s.empty() ? "" : "  ") + std::string("kurs: ") + table.substr(a) + "/" + std::string(d + 2, 2);
  }
  s.resize(34, ' ');
  w4num(c->row, c->col, s.c_str(), 34);
}

// The panel window is 76 columns wide: a text reaching past its edge would
// run on into the next row.
constexpr int kPanelWidth = 76;
void ShowClipped(TextCtrlDefinition* c) { ShowTextCtrlClipped(c, kPanelWidth); }

void ShowAmount(TextCtrlDefinition* c) {
  ShowAmountInView(c, g_state ? g_state->currencyView : 2, PurchaseDoc(kPdKVA), PurchaseDoc(kPdKKS));
}

void DefinePanel(PurchaseRegisterState* s) {
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  DefineTextCtrl(0, 16, PurchaseDocSlot(kPdTYV), 0)->valueTexts = PurchaseKindNames;
  DefineTextCtrl(0, 67, PurchaseDocSlot(kPdDZK), 0);
  DefineTextCtrl(1, 9, PurchaseDocSlot(kPdNRV), 0)->display = ShowNumber;
  DefineTextCtrl(1, 67, PurchaseDocSlot(kPdDAM), 0);
  DefineTextCtrl(2, 1, PurchaseDocSlot(kPdNUK), 0)->display = ShowCorrected;
  DefineTextCtrl(3, 16, PurchaseDocSlot(kPdKDO), 0);
  DefineTextCtrl(3, 56, PurchaseDocSlot(kPdNIP), 0);
  DefineTextCtrl(4, 8, PurchaseDocSlot(kPdNA1), 0)->display = ShowClipped;
  DefineTextCtrl(5, 8, PurchaseDocSlot(kPdNA2), 0)->display = ShowClipped;
  DefineTextCtrl(6, 8, PurchaseDocSlot(kPdULI), 0)->display = ShowClipped;
  DefineTextCtrl(7, 16, PurchaseDocSlot(kPdKOP), 0);
  DefineTextCtrl(7, 23, PurchaseDocSlot(kPdMIA), 0);
  DefineTextCtrl(8, 8, PurchaseDocSlot(kPdOP1), 0);
  DefineTextCtrl(8, 38, PurchaseDocSlot(kPdOP2), 0);
  DefineTextCtrl(9, 16, PurchaseDocSlot(kPdPLA), 0);
  DefineTextCtrl(9, 50, PurchaseDocSlot(kPdDPL), 0);
  DefineTextCtrl(9, 67, PurchaseDocSlot(kPdWAL), 0);
  DefineTextCtrl(10, 16, PurchaseDocSlot(kPdZAP), 0);
  DefineTextCtrl(10, 34, PurchaseDocSlot(kPdKZA), 0)->display = ShowAmount;
  DefineTextCtrl(10, 67, PurchaseDocSlot(kPdDAV), 0);
  DefineTextCtrl(11, 16, PurchaseDocSlot(kPdNET), 0)->display = ShowAmount;
  DefineTextCtrl(11, 38, PurchaseDocSlot(kPdVAT), 0)->display = ShowAmount;
  DefineTextCtrl(11, 60, PurchaseDocSlot(kPdBRU), 0)->display = ShowAmount;
  DefineTextCtrl(12, 16, PurchaseDocSlot(kPdKRN), 0)->display = ShowAmount;
  DefineTextCtrl(12, 38, PurchaseDocSlot(kPdKRV), 0)->display = ShowAmount;
  DefineTextCtrl(12, 60, PurchaseDocSlot(kPdLPO), 0);
  DefineTextCtrl(13, 16, PurchaseDocSlot(kPdKHD), 0)->display = ShowMarkings;
  DefineTextCtrl(13, 42, PurchaseDocSlot(kPdTYM), 0)->display = ShowFundAndRate;
}

int PanelPage() { return VatResource<61>(); }

// ---- columns and report --------------------------------------------------------------------------

void DefineColumns(PurchaseRegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(PurchaseDocSlot(kPdTYV), 0, "TYP")->cell = KindCell;
  if (ScrollColumn* c = DefineScrollColumn(PurchaseDocSlot(kPdNRV), kScrollFixedWidth, "numer")) {
    c->cell = NumberCell;
    c->width = 20;
  }
  DefineScrollColumn(PurchaseDocSlot(kPdDZK), 0, "data otrz");
  DefineScrollColumn(PurchaseDocSlot(kPdDAV), 0, "data VAT");
  DefineScrollColumn(PurchaseDocSlot(kPdKHD), kScrollFixedWidth, "oznaczenia")->cell = MarkingsCell;
  DefineScrollColumn(PurchaseDocSlot(kPdNA1), kScrollFixedWidth, "nazwa")->width = 20;

  ResetScrollDefinition(s->relatedColumns, sizeof s->relatedColumns);
  DefineScrollColumn(ItemSlot("NA1"), kScrollFixedWidth, "nazwa")->width = 30;
  DefineScrollColumn(ItemSlot("ILO"), 0, "ilość"_cp);
  DefineScrollColumn(ItemSlot("CEN"), 0, "cena")->cell = PriceCell;
  DefineScrollColumn(ItemSlot("WAN"), kScrollGrouped, "netto");
  DefineScrollColumn(ItemSlot("WAB"), kScrollGrouped, "brutto");
}

void DefineTabu(PurchaseRegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  int g = 1;
  DefineTabuColumn("numer dokumentu", nullptr, PurchaseDocSlot(kPdNRV), 0, g++);
  DefineTabuColumn("data wyst", nullptr, PurchaseDocSlot(kPdDAM), 0, g++);
  DefineTabuColumn("data otrz", nullptr, PurchaseDocSlot(kPdDZK), 0, g++);
  DefineTabuColumn("data VAT", nullptr, PurchaseDocSlot(kPdDAV), 0, g++);
  DefineTabuColumn("NIP", nullptr, PurchaseDocSlot(kPdNIP), 0, g++);
  DefineTabuColumn("kod", nullptr, PurchaseDocSlot(kPdKDO), 0, g++);
  DefineTabuColumn("nazwa", nullptr, PurchaseDocSlot(kPdNA1), 0, g++);
  DefineTabuColumn("nazwa cd", nullptr, PurchaseDocSlot(kPdNA2), 0, g++);
  DefineTabuColumn("miasto", nullptr, PurchaseDocSlot(kPdMIA), 0, g++);
  DefineTabuColumn("ulica", nullptr, PurchaseDocSlot(kPdULI), 0, g++);
  DefineTabuColumn("wartość netto"_cp, nullptr, PurchaseDocSlot(kPdNET), kTabuSummed, g++);
  DefineTabuColumn("wartość VAT"_cp, nullptr, PurchaseDocSlot(kPdVAT), kTabuSummed, g++);
  DefineTabuColumn("wartość brutto"_cp, nullptr, PurchaseDocSlot(kPdBRU), kTabuSummed, g++);
  DefineTabuColumn("korekta netto", nullptr, PurchaseDocSlot(kPdKRN), kTabuSummed, g++);
  DefineTabuColumn("korekta", "VAT", PurchaseDocSlot(kPdKRV), kTabuSummed, g++);
  DefineTabuColumn("data płat"_cp, nullptr, PurchaseDocSlot(kPdDPL), 0, g++);
  DefineTabuColumn("kwota zapł."_cp, nullptr, PurchaseDocSlot(kPdKZA), kTabuSummed, g++);
  DefineTabuColumn("sposób zapłaty"_cp, nullptr, PurchaseDocSlot(kPdOZA), 0, g++);
  DefineTabuColumn("czy zapł. ?"_cp, nullptr, PurchaseDocSlot(kPdZAP), 0, g++);
}

// ---- filters -----------------------------------------------------------------------------------

// "zapłacone częściowo..": 0 < KZA < the amount (both rounded).
int PartlyPaidTest(DbfField*, DbfTable*) {
  int kind = PdInt(kPdTYV);
  double paid = ROUND(PdNumber(kPdKZA), 2);
  if (kind == 1 || kind == 2 || kind == 5 || kind == 6) {
    double gross = ROUND(PdNumber(kPdBRU), 2);
    return paid > 0 && paid < gross ? 45 : 40;
  }
  if (kind == 3 || kind == 4) {
    double amount = ROUND(std::abs(PdNumber(kPdKRN) + PdNumber(kPdKRV) + PdNumber(kPdKVO)), 2);
    double p = std::abs(paid);
    return p > 0 && p < amount ? 45 : 40;
  }
  return 40;
}
int NotPostedTest(DbfField*, DbfTable*) { return PdBlank(kPdDZA) ? 45 : 40; }
int PaidTest(DbfField*, DbfTable*) { return PdChar(kPdZAP) == 'T' ? 45 : 40; }
int UnpaidTest(DbfField*, DbfTable*) { return PdChar(kPdZAP) != 'T' ? 45 : 40; }
int CountryTest(DbfField*, const char* text, int length, DbfTable*) {
  std::string country = PdBlank(kPdKRA) ? std::string("POLSKA") : PdText(kPdKRA);
  country.resize(static_cast<std::size_t>(std::max(length, 0)), ' ');
  return FilterCompareStr(country.c_str(), length, text) == 0 ? 45 : 40;
}

// The payment form and the acquisition type chosen in their lists.
int PaymentFormTest(DbfField* field, int code, DbfTable*) { return PaymentFormIndex(field) == code ? 45 : 40; }
int AcquisitionTest(DbfField* field, int code, DbfTable*) { return f4int(field) == code ? 45 : 40; }

void DefineFilters(PurchaseRegisterState* s) {
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  auto date = [](int field, const char* label, const char* description, uint32_t flags) {
    DefineFilter(PurchaseDoc(field), label, description, kFilterDate, flags);
  };
  date(kPdDZK, "od daty otrzymania...", " od otrz:", 0);
  date(kPdDZK, "do daty otrzymania...", " do otrz:", kFilterUpperBound);
  date(kPdDAM, "od daty wystawienia..", " od wyst:", 0);
  date(kPdDAM, "do daty wystawienia..", " do wyst:", kFilterUpperBound);
  date(kPdDAV, "od daty VAT..........", " od VAT:", 0);
  date(kPdDAV, "do daty VAT..........", " do VAT:", kFilterUpperBound);
  DefineFilter(PurchaseDoc(kPdKDO), "kod kontrahenta......", " kod:", kFilterText, kFilterUpper, 0,
               ContractorCodeKey, static_cast<long>(kFieldFilterName), nullptr);
  // '?' and '*' of the NIP pattern match any character, as in the sales registers.
  if (FilterItem* nip = DefineFilter(PurchaseDoc(kPdNIP), "NIP kontrahenta...[*]", " NIP:", kFilterText,
                                     kFilterUpper, 0, nullptr, 0L, nullptr))
    nip->test.text = NipPatternFilter;
  struct Mark {
    const char* label;
    const char* description;
    int kind;
  };
  const bool before2024 = Year() < 2024;
  const Mark kinds[] = {{"faktura .............", " FV", 1}, {"rachunek.............", " RU", 2},
                        {"faktura VAT RR.......", " RR", 5}, {"faktura MP...........", " MP", 6},
                        {"korekta .............", " FK", 3}, {"korekta rachunku.....", " RK", 4}};
  // The kinds chosen together: a document of any of them passes.
  FilterItem* lastKind = nullptr;
  for (const Mark& m : kinds) {
    if (!before2024 && (m.kind == 2 || m.kind == 4)) continue;
    lastKind = DefineFilter(PurchaseDoc(kPdTYV), m.label, m.description, kFilterMark, kFilterOrMember,
                            (kMarkStarts << 8) | ('0' + m.kind));
  }
  if (lastKind) lastKind->flags |= kFilterOrClose;
  if (FilterItem* f = DefineFilter(PurchaseDoc(kPdDZA), "nie zaksięgowane....."_cp, " niezaks.", kFilterMark, 0, 'T'))
    f->test.mark = NotPostedTest;
  if (FilterItem* f =
          DefineFilter(PurchaseDoc(kPdPLA), "forma płatności......"_cp, " forma:", kFilterChoice, 0, PaymentFormList))
    f->test.choice = PaymentFormTest;
  date(kPdDPL, "płatność do.........."_cp, " płatn.do:"_cp, kFilterUpperBound | kFilterNotEmpty);
  if (FilterItem* f = DefineFilter(PurchaseDoc(kPdZAP), "zapłacone............"_cp, " zapł."_cp, kFilterMark, 0, 'T'))
    f->test.mark = PaidTest;
  if (FilterItem* f = DefineFilter(PurchaseDoc(kPdZAP), "niezapłacone........."_cp, " niezapł."_cp, kFilterMark, 0, 'N'))
    f->test.mark = UnpaidTest;
  if (FilterItem* f =
          DefineFilter(PurchaseDoc(kPdKZA), "zapłacone częściowo.."_cp, " częśc."_cp, kFilterMark, 0, 'T'))
    f->test.mark = PartlyPaidTest;
  if (FilterItem* f = DefineFilter(PurchaseDoc(kPdSTM), "typ nabycia..........", " nabycie:", kFilterChoice, 0,
                                   before2024 ? AcquisitionTypeListOld : AcquisitionTypeList))
    f->test.choice = AcquisitionTest;
  if (FilterItem* f = DefineFilter(PurchaseDoc(kPdKRA), "kraj.................", " kraj:", kFilterText, kFilterUpper,
                                   0, nullptr, 0L, nullptr))
    f->test.text = CountryTest;
  DefineFilter(PurchaseDoc(kPdWAL), "waluta...............", " waluta:", kFilterText, kFilterUpper, 0, nullptr, 0L,
               nullptr);
  s->filters.off = 1;
}

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------------

namespace {

bool Simplified() { return RegisterOptions.vatRateSumsOnly == 'T'; }

// Deletes the new document's positions and the document itself (after a
// failed save or an abandoned form).
void DropNewDocument(PurchaseRegisterState* s) {
  DbfTable* t = PurchaseTable();
  int32_t rec = s->appended;
  s->appended = 0;
  t->recordChanged = 0;
  if (rec < 1 || rec > d4reccount(t)) return;
  if (go_and_lock(t, rec) != 0) return;
  if (Items() && DeletePurchasePositions() != 0) {
    // Positions that cannot be deleted keep their document.
    d4unlock(t);
    return;
  }
  d4delete(t);
  write_and_unlock(t);
}

int DropNewPurchaseDocument() {
  if (g_state) DropNewDocument(g_state);
  return 0;
}

// The session ended (the terminal gone, a fatal error) while the form of a
// new document is open: the document goes as Esc would drop it, before the
// engine writes every changed record and closes the tables; otherwise the
// half-typed header (no number yet, no positions of the rate table) would
// stay in the register.
void (*g_outerShutdown)() = nullptr;
void PurchaseRegisterShutdown() {
  if (g_state && g_state->appended > 0) DropNewDocument(g_state);
  if (g_outerShutdown) {
    g_outerShutdown();
  } else if (Environment* env = EnvCurrent()) {
    if (env->engineSettings.initMarker == kEngineInitMarker) d4init_undo(&env->engineSettings);
  }
}

int StorePurchaseNumbersHook() {
  StorePurchaseNumbers();
  return 0;
}

// The add's append routine: the new document was appended before its form
// (its positions point to it); here its positions are entered when the
// form did not, and under the lock of the positions table it is written
// with the VAT RR number taken under its counter's lock, the rate table
// written as positions, and the totals checked.  A refused save keeps the
// form (the browse shows it again); a failed write deletes the document.
int SavePurchaseDocument(DbfTable* t, LockAppendRoutine, LockAppendRoutine) {
  PurchaseRegisterState* s = g_state;
  if (!s || s->appended < 1) return -1;
  int32_t rec = s->appended;
  int kind = PdInt(kPdTYV);
  int window = Desktop.currentWindow;
  if (!Simplified() && !s->positionsEntered) {
    int basis = PdInt(kPdTRY) == 2 ? 2 : 1;
    if (EnterPurchasePositions(0, kind, basis) < 0) {
      w4select(window);
      return -1;
    }
    w4select(window);
    PurchaseTotalsToHeader(kind);
    PaidAmountAfterPositions();
    s->positionsEntered = 1;
  }
  DbfTable* items = Items();
  if (!items || set_lock(items, -1) != 0) return -1;
  VatRrCounterHold* hold = nullptr;
  if (kind == kPurchaseFR) {
    hold = TakeVatRrNumber();
    if (!hold) {
      d4unlock(items);
      return -1;
    }
  }
  bool written = d4write(t, rec) == 0;
  bool positionsWritten = true;
  if (written && Simplified()) positionsWritten = SaveRateTableAsPositions(&s->rateTable, kind) == 0;
  bool agree = written && positionsWritten && CheckPurchaseTotalsOrWarn(kind) == 0;
  if (agree) written = d4write(t, rec) == 0 && d4flush(t) == 0;
  bool saved = written && agree;
  ReleaseVatRrNumber(hold, saved);
  d4flush(items);
  d4unlock(items);
  if (saved) {
    s->appended = 0;
    return 0;
  }
  if (!written || !positionsWritten) {
    DropNewDocument(s);
    return -1;
  }
  // The totals disagree: the rate table's positions go again (a new save
  // writes them anew); positions typed in stay for the user to put right.
  if (Simplified()) DeletePurchasePositions();
  return -1;
}

int AfterPurchaseSavedHook() {
  AfterPurchaseSaved();
  return 0;
}

void PreparePurchaseModifyHook() {
  if (g_state) g_state->appended = 0;
  PreparePurchaseModify();
}

// Before the rewrite: the numbers back into the record and the totals
// checked against the positions; a difference keeps the record unwritten.
int StorePurchaseNumbersOnModify() {
  StorePurchaseNumbers();
  return WritePurchaseDocument() == 0 ? 0 : 1;
}

int AfterPurchaseModified() {
  if (PdInt(kPdLPO) > 0) Uwaga(MSGID(kMsgRemindPosting));
  UpdatePurchaseSettlement(1);
  return 0;
}

// Deleting: a posted document warns first; its positions go under the lock
// of the positions table, and only when all of them went does the document
// go with its settlement row and (after the question) its cash rows.  A
// deletion the stock update stopped keeps the document and its positions.
int DeletePurchaseDocument() {
  DbfTable* items = Items();
  if (!PdBlank(kPdDZA)) MessageWindow(kMwWarning, MSGID(kMsgPostedDelete1), MSGID(kMsgPostedDelete2), nullptr);
  if (!items || set_lock(items, -1) != 0) return 1;
  int rc = DeletePurchasePositions();
  d4flush(items);
  d4unlock(items);
  if (rc != 0) return 1;
  long rec = PdInt(kPdREC);
  DeleteSettlementRow(kSettlementPurchases, Year(), rec);
  DeleteCashEntriesOfDocument(kSettlementPurchases, Year(), rec);
  return 0;
}

void ShowPurchasePanel() {
  BrowseDefinition* b = CurrentBrowse();
  PurchaseRegisterState* s = g_state;
  if (!b || !s) return;
  SelectPurchaseForm(PdInt(kPdTYV));
}

int RedrawOn(int32_t rec) { return RedrawPurchaseBrowse(rec); }

// ---- keys ---------------------------------------------------------------------------------------

int Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = PurchaseTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

// F2: the pointed document in its form, read only; F2 there opens its
// positions for viewing.
void PreviewDocument() {
  BrowseDefinition* b = CurrentBrowse();
  int32_t rec = Pointed();
  if (!b || rec == 0 || !g_state) return;
  DbfTable* t = PurchaseTable();
  PreparePurchaseModifyHook();
  DefineEditModifyWindow(b);
  w4activate(b->formWindow);
  b->formShown = 1;
  add_help_line();
  set_fun_help("F2", "Pozycje", 2);
  w4select(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  b->modifying = 1;
  int key = build_get_struct(2, b->editControls, 112);
  if (key == kKeyF2) EditPurchasePositions(1, PdInt(kPdTYV), PdInt(kPdTRY) == 2 ? 2 : 1);
  remove_help_line();
  w4deactivate(b->formWindow);
  w4close(b->formWindow);
  b->formWindow = -1;
  b->formShown = 0;
  t->recordChanged = 0;
  d4go(t, rec);
  RedrawOn(rec);
}

int PurchaseBrowseKeys(int key) {
  PurchaseRegisterState* s = g_state;
  if (!s) return 0;
  if (goods::ClipboardSaveKey(key)) return 1;
  int window = Desktop.currentWindow;
  int handled = 1;
  switch (key) {
    case kKeyF2:
      PreviewDocument();
      break;
    case kKeyF3:
      TogglePositionsRelationKey(key);
      break;
    case kKeyF5:
      s->currencyView = (s->currencyView + 1) % 3;
      SetCurrencyViewKeyLabel(s->currencyView, 3);
      RedrawOn(Pointed());
      break;
    case kAltG:
    case kAltF2:
      // Posting every unposted document is the work of " Księguj ".
      if (pass_tab_test_and_inform(kRightPost)) PostPurchaseBatch();
      break;
    case kCtrlR:
      if (pass_tab_test_and_inform(kRightPost)) PurchaseExchangeRateDifference();
      break;
    case kCtrlV:
      if (pass_tab_test_and_inform(kRightModify)) UpdatePurchaseVatDate();
      break;
    case kCtrlT:
      if (pass_tab_test_and_inform(kRightModify)) UpdateAcquisitionType();
      break;
    case kCtrlX:
      if (pass_tab_test_and_inform(kRightModify)) SwapPurchaseInvoiceKind();
      break;
    case kCtrlP:
      if (pass_tab_test_and_inform(kRightPayment)) PurchasePaymentEntry();
      break;
    case kCtrlK:
      if (pass_tab_test_and_inform(kRightPayment)) PurchaseToCashBook(0);
      break;
    case kAltF5:
      if (pass_tab_test_and_inform(kRightPayment)) AddPaidPurchasesToCashBook();
      break;
    case kCtrlC:
      if (pass_tab_test_and_inform(kRightAdd)) CopyPurchaseDocumentKey();
      break;
    case kAltF:
    case kKeyAltF1:
      ShortcutHelpWindow(3);
      break;
    default:
      handled = PurchaseNipKeys(key, &s->filters);
      break;
  }
  w4select(window);
  return handled;
}

int PurchaseHotKeys(int key) {
  return hot_keys(key, 0, kRightAdd, 0, kRightModifyMenu, 1, kRightDelete, PurchaseDoc(kPdINF));
}

// ---- menu items ---------------------------------------------------------------------------------

int AddItem(int) { return browse_dopisz(0); }
int ModifyItem(int) { return browse_modyfikuj(0); }
int DeleteItem(int) { return browse_skasuj(1); }
int FiltersItem(int) {
  if (!g_state) return 0;
  OpenFiltersWindow(&g_state->filters);
  return RedrawOn(0);
}
// A failed posting or search leaves the register open (a negative answer
// would close its menu).
int PostItem(int) {
  PostPurchaseDocument(0);
  return 0;
}
int SearchItem(int kind) {
  PurchaseSearch(kind);
  return 0;
}
int PaymentItem(int) {
  PurchaseToCashBook(0);
  return 0;
}
// " Przelew ": the pointed document paid by a transfer order.
int TransferItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !Pointed()) return 0;
  const int32_t rec = Pointed();
  PurchaseTransferOrder();
  return RedrawOn(rec);
}
int ContractorItem(int) {
  if (!Pointed()) return 0;
  AddDocumentContractorToCards(0);
  return RedrawOn(Pointed());
}

void DefineMenus(PurchaseRegisterState* s) {
  int desk = Desktop.currentWindow;
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->sellerSearchMenu);
  MenuDefineItem(" Porządek "_cp, 1353, 'p', 2, SearchItem, nullptr);
  MenuDefineItem(" Wzorzec ", 1354, 'w', 4, SearchItem, nullptr);
  MenuDefineItem(" NIP ", 1354, 'n', 6, SearchItem, nullptr);
  menu(&s->numberSearchMenu);
  MenuDefineItem(" Porządek "_cp, 1356, 'p', 3, SearchItem, nullptr);
  MenuDefineItem(" Wzorzec ", 1357, 'w', 5, SearchItem, nullptr);
  menu(&s->searchMenu);
  MenuDefineItem(" Data ", 1351, 'd', 1, SearchItem, nullptr);
  MenuDefineItem(" Sprzedawca ", 1352, 's', -1, nullptr, &s->sellerSearchMenu);
  MenuDefineItem(" Numer ", 1355, 'n', -1, nullptr, &s->numberSearchMenu);
  menu(&s->modifyMenu);
  MenuDefineItem(" Opis ", 1341, 'o', 0, ModifyItem, nullptr);
  MenuDefineItem(" Pozycje ", 1342, 'p', 0, PositionsMenuItem, nullptr);
  MenuDefineItem(" Usuń "_cp, 1343, 'u', 0, DeleteItem, nullptr);
  MenuDefineItem(" Płatność "_cp, 1344, 't', 0, PaymentItem, nullptr);
  MenuDefineItem(" Nota ", 1345, 'n', 0, CorrectiveNoteWindow, nullptr);
  menu(&s->otherMenu);
  MenuDefineItem(" Ewidencja ", 1400, 'e', 0, PurchasePositionsListItem, nullptr);
  MenuDefineItem(" Obroty ", 1391, 'o', 0, PurchaseTurnover, nullptr);
  MenuDefineItem(" Export ", 1394, 'x', 0, PurchaseExportItem, nullptr);
  MenuDefineItem(" Import ", 1395, 'i', 0, PurchaseImportItem, nullptr);
  MenuDefineItem(" Kontrahent ", 1396, 'k', 0, ContractorItem, nullptr);
  menu(&s->printMenu);
  MenuDefineItem(" Dokument ", 1332, 'd', 0, PrintPurchaseDocument, nullptr);
  MenuDefineItem(" Tabulogram ", 1331, 't', 0, PurchaseColumnReport, nullptr);
  MenuDefineItem(" Nota (archiwum) ", 1333, 'n', 0, PrintStoredCorrectiveNote, nullptr);
  MenuDefineItem(" KW ", 1334, 'k', 0, PurchaseCashPayment, nullptr);
  MenuDefineItem(" PZ ", 1335, 'p', 0, PrintGoodsReceiptNoteAction, nullptr);
  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 1310, 'd', 0, AddItem, nullptr);
  MenuDefineItem(" Księguj "_cp, 1320, 'g', 0, PostItem, nullptr);
  MenuDefineItem(" Drukuj ", 1330, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Modyfikuj ", 1340, 'm', -1, nullptr, &s->modifyMenu);
  MenuDefineItem(" Szukaj ", 1350, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Filtry ", 1360, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", 1370, 'a', 0, SearchItem, nullptr);
  MenuDefineItem(" Przelew ", 1380, 'p', 0, TransferItem, nullptr);
  MenuDefineItem(" Menu ", 1390, 'e', -1, nullptr, &s->otherMenu);
  w4select(desk);
}

int32_t* MenuSlots(PurchaseRegisterState* s, int i) {
  int32_t* slots[] = {&s->mainMenu, &s->searchMenu, &s->modifyMenu, &s->sellerSearchMenu, &s->numberSearchMenu,
                      &s->otherMenu, &s->printMenu};
  return i < 7 ? slots[i] : nullptr;
}

// The card's terms changed the due date or the paid mark of the document
// being added: its paid mark by the payment form again.
void RefreshAfterTerms() {
  PurchaseRegisterState* s = g_state;
  if (!s || s->appended < 1 || d4recno(PurchaseTable()) != s->appended) return;
  SetPurchasePaidByForm();
  UpdateCashMethodVatDate();
}

// The seller's fields the contractor lookups and the clipboard fill.
void PointContractorTargets() {
  ContractorTargets& c = contractorTargets;
  c = ContractorTargets{};
  c.side = kSidePurchases;
  c.code = PurchaseDoc(kPdKDO);
  c.name1 = PurchaseDoc(kPdNA1);
  c.name2 = PurchaseDoc(kPdNA2);
  c.postalCode = PurchaseDoc(kPdKOP);
  c.town = PurchaseDoc(kPdMIA);
  c.street = PurchaseDoc(kPdULI);
  c.nip = PurchaseDoc(kPdNIP);
  c.paymentForm = PurchaseDoc(kPdPLA);
  c.remark1 = PurchaseDoc(kPdOP1);
  c.remark2 = PurchaseDoc(kPdOP2);
  c.rrDocument = PurchaseDoc(kPdUWA);
  c.refreshDocument = RefreshAfterTerms;
  c.country = PurchaseDoc(kPdKRA);
  c.costType = PurchaseDoc(kPdTKO);
  c.table = PurchaseTable();
  c.nipTag = PurchasesBinding.tags[kPdTagNip];
  c.kind = PurchaseDoc(kPdTYV);
  c.baseDate = PurchaseDoc(kPdDAM);
  c.dueDate = PurchaseDoc(kPdDPL);
  c.paid = PurchaseDoc(kPdZAP);
  c.paidAmount = PurchaseDoc(kPdKZA);
  DbfField* const slots[goods::kClipboardSlots] = {PurchaseDoc(kPdKDO), PurchaseDoc(kPdNA1), PurchaseDoc(kPdNA2),
                                                   PurchaseDoc(kPdKOP), PurchaseDoc(kPdMIA), PurchaseDoc(kPdULI),
                                                   PurchaseDoc(kPdNIP), PurchaseDoc(kPdKRA)};
  goods::DesignateClipboardFields(slots);
}

}  // namespace

PurchaseRegisterState* CurrentPurchaseRegister() { return g_state; }
FilterDefinition* PurchaseFilters() { return g_state ? &g_state->filters : nullptr; }

int RedrawPurchaseBrowse(int32_t record) {
  DbfTable* t = PurchaseTable();
  if (record >= 1 && t && record <= d4reccount(t)) d4go(t, record);
  return browse_call(0, record >= 1 ? record : 0);
}

int DefinePurchaseBrowse(PurchaseRegisterState** out) {
  auto* s = new (std::nothrow) PurchaseRegisterState{};
  if (!s) return -1;
  for (int i = 0; i < 7; ++i) *MenuSlots(s, i) = -1;
  g_state = s;
  s->cashPitAllowed = Year() > 2024 && RegisterOptions.cashMethodIncome == 'T';
  s->rememberedAcquisitionType = 1;
  s->currencyView = 2;
  std::memcpy(s->defaultDate, get_cur_das(0), 8);
  DefineColumns(s);
  DefinePanel(s);
  DefinePurchaseForms(s);
  DefineTabu(s);
  DefineFilters(s);
  DefineMenus(s);
  if (s->mainMenu < 0) {
    FreePurchaseBrowse(s);
    return -1;
  }
  *out = s;
  return 0;
}

void FreePurchaseBrowse(PurchaseRegisterState* s) {
  if (!s) return;
  FreeFilters(&s->filters);
  for (int i = 0; i < 7; ++i) {
    int32_t* m = MenuSlots(s, i);
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
  if (g_state == s) g_state = nullptr;
  delete s;
}

int PurchaseRegister() {
  DbfTable* t = PurchaseTable();
  if (!t || !Items()) return -1;
  int window = Desktop.currentWindow;
  PointContractorTargets();
  PurchaseRegisterState* s = nullptr;
  if (DefinePurchaseBrowse(&s) != 0) return -1;
  char name[48];
  StrCopy(name, sizeof name, MSGID(kMsgTitle));
  std::snprintf(s->title, sizeof s->title, "%s %d", name, Year());
  BrowseDefinition* b = nullptr;
  int rc = -1;
  if (allocate_browse(&b, t, PurchasesBinding.tags[kPdTagReceipt], s->columns, s->mainMenu) == 0) {
    s->browse = b;
    b->title = s->title;
    b->printTitle = s->title;
    b->tabuColumns = s->tabu;
    b->addPrepare = NewPurchaseDocument;
    b->addCancelled = DropNewPurchaseDocument;
    b->addAccepted = StorePurchaseNumbersHook;
    b->append = SavePurchaseDocument;
    b->afterAdd = AfterPurchaseSavedHook;
    b->modifyStart = PreparePurchaseModifyHook;
    b->modifyAccepted = StorePurchaseNumbersOnModify;
    b->afterModify = AfterPurchaseModified;
    b->deleteVeto = DeletePurchaseDocument;
    b->otherKey = PurchaseBrowseKeys;
    b->keyHook = PurchaseHotKeys;
    b->recordDisplay = ShowPurchasePanel;
    b->filter = FilterRoutine;
    b->filterValue = reinterpret_cast<intptr_t>(&s->filters);
    b->textControls = s->panel;
    b->textPage = PanelPage;
    b->textPageLines = kPanelRows - 2;
    b->historyField = PurchaseDoc(kPdINF);
    b->relatedTable = Items();
    b->relatedTag = PurchaseItemsBinding.tags[3];
    b->parentKeyField = PurchaseDoc(kPdREC);
    b->relatedKeyField = BoundField(&PurchaseItemsBinding, "REK");
    b->relatedColumns = s->relatedColumns;
    std::snprintf(s->relatedTitle, sizeof s->relatedTitle, "Pozycje");
    b->relatedTitle = s->relatedTitle;
    SelectPurchaseForm(1);
    goods::AllocContractorClipboard();
    add_help_line();
    set_fun_help("F2", "Podgląd"_cp, 1);
    set_fun_help("F3", "Pozycje", 2);
    SetCurrencyViewKeyLabel(s->currencyView, 3);
    set_fun_help("Ctrl+K", "Kasa", 4);
    set_fun_help("Alt+F1", "Skróty klaw."_cp, 5);
    set_fun_help("Ctrl+V", "Data VAT", 6);
    set_fun_help("Ctrl+P", "Płatność"_cp, 7);
    SetNipKeysHelp(8);
    int rows = Desktop.rows;
    int formRows = rows >= kFormRows + 4 ? kFormRows : rows - 4;
    int panelRows = rows >= kPanelRows + 12 ? kPanelRows : rows - 12;
    g_outerShutdown = EnvUiHooks()->engineShutdown;
    EnvUiHooks()->engineShutdown = PurchaseRegisterShutdown;
    zrob_browse(panelRows, formRows, -1);
    EnvUiHooks()->engineShutdown = g_outerShutdown;
    rc = 0;
    remove_help_line();
    goods::FreeContractorClipboard();
    free_browse(&b);
  }
  FreePurchaseBrowse(s);
  contractorTargets = ContractorTargets{};
  w4select(window);
  return rc;
}

int PurchasesMenuItem(int) {
  if (RefreshFirmTitleData() != 0) {
    d4close_all(&EnvCurrent()->engineSettings);
    return -1;
  }
  bool ready = LoadMainOptions() == 0 && LoadRegisterOptions() == 0 && LoadStockParams() == 0 &&
               OpenAccountsTable(0) == 0 && OpenPurchaseItemsTable(0, 0) == 0 && OpenPurchasesTable(0, 0) == 0 &&
               OpenCashBookTable(0) == 0;
  if (ready) PurchaseRegister();
  return EndVatMenuItem();
}
