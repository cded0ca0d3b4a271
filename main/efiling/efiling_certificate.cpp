// The certificate and the authorisation data of the register's rows.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/efiling/efiling_certificate.h"
#include "main/efiling/kit_binding.h"
#include "main/efiling/register_row.h"

namespace {

constexpr unsigned kMsgRemember = 86, kMsgFetchNew = 87, kMsgToday = 88, kMsgExpired = 89, kMsgTomorrow = 90,
                   kMsgInDays = 91;
constexpr unsigned kMsgBadNipOrPesel = 20021;  // "Błędny NIP lub PESEL !"
constexpr long kDay1981 = 2444606;             // 1 January 1981
constexpr unsigned kSiteRowFolder = 961;

// The labels of the authorisation window by the row's year: the amount line
// and the two lines naming the boxes of the annual returns.
struct AmountLabels {
  // The last row year the entry serves. The entries must stay in rising order, because the search
  // takes the first one that is not below the year; 9999 catches all later years up to it.
  int lastYear;
  const char *amount, *boxes1, *boxes2;
};
const AmountLabels kAmountLabels[] = {
    {2021, "kwota przychodu za 2020", "  PIT-28(23)  - poz. 46     PIT-36L(17) - poz. 22",
     "  PIT-36(28)  - poz. 120    PIT-37(27)  - poz. 69"},
    {2022, "kwota przychodu za 2021", "  PIT-28(24) - poz. 50     PIT-36L(18) - poz. 21",
     "  PIT-36(29) - poz. 125    PIT-37(28)  - poz. 72"},
    {2023, "kwota przychodu za 2022", "  PIT-28(25) - poz. 62     PIT-36L(19) - poz. 28",
     "  PIT-36(30) - poz. 147    PIT-37 (29) - poz. 83"},
    {9999, "kwota przychodu za 2023", "  PIT-28(26) - poz. 62     PIT-36L(20) - poz. 28",
     "  PIT-36(31) - poz. 131    PIT-37 (30) - poz. 83"},
};

void ReportFailure(int jpk, const char* path) {
  if (jpk)
    ReportJpkKitError(RegisterKitContext(), path, 0);
  else
    ReportKitError(RegisterKitContext(), path, 0);
}

// InfoCert into the register's record; 1 on success.
int ReadCertificate() {
  EFilingKitBlock& block = EFilingRegister->kit;
  EFilingKitEntries& kit = RegisterKit();
  // Both records are cleared before the call, so a failed read doesn't leave the previous
  // certificate's data or error behind. A missing kit entry gives 0, like a failed call.
  std::memset(&block.context, 0, sizeof block.context);
  std::memset(&block.certificate, 0, sizeof block.certificate);
  if (auto fn = KitEntry(kit, kit.certificateInfo, "InfoCert", &block.context))
    return fn(block.certificatePath, &block.certificate, &block.context) ? 1 : 0;
  return 0;
}

void ValidityWarning(const char* head) {
  MessageWindow(kMwWarning, head, " ", MSGID(kMsgRemember), MSGID(kMsgFetchNew), " ", nullptr);
}

// Copies the field at its full length, blanks included, because the field's text is taken by
// length and not by a NUL. The copy is what the window edits.
std::string FieldBuffer(EFilingField f) {
  DbfField* field = RegisterField(f);
  return std::string(f4ptr(field), f4len(field));
}

}  // namespace

// The outcome is told only by a message; the result is 0 on success and on failure alike.
int FetchCertificate(int jpk) {
  EFilingKitBlock& block = EFilingRegister->kit;
  EFilingKitEntries& kit = RegisterKit();
  std::memset(&block.context, 0, sizeof block.context);
  int ok = 0;
  if (auto fn = KitEntry(kit, kit.fetchCertificate, "PobierzCert", &block.context))
    ok = fn(block.certificatePath, &block.context);
  if (!ok)
    ReportFailure(jpk, block.certificatePath);
  else
    Informacja("Pobrano certyfikat.");
  return 0;
}

