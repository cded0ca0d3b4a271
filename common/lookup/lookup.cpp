// Registry lookups by NIP (see lookup.h).
#include "common/lookup/lookup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/identifiers.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/lookup_kit.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgBadNip = 20020;          // "Błędny NIP !"
constexpr unsigned kMsgGusNotFound = 20103;     // "W danych GUS nie znaleziono NIP: %s."
constexpr unsigned kMsgFinanceMinistry = 20116; // "Ministerstwa Finansów"
constexpr unsigned kMsgRegistered = 20133;      // " NIP: %s jest zarejestrowany "
constexpr unsigned kMsgNotRegistered = 20134;   // " NIP: %s nie jest zarejestrowany "
constexpr unsigned kMsgVatRegister = 20181;     // " w rejestrze czynnych podatników VAT "

// Offsets of the white-list and VIES answers.
constexpr int kVatStatus = 0, kVatEndDate = 1029, kVatSuspended = 1056;
constexpr int kViesStatus = 0, kViesName = 4, kViesAddress = 245;

// The NUL-ended text at an offset, at most up to the next field.
std::string AnswerText(const unsigned char* answer, int offset, int room) {
  const char* p = reinterpret_cast<const char*>(answer + offset);
  return std::string(p, strnlen(p, static_cast<std::size_t>(room)));
}

void Converted(unsigned char* answer, int offset, int room) {
  char* p = reinterpret_cast<char*>(answer + offset);
  int n = static_cast<int>(strnlen(p, static_cast<std::size_t>(room)));
  Environment* env = EnvCurrent();
  ConvChars(p, n, env && env->codePageTable ? env->codePageTable : kCodePagePairs, kConvReverse);
}

template <std::size_t N>
void Pad(char (&buffer)[N], const std::string& text) {
  std::memset(buffer, ' ', N - 1);
  std::memcpy(buffer, text.data(), std::min(text.size(), N - 1));
  buffer[N - 1] = 0;
}

std::string Trimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Splits a text into `count` lines of `width` on word boundaries.
void SplitLines(const std::string& text, int width, std::string* lines, int count) {
  char buffers[4][141];
  int size = width + 1;
  switch (count) {
    case 2:
      div_str(text.c_str(), static_cast<int>(text.size()), buffers[0], size, buffers[1], size, nullptr);
      break;
    default:
      div_str(text.c_str(), static_cast<int>(text.size()), buffers[0], size, buffers[1], size, buffers[2], size,
              buffers[3], size, nullptr);
      count = 4;
      break;
  }
  for (int i = 0; i < count; ++i)
    lines[i] = std::string(buffers[i], strnlen(buffers[i], static_cast<std::size_t>(width)));
}


}  // namespace

// ---- the statistical register ------------------------------------------------------------

void ReadGusAnswer(unsigned char* answer, GusFirmData* d) {
  struct Span {
    int offset, room;
  };
  const Span converted[] = {{kBirName, kBirShortName - kBirName}, {kBirShortName, 65}, {kBirStreet, 116},
                            {kBirTown, 36},   {kBirPostOffice, 52}, {kBirCountry, 72},
                            {kBirCommune, 44}, {kBirCounty, 57},    {kBirVoivodeship, 60}};
  for (const Span& s : converted) Converted(answer, s.offset, s.room);
  std::string name = AnswerText(answer, kBirName, kBirShortName - kBirName).substr(0, 140);
  std::string lines[2];
  SplitLines(name, 70, lines, 2);
  Pad(d->name1, lines[0]);
  Pad(d->name2, lines[1]);
  Pad(d->shortName, AnswerText(answer, kBirShortName, 65));
  Pad(d->country, AnswerText(answer, kBirCountry, 72));
  Pad(d->voivodeship, AnswerText(answer, kBirVoivodeship, 60));
  Pad(d->county, AnswerText(answer, kBirCounty, 57));
  Pad(d->commune, AnswerText(answer, kBirCommune, 44));
  Pad(d->postOffice, AnswerText(answer, kBirPostOffice, 52));
  Pad(d->postalCode, AnswerText(answer, kBirPostalCode, 48));
  Pad(d->town, AnswerText(answer, kBirTown, 36));
  std::string street = AnswerText(answer, kBirStreet, 116);
  if (street.rfind("ul. ", 0) == 0) street.erase(0, 4);
  Pad(d->street, street.substr(0, 20));
  Pad(d->house, AnswerText(answer, kBirHouse, 21));
  Pad(d->flat, AnswerText(answer, kBirFlat, 11));
  Pad(d->regon, AnswerText(answer, kBirRegon, 73).substr(0, 9));
  Pad(d->phone, AnswerText(answer, kBirPhone, 21));
  Pad(d->www, AnswerText(answer, kBirWww, 60));
  Pad(d->email, AnswerText(answer, kBirEmail, 51));
  std::string date;
  for (char c : AnswerText(answer, kBirStartDate, 20))
    if (c != ' ' && c != '-') date += c;
  Pad(d->startDate, date.substr(0, 8));
}

