// The range copy of sales documents (see sales_range_copy.h).
#include "modules/vat/copies/sales_range_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/exchange/exchange_run.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

enum : unsigned {
  kMsgNoPositions = 50007,    // " Brak pozycji !"
  kMsgFillNumber = 20186,     // "Wypełnij numer dokumentu."
  kMsgDateTo = 2860,          // "Błąd daty 'DO'."
  kMsgNewDate = 2861,         // "Błąd nowej daty wystawienia."
  kMsgCopied = 2862,          // "Skopiowano %i dokumentów."
  kMsgCopyFailed = 2863,      // "Kopiowanie zakończone błędnie."
  kMsgEmptyDocument = 2864,   // "Dokument %s z %s nie ma pozycji."
  kMsgNothingCopied = 2865,   // "Nie skopiowano żadnego dokumentu."
};

// The free-number tag of the sales tables (8, "STR(TYV,2,0)+UPPER(OSM)").
enum { kFreeNumberTag = 7 };
constexpr int kFreeNumberWidth = 40;
constexpr int kLastKind = kSaleFZ;
constexpr int kKindWidth = 26;

int Year() { return MainOptions.workingYear; }
int Register() { return SalesRegisterKind() == 2 ? 2 : 1; }
bool Standard() { return RegisterOptions.standardNumbering == 'T'; }
bool BlankDate(const char* date) { return !date || date[0] == '\0' || date[0] == ' '; }

DbfField* F(DbfTable* t, const char* name) { return d4field(t, name); }

// Sets a field to its empty value: 0 for a number, blanks otherwise.
void Clear(DbfTable* t, const char* name) {
  DbfField* f = F(t, name);
  if (!f) return;
  if (f4type(f) == 'N') f4assign_double(f, 0);
  else f4blank(f);
}
void SetText(DbfTable* t, const char* name, const char* text) {
  if (DbfField* f = F(t, name)) f4assign(f, text);
}

// The register's documents, positions and recipients of one year: the
// working year's own (the recipients opened for the copy when closed), or
// another year's opened for the copy, created when missing.
class YearTables {
 public:
  YearTables() = default;
  YearTables(const YearTables&) = delete;
  YearTables& operator=(const YearTables&) = delete;
  ~YearTables() { Close(); }

  // `create`: another year's missing tables are created (the copy);
  // without it only its documents table is opened, left closed when the
  // year has none yet (the window's proposal).
  int Open(int year, bool create) {
    Close();
    year_ = year;
    if (year == Year()) {
      docs_ = &SalesBinding;
      items_ = &SalesItemsBinding;
      if (!SalesRecipientsBinding.table) {
        if (OpenSalesRecipientsTable(0, 0, 1) != 0) return -1;
        ownRecipients_ = true;
      }
      recipients_ = &SalesRecipientsBinding;
      return SalesBinding.table && SalesItemsBinding.table ? 0 : -1;
    }
    const bool basic = Register() == 1;
    docs_ = &own_[0];
    items_ = &own_[1];
    recipients_ = &own_[2];
    const char* docsName = basic ? "Q5SPRZ  .DBF" : "Q5SPOM  .DBF";
    if (!create) return OpenCatalogueTable(docsName, year, kOpenNoCreate, docs_) < 0 ? -1 : 0;
    if (OpenCatalogueTable(docsName, year, 0, docs_) != 0 ||
        OpenCatalogueTable(basic ? "Q5SPRE  .DBF" : "Q5SPOE  .DBF", year, 0, items_) != 0 ||
        OpenCatalogueTable("Q5SPRO  .DBF", year, 0, recipients_) != 0)
      return -1;
    return 0;
  }
  void Close() {
    for (TableBinding& b : own_) {
      if (b.table) d4close(b.table);
      b = TableBinding{};
    }
    if (ownRecipients_ && SalesRecipientsBinding.table) {
      d4close(SalesRecipientsBinding.table);
      SalesRecipientsBinding.table = nullptr;
    }
    ownRecipients_ = false;
    docs_ = items_ = recipients_ = nullptr;
    year_ = 0;
  }
  int year() const { return year_; }
  TableBinding* docs() const { return docs_; }
  DbfTable* Docs() const { return docs_ ? docs_->table : nullptr; }
  DbfTable* Items() const { return items_ ? items_->table : nullptr; }
  DbfTable* Recipients() const { return recipients_ ? recipients_->table : nullptr; }

 private:
  TableBinding own_[3] = {};
  TableBinding* docs_ = nullptr;
  TableBinding* items_ = nullptr;
  TableBinding* recipients_ = nullptr;
  bool ownRecipients_ = false;
  int year_ = 0;
};

