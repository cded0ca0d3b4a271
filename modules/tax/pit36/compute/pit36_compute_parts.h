// What the PIT-36 computations of the years up to 2021 share: the texts of
// their limits, the caps taken in turn, the deductions taken from an
// attachment, the child relief of the PIT/O rows and the scale tax.
#pragma once
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "modules/tax/returns/pit/pit36_return.h"

struct DbfField;

namespace pit36pools {

enum : unsigned {
  kMsgDeceasedLossLimited = 177,   // "Ograniczono nieodliczone straty zmarłego przedsiębiorcy."
  kMsgSpouseZoneLimited = 182,     // "Ograniczono dochód zwolniony małżonka ze specjalnych stref ekonomicznych"
  kMsgInterestLimited = 166,       // "Ograniczono kwotę ulgi odsetkowej."
  kMsgPitOPartBLimited = 170,      // "Ograniczono odliczenia z części B. załącznika PIT/O."
  kMsgSpouseLossLimited = 174,     // "Ograniczono straty z lat ubiegłych małżonka"
  kMsgLossLimited = 175,           // "Ograniczono straty z lat ubiegłych podatnika"
  kMsgSpouseExemptLimited = 180,   // "Ograniczono wysokość dochodu zwolnionego małżonka"
  kMsgExemptLimited = 181,         // "Ograniczono wysokość dochodu zwolnionego podatnika"
  kMsgZoneLimited = 183,           // "Ograniczono dochód zwolniony podatnika ze specjalnych stref ekonomicznych"
  kMsgSpouseReductionLimited = 184,
  kMsgReductionLimited = 185,
  kMsgSpouseHealthLimited = 186,   // "Ograniczono wysokość składki na zdrowotne małżonka"
  kMsgHealthLimited = 187,         // "Ograniczono wysokość składki na zdrowotne podatnika"
  kMsgSpouseSocialLimited = 188,   // "Ograniczono wysokość składek ZUS małżonka."
  kMsgSocialLimited = 189,         // "Ograniczono wysokość składek ZUS podatnika"
  kMsgFixPitDB1 = 207,
  kMsgFixPitOB = 208,
  kMsgFixPitOC = 209,
  kMsgReturnDiffers = 157,
  kMsgSpouseDeductionTooBig = 308,
  kMsgDeductionTooBig = 311,
  kMsgInterestTooBig = 312,
  kMsgFixPitDB3 = 475,
};

// The editor kinds of the PIT/O parts B and C.
constexpr int kEditPitOPartB = 1, kEditPitOPartC = 2;


// Caps each field in turn at what the fields before it left of the limit;
// a field with a kept deduction keeps the amount it was cut from.
struct Capped {
  DbfField* field;
  unsigned message;
  KeptDeduction kept = {};
};
Capped ContributionsCapped(bool spouse);
void ClampInTurn(double limit, std::initializer_list<Capped> fields);

// A deduction taken from an attachment field when the return has that
// attachment (asking to correct it when above the limit, then capped),
// else only capped with the message.
void DeductFromAttachment(bool hasAttachment, DbfField* deduction, DbfField* attachment, double limit,
                          unsigned firstText, unsigned secondText, DbfField* editorStart, int editorKind,
                          unsigned capMessage);

// The child relief of the return's PIT/O rows from the current one on: the
// sum of the six relief fields from `first` (every second field, the last
// one `last`) of the rows that have it, and the relief already deducted
// (`deductedField` of the row numbered 1).
double ChildRelief(int first, int last, int deductedField, double* deducted);
// The relief to be deducted into `relief` and, when there is one and the
// limit field is still empty, its base (the contributions) into `limitField`.
void PlaceChildRelief(double total, double deducted, DbfField* relief, DbfField* limitField, double base);
// A PIT/O deduction without the attachment: the window with `text`, the
// deduction 0.
void NoPitOWindow(DbfField* deduction, const char* text);
// The scale tax of the working year (ScaleTax).
double Tax(double base);

// PIT/O part C of the taxpayer and (with the spouse's part) of the spouse:
// taken from the attachment within the tax left after the health
// contributions (asking to correct it when above), checked against it, and
// the child relief of the PIT/O rows placed; without the attachment a typed
// deduction is zeroed with the window that says so.
void DeductPitOPartC(bool withSpouse);
// The yearly sums of part L: the advances due, the art. 30g tax due and
// paid, the advances paid; the spouse's with the spouse's part.
void SumMonthlyTotals(bool withSpouse);

}  // namespace pit36pools
