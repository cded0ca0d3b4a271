// Raster printing: the page geometry every printout reads from the Printer
// record, the bitmap and soft fonts of the program folder, and the renderer
// that turns a captured text into a PCL raster stream (one raster graphic
// per page).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "env/print/print_job.h"

// The font of a font code: file name and cell size in dots.
struct PrnFontInfo {
  const char* file;
  int cellWidth, cellHeight;
};
PrnFontInfo PrnFontOf(int fontCode, int bold);

// Computes columns, rows, resolution, font and (after confirmation) margins.
// `variantFlags` are those of the chosen variant, `callerFlags` the job's.
void PrnGeometry(PrinterRecord* p, int variantFlags, int callerFlags, int confirmed);

// Reads a font file of the program folder whole; 0, or -1 after the message.
int PrnLoadFontFile(const char* name, std::vector<unsigned char>* data);

// Draws the captured text into the output file as PCL raster pages; 0 or -1.
int PrnRenderCapture(std::FILE* capture, std::FILE* output);

// Row coding of the compressed raster: (count - 1, byte) pairs.
std::vector<unsigned char> PrnRleRow(const unsigned char* row, int count);

// The widest raster row (bytes) and the most raster rows of a page of the
// job's rendering; the page renderer sizes its image from them.
int PrnRasterWidestRow();
int PrnRasterMostRows();
