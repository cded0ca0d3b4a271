/*
 * Carries a firm's data between installations in packed files of DBF tables. The export copies the
 * taxpayer table and three dictionaries into exchange tables in the target folder and packs them
 * there. The import unpacks a chosen file in a scratch folder, moves the known tables into the
 * firm folder and merges them row by row. The tables are reached through global bindings, so a
 * step opens what it needs and closes it again, and the import then deletes the exchange files.
 * Documents are merged before dictionaries, and an imported document gets a new record number that
 * its dependent rows are rewritten to.
 */
#include "main/archives/exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/file_copy.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/compress.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/keys.h"

namespace fs = std::filesystem;

namespace {

enum : unsigned {
  kMsgStartOperation = 20050,
  kMsgExportFailed = 20089,
  kMsgImportFailed = 20106,
  kMsgAccountNames = 20130,
  kMsgOtherNip = 20132,
  kMsgOverwrite = 20043,
  kMsgNoSalesFiles = 82,
  kMsgOwnerDiffers = 83,
  kMsgNoOwner = 84,
  kMsgPressAnyKey = 50011,
};
// Handed to ChangeDir by the import's unpacking as well as by the export, despite the name.
constexpr unsigned kSiteExportFolder = 7127;

// The tables an exchange file may bring; nothing else is unpacked.
const char* const kExchangeTables[] = {"Q5PAWLEX", "Q5KONTEX", "Q5KHNTEX", "Q5OPISEX", "Q5SPEX  ", "Q5SPMX  ",
                                       "Q5ESEX  ", "Q5ESMX  ", "Q5SOEX  ", "Q5KASAEX", "Q5ROZLEX"};

// Field data has no terminator, so the length comes from f4len. A null field reads as empty text
// and therefore compares equal to a blank one.
std::string FieldText(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}
// Puts the two-digit year into the gap of two blanks: "Q5SPEX  " with 2024 gives "Q5SPEX24", and
// 2005 gives "05". A name without the gap, such as "Q5KASAEX", comes back unchanged.
std::string Yearly(const char* name, int year) {
  std::string n = name;
  if (std::size_t at = n.find("  "); at != std::string::npos) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", year % 100);
    n.replace(at, 2, digits);
  }
  return n;
}
// Clearing the pointer makes a second call harmless, so callers close unconditionally, even after
// an open that failed.
void Close(TableBinding& b) {
  if (b.table) d4close(b.table);
  b.table = nullptr;
}
// The working year, not the calendar year, picks the yearly tables and the file names on both
// sides.
int Year() { return MainOptions.workingYear; }

// ---- the export --------------------------------------------------------------------------

int CountRow(int row, const char* label, long count) {
  w4(row, 2, label);
  w4long(row, 22, count, 6);
  return 0;
}

// Copies every row not deleted of the open firm dictionary into its new
// exchange table; the count, or -1.
long ExportRows(TableBinding& firm, TableBinding& exchange, int row, const char* label) {
  CountRow(row, label, 0);
  long count = 0;
  for (int rc = d4top(firm.table); rc == 0; rc = d4skip(firm.table, 1)) {
    // Deleted rows remain in a DBF file until it is packed, so they have to be passed over here.
    if (d4deleted(firm.table)) continue;
    if (AppendCopy(exchange.table, firm.table) != 0) return -1;
    CountRow(row, label, ++count);
  }
  return count;
}

// The openers fill the bindings they are passed with. The result stays -1 when either table fails
// to open, and both are closed on every path. The 1 given to openExchange goes with a new table;
// the import passes 0 for one that exists.
long ExportDictionary(int (*openFirm)(int), TableBinding& firm, int (*openExchange)(const char*, int, const char*),
                      TableBinding& exchange, const char* exchangeName, const char* folder, int row, const char* label) {
  long result = -1;
  if (openFirm(0) == 0 && openExchange(exchangeName, 1, folder) == 0) result = ExportRows(firm, exchange, row, label);
  Close(exchange);
  Close(firm);
  return result;
}

// Keeps a typed name from leading out of the target folder: separators, colons and pairs of dots
// become underscores, so "a/../b" turns into "a____b". A single dot stays.
std::string SafeName(std::string name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') name[i] = '_';
    if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') name[i] = name[i + 1] = '_';
  }
  return name;
}

