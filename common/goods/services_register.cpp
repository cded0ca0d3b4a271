// The services register (see services_register.h).
#include "common/goods/services_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_browse.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_pages.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/goods/inventory.h"
#include "common/goods/stock_params.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace goods {

namespace {

constexpr unsigned kMsgTitle = 20169;         // "Spis usług"
constexpr unsigned kMsgMarkDown = 20046;      // "Czy przecenić ceny usług ?"
constexpr unsigned kMsgRecalc = 20048;        // "Czy przeliczyć spis usług ?"

// The rights for adding, modifying and deleting guard both the menu items and the matching hot
// keys in ServiceBrowseKeys, so changing a number here changes both ways in.
enum : int {
  kRightModule = 7000, kRightRegister = 7700, kRightAdd = 7710, kRightModify = 7720, kRightDeleteMenu = 7730,
  kRightDelete = 7731, kRightMarkers = 7732, kRightSeek = 7740, kRightSeekCode = 7741, kRightSeekName = 7742,
  kRightPrint = 7750, kRightGroups = 7751, kRightTabu = 7752, kRightFilters = 7760, kRightRecalc = 7761,
  kRightMarkdown = 7770,
};
constexpr int kAltU = 0x1600;
// Stands for "no marking" only while a record is being edited. The table stores 0 instead:
// ServiceModifyLoaded turns 0 into 14 and BeforeServiceWrite turns 14 back into 0, so the two must
// stay a pair.
constexpr int kNoMarking = 14;

// Everything one run of the register needs, in a single block. The browse, the menus and the edit
// controls hold addresses inside it (the controls even edit the buffers in `texts`), so it must
// not move or be freed before the browse is.
struct ServicesState {
  int32_t menu, deleteMenu, seekMenu, printMenu;
  FilterDefinition filters;
  FilterItem filterItems[4];
  ScrollColumn columns[8];
  EditCtrlDefinition controls[40];
  TextCtrlDefinition formTexts[40];
  TabuColumn tabu[30];
  TabuColumn groupColumns[16];
  CodedTexts texts;
};
// The state of the innermost running register. The hooks and menu items get no context argument
// and reach their data through it; ServicesRegister sets it and puts the previous value back.
ServicesState* g_s = nullptr;

DbfTable* Table() { return ServicesBinding.table; }
int Year() { return MainOptions.workingYear; }
const GoodsRegisterSetup& Setup() { return CurrentGoodsRegisterSetup(); }
// Switches the whole marking feature: the list layout, the marking filter, the F8 key with its
// help, and row 8 of the entry page.
bool Markings() { return Setup().goodsMarkings == 'T'; }
double D(int i) { return f4double(S(i)); }
void Set(int i, double v) { f4assign_double(S(i), v); }
int CodeOf(int i) { return f4int(S(i)); }
// Gives null when the setup supplies no list routine; otherwise the list depends on the working
// year.
PickList GtuList() { return Setup().gtuList ? Setup().gtuList(Year()) : nullptr; }
// Tells which half of each sale price pair is kept: with 'T' the net price stays and the gross is
// derived, with any other value the gross stays. Purchase prices do not depend on it.
bool NetIsBase() { return f4char(S(kSTrc)) == 'T'; }

// The price pairs A, B, C: net, gross.
constexpr int kPairs[3][2] = {{kSCsn, kSCsb}, {kSCbn, kSCbb}, {kSCcn, kSCcb}};

// The initialisers are positional, so they must follow the member order of CodedFields; the
// purchase VAT kind and rate come before those for sale.
const CodedFields kCoded{Sp(kSVtz), Sp(kSVsz), Sp(kSVts), Sp(kSVss), Sp(kSRe2), Sp(kSNas), Sp(kSTyz),
                         Sp(kSTyk), Sp(kSCva), Sp(kSTyp), Sp(kSRyt), Sp(kSRty), Sp(kSRys), VatRateOfKind};

// The services' coded fields are the current ones while the register runs.
void RefreshTexts() {
  UseCodedFields(&kCoded, &g_s->texts);
  RefreshCodedTexts();
}

// Returns kKeyUp when the code is already taken and 0 when it may stay. The modifying flag tells
// CodeTaken that an existing record is being edited; without a current browse the entry counts as
// a new one.
int ValidUniqueServiceCode(EntryField*) {
  BrowseDefinition* b = CurrentBrowse();
  return CodeTaken(Table(), ServicesBinding.tags[0], S(kSKod), b && b->modifying) ? kKeyUp : 0;
}

// ---- hooks -------------------------------------------------------------------------------

int NewServiceDefaults() {
  // An option below 1 means that no kind was chosen, and the basic kind is used instead.
  int sale = RegisterOptions.salesVatKind >= 1 ? RegisterOptions.salesVatKind : kVatBasic;
  int purchase = RegisterOptions.purchaseVatKind >= 1 ? RegisterOptions.purchaseVatKind : kVatBasic;
  f4assign_int(S(kSVts), sale);
  f4assign_int(S(kSVtz), purchase);
  // Kind and rate are stored in separate fields, so the rate has to be written along with the
  // kind; the price formulas of the entry page read only the rate.
  Set(kSVss, VatRateOfKind(sale));
  Set(kSVsz, VatRateOfKind(purchase));
  f4assign_int(S(kSRyt), 1);
  f4assign_int(S(kSRty), 3);
  Set(kSRys, 8.5);
  f4assign_char(S(kSTyp), '1');
  f4assign_char(S(kSNas), '1');
  f4assign_char(S(kSTyz), '1');
  f4assign_char(S(kSTyk), '5');
  f4assign_char(S(kSSta), 'A');
  f4assign_char(S(kSTrc), 'T');
  f4assign_char(S(kSCva), '1');
  f4assign_char(S(kSZna), ' ');
  f4assign_int(S(kSRe2), StockParams.defaultServicesMark);
  // Comes last so that the texts are refreshed from the defaults just assigned and not from the
  // fields' former contents.
  RefreshTexts();
  return 0;
}

void BeforeServiceWrite() {
  if (CodeOf(kSRe2) == kNoMarking) f4assign_int(S(kSRe2), 0);
}
// Converts the marking first, then looks the code up again as a new record's, whatever the field's
// own check found earlier. Returns 1 for a duplicate and 0 otherwise.
int BeforeServiceAppend(int) {
  BeforeServiceWrite();
  return CodeTaken(Table(), ServicesBinding.tags[0], S(kSKod), false) ? 1 : 0;
}
int BeforeServiceModifyWrite() {
  BeforeServiceWrite();
  return 0;
}
// The marking is converted before the texts are refreshed, because kSRe2 is one of the coded
// fields.
void ServiceModifyLoaded() {
  if (CodeOf(kSRe2) == 0) f4assign_int(S(kSRe2), kNoMarking);
  RefreshTexts();
}
void ClearServiceGtuRow() {
  if (!Markings()) w4repeat(8, 0, ' ', 70);
}

// ---- list keys ---------------------------------------------------------------------------

void ToggleMarker(int) { ToggleMarkerField(S(kSZna)); }
void ToggleStatus(int) { ToggleStatusField(S(kSSta)); }
void StoreMarking(int chosen) { StoreMarkingField(S(kSRe2), chosen); }

int ChooseMarking() { return ChooseListedMarking(Table(), {kRightModify}, S(kSRe2), GtuList(), StoreMarking); }

// ---- the passes ----------------------------------------------------------------------------

double g_rates[3] = {};
// Changes net and gross by the same percentage, each from its own value, without reading the VAT
// rate or the base flag. With a rate of -10, a pair of 100 and 123 becomes 90 and 110.70.
void MarkDownOne() {
  for (int l = 0; l < 3; ++l)
    for (int f : kPairs[l]) Set(f, RaiseByPercent(D(f), g_rates[l]));
}
// Looks the sale rate up anew from the stored kind, writes it to the record and rebuilds the
// derived half of each pair. At 23 percent a kept net of 100 gives a gross of 123, and a kept
// gross of 123 gives a net of 100. Purchase prices are left alone.
void RecalcOne() {
  double rate = VatRateOfKind(CodeOf(kSVts));
  Set(kSVss, rate);
  for (const auto& p : kPairs) {
    if (!NetIsBase()) Set(p[0], D(p[1]) / (1 + rate / 100));
    else Set(p[1], D(p[0]) * (1 + rate / 100));
  }
}

// Asks for one percentage per price level and then for confirmation; Esc at either point leaves
// the prices untouched. The rates start at zero, so a level left blank is multiplied by 1.
int MarkdownItem(int) {
  double rates[3] = {};
  int remembered = w4select(-1);
  int w = DefineAutoModyfikacjaWindow(4, 32, 8, 48, nullptr);
  if (w < 0) return 0;
  w4activate(w);
  const char* labels[3] = {" Stopa przeceny dla A  - 111.1 [%]", " Stopa przeceny dla B  - 111.1 [%]",
                           " Stopa przeceny dla C  - 111.1 [%]"};
  for (int i = 0; i < 3; ++i) {
    // The three levels take rows 1, 3 and 5 of the window, with the number placed over the pattern
    // at the end of each label.
    w4(1 + 2 * i, 1, labels[i]);
    g4double(1 + 2 * i, 26, &rates[i]);
    g4picture("###.#");
  }
  int key = ReadWindowAndClose(w, remembered);
  if (key == kKeyEsc || Pytanie(MSGID(kMsgMarkDown)) == kKeyEsc) return 0;
  // The pass covers the records the current list shows; without a browse there is no filter and
  // the whole table is walked.
  BrowseDefinition* b = CurrentBrowse();
  MarkDownServices(b ? b->filter : nullptr, b ? b->filterValue : 0, rates[0], rates[1], rates[2]);
  return RedrawBrowse(0);
}

int RecalcItem(int) {
  if (Pytanie(MSGID(kMsgRecalc)) == kKeyEsc) return 0;
  BrowseDefinition* b = CurrentBrowse();
  RecalcServices(b ? b->filter : nullptr, b ? b->filterValue : 0);
  return RedrawBrowse(0);
}

// Builds the group list in a temporary table, prints it and removes it. The steps are nested so
// that printing happens only after reserving, creating and building have all succeeded, while the
// clean-up below runs on every path.
int GroupsItem(int) {
  DbfTable* t = Table();
  if (ReserveServicesWorkFiles() == 0 && CreateServicesWorkTable() == 0) {
    BrowseDefinition* b = CurrentBrowse();
    // No amounts are summed for services.
    if (BuildGroupList({&ServicesBinding, &ServicesWorkBinding, kSKod, kSNa1, -1, nullptr, 0},
                       b ? b->filter : nullptr, b ? b->filterValue : 0) == 0) {
      DbfTable* w = ServicesWorkBinding.table;
      // With no tag selected the work table is read in record order, which keeps the group and
      // total lines where the build put them instead of sorting them by an index.
      d4tag_select(w, nullptr);
      TableScan scan{};
      x4init(&scan, w, nullptr, 0);
      prn_tab_rap(g_s->groupColumns, &scan, w, nullptr, MSGID(kMsgTitle), nullptr, nullptr, 0);
    }
    // The table is closed before its files are deleted, and the check covers the case where
    // creating it failed and there is nothing to close.
    if (ServicesWorkBinding.table) d4close(ServicesWorkBinding.table);
  }
  DeleteServicesWorkFiles();
  (void)t;
  return RedrawBrowse(0);
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_s->filters);
  return RedrawBrowse(0);
}
// `kind` comes from the search submenu: 1 searches by code, 2 by name.
int SeekItem(int kind) {
  return SeekCodeOrName(Table(), kind, S(kSKod), ServicesBinding.tags[0], S(kSNa1), ServicesBinding.tags[1],
                        "Szukaj kodu usługi - "_cp, "Szukaj nazwy usługi - "_cp);
}
int ClearMarkers(int) { return ClearListedMarkers(Table(), Sp(kSZna)); }
int Delete(int) { return browse_skasuj(1); }
int TabuItem(int) { return browse_drukuj(0); }

