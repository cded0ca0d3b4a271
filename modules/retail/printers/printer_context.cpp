// The fiscal-printer connection (see printer_context.h).
#include "modules/retail/printers/printer_context.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/formatters.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/elzab/elzab_driver.h"
#include "modules/retail/printers/orhmet/orhmet_driver.h"
#include "modules/retail/printers/posnet/posnet_driver.h"
#include "modules/retail/printers/spark/spark_driver.h"
#include "modules/retail/printers/tpline/tpline_driver.h"
#include "modules/retail/receipts/receipt_lines.h"

namespace {

enum : unsigned {
  kMsgNoPrinter = 27,     // "Brak wybranej drukarki fiskalnej !"
  kMsgLooking = 28,       // "Szukam drukarki fiskalnej"
  kMsgNotConnected = 29,  // "Drukarka nie podłączona lub brak komunikacji."
};
constexpr int kTemoHs = 9, kEpson = 10;

// The family and driver of each printer type code, indexed by the code.
const PrinterFamilyRow kPrinterFamilyTable[] = {
    {kPrinterFamilyNone, nullptr},   {kPrinterFamilyNone, nullptr},   {kPrinterFamilyPosnet, PosnetDriver},
    {kPrinterFamilyTpLine, TpLineDriver}, {kPrinterFamilyOrhmet, OrhmetDriver}, {kPrinterFamilyElzab, ElzabDriver},
    {kPrinterFamilyPosnet, PosnetDriver}, {kPrinterFamilySpark, SparkDriver}, {kPrinterFamilyPosnet, PosnetDriver},
    {kPrinterFamilyPosnet, PosnetDriver}, {kPrinterFamilyPosnet, PosnetDriver}, {kPrinterFamilyPosnet, PosnetDriver},
    {kPrinterFamilyPosnet, PosnetDriver}, {kPrinterFamilyPosnet, PosnetDriver},
};
constexpr PrinterFamilyRow kNoFamily{kPrinterFamilyNone, nullptr};

std::unique_ptr<PrinterContext> g_printer;

PrinterContext* Open() {
  PrinterContext* p = g_printer.get();
  return p && p->openDriver != -1 ? p : nullptr;
}

// The receipt's internal number line: "Nr wew. paragonu " and the number.
constexpr char kNumberLabel[] = "Nr wew. paragonu ";
constexpr char kShortNumberLabel[] = "Nr wew. ";
// What the families' fields hold of it.
constexpr std::size_t kOrhmetHeaderText = 18, kTpLineText = 24, kElzabEndText = 32;

// The internal number line for a printer's field of `width` characters:
// whole when it fits, else the shorter label "Nr wew." kept whole and the
// number after it, cut only when even that does not fit.
std::string g_numberLine;
const char* InternalNumberLine(const PrinterContext* p, std::size_t width) {
  g_numberLine = p->internalNumber;
  if (g_numberLine.size() > width)
    g_numberLine = (kShortNumberLabel + g_numberLine.substr(sizeof kNumberLabel - 1)).substr(0, width);
  return g_numberLine.c_str();
}

// The trimmed text of a buyer's NIP field, or null for none.
std::string g_nip;
const char* NipText(const char* field) {
  if (!field) return nullptr;
  g_nip = field;
  g_nip.erase(g_nip.find_last_not_of(' ') + 1);
  return g_nip.c_str();
}

// POSNET: the settings, the letters and the mode, the port opened and the
// error display chosen.
void StartPosnet(PrinterContext* p, PrinterDriver driver) {
  if (LoadPosnetSettings() != 0) return;
  std::memcpy(p->vatLetters, PosnetSettings.letters, sizeof p->vatLetters);
  p->displayWidth = RetailOptions.printerType == kTemoHs ? 16 : 20;
  std::memcpy(p->terminalCode, "000", 4);
  p->printingMode = PosnetSettings.printingMode;
  if (driver(1) == 0 && driver(4 | kPosnetQuiet, PosnetSettings.errorsOnScreen) == 0)
    p->openDriver = kDriverPosnet;
  else
    driver(2);
}

// SPARK 482G: its letters, device number ("01" by default) and cashier
// number ("00001"), the port opened and greeted.
void StartSpark(PrinterContext* p, PrinterDriver driver) {
  if (LoadSparkSettings() != 0) return;
  std::memcpy(p->vatLetters, SparkSettings.letters, sizeof p->vatLetters);
  auto copy = [](char* to, std::size_t size, const char* from, const char* fallback) {
    std::string text(from, strnlen(from, size - 1));
    text.erase(text.find_last_not_of(' ') + 1);
    std::snprintf(to, size, "%s", text.empty() ? fallback : text.c_str());
  };
  copy(p->sparkDevice, sizeof p->sparkDevice, SparkSettings.device, "01");
  copy(p->sparkCashier, sizeof p->sparkCashier, SparkSettings.cashier, "00001");
  if (driver(1, RetailOptions.printerPort) == 0)
    p->openDriver = kDriverSpark;
  else
    driver(2);
}

// ELZAB: its letters, terminal and cashier numbers, the port opened and
// greeted (the printer's protocol version kept).
void StartElzab(PrinterContext* p, PrinterDriver driver) {
  if (LoadElzabSettings() != 0) return;
  std::memcpy(p->vatLetters, ElzabSettings.letters, sizeof p->vatLetters);
  std::snprintf(p->elzabTerminal, sizeof p->elzabTerminal, "%.2s", ElzabSettings.terminal);
  std::snprintf(p->elzabCashier, sizeof p->elzabCashier, "%.2s", ElzabSettings.cashier);
  if (driver(1, RetailOptions.printerPort, &p->elzabVersion, p->elzabTerminal, p->elzabCashier) == 0)
    p->openDriver = kDriverElzab;
  else
    driver(2);
}

// TP-Line: its letters, the port opened, the start records sent and the
// display greeted.
void StartTpLine(PrinterContext* p, PrinterDriver driver) {
  if (LoadTpLineSettings() != 0) return;
  std::memcpy(p->vatLetters, TpLineSettings.letters, sizeof p->vatLetters);
  p->displayWidth = 20;
  if (driver(1, RetailOptions.printerPort) == 0 && driver(19) == 0 && driver(5) == 0 &&
      driver(25, 1, "Start pracy") == 0 && driver(25, 2, "") == 0)
    p->openDriver = kDriverTpLine;
  else
    driver(2);
}

// ORHMET: its letters, the port opened, the two set-up commands and the
// terminal and cashier numbers of the settings.
void StartOrhmet(PrinterContext* p, PrinterDriver driver) {
  if (LoadOrhmetSettings() != 0) return;
  std::memcpy(p->vatLetters, OrhmetSettings.letters, sizeof p->vatLetters);
  if (driver(1, RetailOptions.printerPort) == 0 && driver(12, "MK") == 0 && driver(13, static_cast<int>('N')) == 0 &&
      driver(11, OrhmetSettings.terminal, OrhmetSettings.cashier) == 0)
    p->openDriver = kDriverOrhmet;
  else
    driver(2);
}

}  // namespace

