// " Faktura do Proformy ": an invoice, a bill or an invoice to a receipt
// made from the pointed pro forma invoice, copied through the work tables
// with its positions and recipient, dated today and numbered while the
// sales and positions tables are locked, so that two stations never issue
// one number twice; the two documents then refer to each other.
#pragma once

// The menu item.  0 (also when the user gave up or it was refused).
int InvoiceFromProForma(int ignored);

// The number of SalesEntry into the current document's record buffer: the
// standard number (RE4 'T') when the register option "Standardowy sposób
// numeracji" is 'T', else the free text (RE4 'N').
void StoreSalesEntryNumber();

// The pointed document with its positions and recipient into the work
// tables of the data folder, created anew.  0; 1 when it has no positions
// (" Brak pozycji !"); -1 when a table failed ("Eksport zakończony
// błędnie.").  The work tables stay open for the paste.
int CopySalesToExchangeTables();
// What another caller of the paste changes in the rows it appends: the
// routines adjust the record buffer of the new document (after the fields
// the paste sets) and of each new position (before its stock is taken);
// `moveStock` -1 keeps the rule of the invoice from a pro forma, 0 leaves
// the stock, 1 takes the goods positions off it.
struct SalesPasteChanges {
  void (*document)(void* context);
  void (*position)(void* context);
  int moveStock;
  void* context;
};

// Appends the work tables' document to the register as a new document of
// kind `kind` (the number of SalesEntry, every date `date`, unposted), its
// positions (STA 'T' once the goods stock took them) and its recipient,
// then closes the work tables.  The new document's record, or -1
// ("Import zakończony błędnie.").
long PasteSalesFromExchangeTables(int kind, const char* date, const SalesPasteChanges* changes = nullptr);
