// Printer output: the one print job of the process (init_prn, the drukuj
// family, deinit_prn), the Printer record every deliverable reads, the
// control sequences of each printer kind, the page filter, the bold
// overprint and the printer's own letters for Polish text.
#pragma once
#include <cstdint>
#include <string>

struct PrinterRecord {
  int32_t graphicDensity;
  int32_t kind;
  int32_t orientation;
  int32_t fontCode;
  int32_t positionCount;
  int32_t columns;
  int32_t rows;
  int32_t cellWidth, cellHeight;
  const char* fontFile;
  int32_t widePaper;
  int32_t currentPage;
  int32_t sheetsPerPage;
  int32_t extraSpacingEvery, extraSpacingRows, extraSpacingCountdown;
  int32_t variant;
  int32_t dpiX, dpiY;
  int32_t copies;
  int32_t languageVersion;
  char amountsIn;
  char formType;
  int32_t typefaceNumber;
  int32_t economode;
  int32_t rasterCompression;
  int32_t polishCharset;
  int32_t bold;
  int32_t unidirectional;
  int32_t openOutput;
  int32_t underlineEvery;
  int32_t offsetDpiX, offsetDpiY;
  int32_t printMethod;
  int32_t paper;
  int32_t printerId;
  int32_t toFile;
  int32_t leftMarginTenthsMm, topMarginTenthsMm;
  int32_t leftMargin;
  int32_t topMargin;
  int32_t rasterOffsetX, rasterOffsetY;
  int32_t fromPage, toPage;
  int32_t headersMode;
  int32_t summariesMode;
  int32_t physicalHeight, physicalWidth, verticalRes, horizontalRes, verticalSizeMm, horizontalSizeMm,
      physicalOffsetX, physicalOffsetY, pixelsPerInchX, pixelsPerInchY;
  char outputFileName[32];
  int32_t pageHeightDots, pageWidthDots;
  double hmi;
  double vmi;
  char perPageOrientation;
  unsigned char orientationCount;
  char orientations[6];
};

// The job's settings and state, shared with every deliverable.
extern PrinterRecord Printer;

// Printer kinds.
enum : int {
  kPrnEpson9 = 0, kPrnEpson24 = 1, kPrnEscP2 = 2, kPrnIbm9 = 3, kPrnIbm24 = 4, kPrnIbmPro = 5,
  kPrnHpLaser = 6, kPrnHpDeskJet = 7, kPrnEscPRaster = 8, kPrnCanon = 9,
};

// Flags of init_prn.
enum : int {
  kPrnFormModeMask = 0x0003,   // 1 two-sheet forms, 2 forms
  kPrnNormalPitch = 0x0004,
  kPrnShowPositions = 0x0008,
  kPrnShowUnderline = 0x0010,
  kPrnShowFormType = 0x0020,
  kPrnShowAmountsIn = 0x0040,
  kPrnShowLanguage = 0x0080,
  kPrnCharacterOnly = 0x0100,
  kPrnHideCopies = 0x0400,
  kPrnLegalFont = 0x0800,
  kPrnShowPageRange = 0x1000,
  kPrnShowHeaders = 0x2000,
  kPrnShowSummaries = 0x4000,
  kPrnSoftCourier = 0x10000,
  kPrnHideOrientation = 0x20000,
  kPrnSoftCondensed = 0x40000,
};

// Flags of a print variant.
enum : int { kVariantCharacter = 0x01, kVariantRaw = 0x02 };

// ---- what the print settings dialog hands the job ------------------------------
// The settings dialog fills the Printer record and this record, and opens the
// chosen printer with PrnOpenPrinter.  The stored settings' dialog is the
// default; PrnDefaultSettingsDialog confirms a report's first-time defaults
// at once (for callers that ask for no dialog).
struct PrintJobSettings {
  int32_t variantFlags;      // kVariantCharacter / kVariantRaw of the chosen variant
  char printerName[128];     // the chosen printer; "" gives the spool folder
  char spoolDir[256];        // "" gives the folder "spool" of the program folder
};
extern PrintJobSettings PrnJobSettings;

// The dialog: 1 when confirmed and the printer is open, 0 when refused.
typedef int (*PrintSettingsDialog)(void* table, const char* reportName, const char* title, int reportWidth,
                                   int flags);
// Installs the dialog (null: the stored settings' dialog).  Returns the previous one.
PrintSettingsDialog SetPrintSettingsDialog(PrintSettingsDialog dialog);
int PrnDefaultSettingsDialog(void* table, const char* reportName, const char* title, int reportWidth, int flags);
// The defaults of the stored settings (a report without a settings row).
void PrnLoadDefaults(PrinterRecord* p);
// The flags of variant `variant` for the form mode (flags & 3) of a job.
int PrnVariantFlags(int formMode, int variant);
// Opens the chosen printer for the job: a raw job for a character variant,
// the page output otherwise.  0, or -1.
int PrnOpenPrinter();

// ---- the job ---------------------------------------------------------------------
int init_prn(void* table, const char* reportName, const char* title, int reportWidth, int flags);
int deinit_prn();
int fwrite_spec(const char* bytes, int count, int textFlag);
int fwrite_spec_maxstring(const char* text, int textFlag);
int drukuj(const char* text);
int drukuj_bez_marginesu(const char* text);
int drukuj_left_margin(int count);
int drukuj_line_feed(int count);
int drukuj_form_feed();
int drukuj_top_margin();
int print_lines(const char* text, const char* boldMask, int rowWidth, int firstRow, int endRow, int lineFeeds,
                int margin);
// A whole page of `rows` rows of `width` characters (and its bold layer, or
// null) through the open job: the top margin, the rows, a form feed, once
// and again for every further copy the print settings ask for; with
// `ownerLine` the firm's name lines (drukuj_nazwa_wlasciciela) after the top
// margin.  0 or -1.
int PrintTextPageCopies(const char* text, const char* boldMask, int width, int rows, bool ownerLine = false);
int drukuj_nazwa_wlasciciela();
int test_ibm_printer();
char* conv_str(char* text, int length);

// ---- job state other printing units read ----------------------------------------------
// The left margin applied to the current line.
int PrnLineMargin();
// 1 when no job is open.
int PrnIdle();
// 1 while a job is open / captures its text / was cancelled.
int PrnJobOpen();
int PrnCapturing();
int PrnCancelled();
// The caller's flags of the open job.
int PrnJobFlags();
// 1 while the page output of the graphic paths is open for the job.
int PrnDeviceOpen();
// The print file of a job to disk (native path; a full one once init_prn
// asked for the name), "" when the job does not go to a file.
std::string PrnOutputPath();
// The station's own name of a print file: the station code before the
// extension ("win.prn" gives "win01.prn" on station 01), so that stations
// printing at once into one folder never share a file.  The name as it is
// on a station started without a code.
std::string PrnStationFileName(const char* name);

// The environment's message window: line `line` (from 0) shows the message
// centred; the window is hidden again afterwards.
void PrnShowMessageLine(int line, unsigned id);
void PrnHideMessageWindow();
