// The summary "Podsumowanie umów." of the working years from 2022: the
// filtered contracts of the year totalled by title (title 9 counted as
// title 5, title 0 only in the totals) on template 335, with the PIT-11
// rows of the commission and specific-task contracts.
#pragma once
#include <string>
#include <vector>

#include "modules/records/payroll/contracts/contract_outputs.h"

// The sums of the contracts the list's filter keeps.  0, -1 on a read
// error.
int SumFilteredContracts(ContractSummarySums* sums);
// The page (82 lines of 130 columns) of the sums and the filter.
std::vector<std::string> ContractSummaryPage(const ContractSummarySums& sums);
// " Suma " from 2022: the filter window, the sums, the page in the
// preview (F2 prints it, job "SUM").  The register's redraw result.
int PrintContractSummary();
