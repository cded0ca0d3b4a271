// The payroll's KEDU file (see zus_kedu.h).
#include "modules/records/declarations/zus/zus_kedu.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/decl/payroll_params.h"
#include "common/decl/rep_writers.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "common/zus/kedu_frame.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_totals.h"

namespace {

// Text() applies these flags, so title codes are compared trimmed and in upper case, and names
// shown in the warnings come out in upper case too.
constexpr unsigned kText = kQsTrimLeft | kQsTrimRight | kQsUpper;
// Some rules below test for this year alone, others for this year and every later one, so the
// comparison matters at each use.
constexpr int kHealthReformYear = 2022;
constexpr int kAnnualHealthMonth = 4;
// An index into PayrollParams.value; the entry there is used as a percentage.
constexpr int kBenefitFeeParam = 57;

int Year() { return EnvCurrent()->workingYear; }
// R, S, B and P return fields of the row their table stands on at the moment of the call. Moving a
// table therefore changes what every later read yields.
DbfField* R(const char* name) { return BoundField(&ZusDeclarationsBinding, name); }
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* B(const char* name) { return BoundField(&ZusBreaksBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
// A null field counts as 0 here and as blank text or a space in the helpers below, so callers need
// no check of their own.
double Sd(const char* name) { return S(name) ? f4double(S(name)) : 0; }
long Sl(const char* name) { return S(name) ? f4long(S(name)) : 0; }
long Rl(const char* name) { return R(name) ? f4long(R(name)) : 0; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kText)) : std::string(); }
std::string St(const char* name) { return Text(S(name)); }
// Takes the first raw byte, with no trimming or change of case, so 'T' and 't' are different
// answers.
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
bool Begins(const std::string& code, const char* prefix) { return code.compare(0, std::strlen(prefix), prefix) == 0; }
std::string Cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The RSA benefits total: zeroed by the ZUSDRA, summed by the ZUSRSA.
double g_rsaBenefits = 0;

// The rows of a table whose first tag begins with the number `value` in
// five characters (its field `field`), in the tag's order; a negative
// engine status, else 0.
int RowsOf(TableBinding* b, const char* field, long value, std::vector<int32_t>* rows) {
  // The record numbers are collected before anyone works on the rows, so the caller may move the
  // table afterwards without losing its place.
  DbfTable* t = b->table;
  if (!t) return -1;
  d4tag_select(t, b->tags[0]);
  char key[8];
  // The number is right-aligned to match the tag: 42 is sought as three spaces and "42".
  std::snprintf(key, sizeof key, "%5ld", value);
  int rc = d4seek(t, key);
  if (rc < 0) return rc;
  // A seek that finds nothing gives a positive status and stands on a later row or at the end. The
  // field comparison then ends the loop at once, leaving the list empty and the result 0.
  for (; !d4eof(t) && f4long(BoundField(b, field)) == value; rc = d4skip(t, 1)) {
    if (rc < 0) return rc;
    if (!d4deleted(t)) rows->push_back(d4recno(t));
  }
  return rc < 0 ? rc : 0;
}

// The person rows of the current report (REK = its REC).
int ReportPersons(std::vector<int32_t>* rows) {
  if (!ZusDeclarationsBinding.table) return -1;
  return RowsOf(&ZusPersonContributionsBinding, "REK", Rl("REC"), rows);
}

// The break rows of the current person row (REC = its REC), in KOD order.
int PersonBreaks(std::vector<int32_t>* rows) { return RowsOf(&ZusBreaksBinding, "REC", Sl("REC"), rows); }

// Walks the report's persons with `write` on each (the row current); the
// first negative status ends the walk.
template <class Write>
int EachPerson(Write write) {
  // Any nonzero status from `write` ends the walk, not only a negative one, and is returned
  // unchanged. BudgetTitlesGiven relies on this by returning 1 at its first hit.
  std::vector<int32_t> rows;
  int rc = ReportPersons(&rows);
  if (rc != 0) return rc;
  DbfTable* t = ZusPersonContributionsBinding.table;
  for (int32_t row : rows) {
    rc = d4go(t, row);
    // A positive status of d4go becomes -1, so a positive result of the walk can come only from
    // `write`.
    if (rc != 0) return rc < 0 ? rc : -1;
    rc = write();
    if (rc != 0) return rc;
  }
  return 0;
}

// Leaves the document element open; the caller closes it with the same tag string.
void DocumentStart(const std::string& tag, int month, int number) {
  XmlElement(1, kXmlOpenTag, tag.c_str());
  WriteZusPeriodBlock(month, number);
  WriteKeduPayerBlock();
}

// A persons' document: blocks I and II, the persons' blocks, the date
// block (closed also after a failed walk); the walk's status.
template <class Persons>
int PersonsDocument(const char* name, int month, int number, int id, const char* dateBlock, Persons persons) {
  const std::string open = KeduDocumentTag(name, id);
  DocumentStart(open, month, number);
  const int rc = persons();
  KeduDateBlock(dateBlock, R("DWY"));
  XmlElement(1, 0, open.c_str());
  return rc;
}

// Block A of an insured person.
void PersonBlock(int indent) {
  XmlElement(indent, kXmlOpenTag, "A");
  XmlField(indent + 1, "p1", S("NAZ"), 0);
  XmlField(indent + 1, "p2", S("IMI"), 0);
  XmlField(indent + 1, "p3", S("TID"), 0);
  XmlString(indent + 1, "p4", NipDigits(S("NID")), 0);
  XmlElement(indent, 0, "A");
}

// ---- ZUSRCA ---------------------------------------------------------------------------

enum Title { kMain, kSecond, kThird };

// The contributions under the KTW code for a person with MWS 1. They go into a block of their own,
// ahead of the main title's block, which then omits them.
void BudgetBlock(int block) {
  const std::string tag = KeduBlockTag("III", block);
  XmlElement(2, kXmlOpenTag, tag.c_str());
  PersonBlock(3);
  XmlElement(3, kXmlOpenTag, "B");
  KeduTitleCode(4, "p1", St("KTW"));
  const bool cws = Sl("CWS") == 1;
  // The index is the number of the element the amount goes to. Only the numbers listed in the loop
  // below are written, so a new entry must be added there as well.
  double q[30] = {};
  q[4] = Sd("PERP");
  q[5] = cws ? Sd("PCWP") : 0;
  q[6] = Sd("PERP");
  q[15] = Sd("KEPP");
  q[16] = Sd("KRPP");
  q[17] = cws ? Sd("KCPP") : 0;
  q[18] = Sd("KWPP");
  // With KEPP 100, KRPP 30, KWPP 5, KCPP 10 and CWS other than 1, element 17 is 0 and this total
  // is 135.
  q[29] = q[15] + q[16] + q[17] + q[18];
  for (int n : {4, 5, 6, 15, 16, 17, 18, 29}) KeduAmount(4, KeduTag(n).c_str(), q[n], true);
  XmlElement(3, 0, "B");
  XmlElement(2, 0, tag.c_str());
}

// Writes one block III for one of the person's titles. The block carries that title's own code,
// but owner and "05" status are judged by the main code KTU even for a further title. `budget`
// tells that BudgetBlock has already written part of the amounts.
void TitleBlock(Title title, int block, int version, int month, bool budget) {
  const std::string ktu = St("KTU");
  const std::string code = title == kMain ? ktu : St(title == kSecond ? "KUW" : "KUM");
  const bool owner = IsOwnerTitleCode(ktu.c_str()) != 0;
  const bool other05 = Begins(ktu, "05") && !owner;
  const std::string tag = KeduBlockTag("III", block);
  XmlElement(2, kXmlOpenTag, tag.c_str());
  PersonBlock(3);

  XmlElement(3, kXmlOpenTag, "B");
  KeduTitleCode(4, "p1", code);
  if (Flag(S("PMA")) != '0') XmlField(4, "p2", S("PMA"), 0);
  // The working time is decided by the code this block carries, so one person's blocks may differ
  // in having it.
  if (!IsNoWorkTimeTitleCode(code.c_str()) && !Begins(code, "04") && !Begins(code, "05")) {
    XmlElement(4, kXmlOpenTag, "p3");
    for (const char* f : {"WY1", "WY2"}) {
      long v = Sl(f);
      // Zero in either part of the fraction is written as 1: an empty pair gives 001 and 001,
      // while 3 and 4 give 003 and 004.
      if (v == 0) v = 1;
      XmlString(5, f[2] == '1' ? "p1" : "p2", PrintfQStr("%03ld", v), 0);
    }
    XmlElement(4, 0, "p3");
  }
  // Indexed by element number again; whatever a branch below does not set is written as 0.
  double q[30] = {};
  const bool cws = Sl("CWS") == 1;
  if (title == kMain) {
    if (!budget) {
      q[4] = Sd("PERP") + Sd("PERU");
      // Each accident basis counts only when its own contribution is positive. With PCWP 5000 and
      // KCUP 0, PCWU 1000 and KCUU 18, the result is 1000. Element 6 takes PCWP regardless of the
      // contribution.
      q[5] = (Sd("KCUP") > 0 ? Sd("PCWP") : 0) + (Sd("KCUU") > 0 ? Sd("PCWU") : 0);
      q[6] = Sd("PCWP") + Sd("RE2");
      q[7] = Sd("KEUP") + Sd("KEUU");
      q[8] = Sd("KRUP") + Sd("KRUU");
      q[9] = other05 ? 0 : Sd("KCUP") + Sd("KCUU");
      q[10] = owner ? Sd("KWPP") + Sd("KWPU") : 0;
      q[11] = Sd("KEPP") + Sd("KEPU");
      q[12] = Sd("KRPP") + Sd("KRPU");
    } else {
      // BudgetBlock carries PCWP when CWS is 1, so here it is written only otherwise. Elements 4,
      // 6 to 8 and 10 to 12 stay 0, because the budget block holds the PERP basis and the pension,
      // disability and sickness amounts.
      q[5] = cws ? 0 : Sd("PCWP");
      q[9] = other05 ? (cws ? 0 : Sd("KCUP")) : Sd("KCUP") + Sd("KCUU");
    }
    q[13] = other05 ? Sd("KCUP") + Sd("KCUU") : 0;
    // KWPP and KWPU go to element 10 for an owner without the budget block and to element 14 for
    // anyone who is not an owner, so the total below counts them once.
    q[14] = owner ? 0 : Sd("KWPP") + Sd("KWPU");
  } else {
    const bool second = title == kSecond;
    // A further title has one basis and two contributions, read from the fields ending in W for
    // the second title and in M for the third.
    q[4] = Sd(second ? "PERW" : "PERM");
    q[15] = Sd(second ? "KEPW" : "KEPM");
    q[16] = Sd(second ? "KRPW" : "KRPM");
  }
  double total = 0;
  // Elements 4 to 6 are bases and stay out of the total. ZAR is stored at 27 or 28, beyond the
  // range, so it is not summed either.
  for (int n = 7; n <= 26; ++n) total += q[n];
  // The layout decides where the last amounts go. Up to version 2, ZAR is element 27 and the total
  // 28, with no element 29; from version 3, ZAR is element 28 and the total 29. Only the main
  // title's block carries ZAR.
  if (version <= 2) {
    if (title == kMain) q[27] = Sd("ZAR");
    q[28] = total;
  } else if (title == kMain) {
    q[28] = Sd("ZAR");
  }
  q[29] = total;
  for (int n = 4; n <= 29; ++n) {
    if (n == 29 && version < 3) continue;
    KeduAmount(4, KeduTag(n).c_str(), q[n], true);
  }
  XmlElement(3, 0, "B");

  // C: the health basis and contributions.
  const double health = Sd("KZUP") + Sd("KZUU");
  // The third title has no health amounts of its own, so its basis is 0; the second takes PSZW and
  // KSZW.
  double c1 = title == kMain ? Sd("PSZP") + Sd("PSZU") : title == kSecond ? Sd("PSZW") : 0;
  double c2 = 0, c3 = title == kSecond ? Sd("KSZW") : 0, c4 = 0;
  if (title == kMain) {
    // The main title's health contribution goes to p2 for an "05" code that is not an owner's,
    // otherwise to p4. In the reform year it is 0 for 0581 in the first case and for 0580 in the
    // second.
    if (other05)
      c2 = Year() == kHealthReformYear && Begins(ktu, "0581") ? 0 : health;
    else
      c4 = Year() == kHealthReformYear && Begins(ktu, "0580") ? 0 : health;
  }
  // Kept before the annual balance is added, because block D must show the month's contribution
  // alone. With a contribution of 300 and a balance of 120, p4 becomes 420 and D still gets 300.
  const double monthContribution = c4;
  if (version >= 5 && month == kAnnualHealthMonth) {
    const double balance = KeduAnnualHealthBalance(S);
    // A zero or negative balance leaves p4 as it was.
    if (balance > 0) c4 += balance;
  }
  XmlElement(3, kXmlOpenTag, "C");
  KeduAmount(4, "p1", c1, false);
  KeduAmount(4, "p2", c2, false);
  KeduAmount(4, "p3", c3, true);
  KeduAmount(4, "p4", c4, false);
  XmlElement(3, 0, "C");

  // Blocks D and F describe the owner and so follow only the main title's block: D from version 4,
  // F from version 5, in the annual month and when at least one of the three flags is 'T'.
  if (title == kMain && owner && version >= 4) {
    KeduHealthForm h;
    h.form = Flag(S("TZD"));
    // January of the reform year is reported with no income, whatever DPM holds.
    h.income = Year() == kHealthReformYear && month == 1 ? 0 : Sd("DPM");
    h.ownCost = Flag(S("PPR")) == 'T';
    h.cost = Sd("PRP");
    h.basis = c1;
    h.contribution = monthContribution;
    KeduHealthFormBlock(3, "D", h);
  }
  if (title == kMain && owner && version >= 5 && month == kAnnualHealthMonth &&
      (Flag(S("FORP")) == 'T' || Flag(S("FORL")) == 'T' || Flag(S("FORR")) == 'T'))
    KeduAnnualHealthBlock(3, "F", Year(), S);
  XmlElement(2, 0, tag.c_str());
}

// Decides which blocks each person gets in the ZUSRCA. The block number is captured by reference,
// so it runs on from person to person instead of starting again at 1.
int RcaPersons(int version, int month) {
  int block = 1;
  return EachPerson([&] {
    const double bases[] = {Sd("PERP"), Sd("PCWP"), Sd("PERU"), Sd("PCWU"), Sd("RE2")};
    // These two are not opposites. When the only nonzero bases are negative, both are false, and
    // the person gets blocks only through KUW, KUM or MWS.
    bool positive = false, allZero = true;
    for (double b : bases) {
      positive = positive || b > 0;
      allZero = allZero && b == 0;
    }
    const bool budget = Sl("MWS") == 1;
    const std::string ktu = St("KTU"), kuw = St("KUW"), kum = St("KUM");
    const bool health = Sd("PSZP") != 0 || Sd("PSZU") != 0;
    // The order is budget, main, second, third. The main block needs a positive basis or the
    // budget flag, so a person with only KUW filled gets just the second title's block.
    if (positive || !kuw.empty() || !kum.empty() || budget) {
      if (budget) BudgetBlock(block++);
      if (positive || budget) TitleBlock(kMain, block++, version, month, budget);
      if (!kuw.empty()) TitleBlock(kSecond, block++, version, month, false);
      if (!kum.empty()) TitleBlock(kThird, block++, version, month, false);
    } else if (allZero && health) {
      // No contribution bases, but a health basis. RzaPersons passes over "01", and "05" with RZT
      // 'N', as main titles, so their health amounts are reported here. From version 4, "04" and
      // "30" join them, as the ZUSRZA is no longer written.
      if (Begins(ktu, "01") || Begins(ktu, "22") || (Begins(ktu, "05") && Flag(S("RZT")) == 'N') ||
          (version >= 4 && (Begins(ktu, "04") || Begins(ktu, "30"))))
        TitleBlock(kMain, block++, version, month, false);
    } else if (allZero) {
      // With every basis zero, a block of zeros is still written for these titles, or for anyone
      // with ILP 1, unless NRCA is 1.
      if ((Begins(ktu, "01") || Begins(ktu, "04") || Begins(ktu, "30") || Begins(ktu, "22") || Sl("ILP") == 1) &&
          Sl("NRCA") != 1)
        TitleBlock(kMain, block++, version, month, false);
    }
    return 0;
  });
}

// ---- ZUSRSA and ZUSRZA -------------------------------------------------------------------

// p5 (the days) of a break row by its code.
bool WritesDays(const std::string& code, double amount) {
  if (code == "312") return false;
  if (code == "155" || code == "399") return true;
  const int n = std::atoi(code.c_str());
  if (code.size() == 3 && n >= 331 && n <= 340) return true;
  return amount != 0;
}

// One block for each break row, numbered on across persons. The walk moves only the breaks table,
// so PersonBlock still reads the right person.
int RsaPersons() {
  int block = 1;
  return EachPerson([&] {
    std::vector<int32_t> breaks;
    int rc = PersonBreaks(&breaks);
    if (rc != 0) return rc;
    for (int32_t row : breaks) {
      rc = d4go(ZusBreaksBinding.table, row);
      if (rc != 0) return rc < 0 ? rc : -1;
      const std::string tag = KeduBlockTag("III", block++);
      XmlElement(2, kXmlOpenTag, tag.c_str());
      PersonBlock(3);
      XmlElement(3, kXmlOpenTag, "B");
      KeduTitleCode(4, "p1", Text(B("KTU")));
      XmlField(4, "p2", B("KOD"), 0);
      XmlField(4, "p3", B("DOD"), 0);
      XmlField(4, "p4", B("DDO"), 0);
      const double amount = f4double(B("KWO"));
      if (WritesDays(Text(B("KOD")), amount)) XmlField(4, "p5", B("ILZ"), kXmlSkipZero);
      KeduAmount(4, "p6", amount, false);
      XmlElement(3, 0, "B");
      XmlElement(2, 0, tag.c_str());
      g_rsaBenefits += amount;
    }
    return 0;
  });
}

// A coworker's health contribution goes to p3 and any other person's to p5. The second title's
// block takes KUW, PSZW and KSZW, with its contribution in p5.
void RzaBlock(int block, bool second) {
  const std::string ktu = St("KTU");
  const bool coworker = IsCoworkerTitleCode(ktu.c_str()) != 0;
  const double health = Sd("KZUP") + Sd("KZUU");
  const std::string tag = KeduBlockTag("III", block);
  XmlElement(2, kXmlOpenTag, tag.c_str());
  PersonBlock(3);
  XmlElement(3, kXmlOpenTag, "B");
  KeduTitleCode(4, "p1", second ? St("KUW") : ktu);
  KeduAmount(4, "p2", second ? Sd("PSZW") : Sd("PSZP") + Sd("PSZU"), false);
  KeduAmount(4, "p3", !second && coworker ? health : 0, false);
  KeduAmount(4, "p4", 0, false);
  KeduAmount(4, "p5", second ? Sd("KSZW") : coworker ? 0 : health, false);
  KeduAmount(4, "p6", 0, false);
  XmlElement(3, 0, "B");
  XmlElement(2, 0, tag.c_str());
}

int RzaPersons() {
  int block = 1;
  return EachPerson([&] {
    const bool basesZero = Sd("PERP") == 0 && Sd("PCWP") == 0 && Sd("PERU") == 0 && Sd("RE2") == 0 && Sd("PCWU") == 0;
    const std::string ktu = St("KTU");
    const bool mainHealth = Sd("PSZP") != 0 || Sd("PSZU") != 0;
    // Either condition admits the person to the document. After that, the amounts alone decide
    // which of the two blocks are written.
    const bool mainCondition = basesZero && mainHealth && !(Begins(ktu, "05") && Flag(S("RZT")) == 'N') &&
                               !Begins(ktu, "01");
    const bool secondCondition = basesZero && Sd("PERW") == 0 && Sd("PSZW") != 0;
    if (mainCondition || secondCondition) {
      if (mainHealth) RzaBlock(block++, false);
      if (Sd("PSZW") != 0) RzaBlock(block++, true);
    }
    return 0;
  });
}

// ---- ZUSRPA ---------------------------------------------------------------------------

constexpr int kRpaPairsPerPart = 3;  // p1 to p6 of B and C

DbfField* Z(const char* name) { return BoundField(&ZusYearAmountsBinding, name); }

// The earlier years' pairs of the current person row, newest year first
// (the descending tag); a negative engine status, else 0.
int PersonYearPairs(ZusRpaPairs* pairs) {
  std::vector<int32_t> rows;
  int rc = RowsOf(&ZusYearAmountsBinding, "REK", Sl("REC"), &rows);
  for (std::size_t i = 0; rc == 0 && i < rows.size(); ++i) {
    rc = d4go(ZusYearAmountsBinding.table, rows[i]);
    if (rc != 0) return rc < 0 ? rc : -1;
    const char kind = Flag(Z("TYP"));
    const double amount = f4double(Z(kind == '1' ? "KER" : "KWY"));
    if ((kind != '1' && kind != '2') || amount == 0) continue;
    (kind == '1' ? pairs->ker : pairs->kwy).push_back({static_cast<int>(f4long(Z("ROK"))), amount});
  }
  return rc;
}

// One part (B or C) of a block: up to three pairs from where the list
// stopped; true when pairs are left after it.
bool RpaPart(const char* tag, const std::vector<std::pair<int, double>>& list, std::size_t* at) {
  if (*at >= list.size()) return false;
  XmlElement(3, kXmlOpenTag, tag);
  for (int i = 1; i <= kRpaPairsPerPart && *at < list.size(); ++i, ++*at) {
    // Pair i fills elements 2i-1 and 2i: the year and the amount of the third pair are numbers 5
    // and 6.
    XmlString(4, ZusPElementName(2 * i - 1).c_str(), PrintfQStr("%04d", list[*at].first), 0);
    KeduAmount(4, ZusPElementName(2 * i).c_str(), list[*at].second, false);
  }
  XmlElement(3, 0, tag);
  return *at < list.size();
}

// The record number is kept so that the document can return to the person after all the pairs have
// been read.
struct RpaPerson {
  int32_t row;
  ZusRpaPairs pairs;
};

// The report's persons that have pairs, in the persons' order.
int RpaPersons(std::vector<RpaPerson>* persons) {
  std::vector<int32_t> rows;
  int rc = ReportPersons(&rows);
  if (rc != 0) return rc;
  for (int32_t row : rows) {
    rc = d4go(ZusPersonContributionsBinding.table, row);
    if (rc != 0) return rc < 0 ? rc : -1;
    RpaPerson p{row, {}};
    rc = PersonYearPairs(&p.pairs);
    if (rc != 0) return rc;
    if (!p.pairs.ker.empty() || !p.pairs.kwy.empty()) persons->push_back(std::move(p));
  }
  return 0;
}

// ---- the file -------------------------------------------------------------------------

struct FileRun {
  int month, number, version;
};

// The callback WriteKeduFile gets for the file's contents; `value` is the FileRun of
// ExportKeduFile. The report row must be current, as its fields choose the documents. The first
// nonzero status stops the sequence.
int Documents(void* value) {
  const FileRun& f = *static_cast<const FileRun*>(value);
  const std::vector<ZusKeduEntry> documents =
      ZusKeduDocuments(Rl("RCA") != 0, Rl("RSA") != 0, Rl("RZA") != 0, Rl("RMA") != 0, f.version);
  for (const ZusKeduEntry& d : documents) {
    int rc = 0;
    switch (d.document) {
      case kKeduDra: rc = WriteZusDraDocument(f.month, f.number, f.version, d.id); break;
      // The ZUSRCA takes id before version and the ZUSDRA version before id. Both are int, so the
      // compiler will not notice a swap.
      case kKeduRca: rc = WriteZusRcaDocument(f.month, f.number, d.id, f.version); break;
      case kKeduRsa: rc = WriteZusRsaDocument(f.month, f.number, d.id); break;
      case kKeduRza: rc = WriteZusRzaDocument(f.month, f.number, d.id); break;
      case kKeduRpa: rc = WriteZusRpaDocument(f.month, f.number, d.id); break;
    }
    if (rc != 0) return rc;
  }
  return 0;
}

// True when every budget-financed owner's row of the report (MWS 1) has the
// title code of its budget block; else false after a warning naming the
// first owner without it.
bool BudgetTitlesGiven() {
  std::string owner;
  // The walk yields 1 when an owner lacks the code, 0 when none does and a negative status when
  // reading fails. That last case returns false without a message.
  const int rc = EachPerson([&] {
    if (Sl("MWS") != 1 || !St("KTW").empty()) return 0;
    owner = Text(S("NAZ")) + " " + Text(S("IMI"));
    return 1;
  });
  if (rc == 1) {
    MessageWindow(kMwWarning | kMwTitle, "Brak kodu tytułu ubezpieczenia na okres wakacji składkowych"_cp,
                  PrintfQStr("właściciela %s."_cp, owner.c_str()),
                  "Uzupełnij go w danych wspólnika (DANE DLA ZUS) i wygeneruj raport ponownie."_cp, nullptr);
    return false;
  }
  return rc == 0;
}

// True when every person row of the report has the title code its blocks
// carry; else false after the warning naming the first person without it.
bool PersonTitlesGiven() {
  bool given = true;
  const int rc = EachPerson([&] {
    given = KeduTitleCodeGiven(St("KTU"), Text(S("NAZ")) + " " + Text(S("IMI")),
                               "Uzupełnij go w kartotece osób i wygeneruj raport ponownie."_cp);
    return given ? 0 : 1;
  });
  return rc == 0;
}

}  // namespace

