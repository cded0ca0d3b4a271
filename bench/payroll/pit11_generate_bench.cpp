// " Generuj " of the PIT-11 register of 2024 over a firm of many employees:
// Q5PRAC of 300 persons (a tax office, a PESEL and an address each), Q5PENS24
// of twelve salary rows paid in 2024 for every person and Q5UMOW24 of 200
// contracts of several titles (mandate, authors' rights at 50 % costs,
// international transport, other sources, personally performed activity
// and the flat-rate ones left out).  Timed: the employees list's
// " PIT-11 " → " Generuj " run on the headless console as the program runs
// it: for every person his contracts and salary rows read under the tables'
// locks, the information stored with its amounts row and its XML file
// written and entered in the e-filing register.  Run by hand:
//   pit11_generate_bench [--dane=KATALOG] [--firma=FIRMA1] [--tylko-dane]
//                        [employees=300] [salaries=12] [contracts=200]
// The firm is made in the folder FIRMA1 of the data root KATALOG (its common
// card-file folder the data root itself, as the main program has it with the
// main option blank), or of a new data root below /tmp removed at the end.
// --tylko-dane makes the data only (a new data root is kept) so that
// " Generuj " can be timed on screen in the program on that data root; the
// firm must have no employees yet, nor salaries or contracts of 2024.
// Prints the time of the generation, the peak memory and the informations,
// XML files and e-filing register rows made.  Figures: bench/payroll/README.md.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/records/declarations/pit11/pit11_list.h"
#include "modules/records/shell/records_resources.h"
#include "platform/console.h"
#include "platform/keys.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory RecordsModuleResources;

using namespace benchsupport;
namespace fs = std::filesystem;

namespace {

constexpr int kYear = 2024;
int CommonTable() { return 1; }

DbfField* Fld(TableBinding* b, const char* name) { return BoundField(b, name); }
void Put(TableBinding* b, const char* name, const std::string& utf8) {
  f4assign(Fld(b, name), Utf8ToCodePage(utf8).c_str());
}

const char* const kSurnames[] = {"Kowalski", "Nowak",   "Wiśniewski", "Wójcik",  "Kowalczyk", "Kamiński",
                                 "Lewandowski", "Zieliński", "Szymański", "Woźniak", "Dąbrowski", "Kozłowski",
                                 "Jankowski", "Mazur",   "Krawczyk",  "Piotrowski", "Grabowski", "Pawłowski",
                                 "Michalski", "Król"};
const char* const kMen[] = {"Jan", "Piotr", "Krzysztof", "Tomasz", "Paweł", "Michał", "Łukasz", "Jacek"};
const char* const kWomen[] = {"Anna", "Małgorzata", "Agnieszka", "Katarzyna", "Ewa", "Joanna", "Żaneta", "Zofia"};

// A PESEL of the birth date (the month moved by 20 for the 2000s) with the
// serial number (whose last digit tells the sex), its check digit computed.
std::string Pesel(int year, int month, int day, int serial) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%02d%02d%02d%04d", year % 100, month + (year >= 2000 ? 20 : 0), day,
                serial % 10000);
  static const int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (digits[i] - '0') * kWeights[i];
  return std::string(digits, 10) + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The employees numbered as the register numbers them (REK = the record),
