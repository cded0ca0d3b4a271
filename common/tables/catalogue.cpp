/*
 * Opens the program's shared tables by one path and positions them by key. An opener picks a file
 * name, a year and a binding; OpenCatalogueTable reads the matching entry into the scratch layout,
 * and OpenTableLayout defines the table, enters its folder, opens the file, binds the handles and
 * releases the definition. The scratch layout, the engine's current definition and the current
 * folder are shared state, so one open has to finish before the next begins. The seek helpers
 * address tags by their place in the layout, so reordering tags in an entry changes what they seek
 * on.
 */
#include "common/tables/catalogue.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/tables/official_lists.h"
#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"

namespace {

// Log codes of the catalogue's own faults (a layout entry that cannot be
// read is a fault of the program, shown like an engine error).
enum : unsigned { kLcLayoutFault = 1091, kLcFolderChange = 14 };

// The layout being opened.  Only one table definition exists at a time, so
// one parsed layout is enough; field names of the definition point into it.
TableLayout g_layout;

// The length is tested first, so positions 6 and 7 exist when they are read. "Q5DANE  .DBF" has
// twelve characters with blanks at both places and is yearly; "Q5KATA.DBF" has a dot at position 6
// and is not.
bool IsYearlyName(const char* name) {
  return std::strlen(name) > 8 && name[6] == ' ' && name[7] == ' ';
}

// Reads the entry that has the file name (or the opener's entry) into the
// scratch layout; false after the fault was shown.
bool ReadEntry(const TableSource* source, const char* what) {
  char message[200];
  if (!source) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat, kLcLayoutFault, "%s: brak opisu tablicy", what);
    return false;
  }
  // Each read overwrites the one scratch layout, so whatever still needs the previous table's
  // entry must be done before another opener runs.
  if (ReadTableLayout(source, &g_layout, message, sizeof message) != 0) {
    ErrLogMessage(kLogError | kLogShowLines | kLogFormat, kLcLayoutFault, "%s", message);
    return false;
  }
  return true;
}

// Enters the folder of a table; false when it cannot be entered (the folder
// change has told the user).  `entered` says whether RestoreDir is due.
bool EnterFolder(TableFolder folder, const char* given, bool* entered) {
  Environment* env = EnvCurrent();
  *entered = false;
  switch (folder) {
    // The firm folder is taken to be the current one already: nothing is saved or changed, and
    // `entered` stays false so that no RestoreDir follows.
    case kFolderFirm:
      return true;
    case kFolderProgram:
      // The folder is saved and `entered` set before the change is tried, so the caller restores
      // the folder after a failed change too. The cases below keep the same order.
      SaveDir();
      *entered = true;
      return ChangeDir(&env->dataRootDir, kLcFolderChange, 0) == 0;
    case kFolderCommon:
      SaveDir();
      *entered = true;
      return SwitchDir(kDirShared, kLcFolderChange) == 0;
    case kFolderContractors:
      SaveDir();
      *entered = true;
      // This call answers 1 for success, unlike the folder changes of the other cases, which
      // answer 0.
      return EnterContractorsFolder() == 1;
    case kFolderGiven:
      // With no folder given the table is opened in the current one, and no restore is due.
      if (!given || !*given) return true;
      {
        static DirRecord givenDir;
        SaveDir();
        *entered = true;
        return ChangeDir(TransDir(given, &givenDir), kLcFolderChange, 0) == 0;
      }
  }
  // Reached for a folder value that none of the cases names; the open is then refused with nothing
  // saved.
  return false;
}

}  // namespace

// ActivateField and ActivateTag take no argument: they hand out handles one after another, so the
// loops must run from slot 0 upwards and after the reset, while the definition is still current.
int BindTableLayout(const TableLayout* layout, const BindingSlots* slots) {
  ResetDbfActivation(*slots->table, slots->index ? *slots->index : nullptr);
  // The smaller of the two counts wins, which keeps the loop inside the caller's array. With room
  // for 2, a layout binding 5 fields fills 2 slots; with room for 100, it fills 5 and the other 95
  // are emptied.
  int fields = layout->boundFields < slots->fieldRoom ? layout->boundFields : slots->fieldRoom;
  for (int i = 0; i < fields; ++i) slots->fields[i] = ActivateField();
  // Slots this layout does not bind are emptied, so no handle of an earlier
  // open (another year's layout) survives.
  for (int i = fields; i < slots->fieldRoom; ++i) slots->fields[i] = nullptr;
  int tags = 0;
  // Without an open index no tag is activated; the count stays 0 and the loop below empties every
  // tag slot.
  if (slots->index && *slots->index) {
    tags = layout->boundTags < slots->tagRoom ? layout->boundTags : slots->tagRoom;
    for (int i = 0; i < tags; ++i) slots->tags[i] = ActivateTag();
  }
  for (int i = tags; i < slots->tagRoom; ++i) slots->tags[i] = nullptr;
  // The single activations are not checked one by one; the engine's error code answers for all of
  // them.
  return EnvCurrent()->engineSettings.errorCode;
}

// The slots are addresses inside the binding itself, so the binding must outlive them, and
// whatever is written through them appears in it at once.
BindingSlots BindingSlotsOf(TableBinding* b) {
  return BindingSlots{&b->table, &b->index, b->tags, kLayoutMaxTags, b->fields, kLayoutMaxFields};
}

