// The bills register (see bills_register.h).
#include "modules/records/vehicles/bills_register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_page.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/vehicles/vehicle_lists.h"

namespace {

// Runs the list of car bills with its entry form, filters, printouts, year summary and settlement
// per car. A bill names its car by record number in KOD, and FollowCar puts the cars table on that
// car before the car's fields are read for display. While a bill is edited, the field checks
// recompute weight and value in the record, and Refresh brings the form's texts up to date.
// SumBills and SettleCarBills collect figures under table locks into plain structures, which the
// two Fill functions lay out on a page, so arithmetic and layout can be changed separately.
constexpr unsigned kMsgTitle = 118;  // "Ewidencja rachunków związanych z samochodem"
constexpr unsigned kMsgNotPositive = 50134;
// The menu items and the key handler Keys share the add, modify and delete numbers, so both routes
// ask for the same rights.
enum : int {
  kRightAdd = 5221, kRightModify = 5222, kRightPrint = 5223, kRightDelete = 5224, kRightFilters = 5225,
  kRightSum = 5226, kRightSettle = 5227,
};
constexpr int kFormRows = 7;
// The column after fuels 1 to 5 in the year summary. It collects the bills whose quantity is 1 or
// less.
constexpr int kOtherExpenses = 6;
// The print settings of the year summary and of the settlement.
constexpr int kPrintOptions = kPrnCharacterOnly | kPrnLegalFont;
constexpr int kSummaryRows = 61, kSummaryWidth = 130, kSettlementRows = 21, kSettlementWidth = 66;

DbfTable* Bills() { return VehicleBillsBinding.table; }
DbfTable* Cars() { return VehiclesBinding.table; }
DbfField* B(const char* name) { return BoundField(&VehicleBillsBinding, name); }
DbfField** BS(const char* name) { return BoundFieldSlot(&VehicleBillsBinding, name); }
DbfField* V(const char* name) { return BoundField(&VehiclesBinding, name); }
DbfField** VS(const char* name) { return BoundFieldSlot(&VehiclesBinding, name); }
DbfField* T(const char* name) { return BoundField(&VehicleTripsBinding, name); }
// Keeps the field's padding, so callers that print or compare the text trim it themselves. A null
// field gives an empty string.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// In percent: UpgradeOldBill divides it by 100.
double BasicVatRate() { return MainOptions.vatRatesFrom2011[0]; }

// The text of a number in `width` places, blank for 0 when `blankZero`.
std::string Number(double value, int width, int decimals, bool blankZero) {
  // The rounded value is tested, so 0.004 at two decimals gives blanks and not 0.00. The width is
  // a minimum: a longer number is not cut to it.
  if (blankZero && ROUND(value, decimals) == 0) return std::string(static_cast<std::size_t>(width), ' ');
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

struct BillsScreen {
  FilterDefinition filters;
  FilterItem filterItems[6];
  char title[96];
  char subtitle[256];
  char carText[61];
  char kindText[16];
  // Holds 32 characters and the terminator. The form's owner control edits this buffer directly,
  // so it must live as long as the browse.
  char owner[33];
  char fuelName[16];
  long filterCar = 0;
};
// Null while the register is closed; BrowseFilter then accepts each record. The earlier value is
// put back on leaving.
BillsScreen* g_screen = nullptr;

// The cars table on the bill's car; an empty record when KOD names none.
void FollowCar() { FollowCarOf(B("KOD")); }

int BrowseFilter(intptr_t) {
  // Runs before the filters and also without a screen, because the panel and the form show fields
  // of the cars table, such as MAR and POJ, for the bill at hand.
  FollowCar();
  return g_screen ? FilterFunction(&g_screen->filters) : 45;
}

const char* KindOfCar() { return CarKindName(f4char(V("TYP"))); }

// The bill's car from the current car.
void TakeCar() {
  // The record number is the link to the car. Owner, fuel and kind are copied into the bill, so a
  // later change to the car does not alter what the bill says.
  f4assign_long(B("KOD"), d4recno(Cars()));
  f4assign(B("KIE"), Stored(V("KIE")).c_str());
  f4assign(B("ROP"), Stored(V("ROP")).c_str());
  f4assign(B("KIM"), KindOfCar());
}

// ---- the form --------------------------------------------------------------------------

void Refresh() {
  // The form shows this buffer and not KIE itself, so it has to be refilled whenever the bill's
  // car changes, before the fields are redrawn.
  std::snprintf(g_screen->owner, sizeof g_screen->owner, "%-32.32s", Stored(B("KIE")).c_str());
  std::snprintf(g_screen->fuelName, sizeof g_screen->fuelName, "%-15.15s", FuelName(f4char(B("ROP"))));
  RedrawInputFields();
}

int ValidQuantity(EntryField* field) {
  const char* data = static_cast<const char*>(field->data);
  // At most 40 bytes are read, since the entry's text need not be terminated. A null or
  // non-numeric text gives 0 and is refused below.
  const double quantity = data ? std::atof(std::string(data, strnlen(data, 40)).c_str()) : 0;
  if (quantity <= 0) {
    Uwaga(MSGID(kMsgNotPositive));
    return -1;
  }
  // The new quantity comes from the entry and the price from the record; ValidPrice does it the
  // other way round. A quantity of 40 at 6.50 gives a value of 260.00.
  f4assign_double(B("WAB"), BillFuelWeight(quantity, f4char(B("ROP"))));
  f4assign_double(B("WAR"), ROUND(quantity * f4double(B("CEB")), 2));
  Refresh();
  return 0;
}

int ValidPrice(EntryField* field) {
  const char* data = static_cast<const char*>(field->data);
  const double price = data ? std::atof(std::string(data, strnlen(data, 40)).c_str()) : 0;
  if (price <= 0) {
    Uwaga(MSGID(kMsgNotPositive));
    return -1;
  }
  // The weight is left alone, since it depends on quantity and fuel and not on the price.
  f4assign_double(B("WAR"), ROUND(f4double(B("ILO")) * price, 2));
  Refresh();
  return 0;
}

// F4 in the owner: another car for the bill; text typed there is only shown.
int OwnerKeys(EntryField* field, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  const int key = g4char();
  if (key != kKeyF4) {
    // The help for F4 is removed only when the key leaves the field; after ordinary characters it
    // stays.
    if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F4");
    return key;
  }
  // Giving up the choice returns before the bill is touched, so the old car remains complete.
  if (!PickCar(CarChoice::kActive)) return -1;
  TakeCar();
  // The weight follows the fuel of the new car by the quantity rule.
  f4assign_double(B("WAB"), BillFuelWeight(f4double(B("ILO")), f4char(B("ROP"))));
  const int room = field && field->dataLength > 0 ? field->dataLength : static_cast<int>(std::strlen(buffer));
  std::string text = Stored(B("KIE"));
  // The edit buffer still holds the former owner, so the new name is written over it, padded or
  // cut to the field's exact width.
  text.resize(static_cast<std::size_t>(room), ' ');
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(room));
  EntryShowEditBuffer();
  Refresh();
  remove_fun_help("F4");
  return kKeyEnter;
}

int PrepareBill() {
  // The car is asked for first, because the bill takes owner, fuel and kind from it. Giving up
  // returns 1, and none of the defaults are set.
  if (!PickCar(CarChoice::kActive)) return 1;
  TakeCar();
  // A quantity of 1 stands for a bill that is not for fuel: BillFuelWeight gives no weight for it,
  // and SumBills puts it under other expenses.
  f4assign_double(B("ILO"), 1);
  f4assign_double(B("CEB"), 0);
  f4assign_int(B("VAT"), 1);
  f4assign_double(B("VAS"), BasicVatRate());
  f4assign(B("DAT"), get_cur_das(0));
  Refresh();
  return 0;
}

void PrepareChange() {
  // The old bill is completed before Refresh, so that the form opens with the converted owner and
  // fuel.
  UpgradeOldBill();
  Refresh();
}

// ---- the panel, filters and tabulogram ---------------------------------------------------

void PanelDisplay() {
  w4(0, 46, CarKindName(f4char(B("KIM"))));
  std::string fuel = FuelName(f4char(B("ROP")));
  // Padded to 15 places so that a short name wipes out a longer one shown for the previous bill.
  fuel.resize(15, ' ');
  w4(5, 46, fuel.c_str());
}

int CarFilterChoose(FilterItem* item) {
  if (!PickCar(CarChoice::kActive)) return 0;
  const std::string text = std::string(NipDigits(V("NUM"))) + " " + FuelName(f4char(V("ROP"))) +
                           " " + QuickStr(Trim(Stored(V("KIE"))).c_str(), -1, kQsUpper);
  std::snprintf(g_screen->carText, sizeof g_screen->carText, "%-60.60s", text.c_str());
  // The filter's number is the car's record number, which CarTest compares with KOD. Stored and
  // working values are set together.
  item->number = item->workingNumber = d4recno(Cars());
  return 1;
}

int CarTest(DbfField* field, long number, DbfTable*) { return field && f4long(field) == number ? 45 : 40; }

const CodeListEntry kKinds[] = {{"1.PRYWATNY", 'P'}, {"2.SŁUŻBOWY"_cp, 'S'}, {nullptr, 0}};
int KindTest(DbfField* field, int code, DbfTable*) {
  // Everything but S counts as private, a blank or a missing field included, so a bill without a
  // kind is found under P.
  const char kind = field && f4char(field) == 'S' ? 'S' : 'P';
  return kind == code ? 45 : 40;
}
const CodeListEntry kFuels[] = {{"1.benzyna", '1'},       {"2.propan-butan", '2'}, {"3.gaz ziemny", '3'},
                                {"4.olej napędowy"_cp, '4'}, {"5.biodiesel", '5'},   {nullptr, 0}};

// Reads the cars table's current record, so the table must already follow the row. PrintItem
// installs a callback that sees to this.
int CarNumberValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, Stored(V("NUM")).c_str(), 10); }
int FuelValue(TabuColumn*, TabuValue* v) { return TabuTextValue(v, FuelName(f4char(B("ROP"))), 15); }
int QuantityValue(TabuColumn*, TabuValue* v) {
  const double quantity = f4double(B("ILO"));
  // A quantity of 1 or less is printed as 0.0000, in line with the rule that such a bill is not
  // for fuel.
  return TabuTextValue(v, Number(quantity > 1 ? quantity : 0, 13, 4, false).c_str(), 13);
}

