// The JPK_V7M / JPK_V7K file of a month and correction.
#include "modules/tax/jpkv7/jpkv7_export.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
#include "modules/tax/jpkv7/jpkv7_variants.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/jpk_v7_list.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgOfficesOpenError = 20014,  // "Błód otwarcia bazy danych urzędów skarbowych!"
  kMsgExportedTo = 20064,        // "Dane deklaracji %s wyeksportowane do pliku:"
  kMsgExportDone = 20080,        // "Eksport zakończony."
  kMsgFormCodeTag = 20188,       // KodFormularza with kodSystemowy and wersjaSchemy
  kMsgDeclFormCodeTag = 20191,   // KodFormularzaDekl with kodSystemowy, kodPodatku, rodzajZobowiazania, wersjaSchemy
  kMsgTaxpayerRole = 20198,      // rola="Podatnik"
};

constexpr int kRegisterMonthly = kExportJpkV7m, kRegisterQuarterly = kExportJpkV7k;

int Year() { return EnvCurrent()->workingYear; }
// The state of the VAT-7 list decides when there is one; otherwise the options do, where only kind
// 13 means monthly.
bool Quarterly() {
  Vat7ListState* s = CurrentVat7ListState();
  return s ? s->quarterly != 0 : TaxOptions.vatReturnsKind != 13;
}
Vat7ReturnRecord* Decl() { return &Vat7Returns(); }
DbfField* Payer(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string PayerText(const char* name) {
  DbfField* f = Payer(name);
  return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string();
}
// Reads one character of the status field: position 0 is the mark ExportJpkV7Xml sets, 1 is 'T'
// once the file is sent, and 2 is 'T' once its receipt is fetched. A missing or shorter field
// reads as a blank, that is, not set.
char Status(int position) {
  DbfField* f = Vat7Field(Decl(), B(2));
  return f && static_cast<int>(f4len(f)) > position ? f4ptr(f)[position] : ' ';
}
// RE1 wins, and EMA is used only when RE1 is blank. The check before the export and the Email
// element share this choice, so the address tested is the one written.
std::string Email() {
  std::string second = PayerText("RE1");
  return second.empty() ? PayerText("EMA") : second;
}

std::string Whole(double value) {
  double v = ROUND(value, 0);
  // Rounding -0.3 can leave a negative zero, which would print as -0; the assignment turns it into
  // plain 0.
  if (v == 0) v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}
// kNone stands for no box and counts as 0, so a single box and a sum of two go through the same
// call.
double Value(int16_t a, int16_t b) {
  return (a == kNone ? 0.0 : Vat7Amount(Decl(), a)) + (b == kNone ? 0.0 : Vat7Amount(Decl(), b));
}

// ---- the parts of the file ------------------------------------------------------------------

void WriteHeader(const JpkV7Variant* v, int quarterly, int month, int correction, const std::string& office) {
  XmlElement(1, kXmlOpenTag, "Naglowek");
  std::string system = PrintfQStr(quarterly ? "JPK_V7K (%i)" : "JPK_V7M (%i)", v->variant);
  std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), system.c_str(), v->schemaVersion);
  XmlString(2, formTag.c_str(), "JPK_VAT", 0);
  XmlString(2, "WariantFormularza", LongQStr(v->variant, 0), 0);
  XmlString(2, "DataWytworzeniaJPK", IsoTimestamp(), 0);
  XmlString(2, "NazwaSystemu", PrintfQStr("%s ver. %s", "QUILLANER WIN", "2025.00.01"), 0);
  XmlString(2, XmlAttrTag("CelZlozenia", "poz=\"P_7\""), correction == 0 ? "1" : "2", 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlString(2, "Rok", PrintfQStr("%04i", Year()), 0);
  XmlString(2, "Miesiac", PrintfQStr("%02i", month), 0);
  XmlElement(1, 0, "Naglowek");
}

