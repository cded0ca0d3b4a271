// The official receipts (UPO) of the register's rows: download, PDF, reading.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/efiling/efiling_receipts.h"
#include "main/efiling/efiling_send.h"
#include "main/efiling/kit_binding.h"
#include "main/efiling/register_row.h"

namespace {

// Fetches the receipts of register rows through the kit, records the outcome in the row, and saves
// or opens the receipt as a PDF. FetchReceiptSet walks the table and calls FetchReceipt for each
// wanted row; on status 200 FetchReceipt marks the row and calls SaveReceiptPdf. JPK files and
// declarations take the same path with different entry names and service addresses. The functions
// share one kit block in EFilingRegister, whose context is zeroed before each kit call, so a
// result has to be read before the next call is made.
constexpr unsigned kMsgPleaseWait = 50030;

const char* const kMonths[] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",      "czerwiec",
                               "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

void Report(int jpk, const std::string& path, int quiet) {
  if (jpk)
    ReportJpkKitError(RegisterKitContext(), path.c_str(), quiet);
  else
    ReportKitError(RegisterKitContext(), path.c_str(), quiet);
}

// Zeroes the whole field first, so nothing of a longer earlier text stays behind the terminator; a
// text that does not fit is cut to size - 1 bytes.
void FillText(char* to, std::size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::snprintf(to, size, "%s", text.c_str());
}

}  // namespace

// Looks the trimmed code up by the second tag of the tax offices table and then selects the
// previous tag again. An empty result covers a closed table, a null or blank code, no match and an
// unbound name field alike.
std::string TaxOfficeNameByCode(const char* code) {
  DbfTable* t = TaxOfficesBinding.table;
  if (!t || !code) return {};
  std::string key = QuickStr(code, -1, kQsTrimLeft | kQsTrimRight);
  if (key.empty()) return {};
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, TaxOfficesBinding.tags[1]);
  std::string name;
  if (d4seek(t, key.c_str()) == 0) {
    DbfField* f = BoundField(&TaxOfficesBinding, "NAZ");
    if (f) name = ProgramTextForKit(std::string(f4ptr(f), f4len(f)));
  }
  d4tag_select(t, previous);
  return name;
}

// For a monthly kind, form "VAT-7", year 2021, period 3 and version 1 the text is "Deklaracja
// VAT-7 za marzec 2021 korekta nr 1". Period 0 reads "rok" for every kind, and a period above 12
// of a monthly kind leaves its place empty.
std::string ReceiptDescription(const char* form, int kind, int year, int period, int version) {
  std::string periodText;
  if (period == 0)
    periodText = "rok";
  else if (IsQuarterlyKind(kind) || kind == 26)
    periodText = QuarterRoman(period);
  else if (period >= 1 && period <= 12)
    periodText = Utf8ToCodePage(kMonths[period - 1]);
  std::string name = QuickStr(form, -1, kQsTrimLeft | kQsTrimRight);
  std::string text = PrintfQStr("Deklaracja %s za %s %i ", name.c_str(), periodText.c_str(), year);
  // For kind 26 the version is no correction number: 2 marks a working copy and other values add
  // nothing.
  if (kind == 26) {
    if (version == 2) text += "wersja robocza";
  } else if (version > 0) {
    text += PrintfQStr("korekta nr %i", version);
  }
  return text;
}

