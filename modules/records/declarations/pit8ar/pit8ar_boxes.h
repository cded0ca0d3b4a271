// The boxes of a PIT-8AR return, numbered as on the official form: the
// twelve months of every item of the version (month m of an item at its
// first box + m - 1) and, from 2023, the rows of the tax reduction with the
// year's reduction total.  The XML writer and the printout read them.
#pragma once
#include <cstdint>
#include <vector>

struct Pit8arVariant;
struct TableBinding;

struct Pit8arBoxes {
  TableBinding* binding = nullptr;  // the months' table
  int32_t record[13] = {};          // the record of each month (0: none)
  std::vector<double> value;        // by box number
  std::vector<bool> twoDecimals, always;
  int first = 0, last = 0;          // the items' boxes
  double reductionTotal = 0;        // the year's O06
};

// Finds the months of the working year in the version's table (which the
// caller has open) and fills the boxes: all zeros when it holds no month.
void CollectPit8arBoxes(const Pit8arVariant& v, Pit8arBoxes* boxes);

// The text of a box: two decimals or whole, a point, no separators.
const char* Pit8arBoxText(const Pit8arBoxes& boxes, int box, char (&text)[32]);
