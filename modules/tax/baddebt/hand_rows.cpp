// The dialog of a bad-debt relief row entered by hand.
#include "modules/tax/baddebt/hand_rows.h"

#include <cstring>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/baddebt/baddebt_list.h"
#include "modules/tax/baddebt/baddebt_table.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

// Runs the dialog in which a bad-debt row is typed by hand and keeps its dependent amounts in
// step. Most controls edit the fields of the current row directly, while values the row does not
// hold in that form live in a HandRowValues, loaded before the window opens. The handlers reach
// both through two file-wide pointers that are set only while a dialog runs. Whether the payment
// date lies after the check date decides throughout if the row is a payment or a correction.
// Accepting writes the row; any other end reads the stored row back.
enum : unsigned { kMsgBadNip = 20020 };  // "Błędny NIP !"

int SalesPage() { return 860; }
int PurchasesPage() { return 862; }

// Both point at locals of the running HandEntryRowDialog, so they must be put back before it
// returns.
HandRowValues* g_values = nullptr;
WigetDefinition* g_controls = nullptr;

// Gives the address of the binding's entry, not the field itself, because that is what the
// controls are defined on. Null when the table is closed or its layout lacks the field.
DbfField** Slot(const char* name) {
  DbfField* f = BadDebtField(name);
  for (int i = 0; f && i < kLayoutMaxFields && BadDebtReliefBinding.fields[i]; ++i)
    if (BadDebtReliefBinding.fields[i] == f) return &BadDebtReliefBinding.fields[i];
  return nullptr;
}

// A missing field gives a blank date, so callers need only the blank test.
void DateOf(const char* name, char out[9]) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  if (DbfField* f = BadDebtField(name)) std::memcpy(out, f4ptr(f), 8);
}
void SetDate(const char* name, const char* date) {
  if (DbfField* f = BadDebtField(name)) f4assign(f, date);
}
bool After(const char* a, const char* b) { return std::strncmp(a, b, 8) > 0; }
// Tells a payment row from a correction row. A blank payment date is not after, and neither is a
// payment on the check date itself: with DZD 20200125 only a DZA from 20200126 on makes a payment
// row.
bool PaymentDateAfterCheck() {
  char paid[9], check[9];
  DateOf("DZA", paid);
  DateOf("DZD", check);
  return std::strspn(paid, " ") < 8 && After(paid, check);
}

// Every control drawn again after the handlers changed the row.
void RedrawAll() {
  // The array carries no count; the control with kWsEnd is the last and is still marked before the
  // loop stops.
  for (WigetDefinition* c = g_controls; c; ++c) {
    c->state |= kWsRedraw;
    if (c->state & kWsEnd) break;
  }
}

bool Stored(const WigetEvent* e) { return e && e->code == kWeStored; }

// The share of taxed sales of the year (purchase rows): the list's returns
// table is closed for the question and opened again for the working year.
int ShareOfYear(int year) {
  BadDebtListState* list = CurrentBadDebtList();
  const int family = list ? list->family : 0;
  // The kind follows the year asked about here, but the family of the list when its table is
  // opened again below.
  const int kind = year >= 2020 ? TaxOptions.vatReturnsKind : TaxOptions.vatDeclarationType;
  VatReturnRecord& returns = Vat7Returns();
  const bool wasOpen = returns.table != nullptr;
  if (wasOpen) {
    d4close(returns.table);
    returns.table = nullptr;
  }
  const int share = AskSalesShare(year, 0, 1, kind, 0);
  if (wasOpen) {
    const int listKind = family ? TaxOptions.vatReturnsKind : TaxOptions.vatDeclarationType;
    OpenVatReturnsTable(&returns, 1, EnvCurrent()->workingYear, listKind, 0);
  }
  return share;
}

}  // namespace

HandRowValues* CurrentHandRowValues() { return g_values; }

void LoadHandRowValues(HandRowValues* v, int side) {
  *v = HandRowValues{};
  v->side = side;
  DateOf("DKO", v->badDebtDate);
  DateOf("DZD", v->checkDate);
  v->year = BadDebtInt("RDE");
  v->period = BadDebtInt("MDE");
  // The dialog shows one paid amount, while the row keeps it in WPO or WTE depending on the kind
  // of row.
  v->paid = PaymentDateAfterCheck() ? BadDebtAmount("WPO") : BadDebtAmount("WTE");
  const int uso = BadDebtInt("USO");
  // A zero share is read as 100, which also keeps the division below from dividing by zero.
  v->share = uso != 0 ? uso : 100;
  if (side == kBadDebtPurchases) {
    // The row stores amounts after the share, so the full ones are worked back: 50.00 stored at a
    // share of 40 gives 125.00.
    auto before = [&](const char* name) { return ROUND(BadDebtAmount(name) * 100 / v->share, 2); };
    v->mixedAssetsNet = before("NES");
    v->mixedAssetsVat = before("VAS");
    v->mixedOtherNet = before("NEX");
    v->mixedOtherVat = before("VAX");
    v->mixedNet = BadDebtAmount("NES") + BadDebtAmount("NEX");
    v->mixedVat = BadDebtAmount("VAS") + BadDebtAmount("VAX");
  }
}