// ---- the actions --------------------------------------------------------------------------------

int Redraw(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return Redraw(0);
}

int SumItem(int) {
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  // Without stored filters the item ends here, before anything is summed and before the question
  // about resetting them.
  if (!f->stored) return Redraw(0);
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  BillYearSums sums;
  // If the table's lock is not obtained no page is made, but the filter question and the redraw
  // still follow.
  if (SumBills(f, &sums) == 0) {
    RecordsPage page(kSummaryRows, kSummaryWidth, BillsSummaryPage);
    FillBillsSummary(sums, g_screen->subtitle, &page);
    PreviewThenPrintRecordsPage(Bills(), "SUM", "Rozliczenie przejazdów."_cp, page, kPrintOptions);
  }
  AskResetFilter(f);
  return Redraw(0);
}

int SettleItem(int) {
  if (!PickCar(CarChoice::kActivePrivate)) return Redraw(0);
  const long car = d4recno(Cars());
  BillSettlement settlement;
  if (SettleCarBills(car, &settlement) == 0) {
    // FillBillSettlement takes the owner and registration number from the cars table's current
    // record, so the chosen car has to be current again.
    d4go(Cars(), car);
    RecordsPage page(kSettlementRows, kSettlementWidth);
    FillBillSettlement(settlement, &page);
    PreviewThenPrintRecordsPage(Bills(), "SUM", "Rozliczenie przejazdów."_cp, page, kPrintOptions);
  }
  return Redraw(0);
}

