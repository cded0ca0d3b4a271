// The retail options and the printer families' settings (see
// retail_options.h), each store one option list read and written by the
// same code.
#include "modules/retail/options/retail_options.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>

#include "common/lists/dialog_pages.h"
#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/selection.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/retail/shell/retail_resources.h"

// Keeps the retail options and five families of printer settings as plain records, each tied to a
// numbered parameter store by a table of option entries. An entry pairs a stored number with a
// member's offset, size and default, so the same Load, Save and SaveChanges templates serve each
// record. Loading replaces the whole global record, and the other code here reads these globals
// directly. The options window edits the global record in place and then either writes the
// differences or puts back the copy taken before. Store, list and record must be passed as a
// matching set.
RetailOptionsRecord RetailOptions;
PosnetSettingsRecord PosnetSettings;
TpLineSettingsRecord TpLineSettings;
OrhmetSettingsRecord OrhmetSettings;
ElzabSettingsRecord ElzabSettings;
SparkSettingsRecord SparkSettings;

// The code is what gets stored, and it differs from the number shown: "3. POSNET TEMO HS" is kept
// as 9. Entries may be moved or renumbered on screen, but changing a code would give saved
// settings another printer. The number takes exactly three characters ("1. " or "10."), which
// PrinterTypeName cuts off, and the null text ends the list.
const CodeListEntry kPrinterTypeList[] = {
    {"1. BRAK           ", 1},
    {"2. POSNET THERMAL ", 2},
    {"3. POSNET TEMO HS ", 9},
    {"4. EPSON TM-T801FV", 10},
    {"5. TORELL DUO PRO ", 11},
    {"6. POSNET (17.1)  ", 6},
    {"7. ELZAB          ", 5},
    {"8. TP Line        ", 3},
    {"9. ORHMET         ", 4},
    {"10.SPARK 482G     ", 7},
    {"11.EMAR DUO       ", 8},
    {"12.NOVITUS        ", 13},
    {"13.POSNET ONLINE  ", 12},
    {nullptr, 0}};

