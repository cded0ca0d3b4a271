// The annual PIT-8AR e-declaration (see pit8ar_xml.h).
#include "modules/records/declarations/pit8ar/pit8ar_xml.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/decl/decl_file.h"
#include "common/decl/ord_zu.h"
#include "common/export_register.h"
#include "common/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml_prefix.h"
#include "common/xml_subject.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/screen/dialog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"
#include "modules/records/shell/records_menu.h"

namespace {

enum : unsigned {
  kMsgFrom2013 = 208, kMsgCorrection = 53, kMsgFormCodeTag = 20189, kMsgInstruction2 = 280,
};
constexpr int kRegisterKind = 2;  // PIT-8AR in the e-filing register
constexpr int kFirstPostponement = 430;

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }

// The twelve months of the register: the record of each month (0: none).
struct Months {
  TableBinding* binding;
  int32_t record[13] = {};
};

Months FindMonths(const Pit8arVariant& v) {
  Months m{v.storage == Pit8arStorage::kAnnualRows ? &AnnualReturnsBinding : &LumpSumMonthsBinding};
  DbfTable* t = m.binding->table;
  if (!t) return m;
  const bool rows = v.storage == Pit8arStorage::kAnnualRows;
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (rows && (f4char(BoundField(m.binding, "TYP")) != '9' || f4long(BoundField(m.binding, "L01")) != WorkingYear()))
      continue;
    const long month = f4long(BoundField(m.binding, rows ? "K01" : "MIE"));
    if (month >= 1 && month <= 12 && m.record[month] == 0) m.record[month] = r;
  }
  return m;
}

struct Run {
  const Pit8arVariant* v;
  Months months;
  int purpose = 1;
  char correctionKind = '1';
  std::string office;
  std::vector<double> values;
  std::vector<bool> always, twoDecimals;
  int first = 0, last = 0;
};

void Collect(Run* run) {
  const Pit8arVariant& v = *run->v;
  run->first = v.offset + 9;
  run->last = run->first + 12 * v.itemCount - 1;
  run->values.assign(static_cast<std::size_t>(run->last + 1), 0.0);
  run->always.assign(run->values.size(), false);
  run->twoDecimals.assign(run->values.size(), false);
  DbfTable* t = run->months.binding->table;
  for (int month = 1; month <= 12; ++month) {
    const bool present = run->months.record[month] != 0 && d4go(t, run->months.record[month]) == 0;
    for (int k = 1; k <= v.itemCount; ++k) {
      const Pit8arItem& item = v.items[k - 1];
      const std::size_t p = static_cast<std::size_t>(run->first + 12 * (k - 1) + month - 1);
      double value = present ? f4double(BoundField(run->months.binding, item.field)) : 0.0;
      if (item.inHundredths) value /= 100;
      run->values[p] = value;
      run->always[p] = k >= v.alwaysFromItem;
      run->twoDecimals[p] = item.twoDecimals;
    }
  }
}

DbfField* JanuaryField(const Run& run, const char* name) {
  DbfTable* t = run.months.binding->table;
  if (run.months.record[1] == 0 || d4go(t, run.months.record[1]) != 0) return nullptr;
  return BoundField(run.months.binding, name);
}

void WritePayer(const Pit8arVariant& v) {
  if (v.payer == Pit8arPayer::kFirmWithoutAddress) {
    XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", "rola=\"Płatnik\""_cp));
    WriteFirmSubjectXml(0, 0, 0);
    XmlElement(1, 0, "Podmiot1");
    return;
  }
  WritePayrollPayerXml(v.payer == Pit8arPayer::kFrom2019);
}

