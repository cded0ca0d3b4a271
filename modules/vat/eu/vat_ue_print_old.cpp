// The VAT-UE printouts of the working years before 2017.
#include "modules/vat/eu/vat_ue_print_old.h"

#include <algorithm>
#include <string>

#include "common/decl/decl_options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_form.h"
#include "modules/vat/eu/eu_old_form.h"
#include "modules/vat/eu/vat_ue_rows.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

DbfField* V(const char* name) { return VatUeField(name); }
// A missing field gives an empty string instead of a null dereference.
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// The position in this array is shared: the same index picks a kind's attachment sheet, its name
// in kAttachmentNames, its entry in copies[] and its slot from kOldCopiesA. A new order here must
// be carried through all of them. Call-off-stock rows, kind 'M', are not listed, so these
// printouts leave them out.
constexpr char kKinds[] = {'S', 'Z', 'U'};
constexpr const char* kAttachmentNames[] = {"VAT-UE/A", "VAT-UE/B", "VAT-UE/C"};

// One generation of the VAT-UE form: its main sheet, its attachments (by
// kind: deliveries, acquisitions, services), the rows a copy of an
// attachment counts (text print, official form) and its heading's ways.
struct UeFamily {
  // The capacity of this sheet decides how many rows spill over into the attachments.
  EuOldSheet main;
  bool mainOnForm;  // the main form's dialog offers the print on the form
  EuOldSheet attachments[3];
  int attachmentCount;
  int perCopy, perCopyOnForm;
  // numberedOnForm keeps the row numbers when printing on the official form; without it only the
  // plain text print numbers the rows. documentBox asks for the reference of the sent file, which
  // PrintUe looks up from 2014 on.
  bool periodWord, regOnName, numberedOnForm, documentBox;
};

const UeFamily& Family2004() {
  // Only two attachments exist here, and the third sheet is an empty filler that attachmentCount 2
  // keeps the loops away from. As mainOnForm is false, the main dialog gets no form flag and the
  // main sheet is printed as text.
  static const UeFamily f{
      {VatResource<3030>, VatResource<3031>, 1, {{1, 'S', 33, 10, 33, 10}, {2, 'S', 8, 2, 8, 2}, {2, 'Z', 15, 9, 15, 9}}},
      false,
      {{VatResource<3032>, VatResource<3033>, 1, {{1, 'S', 21, 21, 21, 21}, {2, 'S', 8, 30, 8, 32}}},
       {VatResource<3034>, VatResource<3035>, 1, {{1, 'Z', 21, 21, 21, 21}, {2, 'Z', 8, 30, 8, 32}}},
       {}},
      2, 51, 51, true, false, false, false};
  return f;
}
const UeFamily& Family2010() {
  // Kind 'Z' has two blocks in the main sheet, one on each page, so its rows run on from the first
  // page to the second.
  static const UeFamily f{
      {VatResource<3036>, VatResource<3037>, 1,
       {{1, 'S', 35, 6, 35, 6}, {1, 'Z', 46, 2, 46, 2}, {2, 'Z', 8, 4, 8, 4}, {2, 'U', 17, 5, 17, 5}}},
      true,
      {{VatResource<3040>, VatResource<3041>, 1, {{1, 'S', 23, 21, 23, 21}, {2, 'S', 8, 31, 8, 32}}},
       {VatResource<3042>, VatResource<3043>, 1, {{1, 'Z', 23, 21, 23, 21}, {2, 'Z', 8, 31, 8, 32}}},
       {VatResource<3044>, VatResource<3045>, 1, {{1, 'U', 23, 21, 23, 21}, {2, 'U', 8, 31, 8, 32}}}},
      3, 52, 52, false, false, false, false};
  return f;
}
// From July 2013 (the third quarter): no address block, REGON on the name.
const UeFamily& Family2013() {
  // The attachment blocks and the rows per copy must agree: 21 + 31 makes the 52 of the text
  // print, and 40 + 62 makes the 102 of the official form.
  static const UeFamily f{
      {VatResource<3038>, VatResource<3039>, 1,
       {{1, 'S', 25, 12, 25, 20}, {1, 'Z', 42, 5, 46, 8}, {2, 'Z', 8, 7, 8, 12}, {2, 'U', 20, 12, 21, 20}}},
      true,
      {{VatResource<3046>, VatResource<3047>, 1, {{1, 'S', 21, 21, 21, 40}, {2, 'S', 8, 31, 8, 62}}},
       {VatResource<3048>, VatResource<3049>, 1, {{1, 'Z', 21, 21, 21, 40}, {2, 'Z', 8, 31, 8, 62}}},
       {VatResource<3050>, VatResource<3051>, 1, {{1, 'U', 21, 21, 21, 40}, {2, 'U', 8, 31, 8, 62}}}},
      3, 52, 102, false, true, true, true};
  return f;
}

