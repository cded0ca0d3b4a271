// The filter set of the sales positions list (see sales_list_filters.h and
// DefinePositionsListFilters, SetPositionsListFilterParams of
// register_totals.h).
#include "modules/vat/totals/sales/sales_list_filters.h"

#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"

namespace {

// The two answers of the filter tests below; Keep turns a condition into one of them.
constexpr int kKeep = 45, kSkip = 40;
constexpr unsigned kMsgNoProForma = 64;   // "Usuń filtrowanie dokumentów PRO FORMA."
constexpr unsigned kMsgNoOthers = 65;     // "Usuń filtrowanie pozostałych dokumentów."
constexpr unsigned kMsgEnterCode = 20185;  // "Wprowadź kod !"

// The items of the set defined last. Tests and validations receive just a field and a context, so
// they look up the other items here. The pointers lead into the caller's array, which must live as
// long as the filters are used.
SalesListFilterItems g_items{};

int Year() { return MainOptions.workingYear; }
DbfField* Item(const char* name) { return BoundField(&SalesItemsBinding, name); }
int Keep(bool keep) { return keep ? kKeep : kSkip; }

// The document of the row: the auxiliary register's when the row is one of
// its positions (the filter's context), else the list's.
DbfField* DocField(DbfTable* context, int id) {
  if (context && context == SecondSalesItemsBinding.table) return SecondSalesBinding.fields[id];
  return SalesDoc(id);
}
// A missing field counts as 0, which matches none of the values compared below.
int DocInt(DbfTable* context, int id) {
  DbfField* f = DocField(context, id);
  return f ? static_cast<int>(f4long(f)) : 0;
}

int KindOf(DbfField* field) { return field ? static_cast<int>(f4long(field)) : 0; }

// A test is a plain function pointer with no room for a parameter, so the kind is a template
// argument: KindIs<7> keeps the rows whose TYV is 7.
template <int kKind>
int KindIs(DbfField* field, DbfTable*) { return Keep(KindOf(field) == kKind); }
// Kind 9 means an advance invoice up to 2023 and 11 from 2024 on. The `fp` mark also tests for 9,
// but it is shown for years after 2023 only, so the two do not meet on the screen.
int AdvanceKind(DbfField* field, DbfTable*) { return Keep(KindOf(field) == (Year() < 2024 ? 9 : 11)); }

// While the margin register runs: only corrections of margin invoices and
// margin sales without invoice.
int CorrectionKindTest(DbfField* field, DbfTable* context) {
  if (KindOf(field) != 3) return kSkip;
  // A correction whose document has TYM 1 is kept for other list kinds and skipped for list kind
  // 6, which wants TYM 8.
  return Keep(g_items.listKind != 6 || DocInt(context, kSdTYM) == 8);
}
int NonInvoiceSaleKindTest(DbfField* field, DbfTable* context) {
  if (KindOf(field) != 5) return kSkip;
  // List kind 6 also requires RE5 to be 2; for other lists kind 5 is enough.
  return Keep(g_items.listKind != 6 || DocInt(context, kSdRE5) == 2);
}

int StructureTest(DbfField* field, DbfTable*) { return Keep(field && f4char(field) == 'T'); }

int ReverseChargeTest(DbfField* field, int code, DbfTable*) { return Keep(field && f4char(field) == code); }

// The code item: a position whose goods/services mark differs from the
// kind item's is skipped, then the code's first characters decide.
int PositionCodeFilterTest(DbfField* field, const char* code, int length, DbfTable* context) {
  // Without a field or a code there is nothing to compare and the row stays, unlike in the mark
  // tests, where a missing field skips it.
  if (!field || !code) return kKeep;
  // A context means the row comes from the auxiliary register, so the mark is read from that
  // table.
  DbfField* zrp = context ? BoundField(&SecondSalesItemsBinding, "ZRP") : Item("ZRP");
  int mark = zrp ? static_cast<int>(f4long(zrp)) : 0;
  // The kind item holds a digit character, so '1' becomes 1. A position with mark 2 is then
  // skipped, while mark 0 passes for any kind and is judged by the code alone.
  int wanted = g_items.codeKind ? g_items.codeKind->code - '0' : 0;
  if (mark != 0 && mark != wanted) return kSkip;
  // The comparison is held to the field's width, since f4ptr has no terminator there and a longer
  // code would read into the next field.
  int n = length < static_cast<int>(f4len(field)) ? length : static_cast<int>(f4len(field));
  return Keep(FilterCompareStr(f4ptr(field), n, code) == 0);
}

// ---- validations ----------------------------------------------------------------------

int PrefixFilterValid(EntryField* field) {
  // The typed prefix is moved to the right edge in the dialog's own buffer, to the width of PRE,
  // so that its blanks stand in front. The entry is accepted in every case.
  DbfField* pre = Item("PRE");
  if (field && field->data && pre) RightAlignInField(static_cast<char*>(field->data), static_cast<int>(f4len(pre)));
  return 0;
}

// Stops at the terminator or at the length, whichever comes first; an empty text counts as blank.
bool BlankText(const char* text, int length) {
  for (int i = 0; i < length && text[i]; ++i)
    if (text[i] != ' ') return false;
  return true;
}

int PositionCodeFilterValid(EntryField* field) {
  // A missing field or buffer is treated as empty text and refused like a blank code.
  const char* text = field && field->data ? static_cast<const char*>(field->data) : "";
  int length = field ? field->dataLength : 0;
  if (BlankText(text, length)) {
    Uwaga(MSGID(kMsgEnterCode));
    return -1;
  }
  // The code's kind follows the register's default kind of positions.
  if (g_items.codeKind && !g_items.codeKind->workingActive) {
    // A kind already chosen by the user is kept. The value is the character '1', not the number,
    // because PositionCodeFilterTest subtracts '0'.
    g_items.codeKind->workingCode = '1';
    g_items.codeKind->workingActive = 1;
  }
  return 0;
}

int AccountFilterValid(EntryField* field) {
  FilterItem* it = g_items.account;
  return ValidAccountField(field, nullptr, nullptr, it ? it->workingText2 : nullptr);
}

// ---- may-toggle routines of the document kinds ---------------------------------------------

int KindFilterMayToggle(FilterItem*) {
  // The pro forma mark stands outside the group of alternatives, so together with another kind it
  // would ask for two values of TYV in one row and nothing would match. The switch is refused
  // until the user clears it; 1 allows it, 0 refuses it.
  if (g_items.pf && g_items.pf->workingActive) {
    Uwaga(MSGID(kMsgNoProForma));
    return 0;
  }
  return 1;
}

// The opposite direction of KindFilterMayToggle. The first active mark found ends the search, so
// the message appears once however many are on.
int ProFormaFilterMayToggle(FilterItem*) {
  for (FilterItem* it : {g_items.fv, g_items.fz, g_items.ru, g_items.fk, g_items.rk, g_items.mp, g_items.br}) {
    if (it && it->workingActive) {
      Uwaga(MSGID(kMsgNoOthers));
      return 0;
    }
  }
  return 1;
}

// ---- lists ---------------------------------------------------------------------------------

const CodeListEntry kOssRates[] = {{"1. PODSTAWOWA", 1},
                                   {"2. OBNIŻONA 1"_cp, 2},
                                   {"3. OBNIŻONA 2"_cp, 3},
                                   {"4. SUPER OBNIŻONA"_cp, 4},
                                   {nullptr, 0}};

// The list is picked by a routine because it depends on the delivery type now set in the dialog:
// type '4' brings the OSS rates, otherwise the working year decides. The working values are read,
// so a choice not yet confirmed counts too.
const void* VatRateFilterList() {
  if (g_items.delivery && g_items.delivery->workingActive && g_items.delivery->workingCode == '4') return kOssRates;
  return Year() < 2024 ? VatRateKindPairs : VatRateKindPick2024Pairs;
}

// ---- definition ------------------------------------------------------------------------------

FilterItem* Mark(const char* label, const char* description, uint32_t flags, FilterMarkTest test,
                 FilterChooseRoutine choose) {
  // All document kind marks are defined on the same field TYV; what tells them apart is the test
  // set here. `choose` takes the may-toggle routine. A definition that failed gives null and is
  // passed on, so users of the set check for it.
  FilterItem* f = DefineFilter(Item("TYV"), label, description, kFilterMark, flags, 'T');
  if (f) {
    f->test.mark = test;
    f->choose = choose;
  }
  return f;
}

// The flag says hidden, so the condition is turned round.
void Show(FilterItem* item, bool shown) { ParamsOfFiget(item, kFilterHidden, shown ? 0 : 1); }

}  // namespace

