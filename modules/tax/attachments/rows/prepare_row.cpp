#include "modules/tax/attachments/rows/prepare_row.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "common/decl/decl_tables.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/new_rows.h"
#include "modules/tax/attachments/rows/pit28_rows.h"
#include "modules/tax/attachments/rows/pit28b_rows.h"
#include "modules/tax/attachments/rows/pitb_from_books.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

enum : unsigned {
  kMsgNoPitBRBeyond = 150,  // "Nie ma potrzeby dopisania kolejnego załącznika PIT/BR."
  kMsgAlreadyStored = 242,  // "Taki załącznik jest już zapisany."
};

constexpr int kLastYearOfAdvanceRows = 2021;  // PIT-28/B from the flat-rate advances
constexpr int kFirstYearOfActivityChoice = 2021, kLastYearOfActivityChoice = 2022;

// The kinds offered by return kind and working year, in their order.
struct OfferedKinds {
  char returnKind;
  int16_t firstYear, lastYear;
  int8_t eFiling;  // 1 only with the e-filing flag, 0 only without it, -1 either
  const char* kinds;
};
constexpr int16_t kAny = kAttachmentFirstYear, kOpen = kAttachmentLastYear;
constexpr OfferedKinds kOffered[] = {
    {kReturnPit28, kAny, 2018, -1, "1246"},
    {kReturnPit28, 2019, 2019, -1, "246"},
    {kReturnPit28, 2020, 2021, -1, "2469"},
    {kReturnPit28, 2022, 2022, 1, "2469"},
    {kReturnPit28, 2022, 2022, 0, "46"},
    {kReturnPit28, 2023, kOpen, -1, "246"},
    {kReturnPit28S, kAny, kOpen, -1, "126"},
    {kReturnPit36, kAny, 2019, -1, "34568"},
    {kReturnPit36, 2020, 2022, -1, "34568ab"},
    {kReturnPit36, 2023, 2023, -1, "38456b"},
    {kReturnPit36, 2024, kOpen, -1, "34568ab"},
    {kReturnPit36S, kAny, kOpen, -1, "386"},
    {kReturnPit36L, kAny, 2018, -1, "38"},
    {kReturnPit36L, 2019, 2019, -1, "386"},
    {kReturnPit36L, 2020, 2022, -1, "386ab"},
    {kReturnPit36L, 2023, 2023, -1, "386b"},
    {kReturnPit36L, 2024, kOpen, -1, "386ab"},
    {kReturnPit37, kAny, kOpen, -1, "64"},
    {kReturnPit38, kAny, kOpen, -1, "b"},
};

DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* Return(const char* name) { return BoundField(&AnnualReturnsBinding, name); }

char Mark(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
double Amount(DbfField* f) { return f ? f4double(f) : 0; }
int WorkingYear() { return EnvCurrent()->workingYear; }

// The return's amounts record (Q5PDRN), sought by the return's number when
// the current one is another return's; 0 for a field without a record.
double ReturnAmount(const char* name) { return CurrentReturnAmount(name); }

bool AnyMarkSet(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Mark(Return(name)) == 'T') return true;
  return false;
}

// The kinds whose rows belong to the taxpayer or the spouse.
bool AsksForPerson(char kind) {
  return kind == kAttachmentPitB || kind == kAttachmentPitM || kind == kAttachmentPitBR || kind == kAttachmentPitWZ ||
         kind == kAttachmentPitZG;
}

// A choice list of (code, text) items, started on `start`; the chosen code,
// -1 on Esc.
struct Choice {
  int code;
  const char* text;
};
int Choose(const Choice* items, int count, int start) {
  CodeListEntry list[16];
  int width = 0;
  for (int i = 0; i < count; ++i) width = std::max(width, static_cast<int>(std::strlen(items[i].text)));
  ResetSelectionDefinition(list, sizeof list, width + 3, 3);
  for (int i = 0; i < count; ++i) DefineSelection(items[i].code, items[i].text, nullptr, 0);
  const int chosen = OpenSelectionList(list, start, -2, -2);
  FreeSelections(list);
  return chosen;
}

