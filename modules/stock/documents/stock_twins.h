// The two registers of stock documents, issue ("Wydanie") and goods-in
// ("Przyjęcie"), as one design over a pair of tables each: the twin
// descriptor names what differs between them.
#pragma once
#include "env/program/environment.h"

struct TableBinding;
struct DbfField;
struct DbfTable;

struct StockTwin {
  TableBinding* documents;         // Q5MAWY / Q5MAPR
  TableBinding* positions;         // Q5MAWE / Q5MAPE
  unsigned titleMessage;           // "Wydania towarów do podmagazynów" / "Przyjęcia ..."
  int menuBase;                    // 7100 / 7300: the register's item ids
  int positionsMenuBase;           // 7210 / 7410: " Dopisz ", " Modyfikuj ", " Usuń " of the positions
  ResourceIdFunc form, view;       // entry screen (14 rows) and view page (11 rows)
  ResourceIdFunc positionForm, positionView;
  double bookingSign;              // +1: a position lowers the stock (issue); -1 raises it
  const char* contactField;        // the person field the contractor's contact fills: ODE / WYS
  int goodsFieldMode;              // 1 issue position, 2 goods-in position
  int printKind;                   // 1 issue, 2 goods-in
  bool failedCheckKeepsDocument;   // issue: a new document whose totals disagree stays with AKT 1
  // The position register of the twin.
  unsigned positionRegisterTitle;  // "Ewidencja wydania towarów" / "Ewidencja przyjęcia towarów"
  int positionRegisterMenuBase;    // 7240 / 7440
  ResourceIdFunc positionSums;     // "SUMA EWIDENCJI WYDAŃ" / "... PRZYJĘĆ"
  ResourceIdFunc documentSums;
  const char* documentSumsTitle;   // "Sumy dokumentów wydań" / "Sumy dokumentów przyjęć"
  unsigned turnoverTitle;          // "Obrót ilościowy towarów - wydanie." / "... - przyjęcie."
  bool sumsQuantityLine;           // goods-in: "Il.towaru-" under a goods-code filter
};

extern const StockTwin kIssueTwin, kGoodsInTwin;

// The header and position fields of a twin (null when its table is not
// open).
DbfField* DocumentField(const StockTwin& twin, const char* name);
DbfField* PositionField(const StockTwin& twin, const char* name);
DbfTable* DocumentTable(const StockTwin& twin);
DbfTable* PositionTable(const StockTwin& twin);
