/*
 * Looks numbers up through the receipts table's prefix tags, whose keys run prefix, suffix,
 * number, with the kind in front for invoices. Both lookups seek with the same stem and then
 * compare the record's own fields, because a seek or skip can land on a neighbouring number
 * series. Nothing is locked here, so a caller must hold the table lock from the lookup until the
 * number is written.
 */
#include "modules/retail/receipts/receipt_numbers.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ledger/keep_record.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/retail/receipts/receipt_lines.h"

namespace {

std::string Upper(const char* text, int width) {
  std::string s(text ? text : "");
  s.resize(width, ' ');
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The key of the number's tag: (kind) + prefix + suffix, without the number.
std::string KeyStem(const ReceiptNumber& n) {
  std::string key;
  if (n.invoice) key += std::to_string(n.kind % 10);
  char pre[5];
  RightAlignPrefix(n.prefix, pre);
  key += Upper(pre, 4) + Upper(n.suffix, 9);
  return key;
}

DbfTag* Tag(const ReceiptNumber& n) {
  return ReceiptsBinding.tags[n.invoice ? kReceiptsByInvoicePrefix : kReceiptsByPrefix];
}

// Field data carries no terminating zero, so it is taken by width; upper case makes it comparable
// with the stem.
std::string Field(const char* name, int width) {
  DbfField* f = ReceiptField(name);
  return Upper(std::string(f4ptr(f), width).c_str(), width);
}

}  // namespace

void RightAlignPrefix(const char* typed, char out[5]) {
  std::string s(typed ? typed : "");
  // A blank prefix becomes empty here and four spaces below; "AB" gives "  AB".
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  if (s.size() > 4) s.resize(4);
  std::snprintf(out, 5, "%4s", s.c_str());
}

long ProposeNextNumber(const ReceiptNumber& n) {
  DbfTable* t = ReceiptsTable();
  KeepRecord kept(t);
  d4tag_select(t, Tag(n));
  // The probe sorts after every number of the prefix and suffix.
  const std::string stem = KeyStem(n);
  const std::string probe = stem + "aaaaa";
  int rc = d4seek(t, probe.c_str());
  if (rc < 0) return -1;
  // 3 means no key follows the probe, so the candidate is the last record; otherwise it is the one
  // just before the stop.
  rc = rc == 3 ? d4bottom(t) : d4skip(t, -1);
  if (rc == 3 || d4bof(t) || d4eof(t)) return 1;
  if (rc < 0) return -1;
  const std::string pre = Field(n.invoice ? "PRF" : "PRE", 4), post = Field(n.invoice ? "POF" : "POS", 9);
  if (pre + post != stem.substr(n.invoice ? 1 : 0)) return 1;
  return f4long(ReceiptField(n.invoice ? "NRF" : "NRV")) + 1;
}

int NumberExists(const ReceiptNumber& n, int32_t except) {
  DbfTable* t = ReceiptsTable();
  KeepRecord kept(t);
  d4tag_select(t, Tag(n));
  char number[8];
  // Padded to the key's five places: 42 becomes "   42".
  std::snprintf(number, sizeof number, "%5ld", n.number);
  const std::string key = KeyStem(n) + number;
  int rc = d4seek(t, key.c_str());
  DbfField* nrv = ReceiptField(n.invoice ? "NRF" : "NRV");
  // Goes on past record `except`, as a duplicate may follow it.
  for (; rc == 0; rc = d4skip(t, 1)) {
    const std::string pre = Field(n.invoice ? "PRF" : "PRE", 4), post = Field(n.invoice ? "POF" : "POS", 9);
    if (pre + post != KeyStem(n).substr(n.invoice ? 1 : 0) || f4long(nrv) != n.number) return 0;
    if (n.invoice && f4long(ReceiptField("TYF")) != n.kind) return 0;
    if (d4recno(t) != except) return 1;
  }
  return rc == 2 || rc == 3 ? 0 : -1;
}
