#include "modules/vat/positions/goods_pick.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/positions_fields.h"
#include "modules/vat/positions/sales_positions.h"

SalesPickState SalesPick{};

namespace {

using goods::G;
using goods::S;
using posf::Item;

enum : unsigned {
  kMsgUnknownPosition = 27,      // "Niezdefiniowany kod pozycji!"
  kMsgInputFileError = 71,       // "Błąd zbioru wejściowego !"
  kMsgNoCodeInList = 72,         // "UWAGA !!! BRAK KODU W SPISIE"
  kMsgReadingPositions = 73,     // "Odczyt pozycji faktury"
  kMsgArchiveCollector = 74,     // "Czy archiwować zbiór kolektora ?"
  kMsgNoCollectorFiles = 75,     // "Brak zbiorów kolektora."
  kMsgUnknownGoods = 20127,      // " Niezdefiniowany kod towaru !"
  kMsgGoodsList = 20168,         // "Spis towarów"
  kMsgServicesList = 20169,      // "Spis usług"
  kMsgEndedWithError = 20208,    // "Zakończono błędnie !"
  kMsgZeroStock = 70,            // "Zerowa ilość towaru w magazynie."
};

constexpr int kCodeWidth = 18;  // KOT and the cards' KOD
constexpr std::size_t kCollectorPiece = 158;

int g_pickType = kPickPurchase;
int g_lastKind = 0;          // 1 goods, 2 service, 0 none
bool g_freeText = false;     // the code field was left blank
char g_priceLetter = 'A';    // the sale price of the cards: 'A' to 'C', 'D' the purchase price
bool g_fieldEntered = false;  // the code field's remembered code is set
std::string g_rememberedCode;

// At most `width` characters of the text (a field's bytes need no NUL),
// without trailing blanks.
std::string Trimmed(const char* text, std::size_t width) {
  std::string s(text ? text : "", text ? strnlen(text, width) : 0);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
std::string Padded(const std::string& code) {
  std::string s = code.substr(0, kCodeWidth);
  s.resize(kCodeWidth, ' ');
  return s;
}

// A card table open for one call: opened here unless open already, and
// closed again only when opened here.
struct CardTable {
  TableBinding* binding;
  bool opened = false;
  bool ok = false;
  CardTable(TableBinding* b, int (*open)(int)) : binding(b) {
    if (binding->table) {
      ok = true;
      return;
    }
    ok = open(0) == 0 && binding->table;
    opened = ok;
  }
  ~CardTable() {
    if (opened && binding->table) {
      d4close(binding->table);
      binding->table = nullptr;
    }
  }
};

int Digit(DbfField* f) {
  char c = f ? f4char(f) : ' ';
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The VAT kind of a purchase position filled from a card.
int PurchaseKindFromCard(int cardKind, bool service) {
  int tyv = static_cast<int>(posf::DocLong("TYV"));
  int stm = static_cast<int>(posf::DocLong("STM"));
  bool rrDocument = tyv == 5 || (tyv == 3 && posf::DocLong("TYM") == 5);
  if (rrDocument && (!service || RegisterOptions.purchaseVatKind == kVatFarmersRefund)) return kVatFarmersRefund;
  if ((posf::DocChar("TTR") == 'T' && stm == 2) || stm == 13) return kVatNotSubject;
  return cardKind;
}

// The names, the symbol and the unit of the card (`card` gives a card
// field by its goods and its service index) into the current position.
template <typename Card>
void CopyCardNames(Card card) {
  const int names[6][2] = {{goods::kNa1, goods::kSNa1}, {goods::kNa2, goods::kSNa2}, {goods::kNa3, goods::kSNa3},
                           {goods::kNa4, goods::kSNa4}, {goods::kNa5, goods::kSNa5}, {goods::kNa6, goods::kSNa6}};
  const char* itemNames[6] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) ToFieldCopyField(Item(itemNames[i]), card(names[i][0], names[i][1]));
  ToFieldCopyField(Item("KWU"), card(goods::kKwu, goods::kSKwu));
  ToFieldCopyField(Item("JED"), card(goods::kJed, goods::kSJed));
}

// Fills the current purchase position from the current card record.
void FillPurchaseFromCard(bool service) {
  auto card = [&](int goodsField, int serviceField) { return service ? S(serviceField) : G(goodsField); };
  CopyCardNames(card);
  int kind = PurchaseKindFromCard(f4int(card(goods::kVzt, goods::kSVtz)), service);
  f4assign_int(Item("VAT"), kind);
  double vas = VatRateOfKind(kind);
  f4assign_double(Item("VAS"), vas);
  double rate = FldKurs(posf::Doc("KVA"));
  double czn = f4double(card(goods::kCzn, goods::kSCzn));
  f4assign_double(Item("CEN"), czn / rate);
  f4assign_double(Item("CEB"), czn * (vas * 0.01 + 1) / rate);
  // A card that leaves a code blank keeps the position's default.
  const std::pair<const char*, int> digits[] = {{"TYW", Digit(card(goods::kTyk, goods::kSTyk))},
                                                {"TYZ", Digit(card(goods::kTyz, goods::kSTyz))},
                                                {"TYS", Digit(card(goods::kNas, goods::kSNas))}};
  for (auto [field, value] : digits)
    if (value > 0) f4assign_int(Item(field), value);
  char cva = f4char(card(goods::kCva, goods::kSCva));
  if (cva >= '1' && cva <= '9') f4assign_char(Item("CZO"), cva);
  f4assign_long(Item("KON"), f4long(card(goods::kKoz, goods::kSKoz)));
  f4assign_int(Item("ZRP"), service ? 2 : 1);
}

bool SalesPickType(int type) { return type == kPickSalesNet || type == kPickSalesGross; }

bool Adding() {
  BrowseDefinition* b = CurrentBrowse();
  return b && !b->modifying;
}

// A position of a correction document being changed keeps its code.
bool CorrectedPositionChange() {
  BrowseDefinition* b = CurrentBrowse();
  long kind = posf::DocLong("TYV");
  return b && b->modifying && (kind == 3 || kind == 4);
}

// The price letter of a sales code field (register option 60).
char PriceLetterOfOptions() {
  switch (RegisterOptions.option60) {
    case 1: return 'A';
    case 2: return 'B';
    case 3: return 'C';
    default: return contractorPriceLetter >= 'A' && contractorPriceLetter <= 'D' ? contractorPriceLetter : 'A';
  }
}

// The card's sale prices (net, gross) of the price letter.
std::pair<double, double> CardPrices(bool service, char letter) {
  if (service) {
    switch (letter) {
      case 'B': return {f4double(S(goods::kSCbn)), f4double(S(goods::kSCbb))};
      case 'C': return {f4double(S(goods::kSCcn)), f4double(S(goods::kSCcb))};
      default: return {f4double(S(goods::kSCsn)), f4double(S(goods::kSCsb))};
    }
  }
  switch (letter) {
    case 'B': return {f4double(G(goods::kCbn)), f4double(G(goods::kCbb))};
    case 'C': return {f4double(G(goods::kCcn)), f4double(G(goods::kCcb))};
    case 'D': return {f4double(G(goods::kCzn)), f4double(G(goods::kCzb))};
    default: return {f4double(G(goods::kCsn)), f4double(G(goods::kCsb))};
  }
}

// The VAT kind a sales position takes from the card's sale kind.
int SalesKindFromCard(int cardKind, bool service) {
  const int stm = static_cast<int>(posf::DocLong("STM"));
  int kind = cardKind;
  if (MainOptions.workingYear < 2024) {
    if (RegisterOptions.salesVatKind == kVatZeroExport) kind = kVatZeroExport;
    if (stm == 2) kind = posf::DocChar("TTR") == 'T' ? kVatNotSubject : kVatZeroExport;
    if (stm == 3) kind = kVatZeroExport;
  } else {
    kind = VatKindGroup(kind);
    if (stm == 2 || stm == 3 || (stm >= 7 && stm <= 9)) kind = kVatZero;
    if (stm == 5 || stm == 6) kind = kVatNotSubject;
    if (service && stm == 1 && posf::DocLong("TYV") == 8) kind = kVatReduced1;
  }
  return kind;
}

// Fills the current sales position from the current card record.
void FillSalesFromCard(bool service) {
  auto card = [&](int goodsField, int serviceField) { return service ? S(serviceField) : G(goodsField); };
  CopyCardNames(card);
  int kind = SalesKindFromCard(f4int(card(goods::kVst, goods::kSVts)), service);
  double rate = VatRateOfKind(kind);
  if (!service && (RegisterOptions.option103 == 2 || RegisterOptions.option103 == 3)) {
    kind = kVatExempt;
    rate = 0;
  }
  if (posf::DocLong("STM") == 4) {
    // An OSS sale is taxed at the buyer country's rates.
    kind = kind == 2 ? 2 : kind == 8 ? 4 : kind == 9 ? 3 : 1;
    if (SalesPick.countryRateCount >= 1 && kind > SalesPick.countryRateCount) kind = SalesPick.countryRateCount;
    rate = CountryVatRate(std::string(f4ptr(posf::Doc("KRA")), f4len(posf::Doc("KRA"))).c_str(), kind);
  }
  f4assign_int(Item("VAT"), kind);
  f4assign_double(Item("VAS"), rate);
  SalesPick.lastVatKind = kind;
  f4assign_int(Item("RYT"), f4int(card(MainOptions.workingYear < 2022 ? goods::kRyt : goods::kRty,
                                        MainOptions.workingYear < 2022 ? goods::kSRyt : goods::kSRty)));
  f4assign_double(Item("RYS"), f4double(card(goods::kRys, goods::kSRys)));
  auto [net, gross] = CardPrices(service, g_priceLetter);
  const double kva = FldKurs(posf::Doc("KVA"));
  net /= kva;
  gross /= kva;
  if (RegisterOptions.roundSalesPrices == 'T') {
    net = ROUND(net, 2);
    gross = ROUND(gross, 2);
  }
  f4assign_double(Item("CNB"), net);
  f4assign_double(Item("CBB"), gross);
  f4assign_long(Item("KON"), f4long(card(goods::kKos, goods::kSKos)));
  const int type = f4int(card(goods::kTyp, goods::kSTyp));
  if (type >= 1 && type <= 3) f4assign_int(Item("TYP"), type);
  f4assign_int(Item("ZRP"), service ? 2 : 1);
  f4assign_char(Item("AKC"), service ? '2' : '1');
  const int gtu = f4int(card(goods::kRe2, goods::kSRe2));
  f4assign_int(Item("RE5"), gtu >= 1 && gtu <= 13 ? gtu : 14);
}

// The stock a sales position may take of the current goods card: all of it
// for a new position; a changed one also its own quantity, already off the
// stock.  Goods out of stock are refused for a new position (not of a
// correction) while register option 122 blocks such sales.
int SalesGoodsStock(bool fill) {
  const double card = f4double(G(goods::kIlo));
  if (Adding()) {
    SalesPick.availableStock = card;
    long kind = posf::DocLong("TYV");
    if (fill && kind != 3 && kind != 4 && RegisterOptions.blockSaleWithoutStock == 'T' && card <= 0) {
      Uwaga(MSGID(kMsgZeroStock));
      return -1;
    }
  } else {
    const double own = SalesPick.ownQuantity;
    SalesPick.availableStock = card > 0 ? card + own : own;
  }
  return 0;
}

int SeekServiceByCode(const std::string& code) {
  DbfTable* t = ServicesBinding.table;
  d4tag_select(t, ServicesBinding.tags[0]);
  return d4seek(t, Padded(code).c_str());
}

// ---- the lists ---------------------------------------------------------------------------

int CardListFilter(DbfField* status) { return f4char(status) == 'N' ? 40 : 45; }

}  // namespace

int GoodsListFilter(intptr_t) { return CardListFilter(G(goods::kSta)); }
int ServicesListFilter(intptr_t) { return CardListFilter(S(goods::kSSta)); }

namespace {

// The price columns of a sales list: those of the price letter.
void SalesPriceColumns(bool service, int prices) {
  static char netHeader[16], grossHeader[16];
  const char letter = g_priceLetter;
  const char* suffix = letter == 'D' ? "zak" : letter == 'B' ? "B" : letter == 'C' ? "C" : "A";
  std::snprintf(netHeader, sizeof netHeader, "c.netto %s", suffix);
  std::snprintf(grossHeader, sizeof grossHeader, "c.brutto %s", suffix);
  DbfField** net;
  DbfField** gross;
  if (service) {
    net = goods::Sp(letter == 'B' ? goods::kSCbn : letter == 'C' ? goods::kSCcn : goods::kSCsn);
    gross = goods::Sp(letter == 'B' ? goods::kSCbb : letter == 'C' ? goods::kSCcb : goods::kSCsb);
  } else {
    net = goods::Gp(letter == 'B' ? goods::kCbn : letter == 'C' ? goods::kCcn : letter == 'D' ? goods::kCzn : goods::kCsn);
    gross = goods::Gp(letter == 'B' ? goods::kCbb : letter == 'C' ? goods::kCcb : letter == 'D' ? goods::kCzb : goods::kCsb);
  }
  if (prices != 3) DefinePoleKodowane(0, netHeader, net, nullptr, 0, -1);
  if (prices != 2) DefinePoleKodowane(0, grossHeader, gross, nullptr, 0, -1);
}

// The next price letter of a sales list: goods A, B, C, D (the purchase
// price), services A, B, C.
char NextPriceLetter(char letter, bool service) {
  switch (letter) {
    case 'A': return 'B';
    case 'B': return 'C';
    case 'C': return service ? 'A' : 'D';
    default: return 'A';
  }
}

// The list of a card file; on a choice the code goes into the buffer.
int ChooseFromCards(char* buffer, bool service) {
  CardTable cards(service ? &ServicesBinding : &GoodsBinding, service ? OpenServicesTable : OpenGoodsTable);
  if (!cards.ok) return 27;
  TableBinding* b = cards.binding;
  const bool sales = SalesPickType(g_pickType);
  Environment* env = EnvCurrent();
  const uint8_t remembered = env ? env->rememberCodedChoice : 0;
  // In a sales list F7 moves the price letter on and shows the list again.
  if (env && sales) env->rememberCodedChoice = 1;
  int answer = 0;
  DbfField** code = service ? goods::Sp(goods::kSKod) : goods::Gp(goods::kKod);
  for (;;) {
    CodedFieldEntry columns[6];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    const bool byName = RegisterOptions.goodsByName == 'T';
    DbfField** name = service ? goods::Sp(goods::kSNa1) : goods::Gp(goods::kNa1);
    DbfTag** codeTag = &b->tags[0];
    DbfTag** nameTag = &b->tags[1];
    if (byName) {
      DefinePoleKodowane(0, "nazwa", name, nameTag, 1, 22);
      DefinePoleKodowane(0, "kod", code, codeTag, 0, -1);
    } else {
      DefinePoleKodowane(0, "kod", code, codeTag, 1, -1);
      DefinePoleKodowane(0, "nazwa", name, nameTag, 0, 22);
    }
    // The widths keep the list inside the 80 columns with both prices.
    if (!service) DefinePoleKodowane(0, "", goods::Gp(goods::kNa2), nullptr, 0, 10);
    // Register options 61 (sales) and 77 (purchases): 1 both prices, 2 the
    // net one, 3 the gross one.
    if (sales) {
      SalesPriceColumns(service, RegisterOptions.option61);
    } else {
      int prices = RegisterOptions.option77;
      if (prices != 3) DefinePoleKodowane(0, "c.netto", service ? goods::Sp(goods::kSCzn) : goods::Gp(goods::kCzn),
                                          nullptr, 0, -1);
      if (prices != 2) DefinePoleKodowane(0, "c.brutto", service ? goods::Sp(goods::kSCzb) : goods::Gp(goods::kCzb),
                                          nullptr, 0, -1);
    }
    d4tag_select(b->table, byName ? *nameTag : *codeTag);
    int window = w4select(-1);
    answer = pole_kodowane_fun(nullptr, MSGID(service ? kMsgServicesList : kMsgGoodsList), columns,
                               service ? ServicesListFilter : GoodsListFilter, 5, 0, b->table);
    w4select(window);
    if (answer != 3) break;
    g_priceLetter = NextPriceLetter(g_priceLetter, service);
  }
  if (env) env->rememberCodedChoice = remembered;
  if (answer != 0) return kKeyUp;
  std::string chosen = Padded(Trimmed(f4ptr(*code), f4len(*code)));
  std::memcpy(buffer, chosen.data(), kCodeWidth);
  g_lastKind = service ? 2 : 1;
  EntryShowEditBuffer();
  return kKeyEnter;
}

}  // namespace

void BeginPositionCodeField() { g_fieldEntered = false; }

int ChooseGoodsOrService(EntryField*, char* buffer, long pickType) {
  g_pickType = static_cast<int>(pickType);
  if (SalesPickType(g_pickType) && CorrectedPositionChange()) return kKeyEnter;
  if (SalesPickType(g_pickType)) g_priceLetter = PriceLetterOfOptions();
  if (!g_fieldEntered) {
    g_rememberedCode = posf::ItemText("KOT");
    g_fieldEntered = true;
    int zrp = static_cast<int>(posf::ItemLong("ZRP"));
    g_lastKind = zrp == 1 || zrp == 2 ? zrp : 0;
  }
  set_fun_help("F4", "Towar", 4);
  set_fun_help("F5", "Usługa"_cp, 5);
  int key = g4char();
  if (key == kKeyF4) return ChooseFromCards(buffer, false);
  if (key == kKeyF5) return ChooseFromCards(buffer, true);
  if (key >= 0x100 || key == kKeyEnter || key == kKeyEsc || key == kKeyTab) {
    remove_fun_help("F4");
    remove_fun_help("F5");
  }
  return key;
}

int FillFromGoodsCard(const char* codeText, int fill, int pickType) {
  CardTable cards(&GoodsBinding, OpenGoodsTable);
  if (!cards.ok) return -1;
  std::string code = Trimmed(codeText, kCodeWidth);
  int rc = goods::SeekGoodsByCode(Padded(code).c_str());
  if (rc < 0) return -1;
  if (rc != 0) {
    if (pickType == kPickCollector) {
      MessageWindow(kMwWarning, MSGID(kMsgUnknownGoods), code.c_str(), nullptr);
      return 1;
    }
    if (goods::OfferAddUnknownGoods(Padded(code).c_str()) < 1) return -1;
    if (goods::SeekGoodsByCode(Padded(code).c_str()) != 0) return -1;
  }
  if (SalesPickType(pickType)) {
    if (SalesGoodsStock(fill != 0) != 0) return -1;
    if (fill) FillSalesFromCard(false);
    return 0;
  }
  if (fill) FillPurchaseFromCard(false);
  return 0;
}

int FillFromServiceCard(const char* codeText, int fill, int pickType) {
  CardTable cards(&ServicesBinding, OpenServicesTable);
  if (!cards.ok) return -1;
  std::string code = Trimmed(codeText, kCodeWidth);
  int rc = SeekServiceByCode(code);
  if (rc < 0) return -1;
  if (rc != 0) {
    Uwaga(MSGID(kMsgUnknownPosition));
    return -1;
  }
  if (fill && SalesPickType(pickType)) FillSalesFromCard(true);
  else if (fill) FillPurchaseFromCard(true);
  return 0;
}

int LookUpPositionCode(const char* codeText, int* kind, char* name, int size) {
  g_fieldEntered = false;
  if (g_lastKind == 0) g_lastKind = RegisterOptions.option44 == 2 ? 2 : 1;
  const bool service = g_lastKind == 2;
  *kind = g_lastKind;
  if (size > 0) name[0] = 0;
  CardTable cards(service ? &ServicesBinding : &GoodsBinding, service ? OpenServicesTable : OpenGoodsTable);
  if (!cards.ok) return -1;
  std::string code = Trimmed(codeText, kCodeWidth);
  int rc = service ? SeekServiceByCode(code) : goods::SeekGoodsByCode(Padded(code).c_str());
  if (rc < 0) return -1;
  if (rc != 0) return 1;
  DbfField** first = service ? goods::Sp(goods::kSNa1) : goods::Gp(goods::kNa1);
  if (size > 0) std::snprintf(name, static_cast<std::size_t>(size), "%s", Trimmed(f4ptr(*first), f4len(*first)).c_str());
  return 0;
}

bool PositionFreeText() { return g_freeText; }
void ClearPositionFreeText() { g_freeText = false; }

int PositionCodeFieldValid(EntryField*) {
  g_fieldEntered = false;
  if (SalesPickType(g_pickType) && CorrectedPositionChange()) return 0;
  std::string code = posf::ItemText("KOT");
  g_freeText = code.empty();
  if (code.empty()) {
    f4assign_int(Item("ZRP"), 0);
    return 0;
  }
  // A code new to the field, or a new position not yet filled, fills it.
  bool fill = code != g_rememberedCode || (Adding() && posf::ItemLong("ZRP") == 0);
  // No kind yet: the default card file of register option 44.
  if (g_lastKind == 0) g_lastKind = RegisterOptions.option44 == 2 ? 2 : 1;
  int kind = g_lastKind;
  int rc = kind == 2 ? FillFromServiceCard(code.c_str(), fill, g_pickType)
                     : FillFromGoodsCard(code.c_str(), fill, g_pickType);
  if (rc != 0) return -1;
  g_rememberedCode = code;
  if (fill) {
    // The cursor moves on past the names the card filled (the names of a
    // sales position pass the cursor over by themselves).
    if (!SalesPickType(g_pickType)) PushKeyMessage(kKeyEnter, 1);
    RedrawInputFields();
  }
  return 0;
}

// ---- the collector import ------------------------------------------------------------------

namespace {

bool HasExtension(const std::filesystem::path& p, const char* ext) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e == ext;
}

std::string CollectorFolder() {
  std::string dir = Trimmed(StockParams.collectorDir, sizeof StockParams.collectorDir - 1);
  if (dir.empty()) return std::filesystem::current_path().string();
  return dir;
}

// Picks a collector file of the folder: its path, empty after Esc or when
// there is none.
std::filesystem::path PickCollectorFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder(CollectorFolder());
  if (!fs::is_directory(folder, ec)) return {};
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && HasExtension(e.path(), ".tbc")) names.push_back(e.path().filename().string());
  if (names.empty()) {
    Uwaga(MSGID(kMsgNoCollectorFiles));
    return {};
  }
  std::sort(names.begin(), names.end());
  std::vector<const char*> list;
  list.push_back("            ");
  for (const std::string& n : names) list.push_back(n.c_str());
  list.push_back(nullptr);
  int chosen = get_menu_function(" WYBIERZ ", list.data(), 1, -1, -1);
  if (chosen < 1) return {};
  return folder / names[static_cast<std::size_t>(chosen - 1)];
}

