// The sales registers (see sales_register.h): the browse, its columns,
// panel, menus and hooks.
#include "modules/vat/copies/advance_invoice.h"
#include "modules/vat/copies/sales_copy.h"
#include "modules/vat/copies/sales_range_copy.h"
#include "modules/vat/sales/sales_register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cash/settlement.h"
#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/goods_notes.h"
#include "modules/vat/documents/sales_printout.h"
#include "modules/vat/exchange/sales_exchange.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/positions/sales_rate_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/posters/sales_transfer_order.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_filters.h"
#include "modules/vat/sales/sales_rules.h"
#include "modules/vat/salesops/sales_cash.h"
#include "modules/vat/salesops/sales_document_ops.h"
#include "modules/vat/salesops/sales_payments.h"
#include "modules/vat/salesops/sales_posting.h"
#include "modules/vat/salesops/sales_proforma.h"
#include "modules/vat/salesprint/sales_register_print.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Runs one sales register as a browse over the documents table, with the positions as its related
// table. RunSalesRegister builds a SalesRegisterState, fills its columns, panel, forms, printed
// list, filters and menus, hangs the hooks on the browse and frees it all when the browse ends.
// Cells, panel fields and hooks take no document argument: they read the current record of the
// table and the state in g_state, so the right record must be current. A new document is an
// appended record from the start; its number stays in the state's appended field until it is saved
// or dropped.
constexpr unsigned kMsgTitleBasic = 2801;        // "Dokumenty sprzedaży"
constexpr unsigned kMsgTitleAuxiliary = 2802;    // "Dokumenty sprzedaży pomocniczej"
constexpr unsigned kMsgPosted1 = 2803;           // "Dokument został zaksięgowany"
constexpr unsigned kMsgPosted2 = 2804;           // "Skoryguj zapis w księdze"
constexpr unsigned kMsgIsCollective = 2805;      // "To jest faktura zbiorcza."
constexpr unsigned kMsgSureDelete = 2806;        // "Czy na pewno usunąć?"
constexpr unsigned kMsgCannotDelete = 2807;      // "Nie można usuwać!"
constexpr unsigned kMsgPrintQuestion = 2818;     // " Czy rozpocząć wydruk ?"
constexpr unsigned kMsgProFormaHasCollective = 167;  // "Faktura pro forma ma fakturę zbiorczą."
constexpr unsigned kMsgHasFinal = 168;           // "Faktura ma fakturę końcową."
constexpr unsigned kMsgIsFinal = 170;            // "To jest faktura końcowa."
constexpr unsigned kMsgPostQuestion = 111;       // "Czy zaksięgować pozycję?"
constexpr unsigned kMsgRemindPosting = 143;      // "Nie zapomnij o zaksięgowaniu !"

// The detail panel before 2024 and from 2024, and the entry form, in rows.
constexpr int kPanelRows = 16, kPanelRows2024 = 17, kFormRows = 25;
// Columns of the detail panel; Write cuts its text at this edge.
constexpr int kPanelWidth = 76;

// Owned by RunSalesRegister, which refuses to start while it is set, and deleted by FreeState.
// Null means that no register runs, and the small helpers below then fall back to register 1,
// currency view 2 and rate 1.
SalesRegisterState* g_state = nullptr;

int Year() { return MainOptions.workingYear; }
int Register() { return g_state && g_state->registerKind == 2 ? 2 : 1; }
DbfTable* Items() { return SalesItemsBinding.table; }
bool Markings() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }

// Gives the address of the binding's slot, as the column definitions want it, and not the field
// itself. The test for an empty slot keeps a null field from matching the first unbound one.
DbfField** ItemSlot(const char* name) {
  DbfField* f = BoundField(&SalesItemsBinding, name);
  for (DbfField*& slot : SalesItemsBinding.fields)
    if (slot && slot == f) return &slot;
  return nullptr;
}

// Pads or cuts to exactly the width: "FV" at 4 becomes "FV" and two blanks, and a negative width
// gives an empty text.
std::string Sized(std::string text, int width) {
  text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return text;
}

// The text of a list's entry without its key ("1. ").
std::string Entry(CodeList list, int code) {
  // Codes count from 1, so 0 and codes above the list's count give an empty text rather than a
  // read outside the list.
  const char* t = code >= 1 && code <= CodeListCount(list) ? list[code] : nullptr;
  return t && std::strlen(t) > 3 ? std::string(t + 3) : std::string();
}
std::string PairText(CodeListPairs pairs, int code) {
  const char* t = CodePairsText(pairs, code, "");
  return t && std::strlen(t) > 3 ? std::string(t + 3) : std::string();
}

// ---- list cells ---------------------------------------------------------------------------

void SetCellText(ScrollCell* cell, const std::string& text, int width) { SetScrollCellText(cell, text.c_str(), width); }

}  // namespace

// From 2024 an FV or MP with AKT 1 to 3 takes entry 12 to 14 instead of its own kind, for example
// AKT 2 shows entry 13. The register matters only before 2024, when register 2 has its own list.
std::string SalesKindShortText(int registerKind) {
  int kind = SdInt(kSdTYV);
  if (Year() < 2024) return Entry(registerKind == 2 ? SalesKindShortOld : SalesKindShortList, kind);
  if (kind == kSaleFV || kind == kSaleMP) {
    int akt = SdInt(kSdAKT);
    if (akt >= 1 && akt <= 3) kind = 11 + akt;
  }
  return Entry(SalesKindShortList, kind);
}

// The tests run from the weakest mark to the strongest and each may overwrite the one before: a
// document with procedure mark 13 and SDR '2' shows WEW, not MPP. Each text is three characters
// long, so the cell keeps its width.
std::string SalesMarkingText(int registerKind) {
  int kind = SdInt(kSdTYV), tym = SdInt(kSdTYM), akt = SdInt(kSdAKT);
  char sort = SdChar(kSdSDR);
  std::string s = "   ";
  if (SdMark(kSdNKV, 13)) s = "MPP";
  if (sort == '2') s = "WEW";
  if (((kind == kSaleFV || kind == kSaleMP) && akt == 3) || sort == '3') s = "FP ";
  bool toReceipt;
  if (Year() < 2024) {
    bool sort3 = sort == '3';
    // Before 2024 register 2 counts the same kinds as register 1, but only with SDR '3'. From 2024
    // the register plays no part and ZP counts beside FP.
    toReceipt = registerKind == 1 ? (kind == kSaleFP || (kind == kSaleFK && tym == kSaleFP))
                                  : ((kind == kSaleFP && sort3) || (kind == kSaleFK && tym == kSaleFP && sort3));
  } else {
    toReceipt = kind == kSaleFP || kind == kSaleZP || (kind == kSaleFK && (tym == kSaleFP || tym == kSaleZP));
  }
  if (toReceipt) s = "FP ";
  int re5 = SdInt(kSdRE5);
  if (kind == kSaleBR && (re5 == 1 || re5 == 2)) s = "RO ";
  return s;
}

