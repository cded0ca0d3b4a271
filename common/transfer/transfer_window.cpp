#include "common/transfer/transfer_window.h"

#include "common/transfer/transfer_partner.h"

#include <array>
#include <cstring>
#include <string>

#include "common/decl/form_page.h"
#include "common/decl/payments/payment_orders.h"
#include "common/decl/payments/payment_prints.h"
#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"

namespace {

// The screens of the kinds, among the declaration layer's resources.
enum : int { kScreenOrdinary = 6205, kScreenZus = 6206, kScreenTax = 6207, kScreenVatSplit = 6208 };

// The first year whose tax payments go to the firm's tax micro-account.
constexpr int kFirstMicroAccountYear = 2020;
// The entry fields' attribute while edited.
constexpr int kEntryAttribute = 31;

DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
DbfField* W(const char* name) { return BoundField(&PartnersBinding, name); }

// The slot of the transfer-orders binding that holds the field (the entry
// controls take the variable that holds the field).
DbfField** Slot(const char* name) {
  DbfField* f = O(name);
  if (!f) return nullptr;
  for (DbfField*& slot : TransferOrdersBinding.fields)
    if (slot == f) return &slot;
  return nullptr;
}

std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
void Set(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}
void SetNumber(DbfField* f, int value) {
  if (f) f4assign_int(f, value);
}
int Number(DbfField* f) { return f ? static_cast<int>(f4long(f)) : 0; }

std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

// ---- the names shown beside the coded fields ----------------------------------------

const char* const kOrderKinds[] = {"1. ZWYKŁY "_cp, "2. ZUS    ", "3. PODATEK", "4. VAT    "};
const char* const kPartyKinds[] = {"1. KONTRAHENT", "2. URZĄD     "_cp, "3. ZUS       ", "4. PRACOWNIK ",
                                   "5. FIRMA     ", "6. WSPÓLNIK  "_cp, "7. INNY      "};
const char* const kAccountKinds[] = {"1. PODSTAWOWE  ", "2. POMOCNICZE 1", "3. POMOCNICZE 2", "4. POMOCNICZE 3",
                                     "5. POMOCNICZE 4", "6. INNE        "};

// The name of a value, shown without its number and point (blanks for a
// value out of the list).
template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int value) {
  if (value >= 1 && value <= static_cast<int>(N)) return names[value - 1] + 2;
  return std::string(std::strlen(names[0]) - 2, ' ');
}

// Where a layout shows its names (row, col; -1 when it does not show one).
struct NamePlaces {
  int typRow, typCol, sooRow, sooCol, sozRow, sozCol, tybRow, tybCol;
};

// ---- the layouts of the kinds -------------------------------------------------------

enum : uint32_t {
  kShown = 0x1,      // displayed, not entered
  kUpper = 0x2,      // typed text in capitals
  kAmount = 0x4,     // formatted amount
  kTaxDate = 0x8,    // the tax order's date rule
  kDate = 0x10,      // a valid date or blank
  kPayForm = 0x20,   // P or W
  kTaxSymbol = 0x40, // the tax symbols' list on F4
  kZusKind = 0x80,   // the ZUS kinds' list on entering
  kChecked = 0x100,  // the payment symbol checked against the reserved ones
  kPassKeys = 0x200, // a party code: every key passed on
};

struct Control {
  int8_t row, col;
  const char* field;
  uint32_t flags;
};

