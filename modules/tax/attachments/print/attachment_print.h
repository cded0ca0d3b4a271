// The text-form prints of the annual-return attachments from 2018: one print
// engine and one slot painter over a table of printed forms, one row per
// attachment kind and edition (attachment_print_forms.cpp, made by
// tools/formgen/attachment_forms.py together with the editions' page
// templates and slot tables).
//
// A row tells the form's name, report name and stored-printout code, its
// pages, whether the pre-printed form is offered, its slot tables and page
// templates, the option numbers of its dialog, the identifier captions, the
// pages whose footer gets the edition's variant number (the digits of
// AttachmentVariant) and the boxes: which field goes into which slot, how it
// is written and when.
//
// The prints work on the current row of the attachments list
// (ReturnAttachmentsBinding, its detail row in ReturnAttachmentDetailsBinding)
// and its return (AnnualReturnsBinding).
#pragma once
#include <cstdint>

struct PrintoutKey;

// How a box is written.
enum AttachmentBoxWriter : uint8_t {
  kBoxText,         // the field as stored, its whole width
  kBoxTextLines,    // the field on the slot's row, `field2` on the row below
  kBoxIdentifier,   // the field without blanks, dashes and dots
  kBoxDate,         // DD-MM-CCYY, nothing for an empty date
  kBoxAmount,       // 11 wide, two decimals
  kBoxAmount12,     // 12 wide, two decimals
  kBoxWhole,        // 11 wide, no decimals
  kBoxCount,        // 2 wide, no decimals
  kBoxShare,        // 7 wide, three decimals
  kBoxMark,         // "X" when the flag is 'T'
  kBoxChoice,       // "X" into the slot when the flag is 'T', else into `slot2`
  kBoxSplit,        // pre-printed form: over two rows of n (28 when 0); drawn form: as kBoxText
  kBoxReturnText,   // the field of the return, as stored
  kBoxRowCount,     // the rows of the kind on the return (the tally), 2 wide
  kBoxPersonTotal,  // the person's totals of the tally: n 0 to 3
  kBoxRowsTotal,    // the sum of `field` and `field2` over the kind's rows of the return
  kBoxNthMark,      // "X" when character n (from 1) of the field is 'T'
  kBoxX,            // always "X"
  kBoxDayDate,      // the field's day number as DD-MM-CCYY, nothing for 0
  kBoxTextCut,      // the field's first n characters
  kBoxGroupTotal,   // the sum of `field` and `field2` over the row's group (12 wide)
  kBoxGroupOrOwnTotal,  // on the group's last row kBoxGroupTotal, on the others the row's own two (12 wide)
  kBoxRevenueBase,  // PIT-28/B partnership n (1, 2): its revenue total less its exempt revenue;
                    // `slot2` 1: not below 0
  kBoxRateShare,    // that base times (`field` + `field2`) over the partnership's total (0 without one)
  kBoxCodeChoice,       // "X" into the slot when the field's first character is the code n, else into `slot2`
};

// When a box is written (besides `firstRow`).
enum AttachmentBoxCondition : uint8_t {
  kWhenAlways,
  kWhenFlag,           // `when` holds 'T'
  kWhenFlags,          // `when` and `when2` both hold 'T'
  kWhenMainFlags,      // the same on the person's main row of the kind (K01 1; PIT/BR, whose further
                       // rows carry more scientific units under the main row's marks)
  kWhenPositive,       // the amount of `when` or of `when2` is above 0
  kWhenEmpty,          // `when` is empty
  kWhenAbove0,         // the number of `when` is above 0
  kWhenOne,            // the number of `when` is exactly 1
  kWhenPersonFirst,    // the row is the first of its person (the tally's)
  kWhenGroupLast,      // the row is the last of its group in table order
  kWhenFromYear,       // the working year is 2000 + n or later (a box the form fills from that year)
};

// One box: its slot, the page it is painted on (`prePage` in the
// pre-printed form when that differs, else 0), the writer, the fields
// (names as the attachment rows know them, "Y." for the detail row).
struct AttachmentBox {
  int16_t slot;
  int8_t page;
  int8_t prePage;
  uint8_t writer;    // AttachmentBoxWriter
  uint8_t when;      // AttachmentBoxCondition
  bool firstRow;     // only on the row with the ordinal 1
  int8_t n;
  int16_t slot2;
  const char* field;
  const char* field2;
  const char* whenField;
  const char* whenField2;
};