int PrintItem(int) {
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  if (!f->stored) return Redraw(0);
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  BrowseDefinition* b = CurrentBrowse();
  b->printTitle = g_screen->title;
  b->printSubtitle = g_screen->subtitle;
  // The report's car columns read the cars table, so each printed row needs its own car. The
  // callback sits in the shared environment and is therefore cleared right after the print.
  EnvCurrent()->tabuPrintCallback = [](void*) {
    FollowCar();
    return 0;
  };
  browse_drukuj(0);
  EnvCurrent()->tabuPrintCallback = nullptr;
  // The browse must not go on pointing at the description of this one print.
  b->printSubtitle = nullptr;
  AskResetFilter(f);
  return Redraw(0);
}

int Keys(int key) { return ListKeys(key, kRightAdd, kRightModify, kRightDelete, B("INF")); }

// The trip or bill of the working year and the car.
bool OfCarInYear(DbfField* car, DbfField* date, long wanted, int year) {
  // The first four characters of a stored date are the year: "20240315" gives 2024. A blank date
  // belongs to no year, and the bill or trip is left out.
  return f4long(car) == wanted && !FieldIsEmpty(date) && c4atoi(f4ptr(date), 4) == year;
}

}  // namespace

double BillFuelWeight(double quantity, char fuel) {
  const FuelKind* f = FuelOf(fuel);
  // An unknown fuel has no density, and a quantity of 1 or less marks a bill that is not for fuel;
  // both weigh 0. With a density of 0.8, a quantity of 40 gives 32.00.
  if (!f || quantity <= 1) return 0;
  return ROUND(quantity * f->density, 2);
}

