// Where a PIT-36 or PIT-36S return lies: one row of the annual returns
// (Q5PDRR, AnnualReturnsBinding) and one continuation row in each of the
// amount tables Q5PDRN (Q5PDRE up to 2012), Q5PDRA and Q5PDRB, linked by REK
// to the return's REC; its attachment rows are those of Q5PDRX (Q5PDRZ up
// to 2015) with the return's REC in REK (modules/tax/attachments/).
//
// The numbered pools of these tables mean nothing of their own: a form
// variant gives them their meaning through its box map (pit36_variants.h),
// whose rows name a table and a field of it.  Readers position the
// continuation rows of the current return and read the boxes through the
// map; a continuation row that is missing reads as zeros.
#pragma once
#include <cstdint>
#include <string>

#include "common/decl/entry_helpers.h"

struct DbfField;
struct TableBinding;

// The four tables of a return.
enum Pit36Table : uint8_t {
  kPit36Return,        // Q5PDRR: the return row
  kPit36Amounts,       // Q5PDRN (Q5PDRE up to 2012)
  kPit36Continuation,  // Q5PDRA
  kPit36Supplement,    // Q5PDRB
  kPit36TableCount,
};

// A field of one of the tables: the pool ("O", "N", "A", "DA", ...) and the
// number ("O01" is {kPit36Return, "O", 1}).
struct Pit36FieldRef {
  uint8_t table;     // Pit36Table
  const char* pool;  // null: no field
  int16_t number;
};

// The binding of the table (the module-wide one of the catalogue).
TableBinding* Pit36Binding(Pit36Table table);
// The field's name: the pool and the number, with at least two digits after
// a one-letter pool ("O01", "N118", "DA1", "DA10"); "" for no field.
std::string Pit36FieldName(const Pit36FieldRef& ref);
// The bound field, null when the table is closed, the reference names no
// field or the table has no such field.
DbfField* Pit36Field(const Pit36FieldRef& ref);
DbfField* Pit36Field(Pit36Table table, const char* name);

// Opens the return tables (Q5PDRR, Q5PDRN, Q5PDRA, Q5PDRB) and the
// attachment tables (Q5PDRX, Q5PDRY) of the working year with the opener's
// mode; a table already open stays as it is.  0, or the first failing
// opener's result (the tables opened before it stay open).
int OpenPit36ReturnTables(int mode);
// Closes the tables OpenPit36ReturnTables opens.
void ClosePit36ReturnTables();

// Which continuation rows PositionPit36Return found.
enum : int {
  kPit36FoundAmounts = 1,
  kPit36FoundContinuation = 2,
  kPit36FoundSupplement = 4,
};
// Puts each open continuation table on the row of the current return (the
// current record of AnnualReturnsBinding): its REK tag is selected and the
// return's REC sought.  A table without the row is put past its last record,
// so that its record buffer is blank and every box of it reads 0; it is not
// an error.  The bits of the rows found, or -1 when the returns table is not
// open or stands on no record.
int PositionPit36Return();

// The social contributions a person deducts (R O09, the spouse's R O10),
// kept apart from the amount typed or taken from the books, so that the cap
// at the income never loses that amount: from 2023 the contributions paid
// of the supplement (B O254, O255), typed on their own; up to 2022 the
// supplement keeps the amount (B O264, O266) and the deduction the last cut
// left (B O265, O267), the box itself being typed (no box of any variant
// uses those supplement fields).
KeptDeduction Pit36Contributions(bool spouse);