// Each mark keeps its own place, blank when off, so the marks line up down the list. Marks 1 to 9
// take one column and 10 to 13 two, 9 + 8 = 17, which is the width the callers use. With marks 1
// and 12 set the text is "1", twelve blanks, "12" and two blanks.
std::string SalesMarksColumnText(int field) {
  std::string s;
  for (int i = 1; i <= 13; ++i) {
    bool on = SdMark(field, i);
    std::string digits = std::to_string(i);
    s += on ? digits : std::string(digits.size(), ' ');
  }
  return s;
}

namespace {

// These cells compose their text from the whole document record; the field a column is defined on
// does not limit what they show.
void KindCell(ScrollCell* cell) { SetCellText(cell, SalesKindShortText(Register()), 2); }
void NumberCell(ScrollCell* cell) { SetCellText(cell, SalesDocumentNumberText(), 20); }
void MarkingCell(ScrollCell* cell) { SetCellText(cell, SalesMarkingText(Register()), 3); }
void ProceduresCell(ScrollCell* cell) { SetCellText(cell, SalesMarksColumnText(kSdNKV), 17); }
void GtuCell(ScrollCell* cell) { SetCellText(cell, SalesMarksColumnText(kSdNKK), 17); }

// The position's price after discount by the document's price basis.
void PriceCell(ScrollCell* cell) {
  // TRY comes from the document and not from the position, so the price is right only while the
  // positions' own document is the current record.
  SetScrollCellNumber(cell, BoundField(&SalesItemsBinding, SdInt(kSdTRY) == 2 ? "CBR" : "CNR"), 12, 2);
}
// The net value; a correction's after the correction.
void NetCell(ScrollCell* cell) {
  SetScrollCellNumber(cell, BoundField(&SalesItemsBinding, SdInt(kSdTYV) == kSaleFK ? "KWNE" : "WNE"), 11, 2);
}

void DefineColumns(SalesRegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(SalesDocSlot(kSdTYV), kScrollFixedWidth, "TYP")->cell = KindCell;
  if (ScrollColumn* c = DefineScrollColumn(SalesDocSlot(kSdNRV), kScrollFixedWidth, "numer")) {
    c->cell = NumberCell;
    c->width = 20;
  }
  DefineScrollColumn(SalesDocSlot(kSdDAW), 0, "data wyst");
  DefineScrollColumn(SalesDocSlot(kSdDAV), 0, "data VAT");
  DefineScrollColumn(SalesDocSlot(kSdSDR), kScrollFixedWidth, "ozn")->cell = MarkingCell;
  // Settled when the register opens, like the matching columns of the printed list and the help
  // keys for the marks.
  if (Markings()) {
    if (ScrollColumn* c = DefineScrollColumn(SalesDocSlot(kSdNKV), kScrollFixedWidth, "procedury")) {
      c->cell = ProceduresCell;
      c->width = 17;
    }
    if (ScrollColumn* c = DefineScrollColumn(SalesDocSlot(kSdNKK), kScrollFixedWidth, "GTU")) {
      c->cell = GtuCell;
      c->width = 17;
    }
  }
  DefineScrollColumn(SalesDocSlot(kSdNA1), kScrollFixedWidth, "nazwa")->width = 20;

  // The define calls name no target: they fill the array reset last. Document columns must
  // therefore all be defined before this line and position columns after it.
  ResetScrollDefinition(s->relatedColumns, sizeof s->relatedColumns);
  DefineScrollColumn(ItemSlot("NA1"), kScrollFixedWidth, "nazwa")->width = 26;
  DefineScrollColumn(ItemSlot("ILO"), 0, "ilo");
  DefineScrollColumn(ItemSlot("CNR"), 0, "cena")->cell = PriceCell;
  DefineScrollColumn(ItemSlot("WNE"), kScrollGrouped, "netto")->cell = NetCell;
  DefineScrollColumn(ItemSlot("WAB"), kScrollGrouped, "brutto");
}

// ---- the printed list -------------------------------------------------------------------------

int TextValue(TabuValue* v, const std::string& text, int width) {
  // The report gets the text padded to the stated length; snprintf cuts it if the value's buffer
  // is shorter.
  v->type = 'C';
  v->length = width;
  std::snprintf(v->text, sizeof v->text, "%s", Sized(text, width).c_str());
  return 0;
}
// Rounds after the caller has applied the currency rate, so 1234.567 is passed on as 1234.57.
int AmountValue(TabuValue* v, double amount) {
  v->type = 'N';
  v->length = 11;
  v->decimals = 2;
  v->amount = ROUND(amount, 2);
  return 0;
}
// Used by the two computed amounts, the gross of the correction and the remaining sum. The other
// amount columns are defined straight on their fields, without a value function.
double TabuRate() { return g_state ? CurrencyViewRate(g_state->currencyBasis, SalesDoc(kSdKVA), SalesDoc(kSdKKS)) : 1; }
int NumberValue(TabuColumn*, TabuValue* v) { return TextValue(v, SalesDocumentNumberText(), 40); }
int CorrectionGrossValue(TabuColumn*, TabuValue* v) {
  return AmountValue(v, (SdNumber(kSdKRN) + SdNumber(kSdKRV)) * TabuRate());
}
int RemainingValue(TabuColumn*, TabuValue* v) {
  return AmountValue(v, (SalesDocumentGross(nullptr) - SdNumber(kSdKZA)) * TabuRate());
}
int ProceduresValue(TabuColumn*, TabuValue* v) { return TextValue(v, SalesMarksColumnText(kSdNKV), 17); }
int GtuValue(TabuColumn*, TabuValue* v) { return TextValue(v, SalesMarksColumnText(kSdNKK), 17); }

void DefineTabu(SalesRegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  // Columns are numbered in the order of the calls. The first 20 exist in every register, and the
  // two for the marks come last as 21 and 22, so switching the marks off shifts no other number.
  int g = 1;
  auto column = [&](const char* name, const char* description, int field, int flags) {
    // A field of -1 makes a column without a slot, and such a column gets its content from the
    // value function set on the returned definition.
    return DefineTabuColumn(name, description, field >= 0 ? SalesDocSlot(field) : nullptr, flags, g++);
  };
  if (TabuColumn* c = column("numer dokumentu", nullptr, -1, 0)) c->value = NumberValue;
  column("data wyst", nullptr, kSdDAW, 0);
  column("data VAT", nullptr, kSdDAV, 0);
  column("NIP", nullptr, kSdNIP, 0);
  column("kod", nullptr, kSdKNA, 0);
  column("nazwa", nullptr, kSdNA1, 0);
  column("nazwa cd", nullptr, kSdNA2, 0);
  column("miasto", nullptr, kSdMIA, 0);
  column("ulica", nullptr, kSdULI, 0);
  column("wartość netto"_cp, nullptr, kSdNET, kTabuSummed);
  column("wartość VAT"_cp, nullptr, kSdVAT, kTabuSummed);
  column("wartość brutto"_cp, nullptr, kSdBRU, kTabuSummed);
  column("korekta netto", nullptr, kSdKRN, kTabuSummed);
  column("korekta VAT", nullptr, kSdKRV, kTabuSummed);
  if (TabuColumn* c = column("korekta", "brutto", -1, kTabuSummed)) c->value = CorrectionGrossValue;
  column("data płat"_cp, nullptr, kSdDPL, 0);
  column("kwota zapł."_cp, nullptr, kSdKZA, kTabuSummed);
  column("czy zapł. ?"_cp, nullptr, kSdZAP, 0);
  if (TabuColumn* c = column("brutto", "-kwota zapł."_cp, -1, kTabuSummed)) c->value = RemainingValue;
  column("sposób zapłaty"_cp, nullptr, kSdOZA, 0);
  if (Markings()) {
    if (TabuColumn* c = column("procedury", nullptr, -1, 0)) c->value = ProceduresValue;
    if (TabuColumn* c = column("GTU", nullptr, -1, 0)) c->value = GtuValue;
  }
}

// ---- the detail panel -------------------------------------------------------------------------

void Write(int row, int col, const std::string& text, int width) {
  // Cuts the width at the panel's edge: the country at column 49 asks for 27 and gets all of it,
  // since 76 - 49 = 27. At column 76 or beyond nothing is written.
  width = std::min(width, kPanelWidth - col);
  if (width <= 0) return;
  w4num(row, col, Sized(text, width).c_str(), width);
}

void ShowClipped(TextCtrlDefinition* c) { ShowTextCtrlClipped(c, kPanelWidth); }
void ShowCountry(TextCtrlDefinition* c) {
  Write(c->row, c->col, SdBlank(kSdKRA) ? std::string("POLSKA") : SdText(kSdKRA), 27);
}
void ShowDelivery(TextCtrlDefinition* c) {
  char type = SdChar(kSdSTM);
  // The type is stored as a digit character; '3' gives 3, while a blank or anything else outside
  // '1' to '9' is shown as type 1.
  int code = type >= '1' && type <= '9' ? type - '0' : 1;
  Write(c->row, c->col, Entry(Year() < 2024 ? DeliveryTypeListOld : DeliveryTypeList, code), 36);
}
void ShowAmount(TextCtrlDefinition* c) {
  ShowAmountInView(c, g_state ? g_state->currencyView : 2, SalesDoc(kSdKVA), SalesDoc(kSdKKS));
}
// Writes four columns to the right of the control's place, so the control defined at column 56
// shows its text from column 60.
void ShowCurrency(TextCtrlDefinition* c) { ShowCurrencyCell(c, g_state ? g_state->currencyView : 2, c->row, c->col + 4); }
void ShowBasis(TextCtrlDefinition* c) { Write(c->row, c->col, Entry(PriceBasisList, SdInt(kSdTRY)), 6); }
void ShowPostedTo(TextCtrlDefinition* c) { Write(c->row, c->col, Entry(PostingTargetList, SdInt(kSdTRK)), 18); }
// Shows the copy kept in the state, which ShowSalesRecord refreshes for each record displayed;
// only without a running register is the field itself read.
void ShowGoodsIssue(TextCtrlDefinition* c) {
  Write(c->row, c->col, g_state ? std::string(g_state->goodsIssueNumber) : SdText(kSdNWZ), 15);
}

// The referenced kind's short name without its key.
void ShowReferencedKind(TextCtrlDefinition* c) {
  int tym = SdInt(kSdTYM);
  std::string text;
  // The same TYM code is looked up in different lists: the old codes for register 2 before 2024
  // and for documents with AKT 1, otherwise the current ones. In the first case an FP with SDR '3'
  // gets a plain "FP" instead of the list's text.
  if (Year() < 2024 && Register() == 2) {
    text = PairText(SalesKindCodesOld, tym);
    if (tym == kSaleFP && SdChar(kSdSDR) == '3') text = "FP";
  } else {
    text = PairText(SdInt(kSdAKT) == 1 ? SalesKindCodesOld : SalesKindCodes, tym);
  }
  Write(c->row, c->col, text, 3);
}
void ShowReferencedNumber(TextCtrlDefinition* c) { Write(c->row, c->col, SdText(kSdNUK), 40); }

// From 2024 the last row: the final document of register 2's advances, the
// advance group of register 1's final invoices.
void ShowLinks(TextCtrlDefinition* c) {
  std::string s;
  if (Register() == 2) {
    // The kind is padded to 12 characters, so the number after it starts in the same column on
    // every document. Number and date are added only when they are filled.
    s = "dokument powiązany: "_cp + Sized(PairText(FinalInvoiceKindPairs, SdInt(kSdKON)), 12);
    if (!SdBlank(kSdNKZ)) s += " nr " + SdText(kSdNKZ);
    if (!SdBlank(kSdDAZ)) s += std::string(" z ") + FldDateQStr(SalesDoc(kSdDAZ));
  } else {
    s = "dokumenty powiązane: "_cp + PairText(AdvanceGroupPairs, SdInt(kSdAKT));
  }
  Write(c->row, c->col, s, kPanelWidth);
}

void DefinePanel(SalesRegisterState* s) {
  // Resets the array that the DefineTextCtrl calls below fill. The rows and columns have to match
  // the page of fixed texts that PanelPage supplies.
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  DefineTextCtrl(0, 12, SalesDocSlot(kSdKNA), 0);
  DefineTextCtrl(0, 50, SalesDocSlot(kSdNIP), 0);
  DefineTextCtrl(1, 12, SalesDocSlot(kSdNA1), 0)->display = ShowClipped;
  DefineTextCtrl(2, 12, SalesDocSlot(kSdNA2), 0)->display = ShowClipped;
  DefineTextCtrl(3, 16, SalesDocSlot(kSdKOP), 0);
  DefineTextCtrl(3, 23, SalesDocSlot(kSdMIA), 0);
  DefineTextCtrl(3, 49, SalesDocSlot(kSdKRA), 0)->display = ShowCountry;
  DefineTextCtrl(4, 12, SalesDocSlot(kSdULI), 0)->display = ShowClipped;
  DefineTextCtrl(5, 12, SalesDocSlot(kSdSTM), 0)->display = ShowDelivery;
  DefineTextCtrl(5, 66, SalesDocSlot(kSdDAS), 0);
  DefineTextCtrl(6, 16, SalesDocSlot(kSdPLA), 0);
  DefineTextCtrl(6, 66, SalesDocSlot(kSdDPL), 0);
  DefineTextCtrl(7, 12, SalesDocSlot(kSdUW1), 0)->display = ShowClipped;
  DefineTextCtrl(8, 14, SalesDocSlot(kSdZAP), 0);
  DefineTextCtrl(8, 33, SalesDocSlot(kSdKZA), 0)->display = ShowAmount;
  DefineTextCtrl(8, 61, SalesDocSlot(kSdOZA), 0)->display = ShowClipped;
  DefineTextCtrl(9, 6, SalesDocSlot(kSdNET), 0)->display = ShowAmount;
  DefineTextCtrl(9, 23, SalesDocSlot(kSdVAT), 0)->display = ShowAmount;
  DefineTextCtrl(9, 43, SalesDocSlot(kSdBRU), 0)->display = ShowAmount;
  DefineTextCtrl(9, 56, SalesDocSlot(kSdWAL), 0)->display = ShowCurrency;
  DefineTextCtrl(10, 14, SalesDocSlot(kSdKRN), 0)->display = ShowAmount;
  DefineTextCtrl(10, 39, SalesDocSlot(kSdKRV), 0)->display = ShowAmount;
  DefineTextCtrl(10, 70, SalesDocSlot(kSdTRY), 0)->display = ShowBasis;
  DefineTextCtrl(11, 16, SalesDocSlot(kSdTRK), 0)->display = ShowPostedTo;
  DefineTextCtrl(11, 55, SalesDocSlot(kSdDZA), 0);
  DefineTextCtrl(11, 69, SalesDocSlot(kSdLPO), 0);
  DefineTextCtrl(12, 15, SalesDocSlot(kSdNWZ), 0)->display = ShowGoodsIssue;
  DefineTextCtrl(12, 33, SalesDocSlot(kSdDWZ), 0);
  DefineTextCtrl(13, 3, SalesDocSlot(kSdTYM), 0)->display = ShowReferencedKind;
  DefineTextCtrl(13, 10, SalesDocSlot(kSdNUK), 0)->display = ShowReferencedNumber;
  DefineTextCtrl(13, 53, SalesDocSlot(kSdDAK), 0);
  // This row needs the taller panel used from 2024; before that the text lines end at row 13.
  if (Year() >= 2024) DefineTextCtrl(14, 0, SalesDocSlot(kSdKON), 0)->display = ShowLinks;
}

int PanelPage() { return VatResource<13>(); }

// ---- hooks -------------------------------------------------------------------------------------

bool RateSumsOnly() { return RegisterOptions.vatRateSumsOnly == 'T'; }

// Deletes the new document's positions and the document (a failed save or
// an abandoned form); positions that cannot go keep their document.
void DropNewDocument(SalesRegisterState* s) {
  DbfTable* t = SalesTable();
  int32_t rec = s->appended;
  // Cleared whatever happens below, so a second call, for instance from the shutdown hook, does
  // nothing, and a caller reads a value below 1 as a document that cannot be tried again.
  s->appended = 0;
  // Keeps the half-entered buffer from being written when the table moves to the record.
  t->recordChanged = 0;
  if (rec < 1 || rec > d4reccount(t)) return;
  if (go_and_lock(t, rec) != 0) return;
  // Positions go before their document, so a refusal here leaves a document with its positions and
  // not positions without a document.
  if (Items() && DeleteSalesPositions(Register()) != 0) {
    d4unlock(t);
    return;
  }
  // d4delete only marks the record in the buffer; the write after it stores the mark and releases
  // the lock.
  d4delete(t);
  write_and_unlock(t);
}

// The hook that was in place before the browse started. RunSalesRegister sets it just before
// putting SalesRegisterShutdown in its place.
void (*g_outerShutdown)() = nullptr;
// The session ended while the form of a new document was open: the
// document goes as Esc would drop it, before the engine writes every
// changed record and closes the tables.
void SalesRegisterShutdown() {
  if (g_state && g_state->appended > 0) DropNewDocument(g_state);
  // As this routine replaces the engine's shutdown hook, it must also do that hook's work: it
  // calls the earlier routine or, if there was none, closes an initialised engine itself.
  if (g_outerShutdown) {
    g_outerShutdown();
  } else if (Environment* env = EnvCurrent()) {
    if (env->engineSettings.initMarker == kEngineInitMarker) d4init_undo(&env->engineSettings);
  }
}

// The receipt number of an invoice to a receipt into NUK.
void StoreReceiptNumber() {
  // Does nothing unless the document is an invoice to a receipt. Trailing blanks are cut, so "15/A
  // " is stored as "15/A", and a number of blanks alone becomes an empty text.
  if (g_state && IsInvoiceToReceipt(Register(), g_state->entryMode)) {
    std::string receipt(g_state->receiptNumber);
    std::size_t e = receipt.find_last_not_of(' ');
    SdSetText(kSdNUK, e == std::string::npos ? "" : receipt.substr(0, e + 1).c_str());
  }
}

int AddCancelledHook() { return CancelNewSalesDocument(); }

// The lock and append routines offered by the browse go unused: the record was appended before the
// form opened, and the save takes its own locks.
int WriteNewSalesHook(DbfTable*, LockAppendRoutine, LockAppendRoutine) { return WriteNewSalesDocumentRecord(); }

int AfterAddHook() { return AfterSalesDocumentAdded(); }

int RewriteHook() { return BeforeSalesDocumentRewrite(); }

int AfterRewriteHook() { return AfterSalesDocumentRewrite(); }

// Runs as the browse's record display: it refreshes the goods issue number that the panel shows
// and picks the layout that fits the document's kind.
void ShowSalesRecord() {
  SalesRegisterState* s = g_state;
  if (!s) return;
  std::string wz = SdText(kSdNWZ);
  std::snprintf(s->goodsIssueNumber, sizeof s->goodsIssueNumber, "%s", wz.c_str());
  SelectSalesBrowseLayout(SdInt(kSdTYV));
}

// ---- menu items -------------------------------------------------------------------------------

int Pointed() {
  // Answers 0 when there is no document to act on: an empty browse, no table, or a table standing
  // past its end.
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

int AddItem(int) { return AddOrModifySalesDocument(0); }
int ModifyItem(int) { return AddOrModifySalesDocument(1); }
int DeleteItem(int) { return DeleteSalesDocumentKey(0); }
int FiltersItem(int) {
  if (!g_state) return 0;
  OpenFiltersWindow(&g_state->filters);
  // Redraws without naming a record, because the one pointed before may not pass the new filters.
  return RedrawSalesBrowse(0);
}
int ContractorItem(int) {
  if (!Pointed()) return 0;
  AddDocumentContractorToCards(2);
  return RedrawSalesBrowse(Pointed());
}
// " Przelew ": a transfer order of the pointed document.
int TransferItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !Pointed()) return 0;
  // Remembered before the order is issued, so the redraw returns to this document even if issuing
  // moves the table.
  const int32_t rec = Pointed();
  IssueSalesTransferOrder();
  return RedrawSalesBrowse(rec);
}
// A failed posting leaves the register open (a negative answer would close
// its menu).
int PostItem(int) {
  PostSalesDocument(0);
  return 0;
}
int JpkFaExportItem(int) { return JpkFaInvoiceExport(Register()); }
int JpkFaImportItem(int) { return JpkFaInvoiceImport(Register()); }