bool UpgradeOldBill() {
  // A blank fuel code marks a bill in the older form. As the code is filled in below, a second
  // call on the same bill changes nothing. The function only assigns fields; writing the record is
  // left to the caller.
  if (!FieldIsEmpty(B("ROP"))) return false;
  // The default stands when the car cannot be found or has no fuel code of its own.
  f4assign(B("ROP"), "1");
  const long car = f4long(B("KOD"));
  // KOD is checked against the table's size before the move. For a number outside it, the owner
  // and kind stay as they were.
  if (Cars() && car >= 1 && car <= d4reccount(Cars())) {
    d4go(Cars(), car);
    f4assign(B("KIE"), Stored(V("KIE")).c_str());
    if (!FieldIsEmpty(V("ROP"))) f4assign(B("ROP"), Stored(V("ROP")).c_str());
    f4assign(B("KIM"), KindOfCar());
  }
  const double value = f4double(B("WAR")), rate = BasicVatRate();
  f4assign_double(B("ILO"), 1);
  // With the quantity at 1, the price equals the whole value, so quantity times price still gives
  // WAR.
  f4assign_double(B("CEB"), value);
  f4assign_int(B("VAT"), 1);
  f4assign_double(B("VAS"), rate);
  f4assign_double(B("CEN"), ROUND(value / (1 + rate / 100), 4));
  // The stored value includes the tax. At a rate of 23, a value of 123.00 splits into 100.00 net
  // and 23.00 tax.
  const double net = ROUND(value / (1 + rate / 100), 2);
  f4assign_double(B("WAN"), net);
  // The tax is taken as the difference, not computed from the rate, so that net and tax always add
  // up to the value: 10.00 at 23 percent gives 8.13 and 1.87.
  f4assign_double(B("WAV"), ROUND(value - net, 2));
  f4assign_double(B("WAB"), BillFuelWeight(1, f4char(B("ROP"))));
  return true;
}

int SumBills(FilterDefinition* filters, BillYearSums* s) {
  *s = BillYearSums{};
  DbfTable* t = Bills();
  // The lock is held for the whole walk, so the figures come from one state of the table.
  if (!t || set_lock(t, -1) != 0) return -1;
  const int32_t saved = d4recno(t);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    FollowCar();
    // Null filters accept each undeleted bill.
    if (filters && FilterFunction(filters) != 45) continue;
    // Characters five and six of the date are the month: "20240315" gives 3. A blank or impossible
    // month has no row in the summary, and the bill is skipped.
    const int month = FieldIsEmpty(B("DAT")) ? 0 : c4atoi(f4ptr(B("DAT")) + 4, 2);
    if (month < 1 || month > 12) continue;
    const double quantity = f4double(B("ILO")), value = f4double(B("WAR"));
    const char code = f4char(B("ROP"));
    int fuel = code >= '1' && code <= '5' ? code - '0' : 0;
    // The quantity decides over the fuel code: a bill with code 2 and quantity 1 goes to column 6,
    // not to column 2.
    if (quantity <= 1) fuel = kOtherExpenses;
    if (fuel >= 1 && fuel < kOtherExpenses) {
      s->quantity[month][fuel] += quantity;
      s->quantityTotal[fuel] += quantity;
      s->weight[month][fuel] += f4double(B("WAB"));
      s->weightTotal[fuel] += f4double(B("WAB"));
    }
    if (fuel >= 1) {
      s->value[month][fuel] += value;
      s->valueTotal[fuel] += value;
    }
    // Added outside the fuel test, so a bill with an unknown fuel code and a larger quantity still
    // counts in the month and year totals, though in no column.
    s->monthTotal[month] += value;
    s->yearTotal += value;
  }
  // The starting record is checked first, because the table may have stood past its last record or
  // been empty.
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  d4unlock(t);
  return 0;
}

