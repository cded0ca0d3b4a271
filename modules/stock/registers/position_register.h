// The position registers of the issue and goods-in documents (" Ewidencja "
// of the document lists): every position of the working year with a filter
// by date, goods-code pattern, contractor and VAT kind, four searches, a
// column print, the sums page by VAT kind and the goods turnover list; and
// the document sums of a document list (its " Suma ").
#pragma once
#include "common/vat/kind_sums.h"
#include "modules/stock/documents/stock_twins.h"

struct DbfField;

struct FilterDefinition;

// The register over the open positions and documents tables of the twin:
// 0 after Esc, -1 when it cannot be built.
int PositionRegister(const StockTwin& twin);

// The sums of the positions the register's filter accepts, by VAT kind:
// with `check` a position whose document is missing asks whether to go on
// (Esc: -1, no sums).  0, or -1.  The positions table is locked meanwhile.
int SumFilteredPositions(KindSums* sums, bool check);
// The sums page shown (and printed on F2) for the sums.
void PositionSumsPage(const KindSums& sums);

// " Suma " of a document list: the list's filter window; when it was
// confirmed every document it accepts is checked against its positions and
// the count and totals are shown, or "Błąd dokumentów !" after a
// difference.  Then the question whether the filters are to be cleared.
int DocumentSums(const StockTwin& twin, FilterDefinition* filters);

// The goods-code item of the filter: the pattern against the code over the
// code's width, both upper-cased: '*' ends the comparison with a match, '?'
// matches any character, any other difference does not match (a blank of
// the pattern only a blank).
bool PositionCodeMatches(DbfField* code, const char* pattern);

// Veto of a position's deletion: a position whose document exists is
// refused ("Pozycję można usunąć tylko poprzez ewidencję dokumentów !"); an
// orphaned one has its booking taken back first (a refused taking-back
// refuses the deletion).  0 delete, 1 keep.
int PositionDeleteVeto();
