// The filter, searches and outputs of the contracts register (see
// contract_outputs.h).
#include "modules/records/payroll/contracts/contract_outputs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <initializer_list>

#include "common/decl/payroll_params.h"
#include "common/lists/browse_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_page.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the contracts register's filter window, searches, tabulogram, tax-office listing and
// summary. The printed outputs open the filter window first; it edits a pending copy and makes it
// the shared current filter when the user stores it. The listing and the summary then walk the
// contracts through ForEachFilteredContract, whose callbacks read the fields of the record the
// walk stands on. What they collect is laid out as fixed-width pages and printed or previewed,
// while the tabulogram leaves the walk to the column report.
enum : unsigned { kMsgTabulogram = 298 };
constexpr int kFilterKeep = 45;
constexpr int kPDeductibleHealth = 73, kPFlatHealthDeducted = 68;

DbfTable* Rows() { return ContractsBinding.table; }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField** CS(const char* name) { return BoundFieldSlot(&ContractsBinding, name); }
double Cd(const char* name) { return f4double(C(name)); }
long Cl(const char* name) { return f4long(C(name)); }
int WorkingYear() { return EnvCurrent()->workingYear; }
std::string Trimmed(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  // For a field of blanks the search finds nothing and the added 1 wraps to 0, so the whole string
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
double r2(double x) { return ROUND(x, 2); }

const char* const kKinds[] = {"1. ZLECENIA", "2. O DZIEŁO"_cp};
const char* const kTaxations[] = {"1. DOCHODOWY", "2. RYCZAŁT"_cp, "3. RYCZAŁT zagr."_cp};

int Choose(const char* const* texts, int count, int current) {
  // Six slots hold the heading, the texts and the closing null, so at most four choices fit.
  // Callers take a result below 1 as no choice.
  const char* list[6] = {" WYBIERZ "};
  for (int i = 0; i < count; ++i) list[i + 1] = texts[i];
  list[count + 1] = nullptr;
  return get_menu_function(" WYBIERZ ", list, current >= 1 && current <= count ? current : 1, -1, -1);
}

// The item values of the window at column 17.
void PaintFilter(const ContractFilterItems& f, int selected) {
  static const char* const kLabels[] = {"pracownik......", "miesiąc........"_cp, "typ umowy......",
                                        "opodatkowanie..", "Zapamiętaj"_cp};
  char value[64];
  for (int i = 0; i < 5; ++i) {
    w4(1 + i, 0, i == selected ? ">" : " ");
    w4(1 + i, 1, kLabels[i]);
    value[0] = 0;
    switch (i) {
      case 0:
        if (f.personOn) std::snprintf(value, sizeof value, "%s %s", f.surname, f.firstName);
        else std::snprintf(value, sizeof value, "?");
        break;
      case 1:
        if (f.monthOn) std::snprintf(value, sizeof value, "%d", f.month);
        else std::snprintf(value, sizeof value, "?");
        break;
      // Kinds and taxations are numbered from 1, hence the minus 1. The number is used as an index
      // when its flag is set, otherwise a question mark is shown.
      case 2: std::snprintf(value, sizeof value, "%s", f.kindOn ? kKinds[f.kind - 1] : "?"); break;
      case 3: std::snprintf(value, sizeof value, "%s", f.taxationOn ? kTaxations[f.taxation - 1] : "?"); break;
      default: break;
    }
    if (i < 4) {
      char padded[64];
      // The value is cut and padded to 46 columns, so a shorter text wipes out the longer one
      // painted before it.
      std::snprintf(padded, sizeof padded, "%-46.46s", value);
      w4(1 + i, 17, padded);
    }
  }
}

void ChoosePerson(ContractFilterItems* f) {
  DbfTable* p = EmployeesBinding.table;
  if (!p) return;
  DbfTag* tag = d4tag_selected(p);
  if (PickEmployeeFromList(nullptr)) {
    f->personOn = true;
    const long rek = f4long(BoundField(&EmployeesBinding, "REK"));
    // A positive REK identifies the person; without one the record number takes its place.
    f->person = rek > 0 ? rek : d4recno(p);
    std::snprintf(f->surname, sizeof f->surname, "%s", Trimmed(BoundField(&EmployeesBinding, "NAZ")).c_str());
    std::snprintf(f->firstName, sizeof f->firstName, "%.15s",
                  Trimmed(BoundField(&EmployeesBinding, "IM1")).c_str());
  } else {
    // Leaving the list without a choice switches the person criterion off instead of keeping the
    // earlier person.
    f->personOn = false;
  }
  d4tag_select(p, tag);
}

void AskMonth(ContractFilterItems* f, int row) {
  // The earlier month is proposed if it is valid, otherwise the month of the current date.
  int month = f->month >= 1 && f->month <= 12 ? f->month : date4month(get_cur_das(0));
  g4int(row, 17, &month);
  g4picture("99");
  g4valid(valid_int_month);
  const int key = g4read();
  g4release(0);
  // Esc or a month outside 1 to 12 switches the criterion off. The stored month is left alone, so
  // it is proposed again next time.
  if (key == kKeyEsc || month < 1 || month > 12) {
    f->monthOn = false;
  } else {
    f->monthOn = true;
    f->month = month;
  }
}

}  // namespace

