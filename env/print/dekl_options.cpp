// The declaration print-options dialog.
//
// The entry fields edit copies of the caller's values, which are written
// back only when the user accepts: an entry field stores what was typed
// into its variable as it is left, Esc included, and Esc must leave the
// caller's options as they were.
#include "env/print/dekl_options.h"

#include <array>
#include <cstring>
#include <string>

#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr int kWindowRow = 2, kWindowCol = 7, kWindowRows = 26, kWindowCols = 66;
constexpr int kLabelCol = 1, kHeadingCol = 5, kLastPageCol = 8;
constexpr int kShiftPages = 11;

// What the field routines of the open dialog work with.
struct DialogLimits {
  int pages;            // the highest page number accepted
  int preprintedPages;  // the last page on the pre-printed form
  int* lastPage;        // the last-page field's variable, or null
  char letter;          // the pre-printed-form answer as last seen
};
DialogLimits* g_limits = nullptr;

// Page numbers from 1 to the number of pages.
int ValidPageNumber(EntryField* field) {
  int value = *static_cast<int*>(field->data);
  if (!g_limits || (value >= 1 && value <= g_limits->pages)) return 0;
  Uwaga(MSGID(50057));
  return 1;
}

// The pre-printed-form answer: when its letter changes, the last page
// follows (the pages of the pre-printed form, or all pages).
int PreprintedFormKey(EntryField* field, char* buffer, long pageKeys) {
  int key = wybierz_tak_nie(field, buffer, pageKeys);
  if (g_limits && buffer[0] != g_limits->letter) {
    g_limits->letter = buffer[0];
    if (g_limits->lastPage) *g_limits->lastPage = buffer[0] == 'T' ? g_limits->preprintedPages : g_limits->pages;
    g4display();
    EntryShowEditBuffer();
  }
  return key;
}

int LabelLength(unsigned id) { return static_cast<int>(std::strlen(EnvFindString(MSGID(id)))); }

// Lays the items out from the top, one per line; items that would fall
// below the window are left out.
class Layout {
 public:
  explicit Layout(int height) : height_(height) {}

  // A section heading: on line 1 when nothing stands above it, else after
  // one blank line.
  void Heading(unsigned id) {
    row_ += row_ == 0 ? 1 : 2;
    if (Fits()) w4(row_, kHeadingCol, MSGID(id));
  }
  void Skip() { ++row_; }
  // The next line with its label; the first column after the label, or -1
  // when the line does not fit.
  int Line(unsigned id, int col = kLabelCol) {
    ++row_;
    if (!Fits()) return -1;
    w4(row_, col, MSGID(id));
    return col + LabelLength(id);
  }
  int row() const { return row_; }

 private:
  bool Fits() const { return row_ >= 0 && row_ < height_; }
  int row_ = 0;
  int height_;
};

void TextField(int row, int col, std::string& copy) {
  if (col < 0) return;
  g4(row, col, copy.data());
}

void LetterField(int row, int col, char* copy, EntryKeyRoutine routine) {
  if (col < 0) return;
  g4(row, col, copy);
  g4width(1, 1);
  g4call(routine, 0);
}

void DateField(int row, int col, char* copy) {
  if (col < 0) return;
  g4date(row, col, copy);
  g4picture("DD-MM/YY");
  g4valid(test_daty);
}

void TwoDigitField(int row, int col, int* copy, EntryValidRoutine valid) {
  if (col < 0) return;
  g4int(row, col, copy);
  g4picture("99");
  if (valid) g4valid(valid);
}

}  // namespace

