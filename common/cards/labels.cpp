// Address labels of the contractors (see labels.h).
#include "common/cards/labels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned { kMsgWidthError = 20016, kMsgPerRow = 20105, kMsgPitch = 20173, kMsgSpacing = 20187 };
enum : int { kLabelWidth = 35, kBlockLines = 8 };

// The form edits these copies, not MainOptions, so leaving it with Esc changes no option. The
// width, line count and printing routines read them as well, so EditLabelOptions has to run before
// them.
int g_perRow, g_pitch, g_spacing, g_perColumn;
char g_header[3][36];

// An empty string counts as blank too.
bool Blank(const char* s) { return std::string(s).find_first_not_of(' ') == std::string::npos; }

int HeaderCount() {
  int n = 0;
  for (auto& h : g_header)
    if (!Blank(h)) ++n;
  return n;
}

int CheckPerRow(WigetEvent* e, WigetDefinition*, int32_t) {
  // The value is refused by setting a message and returning 1; other events pass with 0.
  if (e->code == kWeValidate && (e->newLong < 1 || e->newLong > 4)) {
    e->message = MSGID(kMsgPerRow);
    return 1;
  }
  return 0;
}
int CheckPitch(WigetEvent* e, WigetDefinition*, int32_t) {
  // The smallest pitch let through is 36, which leaves at least one blank column between labels of
  // 35 characters.
  if (e->code == kWeValidate && e->newLong <= kLabelWidth) {
    e->message = MSGID(kMsgPitch);
    return 1;
  }
  return 0;
}
int CheckSpacing(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeValidate && e->newLong <= 6) {
    e->message = MSGID(kMsgSpacing);
    return 1;
  }
  return 0;
}

// The checks of the whole form before it is saved: a message id or 0.
unsigned Refusal() {
  // Reads the stored variables, while the control checks above read the value being entered. The
  // first broken limit picks the message.
  if (g_perRow < 1 || g_perRow > 4) return kMsgPerRow;
  if (g_pitch <= kLabelWidth) return kMsgPitch;
  if (g_spacing <= 6) return kMsgSpacing;
  return 0;
}

// Places text at the label's column of a line of the row; false when it
// would pass the line width.
bool Place(LabelJob* job, int line, int col, const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // A blank text needs no room, so it passes at any column.
  if (t.empty()) return true;
  if (col + static_cast<int>(std::min<std::size_t>(t.size(), kLabelWidth)) > job->width) return false;
  // The full 35 columns must fit even for a short text: at column 80 of a 100-column line, 80 + 35
  // is 115, so a text of 5 characters is refused as well.
  if (col + kLabelWidth > job->width) return false;
  std::memcpy(job->lines[line] + col, t.data(), std::min<std::size_t>(t.size(), kLabelWidth));
  return true;
}

std::string FieldText(const char* name) {
  DbfField* f = BoundField(&ContractorsBinding, name);
  return f ? std::string(FldQStr(f, kQsTrimRight)) : std::string();
}

// The name split at a word boundary into two lines of 35 characters.
void SplitName(const std::string& name, std::string* first, std::string* second) {
  if (name.size() <= kLabelWidth) {
    *first = name;
    second->clear();
    return;
  }
  // The search starts at index 35, one past the first line, so a name with a blank right after its
  // 35th character keeps all 35 on that line.
  std::size_t cut = name.rfind(' ', kLabelWidth);
  // With no blank to split at, or only a leading one, the name is cut in the middle of a word at
  // 35.
  if (cut == std::string::npos || cut == 0) cut = kLabelWidth;
  *first = name.substr(0, cut);
  // Blanks at the cut are dropped, and whatever does not fit the 35 characters of the second line
  // is left out.
  std::size_t rest = name.find_first_not_of(' ', cut);
  *second = rest == std::string::npos ? "" : name.substr(rest, kLabelWidth);
}