namespace {

// Runs before the open, so that after a failed open no index, tag or field handle of an earlier
// table is left. The table handle is not touched here; open_dbf gets its address.
void ClearSlots(const BindingSlots* slots) {
  if (slots->index) *slots->index = nullptr;
  for (int i = 0; i < slots->tagRoom; ++i) slots->tags[i] = nullptr;
  for (int i = 0; i < slots->fieldRoom; ++i) slots->fields[i] = nullptr;
}

// The first of the files whose entry covers the year.
const char* ChooseByYear(std::initializer_list<const char*> files, int year) {
  // Files are tried in the order written, so where two entries cover the same year the first one
  // wins.
  for (const char* f : files)
    if (TableSourceCoversYear(FindTableSource(f), year)) return f;
  // No entry covers the year: the first name is used, so the opener still has a name to look up.
  // The list must not be empty.
  return *files.begin();
}

int WorkingYear() { return MainOptions.workingYear; }

// A re-entrant opener: while the table is open, nothing is defined, opened
// or bound again.  (The engine keeps no use count of a table yet, so the
// open table is left in place and the first d4close closes it.)
int OpenReentrant(const char* name, int mode, TableBinding* b) {
  // The mode is not looked at while the table is open: a caller asking for another mode gets the
  // table as it was first opened, with its current record and tag.
  if (b->table) return 0;
  return OpenCatalogueTable(name, 0, mode, b);
}

// Seeks the key on a tag of a bound table (the tag stays selected).
int SeekOnTag(TableBinding* b, int tagNumber, const char* key, int length) {
  // Tag numbers count from 1 as in the layout, so tag 4 is slot 3. A closed table or an unbound
  // tag gives -1, which callers testing for 0 take as not found.
  if (!b->table || tagNumber < 1 || tagNumber > kLayoutMaxTags || !b->tags[tagNumber - 1]) return -1;
  d4tag_select(b->table, b->tags[tagNumber - 1]);
  return d4seek_n(b->table, key, length);
}

// The length goes along with the key, so the seven characters need no terminator. Both sales item
// tables are sought through this, so tag 4 must be the document number in each of their entries.
int SeekDocumentItems(TableBinding* b, long number) {
  char key[8];
  c4ltoa(number, key, 7);
  return SeekOnTag(b, 4, key, 7);
}

// Appends `size` raw bytes of a field (blank padded when it is shorter).
void AppendRaw(std::string* key, const DbfField* field, std::size_t size) {
  // The fixed width keeps every part of a compound key at its offset. For size 5, a field of
  // length 3 gives its 3 bytes and 2 blanks, one of length 8 gives its first 5 bytes, and a null
  // field gives 5 blanks.
  std::string bytes(size, ' ');
  if (field) std::memcpy(bytes.data(), f4ptr(const_cast<DbfField*>(field)), std::min<std::size_t>(size, field->length));
  *key += bytes;
}

}  // namespace

// ---- bindings ------------------------------------------------------------------------

TableBinding UserFirmAccessBinding, FirmCatalogueBinding;
// Static storage starts zeroed, so every binding counts as closed until an opener has filled it.
TableBinding NonWorkingDaysBinding, ExchangeRatesBinding, ZusCodesBinding, CountriesBinding,
    StatutoryInterestRatesBinding, TaxArrearsInterestRatesBinding, TaxOfficesBinding, XmlCodeListBinding,
    EFilingRegisterBinding;
TableBinding ContractorsBinding, AccountsBinding, EventDescriptionsBinding, ContractSubjectsBinding;
TableBinding LedgerBinding, RevenueRegisterBinding, VouchersBinding, VoucherItemsBinding, CashBookBinding,
    SettlementsBinding, DebitNotesBinding;
// The second bindings let two registers, or two years of one register, be open side by side.
TableBinding SalesBinding, SecondSalesBinding, SalesItemsBinding, SecondSalesItemsBinding, SalesRecipientsBinding,
    SecondSalesRecipientsBinding, PurchasesBinding, PurchaseItemsBinding, SalesSummariesBinding,
    FarmPurchasesBinding;
TableBinding JpkVatReturnsBinding, BadDebtReliefBinding, VatUeBinding, Vat27Binding, VatDeductionRatioBinding,
    JpkVatRowsBinding;
TableBinding StockReceiptsBinding, StockIssuesBinding, StockReceiptItemsBinding, StockIssueItemsBinding,
    ReceiptsBinding, ReceiptItemsBinding, ReceiptInvoicesBinding;
TableBinding EmployeesBinding, SalariesBinding, SecondSalariesBinding, SecondSalaryComponentsBinding,
    AbsencesBinding, PayAveragesBinding, ContractsBinding, SocialFundBinding, ZusBenefitsBinding,
    ZusBreaksBinding, ZusDeclarationsBinding, ZusPersonContributionsBinding, TransferOrdersBinding, Pit11Binding,
    Pit2Binding, ZusYearAmountsBinding, LumpSumMonthsBinding;