void WaitForKey() {
  WaitFor(0, 10000);
  // The key is taken out of the input so that the next dialog does not receive it.
  if (KeyPressed()) g4char();
}

// A 25-row desktop and 11 rows put the window at row 7. A negative result means there is no
// window; callers test for that before closing it.
int CentredWindow(int rows, int cols, const char* title) {
  int w = DefinePopupWindow((Desktop.rows - rows) / 2, (Desktop.columns - cols) / 2, rows, cols, title);
  if (w >= 0) w4activate(w);
  return w;
}

// The dialog state that ExportNameChanged works on. ExportFirmData sets both pointers before the
// dialog runs and clears them afterwards.
ExportSettings* g_export = nullptr;
WigetDefinition* g_fileControl = nullptr;
int ExportNameChanged(WigetEvent* event, WigetDefinition*, int32_t) {
  if (!g_export || (event->code != kWeStored && event->code != kWeChanged)) return 0;
  if (event->text) {
    // The text is taken by its length, with a negative length read as empty. The format then pads
    // or cuts it to exactly 35 characters, which fills the name buffer up to its terminator.
    std::string typed(event->text, static_cast<std::size_t>(std::max(event->textLength, 0)));
    std::snprintf(g_export->name, sizeof g_export->name, "%-35.35s", typed.c_str());
  }
  ExportFileName(g_export);
  if (g_fileControl) WigetSetString(g_fileControl, g_export->fileName);
  return 0;
}

// ---- the import ----------------------------------------------------------------------------

// The exchange table names of the year (upper case, with ".DBF").
std::vector<std::string> ExchangeNames(int year) {
  // With 2024 the list holds "Q5SPEX24.DBF" beside the unchanged "Q5KASAEX.DBF". The import
  // compares these with upper-cased directory entries, so they must stay upper case.
  std::vector<std::string> names;
  for (const char* t : kExchangeTables) names.push_back(Yearly(t, year) + ".DBF");
  return names;
}

// Any answer but Esc counts as consent to overwrite.
bool Answered(const char* first, const std::string& original, const std::string& imported) {
  std::string a = PrintfQStr("oryginał: %s"_cp, original.c_str());
  std::string b = PrintfQStr("import:   %s", imported.c_str());
  return MessageWindow(kMwQuestion | kMwYesEsc, first, a.c_str(), b.c_str(), MSGID(kMsgOverwrite), nullptr) != kKeyEsc;
}

// Describes one dictionary, so that a single merge routine serves all three. Each opener must
// belong to the binding next to it, and `seek` must position the firm's table, because the found
// row is read and overwritten through that binding.
struct Dictionary {
  int (*openFirm)(int);
  TableBinding* firm;
  int (*openExchange)(const char*, int, const char*);
  TableBinding* exchange;
  const char* exchangeName;
  const char* label;
  const char* keyField;
  const char* compareField;  // null: a found row stays as it is
  unsigned question;
  int (*seek)(const char*);
};

// Selects the tag itself, so the caller need not care which one is active. The code is upper-cased
// first, and codes differing only in case therefore lead to the same seek.
int SeekContractorCode(const char* code) {
  TableBinding& b = ContractorsBinding;
  d4tag_select(b.table, b.tags[1]);
  std::string key = QuickStr(code, -1, kQsUpper);
  return d4seek_n(b.table, key.data(), static_cast<int>(key.size()));
}
int SeekAccount(const char* number) { return SeekAccountByNumber(number); }
int SeekDescription(const char* code) { return SeekEventDescriptionByCode(code); }

