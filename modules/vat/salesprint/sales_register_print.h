// The sales register's prints, searches and sums: the pointed document or
// its duplicate, the tabulogram of the filtered documents, the searches
// under " Szukaj ", " Suma " and the turnover per contractor of " Menu " /
// " Obroty ".  Each works on the running register (sales_register.h) and
// is a menu action: it returns what the browse's redisplay returns, or 0.
#pragma once

// " Dokument " (0) and " Duplikat " (1).  A receipt (BR) has no duplicate;
// after a duplicate was printed once, printing the document asks whether
// to print a duplicate again (the date of the last one shown).  The
// duplicate's date is asked ("Data duplikatu:", the last one's or today);
// a printed duplicate stores it in DDU.
int PrintSalesDocumentOrDuplicate(int duplicate);
// " Tabulogram ": the filters window, the currency basis, the tabulogram
// of the filtered documents in the register's date order, the filter reset
// question.
int PrintSalesTabulogram(int parameter);
// The searches by mode: 0 the sums of the filtered documents (" Suma "),
// 1 a date, 2 the buyer's name, 3 a document number, 4 a pattern in the
// buyer's name, 5 a pattern in the NIP (blanks, dashes and dots do not
// count), 6 a pattern in the non-standard number.
int SalesRegisterSearch(int mode);
// " Obroty ": the filters window, then the turnover per contractor of the
// filtered documents.
int SalesTurnoverList(int parameter);
