// The arithmetic and the stock bookings of a document's position, over the
// position record of a twin's positions table.  A booked position (STP 'T')
// has its quantity on the goods card: an issue position lowers it, a
// goods-in position raises it; every change first takes the booking back.
#pragma once
#include <string>

#include "modules/stock/documents/stock_twins.h"

struct TextCtrlDefinition;

enum : int { kPositionsNet = 1, kPositionsGross = 2 };

// The values from the quantity and the unit price of the mode (net: WAN,
// CEB, WAV, WAB; gross: WAB, CEN, WAV, WAN).  A value of 100000000 or more
// shows "Przekroczona maks. wartość netto !" (brutto) and gives -1 with the
// record unchanged; else 0.
int ComputePositionValues(const StockTwin& twin, int mode);
// The rate of a chosen VAT kind: the basic rate for kind 1, the kind's rate
// for 2, 8 and 9, 0 for every other kind.
double ChosenKindRate(int kind);
// The display of a position's VAT kind field: the kind's name ("ZEROWA"
// for kind 3), as the positions window and the position registers show it.
void ShowPositionVatKind(TextCtrlDefinition* control);
// A new position: ILO 1, the register options' VAT kind (a kind that is
// none of 2, 3, 4, 5, 8, 9, 13 becomes kind 1 at the basic rate), REK, NUM
// and DAT of the current header, STP 'N'.
void PrepareStockPosition(const StockTwin& twin);

// What a position was before its change.
struct RememberedPosition {
  std::string code, name;
  double quantity = 0, price = 0;
  char booked = 'N';
};
RememberedPosition RememberStockPosition(const StockTwin& twin);
// After an add: booked when the entry option is 'T' (STP 'T'); -1 when the
// booking failed (STP stays 'N').
int BookStockPosition(const StockTwin& twin, char bookOnEntry);
// A change accepted: nothing booked when code and quantity are unchanged
// and the booking state already follows the option; else the old booking
// taken back (a refusal refuses the change: -1) and the new one made when
// the option is 'T' (a refusal saves it unbooked).  0 or -1.
int RebookStockPosition(const StockTwin& twin, const RememberedPosition& before, char bookOnEntry);
// Before a delete: the booking taken back; -1 when refused.
int UnbookStockPosition(const StockTwin& twin);

// A position with a goods code stored while the entry option is 'N' leaves
// the stock as it was: the first such save of a run of the register tells
// the user so, naming the option and where it is set (the position is
// booked when it is stored again with the option on).  The register forgets
// the telling when it opens.
void TellUnbookedPosition(const StockTwin& twin, char bookOnEntry);
void ForgetUnbookedNotice();
