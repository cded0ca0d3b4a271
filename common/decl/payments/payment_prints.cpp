/*
 * Prints the current transfer order on plain or pre-printed forms. PrintPaymentOrder asks for
 * confirmation, opens the printer, lets PrintPaymentOrderByKind choose a layout by order kind,
 * options and orientation, and closes the job. A layout fills a character grid from the record,
 * offers the preview, repeats its pages through PrintCopies and marks the order as printed. The
 * layouts answer 0 when printed or when the preview was left, 1 when the printer setup was refused
 * and -1 on failure. If closing fails, the mark is put back.
 */
#include "common/decl/payments/payment_prints.h"
#include "common/fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/form_page.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "env/text/resource_dir.h"
#include "platform/keys.h"

using decl::Form;

namespace {

// Page templates of the plain forms.
enum : int { kPageOrdinary = 6201, kPageTax = 6202, kPageZus = 6203 };

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }

// The full field width is kept, blanks included, because codes such as DEK and IDD are cut at
// fixed positions. Value is the trimmed form for free text.
std::string Raw(const char* name) {
  DbfField* f = O(name);
  return f ? std::string(f4ptr(f), f4len(f)) : std::string();
}
std::string Value(const char* name) { return Trim(Raw(name)); }
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(EnvToUpper(static_cast<unsigned char>(c)));
  return s;
}
char Flag(const char* name) {
  std::string v = Raw(name);
  return v.empty() ? ' ' : v[0];
}
double Amount(const char* name) {
  DbfField* f = O(name);
  return f ? f4double(f) : 0;
}
// The blank goes in just between two non-empty parts, so a missing one leaves no stray space.
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}
// The form of payment: a blank reads as a transfer.
bool CashDeposit() { return Flag("ROW") == 'W'; }

// The amount with two decimals and a decimal comma, no thousands groups.
std::string AmountText(double amount) {
  char text[64];
  int n = MemPrintDoubleFmt(text, amount, 15, 2 | 0x20);
  std::string s(text, static_cast<std::size_t>(std::max(n, 0)));
  std::replace(s.begin(), s.end(), '.', ',');
  return Trim(s);
}

// The printer as the layouts tell it: 0 character output, 1 graphic
// portrait, 2 graphic landscape.
int Orientation() {
  // Character output is tested first, so the printer's orientation counts for graphic output
  // alone.
  if (PrnJobSettings.variantFlags & kVariantCharacter) return 0;
  return Printer.orientation == 2 ? 2 : 1;
}
bool NinePin() { return Printer.kind == kPrnEpson9 || Printer.kind == kPrnIbm9; }
bool KnownKind() { return Printer.kind >= 0 && Printer.kind <= 9; }

// The name (with the address by main option 34) over two rows.
void NameRows(Form& f, int row1, int row2, int col, int room, const char* n1, const char* n2, const char* a1,
              const char* a2, int stride = 1) {
  std::string name = Upper(Joined(Value(n1), Value(n2)));
  std::string address = Upper(Joined(Value(a1), Value(a2)));
  std::string first, second;
  // Both buffers hold one character more than the row for the terminator, and the result is cut
  // there.
  auto wrap = [&](const std::string& s) {
    std::string a(static_cast<std::size_t>(room) + 1, ' '), b(static_cast<std::size_t>(room) + 1, ' ');
    div_str(s.c_str(), static_cast<int>(s.size()), a.data(), room + 1, b.data(), room + 1, nullptr);
    first = a.substr(0, strnlen(a.c_str(), a.size()));
    second = b.substr(0, strnlen(b.c_str(), b.size()));
  };
  if (MainOptions.transferPrintAddresses == 'T') {
    // Name and address get a row each when both fit. If either is longer than the room, they are
    // joined and wrapped as one text, so the address may begin on the first row.
    if (static_cast<int>(name.size()) <= room && static_cast<int>(address.size()) <= room) {
      first = name;
      second = address;
    } else {
      wrap(Joined(name, address));
    }
  } else {
    wrap(name);
  }
  f.Put(row1, col, first, stride, false, room);
  f.Put(row2, col, second, stride, false, room);
}

// The account placement: the check digits into their box, the sort code
// into its own with main option 37, the rest after it; what does not fit
// continues on the next row.
void PlaceAccount(Form& f, int row, int checkCol, int restCol, int sortEnd, int boxEnd, const std::string& account) {
  // Example with columns 7, 11, 20 and 80: "12 10201234 ..." puts "12" at 7 and the rest at 11,
  // with 69 columns of room. With the split option "10201234" stands alone at 11, the separator
  // after it is dropped and the remainder starts at 20 with 60 columns.
  std::string rest = account;
  int col = checkCol;
  if (account.size() > 2 && (account[2] == ' ' || account[2] == '-')) {
    f.Put(row, checkCol, account.substr(0, 2));
    rest = account.substr(3);
    col = restCol;
  }
  // The column doubles as the sign that check digits were split off; an account without a
  // separator after its second character stays in one piece.
  if (MainOptions.transferSplitAccount == 'T' && col == restCol && rest.size() > 8) {
    f.Put(row, col, rest.substr(0, 8));
    rest = rest.substr(std::min<std::size_t>(rest.size(), 9));
    col = sortEnd;
  }
  int room = boxEnd - col;
  f.Put(row, col, rest, 1, false, room);
  if (static_cast<int>(rest.size()) > room) f.Put(row + 1, col, rest.substr(static_cast<std::size_t>(room)));
}

