// The invoice to a receipt (see receipt_invoice.h).
#include "modules/retail/invoices/receipt_invoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/cards/marks.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_numbers.h"

namespace {

// Creates, edits, deletes and renumbers the invoice that belongs to the current receipt. The
// invoice number lives in the receipt row (PRF, NRF, POF, TYF), while the other invoice data sit
// in a header row tied to the receipt by REK = REC. AskInvoiceNumber runs the number window and
// RunInvoiceWindow the header window. Their field callbacks share state through g_n and g_w, set
// only while the window runs. The header is edited directly in its record buffer, so the caller
// must prepare that buffer first and call SaveHeader afterwards. The public operations take the
// table locks and return to the starting receipt.
enum : unsigned {
  kMsgDeleteAsk = 50005,           // "Czy usunąć pozycję ?"
  kMsgUnknownContractor = 20126,   // "Niezdefiniowany kod kontrahenta!"
  kMsgNumberTaken = 20155,         // "Podany numer już istnieje!"
  kMsgFillNumber = 20186,          // "Wypełnij numer dokumentu."
};
// Goes into the receipt's TYF when an invoice is made; DeleteReceiptInvoice puts 0 back.
constexpr int kInvoiceKind = 9;
// Positions in RE1 count from 1. The 13 GTU marks therefore take positions 16 to 28, which are
// string indexes 15 to 27.
constexpr int kGtuFirst = 16, kProcedureFirst = 1, kMarks = 13;
// The dates of the window as the receipt screen shows them ("20-12/26").
constexpr const char* kDatePicture = "DD-MM/YY";
constexpr int kMarksAccepted = 15360;

DbfField* R(const char* name) { return ReceiptField(name); }
DbfField* V(const char* name) { return InvoiceField(name); }
DbfField* K(const char* name) { return BoundField(&ContractorsBinding, name); }
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }

// ---- the number window ---------------------------------------------------------------------

struct NumberWindow {
  ReceiptNumber* number;
  int32_t except;
  char prefix[5];
  long value;
  char suffix[10];
};
// The field validators get no context, so they find the open window's values here.
// AskInvoiceNumber saves the outer pointer and restores it at the end.
NumberWindow* g_n = nullptr;

// Starts from a copy of the caller's number so that the invoice flag and the kind survive, then
// replaces the three parts the user can edit. It needs g_n set.
ReceiptNumber Typed() {
  ReceiptNumber n = *g_n->number;
  RightAlignPrefix(g_n->prefix, n.prefix);
  n.number = g_n->value;
  std::snprintf(n.suffix, sizeof n.suffix, "%.9s", g_n->suffix);
  return n;
}

// Validators use this to tell how the field was left: a move up may pass where Enter or F2 must be
// checked.
int LastKey() {
  Environment* env = EnvCurrent();
  return env ? env->lastKey : 0;
}

// 0 free; otherwise the warning shown (an engine error ends the window as
// Esc would, through a pushed Esc).
int CheckTyped() {
  const ReceiptNumber n = Typed();
  const int rc = NumberExists(n, g_n->except);
  if (rc == 0) return 0;
  if (rc == 1) {
    char text[40];
    std::snprintf(text, sizeof text, "%s", FormatDocumentNumber(n.prefix, n.number, n.suffix));
    MessageWindow(kMwWarning, MSGID(kMsgNumberTaken), text, nullptr);
  } else {
    // The pushed Esc is what the next read gets, so the user is not held in a field whose check
    // cannot be completed.
    PushKeyMessage(kKeyEsc, 1);
  }
  return -1;
}

