#include "modules/tax/attachments/list/attachment_editor.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/old_pito_pages.h"
#include "modules/tax/attachments/before2018/old_pito_totals.h"
#include "modules/tax/attachments/before2018/old_rows.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/pages/claims_pages.h"
#include "modules/tax/attachments/pages/research_pages.h"
#include "modules/tax/attachments/pito/pito_rules.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/prepare_row.h"
#include "modules/tax/attachments/rows/row_fields.h"

namespace {

constexpr int kTitleWidth = 31;
// The first working year of the current editor: the years before prepare
// their rows, title them, lay out their states and keep their PIT/O totals
// the older way.
constexpr int kFirstYearOfTheEditor = 2018;
// The PIT/O variants from 2023, whose window is one row taller.
constexpr int kFirstTallPitOVariant = 28;
// The PIT/ZG variant with the 2023 pages.
constexpr int kPitZG2023Variant = 8;
// The first PIT/O variants with the donees 6 and 7, with donee 8, with the
// family marks D03 and D04, with the mark A17.
constexpr int kPitOSevenDonees = 25, kPitOEightDonees = 28, kPitOFamilyMarks = 27, kPitODisabledChild = 29;

AttachmentContext* g_current = nullptr;

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
char RowChar(const char* name) {
  DbfField* f = Row(name);
  return f ? f4ptr(f)[0] : ' ';
}
void SetRowChar(const char* name, char c) {
  if (DbfField* f = Row(name)) f4assign_char(f, c);
}
int Year() { return EnvCurrent()->workingYear; }

// The control source of a field by name ("Y." a detail-row field), as the
// page routines define their controls.
const void* SourceOf(const char* name) {
  if (name[0] == 'Y' && name[1] == '.') return BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2);
  return BoundFieldSlot(&ReturnAttachmentsBinding, name);
}

// Hides (or shows) the controls of the fields in the context's table.
void Hide(const AttachmentContext* context, std::initializer_list<const char*> names, bool hide = true) {
  if (!context->controls) return;
  for (const char* name : names)
    if (const void* source = SourceOf(name))
      StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, context->controls, source, nullptr);
}

bool AnyAbove0(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (AttachmentAmount(name) > 0) return true;
  return false;
}

// A character field filled over its width with `c` when it is empty.
void FillWhenEmpty(const char* name, char c) {
  DbfField* f = Row(name);
  if (!f || !FieldIsEmpty(f)) return;
  std::string filled(f4len(f), c);
  f4assign_n(f, filled.data(), static_cast<uint32_t>(filled.size()));
}
// Up to `count` characters of a field into the integers.
void CharsInto(const char* name, int* into, int count) {
  DbfField* f = Row(name);
  for (int i = 0; i < count; ++i) into[i] = f && i < static_cast<int>(f4len(f)) ? f4ptr(f)[i] : ' ';
}
void CharsFrom(const char* name, const int* from, int count) {
  DbfField* f = Row(name);
  if (!f) return;
  std::string text(f4ptr(f), f4len(f));
  for (int i = 0; i < count && i < static_cast<int>(text.size()); ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(from[i]);
  f4assign_n(f, text.data(), static_cast<uint32_t>(text.size()));
}

// The detail table on the current row's detail row (its REK the row's
// record number), or off any row with a blank buffer when the row has none:
// the list and the walks over other rows leave it anywhere.
void StandOnDetailRow() {
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!details || !rows) return;
  d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
  if (d4seek_double(details, d4recno(rows)) == 0) return;
  d4go_eof(details);
  EmptyRecord(details);
  d4changed(details, 0);
}

// The PIT/WZ(R) date buffers and the fields that keep them as day numbers.
constexpr const char* kPitWZDateFields[kPitWZDateCount] = {
    "O01", "O02", "O04", "O05", "O07", "O08", "O10", "O11", "O13", "O14",
    "O15", "O18", "O19", "O20", "O23", "O24", "O25", "O28", "O29", "O30"};

