// The print job's records that every printing unit reads: the Printer
// record of the job's settings, the settings the dialog hands the job, the
// printer kinds and flags, and the state of the one job of the process.
// The job itself is run by env/print/printer.h (init_prn, the drukuj
// family, deinit_prn); the renderers below it read its state here.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {
struct RawJob;
}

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

// The state of the process's one job, written only by the job's routines
// (env/print/printer.cpp); other units read it through the functions below.
struct PrnJobState {
  bool open = false;
  bool capturing = false;
  bool cancelled = false;
  std::FILE* out = nullptr;       // print file or the graphic paths' Wydruk.prn (of the station)
  std::FILE* capture = nullptr;
  bool spooler = false;           // a raw printer is open for the job
  platform::RawJob* raw = nullptr;  // its document, once started
  bool device = false;            // the page output of the graphic paths is open
  bool resendMotion = false;
  std::string motionIndex;
  std::string deskJetInit;        // kind 7: initialisation string with the page size
  int lineMargin = 0;
  int idle = 1;
  int flags = 0;
  bool failed = false;            // a write failed
  bool handed = false;            // the caller handed the job something to print (text or control)
  std::string outputPath;         // the print file of a job to disk, as a full path
  std::string createdPath;        // the file the job created (print file or Wydruk.prn), full path
};
extern PrnJobState PrnJob;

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
