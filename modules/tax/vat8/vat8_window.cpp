// The entry window of VAT-8 and VAT-9M: the computation from the purchase
// positions of the month, the settlement, the controls of the edition's
// pages with their rules, and the save chain with the carry-over into the
// next month.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/return_window.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/vat8/vat8_forms.h"

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgPurchaseScan = 2,        // "Analiza ewidencji zakupów"
  kMsgNoFirmNip = 21,          // "Brak NIP firmy !"
  kMsgNextMonthSent = 540,     // the next period was sent: nothing carried
  kMsgExportXml = 20041,       // "Czy eksportować do pliku XML ?"
  kMsgIssueTransfer = 20058,   // "Czy wystawić przelew ?"
};

// Room for the definitions of both pages together, with the page mark and the text blocks counted
// in. DefineControls clears this many definitions and RunEntryWindow allocates as many, so both
// must go on using this one constant.
constexpr int kControlRoom = 48;
constexpr int kWindowColumns = 78;
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// The window that runs: its handlers reach the state through it.
Vat8ListState* g_state = nullptr;

VatReturnRecord* Rec() { return g_state ? g_state->record : nullptr; }
int Year() { return EnvCurrent()->workingYear; }
// Gives null while the taxpayer table is not open. FirmText turns that into an empty string and
// FirmIsPerson into "not a person", so their callers need no check of their own.
DbfField* Firm(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string FirmText(const char* name) {
  DbfField* f = Firm(name);
  return f ? std::string(FldQStr(f, kTrim)) : std::string();
}
bool FirmIsPerson() {
  DbfField* f = Firm("FIZF");
  return f && f4char(f) == 'T';
}
double Amount(VatReturnRecord* r, int16_t f) { return Vat7Amount(r, f); }

// ---- the controls' states ------------------------------------------------------------------

void RedrawAll() {
  if (g_state) RedrawReturnControls(g_state->controls);
}
void OrdZuStates() {
  if (g_state) OrdZuReturnStates(g_state->controls, Rec());
}

// ---- the control routines ------------------------------------------------------------------

int AmountChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  // Reacts once a value has been stored, so the settlement reads the new amount from the record.
  // The totals it changes are other controls' fields, which is why all of them are redrawn.
  if (e->code == kWeStored && g_state) {
    SettleVat8Return(Rec(), g_state->family->kind);
    RedrawAll();
  }
  return 0;
}

int PurposeChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  return g_state ? OrdZuReturnPurposeStored(e, g_state->controls, Rec()) : 0;
}

int OrdZuChanged(WigetEvent* e, WigetDefinition*, int32_t) {
  return g_state ? OrdZuReturnChoiceStored(e, g_state->controls, Rec()) : 0;
}

int FirstReasonRequired(WigetEvent* e, WigetDefinition*, int32_t) { return OrdZuReturnFirstLineRequired(e, Rec()); }

// The controls of the edition's pages.
void DefineControls(Vat8ListState* s) {
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  ResetWigetsDefinition(s->controls, bytes, 0);
  for (int p = 0; p < 2; ++p) {
    const Vat8Page& page = s->edition->pages[p];
    // The page mark stands between the pages: the first one begins without it.
    if (p > 0) DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
    if (page.text) DefineWigetEx(0, 0, reinterpret_cast<const void*>(page.text), 0, kWigetTextBlock);
    // Starts empty on each page, so a pair of purpose buttons must lie on one page.
    WigetDefinition* firstButton = nullptr;
    for (int i = 0; i < page.count; ++i) {
      const Vat8Control& pc = page.controls[i];
      // The control is given the address of the record's slot, not the field pointer held in it.
      // The record must therefore stay where it is as long as the controls exist.
      DbfField** field = &s->record->fields[pc.field];
      WigetDefinition* c = nullptr;
      WigetRoutine routine = nullptr;
      switch (pc.kind) {
        case kVat8Amount:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
          routine = AmountChanged;
          break;
        case kVat8Shown:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetReadOnly);
          break;
        case kVat8Purpose:
          // The first button carries the field, the second its distance to it.
          if (firstButton) {
            // The distance is counted in definitions, not in bytes: a button defined right after
            // the first one gets 1.
            c = DefineWigetEx(pc.row, pc.col, nullptr, pc.value, kWigetRadioField);
            if (c) c->source = reinterpret_cast<const void*>(static_cast<uintptr_t>(c - firstButton));
          } else {
            c = firstButton = DefineWigetEx(pc.row, pc.col, field, pc.value, kWigetRadioField);
          }
          routine = PurposeChanged;
          break;
        // Both kinds are the same switch on the screen. The ORD-ZU one also gets a routine,
        // because its answer affects other controls.
        case kVat8YesNo:
        case kVat8OrdZu:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetSwitchField);
          if (pc.kind == kVat8OrdZu) routine = OrdZuChanged;
          break;
        case kVat8Reason:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
          // I(3) is the first of the five reason lines, I(3) to I(7). The requirement hangs on it
          // alone and the other lines may stay empty.
          if (pc.field == I(3)) routine = FirstReasonRequired;
          break;
        case kVat8Text:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField);
          break;
        case kVat8Date:
          c = DefineWigetEx(pc.row, pc.col, field, 0, kWigetField | kWigetSub1);
          break;
        default:
          break;
      }
      // No definition exists for a kind the switch does not know, hence the test. Kinds without a
      // routine of their own get null here.
      if (c) c->routine = routine;
    }
  }
}

