// The exchange-rate and ECB-rate lists (see exchange_rates_list.h).
#include "modules/records/rates/exchange_rates_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/decl/decl_tables.h"
#include "common/field_keys.h"
#include "common/fields.h"
#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

constexpr unsigned kMsgRatesTitle = 20088;   // "Ewidencja kursów walut"
constexpr unsigned kMsgRateExists = 20175;   // "Taki kurs już istnieje."
constexpr unsigned kMsgFieldEmpty = 50140;   // "Pole nie może być puste."

// The items of the exchange rates' menu, also the rights of their keys.
enum : int { kRightAdd = 136, kRightModify = 137, kRightDelete = 138, kRightFilters = 139, kRightPrint = 140 };

// ---- exchange rates ---------------------------------------------------------------------

DbfField** Kurs(const char* name) { return BoundFieldSlot(&ExchangeRatesBinding, name); }

// What the list keeps while it runs.
struct RatesScreen {
  // Blank-padded to three characters and ended by a null, so the four bytes are full: "EUR" is
  // held as is. It starts as three blanks, ValidCurrency fills it, and PrepareRate copies it into
  // each new rate.
  char lastCurrency[4];
  FilterDefinition filters;
  FilterItem filterItems[4];
};
// Points at the RatesScreen on ExchangeRatesList's stack, so it holds only while that list runs.
// The filter routines use it without a null test and must not be called outside the list.
RatesScreen* g_rates = nullptr;

// Tells ValidRateDay whether a row is being changed or added; with no current browse it counts as
// an addition.
bool Modifying() {
  BrowseDefinition* b = CurrentBrowse();
  return b && b->modifying;
}

// The currency: not blank, "PLN" or a code of the countries table; an
// accepted code is the one the next addition proposes.
int ValidCurrency(EntryField* field) {
  const std::string code = Trim(EntryText(field));
  if (code.empty()) {
    Uwaga(MSGID(kMsgFieldEmpty));
    return 1;
  }
  if (ValidCurrencyCode(field) != 0) return 1;
  // Remembered only after both refusals are passed, so a rejected code never becomes the next
  // proposal.
  if (g_rates) std::snprintf(g_rates->lastCurrency, sizeof g_rates->lastCurrency, "%-3.3s", EntryText(field).c_str());
  return 0;
}

// The day: a valid date, not blank, not held by another rate of the same
// currency.
int ValidRateDay(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  // The key must be laid out as tags[0] holds it: eight date digits, then the upper-case currency.
  // The 15th of March 2024 with "eur" gives "20240315EUR". The date is taken from the entry being
  // checked, the currency from the record buffer.
  std::string key(static_cast<const char*>(field->data), 8);
  key += QuickStr(f4ptr(*Kurs("KOD")), 3, kQsUpper);
  return ValidUniqueTag(ExchangeRatesBinding.table, ExchangeRatesBinding.tags[0], key.c_str(), Modifying() ? 1 : 0,
                        MSGID(kMsgRateExists))
             ? 1
             : 0;
}

// Fills the blank record before its entry starts: the currency last accepted in this run of the
// list and the current date.
int PrepareRate() {
  if (g_rates) f4assign(*Kurs("KOD"), g_rates->lastCurrency);
  f4assign(*Kurs("DAT"), get_cur_das(0));
  return 0;
}

// The keys add, change and delete under the rights of the menu's items;
// Alt+K has no record here.
int RatesKeys(int key) { return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, nullptr); }