// ---- the control states of each kind -------------------------------------------------

void Pit28BStates(AttachmentContext* c) {
  if (Year() < 2022) return;
  SetAttachmentAmount("Y.O95", c->pit28ReliefAmount);
  SetAttachmentAmount("Y.O105", c->pit28ReliefAmount);
  SetAttachmentAmount("Y.O100", c->pit28RentalAmount);
}

void PitZGStates(AttachmentContext* c, int mode) {
  const bool pit36 = c->returnKind == kReturnPit36;
  if (c->formVariant < kPitZG2023Variant) {
    const std::initializer_list<const char*> ust8 = {"O01", "O04", "O05", "O08", "O11", "O14", "O17"};
    const std::initializer_list<const char*> ust9 = {"O02", "O03", "O06", "O07", "O09", "O10",
                                                     "O12", "O13", "O15", "O16", "O18", "O19"};
    if (c->returnKind == kReturnPit36L) {
      Hide(c, ust8);
      Hide(c, ust9);
    }
    if (pit36) Hide(c, {"O23", "O24"});
    if (mode == 1 && pit36) Hide(c, AnyAbove0(ust8) ? ust9 : ust8);
    return;
  }
  if (mode != 1 || !pit36) return;
  const std::initializer_list<const char*> first = {"O01", "O04", "O05", "O08", "O14", "O17"};
  const std::initializer_list<const char*> second = {"O02", "O03", "O06", "O07", "O09",
                                                     "O10", "O15", "O16", "O18", "O19"};
  Hide(c, AnyAbove0(first) ? second : first);
}

// The child slots of PIT/O: identification (PESEL, first name, surname,
// birth date), then the taxpayer's months and relief and the spouse's.
struct ChildSlot {
  const char *pesel, *first, *surname, *birth, *months, *relief, *spouseMonths, *spouseRelief;
};
constexpr ChildSlot kChildSlots[8] = {
    {"D05", "E05", "F07", "DA3", "K03", "O39", "K04", "O40"},
    {"D08", "E06", "F08", "DA4", "L02", "O41", "L03", "O42"},
    {"D11", "E07", "F09", "DA5", "L04", "O43", "L05", "O44"},
    {"D14", "E08", "F10", "DA6", "O57", "O45", "O58", "O46"},
    {"D17", "E09", "F11", "DA7", "O59", "O47", "O60", "O48"},
    {"D20", "E13", "F18", "DA8", "O61", "O55", "O62", "O56"},
    {"D06", "E14", "Y.F19", "DA9", nullptr, nullptr, nullptr, nullptr},
    {"D07", "E15", "Y.F20", "DA0", nullptr, nullptr, nullptr, nullptr},
};
constexpr int kOldChildSlots = 6;

void Blank(const char* name) {
  if (DbfField* f = AttachmentField(name)) EmptyField(f);
}

// The variants up to 26: a child's names and birth date are not asked
// while its PESEL is there, and the slots after the row's number of
// children (K02) are hidden; on a continuation row they are emptied.
void OldChildStates(AttachmentContext* c, int ordinal) {
  const int children = static_cast<int>(AttachmentAmount("K02"));
  for (int i = 0; i < kOldChildSlots; ++i) {
    const ChildSlot& k = kChildSlots[i];
    DbfField* pesel = AttachmentField(k.pesel);
    Hide(c, {k.first, k.surname, k.birth}, pesel && !FieldIsEmpty(pesel));
    if (children >= i + 1) continue;
    Hide(c, {k.pesel, k.first, k.surname, k.birth, k.months, k.relief});
    if (c->spouseFlag) Hide(c, {k.spouseMonths, k.spouseRelief});
    if (ordinal > 1 && children >= 1 && children <= 5) {
      for (const char* name : {k.pesel, k.first, k.surname, k.birth}) Blank(name);
      for (const char* name : {k.months, k.relief, k.spouseMonths, k.spouseRelief}) SetAttachmentAmount(name, 0);
    }
  }
}