const PrinterFamilyRow& PrinterFamilyRowOf(int type) {
  constexpr int rows = static_cast<int>(sizeof kPrinterFamilyTable / sizeof kPrinterFamilyTable[0]);
  return type >= 0 && type < rows ? kPrinterFamilyTable[type] : kNoFamily;
}
int PrinterFamilyOf(int type) { return PrinterFamilyRowOf(type).family; }

PrinterContext* CurrentPrinter() { return g_printer.get(); }

int PrinterSessionStart(int forced) {
  if (!forced && RetailOptions.printerType == kPrinterNone) {
    Uwaga(MSGID(kMsgNoPrinter));
    return 0;
  }
  g_printer = std::make_unique<PrinterContext>();
  PrinterContext* p = g_printer.get();
  {
    WaitMessage looking(EnvFindString(MSGID(kMsgLooking)), nullptr, true, false);
    p->openDriver = -1;
    p->printingMode = 0;
    const PrinterFamilyRow& row = PrinterFamilyRowOf(RetailOptions.printerType);
    if (row.family == kPrinterFamilyPosnet && row.driver) StartPosnet(p, row.driver);
    if (row.family == kPrinterFamilySpark && row.driver) StartSpark(p, row.driver);
    if (row.family == kPrinterFamilyElzab && row.driver) StartElzab(p, row.driver);
    if (row.family == kPrinterFamilyTpLine && row.driver) StartTpLine(p, row.driver);
    if (row.family == kPrinterFamilyOrhmet && row.driver) StartOrhmet(p, row.driver);
  }
  if (p->openDriver == -1) {
    Uwaga(MSGID(kMsgNotConnected));
    return 0;
  }
  return 1;
}