void WriteSubject() {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgTaxpayerRole)));
  const bool person = Payer("FIZF") && f4char(Payer("FIZF")) == 'T';
  const char* kind = person ? "OsobaFizyczna" : "OsobaNiefizyczna";
  XmlElement(2, kXmlOpenTag, kind);
  if (person) {
    WritePersonIdXml(3, Payer("NIP"), Payer("IM1F"), Payer("NAZF"), Payer("DATF"));
  } else {
    XmlString(3, "NIP", Payer("NIP") ? NipDigits(Payer("NIP")) : "", 0);
    std::string name = PayerText("NA1");
    std::string second = PayerText("NA2");
    if (!second.empty()) name += (name.empty() ? "" : " ") + second;
    XmlString(3, "PelnaNazwa", name.c_str(), 0);
  }
  XmlString(3, "Email", Email().c_str(), 0);
  // The cut to 16 characters can fall just after a blank inside the number, hence the second trim.
  // An empty number leaves the element out.
  std::string phone = PayerText("TEL").substr(0, 16);
  while (!phone.empty() && phone.back() == ' ') phone.pop_back();
  if (!phone.empty()) XmlString(3, "Telefon", phone.c_str(), 0);
  XmlElement(2, 0, kind);
  XmlElement(1, 0, "Podmiot1");
}

// The rule of the box decides what is written. The nonzero tests look at the rounded amount, the
// form Whole prints, so 0.40 counts as zero; the refund and correction rules look at the unrounded
// sign.
void WriteBox(const JpkV7Variant* v, const JpkV7Box& box, int correction) {
  const double a = Value(box.a, box.a2), b = Value(box.b, box.b2);
  auto put = [](const char* tag, double value) { XmlString(4, tag, Whole(value).c_str(), 0); };
  switch (box.rule) {
    case kJbNonZero:
    case kJbP53FromBox:
      if (ROUND(a, 0) != 0) put(box.tag, a);
      break;
    case kJbAlways:
      put(box.tag, a);
      break;
    case kJbPair:
      // One nonzero half brings out both tags: 0 and 120 are written as 0 and 120.
      if (ROUND(a, 0) != 0 || ROUND(b, 0) != 0) put(box.tag, a), put(box.tag2, b);
      break;
    case kJbPairFirstAlways:
      put(box.tag, a);
      if (ROUND(b, 0) != 0) put(box.tag2, b);
      break;
    case kJbP53Computed: {
      double surplus = 0;
      // A positive O(40) leaves the surplus at 0 and the box out. Otherwise 500 in O(37), 300 in
      // O(39) and 200 in O(24), with the rest 0, give 600.
      if (!(Vat7Amount(Decl(), O(40)) > 0))
        surplus = ZerujMinusowe(Value(O(37), O(38)) + Value(O(39), O(41)) - Vat7Amount(Decl(), O(24)));
      if (ROUND(surplus, 0) != 0) put(box.tag, surplus);
      break;
    }
    case kJbRefund: {
      // What follows depends on a refund being claimed, so a zero or negative amount drops the
      // term and P_59 to P_61 as well.
      if (!(a > 0)) break;
      put(box.tag, a);
      // The term is held in an amount field, so it is rounded to a whole number before it serves
      // as an index: term 3 reads refundTerms[2]. Where the variant has null for a term, no tag is
      // written.
      const long term = std::lround(Vat7Amount(Decl(), K(2)));
      if (term >= 1 && term <= 6 && v->refundTerms[term - 1]) XmlString(4, v->refundTerms[term - 1], "1", 0);
      if (b > 0) {
        XmlString(4, "P_59", "1", 0);
        put("P_60", b);
        std::string account = Vat7Text(Decl(), I(17));
        if (!account.empty()) XmlString(4, "P_61", account.c_str(), 0);
      }
      break;
    }
    case kJbMark:
      if (Vat7Mark(Decl(), box.a) == 'T') XmlString(4, box.tag, "1", 0);
      break;
    case kJbCorrection:
      if (a < 0 || b < 0) put(box.tag, a), put(box.tag2, b);
      break;
  }
  (void)correction;
}

