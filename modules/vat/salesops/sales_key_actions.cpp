// Actions of the sales register's keys (see sales_key_actions.h).
#include "modules/vat/salesops/sales_key_actions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

constexpr unsigned kMsgPaidChanged = 188;      // "Zmieniono status 'Czy zapłacono?' na %s"
constexpr unsigned kMsgPaidUnchanged = 189;    // "Status 'Czy zapłacono?' bez zmian."
constexpr unsigned kMsgVatPayerChanged = 20221;  // "Zmieniono status 'czy podatnik VAT?' na %s"
constexpr unsigned kMsgContinue = 50006;       // "Czy kontynuować ?"

int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }

// Unlike a check that warns, this one is silent: an empty list or a table at its end gives 0 and
// the key then does nothing.
int32_t Pointed() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  return b && !b->empty && t && !d4eof(t) && d4recno(t) >= 1 ? d4recno(t) : 0;
}

const char* YesNoText(char mark) { return mark == 'T' ? "TAK" : "NIE"; }

// Sets the pointed document's one-character field under its record lock
// and writes it; 1 when the value changed, 0 when not, -1 on a failure.
int WriteMark(int field, char value) {
  // The three results are kept apart so callers can tell "changed", "already so" and "failed"; a
  // failure gets no message from them.
  DbfTable* t = SalesTable();
  int32_t rec = Pointed();
  if (!rec || go_and_lock(t, rec) != 0) return -1;
  // Compared after the lock has read the record again, so a mark already set by another station
  // counts as no change and gets no new change stamp.
  if (SdChar(field) == value) {
    d4unlock(t);
    return 0;
  }
  SdSetChar(field, value);
  set_pass_inf(1, SalesDoc(kSdINF));
  // The change stamp is set before the write, which also releases the lock.
  return write_and_unlock(t) == 0 ? 1 : -1;
}

void Tell(unsigned id, char mark) {
  char text[120];
  // The message text is itself the format, with one %s for TAK or NIE; a text longer than the
  // buffer is cut.
  std::snprintf(text, sizeof text, EnvFindString(MSGID(id)), YesNoText(mark));
  Informacja(text);
}

}  // namespace

int RecomputeSalesPaidMark() {
  int32_t rec = Pointed();
  if (!rec) return 0;
  double amount = SalesDocumentGross(nullptr);
  // A document worth nothing counts as paid, also one whose value rounds to 0.00, such as 0.004.
  // Otherwise its value is compared with the paid amount KZA by AmountFullyPaid. The mark is
  // worked out anew and not toggled, so pressing the key again gives the same result.
  char mark = ROUND(amount, 2) == 0 || AmountFullyPaid(amount, SdNumber(kSdKZA)) ? 'T' : 'N';
  int changed = WriteMark(kSdZAP, mark);
  if (changed == 0) Informacja(MSGID(kMsgPaidUnchanged));
  else if (changed == 1) Tell(kMsgPaidChanged, mark);
  return RedrawSalesBrowse(rec);
}

int ChangeSalesVatPayerMark() {
  int32_t rec = Pointed();
  if (!rec) return 0;
  char mark;
  // With the online check on, the mark follows the answer for the document's NIP and may stay as
  // it was; otherwise the key flips it.
  if (MainOptions.checkNipOnline == 'T') {
    std::string nip = SdText(kSdNIP);
    std::size_t a = nip.find_first_not_of(' ');
    // Leading spaces are removed before the check, and a NIP made of spaces becomes an empty text.
    nip = a == std::string::npos ? std::string() : nip.substr(a);
    mark = IsActiveVatResult(ValidNipPlOrEu(nip.c_str(), 0)) ? 'T' : 'N';
  } else {
    // Anything but 'T', a blank included, turns into 'T'.
    mark = SdChar(kSdRE3) == 'T' ? 'N' : 'T';
  }
  if (WriteMark(kSdRE3, mark) == 1) Tell(kMsgVatPayerChanged, mark);
  return RedrawSalesBrowse(rec);
}

