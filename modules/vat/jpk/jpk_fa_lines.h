// The invoice lines of a JPK_FA file as sales positions: a FakturaWiersz
// element read into a line record, the position's rate, prices and values
// derived from whatever the line gives (ordinary, margin and correction
// documents have rules of their own), and the position written.
#pragma once
#include <initializer_list>
#include <vector>

#include "env/io/xml_reader.h"

// The children of one element of a JPK_FA file, found in one pass over it
// (XmlFindChildren) instead of one pass for each name: each reader answers
// as the XmlFindContent... reader of the same name on the element does.
// Only the names given are known.
class JpkFaChildren {
 public:
  JpkFaChildren(const XmlCursor* element, std::initializer_list<const char*> names);
  int Str(const char* name, char* out, int size) const;
  int Dbl(const char* name, double* out) const;
  int Date(const char* name, char* out) const;
  int Bool(const char* name, char* out) const;

 private:
  const XmlCursor* Find(const char* name) const;
  std::vector<const char*> names_;
  std::vector<XmlCursor> found_;
};

// One FakturaWiersz element.
struct JpkFaLine {
  char invoice[26];    // P_2B, upper-cased
  char name[257];      // P_7
  char unit[7];        // P_8A
  double quantity;     // P_8B (1 when missing)
  double netPrice;     // P_9A
  double grossPrice;   // P_9B
  double discount;     // P_10
  double net;          // P_11
  double gross;        // P_11A
  double rate;         // P_12: -1 "zw", -2 "oo", -3 "np", 23 when missing
  double ossRate;      // P_12_XII
  int priceKind;       // 2 (gross) when only P_9B is given, else 1 (net)
};

// Fills the line record from the element.
void ReadJpkFaInvoiceRow(const XmlCursor* element, JpkFaLine* line);

// The rate code (VAT) of a line's P_12 in the working year for a document
// of the delivery type `supplyType` (STM); 0 for a rate the registers do
// not know (the code is then left as it was).
int JpkFaRateCode(double rate, int workingYear, char supplyType);

// The prices and values of one position (the K... fields hold the values
// after a correction, KRN and KRV its change, the plain fields those before).
struct JpkFaPosition {
  int vat;       // rate code
  double vas;    // rate in per cent
  double ilo, cnb, cbb, ras, cnr, cbr, wne, wav, wab, zfm;
  double kilo, kcnb, kcbb, kras, kcnr, kcbr, kwne, kwav, kwab, krn, krv, ilk;
  bool amounts;  // false: the position is written without amounts
};
// Derives the position of the line for a document of kind `documentKind`
// (TYV) from the line and the rate code and rate already in `position`.
// 1 when the position is to be written, 0 when the line gives no price and
// no value (nothing is written).
int ComputeJpkFaPosition(int documentKind, const JpkFaLine& line, JpkFaPosition* position);

// The OSS rate slot (1 basic, 2 first reduced, 3 second reduced, 4 super-
// reduced) of a rate in the country named (countries table): 1 when the
// table does not open, and after "Nie znaleziono kraju %s." when the name
// is not in it.
int CountryOssRateIndex(const char* countryName, double rate);

// Writes the position of the line for the current document of the browsed
// register (main handles): appended, or with `overwrite` the current
// position rewritten in place keeping its REC.  `written` counts it.  0,
// 1 when the line was not written, -1 on an engine error.
int ImportJpkFaPosition(const JpkFaLine& line, int overwrite, long* written);