constexpr Control kOrdinary[] = {
    {0, 8, "DAP", kDate},   {1, 8, "KWO", kAmount}, {2, 19, "SYP", kShown}, {3, 8, "TY1", 0},
    {4, 8, "TY2", 0},       {6, 32, "KOO", kShown}, {7, 8, "NO1", 0},       {8, 8, "NO2", 0},
    {9, 8, "AO1", 0},       {10, 8, "AO2", 0},      {11, 8, "BAO", 0},      {12, 8, "KNO", 0},
    {14, 32, "KOZ", kShown}, {15, 8, "NZ1", 0},     {16, 8, "NZ2", 0},      {17, 8, "AZ1", 0},
    {18, 8, "AZ2", 0},      {19, 8, "BAZ", 0},      {20, 8, "KNZ", 0},      {22, 19, "ROW", kPayForm},
};
constexpr Control kTax[] = {
    {0, 8, "DAP", kTaxDate}, {1, 8, "KWO", kAmount}, {2, 24, "DEK", 0},      {3, 24, "SYP", kTaxSymbol},
    {3, 55, "IZO", kUpper},  {4, 8, "TY1", 0},       {5, 8, "TY2", 0},       {7, 32, "KOO", kUpper},
    {9, 8, "NO1", 0},        {10, 8, "KNO", 0},      {12, 32, "KOZ", kUpper}, {14, 8, "NZ1", 0},
    {15, 8, "NZ2", 0},       {16, 8, "AZ1", 0},      {17, 8, "AZ2", 0},      {18, 8, "BAZ", 0},
    {19, 8, "KNZ", 0},       {20, 48, "IDD", kUpper}, {20, 57, "NRD", 0},    {22, 19, "ROW", kPayForm},
};
constexpr Control kZus[] = {
    {0, 8, "DAP", kDate},    {1, 8, "KWO", kAmount}, {5, 19, "TWP", 0},      {6, 30, "DEK", 0},
    {7, 19, "IZO", 0},       {8, 19, "SYP", kZusKind}, {9, 8, "KNO", 0},     {11, 32, "KOZ", kUpper},
    {13, 8, "NZ1", 0},       {14, 8, "NZ2", 0},      {15, 8, "BAZ", 0},      {16, 8, "KNZ", 0},
    {18, 8, "NIP", 0},       {18, 48, "IDD", kUpper}, {18, 57, "NRD", 0},    {20, 19, "ROW", kPayForm},
};
// The payroll's ordinary order to the ZUS account from 2018: the symbol,
// the payee's code, first name line and account shown, not entered; the
// payee's second name line, address and bank not offered.
constexpr Control kOrdinaryToZus[] = {
    {0, 8, "DAP", kDate},   {1, 8, "KWO", kAmount}, {2, 19, "SYP", kShown}, {3, 8, "TY1", 0},
    {4, 8, "TY2", 0},       {6, 32, "KOO", kShown}, {7, 8, "NO1", kShown},  {12, 8, "KNO", kShown},
    {14, 32, "KOZ", kUpper}, {15, 8, "NZ1", 0},     {16, 8, "NZ2", 0},      {17, 8, "AZ1", 0},
    {18, 8, "AZ2", 0},      {19, 8, "BAZ", 0},      {20, 8, "KNZ", 0},      {22, 19, "ROW", kPayForm},
};
// The date and the gross amount stand after their long labels.
constexpr Control kVatSplit[] = {
    {0, 19, "DAP", kDate},   {1, 19, "KWO", kAmount}, {1, 57, "RE2", kAmount}, {2, 19, "SYP", kShown},
    {3, 19, "TY1", 0},       {5, 32, "KOO", kPassKeys}, {6, 8, "NIP", 0},    {7, 8, "NO1", 0},
    {8, 8, "NO2", 0},        {9, 8, "AO1", 0},       {10, 8, "AO2", 0},      {11, 8, "BAO", 0},
    {12, 8, "KNO", 0},       {14, 32, "KOZ", kPassKeys}, {15, 8, "NZ1", 0},  {16, 8, "NZ2", 0},
    {17, 8, "AZ1", 0},       {18, 8, "AZ2", 0},      {19, 8, "BAZ", 0},      {20, 8, "KNZ", 0},
    {22, 19, "ROW", kShown},
};

// `vatCodes`: the ordinary order of the VAT module and of the payroll,
// whose payment symbol is entered (and checked) and whose party codes are
// entered too.  `toZus`: the layout shown instead when the fill made the
// order one to payee "ZUS" of 2018 or later.
struct Layout {
  int screen;
  int rows;
  const Control* controls;
  int count;
  NamePlaces names;
  bool vatCodes;
  const Layout* toZus;
  // The ZUS symbols' list of the payroll: with ZUSFEP, whose choice keeps
  // the payee's account.
  bool payrollZusSymbols;
};

template <std::size_t N>
constexpr Layout MakeLayout(int screen, int rows, const Control (&controls)[N], NamePlaces names,
                            bool vatCodes = false, const Layout* toZus = nullptr, bool payrollZusSymbols = false) {
  return {screen, rows, controls, static_cast<int>(N), names, vatCodes, toZus, payrollZusSymbols};
}

