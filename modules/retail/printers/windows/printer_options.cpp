// The options windows of the five printer families (see printer_windows.h):
// one window builder over a table of controls per family, each control a
// row, a column, the K3 of the setting it edits (or the main options' rate
// it shows), its kind and the characters it takes.  Where a setting lives
// in the family's record comes from the family's settings list, the one
// its loader and saver use.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "common/lists/dialog_pages.h"
#include "common/tables/options.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/windows/printer_windows.h"
#include "modules/retail/shell/retail_resources.h"

namespace {

enum class Kind : uint8_t {
  Rate,    // a VAT rate of the main options, shown only (key: 0 basic, 1 reduced 1, 2 reduced 2, 3 RR refund)
  Letter,  // one character of a Flag setting
  Text,    // a text setting of its size
  Switch,  // T/N
  List,    // an integer setting chosen from a list
  Number,  // an integer setting of `width` digits
};
// The characters a letter or text control takes (other printable keys are
// refused).
enum class Chars : uint8_t { Any, Letters, Digits };

struct ControlRow {
  int16_t row, col;
  int16_t key;
  Kind kind;
  Chars chars = Chars::Any;
  const CodeListEntry* list = nullptr;
  int16_t width = 0;
  // Whether the printer type has this control (null: every type).
  bool (*present)(int printerType) = nullptr;
};

struct FamilyWindow {
  const char* title;  // null: "OPCJE drukarki " and the printer's name
  int row;            // of the frame's top
  int rows;           // inside the frame
  int (*page)();
  std::span<const ControlRow> controls;
  std::span<const OptionEntry> (*settings)();
  void* record;
  std::size_t recordSize;
  int (*load)();
  int (*saveChanges)(const void* before);
};

const CodeListEntry kErrorsShownOn[] = {{"1. Wyświetlaczu"_cp, 0}, {"2. Ekranie     ", 1}, {nullptr, 0}};
const CodeListEntry kPrintingModes[] = {
    {"1. Po wystawieniu       ", 0}, {"2. W trakcie wystawiania", 1}, {nullptr, 0}};

// The shortened summary belongs to POSNET (17.1) and EMAR DUO; the new
// protocol is not spoken by EPSON TM-T801FV and NOVITUS.
bool ShortSummaryType(int type) { return type == 6 || type == 8; }
bool NewProtocolType(int type) { return type != 10 && type != 13; }

constexpr Kind R = Kind::Rate, L = Kind::Letter, T = Kind::Text, S = Kind::Switch;

const ControlRow kPosnetControls[] = {
    {2, 13, 0, R}, {3, 13, 1, R}, {4, 13, 2, R}, {2, 56, 3, R},
    {2, 22, 3, L, Chars::Letters}, {3, 22, 4, L, Chars::Letters}, {4, 22, 10, L, Chars::Letters},
    {2, 43, 5, L, Chars::Letters}, {3, 43, 6, L, Chars::Letters}, {4, 43, 7, L, Chars::Letters},
    {2, 65, 26, L, Chars::Letters},
    {7, 2, 11, T}, {8, 2, 12, T}, {9, 2, 13, T}, {10, 2, 14, T}, {11, 2, 15, T},
    {13, 2, 17, T}, {14, 2, 18, T},
    {16, 2, 19, T}, {17, 2, 20, T}, {18, 2, 21, T},
    {19, 51, 1, Kind::List, Chars::Any, kErrorsShownOn},
    {20, 51, 25, S},
    {21, 51, 24, S, Chars::Any, nullptr, 0, ShortSummaryType},
    {22, 51, 27, S},
    {23, 51, 30, S},
    {24, 51, 28, Kind::List, Chars::Any, kPrintingModes},
    {25, 51, 29, S, Chars::Any, nullptr, 0, NewProtocolType},
};

// The rates and letters of the TP-Line, ORHMET and ELZAB windows: rates at
// column 21, the letters of basic, reduced 1, reduced 2, zero, exempt,
// zero (margin) and RR refund at column 30 in rows 3 to 9.
#define LETTER_ROWS(k1, k2, k8, k3, k4, k5, rr)                                                                \
  {3, 21, 0, R}, {4, 21, 1, R}, {5, 21, 2, R}, {9, 21, 3, R}, {3, 30, k1, L, Chars::Letters},                   \
      {4, 30, k2, L, Chars::Letters}, {5, 30, k8, L, Chars::Letters}, {6, 30, k3, L, Chars::Letters},           \
      {7, 30, k4, L, Chars::Letters}, {8, 30, k5, L, Chars::Letters}, {9, 30, rr, L, Chars::Letters}

const ControlRow kTpLineControls[] = {
    LETTER_ROWS(1, 2, 8, 3, 4, 5, 19),
    {12, 2, 9, T}, {13, 2, 10, T}, {14, 2, 11, T}, {15, 2, 12, T}, {16, 2, 13, T},
    {18, 21, 17, Kind::Number, Chars::Any, nullptr, 4},
    {19, 21, 18, Kind::Number, Chars::Any, nullptr, 2},
};
const ControlRow kOrhmetControls[] = {
    LETTER_ROWS(1, 2, 8, 3, 4, 5, 30),
    {12, 2, 18, T}, {13, 2, 19, T},
    {15, 21, 28, T}, {16, 21, 29, T},
};
const ControlRow kElzabControls[] = {
    LETTER_ROWS(1, 2, 8, 3, 4, 5, 12),
    {11, 21, 9, T}, {12, 21, 10, T},
};
#undef LETTER_ROWS

const ControlRow kSparkControls[] = {
    {3, 14, 0, R}, {4, 14, 1, R}, {5, 14, 2, R}, {6, 14, 3, R},
    {3, 23, 3, L, Chars::Digits}, {4, 23, 4, L, Chars::Digits}, {5, 23, 10, L, Chars::Digits},
    {6, 23, 19, L, Chars::Digits}, {3, 46, 5, L, Chars::Digits}, {4, 46, 6, L, Chars::Digits},
    {9, 2, 11, T}, {10, 2, 12, T}, {11, 2, 13, T}, {12, 2, 14, T}, {13, 2, 15, T},
    {15, 20, 17, T, Chars::Digits}, {16, 20, 18, T, Chars::Digits},
};

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kDigits[] = "0123456789";

// A printable key outside the control's characters is swallowed.
int CharsKey(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code != kWeKey) return 0;
  const int key = e->key;
  if (key < 0x20 || key > 0xFF || key == 0x7F) return 0;
  const char* allowed = control->userValue == static_cast<int32_t>(Chars::Digits) ? kDigits : kLetters;
  return std::strchr(allowed, key) ? 0 : 1;
}