// The donation boxes of the return's PIT/O rows after the first, the
// taxpayer's and then the spouse's, which the first row's pages add to its
// own.  The current row is read again afterwards (it is not changed yet).
void GatherOtherPitORows(AttachmentContext* c) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const int32_t record = d4recno(rows);
  DbfTag* tag = d4tag_selected(rows);
  static constexpr const char* kBoxes[16] = {"O01", "O35", "O37", "O63", "O73", "O69", "O70", "O03",
                                             "O02", "O36", "O38", "O64", "O74", "O71", "O72", "O04"};
  for (double& total : c->pitOOtherRows) total = 0;
  if (FindAttachmentOfKind(kAttachmentPitO))
    for (; MatchAttachmentRow(kAttachmentPitO); d4skip(rows, 1)) {
      if (AttachmentAmount("LPO") <= 1) continue;
      for (int i = 0; i < 16; ++i) c->pitOOtherRows[i] += AttachmentAmount(kBoxes[i]);
    }
  d4tag_select(rows, tag);
  d4go(rows, record);
  StandOnDetailRow();
}

void PitOStates(AttachmentContext* c, int mode, int ordinal) {
  const int variant = c->formVariant;
  if (variant >= kPitOFamilyMarks && mode == 1 && ordinal == 1) GatherOtherPitORows(c);
  const bool d23 = variant >= kPitOSevenDonees;
  const char* kinds = d23 ? "D23" : "B06";
  FillWhenEmpty(kinds, c->returnKind == kReturnPit36L ? '4' : '1');
  CharsInto(kinds, c->donationKinds, d23 ? 8 : 6);
  // Donee k's name I0k and country G0k, its two amounts, and the variant
  // from which the form has it.
  struct Donee {
    const char *name, *country, *taxpayer, *spouse;
    int from;
  };
  const Donee donees[] = {{"I01", "G01", "O27", "O28", 0},
                          {"I02", "G02", "O29", "O30", 0},
                          {"I03", "G03", "O49", "O50", 0},
                          {"I04", "G04", "O51", "O52", 0},
                          {"I05", "G05", "O53", "O54", 0},
                          {"I06", "G06", "O65", "O66", kPitOSevenDonees},
                          {"I07", "G07", "O67", "O68", kPitOSevenDonees},
                          {"I08", "G08", "Y.O85", "Y.O86", kPitOEightDonees}};
  for (int i = 0; i < 8; ++i) {
    const Donee& d = donees[i];
    if (variant < d.from) continue;
    const bool none = AttachmentAmount(d.taxpayer) == 0 && AttachmentAmount(d.spouse) == 0;
    Hide(c, {d.name, d.country}, none);
    if (c->controls) StateOfWigetsBySrc_(kWsHidden, none ? 1 : 0, c->controls, &c->donationKinds[i], nullptr);
  }
  if (ordinal == 1) {
    Hide(c, {"H01"}, AttachmentAmount("O13") == 0);
    Hide(c, {"H02"}, AttachmentAmount("O23") == 0);
  }
  if (variant >= kPitOFamilyMarks) {
    FillWhenEmpty("D03", 'N');
    FillWhenEmpty("D04", 'N');
    CharsInto("D03", c->taxpayerFamilyMarks, 8);
    CharsInto("D04", c->spouseFamilyMarks, 8);
    if (ordinal == 1 && c->controls) {
      for (int i = 0; i < 8; ++i) {
        StateOfWigetsBySrc_(kWsHidden, c->taxpayerSecondRelief == 0, c->controls, &c->taxpayerFamilyMarks[i], nullptr);
        if (c->spouseFlag)
          StateOfWigetsBySrc_(kWsHidden, c->spouseSecondRelief == 0, c->controls, &c->spouseFamilyMarks[i], nullptr);
      }
    }
    if (!(mode == 1 && ordinal == 1))
      for (double& total : c->pitOOtherRows) total = 0;
    const bool withChildren = c->returnKind != kReturnPit36L && c->returnKind != kReturnPit28;
    if (!withChildren && c->taxpayerSecondRelief == 0)
      for (const ChildSlot& k : kChildSlots) Hide(c, {k.pesel, k.first, k.surname, k.birth});
    if (ordinal == 1 && (c->returnKind == kReturnPit36 || c->returnKind == kReturnPit37)) {
      ComputePitOChildReliefs(c);
      PitOChildEntriesState(c);
      // The child boxes shown follow the months (typed only in the tax check).
      if (c->callerMode != 2) {
        PitOChildBoxes(c, 0);
        if (c->spouseFlag) PitOChildBoxes(c, 1);
      }
    }
  } else if (c->returnKind != kReturnPit28) {
    OldChildStates(c, ordinal);
  }
  if (variant >= kPitODisabledChild && ordinal == 1 && c->returnKind != kReturnPit28) {
    if (RowChar("A17") == ' ') SetRowChar("A17", 'N');
    Hide(c, {"A17"}, AttachmentAmount("K02") != 1);
  }
}

