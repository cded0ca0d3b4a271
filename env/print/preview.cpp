// The page preview, the page editor, the stored printouts and the notes.
#include "env/print/preview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/browse/locate.h"
#include "env/screen/console.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// A stored printout is open in the preview (the notes wait for it).
bool g_storedOpen = false;

enum Dir { kLeft, kRight, kUp, kDown };

// The page editor over a page shown below `shiftRows` blank rows and right
// of `shiftCols` blank columns, as it is printed.
int EditPage(char* text, char* bold, int rows, int width, const char* title, int page, int pages, int editable,
             int shiftRows, int shiftCols);

// A zero byte counts as blank, so cells that were never filled neither start a word nor hide the
// other layer.
bool Blank(char c) { return c == ' ' || c == 0; }

// The page editor's state.  The page is shown as it comes out on paper:
// below its line feeds (shiftRows blank rows) and right of its left margin
// (shiftCols blank columns); the view over both scrolls in the window.
struct Editor {
  // Both layers belong to the caller and are edited in place; there is no undo copy.
  char* text;
  char* bold;
  int rows, width;
  int shiftRows = 0, shiftCols = 0;
  int winRows = 0, winCols = 0;  // the window's content
  int top = 0, left = 0;         // first row and column of the view shown
  int row = 0, col = 0;          // cursor on the page
  bool boldEntry = false;
  bool frameMode = false;
  // The last direction of travel, set by the arrow keys and by Frame, which uses it to choose
  // where a box character leads.
  Dir dir = kRight;

  std::size_t At(int r, int c) const { return static_cast<std::size_t>(r) * width + c; }
  bool Word(int r, int c) const { return !Blank(text[At(r, c)]) || !Blank(bold[At(r, c)]); }
  int ViewRows() const { return shiftRows + rows; }
  int ViewCols() const { return shiftCols + width; }

  // Turns window cells into page cells by adding the scroll offset and taking off the shift. With
  // left 2 and shiftCols 5, window column 0 is page column -3, so three blanks come first and page
  // column 0 lands in window column 3.
  void Draw() {
    for (int r = 0; r < winRows; ++r) {
      int pr = top + r - shiftRows;
      for (int c = 0; c < winCols;) {
        int pc = left + c - shiftCols;
        if (pr < 0 || pr >= rows || pc >= width) {
          w4repeat(r, c, ' ', winCols - c);
          break;
        }
        if (pc < 0) {
          int n = std::min(-pc, winCols - c);
          w4repeat(r, c, ' ', n);
          c += n;
          continue;
        }
        // A run of cells of one attribute.
        std::string run;
        // A non-blank bold cell hides the text cell under it. Neighbouring cells of the same kind
        // are gathered into one run, because w4num_att takes a single attribute for the whole
        // string.
        bool isBold = !Blank(bold[At(pr, pc)]);
        int start = c;
        while (c < winCols && left + c - shiftCols < width) {
          std::size_t i = At(pr, left + c - shiftCols);
          bool b = !Blank(bold[i]);
          if (b != isBold) break;
          char ch = b ? bold[i] : text[i];
          run += ch == 0 ? ' ' : ch;
          ++c;
        }
        w4num_att(r, start, run.data(), static_cast<int>(run.size()), isBold ? 15 : 7);
      }
    }
    // The position lies inside the window only after Follow has run, which is why the key loop
    // calls Follow before Draw.
    w4cursor(row + shiftRows - top, col + shiftCols - left);
  }

  // Scrolls so that the cursor is inside the window.
  void Follow() {
    // Works in view coordinates, shifts included, and scrolls by the least amount needed: with 20
    // window rows and top 0, a cursor on view row 20 gives top 1.
    int vr = row + shiftRows, vc = col + shiftCols;
    if (vr < top) top = vr;
    if (vr >= top + winRows) top = vr - winRows + 1;
    if (vc < left) left = vc;
    if (vc >= left + winCols) left = vc - winCols + 1;
  }

  // Stops at the page edges without wrapping to the next row, so row and col remain valid indexes
  // for At.
  void Move(Dir d) {
    switch (d) {
      case kLeft: if (col > 0) --col; break;
      case kRight: if (col < width - 1) ++col; break;
      case kUp: if (row > 0) --row; break;
      case kDown: if (row < rows - 1) ++row; break;
    }
  }