void ContractFilterWindow() {
  ContractFilterState& st = ContractFilter();
  // Editing happens on a copy, so Esc or a window that fails to open leaves the current filter as
  // it was.
  st.pending = st.current;
  ContractFilterItems& f = st.pending;
  const int remembered = w4select(-1);
  // The framed "FILTRY" window from row 18 to row 28, over the panel.
  const int w = OpenFiltryWindow(18);
  if (w < 0) return;
  w4clear(0);
  int selected = 0;
  bool store = false;
  for (;;) {
    PaintFilter(f, selected);
    const int key = g4char();
    if (key == kKeyEsc) break;
    if (key == kKeyF2) {
      store = true;
      break;
    }
    // Adding 4 modulo 5 is one step back with wrapping: from item 0 it leads to item 4, and Down
    // leads from 4 to 0.
    if (key == kKeyUp) selected = (selected + 4) % 5;
    if (key == kKeyDown) selected = (selected + 1) % 5;
    if (key != kKeyEnter) continue;
    if (selected == 4) {
      store = true;
      break;
    }
    if (selected == 0) ChoosePerson(&f);
    if (selected == 1) AskMonth(&f, 1 + selected);
    if (selected == 2) {
      const int k = Choose(kKinds, 2, f.kind);
      // Cancelling the menu drops the criterion but keeps the number, which becomes the menu's
      // starting position next time.
      f.kindOn = k >= 1;
      if (k >= 1) f.kind = k;
    }
    if (selected == 3) {
      const int k = Choose(kTaxations, 3, f.taxation);
      f.taxationOn = k >= 1;
      if (k >= 1) f.taxation = k;
    }
    // After an item is handled the cursor moves on and stops at the last one, where the next Enter
    // stores the filter.
    selected = std::min(selected + 1, 4);
  }
  w4deactivate(w);
  w4close(w);
  w4select(remembered);
  if (store) {
    st.current = st.pending;
    const ContractFilterItems& c = st.current;
    // The flag is derived from the four criteria, so storing a window with all of them off means
    // no filter. The description and the page headers test this flag before they use the items.
    st.noFilter = !(c.personOn || c.monthOn || c.kindOn || c.taxationOn);
  }
  BrowseDispFilterState(st.noFilter ? 0 : 1);
  if (CurrentBrowse()) browse_call(0, 0);
}

std::string ContractFilterDescription() {
  const ContractFilterState& st = ContractFilter();
  std::string d;
  if (st.noFilter) return d;
  const ContractFilterItems& f = st.current;
  char part[96];
  if (f.personOn) {
    std::snprintf(part, sizeof part, " pracownik: %s %s", f.surname, f.firstName);
    d += part;
  }
  if (f.monthOn) {
    std::snprintf(part, sizeof part, " miesiąc: %d"_cp, f.month);
    d += part;
  }
  if (f.kindOn) d += std::string(" typ umowy: ") + kKinds[f.kind - 1];
  return d;
}