void WriteDeclaration(const JpkV7Variant* v, int quarterly, int month, int correction) {
  XmlElement(1, kXmlOpenTag, "Deklaracja");
  XmlElement(2, kXmlOpenTag, "Naglowek");
  // The declaration has its own edition number, separate from v->variant, which WriteHeader writes
  // for the whole file.
  const int edition = JpkV7DeclarationEdition(v, quarterly);
  std::string system = PrintfQStr(quarterly ? "VAT-7K (%i)" : "VAT-7 (%i)", edition);
  std::string tag = PrintfQStr(MSGID(kMsgDeclFormCodeTag), system.c_str(), "VAT", "Z", v->schemaVersion);
  XmlString(3, tag.c_str(), quarterly ? "VAT-7K" : "VAT-7", 0);
  XmlString(3, "WariantFormularzaDekl", LongQStr(edition, 0), 0);
  // Integer division does the grouping: months 1 to 3 give 1, month 4 gives 6 / 3 = 2 and month 12
  // gives 14 / 3 = 4.
  if (quarterly) XmlString(3, "Kwartal", LongQStr((month + 2) / 3, 0), 0);
  XmlElement(2, 0, "Naglowek");
  XmlElement(2, kXmlOpenTag, "PozycjeSzczegolowe");
  // Boxes come out in the order of the variant's table, so that table also fixes the element order
  // in the file.
  for (int i = 0; i < v->boxCount; ++i) WriteBox(v, v->boxes[i], correction);
  if (correction > 0 && Vat7Mark(Decl(), A(15)) == 'T') {
    std::string text;
    // The text of P_ORDZU is gathered from I(3) to I(7). Blank lines are skipped and the others
    // joined with one blank; if all are blank the element is left out.
    for (int i = 3; i <= 7; ++i) {
      std::string line = QuickStr(Vat7Text(Decl(), I(i)), -1, kQsTrimLeft | kQsTrimRight);
      if (line.empty()) continue;
      if (!text.empty()) text += ' ';
      text += line;
    }
    if (!text.empty()) XmlString(4, "P_ORDZU", text.c_str(), 0);
  }
  XmlElement(2, 0, "PozycjeSzczegolowe");
  XmlString(2, "Pouczenia", "1", 0);
  XmlElement(1, 0, "Deklaracja");
}

// The rows of the type of the month and correction in record order.
template <typename Each>
void ForRows(char type, int month, int correction, Each each) {
  DbfTable* t = JpkRows();
  // The tag keeps type, month and correction together, so one seek finds the first row and the
  // walk stops at the first row that differs. The callback must leave the table on the same row
  // and tag, since d4skip goes on from there. The tag stays selected afterwards; ExportJpkV7Xml
  // puts the old one back through restore.
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagTypeMonth]);
  for (int rc = d4seek_n(t, JpkTypeKey(type, month, correction), 5); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (JpkRowMark(jpkf::TYE) != type || f4int(JpkRowField(jpkf::MIE)) != month ||
        f4int(JpkRowField(jpkf::KOR)) != correction)
      break;
    if (!d4deleted(t)) each();
  }
}

struct RegisterTotals {
  long salesRows = 0, purchaseRows = 0;
  double outputTax = 0, inputTax = 0;
};