// Splits the paid amount into net and VAT in the proportion of the gross. With NET 1000, VAT 230
// and 615 paid, ZAN is 500 and ZAV 115. A payment row then gets KNE 500 and KPO 115, a correction
// row the unpaid rest as -500 and -115. NET, VAT and BRU must be up to date before the call.
void RecomputeHandRow(const HandRowValues& v) {
  const double gross = BadDebtAmount("BRU");
  // Without a positive gross the paid parts are 0, so nothing is divided by zero.
  const double zan = gross > 0 ? ROUND(BadDebtAmount("NET") / gross * v.paid, 2) : 0;
  const double zav = gross > 0 ? ROUND(BadDebtAmount("VAT") / gross * v.paid, 2) : 0;
  SetBadDebtAmount("ZAN", zan);
  SetBadDebtAmount("ZAV", zav);
  if (PaymentDateAfterCheck()) {
    // Only one of WTE and WPO is filled; the other is zeroed because a changed payment date can
    // turn one kind of row into the other.
    SetBadDebtAmount("WTE", 0);
    SetBadDebtAmount("WPO", v.paid);
    SetBadDebtAmount("KNE", zan);
    SetBadDebtAmount("KPO", zav);
  } else {
    SetBadDebtAmount("WTE", v.paid);
    SetBadDebtAmount("WPO", 0);
    SetBadDebtAmount("KNE", -(BadDebtAmount("NET") - zan));
    SetBadDebtAmount("KPO", -(BadDebtAmount("VAT") - zav));
  }
  RedrawAll();
}

int HandRowNipValid(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!e || e->code != kWeValidate) return 0;
  // Taken by its length, so the text need not end with a NUL.
  const std::string text = e->text ? std::string(e->text, static_cast<std::size_t>(e->textLength)) : std::string();
  if (CheckNipText(text.c_str()) == 0) return 0;
  e->message = MSGID(kMsgBadNip);
  return 1;
}

int HandIssueDateChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!Stored(e) || !g_values) return 0;
  char issued[9];
  DateOf("DWY", issued);
  // A blank date leaves the register year and the share as they were.
  if (std::strspn(issued, " ") >= 8) return 0;
  const int year = date4year(issued);
  SetBadDebtAmount("ERO", year);
  if (g_values->side == kBadDebtPurchases) {
    // Kept in the working values and in USO, from which the purchase amounts are computed.
    g_values->share = ShareOfYear(year);
    SetBadDebtAmount("USO", g_values->share);
  }
  RedrawAll();
  return 0;
}

int HandSalesNetChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!Stored(e) || !g_values) return 0;
  const double* rates = MainOptions.vatRates;
  // The rates are percentages: a NEP of 200 at 23 gives a VAP of 46.
  SetBadDebtAmount("VAP", ROUND(BadDebtAmount("NEP") * rates[0] / 100, 2));
  SetBadDebtAmount("VAO", ROUND(BadDebtAmount("NEO") * rates[1] / 100, 2));
  SetBadDebtAmount("VAS", ROUND(BadDebtAmount("NES") * rates[2] / 100, 2));
  // NEX counts in the net total but has no VAT of its own.
  const double net = BadDebtAmount("NEP") + BadDebtAmount("NEO") + BadDebtAmount("NES") + BadDebtAmount("NEX");
  const double vat = BadDebtAmount("VAP") + BadDebtAmount("VAO") + BadDebtAmount("VAS");
  SetBadDebtAmount("NET", net);
  SetBadDebtAmount("VAT", vat);
  SetBadDebtAmount("BRU", net + vat);
  RecomputeHandRow(*g_values);
  return 0;
}

int HandPurchaseAmountsChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!Stored(e) || !g_values) return 0;
  HandRowValues& v = *g_values;
  const double s = BadDebtAmount("USO");
  // The reverse of the loading: a full amount of 125.00 at a USO of 40 is stored as 50.00. The
  // full amounts stay in the working values, so changing the share again starts from them and not
  // from amounts already reduced.
  SetBadDebtAmount("NES", ROUND(s / 100 * v.mixedAssetsNet, 2));
  SetBadDebtAmount("VAS", ROUND(s / 100 * v.mixedAssetsVat, 2));
  SetBadDebtAmount("NEX", ROUND(s / 100 * v.mixedOtherNet, 2));
  SetBadDebtAmount("VAX", ROUND(s / 100 * v.mixedOtherVat, 2));
  v.mixedNet = BadDebtAmount("NES") + BadDebtAmount("NEX");
  v.mixedVat = BadDebtAmount("VAS") + BadDebtAmount("VAX");
  // The totals take the mixed purchases after the share, so they must follow the four assignments
  // above.
  const double net = BadDebtAmount("NEP") + BadDebtAmount("NEO") + v.mixedNet;
  const double vat = BadDebtAmount("VAP") + BadDebtAmount("VAO") + v.mixedVat;
  SetBadDebtAmount("NET", net);
  SetBadDebtAmount("VAT", vat);
  SetBadDebtAmount("BRU", net + vat);
  RecomputeHandRow(v);
  return 0;
}

// Derives the whole settlement from the due date. For a monthly sale due 20190101 with 90 waiting
// days, DKO becomes 20190401, the period April 2019 and DZD 20190525. The period is also kept in
// the working values, since HandPaymentDateChanged returns to it.
int HandDueDateChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!Stored(e) || !g_values) return 0;
  HandRowValues& v = *g_values;
  char due[9];
  DateOf("DPL", due);
  if (std::strspn(due, " ") >= 8) return 0;
  BadDebtDateOf(due, v.badDebtDate);
  BadDebtListState* list = CurrentBadDebtList();
  const BadDebtPeriod p = BadDebtSettlementPeriod(v.badDebtDate, v.side, list ? list->quarterly : 0);
  v.year = p.year;
  v.period = p.period;
  std::memcpy(v.checkDate, p.checkDate, 9);
  SetDate("DKO", v.badDebtDate);
  SetDate("DZD", v.checkDate);
  SetBadDebtAmount("RDE", v.year);
  SetBadDebtAmount("MDE", v.period);
  RedrawAll();
  return 0;
}

int HandPaymentDateChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!Stored(e) || !g_values) return 0;
  const HandRowValues& v = *g_values;
  // A payment after the check date is settled in its own period; moving the date back, or blanking
  // it, restores the period of the bad-debt date.
  if (PaymentDateAfterCheck()) {
    char paid[9];
    DateOf("DZA", paid);
    BadDebtListState* list = CurrentBadDebtList();
    const BadDebtPeriod p = BadDebtPaymentPeriod(paid, list ? list->quarterly : 0);
    SetBadDebtAmount("RDE", p.year);
    SetBadDebtAmount("MDE", p.period);
  } else {
    SetBadDebtAmount("RDE", v.year);
    SetBadDebtAmount("MDE", v.period);
  }
  // The amounts depend on the same date test, so they are redone after each change of the payment
  // date.
  RecomputeHandRow(v);
  return 0;
}

int HandPaidAmountChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Acts when the control is left, not on the stored event that the date and amount handlers wait
  // for.
  if (!e || e->code != kWeLeaving || !g_values) return 0;
  RecomputeHandRow(*g_values);
  return 0;
}

