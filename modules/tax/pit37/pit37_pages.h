// The pages of the PIT-37 entry windows as data: one control per field of
// the return, its page, line and column, its kind and rules; a page set per
// group of variants (2015-2017, 2018, 2019-2020, 2021, 2022, from 2023),
// with the switches of the rules where the windows differ, is built into
// the dialog's control table by one builder.
#pragma once
#include <cstdint>
#include <vector>

struct CodeListEntry;
struct DbfField;
struct WigetDefinition;
struct WigetEvent;

using Pit37Rule = int (*)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

enum Pit37ControlKind : uint8_t {
  kPit37Entry,   // stored as typed
  kPit37Upper,   // letters turned into capitals
  kPit37Date,       // the 10-character form
  kPit37ShortDate,  // the 8-character form
  kPit37Amount,  // not below zero
  kPit37Number,  // negative values too
  kPit37Shown,   // display only
  kPit37YesNo,   // 'T' / 'N'
  kPit37CrossBox,  // 'T' / 'N' shown as a box with X or blank
  kPit37List,    // a coded list
};
enum : uint8_t {
  kPit37Spouse = 1,    // hidden while the return has no spouse part
  kPit37Required = 2,  // refused when empty
};

struct Pit37Control {
  int8_t page, line, col;
  char table;        // 'R' the return, 'N' its amounts row, 'F' a relief flag of the window
  const char* name;  // the field ('F': null)
  int8_t relief;     // the relief flag, 0 to 7 ('F'), else -1
  Pit37ControlKind kind;
  uint8_t flags;
  Pit37Rule rule = nullptr;
  Pit37Rule second = nullptr;
  int32_t user = 0;
  const CodeListEntry* list = nullptr;
  int8_t width = 0;  // characters shown of a longer field (0: the field's)
  // The control's field (null for a relief flag or a field not there).
  DbfField* field() const;
  // What the control edits: the field's slot, or the relief flag.
  const void* source(char* reliefs) const;
};

// Where the windows' rules differ.
enum : uint16_t {
  kPit37ReliefFlags = 1,         // the relief flags (D04) are loaded and written
  kPit37MannerResetsA04 = 2,     // a manner other than '2' sets A04 to 'N'
  kPit37A04OnlyJoint = 4,        // A04 hidden unless the manner is '2'
  kPit37CurrencyFollows = 8,     // B04 hidden with the rest of the account
  kPit37KrsBlanked = 16,         // 1 % 0: the KRS number blanked and hidden alone
  kPit37PitDBefore2018 = 32,     // A12 hidden while A11 is blank; H02, H03 blanked
};

struct Pit37PageSet {
  int variant;
  int (*const* pageTexts)();  // pageCount resources
  std::vector<Pit37Control> controls;
  bool exemptState;   // variant 30: the exempt revenues follow the relief flags
  int windowColumn;
  int pageCount = 9;
  int windowRows = 25;
  bool numberedTitle = true;  // "PIT-37(%i)", else "PIT-37"
  uint16_t switches = kPit37ReliefFlags | kPit37MannerResetsA04 | kPit37CurrencyFollows;
  std::vector<Pit37Control> spouseControls() const;
  bool has(uint16_t s) const { return (switches & s) != 0; }
};

// The coded lists the windows share: the manner of taxation (from 2021),
// the purpose, the kind of correction, who files the PIT/D (taxpayer,
// spouse, nobody) and with which form.
extern const CodeListEntry kPit37Manners[], kPit37Purposes[], kPit37Corrections[], kPit37PitDFilers[],
    kPit37PitDForms[];

// The page set of a variant (22 to 30), null for another.
const Pit37PageSet* Pit37Pages(int variant);
// The generated controls and page texts of the windows of 2015 to 2021 by
// the first variant of their set (22, 25, 26, 28; pit37_old_pages.cpp).
std::vector<Pit37Control> Pit37OldControls(int set);
int (*const* Pit37OldPageTexts(int set))();
// Builds the controls of the pages into the table (room for `room`).
void BuildPit37Controls(const Pit37PageSet* pages, WigetDefinition* table, int room, char* reliefs);
// The income and loss of a row group (0 to 5, the taxpayer's and the
// spouse's employment, activity and rights rows; 6 and 7 the other
// sources; 8 and 9 the pensions; in the windows before 2022: 10 and 11 the
// activity rows without their mandate line, 12 and 13 the other sources
// alone, 14 and 15 with the internships) from its revenues and costs.
void Pit37RecomputeRow(int row);

// The window's rules (pit37_window.cpp).
int Pit37MannerRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37NipRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37OfficeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDOfficeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PurposeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37UpperRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37YoungReliefRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37SeniorReliefRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37ExemptStateRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37ExemptRevenueRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37RowRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37RecomputeRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37HalfCostsRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37TransferRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37AccountRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37DateRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37SpouseSocialRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37PitDCountRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37SpouseHealthRule(WigetEvent*, WigetDefinition*, int32_t);
int Pit37OnePercentRule(WigetEvent*, WigetDefinition*, int32_t);
