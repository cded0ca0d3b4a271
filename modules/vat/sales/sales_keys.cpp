// The sales register's key routine, its preview, and its add, change and
// delete actions (see sales_register.h).
#include <cstring>

#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/copies/sales_copy.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_marks.h"
#include "modules/vat/positions/sales_positions.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/sales/sales_dates.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_noninvoice.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/sales/sales_rules.h"
#include "modules/vat/salesops/sales_cash.h"
#include "modules/vat/salesops/sales_document_ops.h"
#include "modules/vat/salesops/sales_key_actions.h"
#include "modules/vat/salesops/sales_payments.h"
#include "modules/vat/salesops/sales_posting.h"
#include "modules/vat/salesops/sales_rate_difference.h"
#include "modules/vat/views/currency_views.h"

namespace {

// Turns the keys of the sales register's browse into actions on the pointed document.
// SalesRegisterKeys selects the entry layout for that document's kind, checks the user's right
// where a key needs one and calls the action, here or in another module. Adding, changing and
// previewing pass kind, entryMode and viewOnly through the shared register state, so these must be
// set before a form opens. The register and the working year, with 2024 as the divide, decide
// which kinds can be added and what some keys do.
constexpr unsigned kMsgHasFinal = 168;    // "Faktura ma fakturę końcową."
constexpr unsigned kMsgNotAdvised = 169;  // "Modyfikacje nie są wskazane."
constexpr unsigned kMsgIsFinal = 170;     // "To jest faktura końcowa."

// Rights of the menu items the keys share.
enum : int { kRightAdd = 1110, kRightPost = 1130, kRightModify = 1141, kRightNumber = 1143, kRightDelete = 1144, kRightPayment = 1145 };

// A control key's code is the letter's place in the alphabet: C is 3, K is 11, X is 24.
constexpr int kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlJ = 10, kCtrlK = 11, kCtrlN = 14, kCtrlO = 15, kCtrlP = 16,
              kCtrlR = 18, kCtrlT = 20, kCtrlV = 22, kCtrlX = 24;
// Alt and function keys carry the keyboard scan code in the high byte and zero in the low one, as
// in 0x1600 for U with scan code 0x16.
constexpr int kAltU = 0x1600, kAltO = 0x1800, kAltP = 0x1900, kAltD = 0x2000, kAltF = 0x2100, kAltG = 0x2200,
              kAltK = 0x2500, kAltM = 0x3200, kAltF2 = 0x6900, kAltF3 = 0x6A00, kAltF4 = 0x6B00, kAltF5 = 0x6C00,
              kAltF8 = 0x6F00;

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
bool Markings() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }

// Gives the record number of the document under the cursor, or 0 when the list is empty or the
// table is past its end. Callers test for 0 before reading fields, which would otherwise not
// belong to a listed document.
int Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

// The kinds a new document may have: the pick of the register and year,
// the chosen item turned into the kind (0 when none was chosen) and the
// entry mode (3 for the invoices to receipts).
int PickNewKind(int* entryMode) {
  // Indexed by the menu position, which starts at 1, so entry 0 is a filler. The order must follow
  // the pick list: position 4 gives kind 3 here, and position 2 of the auxiliary table gives kind
  // 10.
  static const int kKinds2024Basic[] = {0, 1, 7, 8, 3, 5, 2, 4};
  static const int kKinds2024Auxiliary[] = {0, 11, 10, 9, 3, 6};
  *entryMode = 0;
  bool basic = Register() == 1;
  CodeList list = Year() < 2024 ? (basic ? SalesKindPickBasic : SalesKindPick)
                                : (basic ? SalesKindPickShort : SalesKindPickSpecial2024);
  int position = get_menu_function(" WYBIERZ ", list, 1, 2, 22);
  if (position < 1 || position > PickListCount(list)) return 0;
  int kind;
  if (Year() < 2024) {
    // Before 2024 the position is the kind itself. Position 10 is the exception, a second way to
    // kind 9 that differs from position 9 by entry mode 3.
    kind = position;
    if (position == 10) {
      kind = kSaleFP;
      *entryMode = 3;
    }
  } else {
    const int* kinds = basic ? kKinds2024Basic : kKinds2024Auxiliary;
    int count = basic ? 7 : 5;
    // The list and the table are kept apart; this stops a longer list from reading past the
    // table's end.
    if (position > count) return 0;
    kind = kinds[position];
    if (kind == kSaleFP || kind == kSaleZP) *entryMode = 3;
  }
  return kind;
}

