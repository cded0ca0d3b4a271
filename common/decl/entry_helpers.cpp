/*
 * Fields, keys and record buffers of the entry screens are handled here, mostly through DbfField
 * pointers that may be null. Amounts are compared after rounding, so that binary remainders
 * neither raise a question nor trigger a message. The kept-deduction routines form a cycle:
 * TakeKeptDeduction puts a new amount into the kept field and the box, and ClampKeptDeduction then
 * cuts the box to the limit, both first adopting a box changed since the last cut. The seeks build
 * fixed-width, blank-padded keys and share SeekOn, which leaves the chosen tag selected.
 */
#include "common/decl/entry_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "platform/keys.h"

namespace {

// Counts the browse's own table too, which leaves room for four further ones.
constexpr int kMaxSavedTables = 5;

// Halves go away from zero, so -2.5 at 0 decimals gives -3.
double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A number right-aligned and blank-padded in its width.
std::string Number(long value, int width) {
  char buffer[32];
  c4ltoa(value, buffer, width);
  return std::string(buffer, static_cast<std::size_t>(width));
}

// Gives -1 when the table is not open. The tag index counts from zero in the definition order of
// the table's tags, so reordering them there would break the seeks below. A key shorter than the
// tag's finds the first entry that starts with it.
int SeekOn(const TableBinding& binding, int tagIndex, const std::string& key) {
  DbfTable* t = binding.table;
  if (!t) return -1;
  d4tag_select(t, binding.tags[tagIndex]);
  return d4seek_n(t, key.data(), static_cast<int>(key.size()));
}

}  // namespace

int CheckDuplicateReturnDate(long dayNumber, int otherRecord, unsigned messageId, ...) {
  BrowseDefinition* browse = CurrentBrowse();
  if (!browse || browse->empty || !browse->table) return 0;
  std::vector<DbfTable*> tables{browse->table};
  va_list args;
  va_start(args, messageId);
  // Reading stops at the null or at five tables, whichever comes first. The closing null must be
  // passed as a pointer, because va_arg reads it as one.
  while (tables.size() < kMaxSavedTables) {
    DbfTable* t = va_arg(args, DbfTable*);
    if (!t) break;
    tables.push_back(t);
  }
  va_end(args);
  // The buffers hold the entry being edited: keep them aside.
  std::vector<std::string> saved;
  for (DbfTable* t : tables) saved.emplace_back(d4record(t), d4record_width(t));

  int result = 0;
  DbfTable* t = browse->table;
  const int32_t current = d4recno(t);
  char date[9] = {};
  date4assign(date, dayNumber);
  int rc = x4seek(&browse->relation, date);
  // A non-zero otherRecord means that the edited row may already be in the table, so finding that
  // row itself is no duplicate. With 0 a hit on any row counts.
  bool duplicate = rc == 0 && (otherRecord == 0 || d4recno(t) != current);
  // The order matters: the browse goes back to its row after any seek that did not fail, duplicate
  // or not, and only then is the message shown.
  if (rc >= 0 && x4go(&browse->relation, current) == 0 && duplicate) {
    Uwaga(MSGID(messageId));
    result = 1;
  }
  // Seeking and going back load records into the buffers, so the unsaved entry is copied back
  // last, on every path from here.
  for (std::size_t i = 0; i < tables.size(); ++i) std::memcpy(d4record(tables[i]), saved[i].data(), saved[i].size());
  return result;
}

void SetAmountAskFirst(DbfField* field, double value, unsigned questionId, int ask) {
  SetAmountAskText(field, value, MSGID(questionId), ask);
}

void SetAmountAskText(DbfField* field, double value, const char* question, int ask) {
  if (!field) return;
  const double rounded = Round(value, 2);
  if (!ask) {
    f4assign_double(field, rounded);
    return;
  }
  // Equal to the cent means no question: a field of 100.00 and a value of 100.004 count as the
  // same.
  if (Round(f4double(field), 2) == rounded) return;
  // Only Esc refuses; any other key takes the new value.
  if (Pytanie(question) != kKeyEsc) f4assign_double(field, rounded);
}

void ClampFieldValue(DbfField* field, double limit, unsigned messageId) {
  if (!field) return;
  const double value = f4double(field);
  // With a positive limit a negative field value is left alone. With a limit of 0 or less the
  // field becomes 0 whatever it held, and the message appears only if something positive was lost:
  // 500 against a limit of -20 gives 0 with a message. Message id 0 cuts silently.
  if (limit > 0) {
    if (Round(value, 6) > Round(limit, 6)) {
      if (messageId) Uwaga(MSGID(messageId));
      f4assign_double(field, limit);
    }
    return;
  }
  if (value > 0 && messageId) Uwaga(MSGID(messageId));
  f4assign_double(field, 0);
}

namespace {
// A box changed since the last cut becomes the kept amount.
void AdoptChangedBox(const KeptDeduction& d) {
  // Box and kept must not be null here; both callers test them first. Example: kept 500 cut to 300
  // leaves box and last at 300. If 400 is then typed, box and last differ and kept becomes 400. If
  // only the limit rises to 450, they agree, kept stays 500 and the box can grow to 450.
  if (!d.last || Round(f4double(d.box), 2) == Round(f4double(d.last), 2)) return;
  f4assign_double(d.kept, f4double(d.box));
  f4assign_double(d.last, f4double(d.box));
}
}  // namespace

