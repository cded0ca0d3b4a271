// The text-form print of an annual return on its official form, for every
// annual return and form variant: one print driver, one archive reprint and
// one page painter over a descriptor row of the form (`AnnualPrintForm`).
//
// The driver asks the print options (pre-printed form or the drawn one, the
// pages to print, the shifts of each page, zero amounts), opens the printer,
// loads the slot table, makes every page of the form into the page file,
// lets the user preview and print the chosen pages, keeps the pages as the
// stored printout of the return when printing succeeded, and prints the
// ORD-ZU attachment of a correction (also after Esc in the dialog).
//
// A page is a text grid laid over the page's template (the drawn form) or
// over a blank page (the pre-printed form).  What goes into each slot of a
// page is data: runs of slots over runs of fields of the return's tables,
// each with its kind, format and condition; what data cannot say (labels
// written into the template, values looked up elsewhere) is a routine of
// the form, named by number in its rows.
#pragma once
#include <cstdint>

#include "env/program/environment.h"

struct DbfField;
struct PrintJob;
struct PrintoutKey;
struct TableBinding;

// A field of the return's tables: the form's resolver gives the bound field
// of (table, pool, number), for example (0, "O", 38) for O38 of the return row.
struct AnnualPrintField {
  uint8_t table;
  const char* pool;  // null: no field
  int16_t number;
};

// What a slot shows.
enum AnnualSlotKind : uint8_t {
  kSlotAmount,      // the field (plus the second field), `width` and `format` (copy_dekl_double)
  kSlotCount,       // the field's integer part, `width` and `format`
  kSlotText,        // the field's whole stored text
  kSlotDate,        // the date field as a full date text
  kSlotYesNo,       // "X" when the field holds 'T'
  kSlotFlag,        // "X" when character `character` of the field is 'T'
  kSlotMarkIf,      // "X" when the field's first character is `character`
  kSlotMarkUnless,  // "X" when it is not
  kSlotSplit,       // drawn form: the field's whole text; pre-printed form: the
                    // field's text trimmed, broken at a word over two lines of `width`
  kSlotRoutine,     // the form's routine number `routine`
};

// Whose slot it is.
enum AnnualSlotPerson : uint8_t {
  kSlotReturn,  // always written
  kSlotSpouse,  // written only when the return is filed with the spouse
  kSlotPairs,   // a run of pairs: the taxpayer's slot, then the spouse's
};

// A run of `count` slots from `slot`.  The i-th slot of a run takes the field
// numbered `field.number + i` (and `second.number + i`); a flag run takes
// character `character + i` of one field, a flag run of pairs character
// `character + i / 2` of the taxpayer's field (even i) or of the next field
// (odd i).
struct AnnualSlot {
  int16_t slot;
  int16_t count;
  uint8_t kind;    // AnnualSlotKind
  uint8_t person;  // AnnualSlotPerson
  AnnualPrintField field;
  AnnualPrintField second = {0, nullptr, 0};
  int8_t width = 11;
  uint16_t format = 546;
  char character = 0;
  uint8_t condition = 0;  // 0: always; else the form's condition of that number
  uint8_t routine = 0;    // kSlotRoutine: the form's routine of that number
  // On the pre-printed form: an amount this wide, a split text's second
  // line this wide (0: as `width`).
  int8_t prePrintedWidth = 0;
};

struct AnnualPrintPage {
  const AnnualSlot* slots;
  int16_t count;
};

struct AnnualPrintForm;

// One page being painted.
struct AnnualPageRun {
  const AnnualPrintForm* form;
  int page;         // from 1
  bool spouse;      // the return is filed with the spouse
  bool preprinted;  // the pre-printed form (blank pages)
  int width;
  char* templ;      // the page's template layer (labels may be written into it)
};

enum : int { kAnnualPrintMaxPages = 11 };

// The descriptor row of one printed form variant.
struct AnnualPrintForm {
  const char* title;       // "PIT-36": the dialog's, the job's and the preview's title
  const char* reportCode;  // the printer settings' report name, "P36"
  int pageCount;
  int drawnWidth;          // 129
  int blankWidth;          // 79
  int rows;                // 63
  ResourceIdFunc pages[kAnnualPrintMaxPages];  // the drawn form's page templates
  ResourceIdFunc blankPage;                    // the pre-printed form's blank page
  ResourceIdFunc slots;                        // the slot table of the drawn form
  ResourceIdFunc slotsPrePrinted;              // of the pre-printed form; null: no pre-printed form
  int slotCount;
  // The remembered options (DEKLARACJE keys): the pre-printed-form answer
  // (0: not asked) and the X and Y shifts of each page (0: not kept, 0).
  int formFlagKey;
  int shiftX[kAnnualPrintMaxPages];
  int shiftY[kAnnualPrintMaxPages];
  // The stored printout's key: kind and subkind (the record number, variant
  // 0 and the working year complete it); the ORD-ZU's subkind and its
  // declaration code.
  uint8_t printoutKind;
  uint8_t printoutSubkind;
  uint8_t ordZuSubkind;
  int ordZuCode;
  // The return: its table, its purpose field (a correction holds
  // `correction`), the first of the five ORD-ZU reason lines, the field of
  // the manner of taxation and the values that mean "with the spouse".
  TableBinding* returns;
  AnnualPrintField purpose;
  char correction;
  AnnualPrintField ordZuReasons;
  AnnualPrintField manner;
  const char* spouseManners;
  // The form's own parts: the resolver of its fields, what positions the
  // return's other rows on the current return, its pages, conditions and
  // routines.
  DbfField* (*field)(const AnnualPrintField& ref);
  int (*position)();
  const AnnualPrintPage* layout;
  bool (*const* conditions)(const AnnualPageRun& run);
  void (*const* routines)(const AnnualPageRun& run, const AnnualSlot& slot);
};

// The bound field of the form's reference; null for none.
DbfField* AnnualPrintFieldOf(const AnnualPrintForm& form, const AnnualPrintField& ref);
// True when the current return is filed with the spouse.
bool AnnualPrintSpouse(const AnnualPrintForm& form);
// The stored printout's key of the current return.
PrintoutKey AnnualPrintoutKey(const AnnualPrintForm& form);

// Paints page `page` of the form for the current return and writes it into
// the open page file: the template (or the blank page) and the page's slots,
// `width` x `height`, fed `lineFeeds` lines and shifted `margin` columns (-1:
// the printer's margin).  On the pre-printed form the page is cut after its
// last filled row.  0, or -1 when the page was not made or not written.
int PaintAnnualPage(const AnnualPrintForm& form, int page, PrintJob* job, int width, int height, int lineFeeds,
                    int margin, ResourceIdFunc templ, const unsigned char* slots);
// Fills the page's slots into the current declaration page (DeklCtx set by
// the caller) and, for routines that write labels, into `templ`.
void FillAnnualPage(const AnnualPrintForm& form, int page, bool preprinted, int width, char* templ);

// Prints the current return: `fromMenu` set and the running list empty gives
// the list's warning and nothing else.  0.
int PrintAnnualForm(const AnnualPrintForm& form, int fromMenu);
// Prints the stored printout of the current return again, then that of its
// ORD-ZU for a correction.  0.
int ReprintAnnualForm(const AnnualPrintForm& form);
