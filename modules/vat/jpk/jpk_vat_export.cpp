// The JPK_VAT (3) export of the VAT registers.
//
// The registers of the period become rows of the rows table beside the
// file (sales documents of both registers, purchase documents, bad-debt
// corrections and the rows that only the VAT return knows); the file is
// then written from the rows table, whole, and registered.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/jpk/jpk_period.h"
#include "common/jpk/jpk_values.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/purchase_vat_sums.h"
#include "common/vat/sales_vat_sums.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/jpk/jpk_fields.h"
#include "modules/vat/jpk/jpk_rows.h"
#include "modules/vat/jpk/jpk_scan.h"
#include "modules/vat/registers/vat_menu.h"

namespace {

enum : unsigned {
  kMsgRootJpkVat = 227,     // the opening JPK tag of JPK_VAT (3)
  kMsgRowWriteError = 223,  // "Błąd zapisu do pomocniczej bazy JPK!"
  kMsgFormCodeTag = 20188,  // KodFormularza with kodSystemowy and wersjaSchemy
  kMsgExportDone = 20080,   // "Eksport zakończony."
};
// The first year whose positions go through the sums family.
constexpr int kSums2024 = 2024;
// The VAT-return kind of a monthly taxpayer.
constexpr int kMonthlyReturns = 1;

// The return rows are looked up by month number alone and month ends are built from this year, so
// the period of the export is taken to lie within the working year.
int Year() { return EnvCurrent()->workingYear; }
// The VAT returns of the working year while the export runs.
VatReturnRecord* g_returns = nullptr;
// Null outside the span in which JpkVatRegisterExport has g_returns set, so ReturnRows tests the
// result before use.
DbfTable* VatReturnsTable() { return g_returns ? g_returns->table : nullptr; }
// Null for a table that is not open, which is why fields such as DZK, DAM and NIP are tested
// before they are read directly.
DbfField* Field(const TableBinding& b, const char* name) { return b.table ? BoundField(&b, name) : nullptr; }

// The last day of a month of the working year, CCYYMMDD.
std::string MonthEnd(int month) {
  // Eight digits and the terminator. DaysOfMonth gets the year for the sake of leap years: month 2
  // of 2024 gives "20240229".
  char d[9] = {};
  set_data_str(Year(), month, DaysOfMonth(Year(), month), d);
  return std::string(d, 8);
}

// One object serves one run. The steps talk through its members: Period settles the dates,
// ReturnRows sets the share that ScanPurchases applies, the scans raise the two counts while they
// append rows, and WriteFile uses the counts to decide which parts to write. The steps therefore
// depend on the order in which Run calls them. A nonzero result of a step ends the run.
class VatExport {
 public:
  explicit VatExport(JpkExportContext* c) : c_(c) {}
  // 0 when the file was written and registered; else the run ends.
  int Run();

 private:
  // Settles the dates and the month in the context. -1 when the dialog did not return 0, and then
  // nothing has been created yet.
  int Period();
  int ReturnRows();
  // Appends the row being filled. On failure it shows the error itself, so callers just pass -1
  // on.
  int AppendOrFail();
  int ScanSales(int reg);
  int ScanPurchases();
  int ScanBadDebts();
  int WriteFile(const char* path, const std::string& office);
  void WriteSalesPart(double* tax, long* rows);
  void WritePurchasePart(double* tax, long* rows);

