// The printed lines of the payroll (see print_lines.h).
#include "modules/records/payroll/print_lines.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/words.h"
#include "env/text/qstr.h"

namespace {
// Builds the two address lines from the fields of a bound record and splits an amount in words for
// printing. Both address functions read through Text, which gives an empty string for a null
// binding, a closed table or a missing field, so an absent part drops out of the line.
std::string Text(TableBinding* b, const char* name) {
  if (!b || !b->table) return {};
  DbfField* f = BoundField(b, name);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string();
}
}  // namespace

std::string PostalLineOf(TableBinding* b) {
  const std::string code = Text(b, "KOD"), office = Text(b, "POC");
  const std::string place = office.empty() ? Text(b, "MIA") : office;
  if (code.empty()) return place;
  return place.empty() ? code : code + " " + place;
}

std::string StreetLineOf(TableBinding* b) {
  const std::string town = Text(b, "MIA"), office = Text(b, "POC");
  // The town leads only beside a different post office; without one, PostalLineOf prints the town
  // already.
  std::string line = !office.empty() && town != office ? town : std::string();
  const std::string street = Text(b, "ULI"), house = Text(b, "NRD"), flat = Text(b, "NRM");
  if (!street.empty()) line += (line.empty() ? "" : " ") + street;
  if (!house.empty()) line += (line.empty() ? "" : " ") + house;
  if (!flat.empty()) line += "/" + flat;
  return line;
}

std::vector<std::string> AmountInWordsLines(double amount, int split) {
  const std::string words = slownie(amount, "PLN");
  if (words.size() <= 80) return {words};
  // The cut is by position: 95 characters become 70 and 25 at the default split. A split beyond
  // the text's length would make substr throw.
  return {words.substr(0, static_cast<std::size_t>(split)), words.substr(static_cast<std::size_t>(split))};
}