// Returns 0 after a complete walk, 1 when the callback stopped it with a nonzero result, and -1
// without a table or on a read error. The callback must leave the contracts table's record and
// order alone, because the walk skips on from there.
int ForEachFilteredContract(const std::function<int()>& each, DbfTag* order) {
  DbfTable* t = Rows();
  if (!t) return -1;
  const int32_t remembered = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  // The record is marked unchanged before the walk moves off it, so that moving does not write its
  // buffer back.
  d4changed(t, 0);
  if (order) d4tag_select(t, order);
  int result = 0;
  for (int rc = d4top(t); !d4eof(t); rc = d4skip(t, 1)) {
    if (rc < 0) {
      result = -1;
      break;
    }
    // Deleted records and those the list filter does not keep are passed over, so outputs cover
    // the same contracts as the filtered list.
    if (d4deleted(t) || ContractListFilter(0) != kFilterKeep) continue;
    if (each() != 0) {
      result = 1;
      break;
    }
  }
  d4tag_select(t, tag);
  // The order is restored first, then the record. The range check leaves out a remembered position
  // past the last record.
  if (remembered >= 1 && remembered <= d4reccount(t)) d4go(t, remembered);
  return result;
}

int SearchContract(int kind) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  // Both searches share this callback, which redraws the browse at the record number handed to it.
  auto redraw = [](int32_t at) { return browse_call(0, at); };
  if (kind == 1) {
    char date[9] = "        ";
    if (!AskStatusLineDate("Szukaj daty -", date)) return 0;
    // Kind 1 seeks a date through the third tag; other kinds seek a surname through the second.
    // The key has to match the tag it is used with.
    return SeekInBrowseTag(b, ContractsBinding.tags[2], std::string(date, 8), redraw);
  }
  char text[31];
  std::memset(text, ' ', 30);
  text[30] = 0;
  if (!AskStatusLineText("Szukaj nazwiska -", text, 30)) return 0;
  std::string key(text);
  // Entry works on a field of 30 blanks, so the unused tail is cut off and "kow" followed by
  // blanks is sought as "KOW".
  key.erase(key.find_last_not_of(' ') + 1);
  c4upper(key.data());
  return SeekInBrowseTag(b, ContractsBinding.tags[1], key, redraw);
}

// ---- the tabulogram --------------------------------------------------------------------

namespace {

void Number(TabuValue* v, int width, double amount) {
  v->type = 'N';
  v->length = width;
  v->decimals = 2;
  v->amount = amount;
}
// The deducted health of the years before 2022.
int DeductedHealthTabu(TabuColumn*, TabuValue* v) {
  // A flat-rate contract shows zero when the parameter is 'N'. Otherwise the result is the smaller
  // of the tax and the computed contribution, as on the bill.
  const bool none = IsFlatRateContract() && PayrollParams.flag[kPFlatHealthDeducted] == 'N';
  Number(v, 9, none ? 0.0 : std::min(Cd("POD"), r2(Cd("PSZ") * PayrollParams.value[kPDeductibleHealth] / 100.0)));
  return 0;
}

}  // namespace

void DefineContractTabulogram(TabuColumn* buffer, int bytes) {
  constexpr uint16_t kText = kTabuChosen, kAmount = kTabuChosen | kTabuSummed;
  // The column definitions below receive no buffer, so the reset that names it has to come first.
  // Their order is the order in which the columns are defined.
  ResetTabuDefinition(buffer, bytes);
  DefineTabuColumn("data umowy", nullptr, CS("DAW"), kText, 1);
  DefineTabuColumn("data rach.", nullptr, CS("DAR"), kText, 1);
  DefineTabuColumn("nazwisko", nullptr, CS("NAZ"), kText, 2);
  DefineTabuColumn("imię"_cp, nullptr, CS("IMI"), kText, 2);
  DefineTabuColumn("kwota", "umowy", CS("BRU"), kAmount, 3);
  DefineTabuColumn("koszt", "uzysku", CS("UZW"), kAmount, 3);
  DefineTabuColumn("dochód"_cp, nullptr, CS("DOP"), kAmount, 4);
  DefineTabuColumn("podatek", nullptr, CS("NPO"), kAmount, 4);
  DefineTabuColumn("do wypłaty"_cp, nullptr, CS("NET"), kAmount, 5);
  DefineTabuColumn("przedmiot", nullptr, CS("PR1"), kText, 6);
  for (const char* name : {"PR2", "PR3", "PR4", "PR5", "PR6"}) DefineTabuColumn("przedmiot c.d.", nullptr, CS(name), kText, 6);
  DefineTabuColumn("ilość"_cp, "godzin", CS("WOL"), kAmount, 7);
  DefineTabuColumn("emerytalne", "pracownik", CS("KEU"), kAmount, 8);
  DefineTabuColumn("emerytalne", "pracodawca", CS("KEP"), kAmount, 8);
  DefineTabuColumn("rentowe", "pracownik", CS("KRU"), kAmount, 9);
  DefineTabuColumn("rentowe", "pracodawca", CS("KRP"), kAmount, 9);
  DefineTabuColumn("chorobowe", nullptr, CS("KCU"), kAmount, 10);
  DefineTabuColumn("wypadkowe", nullptr, CS("KWP"), kAmount, 10);
  DefineTabuColumn("zdrowotne", nullptr, CS("KZU"), kAmount, 11);
  // This column has no field behind it, so its value comes from a callback set on the returned
  // definition. It depends on the working year at the time of definition.
  if (WorkingYear() < 2022) DefineTabuColumn("zdrowotne", "odliczone", nullptr, kAmount, 11)->value = DeductedHealthTabu;
  DefineTabuColumn("PPK", "pracownik", CS("SEU"), kAmount, 12);
  DefineTabuColumn("PPK", "pracodawca", CS("SEP"), kAmount, 12);
  DefineTabuColumn("lp", "brutto", CS("LPB"), kText, 13);
  DefineTabuColumn("lp", "zus", CS("LPZ"), kText, 14);
}