// The prefix: Enter or Down proposes the next number of it; F2 checks the
// number typed (when there is one).
int PrefixLeft(EntryField*) {
  const int key = LastKey();
  if (key == kKeyEnter || key == kKeyDown) {
    // The proposal overwrites any number already typed. A result of 0 or less leaves the old
    // value, and the prefix is accepted either way.
    const long next = ProposeNextNumber(Typed());
    if (next > 0) g_n->value = next;
    g4display();
    return 0;
  }
  // With the number still 0 the F2 passes here, and the loop in AskInvoiceNumber refuses the 0
  // instead.
  if (key == kKeyF2 && g_n->value != 0) return CheckTyped();
  return 0;
}
// The number: 0 is refused; F2 checks it.
int NumberLeft(EntryField*) {
  const int key = LastKey();
  // Up is let through even with 0, so the user can go back and have the prefix propose a number.
  if (key == kKeyUp) return 0;
  if (g_n->value == 0) {
    Uwaga(MSGID(kMsgFillNumber));
    return -1;
  }
  return key == kKeyF2 ? CheckTyped() : 0;
}
// The suffix: Enter, Down or F2 check the whole number.
int SuffixLeft(EntryField*) {
  if (LastKey() == kKeyUp) return 0;
  if (g_n->value == 0) {
    Uwaga(MSGID(kMsgFillNumber));
    return -1;
  }
  return CheckTyped();
}

// ---- the invoice window --------------------------------------------------------------------

struct InvoiceWindow {
  bool creating = false;
  char account[18] = "";
  char gtu[4] = "", procedures[4] = "";
};
// Reaches the texts and the creating flag of the open invoice window from its callbacks;
// RunInvoiceWindow sets and restores it.
InvoiceWindow* g_w = nullptr;

// Indexed by TYB, whose values run from 1 to 6; the empty entry at 0 only keeps the indexes equal
// to the stored values.
const char* const kAccountTexts[] = {"", "PODSTAWOWE", "POMOCNICZE 1", "POMOCNICZE 2", "POMOCNICZE 3",
                                     "POMOCNICZE 4", "INNE"};
void ShowAccount() {
  long tyb = f4long(V("TYB"));
  // A value outside the list is shown as the first account, but TYB itself is not changed here.
  // For example, 0 shows PODSTAWOWE and stays 0.
  if (tyb < 1 || tyb > 6) tyb = 1;
  std::snprintf(g_w->account, sizeof g_w->account, "%-15.15s", kAccountTexts[tyb]);
}
void ShowMarks() {
  // Reads RE1 from the header buffer, so it must run again after each change of the marks for the
  // two TAK/NIE texts to follow.
  const char* re1 = f4ptr(V("RE1"));
  const int length = static_cast<int>(f4len(V("RE1")));
  std::snprintf(g_w->gtu, sizeof g_w->gtu, "%s", AnyMarkSet(re1, length, kGtuFirst) ? "TAK" : "NIE");
  std::snprintf(g_w->procedures, sizeof g_w->procedures, "%s",
                AnyMarkSet(re1, length, kProcedureFirst) ? "TAK" : "NIE");
}

// ZAP 'T' when the payment form is the cash already paid.
void PaidFromForm() {
  const std::string form = Text(V("PLA"));
  const std::string paid = "ZAPŁACONO GOTÓWKĄ"_cp;
  // Only the beginning is compared: text after the phrase still gives 'T', while a shorter or
  // empty form gives 'N'.
  f4assign_char(V("ZAP"), form.compare(0, paid.size(), paid) == 0 ? 'T' : 'N');
}

bool ContractorSet() { return !Text(V("KNA")).empty(); }
// Keeps the direction of travel: a cursor that came by Up goes on up, and otherwise it goes on
// down. A fixed Enter would make it impossible to move back past the skipped fields.
int Skip() { return LastKey() == kKeyUp ? kKeyUp : kKeyEnter; }

// The fields of the buyer are skipped while a contractor code is set.
int BuyerFieldKey(EntryField*, char*, long) { return ContractorSet() ? Skip() : g4char(); }

// F4: the contractors but the types 1, 4 and 5 and the closed cards.
int ContractorKey(EntryField*, char* buffer, long) {
  add_help_line();
  set_fun_help("F4", "Lista", 1);
  int key = g4char();
  if (key == kKeyF4 && OpenContractorsTable(0) == 0) {
    if (ContractorPickListOfOpen(-1, {1, 4, 5}) == 0) {
      // The edit buffer takes the code padded to 20 characters plus the terminator. The Enter set
      // below then leaves the field, so ContractorLeft copies the rest of the contractor's data.
      std::snprintf(buffer, 21, "%-20.20s", Text(K("KOD")).c_str());
      EntryShowEditBuffer();
      key = kKeyEnter;
    } else {
      // Nothing was chosen, so the cursor stays in the field with its text as it was.
      key = -1;
    }
    d4close(ContractorsBinding.table);
    // The binding is cleared together with the close so that it does not keep a pointer to a
    // closed table. ContractorLeft opens the table again for itself.
    ContractorsBinding.table = nullptr;
  }
  remove_fun_help("F4");
  remove_help_line();
  return key;
}

