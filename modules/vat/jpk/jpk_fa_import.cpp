// The JPK_FA import of the sales registers: the invoices and invoice lines
// of a file of the taxpayer and the working year become documents and
// positions of the browsed register.
//
// The whole file is checked before anything is written: its invoices must
// be as many as its own count says, and a file that declares a document
// type is refused by the reader.  Invoices that exist (same kind and
// number) are skipped or, when the user asks, overwritten in place.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/cards/dictionaries.h"
#include "common/formatters.h"
#include "common/posting/exchange_rates.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_reader.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/selection.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/jpk/jpk_fa_lines.h"
#include "modules/vat/jpk/jpk_fields.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/registers/purchase_entry.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgImportFailed = 20106,  // "Import zakończony błędnie."
  kMsgImportDone = 20107,    // "Import zakończony pomyślnie."
  kMsgPressAnyKey = 50011,   // " Naciśnij dowolny klawisz... "
};
// The cut comes after sorting, so the names last in the alphabet drop out; the pick list numbers
// its rows in two digits.
constexpr int kMaxFiles = 99;
// Options 131 and 132 name a mark position from 1 to 13; this value and higher ones, like 0, set
// no mark.
constexpr int kNoMarking = 14;

int Year() { return EnvCurrent()->workingYear; }

// One Faktura element.
struct Invoice {
  // The default holds for editions below 3, whose currency element is not read.
  char currency[4] = "PLN";
  // Dates are eight characters, YYYYMMDD, and an empty `sold` means the invoice gave no sale date.
  char issued[9] = {}, sold[9] = {};
  char number[26] = {};
  char buyer[141] = {}, address[101] = {};
  char prefix[3] = {}, nip[16] = {};
  // `rate` is zlotys per unit of the currency; 1.0 in a foreign currency stands for "not known
  // from the file" and makes the import look in the rate table.
  double rate = 1.0, ossVat = 0, due = 0;
  char p16 = 'N', p18 = 'N', p19 = 'N', p23 = 'N', pe2 = 'N', pe3 = 'N';
  char p19a[31] = {}, p19b[31] = {}, p19c[31] = {}, pe3a[61] = {};
  char kind[11] = {}, corrected[21] = {}, reason[59] = {};
};

// One entry of the invoice list.
struct Entry {
  std::string number;
  // `taken` says the register accepts the kind, `exists` that the document was found there, `skip`
  // that it must not be written, `left` that the user declined it because its amount is zero.
  bool skip = false, exists = false, taken = false, left = false;
  int kind = 0;   // the kind it is stored as
  long rec = 0;
  // Counts the positions written so far, and so is also the zero-based number of the next position
  // to overwrite.
  int lines = 0;
};

// `reg` and `toReceipt` must be set before the check pass, because together with the year they
// decide which kinds are taken and under which kind each number is sought.
struct Run {
  int reg = 1;
  int toReceipt = 0;
  int variant = 2;
  std::vector<Entry> entries;
  // Each number's first entry, so that an invoice or a line finds its entry
  // without passing the file's other invoices.
  std::unordered_map<std::string, std::size_t> entryOfNumber;
  long newDocs = 0, newPositions = 0, skippedDocs = 0, skippedPositions = 0;
  bool oss = false;
  int window = -1;
};

// Changes ASCII letters and no others; national letters of the code page stay as they are.
void Upper(char* s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}
// A missing element, an unreadable value and a false one all give 'N', so callers need to test for
// 'T' alone.
char Mark(const JpkFaChildren& e, const char* name) {
  char v = 'N';
  if (!e.Bool(name, &v) || v != 'T') v = 'N';
  return v;
}

// Both the check pass and the import pass read through this function, so an invoice gets the same
// number and kind in each. The struct is reset first, and an absent element leaves its default.
void ReadJpkFaInvoice(const XmlCursor* element, int variant, Invoice* inv) {
  *inv = Invoice{};
  const JpkFaChildren e(element, {"KodWaluty", "P_1",      "P_2A",     "P_3A",      "P_3B",          "P_5A",
                                  "P_5B",      "P_6",      "P_14_1",   "P_14_2",    "P_14_3",        "P_14_4",
                                  "P_14_1W",   "P_14_2W",  "P_14_3W",  "P_14_4W",   "P_14_5",        "P_15",
                                  "P_16",      "P_18",     "P_19",     "P_23",      "P_106E_2",      "P_106E_3",
                                  "P_19A",     "P_19B",    "P_19C",    "P_106E_3A", "RodzajFaktury", "NrFaKorygowanej",
                                  "PrzyczynaKorekty"});
  if (variant >= 3) e.Str("KodWaluty", inv->currency, sizeof inv->currency);
  e.Date("P_1", inv->issued);
  e.Str("P_2A", inv->number, sizeof inv->number);
  // The number becomes the key of the entry list, which is compared exactly, so it has to be in
  // one letter case before anything looks it up.
  Upper(inv->number);
  e.Str("P_3A", inv->buyer, sizeof inv->buyer);
  e.Str("P_3B", inv->address, sizeof inv->address);
  e.Str("P_5A", inv->prefix, sizeof inv->prefix);
  e.Str("P_5B", inv->nip, sizeof inv->nip);
  e.Date("P_6", inv->sold);
  // The rate is the VAT in zlotys divided by the VAT in the currency, taken from the first group
  // with a positive VAT: 23.00 in P_14_1 and 98.90 in P_14_1W give 4.30. When that group has no
  // zloty amount the rate stays 1.0 and later groups are not tried.
  if (std::strcmp(inv->currency, "PLN") != 0) {
    for (int g = 1; g <= 4; ++g) {
      double vat = 0, pln = 0;
      char name[8];
      std::snprintf(name, sizeof name, "P_14_%d", g);
      e.Dbl(name, &vat);
      if (vat <= 0) continue;
      std::snprintf(name, sizeof name, "P_14_%dW", g);
      if (e.Dbl(name, &pln)) inv->rate = pln / vat;
      break;
    }
  }
  e.Dbl("P_14_5", &inv->ossVat);
  e.Dbl("P_15", &inv->due);
  inv->p16 = Mark(e, "P_16");
  inv->p18 = Mark(e, "P_18");
  inv->p19 = Mark(e, "P_19");
  inv->p23 = Mark(e, "P_23");
  inv->pe2 = Mark(e, "P_106E_2");
  inv->pe3 = Mark(e, "P_106E_3");
  e.Str("P_19A", inv->p19a, sizeof inv->p19a);
  e.Str("P_19B", inv->p19b, sizeof inv->p19b);
  e.Str("P_19C", inv->p19c, sizeof inv->p19c);
  e.Str("P_106E_3A", inv->pe3a, sizeof inv->pe3a);
  e.Str("RodzajFaktury", inv->kind, sizeof inv->kind);
  e.Str("NrFaKorygowanej", inv->corrected, sizeof inv->corrected);
  e.Str("PrzyczynaKorekty", inv->reason, sizeof inv->reason);
}