const OptionEntry* SettingOf(std::span<const OptionEntry> list, int key) {
  for (const OptionEntry& e : list)
    if (e.key == key) return &e;
  return nullptr;
}

// One letter control: its own two-byte buffer and the place of the letter
// in the draft.
struct LetterSlot {
  char text[2];
  std::size_t offset;
};

int RunOptionsWindow(const FamilyWindow& f) {
  if (f.load() != 0) return 0;
  std::vector<unsigned char> draft(f.recordSize);
  std::memcpy(draft.data(), f.record, f.recordSize);
  const std::span<const OptionEntry> settings = f.settings();
  // Room that does not move while the window runs: the rate texts and the
  // letters' buffers.
  std::vector<std::string> rates;
  rates.reserve(f.controls.size());
  std::vector<LetterSlot> letters;
  letters.reserve(f.controls.size());

  const int room = static_cast<int>(f.controls.size()) + 2;
  const int bytes = room * static_cast<int>(sizeof(WigetDefinition));
  auto* controls = static_cast<WigetDefinition*>(take_mem(bytes));
  if (!controls) return 0;
  ResetWigetsDefinition(controls, bytes, 0);
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(f.page), 0, kWigetTextBlock);
  for (const ControlRow& c : f.controls) {
    if (c.present && !c.present(RetailOptions.printerType)) continue;
    if (c.kind == Kind::Rate) {
      char text[16];
      std::snprintf(text, sizeof text, "%5.2f", MainOptions.vatRates[c.key]);
      rates.emplace_back(text);
      DefineWigetEx(c.row, c.col, rates.back().c_str(), 0, kWigetLabel);
      continue;
    }
    const OptionEntry* e = SettingOf(settings, c.key);
    if (!e) continue;
    unsigned char* at = draft.data() + e->offset;
    WigetDefinition* w = nullptr;
    switch (c.kind) {
      case Kind::Letter:
        letters.push_back({{static_cast<char>(*at), '\0'}, e->offset});
        w = DefineWigetEx(c.row, c.col, letters.back().text, 1, kWigetText | WigetTextWidth(1));
        break;
      case Kind::Text:
        w = DefineWigetEx(c.row, c.col, at, e->size - 1, kWigetText | WigetTextWidth(e->size - 1));
        break;
      case Kind::Switch: w = DefineWigetEx(c.row, c.col, at, 0, kWigetSwitch); break;
      case Kind::List: w = DefineWigetEx(c.row, c.col, at, reinterpret_cast<intptr_t>(c.list), kWigetCodeList); break;
      case Kind::Number: w = DefineWigetEx(c.row, c.col, at, 0, kWigetNumber | WigetWidth(c.width)); break;
      case Kind::Rate: break;
    }
    if (w && c.chars != Chars::Any) {
      w->routine = CharsKey;
      w->userValue = static_cast<int32_t>(c.chars);
    }
  }
  const std::string title = f.title ? std::string(f.title) : "OPCJE drukarki " + std::string(PrinterTypeName());
  if (RunOptionsDialog(f.row, 0, f.rows + 2, 80, title.c_str(), controls) == kDlgAccepted) {
    // An emptied letter is kept as a blank.
    for (const LetterSlot& l : letters) draft[l.offset] = static_cast<unsigned char>(l.text[0] ? l.text[0] : ' ');
    // Only what was changed here is written: another station's changes to
    // the other settings meanwhile stay.
    std::vector<unsigned char> before(f.recordSize);
    std::memcpy(before.data(), f.record, f.recordSize);
    std::memcpy(f.record, draft.data(), f.recordSize);
    f.saveChanges(before.data());
  }
  free_mem(&controls);
  return 0;
}

}  // namespace