// Reads the certificate afresh at each call and shows it until a key is pressed. When the reading
// fails, only the error is reported and no window opens.
int ShowCertificateInfo(int jpk) {
  EFilingKitBlock& block = EFilingRegister->kit;
  if (!ReadCertificate()) {
    ReportFailure(jpk, block.certificatePath);
    return 0;
  }
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(8, 1, 14, 78, "Informacje o certyfikacie");
  if (window < 0) return 0;
  w4activate(window);
  w4(2, 1, "data ważności:"_cp);
  w4(4, 1, "właściciel:"_cp);
  w4(7, 1, "wystawca:");
  w4(10, 1, "identyfikator:");
  w4(2, 16, KitText(block.certificate.validTo, sizeof block.certificate.validTo).c_str());
  struct Text {
    const char* text;
    int size, row;
  };
  const Text texts[] = {{block.certificate.owner, 151, 4},
                        {block.certificate.issuer, 151, 7},
                        {block.certificate.identifier, 151, 10}};
  // Each text is split into three lines of 60 characters, the 61st place being for the NUL. The
  // owner takes rows 4 to 6, the issuer 7 to 9 and the identifier 10 to 12.
  for (const Text& t : texts) {
    std::string value = KitText(t.text, t.size);
    char lines[3][61];
    div_str(value.c_str(), static_cast<int>(value.size()), lines[0], 61, lines[1], 61, lines[2], 61, nullptr);
    for (int i = 0; i < 3; ++i) w4num_att(t.row + i, 16, lines[i], 60, 31);
  }
  g4char();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return 0;
}