// What the window asks.
struct RangeRequest {
  int kind;
  char kindText[kKindWidth + 1];
  char from[9], to[9], date[9];
  char shownTo[9];  // the end of the period the new date was set from
  char freeBase[kFreeNumberWidth + 1];
  int32_t firstNumber;
};
RangeRequest g_request;
YearTables* g_target = nullptr;
int g_window = -1;

int DateYear(const char* date) { return BlankDate(date) ? Year() : c4atoi(date, 4); }

void ShowWindow() {
  if (g_window >= 0) EntryDisplayWindow(g_window);
}

// The kinds offered: the sales document kinds 1 to 11.
CodeList KindList() {
  static const char* list[kLastKind + 2] = {};
  if (!list[0])
    for (int k = 0; k <= kLastKind; ++k) list[k] = SalesKindNames[k];
  return list;
}

void SetKindText() {
  const char* name = KindList()[g_request.kind];
  std::snprintf(g_request.kindText, sizeof g_request.kindText, "%-*.*s", kKindWidth, kKindWidth,
                name && std::strlen(name) > 3 ? name + 3 : "");
}

// The first number proposed: the next one of the kind's numbering set in
// the target year's register.
void ProposeFirstNumber(bool kindChanged) {
  if (!Standard()) return;
  SalesEntry.kind = g_request.kind;
  SalesEntry.registerKind = Register();
  if (kindChanged) {
    MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(g_request.kind, Register()), 0,
                       DefaultNumberSuffix(g_request.kind, Register()));
    RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  }
  if (ProposeNextSalesNumber(0) != 0) SalesEntry.number.number = 1;
}

// The window numbers in the register of the new date's year.
int TargetYear(int year) {
  if (g_target->year() == year) return 0;
  SalesNumberingTable(nullptr);
  if (g_target->Open(year, false) != 0) return -1;
  SalesNumberingTable(g_target->docs());
  ProposeFirstNumber(false);
  return 0;
}

// ---- the window's fields ----------------------------------------------------------------------

bool EnterLike(int key) { return key == kKeyEnter || key == kKeyF4 || key == ' '; }

// The kind is picked from the list (Enter, F4 or the space bar).
int KindKeys(EntryField*, char* buffer, long) {
  const int key = g4char();
  if (!EnterLike(key)) return key >= 32 && key < 256 ? -1 : key;
  const int chosen = get_menu_function(" WYBIERZ ", KindList(), g_request.kind, -1, -1);
  if (chosen < 1 || chosen > kLastKind) return kKeyHome;
  g_request.kind = chosen;
  SetKindText();
  std::memcpy(buffer, g_request.kindText, kKindWidth);
  ProposeFirstNumber(true);
  ShowWindow();
  return kKeyEnter;
}

int FromCheck(EntryField* field) { return test_daty_niepustej(field); }

int ToCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  if (std::memcmp(g_request.to, g_request.from, 8) < 0) {
    Uwaga(MSGID(kMsgDateTo));
    return -1;
  }
  // A changed end of the period moves the new date 30 days past it.
  if (std::memcmp(g_request.shownTo, g_request.to, 8) != 0) {
    std::memcpy(g_request.shownTo, g_request.to, 9);
    date4assign(g_request.date, date4long(g_request.to) + 30);
    g_request.date[8] = '\0';
    TargetYear(DateYear(g_request.date));
    ShowWindow();
  }
  return 0;
}

int NewDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  if (std::memcmp(g_request.date, g_request.to, 8) <= 0) {
    Uwaga(MSGID(kMsgNewDate));
    return -1;
  }
  TargetYear(DateYear(g_request.date));
  ShowWindow();
  return 0;
}

// The shared number routines, the window shown again after them (the
// number proposed for a changed prefix).
int PrefixKeys(EntryField* f, char* buffer, long value) {
  const int key = PrefixFieldKeys(f, buffer, value);
  ShowWindow();
  return key;
}

// The checks of the accepted window: 0, or -1 after the message.
int CheckRequest() {
  if (BlankDate(g_request.from) || BlankDate(g_request.to) || BlankDate(g_request.date)) {
    Uwaga(MSGID(kMsgNewDate));
    return -1;
  }
  if (std::memcmp(g_request.to, g_request.from, 8) < 0) {
    Uwaga(MSGID(kMsgDateTo));
    return -1;
  }
  if (std::memcmp(g_request.date, g_request.to, 8) <= 0) {
    Uwaga(MSGID(kMsgNewDate));
    return -1;
  }
  if (TargetYear(DateYear(g_request.date)) != 0) return -1;
  if (!Standard()) {
    if (BufferIsEmpty(g_request.freeBase, kFreeNumberWidth)) {
      Uwaga(MSGID(kMsgFillNumber));
      return -1;
    }
    return 0;
  }
  if (RequireDocumentNumber() != 0) return -1;
  return CheckSalesNumberFree() == 0 ? 0 : -1;
}