void WriteRegister(const JpkV7Variant* v, int month, int correction, RegisterTotals* totals) {
  XmlElement(1, kXmlOpenTag, "Ewidencja");
  long n = 0;
  double output = 0;
  auto sale = [&](bool both) {
    WriteSalesRowXml(v, ++n, 0);
    // A result of 2 moves the number on by two more, so row 5 is then followed by row 8. n is also
    // the row count written in SprzedazCtrl, so numbering and count stay together.
    if (correction > 0 && CompareWithPreviousCorrectionRow(v, n, 1, 1) == 2) n += 2;
    // A plain sales row of type FP is written and counted but adds no tax, while a both row adds
    // its tax whatever its document type. K(35) and K(36) reduce the sum.
    if (both || JpkRowText(jpkf::TYD) != std::string("FP"))
      output += JpkRowAmount(jpkf::K(16)) + JpkRowAmount(jpkf::K(18)) + JpkRowAmount(jpkf::K(20)) + JpkRowAmount(jpkf::K(24)) +
                JpkRowAmount(jpkf::K(26)) + JpkRowAmount(jpkf::K(28)) + JpkRowAmount(jpkf::K(30)) + JpkRowAmount(jpkf::K(32)) +
                JpkRowAmount(jpkf::K(33)) + JpkRowAmount(jpkf::K(34)) - JpkRowAmount(jpkf::K(35)) - JpkRowAmount(jpkf::K(36));
  };
  ForRows(kJpkSalesRow, month, correction, [&] { sale(false); });
  ForRows(kJpkBothRow, month, correction, [&] { sale(true); });
  XmlElement(2, kXmlOpenTag, "SprzedazCtrl");
  XmlString(3, "LiczbaWierszySprzedazy", LongQStr(n, 0), 0);
  // A rounded sum equal to 0 is replaced by 0.0, so a tiny negative remainder is not printed as
  // -0.00.
  XmlString(3, "PodatekNalezny", PrintfQStr("%.2f", ROUND(output, 2) == 0 ? 0.0 : ROUND(output, 2)), 0);
  XmlElement(2, 0, "SprzedazCtrl");
  totals->salesRows = n;
  totals->outputTax = ROUND(output, 2);

  n = 0;
  double input = 0;
  auto purchase = [&](bool both) {
    // A both row marked kJpkProcTtWnt is left out of the purchase part: it takes no number and
    // adds no input tax, although the sales part has written it.
    if (!both || JpkRowMarkAt(jpkf::PRO, kJpkProcTtWnt) != 'T') {
      WritePurchaseRowXml(v, ++n, 0);
      input += JpkRowAmount(jpkf::K(41)) + JpkRowAmount(jpkf::K(43)) + JpkRowAmount(jpkf::K(44)) + JpkRowAmount(jpkf::K(45)) +
               JpkRowAmount(jpkf::K(46)) + JpkRowAmount(jpkf::K(47));
    }
    if (correction > 0 && CompareWithPreviousCorrectionRow(v, n, 1, 0) == 2) n += 2;
  };
  ForRows(kJpkPurchaseRow, month, correction, [&] { purchase(false); });
  ForRows(kJpkBothRow, month, correction, [&] { purchase(true); });
  XmlElement(2, kXmlOpenTag, "ZakupCtrl");
  XmlString(3, "LiczbaWierszyZakupow", LongQStr(n, 0), 0);
  XmlString(3, "PodatekNaliczony", PrintfQStr("%.2f", ROUND(input, 2) == 0 ? 0.0 : ROUND(input, 2)), 0);
  XmlElement(2, 0, "ZakupCtrl");
  XmlElement(1, 0, "Ewidencja");
  totals->purchaseRows = n;
  totals->inputTax = ROUND(input, 2);
}

// Variant 2 takes the base-correction mark only with the date its sign asks
// for (TerminPlatnosci for a decrease, DataZaplaty for an increase); the
// document number of the first sales row without it, else "".
std::string RowWithoutCorrectionDate(const JpkV7Variant* v, int month, int correction) {
  std::string missing;
  if (!v->correctionDates) return missing;
  ForRows(kJpkSalesRow, month, correction, [&] {
    // ForRows has no early stop, so once a row is found the rest are passed over.
    if (!missing.empty()) return;
    if (JpkRowMarkAt(jpkf::PRO, kJpkProcBaseCorrection) != 'T' && JpkRowMark(jpkf::KON) != 'T') return;
    const double knr = JpkRowAmount(jpkf::KNR);
    const bool due = !FieldIsEmpty(JpkRowField(jpkf::RD1)), paid = !FieldIsEmpty(JpkRowField(jpkf::RD2));
    // A KNR of -23.00 needs RD1, 23.00 needs RD2, and 0 is content with either date.
    const bool ok = knr < 0 ? due : knr > 0 ? paid : (due || paid);
    if (!ok) {
      missing = JpkRowText(jpkf::NRD);
      // The caller takes an empty text to mean that no row was found, so a row with no document
      // number still needs some text.
      if (missing.empty()) missing = "BRAK";
    }
  });
  return missing;
}

