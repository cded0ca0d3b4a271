// The contracts into the tax book and the payment order of a contract: the
// gross pay (wages column) and the payer's contributions (other expenses)
// as two entries of their own, each corrected in place when posted again.
#pragma once

// The pointed contract's gross / contributions through the posting
// engine; 0 when the engine wrote the entry, else -1.
int PostContractGross();
int PostContractContributions();
// " Przelew ": the payroll's payment-order window of kind 1 filled from
// the pointed contract; 0 when an order was saved, else -1.
int ContractPaymentOrder();
// The fill of the new order (Q5PLEW) from the current contract and its
// person's card.
int FillContractPaymentOrder();