TableBinding EquipmentBinding, VehiclesBinding, TripRoutesBinding, VehicleTripsBinding, VehicleBillsBinding;
// The working-year and previous-year openers of the income tax and linear tax advances share one
// binding each. To read last year's file while this year's is in use, BorrowedBinding can save the
// handles and put them back.
TableBinding PartnersBinding, PartnerContributionItemsBinding, OwnerZusContributionsBinding,
    IncomeTaxAdvancesBinding, LinearTaxAdvancesBinding, LumpSumTaxAdvancesBinding;
TableBinding AnnualReturnsBinding, ReturnAttachmentsBinding, ReturnAmountsBinding, ReturnContinuationBinding,
    ReturnSupplementBinding, ReturnAttachmentDetailsBinding;

// Names are compared exactly, case included, and null slots are skipped. Callers must expect null,
// since a field missing from the year's layout is simply not found.
DbfField* BoundField(const TableBinding* binding, const char* name) {
  // A binding whose table is closed keeps the field pointers of the table it
  // had, and they point into freed memory: it has no field.
  if (!binding || !binding->table || !name) return nullptr;
  for (DbfField* f : binding->fields)
    if (f && std::strcmp(f->name, name) == 0) return f;
  return nullptr;
}

// The table must be open, because names are read through the bound handles and the table handle is
// not tested. The address returned belongs to the binding, so it stays valid over a reopen, but a
// layout with another field order may put a different field there.
DbfField** BoundFieldSlot(TableBinding* binding, const char* name) {
  if (!binding || !name) return nullptr;
  for (DbfField*& f : binding->fields)
    if (f && std::strcmp(f->name, name) == 0) return &f;
  return nullptr;
}

// ---- generic pieces --------------------------------------------------------------------

void DefineTableLayout(const TableLayout* layout, int withTags) {
  // Starts the definition that open_dbf and the activation calls work from. It stays current after
  // the return, and whoever called this must release it with ReleaseDbfDefinition.
  AllocDbfDefinition();
  for (int i = 0; i < layout->fieldCount; ++i)
    DefineField_(layout->fields[i].name, LayoutFieldSpecification(&layout->fields[i]));
  if (withTags)
    for (int i = 0; i < layout->tagCount; ++i)
      DefineTag_(layout->tags[i].key, layout->tags[i].filter, layout->tags[i].descending);
}

int OpenTableLayout(const TableLayout* layout, const char* name, int year, int mode, const BindingSlots* slots,
                    const char* folder) {
  // Tags need both an entry that lists some and a caller with an index slot;
  // OpenOperatorNamesTable passes none, so its table opens without tags whatever the entry says.
  bool withTags = layout->tagCount > 0 && slots->index;
  ClearSlots(slots);
  DefineTableLayout(layout, withTags);

  bool entered = false;
  if (!EnterFolder(layout->source->folder, folder, &entered)) {
    // A failed change still leaves a saved folder behind, so it is restored here, and the
    // definition is released as on the normal path.
    if (entered) RestoreDir();
    ReleaseDbfDefinition();
    return -1;
  }
  // The name is copied because SetDbfYear writes into it, and the openers pass string literals.
  char fileName[260];
  std::snprintf(fileName, sizeof fileName, "%s", name);
  // For example, "Q5DANE  .DBF" with year 2024 becomes "Q5DANE24.DBF". For other names the year is
  // not used.
  if (IsYearlyName(fileName)) SetDbfYear(fileName, year);
  int rc = open_dbf(fileName, slots->table, GetFieldsInfo(), withTags ? slots->index : nullptr,
                    withTags ? GetTagsInfo() : nullptr, mode);
  // Restored before the result is looked at, so the caller is back in its own folder whether or
  // not the open succeeded.
  if (entered) RestoreDir();
  if (rc == 0 && BindTableLayout(layout, slots) == 0) {
    // The working tag counts from 1, with 0 for none: a value of 2 selects slot 1. A tag beyond
    // the caller's room or left unbound is passed over without an error.
    int tag = layout->source->workingTag;
    if (withTags && tag > 0 && tag <= slots->tagRoom && slots->tags[tag - 1])
      d4tag_select(*slots->table, slots->tags[tag - 1]);
  }
  // Released after the binding, which still walks the definition's fields and tags.
  ReleaseDbfDefinition();
  return rc;
}

int OpenCatalogueTable(const char* name, int year, int mode, TableBinding* binding) {
  // An entry that cannot be read ends the call before the binding is touched, so the binding keeps
  // the handles it had.
  if (!ReadEntry(FindTableSource(name), name)) return -1;
  BindingSlots slots = BindingSlotsOf(binding);
  return OpenTableLayout(&g_layout, name, year, mode, &slots, nullptr);
}

int YearOrWorking(int year) { return year ? year : WorkingYear(); }

// Changes the folder without saving the previous one. EnterFolder saves it beforehand; any other
// caller has to do the same if it wants to return.
int EnterContractorsFolder() {
  if (MainOptions.sharedContractors != 'T') return 1;
  const char* option = MainOptions.sharedContractorsDir;
  // The option is a fixed-width text that may fill its whole array without a terminator, so the
  // read is bounded; the trailing blanks are then cut. An option of blanks alone counts as no
  // folder and leads to the shared one.
  std::string folder(option, strnlen(option, sizeof MainOptions.sharedContractorsDir));
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  if (folder.empty()) return SwitchDir(kDirShared, kLcFolderChange) == 0 ? 1 : 0;
  char merged[260];
  MergePath(merged, sizeof merged, 1 | 4, folder.c_str(), "Q5KHNT.DBF");
  static DirRecord contractorsDir;
  return ChangeDir(TransDir(ExtractDirQStr(merged), &contractorsDir), kLcFolderChange, 0) == 0 ? 1 : 0;
}