// Which parts a correction carries (steps of the comparison); false when
// the user ended the export.
bool CorrectionParts(int month, int correction, bool* declaration, bool* registerPart) {
  // previous starts as the correction just before, and the declaration comparison gets its address
  // and may change it. That comparison therefore runs first, and the register is compared with the
  // number it leaves, unless it has already reported a register change.
  int registerChanged = 0, previous = correction - 1;
  int declarationChanged = 0;
  if (*declaration) declarationChanged = DeclarationChangedSincePreviousCorrection(&registerChanged, &previous);
  if (!registerChanged) registerChanged = RegisterChangedSincePreviousCorrection(month, correction, previous);
  MessageWindow(kMwInfo | kMwTitle, "Wyniki sprawdzenia zmian w korekcie."_cp,
                PrintfQStr("Eksport deklaracji %s", declarationChanged ? "TAK" : "NIE"),
                PrintfQStr("Eksport ewidencji  %s", registerChanged ? "TAK" : "NIE"), nullptr);
  *declaration = declarationChanged != 0;
  *registerPart = registerChanged != 0;
  if (!declarationChanged && !registerChanged) {
    // Esc ends the export. Any other answer exports the register alone, since *declaration has
    // already been set to false.
    if (MessageWindow(kMwQuestion | kMwYesEsc, "Nie stwierdzono zmian pomiędzy korektą a złożeniem!"_cp,
                      "Czy na pewno chcesz kontynuować eksport?"_cp, nullptr) == kKeyEsc)
      return false;
    *registerPart = true;
  } else if (declarationChanged && !registerChanged) {
    // Here Esc does not end the export; it only leaves the register out, and the declaration still
    // goes.
    if (MessageWindow(kMwQuestion | kMwYesEsc, "Zmieniła się deklaracja."_cp, "Nie stwierdzono zmian w ewidencji."_cp,
                      "Czy ewidencję dołączyć do eksportu?"_cp, nullptr) != kKeyEsc)
      *registerPart = true;
  }
  return true;
}

}  // namespace

// For 2024, month 3, correction 1, monthly, and a name part ABC the result is
// JPK_V7M_2024-03_01_ABC.XML, or with option 'N' JPK_V7M 2024-03(01) ABC.XML. The name part is cut
// to 32 or 37 characters.
const char* JpkV7FileName(int year, int month, int correction, int quarterly) {
  const char letter = quarterly ? 'K' : 'M';
  std::string name = TaxpayerFileNamePart();
  if (MainOptions.formatJpkFileNames != 'N') {
    std::string safe = name;
    // SafeFileName gets a bare character pointer, so the text is given a terminating zero of its
    // own. The assignment from c_str() then drops it, along with anything after an earlier zero.
    safe.push_back('\0');
    SafeFileName(safe.data());
    safe = safe.c_str();
    return PrintfQStr("JPK_V7%c_%i-%02i_%02i_%s.XML", letter, year, month, correction, safe.substr(0, 32).c_str());
  }
  return PrintfQStr("JPK_V7%c %i-%02i(%02i) %s.XML", letter, year, month, correction, name.substr(0, 37).c_str());
}

