// The payment order of a partner's income-tax advance of a month or a
// quarter (the tax scale's, the linear tax's and the lump sum's), to the
// partner's tax office: filled, entered in the payment-order window, and
// its amount kept as the paid advance when the user wants.
#pragma once

struct DbfField;
struct DbfTable;

struct AdvanceOrder {
  double amount;
  int period;              // the month, or the quarter of a quarterly partner
  char quarterly;          // 'T' quarterly
  const char* symbol;      // SYP
  const char* obligation;  // IZO, or null
  const char* titleHead;   // the title's first words: "PIT-5", "PIT-5L", "PPE Ryczałt"
};

// The order's title: "<head> za <period> NIP:<nip> <surname first name>
// <address> " (the period the month's name, or the quarter in Roman
// numerals with the word for quarter).
const char* AdvanceOrderTitle(const AdvanceOrder* order);

// Runs the payment-order window of an income-tax order (kind 5) filled for
// the partner the partners table stands on (the tax-office dictionary
// positioned on the partner's office): the working date, the amount, the
// office with the partner's micro-account N50, the tax fields, the period
// "YYM01" / "YYK01", the symbol, the obligation, the title over TY1 and TY2
// and main option 45.  When the order was saved and its amount differs
// from the paid field, "Czy kwotę przelewu zapisać jako zapłaconą
// zaliczkę?": yes stores it there and writes the table's current record.
// 0.
int IssueAdvanceOrder(const AdvanceOrder* order, DbfTable* table, DbfField* paid);
