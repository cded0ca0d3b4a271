// The field logic every PIT-36 entry screen up to 2022 and the PIT-36S
// screen share: which controls show by the state of the return, the
// taxation manner that clears the spouse's part, the PIT/D questions, the
// amount checks and caps, the income rows' balance, the years of the
// exemptions, the 1 % transfer, the KRS number and the standard costs of
// employment.  Everything works on the current records of the return's
// tables (Q5PDRR, Q5PDRN, Q5PDRA, Q5PDRB) and on the controls of the
// context's control table; the routines keep nothing of their own.
//
// The control routines take the event, the control and the window's user
// value, and read the active context (pit36_entry_context.h).
#pragma once
#include <cstdint>

struct CodeListEntry;
struct DbfField;
struct ReturnEntryContext;
struct WigetDefinition;
struct WigetEvent;

// The record an income row's amount controls name in their extra value:
// revenue, costs, income, loss and three corrections.
struct Pit36IncomeRowFields {
  DbfField* revenue;
  DbfField* costs;
  DbfField* income;
  DbfField* loss;
  DbfField* correction[3];
};

// The code lists of the screens: the manner of taxation (A01), the purpose
// (A02), the kind of correction (Q5PDRA.A21) and the PIT/D form (A12).
extern const CodeListEntry kPit36Manners[];
extern const CodeListEntry kPit36Purposes[];
extern const CodeListEntry kPit36Corrections[];
extern const CodeListEntry kPit36PitDForms[];

// Shows and hides the controls by the state of the return: the bank account
// by who reports it, the kind of correction by the purpose, the spouse's
// controls of the layout of the context's variant (or working year) by the
// taxation manner.
void UpdatePit36WidgetStates(ReturnEntryContext* context);
// Variant 30 besides: the taxpayer's marks 13 to 17 of section C shown only
// (and locked) when the list came from the lump-sum or linear-tax menu, the
// reliefs the owner's card decides locked, the traineeship revenues shown
// with the relief for the young.

// The spouse's part of a 2022 return emptied (the taxation manner changed to
// one without it): the spouse's fields of the 2022 set and the spouse's marks
// ('N' in the fields and the working copies); the contributions of section M
// and the spouse's marks of sections V and W stay.
void EmptyPit36SpousePartV30(ReturnEntryContext* context);

// PIT/D: the attacher '3' when there is no PIT/D count or none is chosen, its
// control hidden while the return has PIT/D attachments; the form control
// hidden for attacher '3'; the spouse's PIT/D office and identifier shown
// only for attacher '2'.
void Pit36SetTaxFormOption(ReturnEntryContext* context, int count);
void Pit36HideByOption3(ReturnEntryContext* context, char code);
void Pit36ShowForOption2(ReturnEntryContext* context, char code);
// The KRS number, the purpose and the consent shown only with a transfer amount.
void Pit36EnableByTransferAmount(ReturnEntryContext* context);
// The year field 0 and its control hidden when `off`, else the working year
// less 1 in an empty field and the control shown.
void Pit36EnableYearField(ReturnEntryContext* context, DbfField* yearField, int off);

// The screens' controls: the slot of a field of the return's rows by the
// table letter (R Q5PDRR, N Q5PDRN, A Q5PDRA, B Q5PDRB) and name, null when
// the table is not open; a control appended with its two routines, none for
// a null source.
using Pit36ControlRoutine = int (*)(WigetEvent* event, WigetDefinition* control, int32_t userValue);
DbfField** Pit36ScreenSlot(char table, const char* name);
WigetDefinition* DefinePit36Control(int row, int col, const void* source, intptr_t extra, uint32_t type,
                                    Pit36ControlRoutine routine = nullptr, Pit36ControlRoutine second = nullptr);

// Control routines.
int OnTaxationMannerChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnPitDCountChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnPitDAttacherChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnPitDFormCodeChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);

int ValidateDeceasedLossDeduction(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateSpouseSocialContributions(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ClampSpouseHealthContributions(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateSharedReductionTaxpayer(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateSharedReductionSpouse(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateTaxpayerRdDeduction(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateSpouseRdDeduction(WigetEvent* event, WigetDefinition* control, int32_t userValue);

int ValidateTransferAmount(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateKrsNumber(WigetEvent* event, WigetDefinition* control, int32_t userValue);

int BalanceIncomeRow(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int BalanceIncomeRowPartial(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int BalanceIncomeRowFull(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Copies the new amount into the DbfField* of the control's extra value.
int MirrorAmountToLinkedField(WigetEvent* event, WigetDefinition* control, int32_t userValue);

int OnEstateAdditionFlagChanged(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnTaxpayerExemptionYearFlag(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnSpouseExemptionYearFlag(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnTaxpayerExemptionYearFlagPre2019(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnSpouseExemptionYearFlagPre2019(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnTaxpayerExemptIncomeFlag(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnSpouseExemptIncomeFlag(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnTaxpayerExemptIncomeFlagPre2019(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int OnSpouseExemptIncomeFlagPre2019(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int ValidateRecentYear(WigetEvent* event, WigetDefinition* control, int32_t userValue);

int ValidateReturnDate(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int RecomputeOnAmountChange(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int EmployeeCostsListAssist(WigetEvent* event, WigetDefinition* control, int32_t userValue);
int WarnAboveScreenLimit(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// The standard costs of employment of the working year, entry 0 to 3, and
// the maximum above which a typed amount is warned about.
double Pit36StandardCosts(int workingYear, int entry);
double Pit36StandardCostsMax(int workingYear);
