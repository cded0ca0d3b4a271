// The printout of the per-employee PIT-11 before 2018 (see pit11_old.h):
// the two pages of the year's form filled by box number from the current
// Q5PI11 row, the employee and the payer.
#include "modules/records/declarations/pit11/pit11_old_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/annual_returns.h"
#include "common/decl/decl_options.h"
#include "common/decl/form_page.h"
#include "common/decl/form_print.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "env/text/resource_dir.h"
#include "modules/records/declarations/pit11/employee_identifier.h"
#include "modules/records/declarations/pit11/pit11_variants.h"

namespace {

// Prints the yearly form by collecting texts into two character pages and handing those pages to
// the common form printer. The user first settles the print options, the address and the
// identifier, and a refusal at the options or the address ends the work before a page is built.
// The variant's slot table then gives each box its row and column, so the filling code speaks only
// in slot numbers. Forms up to 2014 number most boxes four lower than the 2015 form, which the
// filling code allows for. The templates are loaded before the values, since both are put into the
// same pages.
enum : unsigned {
  kMsgMustBeForeign = 4, kMsgForeignAddressBad = 25, kMsgContinue = 50006, kMsgNipLabel = 20104,
  kMsgPeselLabel = 20137,
};
constexpr int kRows = 63, kDrawnWidth = 129, kBlankWidth = 79;
constexpr int kAddressRefused = 9, kCancelled = 10;
constexpr int kAmountWidth = 10;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfField* F(const char* name) { return BoundField(&Pit11Binding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
// T and O give null while their table is closed, and the readers below turn null into an empty
// text or a space, so those boxes stay blank.
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
DbfField* O(const char* name) { return TaxOfficesBinding.table ? BoundField(&TaxOfficesBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
char Flag(DbfField* f) { return f ? f4char(f) : ' '; }
std::string Date(DbfField* f) { return f ? std::string(FldFullDateQStr(f)) : std::string(); }

// One printout: the variant, the chosen address and identifier, the pages.
struct Printout {
  const Pit11Variant* v = nullptr;
  bool prePrinted = false, byNip = false;
  int addressKind = 0;
  std::string preparerFirst, preparerSurname;
  // Two bytes per slot, row then column: slot 5 is held in bytes 8 and 9. A row of 0 means the
  // variant has no place for that slot.
  std::vector<unsigned char> slots;
  decl::Form pages[2] = {decl::Form(kRows, kDrawnWidth), decl::Form(kRows, kDrawnWidth)};
};

bool From2015(const Printout& p) { return p.v->items == Pit11Items::kFrom2015; }
// The box number of the 2015 form in this form (four less up to 2014).
int Box(const Printout& p, int from2015) { return From2015(p) ? from2015 : from2015 - 4; }

int PageOfSlot(const Printout& p, int slot) {
  const int pitrNo = From2015(p) ? 89 : 97;
  // This test comes first because slot 97, the mark used up to 2014 when PITR is not set, would
  // otherwise fall under the rule that sends slots from 90 on to page 1.
  if (slot == pitrNo) return 2;
  return slot <= p.v->lastSlotOfPage1 || slot >= 90 ? 1 : 2;
}

void Put(Printout& p, int slot, const std::string& text) {
  // Empty texts and slots beyond the table are dropped silently, so callers need not ask whether
  // the variant has the box.
  if (text.empty() || slot < 1 || static_cast<std::size_t>(slot * 2) > p.slots.size()) return;
  const int row = p.slots[static_cast<std::size_t>(slot * 2 - 2)], col = p.slots[static_cast<std::size_t>(slot * 2 - 1)];
  if (row == 0) return;
  // Rows in the slot table count from 1 and rows of the page from 0.
  p.pages[PageOfSlot(p, slot) - 1].Put(row - 1, col, text);
}
void Mark(Printout& p, int slot) { Put(p, slot, "X"); }
void Amount(Printout& p, int slot, const char* field) {
  DbfField* f = F(field);
  if (!f) return;
  const double v = f4double(f);
  // An amount that rounds to zero, such as 0.004, is left blank unless the user asked for zeros.
  if (ROUND(v, 2) == 0 && EnvCurrent()->printZeroAmounts != 'T') return;
  char text[32];
  // Adding 0.0 turns a negative zero left by the rounding into a plain one, so no minus sign is
  // printed before it.
  std::snprintf(text, sizeof text, "%*.*f", kAmountWidth, f4decimals(f), ROUND(v, f4decimals(f)) + 0.0);
  Put(p, slot, text);
}

// The address kind of the printout, or 9 when the user refused it.
int ChooseAddress(const Printout& p) {
  // Only the 2015 form without RE1C set goes on to the foreign address check below; in the other
  // cases the user's employee address check decides the kind.
  if (!From2015(p) || Flag(F("RE1C")) == 'T') {
    const int kind = CheckEmployeeAddresses();
    return kind == kAddressRefused ? kAddressRefused : kind;
  }
  const std::string country = Text(E("ZKR")), town = Text(E("ZMI"));
  // This is only a notice: the address check still follows, and its question decides whether
  // printing goes on.
  if (country == "POLSKA") Uwaga(MSGID(kMsgMustBeForeign));
  if (!CheckForeignAddress(country.c_str(), town.c_str(), kAddressResidence, 1) &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgForeignAddressBad), MSGID(kMsgContinue), nullptr) == kKeyEsc)
    return kAddressRefused;
  return 4;
}

void FillHeader(Printout& p) {
  const int year = EnvCurrent()->workingYear;
  Put(p, 1, NipDigits(T("NIP")));
  // The lookup depends on which identifier is used, so the choice of identifier has to be made
  // before the header is filled.
  if (year >= 2014) Put(p, 2, SentExportReference(kExportPit11, year, 0, Flag(F("KOR")) == 'T' ? 1 : 0, p.byNip));
  Put(p, 4, std::to_string(year));
  Put(p, 5, Text(O("NAZ")));
  Mark(p, Flag(F("KOR")) == 'T' ? 90 : 6);
  const bool natural = Flag(T("FIZF")) == 'T';
  Mark(p, natural ? 91 : 7);
  if (natural) {
    Put(p, 9, Text(T("NAZF")) + " " + Text(T("IM1F")));
    Put(p, 93, Date(T("DATF")));
  } else {
    Put(p, 8, TrimStringsToQStr_(Text(T("NA1")).c_str(), Text(T("NA2")).c_str(), nullptr));
    std::string regon = Text(T("REG"));
    if (regon.size() > 14) regon.resize(14);
    Put(p, 92, regon);
  }
  // The identifier sits in slot 10 up to 2014 and in slot 11 from 2015, where slots 10 and 94 mark
  // the RE1C answer instead.
  int at = 10;
  if (From2015(p)) {
    Mark(p, Flag(F("RE1C")) == 'T' ? 10 : 94);
    at = 11;
  }
  const std::string id = p.byNip ? std::string(NipDigits(E("NIP"))) : Text(E("PES"));
  Put(p, at, id);
  // The pre-printed form gets neither this label nor the variant number, and the size check
  // protects the direct read of the slot table, which bypasses Put.
  if (!p.prePrinted && p.v->printsIdentifierLabel && p.slots.size() >= static_cast<std::size_t>(at * 2)) {
    const int row = p.slots[static_cast<std::size_t>(at * 2 - 2)];
    if (row > 0) p.pages[0].Put(row - 1, 5, RcQStr(p.byNip ? kMsgNipLabel : kMsgPeselLabel), 1, true);
  }
  if (!p.prePrinted && p.v->printsIdentifierLabel) p.pages[0].Put(0, 118, std::to_string(p.v->variant), 1, true);
  int first = at + 1;
  if (From2015(p)) {
    const std::string foreign = Text(E("RE3"));
    if (!foreign.empty()) {
      Put(p, 12, foreign);
      Put(p, 13, ForeignIdentifierKindText(Flag(E("TID"))));
      const std::string country = Text(E("RE1"));
      // The first character of RE1 is not printed and at most 29 of the following ones are; a
      // value of one character leaves the box empty.
      Put(p, 14, country.size() > 1 ? country.substr(1, 29) : std::string());
    }
    first = 15;
  }
  // The surname starts at slot 11 up to 2014 and at 15 from 2015. The ten address parts then end
  // at 23 or 27, just before the costs box, 24 or 28.
  Put(p, first, Text(E("NAZ")));
  Put(p, first + 1, Text(E("IM1")));
  Put(p, first + 2, Date(E("DAU")));
  // Kinds 1 and 3 print the first set of address fields, the others the second. Both lists keep
  // the same order, as the index is also the slot offset.
  const bool registered = p.addressKind == 1 || p.addressKind == 3;
  static const char* const kRegistered[] = {"KRA", "WOJ", "POW", "GMI", "ULI", "NRD", "NRM", "MIA", "KOD", "POC"};
  static const char* const kResidence[] = {"ZKR", "ZWO", "ZPW", "ZGM", "ZUL", "ZND", "ZNM", "ZMI", "ZKO", "ZPO"};
  for (int i = 0; i < 10; ++i) Put(p, first + 3 + i, Text(E(registered ? kRegistered[i] : kResidence[i])));
  const long costs = f4long(F("ROSZ"));
  const int costsBox = Box(p, 28);
  const int costsMarks[5] = {costsBox, From2015(p) ? 95 : 94, From2015(p) ? 96 : 95, From2015(p) ? 97 : 96, 0};
  if (costs >= 1 && costs <= 4) Mark(p, costsMarks[costs - 1]);
}

void FillAmounts(Printout& p) {
  static const char* const kFields[] = {"R01P", "R01K", "R01D", "R08P", "R01Z", "RP01", "RK01", "R02P", "R02D",
                                        "R02Z", "R03P", "R03D", "R08K", "R03Z", "R04P", "R04D", "R04Z", "R05P",
                                        "R05D", "R05Z", "R06P", "R06K", "R06D", "R06Z", "R07P", "R07K", "R07D",
                                        "R07Z", "R09P", "R10D", "R10Z", "R10P", "R10K", "R11P", "R11K", "R11D",
                                        "R11Z", "R12P", "R12D", "R08L", "R12Z", "RSPO", "R08D", "RZDR", "R08S",
                                        "RZAG", "RPOM"};
  // The fields go into consecutive boxes in the order of the list, 47 of them from 29 to 75 on the
  // 2015 form, or 25 to 71 before it. Adding or moving a field shifts the ones after it, and the
  // next box belongs to PITR.
  int box = Box(p, 29);
  for (const char* f : kFields) Amount(p, box++, f);
  const bool attached = Flag(F("PITR")) == 'T';
  Mark(p, attached ? Box(p, 76) : (From2015(p) ? 89 : 97));
  Put(p, Box(p, 77), p.preparerFirst);
  Put(p, Box(p, 78), p.preparerSurname);
}

bool LoadTemplate(decl::Form& page, int (*id)()) {
  if (!id) return false;
  const std::vector<std::string> lines = decl::TemplateLines(id());
  // Template lines beyond the height of the page are dropped.
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < page.rows; ++r)
    page.Put(static_cast<int>(r), 0, lines[r], 1, true);
  return !lines.empty();
}

bool LoadSlots(Printout& p) {
  unsigned size = 0;
  const unsigned char* data = p.v->printSlots ? FindResourceData(kMsgClassActive, p.v->printSlots(), &size) : nullptr;
  if (!data) return false;
  p.slots.assign(data, data + size);
  return true;
}

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  // For a text of spaces only the search finds nothing, and its result plus one wraps to 0, so the
  // whole text is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

int PrintPit11Old() {
  Printout p;
  p.v = Pit11VariantOfYear(EnvCurrent()->workingYear);
  if (!p.v || !p.v->printSlots || !Pit11Binding.table || !EmployeesBinding.table) return -1;
  // The payer's fields are read while the header is filled, so the table has to be in use until
  // then.
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  DeclarationOptionsRecord& o = DeclarationOptions;
  char form = 'N', zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = 2;
  int* x[6] = {};
  int* y[6] = {};
  if (!DeclPrintOptions("PIT-11", nullptr, o.text[kDeclIssuerSurname], o.text[kDeclIssuerFirstName], nullptr, nullptr,
                        &form, &first, &last, nullptr, x, y, 2, &zeros))
    return kCancelled;
  // Amount reads this setting from the environment, so it is stored before the pages are filled.
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
  p.prePrinted = form == 'T';
  p.preparerFirst = Trimmed(o.text[kDeclIssuerFirstName]);
  p.preparerSurname = Trimmed(o.text[kDeclIssuerSurname]);
  p.addressKind = ChooseAddress(p);
  if (p.addressKind == kAddressRefused) return kAddressRefused;
  // With both PES and NIP empty there is nothing to choose from, so the question is skipped and
  // the NIP form of the box is used.
  p.byNip = Text(E("PES")).empty() && Text(E("NIP")).empty() ? true : ChooseEmployeeIdentifier() == 1;
  if (!LoadSlots(p)) return -1;
  const int width = p.prePrinted ? kBlankWidth : kDrawnWidth;
  // The pages are made anew because their width is known only once the kind of form is chosen: 79
  // columns pre-printed, 129 drawn.
  p.pages[0] = decl::Form(kRows, width);
  p.pages[1] = decl::Form(kRows, width);
  if (!p.prePrinted) {
    LoadTemplate(p.pages[0], p.v->printPage1);
    LoadTemplate(p.pages[1], p.v->printPage2);
  }
  FillHeader(p);
  FillAmounts(p);
  const int year = EnvCurrent()->workingYear;
  const long person = f4long(E("REK"));
  // The key holds the employee's REK and the working year. The job keeps pointers to it and to the
  // pages, so both must live until PrintDeclForm returns.
  const PrintoutKey key{1, 7, static_cast<int32_t>(person), 0, year};
  DeclFormPrint job{};
  job.title = "PIT-11";
  job.report = "P11";
  job.reportWidth = kDrawnWidth;
  job.flags = 2304 | (p.prePrinted ? 4 : 0);
  job.pageWidth = width;
  job.pageHeight = kRows;
  job.prePrinted = p.prePrinted;
  job.pages = 2;
  job.first = first;
  job.last = last;
  job.key = &key;
  job.paint = [](void* context, PrintJob* print, int number, const unsigned char*) {
    // Pages are numbered from 1 for the printer and from 0 in the array.
    decl::Form& f = static_cast<Printout*>(context)->pages[number - 1];
    return write_page_edit_file(print, number, f.text.c_str(), f.bold.c_str(), f.width, f.rows, 0, -1);
  };
  job.context = &p;
  PrintDeclForm(job);
  // A correction is followed by its ORD-ZU form, with KW1 to KW5 as the reasons.
  if (Flag(F("KOR")) == 'T') {
    DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
    PrintOrdZuForm(reasons, 6, 0, person, 0);
  }
  return p.addressKind;
}
