// Menu / Export and Menu / Import of the sales registers (the basic and the
// auxiliary one): the documents with their positions and recipients
// carried between installations as the exchange files Q5SPEX??, Q5ESEX??
// and Q5SOEX?? of a folder the user names.
//
// The import reads the outside files only: each is checked against the
// register's layout before it is opened (read-only, without its index),
// and the whole set is checked (REC and REK chain, kinds, rate kinds,
// dates, recipients) before the first row is appended, so that a bad file
// changes nothing.  A document whose number and NIP are in the register
// already is imported only when the user says so.  The export writes its
// files beside the old ones and replaces them only when all are complete;
// a period without documents leaves the folder as it was.
#pragma once

// The menu items (parameter unused); 0 keeps the menu.
int SalesExportItem(int parameter);
int SalesImportItem(int parameter);
