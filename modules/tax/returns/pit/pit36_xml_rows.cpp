// Small writers the PIT-36 e-declarations share.
#include "modules/tax/returns/pit/pit36_xml_rows.h"

#include "modules/tax/returns/pit/pit36_xml.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/vat/decl_xml.h"

namespace {

constexpr int kIndent = 2;  // the children of PozycjeSzczegolowe

// The first boxes of the tables 5 to 8 (the 2017 layout).
constexpr int kLateTableBox[4] = {276, 288, 300, 312};

// Null when the amounts table is closed or lacks the field; the spouse's rows below count such a
// field as 0.
DbfField* Amount(const char* pool, int number) {
  return Pit36Field(Pit36FieldRef{kPit36Amounts, pool, static_cast<int16_t>(number)});
}

// The rules of a spouse's row element.
enum Rule : uint8_t { kKeep, kSkip, kWhole };
// One element of a spouse's row. Its box number is not stored but follows from its place in the
// array, so the order of the cells is significant.
struct Cell {
  int16_t field;  // Q5PDRN O<field>
  Rule rule;
};
struct SpouseRow {
  int16_t firstBox;  // of the 2017 layout; the 2018 layout's boxes are 4 higher
  const Cell* cells;
  int count;
};
// Row 3, for example, starts at box 104 in the 2017 layout and at 108 in the later one.
constexpr int kLayout2018Shift = 4;

// The fields 93 and 94 are out of sequence but belong to this row. Its seven cells fill boxes 94
// to 100, and the next row starts at 101; the other rows follow on in the same way without gaps.
constexpr Cell kRow1[] = {{44, kKeep}, {45, kSkip}, {46, kKeep}, {47, kSkip}, {48, kWhole}, {93, kSkip}, {94, kSkip}};
constexpr Cell kRow2[] = {{49, kKeep}, {50, kKeep}, {51, kWhole}};
constexpr Cell kRow3[] = {{52, kKeep}, {53, kSkip}, {54, kKeep}, {55, kSkip}, {56, kWhole}, {57, kSkip}};
constexpr Cell kRow4[] = {{58, kKeep}, {59, kSkip}, {60, kKeep}, {61, kSkip}, {62, kWhole}};
constexpr Cell kRow5[] = {{63, kKeep}, {64, kSkip}, {65, kKeep}, {66, kSkip}, {67, kWhole}};

template <std::size_t N>
constexpr SpouseRow Row(int16_t firstBox, const Cell (&cells)[N]) {
  // The count is taken from the array's type, so adding a cell cannot leave it out of date. The
  // first boxes of the later rows still have to be moved by hand.
  return {firstBox, cells, static_cast<int>(N)};
}
constexpr SpouseRow kSpouseRows[] = {Row(94, kRow1), Row(101, kRow2), Row(104, kRow3), Row(110, kRow4),
                                     Row(115, kRow5)};

}  // namespace

void WriteMonthlyTableXml(int table, int firstBox) {
  // A table number outside 1 to 8 writes nothing.
  if (table < 1 || table > 8) return;
  // Table 3 in March reads field N27 (36 - 12 + 3) and writes it to the element two after
  // firstBox.
  for (int month = 1; month <= 12; ++month)
    XmlField(kIndent, PozName(firstBox + month - 1), Amount("N", 12 * table - 12 + month), kXmlSkipZero);
}

void WriteMonthlyPozRows(int firstBox) { WriteMonthlyTableXml(1, firstBox); }
void WriteMonthlyPozRows2(int firstBox) { WriteMonthlyTableXml(2, firstBox); }
void WriteMonthlyPozRows3(int firstBox) { WriteMonthlyTableXml(3, firstBox); }
void WriteMonthlyPozRows4(int firstBox) { WriteMonthlyTableXml(4, firstBox); }
void WriteMonthlyPozRows5() { WriteMonthlyTableXml(5, kLateTableBox[0]); }
void WriteMonthlyPozRows6() { WriteMonthlyTableXml(6, kLateTableBox[1]); }
void WriteMonthlyPozRows7() { WriteMonthlyTableXml(7, kLateTableBox[2]); }
void WriteMonthlyPozRows8() { WriteMonthlyTableXml(8, kLateTableBox[3]); }

// Goes through the cells twice: the first pass adds up the row to decide whether it appears at
// all, the second writes it.
void WriteSpouseSourceRowXml(int row, int layout) {
  if (row < 1 || row > 5) return;
  const SpouseRow& r = kSpouseRows[row - 1];
  double sum = 0;
  for (int i = 0; i < r.count; ++i)
    if (DbfField* f = Amount("O", r.cells[i].field)) sum += f4double(f);
  // Amounts that cancel out leave a remainder of the binary fractions:
  // only the grosze count.
  if (ROUND(sum, 2) == 0) return;
  const int first = r.firstBox + (layout ? kLayout2018Shift : 0);
  for (int i = 0; i < r.count; ++i) {
    DbfField* f = Amount("O", r.cells[i].field);
    // The number advances with each cell, written or not, so an element left out at zero does not
    // shift those after it.
    const char* box = PozName(first + i);
    switch (r.cells[i].rule) {
      case kKeep:
        // The element is mandatory once the row appears, so a missing field is written as a zero
        // and not dropped.
        if (f) XmlField(kIndent, box, f, 0);
        else XmlString(kIndent, box, "0.00", 0);
        break;
      case kSkip:
        XmlField(kIndent, box, f, kXmlSkipZero);
        break;
      case kWhole:
        // The fifth cell of row 1 in the later layout, for example, lands in box 102 (94 + 4 + 4).
        XmlString(kIndent, box, DeclXmlAmount(f ? f4double(f) : 0).c_str(), 0);
        break;
    }
  }
}

void WriteSpouseSourceRowXml1(int layout) { WriteSpouseSourceRowXml(1, layout); }
void WriteSpouseSourceRowXml2(int layout) { WriteSpouseSourceRowXml(2, layout); }
void WriteSpouseSourceRowXml3(int layout) { WriteSpouseSourceRowXml(3, layout); }
void WriteSpouseSourceRowXml4(int layout) { WriteSpouseSourceRowXml(4, layout); }
void WriteSpouseSourceRowXml5(int layout) { WriteSpouseSourceRowXml(5, layout); }

const char* Pit36XmlFileName(int year, int registerNumber) {
  return AnnualReturnXmlFileName("PIT-36", year, registerNumber);
}

const char* AnnualReturnXmlFileName(const char* form, int year, int registerNumber) {
  auto field = [](const char* name) -> std::string {
    // Copied by length, because a field in the record buffer is followed by the next field and not
    // by a terminator.
    DbfField* f = Pit36Field(kPit36Return, name);
    return f ? std::string(f4ptr(f), f4len(f)) : std::string();
  };
  std::string name = TrimStringsToQStr_(field("F01").c_str(), field("E01").c_str(), nullptr);
  if (name.size() > 39) name.resize(39);
  // Register number 101 for 2020 thus gives a name beginning with "PIT-36 2020(1)", the same as
  // number 1 would.
  const int number = registerNumber >= 100 ? registerNumber - 100 : registerNumber;
  return PrintfQStr("%s %i(%i) %s.xml", form, year, number, name.c_str());
}