// ---- the definition ------------------------------------------------------------------------


void PriceCell(ScrollCell* cell) { PriceCellOfWidth(cell, 12); }

// Fills the state's tables of filters, columns, controls and report columns, then creates the
// menus. Each Reset call names the array that the Define calls after it fill, so the blocks must
// not be interleaved.
void Define(ServicesState* s) {
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  DefineCodeFilter(S(kSKod), "kod usługi....."_cp);
  DefineMarkerFilter(S(kSZna), "znacznik.......");
  if (Markings()) DefineMarkingFilter(S(kSRe2), "oznaczenie.....");
  s->filters.off = 1;

  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineMarkerColumns(Sp(kSZna), Sp(kSSta), Sp(kSRe2), Markings());
  DefineScrollColumn(Sp(kSKod), 0, "kod")->tag = &ServicesBinding.tags[0];
  ScrollColumn* name = DefineScrollColumn(Sp(kSNa1), 0, "nazwa");
  name->tag = &ServicesBinding.tags[1];
  // The name gives up three characters, from 30 to 27, in the layout with markings.
  name->width = static_cast<int8_t>(Markings() ? 27 : 30);
  name->flags |= kScrollFixedWidth;
  for (int f : {kSCsn, kSCzn}) {
    ScrollColumn* c = DefineScrollColumn(Sp(f), 0, f == kSCsn ? "cena A" : "cena zakupu");
    c->cell = PriceCell;
    c->width = 12;
    c->flags |= kScrollFixedWidth;
  }

  ResetEditCtrlDefinition(s->controls, sizeof s->controls);
  EditCtrlDefinition* e = DefineEditCtrl(0, 7, Sp(kSKod), kEditField | kEditUpper);
  e->valid = ValidUniqueServiceCode;
  // Relies on kSNa1 to kSNa6 being consecutive field numbers; the six lines land in rows 1 to 6.
  for (int i = 0; i < 6; ++i) DefineEditCtrl(1 + i, 7, Sp(kSNa1 + i), kEditField);
  DefineEditCtrl(1, 61, Sp(kSKwu), kEditField);
  DefineEditCtrl(2, 61, Sp(kSJed), kEditField);
  DefineVatKindControls(&s->texts, Sp(kSVsz), Sp(kSVss), CodedPurchaseKindKey, ServicePurchaseKindChanged,
                        CodedSaleKindKey, ServiceSaleKindChanged, Markings());
  // For purchases the price typed last wins: a new net sets the gross and a new gross sets the
  // net. Sale prices instead follow the base flag.
  DefineEditCtrl(10, 18, Sp(kSCzn), kEditField)->valid = ServicePurchaseNetChanged;
  DefineEditCtrl(10, 31, Sp(kSCzb), kEditField)->valid = ServicePurchaseGrossChanged;
  DefineEditCtrl(10, 68, Sp(kSKoz), kEditField)->picture = "999-9999";
  DefineEditCtrl(11, 26, Sp(kSTrc), kEditField | kEditUpper)->call = wybierz_tak_nie;
  const EntryValidRoutine nets[3] = {ServiceSaleNetAChanged, ServiceSaleNetBChanged, ServiceSaleNetCChanged};
  const EntryValidRoutine grosses[3] = {ServiceSaleGrossAChanged, ServiceSaleGrossBChanged, ServiceSaleGrossCChanged};
  // Levels A, B and C take rows 12, 13 and 14, net at column 18 and gross at column 31. The order
  // of `nets` and `grosses` must match kPairs.
  for (int l = 0; l < 3; ++l) {
    DefineEditCtrl(12 + l, 18, Sp(kPairs[l][0]), kEditField)->valid = nets[l];
    DefineEditCtrl(12 + l, 31, Sp(kPairs[l][1]), kEditField)->valid = grosses[l];
  }
  DefineEditCtrl(12, 68, Sp(kSKos), kEditField)->picture = "999-9999";
  // These controls show the readable texts kept in the state, not the codes; the key routines
  // handle the choice of a code.
  DefineEditCtrl(15, 15, s->texts.nas, kEditTextInPlace)->call = CodedSaleUseKey;
  DefineEditCtrl(16, 15, s->texts.tyz, kEditTextInPlace)->call = CodedPurchaseTypeKey;
  DefineEditCtrl(17, 15, s->texts.tyk, kEditTextInPlace)->call = CodedCostKindKey;
  DefineEditCtrl(15, 63, s->texts.cva, kEditTextInPlace)->call = CodedDeductionKey;
  DefineEditCtrl(16, 63, s->texts.typ, kEditTextInPlace)->call = CodedRevenueTypeKey;
  DefineEditCtrl(18, 19, s->texts.flat, kEditTextInPlace)->call = CodedFlatRateKey;
  DefineEditCtrl(19, 7, Sp(kSUwa), kEditField);
  // Takes the finished controls, so it has to follow the last DefineEditCtrl.
  DefineFormTexts(s->formTexts, sizeof s->formTexts, s->controls);

  struct Col {
    const char* name;
    const char* description;
    int field;
  };
  // The sale rate is repeated beside each of the three sale prices, while the purchase price shows
  // its own rate. The list uses 22 of the 30 places in `tabu`; columns added here must still fit.
  const Col tabu[] = {{"kod", nullptr, kSKod},        {"nazwa", nullptr, kSNa1},        {"c.d. 1", nullptr, kSNa2},
                      {"c.d. 2", nullptr, kSNa3},     {"c.d. 3", nullptr, kSNa4},       {"c.d. 4", nullptr, kSNa5},
                      {"c.d. 5", nullptr, kSNa6},     {"KWiU", nullptr, kSKwu},         {"j.m", nullptr, kSJed},
                      {"cena A", "netto", kSCsn},     {"VAT [%]", nullptr, kSVss},      {"brutto", nullptr, kSCsb},
                      {"cena B", "netto", kSCbn},     {"VAT [%]", nullptr, kSVss},      {"brutto", nullptr, kSCbb},
                      {"cena C", "netto", kSCcn},     {"VAT [%]", nullptr, kSVss},      {"brutto", nullptr, kSCcb},
                      {"cena zakupu", "netto", kSCzn}, {"VAT [%]", nullptr, kSVsz},     {"brutto", nullptr, kSCzb},
                      {"uwagi", nullptr, kSUwa}};
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  int group = 0;
  for (const Col& c : tabu) DefineTabuColumn(c.name, c.description, Sp(c.field), 4, ++group);
  // Holds 12 of the 16 places in `groupColumns`.
  const Col groups[] = {{"kod", nullptr, kSKod},    {"nazwa", nullptr, kSNa1},  {"c.d. 1", nullptr, kSNa2},
                        {"c.d. 2", nullptr, kSNa3}, {"c.d. 3", nullptr, kSNa4}, {"c.d. 4", nullptr, kSNa5},
                        {"c.d. 5", nullptr, kSNa6}, {"KWiU", nullptr, kSKwu},   {"j.m", nullptr, kSJed},
                        {"cena A", "netto", kSCsn}, {"cena zakupu", "netto", kSCzn}, {"uwagi", nullptr, kSUwa}};
  ResetTabuDefinition(s->groupColumns, sizeof s->groupColumns);
  group = 0;
  // The columns refer to the work table's field slots by the same numbers as the services table,
  // so both must share one layout. Only the slots' addresses are taken here, because the work
  // table does not exist until GroupsItem creates it.
  for (const Col& c : groups)
    DefineTabuColumn(c.name, c.description, &ServicesWorkBinding.fields[c.field], 4, ++group);

  // The window selected on entry is remembered here and selected again once the menus are defined.
  int desk = w4select(-1);
  s->deleteMenu = DefineItemsMenu({{" Pozycja ", kRightDelete, 'p', 0, Delete, nullptr},
                                    {" Znacznik ", kRightMarkers, 'z', 0, ClearMarkers, nullptr}});
  s->seekMenu = DefineItemsMenu({{" Kod ", kRightSeekCode, 'k', 1, SeekItem, nullptr},
                                  {" Nazwa ", kRightSeekName, 'n', 2, SeekItem, nullptr}});
  s->printMenu = DefineItemsMenu({{" Grupy ", kRightGroups, 'g', 0, GroupsItem, nullptr},
                                   {" Tabulogram ", kRightTabu, 't', 0, TabuItem, nullptr}});
  // The main menu is given the addresses of the submenu handles, which therefore live in the state
  // and are filled first.
  s->menu = DefineItemsMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr},
                              {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr},
                              {" Usuń "_cp, kRightDeleteMenu, 'u', 0, nullptr, &s->deleteMenu},
                              {" Szukaj ", kRightSeek, 's', 0, nullptr, &s->seekMenu},
                              {" Drukuj ", kRightPrint, 'r', 0, nullptr, &s->printMenu},
                              {" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr},
                              {" Przecena ", kRightMarkdown, 'c', 0, MarkdownItem, nullptr},
                              {" Przelicz ", kRightRecalc, 'l', 0, RecalcItem, nullptr}});
  w4select(desk);
}