// The correction forms: 2 lines a row (before and after the correction).
const EuOldSheet& Uek2010() {
  static const EuOldSheet s{VatResource<3052>, VatResource<3053>, 2,
                            {{1, 'S', 36, 4, 36, 4}, {2, 'Z', 8, 4, 8, 4}, {2, 'U', 21, 4, 21, 4}}};
  return s;
}
const EuOldSheet& Uek2013() {
  static const EuOldSheet s{VatResource<3054>, VatResource<3055>, 2,
                            {{1, 'S', 26, 6, 26, 6}, {1, 'Z', 43, 1, 43, 1}, {2, 'Z', 8, 5, 8, 5}, {2, 'U', 23, 6, 23, 6}}};
  return s;
}

// From the third quarter, or July, of 2013.
bool From2013Second(int period) {
  // Quarter 3 and month 7 both begin in July, so the period number has to be read by its kind:
  // period 3 of 2013 is true for a quarterly filer and false for a monthly one, for whom it is
  // March.
  const int year = EuYear();
  return year > 2013 || (year == 2013 && (VatUeQuarterly() ? period >= 3 : period >= 7));
}

// The columns of a row line: the number, country, VAT number, amount and
// the triangular mark.
struct RowColumns {
  int number, country, nip, amount, mark;
};
constexpr RowColumns kUeColumns{3, 11, 20, 68, 95};
// The correction form has its country and VAT number 16 columns further right (11 to 27, 20 to
// 36); the amount and the mark stay in place.
constexpr RowColumns kUekColumns{3, 27, 36, 68, 95};

// Reads the row the table stands on, so it may only be called inside ForVatUeRows. The field names
// are parameters so that the same code can print the reported values and the corrected ones.
std::vector<EuOldCell> Line(const RowColumns& c, char kind, const char* country, const char* nip,
                            const char* amount, const char* mark) {
  std::vector<EuOldCell> l{{c.country, Trimmed(V(country))},
                           {c.nip, QuickStr(Trimmed(V(nip)).c_str(), 20, 0)},
                           {c.amount, EuOldAmount(f4double(V(amount)))}};
  // Services have no triangular transactions, so their mark is not even looked at.
  if (kind != 'U' && f4char(V(mark)) == 'T') l.push_back({c.mark, "X"});
  return l;
}

// The rows of the period by kind: the return's, or the correction's
// corrected rows on two lines (the values before, when reported, and after).
EuOldRows RowsOf(int period, bool correction, bool numbered) {
  EuOldRows rows;
  for (char kind : kKinds) {
    // Indexing creates the list even when the kind has no rows. PrintUe relies on this, because
    // rows.at() throws for a missing kind.
    std::vector<EuOldRow>& list = rows[kind];
    ForVatUeRows(period, kind, [&] {
      EuOldRow row;
      if (!correction) {
        row.push_back(Line(kUeColumns, kind, "KOK", "NIP", "KWO", "TTR"));
      } else {
        if (f4char(V("KOR")) != 'T') return;
        // A corrected row takes two lines whatever it holds. When nothing was reported before, the
        // first line stays without values and the corrected ones still land on the second.
        row.resize(2);
        if (f4double(V("KWO")) > 0) row[0] = Line(kUekColumns, kind, "KOK", "NIP", "KWO", "TTR");
        row[1] = Line(kUekColumns, kind, "KKK", "KNI", "KKW", "KTT");
      }
      // The number is taken before the row is added, so the first row gets 1. It restarts for each
      // kind and, in a correction, counts the corrected rows only. It goes on the first line even
      // if that line has no values.
      if (numbered) row[0].push_back({3, PrintfQStr("%3i.", static_cast<int>(list.size()) + 1)});
      list.push_back(row);
    });
  }
  return rows;
}

PrintoutKey Key(int owner, int form, int period) {
  PrintoutKey key{};
  key.owner = owner;
  // Each printout reserves two neighbouring form numbers, the even one for months and the next for
  // quarters. The attachments therefore step by two: 4, 6 and 8 monthly, 5, 7 and 9 quarterly.
  key.form = form + (VatUeQuarterly() ? 1 : 0);
  key.period = period;
  key.year = EuYear();
  return key;
}

