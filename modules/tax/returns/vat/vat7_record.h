// The VAT-7 return record and the working state of the VAT-7 family.
//
// One record of a yearly returns table (Q5VATM?? monthly, Q5VATK?? quarterly,
// and the declaration part of the JPK_V7 tables Q5V7MC?? / Q5V7KW??, all of
// one layout) holds one return.  The family reaches its fields through the
// field numbers below: the position of the field in the table layout, which
// is also its slot in the record's bound-field array.
//
// `Vat7ListState` is the working record of one run of the returns list: the
// computation, the entry window, the prints and the JPK code all work on it.
#pragma once
#include <cstdint>

#include "common/tables/special.h"
#include "common/vat/vat_decl_sums.h"

struct DbfField;
struct WigetDefinition;

// The record is the bound returns table of the year and kind.
using Vat7ReturnRecord = VatReturnRecord;

// ---- field numbers (slots of Vat7ReturnRecord::fields) ---------------------------
// TYP VER DAT ROK MIE REK REC INF, then the numbered groups in layout order.
namespace vat7f {
constexpr int16_t TYP = 0, VER = 1, DAT = 2, ROK = 3, MIE = 4, REK = 5, REC = 6, INF = 7;
constexpr int16_t A(int n) { return static_cast<int16_t>(7 + n); }     // A01-A15
constexpr int16_t B(int n) { return static_cast<int16_t>(22 + n); }    // B01-B06
constexpr int16_t C(int n) { return static_cast<int16_t>(28 + n); }    // C01-C07
constexpr int16_t D(int n) { return static_cast<int16_t>(35 + n); }    // D01-D07
constexpr int16_t E(int n) { return static_cast<int16_t>(42 + n); }    // E01-E07
constexpr int16_t F(int n) { return static_cast<int16_t>(49 + n); }    // F01-F12
constexpr int16_t G(int n) { return static_cast<int16_t>(61 + n); }    // G01-G06
constexpr int16_t H(int n) { return static_cast<int16_t>(67 + n); }    // H01-H06
constexpr int16_t I(int n) { return static_cast<int16_t>(73 + n); }    // I01-I19
constexpr int16_t DA(int n) { return static_cast<int16_t>(92 + n); }   // DA1-DA4
constexpr int16_t K(int n) { return static_cast<int16_t>(96 + n); }    // K01-K05
constexpr int16_t L(int n) { return static_cast<int16_t>(101 + n); }   // L01-L06
constexpr int16_t M(int n) { return static_cast<int16_t>(107 + n); }   // M01-M06
constexpr int16_t N(int n) { return static_cast<int16_t>(113 + n); }   // N01-N05
constexpr int16_t O(int n) { return static_cast<int16_t>(118 + n); }   // O01-O73
constexpr int16_t P(int n) { return static_cast<int16_t>(191 + n); }   // P01-P44
constexpr int16_t kCount = 236;
constexpr int16_t kNone = -1;
}  // namespace vat7f

// The bound field of a field number (null when the table is not open).
DbfField* Vat7Field(const Vat7ReturnRecord* record, int16_t field);
// Values of the record buffer; the setters round to the field's decimals.
double Vat7Amount(const Vat7ReturnRecord* record, int16_t field);
void SetVat7Amount(Vat7ReturnRecord* record, int16_t field, double value);
char Vat7Mark(const Vat7ReturnRecord* record, int16_t field);
void SetVat7Mark(Vat7ReturnRecord* record, int16_t field, char mark);
// Text fields: the value without trailing blanks (result-string ring), and
// the text padded with blanks (null: empty).
const char* Vat7Text(const Vat7ReturnRecord* record, int16_t field);
void SetVat7Text(Vat7ReturnRecord* record, int16_t field, const char* text);

// ---- the working results of one computation ------------------------------------

// The split of the sales without a rate over the purchases of goods for
// resale, by group: 0 exempt, 1 zero rate, 2 super-reduced, 3 reduced,
// 4 basic.
struct Vat7SalesSplit {
  double share[5];
  double gross[5];
  double net[5];       // groups 2-4 only
  double vat[5];       // groups 2-4 only
  double weightTotal;
};

// The deductible share of mixed-use purchases.
struct Vat7DeductionShare {
  double notDeductedAssetsVat;   // fixed assets and real estate
  double vatToCosts;             // also written to P25
};

// The whole-zloty display sums of the entry window, truncated towards zero.
struct Vat7DisplaySums {
  long base5, vat5, base8, vat8, base23, vat23;              // O05+O58 ... O10+O59
  long assetsBase, assetsVat, otherBase, otherVat;           // O28+O64, O30+O65, O32+O62, O34+O63
  double otherPurchasesVatCurrent;                           // P14 + P31 + P33
  double otherPurchasesVatPrevious;                          // P13 + P30 + P32
};

struct Vat7Variant;
struct Vat7ScreenState;   // the list's own screen data (menus, columns, controls)

// Action codes of the list.
enum : int { kVat7Compute = 0, kVat7Modify = 1, kVat7AddJpk = 4, kVat7ModifyJpk = 5 };

struct Vat7ListState {
  VatDeclSums sums;               // the declaration sums of the period, filled by the scans
  int action;                     // kVat7Compute ...
  int period;                     // month 1-12, or quarter 1-4 when quarterly
  int variant;                    // form variant 1-11
  const Vat7Variant* form;        // its record in the variant table
  int quarterly;                  // the VAT return kind is not 1 (kind 2, JPK kind 14)
  int kind;                       // VAT return kind: 1, 2, 13 or 14
  int jpk;                        // the list's family flag
  int salesMarker;                // the sales scan met a position marked for A06
  int correctionsAdded;           // bad-debt corrections were added in the entry window
  int recompute;                  // the action rebuilds the data from the registers
  double shareFraction;           // L01 * 0.01
  int chosenMonth, chosenCorrection, jpkMonth;
  Vat7SalesSplit split;
  Vat7DeductionShare deduction;
  Vat7DisplaySums display;
  Vat7ReturnRecord* record;       // the open returns table of the year and kind
  WigetDefinition* controls;      // the entry window's control table (room for 166)
  Vat7ScreenState* screen;        // owned by the list
};
