// The contractors card file (Q5KHNT.DBF): the browse of the customers and
// suppliers with its card form, marks, status and NIP checks, the batch NIP
// check, the hot-key form that any entry field can run, the pick list that
// documents copy a contractor from, and the prefill record with which a
// document asks for a missing contractor to be added.
//
// The table is opened by the callers (OpenContractorsTable) unless a
// routine says otherwise.
#pragma once
#include <initializer_list>
#include <cstdint>

struct DbfField;
struct EntryField;

// Filled by a document screen before it runs the contractor browse to add a
// contractor that the card file lacks.  While `open` is set, a new card
// takes code, names, postal code, town, street and NIP from the source
// fields (always given) and the VAT-payer flag, payment form, authorised
// person and description lines from those given (null: not copied); its
// type is `type`.  After the card is saved the record is closed and the user
// is offered to put the new code into `documentCode`.
struct ContractorPrefill {
  uint8_t open;
  int32_t type;                 // 1 DOSTAWCA ... 5 ODBIORCA
  DbfField* code;
  DbfField* name1;
  DbfField* name2;
  DbfField* postalCode;
  DbfField* town;
  DbfField* street;
  DbfField* nip;
  DbfField* vatPayer;           // may be null
  DbfField* paymentForm;        // may be null
  DbfField* authorisedPerson;   // may be null
  DbfField* description1;       // may be null
  DbfField* description2;       // may be null
  DbfField* documentCode;       // receives the new card's code (may be null)
};
extern ContractorPrefill contractorPrefill;

// The contractor types ("DOSTAWCA" ... "ODBIORCA", index 1 to 5; index 0 is
// blank) and the payment forms ("GOTÓWKA" ... "POLECENIE ZAPŁATY", index 1
// to 8) as the card shows them.
const char* ContractorTypeText(int type);
const char* PaymentFormText(int code);

// Runs the browse of the card file over the open table; 0.
int RunContractorBrowse();
// Hot-key form: remembers the window and the caret, runs the browse,
// restores them.  The add routine of contractor pick lists.
int ContractorBrowseHotKey();
// The same with the hot-key handler's arguments (for g4set_key_to).
int ContractorBrowseHotKeyHandler(int scanCode, int arg);
// The contractors' choice list "Ewidencja kontrahentów" over the open table
// (by name; the browse on its add key), at `row`.  0 when a contractor was
// chosen (the table stands on it), non-zero otherwise.
int ContractorPickList(int row);
// The same list of the contractors of one type TYP only (0: all).
int ContractorPickListOfType(int row, int type);
// The same list without the contractors of the types given.
int ContractorPickListWithout(int row, std::initializer_list<int> types);
// The same list without the types given and without the closed cards
// (status 'N').
int ContractorPickListOfOpen(int row, std::initializer_list<int> types);

// A contractor code entry (a form's or a filter's): its hints "F4" "Lista"
// and "Alt+K" "Czyść" shown, then the key read by the caller handled: F4
// runs `pick` (true with the chosen card current) and puts the card's code
// into the field (Enter; a list left without a choice changes nothing),
// Alt+K blanks the field (Home), a key that leaves the field removes the
// hints; every other key is given back.
void ShowContractorCodeHints();
int ContractorCodeKeys(int key, EntryField* field, char* buffer, bool (*pick)());
// The code key routine of the filters: the list of the open cards but the
// kinds 4 and 5 (the table opened here when it is not open).
int ContractorCodeFilterKey(EntryField* field, char* buffer, long unused);

// Alt+F8 of the browse: checks the NIPs of the cards that the filters
// accept against the active-VAT-payer list and sets CZV.  0.
int CheckContractorNips();
// 1 when the card's NIP passes the silent check (a valid PESEL or Polish
// NIP, an EU prefix or a blank text), else 0.
int ContractorNipPasses(DbfField* nip);
