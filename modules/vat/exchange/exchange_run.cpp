// The shared parts of the register exports and imports (see exchange_run.h).
#include "modules/vat/exchange/exchange_run.h"

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "common/table_locks.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/browse/selection.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/exchange/exchange_files.h"

namespace {

constexpr unsigned kMsgStart = 20050;         // "Czy rozpocząć operację?"
constexpr unsigned kMsgImportFailed = 20106;  // "Import zakończony błędnie."
constexpr unsigned kMsgNoPositions = 50007;   // " Brak pozycji !"
constexpr unsigned kMsgExportFailed = 20089;  // "Eksport zakończony błędnie."
constexpr unsigned kMsgExportDone = 20090;    // "Eksport zakończony pomyślnie."
constexpr unsigned kMsgPressAnyKey = 50011;   // " Naciśnij dowolny klawisz... "
constexpr int kListRows = 16;
constexpr int kListWidth = 74;
constexpr int kFolderWidth = 51;

}  // namespace

// The option is stripped of trailing blanks first, so one holding only blanks counts as empty and
// the fallback is offered. *folder is written only when the result is true; a cancelled prompt or
// a blank answer leaves it alone.
bool AskExchangeFolder(const char* option, const char* fallback, std::string* folder) {
  std::string proposed = option ? option : "";
  while (!proposed.empty() && proposed.back() == ' ') proposed.pop_back();
  if (proposed.empty()) proposed = fallback;
  char buffer[kFolderWidth + 1] = {};
  if (!Podaj_Nazwe_Katalogu(buffer, kFolderWidth, proposed.c_str())) return false;
  std::string typed = buffer;
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  if (typed.empty()) return false;
  *folder = typed;
  return true;
}

// Only Esc counts as no.
bool ConfirmExchangeStart() { return Pytanie(MSGID(kMsgStart)) != kKeyEsc; }

