/*
 * Keeps the screen's windows as records in a growable pool and paints them into the cell image
 * Desktop.cells, with RefreshCells called for the changed area. A handle is the record's index in
 * the pool; records move when the pool grows, so code keeps handles and fetches the pointer again.
 * A defined window is in one of two linked lists, the shown stack or the hidden windows, and
 * w4activate and w4deactivate move it between them. Writing calls act on the current window, so a
 * caller defines or selects one first.
 */
#include "env/screen/windows.h"

#include <algorithm>
#include <new>
#include <vector>
#include <cstring>

#include "env/dbf/dbf_field.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/menus.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"

namespace {

constexpr int kHeaderBytes = static_cast<int>(sizeof(RecordPool));
constexpr int kWindowPoolStart = 10;
constexpr int kWindowPoolGrowth = 5;

const unsigned char kFallbackFrame[8] = {0xCB, 0xCA, 0xCC, 0xB9, 0xC9, 0xBB, 0xC8, 0xBC};

unsigned char* PoolBase(RecordPool* pool) { return reinterpret_cast<unsigned char*>(pool) + kHeaderBytes; }

// The index is not checked here. A pool record must start with the PoolLinks members, because free
// and used records are chained and told apart through them.
PoolLinks* Links(RecordPool* pool, int index) {
  return reinterpret_cast<PoolLinks*>(PoolBase(pool) + static_cast<std::size_t>(index) * pool->recordSize);
}

long TableBytes(int capacity, int recordSize) { return static_cast<long>(capacity) * recordSize + kHeaderBytes; }

// ---- cell image -------------------------------------------------------------

bool InGrid(int row, int col) { return row >= 0 && row < Desktop.rows && col >= 0 && col < Desktop.columns; }

// Writes a run of cells on one screen row (clipped to the grid).
void PutRun(int row, int col, const char* text, int count, int attr, bool repeat, bool show) {
  if (!Desktop.cells || row < 0 || row >= Desktop.rows || count <= 0) return;
  // The text offset is kept when the left part is cut: "ABCD" at column -2 writes only C and D, at
  // columns 0 and 1. With `show` false the caller can refresh a larger area once instead of run by
  // run.
  int first = std::max(col, 0), last = std::min(col + count, Desktop.columns);
  if (first >= last) return;
  uint16_t* cells = Desktop.cells + static_cast<std::size_t>(row) * Desktop.columns;
  for (int c = first; c < last; ++c) {
    unsigned char ch = repeat ? static_cast<unsigned char>(text[0]) : static_cast<unsigned char>(text[c - col]);
    cells[c] = MakeCell(ch, static_cast<unsigned char>(attr));
  }
  if (show) RefreshCells(first, row, last - first, 1);
}

void FillRect(int row, int col, int height, int width, unsigned char ch, int attr) {
  if (!Desktop.cells || height <= 0 || width <= 0) return;
  char c = static_cast<char>(ch);
  for (int r = row; r < row + height; ++r) PutRun(r, col, &c, width, attr, true, false);
  int r0 = std::max(row, 0), r1 = std::min(row + height, Desktop.rows);
  int c0 = std::max(col, 0), c1 = std::min(col + width, Desktop.columns);
  if (r0 < r1 && c0 < c1) RefreshCells(c0, r0, c1 - c0, r1 - r0);
}

// The buffer must hold height times width cells. Places off the grid are stored as blanks, so the
// layout stays the same for RestoreRect, which leaves them out.
void SaveRect(uint16_t* buffer, int row, int col, int height, int width) {
  if (!Desktop.cells || !buffer) return;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      buffer[r * width + c] =
          InGrid(row + r, col + c) ? Desktop.cells[(row + r) * Desktop.columns + col + c] : MakeCell(' ', 0);
}

void RestoreRect(const uint16_t* buffer, int row, int col, int height, int width) {
  if (!Desktop.cells || !buffer) return;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (InGrid(row + r, col + c)) Desktop.cells[(row + r) * Desktop.columns + col + c] = buffer[r * width + c];
  int r0 = std::max(row, 0), r1 = std::min(row + height, Desktop.rows);
  int c0 = std::max(col, 0), c1 = std::min(col + width, Desktop.columns);
  if (r0 < r1 && c0 < c1) RefreshCells(c0, r0, c1 - c0, r1 - r0);
}

// ---- window pool and lists --------------------------------------------------

WindowRecord* Win(int handle) {
  if (!Desktop.windowPool || handle < 0) return nullptr;
  auto* w = static_cast<WindowRecord*>(PoolRecord(Desktop.windowPool, handle));
  // A released record carries kPoolFree in prev, so an old handle gives null until its slot is
  // taken again.
  if (!w || w->prev == kPoolFree) return nullptr;
  return w;
}

// Handle and record pointer are kept as a pair; PoolTake calls this again after moving the window
// pool, or the pointer would still refer to the freed table.
void SetCurrent(int handle) {
  WindowRecord* w = Win(handle);
  Desktop.currentWindow = w ? handle : -1;
  Desktop.currentWindowRecord = w;
}

// Takes a window out of the list it is in (shown stack or hidden windows).
void Unlink(int handle) {
  WindowRecord* w = Win(handle);
  if (!w) return;
  int next = w->next, prev = w->prev;
  // A window without a predecessor may head either list, so both heads are compared. One in no
  // list has both links at -1 and heads nothing, so nothing changes.
  if (prev >= 0) Win(prev)->next = next;
  else if (Desktop.topWindow == handle) Desktop.topWindow = next;
  else if (Desktop.lastHiddenWindow == handle) Desktop.lastHiddenWindow = next;
  if (next >= 0) Win(next)->prev = prev;
  w->next = w->prev = -1;
}

// The window must be out of its old list first, or its former neighbours would still link to it.
void PushFront(int* head, int handle) {
  WindowRecord* w = Win(handle);
  w->prev = -1;
  w->next = *head;
  if (*head >= 0) Win(*head)->prev = handle;
  *head = handle;
}

int CreateWindowPool() {
  if (Desktop.windowPool) return 0;
  Desktop.topWindow = Desktop.lastHiddenWindow = -1;
  SetCurrent(-1);
  Desktop.windowPool = PoolCreate(kWindowPoolStart, sizeof(WindowRecord), kWindowPoolGrowth);
  return Desktop.windowPool ? 0 : -1;
}

void WindowOrigin(int* row, int* col) {
  const WindowRecord* w = Win(Desktop.currentWindow);
  *row = w ? w->startRow : 0;
  *col = w ? w->startCol : 0;
}

// The console asks the window unit for its pool and for the current
// window's place through these hooks.
struct RegisterHooks {
  RegisterHooks() {
    ScreenHooks* h = DesktopScreenHooks();
    h->createWindowPool = CreateWindowPool;
    h->windowOrigin = WindowOrigin;
  }
} g_registerHooks;

void DrawFrameAndTitle(WindowRecord* w) {
  int fr, fc, fh, fw;
  w4framed_rect(w, &fr, &fc, &fh, &fw);
  if (w->frame && fh >= 2 && fw >= 2) {
    // The eight characters are in the order top, bottom, left, right, then the corners top left,
    // top right, bottom left, bottom right.
    const unsigned char* f = w->frame;
    char ch;
    ch = static_cast<char>(f[0]);
    PutRun(fr, fc + 1, &ch, fw - 2, w->frameAttr, true, false);
    ch = static_cast<char>(f[1]);
    PutRun(fr + fh - 1, fc + 1, &ch, fw - 2, w->frameAttr, true, false);
    for (int r = fr + 1; r < fr + fh - 1; ++r) {
      ch = static_cast<char>(f[2]);
      PutRun(r, fc, &ch, 1, w->frameAttr, true, false);
      ch = static_cast<char>(f[3]);
      PutRun(r, fc + fw - 1, &ch, 1, w->frameAttr, true, false);
    }
    ch = static_cast<char>(f[4]);
    PutRun(fr, fc, &ch, 1, w->frameAttr, true, false);
    ch = static_cast<char>(f[5]);
    PutRun(fr, fc + fw - 1, &ch, 1, w->frameAttr, true, false);
    ch = static_cast<char>(f[6]);
    PutRun(fr + fh - 1, fc, &ch, 1, w->frameAttr, true, false);
    ch = static_cast<char>(f[7]);
    PutRun(fr + fh - 1, fc + fw - 1, &ch, 1, w->frameAttr, true, false);
  }
  if (w->title) {
    char blank = ' ';
    // The title row counts from the frame's top, so row 0 lies on the upper border, and the whole
    // row is blanked first; this is why the title comes after the frame.
    int row = fr + w->titleRow;
    PutRun(row, fc, &blank, fw, w->titleAttr, true, false);
    int len = static_cast<int>(std::strlen(w->title));
    int col = w->titleCol < 0 ? (fw - len) / 2 : w->titleCol;
    if (col < 0) col = 0;
    PutRun(row, fc + col, w->title, std::min(len, fw - col), w->titleAttr, false, false);
  }
  int r0 = std::max(fr, 0), r1 = std::min(fr + fh, Desktop.rows);
  int c0 = std::max(fc, 0), c1 = std::min(fc + fw, Desktop.columns);
  if (r0 < r1 && c0 < c1) RefreshCells(c0, r0, c1 - c0, r1 - r0);
}

// (Re)takes the background buffer of a popup for its framed rectangle.
void AllocBackground(WindowRecord*& w, int handle) {
  int fr, fc, fh, fw;
  w4framed_rect(w, &fr, &fc, &fh, &fw);
  free_mem(&w->background);
  w->backRows = w->backCols = 0;
  if (fh <= 0 || fw <= 0) return;
  auto* buffer = static_cast<uint16_t*>(take_mem(sizeof(uint16_t) * static_cast<std::size_t>(fh) * fw));
  // The record is looked up again after the allocation, and the reference passes the fresh pointer
  // back to the caller. If no memory was given, the sizes stay 0 and w4deactivate blanks the area
  // instead of restoring it.
  w = Win(handle);
  w->background = buffer;
  if (buffer) {
    w->backRows = fh;
    w->backCols = fw;
  }
}

// Writes text into the current window, carrying over into the next rows and
// wrapping from the bottom row to the top.
void WriteText(int row, int col, const char* text, int length, int attr) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w || w->width <= 0 || w->height <= 0) return;
  if (row < 0) row = 0;
  if (col < 0) col = 0;
  // A column past the right edge carries into rows: in a window 40 wide, row 0 and column 85
  // become row 2 and column 5.
  row += col / w->width;
  col %= w->width;
  row %= w->height;
  int done = 0;
  while (done < length) {
    int piece = std::min(length - done, w->width - col);
    PutRun(w->startRow + row, w->startCol + col, text + done, piece, attr, false, true);
    done += piece;
    col += piece;
    // The move to the next row happens only while more text is left, so text ending exactly at the
    // edge leaves cursorCol equal to the width.
    if (col >= w->width && done < length) {
      col = 0;
      row = (row + 1) % w->height;
    }
  }
  w->cursorRow = row;
  w->cursorCol = col;
}

}  // namespace