// Appends the exchange rows whose key the firm lacks. For a key it has, the row is replaced only
// if the compare field differs and the user agrees. `changed` may be null only together with
// `compareField`, because the count after an overwrite is not guarded.
void ImportDictionary(const Dictionary& d, int row, long* added, long* changed) {
  w4(row, 2, d.label);
  *added = 0;
  if (changed) *changed = 0;
  if (d.openFirm(0) == 0 && d.openExchange(d.exchangeName, 0, nullptr) == 0) {
    DbfTable* in = d.exchange->table;
    DbfTable* firm = d.firm->table;
    for (int rc = d4top(in); rc == 0; rc = d4skip(in, 1)) {
      if (d4deleted(in)) continue;
      DbfField* key = BoundField(d.exchange, d.keyField);
      // The key keeps its full field width, trailing blanks included.
      std::string raw(f4ptr(key), f4len(key));
      if (d.seek(raw.c_str()) != 0) {
        if (AppendCopy(firm, in) == 0) ++*added;
      } else if (d.compareField) {
        // The successful seek left the firm's table on the matching row; that is the row compared
        // here and overwritten below.
        DbfField* mine = BoundField(d.firm, d.compareField);
        DbfField* theirs = BoundField(d.exchange, d.compareField);
        bool nip = std::strcmp(d.compareField, "NIP") == 0;
        // A NIP is compared by what NipDigits returns, while the question still shows both fields
        // as they are stored.
        std::string a = nip ? std::string(NipDigits(mine)) : FieldText(mine);
        std::string b = nip ? std::string(NipDigits(theirs)) : FieldText(theirs);
        // The order matters: the user is asked only about real differences, and a row counts as
        // changed only once it is written.
        if (a != b && Answered(MSGID(d.question), FieldText(mine), FieldText(theirs)) && OverwriteCopy(firm, in) == 0)
          ++*changed;
      }
      w4long(row, 25, *added, 6);
      if (changed) w4long(row, 38, *changed, 6);
    }
  }
  Close(*d.exchange);
  Close(*d.firm);
  // If it stayed, a later import whose file brings no such table would merge this one again.
  DeleteTableFiles(d.exchangeName);
}

// Seeks a document of the register by the exchange document's key.
int SeekDocument(int reg, TableBinding& docs) {
  auto f = [&](const char* n) { return BoundField(&SalesExportBinding, n); };
  // The seek functions take no table argument. For register 2 its binding therefore stands in for
  // SalesBinding during the seek and has to be put back before returning.
  TableBinding saved = SalesBinding;
  if (reg == 2) SalesBinding = docs;
  // An 'N' in RE4 selects the key without NRV, PRE and POS.
  int rc = f4char(f("RE4")) == 'N' ? SeekSalesDocumentShortKey(f("DAW"), f("TYV"), f("OSM"))
                                   : SeekSalesDocumentFullKey(f("DAW"), f("TYV"), f("NRV"), f("PRE"), f("POS"), f("OSM"));
  if (reg == 2) SalesBinding = saved;
  return rc;
}

// A table that lacks the field is left as it is.
void SetLong(TableBinding& b, const char* name, long value) {
  if (DbfField* f = BoundField(&b, name)) f4assign_long(f, value);
}