// Joined by OR to the hot key, which must therefore stay below 0x80: 'e' is 0x65 and becomes 0xE5.
constexpr int kRecorded = 0x80;  // the menu records each use in the activity history

void DefineMenus(SalesRegisterState* s) {
  // Each menu window becomes the current one as it is defined, so the window selected on entry is
  // kept and selected again at the end.
  int desk = Desktop.currentWindow;
  const bool basic = s->registerKind != 2;
  // MenuDefineItem names no window: items go to the menu selected last. Every item must therefore
  // follow the menu call it belongs to.
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->buyerMenu);
  // The number after the hot key tells apart items that share one action: the search items carry 1
  // to 6 and " Suma " 0. Items that open a submenu carry -1 and the address of its slot, so the
  // state must stay in place while the menus exist.
  MenuDefineItem(" Porządek "_cp, 1153, 'p', 2, SalesRegisterSearch, nullptr);
  MenuDefineItem(" Wzorzec ", 1154, 'w', 4, SalesRegisterSearch, nullptr);
  MenuDefineItem(" NIP ", 1154, 'n', 5, SalesRegisterSearch, nullptr);
  menu(&s->searchMenu);
  MenuDefineItem(" Data ", 1151, 'd', 1, SalesRegisterSearch, nullptr);
  MenuDefineItem(" Nabywca ", 1152, 'b', -1, nullptr, &s->buyerMenu);
  MenuDefineItem(" Numer ", 1155, 'n', 3, SalesRegisterSearch, nullptr);
  MenuDefineItem(" Numer niestandardowy ", 1155, 'r', 6, SalesRegisterSearch, nullptr);
  menu(&s->modifyMenu);
  MenuDefineItem(" Opis ", 1141, 'o', 0, ModifyItem, nullptr);
  MenuDefineItem(" Pozycje ", 1142, 'p', 0, EditSalesPositions, nullptr);
  MenuDefineItem(" Numer ", 1143, 'n', 0, ChangeSalesNumber, nullptr);
  MenuDefineItem(" Usuń "_cp, 1144, 'u', 0, DeleteItem, nullptr);
  MenuDefineItem(" Płatność "_cp, 1145, 't', 0, SalesCashBookCommand, nullptr);
  if (Year() < 2024) MenuDefineItem(" Faktura do Proformy ", 1146, 'f', 0, InvoiceFromProForma, nullptr);
  MenuDefineItem(" Koryguj ", 1147, 'k', 0, [](int) { return CopySalesDocument(1); }, nullptr);
  menu(&s->printMenu);
  MenuDefineItem(" Dokument ", 1121, 'd', 0, PrintSalesDocumentOrDuplicate, nullptr);
  MenuDefineItem(" Duplikat ", 1125, 'u', 1, PrintSalesDocumentOrDuplicate, nullptr);
  MenuDefineItem(" Tabulogram ", 1122, 't', 0, PrintSalesTabulogram, nullptr);
  MenuDefineItem(" Wezwanie ", 1123, 'w', 0, SalesPaymentDemand, nullptr);
  MenuDefineItem(" KP ", 1124, 'k', 0, SalesCashReceipt, nullptr);
  if (basic) MenuDefineItem(" WZ ", 1126, 'z', 0, PrintGoodsIssueNoteAction, nullptr);
  menu(&s->jpkMenu);
  MenuDefineItem(" JPK_FA eksport ", 1187, 'e' | kRecorded, 0, JpkFaExportItem, nullptr);
  MenuDefineItem(" JPK_FA import ", 1188, 'i' | kRecorded, 0, JpkFaImportItem, nullptr);
  menu(&s->otherMenu);
  MenuDefineItem(" Ewidencja ", 1200, 'e', 0, SalesPositionsListItem, nullptr);
  MenuDefineItem(" Obroty ", 1181, 'o', 0, SalesTurnoverList, nullptr);
  MenuDefineItem(" Export ", 1182, 'x', 0, SalesExportItem, nullptr);
  MenuDefineItem(" Import ", 1183, 'i', 0, SalesImportItem, nullptr);
  MenuDefineItem(" Kontrahent ", 1184, 'k', 0, ContractorItem, nullptr);
  MenuDefineItem(" Kopiuj ", 1185, 'p', 0, CopySalesDocuments, nullptr);
  MenuDefineItem(" JPK_FA ", 1186, 'j', -1, nullptr, &s->jpkMenu);
  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 1110, 'd', 0, AddItem, nullptr);
  if (basic) MenuDefineItem(" Dodaj ", 1111, 'o', 0, [](int) { return CreateInvoiceFromAdvances(); }, nullptr);
  MenuDefineItem(" Drukuj ", 1120, 'r', -1, nullptr, &s->printMenu);
  // Register 2 offers posting only under the cash method flag, which must be set in the state
  // before the menus are defined.
  if (basic || s->cashPit) MenuDefineItem(" Księguj "_cp, 1130, 'g', 0, PostItem, nullptr);
  MenuDefineItem(" Modyfikuj ", 1140, 'm', -1, nullptr, &s->modifyMenu);
  MenuDefineItem(" Szukaj ", 1150, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Filtry ", 1160, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", 1170, 'a', 0, SalesRegisterSearch, nullptr);
  MenuDefineItem(" Przelew ", 1175, 'p', 0, TransferItem, nullptr);
  MenuDefineItem(" Menu ", 1180, 'e', -1, nullptr, &s->otherMenu);
  w4select(desk);
}

