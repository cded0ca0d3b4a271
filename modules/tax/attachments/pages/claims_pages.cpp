/*
 * Lays out eight invoice entries from one table and keeps each entry's controls in step with its
 * amounts. The page functions walk kEntries and give every amount control an entry index as its
 * userValue; PitWZAmountRule decodes that index when the amount is left or stored and hands the
 * entry to EntryStates. Which states apply follows the working year, not the page function that
 * ran. The context has to be set with UseAttachmentPagesContext first, because the rule receives
 * none and asks AttachmentPagesContext for it.
 */
#include "modules/tax/attachments/pages/claims_pages.h"

#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog_controls.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// The eight entries: amounts, texts and date buffers (from 0).
struct WZEntry {
  const char *amount, *second;  // second: the amount settled after the year (D, E)
  const char *name, *nip, *invoice;
  int dates[3];  // issue, due, settlement; -1 none
};
// The position in this table is what the controls carry as userValue and what decides the page, so
// reordering moves entries on screen. The date numbers index pitWZDates, 0 to 19, with no buffer
// shared between entries.
constexpr WZEntry kEntries[8] = {
    {"O03", nullptr, "I01", "D02", "I02", {0, 1, -1}},  {"O06", nullptr, "I03", "D03", "I04", {2, 3, -1}},
    {"O09", nullptr, "I05", "D04", "I06", {4, 5, -1}},  {"O12", nullptr, "I07", "D05", "I08", {6, 7, -1}},
    {"O16", "O17", "I09", "D06", "I10", {8, 9, 10}},    {"O21", "O22", "I11", "D07", "I12", {11, 12, 13}},
    {"O26", "O27", "I13", "D08", "I14", {14, 15, 16}},  {"O31", "O32", "I15", "D09", "I16", {17, 18, 19}},
};

bool TwoPages() {
  const int year = EnvCurrent()->workingYear;
  return year == 2021 || year == 2022;
}

// Each date control is addressed by its buffer, the same pointer PlaceDate gave it. A -1 is passed
// over, so entries without a settlement date can also be given with a count of 3.
void HideDates(AttachmentContext* c, const int* dates, int count, bool hide) {
  if (!c || !c->controls) return;
  for (int i = 0; i < count; ++i)
    if (dates[i] >= 0) StateOfWigetsBySrc_(kWsHidden, hide ? 1 : 0, c->controls, c->pitWZDates[dates[i]], nullptr);
}

void EntryStates(AttachmentContext* c, const WZEntry& e) {
  const double first = AttachmentAmount(e.amount);
  if (TwoPages()) {
    HideAttachmentFields({e.name, e.nip, e.invoice}, first == 0);
    // The two-page layout places only the first date of an entry, hence the count of 1.
    HideDates(c, e.dates, 1, first == 0);
    return;
  }
  const double second = e.second ? AttachmentAmount(e.second) : 0;
  if (e.second) {
    // With O16 at 500 and O17 at 0, O17 is hidden and O16 stays open. Two amounts above 0 would
    // hide each other, so the rule zeroes one before the states are set.
    HideAttachmentFields({e.amount}, second > 0);
    HideAttachmentFields({e.second}, first > 0);
  }
  const bool none = first == 0 && second == 0;
  HideAttachmentFields({e.name, e.nip, e.invoice}, none);
  HideDates(c, e.dates, 3, none);
}

WigetDefinition* PlaceDate(AttachmentContext* c, int row, int col, int buffer) {
  if (!c) return nullptr;
  return DefineWigetEx(row, col, c->pitWZDates[buffer], 0, kWigetDate | kWigetSub1);
}

// The section letters of the two-page layout by the variant in K01.
void DrawLetters(AttachmentContext* c, int page) {
  // Variant 3 of kAttachmentPitWZ gets J and K on the first page, L and M on the second; the other
  // accepted cases get F, G and H, I. For any other variant nothing is drawn.
  const int variant = static_cast<int>(AttachmentAmount("K01"));
  if (variant != 2 && variant != 3) return;
  const bool wz = c && c->attachmentKind == kAttachmentPitWZ;
  static const char* const kFG[2][2] = {{"F", "G"}, {"H", "I"}};
  static const char* const kJK[2][2] = {{"J", "K"}, {"L", "M"}};
  const char* const* letters = variant == 3 && wz ? kJK[page] : kFG[page];
  PlaceAttachmentLabel(2, 1, letters[0]);
  PlaceAttachmentLabel(14, 1, letters[1]);
}

}  // namespace