  JpkExportContext* c_;
  // Read when the object is constructed, so the tax parameters must be loaded before that. It
  // decides whether period numbers mean months or quarters.
  int kind_ = TaxOptions.vatDeclarationType;
  // The result of CheckAlreadyExported. It goes into the file name, the CelZlozenia element and
  // the export register, so the three agree.
  int number_ = 0;
  // A purchase row of type 'X' counts in both. WriteFile replaces the two with the numbers of rows
  // really written, and those are what the closing message shows.
  long sales_ = 0, purchases_ = 0;  // S and Z of the scans
  // The share as a fraction, 0.85 for 85 %. It stays 0 when ReturnRows finds no return record for
  // the last month.
  double share_ = 0;
  // Not owned: it points to a local of Run and is null until the scans begin, so code that also
  // runs earlier must test it.
  JpkScanWindow* window_ = nullptr;
};

int VatExport::Period() {
  JpkDefaultPeriod(c_);
  if (JpkVatExportDialog(c_) != 0) return -1;
  // Runs after the dialog so that it sees the dates the user accepted. Run reads the month and the
  // dates from the context after this.
  JpkSettleMonth(c_);
  return 0;
}

int VatExport::AppendOrFail() {
  if (AppendJpkRow() == 0) return 0;
  // The rows of ReturnRows are appended before the scan window exists, hence the test. The window
  // is taken down first so that the error box does not share the screen with it.
  if (window_) window_->Hide();
  MessageWindow(kMwError, MSGID(kMsgRowWriteError), nullptr);
  return -1;
}

// The share of taxed sales and the rows of the VAT returns of the period.
// The share is that of the return of the period's last month; every return
// period of the range gives its own rows: the sales row of the inventory
// tax and the cash-register refund from each return period the range
// touches, the purchase row of the further deductions from each one whose
// last month lies in the range (a quarter's only in its last month).
int VatExport::ReturnRows() {
  DbfTable* t = VatReturnsTable();
  // Without the returns the export goes on: no rows are added here and the share stays 0.
  if (!t) return 0;
  const bool monthly = kind_ == kMonthlyReturns;
  const int firstMonth = date4month(c_->dateFrom), lastMonth = date4month(c_->dateTo);
  // Months map to quarters by integer division: month 3 gives (3 + 2) / 3 = 1, month 4 gives 6 / 3
  // = 2. The reverse gives the closing month, so quarter 2 ends in month 6.
  auto periodOf = [monthly](int month) { return monthly ? month : (month + 2) / 3; };
  auto lastMonthOf = [monthly](int period) { return monthly ? period : period * 3; };
  auto field = [t](const char* name) { return d4field(t, name); };

  const int j = periodOf(lastMonth);
  // The record number in the returns table is the period number, so record j is the return of
  // month or quarter j. The range is checked before d4go because the table may hold fewer records.
  if (j >= 1 && j <= d4reccount(t) && d4go(t, j) == 0) {
    const double l01 = field("L01") ? f4double(field("L01")) : 0;
    if (l01 > 0) {
      // Asked of a quarterly taxpayer whose period ends in January or February, when the first
      // quarter is not over yet. ESC ends the export so that the share can be put right first.
      if (!monthly && (lastMonth == 1 || lastMonth == 2)) {
        const int key = MessageWindow(
            kMwWarning | kMwYesEsc,
            PrintfQStr("Z deklaracji VAT wynika, że udział sprzedaży opodatkowanej wynosi %3.0f %%."_cp, l01),
            "UWAGA! Jeśli ten udział nie jest prawidłowy:"_cp, " - naciśnij ESC                              ."_cp,
            " - uruchom obliczenie deklaracji za I kwartał."_cp, " - wpisz prawidłową wartość udziału          ."_cp,
            "Czy udział jest prawidłowy ?"_cp, nullptr);
        if (key == kKeyEsc) return -1;
      }
      // L01 is a percentage: 85 becomes 0.85.
      share_ = l01 * 0.01;
    } else {
      // A share of 0 has to be confirmed, because ScanPurchases then takes the mixed purchases off
      // in full. share_ keeps its initial 0.
      const int key = MessageWindow(kMwQuestion | kMwYesEsc,
                                    "Z deklaracji VAT wynika, że udział sprzedaży opodatkowanej wynosi 0 % !"_cp,
                                    "Czy ten udział jest prawidłowy ?"_cp, nullptr);
      if (key == kKeyEsc) return -1;
    }
  }

  const JpkRowFields& r = JpkRows();
  // The texts common to both kinds of row. They stand for a return, not for a document with a
  // party, so name, address and number get fixed words.
  auto texts = [&r](const std::string& date) {
    for (DbfField* f : {r.nip, r.adr, r.nrd}) SetJpkText(f, "brak");
    SetJpkText(r.nab, "Deklaracja VAT");
    SetJpkDate(r.dwy, date.c_str());
  };
  // For a quarterly taxpayer and a range of February to April, p runs over 1 and 2. Quarter 1
  // closes in March, inside the range, and can give both rows. Quarter 2 closes in June, outside
  // it, and can give the sales row alone.
  for (int p = periodOf(firstMonth); p <= j; ++p) {
    if (p < 1 || p > d4reccount(t) || d4go(t, p) != 0) continue;
    const int last = lastMonthOf(p);
    // The date is held inside the export period: in a range ending in April, quarter 2 gets 30
    // April and not 30 June.
    const std::string date = MonthEnd(last < lastMonth ? last : lastMonth);
    const double o21 = field("O21") ? f4double(field("O21")) : 0, o70 = field("O70") ? f4double(field("O70")) : 0;
    const double o35 = field("O35") ? f4double(field("O35")) : 0, o36 = field("O36") ? f4double(field("O36")) : 0;
    if (o21 != 0 || o70 != 0) {
      StartJpkRow();
      SetJpkText(r.typ, "S");
      texts(date);
      SetJpkAmount(r.k[36], o21);
      SetJpkAmount(r.k[37], o70);
      if (AppendOrFail() != 0) return -1;
      ++sales_;
    }
    // The closing month must lie in the range, so that exports of single months within one quarter
    // do not repeat the same deduction.
    if ((o35 != 0 || o36 != 0) && last >= firstMonth && last <= lastMonth) {
      StartJpkRow();
      SetJpkText(r.typ, "Z");
      texts(date);
      SetJpkDate(r.daw, date.c_str());
      SetJpkAmount(r.k[46], o35);
      SetJpkAmount(r.k[47], o36);
      if (AppendOrFail() != 0) return -1;
      ++purchases_;
    }
  }
  return 0;
}

// Register 1 (main handle) or the auxiliary register (second handle).
int VatExport::ScanSales(int reg) {
  using namespace jpkdoc;
  // A register that is not open, is empty or lacks its second tag counts as having no documents,
  // and the run goes on.
  const TableBinding& docs = JpkSalesDocs(reg);
  DbfTable* t = docs.table;
  if (!t || d4reccount(t) <= 0 || !docs.tags[1]) return 0;
  const int year = Year();
  if (reg == 1) {
    window_->Centre(1, "Analiza ewidencji sprzedaży."_cp);
    window_->Text(2, 1, "Ilość dokumentów ="_cp);
  }
  auto D = [reg](jpkdoc::Field f) { return JpkDocField(reg, f); };
  d4tag_select(t, docs.tags[1]);
  // The whole register is walked and the date tested document by document; there is no seek to the
  // start of the period.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = JpkInt(D(TYV)), akt = JpkInt(D(AKT)), tym = JpkInt(D(TYM));
    const char sdr = JpkChar(D(SDR));
    if (!JpkInPeriod(D(DAV), c_)) continue;
    if (reg == 1) {
      // The two registers are filtered to complement each other. A document of kind 3 with TYM 9
      // is passed over here, while before 2024 it is taken from register 2 unless its SDR is '3'.
      // A change to one filter should be checked against the other, or a document may be reported
      // twice or not at all.
      if (kind == 6 || kind == 9 || JpkChar(D(STM)) == '4') continue;
      if ((kind == 1 || kind == 7) && (akt == 3 || (akt == 1 && sdr == '3'))) continue;
      if (kind == 3 && tym == 9) continue;
    } else if (year >= kSums2024) {
      if (!(kind == 10 || kind == 11 || (kind == 3 && (tym == 10 || tym == 11)))) continue;
    } else if (!((kind == 9 && sdr != '3') || (kind == 3 && tym == 9 && sdr != '3'))) {
      continue;
    }
    ++sales_;
    window_->Count(2, 19, sales_);
    // The sums live in the context and the position calls add to them, so without this the amounts
    // of the previous document would run into the next one.
    ClearJpkDocumentSums(c_);
    const int32_t at = d4recno(t);
    ForDocumentPositions(JpkSalesItems(reg), static_cast<long>(JpkNum(D(REC))), [&] {
      if (reg == 1) {
        // The year picks the family of summing functions, and register 2 makes the same choice.
        // Both families fill the same sums structure, so the row builder needs no such branch.
        if (year >= kSums2024)
          AddSalesItemToVatSums(&c_->sums, 1, 0, 1.0);
        else
          AddSalesItemToDeclSums(&c_->sums, 0, 1, 0, 1.0);
      } else if (year >= kSums2024) {
        AddSecondSalesItemToVatSums(&c_->sums);
      } else {
        AddSecondSalesItemToDeclSums(&c_->sums, 0);
      }
    });
    // The row builder reads the current document and the loop skips on from it, so the document is
    // made current again if summing its positions moved the table.
    if (d4recno(t) != at) d4go(t, at);
    const int result = BuildJpkSalesRow(c_, reg, 0);
    // Both a missing text and a failed append end the whole run, and JpkSalesRowOutcome shows the
    // message for either. The window is hidden before that message appears.
    if (result != 0) {
      window_->Hide();
      return JpkSalesRowOutcome(result, reg, f4ptr(D(DAW)));
    }
  }
  return 0;
}

