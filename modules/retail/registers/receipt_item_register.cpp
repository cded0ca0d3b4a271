// The receipt item register (see receipt_item_register.h).
#include "modules/retail/registers/receipt_item_register.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <string>
#include <vector>

#include "common/accounts/account_structure_run.h"
#include "common/docprint/totals_page.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_turnover.h"
#include "common/lists/browse_search.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/work_tables.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/invoices/receipt_invoice.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/registers/item_chart.h"
#include "modules/retail/registers/receipt_filters.h"
#include "modules/retail/shell/retail_resources.h"
#include "platform/keys.h"

// The page rows of the receipts without an invoice; the invoices' row is
// the next one.  Codes 2 and 12 share the reduced row; the zero, export
// and exempt rows carry the net in the gross column too; a code without a
// row adds only its gross and quantity to the totals.
namespace {
// Runs the browse list of receipt items with its search, filters, deletion, sums page, chart and
// printed reports. ReceiptItemRegister builds a RegisterState, publishes it in g_r for the
// callbacks, runs the browse and takes everything down again. The list and the reports pass their
// items through ItemFilter, which first loads the item's account, and its receipt and invoice when
// wanted, into the other tables' buffers and then applies the filters; 45 means keep. The reports
// read those buffers after it, so its call must come first for each record. Most menu actions open
// the filter window and work only when it leaves the filters stored.
const KindSumRow kItemRows[] = {
    {"podstawowa", 3, {1, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"obniżona / ryczałt taxi"_cp, 6, {2, 12}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"s.obniżona"_cp, 9, {8, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"zwrot RR", 12, {9, 0}, kKindSumNet | kKindSumVat | kKindSumGross},
    {"zerowa kraj", 15, {3, 13}, kKindSumNet | kKindSumNetAsGross},
    {"zerowa exp.", 18, {5, 0}, kKindSumNet | kKindSumNetAsGross},
    {"zwolniona", 21, {4, 0}, kKindSumNet | kKindSumNetAsGross},
};
}  // namespace
// The row count follows from the array, so a new kind needs only its row there. Its page row and
// the one below must both be free: the basic kind on row 3 also fills row 4 for invoiced receipts.
const KindSumTable kItemRegisterKindSums = {kItemRows, static_cast<int>(sizeof kItemRows / sizeof kItemRows[0]), true};

// Adds one item to its group and to the overall totals. Group 0 is without an invoice and group 1
// with one.
void AddItemToTotals(ItemRegisterTotals* t, long invoiceType, int kind, double net, double vat, double gross,
                     double quantity) {
  KindSums& g = t->group[invoiceType != 0 ? 1 : 0];
  g.table = &kItemRegisterKindSums;
  // The overall net and VAT grow by what the group really took, not by the arguments. If the
  // group's net goes from 100 to 150, the total gains 50; for a code without a row it gains
  // nothing, while the gross and quantity below are added in full.
  const double netBefore = g.totalNet, vatBefore = g.totalVat;
  g.Add(kind, net, vat, gross, quantity);
  t->totalNet += g.totalNet - netBefore;
  t->totalVat += g.totalVat - vatBefore;
  t->totalGross += gross;
  t->quantity += quantity;
}

namespace {

enum : unsigned {
  kMsgRegisterTitle = 1,       // "Rejestr paragonów. "
  kMsgTitle = 2,               // "Ewidencja pozycji paragonów -"
  kMsgAccountsTitle = 5,       // "Struktura kont dla paragonów. "
  kMsgBuildAccounts = 14,      // "Czy budować strukturę kont ?"
  kMsgWait = 50030,            // " Proszę czekać. "
  kMsgTurnoverTitle = 6,       // "Obrót ilościowy towarów - paragon."
  kMsgTotalsDiffer = 20131,    // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
  kMsgGoOn = 50006,            // "Czy kontynuować ?"
  kMsgAskCheck = 20052,        // "Czy sumować kontrolując stan rejestru dokumentów?"
  kMsgUnknownContractor = 20126,  // "Niezdefiniowany kod kontrahenta!"
  kMsgOnlyThroughDocuments = 20178,  // "Pozycję można usunąć tylko poprzez ewidencję dokumentów !"
};
constexpr int kViewRows = 17;
constexpr int kGoodsNameWidth = 40, kContractorNameWidth = 60, kAccountNameWidth = 34;
const char* const kSumsTitle = "Sumy rejestru paragonów."_cp;

// All that the browse, menus, filters and search point at while the register is open, so it must
// outlive them. The FilterItem pointers lead into filterItems and can be null when an item could
// not be defined, hence the tests before their use.
struct RegisterState {
  char title[96];
  ScrollColumn columns[6];
  TextCtrlDefinition view[32];
  TabuColumn tabu[20];
  SearchField search[5];
  char searchDate[9], searchName[41], searchPattern[41], searchNumber[6];
  SearchWindowHolder searchHolder{-1, 0};
  FilterDefinition filters{};
  FilterItem filterItems[8];
  FilterItem *from = nullptr, *to = nullptr, *goods = nullptr, *contractor = nullptr, *account = nullptr;
  bool receipts = false;  // each item's receipt is read (sums, prints)
  char subtitle[256] = "";
  char number[24] = "", kindText[16] = "", accountNumber[12] = "", accountName[40] = "", vatText[24] = "";
  int32_t menu = -1, printMenu = -1;
};
// The state of the register now running. The browse and menu callbacks have no argument that
// carries it, so they are valid only between its setting and resetting in ReceiptItemRegister.
RegisterState* g_r = nullptr;

DbfField* I(const char* name) { return ItemField(name); }
DbfField** IS(const char* name) { return BoundFieldSlot(&ReceiptItemsBinding, name); }
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }

// ---- the relation of an item ------------------------------------------------------------

// The item's receipt into the receipts' buffer and, with `invoice`, the
// receipt's invoice row into the invoices' buffer; a missing one leaves its
// buffer blank.  0, or -1 on an engine error.
int ReadReceipt(bool invoice) {
  DbfTable* r = ReceiptsTable();
  const long rek = f4long(I("REK"));
  d4tag_select(r, ReceiptsBinding.tags[kReceiptsByRec]);
  char key[16];
  // The key is the number right-aligned in seven places, so 42 is sought as five blanks and 42. An
  // item with REK 0 has no receipt and is treated as not found without a seek.
  std::snprintf(key, sizeof key, "%7ld", rek);
  int rc = rek != 0 ? d4seek(r, key) : 1;
  if (rc < 0) return -1;
  // A seek that misses can stop on a neighbouring record, so the number is compared as well. The
  // buffer is then blanked, which makes REC read as 0, the sign of a missing receipt for the
  // callers.
  if (rc != 0 || f4long(ReceiptField("REC")) != rek) {
    d4blank(r);
    // Blanking marks the record as changed; the mark is cleared so that the blanks are not written
    // over the record the table stands on.
    r->recordChanged = 0;
  }
  // Without `invoice` the invoices' buffer keeps whatever row was read before, so its fields must
  // not be used after such a call.
  if (!invoice) return 0;
  return SeekReceiptInvoice() < 0 ? -1 : 0;
}

// The item's ledger account into the accounts' buffer (blank when none).
void ReadAccount() {
  DbfTable* a = AccountsBinding.table;
  if (!a) return;
  const long kon = f4long(I("KON"));
  // An item without an account, or with one that is not found, gets a blank buffer; otherwise it
  // would show and be filtered by the account of the item before.
  if (kon == 0 || SeekAccountByRecord(kon) != 0) {
    d4blank(a);
    a->recordChanged = 0;
  }
}

// Every shown item: its account, its receipt when wanted, then the
// filters.
int ItemFilter(intptr_t) {
  ReadAccount();
  // The contractor code is in the invoice row, so an active contractor filter needs two more
  // lookups per item. They are skipped otherwise to keep scrolling through the list cheap.
  const bool contractor = g_r->contractor && g_r->contractor->active && !g_r->filters.off;
  // The lookups must come before FilterFunction, whose tests read the buffers filled here. With
  // neither condition met the receipts' buffer is not refreshed, so code that reads ReceiptField
  // after this filter has to set g_r->receipts first.
  if ((g_r->receipts || contractor) && ReadReceipt(contractor) < 0) return -1;
  return FilterFunction(&g_r->filters);
}

// The view's computed texts.
void ViewTexts() {
  // Padding and cutting to a fixed width makes each text cover the longer one left on the screen
  // by the item before.
  std::snprintf(g_r->number, sizeof g_r->number, "%-20.20s", DocumentNumberText(I("PRE"), I("NRV"), I("POS")));
  const long zrp = f4long(I("ZRP"));
  std::snprintf(g_r->kindText, sizeof g_r->kindText, "%s",
                zrp == 1 ? "1. TOWARY" : zrp == 2 ? "2. USŁUGI"_cp : "         ");
  DbfTable* a = AccountsBinding.table;
  // The precision also limits the reading: the field has no terminator, and a plain %s would run
  // on into the fields behind it.
  std::snprintf(g_r->accountNumber, sizeof g_r->accountNumber, "%-8.8s", a ? f4ptr(d4field(a, "NUM")) : "");
  std::snprintf(g_r->accountName, sizeof g_r->accountName, "%-34.34s", a ? f4ptr(d4field(a, "NAZ")) : "");
  const char* vat = VatRateKindName(static_cast<int>(f4long(I("VAT"))));
  std::snprintf(g_r->vatText, sizeof g_r->vatText, "%-12.12s", vat ? vat : "");
}
// Builds the texts of the whole view, not just the number. The other Show functions only print
// what was prepared here, so this control must be drawn before them; DefineColumns puts it first.
void ShowNumber(TextCtrlDefinition* c) {
  ViewTexts();
  w4(c->row, c->col, g_r->number);
}
void ShowKind(TextCtrlDefinition* c) { w4(c->row, c->col, g_r->kindText); }
void ShowAccountNumber(TextCtrlDefinition* c) { w4(c->row, c->col, g_r->accountNumber); }
void ShowAccountName(TextCtrlDefinition* c) { w4(c->row, c->col, g_r->accountName); }
void ShowVat(TextCtrlDefinition* c) { w4(c->row, c->col, g_r->vatText); }

// ---- the filters --------------------------------------------------------------------------

// The goods code: a code of the goods register, its name shown beside it.
int FilterGoodsValid(EntryField* field) {
  std::string code = field && field->data ? static_cast<const char*>(field->data) : "";
  code.erase(code.find_last_not_of(' ') + 1);
  // The old name is wiped before the check, so a rejected code is not left standing beside the
  // name of the previous one.
  ShowFilterSecondText(g_r->goods, nullptr);
  // An empty code is refused here, unlike in the chart window, where a blank one just drops the
  // criterion.
  if (code.empty()) return -1;
  return goods::CheckGoodsCode(
      code.c_str(), [](DbfField* name, void*) { ShowFilterSecondText(g_r->goods, name); }, nullptr);
}

// The contractor code: a card of the contractors, its name shown beside.
int FilterContractorValid(EntryField* field) {
  std::string code = field && field->data ? static_cast<const char*>(field->data) : "";
  code.erase(code.find_last_not_of(' ') + 1);
  ShowFilterSecondText(g_r->contractor, nullptr);
  if (code.empty()) return -1;
  if (OpenContractorsTable(0) != 0) return -1;
  const bool known = SeekContractorByCode(code.c_str()) == 0;
  // The name has to be shown before the table is closed, as the field belongs to the open table.
  if (known) ShowFilterSecondText(g_r->contractor, d4field(ContractorsBinding.table, "NA1"));
  d4close(ContractorsBinding.table);
  // The binding is emptied so that later code does not use the pointer of a closed table.
  ContractorsBinding.table = nullptr;
  if (known) return 0;
  Uwaga(MSGID(kMsgUnknownContractor));
  return -1;
}

// The account number: one of the accounts, its name shown beside.
int FilterAccountValid(EntryField* field) {
  char name[48] = "";
  const int rc = ValidAccountField(field, nullptr, nullptr, name);
  if (rc != 0) return rc;
  if (g_r->account && g_r->account->workingText2) {
    // The text has a fixed length: it is filled with blanks and the name laid over it, cut to
    // length2, with no terminator written.
    std::memset(g_r->account->workingText2, ' ', static_cast<std::size_t>(g_r->account->length2));
    std::memcpy(g_r->account->workingText2, name, std::min<std::size_t>(std::strlen(name), g_r->account->length2));
  }
  return 0;
}

// The code fields compared over the field's width, both upper-cased.
int ExactTextTest(DbfField* field, const char* text, int length, DbfTable*) {
  // Walks the field's whole width and takes a blank where the typed text has ended. Typed "ab1"
  // keeps "AB1" but not "AB12", because the 2 meets a blank. The characters go through unsigned
  // char so that national letters are not passed on as negative values.
  const int width = static_cast<int>(f4len(field));
  for (int i = 0; i < width; ++i) {
    const unsigned char a = static_cast<unsigned char>(f4ptr(field)[i]);
    const unsigned char b = i < length && text[i] ? static_cast<unsigned char>(text[i]) : ' ';
    if (EnvToUpper(a) != EnvToUpper(b)) return 40;
  }
  return 45;
}

void DefineFilters(RegisterState* s) {
  // The reset ties the array to the definition and must come before the items, which are then
  // added in the order shown in the window.
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  s->from = DefineFilter(I("DAV"), "od dnia........", " od:", kFilterDate, kFilterNotEmpty | kFilterShortDate);
  s->to = DefineFilter(I("DAV"), "do dnia........", " do:", kFilterDate,
                       kFilterNotEmpty | kFilterShortDate | kFilterUpperBound);
  if (FilterItem* f = DefineFilter(I("PRE"), "ident. numeru..", " id. nr:", kFilterText, kFilterUpper, 0, nullptr,
                                   0L, nullptr))
    f->test.text = ReceiptPrefixFilterTest;
  s->goods = DefineFilter(I("KOT"), "kod towaru.....", " kod tow:", kFilterText, kFilterUpper, kGoodsNameWidth,
                          nullptr, 0L, FilterGoodsValid);
  if (s->goods) s->goods->test.text = ExactTextTest;
  // The field lies in the invoices' buffer, not in the item; ItemFilter reads the invoice row
  // whenever this filter is active.
  s->contractor = DefineFilter(InvoiceField("KNA"), "kod kontrahenta", " kod kontr:", kFilterText, kFilterUpper,
                               kContractorNameWidth, nullptr, 0L, FilterContractorValid);
  if (s->contractor) s->contractor->test.text = ExactTextTest;
  DbfTable* a = AccountsBinding.table;
  // The accounts table may have failed to open. The field is then null, which is why the item is
  // tested before its picture and its test are set.
  s->account = DefineFilter(a ? d4field(a, "NUM") : nullptr, "numer konta....", " nr konta:", kFilterText, 0,
                            kAccountNameWidth, AccountListKey, 1L, FilterAccountValid);
  if (s->account) {
    s->account->picture = "999-9999";
    s->account->test.text = ExactTextTest;
  }
  DefineFilter(I("VAT"), "stawka VAT.....", " VAT:", kFilterChoice, 0, VatRateKindList());
}

// ---- the sums -------------------------------------------------------------------------------

// The filtered items summed with their receipts' groups; with `check` an
// item without a receipt asks whether to go on (Esc: -1).
int ItemRegisterSums(ItemRegisterTotals* totals, bool check) {
  *totals = ItemRegisterTotals{};
  // The reset above cleared the tables of both groups. AddItemToTotals sets only the group it adds
  // to, so a group without items would be left with none.
  for (KindSums& g : totals->group) g.table = &kItemRegisterKindSums;
  DbfTable* p = ItemsTable();
  // Makes ItemFilter load each item's receipt, which the check and the choice of group below
  // depend on. The loop is left by break rather than return so that the flag is always switched
  // off afterwards and the list does not go on paying for the lookups.
  g_r->receipts = true;
  int result = 0;
  int rc = d4top(p);
  for (; rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
    const int kept = ItemFilter(0);
    if (kept < 0) {
      result = -1;
      break;
    }
    if (kept != 45) continue;
    // ReadReceipt has blanked the buffer of a missing receipt, so REC is 0. When the user goes on,
    // the item is still added, and with TYF reading 0 as well it lands among those without an
    // invoice.
    if (check && f4long(ReceiptField("REC")) == 0) {
      const std::string number = DocumentNumberText(I("PRE"), I("NRV"), I("POS"));
      if (MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgTotalsDiffer), number.c_str(), MSGID(kMsgGoOn), nullptr) ==
          kKeyEsc) {
        result = -1;
        break;
      }
    }
    AddItemToTotals(totals, f4long(ReceiptField("TYF")), static_cast<int>(f4long(I("VAT"))), f4double(I("WNE")),
                    f4double(I("WAV")), f4double(I("WAB")), f4double(I("ILO")));
  }
  g_r->receipts = false;
  if (rc != 0 && rc != 3) result = -1;
  return result;
}

