// The statutory-rate, tax-arrears-rate and days-off lists (see
// interest_rate_lists.h).  The three share one shape: a list in date order
// with an entry area of the day and, for the rates, the rate in percent and
// its kind.
#include "modules/records/rates/interest_rate_lists.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

constexpr unsigned kMsgDaysOff = 99;          // "Dni wolne od pracy"
constexpr unsigned kMsgStatutory = 160;       // "Odsetki ustawowe"
constexpr unsigned kMsgChooseKind = 263;      // "Wybierz 'R' lub 'D'"
constexpr unsigned kMsgTaxArrears = 294;      // "Zaległości podatkowe"
constexpr unsigned kMsgYearAfter1992 = 20164;  // "Rok musi być większy od 1992 !"

// The first year a rate or a day off may have.
constexpr int kFirstYear = 1993;

// The items of the lists' menus, which are also the rights of their keys.
enum : int { kRightAdd = 15000, kRightModify = 15001, kRightDelete = 15002 };

// The list being run.
TableBinding* g_binding = nullptr;
DbfField* Stamp() { return g_binding ? BoundField(g_binding, "INF") : nullptr; }

// A valid date that is not blank, of a year from 1993 on.
int ValidDay(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  const char* date = static_cast<const char*>(field->data);
  if (std::atoi(std::string(date, 4).c_str()) < kFirstYear) {
    Uwaga(MSGID(kMsgYearAfter1992));
    return 1;
  }
  return 0;
}

// A rate above zero; refused without a message.
int ValidRate(EntryField* field) { return std::atof(EntryText(field).c_str()) > 0 ? 0 : 1; }

// The kind of a rate: blank becomes 'R'; 'R' or 'D' in either case is
// stored upper-case and the entry moves on; a navigation key leaves the
// field; any other key is answered and waited past.
int RateKindKey(EntryField*, char* buffer, long) {
  if (buffer[0] == ' ' || buffer[0] == 0) {
    buffer[0] = 'R';
    EntryShowEditBuffer();
  }
  for (;;) {
    const int key = g4char();
    const int upper = key >= 0 && key < 256 ? std::toupper(key) : key;
    if (upper == 'R' || upper == 'D') {
      buffer[0] = static_cast<char>(upper);
      EntryShowEditBuffer();
      return kKeyEnter;
    }
    if (WigetCtrlKey(key) || key == kKeyEsc || key == kKeyEnter || key == kKeyF2) return key;
    Informacja(MSGID(kMsgChooseKind));
  }
}

int Keys(int key) { return ListKeys(key, kRightAdd, kRightModify, kRightDelete, Stamp()); }

// One list: its binding, title and page; `rates` for the rate lists.
int RunList(TableBinding* binding, unsigned title, ResourceIdFunc page, bool rates) {
  TableBinding* previous = g_binding;
  g_binding = binding;
  DbfField** dat = BoundFieldSlot(binding, "DAT");
  DbfField** sto = BoundFieldSlot(binding, "STO");
  DbfField** typ = BoundFieldSlot(binding, "TYP");
  ScrollColumn columns[3];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(dat, 0, rates ? "od dnia" : "data");
  if (rates) {
    DefineScrollColumn(sto, 0, "[%]");
    DefineScrollColumn(typ, 0, "typ");
  }
  const int dateCol = rates ? 10 : 7;
  EditCtrlDefinition edits[3];
  ResetEditCtrlDefinition(edits, sizeof edits);
  EditCtrlDefinition* day = DefineEditCtrl(0, dateCol, dat, kEditField);
  day->picture = "DD-MM/YY";
  day->valid = ValidDay;
  TextCtrlDefinition texts[3];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, dateCol, dat, 0);
  if (rates) {
    DefineEditCtrl(1, 10, sto, kEditField)->valid = ValidRate;
    EditCtrlDefinition* kind = DefineEditCtrl(1, 27, typ, kEditField | kEditUpper);
    kind->call = RateKindKey;
    DefineTextCtrl(1, 10, sto, 0);
    DefineTextCtrl(1, 27, typ, 0);
  }
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRightDelete, 's', 1, browse_skasuj}});
  const int rows = rates ? 2 : 1;
  ListScreen list{binding->table, binding->tags[0], MSGID(title), columns, edits, texts, nullptr, page,
                  rows + 2, rows, Stamp(), Keys, nullptr, nullptr, 0, nullptr};
  RunListScreen(list, menu);
  g_binding = previous;
  return 0;
}

}  // namespace

int StatutoryRatesList() {
  return RunList(&StatutoryInterestRatesBinding, kMsgStatutory, StatutoryRatesPage, true);
}
int TaxArrearsRatesList() {
  return RunList(&TaxArrearsInterestRatesBinding, kMsgTaxArrears, TaxArrearsRatesPage, true);
}
int DaysOffList() { return RunList(&NonWorkingDaysBinding, kMsgDaysOff, DaysOffPage, false); }
