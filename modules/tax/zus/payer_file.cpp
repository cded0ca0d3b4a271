/*
 * Writes the tagged text in one pass, block after block: fixed-width values of the current ZUS
 * record, filler where no value is supplied, and near the end the bank account from the partners
 * table. Within a block, the order and widths of the write calls set the layout, so a changed
 * width shifts what follows it. The ZUS record must be current before the call, since its fields
 * are read as they are written out.
 */
#include "modules/tax/zus/payer_file.h"

#include <cstdio>

#include "common/decl/rep_writers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/field_helpers.h"
#include "env/folders.h"
#include "env/qstr.h"
#include "env/screen/validators.h"
#include "modules/tax/partners/partner_helpers.h"
#include "modules/tax/zus/zus_record.h"

namespace {

constexpr const char* kFileName = "platnik.rep";

}  // namespace

int WritePayerDataFile(long ownerCode) {
  // Created only when it is not there: an existing file stays untouched.
  std::FILE* f = std::fopen(OsPath(kFileName).c_str(), "wx");
  if (!f) return 0;
  const char* today = get_cur_das(0);
  for (const char* line : {"<!DOCTYPE BDPLAT SYSTEM 'BDPLAT.DTD'[", "<!ENTITY wersja '000.00'>",
                           "<!ENTITY strona.kodowa 'ISO 8859-2'>]>", "<BDPLAT>", "<PLATNIK>", "<DOPL>"})
    WriteRepString(f, line);
  WriteRepText(f, "F", 1, 1);
  WriteRepDate(f, today, 8);
  WriteRepDate(f, today, 8);
  WriteRepCharRun(f, ' ', 24);
  WriteRepString(f, "</DOPL>");
  WriteRepString(f, "<GDPZ>");
  // Three filler groups of 1 + 1 + 18 = 20 characters, 60 in all.
  for (int i = 0; i < 3; ++i) {
    WriteRepCharRun(f, ' ', 1);
    WriteRepCharRun(f, '0', 1);
    WriteRepCharRun(f, ' ', 18);
  }
  WriteRepString(f, "</GDPZ>");
  WriteRepString(f, "<ADIPL>");
  WriteRepDigits(f, FldQStr(ZusField("NIP"), kQsTrimRight), 10);
  WriteRepField(f, ZusField("REG"), 14);
  WriteRepField(f, ZusField("PES"), 11);
  // Another kind, or a missing TID field, gives blanks of the same 1 + 9 width: with TID '3' the
  // NUD value is left out.
  const char kind = ZusField("TID") ? f4char(ZusField("TID")) : ' ';
  if (kind == '1' || kind == '2') {
    WriteRepField(f, ZusField("TID"), 1);
    WriteRepField(f, ZusField("NUD"), 9);
  } else {
    WriteRepCharRun(f, ' ', 1);
    WriteRepCharRun(f, ' ', 9);
  }
  WriteRepCharRun(f, ' ', 31);
  WriteRepField(f, ZusField("NAZ"), 31);
  WriteRepField(f, ZusField("IMI"), 22);
  WriteRepDate(f, ZusField("DAU") ? f4ptr(ZusField("DAU")) : nullptr, 8);
  WriteRepString(f, "</ADIPL>");
  WriteRepString(f, "<ADKP>");
  WriteRepCharRun(f, ' ', 146);
  WriteRepString(f, "</ADKP>");
  WriteRepString(f, "<NRBP>");
  WriteRepCharRun(f, ' ', 20);
  // The code serves as a record number here; at 0 or below the table is not moved and KNT comes
  // from its present row.
  if (PartnersBinding.table && ownerCode > 0) d4go(PartnersBinding.table, static_cast<int32_t>(ownerCode));
  WriteRepField(f, PartnerField("KNT"), 36);
  for (int i = 0; i < 4; ++i) WriteRepCharRun(f, 'X', 1);
  WriteRepCharRun(f, ' ', 1);
  for (const char* line : {"</NRBP>", "</PLATNIK>", "</BDPLAT>"}) WriteRepString(f, line);
  std::fclose(f);
  return 1;
}