void ItemRegisterSumsPage(const ItemRegisterTotals& t) {
  std::vector<TotalsCell> cells;
  std::vector<double> values;
  // Adds a cell together with its value, rounded to 2 places only here, so the sums run on
  // unrounded amounts. The cell's index is the size of `values` before the value is added, which
  // keeps the two lists in step.
  auto cell = [&](double value, int row, int col, int width = 12) {
    cells.push_back({static_cast<int16_t>(values.size()), static_cast<int16_t>(row), static_cast<int16_t>(col),
                     static_cast<int16_t>(width)});
    values.push_back(ROUND(value, 2));
  };
  for (int i = 0; i < kItemRegisterKindSums.count; ++i) {
    const KindSumRow& r = kItemRegisterKindSums.rows[i];
    for (int g = 0; g < 2; ++g) {
      const KindSums& s = t.group[g];
      if (r.cells & kKindSumNet) cell(s.net[i], r.pageRow + g, kKindSumNetCol);
      if (r.cells & kKindSumVat) cell(s.vat[i], r.pageRow + g, kKindSumVatCol);
      // Rows flagged kKindSumNetAsGross fill the gross column too, though they have no VAT cell.
      // Each kind takes two page rows: kind 8 is printed on row 9 without an invoice and on row 10
      // with one.
      if (r.cells & (kKindSumGross | kKindSumNetAsGross)) cell(s.gross[i], r.pageRow + g, kKindSumGrossCol);
    }
  }
  cell(t.totalNet, 24, kKindSumNetCol);
  cell(t.totalVat, 24, kKindSumVatCol);
  cell(t.totalGross, 24, kKindSumGrossCol);
  const TotalsPageLayout layout{0, 9999, ItemRegisterSumsPageResource, 78, 26, cells.data(),
                                static_cast<int>(cells.size())};
  docprint::PrintPage page;
  if (FillTotalsPage(&page, layout, values.data()) != 0) return;
  // The rates of the rows: basic, reduced, taxi, second reduced, RR, zero.
  for (auto [row, kind] : {std::pair{3, 1}, std::pair{6, 2}, std::pair{7, 12}, std::pair{9, 8}, std::pair{12, 9}})
    docprint::PutRate(&page, row, 15, ReceiptKindRate(kind));
  // The zero-rate rows get a fixed 0 instead of a looked-up rate.
  for (int row : {15, 18}) docprint::PutRate(&page, row, 15, 0);
  std::string header = std::string(kSumsTitle) + " ";
  if (!g_r->filters.off && g_r->from && g_r->from->active) {
    header += "Od dnia ";
    header += DateQStr(g_r->from->date);
  }
  if (!g_r->filters.off && g_r->to && g_r->to->active) {
    header += " do dnia ";
    header += DateQStr(g_r->to->date);
  }
  ShowTotalsPage(&page, layout, kSumsTitle, header.c_str(), ItemsTable(), kSumsTitle);
}