void SetPitWZEntryStates(AttachmentContext* context) {
  UseAttachmentPagesContext(context);
  for (const WZEntry& e : kEntries) EntryStates(context, e);
}

int PitWZAmountRule(WigetEvent* e, WigetDefinition* c, int32_t) {
  const int32_t value = c ? c->userValue : 0;
  const WZEntry& entry = kEntries[value % 8];
  const bool second = value >= 8;
  // A userValue of 12 means entry 4 (12 % 8) and its second amount, so storing O17 above 0 clears
  // O16. Storing 0 leaves the other amount alone.
  if (e->code == kWeStored && !TwoPages() && entry.second && AttachmentAmount(second ? entry.second : entry.amount) > 0)
    SetAttachmentAmount(second ? entry.amount : entry.second, 0);
  if (e->code != kWeLeaving && e->code != kWeStored) return 0;
  EntryStates(AttachmentPagesContext(), entry);
  RedrawAttachmentPages(c);
  return 0;
}

void DefinePitWZPages2021(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  static constexpr int kRows[4] = {6, 10, 18, 22};
  for (int page = 0; page < 2; ++page) {
    StartAttachmentPage(page, page == 0 ? TaxResource<923> : TaxResource<924>);
    DrawLetters(context, page);
    for (int i = 0; i < 4; ++i) {
      const int index = page * 4 + i, r = kRows[i];
      const WZEntry& e = kEntries[index];
      PlaceAttachmentFields({{r, 8, e.amount, kFieldAnySign, PitWZAmountRule, 0, index},
                             {r, 65, e.nip, kFieldNip},
                             {r + 1, 8, e.name, kFieldText},
                             {r + 2, 16, e.invoice, kFieldText, nullptr, 40}});
      PlaceDate(context, r + 2, 68, e.dates[0]);
    }
  }
}

void DefinePitWZPages(AttachmentContext* context, int) {
  UseAttachmentPagesContext(context);
  // The resource number is a template argument and cannot be computed in the loop, so the
  // instantiations are listed by page.
  int (*const texts[4])() = {TaxResource<770>, TaxResource<771>, TaxResource<772>, TaxResource<773>};
  for (int page = 0; page < 4; ++page) {
    StartAttachmentPage(page, texts[page]);
    for (int i = 0; i < 2; ++i) {
      const int index = page * 2 + i;
      const WZEntry& e = kEntries[index];
      if (!e.second) {
        const int r = i == 0 ? 8 : 17;
        PlaceAttachmentFields({{r, 30, e.amount, kFieldAnySign, PitWZAmountRule, 0, index},
                               {r + 1, 7, e.name, kFieldText},
                               {r + 2, 7, e.nip, kFieldNip},
                               {r + 3, 30, e.invoice, kFieldText, nullptr, 48}});
        PlaceDate(context, r + 4, 30, e.dates[0]);
        PlaceDate(context, r + 5, 30, e.dates[1]);
        continue;
      }
      // Entries with a second amount take eight rows and three dates; adding 8 to the index marks
      // the second amount for the rule.
      const int r = i == 0 ? 7 : 18;
      PlaceAttachmentFields({{r, 64, e.amount, kFieldAnySign, PitWZAmountRule, 0, index},
                             {r + 1, 64, e.second, kFieldAnySign, PitWZAmountRule, 0, index + 8},
                             {r + 2, 7, e.name, kFieldText},
                             {r + 3, 7, e.nip, kFieldNip},
                             {r + 4, 30, e.invoice, kFieldText, nullptr, 48}});
      for (int d = 0; d < 3; ++d) PlaceDate(context, r + 5 + d, 30, e.dates[d]);
    }
  }
}
