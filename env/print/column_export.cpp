// Column export.  The screen keeps, per entry, the chosen flag (in the
// entry's flags, as the column report) and an export field name of up to
// 10 characters; the export writes a table with one field per chosen entry.
#include "env/print/column_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/history.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace {

// Names are kept blank-padded to exactly this width, so whole names can be copied by length, and
// the edit in ChooseEntry works over all ten positions.
constexpr int kExportName = 10;
// Width of one menu line. The column positions in ItemText, the heading in Screen and the edit
// position in ChooseEntry must agree with each other.
constexpr int kItemLength = 49;
constexpr unsigned char kMark = 157;
constexpr const char* kWer = "EXP";

// Everything one run shares. ustaw_export owns it and points g at it while the screen and the
// export run; the arrays are indexed by entry number, so count must not exceed kTabuMaxEntries.
struct ExportState {
  TabuColumn* cols = nullptr;
  int count = 0;
  DbfTable* table = nullptr;
  char alias[13] = {};
  char names[kTabuMaxEntries][kExportName + 1] = {};
  char itemTexts[kTabuMaxEntries][kItemLength + 1] = {};
  // Screen row of each entry as last reported by Display; ChooseEntry places the name edit there.
  int itemRows[kTabuMaxEntries] = {};
  TabuValue value{};
  int menuWindow = -1;
};

ExportState* g = nullptr;

bool Chosen(const TabuColumn& e) { return e.flags & kTabuChosen; }

// Reads at most n bytes and stops at a NUL, so the source need not be terminated. Only trailing
// blanks go: "AB  " gives "AB", an all-blank text gives an empty string.
std::string Trimmed(const char* s, std::size_t n) {
  std::string out(s, strnlen(s, n));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Cuts or pads to ten characters: "CENA" is stored as "CENA" and six blanks, then the NUL.
void SetName(int i, const std::string& name) {
  std::string n = name.substr(0, kExportName);
  n.resize(kExportName, ' ');
  std::memcpy(g->names[i], n.data(), kExportName);
  g->names[i][kExportName] = 0;
}

// The first 10 characters of the description, else of the field's name.
void DefaultName(int i) {
  const TabuColumn& e = g->cols[i];
  const char* d = e.description ? EnvFindString(e.description) : "";
  if (*d) {
    SetName(i, d);
  } else {
    DbfField* f = e.field ? *e.field : nullptr;
    SetName(i, f ? f4name(f) : "");
  }
}

// Fills the one shared value record, so the returned reference holds entry i only until the next
// call. Callers finish with it before asking for another entry.
TabuValue& Value(int i) {
  TabuFillValue(&g->cols[i], &g->value, nullptr);
  return g->value;
}

// Rebuilds the line of entry i in place: mark at 1, bars at 3 and 36, description from 5 to 34,
// export name from 38 to 47. Call it after each change of the flag or the name.
void ItemText(int i) {
  const TabuColumn& e = g->cols[i];
  std::string t(kItemLength, ' ');
  t[1] = Chosen(e) ? static_cast<char>(kMark) : ' ';
  t[3] = '\xB3';
  t[36] = '\xB3';
  std::string name = e.name ? EnvFindString(e.name) : "";
  // Replaces as many characters as it inserts, so the line keeps its 49 characters: a name of 12
  // fills columns 5 to 16 and the bar at 36 stays put.
  t.replace(5, std::min<std::size_t>(name.size(), 30), name.substr(0, 30));
  t.replace(38, kExportName, std::string(g->names[i], kExportName));
  std::memcpy(g->itemTexts[i], t.data(), kItemLength);
  g->itemTexts[i][kItemLength] = 0;
}

// Loads the saved flag and name of each entry. An entry without a saved row, or every entry when
// the layout table can't be opened, gets its default name and keeps the chosen flag it came with.
void ReadChoice() {
  TabuShowBusy("Odczyt konfiguracji !");
  bool open = open_tabu(0) == 0;
  for (int i = 0; i < g->count; ++i) {
    const TabuValue& v = Value(i);
    if (open && TabuFindLayoutRow(kWer, g->alias, TabuLayoutField(g->cols, i, v).c_str(), v.key)) {
      if (f4int(Tabu.CZY) != 0) g->cols[i].flags |= kTabuChosen;
      else g->cols[i].flags &= static_cast<uint16_t>(~kTabuChosen);
      SetName(i, Trimmed(f4ptr(Tabu.NAZ), std::min<std::size_t>(f4len(Tabu.NAZ), kExportName)));
    } else {
      DefaultName(i);
    }
  }
  if (open) d4close(Tabu.table);
  Tabu.table = nullptr;
  TabuShowBusy(nullptr);
}

// Writes a row for unchosen entries too, with 0, so that ReadChoice can clear their flag next
// time. The first failed row ends the loop; rows finished before it stay, and the table is still
// closed.
void StoreChoice() {
  TabuShowBusy("Zapis konfiguracji !");
  if (open_tabu(0) == 0) {
    for (int i = 0; i < g->count; ++i) {
      const TabuValue& v = Value(i);
      const std::string pol = TabuLayoutField(g->cols, i, v);
      int found = TabuFindLayoutRow(kWer, g->alias, pol.c_str(), v.key);
      if (TabuStartLayoutRow(found, kWer, g->alias, pol.c_str()) != 0) break;
      f4assign_int(Tabu.CZY, Chosen(g->cols[i]) ? 1 : 0);
      FldCopyString(Tabu.NAZ, std::string(g->names[i], kExportName).c_str());
      FldCopyString(Tabu.RE1, v.key);
      if (TabuFinishLayoutRow(found) != 0) break;
    }
    d4close(Tabu.table);
    Tabu.table = nullptr;
  }
  TabuShowBusy(nullptr);
}

// ---- the screen ------------------------------------------------------------------------

void Display(void*, int parameter, int row) {
  // Ignores parameters that are not entry numbers, since the heading and the function key items
  // are in the same menu.
  if (parameter >= 0 && parameter < g->count) g->itemRows[parameter] = row;
}

int Nothing(int) { return 0; }

// The naming rule of an export field: '_' or a letter first, then letters,
// digits and '_'.
int ValidName(EntryField* field) {
  // Returning 1 rejects the name, 0 accepts it. Padding is trimmed first, so "CENA" with six
  // blanks passes, while "A B" fails on its inner blank and an all-blank name fails the first
  // test.
  const char* name = static_cast<const char*>(field->data);
  std::string n = Trimmed(name, kExportName);
  if (n.empty() || !(n[0] == '_' || IsLetter(static_cast<unsigned char>(n[0])))) {
    Uwaga("Jako pierwsza może być tylko litera lub znak \"_\"."_cp);
    return 1;
  }
  for (char c : n) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!(u == '_' || (u >= '0' && u <= '9') || IsLetter(u))) {
      Uwaga("Tylko litery, cyfry oraz znak \"_\"."_cp);
      return 1;
    }
  }
  return 0;
}

