// What the VAT-UE and VAT-27 returns share.
#include "modules/vat/eu/eu_common.h"

#include <cstdio>
#include <cstring>

#include "common/decl/decl_file.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/code_lists.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgSchemaHost = 601,    // the schema host of the namespaces
  kMsgNoFirmNip = 186,     // "Brak NIP firmy!"
  kMsgOnlyCorrection = 187,  // "Można wyeksportować tylko korektę."
};

// A null result means the taxpayer table is not open, so callers must test it before reading.
// AskFilerData then proposes blanks, and RunEuExport takes a missing NIP field for an empty NIP
// and stops.
DbfField* Taxpayer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }

// Fills the buffer with size - 1 blanks and a closing zero, then lays the text over them without
// its own terminator. A longer text is cut: a surname[31] takes at most 30 characters. A null text
// leaves blanks.
void PadInto(char* out, std::size_t size, const char* text) {
  std::memset(out, ' ', size - 1);
  out[size - 1] = 0;
  if (text) std::memcpy(out, text, std::min(std::strlen(text), size - 1));
}

}  // namespace

int EuYear() { return EnvCurrent()->workingYear; }

// Quarter 2 gives 3 * 2 - 2 = 4 and 3 * 2 = 6, April to June. The period is not range-checked
// here.
void EuPeriodMonths(int period, bool quarterly, int* first, int* last) {
  if (quarterly) {
    *first = 3 * period - 2;
    *last = 3 * period;
  } else {
    *first = *last = period;
  }
}

// The entry field edits the local copy `value`, which is returned only after Enter. Since 0 stands
// for giving up, callers cannot tell an entered 0 from Esc.
int AskEuPeriod(const char* prompt, const char* picture, int value, EntryValidRoutine valid) {
  int remembered = -1;
  const int len = StatusLinePrompt(prompt, &remembered);
  if (len < 0) return 0;
  g4int(0, len, &value);
  // The picture and the validator apply to the field defined last, so they have to follow g4int.
  g4picture(picture);
  if (valid) g4valid(valid);
  return StatusLineRead(remembered) == kKeyEnter ? value : 0;
}

int AskFilerData(EuFilerData* d) {
  DbfField* surname = Taxpayer("NAZP");
  DbfField* first = Taxpayer("IMIP");
  PadInto(d->surname, sizeof d->surname, surname ? FldQStr(surname, kQsTrimRight) : "");
  PadInto(d->firstName, sizeof d->firstName, first ? FldQStr(first, kQsTrimRight) : "");
  PadInto(d->phone, sizeof d->phone, "");
  std::memcpy(d->date, get_cur_das(0), 8);
  d->date[8] = 0;
  // The window edits a copy, so leaving it without accepting keeps the proposed values in `*d` and
  // drops what was typed.
  EuFilerData edited = *d;
  WigetDefinition controls[10];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 1, "Nazwisko:", 0, kWigetLabel);
  // The widths of the text fields are their buffers less the closing zero: 30 of surname[31], 15
  // of firstName[16], 25 of phone[26]. Change them together with EuFilerData.
  DefineWigetEx(1, 15, edited.surname, 30, kWigetText);
  DefineWigetEx(2, 1, "Imię:"_cp, 0, kWigetLabel);
  DefineWigetEx(2, 15, edited.firstName, 15, kWigetText);
  DefineWigetEx(3, 1, "Telefon:", 0, kWigetLabel);
  DefineWigetEx(3, 15, edited.phone, 25, kWigetText);
  DefineWigetEx(4, 1, "Data:", 0, kWigetLabel);
  DefineWigetEx(4, 15, edited.date, 0, kWigetDate);
  const int key = RunListDialog(10, 14, 7, 51, "Dane do informacji", controls);
  if (key != kDlgAccepted && key != kKeyEnter) return 0;
  *d = edited;
  return 1;
}

