// The entry window of a VAT-12 month: the computation from the taxpayer
// record and the month's sales, the one screen builder over the pages of
// the edition's descriptor, the field rules, the save with the carry-over
// of the signer into the next month, and what follows a save.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/return_window.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/vat12/vat12_form.h"
#include "modules/tax/vat12/vat12_list.h"
#include "modules/tax/vat12/vat12_print.h"
#include "modules/tax/vat12/vat12_xml.h"

using namespace vat7f;

namespace {

enum : unsigned {
  kMsgNoNip = 21,              // "Brak NIP firmy !"
  kMsgScanning = 2,            // "Analiza ewidencji zakupów"
  kMsgExportXml = 20041,       // "Czy eksportować do pliku XML ?"
  kMsgIssueTransfer = 20058,   // "Czy wystawić przelew ?"
};
constexpr int kWindowRow = 2, kWindowColumns = 78;
// Room of the control table: two page texts, the page break and the
// controls of both pages.
constexpr int kControlRoom = 24;

template <int... N>
ResourceIdFunc FindPageText(int id, std::integer_sequence<int, N...>) {
  ResourceIdFunc found = nullptr;
  ((id == N ? (found = TaxResource<N>, 0) : 0), ...);
  return found;
}
// Every page text the editions name.
using PageTexts = std::integer_sequence<int, 2103, 2104>;

// The controls of the running window.
WigetDefinition* g_controls = nullptr;

VatReturnRecord* Rec() { return &TaxVatReturns; }
DbfTable* Table() { return TaxVatReturns.table; }
int Year() { return EnvCurrent()->workingYear; }
DbfField* T(const char* name) { return BoundField(&TaxpayerBinding, name); }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimRight | kQsTrimLeft)) : std::string(); }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
bool Blank(int16_t f) {
  const char* t = Vat7Text(Rec(), f);
  return !t || !*t;
}
// The list drawn again at the record, over the table the window ends with
// (the carry-over after December opens it again); -3 when that fails.
int Redraw(int32_t record) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  if (!Table()) return -3;
  if (b->table != Table()) {
    b->table = Table();
    b->relation.table = Table();
    b->headerTag = nullptr;
    b->historyField = Vat7Field(Rec(), INF);
  }
  return browse_call(0, record) != 0 ? -3 : 0;
}
std::string Text(int16_t f) {
  const char* t = Vat7Text(Rec(), f);
  return t ? std::string(t) : std::string();
}

// ---- the control states ------------------------------------------------------------------

void RedrawAll() { RedrawReturnControls(g_controls); }
void OrdZuStates() { OrdZuReturnStates(g_controls, Rec()); }
void SettleTax() {
  SetVat7Amount(Rec(), O(4), std::max(0.0, Vat7Amount(Rec(), O(2)) - Vat7Amount(Rec(), O(3))));
}

// ---- the builder -------------------------------------------------------------------------

WigetDefinition* Place(const Vat12Control& pc, WigetDefinition* radioFirst) {
  DbfField** field = &Rec()->fields[pc.field];
  WigetDefinition* c = nullptr;
  switch (pc.kind) {
    case kVat12Radio:
      // The first button carries the field, the others their distance to it.
      if (radioFirst && WigetFieldOf(radioFirst) == *field) {
        c = DefineWigetEx(pc.row, pc.col, nullptr, pc.value, kWigetRadioField);
        if (c) c->source = reinterpret_cast<const void*>(static_cast<uintptr_t>(c - radioFirst));
      } else {
        c = DefineWigetEx(pc.row, pc.col, field, pc.value, kWigetRadioField);
      }
      break;
    case kVat12Amount:
    case kVat12Text:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
      break;
    case kVat12ReadOnly:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetReadOnly);
      break;
    case kVat12YesNo:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetSwitchField);
      break;
    case kVat12Date:
      c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetSub1);
      break;
  }
  if (c) c->routine = pc.rule;
  return c;
}

