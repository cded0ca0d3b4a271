/*
 * Sums contributions from the monthly ZUS records by finding a partner's last declaration of a
 * month and then the co-worker records that share its number. The functions all work on the one
 * table in the binding, and the seeks move its current record. Those that need another year or the
 * working year open it there through a scoped object, append a missing declaration where the
 * previous month is wanted, and pass the reading on to the per-month functions.
 */
#include "modules/tax/zus/zus_advances.h"

#include "common/decl/entry_helpers.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/zus_browse.h"
#include "platform/keys.h"

namespace {

constexpr int kHealthFrom2022Year = 2022;
constexpr int kLastMonthBeforeJune = 5;

// Fetched from the binding at each call, so the code follows whichever year is open there at that
// moment.
DbfTable* T() { return OwnerZusContributionsBinding.table; }
long L(const char* name) { return ZusNumber(name); }
double A(const char* name) { return ZusAmount(name); }

// Q5ZUWS of a year opened on the binding for a while.
class ZusOfYear : public BorrowedBinding {
 public:
  ZusOfYear(int year, int mode)
      : BorrowedBinding(&OwnerZusContributionsBinding,
                        [year, mode] { return OpenOwnerZusContributionsTable(year, mode); }) {}
};

// The month's declaration appended for the partner the partners table
// stands on, when it has none.
void EnsureDeclaration(int year, int month, long partner) {
  if (SeekLastZusDeclaration(month, partner)) return;
  AddZusMonth(0, year, month);
}

}  // namespace

bool SeekLastZusDeclaration(int month, long partner) {
  DbfTable* t = T();
  if (!t || SeekZusByMonthKod(month, partner) != 0) return false;
  int32_t last = 0;
  // Relies on the partner's records of the month being adjacent in the seek's order. With records
  // 10, 12 and a deleted 15, `last` ends as 12.
  while (!d4eof(t) && L("MIE") == month && L("KOD") == partner) {
    if (!d4deleted(t)) last = d4recno(t);
    if (d4skip(t, 1) != 0) break;
  }
  // The walk has left the table past the match, so it goes back; 0 means that there were only
  // deleted records.
  return last > 0 && d4go(t, last) == 0;
}

int ZusOfMonth(int month, long partner, double* social, double* fp, double* other, double* health) {
  DbfTable* t = T();
  if (!t) return -1;
  bool found = false;
  // Used when the partner has no declaration: co-workers are then looked for under number 1.
  long number = 1;
  if (SeekLastZusDeclaration(month, partner)) {
    found = true;
    // Read before the co-worker seek below moves the table off this record.
    number = L("NUM");
    *social += A("NAL") + A("DUS");
    *fp += A("KZ2") + A("DFF");
    *other += A("SES") + A("SUC");
    *health += A("NSP");
  }
  if (SeekZusByMonthRgaNum(month, partner, static_cast<int>(number)) == 0) {
    while (!d4eof(t) && L("MIE") == month && L("RGA") == partner && L("NUM") == number) {
      if (!d4deleted(t)) {
        found = true;
        // With partner NAL 800 and co-worker NAL 500, *social grows by 1300 for 'T', otherwise by
        // 800.
        if (TaxOptions.coWorkersSocialToPartner == 'T') {
          *social += A("NAL") + A("DUS");
          *fp += A("KZ2") + A("DFF");
          *other += A("SES") + A("SUC");
        }
        *health += A("NSP");
      }
      if (d4skip(t, 1) != 0) break;
    }
  }
  return found ? 0 : -1;
}

int ZusOfPreviousMonth(int year, int month, long partner, char, double* social, double* fp, double* other,
                       double* health) {
  *social = *fp = *other = *health = 0;
  {
    // The inner block ends this borrowing before the table to be read is opened.
    ZusOfYear working(year, 0);
    if (working.opened()) EnsureDeclaration(year, month, partner);
  }
  const int readYear = month == 1 ? year - 1 : year;
  // January 2024 reads month 12 of 2023.
  const int readMonth = month == 1 ? 12 : month - 1;
  // A year before the working one is not made for this.
  ZusOfYear table(readYear, readYear == year ? 0 : kOpenNoCreate);
  if (!table.opened()) return 0;
  EnsureDeclaration(readYear, readMonth, partner);
  return ZusOfMonth(readMonth, partner, social, fp, other, health);
}

int HealthPaidOfMonth(int month, long partner, double* total) {
  DbfTable* t = T();
  if (!t || !SeekLastZusDeclaration(month, partner)) return 0;
  const long number = L("NUM");
  *total += A("NSP");
  // A single test, not a walk: one co-worker record at most is added.
  if (SeekZusByMonthRgaNum(month, partner, static_cast<int>(number)) == 0 && !d4eof(t) && L("MIE") == month &&
      L("RGA") == partner && L("NUM") == number)
    *total += A("NSP");
  return 0;
}

int HealthPaidJanuaryToMay2022(long partner, double* total) {
  *total = 0;
  if (Pytanie("Czy uwzględnić składkę za grudzień 2021?"_cp) != kKeyEsc) {
    ZusOfYear december(kHealthFrom2022Year - 1, kOpenNoCreate);
    if (december.opened()) HealthPaidOfMonth(12, partner, total);
  }
  // Opened after the December table's scope has ended. Months without a declaration add nothing,
  // and none is appended here.
  ZusOfYear working(EnvCurrent()->workingYear, 0);
  if (working.opened())
    for (int month = 1; month <= kLastMonthBeforeJune; ++month) HealthPaidOfMonth(month, partner, total);
  return 0;
}
