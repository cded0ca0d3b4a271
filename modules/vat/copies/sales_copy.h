// Ctrl+C and Modyfikuj / " Koryguj " of the sales registers: the pointed
// document copied as a new document of its kind, or as the start of its
// correction, through the sales work tables of the data folder (document,
// positions and recipient), re-keyed on the way back.  The number is taken
// and checked while the sales table is locked, so that two stations copying
// at once never give one number twice.
#pragma once

// Mode 0 a copy, 1 a correction.  The browse's redisplay result; 0 when
// the document cannot be copied so (nothing happens then).
int CopySalesDocument(int mode);

// The kind of the new document for the source kind `kind` in `mode`: a copy
// keeps it; a correction of 1, 7, 8, 9, 10 or 11 is 3, of 2 is 4; 0 when
// the document cannot be corrected.
int SalesCopyKind(int kind, int mode);
