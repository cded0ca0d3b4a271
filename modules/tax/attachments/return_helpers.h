// Small helpers every annual return uses (with those of
// common/decl/annual_returns.h): the test for a return filed without the
// spouse, the stock-taking difference between two periods of the working
// year and the control routine that caps a typed amount by another field.
#pragma once
#include <cstdint>
#include <functional>

#include "common/decl/annual_returns.h"

struct DbfField;
struct DbfTable;
struct WigetDefinition;
struct WigetEvent;

// True when the current return of AnnualReturnsBinding is filed without the
// spouse: its taxation manner A01 is '1' (individually) or '4' (as a single
// parent).  Any other mark, a blank one too, means joint filing.
bool IsFiledWithoutSpouse();
inline bool IsFiledWithoutSpouse2() { return IsFiledWithoutSpouse(); }

// The four tables of an annual-return list, opened in their order: the
// returns, their amounts rows, the attachment rows and their details.  When
// one cannot be opened those opened before it are closed again.  0 or -1.
int OpenAnnualReturnListTables();
// Closes the four tables (in reverse order).
void CloseAnnualReturnListTables();
// Drops what a modify typed into the current return and its amounts row,
// so that neither buffer is written by the moves that read the rows again:
// the register stands on `record` again and the amounts table off any row
// (the caller seeks the return's amounts row again).
void DropReturnEdits(int32_t record);
// Marks deleted the continuation rows of the return `rec` (REK = rec) in
// the open amounts, continuation and supplement tables (Q5PDRN, Q5PDRA,
// Q5PDRB) and flushes them; their current records are kept.
void DeleteAnnualReturnRows(long rec);

// The stock-taking value at the end of `last` less the value at the start of
// `first` (positive when the stock grew), from the working year's Q5REMA
// (record 1 the value at the start of the year, record k + 1 at the end of
// month k).  Quarterly mark 'T': the periods are quarters 1 to 4, otherwise
// months 1 to 12.  A start record out of reach counts 0; an end record out
// of reach, or a table that cannot be opened, gives 0.
double RemanentDifference(char quarterly, int first, int last);
// The same on the stock-taking table already open on StockTakingBinding.
double RemanentDifferenceOpen(char quarterly, int first, int last);

// A box the user types and an attachment pass adds to: the box holds the
// typed part and the pass's part together, and `passPart` (a field no
// screen shows) remembers the pass's part, so that a pass replaces its own
// part and keeps what the user typed, however often it runs.
struct PassAddedBox {
  DbfField* box;
  DbfField* passPart;
};
// The pass's new part of the box: box := box - the part it had + `part`,
// and the part remembered (record buffers only; nothing without a field).
void SetPassPart(const PassAddedBox& box, double part);
// What the user types into such a box is his own part: box := `typed` +
// the pass's part remembered, so that neither the typing nor a later pass
// reduces the typed amount by what the attachments add.
void SetTypedPart(const PassAddedBox& box, double typed);
// The store event of the control over such a box: a value the user changed
// is his own part (SetTypedPart); a value passed over unchanged is left as
// it stands.  True when the box was set.
bool TypedIntoPassAddedBox(const WigetEvent* event, const PassAddedBox& box);

// The control routine of an amount control capped by another field: the
// control's extra slot holds the DbfField* of the limit.  A value above the
// limit is refused on the value check with 313 "Za duża kwota !"; other
// events, and a control without a limit field, pass.
int RejectAboveLimitField(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// The body of the 1.5 %-for-an-organisation amount control of the annual
// returns: entering shows F4 "Oblicz", which puts `maximum` into the
// control and `amount`; a typed amount is cut to one decimal and one above
// the maximum is told ("Maksymalna kwota wynosi %0.2f") and replaced by it;
// `changed` runs after F4 and after a stored value.  The routine's result.
int OppAmountEvent(WigetEvent* event, WigetDefinition* control, double maximum, DbfField* amount,
                   void (*changed)());
// The body of the organisation's KRS number control: only digits are
// typed, an empty number is refused ("Pole nie może być puste.") while
// `amount` is above 0, and the number is stored as ten digits padded with
// '0'.  The routine's result.
int KrsNumberEvent(WigetEvent* event, double amount);

// What a return saved by its list's add or modify offers afterwards.
struct SavedReturnOffers {
  std::function<void()> position;  // positions the return's amounts and other rows again (may be empty)
  std::function<void()> print;     // the printout: its options, its preview (may be empty)
  std::function<void()> writeXml;  // the e-declaration under its default name; empty: not asked for
};
// The printout and the e-declaration of a return just saved, with the lock
// of its entry let go first.  A list's add and modify hold the whole returns
// table while the return is entered and saved (its number is taken above
// every other and its rows are written under that lock); the print options,
// the preview and the question "Czy eksportować do pliku XML ?" wait on the
// user, and a station that waits there must not keep every other station of
// the firm from the table.  So: the table is flushed and unlocked, the list
// is shown at the return among the others, the printout runs, and on the
// question's yes the e-declaration takes the table's lock again for its own
// writing (the register row's number and the exported mark go into the
// return), as the list's " Export " does; a lock given up with Esc writes
// nothing.  The table stands on `record` afterwards, its rows positioned.
void OfferSavedReturn(DbfTable* returns, int32_t record, const SavedReturnOffers& offers);
