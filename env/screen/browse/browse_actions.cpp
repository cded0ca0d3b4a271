// The standard actions of the browse lists, the related-records panel, the
// parent-value relation routines and the standard key hook.
#include "env/screen/browse/browse_actions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"

namespace {

constexpr int kAltU = 0x1600, kAltD = 0x2000, kAltM = 0x3200, kAltK = 0x2500;
constexpr unsigned kMsgNotSaved = 50606;  // "Pozycja nie została zapisana."

bool LargeDesktop() { return Desktop.rows > 30 || Desktop.columns > 80; }

// The record buffer was filled for a new record or emptied: it must not be
// taken for a change of the record the table still stands on, which the
// next move or unlock would otherwise write over that record.
void ForgetBufferChange(DbfTable* t) { t->recordChanged = 0; }

// Drops what an abandoned form left in the buffer and reads the record again.
void DropChanges(DbfTable* t, int32_t recNo) {
  ForgetBufferChange(t);
  if (recNo > 0) d4go(t, recNo);
}

void OpenForm(BrowseDefinition* b) {
  DefineEditModifyWindow(b);
  if (LargeDesktop()) SetWindowKeepContent();
  w4activate(b->formWindow);
  b->formShown = 1;
  add_help_line();
  set_fun_help("F2", "Zapisz", 2);
}

// A whole-table lock the caller held before an action stays after it: the
// action lets go only of its record (d4unlock would release the table too,
// and another station would enter a register that holds its table).
int ReleaseRecord(DbfTable* t, bool tableHeld) { return tableHeld ? d4unlock_keeping_file(t) : d4unlock(t); }
int WriteRecord(DbfTable* t, bool tableHeld) {
  if (!tableHeld) return write_and_unlock(t);
  const int written = d4write(t, t->recNo), flushed = d4flush(t), released = ReleaseRecord(t, true);
  return written != 0 || flushed != 0 || released != 0 ? -1 : 0;
}

void CloseForm(BrowseDefinition* b, bool tableHeld = false) {
  ReleaseRecord(b->table, tableHeld);
  remove_help_line();
  if (b->formWindow >= 0) {
    // Hidden first: closing alone leaves the form's image over the list.
    w4deactivate(b->formWindow);
    w4close(b->formWindow);
  }
  b->formWindow = -1;
  b->formShown = 0;
}

int ReadForm(BrowseDefinition* b, int mode) {
  w4select(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  b->firstEntry = 1;
  w4select(b->formWindow);
  if (!b->editControls) return -1;
  return build_get_struct(mode, b->editControls, 112);
}

int Redisplay(BrowseDefinition* b, int32_t start) { return BrowseDisplayFrom(b, start) == 0 ? 0 : -1; }

}  // namespace

// ---- adding --------------------------------------------------------------------------

int browse_dopisz(int parameter) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  DbfTable* t = b->table;
  const bool held = t->fileLocked != 0;
  OpenForm(b);
  b->modifying = 0;
  int32_t remembered = b->empty ? 0 : d4recno(t);
  bool failed = false;
  bool again = false;  // the form comes back with what was typed into it
  for (;;) {
    if (!again) {
      if (!b->empty) remembered = d4recno(t);
      d4blank(t);
      ForgetBufferChange(t);
      ScanFilterRoutine filter = b->filter ? b->filter : browse_empty_filter;
      if (filter(b->filterValue) < 0) break;
      if (b->addPrepare && b->addPrepare() != 0) break;
    }
    again = false;
    if (ReadForm(b, 4) != 0) {
      if (b->addCancelled) b->addCancelled();
      break;
    }
    if (b->formRefused && b->formRefused() != 0) {
      again = true;
      continue;
    }
    if (b->addAccepted && b->addAccepted() != 0) break;
    set_pass_inf(0, b->historyField);
    ForgetBufferChange(t);
    BrowseAppendRoutine append = b->append ? b->append : lock_and_append;
    if (append(t, b->beforeAppend, b->afterAppend) != 0) {
      // Refused (the table held by another station and the wait given up,
      // or the before-append hook said no): nothing was written, and the
      // entry typed is not thrown away: the form shows it again, to be
      // saved once more with F2 or given up with Esc.
      Informacja(MSGID(kMsgNotSaved));
      again = true;
      continue;
    }
    int32_t added = d4recno(t);
    remembered = added;
    b->lastAppended = added;
    if (b->afterAdd && b->afterAdd() != 0) break;
    if (LargeDesktop()) w4deactivate(b->formWindow);
    if (added >= 1 && added <= d4reccount(t)) failed = BrowseDisplayFrom(b, added) != 0;
    if (LargeDesktop()) w4activate(b->formWindow);
    if (failed || parameter == 1) break;
  }
  // A record left half-filled by an abandoned form or a refused append is
  // not the record the table stands on: the unlock must not write it.
  ForgetBufferChange(t);
  CloseForm(b, held);
  return Redisplay(b, remembered);
}