// The field's bytes in the record buffer have no terminator, so the length must come from f4len. A
// null field gives an empty text.
std::string ExchangeText(DbfField* field) {
  if (!field) return std::string();
  std::string text(f4ptr(field), f4len(field));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The length and digit tests come before the conversion, so "2024013" or a text with letters is
// refused without relying on date4long. A missing field is invalid even where a blank date is
// allowed.
bool ExchangeDateValid(DbfField* field, bool mayBeBlank) {
  if (!field) return false;
  const std::string text = ExchangeText(field);
  if (text.empty()) return mayBeBlank;
  if (text.size() != 8) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return date4long(text.c_str()) > 0;
}

// If the window can't be defined, window_ stays negative: lines are still counted and kept, but
// not drawn, and the run goes on.
ExchangeListing::ExchangeListing(const char* title) {
  previous_ = w4select(-1);
  window_ = DefineAutoModyfikacjaWindow(3, 2, kListRows + 2, kListWidth + 2, title);
  if (window_ >= 0) w4activate(window_);
}

ExchangeListing::~ExchangeListing() {
  if (window_ >= 0) {
    w4deactivate(window_);
    w4close(window_);
  }
  w4select(previous_);
}

// The seventeenth line pushes out the first, and all rows are then redrawn. Each is padded to the
// full width so that a shorter text wipes out the longer one it replaces.
void ExchangeListing::Line(const std::string& text) {
  lines_.push_back(text.substr(0, kListWidth));
  if (lines_.size() > static_cast<std::size_t>(kListRows)) lines_.erase(lines_.begin());
  if (window_ < 0) return;
  w4select(window_);
  for (std::size_t r = 0; r < lines_.size(); ++r) {
    std::string row = lines_[r];
    row.resize(kListWidth, ' ');
    w4(static_cast<int>(r), 1, row.c_str());
  }
}

// The count grows here and nowhere else, so count() gives the documents listed, whatever the
// caller's own count is.
void ExchangeListing::Document(const std::string& kind, DbfField* date, DbfField* name, const std::string& number) {
  ++count_;
  std::string when = date ? DateFmtQStr(f4ptr(date), "DD-MM-CCYY") : "";
  std::string who = ExchangeText(name).substr(0, 30);
  who.resize(30, ' ');
  Line(PrintfQStr("%5ld %-5s %-10s %s %s", count_, kind.c_str(), when.c_str(), who.c_str(), number.c_str()));
}

void ExchangeListing::End(const char* countText, long count, const char* result) {
  Line(std::string(kListWidth - 2, '-'));
  Line(PrintfQStr("%s %ld", EnvFindString(countText), count));
  Line(std::string());
  Line(EnvFindString(result));
  Line(EnvFindString(MSGID(kMsgPressAnyKey)));
  // Waits so the result can be read, then empties the key buffer so that keys typed ahead don't
  // answer the next prompt.
  g4char();
  clr_key_buf();
}

void WriteExchangeExport(const std::string& folder, DbfTable* table, const char* title,
                         const std::function<long(const std::string&, ExchangeListing*)>& write) {
  ExchangeListing list(title);
  // Starts as a failure, so a missing staging folder or a refused lock ends with the failure
  // message without calling write.
  long count = -1;
  bool moved = false;
  {
    // The staging folder is gone before the result is shown.
    ExportStage stage(folder);
    {
      // The lock covers only the reading of the register and is released at the end of this block,
      // before the files are moved.
      WholeTableLocks locks({table});
      if (stage.ok() && locks.ok()) count = write(stage.path(), &list);
    }
    EnvCurrent()->engineSettings.errorCode = 0;
    // Nothing is moved unless at least one document was written; with 0 or -1 the destructor of
    // the stage discards what was made.
    moved = count > 0 && stage.Commit();
  }
  if (count == 0) Uwaga(MSGID(kMsgNoPositions));
  else list.End("Zapisano dokumentów -"_cp, list.count(), MSGID(moved ? kMsgExportDone : kMsgExportFailed));
}

// One pass over both files, with a position cursor that only moves forward. Documents 5 and 7 with
// positions 5, 5, 7 are accepted: document 5 takes rows 1 and 2, document 7 takes row 3. With
// positions 5, 7, 5 the third row is left over and the set is refused. why must not be null.
int PlanExchangeSet(DbfTable* docs, DbfTable* items, const ExchangeRowCheck& document,
                    const ExchangeRowCheck& position, std::vector<ExchangeDocument>* plan, std::string* why) {
  DbfField* rec = d4field(docs, "REC");
  DbfField* rek = d4field(items, "REK");
  if (!rec || !rek) {
    *why = "brak pola REC lub REK";
    return -1;
  }
  plan->clear();
  std::unordered_set<long> seen;
  const int32_t docCount = d4reccount(docs), itemCount = d4reccount(items);
  int32_t item = 1;
  for (int32_t r = 1; r <= docCount; ++r) {
    if (d4go(docs, r) != 0) {
      *why = PrintfQStr("nieczytelny dokument %ld"_cp, static_cast<long>(r));
      return -1;
    }
    if (d4deleted(docs)) continue;
    ExchangeDocument d;
    d.record = r;
    d.oldRec = f4long(rec);
    std::string reason = document(docs);
    if (reason.empty() && d.oldRec <= 0) reason = "zły numer REC"_cp;
    // insert reports whether the number is new. The tests run in order and stop at the first
    // reason, so only numbers above 0 enter the set.
    if (reason.empty() && !seen.insert(d.oldRec).second) reason = "powtórzony numer REC"_cp;
    if (!reason.empty()) {
      *why = PrintfQStr("dokument %ld: %s", static_cast<long>(plan->size() + 1), reason.c_str());
      return -1;
    }
    for (; item <= itemCount; ++item) {
      if (d4go(items, item) != 0) {
        *why = PrintfQStr("nieczytelna pozycja %ld"_cp, static_cast<long>(item));
        return -1;
      }
      if (d4deleted(items)) continue;
      // Leaves without advancing, so the row that ended this document is the first one examined
      // for the next.
      if (f4long(rek) != d.oldRec) break;
      if (!d.items) d.firstItem = item;
      ++d.items;
      reason = position(items);
      if (!reason.empty()) {
        *why = PrintfQStr("pozycja %ld: %s", static_cast<long>(item), reason.c_str());
        return -1;
      }
    }
    // Also reached when the positions exist but stand out of order, since the cursor never goes
    // back to look for them.
    if (d.items == 0) {
      *why = PrintfQStr("dokument %ld: brak pozycji lub pozycje nie po kolei"_cp, static_cast<long>(plan->size() + 1));
      return -1;
    }
    plan->push_back(d);
  }
  // Rows still unread belong to no document; deleted ones are passed over.
  for (; item <= itemCount; ++item)
    if (d4go(items, item) == 0 && !d4deleted(items)) {
      *why = PrintfQStr("pozycja %ld bez dokumentu", static_cast<long>(item));
      return -1;
    }
  return 0;
}

// The separator keeps different pairs apart: "12" with "3" gives "12|3", while "1" with "23" gives
// "1|23".
std::string ExchangeKey(const std::string& number, DbfField* nip) { return number + "|" + ExchangeText(nip); }

// Moves the table's current record, so a caller that needs its place must save it first. The nip
// field is looked up once and read anew for each record.
std::set<std::string> ExchangeRegisterKeys(DbfTable* table, const std::function<std::string(DbfTable*)>& number,
                                           const char* nipField) {
  std::set<std::string> keys;
  DbfField* nip = d4field(table, nipField);
  const int32_t count = d4reccount(table);
  for (int32_t r = 1; r <= count; ++r)
    if (d4go(table, r) == 0 && !d4deleted(table)) keys.insert(ExchangeKey(number(table), nip));
  return keys;
}

// As with the start question, only Esc refuses; another key imports the document again.
bool AskImportDuplicate(const std::string& number, DbfField* nip) {
  std::string first = PrintfQStr("Dokument nr %s, NIP %s,", number.c_str(), ExchangeText(nip).c_str());
  return MessageWindow(kMwQuestion | kMwYesEsc, first.c_str(), "jest już w rejestrze."_cp, " ",
                       "Czy importować?"_cp, " ", nullptr) != kKeyEsc;
}

void ImportFailed(const std::string& why) {
  MessageWindow(kMwError, MSGID(kMsgImportFailed), why.c_str(), nullptr);
}