// Lets all menus be handled in a loop. A new menu needs an entry here, a higher limit, and the
// same count in the loops of FreeState and RunSalesRegister; otherwise its window is neither
// preset nor closed.
int32_t* MenuSlot(SalesRegisterState* s, int i) {
  int32_t* slots[] = {&s->mainMenu, &s->printMenu, &s->modifyMenu, &s->searchMenu,
                      &s->buyerMenu, &s->otherMenu, &s->jpkMenu};
  return i < 7 ? slots[i] : nullptr;
}

// The buyer's fields the contractor lookups and the clipboard fill.
void PointContractorTargets() {
  ContractorTargets& c = contractorTargets;
  // Starts from an empty set, so a target not named below keeps nothing from a window that used
  // the structure earlier.
  c = ContractorTargets{};
  c.side = kSideSales;
  c.code = SalesDoc(kSdKNA);
  c.name1 = SalesDoc(kSdNA1);
  c.name2 = SalesDoc(kSdNA2);
  c.postalCode = SalesDoc(kSdKOP);
  c.town = SalesDoc(kSdMIA);
  c.street = SalesDoc(kSdULI);
  c.nip = SalesDoc(kSdNIP);
  c.vatPayer = SalesDoc(kSdRE3);
  c.contact = SalesDoc(kSdODE);
  c.paymentForm = SalesDoc(kSdPLA);
  c.remark1 = SalesDoc(kSdOP1);
  c.remark2 = SalesDoc(kSdOP2);
  c.country = SalesDoc(kSdKRA);
  c.discount = SalesDoc(kSdUPU);
  c.table = SalesTable();
  c.nipTag = SalesBinding.tags[kSdTagNip];
  c.kind = SalesDoc(kSdTYV);
  c.baseDate = SalesDoc(kSdDAS);
  c.dueDate = SalesDoc(kSdDPL);
  c.paid = SalesDoc(kSdZAP);
  c.paidAmount = SalesDoc(kSdKZA);
  c.procedureMarks = SalesDoc(kSdNKV);
  c.gtuMarks = SalesDoc(kSdNKK);
  c.saleType = SalesDoc(kSdSTM);
  // The order of this array is the order of the clipboard's slots; moving an entry would send a
  // copied value into another field.
  DbfField* const slots[goods::kClipboardSlots] = {SalesDoc(kSdKNA), SalesDoc(kSdNA1), SalesDoc(kSdNA2),
                                                   SalesDoc(kSdKOP), SalesDoc(kSdMIA), SalesDoc(kSdULI),
                                                   SalesDoc(kSdNIP), SalesDoc(kSdKRA)};
  goods::DesignateClipboardFields(slots);
}