// Writes one contractor's label into the next free column of the row being filled. The count of
// placed labels advances only when all its lines fitted, so the caller can stop on false.
bool FillLabel(LabelJob* job) {
  if (job->placed == 0)
    for (auto& l : job->lines) std::memset(l, ' ', sizeof l);
  // With a pitch of 40 the labels of a row start at columns 0, 40 and 80.
  int col = job->placed * g_pitch;
  int line = 0;
  // A blank header takes no line, because the test ends before line++ runs. The five address lines
  // below use up their line even when blank, so the labels of a row keep the same height: at most
  // 3 + 5 = 8, the size of job->lines.
  for (auto& h : g_header)
    if (!Blank(h) && !Place(job, line++, col, h)) return false;
  std::string first, second;
  SplitName(FieldText("NA1"), &first, &second);
  std::string town = FieldText("KOP");
  std::string mia = FieldText("MIA");
  if (!town.empty() && !mia.empty()) town += ' ';
  town += mia;
  for (const std::string& text : {first, second, FieldText("ULI"), town, FieldText("KRA")})
    if (!Place(job, line++, col, text)) return false;
  ++job->placed;
  job->pending = 1;
  return true;
}

// Prints the filled row, moves the paper to the start of the next one and clears the job for it. A
// printer failure returns -1 at once and leaves the row marked as pending.
int PrintRow(LabelJob* job) {
  int lines = LabelLines();
  std::string text;
  // The lines are joined without separators, each exactly job->width characters long.
  for (int i = 0; i < lines; ++i) text += std::string(job->lines[i], static_cast<std::size_t>(job->width));
  if (print_lines(text.data(), nullptr, job->width, 0, lines, 0, -1) != 0) return -1;
  // The spacing counts from the first line of one row to the first line of the next: a spacing of
  // 9 with 6 label lines feeds 3 more. A label as tall as the spacing or taller adds no feed.
  if (g_spacing > lines && drukuj_line_feed(g_spacing - lines) != 0) return -1;
  job->placed = 0;
  job->pending = 0;
  ++job->pageRow;
  // The row counter starts at 1, so with 3 labels per column it reaches 4 after the third row and
  // the page is ejected. Zero turns page ejection off.
  if (g_perColumn != 0 && job->pageRow > g_perColumn) {
    if (drukuj_form_feed() != 0) return -1;
    job->pageRow = 1;
  }
  for (auto& l : job->lines) std::memset(l, ' ', sizeof l);
  return 0;
}

}  // namespace

// The last label has no gap after it: 3 labels at a pitch of 40 give 3 * 35 + 2 * 5 = 115.
int LabelLineWidth(int perRow, int pitch) { return perRow * kLabelWidth + (perRow - 1) * (pitch - kLabelWidth); }
int LabelLines() { return 5 + HeaderCount(); }