// "KOPIOWANIE DOKUMENTÓW SPRZEDAŻY": 0 accepted, -1 given up.
int AskRange() {
  const int previous = w4select(-1);
  g_window = DefineWprowadzWindow(11, 15, 8, 55, "KOPIOWANIE DOKUMENTÓW SPRZEDAŻY"_cp, nullptr, 0);
  if (g_window < 0) return -1;
  w4activate(g_window);
  w4(0, 1, "Typ dokumentu:");
  g4(0, 26, g_request.kindText);
  g4width(kKindWidth, kKindWidth);
  g4call(KindKeys, 0);
  w4(1, 1, "Data wystawienia od:");
  g4date(1, 26, g_request.from);
  g4picture("DD-MM/YY");
  g4valid(FromCheck);
  w4(2, 1, "Data wystawienia do:");
  g4date(2, 26, g_request.to);
  g4picture("DD-MM/YY");
  g4valid(ToCheck);
  w4(3, 1, "Nowa data:");
  g4date(3, 26, g_request.date);
  g4picture("DD-MM/YY");
  g4valid(NewDateCheck);
  if (Standard()) {
    w4(4, 1, "Nr pierwszego dokumentu:     /     /");
    DefineNumberFields(4, 26, PrefixKeys);
  } else {
    w4(4, 1, "Nr pierwszego dokumentu:");
    g4(4, 26, g_request.freeBase);
    g4width(27, kFreeNumberWidth);
  }
  int result = -1;
  for (;;) {
    const int key = g4read();
    if (key != kKeyEnter && key != kKeyF2) break;
    if (CheckRequest() != 0) continue;
    result = 0;
    break;
  }
  w4deactivate(g_window);
  w4close(g_window);
  g_window = -1;
  w4select(previous);
  return result;
}

// ---- the copy ------------------------------------------------------------------------------------

// The numbers of the copies: standard ones never below the next number of
// the target register's numbering set, free texts "<base>_001" on, each
// moved past those the target register holds.  Taken under the locks.
class CopyNumbers {
 public:
  CopyNumbers(const TableBinding* target, int kind, const char* base, int32_t first)
      : target_(target), kind_(kind), next_(first) {
    const std::string stripped = StripBlanksDashes(base ? base : "");
    base_ = stripped;
  }
  // The next copy's number into the record buffer of the target's
  // document and the shared fields for its positions.  0 or -1.
  int Next() {
    if (Standard()) {
      if (ProposeNextSalesNumber(0) != 0) return -1;
      next_ = std::max(next_, SalesEntry.number.number);
      MakeDocumentNumber(&number_, SalesEntry.number.prefix, next_, SalesEntry.number.suffix);
      SalesEntry.number.number = next_++;
      return 0;
    }
    do {
      free_ = Compose(++sequence_);
    } while (FreeTaken(free_));
    return free_.empty() ? -1 : 0;
  }
  // Writes the number into a document or a position (RE1 for a position).
  void Store(DbfTable* t, bool position) const {
    if (Standard()) {
      StoreDocumentNumber(F(t, "PRE"), F(t, "NRV"), F(t, "POS"), &number_);
      Clear(t, position ? "RE1" : "OSM");
      if (!position) SetText(t, "RE4", "T");
      return;
    }
    for (const char* name : {"PRE", "NRV", "POS"}) Clear(t, name);
    SetText(t, position ? "RE1" : "OSM", free_.c_str());
    if (!position) SetText(t, "RE4", "N");
  }

 private:
  // "<base>_<nnn>" cut to the field: the base gives way to the sequence.
  std::string Compose(int sequence) const {
    char tail[16];
    std::snprintf(tail, sizeof tail, "_%03i", sequence);
    const std::size_t room = kFreeNumberWidth - std::strlen(tail);
    return base_.substr(0, std::min(room, base_.size())) + tail;
  }
  bool FreeTaken(const std::string& number) const {
    DbfTable* t = target_->table;
    DbfTag* tag = target_->tags[kFreeNumberTag];
    if (!t || !tag) return false;
    char kind[8];
    std::snprintf(kind, sizeof kind, "%2i", kind_);
    std::string padded = number;
    padded.resize(kFreeNumberWidth, ' ');
    const std::string key = std::string(kind, 2) + QuickStr(padded.c_str(), kFreeNumberWidth, kQsUpper);
    DbfTag* saved = d4tag_selected(t);
    d4tag_select(t, tag);
    const bool found = d4seek_n(t, key.c_str(), static_cast<int>(key.size())) == 0;
    d4tag_select(t, saved);
    return found;
  }

