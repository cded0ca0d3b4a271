/*
 * Reaches the fields of the current attachment row and its detail row by name, and checks that a
 * row's required fields are filled. Reading a field that is not there gives 0, a blank or empty
 * text, and writing to one does nothing, so sums and copies need no tests of their own. Values go
 * into record buffers only; nothing here moves to another record or stores one. The check returns
 * a quoted field label with a hint for the user, or empty text when nothing is missing.
 */
#include "modules/tax/attachments/row_fields.h"

#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/field_helpers.h"
#include "env/cp_literal.h"
#include "env/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"

// The prefix "Y." selects the detail table: "Y.O96" is O96 there, while "O96" is looked up in the
// attachment rows. The name must not be null.
DbfField* AttachmentField(const char* name) {
  if (std::strncmp(name, "Y.", 2) == 0) return BoundField(&ReturnAttachmentDetailsBinding, name + 2);
  return BoundField(&ReturnAttachmentsBinding, name);
}

// Gives the address of the binding's pointer and not the field itself, because the editor's
// controls are bound to slots. Null while the table is closed.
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
  // Only the first character counts; a missing field looks like an unfilled mark.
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
  // When either field is missing the destination keeps what it held.
  if (destination && source) ToFieldCopyField(destination, source);
}

// The percentage is a plain number: 1234.56 at 19 gives 234.5664, rounded to 234.57.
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
// The position is the entry number told to the user, so the order must stay. A null marks a field
// the entry does not have: the first four have one amount and two dates, the others two amounts
// and three dates.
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

// Reports the first gap only, taking entries in order and, within one, name, invoice, then dates.
std::string MissingClaimField(int taxYear) {
  const bool allDates = taxYear <= kLastYearOfAllClaimDates;
  static const char* const kDateLabels[2][3] = {{"Data", "", ""},
                                                {"Data wystawienia", "Termin płatności"_cp, "Data uregulowania"}};
  for (int i = 0; i < 8; ++i) {
    const ClaimEntry& e = kClaimEntries[i];
    bool held = false;
    // An entry counts as used once one of its amounts is above 0; an unused one may stay
    // incomplete.
    for (const char* a : e.amounts) held = held || (a && AttachmentAmount(a) > 0);
    if (!held) continue;
    const std::string entry = PrintfQStr(" (wpis %i)", i + 1);
    if (AttachmentText(e.name).empty()) return Quoted("Nazwa") + entry;
    if (AttachmentText(e.invoice).empty()) return Quoted(allDates ? "Numer faktury" : "Faktura") + entry;
    // For 2020 a used first entry with O01 filled and O02 empty reports "Termin płatności"; for
    // 2021 only O01 is checked, under the label "Data". An empty date reads as day number 0.
    for (int d = 0; d < (allDates ? 3 : 1); ++d)
      if (e.dates[d] && AttachmentAmount(e.dates[d]) <= 0) return Quoted(kDateLabels[allDates ? 1 : 0][d]) + entry;
  }
  return {};
}

}  // namespace

std::string MissingRequiredAttachmentField(char kind, int taxYear) {
  switch (kind) {
    case kAttachmentPitZG: {
      // The country, whose code the countries table gives: a foreign one
      // (the income was earned abroad).
      const std::string code = AttachmentText("B01", true);
      const std::string field = Quoted("Państwo uzyskania dochodu"_cp);
      // With B01 blank, F02 tells the cases apart: both blank means no country was given, while
      // text in F02 without a code asks for one from the list. The code is upper-cased, so "pl" is
      // refused like "PL".
      if (code.empty() && AttachmentText("F02").empty()) return field;
      if (code.empty()) return field + " (państwem z listy krajów, F4)"_cp;
      if (code == "PL") return field + " (państwem innym niż Polska)"_cp;
      return {};
    }
    case kAttachmentPitWZ:
    case kAttachmentPitWZR:
      return MissingClaimField(taxYear);
    default:
      return {};
  }
}