KeduPayer PayrollKeduPayer() {
  KeduPayer p;
  p.natural = Flag(P("FIZF")) == 'T';
  p.nip = NipDigits(P("NIP"));
  p.regon = Text(P("REG"));
  p.account = Text(P("NRR1"));
  p.shortName = Cut(Text(P("SKN")), 31);
  // For a payer that is not a natural person, the fields below keep their defaults.
  if (!p.natural) return p;
  p.pesel = Text(P("NRPF"));
  p.idKind = Text(P("IDOF"));
  p.idNumber = Cut(Text(P("NUDF")), 9);
  // A natural person's short name is kept only when the option is 'T'.
  if (ZusOptions.option51 != 'T') p.shortName.clear();
  p.surname = Text(P("NAZF"));
  p.firstName = Text(P("IM1F"));
  // The field's bytes have no terminator, so the length is given: the eight characters of a dBase
  // date, CCYYMMDD.
  if (DbfField* born = P("DATF")) p.birthDate.assign(f4ptr(born), 8);
  return p;
}

void WriteKeduPayerBlock() { WriteKeduPayer(PayrollKeduPayer()); }

// Ids are given only to documents that are included, so they have no gaps. With RSA, RZA and RPA
// chosen in version 4, the list is DRA 1, RSA 2, RPA 3, since the RZA ends with version 3.
std::vector<ZusKeduEntry> ZusKeduDocuments(bool rca, bool rsa, bool rza, bool rpa, int version) {
  std::vector<ZusKeduEntry> list;
  int id = 1;
  list.push_back({kKeduDra, id++});
  if (rca) list.push_back({kKeduRca, id++});
  if (rsa) list.push_back({kKeduRsa, id++});
  if (rza && version <= 3) list.push_back({kKeduRza, id++});
  if (rpa) list.push_back({kKeduRpa, id++});
  return list;
}