// Merges one register, 1 for the main and 2 for the auxiliary one. Each new document is appended
// under a fresh number, and its items, recipient, cash rows and settlements follow with their REK
// set to that number. The tables for the last three must already be opened by RunSalesImport; a
// part whose table is not open is passed over.
void MergeSalesRegister(ImportCounters* c, int reg, int row) {
  const int year = Year();
  const int kind = reg == 1 ? 0 : 1;
  TableBinding& docs = reg == 1 ? SalesBinding : SecondSalesBinding;
  TableBinding& items = reg == 1 ? SalesItemsBinding : SecondSalesItemsBinding;
  if (OpenSalesItemsTable(year, 0, kind) != 0 || OpenSalesTable(year, 0, kind) != 0) return;
  if (!docs.table || !items.table) return;
  // Both tables must be locked before any row is added: the new document numbers are worked out
  // from the row count, and an append from another station in between would claim the same number.
  // Esc gives up on this register.
  while (d4lock_file(docs.table) != 0 || d4lock_file(items.table) != 0) {
    if (KeyPressed() && g4char() == kKeyEsc) return;
  }
  const std::string docsName = Yearly(reg == 1 ? "Q5SPEX  .DBF" : "Q5SPMX  .DBF", year);
  const std::string itemsName = Yearly(reg == 1 ? "Q5ESEX  .DBF" : "Q5ESMX  .DBF", year);
  if (OpenSalesItemsExportTable(itemsName.c_str(), 0, nullptr, year) == 0 &&
      OpenSalesExportTable(docsName.c_str(), 0, nullptr, year) == 0) {
    DbfTable* in = SalesExportBinding.table;
    long& counter = reg == 1 ? c->mainDocuments : c->auxiliaryDocuments;
    const int settlementKind = reg == 1 ? kSettlementSales : kSettlementAuxiliarySales;
    for (int rc = d4top(in); rc == 0; rc = d4skip(in, 1)) {
      if (d4deleted(in)) continue;
      // A document with the same key and the same NIP is already here, so it is skipped along with
      // its dependent rows. That lets the same file be imported twice without doubling anything.
      // The same key with a different NIP is still added as a document of its own.
      if (SeekDocument(reg, docs) == 0 &&
          std::string(NipDigits(BoundField(&docs, "NIP"))) == NipDigits(BoundField(&SalesExportBinding, "NIP")))
        continue;
      // The number the document had at the sender; its dependent rows in the exchange tables refer
      // to it.
      const long link = f4long(BoundField(&SalesExportBinding, "REC"));
      // The position the append will give the row. With 120 records, deleted ones included, the
      // document becomes 121, and items that pointed to 7 at the sender are rewritten to 121. It
      // must be read before the append.
      const long number = d4reccount(docs.table) + 1;
      // Without its document no dependent row may be written, so a failed append ends the merge of
      // this register.
      if (AppendCopy(docs.table, in) != 0) break;
      d4go(docs.table, d4recno(docs.table));
      // The copied row still carries the sender's REC, hence this second write.
      SetLong(docs, "REC", number);
      d4write(docs.table, d4recno(docs.table));
      ++counter;
      // Its positions, recipient, cash rows and settlements.
      for (int r = SeekSalesItemsExportByDocument(link); r == 0; r = d4skip(SalesItemsExportBinding.table, 1)) {
        // The walk starts at the first matching item and follows the index, so the first row with
        // another REK ends the document.
        if (f4long(BoundField(&SalesItemsExportBinding, "REK")) != link) break;
        if (AppendCopy(items.table, SalesItemsExportBinding.table) == 0) {
          SetLong(items, "REK", number);
          d4write(items.table, d4recno(items.table));
        }
      }
      // One seek and no loop: at most one recipient row is taken per document.
      if (SalesRecipientsBinding.table && SeekSalesRecipientExport(reg, link) == 0 &&
          AppendCopy(SalesRecipientsBinding.table, SalesRecipientsExportBinding.table) == 0) {
        SetLong(SalesRecipientsBinding, "REK", number);
        d4write(SalesRecipientsBinding.table, d4recno(SalesRecipientsBinding.table));
        ++c->recipients;
      }
      // Cash rows and settlements are handled alike: a source, a target, a test for the source's
      // current row and the counter to raise.
      struct Linked {
        TableBinding* from;
        TableBinding* to;
        int (*matches)(int, int, long);
        long* counter;
      } linked[] = {{&CashBookExportBinding, &CashBookBinding, CashBookExportRowMatches, &c->cashRows},
                    {&SettlementsExportBinding, &SettlementsBinding, SettlementsExportRowMatches, &c->settlements}};
      for (const Linked& l : linked) {
        // The exchange tables for these are opened without checking the result, so either side may
        // be closed.
        if (!l.from->table || !l.to->table) continue;
        for (int r = d4top(l.from->table); r == 0; r = d4skip(l.from->table, 1)) {
          // The test gets no table and judges the row the loop stands on. The link alone would not
          // do, since the same record number can occur in both registers; the settlement kind
          // tells them apart.
          if (!l.matches(settlementKind, year, link)) continue;
          if (AppendCopy(l.to->table, l.from->table) == 0) {
            SetLong(*l.to, "REK", number);
            d4write(l.to->table, d4recno(l.to->table));
            ++*l.counter;
          }
        }
      }
      // `row` is the heading line, so these five land beside the labels RunSalesImport drew.
      w4long(row + 1, 25, c->mainDocuments, 6);
      w4long(row + 2, 25, c->auxiliaryDocuments, 6);
      w4long(row + 3, 25, c->recipients, 6);
      w4long(row + 4, 25, c->cashRows, 6);
      w4long(row + 5, 25, c->settlements, 6);
    }
  }
  // The exchange tables are closed before their files are deleted, because an open file cannot be
  // removed on every platform.
  Close(SalesExportBinding);
  Close(SalesItemsExportBinding);
  DeleteTableFiles(docsName.c_str());
  DeleteTableFiles(itemsName.c_str());
  d4unlock(docs.table);
  d4unlock(items.table);
  Close(docs);
  Close(items);
}