// A known code copies the contractor (creating: its payment form, contact
// person and payment days too); an unknown one keeps the cursor.
int ContractorLeft(EntryField*) {
  const std::string code = Text(V("KNA"));
  // An empty code is allowed: the buyer's fields then stay open for typing and keep what they
  // hold.
  if (code.empty()) return 0;
  if (OpenContractorsTable(0) != 0) return -1;
  int result = 0;
  if (SeekContractorByCode(code.c_str()) != 0) {
    Uwaga(MSGID(kMsgUnknownContractor));
    result = -1;
  } else {
    // The names are the same in both tables, so one list serves both sides. These fields are
    // replaced on each successful check, also when an existing invoice is modified.
    for (const char* name : {"NIP", "NA1", "NA2", "KOP", "MIA", "ULI"}) f4assign(V(name), Text(K(name)).c_str());
    // On a later change the payment form, the person and the payment date are left alone, since
    // they may already have been agreed for this invoice.
    if (g_w->creating) {
      f4assign(V("PLA"), Text(K("PLA")).c_str());
      f4assign(V("ODE"), Text(K("OSO")).c_str());
      PaidFromForm();
      // The payment date counts from the sale date, not the issue date. A sale on 20261220 with
      // ILD 14 gives 20270103. Without a valid sale date DPL stays as it was.
      const long sale = date4long(f4ptr(R("DSP")));
      if (sale > 0) {
        char date[9] = {};
        date4assign(date, sale + f4long(K("ILD")));
        // date4assign fills the eight digits; the ninth byte ends the string for f4assign.
        date[8] = 0;
        f4assign(V("DPL"), date);
      }
    }
  }
  d4close(ContractorsBinding.table);
  ContractorsBinding.table = nullptr;
  g4display();
  return result;
}

// NIP: skipped with a contractor; with the online check F6 compares with
// the registry (which may fill the buyer) and F8 checks the number.
int NipKey(EntryField* field, char* buffer, long) {
  if (ContractorSet()) return Skip();
  const bool online = MainOptions.checkNipOnline == 'T';
  add_help_line();
  if (online) {
    set_fun_help("F6", "GUS", 1);
    set_fun_help("F8", "weryfikuj NIP", 2);
  }
  int key = g4char();
  if (online && (key == kKeyF6 || key == kKeyF8)) {
    std::string nip(buffer);
    // For a blank buffer find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is
    // erased as wanted.
    nip.erase(nip.find_last_not_of(' ') + 1);
    if (key == kKeyF6) {
      GusContractorFields fields{};
      fields.name1 = V("NA1");
      fields.name2 = V("NA2");
      fields.postalCode = V("KOP");
      fields.town = V("MIA");
      fields.street = V("ULI");
      // The comparison gets a writable text of 30 characters, padded with blanks; the padding is
      // cut off again before the number is checked.
      nip.resize(30, ' ');
      CompareWithGusByNip(nip.data(), field, buffer, 1, fields);
      nip.erase(nip.find_last_not_of(' ') + 1);
      g4display();
    }
    // Runs after F6 as well as F8. A PESEL, a number that is neither Polish nor EU, or a negative
    // result keeps the cursor here; other results move on as Enter.
    const int rc = ValidNipPlOrEu(nip.c_str(), 0);
    key = rc != kNipIsPesel && rc != kNipNotPlOrEu && rc >= 0 ? kKeyEnter : -1;
  }
  if (online) {
    remove_fun_help("F6");
    remove_fun_help("F8");
  }
  remove_help_line();
  return key;
}
// The check on leaving is wider than the F8 one, as it accepts a PESEL too.
int NipLeft(EntryField*) { return WarnUnlessNipOrPesel(Text(V("NIP")).c_str()) ? 0 : -1; }