// A negative handle marks a menu that was not created and is skipped.
void Free(ServicesState* s) {
  FreeFilters(&s->filters);
  for (int32_t w : {s->menu, s->deleteMenu, s->seekMenu, s->printMenu})
    if (w >= 0) w4close(w);
}

}  // namespace

// A positive rate raises and a negative one lowers: 200 at -15 gives 170 before ZerujMinusowe is
// applied.
double RaiseByPercent(double value, double rate) { return ZerujMinusowe(value * (1 + rate / 100)); }

// Usable without the window: the caller passes the filter and the rates, and any non-zero result
// of the walk is returned as -1.
int MarkDownServices(ScanFilterRoutine filter, intptr_t value, double a, double b, double c) {
  g_rates[0] = a;
  g_rates[1] = b;
  g_rates[2] = c;
  return ForEachListed(Table(), filter, value, MarkDownOne) == 0 ? 0 : -1;
}

int RecalcServices(ScanFilterRoutine filter, intptr_t value) {
  return ForEachListed(Table(), filter, value, RecalcOne) == 0 ? 0 : -1;
}

namespace {
int Redrawn() {
  RedrawInputFields();
  return 0;
}
// Derives the gross of level `l` only when net is the base: 200 at 8 percent gives 216. When gross
// is the base, the typed net changes nothing else.
int SaleNet(int l, EntryField*) {
  if (NetIsBase()) Set(kPairs[l][1], D(kPairs[l][0]) * (1 + D(kSVss) / 100));
  return Redrawn();
}
// The mirror of SaleNet, acting only when gross is the base: 123 at 23 percent gives 12300 / 123 =
// 100.
int SaleGross(int l, EntryField*) {
  if (!NetIsBase()) Set(kPairs[l][0], D(kPairs[l][1]) * 100 / (D(kSVss) + 100));
  return Redrawn();
}
}  // namespace