// Blank means that all three identifying fields are empty; one filled field is enough to make it
// an owner.
bool TaxpayerBlank(TableBinding& b) {
  return FieldText(BoundField(&b, "NA1")).empty() && FieldText(BoundField(&b, "SKN")).empty() &&
         FieldText(BoundField(&b, "NIP")).empty();
}
// Compares the trimmed text of the current records, so both tables must stand on the taxpayer row.
bool SameOwner() {
  for (const char* n : {"NA1", "SKN", "NIP"})
    if (FieldText(BoundField(&TaxpayerBinding, n)) != FieldText(BoundField(&TaxpayerExportBinding, n))) return false;
  return true;
}

}  // namespace

// ---- file helpers ------------------------------------------------------------------------

void DeleteTableFiles(const char* name) {
  // Removes the table and the index next to it, "Q5KONTEX.DBF" and "Q5KONTEX.MDX". Errors are
  // dropped, so files that do not exist are no problem.
  std::string table = name;
  std::error_code ec;
  fs::remove(OsPath(table.c_str()), ec);
  std::size_t dot = table.rfind('.');
  std::string index = (dot == std::string::npos ? table : table.substr(0, dot)) + ".MDX";
  fs::remove(OsPath(index.c_str()), ec);
}

// Copies the raw record bytes, without matching fields by name. Equal width is the only check
// made, so both tables must have the same field layout.
int AppendCopy(DbfTable* target, DbfTable* source) {
  if (!target || !source || d4record_width(target) != d4record_width(source)) return -1;
  if (d4append_start(target, 0) != 0) return -1;
  std::memcpy(d4record(target), d4record(source), d4record_width(source));
  // The first byte of a DBF record is its deletion mark; a blank makes the new row a live one.
  d4record(target)[0] = ' ';
  return d4append(target) == 0 ? 0 : -1;
}

// The target must already stand on the row to replace. Copying starts after the first byte, so
// that row keeps its own deletion mark.
int OverwriteCopy(DbfTable* target, DbfTable* source) {
  if (!target || !source || d4record_width(target) != d4record_width(source)) return -1;
  std::memcpy(d4record(target) + 1, d4record(source) + 1, d4record_width(source) - 1);
  // The bytes were changed behind the field functions, so the record has to be marked as changed
  // by hand before it is written.
  d4changed(target, 1);
  return d4write(target, d4recno(target)) == 0 ? 0 : -1;
}

// ---- the export ----------------------------------------------------------------------------

void ExportFileName(ExportSettings* s) {
  char today[9] = {};
  TodayAsDateText(today);
  // The field is padded with blanks for the dialog, so it is trimmed before the name is built:
  // "Sklep/1" ends the file name as "_Sklep_1.EXP". At 35 characters the whole name takes 58 with
  // a four-digit year, which fits both the buffer and the 60-column control.
  std::string name = SafeName(Trim(std::string(s->name, strnlen(s->name, sizeof s->name))));
  std::snprintf(s->fileName, sizeof s->fileName, "QUIL_%i_%.8s_%s.EXP", Year(), today, name.c_str());
}

// Builds the four exchange tables in the target folder and packs them there. The first failure
// skips the remaining work, but the result is still shown and the former window selected again.
int RunFirmExport(const ExportSettings* s) {
  const std::string folder = Trim(std::string(s->folder, strnlen(s->folder, sizeof s->folder)));
  const std::string firm = WorkDirQStr();
  int previous = w4select(-1);
  int window = CentredWindow(11, 35, "EKSPORT DANYCH Z QUILLANERA");
  w4(1, 17, "ilość rekordów"_cp);
  bool ok = CopyFileBlocks(Join(firm, "Q5PAWL.DBF").c_str(), Join(folder, "Q5PAWLEX.DBF").c_str()) == 1;
  // The chain stops at the first dictionary that returns -1. An empty dictionary gives 0 and
  // counts as exported.
  if (ok)
    ok = ExportDictionary(OpenAccountsTable, AccountsBinding, OpenAccountsExportTable, AccountsExportBinding,
                          "Q5KONTEX.DBF", folder.c_str(), 2, "Konta") >= 0 &&
         ExportDictionary(OpenContractorsTable, ContractorsBinding, OpenContractorsExportTable,
                          ContractorsExportBinding, "Q5KHNTEX.DBF", folder.c_str(), 3, "Kontrahenci") >= 0 &&
         ExportDictionary(OpenEventDescriptionsTable, EventDescriptionsBinding, OpenEventDescriptionsExportTable,
                          EventDescriptionsExportBinding, "Q5OPISEX.DBF", folder.c_str(), 4, "Opisy zdarzeń"_cp) >= 0;
  w4(6, 2, "Kompresja danych");
  // The packing runs in the target folder; when it cannot be made current
  // nothing is packed, and that is a failed export.
  bool packed = false;
  if (ok) {
    DirRecord target{};
    // The current folder is shared by the whole program, so it is restored whether or not the
    // change succeeded.
    SaveDir();
    if (ChangeDir(TransDir(folder.c_str(), &target), kSiteExportFolder, 0) == 0) {
      // Both these names and the packed file's name carry no folder; they resolve only while the
      // target folder is current. The null ends the list.
      static const char* const kPacked[] = {"Q5PAWLEX.DBF", "Q5KONTEX.DBF", "Q5KHNTEX.DBF", "Q5OPISEX.DBF", nullptr};
      packed = Compress2(kPacked, s->fileName, 1) == 1;
    }
    RestoreDir();
  }
  w4(6, 25, packed ? "OK" : "BŁĄD"_cp);
  w4centre(8, EnvFindString(MSGID(kMsgPressAnyKey)));
  WaitForKey();
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return packed ? 0 : 1;
}