// Needs at least eight characters. A null, a shorter text or eight blanks gives an empty string,
// so an unset date prints as nothing.
std::string EuDayFirst(const char* date) {
  if (!date || std::strlen(date) < 8 || std::string(date, 8).find_first_not_of(' ') == std::string::npos) return {};
  return FullDateQStr(date);
}

// A month outside 1 to 12 gives an empty string and not a null, so the result can go straight into
// a %s.
const char* EuMonthName(int month) { return month >= 1 && month <= 12 ? MonthCaptionNames[month - 1] : ""; }

const char* EuSchemaHost() { return RcQStr(kMsgSchemaHost); }

std::string EuRootElement(unsigned message) {
  const std::string host = EuSchemaHost();
  const std::string format = RcQStr(message);
  std::string out;
  // The host is put in by hand for every %s, however many the message holds. A % before any other
  // character is copied unchanged, so the text is never treated as a real printf format.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += host;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string EuFileFirmText() { return DeclFileTaxpayerName(35); }

// The checks run from the cheapest to the file itself, and each stop returns -1 before anything is
// written. XmlPrefixMode is global and stays at 1 after the call, also after a stop.
int RunEuExport(const EuExport& e) {
  XmlPrefixMode = 1;
  DbfField* nip = Taxpayer("NIP");
  const std::string nipText = nip ? FldQStr(nip, kQsTrimLeft | kQsTrimRight) : "";
  if (nipText.empty()) {
    Uwaga(MSGID(kMsgNoFirmNip));
    return -1;
  }
  if (!ValidNip(nipText.c_str(), 1, 0)) return -1;
  // With the automatic flag the caller's period is used without a prompt. Without it a missing
  // askPeriod counts as 0, which stops the export like a prompt that was given up.
  const int period = e.automatic ? e.period : (e.askPeriod ? e.askPeriod() : 0);
  if (period <= 0) return -1;
  std::string office = TaxOfficeCode(MaxFldQStr(Taxpayer("TLX")), Taxpayer("UNAV"));
  // The office code is cut to four characters first and trimmed afterwards, so the body gets no
  // padding and a blank code ends the export.
  if (office.size() > 4) office.resize(4);
  office = Trim(office);
  if (office.empty()) return -1;
  int code = NextExportNumber(e.registerKind, EuYear(), period, e.purpose, 0);
  if (code < 0) return -1;
  // A return (purpose 1) goes on only with number 0 or 100. With any other number the user is told
  // that the period was already sent and that only a correction can be exported.
  if (e.purpose == 1 && code != 0 && code != 100) {
    const char* line =
        e.quarterly ? PrintfQStr(MSGID(e.sentQuarterMessage), period, EuYear())
                    : PrintfQStr(MSGID(e.sentMonthMessage), EuMonthName(period), EuYear());
    const std::string sent = line;
    MessageWindow(kMwInfo, sent.c_str(), MSGID(kMsgOnlyCorrection), nullptr);
    return -1;
  }
  // Corrections are numbered from 1, so a 0 from the register becomes 1, while a higher number is
  // kept.
  if (e.purpose != 1 && code == 0) code = 1;
  // The data check comes after the number check, so a period refused as already sent does not have
  // its data examined.
  if (e.dataReady && !e.dataReady(period)) return -1;
  const std::string made = e.fileName ? e.fileName(period, code) : std::string();
  // The file description holds a bare pointer to `made`, and the lambda refers to the local period
  // and office. It may therefore be used only during the call below.
  DeclFileExport file{code, e.registerKind, EuYear(), period, e.automatic, made.c_str(), e.formName,
                      [&] {
                        if (e.body) e.body(period, office.c_str());
                        return true;
                      }};
  return WriteRegisteredDeclFile(file, nullptr);
}

// Each table is noted as soon as it is open, so the destructor can close the documents even when
// opening the items fails. Both tables are locked in one call after both are open.
bool EuHeldRegister::Hold(const std::function<int()>& openDocuments, const std::function<int()>& openItems,
                          TableBinding& documents, TableBinding& items) {
  if (openDocuments() != 0) return false;
  documents_ = documents.table;
  if (openItems() != 0) return false;
  items_ = items.table;
  DbfTable* const tables[2] = {documents_, items_};
  return LockTablesWhole(tables, 2) == 0;
}

EuHeldRegister::~EuHeldRegister() {
  for (DbfTable* t : {items_, documents_})
    if (t) {
      d4unlock(t);
      d4close(t);
    }
}

int RunEuListExport(const EuListExport& list, EuExport& e, int correction, int automatic, int period) {
  DbfTable* t = list.table();
  if (!t) return 0;
  // The record number is taken before the export, which may move the table, and is used for the
  // redraw.
  const int32_t current = d4recno(t);
  e.purpose = correction ? 2 : 1;
  e.automatic = automatic;
  e.period = period;
  e.sentQuarterMessage = list.sentQuarterMessage;
  e.sentMonthMessage = list.sentMonthMessage;
  e.askPeriod = list.askPeriod;
  // The export's result is dropped: the caller gets the answer of the redraw, whether or not a
  // file was written.
  RunEuExport(e);
  return list.redraw(current);
}

int ForEuDocuments(DbfTable* t, DbfTag* tag, const std::function<int(bool*)>& each) {
  d4tag_select(t, tag);
  bool stop = false;
  // The skip runs before the stop flag is tested, so after a stop the table has already moved on
  // from the document that set it. Any answer of `each` that is not negative lets the walk go on.
  for (int rc = d4top(t); !stop; rc = d4skip(t, 1)) {
    if (rc < 0) return -1;
    if (rc != 0 || d4eof(t)) break;
    if (d4deleted(t)) continue;
    if (each(&stop) < 0) return -1;
  }
  return 0;
}

namespace {

int EachPosition(TableBinding& items, long rec, const std::function<void()>& each) {
  DbfTable* t = items.table;
  d4tag_select(t, items.tags[3]);
  const std::string key = LongQStr(rec, 7);
  int rc = d4seek(t, key.c_str());
  if (rc < 0) return -1;
  // A seek answer of 2 means the table stands on a later key, so the comparison of REK with `rec`
  // decides whether the row belongs to the document. The end of the table leaves the loop as
  // success.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(BoundField(&items, "REK")) != rec) return 0;
    if (!d4deleted(t)) each();
  }
  return rc < 0 ? -1 : 0;
}

}  // namespace

