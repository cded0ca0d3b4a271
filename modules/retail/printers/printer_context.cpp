// The fiscal-printer connection (see printer_context.h).
#include "modules/retail/printers/printer_context.h"

#include <cstring>
#include <memory>

#include "env/environment.h"
#include "env/msgtab.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "modules/retail/options/retail_options.h"

namespace {

enum : unsigned {
  kMsgNoPrinter = 27,     // "Brak wybranej drukarki fiskalnej !"
  kMsgLooking = 28,       // "Szukam drukarki fiskalnej"
  kMsgNotConnected = 29,  // "Drukarka nie podłączona lub brak komunikacji."
};

// The family of each printer type code, indexed by the code.
const PrinterFamilyRow kPrinterFamilyTable[] = {
    {kPrinterFamilyNone},   {kPrinterFamilyNone},   {kPrinterFamilyPosnet}, {kPrinterFamilyTpLine}, {kPrinterFamilyOrhmet},
    {kPrinterFamilyElzab},  {kPrinterFamilyPosnet}, {kPrinterFamilySpark},  {kPrinterFamilyPosnet}, {kPrinterFamilyPosnet},
    {kPrinterFamilyPosnet}, {kPrinterFamilyPosnet}, {kPrinterFamilyPosnet}, {kPrinterFamilyPosnet},
};

std::unique_ptr<PrinterContext> g_printer;

}  // namespace

int PrinterFamilyOf(int type) {
  constexpr int rows = static_cast<int>(sizeof kPrinterFamilyTable / sizeof kPrinterFamilyTable[0]);
  return type >= 0 && type < rows ? kPrinterFamilyTable[type].family : kPrinterFamilyNone;
}

PrinterContext* CurrentPrinter() { return g_printer.get(); }

int PrinterSessionStart(int forced) {
  if (!forced && RetailOptions.printerType == kPrinterNone) {
    Uwaga(MSGID(kMsgNoPrinter));
    return 0;
  }
  g_printer = std::make_unique<PrinterContext>();
  PrinterContext* p = g_printer.get();
  WaitMessage looking(EnvFindString(MSGID(kMsgLooking)), nullptr, true, false);
  p->openDriver = -1;
  p->printingMode = 0;
  switch (PrinterFamilyOf(RetailOptions.printerType)) {
    case kPrinterFamilyPosnet:
      // The settings are read so that the connection's mode is known; the
      // family drivers that talk to the printer are not in this version,
      // so no driver opens.
      if (LoadPosnetSettings() == 0) {
        std::memcpy(p->vatLetters, PosnetSettings.letters, sizeof p->vatLetters);
        p->displayWidth = RetailOptions.printerType == 9 ? 16 : 20;
        std::memcpy(p->terminalCode, "000", 4);
        p->printingMode = PosnetSettings.printingMode;
      }
      break;
    default:
      break;
  }
  looking.Close();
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
  g_printer.reset();
}

bool PrintingDuringIssue() {
  const PrinterContext* p = g_printer.get();
  return RetailOptions.printAfterSave == 'T' && p && p->openDriver != -1 && p->printingMode == 1;
}

int FiscalReceiptBegin(int, double, const char*) {
  PrinterContext* p = g_printer.get();
  if (!p || p->openDriver == -1) return 0;
  p->lineCounter = 1;
  return 0;
}
int FiscalReceiptLine(const char*, int, double, double, double) {
  PrinterContext* p = g_printer.get();
  if (!p || p->openDriver == -1) return 0;
  ++p->lineCounter;
  return 0;
}
int FiscalReceiptFinish(double, double, double, const char*) {
  PrinterContext* p = g_printer.get();
  if (!p || p->openDriver == -1) return 0;
  p->lineCounter = 0;
  return 0;
}
int FiscalReceiptCancel() {
  PrinterContext* p = g_printer.get();
  if (!p || p->lineCounter == 0) return 0;
  p->lineCounter = 0;
  return 0;
}
int ShowItemOnDisplay(int) { return 0; }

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
    case 12: return 0;
    default: return p->vatLetters[0];
  }
}