struct ScreenImageCopy {
  int rows, columns;
  std::vector<uint16_t> cells;
};

// Copies the cells only, not the window records. The caller owns the result, which may be null,
// until RestoreScreenImage frees it and clears the pointer.
ScreenImageCopy* SaveScreenImage() {
  if (!Desktop.cells || Desktop.rows <= 0 || Desktop.columns <= 0) return nullptr;
  auto* copy = new (std::nothrow) ScreenImageCopy{Desktop.rows, Desktop.columns, {}};
  if (!copy) return nullptr;
  copy->cells.resize(static_cast<std::size_t>(Desktop.rows) * Desktop.columns);
  SaveRect(copy->cells.data(), 0, 0, Desktop.rows, Desktop.columns);
  return copy;
}

void RestoreScreenImage(ScreenImageCopy** copy) {
  if (!copy || !*copy) return;
  if ((*copy)->rows == Desktop.rows && (*copy)->columns == Desktop.columns)
    RestoreRect((*copy)->cells.data(), 0, 0, Desktop.rows, Desktop.columns);
  delete *copy;
  *copy = nullptr;
}


// ---- pools ----------------------------------------------------------------------

RecordPool* PoolCreate(int capacity, int recordSize, int growth) {
  recordSize = (std::max(recordSize, static_cast<int>(sizeof(PoolLinks))) + 15) / 16 * 16;
  if (capacity < 1) capacity = 1;
  long bytes = TableBytes(capacity, recordSize);
  if (bytes > kPoolLimitBytes) ErrLogMessage(kLogError | kLogFormat, 41, " %li", bytes);
  auto* pool = static_cast<RecordPool*>(take_mem(static_cast<std::size_t>(bytes)));
  if (!pool) return nullptr;
  pool->capacity = capacity;
  pool->recordSize = recordSize;
  pool->growth = growth;
  for (int i = 0; i < capacity; ++i) {
    Links(pool, i)->next = i + 1 < capacity ? i + 1 : -1;
    Links(pool, i)->prev = kPoolFree;
  }
  pool->freeHead = 0;
  return pool;
}