void PrinterSessionEnd() {
  if (!g_printer) return;
  // A fiscal receipt left open would make the next begin fail.
  if (g_printer->lineCounter >= 1) FiscalReceiptCancel();
  if (g_printer->openDriver == kDriverPosnet) {
    PosnetDriver(19);
    PosnetDriver(2);
  } else if (g_printer->openDriver == kDriverSpark) {
    SparkDriver(2);
  } else if (g_printer->openDriver == kDriverElzab) {
    ElzabDriver(2);
  } else if (g_printer->openDriver == kDriverTpLine) {
    TpLineDriver(4);
    TpLineDriver(2);
  } else if (g_printer->openDriver == kDriverOrhmet) {
    OrhmetDriver(2);
  }
  g_printer.reset();
}

bool PrintingDuringIssue() {
  const PrinterContext* p = g_printer.get();
  return RetailOptions.printAfterSave == 'T' && p && p->openDriver != -1 && p->printingMode == 1;
}

int FiscalReceiptBegin(int lineCount, double total, const char* nipField) {
  PrinterContext* p = Open();
  if (!p) return 0;
  p->lineCounter = 1;
  p->lineFailed = false;
  // A receipt being issued has no number yet: no internal number then.
  p->internalNumber[0] = '\0';
  if (DbfField* nrv = ReceiptField("NRV"); nrv && f4long(nrv) != 0)
    std::snprintf(p->internalNumber, sizeof p->internalNumber, "%s%s", kNumberLabel,
                  DocumentNumberText(ReceiptField("PRE"), nrv, ReceiptField("POS")));
  if (p->openDriver == kDriverPosnet)
    return PosnetDriver(13, p->printingMode == 1 ? 0 : lineCount, p->internalNumber, PosnetSettings.extraHeader[0],
                        PosnetSettings.extraHeader[1], NipText(nipField));
  if (p->openDriver == kDriverSpark) return SparkDriver(10, p->sparkCashier);
  if (p->openDriver == kDriverElzab) return ElzabDriver(4, total);
  if (p->openDriver == kDriverTpLine) {
    const int rc = TpLineDriver(22, 7, InternalNumberLine(p, kTpLineText));
    return rc == 0 ? TpLineDriver(18) : rc;
  }
  if (p->openDriver == kDriverOrhmet) {
    const int rc = OrhmetDriver(5, InternalNumberLine(p, kOrhmetHeaderText), OrhmetSettings.extraHeader[0],
                                OrhmetSettings.extraHeader[1]);
    return rc == 0 ? OrhmetDriver(4) : rc;
  }
  return 0;
}

int FiscalReceiptLine(const char* name, int vatKind, double quantity, double price, double value) {
  PrinterContext* p = Open();
  // Nothing goes to a printer on which no receipt is open.
  if (!p || p->lineCounter == 0) return 0;
  const bool takenBack = quantity < 0;
  char text[41];
  std::snprintf(text, sizeof text, "%.40s", name ? name : "");
  for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' ';) text[--n] = '\0';
  const char letter = PrinterRateLetter(vatKind);
  if (quantity < 0) quantity = -quantity;
  int rc = 0;
  if (p->openDriver == kDriverPosnet) {
    rc = PosnetDriver(12, static_cast<long>(takenBack ? 0 : p->lineCounter), text, quantity,
                      static_cast<int>(static_cast<unsigned char>(letter)), price, value);
    ++p->lineCounter;
  } else if (p->openDriver == kDriverSpark) {
    rc = SparkDriver(5, price, quantity, static_cast<int>(static_cast<unsigned char>(letter)), vatKind, text);
  } else if (p->openDriver == kDriverElzab) {
    // The exempt kind always goes under the printer's letter E.
    const char elzabLetter = vatKind == 4 ? 'E' : letter;
    char unit[10] = {};
    if (DbfField* jed = ItemField("JED")) std::snprintf(unit, sizeof unit, "%.9s", f4ptr(jed));
    rc = ElzabDriver(5, text, unit, quantity, price, static_cast<int>(static_cast<unsigned char>(elzabLetter)), value);
  } else if (p->openDriver == kDriverTpLine) {
    rc = TpLineDriver(26, quantity, price, static_cast<int>(static_cast<unsigned char>(letter)), text);
  } else if (p->openDriver == kDriverOrhmet) {
    rc = OrhmetDriver(6, text, static_cast<int>(static_cast<unsigned char>(letter)), quantity, price);
  }
  if (rc != 0) p->lineFailed = true;
  return rc;
}

