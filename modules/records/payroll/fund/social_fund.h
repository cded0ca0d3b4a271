// The register of the social benefits fund (Q5ZFSS of the working year):
// payments into the fund (kind 1) and payouts from it (kind 2), with a
// filter by kind and dates, a column report, the summary with the balance
// and the confirmation of one entry.
#pragma once
#include <string>
#include <vector>

// The list "Ewidencja Zakładowego Funduszu Świadczeń Socjalnych" of the
// working year.  0, or -1 when it cannot be built.
int SocialFundBrowse();

// The filter of the register.
struct SocialFundFilter {
  int kind = 0;        // 0 off, else 1 or 2
  std::string from;    // CCYYMMDD, empty when off
  std::string to;
};
// Whether the fund table's current entry passes the filter.
bool SocialFundPasses(const SocialFundFilter& filter);

// The summary of the entries that pass the filter.
struct SocialFundSums {
  int payments = 0, payouts = 0;
  double paidIn = 0, paidOut = 0, balance = 0;
};
// 0, or -1 on a read error.
int SumSocialFund(const SocialFundFilter& filter, SocialFundSums* sums);
