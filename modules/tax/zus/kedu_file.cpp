/*
 * Writes the ZUS declarations of owners and their co-workers as KEDU XML files, one for a single
 * owner or one for a month's owners together. An export checks the title codes, then hands
 * WriteKeduFile a callback that ends in WriteDocuments. There Gather reads the owner's and
 * co-workers' records into a Declaration, whose sums and flags decide which documents follow. The
 * writers and the short accessors read the current record of one shared table, so code that moves
 * it must return to the owner before the next owner-level block is written.
 */
#include "modules/tax/zus/kedu_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/entry_helpers.h"
#include "common/decl/rep_writers.h"
#include "common/fields.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/xml_subject.h"
#include "common/zus/kedu_frame.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/zus_record.h"

namespace {

constexpr int kFirstHealthReformYear = 2022;
constexpr int kAprilMonth = 4;

// The accessors below read the record the table stands on, so their results change with each Go or
// d4skip.
DbfTable* T() { return OwnerZusContributionsBinding.table; }
double A(const char* name) { return ZusAmount(name); }
long L(const char* name) { return ZusNumber(name); }
char C(const char* name) { return ZusFlag(name); }
std::string S(const char* name) {
  DbfField* f = ZusField(name);
  return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string();
}
bool Begins(const char* name, const char* text) { return S(name).compare(0, std::strlen(text), text) == 0; }
bool NoSocialTitle(const char* name) { return Begins(name, "0580") || Begins(name, "0581"); }

// ---- the declaration of one owner's record --------------------------------------------

struct Declaration {
  const KeduLayout* layout = nullptr;
  int year = 0, month = 0, number = 0;
  long ownerCode = 0;
  int32_t owner = 0;                 // the owner's record
  // Record numbers are kept, not field values: the table shows one record at a time, and the
  // writers go back to each person by number.
  std::vector<int32_t> coworkers;    // the co-workers' records of the month and number
  int insured = 0;
  double keu = 0, kru = 0, kep = 0, krp = 0, kcu = 0, kcp = 0, kwp = 0, kwu = 0, sfp = 0, sfg = 0;
  double ownerHealth = 0, coworkersHealth = 0;
  bool holiday = false, holidaySickness = false;
  // Which documents the declaration needs. The rza flags are set for classic layouts only; in the
  // other layouts the co-workers go into ZUSRCA whatever their RZT.
  bool rsa = false, rcaOwner = false, rcaCoworker = false, rzaOwner = false, rzaCoworker = false;
  bool hasCoworkerRow = false;
  double settlementPlus = 0;         // the positive annual health difference of April
  bool annual = false;               // the annual health settlement block is written
  bool rca() const { return rcaOwner || rcaCoworker; }
  bool rza() const { return rzaOwner || rzaCoworker; }
};

bool Go(int32_t record) { return T() && d4go(T(), record) == 0; }

// The rows of the breaks table of a record (REK = its number); -1 when the
// table is not open or its seek fails.
int BreakRows(int32_t record, std::vector<int32_t>* rows) {
  DbfTable* t = PartnerContributionItemsBinding.table;
  if (!t || !PartnerContributionItemsBinding.tags[0]) return -1;
  d4tag_select(t, PartnerContributionItemsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5d", static_cast<int>(record));
  int rc = d4seek_n(t, key, 5);
  // A negative result is an error and must not pass for a record without breaks; a positive one
  // means that no row has this key and counts as 0.
  if (rc < 0) return -1;
  if (rc != 0) return 0;
  DbfField* rek = BoundField(&PartnerContributionItemsBinding, "REK");
  int n = 0;
  while (!d4eof(t) && rek && f4long(rek) == record) {
    if (rows) rows->push_back(d4recno(t));
    ++n;
    if (d4skip(t, 1) != 0) break;
  }
  return n;
}

// Adds the current record's amounts to the declaration's sums.
void Accumulate(Declaration* d, bool owner) {
  d->insured += 1;
  d->keu += A("KEU");
  d->kru += A("KRU");
  d->kep += A("KEP");
  d->krp += A("KRP");
  d->kcu += A("KCU");
  d->kcp += A("KCP");
  d->kwp += A("KWP");
  d->kwu += A("KWU");
  // From 2022 a record with ILI 1 adds nothing to SFP; before 2022 the flag is not looked at.
  if (d->year < kFirstHealthReformYear || L("ILI") != 1) d->sfp += A("SFP");
  // SFG is counted for co-workers only, so with an owner alone the sum stays 0.
  if (!owner) d->sfg += A("SFG");
  (owner ? d->ownerHealth : d->coworkersHealth) += A("NSP");
}

// The sums, flags and persons of the current owner's record; the record
// and the table's tag are as they were afterwards.  False on a table error.
bool Gather(Declaration* d) {
  DbfTable* t = T();
  // Noted before any seek, because the walk below moves the table and the final Go needs this
  // number.
  d->owner = d4recno(t);
  d->year = EnvCurrent()->workingYear;
  d->month = static_cast<int>(L("MIE"));
  d->number = static_cast<int>(L("NUM"));
  d->ownerCode = L("KOD");
  d->layout = KeduLayoutOfPeriod(d->year, d->month);
  d->holiday = L("ILR") == 1;
  d->holidaySickness = L("ILP") == 1;
  d->hasCoworkerRow = PartnerHasCoworker(d->ownerCode) != 0;
  Accumulate(d, true);
  const bool option22 = TaxOptions.rsaForSelfPayingPartner != 'N';
  const char ownerRzt = C("RZT");
  const bool ownerZeroTitle = Begins("KTU", "0580");
  const bool ownerNoSocial = NoSocialTitle("KTU");
  // Only April under a layout with the annual settlement looks at the balance. A balance of 120 is
  // kept as 120 and one of -120 becomes 0, so later sums can only grow by it. Whether the block is
  // written depends on the FORP, FORL and FORR flags, not on the amount.
  if (d->layout->annualHealthSettlement && d->month == kAprilMonth) {
    const double diff = KeduAnnualHealthBalance(ZusField);
    d->settlementPlus = diff > 0 ? diff : 0;
    d->annual = C("FORP") == 'T' || C("FORL") == 'T' || C("FORR") == 'T';
  }

  int breaks = BreakRows(d->owner, nullptr);
  if (breaks < 0) return false;
  // The owner's breaks count when he has a co-worker row or the option is on; a co-worker's breaks
  // further down need the option.
  if (breaks > 0 && (d->hasCoworkerRow || option22)) d->rsa = true;

  DbfTag* tag = d4tag_selected(t);
  int rc = SeekZusByMonthRgaNum(d->month, d->ownerCode, d->number);
  if (rc < 0) return false;
  if (rc == 0) {
    while (!d4eof(t) && L("MIE") == d->month && L("RGA") == d->ownerCode && L("NUM") == d->number) {
      if (C("TYP") == 'P') d->coworkers.push_back(d4recno(t));
      if (d4skip(t, 1) != 0) break;
    }
  }
  for (int32_t record : d->coworkers) {
    if (!Go(record)) return false;
    Accumulate(d, false);
    // In a classic layout RZT 'T' sends the person to ZUSRZA and any other value to ZUSRCA, so one
    // declaration can need both.
    if (d->layout->classicReports)
      (C("RZT") == 'T' ? d->rzaCoworker : d->rcaCoworker) = true;
    else
      d->rcaCoworker = true;
    int b = BreakRows(record, nullptr);
    if (b < 0) return false;
    if (b > 0 && option22) d->rsa = true;
  }
  if (d->layout->classicReports) {
    if (d->hasCoworkerRow || ownerZeroTitle) (ownerRzt == 'T' ? d->rzaOwner : d->rcaOwner) = true;
  } else {
    // In the other layouts a holiday also calls for ZUSRCA, because the separate holiday block of
    // the owner is written there.
    d->rcaOwner = d->hasCoworkerRow || ownerNoSocial || d->holiday;
  }
  d4tag_select(t, tag);
  return Go(d->owner);
}

// ---- blocks -------------------------------------------------------------------------

// The payer, from the owner's record.
KeduPayer OwnerPayer() {
  constexpr unsigned kText = kQsTrimLeft | kQsTrimRight | kQsUpper;
  auto text = [](const char* name) {
    DbfField* f = ZusField(name);
    return f ? std::string(FldQStr(f, kText)) : std::string();
  };
  KeduPayer p;
  p.natural = true;
  p.nip = NipDigits(ZusField("NIP"));
  p.regon = text("REG");
  p.pesel = S("PES").substr(0, 11);
  p.idKind = text("TID");
  p.idNumber = text("NUD");
  p.shortName = text("SKN");
  p.surname = text("NAZ");
  p.firstName = text("IMI");
  DbfField* born = ZusField("DAU");
  // A date field holds eight digits, year first, and is copied as stored; without the field the
  // date stays empty.
  if (born) p.birthDate.assign(f4ptr(born), 8);
  return p;
}
void PayerBlock() { WriteKeduPayer(OwnerPayer()); }

// Block A of an insured person: the names and one identifier.
void IdentityBlock(int indent) {
  XmlElement(indent, kXmlOpenTag, "A");
  XmlField(indent + 1, "p1", ZusField("NAZ"), 0);
  XmlField(indent + 1, "p2", ZusField("IMI"), 0);
  // One identifier is written, by rank: PESEL as P, else NIP as N, else the kind and number of a
  // document. A person with both PESEL and NIP is identified by PESEL.
  if (!S("PES").empty()) {
    XmlString(indent + 1, "p3", "P", 0);
    XmlString(indent + 1, "p4", NipDigitsOfText(S("PES").substr(0, 11).c_str()), 0);
  } else if (S("NIP").empty()) {
    XmlField(indent + 1, "p3", ZusField("TID"), 0);
    XmlString(indent + 1, "p4", NipDigits(ZusField("NUD")), 0);
  } else {
    XmlString(indent + 1, "p3", "N", 0);
    XmlString(indent + 1, "p4", NipDigits(ZusField("NIP")), 0);
  }
  XmlElement(indent, 0, "A");
}

// The health block of the owner's record (XI of ZUSDRA, E of ZUSRCA).
void HealthBlock(int indent, const char* tag, const Declaration& d) {
  KeduHealthForm h;
  h.form = C("POT");
  // January 2022 is written with income 0 whatever SWC holds; from February 2022 and in other
  // years SWC is used.
  h.income = d.year == kFirstHealthReformYear && d.month == 1 ? 0 : A("SWC");
  h.ownCost = C("ZPC") == 'T';
  h.cost = A("NSK");
  h.basis = A("WZD");
  h.contribution = A("KZ1");
  KeduHealthFormBlock(indent, tag, h);
}

// The annual health settlement of the previous year (XII of ZUSDRA, F of
// ZUSRCA).
void AnnualHealthBlock(int indent, const char* tag, const Declaration& d) {
  KeduAnnualHealthBlock(indent, tag, d.year, ZusField);
}

// A closing block with the record's date.
void DateBlock(const char* tag) { KeduDateBlock(tag, ZusField("DWY")); }

// ---- the documents ----------------------------------------------------------------

void WriteDra(const Declaration& d, int id) {
  const bool classic = d.layout->classicReports;
  const bool omit = !classic;
  const std::string open = KeduDocumentTag("ZUSDRA", id);
  XmlElement(1, kXmlOpenTag, open.c_str());
  XmlElement(2, kXmlOpenTag, "I");
  std::string kind = S("TDE");
  // A stored TDE wins. Without it a classic layout gets 3 when a ZUSRCA goes along and 2 when not;
  // the other layouts get 6.
  if (kind.empty()) kind = classic ? (d.rca() ? "3" : "2") : "6";
  XmlString(3, "p1", kind.c_str(), 0);
  XmlElement(3, kXmlOpenTag, "p2");
  XmlString(4, "p1", PrintfQStr("%02d", d.number % 100), 0);
  XmlString(4, "p2", PrintfQStr("%i-%02i", d.year, d.month), 0);
  XmlElement(3, 0, "p2");
  XmlField(3, "p5", ZusField("DEP"), kXmlKeepCase);
  XmlElement(2, 0, "I");
  PayerBlock();

  XmlElement(2, kXmlOpenTag, "III");
  XmlString(3, "p1", std::to_string(d.insured).c_str(), 0);
  const double rate = C("ROP") == 'T' ? ZusOptions.rateInUse : A("SWY");
  KeduAmount(3, "p3", rate, false);
  XmlElement(2, 0, "III");

  // The index is the number of the p tag in block IV; p[0] is not used, and 13 to 18 and 31 to 36
  // stay 0.
  double p[38] = {};
  const bool h = !classic && d.holiday;
  const bool hs = !classic && d.holidaySickness;
  // A holiday moves KEU and KRU from p4 and p5 to p10 and p11, and KWU from p23 to p29; KCU goes
  // from p22 to p28 by its own flag. The totals p1 and p2 do not change by it: KEU 100 and KEP 10
  // give p1 = 0 + 10 + 100 with the holiday and 100 + 10 + 0 without.
  p[4] = h ? 0 : d.keu;
  p[5] = h ? 0 : d.kru;
  p[6] = p[4] + p[5];
  p[7] = d.kep;
  p[8] = d.krp;
  p[9] = p[7] + p[8];
  p[10] = h ? d.keu : 0;
  p[11] = h ? d.kru : 0;
  p[12] = p[10] + p[11];
  p[1] = p[4] + p[7] + p[10];
  p[2] = p[5] + p[8] + p[11];
  p[3] = p[1] + p[2];
  p[22] = hs ? 0 : d.kcu;
  p[23] = h ? 0 : d.kwu;
  p[24] = p[22] + p[23];
  p[25] = d.kcp;
  p[26] = d.kwp;
  p[27] = p[25] + p[26];
  p[28] = hs ? d.kcu : 0;
  p[29] = h ? d.kwu : 0;
  p[30] = p[28] + p[29];
  p[19] = p[22] + p[25] + p[28];
  p[20] = p[23] + p[26] + p[29];
  p[21] = p[19] + p[20];
  // The holiday parts p12 and p30 are left out of this sum. With KEU 100 and KRU 50 under a
  // holiday, p12 is 150 and part of p3, while p6 brings 0 into p37.
  p[37] = p[6] + p[9] + p[24] + p[27];
  XmlElement(2, kXmlOpenTag, "IV");
  for (int n = 1; n <= 37; ++n) KeduAmount(3, KeduTag(n).c_str(), p[n], omit);
  XmlElement(2, 0, "IV");

  // The same numbering for block VI: v[1] co-workers, v[2] owner, v[5] and v[7] their sum, the
  // rest 0.
  double v[8] = {};
  v[1] = ROUND(d.coworkersHealth, 2);
  v[2] = ROUND(d.ownerHealth, 2);
  // The April difference goes in here when there is no ZUSRCA; otherwise RcaContributions adds it
  // to the owner's block C. With 400 for the owner, 0 for co-workers and a difference of 50, v[2],
  // v[5] and v[7] are 450.
  if (!classic && d.layout->annualHealthSettlement && d.month == kAprilMonth && !d.rca()) v[2] += d.settlementPlus;
  v[5] = v[1] + v[2];
  v[7] = v[5];
  if (classic || v[7] != 0) {
    XmlElement(2, kXmlOpenTag, "VI");
    for (int n = 1; n <= 7; ++n) KeduAmount(3, KeduTag(n).c_str(), v[n], omit);
    XmlElement(2, 0, "VI");
  }

  XmlElement(2, kXmlOpenTag, "VII");
  KeduAmount(3, "p1", d.sfp, false);
  KeduAmount(3, "p2", d.sfg, false);
  KeduAmount(3, "p3", d.sfp + d.sfg, false);
  XmlElement(2, 0, "VII");

  // Block IX adds up IV, VI and VII: 1000 from p37, 400 health, 80 SFP and 0 SFG give 1480.
  const double total = p[37] + v[7] + d.sfp + d.sfg;
  XmlElement(2, kXmlOpenTag, "IX");
  if (classic) KeduAmount(3, "p1", 0, false);
  KeduAmount(3, "p2", total, omit);
  XmlElement(2, 0, "IX");

  // Without ZUSRCA the owner's bases are given in block X. A classic layout writes it in full when
  // there is no ZUSRZA, with the title code and p5 alone when only the owner is in ZUSRZA, and not
  // at all when a co-worker is. The other layouts write it in full and add the health block XI
  // and, if d.annual is set, XII.
  if (!d.rca()) {
    const bool healthOnly = classic && d.rzaOwner && !d.rzaCoworker;
    if (!classic || !d.rza() || healthOnly) {
      XmlElement(2, kXmlOpenTag, "X");
      KeduTitleCode(3, "p1", S("KTU"));
      if (!healthOnly) {
        KeduAmount(3, "p2", A("WER"), false);
        KeduAmount(3, "p3", A("KCU") > 0 ? A("WCH") : 0, false);
        KeduAmount(3, "p4", A("WWY"), false);
      }
      KeduAmount(3, "p5", A("WZD"), false);
      if (!healthOnly) XmlField(3, "p6", ZusField("PMA"), 0);
      XmlElement(2, 0, "X");
    }
    if (!classic) {
      HealthBlock(2, "XI", d);
      if (d.annual) AnnualHealthBlock(2, "XII", d);
    }
  }
  DateBlock(classic ? "XI" : "XIII");
  XmlElement(1, 0, open.c_str());
}

// One person's block B of a ZUSRCA (the record current).
void RcaContributions(const Declaration& d, bool owner, bool holidayBlock) {
  const bool classic = d.layout->classicReports;
  const bool omit = !classic;
  XmlElement(4, kXmlOpenTag, "B");
  if (holidayBlock) {
    // The holiday block has its own title code, KTW, and its own range of tags: contributions in
    // p15 to p18 and their sum in p29. KCU and its basis WCH join only when the holiday covers
    // sickness too.
    KeduTitleCode(5, "p1", S("KTW"));
    double q[30] = {};
    q[4] = A("WER");
    q[5] = d.holidaySickness ? A("WCH") : 0;
    q[6] = A("WWY");
    q[15] = A("KEU");
    q[16] = A("KRU");
    q[17] = d.holidaySickness ? A("KCU") : 0;
    q[18] = A("KWU");
    q[29] = q[15] + q[16] + q[17] + q[18];
    for (int n = 4; n <= 29; ++n)
      if (n <= 6 || n >= 15) KeduAmount(5, KeduTag(n).c_str(), q[n], true);
    XmlElement(4, 0, "B");
    return;
  }
  KeduTitleCode(5, "p1", S("KTU"));
  if (C("PMA") != '0') XmlField(5, "p2", ZusField("PMA"), 0);
  double q[30] = {};
  // The owner's ordinary block must not repeat what the holiday block holds. With a holiday that
  // does not cover sickness and a KCU of 40, only p5 and p9 are filled from the record and p29 is
  // 40; if it covers sickness, these amounts are 0.
  const bool ownHoliday = !classic && owner && d.holiday;
  if (ownHoliday) {
    q[5] = d.holidaySickness ? 0 : A("WCH");
    q[9] = d.holidaySickness ? 0 : A("KCU");
  } else {
    q[4] = A("WER");
    q[5] = A("KCU") > 0 || A("KCP") > 0 ? A("WCH") : 0;
    q[6] = A("WWY");
    q[7] = A("KEU");
    q[8] = A("KRU");
    q[9] = A("KCU");
    q[10] = A("KWU");
    q[11] = A("KEP");
    q[12] = A("KRP");
    q[13] = A("KCP");
    q[14] = A("KWP");
  }
  double sum = 0;
  for (int n = 7; n <= 14; ++n) sum += q[n];
  // Layouts differ in where the total stands: p28 for a classic one without rcaTotalInP29, p29 for
  // the rest.
  if (classic && !d.layout->rcaTotalInP29)
    q[28] = sum;
  else
    q[29] = sum;
  for (int n = 4; n <= 29; ++n) KeduAmount(5, KeduTag(n).c_str(), q[n], omit);
  XmlElement(4, 0, "B");

  // Titles 0580 and 0581 bring no NSP into this block. For other titles it goes to p4 for the
  // owner and to p2 for a co-worker.
  const double health = NoSocialTitle("KTU") ? 0 : A("NSP");
  double ownerHealth = owner ? health : 0;
  if (owner && !classic && d.layout->annualHealthSettlement && d.month == kAprilMonth) ownerHealth += d.settlementPlus;
  XmlElement(4, kXmlOpenTag, "C");
  KeduAmount(5, "p1", A("WZD"), false);
  KeduAmount(5, "p2", owner ? 0 : health, omit);
  KeduAmount(5, "p3", 0, omit);
  KeduAmount(5, "p4", ownerHealth, omit && !owner);
  KeduAmount(5, "p5", 0, omit);
  XmlElement(4, 0, "C");
}

void WriteRca(const Declaration& d, int id) {
  const bool classic = d.layout->classicReports;
  const std::string open = KeduDocumentTag("ZUSRCA", id);
  XmlElement(1, kXmlOpenTag, open.c_str());
  WriteZusPeriodBlock(d.month, d.number);
  PayerBlock();
  int block = 0;
  auto person = [&](bool owner, bool holidayBlock) {
    if (classic) {
      // These persons stand in ZUSRZA; writing them here too would report them twice.
      if (C("RZT") == 'T') return;
      // Neither contributions nor a health basis: no block.
      double total = 0;
      for (const char* f : {"KEU", "KRU", "KCU", "KWU", "KEP", "KRP", "KCP", "KWP"}) total += A(f);
      if (total == 0 && A("WZD") == 0) return;
    }
    const std::string tag = KeduBlockTag("III", ++block);
    XmlElement(3, kXmlOpenTag, tag.c_str());
    IdentityBlock(4);
    RcaContributions(d, owner, holidayBlock);
    // Health blocks E and F follow the owner's ordinary block alone, so an owner with a holiday
    // block as well reports them once.
    if (!holidayBlock && owner && !classic) {
      HealthBlock(4, "E", d);
      if (d.annual) AnnualHealthBlock(4, "F", d);
    }
    XmlElement(3, 0, tag.c_str());
  };
  if (!classic && d.holiday) person(true, true);
  person(true, false);
  for (int32_t record : d.coworkers) {
    if (!Go(record)) break;
    person(false, false);
  }
  // DateBlock reads the current record, which is a co-worker's after the loop has visited one.
  Go(d.owner);
  DateBlock(classic ? "V" : "IV");
  XmlElement(1, 0, open.c_str());
}

void WriteRza(const Declaration& d, int id) {
  const std::string open = KeduDocumentTag("ZUSRZA", id);
  XmlElement(1, kXmlOpenTag, open.c_str());
  WriteZusPeriodBlock(d.month, d.number);
  PayerBlock();
  int block = 0;
  auto person = [&](bool owner) {
    if (C("RZT") != 'T') return;
    const std::string tag = KeduBlockTag("III", ++block);
    XmlElement(2, kXmlOpenTag, tag.c_str());
    IdentityBlock(3);
    XmlElement(3, kXmlOpenTag, "B");
    KeduTitleCode(4, "p1", S("KTU"));
    KeduAmount(4, "p2", A("WZD"), false);
    // NSP goes to p3 for a co-worker and to p5 for the owner; the other of the two gets 0.
    KeduAmount(4, "p3", owner ? 0 : A("NSP"), false);
    KeduAmount(4, "p4", 0, false);
    KeduAmount(4, "p5", owner ? A("NSP") : 0, false);
    KeduAmount(4, "p6", 0, false);
    XmlElement(3, 0, "B");
    XmlElement(2, 0, tag.c_str());
  };
  if (d.rzaOwner) person(true);
  for (int32_t record : d.coworkers) {
    if (!Go(record)) break;
    person(false);
  }
  Go(d.owner);
  DateBlock("VIII");
  XmlElement(1, 0, open.c_str());
}

// False on a table error.
bool WriteRsa(const Declaration& d, int id) {
  const std::string open = KeduDocumentTag("ZUSRSA", id);
  XmlElement(1, kXmlOpenTag, open.c_str());
  WriteZusPeriodBlock(d.month, d.number);
  PayerBlock();
  DbfTable* breaks = PartnerContributionItemsBinding.table;
  auto field = [](const char* name) { return BoundField(&PartnerContributionItemsBinding, name); };
  int block = 0;
  bool ok = true;
  std::vector<int32_t> persons{d.owner};
  persons.insert(persons.end(), d.coworkers.begin(), d.coworkers.end());
  for (int32_t person : persons) {
    std::vector<int32_t> rows;
    // Two tables move together: Go sets the person for IdentityBlock, and BreakRows lists the
    // breaks rows that are then visited in their own table.
    if (!Go(person) || BreakRows(person, &rows) < 0) {
      ok = false;
      break;
    }
    for (int32_t row : rows) {
      if (d4go(breaks, row) != 0) {
        ok = false;
        break;
      }
      const std::string tag = KeduBlockTag("III", ++block);
      XmlElement(2, kXmlOpenTag, tag.c_str());
      IdentityBlock(3);
      XmlElement(3, kXmlOpenTag, "B");
      DbfField* title = field("KTU");
      KeduTitleCode(4, "p1", title ? Trim(std::string(f4ptr(title), f4len(title))) : std::string());
      XmlField(4, "p2", field("KZU"), 0);
      XmlField(4, "p3", field("DOD"), 0);
      XmlField(4, "p4", field("DDO"), 0);
      XmlElement(3, 0, "B");
      XmlElement(2, 0, tag.c_str());
    }
    if (!ok) break;
  }
  // After an error the document is still closed, but the false result tells the caller that it is
  // incomplete.
  Go(d.owner);
  DateBlock("XI");
  XmlElement(1, 0, open.c_str());
  return ok;
}

// The classic layouts' document writer, called by the partner helpers with
// the declaration as its first value.
int ClassicDocument(int document, int id, intptr_t first, intptr_t, int) {
  // The value is the address of the Declaration on WriteDocuments' stack, so it may be used only
  // while that function is running.
  const Declaration& d = *reinterpret_cast<const Declaration*>(first);
  switch (document) {
    case kZusDocDra: WriteDra(d, id); return 0;
    case kZusDocRca: WriteRca(d, id); return 0;
    case kZusDocRsa: return WriteRsa(d, id) ? 0 : -1;
    case kZusDocRza: WriteRza(d, id); return 0;
    default: return -1;
  }
}

// The documents of the current owner's record; false on a table error.
bool WriteDocuments() {
  Declaration d;
  if (!Gather(&d)) return false;
  UseDefaultAccidentRateOf(d.year, d.month);
  if (d.layout->classicReports) {
    const int rc = WriteZusReportDocuments(reinterpret_cast<intptr_t>(&d), 0, d.layout->version, ClassicDocument);
    Go(d.owner);
    return rc == 0;
  }
  // Ids run without gaps: ZUSDRA 1, ZUSRCA 2, ZUSRSA 3, or 2 when there is no ZUSRCA.
  int id = 0;
  WriteDra(d, ++id);
  if (d.rca()) WriteRca(d, ++id);
  if (d.rsa && !WriteRsa(d, ++id)) return false;
  return Go(d.owner);
}

// Writes the file `name` in `folder` with the documents `body` writes
// (with `ownerCode` the payer-data file beside it); a file that could not be
// finished is removed.
int WriteOwnersFile(const char* folder, const std::string& name, const KeduLayout* layout, long ownerCode,
                    bool (*body)(void*), void* value) {
  KeduPayer rep;
  if (ownerCode > 0) {
    const int32_t record = d4recno(T());
    rep = OwnerPayer();
    // The payer-data file has no short name of the owner.
    rep.shortName.clear();
    if (PartnersBinding.table) d4go(PartnersBinding.table, static_cast<int32_t>(ownerCode));
    DbfField* account = PartnerField("KNT");
    if (account) rep.account = FldQStr(account, kQsTrimLeft | kQsTrimRight | kQsUpper);
    Go(record);
  }
  // Adapts the bool callback to the 0 or -1 that the job's body returns. run and rep live on this
  // stack, so the job must not be used after this function returns.
  struct Body {
    bool (*write)(void*);
    void* value;
  } run{body, value};
  KeduFileJob job;
  job.folder = folder;
  job.name = name;
  job.layout = layout;
  job.creationDate = ZusField("DWY");
  job.repPayer = ownerCode > 0 ? &rep : nullptr;
  job.body = [](void* v) {
    const Body& b = *static_cast<const Body*>(v);
    return b.write(b.value) ? 0 : -1;
  };
  job.value = &run;
  return WriteKeduFile(job);
}

bool OneOwner(void*) { return WriteDocuments(); }

struct AllOwners {
  int month, number;
};
// Every owner's record of the month and number, in the browse's order.
bool EveryOwner(void* value) {
  const AllOwners& all = *static_cast<const AllOwners*>(value);
  DbfTable* t = T();
  DbfTag* tag = d4tag_selected(t);
  if (SeekZusByMonthNum(all.month, all.number) < 0) return false;
  // The owners are listed before the first document is written, as WriteDocuments seeks and moves
  // the same table.
  std::vector<int32_t> owners;
  while (!d4eof(t) && L("MIE") == all.month && L("NUM") == all.number) {
    if (C("TYP") == 'W') owners.push_back(d4recno(t));
    if (d4skip(t, 1) != 0) break;
  }
  d4tag_select(t, tag);
  for (int32_t owner : owners) {
    if (!Go(owner)) return false;
    if (PartnersBinding.table) d4go(PartnersBinding.table, static_cast<int32_t>(L("KOD")));
    if (!WriteDocuments()) return false;
  }
  return true;
}

// True when every owner's and co-worker's record of the month and number
// (with `ownerCode` above 0 only that owner's and his co-workers') has the
// title code its blocks carry; else false after the warning naming the
// first person without it.  The record and the tag are as they were.
bool TitlesGiven(int month, int number, long ownerCode) {
  DbfTable* t = T();
  DbfTag* tag = d4tag_selected(t);
  const int32_t at = d4recno(t);
  std::string missing;
  if (SeekZusByMonthNum(month, number) >= 0) {
    for (; !d4eof(t) && L("MIE") == month && L("NUM") == number; ) {
      const char kind = C("TYP");
      // An owner is known by KOD, a co-worker by the owner's code in RGA: for owner 7 the test
      // takes the W record with KOD 7 and the P records with RGA 7.
      const bool mine = ownerCode <= 0 || (kind == 'W' ? L("KOD") == ownerCode : L("RGA") == ownerCode);
      if ((kind == 'W' || kind == 'P') && mine && !d4deleted(t) &&
          !KeduTitleCodeGiven(S("KTU"), S("NAZ") + " " + S("IMI"),
                              "Uzupełnij go w danych wspólnika (DANE DLA ZUS) i wygeneruj raport ponownie."_cp)) {
        missing = S("NAZ");
        break;
      }
      if (d4skip(t, 1) != 0) break;
    }
  }
  d4tag_select(t, tag);
  if (at > 0) Go(at);
  return missing.empty();
}

}  // namespace

const char* OwnerKeduFileName() {
  const std::string surname = KeduNamePart(S("NAZ")), first = KeduNamePart(S("IMI"));
  return PrintfQStr("ZUS %i-%02i_%02i %s %s.xml", EnvCurrent()->workingYear, static_cast<int>(L("MIE")),
                    static_cast<int>(L("NUM")), surname.c_str(), first.c_str());
}

const char* OwnerKeduFolder() {
  // With option 27 the owner's own folder: the payer folder's name with
  // ".W<owner's record number>".
  return ZusOptions.option27 == 'T' ? ExportYearFolder(static_cast<int>(L("KOD"))) : ExportFolder();
}

// The table must stand on an owner's record (TYP 'W'), otherwise the result is -1. Title codes are
// checked before the file is begun, so a refusal starts no file.
int ExportOwnerKedu() {
  if (!T() || C("TYP") != 'W') return -1;
  const int year = EnvCurrent()->workingYear;
  const KeduLayout* layout = KeduLayoutOfPeriod(year, static_cast<int>(L("MIE")));
  if (!TitlesGiven(static_cast<int>(L("MIE")), static_cast<int>(L("NUM")), L("KOD"))) return kOwnerKeduRefused;
  UseDefaultAccidentRateOf(year, static_cast<int>(L("MIE")));
  const std::string folder = OwnerKeduFolder();
  const std::string name = OwnerKeduFileName();
  return WriteOwnersFile(folder.c_str(), name, layout, L("KOD"), OneOwner, nullptr);
}

int ExportAllOwnersKedu(int month, int number) {
  DbfTable* t = T();
  if (!t) return -1;
  DbfTag* tag = d4tag_selected(t);
  const int32_t start = d4recno(t);
  // The header's date is the first record's.
  if (SeekZusByMonthNum(month, number) != 0) {
    d4tag_select(t, tag);
    return -1;
  }
  d4tag_select(t, tag);
  if (!TitlesGiven(month, number, 0)) {
    if (start > 0) Go(start);
    return kOwnerKeduRefused;
  }
  const int year = EnvCurrent()->workingYear;
  const std::string name = PrintfQStr("ZUS %i-%02i_%02i %s.xml", year, month, number, KeduNamePart("wspólnicy"_cp).c_str());
  AllOwners all{month, number};
  const std::string folder = ExportFolder();
  // Owner code 0 means no payer-data file, as this file covers the owners together.
  const int rc = WriteOwnersFile(folder.c_str(), name, KeduLayoutOfPeriod(year, month), 0, EveryOwner, &all);
  if (start > 0) Go(start);
  return rc;
}