// Works on the current row and needs its UPO mark to be 'T' already, which FetchReceipt sets
// before calling. Returns the kit's result, or 0 when there is no receipt or no usable path.
int SaveReceiptPdf(int jpk) {
  if (RegisterMark(kEfUpo) != 'T') {
    Uwaga("Brak UPO!");
    return 0;
  }
  EFilingKitBlock& block = EFilingRegister->kit;
  std::string receipt = KitReceiptPath(), pdf = KitReceiptPdfPath();
  if (receipt.empty()) {
    Uwaga("Numer referencyjny nie może być nazwą pliku UPO."_cp);
    return 0;
  }
  ReceiptRecord& r = block.receipt;
  // One memset clears five members, which holds only while they lie next to each other in
  // ReceiptRecord with officeName first.
  std::memset(r.officeName, 0, sizeof r.officeName + sizeof r.taxpayerName + sizeof r.personId +
                                   sizeof r.personName + sizeof r.description);
  // FetchReceipt stores this name as TaxOfficeNameByCode returns it, already passed through
  // ProgramTextForKit, so unlike the two names below it is not converted here.
  std::string office = RegisterText(kEfRc1);
  if (!office.empty()) FillText(r.officeName, sizeof r.officeName, office);
  FillText(r.taxpayerName, sizeof r.taxpayerName, ProgramTextForKit(RegisterText(kEfNaz)));
  FillText(r.personName, sizeof r.personName, ProgramTextForKit(RegisterText(kEfNap)));
  FillText(r.personId, sizeof r.personId, RegisterText(kEfNpr));
  if (jpk) {
    FillText(r.description, sizeof r.description, RegisterText(kEfXna));
  } else {
    std::string d = ReceiptDescription(RegisterText(kEfNde).c_str(), static_cast<int>(f4long(RegisterField(kEfKde))),
                                       static_cast<int>(f4long(RegisterField(kEfRok))),
                                       static_cast<int>(f4long(RegisterField(kEfOkr))),
                                       static_cast<int>(f4long(RegisterField(kEfNrk))));
    FillText(r.description, sizeof r.description, ProgramTextForKit(d));
  }
  EFilingKitEntries& kit = RegisterKit();
  std::memset(&block.context, 0, sizeof block.context);
  // Stays 0 when KitEntry yields no function, so a missing entry is reported in the same way as a
  // failed call.
  int ok = 0;
  if (auto fn = KitEntry(kit, kit.saveReceiptPdf, jpk ? "JPK_ZapiszUPO_PDF" : "ZapiszUPO_PDF", &block.context))
    ok = fn(receipt.c_str(), pdf.c_str(), &r, &block.context);
  if (!ok) Report(jpk, receipt, 0);
  return ok;
}

// Modes 5 and 6 are for JPK files, and 1 and 5 for a single row, with messages and a redraw. The
// set modes return 1 when the kit call succeeded, even if the answer held no receipt yet, and 0
// otherwise.
int FetchReceipt(int mode) {
  bool single = mode == 1 || mode == 5;
  bool jpk = mode == 5 || mode == 6;
  if (single && RegisterListEmpty()) return 0;
  int32_t rec = RegisterRecord();
  std::string reference = RegisterText(kEfNrf);
  if (reference.empty()) {
    if (single) Uwaga(jpk ? "Plik nie wysłany!"_cp : "Deklaracja nie wysłana!"_cp);
    return 0;
  }
  // The receipt file is named after the reference number the service gave:
  // a number that is no plain file name would name a file outside the row's
  // folder, so no path is built from it.
  std::string path = KitReceiptPath();
  if (path.empty()) {
    if (single) {
      Uwaga("Numer referencyjny nie może być nazwą pliku UPO."_cp);
      return RedrawRegisterAt(rec);
    }
    return 0;
  }
  std::string folder = KitFolderPath();
  EFilingKitBlock& block = EFilingRegister->kit;
  EFilingKitContext* ctx = &block.context;
  std::memset(ctx, 0, sizeof *ctx);
  std::memset(&block.receipt, 0, sizeof block.receipt);
  int previous = w4select(-1);
  // In a set the message window is left alone, as FetchReceiptSet shows its own progress window.
  int message = single ? EnvCurrent()->messageWindow : -1;
  if (message >= 0) {
    w4select(message);
    w4activate(message);
    w4clear(0);
    w4centre(0, "Pobieranie UPO");
    w4centre(2, EnvFindString(MSGID(kMsgPleaseWait)));
    w4select(previous);
  }
  EFilingKitEntries& kit = RegisterKit();
  int ok = 0;
  if (auto fn = KitEntry(kit, kit.fetchReceipt, jpk ? "JPK_PobierzUPO" : "PobierzUPO", ctx))
    ok = fn(jpk ? kDocumentServiceAddress : kGatewayAddress, reference.c_str(), folder.c_str(), &block.receipt, ctx);
  if (message >= 0) w4deactivate(message);
  w4select(previous);
  if (ok) {
    if (single) ShowKitResult(ctx, 0);
    std::string status = QuickStr(ctx->statusCode, -1, kQsTrimLeft | kQsTrimRight);
    if (KitStatusIs(ctx, "200")) {
      // The mark has to be set before SaveReceiptPdf runs, as that function stops at once on a row
      // without it.
      SetRegisterText(kEfUpo, "T");
      SetRegisterText(kEfSta, status);
      SetRegisterText(kEfOst, KitText(ctx->statusMessage, sizeof ctx->statusMessage));
      std::string digits = NipDigitsOfText(block.receipt.receiptDate);
      SetRegisterText(kEfWda, digits.substr(0, 8));
      SetRegisterText(kEfRc1, TaxOfficeNameByCode(block.receipt.officeCode));
      // The row is written before the PDF is tried, so the receipt is on record even if saving
      // fails; the later write adds the extended message.
      WriteRegisterRow(1);
      if (SaveReceiptPdf(jpk)) {
        std::string ost = RegisterText(kEfOst);
        SetRegisterText(kEfOst, PrintfQStr("%s. %s", ost.c_str(), "Pobrano i zapisano UPO."));
        if (single) Informacja("Pobrano i zapisano UPO.");
      }
    } else {
      // Once a row holds status 200, an answer with another code no longer replaces its status and
      // message.
      if (RegisterText(kEfSta) != "200") {
        SetRegisterText(kEfSta, status);
        SetRegisterText(kEfOst, KitText(ctx->statusMessage, sizeof ctx->statusMessage));
      }
      // A status that is not a number becomes 0 and is not reported; 400 to 499, both included,
      // is.
      int code = std::atoi(status.c_str());
      if (code >= 400 && code <= 499) Report(jpk, path, 1);
    }
    WriteRegisterRow(1);
  } else {
    Report(jpk, path, 0);
  }
  if (!single) return ok ? 1 : 0;
  if (!ok) Informacja("Błąd pobrania UPO."_cp);
  return RedrawRegisterAt(rec);
}