void PitWZStates(AttachmentContext* c) {
  // The date buffers hold the fields' day numbers as CCYYMMDD texts.
  for (int i = 0; i < kPitWZDateCount; ++i) {
    const long day = static_cast<long>(AttachmentAmount(kPitWZDateFields[i]));
    std::memset(c->pitWZDates[i], ' ', 8);
    if (day > 0) date4assign(c->pitWZDates[i], day);
    c->pitWZDates[i][8] = '\0';
  }
  SetPitWZEntryStates(c);
}

}  // namespace

AttachmentContext* CurrentAttachmentContext() { return g_current; }
void SetCurrentAttachmentContext(AttachmentContext* context) { g_current = context; }

const char* AttachmentEditorTitle(char kind, int variant, int ordinal) {
  static char title[64];
  std::snprintf(title, sizeof title, "%s(%i)", AttachmentTitle(kind), variant);
  // The kinds with several rows to a return carry the row's number.
  if (IsNumberedKind(kind)) {
    const std::string head = title;
    std::snprintf(title, sizeof title, "%s nr %i", head.c_str(), ordinal);
  }
  title[kTitleWidth] = '\0';
  return title;
}

void SetAttachmentControlStates(AttachmentContext* c, int mode, int ordinal) {
  const int year = Year();
  switch (c->attachmentKind) {
    case kAttachmentPit28B:
      Pit28BStates(c);
      break;
    case kAttachmentPitZG:
      PitZGStates(c, mode);
      break;
    case kAttachmentPitB:
      if (year != 2019 && year != 2020 && year != 2022 && ordinal > 1) Hide(c, {"O25", "O26", "O27", "O28"});
      break;
    case kAttachmentPitBR:
      if (c->returnKind == kReturnPit36 || c->returnKind == kReturnPit36L || c->returnKind == kReturnPit36S) {
        if (year >= 2018 && year <= 2022) SetResearchCentreStates(c, year > 2018);
        if (year >= 2023) SetPitBRStates2023(c);
      }
      break;
    case kAttachmentPitO:
      if (year > 2016) PitOStates(c, mode, ordinal);
      break;
    case kAttachmentPitWZR:
    case kAttachmentPitWZ:
      PitWZStates(c);
      break;
    default:
      break;
  }
}

const char* AttachmentEditorTitleOld(char kind, int ordinal) {
  static char title[64];
  switch (kind) {
    case kAttachmentPit28B:
    case kAttachmentPitB:
    case kAttachmentPitO:
    case kAttachmentPitBR:
      std::snprintf(title, sizeof title, "%s nr %i", AttachmentTitle(kind), ordinal);
      break;
    default:
      std::snprintf(title, sizeof title, "%s", AttachmentTitle(kind));
      break;
  }
  title[kTitleWidth] = '\0';
  return title;
}