int PrintContractTabulogram() {
  // The filter comes first because both the check for an empty list and the subtitle depend on its
  // outcome.
  ContractFilterWindow();
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  // The report gets a bare pointer to this text; being static, the string outlives the call and is
  // refilled on the next run.
  static std::string subtitle;
  subtitle = ContractFilterDescription();
  DbfTable* t = Rows();
  DbfTag* tag = d4tag_selected(t);
  const int rc = prn_tab_rap(b->tabuColumns, &b->relation, t, ContractsBinding.tags[2], MSGID(kMsgTabulogram),
                             subtitle.c_str(), nullptr, 0);
  d4tag_select(t, tag);
  return rc;
}

// ---- the summary sums -------------------------------------------------------------------

void AddContractToSums(ContractTitleSums* s) {
  s->count += 1;
  s->gross += Cd("BRU");
  s->costs += Cd("UZW");
  s->income += Cd("DOP");
  s->advance += Cd("NPO");
  s->net += Cd("NET");
  // The sickness contribution KCU counts on the contractor's side and the accident contribution
  // KWP on the payer's, so the two sums do not mirror each other.
  s->employeeSocial += Cd("KEU") + Cd("KRU") + Cd("KCU");
  s->payerSocial += Cd("KEP") + Cd("KRP") + Cd("KWP");
  s->health += Cd("KZU");
  s->labourFund += Cd("FUP");
  s->fgsp += Cd("FUG");
  s->ppkPerson += Cd("SEU");
  s->ppkPayer += Cd("SEP");
}

namespace {
void AddRow(Pit11Row* row, double revenue, double costs, double advance, double contributions, double health) {
  row->revenue += revenue;
  row->costs += costs;
  row->advance += advance;
  row->contributions += contributions;
  row->health += health;
}
}  // namespace

void SummariseContractsByTitle(ContractSummarySums* sums) {
  const long title = Cl("TYT");
  // The title is used as an index, so a contract with a title outside 0 to 9 is left out of the
  // overall sums too. Titles 0 and 9 count in the overall sums although the page has separate
  // panels for 1 to 8.
  if (title < 0 || title > 9) return;
  AddContractToSums(&sums->titles[title]);
  AddContractToSums(&sums->all);
  if (title == 5) ClassifyContractForPit11(sums);
}