// Uses the rate already in kSVsz, so a change of kind must store the new rate before this runs. A
// net of 50 at 23 percent gives 61.50.
int ServicePurchaseKindChanged(EntryField*) {
  Set(kSCzb, D(kSCzn) * (1 + D(kSVsz) / 100));
  return Redrawn();
}
// Rebuilds all three pairs from the rate in kSVss; unlike RecalcOne it does not look the rate up
// by kind, so the rate must be stored first.
int ServiceSaleKindChanged(EntryField*) {
  double rate = D(kSVss);
  for (const auto& p : kPairs) {
    if (NetIsBase()) Set(p[1], D(p[0]) * rate / 100 + D(p[0]));
    else Set(p[0], D(p[1]) * 100 / (rate + 100));
  }
  return Redrawn();
}
// A new purchase rate or net price: the gross price from them.
int ServicePurchaseNetChanged(EntryField* f) { return ServicePurchaseKindChanged(f); }
// Works the net back from the gross: 61.50 at 23 percent gives 50.
int ServicePurchaseGrossChanged(EntryField*) {
  Set(kSCzn, D(kSCzb) * 100 / (D(kSVsz) + 100));
  return Redrawn();
}
int ServiceSaleNetAChanged(EntryField* f) { return SaleNet(0, f); }
int ServiceSaleGrossAChanged(EntryField* f) { return SaleGross(0, f); }
int ServiceSaleNetBChanged(EntryField* f) { return SaleNet(1, f); }
int ServiceSaleGrossBChanged(EntryField* f) { return SaleGross(1, f); }
int ServiceSaleNetCChanged(EntryField* f) { return SaleNet(2, f); }
int ServiceSaleGrossCChanged(EntryField* f) { return SaleGross(2, f); }