int VatExport::ScanPurchases() {
  const TableBinding& docs = PurchasesBinding;
  DbfTable* t = docs.table;
  if (!t || d4reccount(t) <= 0 || !docs.tags[1]) return 0;
  const int year = Year();
  window_->Centre(1, "Analiza ewidencji zakupów."_cp);
  auto F = [&docs](const char* n) { return Field(docs, n); };
  DbfField *tyv = F("TYV"), *dav = F("DAV"), *rec = F("REC"), *na1 = F("NA1"), *na2 = F("NA2"), *nrv = F("NRV"),
           *dzk = F("DZK"), *dam = F("DAM"), *nip = F("NIP");
  // A reference, not a copy: it shows the sums of whichever document was added up last.
  const VatDeclSums& s = c_->sums;
  const JpkRowFields& r = JpkRows();
  d4tag_select(t, docs.tags[1]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = JpkInt(tyv);
    if (!JpkInPeriod(dav, c_) || kind == 2 || kind == 4) continue;
    ClearJpkDocumentSums(c_);
    const int32_t at = d4recno(t);
    ForDocumentPositions(PurchaseItemsBinding, static_cast<long>(JpkNum(rec)), [&] {
      if (year >= kSums2024)
        AddPurchaseItemToVatSums(&c_->sums, 1.0, 0);
      else
        AddPurchaseItemToVatSumsByKind(&c_->sums, 1.0);
    });
    if (d4recno(t) != at) d4go(t, at);
    const double fixedMixedVat = s.investMixedVat + s.investCostsMixedVat + s.realEstateMixedVat;
    const double otherMixedVat = s.otherForMixedVat + s.other20MixedVat + s.other75MixedVat;
    // A document with none of these amounts gives no row. The values are tested one by one rather
    // than added, so that a net of 100 and a VAT of -100 cannot cancel out and drop the document.
    const double checked[] = {s.wntNet,          s.wntVat,           s.import33aNet,         s.import33aVat,
                              s.importServicesNet, s.importServicesVat, s.buyerSettledPurchNet, s.buyerSettledPurchVat,
                              s.import28bNet,    s.import28bVat,     s.investForTaxedNet,    s.investForMixedNet,
                              s.investForTaxedVat, fixedMixedVat,    s.otherForTaxedNet,     s.otherForMixedNet,
                              s.otherForTaxedVat, s.otherForMixedVat};
    bool any = false;
    for (double v : checked) any = any || v != 0;
    if (!any) continue;
    ++purchases_;
    window_->Count(2, 19, purchases_);
    // Amounts that belong on the sales side as well. If one of them is not zero the row gets type
    // 'X', which both WriteSalesPart and WritePurchasePart pick up, so one table row appears in
    // both parts of the file.
    const double outputSide[] = {s.wntNet,       s.wntVat,       s.import33aNet, s.import33aVat, s.importServicesNet,
                                 s.importServicesVat, s.import28bNet, s.import28bVat, s.buyerPaysNet, s.buyerPaysVat,
                                 s.buyerSettledPurchNet, s.buyerSettledPurchVat, s.wntTransportVat};
    bool both = false;
    for (double v : outputSide) both = both || v != 0;
    // The sales count must include these rows: WriteFile skips the sales part when the count is 0,
    // even if the table holds 'X' rows.
    if (both) ++sales_;

    // The texts, in the order they are checked.
    const std::string name = JpkJoinedName(na1, na2);
    const std::string address = JpkPartyAddress(F("KRA"), F("KOP"), F("MIA"), F("ULI"));
    const std::string number = JpkText(nrv);
    // The first missing text in this order is the one reported, and the run stops there, so a
    // document with several gaps is reported one gap at a time.
    const char* empty = nullptr;
    if (name.empty()) empty = "nazwa dostawcy";
    else if (address.empty()) empty = "adres dostawcy";
    else if (number.empty()) empty = "numer dokumentu";
    else if (!dzk || BufferIsEmpty(f4ptr(dzk), 8)) empty = "data otrzymania";
    else if (BufferIsEmpty(f4ptr(dav), 8)) empty = "data rozliczenia VAT";
    if (empty) {
      window_->Hide();
      JpkDataErrorBox(empty, "Dokument zakupu nr %s z %s."_cp, number.c_str(), dzk ? f4ptr(dzk) : "        ");
      return -1;
    }

    StartJpkRow();
    SetJpkText(r.typ, both ? "X" : "Z");
    f4assign_long(r.rec, static_cast<long>(JpkNum(rec)));
    f4assign_int(r.tdo, kind);
    SetJpkText(r.nab, name.c_str());
    SetJpkText(r.adr, address.c_str());
    const std::string digits = nip ? NipDigits(nip) : "";
    SetJpkText(r.nip, digits.empty() ? "brak" : digits.c_str());
    SetJpkText(r.nrd, number.c_str());
    SetJpkDate(r.daw, f4ptr(dzk));
    if (dam) SetJpkDate(r.dwy, f4ptr(dam));
    SetJpkDate(r.dav, f4ptr(dav));
    // Stores the rounded amount and returns what the field now holds, so the totals below add the
    // figures that the file will show. Two amounts of 10.004 are stored as 10.00 each and total
    // 20.00, where the unrounded sum would give 20.01.
    auto put = [](DbfField* f, double v) {
      SetJpkAmount(f, ROUND(v, 2));
      return f ? f4double(f) : 0.0;
    };
    const double k24 = put(r.k[24], s.wntVat), k26 = put(r.k[26], s.import33aVat),
                 k28 = put(r.k[28], s.importServicesVat), k30 = put(r.k[30], s.import28bVat),
                 k33 = put(r.k[33], s.buyerPaysVat), k35 = put(r.k[35], s.buyerSettledPurchVat),
                 k38 = put(r.k[38], s.wntTransportVat), k39 = put(r.k[39], s.wntFuelVat);
    put(r.k[23], s.wntNet);
    put(r.k[25], s.import33aNet);
    put(r.k[27], s.importServicesNet);
    put(r.k[29], s.import28bNet);
    put(r.k[32], s.buyerPaysNet);
    put(r.k[34], s.buyerSettledPurchNet);
    SetJpkAmount(r.k[36], 0);
    SetJpkAmount(r.k[37], 0);
    // K_38 and K_39 reduce the output tax. WriteSalesPart gives them the same sign, so the row
    // total and the control total stay in step.
    SetJpkAmount(r.vna, k24 + k26 + k28 + k30 + k33 + k35 - (k38 + k39));
    // The part of the mixed purchases that may not be deducted. With a share of 0.8, taxed
    // purchases of 1000 and mixed ones of 500 give 1000 - 0.2 * 500 = 900; with a share of 1
    // nothing is taken off.
    const double outside = 1 - share_;
    const double k42 = put(r.k[42], s.investForTaxedNet - outside * s.investForMixedNet);
    const double k43 = put(r.k[43], s.investForTaxedVat - outside * fixedMixedVat);
    const double k44 = put(r.k[44], s.otherForTaxedNet - outside * s.otherForMixedNet);
    const double k45 = put(r.k[45], s.otherForTaxedVat - outside * otherMixedVat);
    // These amounts do not come from purchase documents: ReturnRows fills 46 and 47, ScanBadDebts
    // fills 48 and 50.
    for (int k : {46, 47, 48, 50}) SetJpkAmount(r.k[k], 0);
    SetJpkAmount(r.vod, k43 + k45);
    SetJpkAmount(r.bru, s.purchasesGross);
    SetJpkAmount(r.net, k42 + k44);
    if (AppendOrFail() != 0) return -1;
  }
  return 0;
}

