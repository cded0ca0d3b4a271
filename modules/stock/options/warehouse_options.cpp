// The warehouse options window (see warehouse_options.h).
#include "modules/stock/options/warehouse_options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/goods/cash_register_types.h"
#include "common/goods/stock_params.h"
#include "common/vat/code_lists.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/stock/shell/stock_resources.h"

namespace {

// The control table's room: the options, two text pages and a page break,
// with the table's end.
constexpr int kControlRoom = 48;
// Used for both the allocation and the reset of the table, so the two sizes cannot drift apart.
// DefinePages takes 34 of the 48 slots, page break included; a control added there must still
// leave room for the table's end.
constexpr int kControlBytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
// Both limits are allowed values. The message in PortRule spells them out as text, so a change
// here needs the same change there.
constexpr int kFirstPort = 1, kLastPort = 99;
// The codes of the markings: goods 1 to 10, services 11 to 13, none 14.
constexpr int kFirstServiceMark = 11, kNoMark = 14, kGoodsMarks = 10, kServiceMarks = 3;

// The code is what the option stores, not the row of the list, and the entry with a null text ends
// the list. The printout takes 3 as the order to ask before each print.
const CodeListEntry kPrintPriceBasis[] = {
    {"1. OD CEN NETTO  ", 1}, {"2. OD CEN BRUTTO ", 2}, {"3. PYTAJ         ", 3}, {nullptr, 0}};
// These codes are the price bases of the stock printout: 1 purchase, 2 to 4 the sale prices A to
// C, 5 ask. Renumbering them here alone would print other prices than the ones chosen.
const CodeListEntry kIssuePrintPrices[] = {{"1. WG CEN ZAKUPU     ", 1}, {"2. WG CEN SPRZEDAZY A", 2},
                                           {"3. WG CEN SPRZEDAZY B", 3}, {"4. WG CEN SPRZEDAZY C", 4},
                                           {"5. PYTAJ             ", 5}, {nullptr, 0}};
const CodeListEntry kPickPrices[] = {
    {"1. OBIE CENY     ", 1}, {"2. TYLKO NETTO   ", 2}, {"3. TYLKO BRUTTO  ", 3}, {nullptr, 0}};

// The two marking lists, from the GTU groups of the working year's common
// list: the goods groups lettered 1 to 9 and a, then "b. BRAK"; the
// services groups 1 to 3, then "4. BRAK".
struct MarkingLists {
  // The strings own the texts and the lists below only point into them. The object must therefore
  // stay in place, uncopied, for as long as a control uses its lists.
  std::string goodsTexts[kGoodsMarks + 1], serviceTexts[kServiceMarks + 1];
  // Two entries more than the groups: one for "BRAK" and one for the null that ends the list, so
  // 12 for goods and 5 for services.
  CodeListEntry goods[kGoodsMarks + 2], services[kServiceMarks + 2];

  // The order matters: texts first, then the padding, and only then the c_str pointers, because a
  // resize may move a string's characters and leave an earlier pointer dangling.
  explicit MarkingLists(int year) {
    CodeList gtu = GtuListOfYear(year);
    static const char kKeys[] = "123456789ab";
    // Entry 0 of the common list is passed over. The last round, i = 9, takes entry 10 under the
    // letter "a", and the list below gives it the code 10.
    for (int i = 0; i < kGoodsMarks; ++i) goodsTexts[i] = Relettered(kKeys[i], gtu[i + 1]);
    goodsTexts[kGoodsMarks] = Relettered(kKeys[kGoodsMarks], "x. BRAK");
    // The services follow the goods in the same common list: i = 0 takes entry 11, shows it as "1.
    // " and stores 11. The letter shown and the code stored thus differ for services.
    for (int i = 0; i < kServiceMarks; ++i) serviceTexts[i] = Relettered(kKeys[i], gtu[kFirstServiceMark + i]);
    serviceTexts[kServiceMarks] = Relettered(kKeys[kServiceMarks], "x. BRAK");
    Pad(goodsTexts, kGoodsMarks + 1);
    Pad(serviceTexts, kServiceMarks + 1);
    // The entry after the last group, i = 10, is "BRAK" and gets 14 instead of 11, which is
    // already the first services group.
    for (int i = 0; i <= kGoodsMarks; ++i) goods[i] = {goodsTexts[i].c_str(), i < kGoodsMarks ? i + 1 : kNoMark};
    goods[kGoodsMarks + 1] = {nullptr, 0};
    for (int i = 0; i <= kServiceMarks; ++i)
      services[i] = {serviceTexts[i].c_str(), i < kServiceMarks ? kFirstServiceMark + i : kNoMark};
    services[kServiceMarks + 1] = {nullptr, 0};
  }
  // The group's name after its own "x. " under a new key.
  static std::string Relettered(char key, const char* text) {
    // The first three characters are dropped as the old key, so "x. BRAK" under "b" becomes "b.
    // BRAK". A null text or one of three characters or fewer leaves only the new key.
    std::string name = text && std::strlen(text) > 3 ? text + 3 : "";
    return std::string(1, key) + ". " + name;
  }
  // Two passes, since the width of the longest text must be known before the first one is filled
  // up with blanks.
  static void Pad(std::string* texts, int count) {
    std::size_t width = 0;
    for (int i = 0; i < count; ++i) width = std::max(width, texts[i].size());
    for (int i = 0; i < count; ++i) texts[i].resize(width, ' ');
  }
};

// The port of the cash register: 1 to 99.
int PortRule(WigetEvent* e, WigetDefinition*, int32_t) {
  // Events other than the validation pass untouched. At validation 1 and 99 are accepted, while 0
  // or 100 set the message and return 1.
  if (e->code != kWeValidate) return 0;
  if (e->newLong >= kFirstPort && e->newLong <= kLastPort) return 0;
  e->message = "Numery od 1 do 99.";
  return 1;
}

WigetDefinition* Switch(int row, int col, char* value) { return DefineWigetEx(row, col, value, 0, kWigetSwitch); }
// `length` is the room in the buffer without its closing zero and `shown` the width on the screen;
// the document names use a fixed 76 columns whatever their length.
WigetDefinition* Text(int row, int col, char* buffer, int length, int shown, uint32_t options = 0) {
  return DefineWigetEx(row, col, buffer, length, kWigetText | WigetTextWidth(shown) | options);
}
// The address of the list travels in the integer argument, so the list has to outlive the control.
WigetDefinition* Code(int row, int col, int32_t* value, const CodeListEntry* list) {
  return DefineWigetEx(row, col, value, reinterpret_cast<intptr_t>(list), kWigetCodeList | kWigetWorkingYear);
}
WigetDefinition* Margin(int row, double* value) {
  return DefineWigetEx(row, 32, value, 0, kWigetAmount | WigetWidth(6) | WigetDecimals(2) | kWigetNotNegative);
}

// The controls are bound straight to the loaded settings and the environment, so an edit changes
// the live values before anything is saved. Each call adds to the table last reset, and the order
// of the calls decides the page a control falls on.
void DefinePages(const MarkingLists& marks) {
  StockParamsRecord& p = StockParams;
  Environment* env = EnvCurrent();
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(WarehouseOptionsPage1), 0, kWigetTextBlock);
  Text(1, 26, p.warehouseCode, sizeof p.warehouseCode - 1, sizeof p.warehouseCode - 1, kWigetSub1);
  Switch(3, 75, &p.autoNumber);
  Text(5, 26, p.issuer, sizeof p.issuer - 1, sizeof p.issuer - 1);
  Text(6, 26, p.issuePlace, sizeof p.issuePlace - 1, sizeof p.issuePlace - 1);
  Switch(9, 75, &p.updateQuantities);
  Switch(10, 75, &p.updateQuantitiesOnImport);
  Switch(11, 75, &p.addGoodsOnImport);
  Switch(12, 75, &p.updatePricesOnImport);
  Switch(13, 75, &p.printAfterSave);
  Switch(15, 75, &p.printGoodsCode);
  Code(17, 60, &p.printPriceBasis, kPrintPriceBasis);
  Code(18, 60, &p.issuePrintPrices, kIssuePrintPrices);
  Text(21, 1, p.issueDocumentName, sizeof p.issueDocumentName - 1, 76);
  Text(23, 1, p.receiptDocumentName, sizeof p.receiptDocumentName - 1, 76);

