// The PIT-11 information from 2022 (see pit11_record.h).
#include "modules/records/declarations/pit11/pit11_record.h"

#include <algorithm>
#include <string>

#include "common/decl/annual_returns.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit11/pit11_register.h"

namespace {

// Fills and derives the boxes of one information held in two record buffers, the annual returns
// row and its amounts row. Boxes are reached by name through the two bindings; with a table closed
// they read as zero and writes do nothing. NewPit11Record blanks both buffers and fills them from
// the current employee, with the register's checks and address helpers, while RecomputePit11Totals
// works only on what the buffers already hold. Appending the rows is left to the caller.
constexpr long kCostsNone = 5;

DbfField* R(const char* name) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
DbfField* N(const char* name) { return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, name) : nullptr; }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
// A null source gives an empty text, so the target is cleared; only a missing target field skips
// the write.
void Copy(const char* field, DbfField* from) {
  if (DbfField* to = R(field)) f4assign(to, Text(from).c_str());
}

double Positive(double x) { return x > 0 ? x : 0; }
double O(const char* name) { return Pit11Box(name); }
double P(const char* name) { return Pit11Amount(name); }

}  // namespace

double Pit11Box(const char* name) {
  DbfField* f = R(name);
  return f ? f4double(f) : 0;
}
double Pit11Amount(const char* name) {
  DbfField* f = N(name);
  return f ? f4double(f) : 0;
}
void SetPit11Box(const char* name, double value) {
  if (DbfField* f = R(name)) f4assign_double(f, value);
}
void SetPit11Amount(const char* name, double value) {
  if (DbfField* f = N(name)) f4assign_double(f, value);
}

// O reads the returns row and P the amounts row, so one box name, such as O10, stands for two
// separate fields. No total feeds back into its own inputs, so a repeated run gives the same
// values.
void RecomputePit11Totals() {
  // E.1 to E.3: the income of the revenue with that under art. 22 ust. 9
  // pkt 3, less the costs of each.
  SetPit11Box("O03", Positive(O("O01") + O("O05") - O("O02")) - O("O06"));
  // The floor of zero covers revenue less costs, and O14 comes off after it: 1000 + 200 - 300
  // gives 900, less 200 leaves 700.
  SetPit11Box("O11", Positive(O("O09") + O("O13") - O("O10")) - O("O14"));
  SetPit11Box("O19", Positive(O("O17") + O("O21") - O("O18")) - O("O22"));
  // E.5 to E.8, E.9 and E.15.
  SetPit11Box("O31", Positive(O("O29") - O("O30")));
  SetPit11Box("O36", Positive(O("O34") - O("O35")));
  SetPit11Box("O41", Positive(O("O39") - O("O40")));
  SetPit11Box("O46", Positive(O("O44") - O("O45")));
  SetPit11Box("O50", Positive(O("O49") + O("O51") - O("O52")));
  SetPit11Amount("O21", Positive(P("O19") - P("O20")));
  // The contributions: without those of box 96; of the young and the retired.
  SetPit11Box("O67", O("O07") + O("O27") + O("O32") + O("O37") + O("O53") + O("O56"));
  SetPit11Box("O68", O("O15") + O("O23") + O("O42") + O("O47") + O("O59"));
  // Section F and the exempt revenue of the reliefs.
  SetPit11Amount("O03", O("O70") + O("O71") + P("O01") + P("O02"));
  // Has to be set before the next total, which adds it: with O58 at 500 and the other three parts
  // at 0, O07 also becomes 500.
  SetPit11Amount("O10", O("O58"));
  SetPit11Amount("O07", P("O08") + P("O09") + P("O10") + P("O25"));
  SetPit11Amount("O11", P("O12") + P("O13") + P("O26"));
}

int NewPit11Record(int generating) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  if (!t || !amounts) return -1;
  // The search can step through the returns table and reload its record buffer, so it must come
  // before the blanking below.
  const bool exists = Pit11Exists();
  if (generating && exists) return 1;
  int office = 0, address = 9;
  if (const int checked = CheckNewInformationPerson(generating, &office, &address); checked != 0) return checked;
  const long link = NextAnnualReturnLink();
  // The new rows start from buffers no record of the tables owns.
  d4append_start(t, 0);
  d4blank(t);
  d4append_start(amounts, 0);
  d4blank(amounts);
  Copy("H02", office > 0 ? BoundField(&TaxOfficesBinding, "NAZ") : nullptr);
  f4assign_long(R("L02"), f4long(E("KOU")));
  f4assign_char(R("A01"), exists ? '2' : '1');
  f4assign_long(R("K01"), 1);
  f4assign_long(R("REC"), link);
  f4assign_long(N("REK"), link);
  f4assign_char(R("A03"), 'N');
  f4assign_char(R("A02"), 'T');
  f4assign_long(R("K02"), kCostsNone);
  f4assign_char(R("TYP"), '8');
  f4assign_long(R("RWS"), f4long(E("REK")));
  f4assign(R("DAT"), get_cur_das(0));
  f4assign_long(R("L01"), EnvCurrent()->workingYear);
  Copy("G02", E("NAZ"));
  Copy("E03", E("IM1"));
  f4assign(R("DA1"), std::string(f4ptr(E("DAU")), 8).c_str());
  // The names stand in the order the helper fills them, country to postcode; the count of 9 leaves
  // out the post office, so the null entry is not reached.
  static const char* const kAddress[10] = {"G03", "E04", "F02", "F03", "F04", "C01", "C02", "F05", "B01", nullptr};
  FillPit11Address(address == 1 || address == 3, kAddress, 9);
  FillPit11Identifier("E01", "G01");
  f4assign_char(R("A05"), f4char(E("UPO")));
  f4assign_char(R("A06"), f4char(E("URO")));
  f4assign_char(R("A07"), f4char(E("USE")));
  f4assign(R("I01"), Pit11PayerPerson().c_str());
  return 0;
}
