// The control kinds of the PIT-36 entry screens up to 2020 and of the
// PIT-36S screen: an amount the user enters (not negative, recomputed), a
// box the computation or the fill sets, a text, a code list, a T/N square,
// all bound to the return's fields by table letter and name, appended to
// the active context's control table (pit36_field_logic.h).
#pragma once
#include <cstdint>
#include <string>

#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace pit36screen {

inline constexpr uint32_t kEntered = kWigetField | kWigetNotNegative;  // an amount the user enters
inline constexpr uint32_t kShown = kWigetField | kWigetReadOnly;       // a box the computation or the fill sets
inline constexpr uint32_t kUpper = kWigetField | kWigetSub1;           // a text turned to upper case

// The manners of taxation in the wording of the 2017-2020 forms.
inline const CodeListEntry kManners[] = {{"1. indywidualnie                     ", '1'},
                                  {"2. wspólnie z małżonkiem art.6 ust.2  "_cp, '2'},
                                  {"3. wspólnie z małżonkiem art.6a ust.1 "_cp, '3'},
                                  {"4. samotnie wychowujący dzieci        "_cp, '4'},
                                  {nullptr, 0}};
// Who attaches the PIT/D.
inline const CodeListEntry kFilers[] = {
    {"1. Podatnik", '1'}, {"2. Małżonek"_cp, '2'}, {"3. nikt    ", '3'}, {nullptr, 0}};

inline DbfField** Slot(char table, const std::string& name) { return Pit36ScreenSlot(table, name.c_str()); }
// A pool letter and a number: the field's name ("O01", "N118").
inline std::string Pool(const char* pool, int number) {
  return Pit36FieldName({kPit36Return, pool, static_cast<int16_t>(number)});
}
inline WigetDefinition* Define(int row, int col, const void* source, intptr_t extra, uint32_t type,
                               WigetRoutine routine = nullptr, WigetRoutine second = nullptr) {
  return DefinePit36Control(row, col, source, extra, type, routine, second);
}
inline WigetDefinition* Entered(int row, int col, char table, const std::string& name,
                                WigetRoutine routine = RecomputeOnAmountChange, WigetRoutine second = nullptr) {
  return Define(row, col, Slot(table, name), 0, kEntered, routine, second);
}
inline WigetDefinition* Shown(int row, int col, char table, const std::string& name) {
  return Define(row, col, Slot(table, name), 0, kShown);
}
inline WigetDefinition* Text(int row, int col, const char* name, uint32_t type = kUpper,
                             WigetRoutine routine = nullptr) {
  return Define(row, col, Slot('R', name), 0, type, routine);
}
inline WigetDefinition* CodeList(int row, int col, char table, const char* name, const CodeListEntry* list,
                                 WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), reinterpret_cast<intptr_t>(list), kWigetCodeField, routine);
}
inline WigetDefinition* Mark(int row, int col, char table, const char* name, WigetRoutine routine = nullptr) {
  return Define(row, col, Slot(table, name), 0, kWigetSwitchField, routine);
}
// One income-source row: revenue, costs, income, loss and advance (a number
// of 0: no such cell) at columns 6, 21, 36, 51 and 66 of `line`, the second
// line's revenue and costs and the attachment-derived revenue with the tax
// abroad (table A; 0: none) below.  The kind chooses the routine of revenue
// and costs: 'F' with the second line and the attachment revenue, 'A' with
// the attachment revenue, 'P' plain.
struct SourceRow {
  int line;
  char kind;
  char table;  // of revenue, costs, income and loss
  int revenue, costs, income, loss, advance;
  char secondTable;
  int secondRevenue;  // the second line's revenue, its costs the next field
  int attached;       // A: the attachment's revenue, its tax abroad the next field
  int secondLine = 0; // the line of the second revenue and costs (0: the next line)
};
void Source(const SourceRow& row);
// The fields of the rows a screen defines, kept for the rows' controls (a
// screen starts with ResetSourceRows).
void ResetSourceRows();
Pit36IncomeRowFields* NewIncomeRow();
// The field of the pool O with that number, null for 0.
DbfField* FieldOf(char table, int number);

// An amount that may not exceed the return's field `limit` (its own check,
// then the recomputation).
inline WigetDefinition* Capped(int row, int col, const char* name, const char* limit) {
  DbfField** cap = Slot('R', limit);
  return Define(row, col, Slot('R', name), cap ? reinterpret_cast<intptr_t>(*cap) : 0, kEntered,
                RejectAboveLimitField, RecomputeOnAmountChange);
}

// A page break (none before the first page) and the page's text.
inline void PageText(bool first, int (*text)()) {
  if (!first) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
}

}  // namespace pit36screen