// The order matters: the declared RodzajFaktury goes before the marks, so a correction with P_16
// set is still kind 3, not 7. An advance invoice ("ZAL") is kind 9 up to 2023 and 11 from 2024.
int JpkFaInvoiceKind(const Invoice& inv) {
  if (std::strcmp(inv.kind, "KOREKTA") == 0) return 3;
  if (std::strcmp(inv.kind, "ZAL") == 0) return Year() > 2023 ? 11 : 9;
  if (std::strcmp(inv.kind, "POZ") == 0) return 5;
  if (inv.p16 == 'T') return 7;
  if (inv.pe2 == 'T' || inv.pe3 == 'T') return 8;
  return 1;
}

// Whether the register takes an invoice of the kind; the kind it is
// stored as.
bool Taken(const Run& run, int kind, int* stored) {
  *stored = kind == 1 && run.toReceipt ? 9 : kind;
  // The test is made on the file's kind, not the stored one. In 2023 register 1 refuses kind 9
  // from the file, yet an ordinary invoice imported as one to a receipt passes as kind 1 and is
  // stored as 9.
  if (Year() <= 2023) return run.reg == 1 ? kind != 9 && kind != 11 : kind == 9;
  return run.reg == 1 ? kind != 11 : kind == 1 || kind == 3 || kind == 11;
}

// Walks the Faktura (or FakturaWiersz) elements the edition reads: in
// (1) and (2) only those of typ="G".
template <class Each>
void ForElements(const XmlCursor* root, const char* name, int variant, Each each) {
  // The callback cannot end the walk, so a caller that has failed must test its own flag at the
  // start of each call.
  XmlCursor c{};
  for (int ok = XmlFindFirst(root, name, &c, kXmlNoPrefix); ok; ok = XmlFindNext(&c)) {
    if (variant <= 2) {
      char type[4] = {};
      // An element without the attribute is passed over just like one with another value.
      if (!XmlGetAttr(&c, "typ", type, sizeof type) || std::strcmp(type, "G") != 0) continue;
    }
    each(c);
  }
}

// The pointer goes into the vector, so it holds only while no entry is added; the check pass fills
// the list completely before the import pass asks for entries.
Entry* FindEntry(Run* run, const char* number) {
  const auto found = run->entryOfNumber.find(number);
  return found == run->entryOfNumber.end() ? nullptr : &run->entries[found->second];
}

void ShowCounters(const Run& run) {
  // Without a window the counters still run, they are just not drawn. The window selected before
  // is restored, so this can be called in the middle of other screen work.
  if (run.window < 0) return;
  const int previous = w4select(run.window);
  w4long(4, 17, run.newDocs, 5);
  w4long(5, 17, run.newPositions, 5);
  w4long(4, 28, run.skippedDocs, 5);
  w4long(5, 28, run.skippedPositions, 5);
  w4select(previous);
}

// On success the sales table stands on the document found; callers read its record number and
// fields straight afterwards.
bool SeekDocument(int kind, const char* number) { return SeekSalesDocumentKindKey(kind, number) == 0; }

