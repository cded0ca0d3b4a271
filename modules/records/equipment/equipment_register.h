// The register of the firm's low-value equipment (Q5WYPO, not yearly):
// items with their purchase document, register number, price, book entry
// and disposal.
#pragma once

// " Wyposażenie ": the list over the open table.  0.
int EquipmentBrowse();
// True when another item than record `except` (0: none) holds the
// register number (compared in capitals, trimmed); a blank number is never
// taken.  The table's record and buffer are kept.
bool EquipmentNumberTaken(const char* number, int except);