void CopyGusData(const GusFirmData& d, DbfField* const fields[kGusFieldCount]) {
  const char* texts[kGusFieldCount] = {d.name1,    d.name2,      d.shortName, d.country, d.voivodeship, d.county,
                                       d.commune,  d.postOffice, d.postalCode, d.town,   d.street,      d.house,
                                       d.flat,     d.regon,      d.phone,     d.www,     d.email,       d.startDate};
  for (int i = 0; i < kGusFieldCount; ++i)
    if (fields[i]) FldCopyString(fields[i], texts[i]);
}

int SearchGusByNip(char* nip, unsigned char** answer) {
  *answer = nullptr;
  int previous = w4select(-1);
  // Every way out without an answer leaves the caller's form as it was.
  auto fail = [previous](int result) {
    RedrawInputFields();
    w4select(previous);
    return result;
  };
  int kind = CheckNipText(nip);
  if (kind != 0) {
    if (kind < -1) Uwaga(MSGID(kMsgBadNip));
    return fail(-1);
  }
  if (nip[0] == 'P' && nip[1] == 'L') {
    int cut = nip[2] == ' ' ? 3 : 2;
    std::memmove(nip, nip + cut, std::strlen(nip + cut) + 1);
  }
  WaitMessage wait("Szukanie NIP w danych GUS.", nullptr, true, true);
  // The registry knows the digits only: blanks and dashes typed between
  // them are left out.
  std::string number = NipDigitsOfText(nip);
  auto* record = static_cast<unsigned char*>(take_mem(kBir1ResultSize));
  if (!record) {
    wait.Close();
    return fail(0);
  }
  if (!Szukaj_BIR1_Nip(number.c_str(), record)) {
    free_mem(&record);
    wait.Close();
    return fail(0);
  }
  int32_t found = 0;
  std::memcpy(&found, record + kBirFound, sizeof found);
  wait.Close();
  if (found == 0) {
    free_mem(&record);
    std::string text = PrintfQStr(MSGID(kMsgGusNotFound), number.c_str());
    Informacja(text.c_str());
    return fail(-1);
  }
  *answer = record;
  return 1;
}

void GusAddressOf(unsigned char* answer, GusMailingAddress* a) {
  Converted(answer, kBirPostOffice, 52);
  Converted(answer, kBirTown, 36);
  Converted(answer, kBirStreet, 116);
  Converted(answer, kBirName, kBirShortName - kBirName);
  a->name = AnswerText(answer, kBirName, kBirShortName - kBirName).substr(0, 140);
  a->postalCode = Trimmed(AnswerText(answer, kBirPostalCode, 48));
  a->postOffice = Trimmed(AnswerText(answer, kBirPostOffice, 52));
  a->town = Trimmed(AnswerText(answer, kBirTown, 36));
  std::string street = Trimmed(AnswerText(answer, kBirStreet, 116));
  std::string house = Trimmed(AnswerText(answer, kBirHouse, 21));
  std::string flat = Trimmed(AnswerText(answer, kBirFlat, 11));
  std::string streetLine;
  if (EqualText(a->postOffice.c_str(), a->town.c_str(), kQsTrimRight | kQsTrimLeft | kQsUpper)) {
    a->townLine = a->town;
    if (street.rfind("ul. ", 0) == 0) street.erase(0, 4);
    streetLine = street;
  } else {
    a->townLine = a->postOffice;
    streetLine = TrimStringsToQStr_(a->town.c_str(), street.c_str(), nullptr);
  }
  streetLine = flat.empty() ? TrimStringsToQStr_(streetLine.c_str(), house.c_str(), nullptr)
                            : TrimStringsToQStr_(streetLine.c_str(), house.c_str(), "lok. ", flat.c_str(), nullptr);
  a->townLine = a->townLine.substr(0, 35);
  a->streetLine = streetLine.substr(0, 64);
}

