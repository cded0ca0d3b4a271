/*
 * Gives shared register code one way to reach either the issue or the goods-in tables: a constant
 * descriptor for each, and four accessors that follow its binding pointers at the moment of the
 * call, so a table opened or closed later needs no change here.
 */
#include "modules/stock/documents/stock_twins.h"

#include "common/tables/catalogue.h"
#include "env/text/cp_literal.h"
#include "modules/stock/shell/stock_resources.h"

// Initialised by position, so the values must keep the member order of StockTwin.
const StockTwin kIssueTwin = {
    &StockIssuesBinding, &StockIssueItemsBinding, 1, 7100, 7210, IssueDocumentForm, IssueDocumentView,
    IssuePositionForm, IssuePositionView, +1.0, "ODE", 1, 1, true,
    5, 7240, IssuePositionSums, IssueDocumentSums, "Sumy dokumentów wydań"_cp, 8, false,
};
const StockTwin kGoodsInTwin = {
    &StockReceiptsBinding, &StockReceiptItemsBinding, 2, 7300, 7410, GoodsInDocumentForm, GoodsInDocumentView,
    GoodsInPositionForm, GoodsInPositionView, -1.0, "WYS", 2, 2, false,
    3, 7440, GoodsInPositionSums, GoodsInDocumentSums, "Sumy dokumentów przyjęć"_cp, 7, true,
};

DbfField* DocumentField(const StockTwin& twin, const char* name) { return BoundField(twin.documents, name); }
DbfField* PositionField(const StockTwin& twin, const char* name) { return BoundField(twin.positions, name); }
DbfTable* DocumentTable(const StockTwin& twin) { return twin.documents->table; }
DbfTable* PositionTable(const StockTwin& twin) { return twin.positions->table; }