// Toggles an entry. Removing the choice asks nothing; choosing first has the export name edited.
int ChooseEntry(int i) {
  TabuColumn& e = g->cols[i];
  if (Chosen(e)) {
    e.flags &= static_cast<uint16_t>(~kTabuChosen);
  } else {
    // The edit works on a copy, so Esc leaves both the stored name and the flag as they were.
    char name[kExportName + 1];
    std::memcpy(name, g->names[i], kExportName);
    name[kExportName] = 0;
    w4select(g->menuWindow);
    g4(g->itemRows[i], 38, name);
    g4width(kExportName, kExportName);
    g4upper();
    g4valid(ValidName);
    int key = g4read();
    EntryReleaseFields(g->menuWindow);
    if (key != kKeyEsc) {
      SetName(i, name);
      e.flags |= kTabuChosen;
    }
  }
  ItemText(i);
  RequestMenuRefresh(g->menuWindow);
  return 0;
}

// Besides resetting the names, this marks every entry as chosen. Nothing is stored until
// SaveSettings runs.
int FactorySettings(int) {
  if (Pytanie("Przywrócić ustawienia firmowe ?"_cp) == kKeyEsc) return 0;
  for (int i = 0; i < g->count; ++i) {
    DefaultName(i);
    g->cols[i].flags |= kTabuChosen;
    ItemText(i);
  }
  RequestMenuRefresh(g->menuWindow);
  return 0;
}

int SaveSettings(int) {
  if (Pytanie("Zapisać konfigurację exportu ?"_cp) == kKeyEsc) return 0;
  StoreChoice();
  return 0;
}