const CollectorImportRoutines* g_routines = nullptr;
// The record number under the append lock.
int BeforeCollectorAppend(int) {
  return g_routines && g_routines->beforeAppend ? g_routines->beforeAppend() : 0;
}

// One line "code,quantity" as a new position: 0, -1 a failure.
int ImportPiece(const std::string& piece, const CollectorImportRoutines* r) {
  std::size_t comma = piece.find(',');
  if (comma == std::string::npos) {
    Alarm(MSGID(kMsgInputFileError));
    return -1;
  }
  std::string code = Trimmed(piece.substr(0, comma).c_str(), kCodeWidth);
  double quantity = std::atof(piece.substr(comma + 1).c_str());
  DbfTable* t = posf::Items();
  d4blank(t);
  if (r && r->fillHeader && r->fillHeader() != 0) return -1;
  f4assign_double(Item("ILO"), quantity);
  int found = FillFromGoodsCard(code.c_str(), 1, kPickCollector);
  if (found < 0) return -1;
  FldCopyString(Item("KOT"), code.c_str());
  if (found == 1) {
    FldCopyString(Item("NA1"), RcQStr(kMsgNoCodeInList));
    f4assign_int(Item("ZRP"), 0);
    f4assign_double(Item("CEN"), 0);
    f4assign_double(Item("CEB"), 0);
  }
  // The amounts of the quantity at the card's price.
  double vas = f4double(Item("VAS"));
  double wan = ROUND(quantity * f4double(Item("CEN")), 2);
  double wav = ROUND(vas * wan * 0.01, 2);
  f4assign_double(Item("WAN"), wan);
  f4assign_double(Item("WAV"), wav);
  f4assign_double(Item("WAB"), ROUND(wan + wav, 2));
  g_routines = r;
  if (lock_and_append(t, BeforeCollectorAppend, nullptr) != 0) return -1;
  if (found == 0 && r && r->afterAppend && r->afterAppend() != 0) return -1;
  return 0;
}

}  // namespace

