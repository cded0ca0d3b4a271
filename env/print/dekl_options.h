// The print options of a declaration, asked before every declaration
// printout: how it is handed over, the dates, the correction and issuer
// data, zero amounts, the pre-printed form, the range of pages and the
// print shift of each page.
#pragma once

// Every pointer may be null: its item is not shown.  Text buffers are
// edited over their present length (the caller fills them with blanks to
// their width); dates are CCYYMMDD; the T/N answers are one letter.
//
// The first page is preset to 1 and the last to `preprintedPages` when the
// pre-printed form is chosen, else to `pages`; both must lie from 1 to
// `pages`.  `rangeKind` says what the range counts: 0 pages, 1
// attachments, any other value corrections.
//
// Returns 1 when the user accepted the options (Enter past the last item or
// F2): the caller's variables then hold what was entered.  Returns 0 on Esc:
// nothing the caller gave is changed.  The caller copies the zero-amounts
// answer into the environment's printZeroAmounts before it fills the pages.
int zrob_opcje_dekl(const char* formName, char* toCashDesk, char* postalOrder, char* bankAccount, char* through,
                    char* surname, char* firstName, char* fillDate, char* sendDate, char* preprintedForm,
                    int* firstPage, int* lastPage, char* correction, int* shiftX1, int* shiftX2, int* shiftX3,
                    int* shiftX4, int* shiftX5, int* shiftX6, int* shiftX7, int* shiftX8, int* shiftX9,
                    int* shiftX10, int* shiftX11, int* shiftY1, int* shiftY2, int* shiftY3, int* shiftY4,
                    int* shiftY5, int* shiftY6, int* shiftY7, int* shiftY8, int* shiftY9, int* shiftY10,
                    int* shiftY11, int pages, int preprintedPages, char* zeroAmounts, int rangeKind);