  // Writes one layer and blanks the other, so the cell shows what was just typed. Without the
  // blanking, an old bold character would go on covering new normal text.
  void Put(unsigned char ch) {
    std::size_t i = At(row, col);
    if (boldEntry) {
      bold[i] = static_cast<char>(ch);
      text[i] = ' ';
    } else {
      text[i] = static_cast<char>(ch);
      bold[i] = ' ';
    }
  }

  // Ctrl+Left / Ctrl+Right: to the start of the previous or next word, in
  // reading order over the whole page.
  void WordJump(int step) {
    // The page is searched as one line of rows * width cells: with width 80, row 1 column 3 is
    // cell 83. A word touching column 0 starts there even if the row above ends in a word. When no
    // start is found the cursor stays.
    long n = static_cast<long>(rows) * width;
    long p = static_cast<long>(row) * width + col;
    auto startOfWord = [&](long q) {
      int r = static_cast<int>(q / width), c = static_cast<int>(q % width);
      return Word(r, c) && (c == 0 || !Word(r, c - 1));
    };
    for (long q = p + step; q >= 0 && q < n; q += step)
      if (startOfWord(q)) {
        row = static_cast<int>(q / width);
        col = static_cast<int>(q % width);
        return;
      }
  }

  // A key of frame mode: the box character and the move after it.
  bool Frame(int key) {
    // The character depends on the key alone, the move also on the direction of arrival. For
    // example '7' puts 218 and then goes down after a move left, but right after a move up, so a
    // frame can be drawn without arrow keys. Other keys return false and change nothing.
    unsigned char ch;
    Dir next;
    bool vertical = dir == kUp || dir == kDown;
    bool horizontal = dir == kLeft || dir == kRight;
    switch (key) {
      case '-': ch = 196; next = dir == kLeft ? kLeft : kRight; break;
      case '/': ch = 179; next = vertical ? dir : kRight; break;
      case '1': ch = 192; next = dir == kLeft || dir == kUp ? kUp : kRight; break;
      case '2': ch = 193; next = dir == kLeft ? kLeft : kRight; break;
      case '3': ch = 217; next = dir == kRight || dir == kUp ? kUp : kLeft; break;
      case '4': ch = 195; next = vertical ? dir : kRight; break;
      case '5': ch = 197; next = dir; break;
      case '6': ch = 180; next = vertical ? dir : kLeft; break;
      case '7': ch = 218; next = dir == kRight || dir == kUp ? kRight : kDown; break;
      case '8': ch = 194; next = horizontal ? dir : kDown; break;
      case '9': ch = 191; next = dir == kRight || dir == kDown ? kDown : kLeft; break;
      default: return false;
    }
    Put(ch);
    dir = next;
    Move(dir);
    return true;
  }
};

// The F6 and F7 labels name the mode the key switches to, not the current one. The paging hint
// shows just the directions open from this page.
void HelpHints(bool editable, bool boldEntry, bool frameMode, int page, int pages) {
  if (!editable) return;
  set_fun_help("F2", "Drukuj", 1);
  set_fun_help("F6", boldEntry ? "Druk normal" : "Druk tłusty"_cp, 2);
  set_fun_help("F7", frameMode ? "Litery" : "Ramki", 3);
  if (pages > 1) {
    const char* label = page == 1 ? "Ctrl+PgDn" : page == pages ? "Ctrl+PgUp" : "Ctrl+PgUpDn";
    set_fun_help(label, "Zmiana stron", 4);
  }
}