// Register 2 without the stock rules of the auxiliary sales: the four
// stock-update options off for the run, restored after it.
struct StockOptionsOff {
  // Tells the destructor whether the options were changed; if not, it leaves them alone.
  bool on = false;
  char saved[4] = {};
  explicit StockOptionsOff(int registerKind) {
    // Applies to register 2 alone, and only when the option is 'N'. The settings are global, so
    // all code that reads them during the run sees 'N'.
    if (registerKind != 2 || RegisterOptions.stockRulesForAuxiliarySales != 'N') return;
    on = true;
    char* options[4] = {&RegisterOptions.updateStockOnVatDocuments, &RegisterOptions.updateStockOnReceiptInvoices,
                        &RegisterOptions.updateStockOnProForma, &RegisterOptions.updateStockOnSalesImport};
    for (int i = 0; i < 4; ++i) {
      saved[i] = *options[i];
      *options[i] = 'N';
    }
  }
  ~StockOptionsOff() {
    if (!on) return;
    // Must list the options in the same order as the constructor, because the saved values are
    // matched by index.
    char* options[4] = {&RegisterOptions.updateStockOnVatDocuments, &RegisterOptions.updateStockOnReceiptInvoices,
                        &RegisterOptions.updateStockOnProForma, &RegisterOptions.updateStockOnSalesImport};
    for (int i = 0; i < 4; ++i) *options[i] = saved[i];
  }
};