// ---- the carry-over ------------------------------------------------------------------------

struct Carried {
  // Becomes O(13) of the next month, where SettleVat8Return subtracts it from the tax.
  double surplus;  // VAT-8's O15
  std::string firstName, surname, phone;
};

// Into record n of the open table, unless that month was sent.
void CarryInto(VatReturnRecord* r, int32_t n, const Carried& k, const Vat8Family& f, int year, int month) {
  DbfTable* t = r->table;
  // Records are found by position, the month's number being the record's number. A position
  // outside the table carries nothing and gives no message. The move changes the table's current
  // record, so a caller that goes on with the table has to return to its own.
  if (n < 1 || n > d4reccount(t) || d4go(t, n) != 0) return;
  if (Vat7PeriodSent(r, f.registerKind, year, month)) {
    Informacja(MSGID(kMsgNextMonthSent));
    return;
  }
  // A lock that was already held is left in place at the end; the one taken here is released here.
  // Without the test the unlock below would also drop a lock the caller still counts on.
  const bool held = d4lock_test(t, n) == 1;
  if (!held && go_and_lock(t, n) != 0) return;
  // VAT-9M has no surplus to carry, so it passes on just the name and phone.
  if (f.kind == 8) SetVat7Amount(r, O(13), k.surplus);
  SetVat7Text(r, F(1), k.firstName.c_str());
  SetVat7Text(r, F(2), k.surname.c_str());
  SetVat7Text(r, E(1), k.phone.c_str());
  // Set before the write, so that it is stored together with the carried values.
  set_pass_inf(1, Vat7Field(r, INF));
  d4write(t, n);
  d4flush(t);
  if (!held) d4unlock(t);
}

// ---- the run ------------------------------------------------------------------------------

int RunEntryWindow(Vat8ListState* s, int mode, const Vat8Family& family) {
  if (!s || !s->record || !s->record->table) return 0;
  VatReturnRecord* r = s->record;
  DbfTable* t = r->table;
  // Remembered at the start, because the save writes this very record wherever the table has moved
  // while the window was open.
  const int32_t recno = d4recno(t);
  s->family = &family;
  s->month = f4int(Vat7Field(r, MIE));
  s->mode = mode;
  // The edition depends on year and month, so s->month has to be set first. Without an edition the
  // function leaves before g_state is touched and nothing needs restoring.
  s->edition = Vat8EditionFor(family, Year(), s->month);
  if (!s->edition) return 0;
  // Every exit from here on must put the outer state back, or the control routines would go on
  // working with a window that has ended.
  Vat8ListState* outer = g_state;
  g_state = s;

  char variant[8];
  std::snprintf(variant, sizeof variant, "%i", s->edition->variant);
  std::string month = s->month >= 1 && s->month <= 12 ? Trim(MonthTable[s->month - 1].name) : std::string();
  std::string title = PrintfQStr("Deklaracja %s(%s) - %s %i", family.name, variant, month.c_str(), Year());
  const int bytes = kControlRoom * static_cast<int>(sizeof(WigetDefinition));
  // An array that came with the state belongs to the caller. One allocated here is freed here when
  // the window fails, and CloseReturnWindow learns of it through the same flag.
  const bool ownControls = !s->controls;
  if (ownControls) s->controls = static_cast<WigetDefinition*>(take_mem(static_cast<std::size_t>(bytes)));
  // A failed allocation gives -1 as well, so it shares the exit of a window that could not be
  // defined.
  int window = s->controls ? DefineDochodoweWindow(family.windowRow, 0, s->edition->windowRows, kWindowColumns,
                                                   title.c_str(), s->controls, 0)
                           : -1;
  if (window < 0) {
    if (ownControls) free_mem(&s->controls);
    g_state = outer;
    return 0;
  }
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  ClearDeclarationVatSums(&s->sums);
  // Mode 0 computes the return anew, while the other modes open the stored values. It comes before
  // the controls are defined, so that they start from the computed record.
  if (mode == 0) ComputeVat8Return(s);
  DefineControls(s);
  // Works on the control array, so it has to follow DefineControls.
  OrdZuStates();
  int key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
  bool saved = key == kDlgAccepted;
  if (saved) {
    set_pass_inf(mode == 1 ? 1 : 0, Vat7Field(r, INF));
    // A failed write or flush is treated like a cancelled window: no carry-over, no export or
    // print, and the record is read again.
    if (d4write(t, recno) != 0 || d4flush(t) != 0) saved = false;
  }
  // Runs only after a successful write, so the next month never receives values that this month's
  // record does not hold. In December it closes and reopens the table, which is why r->table is
  // tested again below.
  if (saved) CarryOverVat8Return(s);
  CloseReturnWindow(window, &s->controls, ownControls);
  if (!saved) {
    // Nothing typed is kept: the record is read again as it is stored.
    RereadReturnRecord(t, recno);
    g_state = outer;
    return 0;
  }
  // Without the working year's table (it could not be opened again after
  // December) the chain ends here.
  if (r->table) {
    const bool vat8 = family.kind == 8;
    // Esc declines the file, and the printing follows whatever the answer was.
    if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) vat8 ? WriteVat8Xml(1) : WriteVat9mXml(1);
    vat8 ? PrintVat8Return(s->month) : PrintVat9mReturn(s->month);
    // The family names the field to pay, because the two returns keep it in different boxes. A
    // zero amount raises no question.
    if (Amount(r, family.toPay) > 0 && Pytanie(MSGID(kMsgIssueTransfer)) != kKeyEsc)
      vat8 ? Vat8PaymentOrder(s->month) : Vat9mPaymentOrder(s->month);
  }
  g_state = outer;
  return 1;
}

}  // namespace