// ---- the menu actions -----------------------------------------------------------------------

int Redraw() { return browse_call(0, 0) == 0 ? 0 : -1; }

// ---- the summary table ---------------------------------------------------------------------

// The slots of one receipt (and of the totals) in the print table's fields
// by VAT code; a code without a slot enters only the gross.
struct SummarySlot {
  int kind;
  const char *net, *vat;
};
// The table's own set of codes, apart from kItemRows: 5, 12 and 13 have a row on the sums page but
// no slot here, while 14 has a slot but no row there.
constexpr SummarySlot kSummarySlots[] = {{1, "NPO", "VPO"}, {2, "NP1", "VP1"}, {8, "NP2", "VP2"}, {9, "NP3", "VP3"},
                                         {3, "N0K", nullptr}, {4, "WOL", nullptr}, {14, "MAN", nullptr}};
constexpr int kSummarySlotCount = sizeof kSummarySlots / sizeof kSummarySlots[0];

// Running sums of one receipt or of the whole table, one element per slot. VAT is gathered for
// every slot, and AppendSummaryRow leaves it out where the slot names no VAT field.
struct SummaryRow {
  double net[kSummarySlotCount] = {}, vat[kSummarySlotCount] = {}, gross = 0;
  void Add(int kind, double n, double v, double g) {
    for (int i = 0; i < kSummarySlotCount; ++i)
      if (kSummarySlots[i].kind == kind) {
        net[i] += n;
        vat[i] += v;
      }
    // Outside the loop on purpose, so a code without a slot still counts: an item of kind 5 with
    // gross 100 raises BRU by 100 and no other column.
    gross += g;
  }
};