void FillBillsSummary(const BillYearSums& s, const char* description, RecordsPage* page) {
  page->Value(0, 94, std::to_string(EnvCurrent()->workingYear));
  if (description) page->Value(1, 1, QuickStr(description, -1, kQsTrimRight));
  for (int m = 1; m <= 12; ++m) {
    for (int f = 1; f <= kOtherExpenses; ++f) {
      // Columns are 16 places apart: fuel 1 starts at 22, fuel 5 at 86 and other expenses at 102,
      // which leaves the month's total its place at 116.
      const int col = 6 + 16 * f;
      if (f < kOtherExpenses) {
        // Each month takes three printed rows out of four: January uses 7 to 9, December 51 to 53.
        // Zeros are left blank here, while the year's totals below show them.
        page->Value(4 * m + 3, col, Number(s.quantity[m][f], 13, 4, true));
        page->Value(4 * m + 4, col, Number(s.weight[m][f], 11, 2, true));
      }
      page->Value(4 * m + 5, col, Number(s.value[m][f], 11, 2, true));
    }
    page->Value(4 * m + 5, 116, Number(s.monthTotal[m], 11, 2, true));
  }
  for (int f = 1; f <= kOtherExpenses; ++f) {
    const int col = 6 + 16 * f;
    // Other expenses have neither quantity nor weight, just a value.
    if (f < kOtherExpenses) {
      page->Value(57, col, Number(s.quantityTotal[f], 13, 4, false));
      page->Value(58, col, Number(s.weightTotal[f], 11, 2, false));
    }
    page->Value(59, col, Number(s.valueTotal[f], 11, 2, false));
  }
  page->Value(59, 116, Number(s.yearTotal, 11, 2, false));
}

int SettleCarBills(long car, BillSettlement* s) {
  *s = BillSettlement{};
  DbfTable* bills = Bills();
  DbfTable* trips = VehicleTripsBinding.table;
  if (!bills || !trips) return -1;
  const int year = EnvCurrent()->workingYear;
  if (set_lock(bills, -1) != 0) return -1;
  // Both tables are locked before either is read, so that bills and trips match. When the second
  // lock is refused, the first is given back.
  if (set_lock(trips, -1) != 0) {
    d4unlock(bills);
    return -1;
  }
  for (int rc = d4top(bills); rc == 0 && !d4eof(bills); rc = d4skip(bills, 1))
    if (!d4deleted(bills) && OfCarInYear(B("KOD"), B("DAT"), car, year))
      s->bills[c4atoi(f4ptr(B("DAT")) + 4, 2)] += f4double(B("WAR"));
  for (int rc = d4top(trips); rc == 0 && !d4eof(trips); rc = d4skip(trips, 1))
    if (!d4deleted(trips) && OfCarInYear(T("KOD"), T("DAT"), car, year))
      s->trips[c4atoi(f4ptr(T("DAT")) + 4, 2)] += f4double(T("WAR"));
  d4unlock(trips);
  d4unlock(bills);
  double booked = 0;
  for (int m = 1; m <= 12; ++m) {
    s->billsTotal += s->bills[m];
    s->tripsTotal += s->trips[m];
    // Works on running totals, so a surplus on one side carries over to later months. With bills
    // of 100 and 300 and trips of 200 and 50, the first month books 100; the second compares 400
    // with 250 and books 250 - 100 = 150.
    s->toBook[m] = ROUND(MniejszaWartosc(s->billsTotal, s->tripsTotal) - booked, 2);
    booked += s->toBook[m];
  }
  return 0;
}

