/*
 * Turns a one-character flag into a two-character list cell or a one-character print mark;
 * anything but 'T' counts as unset.
 */
#include "common/decl/check_mark.h"

#include "env/dbf/dbf_field.h"
#include "env/screen/screendef.h"

void CheckMarkColumn(ScrollCell* cell) {
  const bool ticked = cell->field && f4len(cell->field) > 0 && f4char(cell->field) == 'T';
  const char mark[3] = {' ', ticked ? kCheckMarkCharacter : ' ', 0};
  SetScrollCellText(cell, mark, 2);
}

const char* PrintCheckMark(char flag) { return flag == 'T' ? "X" : " "; }
