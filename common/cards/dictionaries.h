// The four small dictionaries that all books share, each kept through a
// browse of one pattern: the chart of accounts (Q5KONT.DBF), the standard
// event descriptions (Q5OPIS.DBF), the countries with their currencies
// (Q5KRAJ.DBF) and the tax offices (Q5USKA.DBF).  Each browse runs over the
// open table; its hot-key form restores the caller's window and caret.  The
// countries also give pick lists filtered by EU membership and currency and
// a currency-code check; the tax offices a check of the four-digit code.
#pragma once
#include <cstdint>

struct EntryField;
struct WigetDefinition;
struct WigetEvent;

// The browses over the open tables; 0.
int AccountsBrowse();
int EventDescriptionsBrowse();
int RunCountryBrowse();
int TaxOfficeList();
// Hot-key and pick-list forms (the add routine of pole_kodowane_fun).
int AccountsBrowseHotKey();
int EventDescriptionsBrowseHotKey();
int CountryBrowseHotKey();
int TaxOfficeListHotKey();

// Country pick-list flags: the low four bits choose the filter (1 with a
// currency, 2 EU members, 3 EU members with a currency, 4 non-members,
// 5 non-members with a currency, 6 EU members whose currency is not EUR;
// any other value all countries); 0x10 returns the country name, 0x20 the
// country code, otherwise the currency code.
enum : int { kCountryReturnName = 0x10, kCountryReturnCode = 0x20 };
// 45 when the current country passes the filter of the flags, else 40.
int CountryFilterByFlags(int flags);

// Validator of a currency field: blank refused silently, "PLN" passes, any
// other code must be in the countries table ("Niezdefiniowany kod
// waluty.").  0 or -1.
int ValidCurrencyCode(EntryField* field);
// Opens Q5KRAJ.DBF, shows the pick list "KRAJE" and closes it: 0 with the
// chosen column in `out` (room for 31 characters), 1 when nothing was
// chosen, -1 when the table cannot be opened.
int CountryPickListStrict(int flags, char* out);
// The same over the pick list "Waluty" with the countries browse on its add
// key: the key that closed it (13 when chosen, then `out` is set), 0 when the
// table cannot be opened.
int CountryPickList(int flags, char* out);
// Key routine of an entry field: "F4" "Lista"; F4 runs CountryPickList and
// copies the text into the buffer.  Returns the key.
int CountryListKey(EntryField* field, char* buffer, long flags);
// Dialog-control routine (a WigetRoutine): event 1 shows "F4" "Lista", 2
// removes it, 8 with F4 runs CountryPickList with the control's flags (its
// userValue) and stores the text in the control.
int CountryListControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// The body of a dialog-control routine (a WigetRoutine) whose tax office is
// chosen from the dictionary only: event 1 shows "F4" "Urząd", 2 removes
// it; of the keys (event 8) any that is not a control key becomes Home, and
// F4 shows the dictionary's choice list "Ewidencja urzędów skarbowych" (the
// table opened for it and closed again when it was not open): a choice
// calls `chosen` with the dictionary standing on the office and makes the
// key Enter.  0.
int TaxOfficeChoiceEvent(WigetEvent* event, WigetDefinition* control, void (*chosen)(WigetDefinition* control));
// A dialog-control routine (a WigetRoutine) over TaxOfficeChoiceEvent
// whose choice puts the office's name into the control's field.
int TaxOfficeNameControl(WigetEvent* event, WigetDefinition* control, int32_t userValue);
// Validator of a tax office's four-digit code: blank refused ("Pole nie
// może być puste."), four digits pass (a code another office holds is
// reported but accepted), anything else "Kod musi być czterocyfrowy.".
int ValidTaxOfficeCode(EntryField* field);
