// The rows of the JPK_V7 register (Q5V7JM?? monthly, Q5V7JK?? quarterly):
// one row per sales or purchase document of a month and correction, read
// and written through the bound fields of JpkVatReturnsBinding by the field
// numbers below (their positions in the table layout).
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;

namespace jpkf {
constexpr int16_t ROK = 0, MIE = 1, KOR = 2, RKO = 3, WYS = 4, UPO = 5, REE = 6, RED = 7, REC = 8, REW = 9,
                  TYE = 10, RSZ = 11, LPO = 12, KRA = 13, NIP = 14, NAZ = 15, ADR = 16, NRD = 17, DWY = 18,
                  DSZ = 19, TYD = 20, OZN = 21, PRO = 22, KON = 23;
// The amount columns K10 to K49.
constexpr int16_t K(int n) { return static_cast<int16_t>(24 + n - 10); }
constexpr int16_t MAZ = 64, MAR = 65, BRU = 66, NET = 67, VNA = 68, VOD = 69, KNP = 70, KNU = 71, KNR = 72,
                  ONR = 73;
constexpr int16_t RD1 = 89, RD2 = 90;
constexpr int16_t kCount = 91;
}  // namespace jpkf

// Row types (TYE) and origins (RKO).
enum : char { kJpkSalesRow = 'S', kJpkBothRow = 'X', kJpkPurchaseRow = 'Z' };
enum : char { kJpkFromRegister = ' ', kJpkFromBadDebts = 'K', kJpkFromAnnualCorrection = 'R' };

// The tags of the rows table.
enum : int {
  kJpkTagTypeMonth = 0,        // TYE + month + correction + record
  kJpkTagMonth = 1,            // month + correction + record
  kJpkTagTypeMonthOnly = 2,    // TYE + month + correction
  kJpkTagTypeSource = 3,       // TYE + month + correction + RSZ
};

// Source numbers of the rows that come from declaration boxes.
enum : long { kJpkRemanentRow = 999999, kJpkRefundRow = 999998, kJpkAnnualRow = 999997 };

// Procedure marks by position in PRO.
enum : int {
  kJpkProcFirst = 0,        // SW / WSTO_EE
  kJpkProcTtWnt = 3,
  kJpkProcTtD = 4,
  kJpkProcLastCommon = 11,  // B_MPV_PROWIZJA
  kJpkProcMpp = 12,         // sales MPP (until June 2021)
  kJpkProcBaseCorrection = 13,
  kJpkProcPurchaseMpp = 20,
  kJpkProcImport = 21,
};
constexpr int kJpkGtuCount = 13;

// The rows table and one bound field (null while the table is closed).
DbfTable* JpkRows();
DbfField* JpkRowField(int16_t field);
// Values of the record buffer; the setters round to the field's decimals.
double JpkRowAmount(int16_t field);
void SetJpkRowAmount(int16_t field, double value);
char JpkRowMark(int16_t field);
// The text without trailing blanks (result ring).
const char* JpkRowText(int16_t field);
void SetJpkRowText(int16_t field, const char* text);
// The character at `position` of a mark field (PRO, OZN); ' ' past its end.
char JpkRowMarkAt(int16_t field, int position);
void SetJpkRowMarkAt(int16_t field, int position, char mark);

// The keys of the tags: type + month + correction ("%c%2i%2i"), with the
// source record ("%c%2i%2i%6i"), and month + correction ("%2i%2i").
const char* JpkTypeKey(char type, int month, int correction);
const char* JpkSourceKey(char type, int month, int correction, long source);
const char* JpkMonthKey(int month, int correction);
