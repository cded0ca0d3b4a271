// The working record of one run of the VAT returns list, shared by the
// list, the entry window, the computation and the print of the family.
#pragma once
#include <cstdint>

#include "common/vat/vat_decl_sums.h"

struct WigetDefinition;

// Running actions.
enum : int { kVat7Compute = 0, kVat7Modify = 1, kJpkV7Add = 4, kJpkV7Modify = 5 };

// Room of the entry window's control table.
constexpr int kVat7ControlRoom = 166;

struct Vat7ListState {
  VatDeclSums sums;            // the declaration sums of the period (first member)
  int32_t menuWindow = -1;     // the list's menu bar
  int32_t printMenuWindow = -1;// the " Drukuj " submenu
  int action = 0;              // kVat7Compute ... kJpkV7Modify
  int period = 0;              // month 1-12, or quarter 1-4
  int variant = 0;             // form variant 1-11
  int quarterly = 0;           // the VAT return kind is not 1 (2, JPK 14)
  int salesMarker = 0;         // the sales scan met a position marked for A06
  int correctionsAdded = 0;    // bad-debt corrections were added in the window
  int jpk = 0;                 // the list's family flag
  double share = 0;            // L01 x 0.01
  int recompute = 0;           // rebuild the data from the registers
  // The split of sales without a rate: weights as shares (exempt, 0 %,
  // super-reduced, reduced, basic), the gross part of each, the net and tax
  // of the super-reduced, reduced and basic parts, the total weight.
  double splitShare[5] = {};
  double splitGross[5] = {};
  double splitNet[3] = {};
  double splitTax[3] = {};
  double splitWeight = 0;
  // The deductible share: input VAT of fixed assets and real estate not
  // deducted, and the VAT charged to costs.
  double notDeducted = 0;
  double vatToCosts = 0;
  // Display sums of the entry window (whole złoty, truncated): base and tax
  // of 5 %, 7/8 %, 22/23 %; the purchase boxes O28+O64, O30+O65, O32+O62,
  // O34+O63; the other-purchases input VAT, current and previous.
  long rateBase[3] = {}, rateTax[3] = {};
  long purchaseSums[4] = {};
  double otherPurchasesCurrent = 0, otherPurchasesPrevious = 0;
  // JPK: the chosen month and correction of the record added or modified,
  // and the month the preparation works on.
  int chosenMonth = 0;
  int chosenCorrection = 0;
  int jpkMonth = 0;
  // The entry window's control table (kVat7ControlRoom controls).
  WigetDefinition* controls = nullptr;
};