enum AttachmentPrePrinted : uint8_t {
  kPrePrintedNone,     // the question is not shown
  kPrePrintedOffered,  // shown and used
  kPrePrintedUnused,   // shown, its answer only stored
};

// Identifier captions: columns of the caption (line 2 of the drawn form)
// and of the strike-outs (line 1 of the pre-printed form); -1 none.
struct AttachmentCaptions {
  int8_t taxpayer = -1, spouse = -1;
  int8_t strikeNip = -1, strikePesel = -1, spouseStrikeNip = -1, spouseStrikePesel = -1;
  bool spouseNoneCaption = false;  // an empty spouse identifier gets its own caption
  const char* taxpayerField = "D01";
  const char* spouseField = "D02";
};

// Features of a form beyond its boxes.
enum : uint8_t {
  kPrintSpouseQuestion = 1,  // a spouse's row on a PIT-36 filed alone asks first
  kPrintOrdinalFooter = 2,   // the drawn page 1 shows an ordinal above 1 in its footer
  kPrintTally = 4,           // the rows of the kind are counted under a table lock
  kPrintGroups = 8,          // the last row of the printed row's group is found under a table lock
};

struct AttachmentPrintForm {
  char kind;
  int16_t firstYear, lastYear;  // working years served, inclusive
  const char* name;             // "PIT/O"
  const char* report;           // "PIO"
  uint8_t code;                 // the stored printout's form code
  int8_t pages;
  int8_t dialogPages;
  uint8_t prePrinted;           // AttachmentPrePrinted
  int width, height;            // the drawn page
  int (*slots)();               // drawn form
  int (*slotsPrePrinted)();
  int16_t slotCount;            // the slot buffer: slots 1 to slotCount
  int (*templates[5])();
  int16_t formOption;           // the pre-printed-form flag; 0 none
  int16_t shiftX[6], shiftY[6];
  AttachmentCaptions captions;
  uint8_t stampPages;           // bit p-1: page p gets the variant number
  int8_t stampColumn;
  uint8_t features;
  const AttachmentBox* boxes;
  int boxCount;
  // The row's activity (K01) this form prints; 0 any.  The group of a row
  // whose form names one is the rows of its return, kind, person and
  // activity, else those of its return, kind and person.
  int8_t activity = 0;
  // Nonzero: the dialog of the receivables forms with this page code (which
  // official pages get offset lines); the whole form is printed.
  int8_t offsetPageCode = 0;
};

extern const AttachmentPrintForm kAttachmentPrintForms[];
extern const int kAttachmentPrintFormCount;

// The printed form of the kind in the working year (for a form that names
// an activity, that of the current row); null when this family does not
// print it.
const AttachmentPrintForm* FindAttachmentPrintForm(char kind, int year);

// The key of the current row's stored printout (kind 6, the kind's form
// code, the row's record number, 0, the working year); false for a kind
// without a stored printout here.
bool AttachmentPrintoutKey(char kind, PrintoutKey* key);

// What one print hands its painter: the form, the mode and the tally.
struct AttachmentPrintState {
  const AttachmentPrintForm* form = nullptr;
  bool prePrinted = false;
  int variant = 0;
  int rowsCounted = 0;
  double personRevenue = 0, personCosts = 0;
  int personRows = 0;
  int personFirstOrdinal = 0;
  int32_t personMainRow = 0;  // the record of the person's first row with K01 1 (0: none)
  int32_t groupLast = 0;  // the record number of the last row of the printed row's group
};

// Counts the return's rows of the printed row's kind (a return filed
// without the spouse counts the taxpayer's rows only, a PIT-36L all), sums
// O25 and O26 of the printed row's person and finds the last row of its
// group (see `activity`); the caller holds the lock of the attachment
// table; the printed row stays current.
void TallyAttachmentRows(AttachmentPrintState* state);

// The sum of the two fields over the printed row's group (see `activity`)
// and the record number of the group's last row in table order; the
// printed row stays current.
double GroupTotal(const AttachmentPrintForm& form, const char* first, const char* second, int32_t* last);

