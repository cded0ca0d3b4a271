// The changes documents make to the goods register, one call per document
// position: the stock quantity ("AKTUALIZACJA ILOŚCI") and the purchase
// price ("AKTUALIZACJA CENY").  The lines of one document are listed in one
// report window that stays open across the calls until the caller closes
// it with CloseStockUpdateWindow.  Each call locks the goods record, changes
// it and writes and releases it; the goods table is opened for the call
// unless it is open already.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace goods {

// ILO := ILO - change (a positive change takes goods out); the stock values
// from the new quantity, a negative stock counting as 0.  Report flag 1:
// the window of rows 17-27 titled "AKTUALIZACJA ILOŚCI", else one line on
// row 28.  0 done (or skipped with the user's consent; a missing code with
// report flag 0 is skipped after the error box), -1 when the user chose to
// stop (the report window is closed then).
int UpdateGoodsQuantity(const char* code, const char* name, double change, int reportFlag);
// CZN := the new purchase price (CZB and the purchase values follow) after
// "Czy aktualizować cenę  zakupu w spisie ?"; then, when asked for, the
// sale prices in "USTALENIE CEN SPRZEDAŻY".  The same price to 4 places
// does nothing.  0 or -1 as above.
int UpdateGoodsPrice(const char* code, const char* name, double quantity, double newPrice, int reportFlag);
// Closes the report window when it is open (after an information box that
// waits for a key when `wait` is set) and selects the window that was
// current before it opened.
void CloseStockUpdateWindow(int wait);
// 1 while the report window is open.
int StockUpdateWindowOpen();

// The quantity changes of one run over a document's positions, remembered
// so that a run the user stops can be undone: the document, its positions
// and the stock then agree again.
struct StockChangeLog {
  struct Change {
    int32_t position;  // record number of the position whose stock changed
    std::string code, name;
    double change;
  };
  std::vector<Change> done;
};
// UpdateGoodsQuantity, remembered in the log with the position's record
// when the quantity was changed.  Its result.
int LoggedGoodsQuantity(StockChangeLog* log, int32_t position, const char* code, const char* name, double change,
                        int reportFlag);
// Reverses the changes of the log, the last first, in the report window;
// `restored` runs for the position of each change that was reversed (the
// caller gives the position its stock mark back).  The log is emptied.
void PutStockBack(StockChangeLog* log, const std::function<void(int32_t position)>& restored);

}  // namespace goods