std::string Words(double amount, int width) {
  // The buffer starts zeroed because AmountInWordsToForm writes no terminator, and for a zero
  // amount writes nothing; the text then comes out empty.
  char line[256] = {};
  AmountInWordsToForm(line, amount, width, 2 | 16, 1);
  return Trim(std::string(line, strnlen(line, sizeof line)));
}

// The pass loop: the sequence once and again while the copies counter,
// decremented after each pass, was positive before.
template <typename Pass>
int PrintCopies(Pass pass) {
  // The counter gives the extra copies: 2 prints three times, 0 prints once, and it ends at -1
  // either way. A failed pass stops at once and leaves the counter as it was. Without an
  // environment there is a single pass.
  Environment* env = EnvCurrent();
  for (;;) {
    if (pass() != 0) return -1;
    int left = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = left - 1;
    if (left <= 0) return 0;
  }
}

int PrintRows(const Form& f, int first, int end) {
  return print_lines(f.text.c_str(), f.bold.c_str(), f.width, first, end, 0, -1);
}

// Preview (F2 prints); 1 when the user left it without printing.
int Preview(int preview, Form& f, const char* title) {
  if (!preview) return 0;
  // The preview gets the form's own buffers, so the grid on screen is the one printed afterwards.
  // Dates and part labels that a layout sets in its print loop are not in it yet.
  int key = edytuj_memory(f.text.data(), f.bold.data(), f.rows, f.width, title, 1, 1, 1);
  return key == kKeyF2 ? 0 : 1;
}

// This changes the field in the record buffer; PrintPaymentOrder can still restore the old mark
// when the job does not finish.
void Printed() {
  if (DbfField* f = O("DRU")) f4assign(f, "N");
}

int Refuse(unsigned id) {
  Uwaga(MSGID(id));
  return 1;
}

// ---- the plain ordinary order --------------------------------------------------------

void SetPartLabel(Form& f, int row, int col, const char* label) {
  f.Put(row, col, std::string(31, '-'), 1, true);
  f.Put(row, col, std::string(" ") + label + " ", 1, true);
}

void FillOrdinaryPlain(Form& f, int colOffset) {
  const int c = colOffset;
  NameRows(f, 2, 3, c + 6, 83, "NO1", "NO2", "AO1", "AO2");
  PlaceAccount(f, 5, c + 7, c + 11, c + 20, c + 80, Value("KNO"));
  double amount = Amount("KWO");
  // A zero amount leaves the box empty, so the form can be completed by hand.
  if (amount != 0) f.Put(7, c + 86, FramedAmountText(AmountText(amount)));
  bool cash = CashDeposit();
  f.Put(7, c + 50, cash ? "WPŁATA GOTÓWKOWA"_cp : "POLECENIE PRZELEWU");
  // The two letters for deposit and transfer are marked by overprinting the one that does not
  // apply with "=".
  f.Put(7, c + 71, cash ? "W" : "=");
  f.Put(7, c + 73, cash ? "=" : "P");
  f.Put(8, c + 11, cash ? std::string(" kwota słownie "_cp) + std::string(12, '-') : " nr rachunku zleceniodawcy ",
        1, true);
  // A cash deposit has no payer account, so the same row carries the amount in words.
  if (cash)
    f.Put(9, c + 12, Words(amount, 12));
  else
    PlaceAccount(f, 9, c + 7, c + 11, c + 20, c + 80, Value("KNZ"));
  NameRows(f, 12, 13, c + 6, 83, "NZ1", "NZ2", "AZ1", "AZ2");
  f.Put(15, c + 6, Joined(Value("TY1"), Value("TY2")), 1, false, 86);
}