int ExportFirmData() {
  if (OpenTaxpayerTable() != 0) return 0;
  ExportSettings s{};
  // The suggested name is SKN, or NA1 when that is blank.
  std::string name = FieldText(BoundField(&TaxpayerBinding, "SKN"));
  if (name.empty()) name = FieldText(BoundField(&TaxpayerBinding, "NA1"));
  std::snprintf(s.name, sizeof s.name, "%-35.35s", name.c_str());
  char root[300];
  JoinDriveDir(&EnvCurrent()->dataRootDir, root, sizeof root);
  std::snprintf(s.folder, sizeof s.folder, "%-50.50s", root);
  ExportFileName(&s);
  g_export = &s;
  WigetDefinition controls[8];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(0, 1, "nazwa pliku.", 0, kWigetLabel);
  DefineWigetEx(2, 1, "katalog.....", 0, kWigetLabel);
  WigetDefinition* nameControl = DefineWigetEx(0, 14, s.name, 35, kWigetText);
  if (nameControl) nameControl->routine = ExportNameChanged;
  g_fileControl = DefineWigetEx(1, 14, s.fileName, 60, kWigetText | kWigetReadOnly);
  DefineWigetEx(2, 14, s.folder, 50, kWigetText);
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(12, 2, 5, 76, "Eksport", controls, 0);
  // A window that could not be made counts as cancelled, so nothing is exported.
  int key = window >= 0 ? ActivateWindow(window, nameControl, nullptr, kDlgNoQuestions) : kDlgCancelled;
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  if ((key == kDlgAccepted || key == kKeyEnter) && Pytanie(MSGID(kMsgStartOperation)) != kKeyEsc) {
    // Built once more from the final name, so it is right even if no event followed the last edit.
    ExportFileName(&s);
    if (RunFirmExport(&s) != 0) Alarm(MSGID(kMsgExportFailed));
  }
  FreeWigets(controls);
  // Both pointers lead to locals of this function and would dangle after it returns.
  g_export = nullptr;
  g_fileControl = nullptr;
  Close(TaxpayerBinding);
  return 0;
}

// ---- the import ----------------------------------------------------------------------------

