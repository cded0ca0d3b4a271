// The printouts of PIT-4R from 2023 (see pit4r_print.h).
#include "modules/records/declarations/pit4r/pit4r_print.h"

#include <cstdio>
#include <string>

#include "common/decl/decl_options.h"
#include "common/decl/ord_zu.h"
#include "common/export_register.h"
#include "common/formatters.h"
#include "common/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/msgtab.h"
#include "env/print/page_file.h"
#include "env/qstr.h"
#include "env/screen/dialog.h"
#include "env/screen/keyboard.h"
#include "modules/records/declarations/monthly/slot_pages.h"
#include "modules/records/declarations/pit4r/pit4r_resources.h"
#include "modules/records/declarations/pit4r/pit4r_xml.h"
#include "modules/records/declarations/pit8ar/pit8ar_register.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_menu.h"

namespace {

enum : unsigned { kMsgTitle = 173, kMsgSheetTitle = 169 };
constexpr int kRegisterKind = 1;
constexpr int kOrdZuKind = 11;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

DbfTable* Rows() { return Pit4AdvancesBinding.table; }
DbfField* F(const char* name) { return BoundField(&Pit4AdvancesBinding, name); }
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kTrim)) : std::string(); }
double V(const char* name) { return F(name) ? f4double(F(name)) : 0.0; }

std::string Whole(double value, int width) {
  value = ROUND(value, 0);
  if (value == 0 && EnvCurrent()->printZeroAmounts != 'T') return {};
  char text[32];
  std::snprintf(text, sizeof text, "%*.0f", width, value + 0.0);
  return text;
}

// One field of consecutive rows from `firstRow` while MIE is at most
// `lastMonth` into consecutive boxes; the sum row's field is null.
void PrintRow(SlotPages& p, int firstRow, int lastMonth, const char* field, int width, int firstBox) {
  DbfTable* t = Rows();
  for (int32_t r = firstRow, box = firstBox; r <= d4reccount(t); ++r, ++box) {
    if (d4go(t, r) != 0 || f4long(F("MIE")) > lastMonth) break;
    const double value = field ? V(field) : V("Z01") + V("Z02") + V("D04") + V("D03");
    p.Put(box, Whole(value, width));
  }
}

// The payer: a natural person's surname and first name with the birth
// date below, else the two name lines.
void Payer(SlotPages& p, int box) {
  if (T("FIZF") && f4char(T("FIZF")) == 'T') {
    p.Put(box, Text(T("NAZF")) + " " + Text(T("IM1F")));
    p.Put(box, FldFullDateQStr(T("DATF")), 1);
  } else {
    p.Put(box, Text(T("NA1")));
    p.Put(box, Text(T("NA2")), 1);
  }
}

// The document number: the reference of the register row of the last
// export, else the reference of the sent version.
std::string DocumentNumber(long exported, bool correction) {
  if (exported >= 1) {
    TableUse reg(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); });
    DbfTable* r = EFilingRegisterBinding.table;
    if (r && exported <= d4reccount(r)) {
      if (d4go(r, static_cast<int32_t>(exported)) != 0) return " ";
      return Text(BoundField(&EFilingRegisterBinding, "NRF"));
    }
  }
  return SentExportReference(kRegisterKind, EnvCurrent()->workingYear, 0, correction ? 1 : 0, 0);
}

void FillReturn(SlotPages& p, bool reduced) {
  DbfTable* t = Rows();
  d4go(t, 2);
  const char purpose = f4char(F("KOR"));
  const long kind = f4long(F("P0R"));
  const long exported = f4long(F("Z0R"));
  p.Put(1, NipDigits(T("NIP")));
  p.Put(2, DocumentNumber(exported, purpose != '1'));
  p.Put(4, std::to_string(EnvCurrent()->workingYear));
  p.Put(5, Text(T("UNA4")));
  p.Mark(purpose == '1' ? 6 : 197);
  if (purpose != '1') p.Mark(kind == 1 ? 7 : 198);
  p.Mark(T("FIZF") && f4char(T("FIZF")) == 'T' ? 199 : 8);
  Payer(p, 9);
  PrintRow(p, 1, 6, "P01", 4, 10);
  PrintRow(p, 1, 6, "Z01", 8, 16);
  PrintRow(p, 7, 12, "P01", 4, 22);
  PrintRow(p, 7, 12, "Z01", 8, 28);
  PrintRow(p, 1, 12, "Z02", 8, 34);
  PrintRow(p, 1, 12, "D04", 8, 46);
  PrintRow(p, 1, 12, "D03", 8, 58);
  PrintRow(p, 1, 12, nullptr, 8, 70);
  PrintRow(p, 1, 12, "O01", 8, 82);
  PrintRow(p, 1, 12, "D01", 8, 94);
  PrintRow(p, 1, 4, "D02", 8, 106);
  PrintRow(p, 1, 12, "O03", 8, 110);
  PrintRow(p, 1, 12, "ZAP", 8, 122);
  PrintRow(p, 1, 12, "WYN", 8, 134);
  PrintRow(p, 1, 12, "KZA", 8, 146);
  p.Mark(reduced ? 158 : 200);
  PrintRow(p, 1, 12, "RWY", 8, 159);
  PrintRow(p, 1, 12, "O04", 8, 171);
  if (d4go(t, 2) == 0) {
    int line = 0;
    for (const char* name : {"KW1", "KW2", "KW3", "KW4", "KW5"}) {
      const std::string text = Text(F(name));
      if (!text.empty()) p.Put(183, text, line++);
    }
  }
  if (d4go(t, 3) == 0) {
    const std::string flags(f4ptr(F("KW3")), 12);
    for (int i = 0; i < 12; ++i)
      if (flags[static_cast<std::size_t>(i)] == 'T') p.Mark(184 + i);
    p.Put(196, Text(F("KW1")));
    p.Put(196, Text(F("KW2")), 1);
  }
}