// Counts and checks the invoices before anything is written: 1 to go on.
int CheckJpkFaInvoices(Run* run, const XmlCursor* root) {
  int declared = 0;
  XmlCursor ctrl{};
  // A missing control element leaves the count at 0, which is refused below like an explicit zero.
  if (XmlFindFirst(root, "FakturaCtrl", &ctrl, kXmlNoPrefix)) XmlFindContentInt(&ctrl, "LiczbaFaktur", &declared, kXmlNoPrefix);
  if (declared <= 0) {
    Uwaga("Nieprawidłowy XML - nieokreślona liczba faktur."_cp);
    return 0;
  }
  // The count first: the list holds as many entries as the file declares.
  long count = 0;
  // Counting goes through the same filter as the import, so in editions 1 and 2 elements without
  // typ="G" do not enter the comparison.
  ForElements(root, "Faktura", run->variant, [&](const XmlCursor&) { ++count; });
  if (count != declared) {
    MessageWindow(kMwWarning, "Nieprawidłowy XML:"_cp,
                  PrintfQStr("liczba faktur (%ld) niezgodna z polem \"LiczbaFaktur\" (%ld).", count,
                             static_cast<long>(declared)),
                  nullptr);
    return 0;
  }
  run->entries.reserve(static_cast<std::size_t>(declared));
  int existing = 0;
  ForElements(root, "Faktura", run->variant, [&](const XmlCursor& c) {
    Invoice inv;
    ReadJpkFaInvoice(&c, run->variant, &inv);
    Entry e;
    e.number = inv.number;
    // `e.kind` is filled even when the invoice is refused; the existence test below needs the
    // stored kind, because the same number under another kind is a different document.
    e.taken = Taken(*run, JpkFaInvoiceKind(inv), &e.kind);
    if (e.taken && SeekDocument(e.kind, inv.number)) {
      e.exists = e.skip = true;
      ++existing;
    }
    // The size before the push is the index the entry is about to get, so these two lines must
    // keep their order.
    run->entryOfNumber.emplace(e.number, run->entries.size());
    run->entries.push_back(e);
  });
  if (existing == 0)
    return Pytanie(PrintfQStr("XML zawiera %i dokumentów. Importować ?"_cp, static_cast<int>(count))) == kKeyEsc ? 0
                                                                                                              : 1;
  if (Pytanie(PrintfQStr("XML zawiera %ld dokumentów, w tym %i istniejących. Importować ?"_cp, count, existing)) ==
      kKeyEsc)
    return 0;
  // Esc here does not stop the import: existing documents stay skipped and the new ones are still
  // written.
  if (Pytanie("Czy nadpisać istniejące dokumenty?"_cp) != kKeyEsc)
    for (Entry& e : run->entries)
      if (e.exists) e.skip = false;
  return 1;
}