void ClassifyContractForPit11(ContractSummarySums* sums) {
  // The payer's PPK contribution is part of the revenue here, unlike in the title sums. The
  // advance is rounded to whole units for each contract before it is added.
  const double brutto = Cd("BRU") + Cd("SEP"), costs = Cd("UZW"), advance = ROUND(Cd("NPO"), 0);
  const double contributions = Cd("KEU") + Cd("KRU") + Cd("KCU");
  const double health = r2(Cd("PSZ") * PayrollParams.value[kPDeductibleHealth] / 100.0);
  // Each contract leaves through the first case that fits: other types go to e4, and type 1
  // without the relief on the bill's date goes to e5. The later cases can therefore assume a type
  // 1 contract with the relief.
  if (Cl("TYP") != 1) {
    AddRow(&sums->e4, brutto, costs, advance, contributions, health);
    return;
  }
  // The field's bytes in the record buffer have no terminator of their own, so the eight
  // characters are copied into a string before being passed on.
  const std::string bill(f4ptr(C("DAR")), 8);
  if (!YouthReliefAppliesOnDate(bill.c_str())) {
    AddRow(&sums->e5, brutto, costs, advance, contributions, health);
    return;
  }
  if (Cd("POD") <= 0) {
    // Without tax the whole contract goes to row G, which carries neither costs nor an advance.
    // Its revenue is also the running total compared with the limit further down.
    AddRow(&sums->g, brutto, 0, 0, contributions, health);
    return;
  }
  if (Cd("DOP") <= costs + contributions) {
    AddRow(&sums->g, brutto, 0, 0, contributions, health);
    return;
  }
  const double soFar = sums->g.revenue;
  if (soFar + brutto <= sums->youngLimit) {
    AddRow(&sums->e6, brutto, costs, advance, contributions, health);
    return;
  }
  // Where the limit falls inside a contract, the contract is divided. With a limit of 1000, 900 so
  // far and 200 now, 100 is taxable and the share is 0.5, so contributions of 30 split into 15 and
  // 15.
  const double taxable = soFar + brutto - sums->youngLimit;
  const double share = brutto > 0 ? taxable / brutto : 0;
  const double c6 = r2(contributions * share), h6 = r2(health * share);
  AddRow(&sums->e6, taxable, std::min(costs, taxable), advance, c6, h6);
  // The second part is found by subtraction, not by rounding again, so the two parts add up to the
  // contract's own contributions and health.
  AddRow(&sums->g, brutto - taxable, 0, 0, contributions - c6, health - h6);
}

namespace {

inline constexpr int (*OfficesPage)() = RecordsResource<200>;
inline constexpr int (*SummaryPage)() = RecordsResource<196>;
constexpr int kOfficesWidth = 131, kSummaryWidth = 130, kSummaryRows = 75;
enum : unsigned { kMsgNoOffices = 44, kMsgNoPositions = 50007 };

std::string Amount(double v, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", width, v);
  return text;
}
std::string Padded(const std::string& text, std::size_t width) {
  // Cuts as well as pads, so a long name or address cannot push the amounts out of their columns.
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}
std::string JoinedParts(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts)
    if (!p.empty()) out += (out.empty() ? "" : " ") + p;
  return out;
}
DbfField* Office(const char* name) { return BoundField(&TaxOfficesBinding, name); }
DbfField* Person(const char* name) { return BoundField(&EmployeesBinding, name); }

// The lines of the printout "Umowy wg urzędów", cut into pages.
struct OfficePrint {
  std::vector<std::string> labels;  // the template's rows
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  int budget = 0, pageLength = 0, number = 0;
  std::string header;

  std::string Template(int row) const { return row < static_cast<int>(labels.size()) ? labels[row] : ""; }
  void Line(const std::string& text) { page.push_back(Padded(text, kOfficesWidth)); }
  void StartPage() {
    char n[16];
    std::snprintf(n, sizeof n, "str.%3d", ++number);
    // The header is cut to 123 columns and the seven-character page mark follows it; Line then
    // fills the row to 131.
    Line(Padded(header, kOfficesWidth - 8) + n);
    Line("");
    // The extra 3 makes up for the first office block: with 60 rows per page the budget is 63, and
    // 60 once the block is written.
    budget = pageLength + 3;
  }
  void EndPage() {
    pages.push_back(page);
    page.clear();
  }
  // These point into the caller's list of offices. They must be set before OfficeBlock or Need is
  // called, and the list must not change while they are in use.
  const std::string *office = nullptr, *officeAddress = nullptr, *officeBank = nullptr, *officeAccount = nullptr;
  void OfficeBlock() {
    Line(Template(2) + " " + *office);
    Line(Template(3) + " " + *officeAddress);
    Line(Template(4) + " " + *officeBank);
    Line(Template(5) + " " + *officeAccount);
    Line(Template(7));
    Line(Template(8));
    // The block writes six lines but takes 3 from the budget, so pages can differ in height; the
    // print function uses the tallest.
    budget -= 3;
  }
  // One line more on the page: a new page (with the office block) when
  // the budget runs out.
  void Need(bool officeShown) {
    // Call this before writing a line. With a budget of 0 the decrement gives -1, so the line goes
    // onto a new page.
    if (--budget >= 0) return;
    EndPage();
    StartPage();
    if (officeShown) OfficeBlock();
  }
};

}  // namespace

