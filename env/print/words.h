// Amounts in Polish words, as payment orders and invoices print them, and
// the per-digit words of the payment-order boxes.
#pragma once

// The amount in words: złote and grosze, or, with a currency other than
// "PLN", the whole part followed by the currency's first three letters and
// the grosze as a bare number.  The result lives in one process-wide buffer
// that the next call overwrites; it holds at most 148 characters and a
// longer text is cut.  Amounts of 10^12 and more (and values that are not
// numbers) cannot be written and give an empty text.
const char* slownie(double amount, const char* currency);

// The per-digit words of the first `count` characters of `digits` ("123.45"
// gives "jed*dwa*trz*zł 45/100") into `out`, which holds `outSize` bytes; the
// result is cut to outSize - 1 characters and always ends with a NUL.
void slownie_3(const char* digits, char* out, int count, const char* currency, int outSize);

// Kept for the deliverables that still call it: does nothing.
int print_screen();