int WriteZusDraDocument(int month, int number, int version, int id) {
  const int year = Year();
  // March 2018 still uses the old rate and April 2018 the new one. The choice is stored in the
  // global options, not just for this document.
  ZusOptions.rateInUse = year > 2018 || (year == 2018 && month >= 4) ? ZusOptions.rateFrom2018 : ZusOptions.rateTo2018;
  g_rsaBenefits = 0;
  const std::string open = KeduDocumentTag("ZUSDRA", id);
  XmlElement(1, kXmlOpenTag, open.c_str());
  XmlElement(2, kXmlOpenTag, "I");
  const char deadline = Flag(P("TDE"));
  std::string kind(1, deadline);
  // From the reform year, '2', '6' and an unset code are all written as 6 and other codes are
  // kept. Before it, only an unset code is replaced, by 3.
  if (year >= kHealthReformYear) {
    if (deadline == '2' || deadline == ' ' || deadline == '6' || deadline == 0) kind = "6";
  } else if (deadline == ' ' || deadline == 0) {
    kind = "3";
  }
  XmlString(3, "p1", kind.c_str(), 0);
  XmlElement(3, kXmlOpenTag, "p2");
  // Only the last two digits of the number fit: 101 is written as 01.
  XmlString(4, "p1", PrintfQStr("%02d", number % 100), 0);
  XmlString(4, "p2", PrintfQStr("%i-%02i", year, month), 0);
  XmlElement(3, 0, "p2");
  XmlField(3, "p5", R("DEP"), 0);
  XmlElement(2, 0, "I");
  WriteKeduPayerBlock();

  // The totals are cleared before they are computed. `t` below refers to the shared sums
  // themselves, so nothing may recompute them until the document is finished.
  ZusSums().dra = DraTotals{};
  // A failure is returned only at the end, after every element has been closed.
  const int result = ComputeZusReportTotals();
  const DraTotals& t = ZusSums().dra;

  XmlElement(2, kXmlOpenTag, "III");
  XmlString(3, "p1", std::to_string(Rl("ILU")).c_str(), 0);
  KeduAmount(3, "p3", ZusOptions.rateInUse, false);
  XmlElement(2, 0, "III");

  // Indexed by element number. The parts are filled before the sums that use them, so the order of
  // these lines matters. Elements 31 to 36 are not set and go out as 0.
  double p[38] = {};
  p[4] = t.pensionInsured;
  p[5] = t.disabilityInsured;
  p[6] = p[4] + p[5];
  p[7] = t.pensionPayer;
  p[8] = t.disabilityPayer;
  p[9] = p[7] + p[8];
  p[10] = t.pensionOther;
  p[11] = t.disabilityOther;
  p[12] = p[10] + p[11];
  p[1] = p[4] + p[7] + p[10];
  p[2] = p[5] + p[8] + p[11];
  p[3] = p[1] + p[2];
  p[22] = t.sicknessInsured;
  p[23] = t.accidentOwner;
  p[24] = p[22] + p[23];
  p[25] = t.sicknessOther;
  p[26] = t.accidentPayer;
  p[27] = p[25] + p[26];
  p[28] = t.sicknessOwnerOwn;
  p[29] = t.accidentOwnerOwn;
  p[30] = p[28] + p[29];
  p[19] = p[22] + p[25] + p[28];
  p[20] = p[23] + p[26] + p[29];
  p[21] = p[19] + p[20];
  // The groups in p12 and p30 are left out, so this is not p3 + p21. With p6 1000, p9 900, p24
  // 200, p27 50 and p12 80, the result is 2150.
  p[37] = p[6] + p[9] + p[24] + p[27];
  XmlElement(2, kXmlOpenTag, "IV");
  for (int n = 1; n <= 37; ++n) KeduAmount(3, KeduTag(n).c_str(), p[n], true);
  XmlElement(2, 0, "IV");

  double v[6] = {};
  v[1] = ROUND(t.sicknessBenefits, 2);
  v[2] = ROUND(v[1] * PayrollParams.value[kBenefitFeeParam] / 100, 2);
  // The fee is taken from the rounded benefits and rounded again: at 0.1 percent, 1000.00 gives
  // 1.00.
  v[3] = ROUND(t.accidentBenefits, 2);
  v[4] = ROUND(t.kwzTotal, 2);
  v[5] = v[1] + v[2] + v[3] + v[4];
  XmlElement(2, kXmlOpenTag, "V");
  for (int n = 1; n <= 5; ++n) KeduAmount(3, KeduTag(n).c_str(), v[n], false);
  XmlElement(2, 0, "V");

  const bool first = version == 1;
  // Only version 1 has this separate balance of benefits and contributions. Its absence later
  // moves the next three blocks down by one numeral, which the `first` tests below follow.
  if (first) {
    XmlElement(2, kXmlOpenTag, "VI");
    // One of the two is 0: benefits of 500 against contributions of 300 give p1 200 and p2 0.
    KeduAmount(3, "p1", v[5] > p[37] ? v[5] - p[37] : 0, false);
    KeduAmount(3, "p2", v[5] > p[37] ? 0 : p[37] - v[5], false);
    XmlElement(2, 0, "VI");
  }
  double h[8] = {};
  h[1] = ROUND(t.healthOther, 2);
  h[2] = ROUND(t.healthMain, 2);
  h[4] = ROUND(t.healthSecondTitle, 2);
  h[5] = h[1] + h[2];
  // Elements 3 and 6 stay 0, so this equals element 5. The second title's amount in element 4 is
  // shown but not added in.
  h[7] = h[5] - h[6];
  XmlElement(2, kXmlOpenTag, first ? "VII" : "VI");
  for (int n = 1; n <= 7; ++n) KeduAmount(3, KeduTag(n).c_str(), h[n], false);
  XmlElement(2, 0, first ? "VII" : "VI");

  const char* funds = first ? "VIII" : "VII";
  XmlElement(2, kXmlOpenTag, funds);
  KeduAmount(3, "p1", t.labourFund, false);
  KeduAmount(3, "p2", t.guaranteeFund, false);
  KeduAmount(3, "p3", t.labourFund + t.guaranteeFund, false);
  XmlElement(2, 0, funds);

  const char* bridging = first ? "IX" : "VIII";
  XmlElement(2, kXmlOpenTag, bridging);
  XmlString(3, "p1", std::to_string(Rl("RGA")).c_str(), 0);
  XmlString(3, "p2", std::to_string(Rl("RNA")).c_str(), 0);
  KeduAmount(3, "p3", t.bridgingFund, false);
  XmlElement(2, 0, bridging);

  if (!first) {
    // The balance of the whole declaration, contributions less benefits. It is rounded before its
    // sign is tested, so a trace of floating-point error does not count as an amount. With p37
    // 2000, h7 300, funds 100 and benefits 2600, x is -200, so p1 is 200 and p2 is 0.
    const double x = ROUND(p[37] + h[7] + t.labourFund + t.guaranteeFund + t.bridgingFund - v[5], 2);
    XmlElement(2, kXmlOpenTag, "IX");
    KeduAmount(3, "p1", x < 0 ? -x : 0, false);
    KeduAmount(3, "p2", x > 0 ? x : 0, false);
    XmlElement(2, 0, "IX");
  }
  KeduDateBlock(version <= 3 ? "XI" : "XIII", R("DWY"));
  XmlElement(1, 0, open.c_str());
  return result;
}

