// The annual PIT-8AR e-declaration (see pit8ar_xml.h).
#include "modules/records/declarations/pit8ar/pit8ar_xml.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/decl_file.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"
#include "modules/records/declarations/pit8ar/pit8ar_boxes.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/declarations/pit8ar/pit8ar_variants.h"
#include "modules/records/shell/records_menu.h"

namespace {

enum : unsigned {
  kMsgFrom2013 = 208, kMsgCorrection = 53, kMsgFormCodeTag = 20189, kMsgInstruction2 = 280,
};
constexpr int kRegisterKind = 2;  // PIT-8AR in the e-filing register

int WorkingYear() { return EnvCurrent()->workingYear; }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }

struct Run {
  const Pit8arVariant* v;
  Pit8arBoxes boxes;
  int purpose = 1;
  char correctionKind = '1';
  std::string office;
};

DbfField* JanuaryField(const Run& run, const char* name) {
  DbfTable* t = run.boxes.binding->table;
  if (run.boxes.record[1] == 0 || d4go(t, run.boxes.record[1]) != 0) return nullptr;
  return BoundField(run.boxes.binding, name);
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
  if (v.formDataDialog && run.purpose == 2) {
    // From 2022 the kind as kept, none when blank; before, a blank is '1'.
    if (v.boxCount == 0) XmlString(2, "P_7", run.correctionKind == '2' ? "2" : "1", 0);
    else if (run.correctionKind != ' ' && run.correctionKind != 0) XmlString(2, "P_7", std::string(1, run.correctionKind).c_str(), 0);
  }
  const Pit8arBoxes& b = run.boxes;
  char text[32];
  for (int p = b.first; p <= b.last; ++p) {
    const std::size_t i = static_cast<std::size_t>(p);
    if (!(b.value[i] > 0) && !b.always[i]) continue;
    XmlString(2, ("P_" + std::to_string(p)).c_str(), Pit8arBoxText(b, p, text), 0);
  }
  if (v.reductionAnswerBox) {
    // Whether the tax was reduced; the reduction's months only when it was,
    // the rows after it always, each month omitted when 0.
    const bool reduced = b.reductionTotal > 0;
    XmlString(2, ("P_" + std::to_string(v.reductionAnswerBox)).c_str(), reduced ? "1" : "2", 0);
    for (int k = reduced ? 1 : 2; k <= v.reductionCount; ++k)
      for (int m = 0; m < 12; ++m) {
        const int box = Pit8arReductionBox(v, k) + m;
        if (ROUND(b.value[static_cast<std::size_t>(box)], 2) == 0) continue;
        XmlString(2, ("P_" + std::to_string(box)).c_str(), Pit8arBoxText(b, box, text), 0);
      }
  }
  for (int i = 0; i < v.postponementCount; ++i)
    if (DbfField* flag = JanuaryField(run, v.postponements[i]))
      XmlFldWybor1(2, ("P_" + std::to_string(v.postponementBox + i)).c_str(), flag, 0, 1);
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
    for (int i = 0; i < 5; ++i) reasons[i] = BoundField(run.boxes.binding, names[rows ? 1 : 0][i]);
    if (OrdZuReasonText(reasons)[0] != 0) WriteOrdZuXml(v.ordZuSelector, 1, reasons);
  }
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// The register row's number kept with the months: the yearly table in
// row 2's KW1 as a number text, the annual rows in January's N49.
void StoreRegisterRow(const Run& run, long row) {
  DbfTable* t = run.boxes.binding->table;
  if (run.v->storage == Pit8arStorage::kAnnualRows) {
    if (run.boxes.record[1] == 0 || d4go(t, run.boxes.record[1]) != 0) return;
    f4assign_long(BoundField(run.boxes.binding, "N49"), row);
    d4write(t, run.boxes.record[1]);
  } else {
    if (run.boxes.record[2] == 0 || d4go(t, run.boxes.record[2]) != 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%10ld", row);
    f4assign(BoundField(run.boxes.binding, "KW1"), text);
    d4write(t, run.boxes.record[2]);
  }
  d4flush(t);
}

}  // namespace

std::string Pit8arXmlFileName(int number) {
  return PrintfQStr("PIT-8AR %04i(%i) %s.xml", WorkingYear(), number >= 100 ? number - 100 : number,
                    DeclFileTaxpayerName(38).c_str());
}

int ExportPit8arXml(int automatic) {
  if (WorkingYear() < 2013) {
    Uwaga(MSGID(kMsgFrom2013));
    return -1;
  }
  const Pit8arVariant* v = Pit8arVariantOfYear(WorkingYear());
  if (!v || !v->systemCode) return RecordsFunctionNotBuilt(), -1;
  Run run{v};
  CollectPit8arBoxes(*v, &run.boxes);
  DbfTable* t = run.boxes.binding->table;
  if (!t) return -1;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  // Without the payer's identification the file is refused: nothing is
  // written or registered.
  if (!CheckPayerIdData()) return -1;
  XmlPrefixMode = 1;
  // A file without its office code is refused by the service: the lookup
  // has told the user why, and nothing is written or registered.
  run.office = v->pitOffice ? PitOfficeXmlCode() : TaxOfficeCode(MaxFldQStr(T("TLX")), T("UNAV"));
  if (run.office.size() > 4) run.office.resize(4);
  if (run.office.empty() || run.office[0] == ' ') return -1;
  int wanted = 1;
  if (v->formDataDialog) {
    // Without months there is no form data to ask for: a filing of zeros.
    if (run.boxes.record[1] != 0 && d4go(t, run.boxes.record[1]) == 0) {
      Pit8arDeclarationDefaults();
      if (Pit8arPurposeWindow() != kDlgAccepted) {
        if (at >= 1) d4go(t, at);
        return -1;
      }
      d4go(t, run.boxes.record[1]);
      wanted = f4char(BoundField(&AnnualReturnsBinding, "A01")) == '2' ? 2 : 1;
      run.correctionKind = f4char(BoundField(&AnnualReturnsBinding, "A02"));
      // The window may have changed the amounts' row: read them again.
      CollectPit8arBoxes(*v, &run.boxes);
    } else if (v->boxCount == 0) {
      return -1;
    }
  } else {
    wanted = Pytanie(MSGID(kMsgCorrection)) == kKeyEsc ? 1 : 2;
  }
  const int code = NextExportNumber(kRegisterKind, WorkingYear(), 0, wanted, 0);
  if (code < 0) return -1;
  // The purpose written is the one the register will record for the number.
  run.purpose = (code >= 100 ? code - 100 : code) != 0 ? 2 : 1;
  const std::string made = Pit8arXmlFileName(code);
  DeclFileExport file{code,        kRegisterKind, WorkingYear(), 0, automatic, made.c_str(), "PIT-8AR",
                      [&] { return Document(run); }};
  long row = 0;
  const int rc = WriteRegisteredDeclFile(file, &row);
  if (rc == 0 && row > 0) StoreRegisterRow(run, row);
  if (at >= 1) d4go(t, at);
  return rc;
}