void DefineScreen(const Vat12Form* form, WigetDefinition* controls) {
  ResetWigetsDefinition(controls, kControlRoom * static_cast<int>(sizeof(WigetDefinition)), 0);
  for (int p = 0; p < 2; ++p) {
    const Vat12Page& page = form->pages[p];
    if (!page.controls) continue;
    if (p > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    if (ResourceIdFunc text = FindPageText(page.text, PageTexts{}))
      DefineWigetEx(0, 0, reinterpret_cast<const void*>(text), 0, kWigetTextBlock);
    WigetDefinition* radioFirst = nullptr;
    for (int i = 0; i < page.count; ++i) {
      WigetDefinition* c = Place(page.controls[i], radioFirst);
      if (!c) continue;
      if (page.controls[i].kind != kVat12Radio) radioFirst = nullptr;
      else if (!radioFirst || WigetFieldOf(radioFirst) != WigetFieldOf(c)) radioFirst = c;
    }
  }
}

// ---- the save ----------------------------------------------------------------------------

// The signer's name and phone into the next month's record, or after
// December into record 1 of next year's table (created when missing); the
// working year's table is opened again on the month.
void CarrySigner(int32_t record, int month) {
  const std::string first = Text(F(1)), last = Text(F(2)), phone = Text(E(1));
  auto fill = [&](VatReturnRecord* r) {
    SetVat7Text(r, F(1), first.c_str());
    SetVat7Text(r, F(2), last.c_str());
    SetVat7Text(r, E(1), phone.c_str());
  };
  DbfTable* t = Table();
  if (month < 12) {
    // The whole table is this station's for the time of the window.
    if (record + 1 <= d4reccount(t) && d4go(t, record + 1) == 0) {
      fill(Rec());
      d4write(t, record + 1);
      d4flush(t);
    }
    d4go(t, record);
    return;
  }
  const int year = Year();
  d4close(t);
  TaxVatReturns.table = nullptr;
  VatReturnRecord next{};
  if (OpenVatReturnsTable(&next, 1, year + 1, 12, 0) == 0) {
    if (go_and_lock(next.table, 1) == 0) {
      fill(&next);
      set_pass_inf(1, Vat7Field(&next, INF));
      write_and_unlock(next.table);
    }
    d4close(next.table);
  }
  if (OpenVatReturnsTable(&TaxVatReturns, 1, year, 12, 0) == 0) d4go(Table(), record);
}

}  // namespace

// ---- the field rules -----------------------------------------------------------------------

int Vat12TaxChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeStored) return 0;
  SettleTax();
  RedrawAll();
  return 0;
}

int Vat12PurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  return OrdZuReturnPurposeStored(e, g_controls, Rec());
}

int Vat12OrdZuChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  return OrdZuReturnChoiceStored(e, g_controls, Rec());
}

int Vat12FirstReasonRequired(WigetEvent* e, WigetDefinition*, int32_t) { return OrdZuReturnFirstLineRequired(e, Rec()); }

// ---- the computation -------------------------------------------------------------------------

