/*
 * Finds which published form edition serves an attachment kind in a working year.
 * FindAttachmentForm scans one table of year spans, and the record it returns carries both the
 * variant number and the function that defines the editor's pages. AttachmentVariant reads its
 * number through that search, while titles come from a separate list that does not depend on the
 * year. Within a kind the spans follow one another without gap or overlap, so a known kind has
 * exactly one record for every year from 0 to 9999. The tables are constant, so the lookups need
 * no preparation and no order of calls.
 */
#include "modules/tax/attachments/attachment_kinds.h"

#include "modules/tax/attachments/before2018/old_pito_pages.h"
#include "modules/tax/attachments/pages/business_pages.h"
#include "modules/tax/attachments/pages/claims_pages.h"
#include "modules/tax/attachments/pages/income_pages.h"
#include "modules/tax/attachments/pages/research_pages.h"
#include "modules/tax/attachments/pito/pito_pages.h"
#include "modules/tax/attachments/shares/share_pages.h"

namespace {

struct KindTitle {
  char kind;
  const char* title;
};

// Holds one entry for each code of AttachmentKind. A new kind needs a title here besides its
// records in kAttachmentForms, or AttachmentTitle gives "" for it.
constexpr KindTitle kTitles[] = {
    {kAttachmentPit28A, "PIT-28/A"}, {kAttachmentPit28B, "PIT-28/B"}, {kAttachmentPitB, "PIT/B"},
    {kAttachmentPitD, "PIT/D"},      {kAttachmentPitM, "PIT/M"},      {kAttachmentPitO, "PIT/O"},
    {kAttachmentPitUZ, "PIT/UZ"},    {kAttachmentPitBR, "PIT/BR"},    {kAttachmentPitWZR, "PIT/WZR"},
    {kAttachmentPitWZ, "PIT/WZ"},    {kAttachmentPitZG, "PIT/ZG"},
};

// Short names for the open ends, 0 and 9999. When a new edition is added, the record that ends in
// kLast must be closed at the year before, or it would go on matching first.
constexpr int16_t kFirst = kAttachmentFirstYear, kLast = kAttachmentLastYear;

}  // namespace

