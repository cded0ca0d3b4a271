// The owners' own monthly ZUS records (Q5ZUWS) and their periods (Q5WSSK)
// joined into the employees' settlement as person rows of their own (see
// zus_settlement.h).
#include "modules/records/payroll/zus/zus_owners.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/formatters.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_workspace.h"

namespace {

// Adds the owners' records of the settlement month to the employees' settlement: each becomes a
// row of the person contributions table, and its periods become break rows under the same new
// number. The join opens the two source tables if needed, filters the records, and calls one
// helper for the row and one for the periods. Both helpers raise flags in the shared workspace,
// which are cleared for each record and decide whether the owner counts as insured. The two target
// tables must already be open.
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* O(const char* name) { return BoundField(&OwnerZusContributionsBinding, name); }
DbfField* K(const char* name) { return BoundField(&PartnerContributionItemsBinding, name); }
double Od(const char* name) { return f4double(O(name)); }
long Ol(const char* name) { return f4long(O(name)); }
std::string Text(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
void Num(const char* to, double v) { f4assign_double(S(to), ROUND(v, 2)); }
// The first name is the field of the person row, the second that of the owner's record.
void Copy(const char* to, const char* from) { f4assign(S(to), Text(O(from)).c_str()); }

// The owner's identifier by its kind: PESEL, the NIP, else the identity
// document, as every file writes an identifier.
std::string OwnerIdentifier() {
  // A kind other than P or N, blank included, falls to the document number.
  const char kind = f4ptr(O("TID"))[0];
  return NipDigits(O(kind == 'P' ? "PES" : kind == 'N' ? "NIP" : "NUD"));
}

int AppendOwnerRow(long* rec) {
  DbfTable* t = ZusPersonContributionsBinding.table;
  ZusReportWorkspace& w = ZusWorkspace();
  *rec = NextRunningNumber(t, S("REC"));
  if (*rec < 1) return -1;
  d4changed(t, 0);
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  Copy("NAZ", "NAZ");
  Copy("IMI", "IMI");
  f4assign_long(S("KOD"), Ol("KOD"));
  Copy("TID", "TID");
  f4assign(S("NID"), OwnerIdentifier().c_str());
  Copy("KTU", "KTU");
  const bool budget = Ol("ILR") == 1, sicknessBudget = Ol("ILP") == 1, noFunds = Ol("ILI") == 1;
  f4assign_long(S("MWS"), budget ? 1 : 0);
  f4assign_long(S("CWS"), sicknessBudget ? 1 : 0);
  f4assign_long(S("FWS"), noFunds ? 1 : 0);
  Copy("KTW", "KTW");
  Copy("PMA", "PMA");
  Num("PERP", Od("WER"));
  // WWY stands in only when WCH is 0.
  Num("PCWP", Od("WCH") != 0 ? Od("WCH") : Od("WWY"));
  Num("PSZP", Od("WZD"));
  // With ILR 1 the amounts of KEU, KRU and KWU move to KEPP, KRPP and KWPP. Otherwise KEU and KRU
  // keep fields of their own, while KCP joins KCU and KWU joins KWP.
  if (budget) {
    Num("KEPP", Od("KEU"));
    Num("KRPP", Od("KRU"));
    Num("KWPP", Od("KWU"));
    Num(sicknessBudget ? "KCPP" : "KCUP", Od("KCU"));
    Num("FPPP", noFunds ? 0 : Od("SFP"));
    Num("FGPP", noFunds ? 0 : Od("SFG"));
  } else {
    Num("KEUP", Od("KEU"));
    Num("KRUP", Od("KRU"));
    Num("KCUP", Od("KCU") + Od("KCP"));
    Num("KEPP", Od("KEP"));
    Num("KRPP", Od("KRP"));
    Num("KWPP", Od("KWP") + Od("KWU"));
    Num("FPPP", Od("SFP"));
    Num("FGPP", Od("SFG"));
  }
  Num("KZUP", Od("NSP"));
  Num("KOSP", Od("NSP"));
  auto v = [](const char* n) { return f4double(S(n)); };
  // Reads back the rounded fields just written, so it must follow the branch above. Fields the
  // branch left blank count as 0: with ILR 1 a KEU of 100 stands in KEPP only and is summed once.
  // KOSP repeats KZUP and stays out of the sum.
  const double all = v("KEUP") + v("KRUP") + v("KCUP") + v("KZUP") + v("KEPP") + v("KRPP") + v("KWPP");
  Num("KWSP", all);
  Num("ZAW", 0);
  Copy("RZT", "RZT");
  const std::string code = Text(O("KTU"));
  // Before 2022 RZT 'T' chooses RZA, and otherwise a positive sum chooses RCA. From 2022 only RCA
  // is raised here, and the RZT copied above is overwritten with 'N'. An owner with ILR 0, a sum
  // of 0 and another title raises no flag.
  if (EnvCurrent()->workingYear < 2022) {
    if (Text(O("RZT")) == "T") {
      w.rza = w.onRza = true;
    } else if (all > 0) {
      w.rca = w.onRca = true;
    }
  } else if (budget || all > 0 || code.compare(0, 4, "0580") == 0 || code.compare(0, 4, "0581") == 0) {
    f4assign(S("RZT"), "N");
    w.rca = w.onRca = true;
  }
  Copy("TZD", "POT");
  Copy("PPR", "ZPC");
  Num("DPM", Od("SWC"));
  Num("PRP", Od("NSK"));
  f4assign_long(S("ZFO"), Ol("ZFO"));
  for (const char* name : {"FORP", "FORL", "FORR"}) Copy(name, name);
  for (const char* name : {"PRZP", "RPWP", "RSKP", "SSKP", "ZAPP", "ZWRP", "PRZL", "RPWL", "RSKL", "SSKL", "ZAPL",
                           "ZWRL", "PRZR", "RPWR", "RSKR", "SSKR", "ZAPR", "ZWRR"})
    Num(name, Od(name));
  // The caller gets this same number back and writes it into the periods, which ties them to the
  // row.
  f4assign_long(S("REC"), *rec);
  f4assign_long(S("REK"), w.reportRecord);
  set_pass_inf(0, S("INF"));
  return d4append(t) == 0 ? 0 : -1;
}

int CopyOwnerPeriods(long owner, long rec) {
  DbfTable* k = PartnerContributionItemsBinding.table;
  DbfTable* b = ZusBreaksBinding.table;
  ZusReportWorkspace& w = ZusWorkspace();
  d4tag_select(k, PartnerContributionItemsBinding.tags[0]);
  char key[8];
  // The number is right-aligned to five places for the character key: owner 42 is sought as three
  // blanks and "42".
  std::snprintf(key, sizeof key, "%5ld", owner);
  int rc = d4seek(k, key);
  // Only negative codes are errors. When nothing is found, the loop condition fails at once and
  // the owner simply has no periods.
  if (rc < 0) return rc;
  // Relies on the selected tag keeping the items of one owner together, as the loop ends at the
  // first other REK.
  for (; !d4eof(k) && f4long(K("REK")) == owner; rc = d4skip(k, 1)) {
    if (rc < 0) return rc;
    if (d4deleted(k)) continue;
    if (d4append_start(b, 0) != 0) return -1;
    d4blank(b);
    f4assign(BoundField(&ZusBreaksBinding, "KTU"), Text(K("KTU")).c_str());
    f4assign(BoundField(&ZusBreaksBinding, "KOD"), Text(K("KZU")).c_str());
    f4assign(BoundField(&ZusBreaksBinding, "DOD"), std::string(f4ptr(K("DOD")), 8).c_str());
    f4assign(BoundField(&ZusBreaksBinding, "DDO"), std::string(f4ptr(K("DDO")), 8).c_str());
    f4assign(BoundField(&ZusBreaksBinding, "KCH"), Text(K("KCH")).c_str());
    f4assign_double(BoundField(&ZusBreaksBinding, "KWO"), f4double(K("KWO")));
    f4assign_long(BoundField(&ZusBreaksBinding, "REC"), rec);
    if (d4append(b) != 0) return -1;
    // Raised only after a period is really stored, so an owner whose items are all deleted does
    // not get RSA.
    w.rsa = w.onRsa = true;
  }
  // Positive codes, such as the one at the end of the table, become 0, because the caller takes
  // any other value as a failure.
  return rc < 0 ? rc : 0;
}

}  // namespace

int JoinOwnerContributions() {
  ZusReportWorkspace& w = ZusWorkspace();
  // Remembers which tables were closed on entry. Only those are closed again at the end, and a
  // table the caller had open stays open, though its position has moved.
  const bool openedOwners = !OwnerZusContributionsBinding.table, openedItems = !PartnerContributionItemsBinding.table;
  if (openedOwners && OpenOwnerZusContributionsTable(EnvCurrent()->workingYear, 0) != 0) return -1;
  if (openedItems && OpenPartnerContributionItemsTable(0) != 0) {
    if (openedOwners && OwnerZusContributionsBinding.table) d4close(OwnerZusContributionsBinding.table);
    // The pointer must be cleared as well, since a null table is what marks it as closed on the
    // next call.
    if (openedOwners) OwnerZusContributionsBinding.table = nullptr;
    return -1;
  }
  DbfTable* o = OwnerZusContributionsBinding.table;
  int result = 0;
  int rc = SeekZusByMonthNum(w.month, 1);
  if (rc < 0) result = rc;
  for (; result == 0 && !d4eof(o); rc = d4skip(o, 1)) {
    if (rc < 0) {
      result = rc;
      break;
    }
    if (d4deleted(o)) continue;
    // Cleared for each record, so that the flags of the owner before do not count this one as
    // insured.
    w.onRca = w.onRsa = w.onRza = false;
    // A record that does not fit is passed over and does not end the loop, so the reading goes on
    // to the end of the table.
    if (Ol("MIE") != w.month || Ol("NUM") != 1 || Text(O("ROP")) != "T") continue;
    long rec = 0;
    const int32_t at = d4recno(o);
    if (AppendOwnerRow(&rec) != 0) {
      result = -1;
      break;
    }
    ++w.ownerRows;
    // The owner's own REC finds the items, while rec is the number of the new person row they are
    // written under.
    if ((rc = CopyOwnerPeriods(Ol("REC"), rec)) != 0) {
      result = rc;
      break;
    }
    // Returns to the owner just handled, so that the next skip goes on from there wherever the
    // calls above left the table.
    d4go(o, at);
    // An owner with a row but no flag is counted in ownerRows only.
    if (w.onRca || w.onRsa || w.onRza) ++w.insured;
  }
  // Errors in the loop break out with a result instead of returning, so the tables opened here are
  // closed in that case too. Rows already appended stay.
  if (openedItems && PartnerContributionItemsBinding.table) {
    d4close(PartnerContributionItemsBinding.table);
    PartnerContributionItemsBinding.table = nullptr;
  }
  if (openedOwners && OwnerZusContributionsBinding.table) {
    d4close(OwnerZusContributionsBinding.table);
    OwnerZusContributionsBinding.table = nullptr;
  }
  return result;
}