// Paints page `page` of the form: `text` holds the page template (or the
// blank page) and receives the captions and stamps, `values` the values at
// the slots.  The page stays in DeklCtx for the page file.  0, or -1 for a
// page the form does not have.
int PaintAttachmentPage(const AttachmentPrintState& state, int page, const unsigned char* slots, char* text,
                        char* values, int width, int height);

// The print of the current row: the options dialog, the pages into the page
// file, the preview and the stored printout.  0.
int PrintAttachmentRow(char kind);
// The stored printout of the current row printed again.
int ReprintAttachmentRow(char kind);

template <char Kind>
int PrintAttachmentOf() {
  return PrintAttachmentRow(Kind);
}
template <char Kind>
int ReprintAttachmentOf() {
  return ReprintAttachmentRow(Kind);
}

// The entries the attachments list dispatches to; each finds the edition of
// the working year itself.
inline constexpr int (*PrintPit28AForm)() = PrintAttachmentOf<'1'>;
inline constexpr int (*PrintPit28BForm2018)() = PrintAttachmentOf<'2'>;
// The PIT-28/B of 2022 on (variants 19 and 20): two pages, section D on the row of ordinal 1.
inline constexpr int (*PrintPit28BForm)() = PrintAttachmentOf<'2'>;
inline constexpr int (*PrintPitBForm)() = PrintAttachmentOf<'3'>;
inline constexpr int (*PrintPitDForm)() = PrintAttachmentOf<'4'>;
inline constexpr int (*PrintPitMForm)() = PrintAttachmentOf<'5'>;
inline constexpr int (*PrintPitOForm)() = PrintAttachmentOf<'6'>;
inline constexpr int (*PrintPitUZForm)() = PrintAttachmentOf<'7'>;
inline constexpr int (*PrintPitBRForm)() = PrintAttachmentOf<'8'>;
inline constexpr int (*PrintPitZGForm2023)() = PrintAttachmentOf<'b'>;
inline constexpr int (*ReprintPit28AArchive)() = ReprintAttachmentOf<'1'>;
// The PIT-28/B stored printouts of every working year (key 6, 3, ...).
inline constexpr int (*ReprintPit28BArchive)() = ReprintAttachmentOf<'2'>;
inline constexpr int (*ReprintPitBArchive)() = ReprintAttachmentOf<'3'>;
inline constexpr int (*ReprintPitDArchive)() = ReprintAttachmentOf<'4'>;
inline constexpr int (*ReprintPitMArchive)() = ReprintAttachmentOf<'5'>;
inline constexpr int (*ReprintPitOArchive)() = ReprintAttachmentOf<'6'>;
inline constexpr int (*ReprintPitUZArchive)() = ReprintAttachmentOf<'7'>;
inline constexpr int (*ReprintPitBRArchive)() = ReprintAttachmentOf<'8'>;
inline constexpr int (*ReprintPitZGArchive2023)() = ReprintAttachmentOf<'b'>;
// PIT/ZG of the years before 2023 ("PIT/ZG (7)"); the key is the one of every year.
inline constexpr int (*PrintPitZGForm)() = PrintAttachmentOf<'b'>;
inline constexpr int (*ReprintPitZGArchive)() = ReprintAttachmentOf<'b'>;
// PIT/WZ (three pages) and PIT/WZR (two) up to 2020, on the drawn or the
// pre-printed form; the section sums over the rows of one person.
inline constexpr int (*PrintPitWZForm2020)() = PrintAttachmentOf<'a'>;
inline constexpr int (*PrintPitWZRForm2020)() = PrintAttachmentOf<'9'>;
// PIT/WZ and PIT/WZR from 2021: the current row's kind and activity choose the form.
inline constexpr int (*PrintPitWZForm2021)() = PrintAttachmentOf<'a'>;
inline constexpr int (*PrintPitWZRForm2021)() = PrintAttachmentOf<'9'>;
inline constexpr int (*ReprintPitWZArchive)() = ReprintAttachmentOf<'a'>;
inline constexpr int (*ReprintPitWZRArchive)() = ReprintAttachmentOf<'9'>;