// Works out the total boxes from those already in the record, so it serves both the computation
// and a change typed by hand. For VAT-8 with tax of 1000, O(11) = 100, O(12) = 50 and O(13) = 900,
// due is -50: O(14) becomes 0, O(15) becomes 50 and O(16) becomes 850.
void SettleVat8Return(VatReturnRecord* r, int kind) {
  if (!r || !r->table) return;
  auto a = [&](int n) { return Amount(r, O(n)); };
  if (kind == 9) {
    SetVat7Amount(r, O(9), a(2) + a(4) + a(6) + a(8));
    return;
  }
  // The even boxes hold the VAT of the net and VAT pairs that ComputeVat8Return fills; the net
  // ones take no part.
  const double tax = a(2) + a(4) + a(6) + a(8) + a(10);
  const double due = tax - (a(11) + a(12) + a(13));
  // At most one of O(14) and O(15) is above zero, and when due is exactly zero both are.
  SetVat7Amount(r, O(14), due > 0 ? due : 0);
  SetVat7Amount(r, O(15), due > 0 ? 0 : -due);
  // The carried surplus O(13) is left out here, so this box can differ from O(14) and can be
  // negative.
  SetVat7Amount(r, O(16), tax - (a(11) + a(12)));
}

// Fills the record in memory and leaves the writing to RunEntryWindow, which must have set
// s->month and s->family before. O(13) of VAT-8 survives because it comes from the previous
// month's carry-over and not from the purchases.
void ComputeVat8Return(Vat8ListState* s) {
  if (!s || !s->record || !s->family) return;
  VatReturnRecord* r = s->record;
  const int kind = s->family->kind;
  const std::string nip = FirmText("NIP");
  // A missing number only warns; the computation goes on with an empty D(1).
  if (nip.empty()) EnvWarning(MSGID(kMsgNoFirmNip));
  // The XML export takes an empty DAT as a return not filled in, so this date is what lets it
  // through.
  f4assign(Vat7Field(r, DAT), get_cur_das(0));
  ClearPurchaseVatSums(&s->sums);
  // The boxes of the computation; VAT-8's carried surplus stays.
  for (int16_t f = O(1); f <= s->family->lastAmount; ++f)
    if (kind != 8 || f != O(13)) SetVat7Amount(r, f, 0);
  SetVat7Text(r, D(1), nip.c_str());
  SetVat7Amount(r, ROK, Year());
  SetVat7Text(r, H(1), FirmText("UNAV").c_str());
  // Only a blank purpose is filled, so computing a correction again leaves it a correction. The
  // ORD-ZU default below reads this mark and has to come second.
  if (Vat7Mark(r, A(1)) == ' ') SetVat7Mark(r, A(1), '1');
  if (Vat7Mark(r, A(3)) == ' ' && Vat7Mark(r, A(1)) == '2') SetVat7Mark(r, A(3), 'T');
  const bool person = FirmIsPerson();
  SetVat7Mark(r, A(2), person ? '2' : '1');
  SetVat7Mark(r, A(4), 'N');
  if (person) {
    std::string born;
    // The field is read as exactly eight characters, since its text lies in the record buffer
    // without a terminator. Eight blanks mean no date, and the birth date is then left out.
    if (DbfField* d = Firm("DATF"); d && std::string(f4ptr(d), 8).find_first_not_of(' ') != std::string::npos)
      born = FullDateQStr(f4ptr(d));
    SetVat7Text(r, I(1), TrimStringsToQStr_(FirmText("NAZF").c_str(), FirmText("IM1F").c_str(), born.c_str(),
                                            nullptr));
    // Emptied on purpose: the record may still hold the second name line and the REG number of a
    // company.
    SetVat7Text(r, I(2), nullptr);
    SetVat7Text(r, D(2), nullptr);
  } else {
    SetVat7Text(r, I(1), FirmText("NA1").c_str());
    SetVat7Text(r, I(2), FirmText("NA2").c_str());
    SetVat7Text(r, D(2), FirmText("REG").c_str());
  }
  const std::string mail = FirmText("RE1");
  // RE1 takes precedence and EMA is used when it is empty.
  SetVat7Text(r, H(2), (mail.empty() ? FirmText("EMA") : mail).c_str());

  int rc;
  {
    // The braces end the message's life as soon as the scan is over.
    WaitMessage wait(RcQStr(kMsgPurchaseScan), nullptr, true, false);
    rc = ScanPurchaseItemsMonth(&s->sums, Year(), s->month, 1);
  }
  // After a failed scan the boxes stay at the zeros set above, with the heading data already
  // filled in, and the window still opens.
  if (rc != 0) return;
  const VatDeclSums& m = s->sums;
  // The order is that of the boxes O(1) to O(12): five pairs of net and VAT, then the two amounts
  // that the settlement subtracts. The list ends just before O(13), so the carried surplus is not
  // overwritten.
  const double vat8[12] = {m.wntNet,     m.wntVat,     m.importServicesNet, m.importServicesVat,
                           m.import28bNet, m.import28bVat, m.buyerPaysNet,   m.buyerPaysVat,
                           m.item8Net,   m.item8Vat,   m.wntTransportVat,   m.wntFuelVat};
  const double vat9m[8] = {m.importServicesNet, m.importServicesVat, m.import28bNet, m.import28bVat,
                           m.buyerPaysNet,      m.buyerPaysVat,      m.item8Net,     m.item8Vat};
  const double* boxes = kind == 8 ? vat8 : vat9m;
  const int count = kind == 8 ? 12 : 8;
  // Rounded before the settlement, so that the totals agree with the boxes shown: two amounts of
  // 10.4 give 10 + 10 = 20, not 21 from 20.8.
  for (int i = 0; i < count; ++i) SetVat7Amount(r, static_cast<int16_t>(O(1) + i), ROUND(boxes[i], 0));
  SettleVat8Return(r, kind);
}

