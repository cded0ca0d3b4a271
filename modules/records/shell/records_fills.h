// The marks a list of the records module sets before it opens on an older
// table: the equipment's status and the fixed assets' active mark, filled
// once for a table whose first record has none.
#pragma once

// Q5WYPO (open): when the first record's STA is blank, every blank STA
// becomes 'A' (no disposal date DAL) or 'N'.  Record by record; the first
// failing write stops it.  The table is left at its first record.
void FillEquipmentStatus();
// Q5AMOR of the working year (open): the same for AKT, 'A' when WPZ is
// greater than WUZ + AWO and DLI is blank, else 'N'.
void FillFixedAssetsActiveMark();