  // Everything defined after this break belongs to the second page, where the row numbers start
  // again.
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(WarehouseOptionsPage2), 0, kWigetTextBlock);
  Switch(2, 75, &p.findGoodsByName);
  Code(3, 60, &p.pickPrices, kPickPrices);
  Switch(4, 75, &p.minimumWarning);
  Switch(6, 75, &p.listRecipients);
  Switch(7, 75, &p.markOnChange);
  Switch(8, 75, &p.roundPrices);
  Switch(9, 75, &p.priceFromMargin);
  Margin(10, &p.marginA);
  Margin(11, &p.marginB);
  Margin(12, &p.marginC);
  Code(15, 3, &p.defaultGoodsMark, marks.goods);
  Code(17, 3, &p.defaultServicesMark, marks.services);
  Code(19, 63, &env->cashRegisterModel, kCashRegisterTypeList);
  if (WigetDefinition* port = DefineWigetEx(20, 63, &env->cashRegisterPort, 0, kWigetNumber | WigetWidth(3)))
    port->routine = PortRule;
  Switch(21, 75, reinterpret_cast<char*>(&env->stockCashOption));
  Switch(22, 75, reinterpret_cast<char*>(&env->cashRegisterLog));
  Text(24, 3, p.collectorDir, sizeof p.collectorDir - 1, sizeof p.collectorDir - 1);
}

}  // namespace

int WarehouseOptionsWindow() {
  auto* controls = static_cast<WigetDefinition*>(take_mem(kControlBytes));
  if (!controls) return 0;
  // Must precede DefinePages, whose calls name no table of their own and fill the one set up here.
  ResetWigetsDefinition(controls, kControlBytes, 0);
  // Declared in the function's own scope so that the marking lists live until the controls that
  // point to them have been freed.
  const MarkingLists marks(EnvCurrent()->workingYear);
  DefinePages(marks);
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // Pages of 25 rows of 78 columns inside the frame.
  const int window = DefineOpcjeWindow(1, 0, 27, 80, "OPCJE", controls, 0, 0);
  // A window that could not be defined counts as cancelled, so that case runs through the same
  // clean-up with nothing saved.
  const int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays) : kDlgCancelled;
  int rc = 0;
  if (key == kDlgAccepted) rc = SaveStockParams();
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  remove_help_line();
  FreeWigets(controls);
  free_mem(&controls);
  return rc;
}

// The answer lies in one static buffer, which the next call overwrites; a caller that needs it
// longer must copy it.
const char* CashRegisterTypeName() {
  static char name[16];
  name[0] = '\0';
  const int type = EnvCurrent()->cashRegisterModel;
  for (const CodeListEntry* e = kCashRegisterTypeList; e->text; ++e) {
    if (e->code != type) continue;
    // Skips the "n. " in front and cuts the name to the 15 characters the buffer holds; the blanks
    // that even out the list are trimmed next.
    std::snprintf(name, sizeof name, "%s", e->text + 3);
    for (std::size_t n = std::strlen(name); n > 0 && name[n - 1] == ' ';) name[--n] = '\0';
    break;
  }
  return name;
}
