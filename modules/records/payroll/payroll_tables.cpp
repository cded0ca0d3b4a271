// The payroll tables' seeks, the PIT-4R advances table and the payee fill
// (see payroll_tables.h).
#include "modules/records/payroll/payroll_tables.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/decl/payments/payment_orders.h"
#include "common/formatters.h"
#include "common/tables/special.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/station.h"
#include "env/text/qstr.h"

TableBinding Pit4AdvancesBinding, SalaryWorkBinding, SalaryExportBinding, ComponentExportBinding;

namespace {

// The key of right-aligned numbers of the given widths.
std::string NumberKey(std::initializer_list<std::pair<long, int>> parts) {
  std::string key;
  char piece[16];
  for (const auto& [value, width] : parts) {
    std::snprintf(piece, sizeof piece, "%*ld", width, value);
    key += piece;
  }
  return key;
}

int SeekOn(TableBinding* b, int tag, const std::string& key) {
  if (!b->table || !b->tags[tag - 1]) return -1;
  d4tag_select(b->table, b->tags[tag - 1]);
  return d4seek_n(b->table, key.c_str(), static_cast<int>(key.size()));
}

const TableSource kPit4Advances = {
    .files = {"Q5PZAL  .DBF"},
    .folder = kFolderFirm,
    .fieldCount = 32,
    .fields = "MIE N 2, P01 N 4, Z01 N 7, Z02 N 7, P0R N 4, Z0R N 7, RWY N 7, RZA N 7, O01 N 7, D01 N 7, "
              "D02 N 7, O02 N 7, O03 N 7, O04 N 7, D03 N 7, D04 N 7, O05 N 7, D05 N 7, ZAP N 7, WYN N 7, "
              "KZA N 7, KOR C 1, KW1-KW5 C 70, INF C 32, REZ C 40, REN N 7, RE1 N 7, RE2 N 7",
    .boundFields = 30};

// A work table of the salary or components layout under the station's own
// name (the station code before the extension), made (or opened) and
// checked to hold the fields its users read by name: a station never
// empties the table another station is filling or reading.
int OpenPayrollWorkTable(const char* layout, const char* name, int create, TableBinding* b,
                         std::initializer_list<const char*> fields) {
  std::string own(name);
  own.insert(own.rfind('.'), EnvStationCode());
  if (OpenWorkTableAs(layout, own.c_str(), create, b) != 0 || !b->table) return -1;
  for (const char* f : fields)
    if (!BoundField(b, f)) {
      d4close(b->table);
      b->table = nullptr;
      return -1;
    }
  return 0;
}

DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }

}  // namespace

int SeekAbsenceByEmployeeMonth(long employee, int month) {
  return SeekOn(&AbsencesBinding, 1, NumberKey({{employee, 5}, {month, 2}}));
}
int SeekSalaryByEmployeeMonth(long employee, int month) {
  return SeekOn(&SalariesBinding, 1, NumberKey({{employee, 5}, {month, 2}}));
}
int SeekSalaryByMonth(int month) { return SeekOn(&SalariesBinding, 3, NumberKey({{month, 2}})); }
int SeekSalaryByEmployee(long employee) { return SeekOn(&SalariesBinding, 1, NumberKey({{employee, 5}})); }
int SeekComponentsByEmployeeMonth(long employee, int month) {
  return SeekOn(&SalaryComponentsBinding, 2, NumberKey({{employee, 5}, {month, 2}}));
}
int SeekComponentsByList(long employee, int month, int list) {
  return SeekOn(&SalaryComponentsBinding, 2, NumberKey({{employee, 5}, {month, 2}, {list, 2}}));
}
int SeekComponentsBySalaryRow(long row) { return SeekOn(&SalaryComponentsBinding, 1, NumberKey({{row, 5}})); }
int SeekAverageByEmployeeMonth(long employee, int year, int month) {
  return SeekOn(&PayAveragesBinding, 1, NumberKey({{employee, 5}, {year, 4}, {month, 2}}));
}
int SeekContractByEmployeeMonth(long employee, int month) {
  return SeekOn(&ContractsBinding, 1, NumberKey({{employee, 5}, {month, 2}}));
}
int SeekContractByEmployee(long employee) { return SeekOn(&ContractsBinding, 1, NumberKey({{employee, 5}})); }
int SeekZusSettlementByMonth(int month) { return SeekOn(&ZusDeclarationsBinding, 1, NumberKey({{month, 2}})); }

