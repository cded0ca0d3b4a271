// Address labels of the filtered contractors on a character printer,
// several side by side, after the user has adjusted the label options
// (main options 17 to 23).
#pragma once

struct FilterDefinition;

// One label printout: the print-line width, the text of the row of labels
// being filled (8 lines of that width), the labels already placed in it and
// the page row counter.
struct LabelJob {
  int width;
  char lines[8][256];
  int placed;
  int pageRow;
  int pending;
};

// Loads the main options, shows the options form "OPCJE" and saves the
// main options when the user accepts with F2.  0, or -1 on Esc or a
// failure.
int EditLabelOptions(LabelJob* job);
// The labels of the contractors the filters accept (after the filter
// window), on the print job "NAK"; a label that would pass the printer's
// line stops the printout with "Błąd szerokości wydruku.".  0 when printed,
// 1 when the user stopped or nothing was to print, -1 on a failure.
int PrintContractorLabels(FilterDefinition* filters);
// The print-line width of `perRow` labels at the pitch: A x 35 + (A - 1) x
// (B - 35).
int LabelLineWidth(int perRow, int pitch);
// The lines a label takes: 5, and one more for each non-blank header line.
int LabelLines();