int PoolTake(RecordPool** poolVar) {
  RecordPool* pool = poolVar ? *poolVar : nullptr;
  if (!pool) return -1;
  if (pool->freeHead < 0) {
    // Growth builds a larger table and copies the old one: a full window pool of 10 becomes 15,
    // record 10 is handed out next and 11 to 14 stay free. Indexes survive this, record pointers
    // do not.
    int capacity = pool->capacity + std::max(pool->growth, 1);
    long bytes = TableBytes(capacity, pool->recordSize);
    if (pool->growth <= 0 || bytes > kPoolLimitBytes) {
      ErrLogMessage(kLogError | kLogFormat, 42, " %li", bytes);
      return -1;
    }
    auto* grown = static_cast<RecordPool*>(take_mem(static_cast<std::size_t>(bytes)));
    if (!grown) return -1;
    // Records are copied byte by byte, so they must not hold pointers into themselves.
    std::memcpy(grown, pool, static_cast<std::size_t>(TableBytes(pool->capacity, pool->recordSize)));
    for (int i = pool->capacity; i < capacity; ++i) {
      Links(grown, i)->next = i + 1 < capacity ? i + 1 : -1;
      Links(grown, i)->prev = kPoolFree;
    }
    grown->freeHead = pool->capacity;
    grown->capacity = capacity;
    free_mem(&pool);
    *poolVar = pool = grown;
    // The current window's record moved with its table.
    if (poolVar == &Desktop.windowPool) SetCurrent(Desktop.currentWindow);
  }
  int index = pool->freeHead;
  pool->freeHead = Links(pool, index)->next;
  // A record starts as all zeros; the -1 in prev, in place of kPoolFree, marks it as in use.
  std::memset(Links(pool, index), 0, static_cast<std::size_t>(pool->recordSize));
  Links(pool, index)->next = Links(pool, index)->prev = -1;
  return index;
}