  const TableBinding* target_;
  int kind_;
  int32_t next_;
  int sequence_ = 0;
  std::string base_, free_;
  DocumentNumber number_{};
};

// Locks the tables in the order given (a table named twice once); true
// when all are locked, else none stays locked.
class Locks {
 public:
  bool Take(std::initializer_list<DbfTable*> tables) {
    for (DbfTable* t : tables) {
      if (!t || std::find(held_.begin(), held_.end(), t) != held_.end()) continue;
      if (set_lock(t, -1) != 0) {
        Release();
        return false;
      }
      held_.push_back(t);
    }
    return true;
  }
  void Release() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) d4unlock(*it);
    held_.clear();
  }
  ~Locks() { Release(); }

 private:
  std::vector<DbfTable*> held_;
};

// Takes back the rows appended after `count` (a failed copy).
void DropAppended(DbfTable* t, int32_t count) {
  if (!t) return;
  for (int32_t r = count + 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) continue;
    d4delete(t);
    d4write(t, r);
  }
  d4flush(t);
}

// The documents of the request into the work tables, in the browse's
// order: their count; -1 on a failure; -2 after a document without
// positions was named (nothing is copied then).
long ExportRange() {
  DbfTable* t = SalesTable();
  long count = 0;
  for (int move = d4top(t); move == 0 && !d4eof(t); move = d4skip(t, 1)) {
    if (SdInt(kSdTYV) != g_request.kind) continue;
    const char* issued = f4ptr(SalesDoc(kSdDAW));
    if (std::memcmp(issued, g_request.from, 8) < 0 || std::memcmp(issued, g_request.to, 8) > 0) continue;
    const int rc = CopySalesDocumentToWorkTables(1);
    if (rc < 0) return -1;
    if (rc == 1) {
      const std::string number = SalesDocumentNumberText();
      MessageWindow(kMwWarning, PrintfQStr(MSGID(kMsgEmptyDocument), number.c_str(), FldDateQStr(SalesDoc(kSdDAW))),
                    MSGID(kMsgNothingCopied), nullptr);
      return -2;
    }
    ++count;
  }
  for (DbfTable* w : {SalesExportBinding.table, SalesItemsExportBinding.table, SalesRecipientsExportBinding.table})
    if (w && d4flush(w) != 0) return -1;
  return count;
}

// The exported documents appended to the target register; the count, or
// -1 (the caller takes the appended rows back).
long PasteRange(const YearTables& target) {
  DbfTable* docs = target.Docs();
  DbfTable* items = target.Items();
  DbfTable* recipients = target.Recipients();
  DbfTable* work = SalesExportBinding.table;
  DbfTable* workItems = SalesItemsExportBinding.table;
  DbfTable* workRecipients = SalesRecipientsExportBinding.table;
  for (DbfTable* w : {work, workItems, workRecipients}) d4tag_select(w, nullptr);
  CopyNumbers numbers(target.docs(), g_request.kind, g_request.freeBase, g_request.firstNumber);
  const char* date = g_request.date;
  const long newDay = date4long(date);
  int itemMove = d4top(workItems);
  int recipientMove = d4top(workRecipients);
  long count = 0;
  for (int move = d4top(work); move == 0 && !d4eof(work); move = d4skip(work, 1)) {
    const long source = f4long(F(work, "REC"));
    const long oldDay = date4long(f4ptr(F(work, "DAW")));
    if (numbers.Next() != 0) return -1;
    const long record = d4reccount(docs) + 1;
    int rc = AppendRecordCopy(docs, work, [&] {
      f4assign_long(F(docs, "REC"), record);
      // The payment date keeps its distance from the issue date.
      DbfField* due = F(docs, "DPL");
      if (due && !BufferIsEmpty(f4ptr(due), 8) && oldDay > 0 && date4long(f4ptr(due)) > 0) {
        char moved[9];
        date4assign(moved, date4long(f4ptr(due)) + newDay - oldDay);
        moved[8] = '\0';
        f4assign(due, moved);
      }
      for (const char* name : {"DAW", "DAS", "DAV"}) SetText(docs, name, date);
      numbers.Store(docs, false);
      SetText(docs, "ZAP", "N");
      for (const char* name : {"NRZ", "DZM", "KZA", "OZA", "DDU", "TRK", "REK", "LPO", "DZA"}) Clear(docs, name);
      set_pass_inf(0, F(docs, "INF"));
    });
    for (; rc == 0 && itemMove == 0 && !d4eof(workItems) && f4long(F(workItems, "REK")) == source;
         itemMove = d4skip(workItems, 1)) {
      rc = AppendRecordCopy(items, workItems, [&] {
        f4assign_long(F(items, "REK"), record);
        f4assign_long(F(items, "REC"), d4reccount(items) + 1);
        numbers.Store(items, true);
        for (const char* name : {"DAW", "DAV"}) SetText(items, name, date);
        SetText(items, "STA", "N");
        set_pass_inf(0, F(items, "INF"));
      });
    }
    if (itemMove < 0) rc = -1;
    for (; rc == 0 && recipients && recipientMove == 0 && !d4eof(workRecipients) &&
           f4long(F(workRecipients, "REK")) == source;
         recipientMove = d4skip(workRecipients, 1)) {
      rc = AppendRecordCopy(recipients, workRecipients, [&] {
        f4assign_long(F(recipients, "SPR"), Register());
        f4assign_long(F(recipients, "REK"), record);
        f4assign_long(F(recipients, "REC"), d4reccount(recipients) + 1);
        set_pass_inf(0, F(recipients, "INF"));
      });
    }
    if (rc != 0 || move < 0) return -1;
    ++count;
  }
  for (DbfTable* t : {docs, items, recipients})
    if (t && d4flush(t) != 0) return -1;
  return count;
}

