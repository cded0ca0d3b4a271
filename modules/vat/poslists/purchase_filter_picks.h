// The choices of the purchase positions list's filter window: each shows
// " WYBIERZ " on the criterion's list, starting at its value, and stores
// the chosen item into the criterion's edit copy.
#pragma once

struct PurchaseListFilter;

enum PurchaseFilterPick : int {
  kPickReverseCharge,  // before 2020 the four classes; from 2020 "1. NIE", "2. ... pkt 5" (stored 4)
  kPickCostType,       // the ledger cost columns
  kPickPurchaseType,   // 1 POZOSTAŁY ... 4 NIERUCHOMOŚĆ
  kPickDeduction,      // starts at the pointed position's CZO; from 2024 TAK, TAK 50%, NIE (1, 4, 2)
  kPickAcquisition,    // the acquisition types of the working year
  kPickSalesServed,    // 1 OPODATKOWANĄ ... 4 NIEOPODATKOWANĄ
  kPickVatKind,        // before 2024 the 13 kinds; from 2024 the rate picker
};

// Enter when an item was chosen (and stored), Esc (27) leaving the value.
int PickPurchaseFilterValue(PurchaseListFilter* filter, int pick);
// The 2024 deduction list's item of a deduction code: 2 -> 3 (NIE), 3, 4,
// 8, 9 -> 2 (TAK 50%), any other -> 1 (TAK).
int DeductionPickItem2024(int code);