// The bad-debt corrections settled in the returns of the period: for a
// monthly taxpayer those of its months, for a quarterly one those of the
// quarters whose last month lies in it.
int VatExport::ScanBadDebts() {
  const TableBinding& b = BadDebtReliefBinding;
  DbfTable* t = b.table;
  window_->Centre(1, "Analiza korekt VAT."_cp);
  window_->Clear(2);
  // Returns with the window still showing, so Run hides it again after the scans.
  if (!t || d4reccount(t) <= 0 || !b.tags[0]) return 0;
  const bool monthly = kind_ == kMonthlyReturns;
  const int firstMonth = date4month(c_->dateFrom), lastMonth = date4month(c_->dateTo);
  auto F = [&b](const char* n) { return Field(b, n); };
  DbfField *ety = F("ETY"), *ere = F("ERE"), *rzl = F("RZL"), *mzl = F("MZL"), *nip = F("NIP"), *adr = F("ADR");
  DbfField *net = F("NET"), *vat = F("VAT"), *kne = F("KNE"), *kpo = F("KPO");
  const JpkRowFields& r = JpkRows();
  d4tag_select(t, b.tags[0]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || JpkInt(rzl) != Year()) continue;
    const int period = JpkInt(mzl);
    // MZL holds a month or a quarter according to the kind of taxpayer. A quarterly entry with MZL
    // 2 is settled in month 6: a period of April to June takes it, one of April to May does not.
    const int settledIn = monthly ? period : period * 3;  // the return's last month
    if (period < 1 || settledIn < firstMonth || settledIn > lastMonth) continue;
    StartJpkRow();
    f4assign_long(r.rec, static_cast<long>(JpkNum(ere)));
    const std::string name = JpkJoinedName(F("NA1"), F("NA2"));
    SetJpkText(r.nab, name.empty() ? "brak" : name.c_str());
    const std::string address = JpkText(adr);
    SetJpkText(r.adr, address.empty() ? "brak" : address.c_str());
    const std::string digits = nip ? NipDigits(nip) : "";
    SetJpkText(r.nip, digits.empty() ? "brak" : digits.c_str());
    SetJpkText(r.nrd, JpkText(F("NRD")));
    if (DbfField* dwy = F("DWY")) SetJpkDate(r.dwy, f4ptr(dwy));
    if (settledIn <= 12) SetJpkDate(r.dav, MonthEnd(settledIn).c_str());
    // The corrected part of the document's VAT, applied to each rate. With a VAT of 230 and a KPO
    // of -115 the ratio is -0.5, so a rate amount of 230 becomes -115. A document without VAT gets
    // 0 instead of a division by zero.
    const double r2 = JpkNum(vat) != 0 ? JpkNum(kpo) / JpkNum(vat) : 0;
    if (JpkInt(ety) == 1) {
      SetJpkText(r.typ, "S");
      ++sales_;
      // The same ratio for the net amounts, kept apart from the VAT ratio because KNE and KPO are
      // separate fields.
      const double r1 = JpkNum(net) != 0 ? JpkNum(kne) / JpkNum(net) : 0;
      SetJpkAmount(r.k[19], ROUND(JpkNum(F("NEP")) * r1, 2));
      SetJpkAmount(r.k[17], ROUND(JpkNum(F("NEO")) * r1, 2));
      SetJpkAmount(r.k[15], ROUND(JpkNum(F("NES")) * r1, 2));
      SetJpkAmount(r.k[20], ROUND(JpkNum(F("VAP")) * r2, 2));
      SetJpkAmount(r.k[18], ROUND(JpkNum(F("VAO")) * r2, 2));
      SetJpkAmount(r.k[16], ROUND(JpkNum(F("VAS")) * r2, 2));
      // Adds the stored, already rounded amounts, so the total matches the three elements written
      // to the file.
      SetJpkAmount(r.vna, f4double(r.k[16]) + f4double(r.k[18]) + f4double(r.k[20]));
    } else {
      SetJpkText(r.typ, "Z");
      ++purchases_;
      const double v = (JpkNum(F("VAP")) + JpkNum(F("VAS")) + JpkNum(F("VAO")) + JpkNum(F("VAX"))) * r2;
      // The sign of KPO chooses the field: an increase goes to 50, a decrease or zero to 48.
      SetJpkAmount(JpkNum(kpo) > 0 ? r.k[50] : r.k[48], v);
      SetJpkAmount(r.vod, f4double(r.k[48]) + f4double(r.k[50]));
    }
    if (AppendOrFail() != 0) return -1;
  }
  window_->Hide();
  return 0;
}