int Screen() {
  Environment* env = EnvCurrent();
  int remembered = Desktop.currentWindow;
  ReadChoice();
  for (int i = 0; i < g->count; ++i) ItemText(i);
  g->menuWindow = DefinePopupWindow(1, 0, Desktop.rows - 2, Desktop.columns, "WYBIERZ DANE DO EXPORTU");
  int result = kKeyEsc;
  if (g->menuWindow >= 0) {
    w4select(g->menuWindow);
    static const std::string heading = std::string(" S \xB3 Opis                           \xB3 Nazwa pola");
    n4item(-1, -1, heading.c_str());
    n4action(Nothing);
    n4parm(1000);
    for (int i = 0; i < g->count; ++i) {
      n4item(-1, -1, g->itemTexts[i]);
      n4action(ChooseEntry);
      n4parm(i);
    }
    // This item gets no action; its parameter kKeyF2 is the result that Screen tests for after the
    // menu ends.
    n4item(-1, -1, "[F2]-Exportuj ");
    n4key(kKeyF2, 1, -1);
    n4parm(kKeyF2);
    n4item(-1, -1, "[F3]-Przywróć ustawienia firmowe "_cp);
    n4key(kKeyF3, 1, -1);
    n4action(FactorySettings);
    n4parm(1003);
    n4item(-1, -1, "[F4]-Zapisz konfigurację"_cp);
    n4key(kKeyF4, 1, -1);
    n4action(SaveSettings);
    n4parm(1004);
    add_help_line();
    set_fun_help("F2", "Drukuj", 1);
    set_fun_help("F3", "Przywróć"_cp, 2);
    set_fun_help("F4", "Zapisz", 3);
    // The caller's menu key routine is remembered before it is switched off for this menu, and put
    // back afterwards.
    MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
    n4char_routine(nullptr);
    result = n4activate(g->menuWindow, 0, Display, nullptr, 1);
    n4char_routine(savedKeys);
    remove_help_line();
    w4close(g->menuWindow);
  }
  g->menuWindow = -1;
  w4select(remembered);
  // Any result but F2 counts as Esc, also when the window could not be made.
  return result == kKeyF2 ? kKeyF2 : kKeyEsc;
}

// ---- the export ------------------------------------------------------------------------

struct ExportField {
  int entry;
  DbfField* source;   // null: the value record supplies the value
  char type;          // 'C', 'D' or 'N' of the export field
  int length, decimals;
  std::string name;   // code page 1250
  // Set by Export once the output table is open; CopyValue needs it.
  DbfField* target = nullptr;
};

// The export field of a chosen entry.  Types without an export type of
// their own (logical, memo, ...) become character fields of their length
// holding the bytes as stored.
ExportField FieldOf(int i) {
  const TabuColumn& e = g->cols[i];
  ExportField x{};
  x.entry = i;
  x.source = e.field ? *e.field : nullptr;
  if (x.source) {
    char t = f4type(x.source);
    // A logical field of length 1, for example, becomes a character field of length 1.
    x.type = t == 'N' || t == 'D' ? t : 'C';
    x.length = static_cast<int>(f4len(x.source));
    x.decimals = x.type == 'N' ? f4decimals(x.source) : 0;
  } else {
    const TabuValue& v = Value(i);
    x.type = v.type == 'N' || v.type == 'D' ? v.type : 'C';
    // A date takes the eight characters CCYYMMDD; other values get at least 1, so a value of
    // length 0 still makes a field.
    x.length = x.type == 'D' ? 8 : std::max<int>(v.length, 1);
    x.decimals = x.type == 'N' ? v.decimals : 0;
  }
  x.name = Trimmed(g->names[i], kExportName);
  Environment* env = EnvCurrent();
  if (env && env->codePageTable) ConvChars(x.name.data(), static_cast<int>(x.name.size()), env->codePageTable, 0);
  return x;
}

// Copies the entry's value for the current record into its export field.
void CopyValue(ExportField& x) {
  Environment* env = EnvCurrent();
  const TabuValue& v = Value(x.entry);
  if (x.source) {
    // Works on a copy, because the conversion changes bytes in place and must not touch the source
    // table's record.
    std::string bytes(f4ptr(x.source), f4len(x.source));
    if (x.type == 'C' && env && env->codePageTable)
      ConvChars(bytes.data(), static_cast<int>(bytes.size()), env->codePageTable, 0);
    f4assign_n(x.target, bytes.data(), static_cast<uint32_t>(bytes.size()));
  } else if (x.type == 'N') {
    f4assign_double(x.target, v.amount);
  } else {
    std::string text(v.text, strnlen(v.text, sizeof v.text));
    if (x.type == 'C' && env && env->codePageTable)
      ConvChars(text.data(), static_cast<int>(text.size()), env->codePageTable, 0);
    FldCopyString(x.target, text.c_str());
  }
}