// Years before 2018 keep the oldest variant of each kind; years after the
// last published edition keep that edition (a later one the program does
// not know is not guessed).
const AttachmentForm kAttachmentForms[] = {
    {kAttachmentPit28A, kFirst, 2013, 14, DefinePit28APages2014},
    {kAttachmentPit28A, 2014, 2014, 15, DefinePit28APages2014},
    {kAttachmentPit28A, 2015, 2016, 16, DefinePit28APages},
    {kAttachmentPit28A, 2017, 2017, 17, DefinePit28APages},
    {kAttachmentPit28A, 2018, 2018, 18, DefinePit28APages},
    {kAttachmentPit28A, 2019, kLast, 17, DefinePit28APages},

    {kAttachmentPit28B, kFirst, 2013, 12, DefinePit28BPages2018},
    {kAttachmentPit28B, 2014, 2014, 13, DefinePit28BPages2018},
    {kAttachmentPit28B, 2015, 2017, 14, DefinePit28BPages2018},
    {kAttachmentPit28B, 2018, 2018, 15, DefinePit28BPages2018},
    {kAttachmentPit28B, 2019, 2020, 17, DefinePit28BPages2019},
    {kAttachmentPit28B, 2021, 2021, 18, DefinePit28BPages2021},
    {kAttachmentPit28B, 2022, 2022, 19, DefinePit28BPages2022},
    {kAttachmentPit28B, 2023, kLast, 20, DefinePit28BPages2022},

    {kAttachmentPitB, kFirst, 2013, 12, DefinePitBPages2018},
    {kAttachmentPitB, 2014, 2014, 13, DefinePitBPages2018},
    {kAttachmentPitB, 2015, 2016, 14, DefinePitBPages2018},
    {kAttachmentPitB, 2017, 2017, 15, DefinePitBPages2018},
    {kAttachmentPitB, 2018, 2018, 16, DefinePitBPages2018},
    {kAttachmentPitB, 2019, 2019, 17, DefinePitBPages2019},
    {kAttachmentPitB, 2020, 2020, 18, DefinePitBPages2019},
    {kAttachmentPitB, 2021, 2021, 19, DefinePitBPages2019},
    {kAttachmentPitB, 2022, 2022, 20, DefinePitBPages2022},
    {kAttachmentPitB, 2023, kLast, 21, DefinePitBPages2022},

    {kAttachmentPitD, kFirst, 2013, 23, DefinePitDPages},
    {kAttachmentPitD, 2014, 2014, 24, DefinePitDPages},
    {kAttachmentPitD, 2015, 2015, 25, DefinePitDPages},
    {kAttachmentPitD, 2016, 2017, 26, DefinePitDPages},
    {kAttachmentPitD, 2018, 2018, 27, DefinePitDPages},
    {kAttachmentPitD, 2019, 2020, 28, DefinePitDPages},
    {kAttachmentPitD, 2021, 2022, 30, DefinePitDPages},
    {kAttachmentPitD, 2023, kLast, 31, DefinePitDPages},

    {kAttachmentPitM, kFirst, 2013, 5, DefinePitMPages2014},
    {kAttachmentPitM, 2014, 2014, 6, DefinePitMPages2014},
    {kAttachmentPitM, 2015, 2020, 7, DefinePitMPages},
    {kAttachmentPitM, 2021, 2021, 8, DefinePitMPages},
    {kAttachmentPitM, 2022, 2022, 9, DefinePitMPages2022},
    {kAttachmentPitM, 2023, kLast, 10, DefinePitMPages2023},

    {kAttachmentPitO, kFirst, 2013, 19, DefinePitOPagesOld},
    {kAttachmentPitO, 2014, 2014, 20, DefinePitOPagesOld},
    {kAttachmentPitO, 2015, 2015, 21, DefinePitOPagesOld},
    {kAttachmentPitO, 2016, 2017, 22, DefinePitOPagesOld},
    {kAttachmentPitO, 2018, 2018, 23, DefinePitOPages2018},
    {kAttachmentPitO, 2019, 2019, 24, DefinePitOPages2019},
    {kAttachmentPitO, 2020, 2020, 25, DefinePitOPages2020},
    {kAttachmentPitO, 2021, 2021, 26, DefinePitOPages2020},
    {kAttachmentPitO, 2022, 2022, 27, DefinePitOPages2022},
    {kAttachmentPitO, 2023, 2023, 28, DefinePitOPages2023},
    {kAttachmentPitO, 2024, kLast, 29, DefinePitOPages2023},

    {kAttachmentPitUZ, kFirst, kLast, 0, DefinePitUZPages},

    {kAttachmentPitBR, kFirst, 2016, 1, DefinePitBRPages2016},
    {kAttachmentPitBR, 2017, 2017, 2, DefinePitBRPagesBefore2018},
    {kAttachmentPitBR, 2018, 2018, 3, DefinePitBRPages2018},
    {kAttachmentPitBR, 2019, 2020, 4, DefinePitBRPages2018},
    {kAttachmentPitBR, 2021, 2021, 5, DefinePitBRPages2018},
    {kAttachmentPitBR, 2022, 2022, 6, DefinePitBRPages2018},
    {kAttachmentPitBR, 2023, kLast, 7, DefinePitBRPages2023},

    {kAttachmentPitWZR, kFirst, 2020, 1, DefinePitWZPages},
    {kAttachmentPitWZR, 2021, 2022, 2, DefinePitWZPages2021},
    {kAttachmentPitWZR, 2023, kLast, 2, DefinePitWZPages},

    {kAttachmentPitWZ, kFirst, 2020, 1, DefinePitWZPages},
    {kAttachmentPitWZ, 2021, 2022, 2, DefinePitWZPages2021},
    {kAttachmentPitWZ, 2023, kLast, 2, DefinePitWZPages},

    {kAttachmentPitZG, kFirst, 2022, 7, DefinePitZGPages},
    {kAttachmentPitZG, 2023, kLast, 8, DefinePitZGPages2023},
};
// Computed beside the definition because the header declares the array without a size, so other
// units cannot use sizeof on it; the count follows added records by itself.
const int kAttachmentFormCount = sizeof kAttachmentForms / sizeof kAttachmentForms[0];

// The first match wins. Example: kAttachmentPitB in 2015 passes the spans up to 2013 and 2014 and
// stops at 2015 to 2016, variant 14. The result points into the constant table and is not to be
// freed.
const AttachmentForm* FindAttachmentForm(char kind, int year) {
  for (const AttachmentForm& form : kAttachmentForms)
    if (form.kind == kind && year >= form.firstYear && year <= form.lastYear) return &form;
  // Reached for a code that is no kind, and also for a known kind when the year is negative or
  // above 9999.
  return nullptr;
}

// Never returns null, so the result can be used as text without a test.
const char* AttachmentTitle(char kind) {
  for (const KindTitle& entry : kTitles)
    if (entry.kind == kind) return entry.title;
  return "";
}

// A result of 0 does not prove the code unknown, since PIT/UZ has variant 0 in every year; a null
// from FindAttachmentForm tells the two apart. Nor does the number alone choose the pages: variant
// 2 of PIT/WZ stands in two records with different page builders. Example: kAttachmentPitO gives
// 28 for 2023 and 29 for 2024 and later.
int AttachmentVariant(char kind, int year) {
  const AttachmentForm* form = FindAttachmentForm(kind, year);
  return form ? form->variant : 0;
}
