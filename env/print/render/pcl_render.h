// The page renderer of the graphic print variants: reads the PCL stream that
// the job wrote (soft-font text or raster graphics), draws each page into a
// one-bit page image and prints the pages, placed by the margins, through
// the platform's page output.
#pragma once
#include <cstdio>

// Prints the job's output file (written and still open).  Nothing when the
// file is empty or no page output is open.  Returns the pages printed, or
// -1 when the page output failed.
int PrnPrintPclFile(std::FILE* output);

// The device the page output stands for (dots per inch and paper size of
// the chosen paper and orientation), filled into the Printer record.
void PrnReadDeviceCaps();