// The rate-sums window's hand-over: the sums into the header.
void RateSumsHandOver() { SalesSumsIntoHeader(); }

void FreeState(SalesRegisterState* s) {
  if (!s) return;
  // The filters hang on the state and have to be freed before it.
  FreeFilters(&s->filters);
  for (int i = 0; i < 7; ++i) {
    int32_t* m = MenuSlot(s, i);
    // A slot below zero holds no window. The slots must be preset to -1, since a zeroed slot would
    // be taken for window 0 and closed.
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
  // Cleared before the delete, so nothing that asks for the current register gets a pointer to
  // freed memory.
  if (g_state == s) g_state = nullptr;
  delete s;
}

}  // namespace

// ---- the register's hooks -----------------------------------------------------------------------

int WriteNewSalesDocumentRecord() {
  // Returns 0 when the document is saved. After -1 the appended field tells the caller what
  // happened: 0 means the document was dropped, a record number means it is still there and the
  // form can be tried again.
  SalesRegisterState* s = g_state;
  DbfTable* t = SalesTable();
  DbfTable* items = Items();
  if (!s || s->appended < 1 || !t || !items) return -1;
  int32_t rec = s->appended;
  int kind = SdInt(kSdTYV);
  if (kind != kSaleBR) StoreReceiptNumber();
  // Documents are locked first, then positions, and both stay locked through the numbering and the
  // check of totals. If a lock is refused nothing has been written yet, and the document stays
  // open for another try.
  if (set_lock(t, -1) != 0) return -1;
  if (set_lock(items, -1) != 0) {
    d4unlock(t);
    return -1;
  }
  // Stores the entered fields before the numbering, which ends by going back to the record and so
  // reads it from the table.
  bool written = d4write(t, rec) == 0;
  // With automatic standard numbers the number is taken under the locks.
  if (written && RegisterOptions.autoNumberSales != 'N' && RegisterOptions.standardNumbering == 'T') {
    SalesEntry.kind = kind;
    SalesEntry.registerKind = Register();
    // The number counts as taken only if the table could also be set back to this document;
    // otherwise it would be put into another record.
    written = ProposeNextSalesNumber(0) == 0 && d4go(t, rec) == 0;
    if (written) {
      SdSetInt(kSdNRV, SalesEntry.number.number);
      written = d4write(t, rec) == 0;
    }
  }
  bool positionsWritten = true;
  // Documents with STM '4' get no positions from the rate sums, even with the option on.
  if (written && RateSumsOnly() && SdChar(kSdSTM) != '4') positionsWritten = WriteRateSumPositions(kind) == 0;
  // The totals are compared only after both the record and the positions are written, so a failed
  // write brings no message about totals.
  bool agree = written && positionsWritten && CheckSalesTotalsOrWarn(kind) == 0;
  // Stores what the steps above left in the record and flushes it. A failure here counts as a
  // failed write, so the document is dropped although its totals agreed.
  if (agree) written = d4write(t, rec) == 0 && d4flush(t) == 0;
  // The locks are released before the outcome is handled, as DropNewDocument locks the record
  // again by itself.
  d4flush(items);
  d4unlock(items);
  d4unlock(t);
  if (written && agree) {
    s->appended = 0;
    return 0;
  }
  if (!written || !positionsWritten) {
    DropNewDocument(s);
    return -1;
  }
  // The totals disagree: the form stays for the user to put right; the
  // rate sums' positions go again (a new save writes them anew).
  if (RateSumsOnly() && set_lock(items, -1) == 0) {
    DeleteSalesPositions(Register());
    d4unlock(items);
  }
  // Deleting positions may move the table, and the form that stays open works on the current
  // record.
  d4go(t, rec);
  return -1;
}

