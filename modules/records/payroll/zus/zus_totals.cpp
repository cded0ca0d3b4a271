// The sums of a ZUS settlement (see zus_totals.h).
#include "modules/records/payroll/zus/zus_totals.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"

namespace {

// Adds up the current report into two sets of totals, one for the declaration and one for the
// printout, which place the same contributions differently. ComputeZusReportTotals walks the
// report's person rows; for each, AddRow sorts the contributions by title code and budget mark,
// and SumZusBenefitRows adds the row's benefit periods. Everything gathers in this one shared
// object, which ZusSums hands out for reading and changing. Nothing here clears it, so sums left
// from an earlier run are added to.
ZusReportSums g_sums{};

DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* Z(const char* name) { return BoundField(&ZusBreaksBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }
long Sl(const char* name) { return f4long(S(name)); }

bool Begins(const char* code, std::initializer_list<const char*> list) {
  // A null code matches nothing; otherwise the code need only begin with one of the entries, so
  // "051000" matches "0510".
  if (!code) return false;
  for (const char* c : list)
    if (std::strncmp(code, c, std::strlen(c)) == 0) return true;
  return false;
}

// The class of the current person row.
struct RowClass {
  bool budget, owner, other05, ordinary;
};
RowClass ClassOf() {
  char code[7];
  // Takes the first six characters of the field and ends them with a zero, since the field's text
  // runs on into the record.
  std::snprintf(code, sizeof code, "%.6s", f4ptr(S("KTU")));
  RowClass c{};
  c.budget = Sl("MWS") == 1;
  c.owner = IsOwnerTitleCode(code) != 0;
  const bool five = std::strncmp(code, "05", 2) == 0;
  // Exactly one of owner, other05 and ordinary holds, as all owner codes begin with 05: "051000"
  // is an owner, "051100" another 05 title, "011000" ordinary. The budget mark is independent of
  // these.
  c.other05 = five && !c.owner;
  c.ordinary = !five;
  return c;
}

void AddRow() {
  DraTotals& d = g_sums.dra;
  ZusPrintTotals& p = g_sums.print;
  const RowClass c = ClassOf();
  const bool cws = Sl("CWS") == 1;
  const double sickness = Sd("KCUP") + Sd("KCUU");
  if (!c.budget) {
    d.pensionInsured += Sd("KEUP") + Sd("KEUU");
    d.disabilityInsured += Sd("KRUP") + Sd("KRUU");
    d.pensionPayer += Sd("KEPP") + Sd("KEPU");
    d.disabilityPayer += Sd("KRPP") + Sd("KRPU");
    d.pensionOther += Sd("KEPW") + Sd("KEPM");
    d.disabilityOther += Sd("KRPW") + Sd("KRPM");
    d.healthSecondTitle += Sd("KSZW");
  } else {
    // In a budget row the payer's fields hold what the budget finances, so they go to the amounts
    // of other payers and the insured's share is not added to the declaration.
    d.pensionOther += Sd("KEPP");
    d.disabilityOther += Sd("KRPP");
  }
  // An owner's sickness contribution counts here unless the row is budget-financed and CWS is 1;
  // in that case KCPP goes to the owner's own amount below.
  if (c.ordinary || (c.owner && !(c.budget && cws))) d.sicknessInsured += sickness;
  if (c.other05) d.sicknessOther += sickness;
  if (c.budget && c.owner && cws) d.sicknessOwnerOwn += Sd("KCPP");
  // The three accident lines exclude one another: a non-owner's amount is the payer's, an owner's
  // is the owner's, and a budget-financed owner's is kept apart.
  if (!c.owner) d.accidentPayer += Sd("KWPP") + Sd("KWPU");
  if (c.owner && !c.budget) d.accidentOwner += Sd("KWPP") + Sd("KWPU");
  if (c.budget && c.owner) d.accidentOwnerOwn += Sd("KWPP");
  d.kwzTotal += Sd("KWZ");
  if (c.ordinary || c.owner) d.healthMain += Sd("KZUP") + Sd("KZUU");
  if (c.other05) d.healthOther += Sd("KZUP");
  // Funds are left out of the declaration for budget rows and for rows with FWS 1, while the
  // printout below adds them for every row.
  if (!c.budget && Sl("FWS") != 1) {
    d.labourFund += Sd("FPPP") + Sd("FPPU");
    d.guaranteeFund += Sd("FGPP") + Sd("FGPU");
  }
  d.bridgingFund += Sd("FEP");

  // The printout takes the insured's share from budget rows too, unlike the declaration above.
  p.pensionInsured += Sd("KEUP") + Sd("KEUU");
  p.disabilityInsured += Sd("KRUP") + Sd("KRUU");
  if (!c.budget) {
    p.pensionPayer += Sd("KEPP") + Sd("KEPU");
    p.disabilityPayer += Sd("KRPP") + Sd("KRPU");
    p.pensionBudget += Sd("KEPW") + Sd("KEPM");
    p.disabilityBudget += Sd("KRPW") + Sd("KRPM");
  } else {
    p.pensionBudget += Sd("KEPP");
    p.disabilityBudget += Sd("KRPP");
  }
  // Sickness goes either to the person or to the budget: a budget row with CWS 1 and KCPP 30.00
  // adds 30.00 to the budget and nothing to the person.
  if (!c.budget || !cws) p.sicknessPerson += sickness;
  if (c.budget && cws) p.sicknessBudget += Sd("KCPP");
  if (c.owner && !c.budget) p.accidentPerson += Sd("KWPP") + Sd("KWPU");
  if (!c.owner) p.accidentPayer += Sd("KWPP") + Sd("KWPU");
  if (c.budget && c.owner) p.accidentBudget += Sd("KWPP");
  p.allowances += Sd("ZAW");
  p.health += Sd("KZUP") + Sd("KZUU");
  p.labourFund += Sd("FPPP") + Sd("FPPU");
  p.guaranteeFund += Sd("FGPP") + Sd("FGPU");
  p.feeHealth += Sd("KZUP") + Sd("KZUU");
}

// The groups of the benefit codes; a code may stand in two.
struct GroupRow {
  ZusBenefitGroup group;
  std::initializer_list<const char*> codes;
  char mark;  // 'D' deducted, 'O' other (groups A, B, C), ' ' neither
};
// Codes 337 and 338 stand both among the maternity codes and in an accident group, so their amount
// and days are added to two groups.
const GroupRow kGroups[] = {
    {kBenefitSickness, {"313", "317"}, 'D'},
    {kBenefitRehabilitation, {"321", "323"}, 'D'},
    {kBenefitCare, {"312", "316"}, 'D'},
    {kBenefitMaternity, {"311", "315", "319", "320", "325", "326", "327", "328", "337", "338", "339", "340"}, 'D'},
    {kBenefit211, {"211"}, 'D'},
    {kBenefit212, {"212", "215"}, 'D'},
    {kBenefitAccidentSickness, {"331", "335"}, ' '},
    {kBenefitAccidentRehabilitation, {"332", "336"}, ' '},
    {kBenefitAccidentPayer, {"333", "337"}, ' '},
    {kBenefitAccidentFund, {"334", "338"}, ' '},
    {kBenefitGroupA, {"314", "318"}, 'O'},
    {kBenefitGroupB, {"322", "324"}, 'O'},
    {kBenefitGroupC, {"214", "216"}, 'O'},
};

}  // namespace

ZusReportSums& ZusSums() { return g_sums; }

int IsCoworkerTitleCode(const char* code) { return Begins(code, {"0511", "0521", "0531", "0542", "0545"}) ? 1 : 0; }
int IsOwnerTitleCode(const char* code) {
  return Begins(code, {"0510", "0512", "0520", "0530", "0540", "0543", "0544", "0550", "0560", "0570", "0572",
                       "0580", "0590", "0592"})
             ? 1
             : 0;
}
int IsNoWorkTimeTitleCode(const char* code) { return Begins(code, {"0120", "0121", "0122"}) ? 1 : 0; }

int SumZusBenefitRows() {
  DbfTable* t = ZusBreaksBinding.table;
  if (!t) return -1;
  // The periods are those of the current person row, which the caller must have positioned.
  const long rec = Sl("REC");
  d4tag_select(t, ZusBreaksBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5ld", rec);
  int rc = d4seek(t, key);
  if (rc < 0) return rc;
  for (; !d4eof(t) && f4long(Z("REC")) == rec; rc = d4skip(t, 1)) {
    if (rc < 0) return rc;
    if (d4deleted(t)) continue;
    char code[4];
    std::snprintf(code, sizeof code, "%.3s", f4ptr(Z("KOD")));
    const double amount = f4double(Z("KWO")), days = static_cast<double>(f4long(Z("ILZ")));
    // Marks are gathered over all groups and applied once after the loop, so a code that stands in
    // two groups, such as 337, enters the deducted total a single time.
    bool deducted = false, other = false;
    for (const GroupRow& g : kGroups)
      for (const char* c : g.codes)
        if (std::strcmp(code, c) == 0) {
          g_sums.benefits.amount[g.group] += amount;
          // Group C gathers amounts only, without days.
          if (g.group != kBenefitGroupC) g_sums.benefits.count[g.group] += days;
          deducted = deducted || g.mark == 'D';
          other = other || g.mark == 'O';
        }
    if (deducted) {
      g_sums.dra.sicknessBenefits += amount;
      g_sums.print.feeBenefits += amount;
    }
    if (other) g_sums.dra.accidentBenefits += amount;
  }
  return rc < 0 ? rc : 0;
}

int ComputeZusReportTotals() {
  DbfTable* s = ZusPersonContributionsBinding.table;
  if (!s || !ZusDeclarationsBinding.table) return -1;
  auto R = [](const char* name) { return f4double(BoundField(&ZusDeclarationsBinding, name)); };
  const long report = f4long(BoundField(&ZusDeclarationsBinding, "REC"));
  d4tag_select(s, ZusPersonContributionsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5ld", report);
  int rc = d4seek(s, key);
  if (rc < 0) return rc;
  // The surcharges belong to the declaration row and are added once, before the walk through the
  // persons.
  g_sums.print.surcharges += R("DUS") + R("DUZ") + R("DFP");
  for (; !d4eof(s) && Sl("REK") == report; rc = d4skip(s, 1)) {
    if (rc < 0) return rc;
    if (d4deleted(s)) continue;
    AddRow();
    // This moves only the table of periods, so the walk through the person rows goes on from where
    // it stood.
    const int b = SumZusBenefitRows();
    if (b < 0) return b;
  }
  return rc < 0 ? rc : 0;
}

std::string EmployeeNfzBranchCode() {
  const long person = Sl("KOD");
  const bool opened = !EmployeesBinding.table;
  if (opened && OpenEmployeesTable(0) != 0) return "";
  DbfTable* e = EmployeesBinding.table;
  std::string code;
  // The person number serves as the record number in the employees' table, so it is checked
  // against the table's size first. A number out of range or a failed move gives an empty code.
  if (e && person >= 1 && person <= d4reccount(e) && d4go(e, static_cast<int32_t>(person)) == 0)
    code.assign(f4ptr(BoundField(&EmployeesBinding, "KKC")), 3);
  // The code has been copied by now, so the table can be closed. A table that was open before
  // stays open, but its current record may have changed.
  if (opened && EmployeesBinding.table) {
    d4close(EmployeesBinding.table);
    EmployeesBinding.table = nullptr;
  }
  return code;
}