// The pointed document is stamped as changed and written after a marks
// dialog (its closing key Esc leaves it as stored).
void MarksDialog(bool gtu) {
  DbfTable* t = SalesTable();
  int32_t rec = Pointed();
  // The lock is taken before the dialog opens and held until it closes, so nobody else can change
  // the document in between. Without a document or a lock nothing is shown.
  if (!rec || go_and_lock(t, rec) != 0) return;
  int key = gtu ? GtuMarkingsDialog(0) : EditSalesProcedureMarks(0);
  if (key == kKeyEsc) {
    // The flag must be cleared before d4go, which would otherwise write the changed buffer before
    // reading the record again.
    t->recordChanged = 0;
    d4go(t, rec);
    d4unlock(t);
  } else {
    // The stamp goes into INF before the write, so it is stored together with the marks.
    set_pass_inf(1, SalesDoc(kSdINF));
    write_and_unlock(t);
  }
  RedrawSalesBrowse(rec);
}

}  // namespace

int AddOrModifySalesDocument(int modify) {
  SalesRegisterState* s = CurrentSalesRegister();
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!s || !b || !t) return 0;
  // Cleared first, so that mode 3 of an earlier receipt invoice does not carry over to this
  // document.
  s->entryMode = 0;
  if (modify) {
    if (EmptyBrowseWarning(b) != 0) return 0;
    int kind = SdInt(kSdTYV);
    s->kind = kind;
    // Kind 5 has a window of its own and must leave before a browse layout is selected.
    if (kind == kSaleBR) return NonInvoiceSaleWindow(kNonInvoiceChange);
    if (Year() >= 2024) {
      if (kind == kSaleFP || kind == kSaleZP) s->entryMode = 3;
      int akt = SdInt(kSdAKT);
      // Only advice: after the message the change goes on. Corrections are left out whatever their
      // AKT.
      if (kind != kSaleFK && (akt == 1 || akt == 3))
        MessageWindow(kMwWarning, MSGID(kMsgIsFinal), MSGID(kMsgNotAdvised), nullptr);
      // An advance invoice with KON 1 is not opened for change; the preview takes its place.
      if (kind == kSaleFZ && SdInt(kSdKON) == 1) {
        MessageWindow(kMwWarning, MSGID(kMsgHasFinal), MSGID(kMsgNotAdvised), nullptr);
        return SalesDocumentPreview();
      }
    } else if (kind == kSaleFP) {
      s->entryMode = 3;
    }
    SelectSalesBrowseLayout(kind);
    return browse_modyfikuj(0);
  }
  int entryMode = 0;
  int kind = PickNewKind(&entryMode);
  if (kind == 0) return 0;
  s->kind = kind;
  s->entryMode = entryMode;
  if (kind == kSaleBR) return NonInvoiceSaleWindow(kNonInvoiceAdd);
  // Kind, entry mode and layout must be in place before the browse adds the record, since its form
  // and defaults work from them.
  SelectSalesBrowseLayout(kind);
  return browse_dopisz(0);
}

int DeleteSalesDocumentKey(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  // In register 2 the user can still stop here: an answer of 0 leaves the document alone. Pointed
  // comes first in the test, so the fields are read only when there is a document.
  if (Register() == 2 && Pointed() && WarnFinalInvoiceLinks(SdInt(kSdTYV), SdInt(kSdAKT)) == 0) return 0;
  browse_skasuj(1);
  return 0;
}