// The buyer's address split into the postcode, the town and the street.
bool IsPostcode(const std::string& s, std::size_t at) {
  // Checks for six characters of the form 00-950 starting at `at`; the length test comes first so
  // that no index runs past the end.
  if (at + 6 > s.size()) return false;
  auto digit = [&](std::size_t i) { return s[at + i] >= '0' && s[at + i] <= '9'; };
  return digit(0) && digit(1) && s[at + 2] == '-' && digit(3) && digit(4) && digit(5);
}
std::string Trimmed(std::string s) {
  // For a string of blanks the search gives npos, which the minimum turns into the length, so
  // everything is erased.
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  // On an empty string npos + 1 wraps to 0, and erasing from 0 is harmless.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
std::string WithoutStreetPrefix(std::string s) {
  s = Trimmed(s);
  // The full stop is required, so "ul. Prosta 5" becomes "Prosta 5" while a name that merely
  // begins with "Ul" is kept.
  if (s.size() >= 3 && (s[0] == 'u' || s[0] == 'U') && (s[1] == 'l' || s[1] == 'L') && s[2] == '.')
    s = Trimmed(s.substr(3));
  return s;
}

// Three layouts are tried in turn: the postcode in front, the postcode further on, and no postcode
// at all. The outputs are cleared first, so a part that is not found comes back empty.
void ParseBuyerAddress(const Invoice& inv, std::string* postcode, std::string* town, std::string* street) {
  const std::string a = Trimmed(inv.address);
  postcode->clear();
  town->clear();
  street->clear();
  if (IsPostcode(a, 0)) {
    *postcode = a.substr(0, 6);
    const std::string rest = Trimmed(a.substr(6));
    std::vector<std::string> words;
    for (std::size_t i = 0; i < rest.size();) {
      std::size_t end = rest.find(' ', i);
      if (end == std::string::npos) end = rest.size();
      if (end > i) words.push_back(rest.substr(i, end - i));
      i = end + 1;
    }
    std::size_t found = 0;
    const bool communes = CommunesBinding.table != nullptr;
    // Tries the first word, the first two and so on as a commune name, and the longest match wins.
    // With "Nowy Sącz Długa 5", if the table has "Nowy Sącz", n = 2 matches, n = 3 does not, and
    // the street is "Długa 5". The limit n < size leaves at least one word for the street.
    for (std::size_t n = 1; communes && n < words.size(); ++n) {
      std::string name;
      for (std::size_t i = 0; i < n; ++i) name += (i ? " " : "") + words[i];
      if (SeekCommune(name.c_str()) == 0) found = n;
      else if (n > 3 && found) break;
    }
    // With no match, or with the communes table closed, the first word is taken as the town.
    if (found == 0) found = words.empty() ? 0 : 1;
    for (std::size_t i = 0; i < found; ++i) *town += (i ? " " : "") + words[i];
    std::string after;
    for (std::size_t i = found; i < words.size(); ++i) after += (i > found ? " " : "") + words[i];
    *street = WithoutStreetPrefix(after);
    return;
  }
  // Position 0 was tried above. The blank or comma required in front keeps the end of a longer
  // number from being read as a postcode.
  for (std::size_t i = 1; i < a.size(); ++i) {
    if ((a[i - 1] == ' ' || a[i - 1] == ',') && IsPostcode(a, i)) {
      *postcode = a.substr(i, 6);
      *town = Trimmed(a.substr(i + 6));
      // What precedes the postcode is the street: "ul. Prosta 5, 00-950 Warszawa" gives "Prosta 5"
      // once the trailing comma, the blank and the prefix are removed.
      std::string before = a.substr(0, i);
      while (!before.empty() && (before.back() == ' ' || before.back() == ',')) before.pop_back();
      *street = WithoutStreetPrefix(before);
      return;
    }
  }
  // Without a postcode the first word is the town and the rest the street; an address of one word
  // has no street.
  const std::size_t space = a.find_first_of(" ,");
  *town = a.substr(0, space);
  *street = space == std::string::npos ? std::string() : Trimmed(a.substr(space + 1));
}

// The country of the buyer's prefix; its EU mark.
std::string CountryOfPrefix(const char* prefix, char* eu) {
  *eu = 'N';
  // Poland is returned only when the table cannot be opened. An empty or unknown prefix gives an
  // empty string, which the caller must resolve.
  std::string country = "POLSKA";
  const bool wasOpen = CountriesBinding.table != nullptr;
  if (!wasOpen && (OpenCountriesTable(0) != 0 || !CountriesBinding.table)) {
    // The engine keeps its last error, so it is cleared here to stop later table calls from
    // failing because of this optional dictionary.
    EnvCurrent()->engineSettings.errorCode = 0;
    return country;
  }
  DbfTable* t = CountriesBinding.table;
  d4tag_select(t, CountriesBinding.tags[0]);
  // The key is at most two characters of the prefix padded to three, so "DE" is sought as "DE ".
  char key[4] = {};
  std::snprintf(key, sizeof key, "%-3.2s", prefix);
  Upper(key);
  if (*prefix && d4seek(t, key) == 0) {
    country = JpkText(BoundField(&CountriesBinding, "KRA"));
    *eu = JpkChar(BoundField(&CountriesBinding, "SUE"));
  } else {
    country.clear();
  }
  // Closes the table only if this call opened it; during an import it is normally held open by the
  // run, and closing it would break that.
  if (!wasOpen) {
    d4close(t);
    CountriesBinding.table = nullptr;
  }
  return country;
}

// A field the table does not have is silently passed over, here and in the two setters below.
void SetText(jpkdoc::Field f, const std::string& v) {
  if (DbfField* fld = JpkDocField(1, f)) f4assign(fld, v.c_str());
}
void SetNumber(jpkdoc::Field f, double v) {
  if (DbfField* fld = JpkDocField(1, f)) f4assign_double(fld, v);
}
// Positions count from 1. The character is put straight into the record buffer, leaving the
// neighbouring marks untouched; a position outside the field is ignored.
void SetMarkChar(jpkdoc::Field f, int n, char v) {
  DbfField* fld = JpkDocField(1, f);
  if (!fld || n < 1 || static_cast<unsigned>(n) > f4len(fld)) return;
  const_cast<char*>(f4ptr(fld))[n - 1] = v;
}

// Writes the document header of the invoice: 0 written, 1 left out, -1 an
// engine error.
int ImportJpkFaInvoice(Run* run, Entry* entry, const Invoice& inv) {
  using namespace jpkdoc;
  DbfTable* t = SalesBinding.table;
  if (inv.due == 0 &&
      MessageWindow(kMwWarning | kMwYesEsc,
                    PrintfQStr("Należność za fakturę nr %s z %.8s wynosi zero!"_cp, inv.number, inv.issued),
                    "Czy importować ?"_cp, nullptr) == kKeyEsc) {
    // The flag makes the later pass over the lines drop this invoice's lines too, as they have no
    // header to belong to.
    entry->left = true;
    return 1;
  }
  const int kind = entry->kind;
  // `kept` is the physical record to overwrite, with 0 meaning append. `keptRec` is the document's
  // own number, by which its positions are linked.
  int32_t kept = 0;
  long keptRec = 0;
  if (entry->exists && SeekDocument(kind, inv.number)) {
    kept = d4recno(t);
    keptRec = f4long(JpkDocField(1, REC));
  }
  if (!kept && d4append_start(t, 0) != 0) return -1;
  // An overwritten record is blanked as well, so no field of the former document survives; its REC
  // had to be read before this line.
  d4blank(t);

  char eu = 'N';
  std::string country = CountryOfPrefix(inv.prefix, &eu);
  const bool oss = inv.ossVat > 0;
  // An unknown prefix becomes Poland, except that for an OSS invoice the user picks the country;
  // leaving the list without a choice keeps Poland.
  if (country.empty()) {
    country = "POLSKA";
    if (oss) {
      char picked[32] = {};
      if (CountryPickListStrict(18, picked) == 0) country = Trimmed(picked);
    }
  }
  SetText(KRA, country);
  SetText(SDR, "1");
  SetText(STV, "T");
  SetText(TTR, std::string(1, inv.p23));
  if (oss) run->oss = true;
  // OSS comes first, so such an invoice gets '4' even when its buyer also has an EU prefix that
  // would otherwise give '2'.
  const char supply = oss ? '4' : inv.p23 == 'T' || (eu == 'T' && std::strcmp(inv.prefix, "PL") != 0) ? '2' : '1';
  SetText(STM, std::string(1, supply));
  SetText(ANU, "T");
  SetNumber(TYV, kind);
  SetText(DAW, std::string(inv.issued, 8));
  // Without a sale date the issue date stands in for both the sale date and DAV, and also for the
  // day used in the rate lookup.
  const std::string sold = inv.sold[0] ? std::string(inv.sold, 8) : std::string(inv.issued, 8);
  SetText(DAS, sold);
  SetText(DAV, sold);
  const std::string buyer = inv.buyer;
  // The buyer's name holds up to 140 characters and is cut into two fields of 70.
  SetText(NA1, buyer.substr(0, 70));
  SetText(NA2, buyer.size() > 70 ? buyer.substr(70, 70) : "");
  std::string postcode, town, street;
  ParseBuyerAddress(inv, &postcode, &town, &street);
  SetText(KOP, postcode);
  SetText(MIA, town);
  SetText(ULI, street);
  // An EU buyer outside Poland keeps the prefix, as in "DE 123456789"; for others the bare number
  // is stored, so a PL prefix is dropped.
  std::string nip = eu == 'T' && inv.prefix[0] && std::strcmp(inv.prefix, "PL") != 0
                        ? std::string(inv.prefix) + " " + inv.nip
                        : std::string(inv.nip);
  SetText(NIP, nip.empty() ? "BRAK" : nip);
  SetText(PLA, Trimmed(RegisterOptions.salesPaymentForm));
  SetText(DPL, std::string(inv.issued, 8));
  if (kind == 3) SetNumber(TYM, run->reg == 2 ? 9 : 1);
  SetText(NUK, inv.corrected);
  SetText(TYK, inv.reason);
  SetText(OP1, "sprzedaż"_cp);
  SetNumber(TRY, 1);
  SetText(OSM, inv.number);
  SetNumber(TYB, 1);
  SetNumber(STA, 1);
  SetText(WAL, inv.currency);
  double rate = 1.0;
  if (!EqualText(inv.currency, "PLN", kQsUpper)) {
    rate = inv.rate;
    // The rate is sought for the day before the sale: a sale of 15 March asks for 14 March. If the
    // date is unusable or no rate is found, 1.0 remains.
    if (inv.rate == 1.0) {
      double found = 0;
      const long day = date4long(sold.c_str());
      if (day > 0 && FindCurrencyRate(inv.currency, day - 1, &found, 0, 0) == 1 && found > 0) rate = found;
    }
  }
  SetNumber(KVA, rate);
  SetNumber(KKS, rate);
  if (inv.pe3 == 'T') {
    SetNumber(TRY, 2);
    const char* procedures[] = {"procedura marży - towary używane", "procedura marży - dzieła sztuki",
                                "procedura marży - przedmioty kolekcjonerskie i antyki"};
    // The text must match one of the three exactly, after conversion to the code page; the second
    // one gives KSM '3'. Another text leaves KSM blank, though TRY is already 2.
    for (int i = 0; i < 3; ++i)
      if (std::strcmp(inv.pe3a, Utf8ToCodePage(procedures[i]).c_str()) == 0) SetText(KSM, std::string(1, '2' + i));
  }
  // Comes after the margin procedures on purpose: when both marks are set, '1' replaces the value
  // written above.
  if (inv.pe2 == 'T') {
    SetText(KSM, "1");
    SetNumber(TRY, 2);
  }
  if (inv.p19 == 'T') {
    std::string basis;
    for (const char* part : {inv.p19a, inv.p19b, inv.p19c}) {
      const std::string p = Trimmed(part);
      if (!p.empty()) basis += (basis.empty() ? "" : " ") + p;
    }
    SetText(RE1, basis);
  }
  SetText(RE3, "T");
  SetText(RE4, "N");
  // The whole field is filled with 'N' first, so the steps below need to set only the marks that
  // differ.
  if (DbfField* nkv = JpkDocField(1, NKV)) f4assign(nkv, std::string(f4len(nkv), 'N').c_str());
  if (DbfField* nkk = JpkDocField(1, NKK)) f4assign(nkk, std::string(f4len(nkk), 'N').c_str());
  const int procedure = RegisterOptions.option131;
  if (procedure >= 1 && procedure < kNoMarking) SetMarkChar(NKV, procedure, 'T');
  const char ksm = JpkChar(JpkDocField(1, KSM));
  // Marks 6 and 7 follow from KSM alone. They are written after the option's mark, so an option of
  // 6 or 7 is undone when KSM does not agree.
  SetMarkChar(NKV, 6, ksm == '1' ? 'T' : 'N');
  SetMarkChar(NKV, 7, ksm > '1' ? 'T' : 'N');
  const int gtu = RegisterOptions.option132;
  if (gtu >= 1 && gtu < kNoMarking) SetMarkChar(NKK, gtu, 'T');
  set_pass_inf(kept ? 1 : 0, JpkDocField(1, INF));
  // A new document takes the number its record is about to get: with 120 records it becomes 121.
  // This relies on the whole-table lock, since an append from another station would take the same
  // number. An overwritten document keeps its number and with it the link to its positions.
  const long rec = kept ? keptRec : d4reccount(t) + 1;
  SetNumber(REC, rec);
  if ((kept ? d4write(t, kept) : d4append(t)) != 0) {
    EnvCurrent()->engineSettings.errorCode = 0;
    return -1;
  }
  // Set only after a successful write; the passes over positions use it as the link to this
  // document.
  entry->rec = rec;
  // Overwritten documents are counted as new ones too.
  ++run->newDocs;
  ShowCounters(*run);
  return 0;
}

// The position number `n` (from 0) of the document `rec`, made current: 1
// when it exists.
bool GoPosition(long rec, int n) {
  DbfTable* t = SalesItemsBinding.table;
  DbfField* rek = d4field(t, "REK");
  // Without the tag the answer is "no such position", and the caller then appends instead of
  // overwriting.
  if (!rek || !SalesItemsBinding.tags[3]) return false;
  d4tag_select(t, SalesItemsBinding.tags[3]);
  char key[8];
  // The key is the number right-aligned in seven characters, so 42 is sought with five blanks in
  // front.
  std::snprintf(key, sizeof key, "%7ld", rec);
  int i = 0;
  for (int rc = d4seek_n(t, key, 7); rc == 0 && !d4eof(t) && f4long(rek) == rec; rc = d4skip(t, 1)) {
    // Deleted records do not advance the counter, so `n` counts live positions only, the same way
    // as in the deletion below.
    if (d4deleted(t)) continue;
    if (i++ == n) return true;
  }
  return false;
}

// Deletes the positions of document `rec` after its first `count`.
void DeleteSurplusPositions(long rec, int count) {
  DbfTable* t = SalesItemsBinding.table;
  // Record numbers are collected first and deleted afterwards, so that writing does not disturb
  // the walk along the tag. A document with five positions overwritten by three lines loses those
  // numbered 3 and 4, counted from 0.
  std::vector<int32_t> surplus;
  DbfField* rek = d4field(t, "REK");
  if (!rek || !SalesItemsBinding.tags[3]) return;
  d4tag_select(t, SalesItemsBinding.tags[3]);
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", rec);
  int i = 0;
  for (int rc = d4seek_n(t, key, 7); rc == 0 && !d4eof(t) && f4long(rek) == rec; rc = d4skip(t, 1))
    if (!d4deleted(t) && i++ >= count) surplus.push_back(d4recno(t));
  for (int32_t r : surplus)
    if (d4go(t, r) == 0) {
      d4delete(t);
      // The deletion mark is set only in the record buffer; this write stores it.
      d4write(t, r);
    }
}

// The header sums of the document found again, and the receipt marks.
void FinishImportedDocument(const Run& run) {
  using namespace jpkdoc;
  // Works on the document that is current in the sales table, so the caller must position it
  // first. The sums come first because the fields set below are read from the header after them.
  DbfTable* t = SalesBinding.table;
  SumSalesPositions(0);
  char split = JpkNum(JpkDocField(1, NRM)) >= 1 ? 'T' : 'N';
  AskSplitPayment(&split, SalesExemptSalesMark, run.reg);
  const int kind = JpkInt(JpkDocField(1, TYV));
  if (kind == 9 || kind == 11) SetNumber(KZA, JpkNum(JpkDocField(1, BRU)));
  // Replaces the payment form from the options that the header was written with by cash, and makes
  // the payment due on the day of issue.
  if (run.toReceipt) {
    SetText(PLA, "GOTÓWKA"_cp);
    if (DbfField* issued = JpkDocField(1, DAW)) SetText(DPL, std::string(f4ptr(issued), 8));
  }
  if (kind == 3) SetNumber(TYM, run.reg == 2 ? 9 : 1);
  d4write(t, d4recno(t));
}

// The whole import of a loaded file: 1 done, 0 refused or declined, -1 no
// root JPK.
int ImportJpkFaInvoices(Run* run, const XmlCursor* file) {
  XmlCursor root{};
  if (!XmlFindFirst(file, "JPK", &root, kXmlNoPrefix)) return -1;
  XmlCursor header{};
  // A file that does not state its edition is treated as edition 2, so its elements need typ="G".
  run->variant = 2;
  if (XmlFindFirst(&root, "Naglowek", &header, kXmlNoPrefix))
    XmlFindContentInt(&header, "WariantFormularza", &run->variant, kXmlNoPrefix);
  if (CheckJpkFaInvoices(run, &root) != 1) return 0;

  int rc = 1;
  // All headers are written before any line is read, so the file may hold its lines in any order.
  // Each invoice is read again, since the check pass kept only its entry.
  ForElements(&root, "Faktura", run->variant, [&](const XmlCursor& c) {
    if (rc < 0) return;
    Invoice inv;
    ReadJpkFaInvoice(&c, run->variant, &inv);
    Entry* e = FindEntry(run, inv.number);
    if (!e) return;
    if (!e->taken || e->skip) {
      ++run->skippedDocs;
      ShowCounters(*run);
      return;
    }
    // Only a negative result stops the run; an invoice the user declined returns 1 and the next
    // one follows.
    if (ImportJpkFaInvoice(run, e, inv) < 0) rc = -1;
  });
  bool anyLine = false;
  std::string previous;
  ForElements(&root, "FakturaWiersz", run->variant, [&](const XmlCursor& c) {
    if (rc < 0) return;
    anyLine = true;
    JpkFaLine line;
    ReadJpkFaInvoiceRow(&c, &line);
    Entry* e = FindEntry(run, line.invoice);
    if (!e) {
      MessageWindow(kMwError, PrintfQStr("Nieprawidłowy XML - faktura (%s) nie istnieje."_cp, line.invoice), nullptr);
      return;
    }
    if (!e->taken || e->skip) {
      ++run->skippedPositions;
      ShowCounters(*run);
      return;
    }
    if (e->left) return;
    // The document is sought again only when the invoice number changes, since lines of one
    // invoice usually stand together. `previous` is set after the seek has succeeded, so a failed
    // one is retried with the next line.
    if (previous != line.invoice && !SeekDocument(e->kind, line.invoice)) return;
    previous = line.invoice;
    const int overwrite = e->exists && GoPosition(e->rec, e->lines) ? 1 : 0;
    const int written = ImportJpkFaPosition(line, overwrite, &run->newPositions);
    if (written < 0) {
      rc = -1;
      return;
    }
    // Only a written position counts, so a line left out neither uses up an old position nor saves
    // one from the deletion at the end.
    if (written == 0) ++e->lines;
    ShowCounters(*run);
  });
  if (rc < 0) return rc;
  // If the file has no line elements at all, overwritten documents keep their old positions
  // instead of losing them all.
  if (anyLine)
    for (const Entry& e : run->entries) {
      if (!e.taken || e.skip || e.left || !SeekDocument(e.kind, e.number.c_str())) continue;
      // The deletion is followed by a return to this record, because the finishing step changes
      // whichever document is current.
      const int32_t at = d4recno(SalesBinding.table);
      DeleteSurplusPositions(e.rec, e.lines);
      d4go(SalesBinding.table, at);
      FinishImportedDocument(*run);
    }
  return 1;
}

// The taxpayer's tax number from its first digit on (a letter prefix
// dropped), up to 20 characters.
std::string TaxpayerDigits() {
  // The result is compared character by character with the file's NIP, so "PL1234567890" has to
  // become "1234567890".
  std::string nip = NipDigits(BoundField(&TaxpayerBinding, "NIP"));
  const std::size_t digit = nip.find_first_of("0123456789");
  nip = digit == std::string::npos ? std::string() : nip.substr(digit, 20);
  return nip;
}

// 1 when the file is a JPK_FA file of the taxpayer and the working year.
int JpkFaFileMatches(const std::string& nip, const std::string& path) {
  XmlCursor file{};
  if (!XmlParseLoad(&file, path.c_str())) return 0;
  int ok = 0;
  XmlCursor root{}, header{}, subject{}, id{};
  char form[16] = {}, from[9] = {}, to[9] = {}, own[32] = {};
  // Each test runs only if the one before it succeeded, and all of them lead to the single release
  // of the file below. Both ends of the period must lie in the working year.
  if (XmlFindFirst(&file, "JPK", &root, kXmlNoPrefix) && XmlFindFirst(&root, "Naglowek", &header, kXmlNoPrefix) &&
      XmlFindContentStr(&header, "KodFormularza", form, sizeof form, kXmlNoPrefix) &&
      std::strcmp(form, "JPK_FA") == 0 && XmlFindContentDate(&header, "DataOd", from, kXmlNoPrefix) &&
      XmlFindContentDate(&header, "DataDo", to, kXmlNoPrefix) && date4year(from) == Year() &&
      date4year(to) == Year() && XmlFindFirst(&root, "Podmiot1", &subject, kXmlNoPrefix) &&
      XmlFindFirst(&subject, "IdentyfikatorPodmiotu", &id, kXmlNoPrefix) &&
      XmlFindContentStr(&id, "NIP", own, sizeof own, kXmlNoPrefix))
    ok = nip == own ? 1 : 0;
  XmlParseFree(&file);
  return ok;
}

// The matching files of the folder in a pick list: the chosen one's path,
// or "" (after the warning when none matches).
std::string PickJpkFaFile(const std::string& nip, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  // Through the error code an unreadable folder ends the loop and gives the "no files" warning
  // instead of an exception.
  std::error_code ec;
  const std::string native = platform::NativePath(folder.c_str());
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 4 || !EqualText(name.substr(name.size() - 4).c_str(), ".XML", kQsUpper)) continue;
    if (JpkFaFileMatches(nip, it->path().string())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (names.size() > kMaxFiles) names.resize(kMaxFiles);
  if (names.empty()) {
    Uwaga(PrintfQStr("Brak plików JPK_FA dla NIP %s i roku %i."_cp, nip.c_str(), Year()));
    return std::string();
  }
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < names.size(); ++i) texts.push_back(PrintfQStr("%2i. %s", static_cast<int>(i + 1), names[i].c_str()));
  std::vector<CodeListEntry> list;
  // The list holds pointers to the texts, so it is built in a second loop: adding to `texts` could
  // move its strings and leave earlier pointers dangling. The null entry ends the list.
  for (std::size_t i = 0; i < texts.size(); ++i) list.push_back({texts[i].c_str(), static_cast<int32_t>(i + 1)});
  list.push_back({nullptr, 0});
  const int window = w4select(-1);
  const int chosen = OpenSelectionList(list.data(), 1, -2, -2);
  w4select(window);
  // The codes run from 1, so anything lower means nothing was chosen; the empty path takes the
  // user back to the folder question.
  if (chosen < 1 || chosen > static_cast<int>(names.size())) return std::string();
  return (fs::path(native) / names[static_cast<std::size_t>(chosen - 1)]).string();
}