void PrepareEditorControlsOld(AttachmentContext* c) {
  if (c->attachmentKind == kAttachmentPitO) PreparePitOControlsOld(c);
  if (c->attachmentKind == kAttachmentPitBR)
    SetPitBRStatesBefore2018(c, c->returnKind == kReturnPit36 || c->returnKind == kReturnPit36L);
}

void StoreAttachment(AttachmentContext* c, int mode, int ordinal) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  if (!rows) return;
  const char kind = c->attachmentKind;
  const int year = Year();
  const bool old = year < kFirstYearOfTheEditor;
  if (kind == kAttachmentPitO && old) StorePitOMonthsOld(c);
  if (kind == kAttachmentPitO && !old) {
    const bool d23 = c->formVariant >= kPitOSevenDonees;
    CharsFrom(d23 ? "D23" : "B06", c->donationKinds, d23 ? 8 : 6);
    CharsFrom("D03", c->taxpayerFamilyMarks, 8);
    CharsFrom("D04", c->spouseFamilyMarks, 8);
  }
  if (kind == kAttachmentPitZG && c->returnKind == kReturnPit36) {
    SetAttachmentAmount("O20", AttachmentAmount("O01") + AttachmentAmount("O05") + AttachmentAmount("O08") +
                                   AttachmentAmount("O11") + AttachmentAmount("O14") + AttachmentAmount("O17"));
    SetAttachmentAmount("O21", AttachmentAmount("O02") + AttachmentAmount("O06") + AttachmentAmount("O09") +
                                   AttachmentAmount("O12") + AttachmentAmount("O15") + AttachmentAmount("O18"));
    SetAttachmentAmount("O22", AttachmentAmount("O03") + AttachmentAmount("O07") + AttachmentAmount("O10") +
                                   AttachmentAmount("O13") + AttachmentAmount("O16") + AttachmentAmount("O19"));
  }
  if (kind == kAttachmentPitWZ || kind == kAttachmentPitWZR)
    for (int i = 0; i < kPitWZDateCount; ++i) {
      const long day = date4long(c->pitWZDates[i]);
      SetAttachmentAmount(kPitWZDateFields[i], day > 0 ? static_cast<double>(day) : 0);
    }

  // A field the row's e-declaration requires and the user left empty: the
  // row is stored all the same, and the user is told what the export needs.
  if (const std::string missing = MissingRequiredAttachmentField(kind, year); !missing.empty()) {
    const std::string where =
        PrintfQStr("Załącznik %s nr %i: wypełnij pole"_cp, AttachmentTitle(kind), ordinal > 0 ? ordinal : 1);
    MessageWindow(kMwWarning, where.c_str(), (missing + ".").c_str(), "Bez niego e-deklaracja nie zostanie utworzona.",
                  nullptr);
  }

  const bool held = rows->fileLocked != 0;
  int32_t edited = 0;
  if (mode == 1) {
    edited = d4recno(rows);
    set_pass_inf(1, Row("INF"));
    if (DbfField* rec = Row("REC"); rec && f4long(rec) != edited) f4assign_long(rec, edited);
    d4write(rows, edited);
    if (details && year >= kFirstDetailRowYear) {
      DbfField* rek = BoundField(&ReturnAttachmentDetailsBinding, "REK");
      set_pass_inf(1, BoundField(&ReturnAttachmentDetailsBinding, "INF"));
      if (rek && !d4eof(details) && d4recno(details) >= 1) {
        if (f4long(rek) != edited) f4assign_long(rek, edited);
        d4write(details, d4recno(details));
      } else if (rek) {
        // A row without its detail row gets one now.
        if (DbfField* f = BoundField(&ReturnAttachmentDetailsBinding, "TYP")) f4assign_char(f, kind);
        f4assign_long(rek, edited);
        if (DbfField* f = BoundField(&ReturnAttachmentDetailsBinding, "LPO")) f4assign_int(f, ordinal);
        lock_and_append(details, nullptr, nullptr);
      }
    }
  } else {
    const long appended = AppendAttachmentRow(true);
    if (appended < 0) return;
    edited = static_cast<int32_t>(appended);
  }
  // The table's lock the caller holds for the editor's run is taken again
  // should anything on the way have let go of it: the rest is written under it.
  if (held && !rows->fileLocked) set_lock(rows, -1);

  if (kind == kAttachmentPitB && year > 2018) {
    const char person = RowChar("A01");
    CarryPitBTotals(c, person);
    d4go(rows, edited);
    MatchAttachmentRow(kind);
  }
  if (kind == kAttachmentPitO) {
    if (old)
      CarryPitOTotalsOld();
    else
      CarryPitOTotals(c, ordinal > 1, true);
  }
  d4flush(rows);
  if (details) d4flush(details);
}