int WriteZusRcaDocument(int month, int number, int id, int version) {
  return PersonsDocument("ZUSRCA", month, number, id, version <= 3 ? "V" : "IV", [&] { return RcaPersons(version, month); });
}

int WriteZusRsaDocument(int month, int number, int id) {
  return PersonsDocument("ZUSRSA", month, number, id, "XI", RsaPersons);
}

int WriteZusRzaDocument(int month, int number, int id) {
  return PersonsDocument("ZUSRZA", month, number, id, "VIII", RzaPersons);
}

// The working year comes from the environment, the month and number from the current report row,
// giving for example "ZUS 2024-03_01" at the start of the name.
std::string ZusKeduFileName() {
  DbfField* nip = P("NIP");
  const std::string stored = nip ? std::string(FldQStr(nip, kQsTrimRight | kQsTrimLeft)) : std::string();
  return PrintfQStr("ZUS %i-%02i_%02i %s pracownicy.xml", Year(), static_cast<int>(Rl("MIE")),
                    static_cast<int>(Rl("INR")), KeduNamePart(stored).c_str());
}

int ExportKeduFile() {
  if (!ZusDeclarationsBinding.table || !ZusPersonContributionsBinding.table || !ZusBreaksBinding.table ||
      !TaxpayerBinding.table)
    return -1;
  // The checks may move the declarations table, so the row is remembered and restored before a
  // refusal is returned.
  const int32_t at = d4recno(ZusDeclarationsBinding.table);
  // The checks stop at the first that fails, so the later ones do not run.
  if (!CheckZusPayerData() || !PersonTitlesGiven() || !BudgetTitlesGiven()) {
    d4go(ZusDeclarationsBinding.table, at);
    return kKeduRefused;
  }
  const int month = static_cast<int>(Rl("MIE"));
  FileRun run{month, static_cast<int>(Rl("INR")), KeduLayoutOfPeriod(Year(), month)->version};
  const KeduPayer payer = PayrollKeduPayer();
  const int32_t report = d4recno(ZusDeclarationsBinding.table);
  const std::string folder = ExportFolder();
  // The job holds pointers to `folder`, `payer` and `run`; these locals must live until
  // WriteKeduFile returns.
  KeduFileJob job;
  job.folder = folder.c_str();
  job.name = ZusKeduFileName();
  job.layout = KeduLayoutOfPeriod(Year(), month);
  job.creationDate = R("DWY");
  job.repPayer = &payer;
  job.body = Documents;
  job.value = &run;
  // The earlier years' table is opened before the file: the writer works
  // inside the export folder.
  const bool openedYears = Rl("RMA") != 0 && !ZusYearAmountsBinding.table;
  if (openedYears && OpenZusZTable(0) != 0) return -1;
  const int rc = WriteKeduFile(job);
  if (openedYears && ZusYearAmountsBinding.table) {
    d4close(ZusYearAmountsBinding.table);
    ZusYearAmountsBinding.table = nullptr;
  }
  // The report row is restored whether or not the file was written.
  d4go(ZusDeclarationsBinding.table, report);
  return rc;
}

