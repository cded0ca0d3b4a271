// The date rules and the NIP scan of the sales register (see sales_dates.h).
#include "modules/vat/sales/sales_dates.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/parties/nip_status.h"
#include "modules/vat/sales/sales_entry.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"

namespace {

constexpr unsigned kMsgOtherYear = 50132;          // "Rok różny od rozrachunkowego!"
constexpr unsigned kMsgVatBeforeIssue = 2809;      // "Data VAT mniejsza od daty wystawienia !"
constexpr unsigned kMsgOssAfterIssue = 2810;       // "Data rozliczenia VAT nie może być większa od daty wystawienia."
constexpr unsigned kMsgVatAfterSale = 2811;        // "Data VAT nie powinna być większa od daty sprzedaży !"
constexpr unsigned kMsgVatAfterLimit = 2812;       // "Data VAT nie może być większa niż %s !."
constexpr unsigned kMsgVatAfter180 = 2813;         // "Data VAT większa od 180 dnia od daty sprzedaży !"
constexpr unsigned kMsgDocumentLine = 2814;        // "Dokument nr %s z %s."
constexpr unsigned kMsgScanFinished = 2815;        // "SPRAWDZENIE ZAKOŃCZONE"

// The cash method's last day counts the day of sale as the first.
constexpr int kCashMethodDays = 179;

bool CashMethod() { return RegisterOptions.cashMethodVat == 'T'; }
int Kind() { return SdInt(kSdTYV); }
char Delivery() { return SdChar(kSdSTM); }

// True only while the current record is the one this session of the register appended. With no
// running register, no table or another record current it is false, so the checks then leave the
// dates that depend on the edited field alone.
bool Adding() {
  SalesRegisterState* s = CurrentSalesRegister();
  return s && s->appended > 0 && SalesTable() && d4recno(SalesTable()) == s->appended;
}

void CopyDate(int to, int from) { ToFieldCopyField(SalesDoc(to), SalesDoc(from)); }
void EmptyDate(int id) { SdSetText(id, "        "); }

// DAS + 179 days into DAV (empty when DAS is).
void SetDav180() {
  // date4long gives a positive day number only for a real date, so a blank DAS leaves the eight
  // blanks in place. The day of sale counts as day 1: a sale on 20230101 gives 20230629, the 180th
  // day.
  long das = date4long(f4ptr(SalesDoc(kSdDAS)));
  char date[9] = "        ";
  if (das > 0) date4assign(date, das + kCashMethodDays);
  date[8] = 0;
  SdSetText(kSdDAV, date);
}

// A record field has no terminator of its own, so the length is capped at the 8 characters of a
// date.
std::string DateText(const char* date) { return std::string(date, strnlen(date, 8)); }
bool Blank(const char* date) { return !date || DateText(date).find_first_not_of(' ') == std::string::npos; }
// -1, 0, 1 of two CCYYMMDD dates.
int Compare(const char* a, const char* b) { return std::memcmp(a, b, 8) < 0 ? -1 : std::memcmp(a, b, 8) > 0; }

// Warns only: the caller still accepts a date from another year.
void WarnOtherYear(const char* date) {
  if (date4year(date) != MainOptions.workingYear) MessageWindow(kMwError, MSGID(kMsgOtherYear), nullptr);
}

const char* FieldDate(EntryField* field) { return field ? static_cast<const char*>(field->data) : nullptr; }

// Callback of the NIP scan: describes whichever document is current when it is called.
const char* DocumentLine() {
  std::string number = SalesDocumentNumberText();
  return PrintfQStr(EnvFindString(MSGID(kMsgDocumentLine)), number.c_str(), FldFullDateQStr(SalesDoc(kSdDAW)));
}

}  // namespace

void IntraEuVatDateLimit(const char* saleDate, char* out) {
  // December rolls over: 20231205 gives month 13, hence 20240115. The remainders hold the year to
  // four digits and the month to two, so the text and its terminator fit the 9 bytes of `out`.
  int year = date4year(saleDate), month = date4month(saleDate) + 1;
  if (month > 12) {
    month = 1;
    ++year;
  }
  std::snprintf(out, 9, "%04u%02u15", static_cast<unsigned>(year) % 10000u, static_cast<unsigned>(month) % 100u);
}

void ProposeSalesVatDate() {
  int kind = Kind();
  char type = Delivery();
  // Corrections are settled first, so the cash method and the delivery type have no say in their
  // DAV.
  if (kind == 3 || kind == 4) {
    CopyDate(kSdDAV, kSdDAW);
  } else if (CashMethod()) {
    if (type == '1' || type == '3') {
      if (kind == 7) {
        if (SdChar(kSdRE3) == 'T') EmptyDate(kSdDAV);
        else SetDav180();
      } else {
        CopyDate(kSdDAV, kSdDAS);
      }
    } else if (type == '2' || type == '4') {
      CopyDate(kSdDAV, kSdDAW);
    }
  } else {
    CopyDate(kSdDAV, type == '2' ? kSdDAW : kSdDAS);
  }
  RedrawSalesForm();
}

int SalesIssueDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  const char* date = FieldDate(field);
  WarnOtherYear(date);
  if (Adding()) {
    // DAS has to be copied before the proposal, which may derive DAV from it.
    CopyDate(kSdDAS, kSdDAW);
    ProposeSalesVatDate();
    if (SalesRegisterState* s = CurrentSalesRegister()) {
      // The register's state keeps the entered issue date. The field's 8 bytes come without a
      // terminator, so it is added by hand.
      std::memcpy(s->workingDate, f4ptr(SalesDoc(kSdDAW)), 8);
      s->workingDate[8] = 0;
    }
  }
  return 0;
}

int SaleDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  WarnOtherYear(FieldDate(field));
  if (Adding()) ProposeSalesVatDate();
  return 0;
}

int VatPayerCheck(EntryField*) {
  // Delivery type 2 is left out because its proposed DAV is the issue date, which does not depend
  // on RE3.
  if (!Adding() || !CashMethod() || Kind() != 7 || Delivery() == '2') return 0;
  if (SdChar(kSdRE3) == 'N') SetDav180();
  else EmptyDate(kSdDAV);
  RedrawSalesForm();
  return 0;
}

int VatDateCheck(EntryField* field) {
  if (test_daty(field) != 0) return -1;
  const char* date = FieldDate(field);
  // A blank DAV is accepted on either path. Unlike the check for sales without invoice, this one
  // gives no warning about the year.
  if (Kind() == 7 && CashMethod()) return CashMethodVatDateCheck(date);
  return VatDateRuleCheck(date);
}

int NonInvoiceIssueDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  WarnOtherYear(FieldDate(field));
  if (Adding()) {
    CopyDate(kSdDAS, kSdDAW);
    // DAV is taken straight from DAW here, without the kind and delivery rules of
    // ProposeSalesVatDate.
    CopyDate(kSdDAV, kSdDAW);
    if (SalesRegisterState* s = CurrentSalesRegister()) {
      std::memcpy(s->workingDate, f4ptr(SalesDoc(kSdDAW)), 8);
      s->workingDate[8] = 0;
    }
  }
  // Not limited to adding: an older record with an empty name gets its texts too.
  if (SdBlank(kSdNA1)) NonInvoiceSaleTexts(f4ptr(SalesDoc(kSdDAW)));
  RedrawSalesForm();
  return 0;
}

int NonInvoiceSaleDateCheck(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  WarnOtherYear(FieldDate(field));
  if (Adding()) ProposeSalesVatDate();
  return 0;
}

int NonInvoiceVatDateCheck(EntryField* field) {
  if (test_daty(field) != 0) return -1;
  const char* date = FieldDate(field);
  if (!Blank(date)) WarnOtherYear(date);
  return VatDateRuleCheck(date);
}

int VatDateRuleCheck(const char* date) {
  int kind = Kind();
  char type = Delivery();
  const char* daw = f4ptr(SalesDoc(kSdDAW));
  const char* das = f4ptr(SalesDoc(kSdDAS));
  if (!Blank(date)) {
    // For kind 3 with delivery type 4 the issue-date rule is reversed. With DAW 20240310, a DAV of
    // 20240312 is refused, while 20240301 goes on to the comparison with the sale date.
    bool ossCorrection = kind == 3 && type == '4';
    if (!ossCorrection && !Blank(daw) && Compare(date, daw) < 0) {
      // A warning accepts the date and ends the check, so the user sees one message at most and
      // the later rules are not applied.
      Uwaga(MSGID(kMsgVatBeforeIssue));
      return 0;
    }
    if (ossCorrection && !Blank(daw) && Compare(date, daw) > 0) {
      MessageWindow(kMwError, MSGID(kMsgOssAfterIssue), nullptr);
      return -1;
    }
    // Type 2 may pass the sale date because it has its own upper limit below.
    if (!Blank(das) && Compare(date, das) > 0 && type != '2') {
      Uwaga(MSGID(kMsgVatAfterSale));
      return 0;
    }
  }
  if (Blank(date) || Blank(das) || type != '2' || kind == 3 || kind == 4) return 0;
  char limit[9];
  // A sale on 20240320 allows DAV up to 20240415; 20240416 is refused and the message shows
  // 15.04.2024.
  IntraEuVatDateLimit(das, limit);
  if (Compare(date, limit) <= 0) return 0;
  char shown[11];
  std::snprintf(shown, sizeof shown, "%.2s.%.2s.%.4s", limit + 6, limit + 4, limit);
  MessageWindow(kMwError, PrintfQStr(EnvFindString(MSGID(kMsgVatAfterLimit)), shown), nullptr);
  return -1;
}

int CashMethodVatDateCheck(const char* date) {
  if (Blank(date)) return 0;
  const char* daw = f4ptr(SalesDoc(kSdDAW));
  if (!Blank(daw) && Compare(date, daw) < 0) {
    Uwaga(MSGID(kMsgVatBeforeIssue));
    return 0;
  }
  long das = date4long(f4ptr(SalesDoc(kSdDAS)));
  // Without the test for a positive `das`, a blank sale date would make the limit day 179 and
  // refuse any present-day date. With a sale on 20230101, 20230629 passes and 20230630 is refused;
  // the limit binds only when RE3 is 'N'.
  if (SdChar(kSdRE3) == 'N' && das > 0 && date4long(date) > das + kCashMethodDays) {
    MessageWindow(kMwError, MSGID(kMsgVatAfter180), nullptr);
    return -1;
  }
  return 0;
}

int VerifySalesNips() {
  FilterDefinition* filters = SalesFilters();
  if (!filters) return 0;
  NipScanSetup setup{};
  setup.table = SalesTable();
  setup.filters = filters;
  setup.nip = SalesDoc(kSdNIP);
  setup.documentLine = DocumentLine;
  // The setup holds just a pointer to this text, so the string must live until the scan returns.
  std::string finished = EnvFindString(MSGID(kMsgScanFinished));
  setup.finishedText = finished.c_str();
  return ScanRegisterNips(setup, nullptr);
}