int PrintPaymentOrderPlain(int preview) {
  Form f(24, 113);
  f.LoadTemplate(kPageOrdinary);
  FillOrdinaryPlain(f, 0);
  // Leaving the preview is not an error: the caller gets 0, and the order keeps its mark because
  // Printed is not reached.
  if (Preview(preview, f, PaymentKindName(Flag("ROW"), 0))) return 0;
  const std::string date = DateToForm(Raw("DAP").c_str());
  static const char* const kParts[] = {"odcinek dla odbiorcy", "odcinek dla zleceniodawcy",
                                       "odcinek dla banku odbiorcy", "odcinek dla banku zleceniodawcy"};
  int rc = PrintCopies([&]() {
    if (drukuj_top_margin() != 0) return -1;
    // Two parts means one sheet with the same form twice, without part labels or date. Otherwise
    // four labelled parts go out, two to a sheet, with the form feed after the second.
    if (MainOptions.transferFormParts == 2) {
      f.Put(21, 6, std::string(10, ' '));
      if (PrintRows(f, 0, f.rows) != 0 || PrintRows(f, 0, f.rows) != 0) return -1;
      return drukuj_form_feed();
    }
    for (int part = 0; part < 4; ++part) {
      SetPartLabel(f, 0, 74, kParts[part]);
      // The fourth part, for the payer's bank, carries the date. The others write ten blanks over
      // that place, as the same grid is used again and a further copy would otherwise show the
      // date left by the previous one.
      f.Put(21, 6, part == 3 ? date : std::string(10, ' '));
      if (PrintRows(f, 0, f.rows) != 0) return -1;
      if (part == 1 && drukuj_form_feed() != 0) return -1;
    }
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

// ---- the plain tax order ----------------------------------------------------------------

std::string Identifier(int room) {
  std::string id = Value("NRD");
  if (Flag("IDD") == 'N') {
    std::string digits;
    for (char ch : id)
      if (ch >= '0' && ch <= '9') digits += ch;
    id = digits;
  } else {
    id = Upper(id);
  }
  if (room > 0 && static_cast<int>(id.size()) > room) id.resize(static_cast<std::size_t>(room));
  return id;
}

void FillTaxPlain(Form& f, int c) {
  NameRows(f, 2, 3, c + 6, 83, "NO1", "NO2", "", "");
  f.Put(5, c + 7, GroupAccountDigits(Value("KNO").c_str()), 1, false, 74);
  double amount = Amount("KWO");
  if (amount != 0) f.Put(7, c + 86, FramedAmountText(AmountText(amount)));
  bool cash = CashDeposit();
  f.Put(7, c + (cash ? 73 : 70), "X");
  f.Put(8, c + 11, cash ? std::string(" kwota słownie "_cp) + std::string(12, '-') : " nr rachunku zleceniodawcy ",
        1, true);
  if (cash)
    f.Put(9, c + 12, Words(amount, 12));
  else
    f.Put(9, c + 7, GroupAccountDigits(Value("KNZ").c_str()), 1, false, 74);
  NameRows(f, 12, 13, c + 6, 83, "NZ1", "NZ2", "AZ1", "AZ2");
  f.Put(15, c + 6, Identifier(32));
  f.Put(15, c + 43, Raw("IDD").substr(0, 1));
  // DEK is split into year, period letter, period number and the two characters after it: "24M03"
  // fills "24", "M" and "03" and leaves the last box blank.
  const std::string dek = Raw("DEK");
  f.Put(15, c + 48, dek.substr(0, 2));
  f.Put(15, c + 51, dek.substr(2, 1));
  f.Put(15, c + 53, dek.substr(3, 2));
  f.Put(15, c + 56, dek.substr(5, 2));
  f.Put(15, c + 68, Value("SYP"));
  f.Put(17, c + 6, Value("IZO"));
}

int PrintTaxPaymentOrderPlain(int preview) {
  Form f(26, 113);
  f.LoadTemplate(kPageTax);
  FillTaxPlain(f, 0);
  if (Preview(preview, f, PaymentKindName(Flag("ROW"), 0))) return 0;
  const std::string date = DateToForm(Raw("DAP").c_str());
  const bool four = MainOptions.taxTransferFormParts == 4;
  static const char* const kParts[] = {"odcinek dla odbiorcy", "odcinek dla zleceniodawcy",
                                       "odcinek dla banku odbiorcy", "odcinek dla banku zleceniodawcy"};
  int rc = PrintCopies([&]() {
    if (drukuj_top_margin() != 0) return -1;
    for (int part = 0; part < (four ? 4 : 2); ++part) {
      SetPartLabel(f, 0, 74, kParts[part]);
      // The date belongs to the two bank parts, so the two-part print has none.
      f.Put(23, 6, part >= 2 ? date : std::string(10, ' '));
      if (PrintRows(f, 0, f.rows) != 0) return -1;
      if (part == 1 && four && drukuj_form_feed() != 0) return -1;
    }
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

// ---- the plain ZUS order ----------------------------------------------------------------

std::string Zeros(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '0');
  return s;
}

int PrintZusPaymentOrderPlain(int preview) {
  Form f(30, 105);
  f.LoadTemplate(kPageZus);
  const int s3 = 3;
  // Separators are dropped here altogether, also the one after the check digits, because each
  // character goes into a box of its own, three columns apart.
  std::string account;
  for (char ch : Value("KNO"))
    if (ch != ' ' && ch != '-') account += ch;
  f.Put(6, 4, account, s3, false, 32);
  char amount[16];
  // The amount is set to the right in twelve boxes and the free ones are filled with hyphens:
  // 1234,50 becomes "-----1234,50".
  std::snprintf(amount, sizeof amount, "%12s", AmountText(Amount("KWO")).c_str());
  std::string boxed(amount);
  std::replace(boxed.begin(), boxed.end(), ' ', '-');
  f.Put(8, 4, boxed, s3);
  f.Put(8, 52, "PLN", s3);
  if (CashDeposit())
    f.Put(10, 4, Words(Amount("KWO"), 12), 1, false, 96);
  else {
    std::string payer;
    for (char ch : Value("KNZ"))
      if (ch != ' ' && ch != '-') payer += ch;
    f.Put(10, 4, payer, s3, false, 32);
  }
  std::string name = Upper(Joined(Value("NZ1"), Value("NZ2")));
  // Twenty-eight bytes hold 27 characters and the terminator, which matches the 27 boxes of a name
  // row.
  std::string a(28, ' '), b(28, ' ');
  div_str(name.c_str(), static_cast<int>(name.size()), a.data(), 28, b.data(), 28, nullptr);
  f.Put(12, 4, a.substr(0, strnlen(a.c_str(), 28)), s3, false, 27);
  f.Put(13, 4, b.substr(0, strnlen(b.c_str(), 28)), s3, false, 27);
  std::string nip;
  for (char ch : Value("NIP"))
    if (ch >= '0' && ch <= '9') nip += ch;
  f.Put(15, 4, nip, s3);
  f.Put(17, 5, Raw("IDD").substr(0, 1));
  f.Put(17, 16, Upper(Value("NRD")), s3, false, 28);
  f.Put(19, 5, Raw("TWP").substr(0, 1));
  const std::string dek = Raw("DEK");  // CCYYMMNN: printed month, year, number
  // 20240301 prints as 03202401.
  f.Put(19, 16, Zeros(dek.substr(4, 2) + dek.substr(0, 4) + dek.substr(6, 2)), s3);
  f.Put(19, 52, Upper(Value("IZO")), 2, false, 24);
  if (Preview(preview, f, "Przelew dla ZUS")) return 0;
  int rc = PrintCopies([&]() {
    // Both parts share one sheet; the second is printed without the form's last row.
    if (drukuj_top_margin() != 0 || PrintRows(f, 0, 30) != 0 || PrintRows(f, 0, 29) != 0) return -1;
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

// ---- the pre-printed forms -----------------------------------------------------------------

// One part of a pre-printed ordinary or tax form: 19 rows of values.
Form Block(int width, int stride, bool tax) {
  Form b(19, width);
  // The width counts columns and the room counts characters: with a stride of 2, 54 columns hold
  // 27 characters, one for each box.
  const int room = width / stride;
  const bool character = Orientation() == 0;
  NameRows(b, 0, 2, 0, room, "NO1", "NO2", tax ? "" : "AO1", tax ? "" : "AO2", stride);
  std::string account = tax ? GroupAccountDigits(Value("KNO").c_str()) : Value("KNO");
  if (stride == 2) {
    char stripped[80] = {};
    std::snprintf(stripped, sizeof stripped, "%s", Value("KNO").c_str());
    // Blanks inside the account would use up boxes, so they are removed, except the separator
    // after the check digits, which is what the prefix test looks for.
    StripAccountSeparators(stripped);
    std::string s(stripped);
    bool prefix = s.size() > 2 && (s[2] == ' ' || s[2] == '-');
    if (prefix) {
      // The check digits take columns 0 and 2, so the rest starts at column 4, the third box, and
      // has (54 - 4) / 2 = 25 boxes when the width is 54. The separator itself is not printed.
      b.Put(4, 0, s.substr(0, 2), stride);
      b.Put(4, 4, s.substr(3), stride, false, (width - 4) / stride);
    } else {
      b.Put(4, 0, s, stride, false, room);
    }
  } else {
    b.Put(4, 0, account, 1, false, room);
  }
  double amount = Amount("KWO");
  std::string framed = FramedAmountText(AmountText(amount));
  if (tax && !character) framed = "**" + framed;
  // Character output puts the amount and the cross one column further left than graphic output.
  // Unlike the plain forms, a zero amount is printed here.
  b.Put(6, (character ? 29 : 30), framed, stride == 2 ? 1 : 1);
  const bool cash = CashDeposit();
  b.Put(6, cash ? (character ? 17 : 18) : (character ? 15 : 16), "X");
  if (cash)
    b.Put(8, 0, Words(amount, 12), 1, false, room);
  else
    b.Put(8, 0, tax ? GroupAccountDigits(Value("KNZ").c_str()) : Value("KNZ"), stride, false, room);
  NameRows(b, 10, 12, 0, room, "NZ1", "NZ2", "AZ1", "AZ2", stride);
  if (tax) {
    // The second argument of Put is a column, so box numbers are multiplied by the stride: the
    // identifier fills boxes 0 to 13 and its type stands in box 15.
    b.Put(14, 0, Identifier(14), stride);
    b.Put(14, 15 * stride, Raw("IDD").substr(0, 1), stride);
    b.Put(16, 0, Raw("DEK").substr(0, 7), stride);
    b.Put(16, 8 * stride, Value("SYP"), stride);
    b.Put(17, 0, Value("IZO"), stride, false, room);
  } else {
    std::string title = Joined(Value("TY1"), Value("TY2"));
    // The title is wrapped by the number of boxes, not columns, and continues two rows lower.
    std::string a(static_cast<std::size_t>(room) + 1, ' '), c(static_cast<std::size_t>(room) + 1, ' ');
    div_str(title.c_str(), static_cast<int>(title.size()), a.data(), room + 1, c.data(), room + 1, nullptr);
    b.Put(14, 0, a.substr(0, strnlen(a.c_str(), a.size())), stride);
    b.Put(16, 0, c.substr(0, strnlen(c.c_str(), c.size())), stride);
  }
  return b;
}

// This writes the block's last row, 18, which PrintParts fills just in the copy that is to be
// dated.
void BlockDate(Form& b, int stride) { b.Put(18, 0, DateToForm(Raw("DAP").c_str()), stride); }

// Prints parts of `block` at the given places of one page; the last part
// carries the date.
int PrintParts(int preview, Form block, int pageWidth, const std::vector<std::pair<int, int>>& places, int stride,
               const char* title) {
  int rows = 0;
  // The page is as tall as its lowest part: parts at rows 0 and 25 with 19 rows each give 44 rows.
  for (const auto& p : places) rows = std::max(rows, p.first + block.rows);
  Form page(rows, pageWidth);
  Form dated = block;
  BlockDate(dated, stride);
  // The order of the places matters, as the last one receives the dated copy. With a single place
  // that part carries the date.
  for (std::size_t i = 0; i < places.size(); ++i)
    page.Paste(i + 1 == places.size() ? dated : block, places[i].first, places[i].second);
  if (Preview(preview, page, title)) return 0;
  int rc = PrintCopies([&]() {
    if (drukuj_top_margin() != 0 || PrintRows(page, 0, page.rows) != 0) return -1;
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

// Row by row, so the bottom right part is last and gets the date.
std::vector<std::pair<int, int>> FourParts(int secondColumn) {
  return {{0, 0}, {0, secondColumn}, {25, 0}, {25, secondColumn}};
}

int PrintPaymentOrderOnForm2(int preview) {
  const int o = Orientation();
  if (o == 2) return Refuse(kMsgLandscapeRefused);
  // On these printer kinds the two-part form needs graphic output. The answer is 1, the same as
  // for other refused setups.
  if (o == 0 && (Printer.kind == kPrnEpson24 || Printer.kind == kPrnIbm24 || Printer.kind == kPrnIbmPro)) {
    MessageWindow(0, MSGID(kMsgCharacterRefused), MSGID(kMsgForPrinterKind), nullptr);
    return 1;
  }
  // Separate boxes need graphic output; character output keeps the characters together and a fixed
  // 54 columns.
  const int stride = MainOptions.transferSeparateBoxes == 'T' && o != 0 ? 2 : 1;
  const int width = o == 0 ? 54 : MainOptions.transferLineLength * stride;
  return PrintParts(preview, Block(width, stride, false), 58, {{0, 0}, {25, 0}}, stride,
                    PaymentKindName(Flag("ROW"), 1));
}

int PrintPaymentOrderOnForm(int preview) {
  const int o = Orientation();
  if (o == 1) return Refuse(kMsgPortraitRefused);
  const int stride = MainOptions.transferSeparateBoxes == 'T' && o != 0 ? 2 : 1;
  const int width = o == 0 ? 54 : MainOptions.transferLineLength * stride;
  Form block = Block(width, stride, false);
  const char* title = PaymentKindName(Flag("ROW"), 1);
  // Four parts need landscape or wide paper; otherwise one part is printed on the sheet. The
  // second column depends on the print head and on the output mode.
  if (o == 2 || Printer.widePaper)
    return PrintParts(preview, block, 116, FourParts(NinePin() ? 57 : (o == 0 ? 59 : 60)), stride, title);
  return PrintParts(preview, block, 116, {{0, 0}}, stride, title);
}

int PrintTaxPaymentOrderOnForm(int preview) {
  const int o = Orientation();
  if (o != 0 && !KnownKind()) {
    MessageWindow(0, MSGID(kMsgGraphicRefused), MSGID(kMsgForPrinterKind), nullptr);
    return 1;
  }
  const int width = o == 0 ? 54 : MainOptions.taxTransferLineLength;
  Form block = Block(width, 1, true);
  const char* title = PaymentKindName(Flag("ROW"), 1);
  if (o == 2 || Printer.widePaper)
    return PrintParts(preview, block, 116, FourParts(NinePin() ? 57 : 59), 1, title);
  return PrintParts(preview, block, 116, {{0, 0}}, 1, title);
}

int PrintTaxPaymentOrderOnFormBoxes(int preview) {
  // Writing into separate boxes is offered here for graphic landscape alone, and not on nine-pin
  // or unknown printer kinds.
  if (Orientation() != 2) return Refuse(kMsgOnlyGraphic);
  if (NinePin() || !KnownKind()) return Refuse(kMsgNinePinRefused);
  const int width = MainOptions.taxTransferLineLength * 2;
  return PrintParts(preview, Block(width, 2, true), 119, FourParts(60), 2, PaymentKindName(Flag("ROW"), 1));
}

int PrintTaxPaymentOrderOnFormPortrait(int preview) {
  // The layout is fixed at 27 boxes two columns apart, whatever the options for line length and
  // boxes say.
  Form block = Block(54, 2, true);
  return PrintParts(preview, block, 66, {{0, 0}, {25, 0}}, 2, PaymentKindName(Flag("ROW"), 1));
}

int PrintZusPaymentOrderOnForm(int preview) {
  if (Orientation() != 1) return Refuse(kMsgOnlyPortrait);
  Form b(13, 54);
  const std::string kno = Value("KNO");
  b.Put(0, 0, kno.substr(0, 2), 2);
  // From the payee's account just the check digits and the 22nd character are written; a shorter
  // account leaves that second place empty.
  if (kno.size() >= 22) b.Put(0, 44, kno.substr(21, 1));
  char amount[16];
  std::snprintf(amount, sizeof amount, "%12s", AmountText(Amount("KWO")).c_str());
  std::string boxed(amount);
  std::replace(boxed.begin(), boxed.end(), ' ', '-');
  b.Put(2, 0, boxed, 2);
  if (CashDeposit()) b.Put(4, 0, Words(Amount("KWO"), 12), 1, false, 54);
  std::string name = Upper(Joined(Value("NZ1"), Value("NZ2")));
  std::string a(28, ' '), c(28, ' ');
  div_str(name.c_str(), static_cast<int>(name.size()), a.data(), 28, c.data(), 28, nullptr);
  b.Put(6, 0, a.substr(0, strnlen(a.c_str(), 28)), 2, false, 27);
  b.Put(7, 0, c.substr(0, strnlen(c.c_str(), 28)), 2, false, 27);
  std::string nip;
  for (char ch : Value("NIP"))
    if (ch >= '0' && ch <= '9') nip += ch;
  b.Put(9, 0, nip, 2);
  b.Put(9, 22, Raw("IDD").substr(0, 1));
  b.Put(10, 0, Upper(Value("NRD")), 2, false, 14);
  const std::string dek = Raw("DEK");
  b.Put(12, 0, Raw("TWP").substr(0, 1));
  // The order differs from the plain form: 20240301 prints as 01032024, that is number, month,
  // year.
  b.Put(12, 4, Zeros(dek.substr(6, 2) + dek.substr(4, 2) + dek.substr(0, 4)), 2);
  b.Put(12, 26, Value("IZO").substr(0, 15), 1);
  Form page(38, 66);
  // Both parts are the same block, 25 rows apart, which with 13 rows each gives the page height of
  // 38.
  page.Paste(b, 0, 0);
  page.Paste(b, 25, 0);
  if (Preview(preview, page, CashDeposit() ? "Wpłata ZUS oryg."_cp : "Przelew ZUS oryg.")) return 0;
  int rc = PrintCopies([&]() {
    if (drukuj_top_margin() != 0 || PrintRows(page, 0, page.rows) != 0) return -1;
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

// ---- the plain landscape forms and the VAT order -------------------------------------------

// Two forms side by side on a landscape sheet: the ordinary order twice
// for the payee and then twice for the payer (the date on the right), the
// tax order for the payee and the payer or, with four parts, for the payee
// and its bank and then for the payer and its bank (the dates on the second
// pass).
int PrintSideBySide(int preview, int templateId, int width, int half, bool tax) {
  Form one(tax ? 26 : 24, 113);
  one.LoadTemplate(templateId);
  if (tax)
    FillTaxPlain(one, 0);
  else
    FillOrdinaryPlain(one, 0);
  // The form is filled once and pasted twice, so the halves differ just in the label and date that
  // are set for each pass.
  Form f(one.rows, width);
  f.Paste(one, 0, 0);
  f.Paste(one, 0, half);
  if (Preview(preview, f, PaymentKindName(Flag("ROW"), 0))) return 0;
  const int dateRow = tax ? 23 : 21;
  const std::string date = DateToForm(Raw("DAP").c_str());
  const bool four = tax && MainOptions.taxTransferFormParts == 4;
  // One entry is one sheet, with its own top margin and form feed, so an ordinary order takes two
  // sheets and a two-part tax order takes one.
  struct Pass {
    const char* left;
    const char* right;
    bool dated;
  };
  std::vector<Pass> passes;
  if (!tax)
    passes = {{"odcinek dla odbiorcy", "odcinek dla odbiorcy", false},
              {"odcinek dla zleceniodawcy", "odcinek dla zleceniodawcy", true}};
  else if (four)
    passes = {{"odcinek dla odbiorcy", "odcinek dla banku odbiorcy", false},
              {"odcinek dla zleceniodawcy", "odcinek dla banku zleceniodawcy", true}};
  else
    passes = {{"odcinek dla odbiorcy", "odcinek dla zleceniodawcy", false}};
  int rc = PrintCopies([&]() {
    for (const Pass& p : passes) {
      SetPartLabel(f, 0, 60, p.left);
      SetPartLabel(f, 0, half + 60, p.right);
      // The date place is written on each pass, with blanks when undated, because the grid is used
      // again by the next pass and the next copy. The tax order has a date in both halves.
      f.Put(dateRow, half + 6, p.dated ? date : std::string(10, ' '));
      if (tax) f.Put(dateRow, 6, p.dated ? date : std::string(10, ' '));
      if (drukuj_top_margin() != 0 || PrintRows(f, 0, f.rows) != 0 || drukuj_form_feed() != 0) return -1;
    }
    return 0;
  });
  if (rc == 0) Printed();
  return rc;
}

int PrintPaymentOrderVat(int preview) {
  Form f(24, 113);
  // The template of the ordinary order is used again; the row of the amount is overwritten with
  // the gross amount from KWO and the tax from RE2.
  f.LoadTemplate(kPageOrdinary);
  NameRows(f, 2, 3, 6, 60, "NO1", "NO2", "AO1", "AO2");
  f.Put(3, 68, "NIP: " + Value("NIP"), 1, true);
  PlaceAccount(f, 5, 7, 11, 20, 80, Value("KNO"));
  f.Put(7, 6, "kwota brutto:", 1, true);
  f.Put(7, 20, AmountText(Amount("KWO")));
  f.Put(7, 34, "kwota podatku:", 1, true);
  f.Put(7, 49, AmountText(Amount("RE2")));
  f.Put(7, 62, "PLN", 1, true);
  f.Put(7, 86, "POLECENIE PRZELEWU VAT");
  PlaceAccount(f, 9, 7, 11, 20, 80, Value("KNZ"));
  NameRows(f, 12, 13, 6, 83, "NZ1", "NZ2", "AZ1", "AZ2");
  f.Put(14, 6, " nr faktury ", 1, true);
  f.Put(15, 6, Joined(Value("TY1"), Value("TY2")), 1, false, 86);
  if (Preview(preview, f, PaymentKindName(Flag("ROW"), 0))) return 0;
  int rc = PrintCopies([&]() {
    // Two equal parts go on one sheet, without labels or date.
    if (drukuj_top_margin() != 0 || PrintRows(f, 0, f.rows) != 0 || PrintRows(f, 0, f.rows) != 0) return -1;
    return drukuj_form_feed();
  });
  if (rc == 0) Printed();
  return rc;
}

}  // namespace

// ---- interfaces --------------------------------------------------------------------------

const char* PaymentKindName(char form, int prePrinted) {
  // Blank and zero count as a transfer, which agrees with CashDeposit; any other letter is named a
  // deposit.
  if (form == 'P' || form == ' ' || form == 0)
    return prePrinted ? "Przelew oryg." : "Przelew";
  return prePrinted ? "Wpłata oryg."_cp : "Wpłata"_cp;
}

int InitPaymentOrderPrint(int kind) {
  struct KindInfo {
    const char* formName;
    const char* plainName;
    const char* word;
    char MainOptionsRecord::*prePrinted;
  };
  // The rows follow the order kinds 1 to 4 and are read at kind - 1. The member pointer names the
  // option that switches to the pre-printed form; VAT has none, so it stays on its plain layout.
  static const KindInfo kKinds[] = {
      {"PRO", "PRG", "ZWYKŁY"_cp, &MainOptionsRecord::transferPrePrintedForms},
      {"ZUO", "ZUG", "ZUS", &MainOptionsRecord::zusTransferPrePrintedForms},
      {"POO", "POG", "PODATEK", &MainOptionsRecord::taxTransferPrePrintedForms},
      {"PRV", "PRV", "VAT", nullptr},
  };
  DbfTable* table = TransferOrdersBinding.table;
  // An unknown kind still opens a printer under the plain name and without a title, but
  // PrintPaymentOrderByKind then answers -1.
  if (kind < 1 || kind > 4) return init_prn(table, "PRG", nullptr, 113, 2048) == 0 ? 0 : -1;
  const KindInfo& k = kKinds[kind - 1];
  const bool onForm = k.prePrinted && MainOptions.*k.prePrinted == 'T';
  char form = Flag("ROW");
  char title[80];
  std::snprintf(title, sizeof title, "%s - %s", PaymentKindName(form, onForm), k.word);
  return init_prn(table, onForm ? k.formName : k.plainName, title, 113, onForm ? 2052 : 2048) == 0 ? 0 : -1;
}

int PrintPaymentOrderByKind(int preview, int kind) {
  // Orientation is read after the printer was opened, so the layout follows the settings of this
  // job.
  const int o = Orientation();
  switch (kind) {
    case 1:
      if (MainOptions.transferPrePrintedForms == 'T')
        return MainOptions.transferFormParts == 2 ? PrintPaymentOrderOnForm2(preview) : PrintPaymentOrderOnForm(preview);
      return o == 2 ? PrintSideBySide(preview, kPageOrdinary, 177, 87, false) : PrintPaymentOrderPlain(preview);
    case 2:
      return MainOptions.zusTransferPrePrintedForms == 'T' ? PrintZusPaymentOrderOnForm(preview)
                                                           : PrintZusPaymentOrderPlain(preview);
    case 3:
      if (MainOptions.taxTransferPrePrintedForms == 'T') {
        // Portrait comes before the option for separate boxes, so on a portrait sheet that option
        // has no effect.
        if (o == 1) return PrintTaxPaymentOrderOnFormPortrait(preview);
        if (MainOptions.taxTransferSeparateBoxes == 'T') return PrintTaxPaymentOrderOnFormBoxes(preview);
        return PrintTaxPaymentOrderOnForm(preview);
      }
      return o == 2 ? PrintSideBySide(preview, kPageTax, 181, 89, true) : PrintTaxPaymentOrderPlain(preview);
    case 4: return PrintPaymentOrderVat(preview);
    default: return -1;
  }
}

int EndPaymentOrderPrint() {
  // A job broken off with Esc is dropped whole: none of it was printed.
  const bool brokenOff = PrnCancelled() != 0;
  return deinit_prn() == 0 && !brokenOff ? 0 : -1;
}

int PrintPaymentOrder() {
  // Esc at the question ends with 0 before a printer is opened.
  if (Pytanie(MSGID(kMsgStartPrint)) == kKeyEsc) return 0;
  int kind = static_cast<int>(BoundField(&TransferOrdersBinding, "TYP") ? f4long(O("TYP")) : 1);
  // With this option a tax order is printed as an ordinary one, and the printer settings and
  // pre-printed option are then those of the ordinary order too.
  if (kind == 3 && MainOptions.taxTransferAsOrdinary == 'T') kind = 1;
  DbfField* dru = O("DRU");
  // The mark is saved before printing because the layout changes it as soon as its pages are
  // handed over, while the end of the job can still fail.
  const std::string mark = dru ? std::string(f4ptr(dru), f4len(dru)) : std::string();
  int rc = -1;
  if (InitPaymentOrderPrint(kind) == 0) rc = PrintPaymentOrderByKind(1, kind);
  // A job that did not reach the printer printed nothing: the order keeps
  // the mark it had.
  if (EndPaymentOrderPrint() != 0) {
    if (rc == 0 && dru) f4assign(dru, mark.c_str());
    rc = -1;
  }
  return rc;
}

// Characters are written at every stride-th place and the gaps are left alone: "AB" with stride 3
// writes places 0 and 3 and returns 6. No terminator is added, so the caller prepares the
// destination and makes it long enough.
int FormCopySpaced(char* destination, const char* text, char blank, int stride) {
  if (!destination || !text) return 0;
  if (stride < 1) stride = 1;
  int n = 0;
  for (; text[n]; ++n) destination[n * stride] = text[n] == ' ' ? blank : text[n];
  return n * stride;
}

void AmountInWordsToForm(char* destination, double amount, int width, unsigned format, int stride) {
  if (!destination) return;
  // The low four bits give the number of decimals and 16 suppresses a zero amount. The test uses
  // the rounded value, so 0.004 with two decimals also counts as zero.
  if ((format & 16) && ROUND(amount, static_cast<int>(format & 15)) == 0) return;
  char digits[64] = {};
  int n = MemPrintDoubleFmt(digits, amount, width, (format & 15) | 0x20);
  // The clamp keeps the terminator inside the buffer whatever length is returned.
  digits[std::clamp(n, 0, 63)] = 0;
  char words[256] = {};
  slownie_3(digits, words, static_cast<int>(std::strlen(digits)), "PLN", sizeof words);
  FormCopySpaced(destination, words, ' ', stride);
}

std::string DateToForm(const char* date) {
  // At most eight characters are read, because field data need not end with a null. The result has
  // ten characters in both cases, so a blank date wipes an earlier one off the form.
  std::string d = date ? std::string(date, strnlen(date, 8)) : std::string();
  if (Trim(d).empty() || d.size() < 8) return std::string(10, ' ');
  return d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(0, 4);
}

std::string FramedAmountText(const std::string& text) {
  const char c = MainOptions.transferAmountFrameChar;
  // With "*" and a count of 2, "1234,50" becomes "**1234,50**". More than 20 characters on a side
  // are cut to 20, and a negative count means no frame.
  const int count = std::clamp(MainOptions.transferAmountFrameCount, 0, 20);
  if (!c || c == ' ' || count == 0) return text;
  std::string frame(static_cast<std::size_t>(count), c);
  return frame + text + frame;
}

std::string GroupAccountDigits(const char* text) {
  std::string s = text ? text : "";
  std::string out;
  std::size_t i = 0;
  if (s.size() > 2 && (s[2] == ' ' || s[2] == '-')) {
    // The first two digits and their separator are kept as they are, and groups of four are
    // counted after them: "12-3456789012" becomes "12-3456 7890 12".
    out = s.substr(0, 3);
    i = 3;
  }
  int inGroup = 0;
  for (; i < s.size(); ++i) {
    if (s[i] == ' ' || s[i] == '-') continue;
    // The blank is added before the fifth digit, not after the fourth, so a full last group leaves
    // none at the end.
    if (inGroup == 4) {
      out += ' ';
      inGroup = 0;
    }
    out += s[i];
    ++inGroup;
  }
  if (out.size() > 64) out.resize(64);
  return out;
}

void StripAccountSeparators(char* text) {
  if (!text) return;
  std::size_t n = std::strlen(text), from = 0, to = 0;
  // The text is closed up in place, which works because the writing position never passes the
  // reading one. "12 3456 7890" becomes "12 34567890"; Block relies on that first separator.
  if (n > 2 && (text[2] == ' ' || text[2] == '-')) from = to = 3;
  for (; from < n; ++from)
    if (text[from] != ' ' && text[from] != '-') text[to++] = text[from];
  text[to] = 0;
}
