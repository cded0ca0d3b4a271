#include "modules/tax/partners/partner_prints.h"

#include <cstdio>
#include <string>

#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "modules/tax/returns/partner_form.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

constexpr int kPrintWidth = 78, kPrintHeight = 42;
constexpr int kFirstLayout2022 = 2022, kFirstNewerRateYear = 2019;

inline constexpr int (*PartnerPrintPage1)() = TaxResource<1131>;
inline constexpr int (*PartnerPrintPage1From2022)() = TaxResource<1132>;
inline constexpr int (*PartnerPrintPage2)() = TaxResource<1133>;
inline constexpr int (*PartnerPrintPage3)() = TaxResource<1134>;
inline constexpr int (*CoworkerPrintPage)() = TaxResource<1135>;

int WorkingYear() { return EnvCurrent()->workingYear; }

// A text longer than the room left on its line is cut at the page's edge
// (a piece past it would fail the whole printout); a blank date prints
// nothing.
void PutText(PrintContext* ctx, int row, int col, std::string text) {
  const std::size_t room = static_cast<std::size_t>(kPrintWidth - col);
  if (text.size() > room) text.resize(room);
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
void Put(PrintContext* ctx, int row, int col, const char* name) {
  DbfField* f = PartnerField(name);
  if (!f) return;
  if (f4type(f) == 'C')
    PutText(ctx, row, col, std::string(f4ptr(f), f4len(f)));
  else if (f4type(f) != 'D' || f4ptr(f)[0] != ' ')
    PrintField(ctx, kPtCell, row, col, kPtValue, f, 0u);
}
void PutMark(PrintContext* ctx, int row, int col, const char* name) {
  if (DbfField* f = PartnerField(name)) PutText(ctx, row, col, FldYesNoAsX(f));
}
void PutTwo(PrintContext* ctx, int row, int col, const char* first, const char* second) {
  PutText(ctx, row, col, TrimFldsToQStr_(PartnerField(first), PartnerField(second), nullptr));
}

std::string DocumentText(char code) {
  switch (code) {
    case 'P': return "P. PESEL";
    case 'N': return "N. NIP";
    case '1': return "1. Dowód"_cp;
    case '2': return "2. Paszport";
    default: return {};
  }
}
std::string ReporterText(char code) {
  switch (code) {
    case '1': return "1. Ubezpieczonego";
    case '2': return "2. Płatnika"_cp;
    case '3': return "3. ZUS";
    default: return "4. Nie przekazana";
  }
}
std::string DeadlineText(char code) {
  switch (code) {
    case '1': return "1. do 5";
    case '2': return "2. do 10";
    case '3': return "3. do 15 (1)";
    case '4': return "4. do 15 (2)";
    default: return {};
  }
}

// The personal data and the address (rows 2 to 27 of the first page).
void PersonalBlock(PrintContext* ctx, bool withPostOffice) {
  int row = 2;
  for (const char* name : {"NAZ", "IM1", "IM2", "IMO", "IMM", "DAU", "MUR", "PES", "NIP", "NUD"})
    Put(ctx, row++, 29, name);
  const std::string document = DocumentText(PartnerFlag("TID"));
  if (document.size() > 3) PutText(ctx, 12, 29, document.substr(3));
  row = 14;
  for (const char* name : {"WOJ", "POW", "GMI", "MIA", "ULI"}) Put(ctx, row++, 29, name);
  PutTwo(ctx, 19, 29, "NRD", "NRM");
  if (withPostOffice)
    PutTwo(ctx, 20, 29, "KOD", "PCZ");
  else
    Put(ctx, 20, 29, "KOD");
  Put(ctx, 21, 29, "KRA");
  PutTwo(ctx, 22, 29, "TEL", "TEF");
}

void BankBlock(PrintContext* ctx) {
  Put(ctx, 24, 29, "BAN");
  Put(ctx, 25, 29, "KNT");
  if (DbfField* name = BoundField(&TaxOfficesBinding, "NAZ"); name && TaxOfficesBinding.table)
    if (SeekPartnerTaxOffice() == 45) PutText(ctx, 26, 29, std::string(f4ptr(name), f4len(name)));
  Put(ctx, 27, 29, "N50");
}

// The ZUS settings (rows 32 to 39).
void ZusBlock(PrintContext* ctx, bool withDeadline, bool withHealthBase) {
  const int year = WorkingYear();
  Put(ctx, 32, 29, "KTU");
  Put(ctx, 32, 47, "SKN");
  if (withDeadline) PutText(ctx, 33, 34, DeadlineText(PartnerFlag("TDE")));
  PutMark(ctx, 34, 28, "UEM");
  PutMark(ctx, 34, 42, "UCH");
  PutMark(ctx, 34, 56, "UWY");
  // The rate (up to 99.99) in six places: its field's nine would pass the
  // page's edge.
  if (DbfField* rate = PartnerField(year < kFirstNewerRateYear ? "SWY" : "RE3"))
    PrintField(ctx, kPtCell, 34, 70, kPtValue, rate, PtAmount(6, 2 | 0x20));
  PutMark(ctx, 35, 27, "UZD");
  PutMark(ctx, 35, 35, "UFP");
  PutMark(ctx, 35, 50, "UBE");
  PutMark(ctx, 35, 70, "ROP");
  Put(ctx, 36, 24, "PER");
  Put(ctx, 36, 56, "PCH");
  Put(ctx, 37, 24, "PWY");
  if (withHealthBase) Put(ctx, 37, 56, "PZD");
  Put(ctx, 38, 24, "PFP");
  PutText(ctx, 39, 36, ReporterText(PartnerFlag("PMA")));
  Put(ctx, 39, 65, "DPM");
}

int RunPrint(const char* title, const char* report, int pages, int (*fill)(PrintContext*)) {
  return PrintFixedPages(PartnersBinding.table, report, title, kPrintWidth, kPrintHeight, pages, fill);
}

}  // namespace

