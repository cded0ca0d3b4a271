/*
 * Copies the health figures an income-tax advance computed into a partner's last declaration of a
 * month. WriteHealthIntoZus borrows the table's binding, seeks the declaration, chooses zeros or
 * the entry's figures by title code and insurance flag, recomputes the total and writes the
 * record. The partners table must stand on the partner beforehand, as the code and flag are read
 * from there.
 */
#include "modules/tax/zus/health_into_zus.h"

#include <cstring>

#include "common/decl/entry_helpers.h"
#include "common/tables/borrowed_binding.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/zus_record.h"
#include "modules/tax/zus/zus_advances.h"
#include "modules/tax/zus/zus_browse.h"

namespace {

DbfTable* T() { return OwnerZusContributionsBinding.table; }

bool TitleCodeIs(const char* first, const char* second) {
  DbfField* ktu = PartnerField("KTU");
  if (!ktu || f4len(ktu) < 4) return false;
  return std::strncmp(f4ptr(ktu), first, 4) == 0 || std::strncmp(f4ptr(ktu), second, 4) == 0;
}

void Set(const char* name, double value) {
  if (DbfField* f = ZusField(name)) f4assign_double(f, value);
}

}  // namespace

int WriteHealthIntoZus(const ZusHealthEntry* e) {
  const int year = EnvCurrent()->workingYear;
  BorrowedBinding zus(&OwnerZusContributionsBinding, [year] { return OpenOwnerZusContributionsTable(year, 0); });
  if (!zus.opened()) return -1;
  if (!SeekLastZusDeclaration(e->month, e->partnerCode)) return 1;
  DbfTable* t = T();
  if (TitleCodeIs("0544", "0545") || PartnerFlag("UZD") == 'N') {
    // POT and SWC keep what they held; the total RAZ is still recomputed below.
    for (const char* name : {"PZD", "WZD", "NSP", "KZ1"}) Set(name, 0);
  } else {
    if (e->askCorrection && e->askCorrection(e) == 1) {
      const int record = AddZusMonth(0, year, e->month);
      if (record > 0 && record != 27) d4go(t, record);
    }
    const double contribution = TitleCodeIs("0580", "0581") ? 0 : e->contribution;
    if (DbfField* pot = ZusField("POT")) f4assign_char(pot, e->pot);
    Set("PZD", e->base);
    Set("WZD", e->base);
    Set("NSP", contribution);
    Set("KZ1", contribution);
    Set("SWC", e->income);
    // Runs before RAZ is summed, so a PLA, KZ1 or KZ2 changed by the callback is included in the
    // total.
    if (e->extra) e->extra(e);
  }
  // The declaration's total follows its contributions.
  Set("RAZ", ZusAmount("PLA") + ZusAmount("KZ1") + ZusAmount("KZ2"));
  return write_and_unlock(t) == 0 ? 0 : -1;
}
