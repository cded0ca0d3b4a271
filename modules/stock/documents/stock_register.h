// The issue and goods-in registers: the list of a year's documents with the
// view of the pointed document and its positions under it, the form of a
// document with its contractor lookup and the positions opened from it
// (F4 net, F5 gross), and the document's changes, renumbering and deletion.
// One implementation over the twin descriptor of each register.
#pragma once
#include "modules/stock/documents/stock_twins.h"

struct EntryField;

// The register over the twin's tables, which the caller has opened: 0 after
// Esc, -1 when it could not start.
int StockRegister(const StockTwin& twin);
int IssueRegister();
int GoodsInRegister();

// The contractor code field (mode 1 the document's form, 7 a filter or
// period field) and its validator.
int ContractorCodeKey(EntryField* field, char* buffer, long mode);
int ContractorCodeValid(EntryField* field);