DbfField* PR(const char* name) { return BoundField(&RegisterPrintBinding, name); }

// Writes one row of the print table. A positive `lp` makes a receipt row; 0 makes the totals row,
// with asterisks in the ordinal and number fields and the date left blank.
int AppendSummaryRow(const SummaryRow& row, const char* number, const char* date, long lp) {
  DbfTable* t = RegisterPrintBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  if (lp > 0) {
    char text[8];
    std::snprintf(text, sizeof text, "%5ld", lp);
    f4assign(PR("LPO"), text);
    f4assign(PR("NUM"), number);
    f4assign(PR("DAS"), date);
  } else {
    for (const char* f : {"LPO", "NUM"}) std::memset(f4ptr(PR(f)), '*', f4len(PR(f)));
  }
  // Rounding happens only when a row is written. The totals row is thus the rounded sum of the
  // items, and can differ slightly from the sum of the rounded rows above it.
  f4assign_double(PR("BRU"), ROUND(row.gross, 2));
  for (int i = 0; i < kSummarySlotCount; ++i) {
    f4assign_double(PR(kSummarySlots[i].net), ROUND(row.net[i], 2));
    if (kSummarySlots[i].vat) f4assign_double(PR(kSummarySlots[i].vat), ROUND(row.vat[i], 2));
  }
  f4assign_double(PR("N0E"), 0);
  f4assign_double(PR("SBE"), 0);
  return d4append(t) == 0 ? 0 : -1;
}