// Handles the marker, status and marking keys itself and hands the others to hot_keys. F8 counts
// as a list key only when markings are on.
int ServiceBrowseKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  bool listKey = key == kKeyF6 || key == kKeyF7 || (key == kKeyF8 && Markings());
  if (listKey) {
    // The null test must come first because the warning is given the browse. An empty list ends
    // the key here with 1, before any record could be changed.
    if (!b || EmptyBrowseWarning(b) != 0) return 1;
    if (key == kKeyF6) return ChangeListedRecord(Table(), {kRightModify}, ToggleMarker, 0);
    if (key == kKeyF7) return ChangeListedRecord(Table(), {kRightModify}, ToggleStatus, 0);
    return ChooseMarking();
  }
  // The delete key asks the submenu's right and the item's, as the menu does.
  if ((key == kKeyDel || key == kAltU) && !AllowedRights({kRightDeleteMenu})) return 1;
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, S(kSInf));
}

// Runs the register from setup to clean-up and returns the browse's result, or -1 when the table
// is not open, memory runs out or the browse cannot be allocated.
int ServicesRegister() {
  DbfTable* t = Table();
  if (!t) return -1;
  // Kept so that a register opened from within another one gives the outer one its state back on
  // leaving.
  ServicesState* previous = g_s;
  auto* s = static_cast<ServicesState*>(take_mem(sizeof(ServicesState)));
  if (!s) return -1;
  // Marks the menus as not created until Define fills in their handles.
  s->menu = s->deleteMenu = s->seekMenu = s->printMenu = -1;
  // Set before the browse starts, since the hooks it calls read g_s.
  g_s = s;
  Define(s);
  int desk = w4select(-1);
  add_help_line();
  set_fun_help("F6", "Znacznik", 1);
  set_fun_help("F7", "Status", 2);
  if (Markings()) set_fun_help("F8", "Oznaczenie", 3);
  d4tag_select(t, ServicesBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  int result = -1;
  if (allocate_browse(&b, t, ServicesBinding.tags[0], s->columns, s->menu) == 0) {
    SetRegisterEntry(b, {MSGID(kMsgTitle), s->controls, s->formTexts, ServiceEntryPage, kServicePageLines,
                         ClearServiceGtuRow, s->tabu, S(kSInf), NewServiceDefaults, BeforeServiceAppend,
                         ServiceModifyLoaded, BeforeServiceModifyWrite, ServiceBrowseKeys, &s->filters});
    zrob_browse(0, kServicePageLines, 0);
    result = b->result;
    // The browse goes first, as it still points at the columns, controls and filters in the state
    // that is freed below.
    free_browse(&b);
  }
  remove_help_line();
  Free(s);
  free_mem(&s);
  g_s = previous;
  w4select(desk);
  return result;
}

int ServicesRegisterHotKey() { return RunRegisterFromHotKey(kRightModule, kRightRegister, ServicesRegister, false); }

}  // namespace goods