// The checks run before the file is opened, and the declaration row is changed only once the file
// is complete and registered, so a failure on the way leaves its mark as it was. quiet suppresses
// the question about a sent file and the closing message, but not the warnings or the other
// questions.
int ExportJpkV7Xml(int month, int correction, int declarationPart, int defaultName, int quiet) {
  Vat7ReturnRecord* r = Decl();
  DbfTable* returns = r->table;
  DbfTable* rows = JpkRows();
  if (!returns || !rows || !TaxpayerBinding.table) return kJpkV7ExportFailed;
  const int year = Year();
  const JpkV7Variant* v = FindJpkV7Variant(year);
  const int quarterly = Quarterly() ? 1 : 0;
  const int registerKind = quarterly ? kRegisterQuarterly : kRegisterMonthly;
  char first[9] = {}, last[9] = {};  // set_data_str writes the eight digits alone
  // For February 2024 the pair is 20240201 and 20240229; both go to the e-filing register with the
  // file.
  set_data_str(year, month, 1, first);
  set_data_str(year, month, DaysOfMonth(year, month), last);

  // 2: a file with its receipt is never exported again; a sent file is not
  // written over (its reference number fetches the receipt): a correction
  // takes its place.
  const int state = JpkExportState(registerKind, year, month, correction, nullptr, nullptr);
  // Sending is looked up in two places, the declaration's status and the e-filing register, and
  // either one is enough to stop. Once the receipt is there, no correction is offered.
  if (Status(2) == 'T' || state == 3) {
    MessageWindow(kMwWarning, "Plik JPK został już wysłany do M.F. i pobrano UPO!"_cp,
                  "Nie można eksportować ponownie."_cp, nullptr);
    return kJpkV7ExportFailed;
  }
  if (Status(1) == 'T' || state == 2) {
    // Quiet mode asks nothing and fails. Otherwise the user's wish for a correction only goes back
    // to the caller; none is added here.
    if (quiet) return kJpkV7ExportFailed;
    return MessageWindow(kMwQuestion | kMwYesEsc, "Plik JPK został już wysłany do M.F.!"_cp,
                         "Wysłanego pliku nie można zastąpić nowym."_cp, "Czy dopisać korektę?"_cp,
                         nullptr) == kKeyEsc
               ? kJpkV7ExportFailed
               : kJpkV7CorrectionWanted;
  }
  // 3: the e-mail the gateway needs.
  if (Email().empty()) {
    MessageWindow(kMwWarning, "Niewypełniony adres e-mail podatnika!"_cp,
                  "To spowoduje błąd podczas wysyłania pliku JPK."_cp,
                  "Popraw w danych firmy i ponownie uruchom eksport."_cp, nullptr);
    return kJpkV7ExportFailed;
  }
  // The identification the schema requires: without it the file would be
  // refused by the gateway.
  if (!CheckTaxpayerIdData(Payer("FIZF") && f4char(Payer("FIZF")) == 'T')) return kJpkV7ExportFailed;
  // 4: what is kept for the end.
  const int32_t declarationRecord = d4recno(returns);
  DbfTag* rowsTag = d4tag_selected(rows);
  // From here on the tag and the record may move, so each later way out has to call this.
  auto restore = [&] {
    d4tag_select(rows, rowsTag);
    d4go(returns, declarationRecord);
  };
  d4tag_select(rows, JpkVatReturnsBinding.tags[kJpkTagTypeMonth]);
  if (!JpkVatRowsExist(month, correction) &&
      MessageWindow(kMwQuestion | kMwYesEsc, "Brak danych w ewidencji VAT!"_cp, "Czy chcesz kontynuować eksport?"_cp,
                    nullptr) == kKeyEsc) {
    restore();
    return kJpkV7ExportFailed;
  }
  // 5: the parts.
  bool declaration = declarationPart != 0, registerPart = true;
  // A first filing skips the comparison and carries the register in any case; for a correction
  // both flags may change here.
  if (correction > 0 && !CorrectionParts(month, correction, &declaration, &registerPart)) {
    restore();
    return kJpkV7ExportFailed;
  }
  const std::string missingDate = registerPart ? RowWithoutCorrectionDate(v, month, correction) : std::string();
  if (!missingDate.empty()) {
    MessageWindow(kMwWarning, "Korekta podstawy opodatkowania bez terminu płatności lub daty zapłaty!"_cp,
                  PrintfQStr("Dokument: %s", missingDate.c_str()),
                  "Uzupełnij daty w korekcie za złe długi i ponownie uruchom eksport."_cp, nullptr);
    restore();
    return kJpkV7ExportFailed;
  }
  // 6: the tax office.
  const bool officesOpen = TaxOfficesBinding.table != nullptr;
  if (!officesOpen && OpenTaxOfficesTable(0) != 0) {
    Uwaga(MSGID(kMsgOfficesOpenError));
    restore();
    return kJpkV7ExportFailed;
  }
  // Closes the table only if this export opened it, so a table the caller already had open stays
  // open.
  auto closeOffices = [&] {
    if (!officesOpen && TaxOfficesBinding.table) {
      d4close(TaxOfficesBinding.table);
      TaxOfficesBinding.table = nullptr;
    }
  };
  XmlPrefixMode = 1;
  const std::string office = TaxOfficeCode(PayerText("TLX").c_str(), Payer("UNAV"));
  // The header needs the office code, so the export stops here, before a file is named or created.
  if (office.empty()) {
    closeOffices();
    restore();
    return kJpkV7ExportFailed;
  }
  // 7: the file name.
  char path[256];
  if (defaultName) {
    std::snprintf(path, sizeof path, "%s", JpkV7FileName(year, month, correction, quarterly));
    ConvXmlExportName(path);
  } else if (GetFileOutputName(path, 80, JpkV7FileName(year, month, correction, quarterly), 1) != 0) {
    closeOffices();
    restore();
    return kJpkV7ExportFailed;
  }
  // 8-9: the file, written whole before anything registers it.
  int rc = kJpkV7ExportFailed;
  {
    // The inner block limits the life of wait, so its destructor runs before the messages that
    // follow the block.
    WaitMessage wait(correction > 0 ? "To może potrwać."_cp : nullptr, nullptr, true, false);
    if (XmlOpenWhole(path)) {
      std::string root = RcQStr(JpkV7RootMessage(v, quarterly));
      XmlElement(0, kXmlOpenTag, root.c_str());
      WriteHeader(v, quarterly, month, correction, office);
      WriteSubject();
      if (declaration) WriteDeclaration(v, quarterly, month, correction);
      RegisterTotals totals;
      if (registerPart) WriteRegister(v, month, correction, &totals);
      XmlElement(0, 0, root.c_str());
      // Success counts only once the close returns 0; otherwise rc stays failed and nothing is
      // registered or marked.
      if (XmlCloseWhole(path, 1) == 0) rc = kJpkV7ExportDone;
    } else {
      Alarm("Błąd otwarcia pliku XML!."_cp);
    }
  }
  closeOffices();
  if (rc != kJpkV7ExportDone) {
    restore();
    return rc;
  }
  // The complete file is entered in the e-filing register, and the
  // declaration row marked exported.
  d4go(returns, declarationRecord);
  // Registration comes first because the number it returns is stored in the declaration below.
  const long registerRow = RegisterJpkExport(registerKind, year, month, correction, path, first, last, nullptr);
  if (registerRow <= 0) {
    // The register told the user why it took no row (another station held
    // it, or its row of this file was sent): the declaration keeps its mark
    // as it was and no message says the export was done.
    restore();
    return kJpkV7ExportFailed;
  }
  f4assign_long(Vat7Field(r, M(1)), registerRow);
  if (DbfField* status = Vat7Field(r, B(2))) {
    char* b = f4assign_ptr(status);
    // A monthly file is marked 'T'; a quarterly one gets 'D' when it carries the declaration and
    // 'E' when it has the register alone.
    b[0] = !quarterly ? 'T' : declaration ? 'D' : 'E';
    // Clears the sent mark that Status(1) reads, since the new file has not been sent.
    if (f4len(status) > 1) b[1] = ' ';
  }
  d4write(returns, declarationRecord);
  d4flush(returns);
  // 10: the closing message.
  if (!quiet) {
    if (defaultName)
      MessageWindow(kMwInfo, PrintfQStr(MSGID(kMsgExportedTo), "JPK VAT"), path, nullptr);
    else
      Informacja(MSGID(kMsgExportDone));
  }
  restore();
  // The list is refreshed only after restore has brought the returns table back to this record.
  if (!quiet && CurrentBrowse()) browse_call(0, declarationRecord);
  return kJpkV7ExportDone;
}
