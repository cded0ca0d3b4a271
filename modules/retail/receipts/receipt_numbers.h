// The numbers of receipts (PRE/NRV/POS) and of their invoices (TYF and
// PRF/NRF/POF): the next number of a prefix and suffix, and whether a
// number is taken, over the open receipts table.
#pragma once
#include <cstdint>

struct ReceiptNumber {
  bool invoice = false;   // invoice numbers (with their kind), else receipt numbers
  int kind = 0;           // TYF of an invoice
  char prefix[5] = {};    // up to 4 characters
  long number = 0;
  char suffix[10] = {};   // up to 9 characters
};

// The number after the last one of the prefix and suffix (the kind of an
// invoice is not compared), 1 when there is none; the tag and the record
// are restored.  -1 on an engine error.
long ProposeNextNumber(const ReceiptNumber& n);
// Whether another receipt than record `except` (0: none) holds the number:
// 1 yes, 0 no, -1 on an engine error; the tag and the record are restored.
int NumberExists(const ReceiptNumber& n, int32_t except);
// The prefix right-aligned in its 4 characters, as the receipts keep it.
void RightAlignPrefix(const char* typed, char out[5]);
