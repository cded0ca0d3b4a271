// The monthly ZUS record made from a partners row: the declared and
// effective bases by the year's figures, the contributions and their sums,
// the Labour Fund age exemption and the paid totals the advances read.
#include "tests/modules/tax/zus/zus_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace zustest;

class ZusRecord : public ZusFirm {};

// The acceptance values of the issue, and the year rules around them.
TEST_F(ZusRecord, TheContributionsFollowTheYearsFigures) {
  struct Case {
    const char* name;
    int year, month;
    Values person;
    double pwe, keu, kru, kcu, kwu, nal, pfp, sfp, nsp;
  };
  const Case cases[] = {
      {"2025 minimum bases", 2025, 3, Owner(), 5203.80, 1015.78, 416.30, 127.49, 86.90, 1646.47, 5203.80, 127.49, 0},
      {"2025 preferential", 2025, 3, Owner({{"KTU", "057000"}}), 1399.80, 273.24, 111.98, 34.30, 23.38, 442.90, 0, 0,
       0},
      {"2026 minimum bases", 2026, 3, Owner(), 5652.00, 1103.27, 452.16, 138.47, 94.39, 1788.29, 5652.00, 138.47, 0},
      {"2026 preferential", 2026, 3, Owner({{"KTU", "057000"}}), 1441.80, 281.44, 115.34, 35.32, 24.08, 456.18, 0, 0,
       0},
      // Before 2022 the minimum wages of the year are known too: the
      // preferential base is 30 % of 2800.00 and pays no Labour Fund.
      {"2021 preferential", 2021, 3, Owner({{"KTU", "057000"}, {"UZD", "N"}}), 840.00, 163.97, 67.20, 20.58, 14.03,
       265.78, 0, 0, 0},
      {"2021 minimum bases", 2021, 3, Owner({{"UZD", "N"}}), 3155.40, 615.93, 252.43, 77.31, 52.70, 998.37, 3155.40,
       77.31, 0},
      // Own bases, no sickness insurance.
      {"own bases", 2025, 5, Owner({{"UBE", "N"}, {"UCH", "N"}, {"PER", "6000"}, {"PCH", "6000"}, {"PWY", "6000"}}),
       6000.00, 1171.20, 480.00, 0, 100.20, 1751.40, 6000.00, 147.00, 0},
      // The yearly limit reported without a date: no pension base all year.
      {"limit exceeded", 2025, 2, Owner({{"PMA", "1"}}), 0, 0, 0, 127.49, 86.90, 214.39, 5203.80, 127.49, 0},
      // A tax-card owner pays health on the first-half minimum wage.
      {"2026 tax card", 2026, 1, Owner({{"ILR", "4"}}), 5652.00, 1103.27, 452.16, 138.47, 94.39, 1788.29, 5652.00,
       138.47, 432.54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenYear(c.year);
    long person = AddPerson(c.person);
    MakeRecord(person, c.month);
    EXPECT_DOUBLE_EQ(Z("PWE"), c.pwe);
    EXPECT_DOUBLE_EQ(Z("WER"), c.pwe);
    EXPECT_DOUBLE_EQ(Z("KEU"), c.keu);
    EXPECT_DOUBLE_EQ(Z("KRU"), c.kru);
    EXPECT_DOUBLE_EQ(Z("KCU"), c.kcu);
    EXPECT_DOUBLE_EQ(Z("KWU"), c.kwu);
    EXPECT_DOUBLE_EQ(Z("NAL"), c.nal);
    EXPECT_DOUBLE_EQ(Z("PLA"), c.nal);
    EXPECT_DOUBLE_EQ(Z("PFP"), c.pfp);
    EXPECT_DOUBLE_EQ(Z("SFP"), c.sfp);
    EXPECT_DOUBLE_EQ(Z("NSP"), c.nsp);
    EXPECT_DOUBLE_EQ(Z("RAZ"), c.nal + c.sfp + c.nsp);
    EXPECT_DOUBLE_EQ(Z("KEP") + Z("KRP") + Z("KCP") + Z("KWP"), 0);
    EXPECT_EQ(ZText("TYP"), "W");
    EXPECT_EQ(Z("KOD"), person);
  }
}

TEST_F(ZusRecord, TheOwnersRecordCarriesThePersonsData) {
  TaxpayerRecord();
  f4assign(BoundField(&TaxpayerBinding, "FIZF"), "T");
  f4assign(BoundField(&TaxpayerBinding, "REG"), "123456785");
  d4write(TaxpayerBinding.table, 1);
  long person = AddPerson(Owner({{"ILR", "3"}, {"KTW", "057400"}, {"DPM", "20250510"}, {"PMA", "2"}}));
  MakeRecord(person, 4, 2);
  EXPECT_EQ(Z("MIE"), 4);
  EXPECT_EQ(Z("NUM"), 2);
  EXPECT_EQ(ZText("POT"), "R");
  EXPECT_EQ(ZText("TDE"), "6");
  EXPECT_EQ(ZText("REG"), "123456785");
  EXPECT_EQ(ZText("NUD"), "80011512345");
  EXPECT_EQ(ZText("NAZ"), "Kowalski");
  EXPECT_EQ(ZText("IMI"), "Jan");
  EXPECT_EQ(ZText("KTW"), "057400");
  EXPECT_EQ(Z("LIU"), 1);
  // Before the limit's month PMA stays empty; from it, it is copied.
  EXPECT_EQ(ZText("PMA"), "");
  EXPECT_DOUBLE_EQ(Z("PWE"), 5203.80);
  MakeRecord(person, 6);
  EXPECT_EQ(ZText("PMA"), "2");
  EXPECT_DOUBLE_EQ(Z("PWE"), 0);
  EXPECT_EQ(Z("REC"), 2);
  // A NIP as the document: its digits.
  long second = AddPerson(Owner({{"NAZ", "Nowak"}, {"TID", "N"}, {"NIP", "526-104-08-28"}}));
  MakeRecord(second, 4);
  EXPECT_EQ(ZText("NUD"), "5261040828");
}

// The holiday month: the owner's own social contributions fall to the
// budget; only the sickness one is paid unless it is waived too.
TEST_F(ZusRecord, TheHolidayMonthLeavesOnlyWhatIsNotWaived) {
  struct Case {
    const char* cws;
    const char* fws;
    double nal, kz2;
  };
  const Case cases[] = {{"N", "N", 127.49, 127.49}, {"T", "N", 0, 127.49}, {"N", "T", 127.49, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cws) + c.fws);
    long person = AddPerson(Owner({{"MWS", "5"}, {"CWS", c.cws}, {"FWS", c.fws}}));
    MakeRecord(person, 5);
    EXPECT_EQ(Z("ILR"), 1);
    EXPECT_EQ(Z("ILP"), std::string(c.cws) == "T" ? 1 : 0);
    EXPECT_DOUBLE_EQ(Z("KEU"), 1015.78);
    EXPECT_DOUBLE_EQ(Z("NAL"), c.nal);
    EXPECT_DOUBLE_EQ(Z("NAL"), std::string(c.cws) == "T" ? 0 : Z("KCU"));
    EXPECT_DOUBLE_EQ(Z("KZ2"), c.kz2);
    // Another month is an ordinary one.
    MakeRecord(person, 6);
    EXPECT_EQ(Z("ILR"), 0);
    EXPECT_DOUBLE_EQ(Z("NAL"), 1646.47);
  }
}