int ForEuPositions(DbfTable* documents, TableBinding& items, long rec, const std::function<void()>& each) {
  // `each` may move the documents table, so its record is noted here and gone back to after the
  // walk. After an error the function returns without going back.
  const int32_t at = d4recno(documents);
  if (EachPosition(items, rec, each) != 0) return -1;
  d4go(documents, at);
  return 0;
}

void ForEuPeriodRows(DbfTable* t, DbfTag* periodTag, const std::string& key, DbfField* month, DbfField* kindField,
                     int period, char kind, bool backToRow, const std::function<void()>& row) {
  DbfTag* saved = d4tag_selected(t);
  const int32_t at = d4recno(t);
  d4tag_select(t, periodTag);
  // The walk relies on the rows of one period lying together under the tag and ends at the first
  // other month or kind. `row` must leave the table's position and tag alone, because the next
  // skip starts from them.
  for (int rc = d4seek(t, key.c_str()); rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4int(month) != period) break;
    // A `kind` of 0 switches this test off, and kindField is then not read.
    if (kind && f4char(kindField) != kind) break;
    if (d4deleted(t)) continue;
    row();
  }
  d4tag_select(t, saved);
  // The noted record can lie outside the table, for example after an earlier scan ran to the end,
  // so it is gone to only when it is between 1 and the record count.
  if (backToRow && at >= 1 && at <= d4reccount(t)) d4go(t, at);
}