// The preview loop over the pages of the open page file: 0 for F2, 1 for Esc
// (and for a page that cannot be read or written back).
int PreviewLoop(int pageCount, const char* title) {
  DeklCtx.lastRow = 0;
  PrintJob job = *PageFileHeader();
  // Sized once for the largest page the header allows; each page read reuses the same two buffers.
  std::size_t layer = static_cast<std::size_t>(job.pageWidth) * static_cast<std::size_t>(job.pageHeight);
  std::vector<char> text(layer + 1), bold(layer + 1);
  int page = 1, step = 1;
  while (page >= 1 && page <= pageCount) {
    int w = 0, h = 0, lf = 0, margin = 0;
    if (PageFileReadPage(page, text.data(), bold.data(), &w, &h, &lf, &margin) != 0) return 1;
    // The page where the printer puts it: below its line feeds, right of
    // its margin (-1: the margin of the print settings).
    int key = EditPage(text.data(), bold.data(), h, w, title, page, pageCount, 1, lf,
                       margin < 0 ? Printer.leftMargin : margin);
    // EditPage gives -1 for a page without rows. With page 2 of 3 empty, Ctrl+PgDn on page 1 leads
    // to page 3 and Ctrl+PgUp leads back to page 1.
    if (key < 0) {
      // A page never written: passed over in the direction of travel.
      page += step;
      continue;
    }
    // Written back before the key is looked at, so edits reach the page file on Esc as well as on
    // F2, and printing reads the edited page.
    if (write_page_edit_file(&job, page, text.data(), bold.data(), w, h, lf, margin) != 0) return 1;
    if (key == kKeyF2) return 0;
    if (key == kKeyEsc) return 1;
    step = key == kKeyCtrlPgDn ? 1 : -1;
    page += step;
  }
  // Reached when skipping empty pages runs past either end; callers treat it like Esc.
  return 1;
}

void StampSubtitle(PrintJob* job) {
  char today[9] = {};
  TodayAsDateText(today);
  std::snprintf(job->subtitle, sizeof job->subtitle, "Data opracowania - %s", DateFmtQStr(today, "DD.MM.CCYY"));
}

// Asks whether to store the printout; true for yes.
bool AskStore() { return EnvQuestion(MSGID(50071)) != kKeyEsc; }

}  // namespace

int edytuj_memory(char* text, char* bold, int rows, int width, const char* title, int page, int pages,
                  int editable) {
  // With both shifts 0 the page begins at the window's top left corner.
  return EditPage(text, bold, rows, width, title, page, pages, editable, 0, 0);
}

