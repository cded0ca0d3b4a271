// The fields of the current attachment row and its detail row by name, as
// the share computations and page routines read and write them: a name
// with the prefix "Y." is a field of the detail row (ReturnAttachmentDetailsBinding),
// any other a field of the attachment row (ReturnAttachmentsBinding).
#pragma once
#include <initializer_list>
#include <string>

struct DbfField;

// The field, or null when its table is not open or has no such field.
DbfField* AttachmentField(const char* name);
// The binding's variable holding that field, for the pages' control
// tables; null for a null name, a closed table or a field not there.
DbfField** AttachmentFieldSlot(const char* name);
// The field's amount; 0 for a field that is not there.
double AttachmentAmount(const char* name);
// Writes the amount with the field's length and decimals; nothing for a
// field that is not there.
void SetAttachmentAmount(const char* name, double value);

// The first character of the field (a mark); a blank for a field that is
// not there.
char AttachmentMark(const char* name);
// The sum of the fields' amounts.
double AttachmentSum(std::initializer_list<const char*> names);
// The field of the current annual return (AnnualReturnsBinding) copied into
// the attachment row's field; nothing when either is not there.
void CopyReturnField(const char* to, const char* from);

// `percent` % of `amount`, rounded to 2 decimals (every partner amount).
double ShareOf(double amount, double percent);
// The positive part of a difference and its negative part as a positive
// amount; never negative.
inline double PositivePart(double d) { return d > 0 ? d : 0; }
inline double NegativePart(double d) { return d < 0 ? -d : 0; }

// The first field the user types into the current row of the kind that the
// row's e-declaration requires and the row leaves empty, described as the
// refusal names it ("\"Państwo uzyskania dochodu\""), or "" when none: the
// PIT/ZG's country (a foreign one, with its code from the countries table), and the name, invoice number and dates of every PIT/WZ
// and PIT/WZR entry that holds an amount (two or three dates up to tax year
// 2020, the date of issue from 2021).
// From tax year 2022 also each PIT-28/B partnership's NIP, name and share
// (and one partnership at least) and the PIT/D's kind of housing expenses;
// from 2018 each PIT/BR scientific unit's country and town.
std::string MissingRequiredAttachmentField(char kind, int taxYear);
// Whether the current PIT-28/B row holds its partnership 0 or 1 (any of
// its name, NIP, share or totals).
bool Pit28BPartnershipOfRowHeld(int which);
// The tax year a PIT/WZ or PIT/WZR writer checks its entries for: 2020 for
// the groups that give all three dates, else the working year (from 2021),
// whose editor's labels the refusal uses.
int ClaimEntriesYear(bool allDates);