// ---- modifying -----------------------------------------------------------------------

int browse_modyfikuj(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = b->table;
  b->modifying = 1;
  if (b->modifyVeto && b->modifyVeto() != 0) return 0;
  OpenForm(b);
  int32_t rec = d4recno(t);
  bool fromTop = false;
  const bool held = t->fileLocked != 0;
  int lock = go_and_lock(t, rec);
  if (lock == 0) {
    if (b->modifyStart) b->modifyStart();
    int read = ReadForm(b, 0);
    while (read == 0 && b->formRefused && b->formRefused() != 0) read = ReadForm(b, 0);
    if (read != 0) {
      if (b->modifyCancelled) b->modifyCancelled();
      DropChanges(t, rec);
    } else if (!b->modifyAccepted || b->modifyAccepted() == 0) {
      set_pass_inf(1, b->historyField);
      if (WriteRecord(t, held) == 0) {
        if (b->afterModify) b->afterModify();
      } else {
        DropChanges(t, rec);
      }
    } else {
      DropChanges(t, rec);
    }
  } else if (lock > 0) {
    fromTop = true;
  }
  CloseForm(b, held);
  return Redisplay(b, fromTop ? 0 : rec);
}

// ---- deleting ------------------------------------------------------------------------

int browse_skasuj(int ask) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = b->table;
  if (ask && Pytanie(MSGID(50005)) == kKeyEsc) return 0;
  int32_t rec = d4recno(t);
  const bool held = t->fileLocked != 0;
  int lock = go_and_lock(t, rec);
  if (lock > 0) return Redisplay(b, 0);
  if (lock < 0) return -1;
  if (b->deleteVeto) {
    int veto = b->deleteVeto();
    if (veto != 0) {
      ReleaseRecord(t, held);
      return veto == 1 ? 0 : -1;
    }
  }
  int rc = BrowseSkip(b, -1);
  if (rc < 0) {
    ReleaseRecord(t, held);
    return -1;
  }
  int32_t show = (rc > 0 || b->atBeginning) ? 0 : d4recno(t);
  b->atBeginning = b->atEnd = 0;
  if (d4go(t, rec) != 0) {
    ReleaseRecord(t, held);
    return -1;
  }
  d4delete(t);
  d4flush(t);
  ReleaseRecord(t, held);
  if (b->afterDelete) b->afterDelete();
  return Redisplay(b, show);
}

int browse_zakoncz(int) {
  if (BrowseDefinition* b = CurrentBrowse()) b->result = 0;
  return -3;
}

// ---- parent-value routines -------------------------------------------------------------------

namespace {

bool OfParent(BrowseDefinition* b) {
  DbfTable* t = b->table;
  if (!b->parentField || t->recNo < 1 || t->recNo > d4reccount(t)) return false;
  return f4long(b->parentField) == b->parentValue;
}

// Seeks the parent value; 0 on a record of the parent, 1 when there is
// none, negative on an error.
int SeekParent(BrowseDefinition* b, TableScan* relation) {
  if (!b->parentField) return 1;
  char key[32];
  int len = std::min<int>(static_cast<int>(f4len(b->parentField)), 30);
  c4ltoa(b->parentValue, key, len);
  key[len] = 0;
  int rc = x4seek(relation, key);
  if (rc < 0) return rc;
  if ((rc == 0 || rc == 2) && OfParent(b)) {
    b->atEnd = 0;
    return 0;
  }
  b->atEnd = 1;
  if (rc == 0 || rc == 2) {
    d4blank(relation->table);
    ForgetBufferChange(relation->table);
  }
  return 1;
}

}  // namespace