int RatesFilters(int) {
  OpenFiltersWindow(&g_rates->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// Run through the ListScreen once the browse exists. The filter's address travels as an integer,
// so the screen it lies in has to outlive the browse.
void SetFilters(BrowseDefinition* b) {
  b->filter = FilterRoutine;
  b->filterValue = reinterpret_cast<intptr_t>(&g_rates->filters);
  b->historyField = *Kurs("INF");
}

// ---- ECB rates ---------------------------------------------------------------------------

constexpr int kFirstEcbYear = 2021, kLastEcbYear = 2031;

// Gives the address of the field pointer, which the column and control definitions take; code that
// reads or writes a value dereferences it.
DbfField** Ebc(const char* name) { return BoundFieldSlot(&EbcRatesBinding, name); }
DbfTable* EbcTable() { return EbcRatesBinding.table; }

// The country of the row: on leaving, a name of the countries table whose
// country is an EU member outside the euro; it sets the country code and
// the currency.  F4 picks one of those countries.
int EcbCountryEvent(WigetEvent* e, WigetDefinition* control, int32_t) {
  int answer = 0;
  auto pick = [](WigetEvent*, WigetDefinition* c) {
    char chosen[32];
    if (CountryPickList(6 | kCountryReturnName, chosen) == kKeyEnter) WigetSetString(c, chosen);
    return 1;
  };
  // The pick key is tried before the event code is looked at; when FieldKeyEvent takes the event,
  // its answer is final and no validation follows.
  if (FieldKeyEvent(e, control, "F4", "Lista", kKeyF4, pick, &answer)) return answer;
  switch (e->code) {
    case kWeValidate: {
      std::string name = Trim(e->text ? std::string(e->text) : std::string());
      if (name.empty()) return 0;  // the not-empty option answers
      // The table has to be open before CountriesBinding.table is read below. A failed open
      // refuses the name without setting a message.
      if (OpenCountriesTable(0) != 0) return 1;
      DbfTable* countries = CountriesBinding.table;
      d4tag_select(countries, CountriesBinding.tags[1]);
      const std::string key = QuickStr(name.c_str(), -1, kQsUpper);
      // From here a refusal is noted rather than returned, so that each outcome runs through the
      // close at the end.
      int refused = 0;
      if (d4seek(countries, key.c_str()) != 0) {
        e->message = "Nie znaleziono kraju.";
        refused = 1;
      } else if (f4char(BoundField(&CountriesBinding, "SUE")) != 'T' ||
                 FldEqualStr(BoundField(&CountriesBinding, "KOD"), "EUR", kQsTrimRight) ||
                 Trim(FldQStr(BoundField(&CountriesBinding, "KOD"), 0)).empty()) {
        // A country without its currency in the countries table gives no
        // rate of a currency either.
        e->message = "Tego kraju nie ma na liście kursów EBC !"_cp;
        refused = 1;
      } else {
        // Copied while the countries table is still open, since the source fields belong to it. A
        // country with SUE 'T' and KOD "CZK" sets WAL to "CZK"; one with KOD "EUR" never gets
        // here.
        f4assign(*Ebc("KKR"), FldQStr(BoundField(&CountriesBinding, "KKR"), 0));
        f4assign(*Ebc("WAL"), FldQStr(BoundField(&CountriesBinding, "KOD"), 0));
      }
      d4close(countries);
      // The pointer would otherwise go on naming a closed table.
      CountriesBinding.table = nullptr;
      return refused;
    }
    default:
      return 0;
  }
}

int EcbYearEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // Both bounds are included: 2021 and 2031 pass, 2020 and 2032 are refused.
  if (e->newLong >= kFirstEcbYear && e->newLong <= kLastEcbYear) return 0;
  e->message = "Zły rok !"_cp;
  return 1;
}

int EcbQuarterEvent(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  if (e->newLong >= 1 && e->newLong <= 4) return 0;
  e->message = "Zły kwartał !"_cp;
  return 1;
}

// The year, quarter and country of the buffer, as tag 2 holds them.
std::string EcbKey() {
  // Year 2024, quarter 3 and "Czechy" give a key that begins "20243CZECHY". The values come from
  // the record buffer, so the row to be tested must already stand there.
  char key[64];
  std::snprintf(key, sizeof key, "%4ld%1ld%s", f4long(*Ebc("ROK")), f4long(*Ebc("KWA")),
                QuickStr(f4ptr(*Ebc("KRA")), static_cast<int>(f4len(*Ebc("KRA"))), kQsUpper));
  return key;
}

// Another row of the same year, quarter and country: said, and 1.
bool EcbRowExists(bool modifying) {
  return ValidUniqueTag(EbcTable(), EbcRatesBinding.tags[1], EcbKey().c_str(), modifying ? 1 : 0,
                        MSGID(kMsgRateExists)) != 0;
}

// Carries the reason for a failed append out of the callback: true makes EditEcbRow show the
// window again, false makes it give up.
bool g_ecbDuplicate = false;
// Handed to lock_and_append as its check; 1 refuses the row. The INF stamp is set only once the
// key is known to be free.
int CheckEcbUnderLock(int) {
  g_ecbDuplicate = EcbRowExists(false);
  if (g_ecbDuplicate) return 1;
  set_pass_inf(0, *Ebc("INF"));
  return 0;
}

// The proposal of a new row: the working date's quarter on an empty
// table, else the quarter after the last row's.
void ProposeQuarter() {
  DbfTable* t = EbcTable();
  long year = 0, quarter = 0;
  DbfTag* previous = d4tag_selected(t);
  // In this tag's order the bottom row is the latest quarter, whatever order the list is shown in.
  // A last row of 2024 quarter 4 proposes 2025 quarter 1; 2024 quarter 2 proposes quarter 3.
  d4tag_select(t, EbcRatesBinding.tags[1]);
  if (d4bottom(t) == 0 && !d4eof(t)) {
    year = f4long(*Ebc("ROK"));
    quarter = f4long(*Ebc("KWA"));
    if (quarter >= 4) {
      ++year;
      quarter = 1;
    } else {
      ++quarter;
    }
  } else {
    const char* today = get_cur_das(0);
    year = std::atol(std::string(today, 4).c_str());
    // Months map to quarters by whole division: May gives (5 + 2) / 3 = 2, December (12 + 2) / 3 =
    // 4.
    quarter = (std::atol(std::string(today + 4, 2).c_str()) + 2) / 3;
  }
  d4tag_select(t, previous);
  // Blanking must wait until the last row's year and quarter have been read, because they come
  // from this same buffer.
  d4blank(t);
  f4assign_long(*Ebc("ROK"), year);
  f4assign_long(*Ebc("KWA"), quarter);
}

// The entry window of a row; 1 when a row was stored.
int EditEcbRow(bool adding) {
  DbfTable* t = EbcTable();
  BrowseDefinition* b = CurrentBrowse();
  if (!adding && b && b->empty) return EmptyBrowseWarning(b), 0;
  const uint32_t width = d4record_width(t);
  // The record's bytes and number are saved before ProposeQuarter moves the table and blanks the
  // buffer; the cancel path at the end puts both back.
  const std::string before(d4record(t), width);
  const int32_t current = d4recno(t);
  if (adding) ProposeQuarter();
  int stored = 0;
  // Each pass builds the window anew over the same record buffer. A duplicate key leads to another
  // pass, so the user can correct the entry; any other outcome leaves the loop.
  for (;;) {
    WigetDefinition controls[8];
    ResetWigetsDefinition(controls, sizeof controls, 1);
    DefineWigetEx(1, 1, reinterpret_cast<const void*>(EcbRateWindowPage), 0, kWigetTextBlock);
    DefineWigetEx(1, 6, Ebc("KRA"), 0, kWigetField | kWigetOwnBuffer | kWigetNotEmpty | WigetTextWidth(30))->routine =
        EcbCountryEvent;
    DefineWigetEx(3, 6, Ebc("ROK"), 0, kWigetField | kWigetOwnBuffer)->routine = EcbYearEvent;
    DefineWigetEx(3, 23, Ebc("KWA"), 0, kWigetField | kWigetOwnBuffer)->routine = EcbQuarterEvent;
    DefineWigetEx(3, 34, Ebc("KUR"), 0, kWigetField | kWigetOwnBuffer);
    DefineWigetEx(3, 45, Ebc("WAL"), 0, kWigetField | kWigetReadOnly);
    const int key = RunListDialog(12, 15, 5, 50, nullptr, controls, kDlgNoQuestions);
    if (key != kDlgAccepted && key != kKeyEnter) break;
    if (adding) {
      const int rc = lock_and_append(t, CheckEcbUnderLock, nullptr);
      if (rc == 0) {
        stored = 1;
        break;
      }
      if (!g_ecbDuplicate) break;  // a lock given up or an error: said by the engine
      continue;
    }
    if (EcbRowExists(true)) continue;
    if (set_lock(t, current) != 0) break;
    // The stamp goes into the buffer ahead of d4write, so it is stored in the same write as the
    // changed values.
    set_pass_inf(1, *Ebc("INF"));
    if (d4write(t, current) == 0 && d4flush(t) == 0) stored = 1;
    d4unlock(t);
    break;
  }
  if (!stored) {
    // The buffer held the window's values: nothing of them is written.
    d4changed(t, 0);
    // The changed mark had to be cleared first, because moving off a changed record writes it.
    // With no current record there is nowhere to go, and the copy below alone restores the buffer.
    if (current >= 1) d4go(t, current);
    std::memcpy(d4record(t), before.data(), width);
    d4changed(t, 0);
  }
  // A stored row becomes the one the list is redrawn at; otherwise 0 is passed.
  if (b) browse_call(0, stored ? d4recno(t) : 0);
  return stored;
}

// Whether a row was stored does not matter to the menu: EditEcbRow has already redrawn the list.
int EcbAdd(int) {
  EditEcbRow(true);
  return 0;
}
int EcbModify(int) {
  EditEcbRow(false);
  return 0;
}

}  // namespace