// Gives 1 while the moment lies ahead, 0 once it has come, and -1 when the text can't be read as a
// date and time.
int CertificateStillValid(const char* validity) {
  short y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // All six numbers are required: "2025-03-01 12:00:00" is read, while "2025-03-01" alone gives
  // -1.
  if (!validity || std::sscanf(validity, "%hd-%hd-%hd %hd:%hd:%hd", &y, &mo, &d, &h, &mi, &s) != 6) return -1;
  char date[24];
  std::snprintf(date, sizeof date, "%04d%02d%02d", y, mo, d);
  // The ranges are checked here because mktime would accept 30 February or hour 25 and carry the
  // excess over into the next days.
  if (date4long(date) <= 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return -1;
  std::tm moment{};
  moment.tm_year = y - 1900;
  moment.tm_mon = mo - 1;
  moment.tm_mday = d;
  moment.tm_hour = h;
  moment.tm_min = mi;
  moment.tm_sec = s;
  // The text is taken as local time; -1 leaves it to the C library to find out whether daylight
  // saving applies on that day.
  moment.tm_isdst = -1;
  std::time_t end = std::mktime(&moment);
  return std::time(nullptr) < end ? 1 : 0;
}

// Only warns: every way out returns 0, and a certificate that can't be read passes without a
// message. Whole days are compared with the working date, not with the clock as in
// CertificateStillValid.
int CheckCertificateOnOpen(int) {
  if (!ReadCertificate()) return 0;
  EFilingKitBlock& block = EFilingRegister->kit;
  // Digits alone are kept, so "2025-03-01 12:00:00" becomes "20250301120000" and its first eight
  // are the date.
  std::string digits = NipDigitsOfText(KitText(block.certificate.validTo, sizeof block.certificate.validTo).c_str());
  if (digits.size() < 8) return 0;
  long valid = date4long(digits.substr(0, 8).c_str());
  long today = date4long(EnvCurrent()->workingDate);
  if (valid <= 0 || today <= 0) return 0;
  // With a working date of 1 March, an end on 8 March gives 7 and a warning; 9 March gives 8 and
  // silence.
  long left = valid - today;
  if (left == 0)
    ValidityWarning(MSGID(kMsgToday));
  else if (left < 0 && valid > kDay1981)
    ValidityWarning(MSGID(kMsgExpired));
  else if (left == 1)
    ValidityWarning(MSGID(kMsgTomorrow));
  else if (left >= 2 && left <= 7) {
    std::string head = PrintfQStr(MSGID(kMsgInDays), static_cast<int>(left));
    ValidityWarning(head.c_str());
  }
  return 0;
}

// ---- the authorisation data ----------------------------------------------------------------

int NipOrPeselControl(EntryField* field) {
  std::string text = QuickStr(static_cast<const char*>(field->data), field->dataLength, kQsTrimLeft | kQsTrimRight);
  // One number of either kind is enough; the warning comes only when both checks fail.
  if (CheckNipText(text.c_str()) == 0 || IsValidPesel(text.c_str(), 0)) return 0;
  Uwaga(MSGID(kMsgBadNipOrPesel));
  return 1;
}

int NipOrPeselKeys(EntryField*, char*, long) {
  int key = g4char();
  // Printing characters other than digits are turned into -1: 'A' (65) is, '7' (55) is not. Codes
  // below 32 and above 255 go through, so editing and function keys keep working.
  if (key >= 32 && key <= 255 && !(key >= '0' && key <= '9')) return -1;
  return key;
}

// Works on the register's current row, which EditAuthorisationData has locked before calling. The
// entries change local copies, and the fields are assigned only after F2.
int AuthorisationDataWindow(EFilingRegisterContext*, int jpk) {
  DbfTable* t = EFilingRegisterBinding.table;
  int year = static_cast<int>(f4long(RegisterField(kEfRok)));
  const AmountLabels* labels = &kAmountLabels[0];
  for (const AmountLabels& l : kAmountLabels)
    if (year <= l.lastYear) {
      labels = &l;
      break;
    }
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(8, 6, jpk ? 14 : 13, 67, "DANE AUTORYZUJĄCE"_cp);
  if (window < 0) return 0;
  w4activate(window);
  const char* page[] = {"czy dane autoryzacyjne?     [T/N]", "NIP/PESEL..............", "nazwisko...............",
                        "imię..................."_cp, "data urodzenia.........", "", labels->amount, labels->boxes1,
                        labels->boxes2};
  for (int i = 0; i < 9; ++i) w4(2 + i, 1, page[i]);
  std::string aut = FieldBuffer(kEfAut), anp = FieldBuffer(kEfAnp), ana = FieldBuffer(kEfAna),
              aim = FieldBuffer(kEfAim), mail = FieldBuffer(kEfNap);
  char birth[9];
  // With `jpk` the birth date is kept as a day number in kEfRnu, otherwise as eight characters in
  // kEfAda. Day number 2444606 becomes "19810101".
  if (jpk)
    date4assign(birth, static_cast<long>(f4double(RegisterField(kEfRnu))));
  else
    std::memcpy(birth, f4ptr(RegisterField(kEfAda)), 8);
  birth[8] = 0;
  double amount = f4double(RegisterField(kEfAkw));
  // The entries hold pointers into these strings, so the strings must not be resized or reassigned
  // before g4read returns.
  g4(2, 25, aut.data());
  g4width(1, 1);
  g4upper();
  g4call(wybierz_tak_nie, 0);
  g4(3, 25, anp.data());
  g4width(11, 11);
  g4valid(NipOrPeselControl);
  g4call(NipOrPeselKeys, 0);
  g4(4, 25, ana.data());
  g4width(30, 30);
  g4(5, 25, aim.data());
  g4width(30, 30);
  g4date(6, 25, birth);
  g4double(8, 25, &amount);
  g4width(14, 14);
  if (jpk) {
    w4(12, 1, "e-mail:");
    g4(12, 9, mail.data());
    g4width(54, 54);
  }
  set_fun_help("F2", "Zapisz", 1);
  int key = g4read();
  remove_fun_help("F2");
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  if (key != kKeyF2) return 0;
  // Anything but 'T' is stored as a blank, so the field holds one of two values.
  f4assign(RegisterField(kEfAut), aut[0] == 'T' ? "T" : " ");
  f4assign(RegisterField(kEfAnp), anp.c_str());
  f4assign(RegisterField(kEfAna), ana.c_str());
  f4assign(RegisterField(kEfAim), aim.c_str());
  f4assign_double(RegisterField(kEfAkw), amount);
  if (jpk) {
    f4assign(RegisterField(kEfNap), mail.c_str());
    // A blank or impossible date is stored as 0, not as a negative day number.
    f4assign_double(RegisterField(kEfRnu), static_cast<double>(date4long(birth) > 0 ? date4long(birth) : 0));
  } else {
    f4assign(RegisterField(kEfAda), birth);
  }
  // kEfInf is set before d4write, so that it goes out in the same write as the data.
  set_pass_inf(1, RegisterField(kEfInf));
  d4write(t, d4recno(t));
  d4flush(t);
  return 0;
}

int EditAuthorisationData(int jpk) {
  if (RegisterListEmpty()) return 0;
  DbfTable* t = EFilingRegisterBinding.table;
  // The row's number is kept because the position may move below; the questions, the lock and the
  // redraw must all concern this row.
  int32_t rec = d4recno(t);
  if (RegisterMark(kEfUpo) == 'T') {
    MessageWindow(kMwInfo, "Pobrano UPO.", "Nie można zmienić sposobu podpisania ani danych autoryzujących."_cp,
                  nullptr);
    return 0;
  }
  if (RegisterMark(kEfWys) == 'T' &&
      MessageWindow(kMwQuestion | kMwYesEsc, jpk ? "Plik został już wysłany."_cp : "Deklaracja została już wysłana."_cp,
                    "Czy na pewno chcesz zmienić dane do autoryzacji?"_cp, nullptr) == kKeyEsc)
    return 0;
  if (f4long(RegisterField(kEfKde)) == 9) return 0;
  bool naturalPerson = RegisterMark(kEfOfi) == 'T';
  // A row not marked as a natural person's goes on only with `jpk`, and then the taxpayer's own
  // table is looked at first.
  if (!naturalPerson) {
    if (!jpk) return 0;
    std::string folder = RegisterRowFolder();
    // Three states: 1 a natural person, 0 not one, -1 not known because the folder, table or field
    // couldn't be read. 0 refuses, -1 asks the user, 1 goes on without a question.
    int decided = -1;
    if (std::filesystem::is_directory(OsPath(folder.c_str()))) {
      // The taxpayer table is opened from the row's folder, so the current folder is saved here.
      // RestoreDir below runs even when the change of folder failed.
      SaveDir();
      DirRecord d{};
      TransDir(folder.c_str(), &d);
      if (ChangeDir(&d, kSiteRowFolder, kChangeDirSilent) == 0) {
        EngineSettings* s = &EnvCurrent()->engineSettings;
        // goErrors is 0 only for this look at the table. Restoring it and clearing errorCode keeps
        // a failed opening from affecting later work on the register.
        int savedGo = s->goErrors;
        s->goErrors = 0;
        DbfTable* taxpayer = nullptr;
        if (OpenTaxpayerTable() == 0 && (taxpayer = TaxpayerBinding.table) && d4reccount(taxpayer) > 0) {
          DbfField* fizf = BoundField(&TaxpayerBinding, "FIZF");
          decided = fizf && f4ptr(fizf)[0] == 'T' ? 1 : 0;
        }
        s->goErrors = savedGo;
        s->errorCode = 0;
        if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
        // The binding is emptied so that it doesn't point to a closed table.
        TaxpayerBinding.table = nullptr;
      }
      RestoreDir();
    }
    if (decided == 0) {
      Uwaga("Podatnik nie jest osobą fizyczną!"_cp);
      return 0;
    }
    if (decided < 0 && Pytanie("Czy na pewno podatnik jest osobą fizyczną?"_cp) == kKeyEsc) return 0;
    // Returns to the row before its marks are read, as RegisterField works on the current record.
    d4go(t, rec);
  }
  bool askAut = RegisterMark(kEfAut) != 'T';
  if (askAut && Pytanie("Czy chcesz zamienić certyfikat na dane autoryzujące?"_cp) == kKeyEsc) return 0;
  // Without the lock nothing is written and the list is only redrawn.
  if (go_and_lock(t, rec) == 0) {
    if (!naturalPerson) f4assign(RegisterField(kEfOfi), "T");
    // The mark is set before the window opens, so the window shows 'T'. The d4write below stores
    // both marks even when the window is left without F2.
    if (askAut) f4assign(RegisterField(kEfAut), "T");
    AuthorisationDataWindow(EFilingRegister, jpk);
    d4write(t, rec);
    d4flush(t);
    d4unlock(t);
  }
  return RedrawRegisterAt(rec);
}