SalesListFilterItems& SalesFilterItems() { return g_items; }

// The shared set is emptied before the caller's array is reset and filled, so no pointer from an
// earlier list remains. SetPositionsListFilterParams works on these pointers and must come later.
void DefinePositionsListFilters(FilterDefinition* filters, FilterItem* items, int bytes) {
  g_items = SalesListFilterItems{};
  g_items.set = filters;
  ResetFiltersDefinition(filters, items, bytes);
  SalesListFilterItems& s = g_items;
  const int year = Year();
  constexpr uint32_t kFrom = kFilterShortDate | kFilterNotEmpty;
  s.vatFrom = DefineFilter(Item("DAV"), "od daty VAT..........", " od daty VAT:", kFilterDate, kFrom);
  // Both date items use the same field; kFilterUpperBound makes this one the end of the range. The
  // register printouts also take their purchase period from these two items.
  s.vatTo = DefineFilter(Item("DAV"), "do daty VAT..........", " do daty VAT:", kFilterDate, kFrom | kFilterUpperBound);
  s.issueFrom = DefineFilter(Item("DAW"), "od daty wystawienia..", " od daty wyst:", kFilterDate, kFrom);
  s.issueTo =
      DefineFilter(Item("DAW"), "do daty wystawienia..", " do daty wyst:", kFilterDate, kFrom | kFilterUpperBound);
  s.prefix = DefineFilter(Item("PRE"), "prefiks numeru.......", " id. nr:", kFilterText, kFilterUpper, 0, nullptr, 0L,
                          PrefixFilterValid);
  DbfField* na1 = Item("NA1");
  // The width of the name field sets the length here, with 40 as the fallback when the table lacks
  // the field.
  const int nameLength = na1 ? static_cast<int>(f4len(na1)) : 40;
  s.code = DefineFilter(Item("KOT"), "kod pozycji..........", " kod poz:", kFilterText, kFilterUpper, nameLength,
                        ChooseGoodsOrService, 5L, PositionCodeFilterValid);
  if (s.code) s.code->test.text = PositionCodeFilterTest;
  // The kind shares the row of the code and has no status label of its own; PositionCodeFilterTest
  // reads it together with the code.
  s.codeKind = DefineFilter(Item("ZRP"), "typ pozycji..", nullptr, kFilterChoice, kFilterSameRow | kFilterFixed,
                            GoodsOrServicesList);
  DbfField* docName = SalesDoc(kSdNA1);
  // The contractor is taken from the document, not from the position, so the item needs its field
  // bound directly.
  s.contractor = DefineFilter(SalesDoc(kSdKNA), "kod kontrahenta......", " kod kontr:", kFilterText,
                              kFilterDirectSource | kFilterSecondHidden | kFilterUpper,
                              docName ? static_cast<int>(f4len(docName)) : 70, ContractorCodeKey,
                              static_cast<long>(kFieldFilterName), ContractorCodeFieldValid);
  DbfField* accountName = BoundField(&AccountsBinding, "NAZ");
  s.account = DefineFilter(BoundField(&AccountsBinding, "NUM"), "numer konta..........", " nr konta:", kFilterText,
                           kFilterDirectSource | kFilterSecondSameRow,
                           accountName ? static_cast<int>(f4len(accountName)) : 34, AccountListKey, 1L,
                           AccountFilterValid);
  if (s.account) s.account->picture = "999-9999";
  // Marks of this group are alternatives: with FV and MP on, a row of either kind passes. `rk`
  // closes the group, so a new kind belongs before it.
  constexpr uint32_t kGroup = kFilterOrMember;
  s.fv = Mark("faktura .............", " FV", kGroup, KindIs<1>, KindFilterMayToggle);
  s.mp = Mark("faktura MP...........", " MP", kGroup, KindIs<7>, KindFilterMayToggle);
  s.fm = Mark("faktura MARŻA........"_cp, " FM", kGroup, KindIs<8>, KindFilterMayToggle);
  s.fz = Mark("faktura zaliczkowa...", " FZ", kGroup, AdvanceKind, KindFilterMayToggle);
  s.zp = Mark("zaliczkowa do parag..", " ZP", kGroup, KindIs<10>, KindFilterMayToggle);
  s.fp = Mark("faktura do paragonu..", " FP", kGroup, KindIs<9>, KindFilterMayToggle);
  s.pf = Mark("faktura PRO FORMA....", " tylko PF", 0, KindIs<6>, ProFormaFilterMayToggle);
  s.fk = Mark("korekta faktury......", " FK", kGroup, CorrectionKindTest, KindFilterMayToggle);
  s.br = Mark("sprzed. bezrachunkowa", " BR", kGroup, NonInvoiceSaleKindTest, KindFilterMayToggle);
  s.ru = Mark("rachunek.............", " RU", kGroup, KindIs<2>, KindFilterMayToggle);
  s.rk = Mark("korekta rachunku.....", " RK", kGroup | kFilterOrClose, KindIs<4>, KindFilterMayToggle);
  s.revenue = DefineFilter(Item("TYP"), "typ przychodu........", " przychód:"_cp, kFilterChoice, 0, RevenueKindList);
  s.delivery = DefineFilter(Item("STM"), "typ dostawy..........", " typ dostawy:", kFilterChoice, 0,
                            year < 2024 ? DeliveryTypeListOld : DeliveryTypeList);
  // kFilterListRoutine tells that the pointer is a function returning the list and not the list
  // itself; the cast just fits it into the parameter.
  s.vatRate = DefineFilter(Item("VAT"), "stawka VAT...........", " VAT:", kFilterCodeList, kFilterListRoutine,
                           reinterpret_cast<const void*>(VatRateFilterList));
  s.lumpSum = DefineFilter(Item("RYT"), "stawka ryczałt......."_cp, " rycz:", kFilterCodeList, 0,
                           LumpSumRatePairsOfYear(year));
  s.structure = DefineFilter(Item("CSS"), "czy w strukturze?....", " wchodzi do struktury:", kFilterMark, 0, 340);
  if (s.structure) s.structure->test.mark = StructureTest;
  s.reverseCharge = DefineFilter(Item("RE3"), "odwrotne obciążenie.."_cp, " odw. obc.:"_cp, kFilterCodeList, 0,
                                 ReverseChargeSalesPairs);
  if (s.reverseCharge) s.reverseCharge->test.choice = ReverseChargeTest;
  s.currency = DefineFilter(Item("WAL"), "waluta...............", " waluta:", kFilterText, kFilterUpper, 0,
                            CountryListKey, 1L, ValidCurrencyCode);
  // A new set starts switched off, and CollectFilterStatus adds nothing while it is.
  filters->off = 1;
}