char StartKind(char returnKind, int year) {
  switch (returnKind) {
    case kReturnPit28:
      return year <= kLastYearOfAdvanceRows ? kAttachmentPit28A : kAttachmentPit28B;
    case kReturnPit28S:
      return kAttachmentPit28A;
    case kReturnPit37:
      return kAttachmentPitO;
    default:
      return kAttachmentPitB;
  }
}

// Step 4: the kind, 0 on Esc.
char ChooseKind(const AttachmentContext& context) {
  const int year = WorkingYear();
  if (context.returnKind == kReturnPit38) return kAttachmentPitZG;
  return static_cast<char>(ChooseAttachmentKind(OfferedAttachmentKinds(context.returnKind, year, context.pit28EFiling != 0),
                                                StartKind(context.returnKind, year)));
}

// Step 5: the activity kind of PIT/WZ and PIT/WZR; 0 on Esc.
int ChooseActivity(char kind, char returnKind) {
  const int year = WorkingYear();
  if ((kind != kAttachmentPitWZ && kind != kAttachmentPitWZR) || year < kFirstYearOfActivityChoice ||
      year > kLastYearOfActivityChoice)
    return 1;
  const Choice business = {1, "DZIAŁALNOŚĆ GOSPODARCZA"_cp};
  const Choice farming = {2, "DZIAŁY SPECJALNE PRODUKCJI ROLNEJ"_cp};
  const Choice processed = {3, "SPRZEDAŻ PRZETWORZONYCH PRODUKTÓW ROLNYCH"_cp};
  Choice items[3];
  int count = 0;
  items[count++] = business;
  if (kind == kAttachmentPitWZ) {
    items[count++] = farming;
    if (returnKind != kReturnPit36L) items[count++] = processed;
  } else {
    items[count++] = processed;
  }
  const int chosen = Choose(items, count, 1);
  return chosen < 0 ? 0 : chosen;
}

// Step 6: the person; Esc keeps the taxpayer.
char ChoosePerson(char kind, char returnKind) {
  const char manner = Mark(Return("A01"));
  if (!AsksForPerson(kind) || returnKind != kReturnPit36 || (manner != '2' && manner != '3')) return kPersonTaxpayer;
  const Choice items[] = {{kPersonTaxpayer, "Podatnik "}, {kPersonSpouse, "Małżonek "_cp}};
  const int chosen = Choose(items, 2, kPersonTaxpayer);
  return chosen == kPersonSpouse ? kPersonSpouse : kPersonTaxpayer;
}

// The settlement table of the working year for the PIT-28/B builder from
// 2022, opened for the call when the caller has not.
struct SettlementTable {
  SettlementTable() {
    if (!RyczaltYearBinding.table)
      borrowed.emplace(&RyczaltYearBinding,
                       [] { return OpenRyczaltYearTable(WorkingYear(), PartnerFlag("POK") == 'T' ? 1 : 0, 0); });
  }
  std::optional<BorrowedBinding> borrowed;
};

// The PIT-28/B rows from the books: true when rows were appended.  Up to
// 2021 the builder says so; from 2022 it always answers 0, so the return's
// rows are counted before and after it.
bool BuildPit28BRowsFromBooks() {
  if (WorkingYear() <= kLastYearOfAdvanceRows) return BuildPit28BRows();
  AttachmentContext counting{};
  counting.attachmentKind = kAttachmentPit28B;
  const int before = CountAttachmentsOfKind(&counting, kPersonTaxpayer);
  {
    SettlementTable settlement;
    BuildPit28BRows2022();
  }
  counting = {};
  counting.attachmentKind = kAttachmentPit28B;
  return CountAttachmentsOfKind(&counting, kPersonTaxpayer) > before;
}

