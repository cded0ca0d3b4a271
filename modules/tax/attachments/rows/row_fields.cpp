#include "modules/tax/attachments/rows/row_fields.h"

#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"

DbfField* AttachmentField(const char* name) {
  if (std::strncmp(name, "Y.", 2) == 0) return BoundField(&ReturnAttachmentDetailsBinding, name + 2);
  return BoundField(&ReturnAttachmentsBinding, name);
}

DbfField** AttachmentFieldSlot(const char* name) {
  if (!name) return nullptr;
  if (std::strncmp(name, "Y.", 2) == 0)
    return ReturnAttachmentDetailsBinding.table ? BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2) : nullptr;
  return ReturnAttachmentsBinding.table ? BoundFieldSlot(&ReturnAttachmentsBinding, name) : nullptr;
}

double AttachmentAmount(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4double(f) : 0;
}

void SetAttachmentAmount(const char* name, double value) {
  if (DbfField* f = AttachmentField(name)) ToFieldCopyDouble(f, value);
}

char AttachmentMark(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? f4ptr(f)[0] : ' ';
}

double AttachmentSum(std::initializer_list<const char*> names) {
  double sum = 0;
  for (const char* name : names) sum += AttachmentAmount(name);
  return sum;
}

void CopyReturnField(const char* to, const char* from) {
  DbfField* destination = AttachmentField(to);
  DbfField* source = AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, from) : nullptr;
  if (destination && source) ToFieldCopyField(destination, source);
}

double ShareOf(double amount, double percent) { return ROUND(amount * percent / 100, 2); }

namespace {

// The field's text trimmed (upper-cased with `upper`); empty for a field
// that is not there.
std::string AttachmentText(const char* name, bool upper = false) {
  DbfField* f = AttachmentField(name);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight | (upper ? kQsUpper : 0))) : std::string();
}

// The fields of the eight entries of a PIT/WZ or PIT/WZR row: the amounts
// (the second one settled after the year), name, invoice number and the
// dates (issue, payment due, settlement; day numbers).
struct ClaimEntry {
  const char* amounts[2];
  const char* name;
  const char* invoice;
  const char* dates[3];
};
constexpr ClaimEntry kClaimEntries[8] = {
    {{"O03", nullptr}, "I01", "I02", {"O01", "O02", nullptr}},
    {{"O06", nullptr}, "I03", "I04", {"O04", "O05", nullptr}},
    {{"O09", nullptr}, "I05", "I06", {"O07", "O08", nullptr}},
    {{"O12", nullptr}, "I07", "I08", {"O10", "O11", nullptr}},
    {{"O16", "O17"}, "I09", "I10", {"O13", "O14", "O15"}},
    {{"O21", "O22"}, "I11", "I12", {"O18", "O19", "O20"}},
    {{"O26", "O27"}, "I13", "I14", {"O23", "O24", "O25"}},
    {{"O31", "O32"}, "I15", "I16", {"O28", "O29", "O30"}},
};
// The last tax year whose entries give all their dates.
constexpr int kLastYearOfAllClaimDates = 2020;

std::string Quoted(const char* label) { return "\"" + std::string(label) + "\""; }

// The editor of 2021 and 2022 (two pages) labels the invoice number
// "Faktura" and its one date "Data"; the others write them out.
bool ShortClaimLabels(int taxYear) { return taxYear == 2021 || taxYear == 2022; }

std::string MissingClaimField(int taxYear) {
  const bool allDates = taxYear <= kLastYearOfAllClaimDates;
  const bool shortLabels = ShortClaimLabels(taxYear);
  static const char* const kDateLabels[2][3] = {{"Data", "", ""},
                                                {"Data wystawienia", "Termin płatności"_cp, "Data uregulowania"}};
  for (int i = 0; i < 8; ++i) {
    const ClaimEntry& e = kClaimEntries[i];
    bool held = false;
    for (const char* a : e.amounts) held = held || (a && AttachmentAmount(a) > 0);
    if (!held) continue;
    const std::string entry = PrintfQStr(" (wpis %i)", i + 1);
    if (AttachmentText(e.name).empty()) return Quoted("Nazwa") + entry;
    if (AttachmentText(e.invoice).empty()) return Quoted(shortLabels ? "Faktura" : "Numer faktury") + entry;
    for (int d = 0; d < (allDates ? 3 : 1); ++d)
      if (e.dates[d] && AttachmentAmount(e.dates[d]) <= 0) return Quoted(kDateLabels[shortLabels ? 0 : 1][d]) + entry;
  }
  return {};
}

// The first tax year of the PIT-28/B and PIT/D editions whose partnership
// groups and housing expenses the checks below follow (variants 19 and 30).
constexpr int kFirstYearOfPartnershipChecks = 2022;

// The NIP of the field as the writers write it (its digits and letters).
std::string NipOf(const char* name) {
  DbfField* f = AttachmentField(name);
  return f ? std::string(NipDigits(f)) : std::string();
}