int PoolRelease(RecordPool* pool, int index) {
  // The kPoolFree test catches a second release, which would otherwise tie the free chain into a
  // loop.
  if (!pool || index < 0 || index >= pool->capacity || Links(pool, index)->prev == kPoolFree) {
    ErrLogMessage(kLogError | kLogFormat, 43, " %i", index);
    return -2;
  }
  Links(pool, index)->prev = kPoolFree;
  Links(pool, index)->next = pool->freeHead;
  pool->freeHead = index;
  return 0;
}

void* PoolRecord(RecordPool* pool, int index) {
  if (!pool || index < 0 || index >= pool->capacity) return nullptr;
  return Links(pool, index);
}

int PoolUsed(const RecordPool* pool) {
  if (!pool) return 0;
  int used = 0;
  auto* p = const_cast<RecordPool*>(pool);
  for (int i = 0; i < pool->capacity; ++i) used += Links(p, i)->prev != kPoolFree;
  return used;
}

// Frees only the table; buffers that records point to must be released before, as w4init_undo does
// by closing the windows.
void PoolDestroy(RecordPool** pool) { free_mem(pool); }

// ---- records ----------------------------------------------------------------------

WindowRecord* w4record(int handle) { return Win(handle < 0 ? Desktop.currentWindow : handle); }