bool Document(Run& run) {
  const Pit8arVariant& v = *run.v;
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  XmlString(2, PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PPR", "P", "1-0E"), "PIT-8AR", 0);
  XmlString(2, "WariantFormularza", std::to_string(v.variant).c_str(), 0);
  XmlString(2, "CelZlozenia poz=\"P_6\"", run.purpose == 2 ? "2" : "1", 0);
  XmlString(2, "Rok", std::to_string(WorkingYear()).c_str(), 0);
  XmlString(2, "KodUrzedu", run.office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  WritePayer(v);
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  if (v.formDataDialog && run.purpose == 2) XmlString(2, "P_7", run.correctionKind == '2' ? "2" : "1", 0);
  for (int p = run.first; p <= run.last; ++p) {
    const std::size_t i = static_cast<std::size_t>(p);
    const double value = run.values[i];
    if (!(value > 0) && !run.always[i]) continue;
    char text[32];
    if (run.twoDecimals[i]) std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2));
    else std::snprintf(text, sizeof text, "%ld", static_cast<long>(ROUND(value, 0)));
    XmlString(2, ("P_" + std::to_string(p)).c_str(), text, 0);
  }
  for (int i = 0; i < v.postponementCount; ++i)
    if (DbfField* flag = JanuaryField(run, v.postponements[i]))
      XmlFldWybor1(2, ("P_" + std::to_string(kFirstPostponement + i)).c_str(), flag, 0, 1);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  if (v.instruction1) {
    XmlString(1, "Pouczenie1", RcQStr(v.instruction1), kXmlKeepCase);
    XmlString(1, "Pouczenie2", RcQStr(kMsgInstruction2), kXmlKeepCase);
  } else {
    XmlString(1, "Pouczenia", "1", 0);
  }
  // The reasons of a correction: the yearly table keeps them in KW1-KW5 of
  // January's row, the annual rows in I01-I05 of theirs.
  if (run.purpose == 2 && JanuaryField(run, "INF")) {
    const bool rows = v.storage == Pit8arStorage::kAnnualRows;
    DbfField* reasons[5];
    const char* const names[2][5] = {{"KW1", "KW2", "KW3", "KW4", "KW5"}, {"I01", "I02", "I03", "I04", "I05"}};
    for (int i = 0; i < 5; ++i) reasons[i] = BoundField(run.months.binding, names[rows ? 1 : 0][i]);
    if (OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuSelector, 1, reasons);
  }
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// The register row's number kept with the months: the yearly table in
// row 2's KW1 as a number text, the annual rows in January's N49.
void StoreRegisterRow(const Run& run, long row) {
  DbfTable* t = run.months.binding->table;
  if (run.v->storage == Pit8arStorage::kAnnualRows) {
    if (run.months.record[1] == 0 || d4go(t, run.months.record[1]) != 0) return;
    f4assign_long(BoundField(run.months.binding, "N49"), row);
    d4write(t, run.months.record[1]);
  } else {
    if (run.months.record[2] == 0 || d4go(t, run.months.record[2]) != 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%10ld", row);
    f4assign(BoundField(run.months.binding, "KW1"), text);
    d4write(t, run.months.record[2]);
  }
  d4flush(t);
}

}  // namespace

std::string Pit8arXmlFileName(int number) {
  return PrintfQStr("PIT-8AR %04i(%i) %s.xml", WorkingYear(), number >= 100 ? number - 100 : number,
                    DeclFileTaxpayerName(38).c_str());
}

int ExportPit8arXml(int) {
  if (WorkingYear() < 2013) {
    Uwaga(MSGID(kMsgFrom2013));
    return -1;
  }
  const Pit8arVariant* v = Pit8arVariantOfYear(WorkingYear());
  if (!v || !v->systemCode) return RecordsFunctionNotBuilt(), -1;
  Run run{v, FindMonths(*v)};
  DbfTable* t = run.months.binding->table;
  if (!t) return -1;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  XmlPrefixMode = 1;
  // A file without its office code is refused by the service: the lookup
  // has told the user why, and nothing is written or registered.
  run.office = TaxOfficeCode(MaxFldQStr(T("TLX")), T("UNAV"));
  if (run.office.size() > 4) run.office.resize(4);
  if (run.office.empty() || run.office[0] == ' ') return -1;
  int wanted = 1;
  if (v->formDataDialog) {
    if (run.months.record[1] == 0 || d4go(t, run.months.record[1]) != 0) return -1;
    SetPit8arFormDefaults();
    if (Pit8arFormDataDialog() != kDlgAccepted) {
      if (at >= 1) d4go(t, at);
      return -1;
    }
    d4go(t, run.months.record[1]);
    wanted = f4char(BoundField(&AnnualReturnsBinding, "A01")) == '2' ? 2 : 1;
    run.correctionKind = f4char(BoundField(&AnnualReturnsBinding, "A02"));
  } else {
    wanted = Pytanie(MSGID(kMsgCorrection)) == kKeyEsc ? 1 : 2;
  }
  const int code = NextExportNumber(kRegisterKind, WorkingYear(), 0, wanted, 0);
  if (code < 0) return -1;
  // The purpose written is the one the register will record for the number.
  run.purpose = (code >= 100 ? code - 100 : code) != 0 ? 2 : 1;
  Collect(&run);
  const std::string made = Pit8arXmlFileName(code);
  DeclFileExport file{code, kRegisterKind, WorkingYear(), 0, 0, made.c_str(), "PIT-8AR", [&] { return Document(run); }};
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  if (rc == 0 && row > 0) StoreRegisterRow(run, row);
  if (at >= 1) d4go(t, at);
  return rc;
}