// Goes over the table twice: first to count the wanted rows, so that the total can be shown and an
// empty set ends early, then to fetch them.
int FetchReceiptSet(int mode) {
  bool jpk = mode == 6;
  DbfTable* t = EFilingRegisterBinding.table;
  auto wanted = [&]() {
    // Comparing kind >= 100 with jpk keeps each mode to its own register: kind 103 is wanted in
    // mode 6 only, kind 10 only in the other.
    long kind = f4long(RegisterField(kEfKde));
    return !d4deleted(t) && (kind >= 100) == jpk && RegisterMark(kEfWys) == 'T' && RegisterMark(kEfUpo) != 'T';
  };
  int total = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (wanted()) ++total;
  if (total == 0) {
    Informacja("Brak UPO do pobrania.");
    return RedrawRegisterAt(0);
  }
  int previous = w4select(-1);
  int window = DefineAutoModyfikacjaWindow(8, 10, 8, 60, "Pobieranie zestawu UPO");
  if (window >= 0) w4activate(window);
  int fetched = 0, missing = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (!wanted()) continue;
    int32_t rec = d4recno(t);
    if (window >= 0) {
      w4select(window);
      w4(1, 1, PrintfQStr("deklaracja: %s", RowFormText().c_str()));
      w4(2, 1, PrintfQStr("dla: %s", RegisterText(kEfNaz).substr(0, 42).c_str()));
      w4(3, 4, PrintfQStr("           do pobrania: %5i", total));
      w4(4, 4, PrintfQStr("               pobrane: %5i", fetched));
      w4(5, 4, PrintfQStr("           nie pobrane: %5i", missing));
    }
    int ok = FetchReceipt(jpk ? 6 : 2);
    // FetchReceipt writes the row, so the position is restored before the mark is read and the
    // loop skips on from here.
    d4go(t, rec);
    // A result of 1 says only that the call went through. An answer with status 300 also returns 1
    // but leaves the mark unset, so the row counts as missing.
    if (ok == 1 && RegisterMark(kEfUpo) == 'T')
      ++fetched;
    else
      ++missing;
    if (window >= 0) {
      w4select(window);
      w4(4, 28, PrintfQStr("%5i", fetched));
      w4(5, 28, PrintfQStr("%5i", missing));
    }
    // Rows not reached enter neither count: stopping after the first of three, fetched, leaves
    // missing at 0 and gives no warning.
    if (AskInterrupt()) break;
  }
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  if (missing) Uwaga(PrintfQStr("Nie pobrano %i UPO!", missing));
  return RedrawRegisterAt(0);
}

// Opens the file at the same KitReceiptPdfPath that SaveReceiptPdf writes to. The return value is
// 0 in every case; a failure shows only through Report.
int ReadReceiptPdf(int jpk) {
  if (RegisterListEmpty()) return 0;
  if (RegisterMark(kEfUpo) != 'T') {
    Informacja("Nie ma UPO.");
    return 0;
  }
  std::string pdf = KitReceiptPdfPath();
  EFilingKitBlock& block = EFilingRegister->kit;
  EFilingKitEntries& kit = RegisterKit();
  std::memset(&block.context, 0, sizeof block.context);
  int ok = 0;
  if (auto fn = KitEntry(kit, kit.readReceiptPdf, jpk ? "JPK_CzytajUPO_PDF" : "CzytajUPO_PDF", &block.context))
    ok = fn(pdf.c_str(), &block.context);
  if (!ok) Report(jpk, pdf, 0);
  return 0;
}
