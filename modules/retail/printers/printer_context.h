// The one fiscal-printer connection of the retail module: opened around the
// receipt register (or the printer's functions), its state in one record,
// and the receipt steps turned into the open family's driver operations.
// Every step does nothing (result 0) while no driver is open.
#pragma once

// The driver families.
enum : int { kPrinterFamilyNone = 0, kPrinterFamilyPosnet = 1, kPrinterFamilySpark = 2, kPrinterFamilyElzab = 3, kPrinterFamilyOrhmet = 4, kPrinterFamilyTpLine = 5 };

// The open driver of a connection (PrinterContext::openDriver), -1 none.
enum : int { kDriverPosnet = 2, kDriverTpLine = 3, kDriverOrhmet = 4, kDriverElzab = 5, kDriverSpark = 7 };

// A family's driver: an operation number and the operation's arguments.
using PrinterDriver = int (*)(int operation, ...);

// One row per printer type code: its family (a code past the table has
// none) and the driver of the family (none for the families whose
// protocols are not built yet).
struct PrinterFamilyRow {
  int family;
  PrinterDriver driver;
};
int PrinterFamilyOf(int printerType);
const PrinterFamilyRow& PrinterFamilyRowOf(int printerType);

struct PrinterContext {
  int openDriver = -1;          // -1 none; 2 POSNET, 3 TP-Line, 4 ORHMET, 5 ELZAB, 7 SPARK
  int printingMode = 0;         // POSNET: 0 after issuing, 1 during issuing
  char vatLetters[9] = {};
  int displayWidth = 20;
  char displayLine1[50] = {}, displayLine2[50] = {};
  char terminalCode[4] = {};
  double cashIn = 0, cashOut = 0;              // amounts of the POSNET cash in and out functions
  int posnetClock[5] = {};                     // year, month, day, hour, minute of a POSNET clock
  int tpLineClock[5] = {};                     // the same for the TP-Line clock (two-digit year)
  double orhmetCashIn = 0, orhmetCashOut = 0;  // amounts of the ORHMET cash in and out functions
  char elzabTerminal[3] = {};   // ELZAB terminal and cashier numbers (settings)
  char elzabCashier[3] = {};
  int elzabVersion = 0;         // the protocol version the ELZAB printer reported
  int elzabMinutes = 0;         // minutes read from the ELZAB clock
  char sparkDevice[3] = {};     // SPARK 482G device number (settings, "01" by default)
  char sparkCashier[6] = {};    // SPARK 482G cashier number (settings, "00001" by default)
  int lineCounter = 0;          // 0 no fiscal receipt open, else the next line's number
  bool lineFailed = false;      // a line of the open receipt failed: the receipt is never ended
  char internalNumber[50] = {};
};
// The open connection, or null.
PrinterContext* CurrentPrinter();

// Opens the connection of the configured printer ("Szukam drukarki
// fiskalnej" while it looks); unless forced, "BRAK" is told and nothing is
// made.  1 when a driver is open; 0 otherwise, after "Drukarka nie
// podłączona lub brak komunikacji." (the context stays until the end).
int PrinterSessionStart(int forced);
// Ends the connection: a fiscal receipt still open is cancelled first.
void PrinterSessionEnd();

// Whether receipts go to the printer while they are issued: print after
// saving 'T', a driver open and its printing mode "during issuing".  Asked
// before every fiscal step of the register and the item window.
bool PrintingDuringIssue();

int FiscalReceiptBegin(int lineCount, double total, const char* nipField);
int FiscalReceiptLine(const char* name, int vatKind, double quantity, double price, double value);
int FiscalReceiptFinish(double total, double paid, double change, const char* nipField);
int FiscalReceiptCancel();
// The current receipt item on the customer display (its value negated
// when `negative`); 0.
int ShowItemOnDisplay(int negative);
// The two display lines of the current receipt item: its name, and
// "Wartość:" with its value at the end, each of the display's width.
void BuildDisplayLines(int negative);
// The cash drawer opened when the POSNET setting asks for it; 0.
int OpenDrawerAfterReceipt();
// The printer's VAT-group letter of a line's kind (0 for a kind no setting
// holds a letter for: the taxi lump sum).
char PrinterRateLetter(int vatKind);