namespace {

enum : unsigned {
  kMsgNoPrinter = 27,       // "Brak wybranej drukarki fiskalnej !"
  kMsgInvoiceName = 20093,  // "FAKTURA nr"
  kMsgBillName = 20163,     // "RACHUNEK nr"
};

#define RO(member) offsetof(RetailOptionsRecord, member)
// The first argument is the option's number in the store and ties saved values to members, so a
// number must not be given to another member; the order of the rows carries no meaning. Text sizes
// are in bytes with the terminator, as the three-byte fields with the default "00" further down
// show. The printer type defaults to 1, "BRAK" in the printer list.
const OptionEntry kRetailOptions[] = {
    TextOpt(1, RO(receiptPrefix), 5),
    TextOpt(2, RO(receiptSuffix), 10),
    TextOpt(3, RO(invoicePrefix), 5),
    TextOpt(4, RO(invoiceSuffix), 10),
    TextOpt(5, RO(thirdPrefix), 5),
    TextOpt(6, RO(thirdSuffix), 10),
    FlagOpt(7, RO(vatFromRateTotals), 'N'),
    FlagOpt(8, RO(useAccounts), 'N'),
    FlagOpt(9, RO(goodsByName), 'N'),
    FlagOpt(10, RO(updateGoodsQuantity), 'N'),
    FlagOpt(11, RO(printAfterSave), 'N'),
    FlagOpt(12, RO(netItems), 'N'),
    IntOpt(14, RO(printerType), 1),
    IntOpt(15, RO(printerPort), 1),
    FlagOpt(16, RO(showPaymentWindow), 'N'),
    FlagOpt(17, RO(option17), 'T'),
    FlagOpt(18, RO(monthOnly), 'N'),
    IntOpt(19, RO(defaultSalePrice), 1),
    IntOpt(20, RO(goodsListPrices), 1),
    FlagOpt(21, RO(allowPriceChange), 'T'),
    TextOpt(22, RO(receiptName), 41, "PARAGON nr"),
    TextOpt(23, RO(invoiceName), 41, MSGID(kMsgInvoiceName)),
    TextOpt(24, RO(thirdName), 41, MSGID(kMsgBillName)),
    TextOpt(25, RO(paymentForm), 26),
    FlagOpt(27, RO(fillRemarks), 'T'),
    IntOpt(28, RO(startField), 1),
};
#undef RO

// The nine letters of a family at their K3 numbers, in the connection's
// order, with their defaults.
#define LETTERS(rec, k, d)                                                                                  \
  FlagOpt(k[0], offsetof(rec, letters) + 0, d[0]), FlagOpt(k[1], offsetof(rec, letters) + 1, d[1]),       \
      FlagOpt(k[2], offsetof(rec, letters) + 2, d[2]), FlagOpt(k[3], offsetof(rec, letters) + 3, d[3]),   \
      FlagOpt(k[4], offsetof(rec, letters) + 4, d[4]), FlagOpt(k[5], offsetof(rec, letters) + 5, d[5]),   \
      FlagOpt(k[6], offsetof(rec, letters) + 6, d[6]), FlagOpt(k[7], offsetof(rec, letters) + 7, d[7]),   \
      FlagOpt(k[8], offsetof(rec, letters) + 8, d[8])
// Defaults by position in the letters array, not by option number; the fourth letter is G, ahead
// of D, E and F.
constexpr char kLetterDefaults[] = "ABCGDEFXY";
// Index is the place in the letters array, value the option number. For Posnet, index 3 is option
// 26 with default 'G' and index 4 is option 5 with default 'D'. Each family's nine numbers are
// ones that the rest of its list leaves free; a new option must avoid them too, as they do not
// show in the table itself.
constexpr int kPosnetLetterKeys[] = {3, 4, 10, 26, 5, 6, 7, 8, 9};
constexpr int kTpLineLetterKeys[] = {1, 2, 8, 19, 3, 4, 5, 6, 7};
constexpr int kOrhmetLetterKeys[] = {1, 2, 8, 30, 3, 4, 5, 6, 7};
constexpr int kElzabLetterKeys[] = {1, 2, 8, 12, 3, 4, 5, 6, 7};
constexpr int kSparkLetterKeys[] = {3, 4, 10, 19, 5, 6, 7, 8, 9};
// Spark takes digits in place of letters, by the same positions: index 0 is option 3 with default
// '1', index 3 is option 19 with default '7'.
constexpr char kSparkDefaults[] = "127730456";

#define PS(member) offsetof(PosnetSettingsRecord, member)
// LETTERS expands to nine entries, so option numbers 3 to 10 and 26 are taken although no row
// below shows them.
const OptionEntry kPosnetOptions[] = {
    LETTERS(PosnetSettingsRecord, kPosnetLetterKeys, kLetterDefaults),
    IntOpt(1, PS(errorsOnScreen), 0),
    TextOpt(11, PS(trainingHeader[0]), 41),
    TextOpt(12, PS(trainingHeader[1]), 41),
    TextOpt(13, PS(trainingHeader[2]), 41),
    TextOpt(14, PS(trainingHeader[3]), 41),
    TextOpt(15, PS(trainingHeader[4]), 41),
    TextOpt(17, PS(extraHeader[0]), 41),
    TextOpt(18, PS(extraHeader[1]), 41),
    TextOpt(19, PS(endLines[0]), 41),
    TextOpt(20, PS(endLines[1]), 41),
    TextOpt(21, PS(endLines[2]), 41),
    TextOpt(22, PS(option22), 3, "00"),
    TextOpt(23, PS(option23), 2, "0"),
    FlagOpt(24, PS(shortSummary), 'N'),
    FlagOpt(25, PS(openDrawer), 'N'),
    FlagOpt(27, PS(detailedDisplay), 'N'),
    IntOpt(28, PS(printingMode), 0),
    FlagOpt(29, PS(newProtocol), 'N'),
    FlagOpt(30, PS(printBuyerNip), 'N'),
};
#undef PS

#define TS(member) offsetof(TpLineSettingsRecord, member)
// The letters take numbers 1 to 8 and 19. Header and stored lines are 25 bytes, which leaves 24
// characters of text.
const OptionEntry kTpLineOptions[] = {
    LETTERS(TpLineSettingsRecord, kTpLineLetterKeys, kLetterDefaults),
    TextOpt(9, TS(header[0]), 25),  TextOpt(10, TS(header[1]), 25), TextOpt(11, TS(header[2]), 25),
    TextOpt(12, TS(header[3]), 25), TextOpt(13, TS(header[4]), 25), TextOpt(14, TS(stored[0]), 25),
    TextOpt(15, TS(stored[1]), 25), TextOpt(16, TS(stored[2]), 25), IntOpt(17, TS(device), 0),
    IntOpt(18, TS(cashier), 0),
};
#undef TS

#define OS(member) offsetof(OrhmetSettingsRecord, member)
// Text lines are 19 bytes here, 18 characters and the terminator. The two stored blocks and the
// extra header are separate members, so their numbers must follow the member and index given and
// not the place in the list.
const OptionEntry kOrhmetOptions[] = {
    LETTERS(OrhmetSettingsRecord, kOrhmetLetterKeys, kLetterDefaults),
    TextOpt(9, OS(stored1[0]), 19),   TextOpt(10, OS(stored1[1]), 19), TextOpt(11, OS(stored1[2]), 19),
    TextOpt(12, OS(stored1[3]), 19),  TextOpt(13, OS(stored1[4]), 19), TextOpt(14, OS(stored1[5]), 19),
    TextOpt(15, OS(stored1[6]), 19),  TextOpt(16, OS(stored1[7]), 19), TextOpt(18, OS(extraHeader[0]), 19),
    TextOpt(19, OS(extraHeader[1]), 19), TextOpt(20, OS(stored2[0]), 19), TextOpt(21, OS(stored2[1]), 19),
    TextOpt(22, OS(stored2[2]), 19),  TextOpt(23, OS(stored2[3]), 19), TextOpt(24, OS(stored2[4]), 19),
    TextOpt(25, OS(stored2[5]), 19),  TextOpt(26, OS(stored2[6]), 19), TextOpt(27, OS(stored2[7]), 19),
    TextOpt(28, OS(terminal), 3, "00"), TextOpt(29, OS(cashier), 3, "00"),
};
#undef OS

#define ES(member) offsetof(ElzabSettingsRecord, member)
// The letters use 1 to 8 and 12, the terminal and cashier numbers the two between.
const OptionEntry kElzabOptions[] = {
    LETTERS(ElzabSettingsRecord, kElzabLetterKeys, kLetterDefaults),
    TextOpt(9, ES(terminal), 3, "00"),
    TextOpt(10, ES(cashier), 3, "00"),
};
#undef ES

#define SS(member) offsetof(SparkSettingsRecord, member)
// The cashier number is five digits here, "00001" in six bytes, against two digits for Orhmet and
// Elzab.
const OptionEntry kSparkOptions[] = {
    LETTERS(SparkSettingsRecord, kSparkLetterKeys, kSparkDefaults),
    TextOpt(11, SS(header[0]), 29), TextOpt(12, SS(header[1]), 29), TextOpt(13, SS(header[2]), 29),
    TextOpt(14, SS(header[3]), 29), TextOpt(15, SS(header[4]), 29), TextOpt(16, SS(stored16), 2),
    TextOpt(17, SS(device), 3, "01"), TextOpt(18, SS(cashier), 6, "00001"),
};
#undef SS
#undef LETTERS

// The option passes take a plain function pointer with no room for a store number, so the number
// is fixed as a template argument and each store gets an opener of its own.
template <int Store>
int OpenStore(ParamTable* table, int mode) {
  return ParamOpenStore(table, Store, 0, mode);
}

// One store's loader and saver over its list: the record cleared first;
// -1 when the store cannot be opened (the record then stays cleared).
template <typename Record>
int Load(int (*open)(ParamTable*, int), std::span<const OptionEntry> list, Record* record) {
  // The pass fills a local record, and the global one is replaced in a single assignment
  // afterwards. That happens on failure as well, so earlier values do not survive a load that went
  // wrong.
  Record read{};
  const int rc = ReadOptionsPass(open, list, &read);
  *record = read;
  // Only the store that could not be opened becomes -1; any other result of the pass goes to the
  // caller unchanged.
  return rc == kPassNotOpened ? -1 : rc;
}
template <typename Record>
int Save(int (*open)(ParamTable*, int), std::span<const OptionEntry> list, const Record* record) {
  const int rc = WriteOptionsPass(open, list, record);
  return rc == kPassNotOpened ? -1 : rc;
}

template <typename Record>
int SaveChanges(int (*open)(ParamTable*, int), std::span<const OptionEntry> list, const void* before,
                const Record* record) {
  // The earlier state comes as an untyped pointer, but it must be a whole record of the same type,
  // because the list's offsets are applied to both. The result is passed on as it is, without the
  // -1 mapping of Load and Save.
  return WriteChangedOptions(open, list, before, record);
}

}  // namespace