// Returns 0 to go on and -1 to give up. From 2024 the register alone decides the mark and the user
// merely confirms it.
int AskReceiptMark(Run* run) {
  const bool from2024 = Year() >= 2024;
  if (from2024 && run->reg == 2) {
    run->toReceipt = 1;
    return MessageWindow(kMwQuestion | kMwYesEsc, "UWAGA!", "Wszystkie faktury zostaną zaimportowane"_cp,
                         "jako do paragonu.", " ", "Czy importować?"_cp, " ", nullptr) == kKeyEsc
               ? -1
               : 0;
  }
  if (from2024)
    return MessageWindow(kMwQuestion | kMwYesEsc, "UWAGA!", "Wszystkie faktury zostaną zaimportowane jako zwykłe."_cp,
                         " ", "Jeśli są to faktury do paragonu, to należy je"_cp,
                         "importować do sprzedaży pomocniczej"_cp, " ", "Czy importować?"_cp, " ", nullptr) == kKeyEsc
               ? -1
               : 0;
  // Up to 2023 Esc is an answer, not a refusal: the invoices go in as ordinary ones. Register 2 is
  // not asked.
  if (run->reg == 1 &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Czy importować faktury jako faktury do paragonu?"_cp, " ",
                    "UWAGA! Dotyczy to wszystkich faktur!", " ", nullptr) != kKeyEsc)
    run->toReceipt = 1;
  return 0;
}