// F4: the payment forms; the text after the key is stored.
int PaymentFormKey(EntryField*, char* buffer, long) {
  add_help_line();
  set_fun_help("F4", "Lista", 1);
  int key = g4char();
  if (key == kKeyF4) {
    const int chosen = get_menu_function(" FORMA PŁATNOŚCI "_cp, PaymentFormList, 1, -1, -1);
    if (chosen > 0) {
      f4assign(V("PLA"), PaymentFormList[chosen] + 3);
      PaidFromForm();
      // The choice is already in PLA, but the field on screen is drawn from its edit buffer. That
      // buffer gets the same text at the full field width, so that the two agree when the field is
      // left.
      std::snprintf(buffer, f4len(V("PLA")) + 1, "%-*.*s", static_cast<int>(f4len(V("PLA"))),
                    static_cast<int>(f4len(V("PLA"))), f4ptr(V("PLA")));
      g4display();
      EntryShowEditBuffer();
    }
    key = -1;
  }
  remove_fun_help("F4");
  remove_help_line();
  return key;
}
int PaymentFormLeft(EntryField*) {
  // ZAP follows the form each time this field is left, so a form typed by hand has the same effect
  // as one picked from the list.
  PaidFromForm();
  g4display();
  return 0;
}

// Enter: the firm's account list; Esc in it moves up.
int AccountKey(EntryField*, char*, long) {
  const int key = g4char();
  // The account text is display only: typed characters are dropped, and only Enter and the keys
  // that leave the field get through.
  if (key != kKeyEnter) return key == kKeyUp || key == kKeyDown || key == kKeyF2 || key == kKeyEsc ? key : -1;
  long tyb = f4long(V("TYB"));
  // The list opens on the stored account, or on the first one when TYB is out of range, matching
  // what ShowAccount displays.
  const int chosen = get_menu_function(" KONTO ", BankAccountList, tyb >= 1 && tyb <= 6 ? tyb : 1, -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_long(V("TYB"), chosen);
  ShowAccount();
  g4display();
  return kKeyEnter;
}

// The marks' texts: F4 their window; other keys but the moves swallowed.
// The field being edited shows its edit buffer: the new text goes there.
int MarksKey(EntryField*, char* buffer, long gtu) {
  add_help_line();
  set_fun_help("F4", "Opcje", 1);
  int key = g4char();
  if (key == kKeyF4) {
    // gtu is the number given to g4call: 1 for the GTU text, 0 for the procedures. One handler
    // thus serves both fields.
    if (gtu)
      EditGtuMarksOf(V("RE1"), kGtuFirst, 0);
    else
      EditProcedureMarksOf(V("RE1"), kProcedureFirst, 0);
    ShowMarks();
    // Four bytes hold TAK or NIE with the terminator.
    std::snprintf(buffer, 4, "%s", gtu ? g_w->gtu : g_w->procedures);
    g4display();
    EntryShowEditBuffer();
    key = -1;
  } else if (key != kKeyEnter && key != kKeyUp && key != kKeyDown && key != kKeyF2 && key != kKeyEsc) {
    key = -1;
  }
  remove_fun_help("F4");
  remove_help_line();
  return key;
}

int IssueDateLeft(EntryField*) {
  if (date4long(f4ptr(V("DAW"))) > 0) return 0;
  Uwaga("Podaj datę wystawienia."_cp);
  return -1;
}

// The GTU marks of the receipt's items (RE2 1 to 13) set in the header;
// marks are never cleared here.
void MarksFromItems() {
  DbfTable* p = ItemsTable();
  DbfField* re1 = V("RE1");
  // RE1 must reach the last GTU position: 16 - 1 + 13 = 28 characters. A shorter field is left
  // untouched.
  if (!p || !re1 || f4len(re1) < kGtuFirst - 1 + kMarks) return;
  // The caller's row and index order are kept, because the loop below walks the items by receipt.
  const int32_t at = d4recno(p);
  DbfTag* tag = d4tag_selected(p);
  d4tag_select(p, ReceiptItemsBinding.tags[kItemsByReceipt]);
  char key[16];
  // The key is the receipt number right-aligned to seven characters, so 42 becomes five blanks and
  // "42".
  std::snprintf(key, sizeof key, "%7ld", f4long(R("REC")));
  std::string marks(f4ptr(re1), f4len(re1));
  // Rows of one receipt stand together in this index, so the first different REK ends the walk.
  for (int rc = d4seek(p, key); rc == 0 && f4long(ItemField("REK")) == f4long(R("REC")); rc = d4skip(p, 1)) {
    const long gtu = static_cast<long>(f4double(ItemField("RE2")));
    // GTU 3 sets index 16 - 2 + 3 = 17, which is position 18. A value outside 1 to 13 marks
    // nothing, so items without a code are passed over.
    if (gtu >= 1 && gtu <= kMarks) marks[static_cast<std::size_t>(kGtuFirst - 2 + gtu)] = 'T';
  }
  f4assign(re1, marks.c_str());
  d4tag_select(p, tag);
  // The row number is tested first because the table may have stood past its last record, where
  // there is no row to return to.
  if (at >= 1 && at <= d4reccount(p)) d4go(p, at);
}

void Label(int row, int col, const char* text) { w4(row, col, text); }

// The window over the header in the buffer, with the invoice's number
// (the receipt's own when none is given): 1 accepted (F2), 0 left.
int RunInvoiceWindow(bool creating, const char* numberText = nullptr) {
  InvoiceWindow state;
  state.creating = creating;
  InvoiceWindow* outer = g_w;
  // g_w must be set before ShowAccount and ShowMarks, which write into it. The item marks are also
  // merged before ShowMarks, so the first display already includes them.
  g_w = &state;
  MarksFromItems();
  ShowAccount();
  ShowMarks();
  char number[32];
  std::snprintf(number, sizeof number, "%s",
                numberText ? numberText : DocumentNumberText(R("PRF"), R("NRF"), R("POF")));
  char sale[16];
  const char* dsp = f4ptr(R("DSP"));
  // Slices the stored YYYYMMDD: 20261220 gives "20", "12" and "26", shown as 20-12/26. The
  // precisions also bound the read, since the field text has no terminator.
  std::snprintf(sale, sizeof sale, "%.2s-%.2s/%.2s", dsp + 6, dsp + 4, dsp + 2);
  const int window = DefineWprowadzWindow(3, 0, 19, 80, nullptr, nullptr, 0);
  w4activate(window);
  Label(0, 44, "data wystawienia.");
  Label(1, 0, "nr dokumentu...");
  Label(1, 16, number);
  Label(1, 44, "data sprzedaży..."_cp);
  Label(1, 63, sale);
  Label(3, 0, "kod nabywcy....");
  Label(3, 45, "NIP/PESEL...");
  Label(4, 0, "nazwa..");
  Label(6, 0, "kod,miasto.");
  Label(7, 0, "ulica......");
  Label(9, 0, "zamówienie nr.."_cp);
  Label(9, 42, "zamówienie z....."_cp);
  Label(10, 0, "forma płatności"_cp);
  Label(10, 42, "data płatności..."_cp);
  Label(11, 0, "uwagi");
  Label(12, 0, "wystawił"_cp);
  Label(12, 43, "odebrał"_cp);
  Label(13, 0, "zapłata-konto.."_cp);
  Label(14, 0, "czy zapłacono.."_cp);
  Label(14, 42, "kwota zapłacona.."_cp);
  Label(15, 0, "opis płatności."_cp);
  // This one flag governs both the labels here and the entry fields below. MarksFromItems has run
  // regardless of it.
  const bool marks = RegisterOptions.procedureAndGoodsMarks != 'N';
  if (marks) {
    Label(16, 0, "oznaczenia towarów i usług:"_cp);
    Label(16, 42, "procedury:");
  }
  // g4picture, g4upper, g4call and g4valid apply to the field defined just before them, so they
  // must move together with it. The definition order is also the cursor's order.
  g4field(0, 63, V("DAW"));
  g4picture(kDatePicture);
  g4valid(IssueDateLeft);
  g4field(3, 16, V("KNA"));
  g4upper();
  g4call(ContractorKey, 0);
  g4valid(ContractorLeft);
  g4field(3, 58, V("NIP"));
  g4upper();
  g4call(NipKey, 0);
  g4valid(NipLeft);
  g4field(4, 8, V("NA1"));
  g4call(BuyerFieldKey, 0);
  g4field(5, 8, V("NA2"));
  g4call(BuyerFieldKey, 0);
  g4field(6, 12, V("KOP"));
  g4picture("99-999");
  g4call(BuyerFieldKey, 0);
  g4field(6, 19, V("MIA"));
  g4call(BuyerFieldKey, 0);
  g4field(7, 12, V("ULI"));
  g4call(BuyerFieldKey, 0);
  g4field(9, 16, V("NRZ"));
  g4field(9, 60, V("DZM"));
  g4picture(kDatePicture);
  g4field(10, 16, V("PLA"));
  g4call(PaymentFormKey, 0);
  g4valid(PaymentFormLeft);
  g4field(10, 60, V("DPL"));
  g4picture(kDatePicture);
  g4field(11, 6, V("UWA"));
  g4field(12, 9, V("WYS"));
  g4field(12, 51, V("ODE"));
  // Bound to the window's text, not to TYB: AccountKey changes the field and ShowAccount refreshes
  // this text.
  g4(13, 16, state.account);
  g4width(15, 15);
  g4call(AccountKey, 0);
  g4field(14, 16, V("ZAP"));
  g4picture("L");
  g4field(14, 60, V("KZA"));
  g4field(15, 16, V("OZA"));
  if (marks) {
    g4(16, 28, state.gtu);
    g4width(3, 3);
    g4call(MarksKey, 1);
    g4(16, 53, state.procedures);
    g4width(3, 3);
    g4call(MarksKey, 0);
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int key = g4read();
  remove_help_line();
  w4deactivate(window);
  w4close(window);
  g_w = outer;
  // Only F2 accepts. On other ways out the edits remain in the record buffer, and the caller
  // leaves SaveHeader uncalled.
  return key == kKeyF2 ? 1 : 0;
}

// The header written (appended when it is new) with its stamp: 0 done.
int SaveHeader(bool append) {
  DbfTable* v = InvoicesTable();
  // The stamp goes into the same buffer as the data, so it has to be set before the row is
  // written.
  set_pass_inf(append ? 0 : 1, V("INF"));
  if (append) {
    if (d4append_start(v, 0) != 0) return -1;
    if (d4append(v) != 0) return -1;
  } else if (d4write(v, d4recno(v)) != 0) {
    return -1;
  }
  return d4flush(v) == 0 ? 0 : -1;
}

// The header for the receipt prepared in the buffer: 0 the row found, 1 a
// blank one to append, -1 an engine error.
int PrepareHeader() {
  const int rc = SeekReceiptInvoice();
  if (rc < 0) return -1;
  // A new header gets its link to the receipt here; without REK a later SeekReceiptInvoice would
  // not find it.
  if (rc == 1) f4assign_long(V("REK"), f4long(R("REC")));
  return rc;
}

}  // namespace

// Looks up the header by the current receipt's REC. 0 means it is in the buffer, 1 that none
// exists and the buffer is blank, -1 that the table is closed or the seek failed. The receipts
// table must stand on the receipt in question.
int SeekReceiptInvoice() {
  DbfTable* v = InvoicesTable();
  if (!v) return -1;
  d4tag_select(v, ReceiptInvoicesBinding.tags[kInvoicesByReceipt]);
  char key[16];
  std::snprintf(key, sizeof key, "%7ld", f4long(R("REC")));
  const int rc = d4seek(v, key);
  if (rc < 0) return -1;
  // The found row is compared with REC itself, so a neighbouring row is not taken for this
  // receipt's header.
  if (rc == 0 && f4long(V("REK")) == f4long(R("REC"))) return 0;
  d4blank(v);
  // Blanking the buffer is not an edit of the row the table stands on, so the changed mark is
  // taken off again.
  v->recordChanged = 0;
  return 1;
}

// Returns 0 with the accepted number in *number, or -1 after Esc or an engine error with *number
// unchanged. The except argument goes to NumberExists as the row to leave out: 0 for a new
// invoice, the receipt's own row when renumbering.
int AskInvoiceNumber(ReceiptNumber* number, int except) {
  NumberWindow state{};
  state.number = number;
  state.except = except;
  char prefix[5];
  RightAlignPrefix(number->prefix, prefix);
  std::snprintf(state.prefix, sizeof state.prefix, "%s", prefix);
  std::snprintf(state.suffix, sizeof state.suffix, "%.9s", number->suffix);
  NumberWindow* outer = g_n;
  g_n = &state;
  // Typed reads through g_n, so the value and both texts must be in place before a number is
  // proposed. If no proposal comes, the window starts from 1.
  state.value = number->number;
  if (state.value == 0) {
    const long next = ProposeNextNumber(Typed());
    state.value = next > 0 ? next : 1;
  }
  const int window = DefineWprowadzWindow(8, 14, 5, 51, "FAKTURA DO PARAGONU", nullptr, 0);
  w4activate(window);
  w4(1, 0, "Podaj numer dokumentu -     /     /");
  g4(1, 24, state.prefix);
  g4width(4, 4);
  g4upper();
  g4valid(PrefixLeft);
  g4long(1, 29, &state.value);
  g4picture("99999");
  g4valid(NumberLeft);
  g4(1, 35, state.suffix);
  g4width(9, 9);
  g4upper();
  g4valid(SuffixLeft);
  int result = -1;
  for (;;) {
    const int key = g4read();
    if (key != kKeyEnter && key != kKeyF2) break;
    // The last check, whatever field the window was left from.
    if (state.value == 0) {
      Uwaga(MSGID(kMsgFillNumber));
      // Opens the entry again with the typed values kept in state, so the user corrects them
      // instead of starting over.
      continue;
    }
    const ReceiptNumber n = Typed();
    const int rc = NumberExists(n, except);
    if (rc < 0) break;
    if (rc == 1) {
      MessageWindow(kMwWarning, MSGID(kMsgNumberTaken),
                    FormatDocumentNumber(n.prefix, n.number, n.suffix), nullptr);
      continue;
    }
    *number = n;
    result = 0;
    break;
  }
  w4deactivate(window);
  w4close(window);
  g_n = outer;
  return result;
}

int CreateReceiptInvoice() {
  DbfTable* t = ReceiptsTable();
  DbfTable* v = InvoicesTable();
  if (!t || !v) return 0;
  const int32_t rec = d4recno(t);
  char remark[80];
  // The text is built from the receipt's PRE, NRV and POS now, while the table certainly stands on
  // it, and used later as the invoice's remark UWA.
  std::snprintf(remark, sizeof remark, "do paragonu nr %s", DocumentNumberText(R("PRE"), R("NRV"), R("POS")));
  // The headers stay locked while the number is chosen, so that another
  // station's invoice waits for it.
  if (set_lock(v, -1) != 0) return 0;
  ReceiptNumber n;
  n.invoice = true;
  n.kind = kInvoiceKind;
  std::snprintf(n.prefix, sizeof n.prefix, "%.4s", RetailOptions.invoicePrefix);
  std::snprintf(n.suffix, sizeof n.suffix, "%.9s", RetailOptions.invoiceSuffix);
  int accepted = 0;
  // The receipt is read again by its row number, so its fields do not depend on where the number
  // window left the table.
  if (AskInvoiceNumber(&n, 0) == 0 && d4go(t, rec) == 0) {
    const double gross = f4double(R("BRU"));
    const std::string sale(f4ptr(R("DSP")), 8);
    const std::string nip = Text(R("RE1"));
    // Either a blank header or one already tied to this receipt; in the second case it is filled
    // anew and rewritten, not doubled.
    const int found = PrepareHeader();
    if (found >= 0) {
      f4assign_long(V("TYB"), 1);
      f4assign_double(V("KZA"), gross);
      f4assign(V("PLA"), RetailOptions.paymentForm);
      PaidFromForm();
      f4assign(V("WYS"), RegisterOptions.issuingPerson);
      f4assign(V("UWA"), remark);
      // The sale date is the first proposal for the issue date, and the user can change it in the
      // window.
      f4assign(V("DAW"), sale.c_str());
      f4assign(V("NIP"), nip.c_str());
      // The window shows the number chosen, which the receipt gets only
      // when the window is accepted.
      const std::string chosen = FormatDocumentNumber(n.prefix, n.number, n.suffix);
      if (RunInvoiceWindow(true, chosen.c_str())) {
        // The receipts are locked only after the window is accepted, so filling in the invoice
        // does not hold up other stations' receipts.
        if (set_lock(t, -1) == 0) {
          // The header goes first: if it cannot be written, the receipt gets no invoice number.
          // The d4go then brings the receipt back into the buffer before its fields are set.
          if (SaveHeader(found == 1) == 0 && d4go(t, rec) == 0) {
            f4assign_long(R("TYF"), kInvoiceKind);
            f4assign(R("PRF"), n.prefix);
            f4assign_long(R("NRF"), n.number);
            f4assign(R("POF"), n.suffix);
            accepted = d4write(t, rec) == 0 && d4flush(t) == 0;
          }
          d4unlock(t);
        }
      }
    }
  }
  d4unlock(v);
  d4go(t, rec);
  return accepted;
}

// Changes the header only; the number in the receipt stays. When no header exists a blank one is
// offered and appended on F2. Returns 1 only when the write succeeded.
int ModifyReceiptInvoice() {
  DbfTable* t = ReceiptsTable();
  DbfTable* v = InvoicesTable();
  if (!t || !v) return 0;
  const int32_t rec = d4recno(t);
  if (set_lock(v, -1) != 0) return 0;
  int accepted = 0;
  const int found = PrepareHeader();
  if (found >= 0 && RunInvoiceWindow(false)) accepted = SaveHeader(found == 1) == 0;
  d4unlock(v);
  d4go(t, rec);
  return accepted;
}

int DeleteReceiptInvoice() {
  DbfTable* t = ReceiptsTable();
  DbfTable* v = InvoicesTable();
  if (!t || !v) return 0;
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgDeleteAsk), nullptr) == kKeyEsc) return 0;
  const int32_t rec = d4recno(t);
  if (set_lock(t, -1) != 0) return 0;
  int done = 0;
  if (set_lock(v, -1) == 0) {
    const int found = SeekReceiptInvoice();
    // A receipt without a header counts as done on this side, so its invoice number can still be
    // cleared.
    bool gone = found == 1;
    if (found == 0) {
      // The deletion only marks the record buffer; the write below puts the mark in the table.
      d4delete(v);
      gone = d4write(v, d4recno(v)) == 0 && d4flush(v) == 0;
    }
    // The receipt loses its number only once the header is gone, so a failed deletion leaves the
    // two still connected.
    if (gone && d4go(t, rec) == 0) {
      f4assign(R("PRF"), "");
      f4assign_long(R("NRF"), 0);
      f4assign(R("POF"), "");
      f4assign_long(R("TYF"), 0);
      done = d4write(t, rec) == 0 && d4flush(t) == 0;
    }
    d4unlock(v);
  }
  d4unlock(t);
  d4go(t, rec);
  return done;
}