int zrob_opcje_dekl(const char* formName, char* toCashDesk, char* postalOrder, char* bankAccount, char* through,
                    char* surname, char* firstName, char* fillDate, char* sendDate, char* preprintedForm,
                    int* firstPage, int* lastPage, char* correction, int* shiftX1, int* shiftX2, int* shiftX3,
                    int* shiftX4, int* shiftX5, int* shiftX6, int* shiftX7, int* shiftX8, int* shiftX9,
                    int* shiftX10, int* shiftX11, int* shiftY1, int* shiftY2, int* shiftY3, int* shiftY4,
                    int* shiftY5, int* shiftY6, int* shiftY7, int* shiftY8, int* shiftY9, int* shiftY10,
                    int* shiftY11, int pages, int preprintedPages, char* zeroAmounts, int rangeKind) {
  // The caller's variables, and the copies the fields edit.
  enum { kCash, kPostal, kBank, kThrough, kSurname, kFirstName, kTexts };
  std::array<char*, kTexts> texts = {toCashDesk, postalOrder, bankAccount, through, surname, firstName};
  std::array<std::string, kTexts> textCopies;
  for (int i = 0; i < kTexts; ++i)
    if (texts[i]) textCopies[i] = texts[i];

  char* dates[2] = {fillDate, sendDate};
  char dateCopies[2][9] = {};
  for (int i = 0; i < 2; ++i)
    if (dates[i]) std::memcpy(dateCopies[i], dates[i], 8);

  char correctionCopy[2] = {correction ? correction[0] : ' ', 0};
  char zeroCopy[2] = {zeroAmounts ? zeroAmounts[0] : ' ', 0};
  char preprintedCopy[2] = {preprintedForm ? preprintedForm[0] : ' ', 0};

  int* const shiftsX[kShiftPages] = {shiftX1, shiftX2, shiftX3, shiftX4, shiftX5, shiftX6,
                                     shiftX7, shiftX8, shiftX9, shiftX10, shiftX11};
  int* const shiftsY[kShiftPages] = {shiftY1, shiftY2, shiftY3, shiftY4, shiftY5, shiftY6,
                                     shiftY7, shiftY8, shiftY9, shiftY10, shiftY11};
  int xCopies[kShiftPages] = {}, yCopies[kShiftPages] = {};
  for (int i = 0; i < kShiftPages; ++i) {
    if (shiftsX[i]) xCopies[i] = *shiftsX[i];
    if (shiftsY[i]) yCopies[i] = *shiftsY[i];
  }
  bool onPreprinted = preprintedForm && preprintedForm[0] == 'T';
  int firstCopy = 1;
  int lastCopy = onPreprinted ? preprintedPages : pages;

  int before = w4select(-1);
  int window = DefinePopupWindow(kWindowRow, kWindowCol, kWindowRows, kWindowCols,
                                 PrintfQStr(MSGID(50058), formName ? formName : ""));
  if (window < 0) return 0;
  w4activate(window);
  DialogLimits limits{pages, preprintedPages, lastPage ? &lastCopy : nullptr, preprintedCopy[0]};
  DialogLimits* outerLimits = g_limits;
  g_limits = &limits;

  Layout layout(w4height());
  if (toCashDesk || postalOrder || bankAccount || through) {
    layout.Heading(50099);
    const unsigned ids[4] = {50100, 50101, 50102, 50103};
    for (int i = kCash; i <= kThrough; ++i)
      if (texts[i]) {
        int col = layout.Line(ids[i]);
        TextField(layout.row(), col, textCopies[i]);
      }
  }
  if (fillDate) {
    int col = layout.Line(50104);
    DateField(layout.row(), col, dateCopies[0]);
  }
  if (sendDate) {
    int col = layout.Line(50105);
    DateField(layout.row(), col, dateCopies[1]);
  }
  if (correction) {
    layout.Heading(50106);
    int col = layout.Line(50107);
    LetterField(layout.row(), col, correctionCopy, wybierz_tak_nie);
  }
  if (surname) {
    layout.Heading(50108);
    int col = layout.Line(50109);
    TextField(layout.row(), col, textCopies[kSurname]);
    if (firstName) {
      col = layout.Line(50110);
      TextField(layout.row(), col, textCopies[kFirstName]);
    }
  }
  if (zeroAmounts || preprintedForm) {
    layout.Heading(50111);
    if (zeroAmounts) {
      int col = layout.Line(50112);
      LetterField(layout.row(), col, zeroCopy, wybierz_tak_nie);
    }
    if (preprintedForm) {
      int col = layout.Line(50113);
      LetterField(layout.row(), col, preprintedCopy, PreprintedFormKey);
    }
  }
  if (firstPage) {
    // Pages, attachments or corrections; the fields line up under each other.
    unsigned fromId = rangeKind == 0 ? 50115 : rangeKind == 1 ? 50114 : 50125;
    unsigned toId = rangeKind == 0 ? 50117 : rangeKind == 1 ? 50116 : 50126;
    int gap = rangeKind == 0 ? 0 : rangeKind == 1 ? 4 : 1;
    layout.Skip();
    int col = layout.Line(fromId);
    TwoDigitField(layout.row(), col < 0 ? -1 : col + gap, &firstCopy, ValidPageNumber);
    if (lastPage) {
      col = layout.Line(toId, kLastPageCol);
      TwoDigitField(layout.row(), col < 0 ? -1 : col + gap, &lastCopy, ValidPageNumber);
    }
  }
  if (shiftX1) {
    layout.Heading(50118);
    for (int i = 0; i < kShiftPages; ++i) {
      if (!shiftsX[i]) continue;
      int end = layout.Line(i < 6 ? 50119 + i : 50472 + (i - 6));
      if (end < 0) continue;
      // X just after the label's "X -", Y just after the label.
      TwoDigitField(layout.row(), end - 7, &xCopies[i], nullptr);
      if (shiftsY[i]) TwoDigitField(layout.row(), end, &yCopies[i], nullptr);
    }
  }

  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
  int key = g4read();
  remove_help_line();
  g_limits = outerLimits;
  w4deactivate(window);
  w4close(window);
  w4select(before);
  if (key == kKeyEsc) return 0;

  for (int i = 0; i < kTexts; ++i)
    if (texts[i]) std::memcpy(texts[i], textCopies[i].data(), textCopies[i].size());
  for (int i = 0; i < 2; ++i)
    if (dates[i]) std::memcpy(dates[i], dateCopies[i], 8);
  if (correction) correction[0] = correctionCopy[0];
  if (zeroAmounts) zeroAmounts[0] = zeroCopy[0];
  if (preprintedForm) preprintedForm[0] = preprintedCopy[0];
  if (firstPage) *firstPage = firstCopy;
  if (lastPage) *lastPage = lastCopy;
  for (int i = 0; i < kShiftPages; ++i) {
    if (shiftsX[i]) *shiftsX[i] = xCopies[i];
    if (shiftsY[i]) *shiftsY[i] = yCopies[i];
  }
  return 1;
}