// A dictionary the import reads, opened for the run unless it was open:
// closed again at the end only then.
class TableForRun {
 public:
  TableForRun(TableBinding* binding, int (*opener)(int))
      : binding_(binding), wasOpen_(binding->table != nullptr), ok_(wasOpen_ || opener(0) == 0) {}
  ~TableForRun() {
    if (wasOpen_ || !binding_->table) return;
    d4close(binding_->table);
    binding_->table = nullptr;
  }
  bool ok() const { return ok_; }

 private:
  TableBinding* binding_;
  // The order of declaration counts: `ok_` is initialised from `wasOpen_`, so it must come after
  // it.
  bool wasOpen_, ok_;
};

// The outcome is told to the user here; the return value is 0 in every case.
int RunImport(int reg) {
  Run run;
  run.reg = reg == 2 ? 2 : 1;
  if (OpenTaxpayerTable() != 0 || !TaxpayerBinding.table) {
    EnvCurrent()->engineSettings.errorCode = 0;
    return 0;
  }
  const std::string nip = TaxpayerDigits();
  // The table was needed just for the tax number and is closed before the dialogs, so it is not
  // held while the user chooses.
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;

  std::string path;
  // Repeats until a file is chosen; leaving the folder question is the way out.
  for (;;) {
    char folder[52] = {};
    std::string proposed = Trimmed(RegisterOptions.jpkFaImportDir);
    if (proposed.empty()) proposed = "C:\\JPK_FA_import";
    if (!Podaj_Nazwe_Katalogu(folder, 51, proposed.c_str())) return 0;
    path = PickJpkFaFile(nip, Trimmed(folder));
    if (!path.empty()) break;
  }
  if (AskReceiptMark(&run) != 0) return 0;

  const int previous = w4select(-1);
  run.window = DefineAutoModyfikacjaWindow(9, 15, 11, 50, "IMPORT DANYCH JPK_FA");
  if (run.window >= 0) {
    w4activate(run.window);
    const std::string name = std::filesystem::path(path).filename().string();
    w4centre(1, name.c_str());
    w4attribute(142);
    w4(3, 18, "nowe");
    w4(3, 27, "pominięte"_cp);
    w4(4, 2, "dokumenty:");
    w4(5, 4, "pozycje:");
    w4attribute(143);
    ShowCounters(run);
  }
  // Stays negative if the file cannot be loaded, the tables cannot be locked or the communes
  // cannot be opened, and so leads to the failure message. A result of 0, a refused or declined
  // import, shows no further message.
  int result = -10;
  XmlCursor file{};
  if (XmlParseLoad(&file, path.c_str())) {
    DbfTable* docs = SalesBinding.table;
    // The seeks select other tags, so the order the browse was using is remembered and put back
    // afterwards.
    DbfTag* tag = docs ? d4tag_selected(docs) : nullptr;
    {
      // Both tables stay locked until the end of this block, past the flushes, so the document
      // numbers handed out from the record count remain unique.
      WholeTableLocks locks({SalesItemsBinding.table, docs});
      if (locks.ok()) {
        TableForRun communes(&CommunesBinding, OpenCommunesTable);
        // The countries stay open for the whole file instead of being
        // opened for each invoice; without them each buyer is in Poland.
        TableForRun countries(&CountriesBinding, OpenCountriesTable);
        // Clears what a failed opening of the countries may have left, because the import goes on
        // without them.
        EnvCurrent()->engineSettings.errorCode = 0;
        if (communes.ok()) {
          result = ImportJpkFaInvoices(&run, &file);
          if (run.newDocs > 0) d4flush(docs);
          if (run.newPositions > 0) d4flush(SalesItemsBinding.table);
        }
      }
      EnvCurrent()->engineSettings.errorCode = 0;
    }
    if (docs) d4tag_select(docs, tag);
    XmlParseFree(&file);
  }
  if (result > 0) {
    if (run.oss)
      MessageWindow(kMwInfo, "Faktury OSS zostały zaimportowane jako dostawy towarów."_cp,
                    "Jeśli są wśród nich dostawy usług, należy skorygować"_cp, "odpowiedni parametr w pozycjach faktur.",
                    "SPRZEDAŻ / MODYFIKUJ / POZYCJE"_cp, " ", nullptr);
    if (run.window >= 0) {
      w4select(run.window);
      w4centre(7, EnvFindString(MSGID(kMsgImportDone)));
      w4centre(8, EnvFindString(MSGID(kMsgPressAnyKey)));
      g4char();
      clr_key_buf();
    }
  } else if (result < 0) {
    MessageWindow(kMwError, MSGID(kMsgImportFailed), nullptr);
  }
  if (run.window >= 0) {
    w4deactivate(run.window);
    w4close(run.window);
  }
  w4select(previous);
  return 0;
}

}  // namespace

int JpkFaInvoiceImport(int registerNumber) {
  DbfTable* docs = SalesBinding.table;
  // The import moves the sales table, so the record the user stood on is remembered and made
  // current again before the browse is redrawn.
  const int32_t current = docs ? d4recno(docs) : 0;
  RunImport(registerNumber);
  if (docs && current > 0 && current <= d4reccount(docs)) d4go(docs, current);
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}