int ImportSalesFile(const char* path, ImportCounters* counters) {
  const std::string firm = WorkDirQStr();
  // The file is unpacked into a folder of its own; only the exchange
  // tables move on into the firm folder, so that no other table of the firm
  // is ever replaced by what the file holds.
  std::string scratch = Join(firm, "IMPORT.$$$");
  std::error_code ec;
  // Clears what an interrupted import may have left. create_directory returns false for a folder
  // that exists, so leftovers that cannot be removed stop the import instead of mixing with the
  // new files.
  fs::remove_all(OsPath(scratch.c_str()), ec);
  if (!fs::create_directory(OsPath(scratch.c_str()), ec)) return -1;
  DirRecord rec{};
  SaveDir();
  // Unpacking is tried only once the scratch folder is current; otherwise the files would land in
  // whatever folder was current before.
  bool unpacked = ChangeDir(TransDir(scratch.c_str(), &rec), kSiteExportFolder, 0) == 0 &&
                  Decompress2(OsPath(path).c_str()) == 1;
  RestoreDir();
  if (unpacked) {
    for (const std::string& table : ExchangeNames(Year())) {
      std::string base = table.substr(0, table.size() - 4);
      // The table and its index are looked for without regard to case and stored under the
      // upper-case name, since the unpacked names may be written differently.
      for (const std::string& name : {table, base + ".MDX"}) {
        for (const auto& e : fs::directory_iterator(OsPath(scratch.c_str()), ec)) {
          std::string found = FromOsPath(e.path().filename().string());
          if (!e.is_regular_file(ec) || std::string(QuickStr(found.c_str(), -1, kQsUpper)) != name) continue;
          // The scratch folder lies inside the firm folder, so this is a move on the same volume.
          // It replaces an exchange table of that name left from before.
          fs::rename(e.path(), OsPath(Join(firm, name).c_str()), ec);
        }
      }
    }
  }
  // Whatever was unpacked but is not on the list goes with the folder.
  fs::remove_all(OsPath(scratch.c_str()), ec);
  if (!unpacked) return -1;

  int rc = 0;
  // Nothing is merged unless the file's taxpayer record can be read, since the owner check depends
  // on it.
  if (OpenTaxpayerTable() == 0 && OpenTaxpayerExportTable("Q5PAWLEX.DBF", 0, nullptr) == 0 &&
      TaxpayerExportBinding.table && d4go(TaxpayerExportBinding.table, 1) == 0) {
    bool go = true;
    // A firm with no owner yet may take over the file's. After that the owners agree and the next
    // question does not appear; after Esc it still does if the file names an owner.
    if (TaxpayerBlank(TaxpayerBinding) && Pytanie(MSGID(kMsgNoOwner)) != kKeyEsc)
      OverwriteCopy(TaxpayerBinding.table, TaxpayerExportBinding.table);
    if (!SameOwner() && Pytanie(MSGID(kMsgOwnerDiffers)) == kKeyEsc) go = false;
    if (go) RunSalesImport(counters);
  }
  Close(TaxpayerExportBinding);
  Close(TaxpayerBinding);
  DeleteTableFiles("Q5PAWLEX.DBF");
  return rc;
}

// Runs both register merges first and the dictionaries after them, with the progress in one
// window. The counters start from zero whatever the caller passed.
int RunSalesImport(ImportCounters* c) {
  *c = ImportCounters{};
  const int year = Year();
  int previous = w4select(-1);
  int window = CentredWindow(14, 50, "IMPORT DANYCH ZE SPRZEDAŻY"_cp);
  w4(1, 2, "Przygotowanie importu.");
  const std::string recipients = Yearly("Q5SOEX  .DBF", year);
  if (OpenSalesRecipientsTable(year, 0, 0) == 0 && OpenCashBookTable(0) == 0 && OpenSettlementsTable(0) == 0 &&
      OpenSalesRecipientsExportTable(recipients.c_str(), 0, nullptr, year) == 0) {
    // The results are ignored because a file may come without cash rows or settlements;
    // MergeSalesRegister tests the bindings itself.
    OpenCashBookExportTable("Q5KASAEX.DBF", 0, nullptr);
    OpenSettlementsExportTable("Q5ROZLEX.DBF", 0, nullptr);
  }
  w4(1, 13, "rekordy   dopisane   zmodyfikowane");
  const char* labels[] = {"Sprzedaż"_cp, "Sprzedaż pomocnicza"_cp, "Odbiorcy", "Kasa", "Rozliczenia"};
  for (int i = 0; i < 5; ++i) w4(2 + i, 2, labels[i]);
  // Both passes use the same counters and the same recipient, cash and settlement tables, so these
  // are closed only after the second one.
  MergeSalesRegister(c, 1, 1);
  MergeSalesRegister(c, 2, 1);
  for (TableBinding* b : {&SettlementsExportBinding, &CashBookExportBinding, &SalesRecipientsExportBinding,
                          &SettlementsBinding, &CashBookBinding, &SalesRecipientsBinding})
    Close(*b);
  for (const std::string& n : {std::string("Q5ROZLEX.DBF"), std::string("Q5KASAEX.DBF"), recipients})
    DeleteTableFiles(n.c_str());

  // Accounts are matched by NUM, and a differing NAZ raises the question.
  const Dictionary accounts{OpenAccountsTable, &AccountsBinding, OpenAccountsExportTable, &AccountsExportBinding,
                            "Q5KONTEX.DBF", "Konta", "NUM", "NAZ", kMsgAccountNames, SeekAccount};
  const Dictionary contractors{OpenContractorsTable, &ContractorsBinding, OpenContractorsExportTable,
                               &ContractorsExportBinding, "Q5KHNTEX.DBF", "Kontrahenci", "KOD", "NIP", kMsgOtherNip,
                               SeekContractorCode};
  // Without a compare field a known description stays as the firm has it, which is why the call
  // below passes no counter for changes.
  const Dictionary descriptions{OpenEventDescriptionsTable, &EventDescriptionsBinding, OpenEventDescriptionsExportTable,
                                &EventDescriptionsExportBinding, "Q5OPISEX.DBF", "Opisy zdarzeń"_cp, "KOD", nullptr, 0,
                                SeekDescription};
  ImportDictionary(accounts, 8, &c->accountsAdded, &c->accountsChanged);
  ImportDictionary(contractors, 9, &c->contractorsAdded, &c->contractorsChanged);
  ImportDictionary(descriptions, 10, &c->descriptionsAdded, nullptr);
  w4centre(12, EnvFindString(MSGID(kMsgPressAnyKey)));
  WaitForKey();
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return 0;
}