// A load overwrites the global record, so changes made in memory and not yet saved are lost.
int LoadRetailOptions() { return Load(OpenStore<kStoreRetailOptions>, kRetailOptions, &RetailOptions); }
int SaveRetailOptions() { return Save(OpenStore<kStoreRetailOptions>, kRetailOptions, &RetailOptions); }
int LoadPosnetSettings() { return Load(OpenStore<kStorePosnet>, kPosnetOptions, &PosnetSettings); }
int SavePosnetSettings() { return Save(OpenStore<kStorePosnet>, kPosnetOptions, &PosnetSettings); }
// The TP Line settings live in the store named Compart; loading, saving and saving changes must
// all name the same one.
int LoadTpLineSettings() { return Load(OpenStore<kStoreCompart>, kTpLineOptions, &TpLineSettings); }
int SaveTpLineSettings() { return Save(OpenStore<kStoreCompart>, kTpLineOptions, &TpLineSettings); }
int LoadOrhmetSettings() { return Load(OpenStore<kStoreOrhmet>, kOrhmetOptions, &OrhmetSettings); }
int SaveOrhmetSettings() { return Save(OpenStore<kStoreOrhmet>, kOrhmetOptions, &OrhmetSettings); }
int LoadElzabSettings() { return Load(OpenStore<kStoreElzab>, kElzabOptions, &ElzabSettings); }
int SaveElzabSettings() { return Save(OpenStore<kStoreElzab>, kElzabOptions, &ElzabSettings); }
int LoadSparkSettings() { return Load(OpenStore<kStoreSpark>, kSparkOptions, &SparkSettings); }
int SaveSparkSettings() { return Save(OpenStore<kStoreSpark>, kSparkOptions, &SparkSettings); }