TEST_F(ZusRecord, TheLabourFundStopsAtTheExemptionAge) {
  struct Case {
    const char* sex;
    const char* born;
    int lastPaid;  // the last month of 2025 with FP, 0 none
  };
  const Case cases[] = {
      {"K", "19700301", 2}, {"K", "19700302", 3}, {"K", "19691215", 0}, {"M", "19650615", 6}, {"", "19600101", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sex) + " " + c.born);
    long person = AddPerson(Owner({{"N60", c.sex}, {"DAU", c.born}}));
    for (int month : {1, 2, 3, 4, 6, 7, 12}) {
      MakeRecord(person, month);
      EXPECT_DOUBLE_EQ(Z("SFP"), month <= c.lastPaid ? 127.49 : 0) << month;
      EXPECT_DOUBLE_EQ(Z("PFP"), month <= c.lastPaid ? 5203.80 : 0) << month;
    }
  }
}

// A co-worker's contributions are the payer's; the health basis from July
// 2022 is the minimum wage of the month.
TEST_F(ZusRecord, ACoworkersContributionsAndHealthBasis) {
  struct Case {
    int year, month;
    double health;
  };
  const Case cases[] = {{2025, 3, 419.94}, {2022, 3, 559.89}, {2022, 7, 270.90}, {2023, 7, 324.00}, {2026, 1, 432.54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    OpenYear(c.year);
    long owner = AddPerson(Owner());
    long coworker = AddPerson(Coworker(owner, {{"RZA", "T"}}));
    MakeRecord(coworker, c.month);
    EXPECT_EQ(ZText("TYP"), "P");
    EXPECT_EQ(ZText("POT"), "");
    EXPECT_EQ(Z("RGA"), owner);
    EXPECT_EQ(Z("KOD"), coworker);
    EXPECT_DOUBLE_EQ(Z("NSP"), c.health);
    EXPECT_DOUBLE_EQ(Z("KEU") + Z("KRU") + Z("KCU") + Z("KWU"), 0);
    EXPECT_DOUBLE_EQ(Z("KEP"), 1015.78);
    EXPECT_DOUBLE_EQ(Z("KCP"), 127.49);
    EXPECT_DOUBLE_EQ(Z("KWP"), 86.90);
    EXPECT_DOUBLE_EQ(Z("NAL"), 1646.47);
    EXPECT_DOUBLE_EQ(Z("SFG"), 5.20);
    EXPECT_DOUBLE_EQ(Z("KZ2"), Z("SFP") + 5.20);
  }
}

// The lump-sum health amount given in the partners row is raised to the
// minimum of the month: January by the health year before.
TEST_F(ZusRecord, TheOwnersHealthIsRaisedToTheMonthsMinimum) {
  struct Case {
    int year, month;
    double health;
  };
  const Case cases[] = {{2025, 1, 381.78}, {2025, 2, 314.96}, {2026, 1, 314.96}, {2026, 2, 324.41}, {2024, 1, 314.10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    OpenYear(c.year);
    long person = AddPerson(Owner({{"ILR", "3"}, {"N62", "T"}, {"PZD", "1000"}, {"ZAR", "50000"}}));
    MakeRecord(person, c.month);
    EXPECT_DOUBLE_EQ(Z("WZD"), 1000);
    EXPECT_DOUBLE_EQ(Z("NSP"), c.health);
    EXPECT_DOUBLE_EQ(Z("KZ1"), c.health);
    EXPECT_EQ(ZText("ZPC"), "T");
    EXPECT_DOUBLE_EQ(Z("NSK"), 50000);
  }
}

// Absence days shorten the bases by the month's own days.
TEST_F(ZusRecord, AbsenceDaysShortenTheBasesByTheMonthsDays) {
  struct Case {
    int year, month, days;
    double wer;
  };
  const Case cases[] = {{2025, 4, 10, 3469.20}, {2024, 2, 14, 2428.14}, {2025, 2, 14, 2601.90},
                        {2025, 4, 40, 0}, {2025, 4, 0, 5203.80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + " " + std::to_string(c.days));
    OpenYear(c.year);
    long person = AddPerson(Owner());
    MakeRecord(person, c.month);
    ComputeZusContributions(c.year, 0, c.days);
    EXPECT_DOUBLE_EQ(Z("WER"), c.wer);
    EXPECT_DOUBLE_EQ(Z("WCH"), c.wer);
    EXPECT_DOUBLE_EQ(Z("WFP"), c.wer);
    EXPECT_DOUBLE_EQ(Z("KEU"), ROUND(c.wer * 0.1952, 2));
  }
}

TEST_F(ZusRecord, TitlesWithoutSocialInsurance) {
  long person = AddPerson(Owner({{"KTU", "058000"}}));
  MakeRecord(person, 3);
  EXPECT_DOUBLE_EQ(Z("PWE") + Z("PCH") + Z("PWY") + Z("PFP"), 0);
  EXPECT_DOUBLE_EQ(Z("NAL"), 0);
  EXPECT_DOUBLE_EQ(Z("NSP"), 0);
  EXPECT_EQ(ZText("RZT"), "N");
  OpenYear(2021);
  person = AddPerson(Owner({{"KTU", "058000"}}));
  MakeRecord(person, 3);
  EXPECT_EQ(ZText("RZT"), "T");
  // Health only: no social insurance chosen.
  person = AddPerson(Owner({{"UEM", "N"}, {"UCH", "N"}, {"UWY", "N"}, {"UBE", "N"}, {"PZD", "4242.38"}}));
  MakeRecord(person, 3);
  EXPECT_EQ(ZText("RZT"), "T");
  EXPECT_DOUBLE_EQ(Z("NSP"), 381.81);
}

// ---- the paid totals ----------------------------------------------------------------

class ZusPaid : public ZusFirm {
 protected:
  void SetUp() override {
    ZusFirm::SetUp();
    owner = AddPerson(Owner());
    coworker = AddPerson(Coworker(owner));
  }
  long owner = 0, coworker = 0;
};

TEST_F(ZusPaid, TheLastNumberOfEachMonthCountsAndTheCoworkersAsTheOptionsSay) {
  MakeRecord(owner, 3);
  MakeRecord(coworker, 3);
  // A correction of March with a surcharge.
  MakeRecord(owner, 3, 2);
  f4assign_double(ZusField("DUS"), 10);
  d4write(OwnerZusContributionsBinding.table, d4recno(OwnerZusContributionsBinding.table));
  MakeRecord(owner, 4);
  struct Case {
    char social, health;
    double expectSocial, expectFp;
  };
  for (Case c : {Case{'N', 'N', 1656.47 + 1646.47, 2 * 127.49}, Case{'T', 'N', 1656.47 + 1646.47, 2 * 127.49}}) {
    TaxOptions.coWorkersSocialToPartner = c.social;
    TaxOptions.coWorkersHealthToPartner = c.health;
    double social = 0, health = 0, fp = 0;
    // The co-worker has only number 1: the owner's last March is number 2.
    EXPECT_EQ(SumZusOfMonths(3, 4, 2025, owner, &social, &health, &fp), 0);
    EXPECT_DOUBLE_EQ(social, c.expectSocial);
    EXPECT_DOUBLE_EQ(fp, c.expectFp);
  }
  // Number 1 of May for both: the co-worker's counts with option 8, its
  // health (at 7.75 of 9) with option 9.
  MakeRecord(owner, 5);
  MakeRecord(coworker, 5);
  TaxOptions.coWorkersSocialToPartner = 'T';
  TaxOptions.coWorkersHealthToPartner = 'T';
  double social = 0, health = 0, fp = 0;
  EXPECT_EQ(SumZusOfMonths(5, 5, 2025, owner, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 2 * 1646.47);
  EXPECT_DOUBLE_EQ(fp, 2 * 127.49);
  EXPECT_DOUBLE_EQ(health, ROUND(419.94 * 7.75 / 9, 2));
  EXPECT_EQ(SumZusOfMonths(6, 12, 2025, owner, &social, &health, &fp), -1);
}

TEST_F(ZusPaid, AnAdvanceOfAPeriodWithoutRecordsAsksWhetherToGoOn) {
  MakeRecord(owner, 1);
  MakeRecord(owner, 2);
  MakeRecord(owner, 3);
  double social = 0, health = 0, fp = 0;
  TaxOptions.contributionsFromMonthBefore = 'N';
  EXPECT_EQ(ZusPaidForPeriod('T', 1, owner, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 3 * 1646.47);
  EXPECT_EQ(ZusPaidForPeriod('N', 2, owner, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 1646.47);
  // From the month before: April pays March's.
  TaxOptions.contributionsFromMonthBefore = 'T';
  EXPECT_EQ(ZusPaidForPeriod('N', 4, owner, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 1646.47);
  // The second quarter pays March to May: only March exists.
  EXPECT_EQ(ZusPaidForPeriod('T', 2, owner, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 1646.47);
  // Nothing for August: asked; Esc stops, another answer goes on with 0.
  Box(kKeyEsc);
  Box('t');
  RunScreen([&] {
    EXPECT_EQ(ZusPaidForPeriod('N', 9, owner, &social, &health, &fp), -1);
    EXPECT_EQ(ZusPaidForPeriod('N', 9, owner, &social, &health, &fp), 1);
  });
  EXPECT_DOUBLE_EQ(social, 0);
  EXPECT_EQ(Said("Brak danych o składkach ZUS"), 2) << AllShots();
  EXPECT_EQ(Said("Czy kontynuować obliczenia?"), 2) << AllShots();
}

}  // namespace
