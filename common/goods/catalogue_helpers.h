// The catalogue's small services: seeks by code, the flat-rate percentage
// of a rate code, the match routines of the registers' filters, one-line
// prompts on the status line, and the contractor clipboard of the document
// browses.
#pragma once
#include <cstdint>

struct DbfField;
struct DbfTable;
struct EntryField;

namespace goods {

// Seeks on the tag "KOD" of the goods table (and of the goods work table)
// with the text's own length: 0 found, 2 after the key, 3 end of file,
// negative on an error.
int SeekGoodsByCode(const char* code);
int SeekGoodsWorkItemByCode(const char* code);
// The check of a goods code typed into a filter or a chart line: the goods
// table opened for it (and closed again), the code sought; when known
// `known` is called with its first name line.  0 known, -1 unknown (after
// " Niezdefiniowany kod towaru !") or when the table does not open.
int CheckGoodsCode(const char* code, void (*known)(DbfField* name, void* context), void* context);

// The percentage of a flat-rate code in the working year (the rates the
// main options loader set for it): before 2022 the codes of RYT, from 2022
// those of RTY; 0 for a code without a rate.
double FlatRatePercent(int code);

// Filter matches: 45 accepts, 40 rejects.
// The field's text against a pattern, character by character for at most
// `length` characters: '*' accepts the rest, '?' any character; running
// out of pattern accepts.
int CodePatternMatch(DbfField* field, const char* pattern, int length);
// The same as a filter's text test.
int CodePatternTest(DbfField* field, const char* pattern, int length, DbfTable* context);
// The marking filter: `value` is '0' + the chosen list position; position
// 14 ('>', "e. BRAK") stands for a field value of 0.
int MarkingFilterMatch(DbfField* field, int value);
// The goods record's quantity at or below its minimum (ILM >= ILO).
int AtOrBelowMinimumFilter();
// 1 when one of the field's first `count` characters is 'T'.
int FieldHasTMark(DbfField* field, int count);

// ---- prompts on the status line (Enter accepts, any other ending key cancels) ----

// A folder: the buffer starts as "A:" followed by blanks; "Odczyt z dysku - "
// (write flag 0) or "Zapis na dysku - ".  The answer trimmed, with a '\'
// appended unless it ends with '\' or ':' (an empty answer stays empty).
// 0, or -1 on Esc.
int AskFolderPath(int writeFlag, char* buffer, int size);
// "Podaj rok obrachunkowy importu - ": the year (from 1980), or -1.
int AskImportYear();
// The prompt text and an amount "99999999.99": *entered 1 and the amount
// stored on Enter, else *entered 0 and the amount unchanged.
void AskAmountInStatusLine(double* amount, int* entered, const char* text);
// "Rabat zwiększyć o [%] -" ("##.#"): 0, or -1 when cancelled.
int AskDiscountIncrease(double* percent);
// Validator of a year entry: a year below 1980 is refused with "Nielegalny
// rok !".
int ValidYearFrom1980(EntryField* field);

// ---- the contractor clipboard -------------------------------------------------------

enum : int { kClipboardSize = 431, kClipboardSlots = 8 };
// Made blank by Alloc (0, or -1 without memory); Free releases it (0).
int AllocContractorClipboard();
int FreeContractorClipboard();
// The fields of the current document that fill the eight slots (code, two
// name lines, the address fields, an optional eighth); null slots are left.
void DesignateClipboardFields(DbfField* const fields[kClipboardSlots]);
// Copies the designated fields into their slots; nothing without a clipboard.
void SaveContractorToClipboard();
// Ctrl+Z of a document browse: the fields saved with a beep (an empty list
// gets the browse's warning).  Returns 1 when the key was taken.
int ClipboardSaveKey(int key);
// Ctrl+O in a document's entry: the code slot into the code control's edit
// buffer, the other slots into their fields, a beep, the fields redrawn.
// Returns 1 when the key was taken.
int ClipboardReadKey(int key, char* editBuffer);
// The clipboard (null when none), for the tests.
const char* ContractorClipboard();

}  // namespace goods