// The caller copies the global record before editing it and passes that copy here; a copy taken
// after the edit would show no differences to write.
int SavePosnetSettingsChanges(const void* before) {
  return SaveChanges(OpenStore<kStorePosnet>, kPosnetOptions, before, &PosnetSettings);
}
int SaveTpLineSettingsChanges(const void* before) {
  return SaveChanges(OpenStore<kStoreCompart>, kTpLineOptions, before, &TpLineSettings);
}
int SaveOrhmetSettingsChanges(const void* before) {
  return SaveChanges(OpenStore<kStoreOrhmet>, kOrhmetOptions, before, &OrhmetSettings);
}
int SaveElzabSettingsChanges(const void* before) {
  return SaveChanges(OpenStore<kStoreElzab>, kElzabOptions, before, &ElzabSettings);
}
int SaveSparkSettingsChanges(const void* before) {
  return SaveChanges(OpenStore<kStoreSpark>, kSparkOptions, before, &SparkSettings);
}
// The spans point at constant tables of this unit, so they stay valid for the whole run and can be
// kept by the caller.
std::span<const OptionEntry> PosnetSettingsList() { return kPosnetOptions; }
std::span<const OptionEntry> TpLineSettingsList() { return kTpLineOptions; }
std::span<const OptionEntry> OrhmetSettingsList() { return kOrhmetOptions; }
std::span<const OptionEntry> ElzabSettingsList() { return kElzabOptions; }
std::span<const OptionEntry> SparkSettingsList() { return kSparkOptions; }

int NoPrinterSelected() {
  // Looks at the options in memory, so they must have been loaded. The result is 1 after the
  // message and 0 when a printer is chosen, which lets a caller stop on non-zero.
  if (RetailOptions.printerType != kPrinterNone) return 0;
  Uwaga(MSGID(kMsgNoPrinter));
  return 1;
}

