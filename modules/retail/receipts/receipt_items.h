// The item window of one receipt: the lines of the current receipt listed
// and entered (goods and services by code, free items by hand), priced in
// the receipt's entry mode, booked on the goods stock and, while a receipt
// is issued on the fiscal printer, sent to it line by line.
#pragma once
#include <cstdint>

struct EntryField;

enum : int { kItemsAdding = 0, kItemsChanging = 1 };

// The window over the current receipt's lines (the receipts and items
// tables open, the receipt on its record): `mode` adding (fiscal printing
// of lines allowed) or changing, `entryMode` the receipt's TRY, `viewOnly`
// only " Zakończ ".  The browse's result: 0 after Esc, -1 when it cannot
// be built.
int ReceiptItemsWindow(int mode, int entryMode, int viewOnly);

// The code field of a line (modes 3 net and 4 gross): "F4" "Towar", "F5"
// "Usługa" open the pick lists.
int ItemCodeKey(EntryField* field, char* buffer, long mode);

// Forgets the card file typed codes went to and the price level: done when
// the module starts.
void ResetItemCodeState();

// Hooks of the window, for the tests of their rules on a line in the buffer.
// The line before its save: GTU 14 stored as 0, a zero value or price
// refused (and, on a fiscal printer while issuing, the taxi lump-sum kind).
int CheckReceiptItem();