int FillFromGusByNip(char* nip, DbfField* const fields[kGusFieldCount]) {
  int previous = w4select(-1);
  unsigned char* answer = nullptr;
  if (int found = SearchGusByNip(nip, &answer); found <= 0) return found;
  GusFirmData data;
  ReadGusAnswer(answer, &data);
  free_mem(&answer);

  int window = DefineOpcjeWindow(5, 1, 20, 76, "Dane pobrane z GUS", nullptr, 0, 1);
  int key = kKeyEsc;
  if (window >= 0) {
    w4select(window);
    w4activate(window);
    struct Label {
      int row, col;
      const char* text;
    };
    const Label labels[] = {{0, 1, "NAZWA:"_cp},         {3, 2, "skrót nazwy"_cp},  {5, 1, "ADRES:"_cp},
                            {6, 2, "kraj......."_cp},    {7, 2, "województwo"_cp},  {7, 44, "powiat"_cp},
                            {8, 2, "gmina......"_cp},    {8, 44, "poczta"_cp},      {9, 2, "kod, miasto"_cp},
                            {10, 2, "ulica......"_cp},   {10, 37, "nr domu"_cp},    {10, 56, "nr lokalu"_cp},
                            {12, 1, "POZOSTAŁE DANE:"_cp}, {13, 2, "REGON......"_cp}, {14, 2, "telefon...."_cp},
                            {15, 2, "strona www."_cp},   {16, 2, "e-mail....."_cp}, {17, 2, "data rozpoczęcia działalności"_cp}};
    for (const Label& l : labels) w4(l.row, l.col, l.text);
    w4centre(19, "[F2]-przepisz");
    auto text = [](int row, int col, char* buffer, int width) {
      g4(row, col, buffer);
      g4width(width, width);
    };
    text(1, 3, data.name1, 70);
    text(2, 3, data.name2, 70);
    text(3, 15, data.shortName, 54);
    text(6, 15, data.country, 30);
    text(7, 15, data.voivodeship, 20);
    text(7, 51, data.county, 25);
    text(8, 15, data.commune, 25);
    text(8, 51, data.postOffice, 20);
    text(9, 15, data.postalCode, 6);
    text(9, 23, data.town, 25);
    text(10, 15, data.street, 20);
    text(10, 45, data.house, 9);
    text(10, 59, data.flat, 9);
    text(13, 15, data.regon, 20);
    text(14, 15, data.phone, 20);
    text(15, 15, data.www, 40);
    text(16, 15, data.email, 40);
    g4date(17, 33, data.startDate);
    g4picture("CCYY-MM-DD");
    key = g4read();
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  if (key == kKeyF2) {
    CopyGusData(data, fields);
    key = 0;
  }
  RedrawInputFields();
  w4select(previous);
  return key;
}

int CompareWithGusByNip(char* nip, EntryField* control, char* buffer, int nipControl,
                        const GusContractorFields& f) {
  int previous = w4select(-1);
  unsigned char* answer = nullptr;
  if (int found = SearchGusByNip(nip, &answer); found <= 0) return found;
  GusMailingAddress address;
  GusAddressOf(answer, &address);
  std::string lines[2];
  SplitLines(address.name, 70, lines, 2);
  char name1[71], name2[71];
  Pad(name1, lines[0]);
  Pad(name2, lines[1]);
  auto text = [&](int offset, int room) { return Trimmed(AnswerText(answer, offset, room)); };
  Converted(answer, kBirCountry, 72);
  std::string country = text(kBirCountry, 72);
  std::string phone = text(kBirPhone, 21), fax = text(kBirFax, 21), www = text(kBirWww, 60),
              email = text(kBirEmail, 51);
  free_mem(&answer);

  int key = 0;
  BrowseDefinition* browse = CurrentBrowse();
  if (browse && browse->modifying) {
    key = kKeyEsc;
    int window = DefineOpcjeWindow(6, 2, 17, 76, "Dane pobrane z GUS", nullptr, 0, 1);
    if (window >= 0) {
      w4select(window);
      w4activate(window);
      auto stored = [](DbfField* field) { return field ? std::string(f4ptr(field), f4len(field)) : std::string(); };
      w4(1, 1, "nazwa QUILLANER:");
      w4(2, 3, stored(f.name1).c_str());
      w4(3, 3, stored(f.name2).c_str());
      w4(4, 1, "nazwa GUS:");
      g4(5, 3, name1);
      g4width(70, 70);
      g4(6, 3, name2);
      g4width(70, 70);
      w4(7, 1, "adres QUILLANER:");
      w4(8, 3, TrimStringsToQStr_(stored(f.postalCode).c_str(), stored(f.town).c_str(), nullptr));
      w4(9, 3, Trimmed(stored(f.street)).c_str());
      w4(10, 1, "adres GUS:");
      w4(11, 3, address.postalCode.c_str());
      w4(11, 10, address.townLine.c_str());
      w4(12, 3, address.streetLine.c_str());
      w4centre(14, "[F2]-przepisz");
      key = g4read();
      w4deactivate(window);
      w4close(window);
    }
    w4select(previous);
    if (key == kKeyF2) key = 0;
  }
  if (key == 0) {
    auto put = [](DbfField* field, const std::string& value) {
      if (field) FldCopyString(field, value.c_str());
    };
    put(f.name1, name1);
    put(f.name2, name2);
    put(f.town, address.townLine);
    put(f.street, address.streetLine);
    put(f.postalCode, address.postalCode);
    put(f.postOffice, address.postOffice);
    put(f.country, country);
    put(f.phone, phone);
    put(f.fax, fax);
    put(f.email, email);
    put(f.www, www);
    if (control && buffer && !nipControl) {
      std::size_t width = std::strlen(buffer);
      std::string line(name1);
      line.resize(width, ' ');
      std::memcpy(buffer, line.data(), width);
    }
  }
  RedrawInputFields();
  w4select(previous);
  return key;
}

// ---- the active-VAT-payer list and VIES ------------------------------------------------

int CheckVatWhiteList(const char* nip, int quiet) {
  std::string number = nip ? nip : "";
  auto* answer = static_cast<unsigned char*>(take_mem(kVatResultSize));
  if (!answer) return kVatCallFailed;
  int ok;
  {
    WaitMessage wait("Szukanie NIP w rejestrze", "  czynnych podatników VAT.  "_cp, !quiet, true);
    ok = Sprawdz_VAT_Czynny(number.c_str(), answer);
  }
  if (!ok) {
    free_mem(&answer);
    return kVatCallFailed;
  }
  int32_t status = 0;
  std::memcpy(&status, answer + kVatStatus, sizeof status);
  std::string ended = Trimmed(AnswerText(answer, kVatEndDate, kVatSuspended - kVatEndDate));
  std::string suspended = Trimmed(AnswerText(answer, kVatSuspended, kVatResultSize - kVatSuspended));
  free_mem(&answer);
  const char* n = number.c_str();
  std::string registered = PrintfQStr(MSGID(kMsgRegistered), n);
  std::string notRegistered = PrintfQStr(MSGID(kMsgNotRegistered), n);
  const char* list = MSGID(kMsgVatRegister);
  const char* ministry = MSGID(kMsgFinanceMinistry);
  switch (status) {
    case 0:
      if (!quiet) MessageWindow(kMwWarning, " ", notRegistered.c_str(), list, ministry, " ", nullptr);
      return kVatNotRegistered;
    case 1:
      if (!quiet)
        MessageWindow(kMwInfo, " ", registered.c_str(), list, ministry, "jako podatnik VAT czynny.", " ", nullptr);
      return kVatActive;
    case 2:
      if (!quiet)
        MessageWindow(kMwWarning, " ", registered.c_str(), list, ministry, "jako podatnik VAT zwolniony.", " ",
                      nullptr);
      return kVatPayerExempt;
    case 3: {
      if (!quiet) {
        std::string end = ended.empty() ? " " : PrintfQStr("Data zakończenia działalności: %s"_cp, ended.c_str());
        std::string pause =
            suspended.empty() ? " " : PrintfQStr("Data zawieszenia działalności: %s"_cp, suspended.c_str());
        MessageWindow(kMwWarning, notRegistered.c_str(), list, ministry, " ", end.c_str(), pause.c_str(), nullptr);
      }
      return kVatRemoved;
    }
    case -1:
      if (!quiet) {
        std::string unexpected = PrintfQStr("Nieoczekiwany wynik szukania NIP %s", n);
        MessageWindow(kMwError, " ", unexpected.c_str(), list, ministry, " ", nullptr);
      }
      return kVatUnexpected;
    default:
      // A status the list does not know: no box, counted as inactive.
      return kVatNotRegistered;
  }
}

int CheckViesNumber(const char* country, const char* number, int quiet) {
  auto* answer = static_cast<unsigned char*>(take_mem(kViesResultSize));
  if (!answer) return kViesCallFailed;
  int ok;
  {
    WaitMessage wait(nullptr, "Szukanie NIP za pomocą VIES."_cp, !quiet, true);
    ok = Szukaj_VIES(country, number, answer);
  }
  if (!ok) {
    free_mem(&answer);
    return kViesCallFailed;
  }
  int32_t status = 0;
  std::memcpy(&status, answer + kViesStatus, sizeof status);
  if (status == 0) {
    free_mem(&answer);
    if (!quiet) Uwaga(PrintfQStr("VIES nie znalazł NIP: %s %s !"_cp, country, number));
    return kViesNotFound;
  }
  Converted(answer, kViesName, kViesAddress - kViesName);
  Converted(answer, kViesAddress, kViesResultSize - kViesAddress);
  std::string name[2], address[2];
  SplitLines(AnswerText(answer, kViesName, kViesAddress - kViesName).substr(0, 140), 70, name, 2);
  SplitLines(AnswerText(answer, kViesAddress, kViesResultSize - kViesAddress).substr(0, 140), 70, address, 2);
  free_mem(&answer);
  if (!quiet) {
    auto cut = [](std::string s) {
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    auto lead = [&](const std::string& s) { return Trimmed(s); };
    std::string found = PrintfQStr("VIES znalazł NIP: %s %s."_cp, country, number);
    std::string nameLine = PrintfQStr("Nazwa: %s ", cut(name[0]).c_str());
    std::string addressLine = PrintfQStr("Adres: %s ", cut(address[0]).c_str());
    std::string name2 = lead(name[1]), address2 = lead(address[1]);
    MessageWindow(kMwInfo, found.c_str(), nameLine.c_str(), name2.c_str(), addressLine.c_str(), address2.c_str(),
                  " ", nullptr);
  }
  return kViesValid;
}

int ValidNipPlOrEu(const char* text, int quiet) {
  std::string typed = text ? text : "";
  if (IsValidPesel(typed.c_str(), 0)) {
    if (!quiet) Uwaga("To jest numer PESEL.");
    return kNipIsPesel;
  }
  int kind = CheckNipText(typed.c_str());
  if (kind != 0 && kind != 1) {
    if (!quiet) {
      if (kind == 2 || kind == 3)
        Uwaga(PrintfQStr("%s - to nie jest NIP PL lub UE !", Trimmed(typed).c_str()));
      else if (kind == -5)
        Uwaga("Pusta kartoteka krajów Q5KRAJ.DBF"_cp);
      else if (kind <= -2)
        Uwaga(MSGID(kMsgBadNip));
    }
    return kNipNotPlOrEu;
  }
  std::string number = NipDigitsOfText(typed.c_str());
  std::string country = "PL";
  if (!number.empty() && !(number[0] >= '0' && number[0] <= '9')) {
    country = number.substr(0, 2);
    number.erase(0, std::min<std::size_t>(2, number.size()));
  }
  if (kind == 0) return CheckVatWhiteList(number.c_str(), quiet);
  return CheckViesNumber(country.c_str(), number.c_str(), quiet);
}
