// The rows of the VAT-27 return (Vat27Row, the yearly table Q5V27M or, with
// the quarterly information, Q5V27K): one row a period, buyer and kind
// ('T' goods, art. 17 ust. 1 pkt 7; '8' services, pkt 8), with the values
// after a correction beside the values reported.  A kind correction links
// two rows by their record numbers (REC, REK; DOD 1 a row it added, 2 a row
// it changed), so the table is never packed: deleted rows stay in the file.
// Order 1 is the list's (period, NIP), order 2 the one the generation, the
// file and the prints read a period's kind through, order 3 the list by NIP.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;
struct DbfTag;

DbfTable* Vat27Table();
DbfField* Vat27Field(const char* name);
DbfTag* Vat27ListTag();    // order 1
DbfTag* Vat27PeriodTag();  // order 2
DbfTag* Vat27NipTag();     // order 3

// The period kind: quarterly with the register option (read as 'N' from
// 2017).
bool Vat27Quarterly();
// The seek key of a period, a kind and the first 10 characters of a NIP.
std::string Vat27Key(int period, char kind = 0, const std::string& nip = std::string());
// "Podaj kwartał - " or "Podaj miesiąc - ", proposed as 1; the periods
// before July 2015 (its third quarter) refused.  The period, or 0.
int AskVat27Period();
// Calls `row` for every row of the period (and kind, when given) in order
// 2, the table standing on the row; the order is kept.
template <typename Row>
void ForVat27Rows(int period, char kind, Row row);
bool Vat27PeriodHasRows(int period);

// ---- implementation of the template ---------------------------------------------------

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/vat/eu/eu_common.h"

template <typename Row>
void ForVat27Rows(int period, char kind, Row row) {
  DbfTable* t = Vat27Table();
  if (!t) return;
  ForEuPeriodRows(t, Vat27PeriodTag(), Vat27Key(period, kind), Vat27Field("MIE"), Vat27Field("ROD"), period, kind,
                  true, row);
}
