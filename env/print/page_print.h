// Fixed-layout printouts built page by page: the caller describes its pages
// (size, form template, slot-position table), begins a page, puts texts,
// amounts and table fields at cell positions, and ends the page, which goes
// into the printout's page store as a text layer (the template) and a bold
// layer (the data grid).  A page may be a declaration page: it is then
// published in DeklCtx for the copy_dekl_* writers.
//
// The put calls take a tagged list after the context: 32-bit tags, each
// followed by its operands, ended by the value tag kPtValue (or by kPtEnd
// when the call only moves the position):
//   kPtCell      row, column (int)     row = baseRow + row, column = column
//   kPtMm        y, x (int, mm)        absolute position in millimetres
//   kPtMmFrac    y, x (double, mm)     the same, fractional
//   kPtKeep      -                     keep the current position
//   kPtRelCell   rows, columns (int)   row += rows, column += columns
//   kPtRelMm     y, x (int, mm)        relative position in millimetres
//   kPtRelMmFrac y, x (double, mm)     the same, fractional
//   kPtWidth     columns (int)         box width
//   kPtWidthMm   millimetres (double)  box width in millimetres
//   kPtLines     lines (int)           most lines of the text
//   kPtHeightMm  millimetres (double)  box height in millimetres
//   kPtValue     the value: PrintString a text and a flags word, PrintDouble
//                a double and a format word, PrintField a DbfField* and a
//                format word
// Up to 4 position, 12 width and 6 line alternatives; `alternative` of the
// context picks one of each (the first when fewer are given).
#pragma once
#include <cstdint>

#include "env/print/page_sink.h"
#include "env/program/environment.h"

struct DbfField;

enum : int {
  kPtEnd = 0, kPtCell = 1, kPtMm = 2, kPtMmFrac = 3, kPtKeep = 4, kPtValue = 5,
  kPtRelCell = 9, kPtRelMm = 10, kPtRelMmFrac = 11,
  kPtWidth = 12, kPtWidthMm = 13, kPtLines = 14, kPtHeightMm = 15,
};

// Text flags of PrintString and of character fields.
enum : unsigned {
  kPtTemplate = 0x01,  // write into the template layer instead of the data grid
  kPtRight = 0x02,     // right-align in the box (or end at the column)
  kPtCentre = 0x04,    // centre in the box (or around the column)
  kPtColon = 0x08,     // append ':' (texts under 128 characters)
  kPtWrap = 0x20,      // word-wrap within the box width
};

// Format word of amounts: bits 12 and up the width, bits 0 to 11 the flags
// of MemPrintDoubleFmt.
constexpr unsigned PtAmount(int width, unsigned flags) { return (static_cast<unsigned>(width) << 12) | (flags & 0xFFF); }

// One page description (entries of a caller-owned table).
struct PrintPageDefinition {
  int32_t width, height;   // in cells
  int32_t horizontalShift; // left margin in characters; -1: the print settings' margin
  int32_t verticalShift;   // line feeds before the page
  ResourceIdFunc templateResource;
  ResourceIdFunc slotResource;
  int32_t slotBytes;
};

struct PrintContext {
  int32_t alternative;
  int32_t baseRow;
  int32_t column;
  int32_t row;
  int32_t boxWidth;
  int32_t lineLimit;
  double x, y;
  double boxWidthUnits, boxHeightUnits;
  uint8_t positionUnit;  // 1 cells, 2 device units
  uint8_t widthKind, linesKind;
  uint8_t failed;
  char* grid;
  char* templ;
  unsigned char* slots;
  int32_t pageWidth, pageHeight;
  int32_t pageIndex;
  int32_t pagesBegun;
  PrintPageDefinition* currentDefinition;
  int32_t defaultWidth, defaultHeight;
  ResourceIdFunc defaultSlotTable;
  int32_t defaultSlotBytes;
  PrintPageDefinition* definitions;
  int32_t definitionCapacity, definitionCount;
  int32_t declarationMode;
  PrintJob job;
};

void InitPrint(PrintContext* ctx, int columns, int rows, int formMode, int declarationMode,
               PrintPageDefinition* definitions, int definitionBytes, const char* title);
void PrintSetTab(PrintContext* ctx, ResourceIdFunc plainSlots, ResourceIdFunc formSlots, int slotBytes);
void PrintDefinePage(PrintContext* ctx, ResourceIdFunc templateResource, int width, int height, int horizontalShift,
                     int verticalShift, ResourceIdFunc plainSlots, ResourceIdFunc formSlots, int slotBytes);
int PrintBeginPage(PrintContext* ctx);
void PrintEndPage(PrintContext* ctx);
int EnoughPrintSpace(PrintContext* ctx, int lines);
int PrintString(PrintContext* ctx, ...);
int PrintDouble(PrintContext* ctx, ...);
int PrintField(PrintContext* ctx, ...);