int EditLabelOptions(LabelJob*) {
  LoadMainOptions();
  g_perRow = MainOptions.labelsPerRow;
  g_pitch = MainOptions.labelColumnPitch;
  g_spacing = MainOptions.labelLineSpacing;
  g_perColumn = MainOptions.labelsPerColumn;
  // Padding to 35 characters fills the edit field exactly; the 36th byte holds the terminator.
  for (int i = 0; i < 3; ++i) std::snprintf(g_header[i], sizeof g_header[i], "%-35.35s", MainOptions.labelHeader[i]);
  WigetDefinition controls[24];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  const char* drawing[] = {
      "   +-----------A------------+   +--------------------------+",
      "   |                        |   |                          |",
      "   |                        | C |                          |",
      "   +--------------------------+ +--------------------------+",
      "   <-------------B------------->   D - naklejek w kolumnie",
  };
  for (int i = 0; i < 5; ++i) DefineWigetEx(1 + i, 2, drawing[i], 0, kWigetLabel);
  DefineWigetEx(8, 2, "Ilość naklejek w rzędzie"_cp, 0, kWigetLabel);
  DefineWigetEx(8, 37, "(A)", 0, kWigetLabel);
  DefineWigetEx(8, 41, &g_perRow, 0, kWigetSmall)->routine = CheckPerRow;
  DefineWigetEx(9, 2, "Odległość w znakach między naklejkami"_cp, 0, kWigetLabel);
  DefineWigetEx(9, 37, "(B)", 0, kWigetLabel);
  DefineWigetEx(9, 41, &g_pitch, 0, kWigetSmall)->routine = CheckPitch;
  DefineWigetEx(10, 2, "Odległość w liniach między naklejkami"_cp, 0, kWigetLabel);
  DefineWigetEx(10, 37, "(C)", 0, kWigetLabel);
  DefineWigetEx(10, 41, &g_spacing, 0, kWigetSmall)->routine = CheckSpacing;
  DefineWigetEx(11, 2, "Ilość naklejek w kolumnie"_cp, 0, kWigetLabel);
  DefineWigetEx(11, 37, "(D)", 0, kWigetLabel);
  DefineWigetEx(11, 41, &g_perColumn, 0, kWigetSmall);
  const char* headerLabels[] = {"Nagłówek naklejki linia 1."_cp, "Nagłówek naklejki linia 2."_cp,
                                "Nagłówek naklejki linia 3."_cp};
  for (int i = 0; i < 3; ++i) {
    DefineWigetEx(13 + i, 0, headerLabels[i], 0, kWigetLabel);
    DefineWigetEx(13 + i, 27, g_header[i], 35, kWigetText | WigetTextWidth(35));
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(2, 0, 24, 80, "OPCJE", controls, 0, 0);
  // Stays cancelled when the window could not be defined, so nothing is saved then.
  int key = kDlgCancelled;
  while (window >= 0) {
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
    if (key != kDlgAccepted) break;
    // A refused form is shown again with the values as entered, until they pass or the user
    // leaves.
    if (unsigned msg = Refusal()) {
      Uwaga(MSGID(msg));
      continue;
    }
    break;
  }
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  remove_fun_help("F2");
  remove_help_line();
  if (key != kDlgAccepted) return -1;
  MainOptions.labelsPerRow = g_perRow;
  MainOptions.labelColumnPitch = g_pitch;
  MainOptions.labelLineSpacing = g_spacing;
  MainOptions.labelsPerColumn = g_perColumn;
  for (int i = 0; i < 3; ++i)
    std::snprintf(MainOptions.labelHeader[i], sizeof MainOptions.labelHeader[i], "%-35.35s", g_header[i]);
  return SaveMainOptions() == 0 ? 0 : -1;
}

int PrintContractorLabels(FilterDefinition* filters) {
  DbfTable* t = ContractorsBinding.table;
  if (!t) return -1;
  if (filters) {
    // Only filters the user confirmed ("Zapamiętaj") start the printout.
    OpenFiltersWindow(filters);
    if (!filters->stored) return 1;
  }
  LabelJob job{};
  if (EditLabelOptions(&job) != 0) return 1;
  job.width = LabelLineWidth(g_perRow, g_pitch);
  job.pageRow = 1;
  if (init_prn(t, "NAK", "Naklejki", job.width, 0) != 0) {
    deinit_prn();
    return -1;
  }
  // Narrowing the line makes Place refuse labels beyond the paper: on 80 columns with a pitch of
  // 40, the second label ends at 75 and fits, while a third one, starting at 80, stops the
  // printout.
  if (Printer.columns > 0 && job.width > Printer.columns) job.width = Printer.columns;
  // Place copies into job->lines by this width, so it must not exceed the 256 characters of a
  // line.
  if (job.width > static_cast<int>(sizeof job.lines[0])) job.width = sizeof job.lines[0];
  int32_t start = d4recno(t);
  DbfTag* previous = d4tag_selected(t);
  int rc = drukuj_top_margin() != 0 ? -1 : 0;
  for (int r = d4top(t); rc == 0 && r == 0; r = d4skip(t, 1)) {
    // Records come in the order of the selected tag; without filters every undeleted contractor
    // gets a label.
    if (d4deleted(t) || (filters && FilterFunction(filters) != 45)) continue;
    if (!FillLabel(&job)) {
      Uwaga(MSGID(kMsgWidthError));
      rc = 1;
      break;
    }
    if (job.placed == g_perRow && PrintRow(&job) != 0) rc = -1;
  }
  // The last row may hold fewer labels than a full one and is printed here. After a width error rc
  // is 1, so the row under way is dropped.
  if (rc == 0 && job.pending && PrintRow(&job) != 0) rc = -1;
  if (deinit_prn() != 0 && rc == 0) rc = -1;
  d4tag_select(t, previous);
  // The position is restored only when it is a real record number, which it is not on an empty
  // table.
  if (start >= 1 && start <= d4reccount(t)) d4go(t, start);
  return rc;
}