const char* PrinterTypeName() {
  // One static buffer serves all calls: the text holds until the next call and must be copied to
  // be kept longer. It is emptied first, so a code missing from the list gives an empty name.
  static char name[24];
  name[0] = '\0';
  for (const CodeListEntry* e = kPrinterTypeList; e->text; ++e) {
    if (e->code != RetailOptions.printerType) continue;
    // The three characters of the number are skipped and the padding is trimmed below: type 7,
    // "10.SPARK 482G     ", gives "SPARK 482G".
    std::snprintf(name, sizeof name, "%s", e->text + 3);
    for (std::size_t n = std::strlen(name); n > 0 && name[n - 1] == ' ';) name[--n] = '\0';
    break;
  }
  return name;
}

// ---- the options window --------------------------------------------------------------------

namespace {

// Room for the whole page in one block. DefinePage defines 23 controls at present, the text block
// included; raise this number before the page outgrows it.
constexpr int kControlRoom = 32;
constexpr int kControlBytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));

const CodeListEntry kStartFields[] = {{"1. KOD TOWARU", 1}, {"2. ILOŚĆ     "_cp, 2}, {nullptr, 0}};
const CodeListEntry kListPrices[] = {
    {"1. OBIE CENY   ", 1}, {"2. TYLKO NETTO ", 2}, {"3. TYLKO BRUTTO", 3}, {nullptr, 0}};
const CodeListEntry kSalePrices[] = {
    {"1. CENA SPRZ. A", 1}, {"2. CENA SPRZ. B", 2}, {"3. CENA SPRZ. C", 3}, {nullptr, 0}};
// Unlike the other lists of the window, the option keeps the chosen text and not the code.
// Rewording an entry therefore leaves the older wording in options already saved.
const CodeListEntry kPaymentForms[] = {
    {"1. GOTÓWKA            "_cp, 1}, {"2. PRZELEW            ", 2}, {"3. CZEK Nr            ", 3},
    {"4. WYDŁUŻONY TERMIN   "_cp, 4}, {"5. POBRANIE POCZTOWE  ", 5}, {"6. ZAPŁACONO GOTÓWKĄ  "_cp, 6},
    {"7. KARTA PŁATNICZA    "_cp, 7}, {"8. POLECENIE ZAPŁATY  "_cp, 8}, {nullptr, 0}};

// The COM port: one digit, 1 to 4; any other printable key is refused.
int PortKey(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeKey) return 0;
  const int key = e->key;
  // Only characters from space to '~' are judged, so editing and cursor keys pass through: '2'
  // gives 0, '5' and 'A' give 1.
  if (key >= 0x20 && key < 0x7F && (key < '1' || key > '4')) return 1;
  return 0;
}

// The default payment form: F4 the list of forms, the chosen one's text
// from its fourth character on.
int PaymentFormField(WigetEvent* e, WigetDefinition* control, int32_t) {
  // Entering the field adds a help line and then the F4 hint; leaving removes the hint and then
  // the line. The two branches have to stay a pair, or help lines would pile up or go missing.
  if (e->code == kWeEntered) {
    add_help_line();
    set_fun_help("F4", "Lista", 1);
    return 0;
  }
  if (e->code == kWeLeaving) {
    remove_fun_help("F4");
    remove_help_line();
    return 0;
  }
  if (e->code != kWeKey || e->key != kKeyF4) return 0;
  const int chosen = OpenSelectionList(kPaymentForms, 1, -2, -2);
  // A result of zero or less means nothing was chosen: the loop does not run and the field keeps
  // its text. F4 still counts as handled, as the function returns 1.
  for (const CodeListEntry* f = kPaymentForms; f->text && chosen > 0; ++f) {
    if (f->code != chosen) continue;
    char text[32];
    // Number cut and padding trimmed as in PrinterTypeName: "2. PRZELEW            " puts
    // "PRZELEW" into the field.
    std::snprintf(text, sizeof text, "%s", f->text + 3);
    for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' ';) text[--n] = '\0';
    // The text is set through the control, not by writing to the option's buffer directly. Codes
    // in the list are unique, so this happens at most once although the loop runs on.
    WigetSetString(control, text);
  }
  return 1;
}