void FillBillSettlement(const BillSettlement& s, RecordsPage* page) {
  page->Label(0, 0, "Rok rozliczeniowy -");
  page->Value(0, 20, std::to_string(EnvCurrent()->workingYear));
  page->Label(1, 0, "Rozliczenie dla   -");
  // Taken from the cars table's current record, so the caller has to stand on the settled car.
  page->Value(1, 20, Trim(Stored(V("KIE"))));
  page->Label(2, 0, "Nr rejestracyjny  -");
  page->Value(2, 20, Trim(Stored(V("NUM"))));
  // The box: bars at columns 0, 6, 19, 34 and 49; the values at 7, 22 and 37.
  auto put = [](std::string* line, std::size_t col, const std::string& text) {
    // Replaces as many characters as it writes and stops at the end of the line, so the line keeps
    // its length and the bars behind the text stay in place.
    line->replace(col, std::min(text.size(), line->size() - col), text, 0, std::min(text.size(), line->size() - col));
  };
  auto boxed = [&put](const std::string& month) {
    std::string line(50, ' ');
    // The last bar at 49 fits the line of 50 characters and the rule below, which is 48 dashes
    // between two corners.
    for (int bar : {0, 6, 19, 34, 49}) line[static_cast<std::size_t>(bar)] = '|';
    put(&line, 2, month);
    return line;
  };
  const std::string rule = "+" + std::string(48, '-') + "+";
  page->Label(3, 0, rule);
  std::string heading = boxed("M-c");
  put(&heading, 7, "Z rachunków"_cp);
  put(&heading, 21, "Z przejazdów"_cp);
  put(&heading, 35, "Do zaksięgow."_cp);
  page->Label(4, 0, heading);
  page->Label(5, 0, rule);
  for (int m = 1; m <= 12; ++m) {
    char month[4];
    std::snprintf(month, sizeof month, " %02d", m);
    // The months fill rows 6 to 17. The rule at 18, the totals at 19 and the last rule at 20
    // follow from that and make up the 21 rows of the page.
    page->Label(5 + m, 0, boxed(month));
    page->Value(5 + m, 7, Number(s.bills[m], 11, 2, false));
    page->Value(5 + m, 22, Number(s.trips[m], 11, 2, false));
    page->Value(5 + m, 37, Number(s.toBook[m], 11, 2, false));
  }
  page->Label(18, 0, rule);
  page->Label(19, 0, boxed(" **"));
  page->Value(19, 7, Number(s.billsTotal, 11, 2, false));
  page->Value(19, 22, Number(s.tripsTotal, 11, 2, false));
  page->Label(20, 0, rule);
}

