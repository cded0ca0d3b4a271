// The reading of a PIT-36 box's value from the return's fields.
#include "modules/tax/returns/pit/pit36_boxes.h"

#include <cstring>

#include "env/dbf/dbf.h"
#include "env/text/qstr.h"

// A null suffix is treated as an empty one, and both number and suffix must match. The result
// points into the variant's own map, so it must not be freed.
const Pit36Box* FindPit36Box(const Pit36Variant* variant, int number, const char* suffix) {
  if (!variant || !variant->boxes) return nullptr;
  if (!suffix) suffix = "";
  const Pit36BoxMap& map = *variant->boxes;
  for (int i = 0; i < map.count; ++i)
    if (map.boxes[i].number == number && std::strcmp(map.boxes[i].suffix, suffix) == 0) return &map.boxes[i];
  return nullptr;
}

// Number 45 with suffix "a" gives "P_45a".
std::string Pit36BoxElement(const Pit36Box& box) {
  return "P_" + std::to_string(box.number) + (box.suffix ? box.suffix : "");
}

double Pit36BoxAmount(const Pit36Box& box) {
  // The value is how many of the two fields are above zero: 120.50 and 0 give 1.
  if (box.source == kPit36BoxPositives) {
    int count = 0;
    for (const Pit36FieldRef* ref : {&box.field, &box.second})
      if (DbfField* f = Pit36Field(*ref); f && (f4type(f) == 'N' || f4type(f) == 'F') && f4double(f) > 0) ++count;
    return count;
  }
  // A stored 1900 gives 19.
  if (box.source == kPit36BoxHundredth) {
    DbfField* f = Pit36Field(box.field);
    return f && (f4type(f) == 'N' || f4type(f) == 'F') ? f4double(f) / 100 : 0;
  }
  // Sources that yield text have no amount and give 0.
  if (box.source != kPit36BoxField && box.source != kPit36BoxSum) return 0;
  double value = 0;
  for (const Pit36FieldRef* ref : {&box.field, &box.second}) {
    // The second field is added only for a sum. Missing or non-numeric fields add nothing.
    if (ref == &box.second && box.source != kPit36BoxSum) break;
    DbfField* f = Pit36Field(*ref);
    if (f && (f4type(f) == 'N' || f4type(f) == 'F')) value += f4double(f);
  }
  return value;
}

std::string Pit36BoxText(const Pit36Box& box) {
  auto text = [](const Pit36FieldRef& ref) -> std::string {
    DbfField* f = Pit36Field(ref);
    if (!f || f4type(f) != 'C') return {};
    return QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimLeft | kQsTrimRight);
  };
  switch (box.source) {
    case kPit36BoxField:
      return text(box.field);
    // The position counts from 0 and is checked against the field's length before the character is
    // read. Anything but 'T' gives an empty text.
    case kPit36BoxFlag: {
      DbfField* f = Pit36Field(box.field);
      if (!f || f4type(f) != 'C' || box.position < 0 || static_cast<uint32_t>(box.position) >= f4len(f)) return {};
      return f4ptr(f)[box.position] == 'T' ? "T" : "";
    }
    case kPit36BoxJoined:
      return TrimStringsToQStr_(text(box.field).c_str(), text(box.second).c_str(), nullptr);
    // The second field is used only when the first is missing, not of character type or blank
    // after trimming.
    case kPit36BoxEither: {
      const std::string first = text(box.field);
      return first.empty() ? text(box.second) : first;
    }
    case kPit36BoxLiteral:
      return box.text ? box.text : "";
    default:
      return {};
  }
}