const Layout kOrdinaryTaxLayout = MakeLayout(kScreenOrdinary, 23, kOrdinary, {0, 69, 6, 15, 14, 15, 19, 50});
const Layout kOrdinaryVatLayout = MakeLayout(kScreenOrdinary, 23, kOrdinary, {0, 69, 6, 15, 14, 15, 19, 50}, true);
const Layout kOrdinaryToZusLayout = MakeLayout(kScreenOrdinary, 23, kOrdinaryToZus, {0, 69, 6, 15, 14, 15, 19, 50});
const Layout kOrdinaryPayrollLayout =
    MakeLayout(kScreenOrdinary, 23, kOrdinary, {0, 69, 6, 15, 14, 15, 19, 50}, true, &kOrdinaryToZusLayout);
const Layout kTaxLayout = MakeLayout(kScreenTax, 23, kTax, {0, 69, 7, 15, 12, 15, 18, 50});
const Layout kZusLayout = MakeLayout(kScreenZus, 21, kZus, {0, 69, 3, 15, 11, 15, 15, 50});
const Layout kZusPayrollLayout =
    MakeLayout(kScreenZus, 21, kZus, {0, 69, 3, 15, 11, 15, 15, 50}, false, nullptr, true);
const Layout kVatSplitLayout = MakeLayout(kScreenVatSplit, 23, kVatSplit, {0, 69, 5, 15, 14, 15, 19, 50});

// ---- the window's state while it runs ------------------------------------------------

struct WindowState {
  const Layout* layout = nullptr;
  int window = -1;
  bool vatOrder = false;  // a tax order to the VAT office (its date rule)
  bool payrollTax = false;  // the payroll's order to the PIT office (its date rule)
};
WindowState g_state;

void PaintScreen(const Layout& layout) {
  const ResourceEntry* e = FindResource(&DeclResources, layout.screen);
  if (!e) return;
  std::string line;
  int row = 0;
  for (unsigned i = 0; i <= e->size && row < layout.rows; ++i) {
    char c = i < e->size ? static_cast<char>(e->data[i]) : '\n';
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) w4(row, 0, line.c_str());
    line.clear();
    ++row;
  }
}

// The names at the layout's places on the current window.
void PaintNamesOf(const Layout& layout) {
  const NamePlaces& n = layout.names;
  w4(n.typRow, n.typCol, NameOf(kOrderKinds, Number(O("TYP"))).c_str());
  w4(n.sooRow, n.sooCol, NameOf(kPartyKinds, Number(O("SOO"))).c_str());
  w4(n.sozRow, n.sozCol, NameOf(kPartyKinds, Number(O("SOZ"))).c_str());
  w4(n.tybRow, n.tybCol, NameOf(kAccountKinds, Number(O("TYB"))).c_str());
}

void PaintNames() {
  if (g_state.window < 0 || !g_state.layout) return;
  const int current = w4select(-1);
  w4select(g_state.window);
  PaintNamesOf(*g_state.layout);
  w4select(current);
}

// ---- the field rules ----------------------------------------------------------------

// The tax order's date: valid or blank; a valid date left refills the payee.
int ValidTaxDate(EntryField* field) {
  if (test_daty(field) != 0) return 1;
  std::string date = EntryText(field);
  if (Trim(date).empty()) return 0;
  Set(O("DAP"), date);
  if (g_state.vatOrder) {
    FillVatTransferPayee("VAT");
  } else if (g_state.payrollTax) {
    // The payroll's filler made the PIT office the payee: the date decides
    // only its account (the tax micro-account from 2020).
    const bool microAccount = c4atoi(date.c_str(), 4) >= kFirstMicroAccountYear;
    Set(O("KNO"), Trimmed(P(microAccount ? "ZN3" : "UNR4")));
  } else {
    FillTransferFromOffice(0, nullptr);
    Set(O("KNO"), Trimmed(W("N50")));
  }
  RedrawInputFields();
  PaintNames();
  return 0;
}

// The symbol buffer of the field set to the text, padded.
void PutInBuffer(char* buffer, const char* text) {
  const std::size_t n = std::strlen(buffer);
  std::string padded(text);
  padded.resize(n, ' ');
  std::memcpy(buffer, padded.data(), n);
}

const char* const kTaxSymbolList[] = {" WYBIERZ ", "1. PIT  ", "2. VAT  ", "3. CIT  ", "4. AKC  ",
                                      "5. GL   ", "6. KP   ", "7. PPE  ", "8. PN   ", "9. SD   ",
                                      "A. PCC  ", "B. OS   ", "C. INNE ", nullptr};
