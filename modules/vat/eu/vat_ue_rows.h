// The rows of the VAT-UE return (VatUeRow, the yearly table Q5VUEM or, with
// the quarterly information, Q5VUEK): one row a period, kind of transaction
// and contractor, with the values after a correction beside the values
// reported.  Kinds: 'S' intra-EU supply of goods, 'U' supply of services,
// 'Z' acquisition of goods, 'M' call-off-stock movement.  Order 1 is the
// list's (period, country, VAT number, kind), order 2 the one the
// generation, the file and the prints read a period's kind through.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;
struct DbfTag;

DbfTable* VatUeTable();
DbfField* VatUeField(const char* name);
DbfTag* VatUeListTag();    // order 1
DbfTag* VatUePeriodTag();  // order 2

// The period kind: quarterly before 2010, and up to 2016 with the register
// option of quarterly VAT-UE information; monthly otherwise.
bool VatUeQuarterly();
// The seek key of a period (right-aligned in two characters) and, when
// given, a kind.
std::string VatUePeriodKey(int period, char kind = 0);
// "Podaj kwartał - " or "Podaj miesiąc - " on the status line, proposed at
// the month before the working date's month (December in January) or its
// quarter; the period, or 0.
int AskVatUePeriod();
// Calls `row` for every row of the period (and kind, when given) in order 2,
// the table standing on the row; the order is kept.
template <typename Row>
void ForVatUeRows(int period, char kind, Row row);
// 1 when a row of the period carries a correction.
bool VatUePeriodCorrected(int period);
bool VatUePeriodHasRows(int period);

// The rows of a period by kind, all of them or the corrected ones only.
struct VatUeCounts {
  int goods = 0, acquisitions = 0, services = 0, movements = 0;
  int Total() const { return goods + acquisitions + services + movements; }
};
VatUeCounts CountVatUeRows(int period, bool correctedOnly);

// Whether an EU VAT number's country prefix (its first two characters,
// upper-cased) is a member state's in the working year: GB up to 2020; from
// 2021 XI (Northern Ireland) for goods, never for services.
bool EuVatPrefixAccepted(const char* number, int year, bool services);

// ---- implementation of the template ---------------------------------------------------

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/vat/eu/eu_common.h"

template <typename Row>
void ForVatUeRows(int period, char kind, Row row) {
  DbfTable* t = VatUeTable();
  if (!t) return;
  ForEuPeriodRows(t, VatUePeriodTag(), VatUePeriodKey(period, kind), VatUeField("MIE"), VatUeField("TYZ"), period,
                  kind, false, row);
}