// Writes the amounts of elements `tag` (K_nn) from field k[n] of the row.
void Amount(const char* tag, int n, int flags) { XmlField(2, tag, JpkRows().k[n], flags); }
// A pair written whole when either amount is not zero.
void AmountPair(int a, int b) {
  const JpkRowFields& r = JpkRows();
  // A net of 100 with a VAT of 0 still writes both elements; the pair is left out when both are
  // zero. Here element and field numbers agree, unlike in the purchase part.
  if (f4double(r.k[a]) == 0 && f4double(r.k[b]) == 0) return;
  Amount(PrintfQStr("K_%d", a), a, 0);
  Amount(PrintfQStr("K_%d", b), b, 0);
}

// The rows of the table in its order (rows without a date of receipt
// first, then by that date) whose kind is one of `kinds`.
template <class Each>
void ForRows(const char* kinds, Each each) {
  // Without a rows table nothing is visited, the row numbers stay 0 and WriteFile leaves out the
  // control blocks.
  DbfTable* t = JpkRowsTable();
  if (!t) return;
  if (JpkVatRowsBinding.tags[0]) d4tag_select(t, JpkVatRowsBinding.tags[0]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (!d4deleted(t) && std::strchr(kinds, JpkChar(JpkRows().typ))) each();
}

void VatExport::WriteSalesPart(double* tax, long* rows) {
  const JpkRowFields& r = JpkRows();
  ForRows("SX", [&] {
    ++*rows;
    XmlElement(1, kXmlOpenTag, "SprzedazWiersz");
    XmlString(2, "LpSprzedazy", LongQStr(*rows, 0), 0);
    // The text of p5a stands directly before the number, with no separator; when it is empty the
    // number stands alone.
    const std::string party = std::string(JpkText(r.p5a)) + JpkText(r.nip);
    XmlString(2, "NrKontrahenta", party.c_str(), 0);
    XmlField(2, "NazwaKontrahenta", r.nab, 0);
    XmlField(2, "AdresKontrahenta", r.adr, 0);
    XmlField(2, "DowodSprzedazy", r.nrd, 0);
    XmlField(2, "DataWystawienia", r.dwy, 0);
    XmlField(2, "DataSprzedazy", r.das, 0);
    for (int k = 10; k <= 14; ++k) Amount(PrintfQStr("K_%d", k), k, kXmlSkipZero);
    AmountPair(15, 16);
    AmountPair(17, 18);
    AmountPair(19, 20);
    Amount("K_21", 21, kXmlSkipZero);
    Amount("K_22", 22, kXmlSkipZero);
    AmountPair(23, 24);
    AmountPair(25, 26);
    AmountPair(27, 28);
    AmountPair(29, 30);
    Amount("K_31", 31, kXmlSkipZero);
    AmountPair(32, 33);
    AmountPair(34, 35);
    for (int k = 36; k <= 39; ++k) Amount(PrintfQStr("K_%d", k), k, kXmlSkipZero);
    XmlElement(1, 0, "SprzedazWiersz");
    // The control total is added up from the fields of the rows written, not from the scans, so it
    // cannot differ from the rows above it in the file.
    auto k = [&r](int n) { return f4double(r.k[n]); };
    *tax += k(16) + k(18) + k(20) + k(24) + k(26) + k(28) + k(30) + k(33) + k(35) + k(36) + k(37) - (k(38) + k(39));
  });
}

void VatExport::WritePurchasePart(double* tax, long* rows) {
  const JpkRowFields& r = JpkRows();
  ForRows("ZX", [&] {
    ++*rows;
    XmlElement(1, kXmlOpenTag, "ZakupWiersz");
    XmlString(2, "LpZakupu", LongQStr(*rows, 0), 0);
    XmlField(2, "NrDostawcy", r.nip, 0);
    XmlField(2, "NazwaDostawcy", r.nab, 0);
    XmlField(2, "AdresDostawcy", r.adr, 0);
    XmlField(2, "DowodZakupu", r.nrd, 0);
    XmlField(2, "DataZakupu", r.dwy, 0);
    XmlField(2, "DataWplywu", r.daw, 0);
    // The row keeps K_43 to K_49 one number lower.
    auto k = [&r](int n) { return f4double(r.k[n]); };
    // The elements are named literally because of the shifted numbers: field 42 is K_43 and field
    // 43 is K_44. AmountPair would give the wrong names here.
    if (k(42) != 0 || k(43) != 0) {
      XmlField(2, "K_43", r.k[42], 0);
      XmlField(2, "K_44", r.k[43], 0);
    }
    if (k(44) != 0 || k(45) != 0) {
      XmlField(2, "K_45", r.k[44], 0);
      XmlField(2, "K_46", r.k[45], 0);
    }
    XmlField(2, "K_47", r.k[46], kXmlSkipZero);
    XmlField(2, "K_48", r.k[47], kXmlSkipZero);
    XmlField(2, "K_49", r.k[48], kXmlSkipZero);
    // The shift ends here: field 50 is K_50, and field 49 is not used.
    XmlField(2, "K_50", r.k[50], kXmlSkipZero);
    XmlElement(1, 0, "ZakupWiersz");
    *tax += k(43) + k(45) + k(46) + k(47) + k(48) + k(50);
  });
}

int VatExport::WriteFile(const char* path, const std::string&) {
  if (!XmlOpenWhole(path)) return -1;
  const std::string root = EnvFindString(MSGID(kMsgRootJpkVat));
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), "JPK_VAT (3)", "1-1");
  XmlString(2, formTag.c_str(), "JPK_VAT", 0);
  XmlString(2, "WariantFormularza", "3", 0);
  XmlString(2, "CelZlozenia", LongQStr(number_, 0), 0);
  XmlString(2, "DataWytworzeniaJPK", IsoTimestamp(), 0);
  XmlString(2, "DataOd", JpkXmlDate(c_->dateFrom).c_str(), 0);
  XmlString(2, "DataDo", JpkXmlDate(c_->dateTo).c_str(), 0);
  XmlString(2, "NazwaSystemu", JpkSystemName(), 0);
  XmlElement(1, 0, "Naglowek");

  XmlElement(1, kXmlOpenTag, "Podmiot1");
  const TableBinding& p = TaxpayerBinding;
  XmlString(2, "NIP", NipDigits(Field(p, "NIP")), 0);
  XmlString(2, "PelnaNazwa", JpkJoinedName(Field(p, "NA1"), Field(p, "NA2")).c_str(), 0);
  // RE1 takes precedence; EMA is used when RE1 is empty.
  std::string mail = JpkText(Field(p, "RE1"));
  if (mail.empty()) mail = JpkText(Field(p, "EMA"));
  XmlString(2, "Email", mail.c_str(), 0);
  XmlElement(1, 0, "Podmiot1");

  double output = 0, input = 0;
  long n = 0, m = 0;
  if (sales_ > 0) WriteSalesPart(&output, &n);
  // The control block depends on the rows written and not on the scan count, so it never appears
  // without rows.
  if (n > 0) {
    XmlElement(1, kXmlOpenTag, "SprzedazCtrl");
    XmlString(2, "LiczbaWierszySprzedazy", LongQStr(n, 0), 0);
    XmlString(2, "PodatekNalezny", JpkAmount(output).c_str(), 0);
    XmlElement(1, 0, "SprzedazCtrl");
  }
  if (purchases_ > 0) WritePurchasePart(&input, &m);
  if (m > 0) {
    XmlElement(1, kXmlOpenTag, "ZakupCtrl");
    XmlString(2, "LiczbaWierszyZakupow", LongQStr(m, 0), 0);
    XmlString(2, "PodatekNaliczony", JpkAmount(input).c_str(), 0);
    XmlElement(1, 0, "ZakupCtrl");
  }
  XmlElement(0, 0, root.c_str());
  if (XmlCloseWhole(path, 1) != 0) return -1;
  // Reached when the file was closed without error. An 'X' row is counted in both numbers, as it
  // was written twice.
  sales_ = n;
  purchases_ = m;
  return 0;
}

