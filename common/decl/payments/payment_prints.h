// Printing of payment orders: the current transfer-orders row onto the
// banks' pre-printed forms (only the values) or onto plain paper (the form
// drawn from its page template with the values over it in bold).
#pragma once
#include <string>

enum : unsigned {
  kMsgStartPrint = 20051,
  kMsgNinePinRefused = 20201,
  kMsgPortraitRefused = 20202,
  kMsgGraphicRefused = 20203,
  kMsgLandscapeRefused = 20204,
  kMsgOnlyGraphic = 20205,
  kMsgOnlyPortrait = 20206,
  kMsgCharacterRefused = 20207,
  kMsgForPrinterKind = 20000,
};

int InitPaymentOrderPrint(int kind);
// 0 when every copy was printed or the preview was left, -1 on a failure,
// 1 when the layout refuses the printer; DRU becomes 'N' after a print.
int PrintPaymentOrderByKind(int preview, int kind);
// The job ended: 0 when it was delivered (or had nothing to print), -1 when
// it failed or was broken off with Esc (then it printed nothing at all).
int EndPaymentOrderPrint();
// The caller's whole sequence: the question, the job, the layout.
int PrintPaymentOrder();
const char* PaymentKindName(char form, int prePrinted);

// ---- form helpers -------------------------------------------------------------------
// Copies the text into `destination` every `stride` columns, blanks written
// as `blank`; the count of columns used.
int FormCopySpaced(char* destination, const char* text, char blank, int stride);
void AmountInWordsToForm(char* destination, double amount, int width, unsigned format, int stride);
// "DD-MM-CCYY", or ten blanks for an empty date.
std::string DateToForm(const char* date);
std::string FramedAmountText(const std::string& text);
std::string GroupAccountDigits(const char* text);
void StripAccountSeparators(char* text);