void w4framed_rect(const WindowRecord* w, int* row, int* col, int* height, int* width) {
  // The record holds the inner text area and the frame lies one cell outside: start 5, 10 with 3
  // by 20 cells gives 4, 9 with 5 by 22.
  int f = w->frame ? 1 : 0;
  *row = w->startRow - f;
  *col = w->startCol - f;
  *height = w->height + 2 * f;
  *width = w->width + 2 * f;
}

const unsigned char* DefaultFrameChars() {
  for (unsigned char c : Desktop.frameChars)
    if (c) return Desktop.frameChars;
  return kFallbackFrame;
}

// ---- window calls ------------------------------------------------------------------

int w4define(int row1, int col1, int row2, int col2) {
  if (!Desktop.windowPool) return -1;
  int handle = PoolTake(&Desktop.windowPool);
  if (handle < 0) return -1;
  // An end before its start means the last row or column: rows 2 to -1 on a screen of 25 rows give
  // end 24 and height 23.
  if (row2 < row1) row2 = Desktop.rows - 1;
  if (col2 < col1) col2 = Desktop.columns - 1;
  WindowRecord* w = Win(handle);
  w->startRow = row1;
  w->startCol = col1;
  w->height = row2 - row1 + 1;
  w->width = col2 - col1 + 1;
  w->attr = 7;
  w->titleCol = -1;
  // PoolTake zeroed the record and 0 is a valid index, so an empty list has to be set to -1.
  w->firstField = w->lastField = -1;
  w->releaseFields = -1;
  w->fieldAttr = 112;
  w->firstItem = w->lastItem = -1;
  w->startItem = -1;
  w->letterMode = 1;
  w->caseBlind = 1;
  w->itemAttr = 7;
  w->selectedAttr = 112;
  w->exitKeys[0] = Desktop.exitKeys[0];
  w->exitKeys[1] = Desktop.exitKeys[1];
  w->dialog.currentPage = -1;
  // A new window is current at once but hidden; nothing is painted until w4activate.
  PushFront(&Desktop.lastHiddenWindow, handle);
  SetCurrent(handle);
  return handle;
}

// A negative or unknown handle changes nothing, so w4select(-1) just asks for the current window;
// the returned handle lets a caller select it again later.
int w4select(int handle) {
  int before = Desktop.currentWindow;
  if (handle >= 0 && Win(handle)) SetCurrent(handle);
  return before;
}

int w4activate(int handle) {
  if (handle >= 0) w4select(handle);
  handle = Desktop.currentWindow;
  WindowRecord* w = Win(handle);
  if (!w) return Desktop.topWindow;
  if (w->shown && Desktop.topWindow == handle) return handle;

  int fr, fc, fh, fw;
  // An open place is settled at activation. A window defined with -1 corners and then framed has
  // start 0 and height -1, hence the test of the sizes; on 25 rows it ends with startRow 1 and
  // height 23.
  if (w->startRow < 0 || w->startCol < 0 || w->height < 0 || w->width < 0) {
    w4framed_rect(w, &fr, &fc, &fh, &fw);
    int f = w->frame ? 1 : 0;
    fr = std::max(fr, 0);
    fc = std::max(fc, 0);
    fh = Desktop.rows - fr;
    fw = Desktop.columns - fc;
    w->startRow = fr + f;
    w->startCol = fc + f;
    w->height = fh - 2 * f;
    w->width = fw - 2 * f;
    if (w->popup) AllocBackground(w, handle);
  }
  w4framed_rect(w, &fr, &fc, &fh, &fw);

  // Only the step from hidden to shown saves what lies beneath, and it must do so before the
  // painting below. A shown window being raised keeps its old background, since its own cells may
  // be on the screen now.
  bool wasShown = w->shown;
  // Every window keeps what it covers while it is shown, so that hiding or
  // closing it gives that back (not only a popup's).
  if (!wasShown) {
    if (!w->background || w->backRows != fh || w->backCols != fw) AllocBackground(w, handle);
    if (w->background) {
      SaveRect(w->background, fr, fc, fh, fw);
      w->backRow = fr;
      w->backCol = fc;
    }
  }

  if (w->keepContent && w->saved && w->savedRows == fh && w->savedCols == fw) {
    RestoreRect(w->saved, fr, fc, fh, fw);
  } else {
    FillRect(fr, fc, fh, fw, ' ', w->attr);
    DrawFrameAndTitle(w);
  }

  Unlink(handle);
  w->shown = 1;
  PushFront(&Desktop.topWindow, handle);
  return Desktop.topWindow;
}