int VatExport::Run() {
  const int year = Year();
  XmlPrefixMode = 1;
  std::string office = TaxOfficeCode(MaxFldQStr(Field(TaxpayerBinding, "TLX")), Field(TaxpayerBinding, "UNAV"));
  if (office.size() > 4) office.resize(4);
  // Without an office code the run ends before the period dialog opens.
  if (office.empty()) return -1;
  if (Period() != 0) return -1;
  // Needs the month and the dates that Period has settled. A negative result ends the run before a
  // file name is asked for.
  number_ = CheckAlreadyExported(kExportJpkVat, year, c_->month, 0, c_->dateFrom, c_->dateTo);
  if (number_ < 0) return -1;
  char path[61] = {};
  if (GetFileOutputName(path, sizeof path, JpkVatFileName(year, c_->month, number_, c_->dateFrom, c_->dateTo), 1) !=
      0)
    return -1;

  // Every register the file is made of is locked before anything is
  // written: a register that cannot be locked ends the run with nothing
  // written, rather than leaving its documents out of a file that would
  // look complete.
  WholeTableLocks locks({SalesBinding.table, SalesItemsBinding.table, SecondSalesBinding.table,
                         SecondSalesItemsBinding.table, PurchasesBinding.table, PurchaseItemsBinding.table,
                         BadDebtReliefBinding.table});
  if (!locks.ok()) return -1;
  // Comes before ReturnRows, which already appends to the table created here.
  if (CreateJpkRowsBeside(path) != 0) return -1;
  if (ReturnRows() != 0) return -1;

  // Opened after ReturnRows, whose questions come first. The destructor hides it on the early
  // return below.
  JpkScanWindow window;
  window_ = &window;
  if (ScanSales(1) != 0 || ScanSales(2) != 0 || ScanPurchases() != 0 || ScanBadDebts() != 0) return -1;
  window.Hide();
  window_ = nullptr;
  if (WriteFile(path, office) != 0) return -1;
  // A file the register could not take (the user was told why) ends
  // without the message of an export done.
  const long row = RegisterJpkExport(kExportJpkVat, year, c_->month, number_, path, c_->dateFrom, c_->dateTo, nullptr);
  // Closed before the result is tested, so the rows table is closed whether or not the file was
  // registered.
  CloseJpkRows();
  if (row <= 0) return -1;
  MessageWindow(kMwInfo, MSGID(kMsgExportDone), "Zapisano pozycji:", PrintfQStr("  sprzedaż - %5i "_cp, sales_),
                PrintfQStr("  zakupy   - %5i ", purchases_), nullptr);
  return 0;
}

}  // namespace

