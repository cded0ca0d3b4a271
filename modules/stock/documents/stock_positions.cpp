/*
 * Works out a position's money values, fills a new position and keeps the goods stock in step with
 * the STP mark. Everything is read from and set in the current position's record buffer, and
 * storing the record is left to the caller. Book and TakeBack send the same quantity with opposite
 * signs, so one undoes the other. A change needs the RememberedPosition taken before editing,
 * since the old code and quantity are then gone from the buffer.
 */
#include "modules/stock/documents/stock_positions.h"

#include <cstdio>

#include "common/goods/goods_prices.h"
#include "common/goods/stock_update.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/stock_documents.h"

namespace {

constexpr unsigned kMsgValueLimit = 20160;  // "Przekroczona maks. wartość %s !"
constexpr double kValueLimit = 100000000.0;
// "Pozycja zapisana bez zmiany stanu towaru w spisie." and the option's
// name and place, in four lines.
constexpr unsigned kMsgUnbooked[] = {55, 56, 57, 58};

bool g_unbookedTold = false;  // told in this run of the register

double N(const StockTwin& twin, const char* name) { return f4double(PositionField(twin, name)); }
void Set(const StockTwin& twin, const char* name, double value) { f4assign_double(PositionField(twin, name), value); }
std::string Text(const StockTwin& twin, const char* name) { return TrimFldsToQStr_(PositionField(twin, name), nullptr); }
// Whatever is not 'T', a blank included, counts as 'N', so the result can be compared directly
// with the entry option.
char Booked(const StockTwin& twin) { return f4ptr(PositionField(twin, "STP"))[0] == 'T' ? 'T' : 'N'; }

bool OverLimit(double value, const char* what) {
  // The limit itself is refused: 99999999.99 passes and 100000000.00 does not.
  if (value < kValueLimit) return false;
  Uwaga(PrintfQStr(MSGID(kMsgValueLimit), what));
  return true;
}

int Book(const StockTwin& twin, const std::string& code, const std::string& name, double quantity) {
  return goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), BookingChange(twin, quantity), 1);
}
int TakeBack(const StockTwin& twin, const std::string& code, const std::string& name, double quantity) {
  return goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), -BookingChange(twin, quantity), 1);
}

}  // namespace

int ComputePositionValues(const StockTwin& twin, int mode) {
  const double vas = N(twin, "VAS");
  const double factor = 1 + vas / 100;
  if (mode == kPositionsGross) {
    const double wab = ROUND(N(twin, "ILO") * N(twin, "CEB"), 2);
    if (OverLimit(wab, "brutto")) return -1;
    // VAT is taken out of the gross value: 2 pieces at 12.30 with 23% give 24.60, less 24.60 /
    // 1.23 = 20.00, so 4.60. WAN is then the remainder, 20.00, which makes the two parts add up to
    // WAB exactly.
    const double wav = ROUND(wab - wab / factor, 2);
    Set(twin, "WAB", wab);
    Set(twin, "CEN", goods::RoundSalePrice(N(twin, "CEB") / factor));
    Set(twin, "WAV", wav);
    Set(twin, "WAN", ROUND(wab - wav, 2));
    return 0;
  }
  const double wan = ROUND(N(twin, "ILO") * N(twin, "CEN"), 2);
  if (OverLimit(wan, "netto")) return -1;
  // VAT is added to the net value: 3 pieces at 9.99 with 23% give 29.97, VAT 6.8931 rounded to
  // 6.89, and gross 36.86.
  const double wav = ROUND(vas * wan / 100, 2);
  Set(twin, "WAN", wan);
  // The other unit price comes from the entered price and not from the value, so quantity times
  // CEB can differ from WAB by rounding.
  Set(twin, "CEB", goods::RoundSalePrice(N(twin, "CEN") * factor));
  Set(twin, "WAV", wav);
  Set(twin, "WAB", ROUND(wan + wav, 2));
  return 0;
}

double ChosenKindRate(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 8:
    case 9:
      return VatRateOfKind(kind);
    default:
      return 0;
  }
}

void ShowPositionVatKind(TextCtrlDefinition* c) {
  const char* name = c->field && *c->field ? VatRateKindName(static_cast<int>(f4long(*c->field))) : nullptr;
  char text[24];
  // The name is padded or cut to exactly 20 characters, so a shorter name wipes out a longer one
  // shown before.
  std::snprintf(text, sizeof text, "%-20.20s", name ? name : "");
  w4num(c->row, c->col, text, 14);
}

