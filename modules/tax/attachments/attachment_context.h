// The working record of one attachments list (or of the editor opened
// directly from a return check): taken zeroed when the list or the check
// starts, handed to the editor, to the row preparation and to the kinds'
// computations, freed when the list or the check ends.
#pragma once

struct ScrollColumn;
struct WigetDefinition;

constexpr int kAttachmentControlCount = 375;
constexpr int kAttachmentListColumns = 4;
constexpr int kPitWZDateCount = 20;

struct AttachmentContext {
  int listMenu;   // the list's main menu window (0 for a direct opening)
  int printMenu;  // the submenu under " Drukuj "
  int editMode;   // 0 add a row, 1 modify the current row
  char returnKind;      // TYP of the owning return
  char attachmentKind;  // kind of the row prepared, edited or deleted; 0 when none
  int formVariant;      // AttachmentVariant of the kind in the working year
  int callerMode;       // 1 when a return check opened the editor
  double callerAmount;  // the limit a return check hands over
  int earlierChildren;  // children (K02) on the earlier PIT/O rows
  int pitORowOrdinal;   // the PIT/O row shown
  // The two group sums of PIT/O parts B and C over the earlier rows, then
  // rows 1, 2 and 3 two sums each.
  double pitOTotals[8];
  int pitOChildren;  // the children (K02) of those rows, for the part-E totals row
  double pitOFirstRowBalance;  // O25 + O26 of the first PIT/O row
  double pitBPartnerRevenue;   // O08 + O14 of the person's other PIT/B rows
  double pitBPartnerCosts;     // O10 + O16 of the person's other PIT/B rows
  double pitBExemptRevenue;    // O37 + O39 + O41 of the person's earlier PIT/B rows
  double pit28ReliefAmount;    // PIT-0 limit left for the PIT-28/B rows
  double pit28RentalAmount;    // rental revenue placed before
  int spouseFlag;              // 1 when the return has a spouse part
  char deletedPerson;          // A01 of the PIT/B row being deleted
  unsigned char pitOPageArea[512];  // work area of the PIT/O pages
  int donationKinds[8];
  int taxpayerFamilyMarks[8];
  int spouseFamilyMarks[8];
  char pitWZDates[kPitWZDateCount][9];  // "CCYYMMDD" of the PIT/WZ(R) date fields
  double pitOOtherRows[16];
  int pitOLineNumbers[8];
  int pit36AsPit36L;  // PIT-36 lists: character 13 of E09 is 'T'
  int pit36AsPit28;   // PIT-36 lists: character 15 of E09 is 'T'
  int taxpayerRelief;
  int spouseRelief;
  int taxpayerSecondRelief;
  int spouseSecondRelief;
  int reliefPageFlag;
  int pit28EFiling;  // the list was opened with the declaration kind number 13
  // PIT/O before 2018: the twelve month marks ('T'/'N', January first) of
  // each child's taxpayer and spouse whole-year marks, child 1 taxpayer,
  // child 1 spouse, child 2 taxpayer ... child 6 spouse.
  char childMonthMarks[12][12];
  WigetDefinition* controls;  // the editor's dialog controls (kAttachmentControlCount)
  ScrollColumn* listColumns;  // the list's columns (kAttachmentListColumns)
};

// The return kinds (TYP of the annual returns' register).
enum AnnualReturnKind : char {
  kReturnPit28 = '1',
  kReturnPit36 = '2',
  kReturnPit36L = '3',
  kReturnPit37 = '4',
  kReturnPit36S = '5',
  kReturnPit36LS = '6',
  kReturnPit28S = '7',
  kReturnPit38 = 'b',
};