int w4deactivate(int handle) {
  int before = Desktop.currentWindow;
  if (handle < 0) handle = before;
  WindowRecord* w = Win(handle);
  if (!w || !w->shown) return Desktop.currentWindow;
  int fr, fc, fh, fw;
  w4framed_rect(w, &fr, &fc, &fh, &fw);

  if (w->keepContent && fh > 0 && fw > 0) {
    if (!w->saved || w->savedRows != fh || w->savedCols != fw) {
      free_mem(&w->saved);
      auto* buffer = static_cast<uint16_t*>(take_mem(sizeof(uint16_t) * static_cast<std::size_t>(fh) * fw));
      w = Win(handle);
      w->saved = buffer;
      w->savedRows = buffer ? fh : 0;
      w->savedCols = buffer ? fw : 0;
    }
    SaveRect(w->saved, fr, fc, fh, fw);
  }

  Unlink(handle);
  w->shown = 0;
  PushFront(&Desktop.lastHiddenWindow, handle);

  // The background dates from the window's activation, so overlapping windows should be hidden in
  // reverse order; otherwise old cells cover a window shown later.
  if (w->background && w->backRows > 0)
    RestoreRect(w->background, w->backRow, w->backCol, w->backRows, w->backCols);
  else
    FillRect(fr, fc, fh, fw, ' ', w->attr);

  // The new top window becomes current even if the caller had another one selected, so callers
  // that need theirs select it again, as w4close does.
  if (Desktop.topWindow >= 0) SetCurrent(Desktop.topWindow);
  else SetCurrent(before);
  return Desktop.currentWindow;
}

void w4close(int handle) {
  if (handle < 0) handle = Desktop.currentWindow;
  WindowRecord* w = Win(handle);
  if (!w) return;
  // A window closed while it is shown is hidden first: what it covered
  // comes back instead of its image staying on the screen.
  if (w->shown) {
    int current = Desktop.currentWindow;
    w4deactivate(handle);
    if (current != handle && Win(current)) SetCurrent(current);
    w = Win(handle);
  }
  free_mem(&w->saved);
  free_mem(&w->background);
  free_mem(&w->title);
  // Items and fields are released while the handle is still valid, and the window leaves its list
  // before PoolRelease overwrites its links.
  MenuReleaseItems(handle);
  EntryReleaseFields(handle);
  Unlink(handle);
  PoolRelease(Desktop.windowPool, handle);
  if (Desktop.currentWindow == handle) SetCurrent(Desktop.topWindow);
}

void w4popup() {
  int handle = Desktop.currentWindow;
  WindowRecord* w = Win(handle);
  if (!w) return;
  w->popup = 1;
  AllocBackground(w, handle);
}

void w4border(const unsigned char* chars, int attr) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return;
  // The framed rectangle stays the same: start 0 with height 10 becomes 1 with 8 inside the frame,
  // and removing the frame reverses it. Exchanging one frame for another moves nothing.
  if (chars && !w->frame) {
    w->startRow += 1;
    w->startCol += 1;
    w->height -= 2;
    w->width -= 2;
  } else if (!chars && w->frame) {
    w->startRow -= 1;
    w->startCol -= 1;
    w->height += 2;
    w->width += 2;
  }
  // Only the pointer is stored, so the characters must live as long as the window uses them.
  w->frame = chars;
  w->frameAttr = attr;
}

void w4title(int row, int col, const char* text, int attr) {
  int handle = Desktop.currentWindow;
  WindowRecord* w = Win(handle);
  if (!w) return;
  free_mem(&w->title);
  w->titleRow = row;
  w->titleCol = col;
  w->titleAttr = attr;
  if (!text) return;
  const char* resolved = EnvFindString(text);
  std::size_t len = std::strlen(resolved);
  char* copy = static_cast<char*>(take_mem(len + 1));
  w = Win(handle);
  if (copy) std::memcpy(copy, resolved, len + 1);
  w->title = copy;
}

