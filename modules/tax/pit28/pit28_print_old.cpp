// The printed PIT-28 of the working years 2014 to 2021 as rows of the annual
// returns' print frame: the generated slot rows of each layout
// (pit28_print_rows.cpp) over its templates, and the conditions and
// routines those rows name.  2021 prints on the drawn form only; the older
// forms also on the pre-printed one.  The forms of 2014, 2016 and 2017
// share one layout (their templates tell the variant in the footer), the
// PIT-28S of 2018 prints on the PIT-28 form of 2018 with its own name.
#include "modules/tax/pit28/pit28_print.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/pit28/pit28_print_rows.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/returns/tax_resources.h"

using namespace pit28print;

namespace {

enum : unsigned { kMsgTaxpayerNip = 135, kMsgTaxpayerPesel = 162 };
constexpr int kRegisterPit28S = 24;
// The remembered answer "pre-printed form" of the older PIT-28 prints.
constexpr int kPrePrintedKey = 45;

DbfField* Field(const AnnualPrintField& ref) {
  if (!ref.pool) return nullptr;
  // The dates are DA1-DA4, every other pool numbers with two digits.
  char name[12];
  std::snprintf(name, sizeof name, std::strcmp(ref.pool, "DA") == 0 ? "%s%d" : "%s%02d", ref.pool, ref.number);
  TableBinding* b = ref.table == kNext ? &ReturnAmountsBinding : &AnnualReturnsBinding;
  return b->table ? BoundField(b, name) : nullptr;
}
char CharOf(const char* name) {
  DbfField* f = Pit28Field(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
double ValueOf(const char* name) {
  DbfField* f = Pit28Field(name);
  return f ? f4double(f) : 0;
}
bool Pit28S() { return CharOf("TYP") == kPit28SForm; }

bool IfCorrection(const AnnualPageRun&) { return CharOf("A01") == '2'; }
bool IfYear(const AnnualPageRun&) { return ValueOf("L02") > 0; }
bool IfNotExempt(const AnnualPageRun&) { return CharOf("A03") != '1'; }
bool IfSpouse(const AnnualPageRun&) { return CharOf("A05") == '1' || CharOf("A05") == '2'; }
bool IfNotExemptA02(const AnnualPageRun&) { return CharOf("A02") != '1'; }
bool IfNotPit28S(const AnnualPageRun&) { return !Pit28S(); }
bool IfOutsideSpouse(const AnnualPageRun&) {
  return !Pit28S() && ValueOf("K02") == 0 && (CharOf("A03") == '1' || CharOf("A03") == '2');
}
bool (*const kConditions[kConditionCount])(const AnnualPageRun&) = {
    nullptr, IfCorrection, IfYear, IfNotExempt, IfSpouse, IfNotExemptA02, IfNotPit28S, IfOutsideSpouse};

// Box 1: the identifier's digits; on the drawn form its caption (NIP for
// ten digits, PESEL otherwise) written into the template, on the
// pre-printed one the caption that does not apply struck out.
void Identifier(const AnnualPageRun& run, const AnnualSlot& slot) {
  const std::string id = NipDigits(Pit28Field("D01"));
  copy_dekl_maxstring(slot.slot, 0, id.c_str());
  if (!run.templ) return;
  const bool nip = id.size() == 10;
  if (run.preprinted) {
    std::memset(run.templ + (nip ? 16 : 2), '-', 13);
    return;
  }
  const char* caption = RcQStr(nip ? kMsgTaxpayerNip : kMsgTaxpayerPesel);
  const int col = 4;
  std::memcpy(run.templ + run.width + col, caption,
              std::min(std::strlen(caption), static_cast<std::size_t>(run.width - col - 1)));
}

// Box 2: the reference number of the sent e-declaration of the return's
// year, of the filing or of the correction.
void Reference(const AnnualPageRun&, const AnnualSlot& slot) {
  const char* sent = SentExportReference(Pit28S() ? kRegisterPit28S : kPit28RegisterKind,
                                         static_cast<int>(ValueOf("L01")), 0, CharOf("A01") == '1' ? 0 : 1, 0);
  if (sent && *sent) copy_dekl_maxstring(slot.slot, 0, sent);
}

// Replaces `from` on the template's row (from 1) by `to`.
void OverTemplate(const AnnualPageRun& run, int row, const char* from, const char* to) {
  if (!run.templ || row < 1 || row > run.form->rows) return;
  char* line = run.templ + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(run.width);
  const std::string text(line, static_cast<std::size_t>(run.width));
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return;
  for (std::size_t i = 0; to[i] && at + i < text.size(); ++i) line[at + i] = to[i];
}

const Pit28Variant* VariantPrinting(const AnnualPrintForm* form, bool* s) {
  for (int i = 0; i < kPit28VariantCount; ++i) {
    const Pit28Variant& v = kPit28Variants[i];
    if (v.printed == form || v.printedS == form) {
      *s = v.printedS == form;
      return &v;
    }
  }
  return nullptr;
}

// The form's variant in the footer of a template shared by several
// variants, and the name PIT-28S in the title and footers of that form.
void Labels(const AnnualPageRun& run, const AnnualSlot&) {
  if (run.preprinted) return;
  bool s = false;
  const Pit28Variant* v = VariantPrinting(run.form, &s);
  if (!v) return;
  char variant[8];
  std::snprintf(variant, sizeof variant, "(%d)", v->variant);
  const int footer = run.form->rows;
  OverTemplate(run, footer, "(", variant);
  if (s) {
    // "PIT-28 (21)  1/4" becomes "PIT-28S (21) 1/4".
    const std::string from = std::string("PIT-28 ") + variant + "  ", to = std::string("PIT-28S ") + variant + " ";
    OverTemplate(run, footer, from.c_str(), to.c_str());
    if (run.page == 1) OverTemplate(run, 4, "PIT-28  ", "PIT-28S ");
  }
}

// The first `width` characters of the field.
void FirstChars(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* f = AnnualPrintFieldOf(*run.form, slot.field);
  if (!f) return;
  std::string text(f4ptr(f), std::min(static_cast<std::size_t>(f4len(f)), static_cast<std::size_t>(slot.width)));
  text.erase(text.find_last_not_of(' ') + 1);
  if (!text.empty()) copy_dekl_maxstring(slot.slot, 0, text.c_str());
}

// The spouse's identifier, name and office: H02 on the slot's line and H03
// on the next; on the pre-printed form both joined and broken at a word
// over two lines of `width`.
void SpouseOffice(const AnnualPageRun& run, const AnnualSlot& slot) {
  DbfField* first = Pit28Field("H02");
  DbfField* second = Pit28Field("H03");
  if (!run.preprinted) {
    if (first && !FieldText(first).empty()) copy_dekl_maxfield(slot.slot, 0, first);
    if (second && !FieldText(second).empty()) copy_dekl_maxfield(slot.slot, 1, second);
    return;
  }
  std::string text = FieldText(first);
  const std::string more = FieldText(second);
  if (!more.empty()) text += (text.empty() ? "" : " ") + more;
  if (!text.empty()) copy_dekl_splitstring(slot.slot, text.c_str(), slot.width, slot.width);
}

void (*const kRoutines[kRoutineCount])(const AnnualPageRun&, const AnnualSlot&) = {
    nullptr, Identifier, Reference, Labels, FirstChars, SpouseOffice};

int Position() { return PositionPit28Amounts() ? 1 : 0; }

AnnualPrintForm Form(const char* title, const std::initializer_list<ResourceIdFunc>& pages, ResourceIdFunc slots,
                     ResourceIdFunc prePrinted, int slotCount, const AnnualPrintPage* layout) {
  AnnualPrintForm f{};
  f.title = title;
  f.reportCode = "P28";
  f.pageCount = static_cast<int>(pages.size());
  f.drawnWidth = 129;
  f.blankWidth = 79;
  f.rows = 63;
  int i = 0;
  for (ResourceIdFunc p : pages) f.pages[i++] = p;
  f.blankPage = TaxResource<4>;
  f.slots = slots;
  f.slotsPrePrinted = prePrinted;
  f.slotCount = slotCount;
  f.formFlagKey = prePrinted ? kPrePrintedKey : 0;
  // The X and Y shifts of the pages: DEKLARACJE keys 46 and 55 on.
  for (int p = 0; p < f.pageCount; ++p) {
    f.shiftX[p] = 46 + p;
    f.shiftY[p] = 55 + p;
  }
  f.printoutKind = 6;
  f.printoutSubkind = 1;
  f.ordZuSubkind = 8;
  f.ordZuCode = 3;
  f.returns = &AnnualReturnsBinding;
  f.purpose = {kReturn, "A", 1};
  f.correction = '2';
  f.ordZuReasons = {kReturn, "I", 4};
  f.manner = {0, nullptr, 0};
  f.spouseManners = "";
  f.field = Field;
  f.position = Position;
  f.layout = layout;
  f.conditions = kConditions;
  f.routines = kRoutines;
  return f;
}

}  // namespace

// 2021: seven pages, the drawn form only.
const AnnualPrintForm kPit28PrintV24 =
    Form("PIT-28",
         {TaxResource<984>, TaxResource<985>, TaxResource<986>, TaxResource<987>, TaxResource<988>, TaxResource<989>,
          TaxResource<990>},
         TaxResource<982>, nullptr, 248, kPrintLayoutV24);
const AnnualPrintForm kPit28PrintV23 =
    Form("PIT-28",
         {TaxResource<633>, TaxResource<634>, TaxResource<635>, TaxResource<636>, TaxResource<637>, TaxResource<638>},
         TaxResource<631>, TaxResource<632>, 208, kPrintLayoutV23);
const AnnualPrintForm kPit28PrintV22 =
    Form("PIT-28", {TaxResource<626>, TaxResource<627>, TaxResource<628>, TaxResource<629>, TaxResource<630>},
         TaxResource<624>, TaxResource<625>, 168, kPrintLayoutV22);
const AnnualPrintForm kPit28PrintV21 =
    Form("PIT-28", {TaxResource<99>, TaxResource<100>, TaxResource<101>, TaxResource<102>}, TaxResource<97>,
         TaxResource<98>, 165, kPrintLayoutV21);
const AnnualPrintForm kPit28PrintV21S =
    Form("PIT-28S", {TaxResource<99>, TaxResource<100>, TaxResource<101>, TaxResource<102>}, TaxResource<97>,
         TaxResource<98>, 165, kPrintLayoutV21);
const AnnualPrintForm kPit28PrintV20 =
    Form("PIT-28", {TaxResource<57>, TaxResource<58>, TaxResource<59>, TaxResource<88>}, TaxResource<55>,
         TaxResource<56>, 156, kPrintLayoutV20);
const AnnualPrintForm kPit28PrintV19 =
    Form("PIT-28", {TaxResource<57>, TaxResource<58>, TaxResource<59>, TaxResource<60>}, TaxResource<55>,
         TaxResource<56>, 156, kPrintLayoutV20);
const AnnualPrintForm kPit28PrintV18 =
    Form("PIT-28", {TaxResource<72>, TaxResource<73>, TaxResource<74>, TaxResource<75>}, TaxResource<70>,
         TaxResource<71>, 165, kPrintLayoutV18);
const AnnualPrintForm kPit28PrintV17 =
    Form("PIT-28", {TaxResource<57>, TaxResource<58>, TaxResource<59>, TaxResource<60>}, TaxResource<55>,
         TaxResource<61>, 156, kPrintLayoutV20);
