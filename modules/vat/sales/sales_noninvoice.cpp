// The window of the sale without invoice (see sales_noninvoice.h).
#include "modules/vat/sales/sales_noninvoice.h"

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"

namespace {

// Adding, changing and viewing a sale without invoice share one path here: NonInvoiceSaleWindow
// brings the record into the table's buffer, opens the window over the browse, reads the fields
// and ends with the register's own write hooks. The browse's form fields are borrowed meanwhile,
// and FormSwap gives them back on every return. A new document already exists as an appended
// record while its window is open, so abandoning it means deleting it. A change holds the record's
// lock until it is written or given up.
constexpr unsigned kMsgNotSaved = 50606;  // "Pozycja nie została zapisana."
constexpr int kPageAttr = 23, kValueAttr = 31, kEntryAttr = 112;

// The browse's form set to the window for the time of the window.
class FormSwap {
 public:
  explicit FormSwap(BrowseDefinition* b)
      : b_(b), controls_(b->editControls), texts_(b->formTextControls), page_(b->formTextPage),
        lines_(b->formPageLines), window_(b->formWindow), shown_(b->formShown) {}
  // Runs after the return expression is evaluated, so a closing RedrawSalesBrowse still works with
  // the window's fields and the browse's own ones come back just afterwards.
  ~FormSwap() {
    b_->editControls = controls_;
    b_->formTextControls = texts_;
    b_->formTextPage = page_;
    b_->formPageLines = lines_;
    b_->formWindow = window_;
    b_->formShown = shown_;
  }
  FormSwap(const FormSwap&) = delete;
  FormSwap& operator=(const FormSwap&) = delete;

 private:
  BrowseDefinition* b_;
  EditCtrlDefinition* controls_;
  TextCtrlDefinition* texts_;
  ResourceIdFunc page_;
  int32_t lines_, window_;
  uint8_t shown_;
};

// The window open over the list with the sale's page, fields and labels.
int OpenWindow(BrowseDefinition* b, bool view) {
  int window = DefineBroAppeWindow(9, 0, 19, 80, view ? "SPRZEDAŻ BEZRACHUNKOWA podgląd"_cp
                                                      : "SPRZEDAŻ BEZRACHUNKOWA"_cp,
                                   0, nullptr, 0);
  if (window < 0) return -1;
  w4activate(window);
  b->formWindow = window;
  b->formShown = 1;
  add_help_line();
  set_fun_help("F2", view ? "Podgląd"_cp : "Zapisz", 2);
  wyswietl_edit_window_modify(b, window, kPageAttr, kValueAttr);
  w4select(window);
  return window;
}

// Undoes OpenWindow: the help line added there must be removed once for each window opened.
void CloseWindow(BrowseDefinition* b, int window) {
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  b->formWindow = -1;
  b->formShown = 0;
}

}  // namespace

int NonInvoiceSaleWindow(int mode) {
  SalesRegisterState* s = CurrentSalesRegister();
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!s || !b || !t) return 0;
  int previous = Desktop.currentWindow;
  // 0 stands for an empty browse; RedrawSalesBrowse(0) then goes to no particular record.
  int32_t remembered = b->empty ? 0 : d4recno(t);
  int32_t rec = remembered;
  // Taken before the preparing calls and OpenWindow, so that what they put into the form fields is
  // undone on the early returns as well.
  FormSwap swap(b);
  if (mode != kNonInvoiceAdd) {
    if (EmptyBrowseWarning(b) != 0) return 0;
    if (mode == kNonInvoiceChange && go_and_lock(t, rec) != 0) return RedrawSalesBrowse(rec);
    PrepareNonInvoiceSale(mode == kNonInvoiceChange);
  } else {
    if (NewNonInvoiceSaleDefaults() != 0) {
      t->recordChanged = 0;
      return RedrawSalesBrowse(remembered);
    }
    rec = s->appended;
  }
  int window = OpenWindow(b, mode == kNonInvoiceView);
  if (window < 0) {
    if (mode == kNonInvoiceAdd) CancelNewSalesDocument();
    d4unlock(t);
    return RedrawSalesBrowse(remembered);
  }
  if (mode == kNonInvoiceView) {
    int key = g4char();
    CloseWindow(b, window);
    // Cleared before d4go, which would otherwise first write the changed buffer; the stored record
    // is read again instead.
    t->recordChanged = 0;
    d4go(t, rec);
    w4select(previous);
    return key;
  }
  if (mode == kNonInvoiceAdd) {
    for (;;) {
      if (build_get_struct(0, b->editControls, kEntryAttr) != 0) {
        CancelNewSalesDocument();
        rec = remembered;
        break;
      }
      set_pass_inf(0, SalesDoc(kSdINF));
      t->recordChanged = 0;
      if (WriteNewSalesDocumentRecord() == 0) {
        AfterSalesDocumentAdded();
        break;
      }
      // A failed save that dropped the document has zeroed appended, so there is nothing left to
      // show. While appended is still set, the record exists and the loop lets the user try again.
      if (s->appended < 1) {
        rec = remembered;
        break;
      }
      // The totals disagree: the window shows the document again.
      Informacja(MSGID(kMsgNotSaved));
      wyswietl_edit_window_modify(b, window, kPageAttr, kValueAttr);
      w4select(window);
    }
  } else if (build_get_struct(0, b->editControls, kEntryAttr) == 0) {
    set_pass_inf(1, SalesDoc(kSdINF));
    // BeforeSalesDocumentRewrite answers 0 to go on. With any other answer nothing is written here
    // and the buffer is replaced by the stored record.
    if (BeforeSalesDocumentRewrite() == 0 && write_and_unlock(t) == 0) {
      AfterSalesDocumentRewrite();
    } else {
      t->recordChanged = 0;
      d4go(t, rec);
    }
  } else {
    t->recordChanged = 0;
    d4go(t, rec);
  }
  d4unlock(t);
  d4flush(t);
  CloseWindow(b, window);
  s->modifying = 0;
  w4select(previous);
  return RedrawSalesBrowse(rec);
}