int AfterSalesDocumentAdded() {
  SalesRegisterState* s = g_state;
  if (!s) return 0;
  int kind = SdInt(kSdTYV);
  // In register 2 only PF and FP go on; the other kinds end here without printout, cash entry or
  // settlement.
  if (Register() == 2 && kind != kSalePF && kind != kSaleFP) return 0;
  // A cash row taken from the offer after the printout is the document's
  // cash-book entry: the paid document gets no second one below.
  bool cashEntered = false;
  if (RegisterOptions.printAfterSalesSave == 'T' && RegisterOptions.noGoodsData != 'T' &&
      Pytanie(MSGID(kMsgPrintQuestion)) != kKeyEsc) {
    ChooseSalesPrintout(kind, SalesTable(), 0, nullptr, Register());
    cashEntered = AskSalesCashPayment() == 1;
  }
  // Posting is offered in register 1 for kinds other than PF. If it fails, the routine stops with
  // -1, before the cash book and the settlement are touched.
  if (Register() == 1 && RegisterOptions.askPostingAfterSave == 'T' && kind != kSalePF &&
      Pytanie(MSGID(kMsgPostQuestion)) != kKeyEsc && PostSalesDocument(1) < 0)
    return -1;
  char type = SdChar(kSdSTM);
  // Keeps the type just used in the state; a value outside '1' to '9' leaves the earlier one.
  if (type >= '1' && type <= '9') s->deliveryType = type - '0';
  if (!cashEntered && SdChar(kSdZAP) == 'T' && RegisterOptions.paidToCashBook == 'T') {
    bool advance = Register() == 2 && (kind == kSaleFP || kind == kSaleZP || kind == kSaleFZ);
    SalesToCashBook(1, advance ? SdNumber(kSdKZA) : 0, 0);
  }
  UpdateSalesSettlement(0);
  return 0;
}

int CancelNewSalesDocument() {
  if (g_state) DropNewDocument(g_state);
  return 0;
}

int BeforeSalesDocumentRewrite() {
  // Answers 0 to let the changed record be written and 1 to stop it. The receipt number goes into
  // the buffer first, so that the same write stores it.
  if (SdInt(kSdTYV) != kSaleBR) StoreReceiptNumber();
  // Only register 1 has final invoices with advances; AKT above 0 marks them, and their links are
  // set under the document's REC before the record is written.
  if (Register() == 1 && SdInt(kSdAKT) > 0) SetFinalInvoiceLinks(SdInt(kSdREC));
  return WriteSalesDocument() == 0 ? 0 : 1;
}

int AfterSalesDocumentRewrite() {
  if (SdInt(kSdLPO) > 0) Uwaga(MSGID(kMsgRemindPosting));
  // The argument 1 marks a changed document; the routine for a new one passes 0.
  UpdateSalesSettlement(1);
  return 0;
}

// Runs before the browse deletes a document: 0 lets it go on, 1 means a refusal by the user or by
// a rule, -1 a failure. The questions come first, then the positions are deleted, and only after
// them the settlement and cash entries.
int BeforeSalesDocumentDelete() {
  DbfTable* t = SalesTable();
  DbfTable* items = Items();
  if (!t || !items) return -1;
  // A posting date only brings a warning; the deletion goes on.
  if (!SdBlank(kSdDZA)) MessageWindow(kMwWarning, MSGID(kMsgPosted1), MSGID(kMsgPosted2), nullptr);
  int kind = SdInt(kSdTYV), akt = SdInt(kSdAKT), tym = SdInt(kSdTYM), kon = SdInt(kSdKON);
  // Esc is the answer that stops the deletion, whereas refuse below asks nothing and always stops
  // it.
  auto ask = [](unsigned first) { return MessageWindow(kMwQuestion | kMwYesEsc, MSGID(first), MSGID(kMsgSureDelete), nullptr); };
  auto refuse = [](unsigned first) {
    MessageWindow(kMwWarning, MSGID(first), MSGID(kMsgCannotDelete), nullptr);
    return 1;
  };
  if (Year() >= 2024) {
    // Register 1 may delete a linked invoice once the user agrees: AKT 2 is named a collective
    // invoice, 1 and 3 a final one. The register 2 documents they were made from are refused
    // outright.
    if (Register() == 1 && akt >= 1 && akt <= 3 && ask(akt == 2 ? kMsgIsCollective : kMsgIsFinal) == kKeyEsc)
      return 1;
    if (Register() == 2 && kind == kSaleFZ && kon == 1) return refuse(kMsgHasFinal);
    if (Register() == 2 && kind == kSalePF && kon == 2) return refuse(kMsgProFormaHasCollective);
  } else {
    // Before 2024 the same facts sit in other fields: TYM 9 or 11 marks a final invoice, 6 a
    // collective one, and for register 2 the link is read from TYM or AKT.
    bool invoice = kind == kSaleFV || kind == kSaleMP;
    if (invoice && (tym == 9 || tym == 11) && ask(kMsgIsFinal) == kKeyEsc) return 1;
    if (invoice && tym == 6 && ask(kMsgIsCollective) == kKeyEsc) return 1;
    if (Register() == 2 && kind == kSaleFP && tym > 0) return refuse(kMsgHasFinal);
    if (Register() == 2 && kind == kSalePF && akt == 2) return refuse(kMsgProFormaHasCollective);
    if (LinkReferencedSalesDocument(1) < 0) return -1;
  }
  int32_t rec = d4recno(t);
  if (set_lock(items, -1) != 0) return 1;
  // Written before any position is touched, so a record that cannot be written stops the deletion
  // while the document is still complete.
  if (d4write(t, rec) != 0) {
    d4unlock(items);
    return -1;
  }
  // Positions the stock update refused keep their document (nothing of it
  // was deleted then).
  int rc = DeleteSalesPositions(Register());
  d4flush(items);
  d4unlock(items);
  if (rc != 0) return rc < 0 ? -1 : 1;
  // REC is the document's own key, which its positions carry in REK, and not the record's place in
  // the table. Settlement and cash entries are found by it together with the kind and the year.
  long number = SdInt(kSdREC);
  DeleteSettlementRow(SalesSettlementKind(), Year(), number);
  DeleteCashEntriesOfDocument(SalesSettlementKind(), Year(), number);
  if (Register() == 1 && akt >= 1 && akt <= 3 && ClearFinalInvoiceLinks(number) != 0) return -1;
  return 0;
}

// ---- the register ------------------------------------------------------------------------------

SalesRegisterState* CurrentSalesRegister() { return g_state; }
// Unlike Register(), which falls back to 1, this answers 0 when no register runs, so a caller can
// tell the difference.
int SalesRegisterKind() { return g_state ? g_state->registerKind : 0; }
// Needs both a working year from 2025 and the option. RunSalesRegister reads it once into the
// state, so the menu stays the same during the run.
bool SalesCashPitFlag() { return Year() >= 2025 && RegisterOptions.cashMethodIncome == 'T'; }
FilterDefinition* SalesFilters() { return g_state ? &g_state->filters : nullptr; }