int VehicleBillsRegister() {
  DbfTable* t = Bills();
  // All three tables are needed: the cars for the form and panel, and the trips for the
  // settlement.
  if (!t || !Cars() || !VehicleTripsBinding.table) return 0;
  BillsScreen* screen = new (std::nothrow) BillsScreen();
  if (!screen) return 0;
  BillsScreen* previous = g_screen;
  g_screen = screen;
  // The description list used by the OP1 field writes to these shared targets. They point into the
  // bills table and are therefore cleared when the list closes.
  descriptionTarget1 = B("OP1");
  descriptionTarget2 = B("OP2");
  std::snprintf(screen->title, sizeof screen->title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);
  std::snprintf(screen->owner, sizeof screen->owner, "%-32s", "");
  FilterDefinition& f = screen->filters;
  ResetFiltersDefinition(&f, screen->filterItems, sizeof screen->filterItems);
  DefineFilter(B("DAT"), "od dnia........", " od:", kFilterDate, 0);
  DefineFilter(B("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  if (FilterItem* it = DefineFilter(B("KOD"), "samochód......."_cp, " dla ", kFilterNumber, 0, nullptr, nullptr)) {
    // The user picks a car from a list, and the filter then compares record numbers.
    it->choose = CarFilterChoose;
    it->test.number = CarTest;
  }
  if (FilterItem* it = DefineFilter(B("KIM"), "typ samochodu..", "  samochód: "_cp, kFilterCodeList, 0, kKinds))
    it->test.choice = KindTest;
  DefineFilter(B("ROP"), "paliwo.........", "  paliwo: ", kFilterCodeList, 0, kFuels);

  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(BS("KIE"), 0, "właściciel/kierowca"_cp);
  DefineScrollColumn(BS("DAT"), 0, "data")->tag = &VehicleBillsBinding.tags[0];
  DefineScrollColumn(BS("WAR"), 0, "wartość"_cp);
  DefineScrollColumn(BS("NUM"), 0, "numer");

  EditCtrlDefinition edits[12];
  ResetEditCtrlDefinition(edits, sizeof edits);
  DefineEditCtrl(0, 8, BS("NUM"), kEditField);
  EditCtrlDefinition* date = DefineEditCtrl(1, 8, BS("DAT"), kEditField);
  date->valid = ValidNonEmptyDateInYear;
  date->picture = "DD-MM/YY";
  DefineEditCtrl(2, 8, BS("ILO"), kEditField)->valid = ValidQuantity;
  // Shown but not editable, as the weight is computed from quantity and fuel.
  DefineEditCtrl(3, 8, BS("WAB"), kEditField | kEditDisabled);
  DefineEditCtrl(4, 9, BS("CEB"), kEditField)->valid = ValidPrice;
  // Stays editable, so the computed value can be overwritten by hand. A later check of quantity or
  // price computes it anew.
  DefineEditCtrl(5, 8, BS("WAR"), kEditField);
  DefineEditCtrl(1, 46, screen->owner, kEditTextInPlace)->call = OwnerKeys;
  // These three fields belong to the cars table and are shown for reference, so a bill's form
  // cannot change them.
  DefineEditCtrl(2, 46, VS("MAR"), kEditField | kEditDisabled);
  DefineEditCtrl(3, 46, VS("NUM"), kEditField | kEditDisabled);
  DefineEditCtrl(4, 46, VS("POJ"), kEditField | kEditDisabled);
  EditCtrlDefinition* op1 = DefineEditCtrl(6, 8, BS("OP1"), kEditField);
  op1->valid = ValidEventDescriptionCode;
  op1->call = EventDescriptionListKey;
  DefineEditCtrl(6, 28, BS("OP2"), kEditField);

  TextCtrlDefinition texts[12];
  ResetTextCtrlDefinition(texts, sizeof texts);
  DefineTextCtrl(0, 8, BS("NUM"), 0);
  DefineTextCtrl(1, 8, BS("DAT"), 0);
  DefineTextCtrl(2, 8, BS("ILO"), 0);
  DefineTextCtrl(3, 8, BS("WAB"), 0);
  DefineTextCtrl(4, 9, BS("CEB"), 0);
  DefineTextCtrl(5, 8, BS("WAR"), 0);
  DefineTextCtrl(1, 46, BS("KIE"), 0);
  DefineTextCtrl(2, 46, VS("MAR"), 0);
  DefineTextCtrl(3, 46, VS("NUM"), 0);
  DefineTextCtrl(4, 46, VS("POJ"), 0);
  DefineTextCtrl(6, 8, BS("OP1"), 0);
  DefineTextCtrl(6, 28, BS("OP2"), 0);

  TabuColumn tabu[12];
  ResetTabuDefinition(tabu, sizeof tabu);
  DefineTabuColumn("data", nullptr, BS("DAT"), kTabuChosen, 1);
  DefineTabuColumn("nr dokumentu", nullptr, BS("NUM"), kTabuChosen, 2);
  // The columns without a field get their text from a value routine, because they show the car's
  // number or a converted form of the bill's data.
  if (TabuColumn* c = DefineTabuColumn("numer rej.", nullptr, nullptr, kTabuChosen, 3)) c->value = CarNumberValue;
  if (TabuColumn* c = DefineTabuColumn("paliwo", nullptr, nullptr, kTabuChosen, 3)) c->value = FuelValue;
  if (TabuColumn* c = DefineTabuColumn("ilość [l/m3]"_cp, nullptr, nullptr, kTabuChosen, 4)) c->value = QuantityValue;
  DefineTabuColumn("waga [kg]", nullptr, BS("WAB"), kTabuChosen | kTabuSummed, 4);
  DefineTabuColumn("wartość"_cp, nullptr, BS("WAR"), kTabuChosen | kTabuSummed, 5);
  DefineTabuColumn("właściciel/kierowca"_cp, nullptr, VS("KIE"), kTabuChosen, 6);
  DefineTabuColumn("opis", nullptr, BS("OP1"), kTabuChosen, 7);
  DefineTabuColumn("opis", nullptr, BS("OP2"), kTabuChosen, 7);

  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Drukuj ", kRightPrint, 'r', 0, PrintItem},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj},
                                  {" Filtry ", kRightFilters, 'f', 0, FiltersItem},
                                  {" Suma ", kRightSum, 'a', 0, SumItem},
                                  {" Rozlicz ", kRightSettle, 'z', 0, SettleItem}});
  ListScreen list{t, VehicleBillsBinding.tags[0], screen->title, columns, edits, texts, tabu, BillForm,
                  kFormRows + 2, kFormRows, B("INF"), Keys, PrepareBill, nullptr, -1,
                  [](BrowseDefinition* b) {
                    b->filter = BrowseFilter;
                    b->modifyStart = PrepareChange;
                    b->recordDisplay = PanelDisplay;
                    b->formDisplay = PanelDisplay;
                  }};
  RunListScreen(list, menu);
  // The filter items lie inside `screen`, so the filters are freed before it is deleted.
  FreeFilters(&f);
  descriptionTarget1 = descriptionTarget2 = nullptr;
  g_screen = previous;
  delete screen;
  return 0;
}