int TransferSalesDocumentKey() {
  int32_t rec = Pointed();
  if (!rec) return 0;
  // Kind and AKT are read once, before the questions, and decide both whether the document may
  // move and how the move is described.
  const int kind = SdInt(kSdTYV), akt = SdInt(kSdAKT);
  const bool correction = kind == kSaleFK;
  bool movable;
  const char* where;
  const char* as;
  if (Register() == 1) {
    // From register 1 an FV, FK or MP may go, unless its AKT is 1, 2 or 3.
    movable = (kind == kSaleFV || kind == kSaleFK || kind == kSaleMP) && akt != 1 && akt != 2 && akt != 3;
    where = "do sprzedaży pomocniczej"_cp;
    as = correction ? "jako korekta faktury do paragonu."_cp : "jako faktura do paragonu."_cp;
  } else {
    // From register 2 an FP or FK may go, whatever its AKT.
    movable = kind == kSaleFP || kind == kSaleFK;
    where = "do sprzedaży głównej"_cp;
    as = correction ? "jako korekta zwykłej faktury."_cp : "jako zwykła faktura."_cp;
  }
  if (!movable) {
    MessageWindow(kMwWarning, "Tego dokumentu nie można przenieść !"_cp, " ", nullptr);
    return RedrawSalesBrowse(rec);
  }
  // The move starts unless Esc is pressed; up to here nothing has been written.
  if (MessageWindow(kMwWarning | kMwYesEsc, "Faktura zostanie przeniesiona", where, as, " ", MSGID(kMsgContinue),
                    nullptr) == kKeyEsc)
    return RedrawSalesBrowse(rec);
  if (TransferSalesDocument(Register()) != 0) {
    MessageWindow(kMwError, "Przeniesienie zakończone błędnie."_cp, nullptr);
    return RedrawSalesBrowse(rec);
  }
  // The transfer may leave the table on another record, so the original one is made current before
  // browse_skasuj. This path ends without RedrawSalesBrowse, unlike the refused and failed ones.
  d4go(SalesTable(), rec);
  browse_skasuj(0);
  MessageWindow(kMwInfo, "Faktura została przeniesiona."_cp, " ", nullptr);
  return 0;
}

int ShowSalesRecipient() {
  // The recipients table is not opened here: when it is not already open, or the document has no
  // row in it, 0 is returned and no window appears.
  DbfTable* r = SalesRecipientsBinding.table;
  if (!r || !SalesRecipientsBinding.tags[0]) return 0;
  char seek[9];
  c4ltoa(Register(), seek, 1);
  c4ltoa(SdInt(kSdREC), seek + 1, 7);
  seek[8] = 0;
  d4tag_select(r, SalesRecipientsBinding.tags[0]);
  if (d4seek_n(r, seek, 8) != 0) return 0;
  auto text = [](const char* name) {
    DbfField* f = BoundField(&SalesRecipientsBinding, name);
    // The field has a fixed length and no terminating zero; its length bounds the copy, and the
    // padding is then stripped.
    std::string s = f ? std::string(f4ptr(f), f4len(f)) : std::string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(10, 1, 10, 78, "ODBIORCA");
  if (window < 0) return 0;
  w4activate(window);
  // The value starts one column after its label: "kraj..." has 7 characters from column 1, so the
  // country stands in column 9.
  auto line = [](int row, int col, const char* label, const std::string& value) {
    w4(row, col, label);
    w4(row, col + static_cast<int>(std::strlen(label)) + 1, value.c_str());
  };
  line(0, 1, "kod odbiorcy.", text("KNA"));
  line(1, 1, "NIP/PESEL....", text("NIP"));
  w4(2, 1, "nazwa:");
  // Cut so that a long name stays inside the window, which is 78 columns wide.
  w4(3, 1, text("NA1").substr(0, 76).c_str());
  w4(4, 1, text("NA2").substr(0, 76).c_str());
  line(5, 1, "kod, miejscowość."_cp, text("KOP") + " " + text("MIA"));
  line(6, 1, "ulica..", text("ULI").substr(0, 68));
  line(7, 1, "kraj...", text("KRA"));
  add_help_line();
  set_fun_help("F2", "Dalej", 2);
  // One key closes the window, whichever it is, and is returned so that the caller can act on it.
  int key = g4char();
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key;
}