const char* const kTaxSymbols[] = {"PIT", "VAT", "CIT", "AKC", "GL", "KP", "PPE", "PN", "SD", "PCC", "OS", "INNE"};

int TaxSymbolKeys(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key == kKeyF4) {
    int chosen = get_menu_function(" WYBIERZ ", kTaxSymbolList, 1, -1, -1);
    if (chosen >= 1 && chosen <= 12) {
      Set(O("SYP"), kTaxSymbols[chosen - 1]);
      PutInBuffer(buffer, kTaxSymbols[chosen - 1]);
      RedrawInputFields();
    }
    return -1;
  }
  if (WigetCtrlKey(key) || key == kKeyEsc) remove_fun_help("F4");
  return key;
}

// The ZUS symbols' menus: the window's four, the registers' five (with
// ZUSFEP); the accounts of parameters 64, 65, 66 and 13, none for "ZUS".
// The payroll's window (withFep 2) has the five, and its ZUSFEP keeps the
// account the order has.
enum : long { kZusSymbolsWithFep = 1, kZusSymbolsPayroll = 2 };
const char* const kZusKindList[] = {" WYBIERZ ", "1. ZUSSP", "2. ZUSZD", "3. ZUSFP", "4. ZUS  ", nullptr};
const char* const kZusKinds[] = {"ZUSSP", "ZUSZD", "ZUSFP", "ZUS"};
const char* const kZusKindListWithFep[] = {" WYBIERZ ", "1. ZUSSP  ", "2. ZUSZD  ", "3. ZUSFP  ", "4. ZUSFEP ",
                                           "5. ZUS    ", nullptr};
const char* const kZusKindsWithFep[] = {"ZUSSP", "ZUSZD", "ZUSFP", "ZUSFEP", "ZUS"};

int ZusKindKeys(EntryField*, char* buffer, long withFep) {
  const std::string current = Trimmed(O("SYP"));
  const char* const* list = withFep ? kZusKindListWithFep : kZusKindList;
  const char* const* kinds = withFep ? kZusKindsWithFep : kZusKinds;
  const int count = withFep ? 5 : 4;
  const int start = withFep && current == "ZUSFEP" ? 4 : current == "ZUSFP" ? 3 : current == "ZUSZD" ? 2 : 1;
  int chosen = get_menu_function(" WYBIERZ ", list, start, -1, -1);
  if (chosen < 1 || chosen > count) return kKeyUp;
  SetNumber(O("SOO"), kPartyZus);
  Set(O("SYP"), kinds[chosen - 1]);
  PutInBuffer(buffer, kinds[chosen - 1]);
  const bool keepAccount = withFep == kZusSymbolsPayroll && chosen == 4;
  if (chosen < count && !keepAccount) Set(O("KNO"), PayrollParams.zusAccounts[chosen - 1]);
  RedrawInputFields();
  PaintNames();
  RefreshPaymentOrder();
  return kKeyEnter;
}

int PassEveryKey(EntryField*, char*, long) { return g4char(); }

// The controls of a layout into the caller's table; a rule given for a
// field replaces the window's way of entering it.
void BuildControls(const Layout& layout, EditCtrlDefinition* table, int bytes,
                   std::initializer_list<TransferFieldRule> rules = {}) {
  ResetEditCtrlDefinition(table, bytes);
  for (int i = 0; i < layout.count; ++i) {
    Control c = layout.controls[i];
    if (layout.vatCodes && (c.flags & kShown)) {
      if (std::strcmp(c.field, "SYP") == 0) c.flags = kChecked;
      else c.flags = kPassKeys;  // the payee's and the payer's codes
    }
    const TransferFieldRule* rule = nullptr;
    for (const TransferFieldRule& r : rules)
      if (std::strcmp(r.field, c.field) == 0) rule = &r;
    if (rule) {
      if (rule->mode & kTransferLeftOut) continue;
      const bool anyDate = (c.flags & (kDate | kTaxDate)) != 0;
      c.flags &= kAmount | kDate | kPayForm;
      if (anyDate) c.flags |= kDate;
      if (rule->mode & kTransferShown) c.flags |= kShown;
      if (rule->mode & kTransferUpper) c.flags |= kUpper;
    }
    DbfField** slot = Slot(c.field);
    if (!slot) continue;
    uint32_t flags = kEditField;
    if (c.flags & kShown) flags |= kEditDisabled;
    if (c.flags & kUpper) flags |= kEditUpper;
    if (c.flags & kAmount) flags |= kEditFormatted;
    EditCtrlDefinition* e = DefineEditCtrl(c.row, c.col, slot, static_cast<int>(flags));
    if (!e) return;
    if (c.flags & (kDate | kTaxDate)) e->picture = "DD-MM/YY";
    if (c.flags & kDate) e->valid = test_daty;
    if (c.flags & kTaxDate) e->valid = ValidTaxDate;
    if (c.flags & kChecked) e->valid = CheckTitleSymbol;
    if (c.flags & kPayForm) e->call = wybierz_P_W;
    if (c.flags & kTaxSymbol) e->call = TaxSymbolKeys;
    if (c.flags & kZusKind) {
      e->call = ZusKindKeys;
      e->callValue = layout.payrollZusSymbols ? kZusSymbolsPayroll : 0;
    }
    if (c.flags & kPassKeys) e->call = PassEveryKey;
    if (rule && rule->call) {
      e->call = rule->call;
      e->callValue = rule->callValue;
    }
    if (rule && rule->valid) e->valid = rule->valid;
  }
}