// The table filled from the kept items, a row per receipt from the start
// number on and the totals row; 0, or -1 when an append or a read failed.
int FillSummaryTable(long start) {
  DbfTable* p = ItemsTable();
  SummaryRow receipt, totals;
  std::string number, date;
  long previous = -1, lp = 0;
  // Finishes the receipt gathered so far. Before the first one `previous` is still -1 and there is
  // nothing to write. The ordinal grows even for receipts below `start`: with start 3 the first
  // two are counted but not written, and the third is printed as 3.
  auto close = [&]() {
    if (previous < 0) return 0;
    ++lp;
    const int rc = lp >= start ? AppendSummaryRow(receipt, number.c_str(), date.c_str(), lp) : 0;
    receipt = SummaryRow{};
    return rc;
  };
  g_r->receipts = true;
  int rc = d4top(p);
  for (; rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
    const int kept = ItemFilter(0);
    if (kept < 0) break;
    if (kept != 45) continue;
    const long rek = f4long(I("REK"));
    // A new row begins whenever REK changes, so the items of a receipt must follow one another in
    // the order of the walk. Items apart from each other would give the same receipt two rows.
    if (rek != previous) {
      if (close() != 0) break;
      number = DocumentNumberText(I("PRE"), I("NRV"), I("POS"));
      // The date comes from the receipt, not the item, and is right only because ItemFilter has
      // just loaded the receipt; it is blank when there is none.
      date = std::string(f4ptr(ReceiptField("DSP")), 8);
      previous = rek;
    }
    const int kind = static_cast<int>(f4long(I("VAT")));
    // The totals take in every kept item, including those of receipts skipped by the start number.
    for (SummaryRow* row : {&receipt, &totals})
      row->Add(kind, f4double(I("WNE")), f4double(I("WAV")), f4double(I("WAB")));
  }
  g_r->receipts = false;
  if (rc != 0 && rc != 3) return -1;
  // The breaks above leave rc at 0, so they are recognised by the table not having reached its
  // end. An empty table does stand at its end and goes on to a totals row alone.
  if (!d4eof(p)) return -1;
  // The last receipt has no following item to finish it, so it is written here, before the totals.
  if (close() != 0) return -1;
  return AppendSummaryRow(totals, "", "", 0);
}

void PrintSummaryTable() {
  TabuColumn columns[20];
  ResetTabuDefinition(columns, sizeof columns);
  DbfField** f = nullptr;
  auto col = [&](const char* name, const char* description, const char* field, int group) {
    f = BoundFieldSlot(&RegisterPrintBinding, field);
    DefineTabuColumn(name, description, f, kTabuChosen, group);
  };
  col("l.p.", nullptr, "LPO", 1);
  col("numer", nullptr, "NUM", 2);
  col("data sprz", nullptr, "DAS", 3);
  col("wartość"_cp, "brutto", "BRU", 4);
  col("23,22 [%]", "netto", "NPO", 5);
  col("23,22 [%]", "VAT", "VPO", 5);
  col(" 8,7 [%]", "netto", "NP1", 6);
  col(" 8,7 [%]", "VAT", "VP1", 6);
  col(" 5,3 [%]", "netto", "NP2", 7);
  col(" 5,3 [%]", "VAT", "VP2", 7);
  col(" 7,6 [%]", "netto", "NP3", 8);
  col(" 7,6 [%]", "VAT", "VP3", 8);
  col("0 [%]", nullptr, "N0K", 9);
  col("0 [%]", "marża"_cp, "MAN", 10);
  col("wolna od podat", nullptr, "WOL", 11);
  DbfTable* t = RegisterPrintBinding.table;
  // Without a tag the rows come in the order they were appended, which keeps the totals row last.
  d4tag_select(t, nullptr);
  TableScan scan{};
  x4init(&scan, t, nullptr, 0);
  prn_tab_rap(columns, &scan, t, nullptr, RcQStr(kMsgRegisterTitle), g_r->subtitle, nullptr, 0);
}