void PrepareStockPosition(const StockTwin& twin) {
  Set(twin, "ILO", 1);
  int kind = RegisterOptions.salesVatKind;
  double rate = 0;
  switch (kind) {
    case 2:
    case 8:
    case 9:
      rate = VatRateOfKind(kind);
      break;
    case 3:
    case 4:
    case 5:
    case 13:
      rate = 0;
      break;
    default:
      kind = 1;
      rate = VatRateOfKind(1);
  }
  f4assign_long(PositionField(twin, "VAT"), kind);
  // The rate is stored beside the kind because ComputePositionValues reads VAS and does not look
  // at VAT.
  Set(twin, "VAS", rate);
  f4assign_long(PositionField(twin, "REK"), f4long(DocumentField(twin, "REC")));
  f4assign_long(PositionField(twin, "NUM"), f4long(DocumentField(twin, "NUM")));
  f4assign(PositionField(twin, "DAT"), std::string(f4ptr(DocumentField(twin, "DAT")), 8).c_str());
  f4assign_char(PositionField(twin, "STP"), 'N');
}

RememberedPosition RememberStockPosition(const StockTwin& twin) {
  RememberedPosition r;
  r.code = Text(twin, "KOT");
  r.name = Text(twin, "NA1");
  r.quantity = N(twin, "ILO");
  r.price = N(twin, "CEN");
  r.booked = Booked(twin);
  return r;
}

int BookStockPosition(const StockTwin& twin, char bookOnEntry) {
  f4assign_char(PositionField(twin, "STP"), 'N');
  if (bookOnEntry != 'T') return 0;
  const int rc = Book(twin, Text(twin, "KOT"), Text(twin, "NA1"), N(twin, "ILO"));
  // The update window is closed before the result is looked at, so a refusal does not leave it
  // open.
  goods::CloseStockUpdateWindow(1);
  if (rc != 0) return -1;
  f4assign_char(PositionField(twin, "STP"), 'T');
  return 0;
}

int RebookStockPosition(const StockTwin& twin, const RememberedPosition& before, char bookOnEntry) {
  const char option = bookOnEntry == 'T' ? 'T' : 'N';
  // A change of price or name alone moves no goods, so it does not rebook.
  if (Text(twin, "KOT") == before.code && N(twin, "ILO") == before.quantity && before.booked == option) {
    f4assign_char(PositionField(twin, "STP"), before.booked);
    return 0;
  }
  int result = 0;
  // The old quantity goes back before the new one is booked: 5 changed to 8 under the option 'T'
  // first takes back 5, then books 8. When the taking-back is refused nothing new is booked and
  // STP is not touched.
  if (before.booked == 'T' && TakeBack(twin, before.code, before.name, before.quantity) != 0) {
    result = -1;
  } else if (option == 'T') {
    const bool booked = Book(twin, Text(twin, "KOT"), Text(twin, "NA1"), N(twin, "ILO")) == 0;
    f4assign_char(PositionField(twin, "STP"), booked ? 'T' : 'N');
  } else {
    f4assign_char(PositionField(twin, "STP"), 'N');
  }
  goods::CloseStockUpdateWindow(1);
  return result;
}

void TellUnbookedPosition(const StockTwin& twin, char bookOnEntry) {
  // The notice is marked as told only when it is really shown, so a position without a goods code
  // does not use it up.
  if (bookOnEntry == 'T' || g_unbookedTold || Booked(twin) == 'T' || Text(twin, "KOT").empty()) return;
  g_unbookedTold = true;
  MessageWindow(kMwInfo, MSGID(kMsgUnbooked[0]), MSGID(kMsgUnbooked[1]), MSGID(kMsgUnbooked[2]),
                MSGID(kMsgUnbooked[3]), nullptr);
}

void ForgetUnbookedNotice() { g_unbookedTold = false; }

int UnbookStockPosition(const StockTwin& twin) {
  if (Booked(twin) != 'T') return 0;
  const int rc = TakeBack(twin, Text(twin, "KOT"), Text(twin, "NA1"), N(twin, "ILO"));
  goods::CloseStockUpdateWindow(1);
  return rc == 0 ? 0 : -1;
}