std::string ZusPElementName(int n) { return KeduTag(n); }

// Writes as many pairs as one block holds and returns 1 when some remain. The caller then calls
// again with the next block number, and the person's identity is repeated.
int WriteZusRpaPersonBlock(int block, ZusRpaPairs* pairs) {
  const std::string tag = KeduBlockTag("III", block);
  XmlElement(2, kXmlOpenTag, tag.c_str());
  XmlElement(3, kXmlOpenTag, "A");
  const char* identity[] = {"NAZ", "IMI", "TID", "NID"};
  for (int i = 0; i < 3; ++i) XmlField(4, ZusPElementName(i + 1).c_str(), S(identity[i]), 0);
  XmlString(4, ZusPElementName(4).c_str(), NipDigits(S(identity[3])), 0);
  KeduTitleCode(4, "p5", St("KTU"));
  XmlElement(3, 0, "A");
  const bool kerLeft = RpaPart("B", pairs->ker, &pairs->kerAt);
  // Both parts are called before their results are joined. Putting the calls straight into the ||
  // would skip part C whenever B had pairs left.
  const bool kwyLeft = RpaPart("C", pairs->kwy, &pairs->kwyAt);
  XmlElement(2, 0, tag.c_str());
  return kerLeft || kwyLeft ? 1 : 0;
}

int WriteZusRpaDocument(int month, int number, int id) {
  if (!ZusYearAmountsBinding.table) return -1;
  std::vector<RpaPerson> persons;
  int rc = RpaPersons(&persons);
  // KEDU requires at least one person block: without any earlier year's
  // amount the document is left out.
  if (rc == 0 && !persons.empty()) {
    const std::string open = KeduDocumentTag("ZUSRPA", id);
    DocumentStart(open, month, number);
    int block = 1;
    for (RpaPerson& p : persons) {
      // Collecting the pairs moved the persons table, so each person's row must be made current
      // again for the identity fields.
      rc = d4go(ZusPersonContributionsBinding.table, p.row);
      if (rc != 0) {
        rc = rc < 0 ? rc : -1;
        break;
      }
      // Four KER pairs and one KWY pair make two blocks: the first with three in B and one in C,
      // the second with only one in B. The numbering carries on with the next person.
      while (WriteZusRpaPersonBlock(block++, &p.pairs) == 1) {
      }
    }
    // Reached after a failed move as well, so the opened document is closed in either case.
    KeduDateBlock("IV", R("DWY"));
    XmlElement(1, 0, open.c_str());
  }
  return rc;
}