// each with his registered address, a tax office of the dictionary (the
// first `offices` codes) and a PESEL; every tenth one born in 2001 (the
// relief for the young), every other one a woman.
void FillEmployees(long employees, long offices) {
  TableBinding* b = &EmployeesBinding;
  for (long i = 1; i <= employees; ++i) {
    const bool young = i % 10 == 5;
    const int year = young ? 2001 : 1960 + static_cast<int>(i % 35), month = 1 + static_cast<int>(i % 12),
              day = 1 + static_cast<int>(i % 28);
    const bool female = i % 2 == 0;
    // The tenth digit tells the sex: even for a woman.
    const int serial = static_cast<int>(i % 1000) * 10 + (female ? 2 : 1);
    const std::string surname = kSurnames[(i / 3) % 20];
    const std::string name = female ? kWomen[(i / 2) % 8] : kMen[(i / 2) % 8];
    d4append_start(b->table, 0);
    d4blank(b->table);
    Put(b, "NAZ", female && surname.back() == 'i' ? surname.substr(0, surname.size() - 1) + "a" : surname);
    Put(b, "IM1", name);
    char born[9];
    std::snprintf(born, sizeof born, "%04d%02d%02d", year, month, day);
    f4assign(Fld(b, "DAU"), born);
    f4assign(Fld(b, "PES"), Pesel(year, month, day, serial).c_str());
    f4assign(Fld(b, "PLE"), female ? "K" : "M");
    f4assign(Fld(b, "TID"), "P");
    const std::pair<const char*, const char*> address[] = {
        {"KRA", "POLSKA"},   {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"}, {"GMI", "WARSZAWA"},
        {"ULI", "Łąkowa"},   {"NRD", "5"},           {"NRM", "12"},       {"MIA", "Warszawa"},
        {"KOD", "00-950"},   {"POC", "Warszawa"}};
    for (const auto& [field, value] : address) Put(b, field, value);
    f4assign_long(Fld(b, "KOU"), 1 + (i - 1) % offices);
    f4assign(Fld(b, "ROD"), "P");
    f4assign(Fld(b, "STA"), "A");
    f4assign_long(Fld(b, "REK"), i);
    f4assign_long(Fld(b, "WY1"), 1);
    f4assign_long(Fld(b, "WY2"), 1);
    d4append(b->table);
  }
  d4flush(b->table);
}

// `rows` salary rows of every employee: months 1 to 12 of list 1 paid on
// the 10th (rows past twelve a second list of the months, paid on the
// 20th), the amounts of a salary of 6000.00 under the basic costs.
void FillSalaries(long employees, int rows) {
  TableBinding* b = &SalariesBinding;
  long rec = 0;
  for (long e = 1; e <= employees; ++e)
    for (int r = 0; r < rows; ++r) {
      const int month = 1 + r % 12;
      char paid[9];
      std::snprintf(paid, sizeof paid, "%04d%02d%02d", kYear, month, r < 12 ? 10 : 20);
      d4append_start(b->table, 0);
      d4blank(b->table);
      f4assign_long(Fld(b, "KOD"), e);
      f4assign_long(Fld(b, "MIE"), month);
      f4assign_long(Fld(b, "NRL"), 1 + r / 12);
      f4assign_long(Fld(b, "REC"), ++rec);
      f4assign(Fld(b, "DWY"), paid);
      const std::pair<const char*, double> amounts[] = {
          {"BRP", 6000.00}, {"KEU", 585.60}, {"KRU", 90.00}, {"KCU", 147.00},   {"KUZ", 250.00},
          {"POD", 450},     {"ODZ", 450},    {"DOP", 4927.40}, {"KZU", 466.97}};
      for (const auto& [field, value] : amounts) f4assign_double(Fld(b, field), value);
      d4append(b->table);
    }
  d4flush(b->table);
}

// The contracts, spread over the persons and the year, of the kinds below
// in turn (type, title and amounts).
void FillContracts(long contracts, long employees) {
  struct Kind {
    long type, title;
    double gross, costs, advance, tax, income, health, keu, kru, exempt, base, costsRate;
  };
  static const Kind kKinds[] = {
      {1, 5, 3000.00, 532.44, 213, 213, 2129.76, 239.60, 292.80, 45.00, 0, 0, 20},     // mandate
      {2, 6, 5000.00, 2500.00, 300, 300, 2500.00, 0, 0, 0, 0, 0, 50},                 // authors' rights, 50 %
      {1, 9, 4000.00, 500.00, 200, 200, 2500.00, 0, 0, 0, 1000.00, 2500.00, 20},      // international transport
      {1, 7, 1000.00, 200.00, 96, 96, 800.00, 0, 0, 0, 0, 0, 20},                     // other sources
      {1, 1, 2000.00, 400.00, 192, 192, 1600.00, 0, 0, 0, 0, 0, 20},                  // personal activity
      {1, 5, 3000.00, 532.44, 213, 213, 2129.76, 239.60, 292.80, 45.00, 0, 0, 20},     // mandate
      {2, 6, 1500.00, 750.00, 90, 90, 750.00, 0, 0, 0, 0, 0, 50},                     // authors' rights, 50 %
      {1, 5, 1800.00, 319.46, 128, 128, 1277.86, 143.76, 175.68, 27.00, 0, 0, 20},     // mandate
      {1, 4, 2500.00, 500.00, 240, 240, 2000.00, 0, 0, 0, 0, 0, 20},                  // personal activity
      {3, 5, 150.00, 0, 18, 18, 150.00, 0, 0, 0, 0, 0, 0},                            // flat-rate: left out
  };
  TableBinding* b = &ContractsBinding;
  for (long i = 0; i < contracts; ++i) {
    const Kind& k = kKinds[i % 10];
    char dated[9];
    DateOfDay(kYear, (i * 365 / (contracts > 0 ? contracts : 1)) % 365, dated);
    d4append_start(b->table, 0);
    d4blank(b->table);
    f4assign_long(Fld(b, "KOD"), 1 + (i * 7) % employees);
    f4assign_long(Fld(b, "TYP"), k.type);
    f4assign_long(Fld(b, "TYT"), k.title);
    f4assign_long(Fld(b, "REC"), i + 1);
    f4assign(Fld(b, "DAR"), dated);
    f4assign(Fld(b, "DAW"), dated);
    f4assign_double(Fld(b, "BRU"), k.gross);
    f4assign_double(Fld(b, "UZW"), k.costs);
    f4assign_double(Fld(b, "UZP"), k.costsRate);
    f4assign_double(Fld(b, "NPO"), k.advance);
    f4assign_double(Fld(b, "POD"), k.tax);
    f4assign_double(Fld(b, "DOP"), k.income);
    f4assign_double(Fld(b, "KZU"), k.health);
    f4assign_double(Fld(b, "KEU"), k.keu);
    f4assign_double(Fld(b, "KRU"), k.kru);
    f4assign_double(Fld(b, "IPI"), k.exempt);
    f4assign_double(Fld(b, "PER"), k.base);
    d4append(b->table);
  }
  d4flush(b->table);
}

// The payer: a company with its NIP, and the person signing "Jan Nowak
// Prezes".
void FillTaxpayer() {
  OpenTaxpayerTable();
  DbfTable* t = TaxpayerBinding.table;
  EnvCurrent()->engineSettings.errorCode = 0;
  if (d4reccount(t) == 0) {
    d4append_start(t, 0);
    d4blank(t);
    d4append(t);
  }
  d4go(t, 1);
  const std::pair<const char*, const char*> fields[] = {
      {"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"NA2", "SP. Z O.O."}, {"FIZF", "N"},   {"KRA", "POLSKA"},
      {"MIA", "Warszawa"},   {"IMIP", "Jan"},      {"NAZP", "Nowak"},     {"ZN2", "Prezes"}};
  for (const auto& [field, value] : fields) Put(&TaxpayerBinding, field, value);
  d4write(t, 1);
  d4close(t);
  TaxpayerBinding.table = nullptr;
}

long CountFiles(const fs::path& folder, const char* extension) {
  long n = 0;
  std::error_code none;
  for (const auto& e : fs::directory_iterator(folder, none)) n += e.path().extension() == extension;
  return n;
}

// The rows of a table of the current folder (opened with `open`, closed
// after) that `keep` accepts.
template <typename Open, typename Keep>
long CountRows(TableBinding* b, Open open, Keep keep) {
  if (open() != 0) return -1;
  long n = 0;
  for (int rc = d4top(b->table); rc == 0 && !d4eof(b->table); rc = d4skip(b->table, 1))
    n += !d4deleted(b->table) && keep();
  d4close(b->table);
  b->table = nullptr;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, firmFolder = "FIRMA1";
  bool dataOnly = false;
  long counts[3] = {300, 12, 200};
  int given = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strncmp(a, "--dane=", 7) == 0) root = a + 7;
    else if (std::strncmp(a, "--firma=", 8) == 0) firmFolder = a + 8;
    else if (std::strcmp(a, "--tylko-dane") == 0) dataOnly = true;
    else if (given < 3) counts[given++] = std::atol(a);
  }
  const long employees = counts[0], contracts = counts[2];
  const int salaries = static_cast<int>(counts[1]);
  if (employees < 1 || salaries < 0 || contracts < 0) {
    std::fprintf(stderr, "pit11_generate_bench: the counts must be positive\n");
    return 2;
  }
  const bool ownRoot = root.empty();
  if (ownRoot) root = "/tmp/qp11g" + std::to_string(std::random_device{}() % 1000000);
  BenchFirm firm = StartFirmInDataRoot(argv, root, firmFolder.c_str(), kYear);
  Environment* env = firm.env;
  env->dateFromClock = 'N';
  std::snprintf(env->workingDate, sizeof env->workingDate, "%s", "20250115");
  // The texts, screens and pages of the main program and of the records
  // module, as while the module runs.
  ExecutableInstance = &MainResources;
  ActiveInstance = &RecordsModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(RecordsMessages, kMsgClassActive);

  if (LoadPayrollParameters() != 0 || OpenTaxOfficesTable(0) != 0 || OpenEmployeesTable(0) != 0 ||
      OpenSalariesTable(kYear, 0, 0) != 0 || OpenContractsTable(kYear, 0) != 0) {
    std::fprintf(stderr, "pit11_generate_bench: the tables cannot be opened in %s\n", firm.top.c_str());
    return 1;
  }
  if (d4reccount(EmployeesBinding.table) != 0 || d4reccount(SalariesBinding.table) != 0 ||
      d4reccount(ContractsBinding.table) != 0) {
    std::fprintf(stderr, "pit11_generate_bench: the firm %s/%s already has employees, salaries or contracts\n",
                 firm.top.c_str(), firmFolder.c_str());
    return 1;
  }
  const long offices = std::min<long>(20, d4reccount(TaxOfficesBinding.table));
  d4close(TaxOfficesBinding.table);
  TaxOfficesBinding.table = nullptr;
  if (offices < 1) {
    std::fprintf(stderr, "pit11_generate_bench: the tax offices' dictionary is empty\n");
    return 1;
  }
  Clock::time_point t = Clock::now();
  FillTaxpayer();
  FillEmployees(employees, offices);
  FillSalaries(employees, salaries);
  FillContracts(contracts, employees);
  std::printf("firm %s/%s: %ld employees, %ld salary rows, %ld contracts of 2024 made in %.0f ms\n",
              firm.top.c_str(), firmFolder.c_str(), employees, employees * salaries, contracts, Ms(t));
  if (dataOnly) {
    std::printf("data only: in the program choose the firm of folder %s, working year 2024, Kartoteki → Płace →"
                " Pracownicy → PIT-11 → Generuj\n",
                firmFolder.c_str());
    LeaveFirm(firm);
    return 0;
  }

  // " PIT-11 " of the employees list (the list on its first employee) and
  // " Generuj ": the counter in the message window, "Dopisano ..."
  // answered, the register left.
  OpenHeadlessScreen(true);
  open_envr_win();
  d4top(EmployeesBinding.table);
  platform::HeadlessQueueKey('g');
  platform::HeadlessQueueKey(kKeyEnter);
  platform::HeadlessQueueKey(kKeyEsc);
  t = Clock::now();
  const ReadCount reads;
  Pit11List(0);
  const double seconds = Seconds(t);
  const double readsPerPerson = reads.PerRow(employees);
  const long waits = platform::HeadlessExhaustedWaits(), left = platform::HeadlessScriptLength();
  platform::HeadlessClearScript();
  CloseHeadlessScreen();
  d4close_all(firm.s);
  for (TableBinding* b : {&EmployeesBinding, &SalariesBinding, &ContractsBinding}) b->table = nullptr;

  const long informations = CountRows(&AnnualReturnsBinding, [] { return OpenAnnualReturnsTable(0, ' '); }, [] {
    return f4char(Fld(&AnnualReturnsBinding, "TYP")) == '8' && f4long(Fld(&AnnualReturnsBinding, "L01")) == kYear &&
           f4char(Fld(&AnnualReturnsBinding, "A08")) == 'T';
  });
  const long registered = CountRows(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); }, [] {
    return f4long(Fld(&EFilingRegisterBinding, "KDE")) == kExportPit11 &&
           f4long(Fld(&EFilingRegisterBinding, "ROK")) == kYear;
  });
  std::printf("Generuj of the PIT-11 register: %.2f s (%.1f ms and %.1f reads a person)\n", seconds,
              seconds * 1000 / employees, readsPerPerson);
  std::printf("informations exported: %ld; XML files: %ld; e-filing register rows of PIT-11 2024: %ld\n", informations,
              CountFiles(firm.top / firmFolder, ".xml"), registered);
  if (waits != 0 || left != 0) std::printf("keys: %ld waits past the script, %ld keys left\n", waits, left);
  PrintPeak("peak memory: ");
  if (ownRoot) StopFirm(firm);
  else LeaveFirm(firm);
  return 0;
}