// ---- openers ---------------------------------------------------------------------------

int OpenUserFirmAccessTable(int mode) { return OpenCatalogueTable("Q5KAPA.DBF", 0, mode, &UserFirmAccessBinding); }
// The firmcat accessors in the header reach these fields and the name tag by position, so the
// entry must keep STA, NAZ, KAT and UWA as its first four fields.
int OpenFirmCatalogueTable(int mode) { return OpenCatalogueTable("Q5KATA.DBF", 0, mode, &FirmCatalogueBinding); }

// Binds into the caller's record instead of a module-wide binding, hence the slots built by hand:
// room for one tag and two fields. If the entry cannot be read the record is left unchanged.
int OpenUsersTable(UsersTableRecord* record, int mode) {
  if (!ReadEntry(FindTableSource("Q5PASS.DBF"), "Q5PASS.DBF")) return -1;
  BindingSlots slots{&record->table, &record->index, &record->tag, 1, record->fields, 2};
  return OpenTableLayout(&g_layout, "Q5PASS.DBF", 0, mode, &slots, nullptr);
}

int OpenOperatorNamesTable(OperatorNamesRecord* record) {
  if (!ReadEntry(FindTableSource("Q5PAOS.DBF"), "Q5PAOS.DBF")) return -1;
  // Cleared here because the slots carry no index address, so ClearSlots cannot do it.
  record->index = nullptr;
  BindingSlots slots{&record->table, nullptr, nullptr, 0, record->fields, 2};
  return OpenTableLayout(&g_layout, "Q5PAOS.DBF", 0, 0, &slots, nullptr);
}

// A new days-off table gets the statutory public holidays.
int OpenNonWorkingDaysTable(int mode) {
  int rc = OpenCatalogueTable("Q5DNWO.DBF", 0, mode, &NonWorkingDaysBinding);
  // Called after every successful open whose mode allows creating, not just after a creation;
  // telling a new table from a filled one is left to the fill. Its outcome does not alter the
  // opener's result.
  if (rc == 0 && !(mode & kOpenNoCreate)) FillDaysOffFromList(&NonWorkingDaysBinding);
  return rc;
}
// File names without the two blanks take year 0, as nothing is filled into them.
int OpenExchangeRatesTable(int mode) { return OpenCatalogueTable("Q5KURS.DBF", 0, mode, &ExchangeRatesBinding); }
int OpenZusCodesTable(int mode) { return OpenCatalogueTable("Q5KZUS.DBF", 0, mode, &ZusCodesBinding); }
// A new countries or tax offices table gets the official list (not while
// the service only rebuilds the indexes).
int OpenCountriesTable(int mode) {
  int rc = OpenCatalogueTable("Q5KRAJ.DBF", 0, mode, &CountriesBinding);
  if (rc == 0 && !(mode & kOpenNoCreate)) FillCountriesFromList(&CountriesBinding);
  return rc;
}
int SeekCountryByName(const char* name) {
  DbfTable* t = CountriesBinding.table;
  std::string key = name ? name : "";
  // For a name of blanks alone find_last_not_of gives npos, and adding 1 wraps to 0, so the whole
  // text is erased. The next line then finds an empty key and erases nothing.
  key.erase(key.find_last_not_of(' ') + 1);
  key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size() : key.find_first_not_of(' '));
  // c4upper works in place on a terminated text, so the key goes through a writable copy with a
  // closing zero.
  std::vector<char> upper(key.begin(), key.end());
  upper.push_back(0);
  c4upper(upper.data());
  key = upper.data();
  DbfField* kra = BoundField(&CountriesBinding, "KRA");
  // The key is padded to the width of KRA so that it matches the whole field: with a width of 10,
  // " Polska " becomes "POLSKA" and four blanks. A longer name is not cut.
  if (kra && key.size() < f4len(kra)) key.append(f4len(kra) - key.size(), ' ');
  d4tag_select(t, CountriesBinding.tags[1]);
  return d4seek(t, key.c_str());
}
int OpenStatutoryInterestRatesTable(int mode) {
  return OpenCatalogueTable("Q5ODUS.DBF", 0, mode, &StatutoryInterestRatesBinding);
}
int OpenTaxArrearsInterestRatesTable(int mode) {
  return OpenCatalogueTable("Q5ZAPO.DBF", 0, mode, &TaxArrearsInterestRatesBinding);
}
int OpenTaxOfficesTable(int mode) {
  int rc = OpenCatalogueTable("Q5USKA.DBF", 0, mode, &TaxOfficesBinding);
  if (rc == 0 && !(mode & kOpenNoCreate)) FillTaxOfficesFromList(&TaxOfficesBinding);
  return rc;
}
int OpenXmlCodeListTable(int mode) { return OpenCatalogueTable("Q5LXML.DBF", 0, mode, &XmlCodeListBinding); }
int OpenEFilingRegisterTable(int mode) { return OpenCatalogueTable("Q5DEKL.DBF", 0, mode, &EFilingRegisterBinding); }

