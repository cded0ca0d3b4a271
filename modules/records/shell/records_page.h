// A page printout of the records module: the labels of its page template
// with the values written over them at fixed rows and columns, shown in
// the page preview and printed on F2 (the values in the bold pass).
#pragma once
#include <string>
#include <vector>

#include "env/program/environment.h"

struct DbfTable;

struct RecordsPage {
  RecordsPage(int rows, int width, ResourceIdFunc labels = nullptr);
  // The text from (row, col), cut at the end of the row.
  void Value(int row, int col, const std::string& text);
  void Label(int row, int col, const std::string& text);
  // The page as the preview shows it: the labels with the values over them.
  std::string Shown() const;
  // One row of Shown().
  std::string Row(int row) const;
  int rows, width;
  std::vector<char> labels, values;
};

// The print job `key` with its title over `table`: the page previewed and
// printed on request.  0, or -1 when the job could not be opened.
int PreviewRecordsPage(DbfTable* table, const char* key, const char* title, const RecordsPage& page);

// The page shown in the page viewer first; only F2 there opens the print
// job `key` of `table` (its settings asked then, with `flags`) and prints,
// per copy, the top margin, the firm's name, the page and a form feed.  0,
// also when the viewer was left with Esc; -1 when the job did not start.
int PreviewThenPrintRecordsPage(DbfTable* table, const char* key, const char* title, const RecordsPage& page,
                                int flags);