// The layout of a register's form of the kind, null for another kind.
const Layout* FormLayout(int kind) {
  switch (kind) {
    case kOrderOrdinary: return &kOrdinaryTaxLayout;
    case kOrderZus: return &kZusLayout;
    case kOrderTax: return &kTaxLayout;
    case kOrderVatSplit: return &kVatSplitLayout;
    default: return nullptr;
  }
}

// Opens, locks and prepares the append of the transfer-orders table; 0, or
// -1 with the table closed again.
int StartAppend() {
  if (OpenTransferOrdersTable(0) != 0) return -1;
  DbfTable* t = TransferOrdersBinding.table;
  if (set_lock(t, -1) != 0 || d4top(t) < 0 || d4append_start(t, 0) != 0) {
    d4close(t);
    TransferOrdersBinding.table = nullptr;
    return -1;
  }
  return 0;
}

void CloseOrders() {
  if (TransferOrdersBinding.table) d4close(TransferOrdersBinding.table);
  TransferOrdersBinding.table = nullptr;
}

// The first year whose ordinary orders to ZUS go to the payer's one
// contribution account, shown and not entered.
constexpr int kFirstZusAccountYear = 2018;

// The order the fill made goes to payee "ZUS" in a working year, or with a
// working date, of 2018 or later.
bool ToZusAccount() {
  if (Trimmed(O("KOO")) != "ZUS") return false;
  const char* today = get_cur_das(0);
  const int dateYear = today && std::strlen(today) >= 4 ? c4atoi(today, 4) : 0;
  return EnvCurrent()->workingYear >= kFirstZusAccountYear || dateYear >= kFirstZusAccountYear;
}

