// The turnover lists (see turnover_lists.h).
#include "modules/vat/turnover/turnover_lists.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/accounts/account_structure_run.h"
#include "common/goods/catalogue_helpers.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/turnover/turnover_sums.h"
#include "modules/vat/views/currency_views.h"

namespace {

// The titles by list and register: purchases, sales register 1, 2.
enum List : int { kContractors, kAccounts, kGoods, kServices };
// Rows follow the order of List, columns the result of Column: goods in the second sales register
// read kTitles[2][2], message 21. A new List value needs a row at its own position.
constexpr unsigned kTitles[4][3] = {{13, 14, 15}, {16, 17, 18}, {19, 20, 21}, {132, 22, 23}};

// Goods and services share one pair of ids because ItemsList runs both lists.
enum : int {
  kIdPrintContractors = 1293, kIdFilterContractors = 1294, kIdPrintItems = 1295,
  kIdFilterItems = 1296,
};

// What SetTurnoverCaller stored last. ItemsList and ShowAccountStructure read it;
// ShowContractorTotals works from its own arguments and leaves it untouched.
struct Caller {
  int view = 2;
  std::string currency;
  std::string status;
  int proForma = 0;
};
Caller g_caller;

// The list on screen: its threshold and the fields the record filter reads.
struct ListState {
  // Survives switching the filter off, so the next question is handed the last amount entered.
  double threshold = 0;
  int on = 0;
  DbfField* value = nullptr;  // compared with the threshold
  DbfField* type = nullptr;   // contractors: TYP
  DbfField* quantity = nullptr;  // goods and services: ILO
  int hiddenType = 0;         // the TYP left out (0 none)
  const char* prompt = nullptr;
  ScrollColumn columns[8];
  TabuColumn tabu[16];
  // The columns refer to these fields by address, so the array has to live as long as the browse.
  // Null marks a free slot.
  DbfField* slots[16];
  char title[160];
  char subtitle[600];
  int32_t menu = -1;
};
// Menu actions and cell callbacks get no list pointer and reach the list through this one. Set
// only while Run shows a list.
ListState* g_list = nullptr;

// Purchases give 0 before the register kind is looked at, so their kind 3 never becomes a column
// index. In sales, a kind other than 2 counts as the first register.
int Column(int sales, int registerKind) { return !sales ? 0 : registerKind == 2 ? 2 : 1; }

void Title(ListState* l, List list, int sales, int registerKind, int view, const std::string& currency) {
  std::string name = EnvFindString(MSGID(kTitles[list][Column(sales, registerKind)]));
  std::snprintf(l->title, sizeof l->title, "%s w %s", name.c_str(), CurrencyBasisName(view, currency.c_str()));
}

void Subtitle(ListState* l, const std::string& status, int view, const std::string& currency) {
  std::snprintf(l->subtitle, sizeof l->subtitle, "%s", status.c_str());
  // The label is appended only while more than 80 bytes are free: a status of 519 characters still
  // gets it, one of 520 is printed without it.
  std::size_t used = std::strlen(l->subtitle);
  // CurrencyBasisLabel appends to the buffer.
  if (used + 80 < sizeof l->subtitle) CurrencyBasisLabel(l->subtitle, view, currency.c_str());
}

// Called by the browse with the ListState that Run put into filterValue. 40 leaves the row out, 45
// keeps it.
int RecordFilter(intptr_t value) {
  auto* l = reinterpret_cast<ListState*>(value);
  if (!l) return 45;
  if (l->type && l->hiddenType && f4int(l->type) == l->hiddenType) return 40;
  // Strictly above the threshold, both sides rounded to 4 places so that binary remainders don't
  // decide: with 100 entered, a row of 100.00 disappears and 100.01 stays. With 0 entered, rows
  // without turnover and negative ones go.
  if (l->on && l->value && !(ROUND(f4double(l->value), 4) > ROUND(l->threshold, 4))) return 40;
  return 45;
}

int PrintItem(int) { return browse_drukuj(0); }

// Leaving the question without an amount switches the filter off but keeps the old threshold. The
// state is changed before the browse is called, since RecordFilter reads it from the list.
int ThresholdItem(int) {
  ListState* l = g_list;
  if (!l) return 0;
  int entered = 0;
  double amount = l->threshold;
  goods::AskAmountInStatusLine(&amount, &entered, l->prompt);
  l->on = entered;
  if (entered) l->threshold = amount;
  BrowseDispFilterState(l->on);
  return browse_call(0, 0);
}

// The field slot of the work table's field of that name.
DbfField** Slot(ListState* l, DbfTable* t, const char* name) {
  // Takes the next free slot on each call, even for a field asked for before. Contractors use 14
  // of the 16 slots, goods and services 15, so further columns soon need a larger array.
  for (DbfField*& s : l->slots) {
    if (!s) {
      s = d4field(t, name);
      return &s;
    }
  }
  return nullptr;
}

// Shows the list over the table in the tag's order.
void Run(ListState* l, DbfTable* t, DbfTag* tag, int printId, int filterId) {
  // The window selected on entry is selected again at the end, after the menu window is closed.
  int desk = w4select(-1);
  l->menu = DefineMenuWindow();
  // Without a menu window nothing is shown; the callers still close and delete their work files
  // after Run returns.
  if (l->menu < 0) return;
  w4select(l->menu);
  MenuDefineItem(" Drukuj ", printId, 'd', 0, PrintItem, nullptr);
  if (filterId) MenuDefineItem(" Filtry ", filterId, 'f', 0, ThresholdItem, nullptr);
  w4select(desk);
  d4tag_select(t, tag);
  // The previous list is put back after the browse, so a list opened from within another one
  // doesn't leave the outer one without its state.
  ListState* outer = g_list;
  g_list = l;
  BrowseDefinition* b = nullptr;
  // The browse is given pointers to the columns, titles and tabulogram inside the list, not copies
  // made here. The callers therefore delete the list only after Run has returned.
  if (allocate_browse(&b, t, tag, l->columns, l->menu) == 0) {
    b->title = l->title;
    b->printTitle = l->title;
    b->printSubtitle = l->subtitle;
    b->tabuColumns = l->tabu;
    b->filter = RecordFilter;
    b->filterValue = reinterpret_cast<intptr_t>(l);
    add_help_line();
    zrob_browse(0, 0, 0);
    remove_help_line();
    free_browse(&b);
  }
  g_list = outer;
  w4close(l->menu);
  l->menu = -1;
  w4select(desk);
}

// The currency the caller's filter selects: the text of an active item
// over a field named WAL, or "" when none.
std::string FilterCurrency(FilterDefinition* filter) {
  // No filter, or one switched off as a whole, selects no currency even if its items are still
  // marked active.
  if (!filter || filter->off) return {};
  for (int i = 0; i < filter->count; ++i) {
    FilterItem& item = filter->items[i];
    // A source below 256 is not followed as a field pointer; such an item can't name the currency
    // field.
    if (!item.active || reinterpret_cast<uintptr_t>(item.source) < 256 || !item.text) continue;
    // Comparing 4 characters includes the closing zero, so the field must be named exactly WAL; a
    // longer name starting with WAL doesn't match.
    if (std::strncmp(item.source->name, "WAL", 4) != 0) continue;
    std::string code(item.text, static_cast<std::size_t>(item.length > 0 ? item.length : 0));
    while (!code.empty() && code.back() == ' ') code.pop_back();
    // An active item with a blank code returns one space, not "": the caller then sees a currency
    // as selected and doesn't ask for the conversion basis. "USD  " becomes "USD", "   " becomes "
    // ".
    return code.empty() ? std::string(" ") : code;
  }
  return {};
}

// ---- contractors ---------------------------------------------------------------------

void DefineContractorColumns(ListState* l, DbfTable* t) {
  ResetScrollDefinition(l->columns, sizeof l->columns);
  if (ScrollColumn* c = DefineScrollColumn(Slot(l, t, "NA1"), kScrollFixedWidth, "nazwa")) c->width = 30;
  DefineScrollColumn(Slot(l, t, "NET"), kScrollGrouped, "netto");
  DefineScrollColumn(Slot(l, t, "VAT"), kScrollGrouped, "VAT");
  DefineScrollColumn(Slot(l, t, "BRU"), kScrollGrouped, "brutto");
  ResetTabuDefinition(l->tabu, sizeof l->tabu);
  // Each contractor column gets a group number of its own, 1 to 10 in order of definition; compare
  // the names in DefineItemColumns.
  int g = 1;
  DefineTabuColumn("kod", nullptr, Slot(l, t, "KOD"), 0, g++);
  DefineTabuColumn("nazwa", nullptr, Slot(l, t, "NA1"), 0, g++);
  DefineTabuColumn("nazwa cd", nullptr, Slot(l, t, "NA2"), 0, g++);
  DefineTabuColumn("NIP", nullptr, Slot(l, t, "NIP"), 0, g++);
  DefineTabuColumn("kod", nullptr, Slot(l, t, "KOP"), 0, g++);
  DefineTabuColumn("miasto", nullptr, Slot(l, t, "MIA"), 0, g++);
  DefineTabuColumn("ulica", nullptr, Slot(l, t, "ULI"), 0, g++);
  DefineTabuColumn("wartość"_cp, "netto", Slot(l, t, "NET"), kTabuSummed, g++);
  DefineTabuColumn("VAT", nullptr, Slot(l, t, "VAT"), kTabuSummed, g++);
  DefineTabuColumn("brutto", nullptr, Slot(l, t, "BRU"), kTabuSummed, g++);
}

// ---- goods and services -----------------------------------------------------------------

void QuantityCell(ScrollCell* cell) { SetScrollCellNumber(cell, g_list ? g_list->quantity : nullptr, 10, 3); }

// The value fields differ by card table: WSN and WSB for goods, CSN and CSB for services. They
// must stay the names that SumGoodsTurnover and SumServicesTurnover add to, or the list shows
// columns nobody filled.
void DefineItemColumns(ListState* l, DbfTable* t, bool goods) {
  const char* net = goods ? "WSN" : "CSN";
  const char* gross = goods ? "WSB" : "CSB";
  ResetScrollDefinition(l->columns, sizeof l->columns);
  // The code and the quantity narrower than their fields, so that both
  // values fit on the screen beside the name.
  if (ScrollColumn* c = DefineScrollColumn(Slot(l, t, "KOD"), kScrollFixedWidth, "kod")) c->width = 12;
  if (ScrollColumn* c = DefineScrollColumn(Slot(l, t, "NA1"), kScrollFixedWidth, "nazwa")) c->width = goods ? 22 : 20;
  if (ScrollColumn* c = DefineScrollColumn(Slot(l, t, "ILO"), 0, "ilość"_cp)) c->cell = QuantityCell;
  DefineScrollColumn(Slot(l, t, net), kScrollGrouped, "netto");
  DefineScrollColumn(Slot(l, t, gross), kScrollGrouped, "brutto");
  ResetTabuDefinition(l->tabu, sizeof l->tabu);
  const char* what = goods ? "towaru" : "pozycji";
  int g = 1;
  DefineTabuColumn("kod", what, Slot(l, t, "KOD"), 0, g++);
  const char* names[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  // The six name fields share one group number while the other columns get their own: code 1,
  // names 2, quantity 3, net 4, gross 5.
  const int nameGroup = g++;
  for (const char* n : names)
    DefineTabuColumn(goods ? "nazwa towaru" : "nazwa", goods ? nullptr : "pozycji", Slot(l, t, n), 0, nameGroup);
  DefineTabuColumn("ilość"_cp, what, Slot(l, t, "ILO"), kTabuSummed, g++);
  DefineTabuColumn("wartość"_cp, "netto", Slot(l, t, net), kTabuSummed, g++);
  DefineTabuColumn("brutto", nullptr, Slot(l, t, gross), kTabuSummed, g++);
}

// The goods or services list: the work copy, the pass, the list; the work
// files go in every case.
int ItemsList(DbfTable* positions, int sales, int registerKind, bool goods) {
  // The sums walk the relation of the current browse, so that browse must stand over the given
  // positions; otherwise the action ends without touching a table.
  BrowseDefinition* caller = CurrentBrowse();
  if (!positions || !caller || caller->table != positions) return 0;
  TableBinding* cards = goods ? &GoodsBinding : &ServicesBinding;
  TableBinding* work = goods ? &GoodsWorkBinding : &ServicesWorkBinding;
  // Remembers whether the card table was opened here, so that at the end only such a table is
  // closed and one the caller holds open stays open.
  const bool opened = !cards->table;
  if (opened && (goods ? OpenGoodsTable(0) : OpenServicesTable(0)) != 0) return 0;
  const int reserved = goods ? ReserveGoodsWorkFiles() : ReserveServicesWorkFiles();
  // A failed reservation gives -1 and skips the creation; the clean-up below still runs.
  const int created = reserved == 0 ? (goods ? CreateGoodsWorkTable() : CreateServicesWorkTable()) : -1;
  bool ready = false;
  // The positions stay locked while they are summed and are released before the list appears. The
  // list is thus a snapshot, and other stations don't wait while the user browses it.
  if (created == 0 && set_lock(positions, -1) == 0) {
    // The cards are copied first because the sums seek each position's code in the copy.
    ready = (goods ? CopyGoodsToWorkTable() : CopyServicesToWorkTable()) == 0 &&
            (goods ? SumGoodsTurnover(&caller->relation, sales, g_caller.view, g_caller.proForma)
                   : SumServicesTurnover(&caller->relation, sales, g_caller.view, g_caller.proForma)) == 0;
    d4unlock(positions);
  }
  if (ready) {
    auto* l = new ListState{};
    DbfTable* t = work->table;
    Title(l, goods ? kGoods : kServices, sales, registerKind, g_caller.view, g_caller.currency);
    Subtitle(l, g_caller.status, g_caller.view, g_caller.currency);
    DefineItemColumns(l, t, goods);
    // The threshold of the goods list works on the quantity, that of the services list on the net
    // value; the prompt below changes with it.
    l->value = d4field(t, goods ? "ILO" : "CSN");
    l->quantity = d4field(t, "ILO");
    l->prompt = goods ? "Na ilość powyżej -"_cp : "Na obrót powyżej -"_cp;
    Run(l, t, work->tags[0], kIdPrintItems, kIdFilterItems);
    delete l;
  }
  // Reached after success and failure alike. The work table is closed before its files are
  // deleted.
  if (work->table) d4close(work->table);
  if (goods) DeleteGoodsWorkFiles();
  else DeleteServicesWorkFiles();
  if (opened && cards->table) d4close(cards->table);
  return 0;
}

}  // namespace

// The texts are copied into strings, so the caller's buffers needn't outlive this call.
void SetTurnoverCaller(int currencyView, const char* currency, const char* filterStatus, int proFormaCounted) {
  g_caller.view = currencyView;
  g_caller.currency = currency ? currency : "";
  g_caller.status = filterStatus ? filterStatus : "";
  g_caller.proForma = proFormaCounted;
}

int ShowContractorTotals(DbfTable* documents, int sales, int registerKind, const char* filterText,
                         FilterDefinition* filter) {
  BrowseDefinition* caller = CurrentBrowse();
  if (!documents || !caller || caller->table != documents) return 0;
  const bool opened = !ContractorsBinding.table;
  if (opened && OpenContractorsTable(0) != 0) return 0;
  std::string currency = FilterCurrency(filter);
  int view = 2;
  // With a currency selected the view stays 2 and amounts are summed unconverted, as they share
  // that currency. Only mixed currencies need the question; a nonzero answer skips the pass and
  // goes straight to the clean-up.
  bool go = currency.empty() ? AskCurrencyBasis(&view, 0) == 0 : true;
  bool ready = false;
  if (go && ReserveContractorsWorkFiles() == 0 && CreateContractorsWorkTable() == 0) {
    if (set_lock(documents, -1) == 0) {
      ready = CopyContractorsToWorkTable() == 0 && SumContractorTurnover(&caller->relation, sales, view) == 0;
      d4unlock(documents);
    }
  }
  if (ready) {
    auto* l = new ListState{};
    DbfTable* t = ContractorsWorkBinding.table;
    Title(l, kContractors, sales, registerKind, view, currency);
    // A text passed by the caller wins; the filter is described here only when that text is empty
    // and the filter is on.
    std::string status = filterText ? filterText : "";
    if (status.empty() && filter && !filter->off) {
      char text[512] = {};
      MakeFilterStatusString(filter, text);
      status = text;
    }
    Subtitle(l, status, view, currency);
    DefineContractorColumns(l, t);
    l->value = d4field(t, "NET");
    l->type = d4field(t, "TYP");
    l->hiddenType = sales ? 1 : 2;
    l->prompt = "Na obrót powyżej -"_cp;
    // The same tag SumContractorTurnover seeks on, so the list runs in order of contractor code.
    Run(l, t, ContractorsWorkBinding.tags[1], kIdPrintContractors, kIdFilterContractors);
    delete l;
  }
  // Also reached when the question was cancelled, when no work table may exist yet; hence the test
  // before closing.
  if (ContractorsWorkBinding.table) d4close(ContractorsWorkBinding.table);
  DeleteContractorsWorkFiles();
  if (opened && ContractorsBinding.table) d4close(ContractorsBinding.table);
  return 0;
}

// Only the two text buffers of the list are used here. They are passed on as pointers, and the
// local list lives until the call returns.
int ShowAccountStructure(int grouping, int sales, int registerKind) {
  ListState l;
  Title(&l, kAccounts, sales, registerKind, g_caller.view, g_caller.currency);
  Subtitle(&l, g_caller.status, g_caller.view, g_caller.currency);
  return ShowAccountStructureList(grouping, {l.title, l.subtitle, 22, false});
}

int GoodsTurnoverList(DbfTable* positions, int sales, int registerKind) {
  return ItemsList(positions, sales, registerKind, true);
}
int ServicesTurnoverList(DbfTable* positions, int sales, int registerKind) {
  return ItemsList(positions, sales, registerKind, false);
}