// A PIT-28/B partnership of the row: name lines, NIP, share and the two
// totals (the partnership's and the taxpayer's revenue).
struct Pit28BPartnership {
  const char *name1, *name2, *nip, *share, *total, *taxpayerTotal;
};
constexpr Pit28BPartnership kPit28BPartnerships[2] = {{"I01", "I02", "D03", "M01", "O01", "O14"},
                                                     {"I06", "I07", "D05", "M02", "O27", "O40"}};

bool Pit28BPartnershipHeld(const Pit28BPartnership& p) {
  return !AttachmentText(p.name1).empty() || !AttachmentText(p.name2).empty() || !AttachmentText(p.nip).empty() ||
         AttachmentAmount(p.share) > 0 || AttachmentAmount(p.total) != 0 || AttachmentAmount(p.taxpayerTotal) != 0;
}

// Every partnership the row holds needs its name, NIP (ten digits) and a
// share above 0 and below 100; a row holding none and no suspended
// partnership needs the first one's NIP.
std::string MissingPit28BField() {
  bool any = false;
  for (int i = 0; i < 2; ++i) {
    const Pit28BPartnership& p = kPit28BPartnerships[i];
    if (!Pit28BPartnershipHeld(p)) continue;
    any = true;
    const std::string which = PrintfQStr(" spółki %i"_cp, i + 1);
    if (NipOf(p.nip).size() != 10) return Quoted("NIP") + which;
    if (AttachmentText(p.name1).empty() && AttachmentText(p.name2).empty()) return Quoted("Nazwa") + which;
    const double share = AttachmentAmount(p.share);
    if (share <= 0 || share >= 100) return Quoted("Udział"_cp) + which + " (więcej niż 0 i mniej niż 100)"_cp;
  }
  if (!any && AttachmentText("I03").empty() && AttachmentText("I04").empty())
    return Quoted("NIP") + PrintfQStr(" spółki %i"_cp, 1);
  return {};
}

// The three scientific units of a PIT/BR row: name, country, town.
constexpr const char* kResearchUnits[3][3] = {{"I01", "G01", "F06"}, {"I02", "G02", "F11"}, {"I03", "G03", "F16"}};
// The first tax year of the PIT/BR editions that list the units.
constexpr int kFirstYearOfResearchUnits = 2018;

// The centre partnership of a PIT/BR row, when it is named, needs its NIP;
// each scientific unit named needs its country and town.
std::string MissingPitBRField() {
  // A centre's status for part of the year gives both ends.
  if (AttachmentMark("A08") == 'T' && (AttachmentText("DA0").empty() != AttachmentText("DA2").empty()))
    return Quoted(AttachmentText("DA0").empty() ? "Status posiadany od" : "Status posiadany ... do");
  if (!AttachmentText("I04").empty() && NipOf("D02").size() != 10)
    return Quoted("NIP") + " spółki ze statusem centrum"_cp;
  for (const auto& unit : kResearchUnits) {
    const std::string name = AttachmentText(unit[0], true);
    if (name.empty()) continue;
    if (AttachmentText(unit[1]).empty()) return Quoted("Kraj") + " jednostki naukowej " + name;
    if (AttachmentText(unit[2]).empty()) return Quoted("Miejscowość"_cp) + " jednostki naukowej " + name;
  }
  return {};
}

}  // namespace

int ClaimEntriesYear(bool allDates) {
  if (allDates) return kLastYearOfAllClaimDates;
  const int year = EnvCurrent()->workingYear;
  return year > kLastYearOfAllClaimDates ? year : kLastYearOfAllClaimDates + 1;
}

bool Pit28BPartnershipOfRowHeld(int which) {
  return which >= 0 && which < 2 && Pit28BPartnershipHeld(kPit28BPartnerships[which]);
}

std::string MissingRequiredAttachmentField(char kind, int taxYear) {
  switch (kind) {
    case kAttachmentPitZG: {
      // The country, whose code the countries table gives: a foreign one
      // (the income was earned abroad).
      const std::string code = AttachmentText("B01", true);
      const std::string field = Quoted("Państwo uzyskania dochodu"_cp);
      if (code.empty() && AttachmentText("F02").empty()) return field;
      if (code.empty()) return field + " (państwem z listy krajów, F4)"_cp;
      if (code == "PL") return field + " (państwem innym niż Polska)"_cp;
      return {};
    }
    case kAttachmentPitWZ:
    case kAttachmentPitWZR:
      return MissingClaimField(taxYear);
    case kAttachmentPit28B:
      return taxYear >= kFirstYearOfPartnershipChecks ? MissingPit28BField() : std::string();
    case kAttachmentPitD:
      // The kind of the housing expenses goes with their amount.
      if (taxYear >= kFirstYearOfPartnershipChecks && AttachmentAmount("O08") > 0 && AttachmentText("H01").empty())
        return Quoted("Rodzaj") + " wydatków mieszkaniowych"_cp;
      return {};
    case kAttachmentPitBR:
      return taxYear >= kFirstYearOfResearchUnits ? MissingPitBRField() : std::string();
    default:
      return {};
  }
}