// The copy under the locks: the source register's documents table, the
// target register's documents, positions and recipients, the documents
// tables in the order of their years (as every station takes them).
void CopyRange(YearTables* target) {
  DbfTable* source = SalesTable();
  DbfTable* docs = target->Docs();
  const bool earlier = target->year() < Year();
  Locks locks;
  if (!locks.Take({earlier ? docs : source, earlier ? source : docs, target->Items(), target->Recipients()})) return;
  if (CreateSalesWorkTables(1) != 0) {
    Uwaga(MSGID(kMsgCopyFailed));
    return;
  }
  const long exported = ExportRange();
  long copied = -1;
  if (exported > 0) {
    const int32_t counts[3] = {d4reccount(docs), d4reccount(target->Items()),
                               target->Recipients() ? d4reccount(target->Recipients()) : 0};
    copied = PasteRange(*target);
    if (copied < 0) {
      DropAppended(docs, counts[0]);
      DropAppended(target->Items(), counts[1]);
      DropAppended(target->Recipients(), counts[2]);
    }
  }
  CloseSalesWorkTables();
  locks.Release();
  if (exported == 0) Uwaga(MSGID(kMsgNoPositions));
  else if (exported == -1 || (exported > 0 && copied < 0)) Uwaga(MSGID(kMsgCopyFailed));
  else if (copied >= 0) Informacja(PrintfQStr(MSGID(kMsgCopied), static_cast<int>(copied)));
}

}  // namespace

int CopySalesDocuments(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalesTable();
  if (!b || !t || !SalesItemsBinding.table) return 0;
  const int32_t pointed = !b->empty && !d4eof(t) ? d4recno(t) : 0;
  g_request = RangeRequest{};
  g_request.kind = kSaleFV;
  SetKindText();
  std::memcpy(g_request.from, get_cur_das(0), 8);
  std::memcpy(g_request.to, g_request.from, 9);
  std::memcpy(g_request.shownTo, g_request.to, 9);
  date4assign(g_request.date, date4long(g_request.from) + 30);
  g_request.date[8] = '\0';
  std::memset(g_request.freeBase, ' ', kFreeNumberWidth);
  SalesEntry = SalesEntryState{};
  YearTables target;
  g_target = &target;
  SalesEntry.kind = g_request.kind;
  SalesEntry.registerKind = Register();
  MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(g_request.kind, Register()), 0,
                     DefaultNumberSuffix(g_request.kind, Register()));
  RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  if (TargetYear(DateYear(g_request.date)) == 0 && AskRange() == 0 && ConfirmExchangeStart()) {
    g_request.firstNumber = SalesEntry.number.number;
    // The export reads the working year's recipients whatever the target.
    // Another year's tables are opened whole (created when missing) for the
    // copy itself.
    YearTables source;
    if (target.year() == Year() || (source.Open(Year(), true) == 0 && target.Open(target.year(), true) == 0)) {
      SalesNumberingTable(target.docs());
      CopyRange(&target);
    }
  }
  SalesNumberingTable(nullptr);
  g_target = nullptr;
  target.Close();
  return RedrawSalesBrowse(pointed);
}