int OpenContractorsTable(int mode) { return OpenCatalogueTable("Q5KHNT.DBF", 0, mode, &ContractorsBinding); }
int OpenAccountsTable(int mode) { return OpenCatalogueTable("Q5KONT.DBF", 0, mode, &AccountsBinding); }
int OpenEventDescriptionsTable(int mode) { return OpenCatalogueTable("Q5OPIS.DBF", 0, mode, &EventDescriptionsBinding); }
int OpenContractSubjectsTable(int mode) { return OpenCatalogueTable("Q5UMPR.DBF", 0, mode, &ContractSubjectsBinding); }

// The year is used as given: 0 does not mean the working year here, unlike in the openers that go
// through YearOrWorking.
int OpenLedgerTable(int year, int mode) { return OpenCatalogueTable("Q5DANE  .DBF", year, mode, &LedgerBinding); }
int OpenRevenueRegisterTable(int year, int mode) {
  // The chosen name decides both the file and the entry, so the fields bound can differ from year
  // to year. Look them up by name rather than by slot.
  return OpenCatalogueTable(ChooseByYear({"Q5RYCZ  .DBF", "Q5RYPR  .DBF"}, year), year, mode, &RevenueRegisterBinding);
}
int OpenVouchersTable(int mode) { return OpenCatalogueTable("Q5DOWO  .DBF", WorkingYear(), mode, &VouchersBinding); }
int OpenVoucherItemsTable(int mode) {
  return OpenCatalogueTable("Q5DOWE  .DBF", WorkingYear(), mode, &VoucherItemsBinding);
}
int OpenCashBookTable(int mode) { return OpenReentrant("Q5KASA.DBF", mode, &CashBookBinding); }
int OpenSettlementsTable(int mode) { return OpenCatalogueTable("Q5ROZL.DBF", 0, mode, &SettlementsBinding); }
int OpenDebitNotesTable(int mode) { return OpenCatalogueTable("Q5NOTY  .DBF", WorkingYear(), mode, &DebitNotesBinding); }

namespace {
// The register, handle and year of a sales table by its kind.
int OpenSalesKind(const char* first, const char* second, TableBinding* main, TableBinding* other, int year,
                  int mode, int kind) {
  // Kinds 4 and 5 share the second handle, so they cannot be open together, and neither can two
  // kinds of the main handle. Kind 1 for 2024 beside kind 5 for 2023 gives two years of the same
  // register. Kind 5 does not turn year 0 into the working year.
  switch (kind) {
    case 1: return OpenCatalogueTable(first, YearOrWorking(year), mode, main);
    case 4: return OpenCatalogueTable(second, YearOrWorking(year), mode, other);
    case 5: return OpenCatalogueTable(first, year, mode, other);
    default: return OpenCatalogueTable(second, YearOrWorking(year), mode, main);
  }
}
}  // namespace

int OpenSalesTable(int year, int mode, int kind) {
  return OpenSalesKind("Q5SPRZ  .DBF", "Q5SPOM  .DBF", &SalesBinding, &SecondSalesBinding, year, mode, kind);
}
int OpenSalesItemsTable(int year, int mode, int kind) {
  return OpenSalesKind("Q5SPRE  .DBF", "Q5SPOE  .DBF", &SalesItemsBinding, &SecondSalesItemsBinding, year, mode,
                       kind);
}
// All kinds open the same file here, and kind 4 goes to the main handle, unlike in OpenSalesTable.
// Year 0 means the working year for kind 5 as well.
int OpenSalesRecipientsTable(int year, int mode, int kind) {
  return OpenCatalogueTable("Q5SPRO  .DBF", YearOrWorking(year), mode,
                       kind == 5 ? &SecondSalesRecipientsBinding : &SalesRecipientsBinding);
}
int OpenPurchasesTable(int year, int mode) {
  return OpenCatalogueTable("Q5ZAKU  .DBF", YearOrWorking(year), mode, &PurchasesBinding);
}
int OpenPurchaseItemsTable(int year, int mode) {
  return OpenCatalogueTable("Q5ZAKE  .DBF", YearOrWorking(year), mode, &PurchaseItemsBinding);
}
int OpenSalesSummariesTable(int mode) {
  return OpenCatalogueTable("Q5SPZE  .DBF", WorkingYear(), mode, &SalesSummariesBinding);
}
int OpenFarmPurchasesTable(int mode) { return OpenCatalogueTable("Q5SKUP.DBF", 0, mode, &FarmPurchasesBinding); }