int (*const kReturnPages[])() = {Pit4rPage2023_1, Pit4rPage2023_2, Pit4rPage2023_3};
int (*const kSheetPages[])() = {Pit4rMonthPage};

}  // namespace

int PrintPit4r() {
  DbfTable* t = Rows();
  if (!t || d4reccount(t) < 3) return -1;
  const int32_t at = d4recno(t);
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  if (Pit4rDeclarationWindow() != kDlgAccepted) {
    if (at >= 1) d4go(t, at);
    return -1;
  }
  bool reduced = false;
  for (int32_t r = 1; r <= d4reccount(t); ++r)
    if (d4go(t, r) == 0 && V("RWY") > 0) reduced = true;
  DeclarationOptionsRecord& o = DeclarationOptions;
  char zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = 3;
  int rc = -1;
  if (DeclPrintOptions("PIT-4R", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &first, &last, nullptr,
                       nullptr, nullptr, 3, &zeros)) {
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
    SlotPages pages;
    pages.pageOf = [](int box) {
      if (box < 58 || box == 197 || box == 198 || box == 199) return 1;
      if (box <= 158 || box == 200) return 2;
      return 3;
    };
    if (pages.Load(Pit4rSlots2023, kReturnPages, 3, 63, 129, false)) {
      FillReturn(pages, reduced);
      const int year = EnvCurrent()->workingYear;
      const PrintoutKey key{1, 19, 0, 0, year};
      const std::string title = PrintfQStr(RcQStr(kMsgTitle), year);
      rc = PrintSlotPages(pages, title.c_str(), "P4R", first, last, false, nullptr, nullptr, &key);
    }
  }
  // A correction's reasons, asked for when all are blank; the attachment
  // printout tells an empty set itself.
  if (d4go(t, 2) == 0 && f4char(F("KOR")) == '2' && d4go(t, 1) == 0) {
    DbfField* reasons[5] = {F("KW1"), F("KW2"), F("KW3"), F("KW4"), F("KW5")};
    if (OrdZuReasonText(reasons)[0] == 0) {
      if (EditOrdZuReasons(reasons) == kKeyF2) {
        d4write(t, 1);
        d4flush(t);
      } else {
        d4changed(t, 0);
        d4go(t, 1);
      }
    }
    PrintOrdZuForm(reasons, kOrdZuKind, 0, 1, 3);
  }
  if (at >= 1) d4go(t, at);
  return rc == 0 ? 0 : -1;
}

int PrintPit4rMonthSheet() {
  DbfTable* t = Rows();
  if (!t || d4recno(t) < 1) return -1;
  const int32_t at = d4recno(t);
  const int month = static_cast<int>(f4long(F("MIE")));
  if (month < 1 || month > 12) return -1;
  TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
  DeclarationOptionsRecord& o = DeclarationOptions;
  char zeros = o.flag[kDeclPrintZeros];
  int first = 1, last = 1;
  if (!DeclPrintOptions("PIT zaliczki", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &first, &last, nullptr,
                        nullptr, nullptr, 1, &zeros))
    return 1;
  EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(zeros);
  d4go(t, at);
  SlotPages pages;
  if (!pages.Load(Pit4rMonthSlots, kSheetPages, 1, 53, 127, false)) return -1;
  Payer(pages, 15);
  pages.Put(16, T("NIP") ? std::string(FldQStr(T("NIP"), kTrim)) : std::string());
  pages.Put(17, std::to_string(month));
  pages.Put(18, std::to_string(EnvCurrent()->workingYear));
  pages.Put(19, Text(T("UNA4")));
  pages.Put(20, Whole(V("P01"), 4));
  const char* const fields[] = {"Z01", "Z02", "D04", "D03", "RZA", "O01", "D01",
                                "D02", "O03", "ZAP", "WYN", "KZA", "RWY", "O04"};
  for (int i = 0; i < 14; ++i) pages.Put(i + 1, Whole(V(fields[i]), 7));
  const PrintoutKey key{1, 16, at, month, EnvCurrent()->workingYear};
  const std::string title = PrintfQStr(RcQStr(kMsgSheetTitle), MonthOfWorkingYearCaption(month).c_str());
  const int rc = PrintSlotPages(pages, title.c_str(), "PZA", first, last, false, nullptr, nullptr, &key);
  d4go(t, at);
  return rc;
}