int dynfiltr_top(TableScan* relation) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  int rc = SeekParent(b, relation);
  return rc < 0 ? rc : 0;
}

int dynfiltr_bottom(TableScan* relation) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  int rc = SeekParent(b, relation);
  if (rc != 0) return rc < 0 ? rc : 0;
  for (;;) {
    int32_t last = d4recno(relation->table);
    int step = x4skip(relation, 1);
    if (step < 0) return -1;
    if (step != 0 || !OfParent(b)) {
      if (x4go(relation, last) < 0) return -1;
      return 0;
    }
  }
}

int dynfiltr_skip(TableScan* relation, int32_t count) {
  if (count == 0) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  int dir = count > 0 ? 1 : -1;
  if (!OfParent(b)) {
    if (dir < 0) b->atBeginning = 1;
    else b->atEnd = 1;
    return 0;
  }
  b->atBeginning = b->atEnd = 0;
  for (int32_t i = 0; i < (count > 0 ? count : -count); ++i) {
    int32_t last = d4recno(relation->table);
    int rc = x4skip(relation, dir);
    if (rc < 0 || rc == 50) return -1;
    if (rc != 0 || !OfParent(b)) {
      if (x4go(relation, last) < 0) return -1;
      if (dir < 0) b->atBeginning = 1;
      else b->atEnd = 1;
      return 0;
    }
  }
  return 0;
}

// ---- the key hook --------------------------------------------------------------------------

namespace {

int Allowed(int right) { return right < 0 || pass_tab_test_and_inform(right); }

int Ran(int result) { return result < 0 ? result : 1; }

void ShowHistory(DbfField* field) {
  if (!field) {
    Uwaga(MSGID(50032));
    return;
  }
  char stamp[33];
  std::memset(stamp, ' ', sizeof stamp);
  int length = std::min<int>(32, static_cast<int>(f4len(field)));
  std::memcpy(stamp, f4ptr(field), static_cast<std::size_t>(length));
  deconver_pass(stamp, length, 1);
  stamp[32] = 0;
  std::string what = stamp[0] == 'D' ? "DOPISANIE" : stamp[0] == 'M' ? "MODYFIKACJA" : "";
  std::string who(stamp + 1, 15);
  std::string date = std::string(stamp + 22, 2) + "-" + std::string(stamp + 20, 2) + "-" + std::string(stamp + 16, 4);
  std::string time(stamp + 24, 8);
  int remembered = Desktop.currentWindow;
  int h = DefinePopupWindow(11, 24, 6, 32, "HISTORIA ZAPISU");
  if (h < 0) return;
  w4activate(h);
  w4clear(0);
  std::string lines[4] = {"Co   - " + what, "Kto  - " + who, "Data - " + date, "Czas - " + time};
  for (int i = 0; i < 4; ++i) w4(i, 1, lines[i].c_str());
  clr_key_buf();
  WaitFor(kWaitKey, 4000);
  if (KeyPressed() || KeyStackDepth() > 0) g4char();
  clr_key_buf();
  w4deactivate(h);
  w4close(h);
  w4select(remembered);
}

}  // namespace

int hot_keys(int key, int addParameter, int addRight, int modifyParameter, int modifyRight, int deleteParameter,
             int deleteRight, DbfField* historyField) {
  switch (key) {
    case kKeyDel:
    case kAltU:
      if (deleteParameter == 27) return 0;
      if (!Allowed(deleteRight)) return 1;
      return Ran(browse_skasuj(deleteParameter));
    case kKeyIns:
    case kAltD:
      if (addParameter == 27) return 0;
      if (!Allowed(addRight)) return 1;
      return Ran(browse_dopisz(addParameter));
    case kAltM:
      if (modifyParameter == 27) return 0;
      if (!Allowed(modifyRight)) return 1;
      return Ran(browse_modyfikuj(modifyParameter));
    case kAltK: {
      Environment* env = EnvCurrent();
      if (env && env->userRecNo != 0 && env->userRecNo != 1) return 0;
      ShowHistory(historyField);
      return 1;
    }
    default:
      return 0;
  }
}