// Reads the options as they are now. The dialogs receive pointers to these flags, so a value
// needed after a dialog must be asked for again.
bool OnForm(int flag) { return DeclarationOptions.flag[flag] == 'T'; }

// Prints the main form and then the attachments. The number of attachment copies has to be known
// first, because the second page of the main form states it.
void PrintUe(const UeFamily& f, int period, const EuFilerData& filer) {
  if (LoadDeclarationOptions() < 0) return;
  DeclarationOptionsRecord& o = DeclarationOptions;
  const bool quarterly = VatUeQuarterly();
  const bool mainOnForm = f.mainOnForm && OnForm(kEuVatUeFormKey);
  const std::string document =
      f.documentBox && EuYear() >= 2014 ? SentExportReference(5, EuYear(), period, 0, 0) : "";
  // The rows of each kind beyond the main form, and the copies they take.
  int copies[3] = {0, 0, 0};
  auto countCopies = [&](bool attachmentOnForm, const EuOldRows& rows) {
    for (int i = 0; i < f.attachmentCount; ++i) {
      // Zero or negative when the main form holds all the rows. For example, 70 rows against a
      // capacity of 12 leave 58, which at 52 a copy need two copies.
      const int beyond = static_cast<int>(rows.at(kKinds[i]).size()) - f.main.Capacity(kKinds[i], mainOnForm);
      copies[i] = EuOldCopies(beyond, attachmentOnForm ? f.perCopyOnForm : f.perCopy);
    }
  };
  {
    const EuOldRows rows = RowsOf(period, false, !mainOnForm || f.numberedOnForm);
    countCopies(OnForm(kEuVatUeAttachmentFormKey), rows);
    int first = 1, last = 2;
    if (DeclPrintOptionsShort("VAT-UE", f.mainOnForm ? &o.flag[kEuVatUeFormKey] : nullptr, &first, &last, nullptr,
                              nullptr, nullptr, nullptr, nullptr, 2, f.mainOnForm ? 2 : 0, &o.flag[kEuZerosKey], 0)) {
      // The dialog may have switched between text and form, so the flag is read again and the rows
      // are collected anew with the numbering that fits the choice.
      const bool onForm = f.mainOnForm && OnForm(kEuVatUeFormKey);
      const EuOldRows shown = RowsOf(period, false, !onForm || f.numberedOnForm);
      RunEuPagePrint("VAT", EuOldTitle("VAT-UE", period, quarterly).c_str(), kEuOldWidth, kEuOldHeight,
                     Key(1, quarterly ? 14 : 30, period), first, last, [&](PrintJob* job) {
                       return ComposeEuOldCopies(job, f.main, onForm, shown, {}, 1, 1,
                                                 [&](EuFormPages& page, int number, int) {
                                                   if (number == 1) {
                                                     EuOldHeading(page, period, quarterly, f.periodWord, f.regOnName);
                                                     page.Slot(kOldDocument, document);
                                                     return;
                                                   }
                                                   EuOldSecondPage(page);
                                                   // Needs the slots for attachments A, B and C to
                                                   // follow one another in the order of kKinds.
                                                   for (int i = 0; i < f.attachmentCount; ++i)
                                                     page.Slot(kOldCopiesA + i, PrintfQStr("%i", copies[i]));
                                                   EuOldFiler(page, filer);
                                                 });
                     });
    }
  }
  for (int i = 0; i < f.attachmentCount; ++i) {
    if (copies[i] == 0) continue;
    // Options are loaded again before each dialog; a failure here ends the whole run, while a
    // refused dialog only moves on to the next attachment.
    if (LoadDeclarationOptions() < 0) return;
    int first = 1, last = copies[i];
    if (!DeclPrintOptionsShort(kAttachmentNames[i], &o.flag[kEuVatUeAttachmentFormKey], &first, &last, nullptr,
                               nullptr, nullptr, nullptr, nullptr, copies[i], copies[i], &o.flag[kEuZerosKey], 0))
      continue;
    const bool onForm = OnForm(kEuVatUeAttachmentFormKey);
    const EuOldSheet& sheet = f.attachments[i];
    const char kind = kKinds[i];
    const EuOldRows rows = RowsOf(period, false, !onForm || f.numberedOnForm);
    // last is settled before first, because first is then limited by it. With 3 copies and a
    // choice of 5 to 2, last becomes 3 and first becomes 3, so one copy is printed.
    last = std::min(std::max(last, first), copies[i]);
    first = std::min(std::max(first, 1), last);
    // The first chosen copy begins after the main form and the copies before it.
    const int start = f.main.Capacity(kind, mainOnForm) + (first - 1) * sheet.Capacity(kind, onForm);
    RunEuPagePrint("VAT", EuOldTitle(kAttachmentNames[i], period, quarterly).c_str(), kEuOldWidth, kEuOldHeight,
                   Key(7, 4 + 2 * i, period), 1, 100, [&](PrintJob* job) {
                     // Only the chosen copies are composed, so the page range passed above is
                     // simply wide, 1 to 100, and does no selecting.
                     return ComposeEuOldCopies(job, sheet, onForm, rows, {{kind, start}}, first, last,
                                               [&](EuFormPages& page, int number, int copy) {
                                                 if (number == 1) {
                                                   EuOldHeading(page, period, quarterly, f.periodWord && !onForm,
                                                                f.regOnName);
                                                   page.Slot(kOldCopy, PrintfQStr("%i", copy));
                                                 } else {
                                                   EuOldSecondPage(page);
                                                 }
                                               });
                   });
  }
}

}  // namespace