// The one window.  `kind` is the kind saved in TYP.
int RunWindow(int kind, const Layout& layout, bool vatOrder, TransferFillRoutine fill, double* amount,
              bool openTaxpayer, bool payrollTax = false) {
  if (amount) *amount = -1;
  if (openTaxpayer && OpenTaxpayerTable() != 0) {
    // An opener that failed on the record leaves the file open.
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    return -1;
  }
  const WindowState saved = g_state;
  g_state = {&layout, -1, vatOrder, payrollTax};
  std::array<EditCtrlDefinition, 32> controls{};
  int result = -1;
  if (StartAppend() == 0) {
    // The controls take the fields the open table bound.
    BuildControls(layout, controls.data(), static_cast<int>(sizeof controls));
    DbfTable* t = TransferOrdersBinding.table;
    d4blank(t);
    SetPaymentOrderRefreshHook(RefreshTransferChoiceTexts);
    SetNumber(O("TYP"), kind);
    if (fill) fill();
    if (layout.toZus && ToZusAccount()) {
      g_state.layout = layout.toZus;
      BuildControls(*layout.toZus, controls.data(), static_cast<int>(sizeof controls));
    }
    Set(O("DRU"), "T");
    const int remembered = w4select(-1);
    g_state.window = DefineBroAppeWindow(3, 0, 25, 80, "PRZELEW", 0, nullptr, 0);
    if (g_state.window >= 0) {
      w4activate(g_state.window);
      PaintScreen(*g_state.layout);
      PaintNames();
      set_fun_help("F2", "Zapisz", 2);
      const int rc = build_get_struct(0, controls.data(), kEntryAttribute);
      remove_fun_help("F2");
      if (rc == 0) {
        set_pass_inf(0, O("INF"));
        if (d4append(t) == 0) {
          d4flush(t);
          PrintPaymentOrder();
          if (amount) *amount = f4double(O("KWO"));
          result = 0;
        }
      }
      w4deactivate(g_state.window);
      w4close(g_state.window);
    }
    w4select(remembered);
    SetPaymentOrderRefreshHook(nullptr);
    CloseOrders();
  }
  g_state = saved;
  if (openTaxpayer) {
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  return result;
}

// The ZUS payee of parameter 63 with an account.
void ZusPayee(const char* name, const char* account, const char* code) {
  if (name) Set(O("NO1"), name);
  Set(O("BAO"), PayrollParams.zusBank);
  Set(O("KNO"), account);
  SetNumber(O("SOO"), kPartyZus);
  Set(O("KOO"), code);
}

// The payer's bank and account: the firm's of the slot (1 to 5), else the
// partner's own.
void PayerAccount(int slot) {
  SetNumber(O("TYB"), slot);
  if (slot >= 1 && slot <= 5) {
    const std::string n = std::to_string(slot);
    Set(O("BAZ"), Trimmed(P(("BAN" + n).c_str())));
    Set(O("KNZ"), Trimmed(P(("NRR" + n).c_str())));
  } else {
    Set(O("BAZ"), Trimmed(W("BAN")));
    Set(O("KNZ"), Trimmed(W("KNT")));
  }
}

int PartnerRecordNumber() { return PartnersBinding.table ? static_cast<int>(d4recno(PartnersBinding.table)) : 0; }

}  // namespace

int BuildTransferForm(int kind, std::initializer_list<TransferFieldRule> rules, EditCtrlDefinition* table,
                      int bytes) {
  const Layout* layout = FormLayout(kind);
  if (!layout) return -1;
  BuildControls(*layout, table, bytes, rules);
  return 0;
}

void PaintTransferNames(int kind) {
  if (const Layout* layout = FormLayout(kind)) PaintNamesOf(*layout);
}

int TransferTaxSymbolKeys(EntryField* field, char* buffer, long value) { return TaxSymbolKeys(field, buffer, value); }
int TransferZusSymbolKeys(EntryField* field, char* buffer, long withFep) { return ZusKindKeys(field, buffer, withFep); }

int RefreshTransferChoiceTexts() {
  PaintNames();
  if (g_state.window >= 0) RedrawInputFields();
  return 0;
}

int PaymentOrderWindow(int kind, TransferFillRoutine fill, double* amount, int openTaxpayer) {
  const bool open = (openTaxpayer & 0xFF) != 0;
  switch (kind) {
    case kOrderOrdinary: return RunWindow(kOrderOrdinary, kOrdinaryTaxLayout, false, fill, amount, open);
    case kOrderZus: return RunWindow(kOrderZus, kZusLayout, false, fill, amount, open);
    case kOrderTax: return RunWindow(kOrderTax, kTaxLayout, true, fill, amount, open);
    case kPaymentToIncomeTaxOffice: return RunWindow(kOrderTax, kTaxLayout, false, fill, amount, open);
    default:
      if (amount) *amount = -1;
      return -1;
  }
}

int EnterTransferOrder(int kind, TransferFillRoutine fill, double* amount, int openFirm) {
  if (kind == kOrderVatSplit) return RunWindow(kOrderVatSplit, kVatSplitLayout, false, fill, amount, openFirm != 0);
  return RunWindow(kOrderOrdinary, kOrdinaryVatLayout, false, fill, amount, openFirm != 0);
}

int PayrollPaymentOrderWindow(int kind, TransferFillRoutine fill, double* amount) {
  switch (kind) {
    case kOrderOrdinary: return RunWindow(kOrderOrdinary, kOrdinaryPayrollLayout, false, fill, amount, false);
    case kOrderZus: return RunWindow(kOrderZus, kZusPayrollLayout, false, fill, amount, false);
    case kOrderTax: return RunWindow(kOrderTax, kTaxLayout, false, fill, amount, false, true);
    default:
      if (amount) *amount = -1;
      return -1;
  }
}