void SetPositionsListFilterParams(FilterDefinition* filters, int listKind) {
  SalesListFilterItems& s = g_items;
  // Stored first because the tests for corrections and sales without invoice read it while
  // filtering.
  s.listKind = listKind;
  // Kind 2 stays 2 and any other kind is treated as register 1.
  const int r = SalesRegisterKind() == 2 ? 2 : 1;
  const int year = Year();
  // Kind 6 is the margin register and 7 the register sheet; the sheet keeps just the VAT dates and
  // the currency of the general items.
  const bool sheet = listKind == 7, special = listKind == 6 || listKind == 7;
  Show(s.vatFrom, true);
  Show(s.vatTo, true);
  for (FilterItem* it : {s.issueFrom, s.issueTo, s.prefix, s.code, s.codeKind, s.contractor, s.account, s.revenue,
                         s.delivery, s.vatRate, s.lumpSum})
    Show(it, !sheet);
  // The marks follow the register: these belong to register 1, the advance and pro forma ones to
  // register 2. For kinds 6 and 7 they are hidden, as the program sets them itself below.
  for (FilterItem* it : {s.fv, s.br, s.mp, s.fm}) Show(it, r == 1 && !special);
  for (FilterItem* it : {s.fz, s.pf}) Show(it, r == 2 && !special);
  for (FilterItem* it : {s.ru, s.fk, s.rk}) Show(it, !special);
  Show(s.structure, !sheet && r == 1);
  Show(s.reverseCharge, !sheet && year <= 2019);
  Show(s.currency, true);
  for (FilterItem* it : {s.zp, s.fp}) Show(it, r == 2 && year > 2023);
  // For kind 6 these three are switched on and the six of the next loop off, so the user gets the
  // margin selection without seeing the marks. The flags are passed for other kinds too, which
  // clears what an earlier list had set.
  for (FilterItem* it : {s.fk, s.br, s.fm}) ParamsOfFiget(it, kFilterForceOn, listKind == 6);
  for (FilterItem* it : {s.fv, s.fz, s.ru, s.rk, s.pf, s.mp}) ParamsOfFiget(it, kFilterForceOff, special);
  // For the sheet the hidden items are also forced off, or a value left in one would go on
  // limiting the rows unseen. The three marks forced on for kind 6 appear here as well, but the
  // two kinds exclude each other.
  for (FilterItem* it : {s.prefix, s.code, s.contractor, s.account, s.issueFrom, s.issueTo, s.revenue, s.vatRate,
                         s.delivery, s.structure, s.lumpSum, s.fk, s.br, s.fm})
    ParamsOfFiget(it, kFilterForceOff, sheet);
  // The window opens last, when visibility and forced states are settled.
  OpenFiltersWindow(filters);
}

