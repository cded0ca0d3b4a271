// The exchange of stock documents between two installations: the issuing
// warehouse exports the issue documents of a period made for one receiving
// warehouse into a set of three tables in a folder (documents, positions,
// goods cards), and the receiving warehouse imports them as goods-in
// documents, adding or updating goods cards and booking the stock as its
// options say.
#pragma once
#include <string>

struct TableBinding;

extern TableBinding StockExchangeDocumentsBinding, StockExchangePositionsBinding;

// Q5MAEX?? / Q5EMEX?? of the working year in the folder (ending in a
// separator), without an index: created afresh (`create` 1) or opened.
// 0 or -1.
int ExchangeDocumentsTable(int create, const char* folder);
int ExchangePositionsTable(int create, const char* folder);

// A line of the progress window: the running count, the date, the name
// and the number text, or a note.
using ExchangeLine = void (*)(const std::string& line);

// The export of the issue documents dated from..to (CCYYMMDD) whose
// contractor is `receiver`: 0 done (`count` documents), 1 no issue
// position in the period, -1 failed.
int ExportIssueDocumentsTo(const char* folder, const char* from, const char* to, const std::string& receiver,
                           long* count, ExchangeLine line);
// The import of a set into the goods-in register: 0 done (`count`
// documents imported; a document already imported is left out and
// listed), 1 nothing to import, -1 failed (33 "Niezgodność kodu magazynu."
// for a set of another warehouse, nothing written then).
int ImportGoodsInDocumentsFrom(const char* folder, long* count, ExchangeLine line);

// " Export " of the issue register and " Import " of the goods-in
// register, with their windows and questions; 0.
int ExportIssueDocuments(int parameter);
int ImportGoodsInDocuments(int parameter);
