// The taxpayer's individual tax micro-account: income tax, VAT and payroll
// taxes are paid into an account at the central bank whose number follows
// from the NIP or PESEL alone, so it is computed rather than typed.
//
// The 26 digits: two check digits, the sort code "10100071", "222", '1' for
// a PESEL or '2' for a NIP, then the identifier followed by zeros up to
// twelve places.
#pragma once

// The check digits (2 to 98) of a Polish account number by the IBAN rule
// (ISO 13616, ISO 7064 MOD 97-10, country code PL), computed over the digits
// that follow the check digits; -1 when the text holds a character that is
// not a digit.
int Mod97CheckDigits(const char* digits);

// The micro-account number of a NIP (10 digits) or a PESEL (11 digits),
// grouped for printing: the check digits, then six groups of four digits,
// each after one blank (32 characters), in the result ring.  An empty text
// when the identifier is not 10 or 11 digits long.
const char* MicroAccountNumber(const char* identifier);
