// Checks of the Polish tax identifiers used by every screen: the NIP (ten
// digits, optionally after "PL", or an EU VAT number with another country
// prefix) and the PESEL (eleven digits), as plain functions and as routines
// for entry fields.
//
// Texts are in the program code page.  Refusals are told through warning
// boxes with the common messages 20020 to 20022, 20219 and 20220.
#pragma once

struct DbfField;
struct EntryField;

// What the checks take from the rest of the deliverable.  The options loader
// copies main options 31 "Weryfikować poprawność NIP ?" and 32
// "Weryfikować poprawność PESEL ?" into the gates; the countries table
// installs its lookup.  Until then both gates are 'N' and no countries table
// is available.
struct IdentifierSettings {
  char checkNip;    // main option 31: 'T' makes the gated NIP checks run
  char checkPesel;  // main option 32: the same for the PESEL checks
  // The countries table (Q5KRAJ.DBF) asked for a three-character code on its
  // tag "UPPER(KKR)": the row's SUE character when a row has that code,
  // kCountryNotFound when none has, kCountryTableEmpty when the table holds
  // no record, kCountryTableUnavailable when it could not be opened (its
  // opener has told the user).  The table is closed again before it returns.
  int (*countryEuFlag)(const char* code);
};
enum : int { kCountryNotFound = 0, kCountryTableEmpty = -1, kCountryTableUnavailable = -2 };
IdentifierSettings* IdentifierCheckSettings();

// Classification of a NIP text (silent):
//   0 a valid Polish NIP (with or without "PL"), -1 a blank text,
//   -2 a character other than a digit, blank or '-' after the first two
//   positions, -3 not exactly ten digits, -4 a wrong check digit,
//   1 a foreign prefix of an EU country, 2 of a country outside the EU,
//   3 a foreign prefix missing from the countries table,
//   -5 a foreign prefix while the countries table holds no record (also
//   when the table is not available).
int CheckNipText(const char* text);

// 1 accepted, 0 refused.  `report` tells the user why; with `gated` the check
// runs only while main option 31 is 'T'.  Blank texts and numbers with a
// foreign prefix are accepted unchecked.
int ValidNip(const char* text, int report, int gated);
// The same for a PESEL, gated by main option 32; a blank text is accepted.
int ValidPesel(const char* text, int report, int gated);
// The PESEL check without the gate: 1 only for a non-blank valid PESEL.
int IsValidPesel(const char* text, int report);
// 1 when the field holds exactly eleven digits (blanks ignored) before its
// first character that is neither a digit nor a blank; 0 for a blank field.
int LooksLikePesel(DbfField* field);

// Validation routines of entry fields and edit controls (they check the
// field's text buffer over its width).  All return 0: they warn but never
// keep the cursor in the field.
int NipEntryValidator(EntryField* field);    // ValidNip, reporting, gated
int PeselEntryValidator(EntryField* field);  // ValidPesel, reporting, gated
// 1 for a valid PESEL or a text that CheckNipText classifies as 0, 1 or -1
// (a blank one too); otherwise warns "Błędny NIP lub PESEL !" and gives 0.
int WarnUnlessNipOrPesel(const char* text);
// Passes a valid PESEL or a text that CheckNipText classifies as 0, 1 or -1;
// otherwise warns "Błędny NIP lub PESEL !".
int NipOrPeselEntryValidator(EntryField* field);
int NipOrPeselEntryHook(EntryField* field);

// Sets attribute 31 on the current window and redisplays its entry fields
// (after the registry lookups close their windows over a form).
void RedrawInputFields();