int ExchangeRatesList() {
  RatesScreen screen{};
  std::memcpy(screen.lastCurrency, "   ", 4);
  // Kept and put back at the end, so a run started from within another leaves the outer one its
  // own screen.
  RatesScreen* previous = g_rates;
  g_rates = &screen;
  ResetFiltersDefinition(&screen.filters, screen.filterItems, sizeof screen.filterItems);
  DefineFilter(*Kurs("KOD"), "waluta.........", " waluta:", kFilterText, kFilterUpper, 3, CountryListKey, 1L,
               ValidCurrencyCode);
  // The day is filtered by two items over the same field, the second marked as the upper bound;
  // together they make a range, and each can be given alone.
  DefineFilter(*Kurs("DAT"), "od dnia........", " od:", kFilterDate, 0);
  DefineFilter(*Kurs("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);

  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Kurs("DAT"), 0, "data")->tag = &ExchangeRatesBinding.tags[0];
  DefineScrollColumn(Kurs("KOD"), 0, "waluta")->tag = &ExchangeRatesBinding.tags[1];
  DefineScrollColumn(Kurs("KUR"), 0, "kurs");
  EditCtrlDefinition edits[3];
  ResetEditCtrlDefinition(edits, sizeof edits);
  // The currency stands ahead of the day because ValidRateDay builds its key from the currency
  // already in the record.
  EditCtrlDefinition* code = DefineEditCtrl(0, 19, Kurs("KOD"), kEditField | kEditUpper);
  code->call = CountryListKey;
  code->callValue = 1;
  code->valid = ValidCurrency;
  EditCtrlDefinition* day = DefineEditCtrl(1, 19, Kurs("DAT"), kEditField);
  day->picture = "DD-MM/YY";
  day->valid = ValidRateDay;
  DefineEditCtrl(2, 19, Kurs("KUR"), kEditField)->valid = valid_wart_dodat;
  TextCtrlDefinition texts[3];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 19, Kurs("KOD"), 0);
  DefineTextCtrl(1, 19, Kurs("DAT"), 0);
  DefineTextCtrl(2, 19, Kurs("KUR"), 0);
  TabuColumn tabu[3];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("data", nullptr, Kurs("DAT"), 0, 1);
  DefineTabuColumn("waluta", nullptr, Kurs("KOD"), 0, 2);
  DefineTabuColumn("kurs", nullptr, Kurs("KUR"), 0, 3);
  // The add, change and delete items carry the same rights as RatesKeys; a right changed in one
  // place must be changed in the other, or key and menu would differ.
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Filtry ", kRightFilters, 'f', 0, RatesFilters},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj},
                                  {" Drukuj ", kRightPrint, 'r', 0, browse_drukuj}});
  ListScreen list{ExchangeRatesBinding.table, ExchangeRatesBinding.tags[0], MSGID(kMsgRatesTitle), columns,
                  edits, texts, tabu, ExchangeRatesPage, 3 + 2, 3, *Kurs("INF"), RatesKeys, PrepareRate, nullptr, -1,
                  SetFilters};
  RunListScreen(list, menu);
  // Freed only after the browse has ended, since its filter routine works on these definitions.
  FreeFilters(&screen.filters);
  g_rates = previous;
  return 0;
}