// " Drukuj " / " Rejestr ": the summary table of the kept items from the
// start number asked for, printed as a column report; the table file goes
// afterwards.
int SummaryTableItem(int) {
  OpenFiltersWindow(&g_r->filters);
  // Filters not stored end the action at once, before the question about clearing them.
  if (!g_r->filters.stored) return Redraw();
  double start = 1;
  int entered = 0;
  goods::AskAmountInStatusLine(&start, &entered, "Podaj numer Lp, od której rozpocząć wydruk -"_cp);
  if (entered) {
    g_r->subtitle[0] = 0;
    MakeFilterStatusString(&g_r->filters, g_r->subtitle);
    DbfTable* p = ItemsTable();
    // The lock is held from building to printing. If it is refused nothing is printed, but the
    // filters are still offered for clearing below.
    if (set_lock(p, -1) == 0) {
      if (CreateRegisterPrintTable() == 0) {
        DbfTag* order = d4tag_selected(p);
        // FillSummaryTable starts a row at each change of receipt, so it is given the date order
        // instead of whichever one the list is using. The list's own order is put back right after
        // the build, even when that failed.
        d4tag_select(p, ReceiptItemsBinding.tags[kItemsByDate]);
        int built;
        {
          WaitMessage wait(MSGID(kMsgWait), nullptr, true, false);
          // The amount typed is cut to a whole number, and anything below 1 starts from the first
          // receipt: 3.7 gives 3, 0 gives 1.
          built = FillSummaryTable(start >= 1 ? static_cast<long>(start) : 1);
        }
        d4tag_select(p, order);
        if (built == 0) PrintSummaryTable();
        // Reached after a failed build too, so a half-filled table is not left behind.
        DropRegisterPrintTable();
      }
      d4unlock(p);
    }
  }
  AskResetFilter(&g_r->filters);
  return Redraw();
}


// The fields are defined anew for each search, with their texts kept in the state. The second
// "nazwa" has no tag and is given the field NA1 itself instead.
void DefineSearch(RegisterState* s) {
  BeginSearchFieldList(s->search, sizeof s->search);
  AddSearchField("data", nullptr, ReceiptItemsBinding.tags[kItemsByDate], s->searchDate, sizeof s->searchDate,
                 kSearchDate);
  AddSearchField("nazwa", nullptr, ReceiptItemsBinding.tags[kItemsByName], s->searchName, sizeof s->searchName,
                 kSearchText);
  AddSearchField("nazwa", I("NA1"), nullptr, s->searchPattern, sizeof s->searchPattern, kSearchText);
  AddSearchField("numer", nullptr, ReceiptItemsBinding.tags[kItemsByNumber], s->searchNumber, sizeof s->searchNumber,
                 kSearchLong | SearchWidth(5));
}

int SearchItem(int) {
  DefineSearch(g_r);
  RunSearchDialog(&g_r->searchHolder);
  return 0;
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_r->filters);
  BrowseDispFilterState(g_r->filters.off ? 0 : 1);
  return Redraw();
}

// " Drukuj " / " Pozycje ": the column report of the kept items.
int ItemsPrintItem(int) {
  OpenFiltersWindow(&g_r->filters);
  if (g_r->filters.stored) {
    g_r->receipts = true;
    // The description is appended to what the buffer holds, so it must be emptied first or the
    // texts of earlier reports would pile up.
    g_r->subtitle[0] = 0;
    MakeFilterStatusString(&g_r->filters, g_r->subtitle);
    BrowseDefinition* b = CurrentBrowse();
    b->printSubtitle = g_r->subtitle;
    browse_drukuj(0);
    // The browse goes on living after the print, so the subtitle is taken away again and does not
    // turn up on a print started elsewhere.
    b->printSubtitle = nullptr;
    g_r->receipts = false;
  }
  BrowseDispFilterState(g_r->filters.off ? 0 : 1);
  return Redraw();
}

// " Drukuj " / " Obroty ": the goods turnover of the kept items.
int TurnoverItem(int) {
  OpenFiltersWindow(&g_r->filters);
  if (g_r->filters.stored) {
    // GoodsTurnover receives the walk as a function and hands it `add`. A nonzero answer from
    // `add`, or a filter error, stops the walk with -1.
    goods::GoodsTurnover(RcQStr(kMsgTurnoverTitle), ItemsTable(), [](const goods::TurnoverAdd& add) {
      DbfTable* p = ItemsTable();
      for (int rc = d4top(p); rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
        const int kept = ItemFilter(0);
        if (kept < 0) return -1;
        if (kept != 45) continue;
        if (add(Text(I("KOT")).c_str(), f4double(I("WNE")), f4double(I("WAB")), f4double(I("ILO"))) != 0) return -1;
      }
      return 0;
    });
    AskResetFilter(&g_r->filters);
  }
  return Redraw();
}

// The account structure of the rows of Q5KONTE with the grouping (0 to 3)
// under the register's title and the filters' description.
int ShowReceiptAccountStructure(int grouping) {
  const std::string title = RcQStr(kMsgAccountsTitle);
  return ShowAccountStructureList(grouping, {title.c_str(), g_r->subtitle, 14, true});
}

// " Drukuj " / " Konta  ": the kept items summed per ledger account and
// shown as the account structure with the grouping chosen.
int BuildReceiptAccountTotals(int) {
  OpenFiltersWindow(&g_r->filters);
  if (g_r->filters.stored) {
    // The description has to be made before the run, because ShowReceiptAccountStructure reads it
    // from the state while the structure is shown.
    g_r->subtitle[0] = 0;
    MakeFilterStatusString(&g_r->filters, g_r->subtitle);
    const AccountWalk items = [](const AccountAdd& add) {
      DbfTable* p = ItemsTable();
      int rc = d4top(p);
      for (; rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
        const int kept = ItemFilter(0);  // the item's account read
        if (kept < 0) return -1;
        if (kept != 45) continue;
        // The item is entered under its account's record number with net, VAT and gross. Items
        // with KON 0 are passed on as well, not dropped.
        if (add(f4long(I("KON")), {f4double(I("WNE")), f4double(I("WAV")), f4double(I("WAB"))}) != 0) return -1;
      }
      return rc == 0 || rc == 3 ? 0 : -1;
    };
    const std::string question = RcQStr(kMsgBuildAccounts);
    RunAccountStructure(question.c_str(), items, ShowReceiptAccountStructure);
    AskResetFilter(&g_r->filters);
  }
  return Redraw();
}