// Hands the saved month's values to the next one. The table has to stand on the saved record when
// this is called.
void CarryOverVat8Return(Vat8ListState* s) {
  if (!s || !s->record || !s->record->table || !s->family) return;
  VatReturnRecord* r = s->record;
  const Vat8Family& f = *s->family;
  // Copied before the table moves, because afterwards the same fields would read another record.
  const Carried k{Amount(r, O(15)), Vat7Text(r, F(1)), Vat7Text(r, F(2)), Vat7Text(r, E(1))};
  DbfTable* t = r->table;
  const int32_t n = d4recno(t);
  const int year = Year();
  if (s->month < 12) {
    CarryInto(r, n + 1, k, f, year, s->month + 1);
    // Back to the saved month, as the export, print and transfer read the current record.
    d4go(t, n);
    return;
  }
  d4close(t);
  // Null tells RunEntryWindow that there is no table, should the reopening below fail.
  r->table = nullptr;
  // A record of its own, so that opening next year's table leaves the working year's record alone.
  VatReturnRecord next{};
  if (OpenVatReturnsTable(&next, 1, year + 1, f.kind, 0) == 0) {
    // January is record 1 of the next year's table. If that table cannot be opened, nothing is
    // carried and the working year is still reopened.
    CarryInto(&next, 1, k, f, year + 1, 1);
    d4close(next.table);
  }
  // The rest of the chain and the list go on over the working year's
  // table, opened again whatever became of the next year's.
  if (OpenVatReturnsTable(r, 0, year, f.kind, 0) == 0) {
    // A freshly opened table does not stand on the month just saved, and December is record 12.
    d4go(r->table, 12);
  } else {
    if (r->table) d4close(r->table);
    r->table = nullptr;
  }
}

int Vat8EntryWindow(Vat8ListState* s, int mode) { return RunEntryWindow(s, mode, kVat8Family); }
int Vat9mEntryWindow(Vat8ListState* s, int mode) { return RunEntryWindow(s, mode, kVat9mFamily); }