// The menu entry: it loads the options, opens the tables and leaves the work to Run, whose result
// is not passed on. Apart from a failed allocation it returns what EndVatMenuItem returns.
int JpkVatRegisterExport(int) {
  if (LoadTaxParams() != 0 || LoadRegisterOptions() != 0) return EndVatMenuItem();
  // The context is raw memory on which no constructor runs, so JpkExportContext has to remain a
  // plain structure without members that need construction.
  auto* context = static_cast<JpkExportContext*>(take_mem(sizeof(JpkExportContext)));
  if (!context) {
    EndVatMenuItem();
    return -1;
  }
  const int kind = TaxOptions.vatDeclarationType;
  VatReturnRecord returns{};
  if (OpenVatReturnsTable(&returns, 1, Year(), kind, 0) != 0 || OpenTaxOfficesTable(0) != 0 ||
      OpenEFilingRegisterTable(0) != 0 || OpenTaxpayerTable() != 0 || OpenSalesItemsTable(0, 0, 1) != 0 ||
      OpenSalesTable(0, 0, 1) != 0 || OpenSalesItemsTable(0, 0, 4) != 0 || OpenSalesTable(0, 0, 4) != 0 ||
      OpenPurchaseItemsTable(0, 0) != 0 || OpenPurchasesTable(0, 0) != 0 || OpenBadDebtReliefTable(kind, 0) != 0) {
    MessageWindow(kMwError, "Błąd otwarcia baz danych!"_cp, nullptr);
  } else {
    // The record is a local of this function, so the pointer is cleared right after the run and
    // cannot outlive it.
    g_returns = &returns;
    VatExport(context).Run();
    g_returns = nullptr;
  }
  // Covers the runs that ended before Run closed the rows table. After a successful run this is a
  // second call, so CloseJpkRows has to accept a table that is already closed.
  CloseJpkRows();
  free_mem(&context);
  return EndVatMenuItem();
}