// " Wykres ": the monthly chart of the kept items.
int ChartItem(int) {
  OpenFiltersWindow(&g_r->filters);
  if (g_r->filters.stored) {
    // The walk given to the chart. `each` must follow ItemFilter directly, since it compares the
    // account left in the accounts' buffer with the criteria of the lines.
    ItemChart([](const std::function<void()>& each) {
      DbfTable* p = ItemsTable();
      int rc = d4top(p);
      for (; rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
        const int kept = ItemFilter(0);  // the item's account read
        if (kept < 0) return -1;
        if (kept == 45) each();
      }
      return rc == 0 || rc == 3 ? 0 : -1;
    });
    AskResetFilter(&g_r->filters);
  }
  return Redraw();
}

// " Suma ": the filters, the question of the check, the page.
int SumsItem(int) {
  OpenFiltersWindow(&g_r->filters);
  if (g_r->filters.stored) {
    // Esc does not cancel the report; it only sums without checking for missing receipts.
    const bool check = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgAskCheck), nullptr) != kKeyEsc;
    ItemRegisterTotals totals;
    // With the lock refused rc stays -1 and no page appears. The inner block ends the lock before
    // the page is shown, so it is not held while the user reads.
    int rc = -1;
    {
      WholeTableLocks locks({ItemsTable()});
      if (locks.ok()) rc = ItemRegisterSums(&totals, check);
    }
    if (rc == 0) ItemRegisterSumsPage(totals);
    AskResetFilter(&g_r->filters);
  }
  return Redraw();
}

// An item goes only when its receipt is gone.
int ItemDeleteVeto() {
  if (ReadReceipt(false) < 0) {
    // The failed read is dealt with by refusing the deletion; the engine's error code is cleared
    // so that later table calls do not stumble over it.
    EnvCurrent()->engineSettings.errorCode = 0;
    return 1;
  }
  // A nonzero answer forbids the deletion. It is given while a receipt with the item's number
  // exists and is not marked deleted; an item with REK 0, or whose receipt is gone, gets a blank
  // buffer, fails this test and may go.
  if (f4long(ReceiptField("REC")) != 0 && f4long(ReceiptField("REC")) == f4long(I("REK")) &&
      !d4deleted(ReceiptsTable())) {
    Uwaga(MSGID(kMsgOnlyThroughDocuments));
    return 1;
  }
  return 0;
}

void DefineColumns(RegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  if (ScrollColumn* c = DefineScrollColumn(IS("DAV"), 0, "data")) c->tag = &ReceiptItemsBinding.tags[kItemsByDate];
  if (ScrollColumn* c = DefineScrollColumn(IS("NRV"), 0, "numer")) c->tag = &ReceiptItemsBinding.tags[kItemsByNumber];
  if (ScrollColumn* c = DefineScrollColumn(IS("NA1"), 0, "nazwa")) {
    c->width = 30;
    c->tag = &ReceiptItemsBinding.tags[kItemsByName];
  }
  DefineScrollColumn(IS("WNE"), 0, "netto");
  DefineScrollColumn(IS("VAS"), 0, "[%]");
  ResetTextCtrlDefinition(s->view, sizeof s->view);
  // Must stay the first control: ShowNumber prepares the texts that the kind, account and VAT
  // controls below only print.
  if (TextCtrlDefinition* c = DefineTextCtrl(0, 13, IS("NRV"), 0)) c->display = ShowNumber;
  DefineTextCtrl(0, 55, IS("DAV"), 0);
  DefineTextCtrl(2, 15, IS("KOT"), 0);
  if (TextCtrlDefinition* c = DefineTextCtrl(2, 41, IS("ZRP"), 0)) c->display = ShowKind;
  static const char* const kNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  // The six name lines take rows 3 to 8, directly above the unit on row 9.
  for (int i = 0; i < 6; ++i) DefineTextCtrl(3 + i, 15, IS(kNames[i]), 0);
  DefineTextCtrl(9, 15, IS("JED"), 0);
  DefineTextCtrl(10, 15, IS("KWU"), 0);
  if (TextCtrlDefinition* c = DefineTextCtrl(9, 55, IS("KON"), 0)) c->display = ShowAccountNumber;
  if (TextCtrlDefinition* c = DefineTextCtrl(10, 41, IS("KON"), 0)) c->display = ShowAccountName;
  DefineTextCtrl(12, 18, IS("ILO"), 0);
  if (TextCtrlDefinition* c = DefineTextCtrl(12, 56, IS("VAT"), 0)) c->display = ShowVat;
  DefineTextCtrl(12, 71, IS("VAS"), 0);
  DefineTextCtrl(13, 55, IS("WAV"), 0);
  DefineTextCtrl(15, 16, IS("CNR"), 0);
  DefineTextCtrl(15, 56, IS("CBR"), 0);
  DefineTextCtrl(16, 15, IS("WNE"), 0);
  DefineTextCtrl(16, 55, IS("WAB"), 0);
}

// The value of a column that has no field behind it: the number is put together from PRE, NRV and
// POS, and a field name of its own is supplied.
int NumberValue(TabuColumn*, TabuValue* value) {
  TabuTextValue(value, DocumentNumberText(I("PRE"), I("NRV"), I("POS")), 20);
  std::snprintf(value->fieldName, sizeof value->fieldName, "%s", "_ND");
  return 0;
}