int EditAttachment(AttachmentContext* c, int mode, const void* startSource) {
  if (!c) return -1;
  AttachmentContext* outer = g_current;
  g_current = c;
  const int year = Year();
  c->editMode = mode;
  c->earlierChildren = 0;
  for (double& total : c->pitOTotals) total = 0;
  int ordinal = 0;
  const bool old = year < kFirstYearOfTheEditor;
  const int prepared = old ? PrepareAttachmentRowOld(c, &ordinal) : PrepareAttachmentRow(c, &ordinal);
  if (prepared < 1 || c->attachmentKind == 0) {
    g_current = outer;
    return prepared < 1 ? prepared : 0;
  }
  const char kind = c->attachmentKind;
  if (mode == 1) StandOnDetailRow();
  c->formVariant = AttachmentVariant(kind, year);
  c->spouseFlag = (c->returnKind == kReturnPit36 && !IsFiledWithoutSpouse()) ||
                  (c->returnKind == kReturnPit37 && !IsFiledWithoutSpouse2());

  // The context's table, or one of the call's own for a context without.
  std::vector<WigetDefinition> own;
  WigetDefinition* controls = c->controls;
  if (!controls) {
    own.resize(kAttachmentControlCount);
    controls = own.data();
    c->controls = controls;
  }
  ResetWigetsDefinition(controls, kAttachmentControlCount * static_cast<int>(sizeof(WigetDefinition)), 1);
  if (const AttachmentForm* form = FindAttachmentForm(kind, year); form && form->pages) form->pages(c, ordinal);
  const std::string title = old ? AttachmentEditorTitleOld(kind, ordinal) : AttachmentEditorTitle(kind, c->formVariant, ordinal);
  if (old)
    PrepareEditorControlsOld(c);
  else
    SetAttachmentControlStates(c, mode, ordinal);

  // The window's rows: one more for PIT/O from 2023, one fewer before 2018
  // but for PIT/BR after 2016.
  int height = kind == kAttachmentPitO && c->formVariant >= kFirstTallPitOVariant ? 26 : 25;
  if (old && !(kind == kAttachmentPitBR && year > 2016)) height = 24;
  const int window = DefineDochodoweWindow(height > 25 ? 1 : 2, 0, height, 78, title.c_str(), controls, 0);
  int key = kAttachmentLeft;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 2);
    WigetDefinition* first = startSource ? WigetBySource(controls, startSource) : nullptr;
    key = ActivateWindow(window, first, nullptr, kDlgEnterStays);
    if (key == kAttachmentStored) StoreAttachment(c, mode, ordinal);
    remove_help_line();
  }
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  if (!own.empty()) c->controls = nullptr;
  c->attachmentKind = 0;
  g_current = outer;
  return key;
}