// The pages of "Umowy wg urzędów" over the filtered list: 0, 1 when the
// list is empty, 2 when there is no tax office.
int ContractsByTaxOfficePages(std::vector<std::vector<std::string>>* pages) {
  // The filtered contracts once, in surname order, with their persons'
  // offices (a contract's person's KOU holds the office's number KOD).
  struct Line {
    long office, person;
    std::string name, address;
    double gross, tax;
  };
  std::vector<Line> lines;
  ForEachFilteredContract(
      [&] {
        // The braces set both amounts to zero, which is what a flat-rate contract keeps.
        Line l{};
        // The office is read from the employee record current during the walk; -1 marks a contract
        // with none.
        l.office = EmployeesBinding.table && !d4eof(EmployeesBinding.table) ? f4long(Person("KOU")) : -1;
        l.person = Cl("KOD");
        l.name = Trimmed(C("NAZ")) + " " + Trimmed(C("IMI"));
        std::string house = Trimmed(Person("NRD"));
        // House 12 with flat 3 becomes "12/3"; without a flat the slash is left out.
        if (!Trimmed(Person("NRM")).empty()) house += "/" + Trimmed(Person("NRM"));
        const std::string street = JoinedParts({Trimmed(Person("ULI")), house});
        l.address = JoinedParts({Trimmed(Person("KOD")), Trimmed(Person("MIA"))}) + (street.empty() ? "" : " " + street);
        // Flat-rate contracts are listed but add nothing.
        if (!IsFlatRateContract()) {
          l.gross = Cd("BRU");
          l.tax = Cd("NPO");
        }
        lines.push_back(l);
        return 0;
      },
      ContractsBinding.tags[1]);
  // This is tested before the offices, so an empty list is reported as 1 even when there are no
  // tax offices either.
  if (lines.empty()) return 1;
  DbfTable* offices = TaxOfficesBinding.table;
  if (!offices) return 2;
  OfficePrint out;
  {
    std::vector<char> loaded(static_cast<std::size_t>(kOfficesWidth * 16) + 1, 0);
    EnvLoadBinResource(loaded.data(), kOfficesWidth * 16, OfficesPage);
    for (int r = 0; r < 16; ++r) {
      // The template is one block of 16 rows of 131 characters without line breaks. Rows are cut
      // by offset, their zero bytes become blanks and the trailing blanks go, so labels can be
      // joined with text.
      std::string row(loaded.data() + r * kOfficesWidth, kOfficesWidth);
      for (char& c : row)
        if (c == 0) c = ' ';
      row.erase(row.find_last_not_of(' ') + 1);
      out.labels.push_back(row);
    }
  }
  const ContractFilterItems& f = ContractFilter().current;
  char year[64];
  std::snprintf(year, sizeof year, " %d", WorkingYear());
  out.header = out.Template(0) + year;
  if (!ContractFilter().noFilter && f.monthOn && f.month >= 1 && f.month <= 12)
    out.header += std::string(" ") + MonthTable[f.month - 1].name;
  out.pageLength = Printer.rows > 0 ? Printer.rows : 60;
  DbfTag* officeTag = d4tag_selected(offices);
  const int32_t officeAt = d4recno(offices);
  d4tag_select(offices, TaxOfficesBinding.tags[0]);
  struct OfficeRow {
    long code;
    std::string name, address, bank, account;
  };
  // The offices are copied into memory so that the table's order and record can be restored before
  // layout begins. The vector is complete before pointers to its strings are handed out.
  std::vector<OfficeRow> rows;
  for (int rc = d4top(offices); rc == 0 && !d4eof(offices); rc = d4skip(offices, 1)) {
    if (d4deleted(offices)) continue;
    rows.push_back({f4long(Office("KOD")), Trimmed(Office("NAZ")),
                    JoinedParts({Trimmed(Office("KDP")), Trimmed(Office("MIA")), Trimmed(Office("ULI")),
                                 Trimmed(Office("DOM"))}),
                    Trimmed(Office("BCP")), Trimmed(Office("KNC"))});
  }
  d4tag_select(offices, officeTag);
  if (officeAt >= 1 && officeAt <= d4reccount(offices)) d4go(offices, officeAt);
  if (rows.empty()) return 2;
  out.StartPage();
  double grossAll = 0, taxAll = 0;
  // The contract list is scanned again for each office. Grand totals are summed from the offices
  // shown, so a contract whose office is not in the table adds nothing to them.
  for (const OfficeRow& row : rows) {
    out.office = &row.name;
    out.officeAddress = &row.address;
    out.officeBank = &row.bank;
    out.officeAccount = &row.account;
    bool shown = false;
    double grossOffice = 0, taxOffice = 0;
    // Consecutive contracts of one person are one block.
    for (std::size_t i = 0; i < lines.size();) {
      if (lines[i].office != row.code) {
        ++i;
        continue;
      }
      const Line& first = lines[i];
      double gross = 0, tax = 0;
      std::size_t j = i;
      // Surname order brings a person's contracts together, and the number keeps namesakes apart:
      // persons 7, 7, 9 in a row give two printed lines.
      for (; j < lines.size() && lines[j].office == row.code && lines[j].person == first.person; ++j) {
        gross += lines[j].gross;
        tax += lines[j].tax;
      }
      // The heading waits for the office's first contract, so offices without contracts print
      // nothing.
      if (!shown) {
        out.OfficeBlock();
        shown = true;
      }
      out.Need(true);
      // The columns take 48, 60, 11 and 11 characters, 130 of the 131 available. The total rows
      // pad their label to 108, which is 48 plus 60, to line up with the amounts.
      out.Line(Padded(first.name, 48) + Padded(first.address, 60) + Amount(gross, 11) + Amount(tax, 11));
      grossOffice += gross;
      taxOffice += tax;
      i = j;
    }
    if (shown) {
      out.Need(true);
      out.Line(Padded(out.Template(10), 108) + Amount(grossOffice, 11) + Amount(taxOffice, 11));
      grossAll += grossOffice;
      taxAll += taxOffice;
    }
  }
  out.Line("");
  out.Line(Padded(out.Template(12), 108) + Amount(grossAll, 11) + Amount(taxAll, 11));
  out.EndPage();
  *pages = out.pages;
  return 0;
}