int FiscalReceiptFinish(double total, double paid, double change, const char* nipField) {
  PrinterContext* p = Open();
  if (!p) return 0;
  // No receipt open (its begin or a line failed and it was cancelled): it
  // was not printed.
  if (p->lineCounter == 0) return -1;
  // A receipt that lost a line (its cancel failed too) is not ended: the
  // printer would print it without that line and it would count as printed.
  if (p->lineFailed) return -1;
  int rc = 0;
  if (p->openDriver == kDriverPosnet) {
    rc = PosnetDriver(11, p->terminalCode, PosnetSettings.endLines[0], PosnetSettings.endLines[1],
                      PosnetSettings.endLines[2], paid, total, NipText(nipField));
    if (rc == 0) OpenDrawerAfterReceipt();
  } else if (p->openDriver == kDriverSpark) {
    rc = SparkDriver(4);
  } else if (p->openDriver == kDriverElzab) {
    rc = ElzabDriver(6, InternalNumberLine(p, kElzabEndText));
  } else if (p->openDriver == kDriverTpLine) {
    rc = TpLineDriver(17);
  } else if (p->openDriver == kDriverOrhmet) {
    rc = OrhmetDriver(8);
    if (rc == 0) rc = OrhmetDriver(9, static_cast<int>('G'), paid, change);
  }
  if (rc == 0) p->lineCounter = 0;
  return rc;
}

int FiscalReceiptCancel() {
  PrinterContext* p = g_printer.get();
  if (!p || p->lineCounter == 0) return 0;
  int rc = 0;
  if (p->openDriver == kDriverPosnet) rc = PosnetDriver(10);
  else if (p->openDriver == kDriverSpark) rc = SparkDriver(3);
  else if (p->openDriver == kDriverElzab) rc = ElzabDriver(7);
  else if (p->openDriver == kDriverOrhmet) rc = OrhmetDriver(7);
  else if (p->openDriver == kDriverTpLine) {
    TpLineDriver(14);
    rc = TpLineDriver(3);
  }
  if (rc == 0) p->lineCounter = 0;
  return rc;
}

void BuildDisplayLines(int negative) {
  PrinterContext* p = g_printer.get();
  if (!p) return;
  const int width = p->displayWidth;
  std::string name = ItemField("NA1") ? std::string(f4ptr(ItemField("NA1")), 40) : std::string();
  name.resize(static_cast<std::size_t>(width), ' ');
  std::snprintf(p->displayLine1, sizeof p->displayLine1, "%s", name.c_str());
  double value = ItemField("WAB") ? f4double(ItemField("WAB")) : 0;
  if (negative) value = -value;
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", value);
  std::string line = "Wartość:"_cp;
  const std::size_t room = static_cast<std::size_t>(width);
  std::string n = number;
  if (line.size() + n.size() < room) line.append(room - line.size() - n.size(), ' ');
  line += n;
  std::snprintf(p->displayLine2, sizeof p->displayLine2, "%s", line.c_str());
}

int ShowItemOnDisplay(int negative) {
  PrinterContext* p = Open();
  if (p && p->openDriver == kDriverTpLine) {
    BuildDisplayLines(negative);
    if (TpLineDriver(25, 1, p->displayLine1) == 0) TpLineDriver(25, 2, p->displayLine2);
    return 0;
  }
  if (!p || p->openDriver != kDriverPosnet) return 0;
  BuildDisplayLines(negative);
  if (PosnetSettings.detailedDisplay != 'T') return 0;
  if (RetailOptions.printerType == kEpson) {
    PosnetDriver(22, p->displayLine1, 0);
    PosnetDriver(22, p->displayLine2, 1);
  } else {
    PosnetDriver(15, p->displayLine1, p->displayLine2);
  }
  return 0;
}

int OpenDrawerAfterReceipt() {
  PrinterContext* p = Open();
  if (p && p->openDriver == kDriverPosnet && PosnetSettings.openDrawer == 'T') PosnetDriver(20);
  return 0;
}

char PrinterRateLetter(int kind) {
  const PrinterContext* p = g_printer.get();
  if (!p) return 0;
  switch (kind) {
    case 2: return p->vatLetters[1];
    case 8: return p->vatLetters[2];
    case 9: return p->vatLetters[3];
    case 3:
    case 5:
    case 13: return p->vatLetters[4];
    case 4: return p->vatLetters[5];
    case 14: return p->vatLetters[6];
    // No printer setting holds a letter of the taxi lump sum.
    case 12: return 0;
    default: return p->vatLetters[0];
  }
}
