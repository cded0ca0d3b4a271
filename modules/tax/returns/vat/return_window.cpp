// The common pieces of the VAT returns' entry windows.
#include "modules/tax/returns/vat/return_window.h"

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/memory.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/tax/returns/vat/vat7_record.h"

// Ties the controls of an entry window to the marks held in its record, and ends the window. When
// a mark is stored, the handlers first empty the fields that the new mark rules out, then
// OrdZuReturnStates sets the locks, then the whole table is redrawn. The locks are worked out from
// A01 and A03 in the record buffer, not from the event, so the buffer must already hold the new
// mark.
void LockReturnControl(WigetDefinition* controls, DbfField** field, bool locked) {
  if (!controls) return;
  if (WigetDefinition* c = WigetBySource(controls, field)) {
    StateOfWigets_(kWsDisabled, locked ? 1 : 0, c, nullptr);
    c->state |= kWsRedraw;
  }
}

void RedrawReturnControls(WigetDefinition* controls) {
  if (!controls) return;
  for (WigetDefinition* c = controls;; ++c) {
    c->state |= kWsRedraw;
    // Tested after the marking, so the entry carrying kWsEnd is redrawn too; without that bit the
    // walk would run past the table.
    if (c->state & kWsEnd) break;
  }
}

void CloseReturnWindow(int window, WigetDefinition** controls, bool ownControls) {
  remove_help_line();
  FreeWigets(*controls);
  if (ownControls) free_mem(controls);
  w4deactivate(window);
  w4close(window);
}

void RereadReturnRecord(DbfTable* table, int32_t recno) {
  // The changed flag is cleared before the move, since d4go would otherwise write the edited
  // buffer to the table first.
  d4changed(table, 0);
  if (recno > 0 && recno <= d4reccount(table)) d4go(table, recno);
}

using vat7f::A;
using vat7f::I;

namespace {

constexpr unsigned kMsgNotEmpty = 50140;  // "Pole nie może być puste."

void EmptyOrdZuLines(VatReturnRecord* r) {
  for (int16_t f = I(3); f <= I(7); ++f) SetVat7Text(r, f, nullptr);
}

}  // namespace

void OrdZuReturnStates(WigetDefinition* controls, VatReturnRecord* r) {
  if (!r) return;
  const bool correction = Vat7Mark(r, A(1)) == '2';
  LockReturnControl(controls, &r->fields[A(3)], !correction);
  // A01 is tested again here: 'T' left in A03 does not open the lines when A01 is '1'.
  const bool lines = correction && Vat7Mark(r, A(3)) == 'T';
  for (int16_t f = I(3); f <= I(7); ++f) LockReturnControl(controls, &r->fields[f], !lines);
}

int OrdZuReturnPurposeStored(WigetEvent* e, WigetDefinition* controls, VatReturnRecord* r) {
  if (e->code != kWeStored || !r) return 0;
  if (e->newLong != '2') {
    SetVat7Text(r, A(3), nullptr);
    EmptyOrdZuLines(r);
  }
  OrdZuReturnStates(controls, r);
  RedrawReturnControls(controls);
  return 0;
}

int OrdZuReturnChoiceStored(WigetEvent* e, WigetDefinition* controls, VatReturnRecord* r) {
  if (e->code != kWeStored || !r) return 0;
  if (e->newLong != 'T') EmptyOrdZuLines(r);
  OrdZuReturnStates(controls, r);
  RedrawReturnControls(controls);
  return 0;
}

int OrdZuReturnFirstLineRequired(WigetEvent* e, VatReturnRecord* r) {
  if (e->code != kWeValidate || !r || Vat7Mark(r, A(3)) != 'T') return 0;
  // One character other than a blank is enough; null or zero-length text falls through to the
  // refusal.
  for (int i = 0; e->text && i < e->textLength && e->text[i]; ++i)
    if (e->text[i] != ' ') return 0;
  e->message = MSGID(kMsgNotEmpty);
  return 1;
}