namespace {

int EditPage(char* text, char* bold, int rows, int width, const char* title, int page, int pages, int editable,
             int shiftRows, int shiftCols) {
  if (!text || !bold || rows < 1 || width < 1) return -1;
  Editor ed{text, bold, rows, width, std::max(shiftRows, 0), std::max(shiftCols, 0)};
  int screenRows = Desktop.rows > 0 ? Desktop.rows : 30;
  int screenCols = Desktop.columns > 0 ? Desktop.columns : 80;
  // The box starts on row 1 and leaves rows free below it; the 2 added to the view is for the
  // frame. On a 30-row screen a 60-row page gets min(27, 62) = 27 rows and scrolls.
  int height = std::min(screenRows - 3, ed.ViewRows() + 2);
  int wide = std::min(screenCols, ed.ViewCols() + 2);
  const char* name = EnvFindString(title ? title : "");
  std::string caption = pages > 1 ? PrintfQStr("%s - str.%1i/%1i", name, page, pages) : std::string(name);
  // The selected window and the caret state are noted before the box opens, so that they can be
  // put back on the way out.
  int previous = w4select(-1);
  CaretState savedCaret = Desktop.caret;
  int window = OpenBoxWindow(1, 0, height, wide, caption.c_str());
  if (window < 0) return -1;

  // The scrolling limits come from the window itself, not from the size that was asked for.
  ed.winRows = w4height();
  ed.winCols = w4width();
  if (editable) {
    add_help_line();
    HelpHints(true, false, false, page, pages);
  }
  int result = kKeyEsc;
  for (;;) {
    ed.Follow();
    ed.Draw();
    int key = g4char();
    if (key == kKeyEsc || key == kKeyF2) {
      result = key;
      break;
    }
    // On the first page the key is swallowed, as Ctrl+PgDn is on the last, so the caller is not
    // sent outside 1..pages.
    if (key == kKeyCtrlPgUp) {
      if (page > 1) {
        result = key;
        break;
      }
      continue;
    }
    if (key == kKeyCtrlPgDn) {
      if (page < pages) {
        result = key;
        break;
      }
      continue;
    }
    switch (key) {
      // At the page's first column the view goes on to the margin.
      case kKeyLeft: ed.dir = kLeft; if (ed.col == 0) ed.left = 0; ed.Move(kLeft); continue;
      case kKeyRight: ed.dir = kRight; ed.Move(kRight); continue;
      case kKeyUp: ed.dir = kUp; ed.Move(kUp); continue;
      case kKeyDown: ed.dir = kDown; ed.Move(kDown); continue;
      // Setting left to 0 also brings the margin into view; Follow alone would stop scrolling at
      // the page's first column. Ctrl+Home does the same for the blank rows above the page.
      case kKeyHome: ed.col = 0; ed.left = 0; continue;
      case kKeyEnd: ed.col = width - 1; continue;
      case kKeyPgUp: ed.row = std::max(0, ed.row - ed.winRows); continue;
      case kKeyPgDn: ed.row = std::min(rows - 1, ed.row + ed.winRows); continue;
      case kKeyCtrlHome: ed.row = 0; ed.top = 0; continue;
      case kKeyCtrlEnd: ed.row = rows - 1; continue;
      case kKeyCtrlLeft: ed.WordJump(-1); continue;
      case kKeyCtrlRight: ed.WordJump(1); continue;
      default: break;
    }
    // The moving keys above have already continued the loop, so a read-only page can still be
    // scrolled; what follows changes the page or the entry mode.
    if (!editable) continue;
    if (key == kKeyF6 || key == kKeyF7) {
      if (key == kKeyF6) {
        remove_fun_help("F6");
        ed.boldEntry = !ed.boldEntry;
        set_fun_help("F6", ed.boldEntry ? "Druk normal" : "Druk tłusty"_cp, 2);
      } else {
        remove_fun_help("F7");
        ed.frameMode = !ed.frameMode;
        set_fun_help("F7", ed.frameMode ? "Litery" : "Ramki", 3);
        // Leaving frame mode returns to the caret the user had on entry, which is also restored
        // when the editor closes.
        SetCaretMode(ed.frameMode ? 1 : savedCaret.mode);
      }
      continue;
    }
    // Clears the cell under the cursor in both layers and then steps left; in column 0 the cursor
    // stays put.
    if (key == kKeyBackspace) {
      ed.text[ed.At(ed.row, ed.col)] = ' ';
      ed.bold[ed.At(ed.row, ed.col)] = ' ';
      ed.Move(kLeft);
      continue;
    }
    if (key == kKeyDel) {
      ed.text[ed.At(ed.row, ed.col)] = ' ';
      ed.bold[ed.At(ed.row, ed.col)] = ' ';
      continue;
    }
    if (key == kKeyCtrlShiftUp || key == kKeyCtrlShiftDown) {
      int ch = SpecialCharPicker();
      // The picker may leave another window selected, so the page's window is made current again
      // before the next Draw. A result of 0 or less leaves the page as it was.
      w4select(window);
      if (ch > 0) {
        ed.Put(static_cast<unsigned char>(ch));
        ed.Move(kRight);
      }
      continue;
    }
    // In this mode keys that Frame does not know are dropped, so letters cannot be typed into the
    // page.
    if (ed.frameMode) {
      ed.Frame(key);
      continue;
    }
    if (key >= 32 && key <= 255) {
      ed.Put(static_cast<unsigned char>(key));
      ed.Move(kRight);
    }
  }
  SetCaretMode(savedCaret.mode);
  if (editable) remove_help_line();
  w4deactivate(window);
  w4close(window);
  if (previous >= 0) w4select(previous);
  if (savedCaret.hideCounter < 0) w4cursor(-1, -1);
  return result;
}

}  // namespace

int edytuj_i_drukuj(PrintJob* job, int pageCount, const char* title, int first, int last) {
  if (!job || !PageFileIsOpen()) return -1;
  // Esc, a failed read and a failed write-back all come back as 1 here; -1 is kept for a page file
  // that is not open or a failed print.
  if (PreviewLoop(pageCount, title) != 0) return 1;
  return PageFilePrint(pageCount, first, last) == 0 ? 0 : -1;
}