int HandEntryRowDialog(int side) {
  DbfTable* t = BadDebtTable();
  if (!t || (side != kBadDebtSales && side != kBadDebtPurchases)) return -1;
  HandRowValues values;
  LoadHandRowValues(&values, side);
  // The pointers of a dialog already running are kept and put back at the end.
  HandRowValues* outerValues = g_values;
  WigetDefinition* outerControls = g_controls;
  g_values = &values;

  WigetDefinition controls[48];
  g_controls = controls;
  ResetWigetsDefinition(controls, sizeof controls, 0);
  const bool sales = side == kBadDebtSales;
  const uint32_t shown = kWigetField | kWigetReadOnly;
  // For values held in the row: the control works on the field through its slot.
  auto field = [](int row, int col, const char* name, uint32_t type, WigetRoutine routine) {
    WigetDefinition* c = DefineWigetEx(row, col, Slot(name), 0, type);
    if (c) c->routine = routine;
    return c;
  };
  // For values held in `values`, which no single field of the row stores in that form.
  auto amount = [](int row, int col, double* value, uint32_t type, WigetRoutine routine) {
    WigetDefinition* c = DefineWigetEx(row, col, value, 0, kWigetAmount | WigetWidth(12) | WigetDecimals(2) | type);
    if (c) c->routine = routine;
    return c;
  };
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(sales ? &SalesPage : &PurchasesPage), 0, kWigetTextBlock);
  WigetDefinition* first = field(1, 14, "NRD", kWigetField, nullptr);
  field(1, 67, "DWY", kWigetField, HandIssueDateChanged);
  field(2, 14, "NIP", kWigetField, HandRowNipValid);
  field(3, 7, "NA1", kWigetField, nullptr);
  field(4, 7, "NA2", kWigetField, nullptr);
  if (sales) {
    static const char* const kNets[] = {"NEP", "NEO", "NES", "NEX"};
    static const char* const kVats[] = {"VAP", "VAO", "VAS"};
    for (int i = 0; i < 4; ++i) {
      field(6 + i, 51, kNets[i], kWigetField, HandSalesNetChanged);
      // The fourth net amount has no VAT control beside it.
      if (i < 3) field(6 + i, 65, kVats[i], shown, nullptr);
    }
  } else {
    field(7, 14, "NEP", kWigetField, HandPurchaseAmountsChanged);
    field(7, 28, "VAP", kWigetField, HandPurchaseAmountsChanged);
    field(8, 14, "NEO", kWigetField, HandPurchaseAmountsChanged);
    field(8, 28, "VAO", kWigetField, HandPurchaseAmountsChanged);
    amount(7, 51, &values.mixedAssetsNet, 0, HandPurchaseAmountsChanged);
    amount(7, 65, &values.mixedAssetsVat, 0, HandPurchaseAmountsChanged);
    amount(8, 51, &values.mixedOtherNet, 0, HandPurchaseAmountsChanged);
    amount(8, 65, &values.mixedOtherVat, 0, HandPurchaseAmountsChanged);
    field(9, 32, "USO", kWigetField, HandPurchaseAmountsChanged);
    amount(9, 51, &values.mixedNet, kWigetReadOnly, nullptr);
    amount(9, 65, &values.mixedVat, kWigetReadOnly, nullptr);
  }
  field(11, 14, "BRU", shown, nullptr);
  field(11, 51, "NET", shown, nullptr);
  field(11, 65, "VAT", shown, nullptr);
  field(13, 23, "DPL", kWigetField, HandDueDateChanged);
  field(13, 67, "DKO", shown, nullptr);
  field(14, 23, "DZA", kWigetField, HandPaymentDateChanged);
  amount(14, 65, &values.paid, 0, HandPaidAmountChanged);
  field(15, 23, "DZD", shown, nullptr);
  field(15, 36, "WTE", shown, nullptr);
  field(15, 65, "WPO", shown, nullptr);
  // Both corrections may be typed over, but the next handler that recomputes the row replaces
  // them.
  field(17, 36, "KNE", kWigetField, nullptr);
  field(17, 65, "KPO", kWigetField, nullptr);
  BadDebtListState* list = CurrentBadDebtList();
  if (list && list->quarterly) DefineWigetEx(19, 35, "kwartał"_cp, 0, kWigetLabel);
  field(19, 43, "MDE", kWigetField, nullptr);
  field(19, 51, "RDE", kWigetField, nullptr);

  const int previous = w4select(-1);
  const char* title = sales ? "KOREKTA SPRZEDAŻ"_cp : "KOREKTA ZAKUP";
  const int window = DefineWprowadzWindow(2, 1, 22, 80, title, controls, 0);
  int result = -1;
  if (window >= 0) {
    set_fun_help("F2", "Zapisz", 2);
    const int key = ActivateWindow(window, first, nullptr, kDlgNoQuestions | kDlgEnterStays);
    remove_fun_help("F2");
    if (key == kDlgAccepted) {
      // INF is filled before the write so that it is stored together with the row.
      set_pass_inf(1, BadDebtField("INF"));
      // A failed write leaves the result at -1 and so takes the same way back as a cancelled
      // dialog.
      if (d4write(t, d4recno(t)) == 0) {
        d4flush(t);
        result = kDlgAccepted;
      }
    }
    w4deactivate(window);
    w4close(window);
  }
  if (result != kDlgAccepted) {
    // Nothing typed is kept: the row is read again as it is stored.
    const int32_t record = d4recno(t);
    // The changed flag is cleared first, because moving with it set would write the typed values
    // to the table.
    d4changed(t, 0);
    if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  }
  FreeWigets(controls);
  w4select(previous);
  g_values = outerValues;
  g_controls = outerControls;
  return result;
}
