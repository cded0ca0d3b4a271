// The printed forms of the VAT-7 editions as data.
//
// Each edition's record (`Vat7Variant::print`) names the slot tables and the
// page templates of its form, the last box of each page, the heading rules
// and the places the VAT-7K texts take over the VAT-7 page 1.  One page
// filler (vat7_print.cpp) reads them; the box of every value is the
// edition's box table, and slot n of a page carries box n.
#pragma once
#include <cstdint>

#include "env/program/environment.h"

// Heading rules of a form.
enum : uint8_t {
  kVat7PrintAddress = 1u << 0,      // the address in slots 10-19
  kVat7PrintRegon = 1u << 1,        // D02 in slot 93
  kVat7PrintOwnReference = 1u << 2, // slot 2 is H03 of the record, not the reference of the sent return
};

struct Vat7PrintData {
  ResourceIdFunc slots;         // slot table of the drawn form (100 slots: row from 1, column from 0)
  ResourceIdFunc slotsPrePrinted;  // of the pre-printed blank; null: never printed on pre-printed forms
  int8_t pageCount;             // 2 or 3
  ResourceIdFunc pages[3];      // the drawn page templates (129 x 63)
  int16_t lastBox[3];           // the last box of each page (drawn and pre-printed alike; the last page 99)
  int16_t lastBoxPrePrinted;    // the last box of page 1 of the pre-printed form
  uint8_t heading;              // heading rules
  // VAT-7K written over the VAT-7 page 1 (rows and columns from 1).
  int8_t kindRow;               // "K" at column 10, after the form's name
  int8_t quarterRow, quarterCol;   // "Kwartał" over "Miesiąc"
  int16_t quarterText;          // message (qtax table 302) over the monthly taxpayer line
  int8_t quarterTextRow, quarterTextCol;
  const char* footerK;          // six characters at row 63, column 120 of every VAT-7K page
  const char* footerEdition;    // VAT-7 only: the edition at row 63, column 121 of page 1 (a shared
                                // template drawn for another edition); null: the template's own
};

constexpr int kVat7SlotCount = 100;
constexpr int kVat7FirstNoSlot = 94;   // the "no" squares of the page's yes/no questions, in their order