void ClampKeptDeduction(const KeptDeduction& d, double limit, unsigned messageId) {
  if (!d.box || !d.kept) return ClampFieldValue(d.box, limit, messageId);
  // What the deduction was before this cut: the box as typed or taken since,
  // else the deduction the last cut left.
  const double before = f4double(d.box);
  AdoptChangedBox(d);
  const double kept = f4double(d.kept);
  const double allowed = Round(kept, 6) > Round(limit, 6) ? std::max(limit, 0.0) : kept;
  // Kept 500 with limit 300 gives the message once; the next computation finds 300 already in the
  // box and stays quiet, until a limit of, say, 250 changes it again.
  if (messageId && Round(allowed, 6) < Round(kept, 6) && Round(allowed, 2) != Round(before, 2))
    Uwaga(MSGID(messageId));
  f4assign_double(d.box, allowed);
  // Box and last must leave here equal, or the next call would take the cut amount for a typed one
  // and lose the kept one.
  if (d.last) f4assign_double(d.last, allowed);
}

void TakeKeptDeduction(const KeptDeduction& d, double value, unsigned questionId, int ask) {
  if (!d.box || !d.kept) return SetAmountAskFirst(d.box, value, questionId, ask);
  // Done before the question, so that the new value is compared with what the user typed last and
  // not with an older amount.
  AdoptChangedBox(d);
  const double was = f4double(d.kept);
  SetAmountAskFirst(d.kept, value, questionId, ask);
  // If the amount was refused or is unchanged, the box keeps its cut value. Otherwise it holds the
  // full amount, possibly above the limit, until ClampKeptDeduction runs.
  if (Round(f4double(d.kept), 2) != Round(was, 2)) f4assign_double(d.box, f4double(d.kept));
}

// Cuts toward zero: 12.79 gives about 12.7 and -12.79 about -12.7.
double TruncateOneDecimal(double value) { return std::trunc(value * 10.0) * 0.1; }

// The count must be at least 1, as the first value is read without a test, and the values must be
// of type int.
int MaxOfInts(int count, ...) {
  va_list args;
  va_start(args, count);
  int best = va_arg(args, int);
  for (int i = 1; i < count; ++i) {
    int v = va_arg(args, int);
    if (v > best) best = v;
  }
  va_end(args);
  return best;
}

const char* IdDocumentName(char code) {
  if (code == '1') return "dowód osobisty"_cp;
  if (code == '2') return "paszport";
  return "";
}

void WholeAmountColumn(ScrollCell* cell) {
  double value = cell->field ? f4double(cell->field) : 0;
  cell->type = 'N';
  cell->length = 12;
  cell->value = value;
  cell->decimals = 0;
  std::snprintf(cell->text, sizeof cell->text, "%12.0f", value);
}

int SeekZusByMonthNum(int month, int num) {
  return SeekOn(OwnerZusContributionsBinding, 0, Number(month, 2) + Number(num, 2));
}
// Uses the first seven characters of the tag that SeekZusByMonthKodNum fills with nine, so it
// stops at the first row of that month and code. Month 3 with code 510 gives " 3  510".
int SeekZusByMonthKod(int month, long kod) {
  return SeekOn(OwnerZusContributionsBinding, 1, Number(month, 2) + Number(kod, 5));
}
int SeekZusByMonthKodNum(int month, long kod, int num) {
  return SeekOn(OwnerZusContributionsBinding, 1, Number(month, 2) + Number(kod, 5) + Number(num, 2));
}
int SeekZusByMonthRgaNum(int month, long rga, int num) {
  return SeekOn(OwnerZusContributionsBinding, 2, Number(month, 2) + Number(rga, 5) + Number(num, 2));
}
// Kind A, return 12 and ordinal 3 give the key "A   12 3"; the variant without an ordinal finds
// the first attachment of that kind.
int SeekDeclAttachment(char kind, long returnNumber, int ordinal) {
  return SeekOn(ReturnAttachmentsBinding, 2, std::string(1, kind) + Number(returnNumber, 5) + Number(ordinal, 2));
}
int SeekDeclAttachmentKind(char kind, long returnNumber) {
  return SeekOn(ReturnAttachmentsBinding, 2, std::string(1, kind) + Number(returnNumber, 5));
}

int ContractorNipListKey(EntryField*, char* buffer, long mode) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key == kKeyF4) {
    // True only when this call has to open the table itself; a table that was already open stays
    // open afterwards.
    const bool opened = ContractorsBinding.table == nullptr;
    if (opened && OpenContractorsTable(0) != 0) return key;
    int window = w4select(-1);
    bool chosen = ContractorPickList(5) == 0;
    w4select(window);
    if (chosen && buffer) {
      DbfField* nip = BoundField(&ContractorsBinding, "NIP");
      std::string text = mode == 1 ? std::string(NipDigits(nip)) : std::string(f4ptr(nip), f4len(nip));
      // A blank in the third place marks a country prefix: "PL 1234567890" becomes "1234567890".
      if (text.size() > 2 && text[2] == ' ') text.erase(0, 3);
      // The width is the length of the text already in the buffer, so the buffer must arrive
      // padded to the field's width. Exactly that many characters are replaced and the closing NUL
      // stays in place.
      const std::size_t width = std::strlen(buffer);
      text.resize(width, ' ');
      std::memcpy(buffer, text.data(), width);
    }
    key = chosen ? kKeyEnter : kKeyHome;
    if (opened && ContractorsBinding.table) {
      d4close(ContractorsBinding.table);
      // Cleared so that the next F4 sees the table as closed and opens it again.
      ContractorsBinding.table = nullptr;
    }
  }
  // These keys take the F4 hint down. Home is not among them, so after a list left without a
  // choice the hint stays up.
  switch (key) {
    case kKeyEnter: case kKeyEsc: case kKeyUp: case kKeyDown: case kKeyTab: case kKeyF2: case kKeyPgUp: case kKeyPgDn:
      remove_fun_help("F4");
      break;
    default: break;
  }
  return key;
}