// The monthly and quarterly files share one binding, so the handles do not tell which of them is
// open; the caller has to remember the kind.
int OpenJpkVatReturnsTable(int mode, int kind) {
  return OpenCatalogueTable(kind == 13 ? "Q5V7JM  .DBF" : "Q5V7JK  .DBF", WorkingYear(), mode, &JpkVatReturnsBinding);
}
// The kind comes before the mode, the reverse of OpenJpkVatReturnsTable; both are int, so swapped
// arguments compile without complaint.
int OpenBadDebtReliefTable(int kind, int mode) {
  bool quarterly = kind == 2 || kind == 5;
  // Two choices are made: quarterly or monthly by the kind, then the entry that covers the working
  // year. The names have no place for a year, so 0 is passed on.
  const char* name = quarterly ? ChooseByYear({"Q5VZDK.DBF", "Q5VZNK.DBF"}, WorkingYear())
                               : ChooseByYear({"Q5VZDM.DBF", "Q5VZNM.DBF"}, WorkingYear());
  return OpenCatalogueTable(name, 0, mode, &BadDebtReliefBinding);
}
int OpenVatUeTable(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5VUEK  .DBF" : "Q5VUEM  .DBF", WorkingYear(), mode, &VatUeBinding);
}
int OpenVat27Table(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5V27K  .DBF" : "Q5V27M  .DBF", WorkingYear(), mode, &Vat27Binding);
}
int OpenVatDeductionRatioTable(int mode) { return OpenCatalogueTable("Q5VATR.DBF", 0, mode, &VatDeductionRatioBinding); }

int OpenJpkVatRowsTable(const char* folder, const char* name, int mode) {
  // The file name belongs to the caller and is in no entry, so the layout is looked up by the
  // opener's name. A null name is turned away before anything is read.
  if (!name || !ReadEntry(FindOpenerSource("OpenJpkVatRowsTable", WorkingYear()), "OpenJpkVatRowsTable"))
    return -1;
  BindingSlots slots = BindingSlotsOf(&JpkVatRowsBinding);
  return OpenTableLayout(&g_layout, name, 0, mode, &slots, folder);
}

int OpenStockReceiptsTable(int mode) {
  return OpenCatalogueTable("Q5MAPR  .DBF", WorkingYear(), mode, &StockReceiptsBinding);
}
int OpenStockIssuesTable(int mode) { return OpenCatalogueTable("Q5MAWY  .DBF", WorkingYear(), mode, &StockIssuesBinding); }
int OpenStockReceiptItemsTable(int mode) {
  return OpenCatalogueTable("Q5MAPE  .DBF", WorkingYear(), mode, &StockReceiptItemsBinding);
}
int OpenStockIssueItemsTable(int mode) {
  return OpenCatalogueTable("Q5MAWE  .DBF", WorkingYear(), mode, &StockIssueItemsBinding);
}
int OpenReceiptsTable(int mode) { return OpenCatalogueTable("Q5PARA  .DBF", WorkingYear(), mode, &ReceiptsBinding); }
int OpenReceiptItemsTable(int mode) {
  return OpenCatalogueTable("Q5PARE  .DBF", WorkingYear(), mode, &ReceiptItemsBinding);
}
int OpenReceiptInvoicesTable(int mode) {
  return OpenCatalogueTable("Q5PARO  .DBF", WorkingYear(), mode, &ReceiptInvoicesBinding);
}

int OpenEmployeesTable(int mode) { return OpenReentrant("Q5PRAC.DBF", mode, &EmployeesBinding); }
int OpenSalariesTable(int year, int mode, int handle) {
  return OpenCatalogueTable("Q5PENS  .DBF", YearOrWorking(year), mode,
                       handle == 1 ? &SecondSalariesBinding : &SalariesBinding);
}
int OpenAbsencesTable(int year, int mode) {
  return OpenCatalogueTable("Q5NIEO  .DBF", YearOrWorking(year), mode, &AbsencesBinding);
}
int OpenPayAveragesTable(int mode) { return OpenCatalogueTable("Q5SRDN.DBF", 0, mode, &PayAveragesBinding); }
int OpenContractsTable(int year, int mode) {
  return OpenCatalogueTable("Q5UMOW  .DBF", YearOrWorking(year), mode, &ContractsBinding);
}
int OpenSocialFundTable(int mode) { return OpenCatalogueTable("Q5ZFSS  .DBF", WorkingYear(), mode, &SocialFundBinding); }
int OpenZusBenefitsTable(int mode) { return OpenCatalogueTable("Q5ZUSD  .DBF", WorkingYear(), mode, &ZusBenefitsBinding); }
int OpenZusBreaksTable(int mode) { return OpenCatalogueTable("Q5ZUSP  .DBF", WorkingYear(), mode, &ZusBreaksBinding); }
int OpenZusZTable(int mode) { return OpenCatalogueTable("Q5ZUSZ  .DBF", WorkingYear(), mode, &ZusYearAmountsBinding); }
int OpenZusDeclarationsTable(int mode) {
  return OpenCatalogueTable("Q5ZUSR  .DBF", WorkingYear(), mode, &ZusDeclarationsBinding);
}
int OpenZusPersonContributionsTable(int mode) {
  return OpenCatalogueTable("Q5ZUSS  .DBF", WorkingYear(), mode, &ZusPersonContributionsBinding);
}
int OpenTransferOrdersTable(int mode) {
  return OpenCatalogueTable("Q5PLEW  .DBF", WorkingYear(), mode, &TransferOrdersBinding);
}
int OpenPit11Table(int mode) { return OpenCatalogueTable("Q5PI11  .DBF", WorkingYear(), mode, &Pit11Binding); }
int OpenPit2Table(int mode) { return OpenCatalogueTable("Q5PIT2.DBF", 0, mode, &Pit2Binding); }
void SeedTwelveMonths(DbfTable* t, DbfField* month) {
  if (!t || !month) return;
  // Under the lock so that of two stations only one appends the months.
  if (set_lock(t, -1) != 0) return;
  // Counted under the lock, so rows that another station appended while this one waited are seen.
  // A table with even one row is left as it is.
  if (d4reccount(t) == 0) {
    for (int m = 1; m <= 12; ++m) {
      // The month is assigned after d4blank, which would otherwise wipe it. A failed append ends
      // the loop, but the flush and the unlock below still run.
      if (d4append_start(t, 0) != 0) break;
      d4blank(t);
      f4assign_long(month, m);
      if (d4append(t) != 0) break;
    }
    // Flushed while still locked, so the rows are written out before another station can take the
    // lock and count them.
    d4flush(t);
  }
  d4unlock(t);
}