// Writes the export into a work file beside the target and puts it in the
// target's place only when every record was copied: a failed export leaves
// no half-written file and an existing file as it was.  0 or -1.
int Export(TableScan* relation, const char* defaultFileName) {
  char fileName[30];
  // No file name gives 1, not -1: ustaw_export takes only a negative result as a failure.
  if (GetFileOutputName(fileName, sizeof fileName, defaultFileName, 0) != 0) return 1;
  std::string target = Trimmed(fileName, sizeof fileName);
  if (target.empty()) return 1;
  // "DANE.DBF" is written as "DANE.DBF.TMP" in the same folder, so the final step is a plain
  // rename.
  std::string work = target + ".TMP";

  std::vector<ExportField> fields;
  for (int i = 0; i < g->count; ++i)
    if (Chosen(g->cols[i])) fields.push_back(FieldOf(i));
  if (fields.empty()) return -1;

  AllocDbfDefinition();
  for (const ExportField& x : fields) {
    uint32_t type = x.type == 'N' ? kSpecNumeric : x.type == 'D' ? kSpecDate : kSpecCharacter;
    DefineField_(x.name.c_str(), FieldSpec(static_cast<uint32_t>(x.length), static_cast<uint32_t>(x.decimals), type));
  }
  DbfTable* out = nullptr;
  IndexFile* index = nullptr;
  int rc = open_dbf(work.c_str(), &out, GetFieldsInfo(), &index, GetTagsInfo(), kOpenKeepExtension | kOpenCreateAfresh);
  // Released only after open_dbf, which is given the field and tag lists of this definition.
  ReleaseDbfDefinition();
  if (rc != 0 || !out) return -1;
  // Targets are found by position, counted from 1, in the order the fields were defined: fields[0]
  // is field 1.
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k].target = d4field_j(out, static_cast<int>(k) + 1);

  bool ok = true;
  int32_t remembered = d4recno(g->table);
  // A failed lock skips the copying but not the cleanup below, which closes and removes the work
  // file.
  if (set_lock(g->table, -1) != 0) {
    ok = false;
  } else {
    int move = x4top(relation);
    // A 3 ends the loop without counting as an error. Coming from x4top, it leaves an export with
    // no records, which still replaces the target.
    if (move != 0 && move != 3) ok = false;
    while (ok && move == 0 && !d4eof(g->table)) {
      if (d4append_start(out, 0) != 0) {
        ok = false;
        break;
      }
      d4blank(out);
      for (ExportField& x : fields) CopyValue(x);
      if (d4append(out) != 0) {
        ok = false;
        break;
      }
      move = x4skip(relation, 1);
      if (move != 0 && move != 3) ok = false;
    }
    d4unlock(g->table);
  }
  // Puts the caller's table back on the record it stood on before the scan.
  if (remembered > 0) d4go(g->table, remembered);
  // Flush and close come before the rename, so a late write error still keeps the old target.
  if (d4flush(out) != 0) ok = false;
  d4close(out);

  std::error_code ec;
  std::string workPath = OsPath(work.c_str()), targetPath = OsPath(target.c_str());
  if (ok) {
    std::filesystem::rename(workPath, targetPath, ec);
    if (ec) ok = false;
  }
  // Also reached when the rename itself failed, so the work file does not stay behind.
  if (!ok) std::filesystem::remove(workPath, ec);
  return ok ? 0 : -1;
}

}  // namespace

int ustaw_export(TabuColumn* columns, TableScan* relation, DbfTable* table, const char* defaultFileName) {
  if (!columns || !relation || !table) return kKeyEsc;
  std::unique_ptr<ExportState> state(new (std::nothrow) ExportState);
  if (!state) return kKeyEsc;
  g = state.get();
  TabuBeginRun();
  g->cols = columns;
  g->count = TabuEntryCount(columns);
  g->table = table;
  // Cuts the alias to 11 characters. ReadChoice and StoreChoice both use this cut form as part of
  // the row key, so saved rows are found again.
  std::snprintf(g->alias, sizeof g->alias, "%.11s", table->alias);
  int result = kKeyEsc;
  // More entries than the arrays hold skips the screen, and the call ends as with Esc.
  if (g->count <= kTabuMaxEntries) result = Screen();
  if (result == kKeyF2 && Export(relation, defaultFileName) < 0) result = -1;
  // The state is freed on return, so g must not keep pointing at it.
  g = nullptr;
  return result;
}
