// The computation of a VAT-7 family return (and of the declaration part of
// JPK_V7M / JPK_V7K) from the VAT registers, and the settlement that keeps
// the dependent boxes consistent after every change.  Everything works on
// the record buffer of the state's returns table (state->record) by the
// rules of the state's form edition (state->form); nothing here writes the
// record.
#pragma once

#include "modules/tax/returns/vat/vat7_record.h"

// The compute action: header from the taxpayer (actions 0 and 4), the
// yearly corrections in the first period, the register scans of the
// period's months, the boxes in whole zloty, the share and the settlement.
void ComputeVat7Return(Vat7ListState* state);
// Recomputes the totals and the settlement boxes from the current fields
// and refreshes the state's display sums.  Idempotent.
void SettleVat7Return(Vat7ListState* state);
// The mixed-use input VAT by L01 and the purchase boxes O28, O30, O32, O34.
void ApplyDeductionShare(Vat7ListState* state);
// Splits P03 (sales without a rate) over the purchases of goods for resale
// P20-P24 into the state's split; 1 when P03 is positive and there were no
// such purchases (then all at the basic rate), else 0.
int SplitSalesWithoutRate(Vat7ListState* state);
// Adds the yearly input-VAT corrections of the sales structure into O35
// and O36: flag 0 those of the years before `year` (and L01 = the share of
// year - 1), flag 1 only the record of `year`.  `record` null: the state's
// record of the running list.
void AddAnnualDeductionCorrections(int year, int flag, Vat7ReturnRecord* record = nullptr);

// The same units under the names the entry screen of the later editions
// calls them by.
inline void RecomputeVat7Totals(Vat7ListState* state) { SettleVat7Return(state); }
inline void ApplySalesRatio(Vat7ListState* state) { ApplyDeductionShare(state); }
inline int SplitCashRegisterRelief(Vat7ListState* state) { return SplitSalesWithoutRate(state); }
inline void AddBadDebtCorrections(int year, int flag) { AddAnnualDeductionCorrections(year, flag); }

// The JPK_V7 data preparation (list state, correction flag, yearly flag,
// rebuild flag): PrepareJpkV7Rows; while it is null the declaration part
// is computed from the register scans as for VAT-7.
extern int (*Vat7PrepareJpkData)(Vat7ListState* state, int correction, int yearly, int rebuild);