WigetDefinition* Switch(int row, int col, char* value) { return DefineWigetEx(row, col, value, 0, kWigetSwitch); }
// Size is that of the buffer; the control gets one less for both length and width, which keeps a
// byte for the terminator.
WigetDefinition* Text(int row, int col, char* buffer, int size, uint32_t options = 0) {
  return DefineWigetEx(row, col, buffer, size - 1, kWigetText | WigetTextWidth(size - 1) | options);
}
WigetDefinition* Code(int row, int col, int32_t* value, const CodeListEntry* list) {
  // The list's address travels in the integer argument, so the list must outlive the dialog; the
  // ones used here are constants of the program.
  return DefineWigetEx(row, col, value, reinterpret_cast<intptr_t>(list), kWigetCodeList);
}

// The controls receive the addresses of the record's own members, so the record passed in must
// stay in place while the dialog runs. Members without a control, such as the third prefix and
// name, keep what was loaded.
void DefinePage(RetailOptionsRecord& o) {
  DefineWigetEx(0, 0, reinterpret_cast<const void*>(RetailOptionsPage), 0, kWigetTextBlock);
  Text(4, 10, o.receiptName, 41);
  Text(4, 53, o.receiptPrefix, 5);
  // The suffix gets 8 here and so takes 7 characters, fewer than the 10 bytes the option list
  // gives it.
  Text(4, 70, o.receiptSuffix, 8);
  Text(5, 10, o.invoiceName, 41);
  Text(5, 53, o.invoicePrefix, 5);
  Text(5, 70, o.invoiceSuffix, 8);
  Code(7, 63, &o.startField, kStartFields);
  Switch(8, 71, &o.fillRemarks);
  Switch(10, 71, &o.vatFromRateTotals);
  Switch(11, 71, &o.useAccounts);
  Switch(12, 71, &o.updateGoodsQuantity);
  Switch(13, 71, &o.printAfterSave);
  Switch(14, 71, &o.goodsByName);
  Code(15, 63, &o.goodsListPrices, kListPrices);
  Code(16, 63, &o.defaultSalePrice, kSalePrices);
  Switch(17, 71, &o.netItems);
  Switch(18, 71, &o.allowPriceChange);
  Switch(19, 71, &o.monthOnly);
  Code(20, 63, &o.printerType, kPrinterTypeList);
  // The routine is attached only when the control was defined, as the definition may return null;
  // the payment form below does the same.
  if (WigetDefinition* port = DefineWigetEx(21, 71, &o.printerPort, 0, kWigetNumber | WigetWidth(1)))
    port->routine = PortKey;
  Switch(22, 71, &o.showPaymentWindow);
  if (WigetDefinition* form = Text(23, 54, o.paymentForm, 26)) form->routine = PaymentFormField;
}

}  // namespace

int RetailOptionsWindow() {
  // The options are read afresh so that the window starts from what is stored. When the load fails
  // the window does not open, and there is nothing to save.
  if (LoadRetailOptions() != 0) return 0;
  auto* controls = static_cast<WigetDefinition*>(take_mem(kControlBytes));
  if (!controls) return 0;
  // The block must be set up before DefinePage, whose calls name no array of their own.
  ResetWigetsDefinition(controls, kControlBytes, 0);
  // Only what was changed here is written, so that another station's
  // changes to the other options meanwhile stay; Esc leaves the options as
  // they were read.
  const RetailOptionsRecord before = RetailOptions;
  // Comes after the copy above: from here on the controls refer to the global record, and the copy
  // is both the base for finding the changes and the state to return to.
  DefinePage(RetailOptions);
  if (RunOptionsDialog(2, 0, 26, 80, "OPCJE paragonów"_cp, controls) == kDlgAccepted)
    WriteChangedOptions(OpenStore<kStoreRetailOptions>, kRetailOptions, &before, &RetailOptions);
  else
    RetailOptions = before;
  // Freed only after the dialog has ended, as it works on these definitions. The result is 0 on
  // every way out, so it does not tell whether anything was saved.
  free_mem(&controls);
  return 0;
}