// Steps 8 (ordinal 1) and 12: the new row of the kind.  1 prepared, 0 when
// the rows were built from the books and appended.
int NewRowOfKind(AttachmentContext* context, char kind, int ordinal, char person, int activity) {
  const bool first = ordinal == 1;
  switch (kind) {
    case kAttachmentPit28A:
      ImportPit28ARows(false, context->returnKind);
      return 1;
    case kAttachmentPit28B:
      if (first && BuildPit28BRowsFromBooks()) return 0;
      NewPit28BRow(ordinal);
      return 1;
    case kAttachmentPitB:
      if (first && person == kPersonTaxpayer && ComputeAttachmentTotals(true, PitBDeclarationKind(*context))) return 0;
      NewPitBRow(ordinal, person);
      return 1;
    case kAttachmentPitD:
      NewPitDRow();
      return 1;
    case kAttachmentPitM:
      NewPitMRow(ordinal, person);
      return 1;
    case kAttachmentPitO:
      NewPitORow(ordinal);
      return 1;
    case kAttachmentPitBR: {
      const double income = SumPitBIncome(person);
      NewPitBRRow(context, ordinal, person, true);
      if (DbfField* o12 = Row("O12")) f4assign_double(o12, income);
      return 1;
    }
    case kAttachmentPitWZR:
      NewPitWZRRow(ordinal, activity);
      return 1;
    case kAttachmentPitWZ:
      NewPitWZRow(ordinal, person, activity);
      return 1;
    case kAttachmentPitZG:
      NewPitZGRow(ordinal, person);
      return 1;
    default:
      return 1;
  }
}

// The twenty date fields of a PIT/WZ or PIT/WZR row (day numbers) as the
// context's date texts.
constexpr const char* kPitWZDateFields[kPitWZDateCount] = {"O01", "O02", "O04", "O05", "O07", "O08", "O10",
                                                           "O11", "O13", "O14", "O15", "O18", "O19", "O20",
                                                           "O23", "O24", "O25", "O28", "O29", "O30"};
void TakePitWZDates(AttachmentContext* context) {
  for (int i = 0; i < kPitWZDateCount; ++i) {
    char* text = context->pitWZDates[i];
    date4assign(text, static_cast<long>(AttachmentAmount(kPitWZDateFields[i])));
    text[8] = 0;
  }
}

// Step 14: the totals of the earlier rows of an existing row's kind.
void GatherEarlierRows(AttachmentContext* context, char kind, int ordinal) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const long number = CurrentReturnNumber();
  const char person = Mark(Row("A01"));
  const int32_t current = d4recno(rows);
  if (kind == kAttachmentPitBR && Amount(Row("K01")) == 1) {
    const double income = SumPitBIncome(person);
    if (DbfField* o12 = Row("O12")) f4assign_double(o12, income);
    return;
  }
  if (kind != kAttachmentPit28B && kind != kAttachmentPitB && kind != kAttachmentPitO) return;
  KeptPosition keepRow(rows);
  KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
  if (SeekDeclAttachment(kind, number, 1) != 0) return;
  DbfField* lpo = Row("LPO");
  for (; MatchAttachmentRow(kind); d4skip(rows, 1)) {
    const int rowOrdinal = lpo ? f4int(lpo) : 0;
    if (kind == kAttachmentPit28B) {
      if (rowOrdinal < ordinal) context->pit28ReliefAmount += AttachmentAmount("Y.O96") + AttachmentAmount("Y.O98");
    } else if (kind == kAttachmentPitB) {
      // The spouse's rows share the ordinals: only the person's own count.
      if (Mark(Row("A01")) == person && rowOrdinal < ordinal)
        context->pitBExemptRevenue += AttachmentSum({"O37", "O39", "O41"});
    } else if (rowOrdinal >= 1 && rowOrdinal <= 3) {
      AddPitORowTotals(context, rowOrdinal);
      const int children = static_cast<int>(AttachmentAmount("K02"));
      if (rowOrdinal == 1) {
        context->earlierChildren = children;
        context->pitOFirstRowBalance = AttachmentAmount("O25") + AttachmentAmount("O26");
        for (int i = 0; i < 6; ++i) context->pitOLineNumbers[i] = i + 1;
      } else if (d4recno(rows) == current) {
        for (int i = 0; i < 6; ++i) context->pitOLineNumbers[i] = context->earlierChildren + i + 1;
      } else if (rowOrdinal < ordinal) {
        context->earlierChildren += children;
      }
    }
  }
}

}  // namespace

const char* OfferedAttachmentKinds(char returnKind, int year, bool eFiling) {
  const char kind = returnKind == kReturnPit36LS ? static_cast<char>(kReturnPit36L) : returnKind;
  for (const OfferedKinds& o : kOffered)
    if (o.returnKind == kind && year >= o.firstYear && year <= o.lastYear && (o.eFiling < 0 || o.eFiling == eFiling))
      return o.kinds;
  return "";
}