// The POSNET window holds rows 0 to 25 inside its frame: it stands a row
// higher than the others so that the help line under it stays in sight.
int PosnetOptionsWindow() {
  return RunOptionsWindow({nullptr, 1, 26, PosnetOptionsPage, kPosnetControls, PosnetSettingsList, &PosnetSettings,
                           sizeof PosnetSettings, LoadPosnetSettings, SavePosnetSettingsChanges});
}
int TpLineOptionsWindow() {
  return RunOptionsWindow({"OPCJE dla drukarki TP-Line", 2, 24, TpLineOptionsPage, kTpLineControls, TpLineSettingsList,
                           &TpLineSettings, sizeof TpLineSettings, LoadTpLineSettings, SaveTpLineSettingsChanges});
}
int OrhmetOptionsWindow() {
  return RunOptionsWindow({"OPCJE dla drukarek ORHMET", 2, 24, OrhmetOptionsPage, kOrhmetControls, OrhmetSettingsList,
                           &OrhmetSettings, sizeof OrhmetSettings, LoadOrhmetSettings, SaveOrhmetSettingsChanges});
}
int ElzabOptionsWindow() {
  return RunOptionsWindow({"OPCJE dla drukarek ELZAB", 2, 24, ElzabOptionsPage, kElzabControls, ElzabSettingsList,
                           &ElzabSettings, sizeof ElzabSettings, LoadElzabSettings, SaveElzabSettingsChanges});
}
int SparkOptionsWindow() {
  return RunOptionsWindow({"OPCJE dla drukarki SPARK 482G", 2, 24, SparkOptionsPage, kSparkControls, SparkSettingsList,
                           &SparkSettings, sizeof SparkSettings, LoadSparkSettings, SaveSparkSettingsChanges});
}
