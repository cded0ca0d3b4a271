// The cash-register options window (see cashreg_options.h).
#include "modules/stock/cashreg/cashreg_options.h"

#include <cstring>

#include "common/goods/stock_params.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/stock/cashreg/cashreg_types.h"
#include "modules/stock/shell/stock_resources.h"

namespace {

enum : unsigned { kMsgNoRegister = 10 };  // "Niewybrana kasa fiskalna."

// The room of the control table: the page, four rates, six characters and
// at most six settings of a family, with the table's end.
constexpr int kControlRoom = 20;
constexpr int kControlBytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));

// The further settings a page carries.
enum class Extras { kNone, kPs2000, kElzab, kOmron, kTango, kDsa };

// One page: the register type rows name it by number; its settings family,
// the characters its VAT fields take and its further settings.
struct OptionsPage {
  int number;
  int (*text)();
  CashRegisterFamily family;
  const char* keys;
  Extras extras;
};

const OptionsPage kPages[] = {
    {9, NovitusOptionsPage, kFamilyNovitus, "ABCDEFG", Extras::kTango},
    {10, ElzabOptionsPage, kFamilyElzab, "ABCDEFG", Extras::kElzab},
    {11, Ps2000OptionsPage, kFamilyPs2000, "012345678", Extras::kPs2000},
    {12, Cr280OptionsPage, kFamilyCr280, "0123456", Extras::kNone},
    {13, MalaOptionsPage, kFamilyMala, "12345678", Extras::kNone},
    {14, OmronOptionsPage, kFamilyOmron, "0123456", Extras::kOmron},
    {15, AdaxOptionsPage, kFamilyAdax, "0123456", Extras::kNone},
    {16, TangoOptionsPage, kFamilyTango, "ABCDEFZ", Extras::kTango},
    {17, DsaOptionsPage, kFamilyDsa, "1234567", Extras::kDsa},
};

const OptionsPage* PageOf(int type) {
  const int number = RegisterTypeRowOf(type).optionsPage;
  for (const OptionsPage& p : kPages)
    if (p.number == number) return &p;
  return nullptr;
}

// The characters the control takes are in its user value (an index of
// kKeySets); every other printable key is refused, control keys pass.
const char* const kKeySets[] = {nullptr, "123", "0123"};
const char* g_rateKeys = "";

int KeysOf(WigetEvent* e, const char* keys) {
  if (e->code != kWeKey || e->key < 32 || e->key > 255) return 0;
  return keys && std::strchr(keys, e->key) ? 0 : 1;
}
int RateKey(WigetEvent* e, WigetDefinition*, int32_t) { return KeysOf(e, g_rateKeys); }
int DigitKey(WigetEvent* e, WigetDefinition* c, int32_t) { return KeysOf(e, kKeySets[c->userValue]); }

// The PS2000 code length: 4 or 13.
int CodeLengthRule(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate || e->newLong == 4 || e->newLong == 13) return 0;
  e->message = "Tylko 4 lub 13.";
  return 1;
}

void Switch(int row, int col, char* value) { DefineWigetEx(row, col, value, 0, kWigetSwitch); }
WigetDefinition* Number(int row, int col, int32_t* value, int width) {
  return DefineWigetEx(row, col, value, 0, kWigetNumber | WigetWidth(width));
}
// A number of one digit taking only the digits of the key set.
void Digit(int row, int col, int32_t* value, int keySet) {
  if (WigetDefinition* c = Number(row, col, value, 1)) {
    c->routine = DigitKey;
    c->userValue = keySet;
  }
}

void DefineControls(const OptionsPage& page, double* rates) {
  CashRegisterParamsRecord& p = CashRegisterParams;
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(page.text), 0, kWigetTextBlock);
  for (int k = 0; k < 4; ++k)
    DefineWigetEx(5 + k, 14, &rates[k], 0, kWigetAmount | WigetWidth(5) | WigetDecimals(2) | kWigetReadOnly);
  // The six characters: basic, reduced, super-reduced and refund down the
  // left, zero and exempt to the right of the first two.
  static const int kPlace[kRateSymbols][2] = {{5, 23}, {6, 23}, {7, 23}, {8, 23}, {5, 46}, {6, 46}};
  g_rateKeys = page.keys;
  for (int k = 0; k < kRateSymbols; ++k)
    if (WigetDefinition* c = DefineWigetEx(kPlace[k][0], kPlace[k][1], &p.symbols[page.family][k], 1,
                                           kWigetText | WigetTextWidth(1)))
      c->routine = RateKey;
  switch (page.extras) {
    case Extras::kNone: break;
    case Extras::kPs2000:
      Number(10, 65, &p.ps2000EcrNumber, 3);
      if (WigetDefinition* c = Number(12, 65, &p.ps2000CodeLength, 2)) c->routine = CodeLengthRule;
      Number(14, 65, &p.ps2000Timeout, 3);
      break;
    case Extras::kElzab:
      Number(10, 65, &p.elzabEcrNumber, 2);
      Digit(12, 65, &p.elzabUnitDecimals, 1);
      Switch(14, 65, &p.elzabBarcode);
      Switch(15, 65, &p.goodsNumberAsRegister);
      break;
    case Extras::kOmron: Switch(10, 75, &p.omronVariablePrice); break;
    case Extras::kTango:
      Switch(10, 75, &p.openPrice);
      Switch(11, 75, &p.programmedPrice);
      Switch(14, 75, &p.repeatedSale);
      Switch(17, 75, &p.singleSale);
      Digit(19, 75, &p.quantityDecimals, 2);
      Switch(20, 75, &p.goodsNumberAsRegister);
      break;
    case Extras::kDsa: Switch(10, 71, &p.dsaBarcode); break;
  }
}

}  // namespace

int CashRegisterOptionsWindow() {
  auto* controls = static_cast<WigetDefinition*>(take_mem(kControlBytes));
  if (!controls) return 0;
  ResetWigetsDefinition(controls, kControlBytes, 0);
  const OptionsPage* page = PageOf(EnvCurrent()->cashRegisterModel);
  if (!page) {
    Uwaga(MSGID(kMsgNoRegister));
    free_mem(&controls);
    return 0;
  }
  double rates[4];
  for (int k = 0; k < 4; ++k) rates[k] = MainOptions.vatRates[k];
  DefineControls(*page, rates);
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  const int before = w4select(-1);
  const int window = DefineOpcjeWindow(2, 0, 24, 80, "OPCJE", controls, 0, 0);
  const int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kDlgCancelled;
  // The edited values stay until the next menu action reloads them; only
  // F2 stores them.
  if (key == kDlgAccepted) SaveCashRegisterParamsFile();
  remove_help_line();
  FreeWigets(controls);
  free_mem(&controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(before);
  return 0;
}
