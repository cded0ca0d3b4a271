// What the contracts register makes of its filtered list: the filter
// window, the searches, the tabulogram "Zestawienie umów", the printout
// "Umowy wg urzędów" and the summary "Podsumowanie umów." of the working
// years before 2022 with the contracts' rows of the PIT-11.
#pragma once
#include "modules/records/declarations/pit11/pit11_sums.h"
#include <functional>
#include <string>
#include <vector>

struct TabuColumn;

// The window "FILTRY"; "FILTR !!!" shown while a filter is on, the list
// shown again from its first record.
void ContractFilterWindow();
// The description of the filter for a subtitle: " pracownik: ..." and
// " miesiąc: n" and " typ umowy: ..." of the items on (the taxation is not
// described).
std::string ContractFilterDescription();
// Every live contract the filter keeps, in the order of the tag (the
// list's when null); the contract and the person's card current for
// `each`, which stops the walk with a non-zero answer.  The table's tag
// and record as before.  0, 1 when stopped, -1 on a read error.
int ForEachFilteredContract(const std::function<int()>& each, struct DbfTag* tag = nullptr);

// The searches: 1 by bill date, 2 by surname.
int SearchContract(int kind);

// The tabulogram's columns, and its printout over the filtered list.
void DefineContractTabulogram(TabuColumn* buffer, int bytes);
int PrintContractTabulogram();

// "Umowy wg urzędów" over the filtered list: its pages (0; 1 for an empty
// list, 2 without a tax office), and the printout.
int ContractsByTaxOfficePages(std::vector<std::vector<std::string>>* pages);
int PrintContractsByTaxOffice();

// The summary sums of the filtered list.
struct ContractTitleSums {
  double count, gross, costs, income, advance, net, employeeSocial, payerSocial, health, labourFund, fgsp,
      ppkPerson, ppkPayer;
};
struct Pit11Row {
  double revenue, costs, advance, contributions, health;
};
struct ContractSummarySums {
  ContractTitleSums titles[10];
  ContractTitleSums all;
  Pit11Row e4, e5, e6, g;
  double youngLimit;
  PayrollSums pit11From2022;  // the PIT-11 rows from 2022: the yearly sums of the declarations
};
// Adds the current contract's count and amounts into one title's sums.
void AddContractToSums(ContractTitleSums* sums);
// Adds the current contract into the sums (its title's and the totals);
// a title-5 contract also into the PIT-11 rows.
void SummariseContractsByTitle(ContractSummarySums* sums);
void ClassifyContractForPit11(ContractSummarySums* sums);
// The page of the summary filled from the sums (template 196: 75 rows of
// 130 columns).
struct RecordsPage;
void FillContractsSummaryPage(const ContractSummarySums& sums, RecordsPage* page);
// The summary of the working years before 2022: the filter window, the
// page on the screen, F2 prints it.
int ContractsSummary();