void ComputeVat12(VatDeclSums* sums) {
  VatReturnRecord* r = Rec();
  if (!r->table) return;
  const int year = Year(), month = f4int(Vat7Field(r, MIE));
  const std::string nip = Trimmed(T("NIP"));
  if (nip.empty()) Uwaga(MSGID(kMsgNoNip));
  f4assign(Vat7Field(r, DAT), get_cur_das(0));
  for (int i = 1; i <= 4; ++i) SetVat7Amount(r, O(i), 0);
  SetVat7Text(r, D(1), nip.c_str());
  f4assign_int(Vat7Field(r, ROK), year);
  SetVat7Text(r, H(1), Trimmed(T("UNAV")).c_str());
  if (Blank(A(1))) SetVat7Mark(r, A(1), '1');
  if (Blank(A(3)) && Mark(A(1)) == '2') SetVat7Mark(r, A(3), 'T');
  const bool natural = T("FIZF") && f4char(T("FIZF")) == 'T';
  SetVat7Mark(r, A(2), natural ? '2' : '1');
  SetVat7Mark(r, A(4), 'N');
  if (natural) {
    std::string name = Trimmed(T("NAZF"));
    const std::string firstName = Trimmed(T("IM1F"));
    if (!firstName.empty()) name += (name.empty() ? "" : " ") + firstName;
    DbfField* born = T("DATF");
    if (born && !FieldIsEmpty(born)) name += " " + std::string(DateFmtQStr(f4ptr(born), "DD-MM-CCYY"));
    SetVat7Text(r, I(1), name.c_str());
    SetVat7Text(r, I(2), nullptr);
  } else {
    SetVat7Text(r, I(1), Trimmed(T("NA1")).c_str());
    SetVat7Text(r, I(2), Trimmed(T("NA2")).c_str());
  }
  const std::string mail = Trimmed(T("RE1"));
  SetVat7Text(r, H(2), (mail.empty() ? Trimmed(T("EMA")) : mail).c_str());
  int rc = 0;
  {
    WaitMessage wait(MSGID(kMsgScanning), nullptr, true, false);
    rc = ScanSalesItemsMonth(sums, year, month);
  }
  if (rc != 0) return;
  SetVat7Amount(r, O(1), sums->taxiNet);
  SetVat7Amount(r, O(2), sums->taxiVat);
  SettleTax();
}

// ---- the window ------------------------------------------------------------------------------

int Vat12Edit(int modify) {
  DbfTable* t = Table();
  if (!t) return 0;
  const int32_t record = d4recno(t);
  const int year = Year(), month = f4int(Vat7Field(Rec(), MIE));
  if (Vat12PeriodRefused(year, month)) return Redraw(record);
  if (modify && Vat12NotFilled()) return Redraw(record);
  const Vat12Form* form = Vat12FormOf(year, month);
  auto* controls = static_cast<WigetDefinition*>(take_mem(kControlRoom * sizeof(WigetDefinition)));
  if (!form || !controls) {
    free_mem(&controls);
    return 0;
  }
  const char* monthName = month >= 1 && month <= 12 ? MonthTable[month - 1].name : "";
  const std::string title =
      PrintfQStr("Deklaracja %s%s - %s %i", "VAT-12", PrintfQStr("(%i) ", form->number), monthName, year);
  VatDeclSums sums{};
  ClearDeclarationVatSums(&sums);
  if (!modify) ComputeVat12(&sums);

  WigetDefinition* outer = g_controls;
  g_controls = controls;
  DefineScreen(form, controls);
  const int window = DefineDochodoweWindow(kWindowRow, 0, form->windowRows, kWindowColumns, title.c_str(), controls, 0);
  bool saved = false;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    OrdZuStates();
    const int key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
    saved = key == kDlgAccepted;
    if (saved) {
      set_pass_inf(modify, Vat7Field(Rec(), INF));
      saved = d4write(t, record) == 0 && d4flush(t) == 0;
    }
    remove_help_line();
    FreeWigets(controls);
    w4deactivate(window);
    w4close(window);
  }
  g_controls = outer;
  free_mem(&controls);
  if (!saved) {
    // Nothing typed is kept.
    d4changed(t, 0);
    d4go(t, record);
    return Redraw(record);
  }
  CarrySigner(record, month);
  if (!Table()) return Redraw(record);
  // An export asked for and not done offers no print: the user puts the
  // failure right first.
  const bool exportFailed = Pytanie(MSGID(kMsgExportXml)) != kKeyEsc && Vat12Xml(1) < 0;
  if (!exportFailed) PrintVat12(month);
  if (Vat7Amount(Rec(), O(4)) > 0 && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc) Vat12PaymentOrder(month);
  if (Table()) d4go(Table(), record);
  return Redraw(record);
}