void CollectFilterStatus(FilterDefinition* set, char* text, int size, int clear, int withCurrency) {
  if (!text || size <= 0) return;
  // Without `clear` the pieces are added after the text already in the buffer, so a caller can put
  // a heading first.
  if (clear) std::memset(text, 0, static_cast<std::size_t>(size));
  if (!set || set->off) return;
  std::string all = text;
  for (int i = 0; i < set->count; ++i) {
    FilterItem* it = &set->items[i];
    // The currency item is recognised by its address, so the set must be the one defined last for
    // this to work.
    if (it == g_items.currency && !withCurrency) continue;
    char piece[400] = "";
    AddFilterItemStatus(it, piece);
    all += piece;
  }
  // Too long a description is cut to size - 1 characters, and the line below ends it, since
  // strncpy adds no terminator when it cuts.
  std::strncpy(text, all.c_str(), static_cast<std::size_t>(size - 1));
  text[size - 1] = 0;
}

int FilterItemOn(const FilterItem* item) { return item && item->active ? 1 : 0; }

// An active filter on EUR gives 1. PLN, an inactive item or a missing text gives 0, so the amounts
// are then handled in PLN. The first three characters decide.
int ForeignCurrencyFiltered(const FilterItem* c) {
  if (!c || (c->type != kFilterText && c->type != kFilterTextLength) || !c->active || !c->text) return 0;
  return std::strncmp(c->text, "PLN", 3) == 0 ? 0 : 1;
}

// With the list limited to one foreign currency the amounts stay in it, so the factor is 1.
// Otherwise the row's own rate applies, or 1 when there is no rate field.
double FilterCurrencyRate(const FilterItem* currencyItem, DbfField* rateField) {
  if (ForeignCurrencyFiltered(currencyItem)) return 1.0;
  return rateField ? FldKurs(rateField) : 1.0;
}

const char* FilterCurrencyCode(const FilterItem* currencyItem) {
  // The buffer is shared by all calls: a later call with another currency changes the text behind
  // an earlier pointer, so a caller that needs it longer must copy it.
  static char code[4];
  if (!ForeignCurrencyFiltered(currencyItem)) return "PLN";
  std::memcpy(code, currencyItem->text, 3);
  code[3] = 0;
  return code;
}