int SalesDocumentPreview() {
  SalesRegisterState* s = CurrentSalesRegister();
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  Environment* env = EnvCurrent();
  if (!s || !b || !t || !env) return 0;
  if (EmptyBrowseWarning(b) != 0) return 0;
  // The setting belongs to the whole program and is put back at the end. The early returns stand
  // above this line; a new one below it would have to restore both this and viewOnly.
  uint8_t confirmations = env->askConfirmations;
  env->askConfirmations = 0;
  // The record and kind are noted now, because the windows and the positions may move the table
  // before the end.
  int32_t rec = d4recno(t);
  int kind = SdInt(kSdTYV);
  int key;
  s->viewOnly = 1;
  if (kind == kSaleBR) {
    key = NonInvoiceSaleWindow(kNonInvoiceView);
  } else {
    SelectSalesBrowseLayout(kind);
    s->kind = kind;
    FillSalesFormBuffers();
    SwitchSalesFormFields();
    DefineEditModifyWindow(b);
    w4activate(b->formWindow);
    b->formShown = 1;
    add_help_line();
    set_fun_help("F2", "Dalej", 2);
    wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
    w4select(b->formWindow);
    key = g4char();
    remove_help_line();
    w4deactivate(b->formWindow);
    w4close(b->formWindow);
    // The handle is reset because the window is closed; a stale number could later name another
    // window.
    b->formWindow = -1;
    b->formShown = 0;
  }
  // F2 leads on from the form to the marks, the recipient and the positions. Each step may replace
  // the key, and any other key skips the remaining steps.
  if (key == kKeyF2 && Markings() && SdChar(kSdSTM) != '4') {
    EditSalesProcedureMarks(1);
    // Only this dialog's key counts: the result of the procedure marks is dropped, so leaving them
    // with Esc still opens this one.
    key = GtuMarkingsDialog(1);
  }
  if (key == kKeyF2) {
    int recipient = ShowSalesRecipient();
    // Zero keeps F2 and so leads on to the positions; any other result takes its place and ends
    // the preview.
    if (recipient != 0) key = recipient;
  }
  if (key == kKeyF2) SalesPositionsBrowse(0, kind, SdInt(kSdTRY) == 2 ? 2 : 1, 1, Register());
  s->viewOnly = 0;
  env->askConfirmations = confirmations;
  // Filling the form can change the record buffer, the margin marks of NKV among it. With the flag
  // cleared d4go reads the stored record again and writes nothing.
  t->recordChanged = 0;
  d4go(t, rec);
  return RedrawSalesBrowse(rec);
}