void DefineTabulogram(RegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  DefineTabuColumn("data", nullptr, IS("DAV"), kTabuChosen, 1);
  if (TabuColumn* c = DefineTabuColumn("numer", "dokumentu", nullptr, kTabuChosen, 2)) c->value = NumberValue;
  static const char* const kNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  // All six name fields share group 3, as the parts of one column.
  for (const char* n : kNames) DefineTabuColumn("nazwa", nullptr, IS(n), kTabuChosen, 3);
  DefineTabuColumn("j.m", nullptr, IS("JED"), kTabuChosen, 4);
  DefineTabuColumn("KWiU", nullptr, IS("KWU"), kTabuChosen, 5);
  DefineTabuColumn("ilość"_cp, "towaru", IS("ILO"), kTabuChosen, 6);
  DefineTabuColumn("cena", "netto", IS("CNR"), kTabuChosen, 7);
  DefineTabuColumn("VAT", "[%]", IS("VAS"), kTabuChosen, 8);
  DefineTabuColumn("cena", "brutto", IS("CBR"), kTabuChosen, 9);
  DefineTabuColumn("wartość"_cp, "netto", IS("WNE"), kTabuChosen, 10);
  DefineTabuColumn("wartość"_cp, "VAT", IS("WAV"), kTabuChosen, 11);
  DefineTabuColumn("wartość"_cp, "brutto", IS("WAB"), kTabuChosen, 12);
}

void DefineMenus(RegisterState* s) {
  // Defining menus changes the selected window; the current one is remembered here and selected
  // again at the end.
  const int window = w4select(-1);
  // New items go to the menu defined last, so the print menu is filled completely before the main
  // one is begun. " Drukuj " then refers to it through its handle in the state.
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    MenuDefineItem(" Rejestr ", 12210, 'r', 0, SummaryTableItem, nullptr);
    MenuDefineItem(" Pozycje ", 12220, 'p', 0, ItemsPrintItem, nullptr);
    MenuDefineItem(" Konta  ", 12230, 'k', 0, BuildReceiptAccountTotals, nullptr);
    MenuDefineItem(" Obroty ", 12240, 'o', 0, TurnoverItem, nullptr);
  }
  s->menu = DefineMenuWindow();
  if (s->menu >= 0) {
    MenuDefineItem(" Szukaj ", 12100, 's', 0, SearchItem, nullptr);
    MenuDefineItem(" Drukuj ", 12200, 'd', 0, nullptr, &s->printMenu);
    MenuDefineItem(" Suma ", 12300, 'a', 0, SumsItem, nullptr);
    MenuDefineItem(" Usuń "_cp, 12400, 'u', 1, browse_skasuj, nullptr);
    MenuDefineItem(" Filtry ", 12500, 'f', 1, FiltersItem, nullptr);
    MenuDefineItem(" Wykres ", 12600, 'w', 0, ChartItem, nullptr);
  }
  w4select(window);
}

int Keys(int key) { return hot_keys(key, 27, 0, 27, 0, 27, 0, I("INF")); }

}  // namespace

int ReceiptItemRegister() {
  DbfTable* p = ItemsTable();
  if (!p || !ReceiptsTable() || !InvoicesTable()) return -1;
  RegisterState* s = new (std::nothrow) RegisterState();
  if (!s) return -1;
  // Kept so that a register opened from within another gives the callbacks their former state back
  // on leaving.
  RegisterState* outer = g_r;
  g_r = s;
  // The accounts are closed at the end only if they were opened here; a caller that already had
  // them open keeps them. A failure to open is tolerated: the account texts are then blank.
  const bool ownAccounts = !AccountsBinding.table;
  if (ownAccounts) OpenAccountsTable(0);
  std::snprintf(s->title, sizeof s->title, "%s %d", RcQStr(kMsgTitle), Year());
  DefineColumns(s);
  DefineTabulogram(s);
  // Has to follow the opening of the accounts, since the account filter takes its field from that
  // table.
  DefineFilters(s);
  DefineMenus(s);
  DbfTag* previous = d4tag_selected(p);
  BrowseDefinition* b = nullptr;
  int rc = -1;
  // rc is still -1 here and stays so when the menu or the browse cannot be made; the cleanup below
  // runs in either case.
  if (s->menu >= 0 && allocate_browse(&b, p, ReceiptItemsBinding.tags[kItemsByDate], s->columns, s->menu) == 0) {
    b->title = s->title;
    b->printTitle = s->title;
    b->textControls = s->view;
    b->textPage = ItemRegisterViewPage;
    b->textPageLines = kViewRows;
    b->historyField = I("INF");
    b->deleteVeto = ItemDeleteVeto;
    b->keyHook = Keys;
    b->filter = ItemFilter;
    b->tabuColumns = s->tabu;
    rc = zrob_browse(kViewRows, kViewRows, 0);
    // Only errors are passed on; every other result of the browse becomes 0.
    rc = rc < 0 ? rc : 0;
    free_browse(&b);
  }
  // The caller's order of the items table is restored, as the browse worked with its own tags.
  d4tag_select(p, previous);
  for (int32_t* m : {&s->menu, &s->printMenu})
    if (*m >= 0) w4close(*m);
  // The filters refer to items inside the state, so they are released before it is deleted.
  FreeFilters(&s->filters);
  if (ownAccounts && AccountsBinding.table) {
    d4close(AccountsBinding.table);
    AccountsBinding.table = nullptr;
  }
  // g_r is turned back before the deletion, so it does not point at freed memory.
  g_r = outer;
  delete s;
  return rc;
}
