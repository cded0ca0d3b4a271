// Menu / " Kopiuj " of the sales registers: every document of one kind
// issued within a period copied, with its positions and recipient, to a new
// issue date, into the register of the new date's year (the working year's
// open tables, or that year's tables opened for the copy).
//
// The documents travel through the sales work tables of the data folder.
// The numbers are taken while the target register's tables are locked and
// never below what that register already holds, so that a copy into
// another year or two stations copying at once never write one number
// twice.  A document of the period without positions stops the copy
// before anything is written; a failure while writing takes back what the
// copy appended.
#pragma once

// The menu item (parameter unused): the browse's redisplay result.
int CopySalesDocuments(int parameter);