int ImportCollectorFile(const CollectorImportRoutines* routines) {
  namespace fs = std::filesystem;
  fs::path file = PickCollectorFile();
  if (file.empty()) return 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Alarm(MSGID(kMsgEndedWithError));
    return -1;
  }
  int window = w4select(-1);
  int status = w4define(12, 20, 14, 60);
  w4activate(status);
  w4(1, 2, RcQStr(kMsgReadingPositions));
  int result = 0;
  std::string line;
  while (result == 0 && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    for (std::size_t at = 0; result == 0 && at < line.size(); at += kCollectorPiece)
      result = ImportPiece(line.substr(at, kCollectorPiece), routines);
  }
  if (result == 0 && in.bad()) {
    Alarm(MSGID(kMsgInputFileError));
    result = -1;
  }
  in.close();
  w4deactivate(status);
  w4close(status);
  w4select(window);
  if (goods::StockUpdateWindowOpen()) goods::CloseStockUpdateWindow(1);
  if (result != 0) {
    Alarm(MSGID(kMsgEndedWithError));
    return -1;
  }
  if (Pytanie(MSGID(kMsgArchiveCollector)) != kKeyEsc) {
    std::error_code ec;
    fs::path archived = file;
    archived.replace_extension(".tbx");
    fs::rename(file, archived, ec);
  }
  return 0;
}
