// The numbers of the auxiliary registers (see aux_numbers.h).
#include "modules/vat/documents/auxregs/aux_numbers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/formatters.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgNumberExists = 20155,  // "Podany numer już istnieje!"
  kMsgFillNumber = 20186,    // "Wypełnij numer dokumentu."
};
enum { kPrefixWidth = 4, kSuffixWidth = 9 };

std::string UpperPadded(const std::string& text, int width) {
  std::string s = text.substr(0, static_cast<std::size_t>(width));
  s.resize(static_cast<std::size_t>(width), ' ');
  return QuickStr(s.c_str(), width, kQsUpper);
}

// The table's position, tag and buffer kept over a search of the series.
class KeptPlace {
 public:
  explicit KeptPlace(DbfTable* t) : t_(t), changed_(d4changed(t, 0)) {
    InitDbScan(&scan_, t, nullptr, 0, kScanSaveRecord);
  }
  ~KeptPlace() {
    DbScan(&scan_, kScanSavedTag);
    if (scan_.savedRecNo >= 1) DbScan(&scan_, kScanBack);
    else d4go_eof(t_);
    DbScan(&scan_, kScanRestoreRecord | kScanFreeRecord);
    d4changed(t_, changed_);
  }
  KeptPlace(const KeptPlace&) = delete;
  KeptPlace& operator=(const KeptPlace&) = delete;

 private:
  DbfTable* t_;
  int changed_;
  TableScan scan_{};
};

}  // namespace

namespace {
std::string LeadText(const AuxNumberSeries& s, int lead) {
  if (!s.leadField) return "";
  char text[8];
  std::snprintf(text, sizeof text, "%1d", lead % 10);
  return text;
}
// The series key of the current record (without its number).
std::string RecordSeries(const AuxNumberSeries& s) {
  return LeadText(s, f4int(s.leadField ? s.leadField : s.numberField)) +
         UpperPadded(std::string(f4ptr(s.prefixField), kPrefixWidth), kPrefixWidth) +
         UpperPadded(std::string(f4ptr(s.suffixField), kSuffixWidth), kSuffixWidth);
}
}  // namespace

std::string AuxNumberKey(const AuxNumberSeries& s, const std::string& number) {
  return LeadText(s, s.lead) + UpperPadded(s.prefix, kPrefixWidth) + UpperPadded(s.suffix, kSuffixWidth) + number;
}

int32_t NextAuxNumber(const AuxNumberSeries& s) {
  if (!s.table || !s.tag || !s.prefixField || !s.suffixField || !s.numberField) return -1;
  KeptPlace kept(s.table);
  d4tag_select(s.table, s.tag);
  // "aaaaa" sorts after every number: the record before the seek's place
  // holds the series' highest number when it belongs to the series.
  const std::string series = AuxNumberKey(s, "");
  const std::string key = series + "aaaaa";
  int rc = d4seek_n(s.table, key.c_str(), static_cast<int>(key.size()));
  if (rc < 0) return -1;
  rc = rc == 3 ? d4bottom(s.table) : d4skip(s.table, -1);
  if (rc < 0) return -1;
  if (rc != 0) return 1;
  if (RecordSeries(s) != series) return 1;
  return static_cast<int32_t>(f4long(s.numberField)) + 1;
}

int AuxNumberTaken(const AuxNumberSeries& s, int32_t ownRecord) {
  if (!s.table || !s.tag || !s.prefixField || !s.suffixField || !s.numberField) return -1;
  char number[16];
  std::snprintf(number, sizeof number, "%5ld", static_cast<long>(s.number));
  const std::string key = AuxNumberKey(s, number);
  int rc;
  int32_t found = 0;
  {
    KeptPlace kept(s.table);
    d4tag_select(s.table, s.tag);
    rc = d4seek_n(s.table, key.c_str(), static_cast<int>(key.size()));
    // Several records may already share the number (stored before the
    // check under the lock): any of them other than the own one counts.
    for (; rc == 0 && found == 0; rc = d4skip(s.table, 1)) {
      if (RecordSeries(s) != AuxNumberKey(s, "") || f4long(s.numberField) != s.number) break;
      if (d4recno(s.table) != ownRecord) found = d4recno(s.table);
    }
  }
  if (rc < 0 && found == 0) return -1;
  if (found == 0) return 0;
  MessageWindow(kMwWarning, MSGID(kMsgNumberExists),
                FormatDocumentNumber(UpperPadded(s.prefix, kPrefixWidth).c_str(), s.number,
                                     UpperPadded(s.suffix, kSuffixWidth).c_str()),
                nullptr);
  return 1;
}

int AuxNumberFilled(int32_t number) {
  if (number != 0) return 0;
  Uwaga(MSGID(kMsgFillNumber));
  return -1;
}
