// Declaration form pages: allocation and the slot writers.
#include "env/print/dekl.h"

#include <algorithm>
#include <cstring>

#include "env/dbf/dbf_field.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

DeklPage DeklCtx;

namespace {

// The widest amount the writers format (the widest page is narrower).
constexpr int kMaxAmountWidth = 160;

void RefuseValue(int slot, int column, int row) {
  EnvAlarm("Błąd wpisania danej"_cp, PrintfQStr("Nr(%i),  XY(%i,%i),  WidHig(%i,%i)", slot, column, row,
                                                 static_cast<int>(DeklCtx.width), static_cast<int>(DeklCtx.height)));
}

// Where `length` characters for the slot go, `rowOffset` rows below its
// line: the grid position, or null after the error box.  Raises lastRow to
// the row written when the value shows anything (`filled`): a value left
// blank (a zero amount printed as nothing, an empty text) fills no row, so
// a page cut after its last filled row feeds no empty lines through a
// pre-printed form.  A slot the table does not hold, an unused slot (row 0)
// and a value that would leave the page are refused alike.
char* Place(int slot, int rowOffset, int length, bool filled) {
  if (!DeklCtx.grid || !DeklCtx.slots || slot < 1 || length < 0 ||
      (DeklCtx.slotBytes && static_cast<uint32_t>(slot) * 2 > DeklCtx.slotBytes)) {
    RefuseValue(slot, length, -1);
    return nullptr;
  }
  int row = DeklCtx.slots[2 * slot - 2];
  int column = DeklCtx.slots[2 * slot - 1];
  long lastRow = static_cast<long>(row) + rowOffset;
  if (row < 1 || lastRow < 1 || lastRow > static_cast<long>(DeklCtx.height) ||
      static_cast<long>(column) + length > static_cast<long>(DeklCtx.width)) {
    RefuseValue(slot, column + length, row - 1);
    return nullptr;
  }
  if (filled && static_cast<uint32_t>(lastRow) > DeklCtx.lastRow) DeklCtx.lastRow = static_cast<uint32_t>(lastRow);
  return DeklCtx.grid + static_cast<std::size_t>(lastRow - 1) * DeklCtx.width + column;
}

// True when the text shows a character other than a blank.
bool Shows(const char* text, int length) {
  for (int i = 0; text && i < length; ++i)
    if (text[i] != ' ' && text[i] != 0) return true;
  return false;
}

}  // namespace

int print_alloc(char** templ, char** grid, int bytes, ResourceIdFunc templateResource) {
  if (templ) *templ = nullptr;
  if (grid) *grid = nullptr;
  if (!templ || !grid || bytes <= 0) return -1;
  std::size_t size = static_cast<std::size_t>(bytes);
  *grid = static_cast<char*>(take_mem(size));
  if (*grid) std::memset(*grid, ' ', size);
  *templ = static_cast<char*>(take_mem(size));
  if (*templ) {
    if (templateResource)
      EnvLoadBinResource(*templ, bytes, templateResource);
    else
      std::memset(*templ, ' ', size);
  }
  return *grid && *templ ? 0 : -1;
}

void print_free(char** templ, char** grid) {
  if (grid && *grid && DeklCtx.grid == *grid) DeklCtx = DeklPage{};
  if (templ) free_mem(templ);
  if (grid) free_mem(grid);
}

void copy_dekl_double(int slot, int rowOffset, double amount, int width, unsigned format) {
  char text[256];
  int n = MemPrintDoubleFmt(text, amount, std::clamp(width, 0, kMaxAmountWidth), format);
  char* at = Place(slot, rowOffset, n, Shows(text, n));
  if (at) std::memcpy(at, text, static_cast<std::size_t>(n));
}

void copy_dekl_double_m(int slot, int rowOffset, double amount, int width, unsigned format, int condition) {
  if (condition) copy_dekl_double(slot, rowOffset, amount, width, format);
}

void copy_dekl_str(int slot, int rowOffset, const char* text, int length) {
  if (!text) length = 0;
  char* at = Place(slot, rowOffset, length, Shows(text, length));
  if (at && length > 0) std::memcpy(at, text, static_cast<std::size_t>(length));
}

void copy_dekl_maxstring(int slot, int rowOffset, const char* text) {
  copy_dekl_str(slot, rowOffset, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

void copy_dekl_maxfield(int slot, int rowOffset, DbfField* field) {
  if (!field) return;
  copy_dekl_str(slot, rowOffset, f4ptr(field), static_cast<int>(f4len(field)));
}

void copy_dekl_field_m(int slot, int rowOffset, DbfField* field, int condition) {
  if (condition) copy_dekl_maxfield(slot, rowOffset, field);
}

void copy_dekl_string_m(int slot, int rowOffset, const char* text, int condition) {
  if (condition) copy_dekl_maxstring(slot, rowOffset, text);
}

void copy_dekl_splitstring(int slot, const char* text, int firstWidth, int secondWidth) {
  char first[160] = {};
  char second[160] = {};
  firstWidth = std::clamp(firstWidth, 0, 159);
  secondWidth = std::clamp(secondWidth, 0, 159);
  int length = text ? static_cast<int>(std::strlen(text)) : 0;
  div_str(text ? text : "", length, first, firstWidth, second, secondWidth, nullptr);
  copy_dekl_maxstring(slot, 0, first);
  copy_dekl_maxstring(slot, 1, second);
}

int DeklSlotRoom(int slot, int most) {
  if (!DeklCtx.slots || slot < 1 || (DeklCtx.slotBytes && static_cast<uint32_t>(slot) * 2 > DeklCtx.slotBytes) ||
      DeklCtx.slots[2 * slot - 2] == 0)
    return most;
  return std::clamp(static_cast<int>(DeklCtx.width) - DeklCtx.slots[2 * slot - 1], 0, most);
}

const char* FldYesNoAsX(DbfField* field) {
  return field && f4len(field) > 0 && f4ptr(field)[0] == 'T' ? "X" : " ";
}

void patt_copy_area(char* destination, int width, int dstRow, int dstCol, const char* source, int srcRow,
                    int srcCol, int length, int rows) {
  if (!destination || !source || width <= 0 || length <= 0 || rows <= 0) return;
  if (dstRow < 0 || dstCol < 0 || srcRow < 0 || srcCol < 0 || dstCol + length > width || srcCol + length > width)
    return;
  // Row by row from the top, so that footer rows moved up within one grid
  // are read before they are overwritten.
  for (int i = 0; i < rows; ++i)
    std::memmove(destination + static_cast<std::size_t>(dstRow + i) * width + dstCol,
                 source + static_cast<std::size_t>(srcRow + i) * width + srcCol, static_cast<std::size_t>(length));
}
