// The fiscal printers' own windows: the options window of each printer
// family (its VAT-group letters, header and end lines, numbers and
// switches, saved to the family's settings with F2), the status windows of
// the POSNET-compatible and SPARK 482G printers, the menus of each family's
// auxiliary functions run inside the printer connection, and the small
// prompts on the status line that those functions ask with.
#pragma once

// Options windows: the family's settings loaded first (a failure opens
// nothing), saved when the window is closed with F2; Esc saves nothing.
// Each returns 0.
int PosnetOptionsWindow();
int TpLineOptionsWindow();
int OrhmetOptionsWindow();
int ElzabOptionsWindow();
int SparkOptionsWindow();

// The status windows over the printer of the open connection; 0.
int PosnetStatusWindow();
int SparkStatusWindow();

// The auxiliary functions of the open connection's printer: a " WYBIERZ "
// list run until Esc (the SPARK 482G one ends after one choice); 0.
int PosnetFunctions();
int TpLineFunctions();
int OrhmetFunctions();
int ElzabFunctions();
int SparkFunctions();

// Prompts on the status line into the connection's work fields: 0 after
// Enter, -1 after any other closing key (and when no connection is open).
// The POSNET variants of the cash prompts fill cashIn / cashOut, the
// ORHMET ones orhmetCashIn / orhmetCashOut.
int AskCashIn();
int AskCashOut();
int AskOrhmetCashIn();
int AskOrhmetCashOut();
// The minutes of the ELZAB clock correction into elzabMinutes: outside -59
// to 59 "Błąd zakresu." and -1.
int AskClockCorrection();
// A date and a time: posnetClock with the full year, tpLineClock with the
// year's last two digits.
int AskPosnetDateTime();
int AskTpLineDateTime();