int nieedytuj_i_drukuj(PrintJob* job, int pageCount, int first, int last) {
  if (!job || !PageFileIsOpen()) return -1;
  return PageFilePrint(pageCount, first, last);
}

int edytuj_i_drukuj_archiwum(void* table, const PrintoutKey* key, const char* reportName, const char* title,
                             int flags) {
  if (!key) return -1;
  if (!PrintoutExists(key)) {
    EnvWarning(title, MSGID(50072));
    return 0;
  }
  // Set before the preview starts, so that edytuj_i_drukuj_notes returns at once while this
  // printout holds the page file.
  g_storedOpen = true;
  PrintJob job{};
  if (PageFileOpenStored(key, &job) != 0) {
    g_storedOpen = false;
    return -1;
  }
  int result = 0;
  int r = PreviewLoop(job.pageCount, title);
  if (r == 0) {
    int f = flags | (job.declarationFlag ? kPrnNormalPitch : 0);
    if (init_prn(table, reportName, title, job.pageWidth, f) == 0) {
      if (PageFilePrint(job.pageCount, -1, 0) != 0) result = -1;
      deinit_prn();
    }
  } else if (!AskStore()) {
    result = -1;
  }
  if (result == 0) {
    StampSubtitle(&job);
    // The header goes first because closing with the key stores the page file as it stands, new
    // subtitle included.
    if (PageFileWriteHeader(&job) != 0 || close_tmp_edit_file(key, 0) != 0) result = -1;
  }
  close_tmp_edit_file(nullptr, 1);
  g_storedOpen = false;
  return result;
}

int edytuj_i_drukuj_notes(const char* notesName, const char* reportName, int formCode, int year) {
  // The notes need the page file and the print job for themselves, so nothing happens while either
  // is in use.
  if (g_storedOpen || !PrnIdle() || PageFileIsOpen()) return 0;
  PrintJob job{};
  std::snprintf(job.title, sizeof job.title, "Notes - %s", EnvFindString(notesName ? notesName : ""));
  StampSubtitle(&job);
  job.pageWidth = 132;
  job.pageHeight = 60;
  job.pageCount = 1;
  job.declarationFlag = 0;
  PrintoutKey key{3, static_cast<uint8_t>(formCode), 0, 1, year};
  int previous = w4select(-1);
  bool caretHidden = Desktop.caret.hideCounter < 0;

  g_storedOpen = true;
  int rc;
  if (PrintoutExists(&key)) {
    rc = PageFileOpenStored(&key, &job);
  } else {
    rc = open_tmp_edit_file(&job);
    if (rc == 0) {
      // A new note starts as one page of 132 x 60 = 7920 blanks. It has to be written, since
      // PreviewLoop would pass over an unwritten page and end without showing the editor.
      std::string blank(132 * 60, ' ');
      rc = write_page_edit_file(&job, 1, blank.data(), blank.data(), 132, 60, 0, 0);
    }
  }
  if (rc != 0) {
    close_tmp_edit_file(nullptr, 1);
    g_storedOpen = false;
    return 0;
  }
  char title[sizeof job.title];
  std::memcpy(title, job.title, sizeof title);
  int r = PreviewLoop(job.pageCount, title);
  if (r == 0) {
    // 0x900 is kPrnLegalFont (0x800) together with kPrnCharacterOnly (0x100).
    int f = 0x900 | (job.declarationFlag ? kPrnNormalPitch : 0);
    if (init_prn(nullptr, reportName, title, 132, f) == 0) {
      PageFilePrint(job.pageCount, -1, 0);
      deinit_prn();
    } else {
      // When the print job does not start, the note is handled as after Esc and the user is asked
      // about storing it.
      r = 1;
    }
  }
  // After a started print the note is stored without asking.
  bool store = r == 0 || AskStore();
  if (store) {
    StampSubtitle(&job);
    if (PageFileWriteHeader(&job) == 0) close_tmp_edit_file(&key, 0);
  }
  close_tmp_edit_file(nullptr, 1);
  g_storedOpen = false;
  if (previous >= 0) w4select(previous);
  if (caretHidden) w4cursor(-1, -1);
  return 0;
}