int ImportSalesData() {
  // Only a test that the table can be opened; ImportSalesFile opens it again for the owner check.
  if (OpenTaxpayerTable() != 0) return 0;
  Close(TaxpayerBinding);
  char folder[61];
  char root[300];
  JoinDriveDir(&EnvCurrent()->dataRootDir, root, sizeof root);
  std::snprintf(folder, sizeof folder, "%-60.60s", root);
  // Returns to the folder prompt only when no matching file was found; every other outcome leaves
  // the function. The typed folder is kept for the next try.
  for (;;) {
    WigetDefinition controls[4];
    ResetWigetsDefinition(controls, sizeof controls, 0);
    DefineWigetEx(0, 1, "katalog:", 0, kWigetLabel);
    WigetDefinition* entry = DefineWigetEx(0, 10, folder, 60, kWigetText);
    int previous = w4select(-1);
    int window = DefineWprowadzWindow(10, 2, 4, 76, "Import", controls, 0);
    int key = window >= 0 ? ActivateWindow(window, entry, nullptr, kDlgNoQuestions) : kDlgCancelled;
    FreeWigets(controls);
    if (window >= 0) {
      w4deactivate(window);
      w4close(window);
    }
    w4select(previous);
    if (key != kDlgAccepted && key != kKeyEnter) return 0;
    const std::string dir = Trim(folder);
    char prefix[16];
    // Takes files such as "SPRZ_2024....EXP" of the working year, in any case. The "QUIL_" files
    // made by the export do not match.
    std::snprintf(prefix, sizeof prefix, "SPRZ_%i", Year());
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be read gives an empty walk and ends in the same
    // message as one without files.
    for (const auto& e : fs::directory_iterator(OsPath(dir.c_str()), ec)) {
      std::string name = FromOsPath(e.path().filename().string());
      std::string upper = QuickStr(name.c_str(), -1, kQsUpper);
      if (e.is_regular_file(ec) && upper.rfind(prefix, 0) == 0 && upper.size() > 4 &&
          upper.compare(upper.size() - 4, 4, ".EXP") == 0)
        files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
      Uwaga(PrintfQStr(RcQStr(kMsgNoSalesFiles), Year()));
      continue;
    }
    // Entry 0 is a blank line, so the first file is menu item 1 and `chosen - 1` leads back to it.
    // The list points into the strings of `files`, which must not change while the menu is open.
    std::vector<const char*> list{"                                        "};
    for (const std::string& f : files) list.push_back(f.c_str());
    list.push_back(nullptr);
    int chosen = get_menu_function(" WYBIERZ ", list.data(), 1, -1, -1);
    if (chosen < 1) return 0;
    ImportCounters counters{};
    if (ImportSalesFile(Join(dir, files[static_cast<std::size_t>(chosen - 1)]).c_str(), &counters) != 0)
      Alarm(MSGID(kMsgImportFailed));
    return 0;
  }
}