int w4attribute(int attr) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return -1;
  if (attr >= 0) w->attr = attr;
  return w->attr;
}

int w4row() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->cursorRow : 0; }
int w4col() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->cursorCol : 0; }
int w4width() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->width : 0; }
int w4height() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->height : 0; }
int w4start_row() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->startRow : 0; }
int w4start_col() { WindowRecord* w = Win(Desktop.currentWindow); return w ? w->startCol : 0; }

void w4position(int row, int col) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w || w->width <= 0 || w->height <= 0) return;
  row = std::max(row, 0);
  col = std::max(col, 0);
  row += col / w->width;
  w->cursorCol = col % w->width;
  w->cursorRow = row % w->height;
}

void w4num(int row, int col, const char* text, int length) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return;
  if (length <= 0 || !text) {
    w4position(row, col);
    return;
  }
  WriteText(row, col, text, length, w->attr);
}

void w4num_att(int row, int col, const char* text, int length, int attr) {
  if (!text) return;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  if (length == 0) {
    w4position(row, col);
    return;
  }
  WriteText(row, col, text, length, attr);
}

void w4(int row, int col, const char* text) {
  if (!text) return;
  text = EnvFindString(text);
  w4num(row, col, text, static_cast<int>(std::strlen(text)));
}

void w4centre(int row, const char* text) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w || !text) return;
  text = EnvFindString(text);
  int len = static_cast<int>(std::strlen(text));
  // Text wider than the window starts at column 0 and runs on: 50 characters in a width of 40 put
  // the last 10 in the next row.
  int col = len > w->width ? 0 : (w->width - len) / 2;
  w4num(row, col, text, len);
}

void w4double(int row, int col, double value, int length, int decimals) {
  if (length <= 0 || length > 128) return;
  char buffer[130];
  c4dtoa(value, buffer, length, decimals, 0);
  w4num(row, col, buffer, length);
}

void w4int(int row, int col, int value, int length) { w4long(row, col, value, length); }

void w4long(int row, int col, long value, int length) {
  if (length <= 0 || length > 64) return;
  char buffer[66];
  c4ltoa(value, buffer, length);
  w4num(row, col, buffer, length);
}

void w4repeat(int row, int col, int character, int count) {
  if (count <= 0) return;
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return;
  char* buffer = static_cast<char*>(take_mem(static_cast<std::size_t>(count)));
  if (!buffer) return;
  std::memset(buffer, character, static_cast<std::size_t>(count));
  w4num(row, col, buffer, count);
  free_mem(&buffer);
}

void w4field(int row, int col, DbfField* field) {
  if (!field) return;
  switch (field->type) {
    case 'C': case 'F': case 'L': case 'N':
      w4num(row, col, f4ptr(field), static_cast<int>(f4len(field)));
      break;
    case 'D': {
      const char* text = DateFmtQStr(f4ptr(field), "MMM/DD/YY");
      w4num(row, col, text, static_cast<int>(std::strlen(text)));
      break;
    }
    default:
      break;
  }
}

void w4clear(int row) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return;
  row = std::max(row, 0);
  if (row < w->height) FillRect(w->startRow + row, w->startCol, w->height - row, w->width, ' ', w->attr);
  w->cursorRow = row;
  w->cursorCol = 0;
}

void w4scroll(int dir) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w || w->height <= 0 || w->width <= 0) return;
  if (dir != 0) ImageScroll(w->startCol, w->startRow, w->width, w->height, dir);
  // A positive dir frees the bottom row, a negative one the top row; dir 0 moves nothing and only
  // blanks the bottom row.
  int freed = dir >= 0 ? w->height - 1 : 0;
  FillRect(w->startRow + freed, w->startCol, 1, w->width, ' ', w->attr);
}

void write_to_screen(const char* lines, int row, int width, int first, int count, int attr) {
  if (!lines) return;
  // The attribute stays set for the window after the call. `lines` is one block without
  // separators: with width 80 and first 3 the reading starts at offset 240.
  w4attribute(attr);
  for (int n = 0; n < count; ++n)
    w4num(row + n, 0, lines + static_cast<std::size_t>(first + n) * width, width);
}