int PartnerPrintPages(PrintContext* ctx) {
  const int year = WorkingYear();
  for (int i = 0; i < 3; ++i) PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintHeight, 0, 0, nullptr, nullptr, 0);
  int ended = 0;
  if (PrintBeginPage(ctx)) {
    const bool from2022 = year >= kFirstLayout2022;
    LayPrintTemplate(ctx, from2022 ? PartnerPrintPage1From2022() : PartnerPrintPage1());
    PersonalBlock(ctx, !from2022);
    BankBlock(ctx);
    if (from2022) {
      long form = PartnerField("ILR") ? f4long(PartnerField("ILR")) : 0;
      if (form == 0) form = PartnerFlag("PLI") == 'T' ? 2 : 1;
      PutText(ctx, 29, 29, CodeListText(kTaxFormList, static_cast<int>(form)));
      const char quarterly = PartnerFlag("RE5") == ' ' ? (PartnerFlag("POK") == 'T' || PartnerFlag("PLK") == 'T' ? 'T' : 'N') : PartnerFlag("RE5");
      PutText(ctx, 30, 24, quarterly == 'T' ? "X" : " ");
      PutMark(ctx, 30, 62, "COD");
    } else {
      PutMark(ctx, 29, 39, "POK");
      PutMark(ctx, 29, 61, "PLI");
      PutMark(ctx, 30, 30, "PLK");
      PutMark(ctx, 30, 68, "COD");
    }
    ZusBlock(ctx, !from2022, !from2022);
    PrintEndPage(ctx);
    ++ended;
  }
  if (PrintBeginPage(ctx)) {
    LayPrintTemplate(ctx, PartnerPrintPage2());
    static const char* const kPlaces[9][4] = {
        {"P73", "P74", "P75", "P76"}, {"A09", "A10", "A11", "A12"}, {"A18", "A19", "A20", "A21"},
        {"A27", "A28", "A29", "A30"}, {"A36", "A37", "A38", "A39"}, {"A45", "A46", "A47", "A48"},
        {"A54", "A55", "A56", "A57"}, {"N20", "N21", "N22", "N23"}, {"N10", "N11", "N12", "N13"}};
    for (int i = 0; i < 9; ++i) {
      const int row = 2 + 4 * i;
      Put(ctx, row, 12, kPlaces[i][0]);
      Put(ctx, row, 37, kPlaces[i][1]);
      Put(ctx, row + 1, 14, kPlaces[i][2]);
      Put(ctx, row + 2, 16, kPlaces[i][3]);
    }
    PrintEndPage(ctx);
    ++ended;
  }
  if (PrintBeginPage(ctx)) {
    LayPrintTemplate(ctx, PartnerPrintPage3());
    static const char* const kProperties[8][2] = {{"P114", "P115"}, {"P121", "P122"}, {"A67", "A68"},
                                                  {"A74", "A75"},   {"A81", "A82"},   {"A88", "A89"},
                                                  {"A95", "A96"},   {"A102", "A103"}};
    for (int i = 0; i < 8; ++i) {
      Put(ctx, 2 + 2 * i, 13, kProperties[i][0]);
      Put(ctx, 3 + 2 * i, 15, kProperties[i][1]);
    }
    static const char* const kZones[2][11] = {
        {"P82", "P83", "P84", "P85", "P86", "P87", "P88", "P89", "P901", "P902", "P903"},
        {"P98", "P99", "P100", "P101", "P102", "P103", "P104", "P105", "P1061", "P1062", "P1063"}};
    for (int z = 0; z < 2; ++z) {
      const int row = 20 + 9 * z;
      const char* const* f = kZones[z];
      Put(ctx, row, 14, f[0]);
      Put(ctx, row + 1, 11, f[1]);
      Put(ctx, row + 1, 37, f[2]);
      Put(ctx, row + 2, 13, f[3]);
      Put(ctx, row + 3, 15, f[4]);
      Put(ctx, row + 4, 18, f[5]);
      Put(ctx, row + 4, 39, f[6]);
      Put(ctx, row + 4, 64, f[7]);
      Put(ctx, row + 5, 44, f[8]);
      Put(ctx, row + 6, 28, f[9]);
      Put(ctx, row + 6, 55, f[10]);
    }
    PrintEndPage(ctx);
    ++ended;
  }
  return ended;
}

int CoworkerPrintPages(PrintContext* ctx) {
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintHeight, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, CoworkerPrintPage());
  PersonalBlock(ctx, true);
  PutTwo(ctx, 29, 29, "P75", "P76");
  PutMark(ctx, 30, 34, "COD");
  ZusBlock(ctx, false, WorkingYear() < kFirstLayout2022);
  PrintEndPage(ctx);
  return 1;
}

int PartnerDataPrint() { return RunPrint("Wydruk wspólnika"_cp, "WSP", 3, PartnerPrintPages); }
int CoworkerDataPrint() { return RunPrint("Wydruk współpracownika"_cp, "WSW", 1, CoworkerPrintPages); }