// Only the receipt row is written: the header is tied by REK, not by the number, so it needs no
// change. Returns 1 when the new number is stored, 0 after Esc or a failure.
int RenumberReceiptInvoice() {
  DbfTable* t = ReceiptsTable();
  if (!t) return 0;
  const int32_t rec = d4recno(t);
  ReceiptNumber n;
  n.invoice = true;
  n.kind = static_cast<int>(f4long(R("TYF")));
  // The precision limits the copy, as the field text has no terminator of its own.
  std::snprintf(n.prefix, sizeof n.prefix, "%.4s", f4ptr(R("PRF")));
  n.number = f4long(R("NRF"));
  std::snprintf(n.suffix, sizeof n.suffix, "%.9s", f4ptr(R("POF")));
  // The number is checked again under the receipts' lock before it is
  // written.
  if (set_lock(t, -1) != 0) return 0;
  int done = 0;
  // rec is passed as the exception so that the receipt's present number, accepted unchanged, is
  // not reported as taken by itself.
  if (AskInvoiceNumber(&n, rec) == 0 && d4go(t, rec) == 0) {
    f4assign(R("PRF"), n.prefix);
    f4assign_long(R("NRF"), n.number);
    f4assign(R("POF"), n.suffix);
    done = d4write(t, rec) == 0 && d4flush(t) == 0;
  }
  d4unlock(t);
  d4go(t, rec);
  return done;
}
