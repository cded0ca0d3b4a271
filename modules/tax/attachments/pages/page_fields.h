// The building blocks of the attachment editor's pages laid out from
// tables: one record per control (position, field, kind of control and the
// rule bound to it) placed into the editor's current control table, the
// page breaks with each page's text page, and the calls the field rules use
// to hide, show, zero and clear groups of fields by name.
#pragma once
#include <cstdint>
#include <initializer_list>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;
typedef int (*WigetRoutine)(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// The kinds of controls of the pages.
enum AttachmentControlKind {
  kFieldText,      // character entry
  kFieldRequired,  // character entry that may not stay empty
  kFieldShown,     // display only, computed by the rules
  kFieldAmount,    // amount, negative values refused
  kFieldAnySign,   // amount of any sign
  kFieldWhole,     // amount in whole złoty, negative values refused
  kFieldShownWhole,
  kFieldNumber,    // a whole number (a year), negative values refused
  kFieldNip,       // text with the NIP warning
  kFieldNipPesel,  // text with the NIP-or-PESEL warning
  kFieldDate,      // short date
  kFieldLongDate,  // date shown with the century
  kFieldYearDate,  // long date within the working year
  kFieldSwitch,    // 'T'/'N' shown as TAK/NIE
};

struct AttachmentPageField {
  int row, col;
  const char* field;  // "Y." names a detail-row field
  AttachmentControlKind kind;
  WigetRoutine rule = nullptr;
  int width = 0;  // 0: the field's own
  int32_t userValue = 0;
};

// Remembers the context the rules of the pages being defined work on.
void UseAttachmentPagesContext(AttachmentContext* context);
AttachmentContext* AttachmentPagesContext();

// A page break before every page but the first, then the text page.
void StartAttachmentPage(int page, int (*text)());
// The control of the record; null when the field is not there.
WigetDefinition* PlaceAttachmentField(const AttachmentPageField& field);
void PlaceAttachmentFields(std::initializer_list<AttachmentPageField> fields);
// A fixed text over the page.
void PlaceAttachmentLabel(int row, int col, const char* text);

// The control of the field in the pages' control table; null when none.
WigetDefinition* AttachmentFieldControl(const char* name);

// Hides (or shows) the controls of the fields in the pages' control table.
void HideAttachmentFields(std::initializer_list<const char*> names, bool hide = true);
void HideAttachmentFields(const char* const* names, int count, bool hide = true);
// Shows the controls of the fields closed to entry.
void DisableAttachmentFields(std::initializer_list<const char*> names);
bool AnyAttachmentFieldAbove0(const char* const* names, int count);
void ZeroAttachmentFields(const char* const* names, int count);
// Fills character fields with blanks.
void ClearAttachmentFields(std::initializer_list<const char*> names);
void ClearAttachmentFields(const char* const* names, int count);
// Every control of the control's dialog drawn again.
void RedrawAttachmentPages(WigetDefinition* control);