int OpenPit4AdvancesTable() {
  if (OpenDeclTable(kPit4Advances, kPit4Advances.files[0], EnvCurrent()->workingYear, 0, &Pit4AdvancesBinding,
                    false) != 0 ||
      !Pit4AdvancesBinding.table)
    return -1;
  if (!BoundField(&Pit4AdvancesBinding, "REN")) return -1;
  SeedTwelveMonths(Pit4AdvancesBinding.table, BoundField(&Pit4AdvancesBinding, "MIE"));
  return 0;
}

int CreateSalaryWorkTable() {
  return OpenPayrollWorkTable("Q5PENS  .DBF", "Q5PETM  .DBF", 1, &SalaryWorkBinding,
                              {"MIE", "NRL", "BRP", "KEU", "KUZ", "POP", "DOP", "ZAZ", "PFE", "POD", "ODL", "KZU",
                               "NPO", "WYP", "SCO", "PZW", "KRP"});
}

int OpenSalaryExportTable(int create) {
  return OpenPayrollWorkTable("Q5PENS  .DBF", "Q5PENSEX.DBF", create, &SalaryExportBinding, {"REC"});
}

int OpenComponentExportTable(int create) {
  return OpenPayrollWorkTable("Q5PESK  .DBF", "Q5PESKEX.DBF", create, &ComponentExportBinding,
                              {"REK", "ZUS", "POD", "KWO", "KGS"});
}

int FillPayeeFromEmployee() {
  for (const char* f : {"NO1", "NO2", "AO1", "AO2", "BAO", "KNO", "KOO"})
    if (DbfField* field = O(f)) f4assign(field, "");
  f4assign(O("NO1"), FldQStr(E("NAZ"), kQsTrimRight));
  f4assign(O("NO2"), FldQStr(E("IM1"), kQsTrimRight));
  const std::string line = JoinNameAddress(nullptr, E("POC"), E("MIA"), E("ULI"), E("NRD"), E("NRM"));
  const std::string postal = JoinNameAddress(E("KOD"), E("POC"), E("MIA"), nullptr, nullptr, nullptr);
  if (line.size() > f4len(O("AO1"))) {
    WrapOverTwoFields(line + " " + postal, O("AO1"), O("AO2"));
  } else {
    f4assign(O("AO1"), line.c_str());
    f4assign(O("AO2"), postal.c_str());
  }
  f4assign(O("BAO"), FldQStr(E("BAN"), kQsTrimRight));
  f4assign(O("KNO"), FldQStr(E("KON"), kQsTrimRight));
  f4assign(O("KOO"), LongQStr(d4recno(EmployeesBinding.table), 21));
  f4assign_long(O("SOO"), 4);
  return RefreshPaymentOrder();
}

YearTableUse::YearTableUse(TableBinding* binding, const std::function<int()>& open)
    : binding_(binding), saved_(*binding) {
  *binding_ = TableBinding{};
  ok_ = open() == 0 && binding_->table;
}

YearTableUse::~YearTableUse() {
  if (binding_->table) d4close(binding_->table);
  *binding_ = saved_;
}

// ---- the person's number ----------------------------------------------------------

long PersonNumber() {
  DbfTable* p = EmployeesBinding.table;
  if (!p || d4eof(p) || d4recno(p) < 1 || d4recno(p) > d4reccount(p)) return 0;
  const long rek = f4long(E("REK"));
  return rek > 0 ? rek : d4recno(p);
}

int GoToPerson(long number) {
  DbfTable* p = EmployeesBinding.table;
  if (!p) return -1;
  if (number >= 1 && number <= d4reccount(p)) {
    // The card already current is not read again (its buffer kept); a
    // blanked buffer is read again.
    if (d4recno(p) == number && !d4eof(p) && f4long(E("REK")) == number) return 0;
    if (d4go(p, number) != 0) return -1;
    const long rek = f4long(E("REK"));
    if (rek == number || rek == 0) return 0;
  }
  // Older data whose numbers were never aligned: the card of that REK.
  if (number >= 1 && EmployeesBinding.tags[1]) {
    DbfTag* tag = d4tag_selected(p);
    d4tag_select(p, EmployeesBinding.tags[1]);
    const int rc = d4seek_double(p, static_cast<double>(number));
    d4tag_select(p, tag);
    if (rc < 0) return -1;
    if (rc == 0) return 0;
  }
  // No such person: a blank card, never written back over another one.
  d4blank(p);
  d4changed(p, 0);
  return 1;
}