namespace {
struct TaxOrder {
  double amount;
  int month, slot;
  const char* symbol;
  std::string title;
};
const TaxOrder* g_taxOrder = nullptr;
int FillTaxOrder() {
  const TaxOrder& o = *g_taxOrder;
  return FillPayrollTaxOrder(o.amount, o.month, o.slot, o.symbol, o.title.c_str());
}
}  // namespace

int PayrollTaxOrderWindow(double amount, int month, int accountSlot, const char* symbol, const std::string& title) {
  const TaxOrder order{amount, month, accountSlot, symbol, title};
  const TaxOrder* outer = g_taxOrder;
  g_taxOrder = &order;
  const bool opened = TaxpayerBinding.table == nullptr;
  if (opened && OpenTaxpayerTable() != 0) {
    g_taxOrder = outer;
    return -1;
  }
  double saved = -1;
  const int rc = PayrollPaymentOrderWindow(kOrderTax, FillTaxOrder, &saved);
  if (opened && TaxpayerBinding.table) {
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  g_taxOrder = outer;
  return rc;
}

void FillVatTransferPayee(const char* symbol) {
  Set(O("NO1"), Trimmed(P("UNAV")));
  for (const char* f : {"NO2", "AO1", "AO2"}) Set(O(f), "");
  Set(O("BAO"), Trimmed(P("UBAV")));
  const std::string date = Trimmed(O("DAP"));
  const bool microAccount = date.empty() || c4atoi(date.c_str(), 4) >= kFirstMicroAccountYear;
  Set(O("KNO"), Trimmed(P(microAccount ? "ZN3" : "UNRV")));
  Set(O("KOO"), "VATURZ");
  SetNumber(O("SOO"), kPartyOffice);
  if (Trimmed(O("SYP")).empty() && symbol) Set(O("SYP"), symbol);
  RefreshTransferChoiceTexts();
}

void ZusPaymentOrderCombined(int account) {
  ZusPayee(nullptr, account == 1 ? Trimmed(W("RE1")).c_str() : Trimmed(P("ZN1")).c_str(), "ZUS");
  RefreshTransferChoiceTexts();
}

void ZusPaymentOrderSocial() {
  ZusPayee("ZUS-społeczne"_cp, PayrollParams.zusAccounts[0], "ZUSSP");
  RefreshTransferChoiceTexts();
}
void ZusPaymentOrderHealth() { ZusPayee("ZUS-zdrowotne", PayrollParams.zusAccounts[1], "ZUSZD"); }
void ZusPaymentOrderFp() { ZusPayee("ZUS-Fundusz Pracy", PayrollParams.zusAccounts[2], "ZUSFP"); }

void ZusPaymentOrderFill() {
  SetNumber(O("SOZ"), kPartyPartner);
  WrapOverTwoFields(Joined(Trimmed(W("NAZ")), Trimmed(W("IM1"))), O("NZ1"), O("NZ2"));
  FirmAddressIntoFields(O("AZ1"), O("AZ2"));
  const int slot = TaxOptions.furtherOrderAccount > 0 ? TaxOptions.furtherOrderAccount : 1;
  Set(O("KOZ"), std::to_string(PartnerRecordNumber()));
  PayerAccount(slot);
  Set(O("NIP"), Trimmed(W("NIP")));
  RefreshTransferChoiceTexts();
}

void FillTaxPaymentOrder(int, int withNip) {
  Set(O("BAZ"), "");
  Set(O("KNZ"), "");
  Set(O("NZ1"), Trimmed(W("NAZ")));
  Set(O("NZ2"), Trimmed(W("IM1")));
  const std::string street =
      Joined(Joined(Trimmed(W("ULI")), Joined(Trimmed(W("NRD")), Trimmed(W("NRM")))), Trimmed(W("MIA")));
  const std::string postal = Joined(Trimmed(W("KOD")), Trimmed(W("MIA")));
  DbfField* az1 = O("AZ1");
  if (az1 && street.size() > f4len(az1)) {
    WrapOverTwoFields(street + " " + postal, az1, O("AZ2"));
  } else {
    Set(az1, street);
    Set(O("AZ2"), postal);
  }
  PayerAccount(TaxOptions.incomeTaxAccount > 0 ? TaxOptions.incomeTaxAccount : 1);
  Set(O("KOZ"), std::to_string(PartnerRecordNumber()));
  SetPayerIdentifierFromPartner(withNip);
  SetNumber(O("SOZ"), kPartyPartner);
  RefreshTransferChoiceTexts();
}