// Gives the list no entry controls: adding and changing go through EditEcbRow's own window, and
// only deletion uses the browse's routine. The list opens in the order of tags[1], which
// ProposeQuarter and the duplicate test also rely on.
int EcbRatesList() {
  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Ebc("ROK"), 0, "rok")->tag = &EbcRatesBinding.tags[1];
  DefineScrollColumn(Ebc("KWA"), 0, "kw.");
  DefineScrollColumn(Ebc("KRA"), 0, "kraj")->tag = &EbcRatesBinding.tags[2];
  DefineScrollColumn(Ebc("KUR"), 0, "1 EUR =");
  DefineScrollColumn(Ebc("WAL"), 0, "wal.");
  const int menu = BuildListMenu({{" Dopisz ", 142, 'd', 0, EcbAdd},
                                  {" Modyfikuj ", 143, 'm', 0, EcbModify},
                                  {" Usuń "_cp, 144, 'u', 1, browse_skasuj}});
  ListScreen list{EbcTable(), EbcRatesBinding.tags[1], " Kursy EUR wg EBC", columns, nullptr, nullptr,
                  nullptr, nullptr, 2, 0, *Ebc("INF"), nullptr, nullptr, nullptr, -1, nullptr};
  RunListScreen(list, menu);
  return 0;
}
