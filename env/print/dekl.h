// Declaration form pages: a page is a data grid of character cells laid
// over the page template (the printed form); every box of a form has a slot
// number, and the form's slot-position table gives the row and column of
// each slot.  The feature says which value goes into which slot; the
// writers here lay it into the grid of the page being filled, DeklCtx.
//
// Slot-position table: two bytes per slot, slot numbers from 1; entry n is
// at bytes 2n-2 (the row, from 1) and 2n-1 (the column, from 0); slots a
// form does not use hold 0, 0.
#pragma once
#include <cstdint>

#include "env/program/environment.h"

struct DbfField;

// The page being filled.  A filler sets grid, slots, width, height and
// lastRow (0) before its first write.  slotBytes is the size of the slot
// table: a slot past it is refused; 0 means the filler did not say, and then
// every slot number is trusted.  print_free and the end of a page clear the
// record, so it never names a freed grid.
struct DeklPage {
  char* grid;                  // width x height bytes, row after row
  const unsigned char* slots;  // the slot-position table
  uint32_t width;
  uint32_t height;
  uint32_t lastRow;            // highest row (from 1) that a value showing anything filled
  uint32_t slotBytes;
};
extern DeklPage DeklCtx;

// Takes a template and a data grid of `bytes` each: the grid blank, the
// template loaded from the resource of the active instance (blank when no
// resource is given).  0, or -1 when memory for either is short (that one
// is null).  print_free is called afterwards in every case.
int print_alloc(char** templ, char** grid, int bytes, ResourceIdFunc templateResource);
void print_free(char** templ, char** grid);

// The amount formatted with MemPrintDoubleFmt (width, format flags passed on)
// at the slot, `rowOffset` rows below its line.
void copy_dekl_double(int slot, int rowOffset, double amount, int width, unsigned format);
void copy_dekl_double_m(int slot, int rowOffset, double amount, int width, unsigned format, int condition);
// Exactly `length` bytes of the text at the slot (no terminator, no padding).
void copy_dekl_str(int slot, int rowOffset, const char* text, int length);
void copy_dekl_maxstring(int slot, int rowOffset, const char* text);
// All the bytes of the field in the current record, trailing blanks included.
void copy_dekl_maxfield(int slot, int rowOffset, DbfField* field);
void copy_dekl_field_m(int slot, int rowOffset, DbfField* field, int condition);
void copy_dekl_string_m(int slot, int rowOffset, const char* text, int condition);
// The text word-wrapped over the slot's line (firstWidth characters) and the
// line below (secondWidth characters), both padded with blanks; a text that
// does not fit is cut.  Widths from 1 to 159.
void copy_dekl_splitstring(int slot, const char* text, int firstWidth, int secondWidth);
// The characters from the slot's column to the right edge of the page being
// filled, at most `most` (`most` for a slot the table does not place).
int DeklSlotRoom(int slot, int most);

// "X" when the field's first character is 'T', else " ".
const char* FldYesNoAsX(DbfField* field);

// Copies `length` bytes of each of `rows` rows from (srcRow, srcCol) of the
// source grid to (dstRow, dstCol) of the destination grid; rows and columns
// from 0, both grids `width` wide; source and destination may be one grid.
void patt_copy_area(char* destination, int width, int dstRow, int dstCol, const char* source, int srcRow,
                    int srcCol, int length, int rows);