int PitBDeclarationKind(const AttachmentContext& context) {
  switch (context.returnKind) {
    case kReturnPit28:
      return 13;
    case kReturnPit36L:
    case kReturnPit36LS:
      return 15;
    case kReturnPit36:
      return context.pit36AsPit36L ? 15 : context.pit36AsPit28 ? 13 : 14;
    default:
      return 14;
  }
}

int PrepareAttachmentRow(AttachmentContext* context, int* ordinal) {
  const int year = WorkingYear();
  std::memset(context->pitOLineNumbers, 0, sizeof context->pitOLineNumbers);
  context->pitBPartnerRevenue = context->pitBPartnerCosts = context->pitBExemptRevenue = 0;
  // The sums the rows add to start from nothing on every run of the list's
  // one context, so that a second row prepared does not count the earlier
  // rows twice.
  std::memset(context->pitOTotals, 0, sizeof context->pitOTotals);
  context->pitOChildren = 0;
  context->earlierChildren = 0;
  context->pit28ReliefAmount = context->pit28RentalAmount = 0;
  if (context->returnKind == kReturnPit28) {
    context->pit28ReliefAmount =
        AnyMarkSet({"A10", "A11", "A12"}) ? LumpSumPit0Limit(year) - ReturnAmount("O119") : 0;
    context->pit28RentalAmount = ReturnAmount("O115");
  }
  if (context->editMode == 1) {
    context->attachmentKind = Mark(Row("TYP"));
    *ordinal = static_cast<int>(Amount(Row("LPO")));
    GatherEarlierRows(context, context->attachmentKind, *ordinal);
  } else {
    for (;;) {
      const char kind = ChooseKind(*context);
      if (!kind) return 0;
      context->attachmentKind = kind;
      const int activity = ChooseActivity(kind, context->returnKind);
      if (!activity) return 0;
      const char person = ChoosePerson(kind, context->returnKind);
      int highest = 0;
      const int count = CountAttachmentsOfKind(context, person, &highest);
      if (count == 0) {
        context->earlierChildren = 0;
        *ordinal = 1;
        for (int i = 0; i < 8; ++i) context->pitOLineNumbers[i] = i + 1;
        if (NewRowOfKind(context, kind, 1, person, activity) == 0) {
          context->attachmentKind = 0;
          return 0;
        }
        break;
      }
      // A deleted row of a kind the list does not renumber leaves a gap: the
      // next number follows the highest one, so that no two rows share it.
      *ordinal = std::max(count, highest) + 1;
      for (int i = 0; i < 6; ++i) context->pitOLineNumbers[i] = context->earlierChildren + i + 1;
      if (kind == kAttachmentPit28A || kind == kAttachmentPitD || kind == kAttachmentPitUZ ||
          (kind == kAttachmentPitM && NewPitMRow(*ordinal, person) == 1)) {
        Uwaga(MSGID(kMsgAlreadyStored));
        continue;
      }
      if (kind == kAttachmentPitM) break;
      if (kind == kAttachmentPitBR) {
        const double income = SumPitBIncome(person);
        if (NewPitBRRow(context, *ordinal, person, false) == 1) {
          Uwaga(MSGID(kMsgNoPitBRBeyond));
          continue;
        }
        if (Amount(Row("K01")) == 1)
          if (DbfField* o12 = Row("O12")) f4assign_double(o12, income);
        break;
      }
      NewRowOfKind(context, kind, *ordinal, person, activity);
      break;
    }
  }
  if (context->attachmentKind == kAttachmentPitWZ || context->attachmentKind == kAttachmentPitWZR)
    TakePitWZDates(context);
  KeepPreparedRowApart();
  return 1;
}

int ChooseAttachmentKind(const char* kinds, char start) {
  Choice items[16];
  int count = 0;
  for (; kinds && kinds[count] && count < 16; ++count) items[count] = {kinds[count], AttachmentTitle(kinds[count])};
  if (count == 0) return 0;
  const int chosen = Choose(items, count, start);
  return chosen < 0 ? 0 : static_cast<char>(chosen);
}

char ChooseAttachmentPerson(char kind, char returnKind) { return ChoosePerson(kind, returnKind); }