int PrintContractsByTaxOffice() {
  ContractFilterWindow();
  std::vector<std::vector<std::string>> pages;
  const int rc = ContractsByTaxOfficePages(&pages);
  if (rc == 1) {
    Uwaga(MSGID(kMsgNoPositions));
    return 0;
  }
  if (rc == 2) {
    Uwaga(MSGID(kMsgNoOffices));
    return 0;
  }
  if (init_prn(Rows(), "UWU", "Umowy wg urzędów"_cp, kOfficesWidth, 0) == 0) {
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", "Umowy wg urzędów"_cp);
    std::size_t height = 0;
    // The job has a single page height, so the tallest page sets it.
    for (const auto& p : pages) height = std::max(height, p.size());
    job.pageWidth = kOfficesWidth;
    job.pageHeight = static_cast<int16_t>(height);
    if (open_tmp_edit_file(&job) == 0) {
      int number = 0;
      for (const auto& p : pages) {
        std::string text;
        // Shorter pages are filled with blank rows, as the text must hold exactly height times 131
        // characters: a page of 40 rows in a job of 70 gets 30 more.
        for (std::size_t r = 0; r < height; ++r) text += r < p.size() ? p[r] : std::string(kOfficesWidth, ' ');
        const std::string bold(text.size(), ' ');
        write_page_edit_file(&job, ++number, text.data(), bold.data(), kOfficesWidth, static_cast<int>(height), 0,
                             -1);
      }
      nieedytuj_i_drukuj(&job, number, -1, 0);
      close_tmp_edit_file(nullptr, 0);
    }
  }
  // Runs whether or not the printer was initialised or the page file opened.
  deinit_prn();
  return 0;
}