int OpenLumpSumMonthsTable() {
  TableBinding* b = &LumpSumMonthsBinding;
  // Any result but 0 becomes -1 here, so callers of this opener see two results.
  if (OpenCatalogueTable("Q5P8AR  .DBF", WorkingYear(), 0, b) != 0 || !b->table) return -1;
  DbfField* month = BoundField(b, "MIE");
  if (!month) return -1;
  // The seeding reports nothing back, so the 0 below means that the table is open and has its
  // month field, not that rows were added.
  SeedTwelveMonths(b->table, month);
  return 0;
}

int OpenEquipmentTable(int mode) { return OpenCatalogueTable("Q5WYPO.DBF", 0, mode, &EquipmentBinding); }
int OpenVehiclesTable(int mode) { return OpenCatalogueTable("Q5SAMO.DBF", 0, mode, &VehiclesBinding); }
int OpenTripRoutesTable(int mode) { return OpenCatalogueTable("Q5PRCE.DBF", 0, mode, &TripRoutesBinding); }
int OpenVehicleTripsTable(int mode) {
  return OpenCatalogueTable("Q5PRZE  .DBF", WorkingYear(), mode, &VehicleTripsBinding);
}
int OpenVehicleBillsTable(int mode) {
  return OpenCatalogueTable("Q5RASA  .DBF", WorkingYear(), mode, &VehicleBillsBinding);
}

// The year before the working one: with working year 2024 this opens "Q5WSPL23.DBF".
int OpenPreviousPartnersTable(int mode) {
  return OpenCatalogueTable("Q5WSPL  .DBF", WorkingYear() - 1, mode, &PartnersBinding);
}
int OpenPartnerContributionItemsTable(int mode) {
  return OpenCatalogueTable("Q5WSSK  .DBF", WorkingYear(), mode, &PartnerContributionItemsBinding);
}
int OpenOwnerZusContributionsTable(int year, int mode) {
  return OpenCatalogueTable("Q5ZUWS  .DBF", year, mode, &OwnerZusContributionsBinding);
}
int OpenIncomeTaxAdvancesTable(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5PITK  .DBF" : "Q5PITM  .DBF", WorkingYear(), mode,
                       &IncomeTaxAdvancesBinding);
}
// Fills the same binding as OpenIncomeTaxAdvancesTable, so afterwards the field names are the same
// but the amounts are last year's.
int OpenPreviousIncomeTaxAdvancesTable(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5PITK  .DBF" : "Q5PITM  .DBF", WorkingYear() - 1, mode,
                       &IncomeTaxAdvancesBinding);
}
int OpenLinearTaxAdvancesTable(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5PILK  .DBF" : "Q5PILM  .DBF", WorkingYear(), mode,
                       &LinearTaxAdvancesBinding);
}
int OpenPreviousLinearTaxAdvancesTable(int mode, char variant) {
  return OpenCatalogueTable(variant == 'T' ? "Q5PILK  .DBF" : "Q5PILM  .DBF", WorkingYear() - 1, mode,
                       &LinearTaxAdvancesBinding);
}
int OpenLumpSumTaxAdvancesTable(int mode, char variant) {
  // Read once, so that the choice of the entry and the digits in the file name rest on the same
  // year.
  int year = WorkingYear();
  const char* name = variant == 'T' ? ChooseByYear({"Q5RYCK  .DBF", "Q5RYTK  .DBF"}, year)
                                    : ChooseByYear({"Q5RYCM  .DBF", "Q5RYTM  .DBF"}, year);
  return OpenCatalogueTable(name, year, mode, &LumpSumTaxAdvancesBinding);
}

// The working year picks between two differently named files, but the names themselves hold no
// year, hence the 0.
int OpenReturnAttachmentsTable(int mode) {
  return OpenCatalogueTable(ChooseByYear({"Q5PDRZ.DBF", "Q5PDRX.DBF"}, WorkingYear()), 0, mode, &ReturnAttachmentsBinding);
}
int OpenReturnAmountsTable(int mode) {
  return OpenCatalogueTable(ChooseByYear({"Q5PDRE.DBF", "Q5PDRN.DBF"}, WorkingYear()), 0, mode, &ReturnAmountsBinding);
}
int OpenReturnContinuationTable(int mode) {
  return OpenCatalogueTable("Q5PDRA.DBF", 0, mode, &ReturnContinuationBinding);
}
int OpenReturnSupplementTable(int mode) { return OpenCatalogueTable("Q5PDRB.DBF", 0, mode, &ReturnSupplementBinding); }
int OpenReturnAttachmentDetailsTable(int mode) {
  return OpenCatalogueTable("Q5PDRY.DBF", 0, mode, &ReturnAttachmentDetailsBinding);
}