// 0 means no particular record. A number beyond the end of the table is not gone to, as the table
// would be left without a valid record.
int RedrawSalesBrowse(int32_t record) {
  DbfTable* t = SalesTable();
  if (record >= 1 && t && record <= d4reccount(t)) d4go(t, record);
  return browse_call(0, record >= 1 ? record : 0);
}

// Returns 0 once the browse has run, and -1 if it could not start: a table is not open, a register
// already runs, or memory, the main menu, the browse or the clipboard could not be had.
int RunSalesRegister(int registerKind) {
  DbfTable* t = SalesTable();
  if (!t || !Items() || g_state) return -1;
  int window = Desktop.currentWindow;
  PointContractorTargets();
  auto* s = new (std::nothrow) SalesRegisterState{};
  if (!s) return -1;
  // Done at once after the allocation, because FreeState closes every slot that is not negative,
  // also when the start fails halfway.
  for (int i = 0; i < 7; ++i) *MenuSlot(s, i) = -1;
  g_state = s;
  s->registerKind = registerKind == 2 ? 2 : 1;
  s->cashPit = SalesCashPitFlag() ? 1 : 0;
  s->currencyView = 2;
  s->deliveryType = 1;
  s->layout = -1;
  // Copies exactly eight characters of the date; the terminator is added on the next line.
  std::memcpy(s->workingDate, get_cur_das(0), 8);
  s->workingDate[8] = 0;
  DefineColumns(s);
  DefinePanel(s);
  DefineSalesForms(s);
  DefineTabu(s);
  if (Year() < 2024) DefineSalesFiltersBefore2024(s);
  else DefineSalesFilters(s);
  // Reads the register's kind and the cash flag from the state, so both must be set by now.
  DefineMenus(s);
  if (s->mainMenu < 0) {
    FreeState(s);
    return -1;
  }
  std::string title = EnvFindString(MSGID(s->registerKind == 2 ? kMsgTitleAuxiliary : kMsgTitleBasic));
  std::snprintf(s->title, sizeof s->title, "%s %d", title.c_str(), Year());
  // Lives until the function returns, so the stock options are restored after the browse and the
  // state are gone.
  StockOptionsOff stock(s->registerKind);
  BrowseDefinition* b = nullptr;
  int rc = -1;
  if (allocate_browse(&b, t, SalesBinding.tags[kSdTagIssueDate], s->columns, s->mainMenu) == 0) {
    s->browse = b;
    b->title = s->title;
    b->printTitle = s->title;
    b->tabuColumns = s->tabu;
    // A new document passes through addPrepare, then append and afterAdd when accepted, or
    // addCancelled when given up. A change passes through modifyStart, modifyAccepted and
    // afterModify.
    b->addPrepare = NewSalesDocumentDefaults;
    b->addCancelled = AddCancelledHook;
    b->append = WriteNewSalesHook;
    b->afterAdd = AfterAddHook;
    b->modifyStart = PrepareSalesDocumentModify;
    b->modifyAccepted = RewriteHook;
    b->afterModify = AfterRewriteHook;
    b->deleteVeto = BeforeSalesDocumentDelete;
    b->keyHook = SalesRegisterKeys;
    b->recordDisplay = ShowSalesRecord;
    b->formDisplay = SalesFormLabels;
    b->filter = FilterRoutine;
    // Hands the filters over as an address inside the state, which is why the browse is freed
    // before FreeState runs.
    b->filterValue = reinterpret_cast<intptr_t>(&s->filters);
    b->textControls = s->panel;
    b->textPage = PanelPage;
    int panelRows = Year() >= 2024 ? kPanelRows2024 : kPanelRows;
    // Two rows fewer than the panel: 16 - 2 = 14 lines before 2024, rows 0 to 13, and 17 - 2 = 15
    // from 2024, which makes room for row 14 with the links.
    b->textPageLines = panelRows - 2;
    b->historyField = SalesDoc(kSdINF);
    b->relatedTable = Items();
    b->relatedTag = SalesItemsBinding.tags[3];
    // Ties the tables together: the positions shown are those whose REK equals the document's REC,
    // found through the tag set above.
    b->parentKeyField = SalesDoc(kSdREC);
    b->relatedKeyField = BoundField(&SalesItemsBinding, "REK");
    b->relatedColumns = s->relatedColumns;
    std::snprintf(s->relatedTitle, sizeof s->relatedTitle, "Pozycje");
    b->relatedTitle = s->relatedTitle;
    // A starting layout for an FV; ShowSalesRecord selects the one for each record displayed.
    SelectSalesBrowseLayout(kSaleFV);
    // Without the clipboard the browse never runs: rc stays -1 and the browse is still freed
    // below.
    if (goods::AllocContractorClipboard() == 0) {
      add_help_line();
      set_fun_help("F2", "Podgląd"_cp, 1);
      set_fun_help("F3", "Pozycje", 2);
      SetCurrencyViewKeyLabel(s->currencyView, 3);
      set_fun_help("Ctrl+K", "Kasa", 4);
      set_fun_help("Alt+F1", "Skróty klaw."_cp, 5);
      set_fun_help("Ctrl+V", "Data VAT", 6);
      set_fun_help("Ctrl+C", "Kopia", 7);
      set_fun_help("Ctrl+P", "Płatność"_cp, 8);
      set_fun_help("Ctrl+O", "Odbiorca", 9);
      set_fun_help("F8", "weryfikuj NIP", 10);
      if (Markings()) {
        set_fun_help("Alt+O/F3", "Oznaczenia", 11);
        set_fun_help("Alt+P/F4", "Procedury", 12);
      }
      if (MainOptions.checkNipOnline == 'T') set_fun_help("Alt+F8", "Sprawdź NIP-y"_cp, 13);
      SetRateSumsHandOver(RateSumsHandOver);
      int rows = Desktop.rows;
      // Small screens shrink the form and the panel. With 25 rows the form gets 25 - 4 = 21 and
      // the panel 25 - 12 = 13; from 29 rows on both have their full height.
      int formRows = rows >= kFormRows + 4 ? kFormRows : rows - 4;
      int editRows = rows >= panelRows + 12 ? panelRows : rows - 12;
      // The earlier hook is saved before it is replaced and put back as soon as the browse
      // returns, so the register's own hook is active only while a document form can be open.
      g_outerShutdown = EnvUiHooks()->engineShutdown;
      EnvUiHooks()->engineShutdown = SalesRegisterShutdown;
      zrob_browse(editRows, formRows, -1);
      EnvUiHooks()->engineShutdown = g_outerShutdown;
      SetRateSumsHandOver(nullptr);
      rc = 0;
      remove_help_line();
      goods::FreeContractorClipboard();
    }
    free_browse(&b);
  }
  FreeState(s);
  // The targets point at the fields of the sales documents; emptied, they keep later contractor
  // lookups from filling a document of a closed register.
  contractorTargets = ContractorTargets{};
  w4select(window);
  return rc;
}