int SalesRegisterKeys(int key) {
  SalesRegisterState* s = CurrentSalesRegister();
  if (!s) return 0;
  // The entry form follows the pointed document's kind.
  if (Pointed()) SelectSalesBrowseLayout(SdInt(kSdTYV));
  if (goods::ClipboardSaveKey(key)) return 1;
  // The actions open windows of their own, so the one selected now is selected again at the end.
  int window = Desktop.currentWindow;
  int handled = 1;
  switch (key) {
    case kKeyF2:
      SalesDocumentPreview();
      break;
    case kKeyF3:
      TogglePositionsRelationKey(key);
      // Every press switches the relation, and each second one also shows the advance invoices:
      // the first makes the counter 1, the second makes it 2 and opens the list. The counter goes
      // up even when no document is pointed at.
      if (++s->f3Presses % 2 == 0 && Pointed()) ShowAdvanceInvoicesOfFinal();
      break;
    case kKeyIns:
    case kAltD:
      if (pass_tab_test_and_inform(kRightAdd)) AddOrModifySalesDocument(0);
      break;
    case kAltM:
      if (pass_tab_test_and_inform(kRightModify)) AddOrModifySalesDocument(1);
      break;
    case kKeyDel:
    case kAltU:
      if (pass_tab_test_and_inform(kRightDelete)) DeleteSalesDocumentKey(0);
      break;
    case kAltK:
      // The history stamp of the pointed document.
      hot_keys(key, 27, 0, 27, 0, 27, 0, SalesDoc(kSdINF));
      break;
    case kKeyF5:
      // Steps through three views: 0, 1, 2 and back to 0.
      s->currencyView = (s->currencyView + 1) % 3;
      SetCurrencyViewKeyLabel(s->currencyView, 3);
      RedrawSalesBrowse(Pointed());
      break;
    case kKeyAltF1:
    case kAltF:
      ShortcutHelpWindow(Register());
      break;
    case kAltF8:
      // With the option off the key is reported as not used, unlike the other conditions here,
      // which use up the key without acting.
      if (MainOptions.checkNipOnline != 'T') return 0;
      VerifySalesNips();
      RedrawSalesBrowse(Pointed());
      break;
    case kAltO:
    case kAltF3:
      // Kind 5 is kept out of this dialog but not out of the procedure marks below; delivery type
      // '4' is kept out of both.
      if (Markings() && Pointed() && SdChar(kSdSTM) != '4' && SdInt(kSdTYV) != kSaleBR) MarksDialog(true);
      break;
    case kAltP:
    case kAltF4:
      if (Markings() && Pointed() && SdChar(kSdSTM) != '4') MarksDialog(false);
      break;
    case kAltF5:
      if (pass_tab_test_and_inform(kRightPayment)) AddCashDocumentsForPaidSales();
      break;
    case kCtrlK:
      if (pass_tab_test_and_inform(kRightPayment)) SalesCashBookCommand(0);
      break;
    case kCtrlP:
      if (pass_tab_test_and_inform(kRightPayment)) EditSalesPayment(Register());
      break;
    case kCtrlC:
      if (pass_tab_test_and_inform(kRightAdd)) CopySalesDocument(0);
      break;
    case kCtrlV:
      if (pass_tab_test_and_inform(kRightModify)) ChangeSalesVatDate(0);
      break;
    case kCtrlT:
      if (pass_tab_test_and_inform(kRightModify)) ChangeDeliveryType(0);
      break;
    case kCtrlR:
      // The payment it stores needs the payment right; its posting asks
      // for the posting right itself.
      if (Register() == 1 && pass_tab_test_and_inform(kRightPayment)) PostExchangeRateDifference(0);
      break;
    case kCtrlF:
      // One key with two meanings: before 2024 it works in register 1, from 2024 in register 2 and
      // there only on kinds 10 and 11. In the other cases it does nothing but still counts as
      // handled.
      if (Year() < 2024 && Register() == 1) {
        if (pass_tab_test_and_inform(kRightModify)) SwapReceiptInvoiceKind(key);
      } else if (Year() >= 2024 && Register() == 2 && Pointed() &&
                 (SdInt(kSdTYV) == kSaleZP || SdInt(kSdTYV) == kSaleFZ)) {
        if (pass_tab_test_and_inform(kRightModify)) SwapAdvanceInvoiceKind(0);
      }
      break;
    case kCtrlJ:
      if (Year() < 2024 && Register() == 1 && pass_tab_test_and_inform(kRightModify)) SwapReceiptInvoiceKind(key);
      break;
    case kCtrlX:
      // Switched off in register 2 from 2024, where the pick of new kinds offers neither kind 1
      // nor kind 7.
      if (!(Year() >= 2024 && Register() == 2) && pass_tab_test_and_inform(kRightModify)) SwapSmallTaxpayerKind(0);
      break;
    case kCtrlN:
      if (pass_tab_test_and_inform(kRightNumber)) ChangeSalesNumber(1);
      break;
    case kCtrlO:
      if (pass_tab_test_and_inform(kRightModify)) EditSalesRecipient(0);
      break;
    case kKeyF4:
      // The move deletes the document from this register.
      if (pass_tab_test_and_inform(kRightDelete)) TransferSalesDocumentKey();
      break;
    case kKeyF7:
      RecomputeSalesPaidMark();
      break;
    case kKeyF8:
      ChangeSalesVatPayerMark();
      break;
    case kAltG:
    case kAltF2:
      // The key is handed on because Alt-G and Alt-F2 share this branch and the routine would not
      // otherwise know which was pressed.
      if (pass_tab_test_and_inform(kRightPost)) PostSalesBatch(key);
      break;
    case kCtrlE:
      SalesPaymentDemand(0);
      break;
    default:
      handled = 0;
      break;
  }
  w4select(window);
  return handled;
}
