// The entry forms of the partners table: the partner form (seven pages:
// personal data, ZUS data, places of activity, rented properties and the
// special economic zones) and the co-worker form (two pages), both over the
// current record buffer of the partners table, with their field rules.
#pragma once

struct CodeListEntry;

// The coded lists of the forms (the stored value is the code).
extern const CodeListEntry kTaxFormList[];      // ILR: 1 scale, 2 linear, 3 lump sum, 4 tax card
extern const CodeListEntry kSexList[];          // N60: 'K', 'M'
extern const CodeListEntry kIdentityDocumentList[];  // TID: '1', '2', 'P', 'R', blank
// The list text of a code without its number ("ryczałt"), empty for a code
// the list lacks.
const char* CodeListText(const CodeListEntry* list, int code);

// The partner form over the record buffer: 0 saved (F2 and any answer but
// Esc to " Czy zapisać zmiany ?"), -1 cancelled.  What the form changed
// stays in the buffer either way; the caller writes or drops it.
int PartnerForm();
// The co-worker form: 0 saved, -1 cancelled, as the partner form.
int CoworkerForm();

// The rules of a title code: a partner's must not be a co-worker code, a
// co-worker's must be one.  1 when the code passes.
int PartnerTitleCodePasses(const char* code, bool coworker);
// The holiday title code: blank, "0514", "0574" or "0594".
int HolidayTitleCodePasses(const char* code);
// The health base of the previous year's revenue less contributions (ZAR):
// the lump-sum health base (payroll parameter 78) times the revenue's
// factor, to 2 decimals.
double PartnerHealthBase(double revenue);