std::vector<std::string> YearFilesOf(const char* stem) {
  std::vector<std::string> found;
  const std::size_t n = std::strlen(stem);
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(".", ec)) {
    const std::string name = e.path().filename().string();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() != n + 6 || upper.compare(0, n, stem) != 0 || upper.compare(n + 2, 4, ".DBF") != 0) continue;
    if (!std::isdigit(static_cast<unsigned char>(upper[n])) || !std::isdigit(static_cast<unsigned char>(upper[n + 1])))
      continue;
    found.push_back(name);
  }
  return found;
}

namespace {

// A table of the firm folder opened on its own handle (with its index, so
// that the keys follow the changes) and held whole while the object lives.
class HeldTable {
 public:
  explicit HeldTable(const std::string& file) {
    EngineSettings* s = &EnvCurrent()->engineSettings;
    table_ = d4open(s, file.c_str());
    if (!table_) {
      s->errorCode = 0;
      return;
    }
    held_ = set_lock(table_, -1) == 0;
  }
  ~HeldTable() {
    if (!table_) return;
    d4unlock(table_);
    d4close(table_);
  }
  HeldTable(const HeldTable&) = delete;
  HeldTable& operator=(const HeldTable&) = delete;
  DbfTable* table() const { return table_; }
  bool held() const { return held_; }

 private:
  DbfTable* table_ = nullptr;
  bool held_ = false;
};

// The tables whose rows the landed lists, components, absences and
// averages linked to a person by his record number, with the field.
struct PersonLink {
  const char* stem;
  bool yearly;
  const char* field;
};
constexpr PersonLink kLinksByRecord[] = {
    {"Q5PENS", true, "KOD"}, {"Q5PESK", true, "KOD"}, {"Q5NIEO", true, "KOD"}, {"Q5SRDN", false, "KOD"}};

// The files of the firm folder holding such rows, with the field of each.
std::map<std::string, const char*> LinkedFiles() {
  std::map<std::string, const char*> found;
  std::error_code ec;
  for (const PersonLink& link : kLinksByRecord) {
    std::vector<std::string> files =
        link.yearly ? YearFilesOf(link.stem) : std::vector<std::string>{std::string(link.stem) + ".DBF"};
    for (const std::string& f : files)
      if (std::filesystem::exists(f, ec)) found[f] = link.field;
  }
  return found;
}

// The one-time move written down before its first change: the cards to
// mark and every row to move (its file, record, the number it holds and
// the one it takes).  A move cut short (a crash, a power cut) is finished
// from it at the next run: a row still holding its old number takes the
// new one, a row holding any other number is left (already moved, or
// changed since), so no row is ever moved twice.  Removed when all is done.
constexpr const char* kMoveJournal = "Q5PRAC.JRN";
constexpr const char* kMoveJournalNew = "Q5PRAC.JRT";
constexpr const char* kMoveJournalHead = "Q5PRAC person numbers 1";

struct RowMove {
  std::string file;
  int32_t record;
  long from;
  long to;
};
struct MoveJournal {
  std::vector<int32_t> cards;
  std::vector<RowMove> rows;
};

bool SyncFolder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Written whole to a new file, synced, then put in place (the journal is
// either absent or complete).
bool WriteMoveJournal(const MoveJournal& j) {
  FILE* f = std::fopen(kMoveJournalNew, "w");
  if (!f) return false;
  bool ok = std::fprintf(f, "%s\n", kMoveJournalHead) > 0;
  for (int32_t r : j.cards) ok = ok && std::fprintf(f, "card %ld\n", static_cast<long>(r)) > 0;
  for (const RowMove& m : j.rows)
    ok = ok && std::fprintf(f, "row %s %ld %ld %ld\n", m.file.c_str(), static_cast<long>(m.record), m.from, m.to) > 0;
  ok = ok && std::fprintf(f, "end\n") > 0 && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(kMoveJournalNew, kMoveJournal) == 0 && SyncFolder();
  if (!ok) std::remove(kMoveJournalNew);
  return ok;
}

// 0 no journal, 1 read into `j`, -1 a journal that cannot be read whole or
// names a file that holds no such rows (left in place: nothing is moved on
// a guess).
int ReadMoveJournal(const std::map<std::string, const char*>& files, MoveJournal* j) {
  std::error_code ec;
  if (!std::filesystem::exists(kMoveJournal, ec)) return 0;
  std::ifstream in(kMoveJournal);
  std::string line;
  if (!std::getline(in, line) || line != kMoveJournalHead) return -1;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "end") return 1;
    if (kind == "card") {
      long r = 0;
      if (!(words >> r) || r < 1) return -1;
      j->cards.push_back(static_cast<int32_t>(r));
    } else if (kind == "row") {
      RowMove m{};
      long record = 0;
      if (!(words >> m.file >> record >> m.from >> m.to) || record < 1 || !files.count(m.file)) return -1;
      m.record = static_cast<int32_t>(record);
      j->rows.push_back(m);
    } else {
      return -1;
    }
  }
  return -1;
}

}  // namespace