int DefineWindow(int row, int col, int height, int width, int flags, int defaultRow, int defaultCol,
                 int defaultHeight, int defaultWidth, int style, int* result) {
  if (result) *result = 1;
  // Bits 4 to 7 place the window, and those of flags replace the style's when one is set; 0x100
  // lets four zero bits replace them too, so style 0x50 with flags 0x100 becomes 0x00.
  if ((flags & 0xF0) || (flags & 0x100)) style = (style & ~0xF0) | (flags & 0xF0);
  if (row < 0) row = defaultRow;
  if (col < 0) col = defaultCol;
  if (height < 0) height = defaultHeight;
  if (width < 0) width = defaultWidth;

  int referenceWidth = 80, referenceHeight = 30;
  bool wanted = !(flags & 2) && ((flags & 1) || (style & 1));
  if (wanted) {
    // Two rows and columns are added for a frame, with the last screen row kept free. If that does
    // not fit, the size stays without them and bit 0 of the result is cleared.
    bool fits = row + height + 2 <= Desktop.rows - 1 && col + width + 2 <= Desktop.columns;
    if (!fits) {
      if (result) *result &= ~1;
    } else {
      // A framed window reaching past the reference screen enlarges it, so the shift does not push
      // it out: column 30 and width 60 on 100 columns give a reference of 92, a surplus of 8 and,
      // when centred, columns 34 to 95.
      referenceWidth = std::max(80, col + width + 2);
      referenceHeight = std::max(30, row + height + 3);
      height += 2;
      width += 2;
    }
  }
  // Places are given for the reference screen and the surplus is applied by style: on 120 columns
  // d is 40, so column 10 becomes 30 when centred, stays 10, or becomes 50, or the width grows by
  // 40.
  int d = Desktop.columns - referenceWidth;
  switch ((style >> 4) & 3) {
    case 0: col += d / 2; break;
    case 1: break;
    case 2: col += d; break;
    case 3: width += d; break;
  }
  d = Desktop.rows - referenceHeight;
  switch ((style >> 6) & 3) {
    case 0: row += d / 2; break;
    case 1: break;
    case 2: row += d; break;
    case 3: height += d; break;
  }
  return w4define(row, col, row + height - 1, col + width - 1);
}

void SetWindowKeepContent() {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (w) w->keepContent = 1;
}

void w4init_undo() {
  if (Desktop.windowPool) {
    // Closing the windows comes first, because w4close still releases fields and items, whose
    // pools are destroyed below.
    for (int h = 0; h < Desktop.windowPool->capacity; ++h)
      if (Win(h)) w4close(h);
  }
  PoolDestroy(&Desktop.windowPool);
  PoolDestroy(&Desktop.entryFieldPool);
  PoolDestroy(&Desktop.menuItemPool);
  Desktop.topWindow = Desktop.lastHiddenWindow = -1;
  SetCurrent(-1);
}

void PutCells(int col, int row, const char* text, int length, int attr) {
  WindowRecord* w = Win(Desktop.currentWindow);
  int r = row + (w ? w->startRow : 0), c = col + (w ? w->startCol : 0);
  // A pointer value up to 255 is taken as a character code and repeated `length` times. The run is
  // written without a refresh, so w4refresh has to follow, and it is clipped to the screen, not to
  // the window.
  if (reinterpret_cast<uintptr_t>(text) <= 255) {
    char ch = static_cast<char>(reinterpret_cast<uintptr_t>(text));
    PutRun(r, c, &ch, length, attr, true, false);
    return;
  }
  if (length < 0) length = static_cast<int>(std::strlen(text));
  PutRun(r, c, text, length, attr, false, false);
}

void w4refresh(int row, int col, int height, int width) {
  WindowRecord* w = Win(Desktop.currentWindow);
  if (!w) return;
  int r0 = std::max(w->startRow + row, 0), r1 = std::min(w->startRow + row + height, Desktop.rows);
  int c0 = std::max(w->startCol + col, 0), c1 = std::min(w->startCol + col + width, Desktop.columns);
  if (r0 < r1 && c0 < c1) RefreshCells(c0, r0, c1 - c0, r1 - r0);
}
