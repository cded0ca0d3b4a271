// Menu / Export and Menu / Import of the purchase register: the documents
// and their positions carried between installations as the exchange files
// Q5ZAEX?? and Q5EZEX?? of a folder the user names.  The import checks the
// outside files and the whole set before it writes anything, reads them
// only, asks before a document already in the register and converts the
// acquisition type and rate kind of the positions; the export replaces
// the folder's old files only with a complete new set (see
// sales_exchange.h for the same rules of the sales registers).
#pragma once

// The menu items (parameter unused); 0 keeps the menu.
int PurchaseExportItem(int parameter);
int PurchaseImportItem(int parameter);

// The acquisition type an imported position of type `stm` gets, given its
// deduction mark CZO and its triangular mark STV.
int ImportedAcquisitionType(int stm, char deduction, char triangular);
