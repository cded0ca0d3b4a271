// The older printed forms of the EU returns: copies of two-page sheets.
#include "modules/vat/eu/eu_old_form.h"

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_form.h"

namespace {

// Composes the older two-page sheets copy by copy and fills their slots with the taxpayer's, the
// filer's and the period's data. ComposeEuOldCopies walks the copies, the two pages and the blocks
// of each page, and a cursor per row kind runs on through all of them, so a copy continues where
// the one before it stopped. The caller's heading routine is called for each page ahead of its
// rows, and the heading helpers here write into the page it receives. Taxpayer fields are looked
// up by name; while the taxpayer's table is not open they read as empty text.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
std::string Trimmed(const char* s) { return QuickStr(s, -1, kQsTrimLeft | kQsTrimRight); }

}  // namespace

// Blocks of one kind add up over both pages: 10 rows on page 1 and 25 on page 2 give 35. A kind
// without a block gives 0, which EuOldCopies answers with 0 copies.
int EuOldSheet::Capacity(char kind, bool onForm) const {
  int n = 0;
  for (const EuOldBlock& b : blocks)
    if (b.kind == kind) n += onForm ? b.formRows : b.rows;
  return n;
}

// `start` is a copy, so the caller's map stays as it was. It must already point past the rows of
// the copies before `firstCopy`, because the loop does not work that out from the copy number.
int ComposeEuOldCopies(PrintJob* job, const EuOldSheet& sheet, bool onForm, const EuOldRows& rows,
                       std::map<char, int> start, int firstCopy, int lastCopy,
                       const std::function<void(EuFormPages& page, int pageNumber, int copy)>& heading) {
  EuFormPages page(job, sheet.templ, sheet.slots, kOldSlotCount, kEuOldWidth, kEuOldHeight);
  if (!page.Ready()) return -1;
  for (int copy = firstCopy; copy <= lastCopy; ++copy) {
    for (int number = 1; number <= 2; ++number) {
      if (!onForm) page.CopyRun(1 + (number - 1) * kEuOldHeight, number * kEuOldHeight, 1);
      heading(page, number, copy);
      for (const EuOldBlock& b : sheet.blocks) {
        if (b.page != number) continue;
        const auto kind = rows.find(b.kind);
        // A reference into the map, so the advance outlives the block; a kind missing from `start`
        // begins at row 0. With 10 rows a copy, the second copy prints rows 10 to 19.
        int& next = start[b.kind];
        const int capacity = onForm ? b.formRows : b.rows;
        const int first = onForm ? b.formLine : b.line;
        for (int i = 0; i < capacity; ++i, ++next) {
          if (kind == rows.end() || next >= static_cast<int>(kind->second.size())) continue;
          const EuOldRow& row = kind->second[static_cast<std::size_t>(next)];
          // Lines of a row beyond `step` are dropped; they would land on the lines of the next
          // row.
          for (std::size_t k = 0; k < row.size() && static_cast<int>(k) < sheet.step; ++k)
            for (const EuOldCell& c : row[k]) page.Put(first + i * sheet.step + static_cast<int>(k), c.col, c.text);
        }
      }
      // The official form carries its own page numbers.
      page.End(number == 2 && !onForm ? kOldPage : 0);
    }
  }
  return page.Failed() ? -1 : page.Written();
}

void EuOldHeading(EuFormPages& page, int period, bool quarterly, bool periodWord, bool regOnName) {
  const bool person = Taxpayer("FIZF") && f4char(Taxpayer("FIZF")) == 'T';
  page.Slot(kOldNip, Taxpayer("NIP") ? NipDigits(Taxpayer("NIP")) : "");
  if (periodWord) {
    // The label line for a quarter or a month, kept after both pages.
    page.Copy(2 * kEuOldHeight + (quarterly ? 1 : 2), kOldPeriodLabelLine);
    page.Slot(kOldMonth, PrintfQStr("%02i", period));
  } else {
    page.Slot(quarterly ? kOldQuarter : kOldMonth, PrintfQStr("%02i", period));
  }
  page.Slot(kOldYear, PrintfQStr("%4i", EuYear()));
  page.Slot(person ? kOldPerson : kOldLegalPerson, "X");
  page.Slot(kOldOffice, Trimmed(Taxpayer("UNAV")));
  if (person) {
    const std::string born = Taxpayer("DATF") ? EuDayFirst(f4ptr(Taxpayer("DATF"))) : std::string();
    page.Slot(kOldName, TrimStringsToQStr_(Trimmed(Taxpayer("NAZF")).c_str(), Trimmed(Taxpayer("IM1F")).c_str(),
                                           born.c_str(), nullptr));
  } else {
    page.Slot(kOldName, Trimmed(Taxpayer("NA1")));
    page.Slot(kOldName, Trimmed(Taxpayer("NA2")), 1);
    if (regOnName) page.Slot(kOldName, Trimmed(Taxpayer("REG")), 2);
  }
  page.Slot(kOldIdent, Trimmed(Taxpayer(person ? "NRPF" : "REG")));
  // The address block: the seat, or a natural person's residence.
  const char* suffix = person ? "F" : "";
  // A natural person's address fields carry an F at the end: "ULI" is read from ULIF, while other
  // taxpayers use ULI itself.
  auto field = [&](const char* name) { return Trimmed(Taxpayer((std::string(name) + suffix).c_str())); };
  const std::string country = field("KRA");
  page.Slot(kOldCountry, country.empty() ? std::string("POLSKA") : country);
  static const struct {
    int slot;
    const char* name;
  } kAddress[] = {{kOldProvince, "WOJ"}, {kOldCounty, "POW"}, {kOldCommune, "GMI"}, {kOldStreet, "ULI"},
                  {kOldHouse, "NRD"},    {kOldFlat, "NRM"},   {kOldTown, "MIA"},    {kOldPostcode, "KOD"},
                  {kOldPost, "POC"}};
  for (const auto& a : kAddress) page.Slot(a.slot, field(a.name));
}

void EuOldSecondPage(EuFormPages& page) { page.Slot(kOldNip2, Taxpayer("NIP") ? NipDigits(Taxpayer("NIP")) : ""); }

void EuOldFiler(EuFormPages& page, const EuFilerData& filer) {
  page.Slot(kOldFirstName, Trimmed(filer.firstName));
  page.Slot(kOldSurname, Trimmed(filer.surname));
  page.Slot(kOldPhone, Trimmed(filer.phone));
  page.Slot(kOldDate, EuDayFirst(filer.date));
}

std::string EuOldTitle(const char* name, int period, bool quarterly) {
  return PrintfQStr("%s za %2d %s roku %4d", name, period, quarterly ? "kwartał"_cp : "miesiąc"_cp, EuYear());
}

std::string EuOldAmount(double amount) {
  // Rounded before the test, so 0.40 prints as nine blanks and not as a 0.
  const double whole = ROUND(amount, 0);
  return whole == 0 ? std::string(9, ' ') : std::string(PrintfQStr("%9.0f", whole));
}

// 21 rows at 10 a copy give (21 + 9) / 10 = 3; the test for 0 also keeps the division from a zero
// `perCopy`.
int EuOldCopies(int rows, int perCopy) { return rows <= 0 || perCopy <= 0 ? 0 : (rows + perCopy - 1) / perCopy; }