namespace {

// A panel's amount: blank for a zero in the title panels.
void PanelValue(RecordsPage* page, int row, int col, double v, bool zeros) {
  if (v == 0 && !zeros) return;
  page->Value(row, col, Amount(v, 9));
}

void FillPanel(RecordsPage* page, int panel, const ContractTitleSums& s) {
  // The panels form a grid of three across, 15 rows and 43 columns apart: panel 4 starts at row
  // 19, column 43. Within a panel the person's amounts stand at offset 24 and the payer's at 34.
  const int r0 = 4 + (panel / 3) * 15, c0 = (panel % 3) * 43;
  // Panel 8 holds the overall sums and prints its zeros, while an empty title panel stays blank.
  const bool zeros = panel == 8;
  if (s.count != 0 || zeros) {
    char n[16];
    std::snprintf(n, sizeof n, "%9d", static_cast<int>(s.count));
    page->Value(r0 + 3, c0 + 24, n);
  }
  const double social = s.employeeSocial, payerSocial = s.payerSocial;
  PanelValue(page, r0 + 4, c0 + 24, s.gross, zeros);
  PanelValue(page, r0 + 5, c0 + 24, social, zeros);
  PanelValue(page, r0 + 5, c0 + 34, payerSocial, zeros);
  PanelValue(page, r0 + 6, c0 + 24, s.health, zeros);
  PanelValue(page, r0 + 7, c0 + 34, s.labourFund, zeros);
  PanelValue(page, r0 + 8, c0 + 34, s.fgsp, zeros);
  PanelValue(page, r0 + 9, c0 + 24, s.ppkPerson, zeros);
  PanelValue(page, r0 + 9, c0 + 34, s.ppkPayer, zeros);
  // This row adds up the rows above it, so a contribution added to the panel has to be included
  // here as well.
  PanelValue(page, r0 + 10, c0 + 24, social + s.health + s.ppkPerson, zeros);
  PanelValue(page, r0 + 10, c0 + 34, payerSocial + s.labourFund + s.fgsp + s.ppkPayer, zeros);
  PanelValue(page, r0 + 11, c0 + 24, s.advance, zeros);
  PanelValue(page, r0 + 12, c0 + 24, s.net, zeros);
}

void FillPit11Row(RecordsPage* page, int index, const Pit11Row& r) {
  const int row = 56 + index * 3;
  // The third value, income, is derived here from the summed revenue and costs and is not kept in
  // the row.
  const double values[] = {r.revenue, r.costs, r.revenue - r.costs, r.advance, r.contributions, r.health};
  for (int k = 0; k < 6; ++k) {
    if (index == 3 && (k == 1 || k == 2 || k == 3)) continue;  // G: revenue, contributions, health
    page->Value(row, 56 + 12 * k, Amount(values[k], 11));
  }
}

}  // namespace

void FillContractsSummaryPage(const ContractSummarySums& sums, RecordsPage* into) {
  RecordsPage& page = *into;
  const ContractFilterState& st = ContractFilter();
  const ContractFilterItems& f = st.current;
  page.Value(1, 18, std::to_string(WorkingYear()));
  if (!st.noFilter && f.monthOn) page.Value(1, 60, std::to_string(f.month));
  if (!st.noFilter && f.personOn) {
    page.Value(2, 13, f.surname);
    page.Value(2, 55, f.firstName);
  }
  if (!st.noFilter && f.taxationOn) page.Value(2, 103, kTaxations[f.taxation - 1]);
  // The panels in the template's order: titles 1 to 8, then all titles.
  for (int t = 1; t <= 8; ++t) FillPanel(&page, t - 1, sums.titles[t]);
  FillPanel(&page, 8, sums.all);
  FillPit11Row(&page, 0, sums.e4);
  FillPit11Row(&page, 1, sums.e5);
  FillPit11Row(&page, 2, sums.e6);
  FillPit11Row(&page, 3, sums.g);
}

int ContractsSummary() {
  ContractFilterWindow();
  // The visits add to these sums, so they must start at zero. The limit is set before the walk
  // because the classification compares each contract with it.
  ContractSummarySums sums{};
  // The young persons' limit of the year (none before the relief began).
  sums.youngLimit = ContractFiguresOfYear(WorkingYear()).exemptionLimit;
  // The callback returns 0 each time, so the walk ends early only on an error, and then nothing is
  // previewed. A filter that matches no contract still gives a page, with zeros in the overall
  // panel.
  if (ForEachFilteredContract([&] {
        SummariseContractsByTitle(&sums);
        return 0;
      }) < 0)
    return -1;
  RecordsPage page(kSummaryRows, kSummaryWidth, SummaryPage);
  FillContractsSummaryPage(sums, &page);
  PreviewRecordsPage(Rows(), "SUM", "Podsumowanie umów."_cp, page);
  return 0;
}
