// The list of the bad-debt relief corrections (" Korekty " of the VAT-7
// lists of both families): the rows by settlement period, their
// recomputation, the declaration that reported a row entered in its inline
// editor, deletion, filters and the column report.
#pragma once

#include "modules/tax/baddebt/baddebt_compute.h"

struct EntryField;

// Runs the list over the open bad-debt table for the family of the calling
// list (0 VAT-7, 1 JPK VAT-7); what the redraw of the calling list answers.
int BadDebtCorrectionsList(int family);

// The working record of the running list, null while none runs.
BadDebtListState* CurrentBadDebtList();

// ---- the inline editor's entry rules (also for the tests) ------------------------------

// RDE, and RZL when not 0: a year from 2005 to 2030, else message 261.
int ValidCorrectionYear(EntryField* field);
int ValidDeclarationYear(EntryField* field);
// MDE, and MZL when not 0: 1-4 (quarterly) or 1-12, else message 260.
int ValidCorrectionPeriod(EntryField* field);
int ValidDeclarationPeriod(EntryField* field);
// The key routine of OKR: m, k, d taken as M, K, D and stored, the cursor
// on; a blank stored with RZL and MZL blanked, the cursor back to the
// period; another character refused with message 274.
int DeclarationLetterKeys(EntryField* field, char* buffer, long value);

// "okres roz." of the current row: the status letter ('K' CDE 2, 'Z' CDE 1,
// else blank), then "RDE-quarter" (quarterly) or "RDE/MDE".
const char* CorrectionPeriodText(int quarterly);