void (*AlignPersonNumbersRowMoved)(long moved) = nullptr;

int AlignPersonNumbers() {
  if (EmployeesBinding.table) return -1;
  std::error_code ec;
  if (!std::filesystem::exists("Q5PRAC.DBF", ec)) return 0;
  HeldTable persons("Q5PRAC.DBF");
  DbfTable* p = persons.table();
  if (!p) return 0;
  DbfField* rek = d4field(p, "REK");
  DbfField* linked = d4field(p, "RE2");
  if (!rek || !linked) return 0;
  const std::map<std::string, const char*> files = LinkedFiles();
  MoveJournal journal;
  const int found = ReadMoveJournal(files, &journal);
  if (found < 0) return -1;
  // The card's number of each record number that is not its card's
  // number, for the cards whose rows were never linked by it.
  std::map<long, long> renumbered;
  if (found == 0) {
    const int32_t count = d4reccount(p);
    for (int32_t r = 1; r <= count; ++r) {
      if (d4go(p, r) != 0) return -1;
      const long number = f4long(rek);
      if (number == r || f4double(linked) == kRowsByCardNumber) continue;
      journal.cards.push_back(r);
      if (number > 0) renumbered[r] = number;
    }
    if (journal.cards.empty()) return 0;
  }
  if (!persons.held()) return 1;
  // Every table the move changes is held whole before the first change.
  std::map<std::string, std::pair<std::unique_ptr<HeldTable>, DbfField*>> tables;
  if (found == 0 ? !renumbered.empty() : !journal.rows.empty()) {
    for (const auto& [file, name] : files) {
      auto t = std::make_unique<HeldTable>(file);
      if (!t->table()) continue;
      if (!t->held()) return 1;
      DbfField* field = d4field(t->table(), name);
      if (field) tables[file] = {std::move(t), field};
    }
  }
  if (found == 0) {
    // Every row holding such a record number is written down to take the
    // card's number.
    for (auto& [file, held] : tables) {
      DbfTable* t = held.first->table();
      const int32_t rows = d4reccount(t);
      for (int32_t r = 1; r <= rows; ++r) {
        if (d4go(t, r) != 0) return -1;
        const long from = f4long(held.second);
        const auto it = renumbered.find(from);
        if (it != renumbered.end()) journal.rows.push_back({file, r, from, it->second});
      }
    }
    if (!WriteMoveJournal(journal)) return -1;
  }
  long moved = 0;
  for (const RowMove& m : journal.rows) {
    const auto at = tables.find(m.file);
    if (at == tables.end()) continue;
    DbfTable* t = at->second.first->table();
    DbfField* field = at->second.second;
    if (m.record > d4reccount(t)) continue;
    if (d4go(t, m.record) != 0) return -1;
    if (f4long(field) != m.from) continue;
    f4assign_long(field, m.to);
    if (d4write(t, m.record) != 0) return -1;
    if (AlignPersonNumbersRowMoved) AlignPersonNumbersRowMoved(++moved);
  }
  for (auto& [file, held] : tables)
    if (d4flush(held.first->table()) != 0) return -1;
  // The cards are marked last: their rows now go by the card's number (a
  // card that never had one takes its record number).
  for (int32_t r : journal.cards) {
    if (r > d4reccount(p)) continue;
    if (d4go(p, r) != 0) return -1;
    if (f4double(linked) == kRowsByCardNumber) continue;
    if (f4long(rek) <= 0) f4assign_long(rek, r);
    f4assign_double(linked, kRowsByCardNumber);
    if (d4write(p, r) != 0) return -1;
  }
  if (d4flush(p) != 0) return -1;
  if (std::remove(kMoveJournal) != 0) return -1;
  SyncFolder();
  return 0;
}
