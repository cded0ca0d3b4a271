// The JPK_V7 share of the VAT returns list: the month dialog of " Dopisz ",
// the JPK VAT rows of a period, the deletion of a record with its rows, and
// the JPK_V7 rows, file, register browse and take-over it calls
// (modules/tax/jpkv7/).
#pragma once

#include "common/lists/dialog_pages.h"
#include "modules/tax/jpkv7/jpkv7.h"
#include "modules/tax/returns/vat/vat7_record.h"

// Message of the call points: "Funkcja niedostępna w tej wersji programu.".
constexpr unsigned kMsgNotInThisVersion = 600;

// The month and correction number of a new JPK record: the dialog
// "MIESIĄC DEKLARACJI" (monthly) or "MIESIĄC DEKLARACJI / EWIDENCJI VAT"
// (quarterly) and, for a month that has records, the question of the next
// correction.  Fills the state's chosen month and correction and its
// period; 0, or -1 when the user gave up.
int AskReturnMonth(Vat7ListState* state);
// The month proposed by the dialog for the open JPK returns table.
int ProposedReturnMonth(int year);
// Whether the month is one " Dopisz " may add in the working year (1), else
// the refusal is shown (0).
int AcceptJpkMonth(int year, int month);

// Whether the JPK VAT rows table holds rows of the month and correction.
bool JpkVatRowsExist(int month, int correction);
// The delete hook of the JPK records: removes the JPK VAT rows whose RED is
// the record number of the return about to be deleted.  0.
int RemoveJpkVatRowsOfReturn();
// Deletes the current record of the JPK returns table with its rows (no
// question); 0, or -1 when the record could not be deleted.
int DeleteJpkReturnWithRows();
// " Usuń ": refuses sent records, else the browse's delete with its question.
int DeleteJpkV7Return(int ignored);
// " Dopisz " of the next correction of the month, without the month dialog
// (the export offers it for a file that was sent).
int AddJpkCorrection(int month);
// " Export ": the JPK_V7 file of the pointed record; for a sent file the
// correction it offers.
int ExportJpkV7FromList(int ignored);
// " JPK_VAT ": the register view of the pointed record.
int JpkVatRegisterView(int ignored);