// ---- seek helpers ----------------------------------------------------------------------

int SeekSalesItemsByDocument(long documentNumber) { return SeekDocumentItems(&SalesItemsBinding, documentNumber); }
int SeekSecondSalesItemsByDocument(long documentNumber) {
  return SeekDocumentItems(&SecondSalesItemsBinding, documentNumber);
}

// The record number is written into five characters, the length the seek on tag 2 uses; a number
// of more than five digits does not fit this key.
int SeekAccountByRecord(long accountRecord) {
  char key[6];
  c4ltoa(accountRecord, key, 5);
  return SeekOnTag(&AccountsBinding, 2, key, 5);
}

// The text is sought with its own length, neither padded nor upper-cased, and must not be null.
int SeekAccountByNumber(const char* accountNumber) {
  return SeekOnTag(&AccountsBinding, 1, accountNumber, static_cast<int>(std::strlen(accountNumber)));
}

int SeekEventDescriptionByCode(const char* code) {
  char key[6];
  // The seek below reads all five characters, so the copy has to fill them even when the code is
  // shorter.
  BufCopy(key, 5, QuickStr(code, -1, kQsUpper));
  return SeekOnTag(&EventDescriptionsBinding, 2, key, 5);
}

// The widths add up to 53 characters, with the parts at offsets 0, 8, 10, 15, 19 and 28. The order
// and widths must match the expression of tag 2, so a change to either has to be made in both.
int SeekSalesDocumentFullKey(DbfField* f8, DbfField* f2, DbfField* f5, DbfField* f4, DbfField* f9, DbfField* f25) {
  std::string key;
  AppendRaw(&key, f8, 8);
  AppendRaw(&key, f2, 2);
  AppendRaw(&key, f5, 5);
  AppendRaw(&key, f4, 4);
  AppendRaw(&key, f9, 9);
  AppendRaw(&key, f25, 25);
  return SeekOnTag(&SalesBinding, 2, key.data(), static_cast<int>(key.size()));
}

// The same build with three parts, 35 characters at offsets 0, 8 and 10, for tag 9.
int SeekSalesDocumentShortKey(DbfField* f8, DbfField* f2, DbfField* f25) {
  std::string key;
  AppendRaw(&key, f8, 8);
  AppendRaw(&key, f2, 2);
  AppendRaw(&key, f25, 25);
  return SeekOnTag(&SalesBinding, 9, key.data(), static_cast<int>(key.size()));
}

int SeekSalesDocumentKindKey(int kind, const char* text) {
  char key[28];
  // The limit of 3 leaves two characters and a terminator, which the text copied to offset 2
  // overwrites. Kind 7 gives " 7"; a kind of three digits would lose its last one. With the 25 of
  // the text the key is 27 long.
  std::snprintf(key, 3, "%2i", kind);
  BufCopy(key + 2, 25, text);
  return SeekOnTag(&SalesBinding, 8, key, 27);
}

// ---- cash-book numbering ---------------------------------------------------------------

const char* CashDocumentKey(char kind, int subkind, int year, long number) {
  char key[16];
  // The parts take 4, 1, 1, 4 and 5 characters, 15 in all: the kind stands at offset 4, the
  // subkind at 5, the year at 6 and the number at 10. The subkind has one place, so it must be a
  // single digit.
  BufCopy(key, 4, RegisterOptions.cashRegisterCode);
  key[4] = kind;
  c4ltoa(subkind, key + 5, 1);
  c4ltoa(year, key + 6, 4);
  c4ltoa(number, key + 10, 5);
  return QuickStr(key, 15, 0);
}

long FindCashDocumentNumber(char kind, int subkind, int year) {
  TableBinding* b = &CashBookBinding;
  if (!b->table) return 0;
  char key[16];
  // The result string is copied at once, so later calls that make result strings cannot disturb
  // the key.
  std::memcpy(key, CashDocumentKey(kind, subkind, year, 0), 15);
  TableScan scan{};
  // Saves the cash book's position before the seek moves it; the DbScan call at the end puts it
  // back, so no return may be added between the two.
  InitDbScan(&scan, b->table, nullptr, 0, kScanSaveRecord);
  long number = 0;
  // Ten characters cover the register code, kind, subkind and year and leave the number out, so
  // the seek stops at the first entry of that group. That it is the highest number relies on tag 6
  // running from high to low.
  if (SeekOnTag(b, 6, key, 10) == 0)
    if (DbfField* num = BoundField(b, "NUM")) number = f4long(num);
  // Runs whether or not anything was found. The number has been read by then, since restoring the
  // record replaces the one the seek reached.
  DbScan(&scan, kScanBack | kScanSavedTag | kScanRestoreRecord | kScanFreeRecord);
  return number;
}