// The counts are not used; the rows are read again from the table, as the layout needs their
// contents.
void PrintVatUeForm2010(int period, const VatUeCounts&, const EuFilerData& filer) {
  PrintUe(From2013Second(period) ? Family2013() : Family2010(), period, filer);
}

void PrintVatUeForm2004(int period, const VatUeCounts&, const EuFilerData& filer) {
  PrintUe(Family2004(), period, filer);
}

void PrintVatUekForm2010(int period, const EuFilerData& filer) {
  if (LoadDeclarationOptions() < 0) return;
  DeclarationOptionsRecord& o = DeclarationOptions;
  const bool late = From2013Second(period);
  const bool quarterly = VatUeQuarterly();
  const EuOldSheet& sheet = late ? Uek2013() : Uek2010();
  const EuOldRows rows = RowsOf(period, true, true);
  int most = 0;
  // All kinds share each copy of this form, so the fullest kind alone decides the number of
  // copies.
  for (const auto& kind : rows) most = std::max(most, static_cast<int>(kind.second.size()));
  // The 6 and 4 must match the sheets: in Uek2013 'S' and 'U' have 6 rows and 'Z' has 1 + 5, in
  // Uek2010 each kind has 4. Nine supplies on the later form need two copies. A correction without
  // rows still gives one form.
  const int copies = std::max(1, EuOldCopies(most, late ? 6 : 4));
  int first = 1, last = copies;
  if (!DeclPrintOptionsShort("VAT-UEK", &o.flag[kEuVatUekFormKey], &first, &last, nullptr, nullptr, nullptr, nullptr,
                             nullptr, copies, copies, &o.flag[kEuZerosKey], 0))
    return;
  const bool onForm = OnForm(kEuVatUekFormKey);
  last = std::min(std::max(last, 1), copies);
  first = std::min(std::max(first, 1), last);
  const std::string document = EuYear() >= 2014 ? SentExportReference(6, EuYear(), period, 1, 0) : "";
  // Every copy up to the last chosen is composed; the chosen ones are shown.
  RunEuPagePrint("KVU", EuOldTitle("VAT-UEK", period, quarterly).c_str(), kEuOldWidth, kEuOldHeight,
                 Key(7, 10, period), 2 * first - 1, 2 * last, [&](PrintJob* job) {
                   // Composing from copy 1 keeps page numbers and copies in step at two pages a
                   // copy: copies 2 to 3 are shown as pages 3 to 6.
                   return ComposeEuOldCopies(job, sheet, onForm, rows, {}, 1, last,
                                             [&](EuFormPages& page, int number, int copy) {
                                               if (number == 1) {
                                                 EuOldHeading(page, period, quarterly, false, late);
                                                 page.Slot(kOldDocument, document);
                                                 page.Slot(kOldCopy, PrintfQStr("%i", copy));
                                                 page.Slot(kOldCopies, PrintfQStr("%i", copies));
                                                 return;
                                               }
                                               EuOldSecondPage(page);
                                               EuOldFiler(page, filer);
                                             });
                 });
}
