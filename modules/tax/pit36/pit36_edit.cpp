// The entry action and the export of the PIT-36 list.
#include "modules/tax/pit36/pit36_edit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/decl_tables.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/pitb_from_books.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/pit36/pit36_field_logic.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/function_not_built.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgExemptIncome = 43,       // "Czy przepisać dochód zwolniony z bazy zaliczek?"
  kMsgReduction = 44,          // "Czy przepisać dodatkową obniżkę z bazy zaliczek?"
  kMsgRentCosts = 45,          // "Czy przepisać koszty z najmu z bazy zaliczek?"
  kMsgRentRevenue = 47,        // "Czy przepisać przychody z najmu z bazy zaliczek?"
  kMsgHealth = 50,             // "Czy przepisać składkę na ubezpieczenie zdrowotne z bazy zaliczek?"
  kMsgContributions = 52,      // "Czy przepisać składki ZUS z bazy zaliczek?"
  kMsgLosses = 53,             // "Czy przepisać straty z bazy zaliczek?"
  kMsgPaidSum = 56,            // "Czy przepisać sumę zapłaconych zaliczek z bazy zaliczek?"
  kMsgDueAdvance = 57,         // "Czy przepisać zaliczkę za %s?"
  kMsgPaidAdvance = 58,        // "Czy przepisać zapłaconą zaliczkę za %s?"
  kMsgSocialLimited = 189,     // "Ograniczono wysokość składek ZUS podatnika"
};

// The e-filing kinds by the list's menu.
constexpr int kEFilingPit36 = 14, kEFilingLinear = 15, kEFilingLumpSum = 13;

int WorkingYear() { return EnvCurrent()->workingYear; }

DbfField* F(Pit36Table table, const char* name) { return Pit36Field(table, name); }
DbfField* R(const char* name) { return F(kPit36Return, name); }
DbfField* N(const char* name) { return F(kPit36Amounts, name); }
DbfField* A(const char* name) { return F(kPit36Continuation, name); }
DbfField* B(const char* name) { return F(kPit36Supplement, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double value) {
  if (f) f4assign_double(f, value);
}
void Put(DbfField* f, const char* text) {
  if (f) f4assign(f, text);
}
// A text of the person's card in capitals.
void PutUpper(DbfField* to, const char* partnerField) {
  DbfField* from = PartnerField(partnerField);
  if (!to || !from) return;
  f4assign(to, QuickStr(f4ptr(from), static_cast<int>(f4len(from)), kQsUpper | kQsTrimRight));
}
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
// `count` marks 'N'.
std::string Marks(int count) { return std::string(static_cast<std::size_t>(count), 'N'); }

DbfTable* Table(Pit36Table t) { return Pit36Binding(t)->table; }
const Pit36Table kFour[] = {kPit36Return, kPit36Amounts, kPit36Continuation, kPit36Supplement};

const Pit36Variant* VariantOf(const Pit36ListContext* c) {
  return Pit36VariantOfList(c ? c->entry.returnKind : static_cast<char>(kPit36Form), WorkingYear());
}

// ---- the advance tables ---------------------------------------------------------------------

// The advance table of a kind, opened for the scan when nobody had it open.
struct AdvanceScan {
  TableBinding* binding;
  bool opened = false;
  AdvanceScan(TableBinding* b, int (*open)(int, char), char quarterly) : binding(b) {
    if (!b->table && open(0, quarterly) == 0) opened = true;
  }
  ~AdvanceScan() {
    if (opened && binding->table) {
      d4close(binding->table);
      binding->table = nullptr;
    }
  }
  DbfField* Field(const char* name) const { return BoundField(binding, name); }
  double Amount(const char* name) const { return V(Field(name)); }
};

// Runs `row` on every advance row of the person (KOD = the person's record
// number) under the lock of the whole table.
template <typename Row>
void ScanPersonRows(const AdvanceScan& scan, Row row) {
  DbfTable* t = scan.binding->table;
  DbfField* kod = scan.Field("KOD");
  if (!t || !kod) return;
  if (set_lock(t, -1) != 0) return;
  const long person = CurrentPartnerCode();
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t) || f4long(kod) != person) continue;
    row();
  }
  d4unlock(t);
}

// The due and paid boxes of the row's month or quarter: monthly months 1 to
// 12; quarterly the quarter (MIE 1 to 4 up to 2021, the quarter's last
// month from 2022).
struct MonthBoxes {
  DbfField* due = nullptr;
  DbfField* paid = nullptr;
  std::string name;  // of the question
};
MonthBoxes BoxesOfRow(const AdvanceScan& scan, bool quarterly) {
  MonthBoxes m;
  int month = static_cast<int>(scan.Amount("MIE"));
  if (quarterly) {
    const int quarter = WorkingYear() >= 2022 ? (month + 2) / 3 : month;
    if (quarter < 1 || quarter > 4) return m;
    month = 3 * quarter;
    m.name = QuarterRoman(quarter);
  } else {
    if (month < 1 || month > 12) return m;
    m.name = QuickStr(MonthTable[month - 1].name, -1, kQsTrimRight);
  }
  char name[8];
  std::snprintf(name, sizeof name, "N%02d", 48 + month);
  m.due = N(name);
  std::snprintf(name, sizeof name, "N%d", month <= 6 ? 129 + month : 144 + month);
  m.paid = A(name);
  return m;
}

void AskSet(DbfField* f, double value, unsigned question, int ask, const std::string& name = {}) {
  if (name.empty()) {
    SetAmountAskFirst(f, value, question, ask);
  } else {
    SetAmountAskText(f, value, PrintfQStr(RcQStr(question), name.c_str()), ask);
  }
}

bool Quarterly(bool pit5) { return PartnerFlag("RE5") == 'T' || (pit5 && PartnerFlag("POK") == 'T'); }

// ---- the new return --------------------------------------------------------------------------

// The 1 % transfer of the first return of the list's person, year and kind
// in the list's order (found: the list is not empty).
struct Transfer {
  bool found = false;
  std::string krs, purpose, consent, contact;
  double amount = 0;
};
Transfer EarlierTransfer(char kind) {
  Transfer t;
  DbfTable* r = Table(kPit36Return);
  const long person = CurrentPartnerCode();
  for (int rc = d4top(r); rc == 0 && !d4eof(r); rc = d4skip(r, 1)) {
    if (d4deleted(r) || Text(R("TYP"))[0] != kind || f4long(R("RWS")) != person ||
        f4int(R("L01")) != WorkingYear())
      continue;
    t.found = true;
    t.krs = Text(R("F09"));
    t.amount = V(R("O62"));
    t.purpose = Text(R("I04"));
    t.consent = Text(R("A15"));
    t.contact = Text(R("I02"));
    break;
  }
  return t;
}

void FillNewReturn(const Pit36ListContext* c, long rec, bool correction, const Transfer& transfer) {
  const bool pit36 = c->entry.returnKind == kPit36Form;
  Put(R("TYP"), std::string(1, c->entry.returnKind).c_str());
  Put(R("DAT"), get_cur_das(0));
  if (DbfField* f = R("RWS")) f4assign_long(f, CurrentPartnerCode());
  for (Pit36Table t : kFour)
    if (DbfField* f = F(t, t == kPit36Return ? "REC" : "REK")) f4assign_long(f, rec);
  if (DbfField* f = R("L01")) f4assign_long(f, WorkingYear());
  Put(R("A01"), "1");
  Put(R("A02"), correction ? "2" : "1");
  Put(A("A21"), "1");
  Put(R("D01"), QuickStr(PartnerNipOrPesel().c_str(), -1, kQsUpper));
  PutUpper(R("F01"), "NAZ");
  PutUpper(R("E01"), "IM1");
  if (DbfField* dau = PartnerField("DAU"); dau && R("DA1")) f4assign(R("DA1"), Text(dau).c_str());
  // The tax office of the person's code (the dictionary positioned on it).
  if (SeekPartnerTaxOffice() >= 0 && PartnerNumber("URZ") != 0)
    if (DbfField* naz = BoundField(&TaxOfficesBinding, "NAZ"); naz && R("H01")) f4assign(R("H01"), Text(naz).c_str());
  if (pit36) {
    const char* address[][2] = {{"G01", "KRA"}, {"E02", "WOJ"}, {"F02", "POW"}, {"F03", "GMI"}, {"F10", "ULI"},
                                {"C01", "NRD"}, {"C02", "NRM"}, {"F04", "MIA"}, {"B01", "KOD"}, {"E04", "PCZ"}};
    for (auto& a : address) PutUpper(R(a[0]), a[1]);
    for (const char* f : {"A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10", "A17"}) Put(R(f), "N");
    Put(A("A19"), "N");
    Put(A("A20"), "N");
  } else {
    for (const char* f : {"A03", "A04", "A05"}) Put(R(f), "N");
    Put(A("A18"), "N");
  }
  Put(R("A11"), "3");
  Put(R("A12"), "2");
  Put(A("A22"), "N");
  Put(A("A23"), "N");
  std::string taxpayer = Marks(20);
  if (c->entry.fromSource3) taxpayer[12] = 'T';
  if (c->entry.fromSource1) taxpayer[14] = 'T';
  Put(R("E09"), taxpayer.c_str());
  Put(R("E10"), Marks(20).c_str());
  std::string reliefs = Marks(13);
  reliefs[1] = PartnerFlag("RE6") == 'T' ? 'T' : 'N';
  reliefs[2] = PartnerFlag("UR4") == 'T' ? 'T' : 'N';
  reliefs[3] = PartnerFlag("USN") == 'T' ? 'T' : 'N';
  Put(R("D03"), reliefs.c_str());
  Put(R("D04"), Marks(13).c_str());
  Put(R("B03"), "PLN");
  if (transfer.found) {
    Put(R("F09"), transfer.krs.c_str());
    Set(R("O62"), transfer.amount);
    Put(R("I04"), transfer.purpose.c_str());
    Put(R("A15"), transfer.consent.c_str());
    Put(R("I02"), transfer.contact.c_str());
  }
}

// The working copies of the marks from the return, and back.
void CopyMarks(ReturnEntryContext* e, bool toReturn) {
  struct Copy {
    const char* field;
    char* copy;
    int length;
  } copies[] = {{"E09", e->taxpayerFlags, 20}, {"E10", e->spouseFlags, 20}, {"D03", e->firstString, 13},
                {"D04", e->secondString, 13}};
  for (const Copy& c : copies) {
    DbfField* f = R(c.field);
    if (!f) continue;
    if (toReturn) {
      f4assign(f, std::string(c.copy, static_cast<std::size_t>(c.length)).c_str());
    } else {
      std::string marks = Text(f);
      marks.resize(static_cast<std::size_t>(c.length), 'N');
      std::memcpy(c.copy, marks.data(), static_cast<std::size_t>(c.length));
      c.copy[c.length] = 0;
    }
  }
}

// The control states of the years up to 2022 after the shared states: the
// two exemption years and the two exempt amounts.
void OlderYearStates(ReturnEntryContext* e) {
  const int year = WorkingYear();
  // The controls are bound to the fields' slots.
  auto amountState = [&](DbfField* amount, bool off) {
    if (off && amount) f4assign_double(amount, 0);
    TableBinding* b = Pit36Binding(kPit36Amounts);
    for (int i = 0; b && amount && i < kLayoutMaxFields; ++i)
      if (b->fields[i] == amount) StateOfWigetsBySrc_(4, off ? 1 : 0, e->controls, &b->fields[i], nullptr);
  };
  const bool alone = IsFiledWithoutSpouse();
  if (year == 2022) {
    Pit36EnableYearField(e, R("L02"), e->taxpayerFlags[2] != 'T');
    Pit36EnableYearField(e, R("L03"), alone || e->spouseFlags[2] != 'T');
    amountState(N("O14"), e->taxpayerFlags[1] != 'T');
    amountState(N("O57"), e->spouseFlags[1] != 'T');
  } else {
    // From 2019 the marks of section C hold the exemption (mark 3) and the
    // year's flag (mark 4); A07 to A10 only up to 2018.
    const bool marks = year >= 2019;
    const char own = marks ? e->taxpayerFlags[3] : Text(R("A09"))[0];
    const char spouse = marks ? e->spouseFlags[3] : Text(R("A10"))[0];
    Pit36EnableYearField(e, R("L02"), own == 'N');
    Pit36EnableYearField(e, R("L03"), alone || spouse == 'N');
    amountState(N("O14"), marks ? e->taxpayerFlags[2] != 'T' : Text(R("A07"))[0] == 'N');
    amountState(N("O57"), marks ? e->spouseFlags[2] != 'T' : Text(R("A08"))[0] == 'N');
  }
  Pit36SetTaxFormOption(e, static_cast<int>(V(R("K02"))));
  const char option = Text(R("A11"))[0];
  Pit36HideByOption3(e, option);
  Pit36ShowForOption2(e, option);
}

}  // namespace

void Pit36NotBuilt() { TaxFunctionNotBuilt(); }

void FillPit36FromPitAdvances(char returnKind, int ask) {
  const bool quarterly = Quarterly(true);
  AdvanceScan scan(&IncomeTaxAdvancesBinding, OpenIncomeTaxAdvancesTable, quarterly ? 'T' : 'N');
  const int year = WorkingYear();
  const bool pit36 = returnKind == kPit36Form;
  double exempt = 0, losses = 0, contributions = 0, health = 0, reduction = 0, zone = 0, rent = 0, rentCosts = 0,
         paid = 0;
  static const char* const kRent[][3] = {{"R134", "R135", "R136"}, {"R141", "R142", "R143"}, {"A69", "A70", "A71"},
                                         {"A76", "A77", "A78"},    {"A83", "A84", "A85"},    {"A90", "A91", "A92"},
                                         {"A97", "A98", "A99"},    {"A104", "A105", "A106"}};
  ScanPersonRows(scan, [&] {
    const MonthBoxes m = BoxesOfRow(scan, quarterly);
    if (m.due) AskSet(m.due, scan.Amount(year >= 2022 ? "R53" : "R60"), kMsgDueAdvance, ask, m.name);
    if (m.paid && year >= 2018) AskSet(m.paid, scan.Amount("PRZ"), kMsgPaidAdvance, ask, m.name);
    exempt += scan.Amount("R31");
    losses += scan.Amount("R32");
    contributions += scan.Amount("R34");
    health += scan.Amount("R46");
    reduction += scan.Amount("R40");
    zone += scan.Amount("R114") + scan.Amount("R130");
    for (auto& e : kRent) {
      const double share = scan.Amount(e[0]);
      rent += ROUND(scan.Amount(e[1]) * share / 100, 2);
      rentCosts += ROUND(scan.Amount(e[2]) * share / 100, 2);
    }
    paid += scan.Amount("PRZ");
  });
  if (pit36) {
    AskSet(N("O25"), rent, kMsgRentRevenue, ask);
    AskSet(N("O26"), rentCosts, kMsgRentCosts, ask);
    Set(N("O27"), std::max(V(N("O25")) - V(N("O26")), 0.0));
    Set(N("O28"), std::max(V(N("O26")) - V(N("O25")), 0.0));
  }
  AskSet(R("O05"), exempt, kMsgExemptIncome, ask);
  AskSet(R("O07"), losses, kMsgLosses, ask);
  if (pit36) {
    if (year > 2022) {
      if (!ask) {
        Set(B("O254"), contributions);
        Set(B("O256"), contributions);
      }
      if (contributions > 0) AskSet(B("O254"), contributions, kMsgContributions, ask);
      if (V(B("O256")) != V(B("O254"))) Set(B("O256"), V(B("O254")));
    } else {
      // Taken as the amount kept apart from the deduction the computation
      // cuts to the income, and asked about against that amount.
      TakeKeptDeduction(Pit36Contributions(false), contributions, kMsgContributions, ask);
    }
  }
  AskSet(R("O16"), reduction, kMsgReduction, ask);
  AskSet(R("O21"), zone, kMsgExemptIncome, ask);
  if (year <= 2022) AskSet(R("O43"), health, kMsgHealth, ask);
  // Up to 2017 the return keeps the year's paid advances in one box.
  if (year <= 2017) AskSet(N("O87"), paid, kMsgPaidSum, ask);
  ZeroPit36Totals();
}

void FillPit36FromLinearAdvances(int) {
  const bool quarterly = Quarterly(false);
  AdvanceScan scan(&LinearTaxAdvancesBinding, OpenLinearTaxAdvancesTable, quarterly ? 'T' : 'N');
  double contributions = 0, lastLoss = 0;
  ScanPersonRows(scan, [&] {
    const MonthBoxes m = BoxesOfRow(scan, quarterly);
    Set(m.due, scan.Amount("R32"));
    Set(m.paid, scan.Amount("P41"));
    lastLoss = scan.Amount("R23");
    contributions += scan.Amount("R24");
  });
  Set(R("O07"), lastLoss);
  TakeKeptDeduction(Pit36Contributions(false), contributions, 0, 0);
  Set(B("O254"), contributions);
  ZeroPit36Totals();
}

namespace {
// The lump-sum figures the fill reads: from 2022 the year's settlement rows
// of the lump-sum list (Q5RYZM, quarterly Q5RYZK: the tax due RNA, paid
// ZAP, the losses and contributions), before that the advance tables.
bool SettlementsOfYear() { return WorkingYear() >= 2022; }
int OpenLumpSumSettlements(int mode, char quarterly) {
  return SettlementsOfYear() ? OpenRyczaltYearTable(WorkingYear(), quarterly == 'T', mode)
                             : OpenLumpSumTaxAdvancesTable(mode, quarterly);
}
}  // namespace

void FillPit36FromRyczaltAdvances(int) {
  const bool quarterly = Quarterly(false);
  AdvanceScan scan(SettlementsOfYear() ? &RyczaltYearBinding : &LumpSumTaxAdvancesBinding, OpenLumpSumSettlements,
                   quarterly ? 'T' : 'N');
  double losses = 0, contributions = 0;
  ScanPersonRows(scan, [&] {
    const MonthBoxes m = BoxesOfRow(scan, quarterly);
    Set(m.due, scan.Amount("RNA"));
    Set(m.paid, scan.Amount("ZAP"));
    losses += scan.Amount(quarterly && scan.Field("KST") ? "KST" : "OST");
    contributions += scan.Amount(quarterly && scan.Field("KZU") ? "KZU" : "OZU");
  });
  Set(R("O07"), losses);
  TakeKeptDeduction(Pit36Contributions(false), contributions, 0, 0);
  Set(B("O254"), contributions);
  ZeroPit36Totals();
}

int PrepareNewPit36Return(Pit36ListContext* c) {
  DbfTable* returns = Table(kPit36Return);
  // The list's rows are the person's returns of the kind and year.
  const Transfer transfer = EarlierTransfer(c->entry.returnKind);
  const bool emptyList = !transfer.found;
  const long rec = NextAnnualReturnLink();
  for (Pit36Table t : kFour) {
    d4append_start(Table(t), 0);
    d4blank(Table(t));
  }
  FillNewReturn(c, rec, !emptyList, transfer);
  for (Pit36Table t : kFour) {
    if (d4append(Table(t)) != 0) {
      // What was appended is taken back.
      if (d4recno(returns) > 0 && !d4deleted(returns) && f4long(R("REC")) == rec) {
        d4delete(returns);
        d4write(returns, d4recno(returns));
      }
      DeleteAnnualReturnRows(rec);
      return -1;
    }
  }
  const int variant = c->entry.variant;
  if (variant >= 30 && PartnerFlag("POT") == 'T' && PartnerFlag("UR4") != 'T' && PartnerFlag("USN") != 'T' &&
      PartnerFlag("RE6") != 'T') {
    TaxReliefWindow();
    Set(R("O43"), 0);
    Set(R("O44"), 0);
  }
  ComputeAttachmentTotals(false, c->entry.fromSource3   ? kEFilingLinear
                                 : c->entry.fromSource1 ? kEFilingLumpSum
                                                        : kEFilingPit36);
  PositionPit36Return();
  ApplyPit36Attachments();
  if (c->entry.fromSource1) {
    FillPit36FromRyczaltAdvances(0);
  } else if (c->entry.fromSource3) {
    FillPit36FromLinearAdvances(0);
  } else {
    FillPit36FromPitAdvances(c->entry.returnKind, 0);
  }
  // The contributions stand in B O254 after 2022 and after the fills of the
  // two 2022 menus; the PIT menu's fill up to 2022 put them into O09 itself.
  if (WorkingYear() > 2022 || c->entry.fromSource1 || c->entry.fromSource3) Set(R("O09"), V(B("O254")));
  ClampKeptDeduction(Pit36Contributions(false), V(N("O42")), kMsgSocialLimited);
  ComputePit36(0);
  return 0;
}

void DeleteNewPit36Return() {
  DbfTable* returns = Table(kPit36Return);
  DeleteDeclarationAttachments();
  const long rec = f4long(R("REC"));
  DeleteAnnualReturnRows(rec);
  if (d4recno(returns) > 0) {
    d4delete(returns);
    d4write(returns, d4recno(returns));
    d4flush(returns);
  }
}

int EditPit36Return(Pit36ListContext* c, int action) {
  if (!c) return 0;
  ReturnEntryContext* e = &c->entry;
  e->entryMode = action;
  const Pit36Variant* v = VariantOf(c);
  const Pit36Units* u = v ? v->units : nullptr;
  if (!u || !u->defineScreen || !u->compute) {
    Pit36NotBuilt();
    return 0;
  }
  DbfTable* returns = Table(kPit36Return);
  if (action == 1 && PositionPit36Return() < 0) return 0;
  e->controls = c->controls;
  ResetWigetsDefinition(c->controls, sizeof c->controls, 1);
  ReturnEntryContext* outer = ActivePit36Context();
  SetActivePit36Context(e);
  u->defineScreen(e);

  if (action == 0) {
    if (PrepareNewPit36Return(c) != 0) {
      FreeWigets(c->controls);
      SetActivePit36Context(outer);
      return browse_call(0, 0) == 0 ? 0 : -3;
    }
  } else {
    if (e->fromSource1) {
      FillPit36FromRyczaltAdvances(1);
    } else if (e->fromSource3) {
      FillPit36FromLinearAdvances(1);
    } else {
      FillPit36FromPitAdvances(e->returnKind, 1);
    }
    // Every fill is followed by the computation, so the derived boxes F2
    // saves agree with the months, losses and contributions just taken.
    ComputePit36(0);
  }
  const int32_t record = d4recno(returns);
  if (u->opening) u->opening(e);

  if (e->returnKind != kPit36Form) {
    Pit36EnableYearField(e, A("L05"), Text(A("A18"))[0] == 'N');
  } else {
    CopyMarks(e, false);
    if (u->screenStates) {
      u->screenStates(e);
    } else {
      UpdatePit36WidgetStates(e);
      OlderYearStates(e);
    }
  }
  Pit36EnableByTransferAmount(e);
  char title[32];
  std::snprintf(title, sizeof title, "%s(%i)", e->returnKind == kPit36Form ? "PIT-36" : "PIT-36S", e->variant);
  const bool tall = WorkingYear() >= 2019;
  const int window = DefineDochodoweWindow(tall ? 1 : 2, 0, tall ? 26 : 25, 78, title, c->controls, 0);
  bool saved = false;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    saved = ActivateWindow(window, nullptr, nullptr, kDlgEnterStays) == kDlgAccepted;
    remove_help_line();
  }
  if (saved) {
    CopyMarks(e, true);
    if (u->saving) u->saving(e);
    set_pass_inf(action, R("INF"));
    set_pass_inf(action, N("INF"));
    set_pass_inf(action, A("INF"));
    for (Pit36Table t : kFour)
      if (DbfTable* table = Table(t); table && d4recno(table) > 0) d4write(table, d4recno(table));
  } else if (action == 0) {
    DeleteNewPit36Return();
  } else {
    // Esc leaves the stored return as it was: the refresh and the edits go.
    for (Pit36Table t : kFour) {
      DbfTable* table = Table(t);
      if (!table || d4recno(table) <= 0) continue;
      d4changed(table, 0);
      d4go(table, d4recno(table));
    }
  }
  for (Pit36Table t : kFour)
    if (DbfTable* table = Table(t)) d4flush(table);
  FreeWigets(c->controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  SetActivePit36Context(outer);

  if (saved) {
    d4go(returns, record);
    PositionPit36Return();
    if (Text(R("A02"))[0] == '2') {
      DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
      StoreOrdZuReasons(returns, reasons);
    }
    SavedReturnOffers offers;
    offers.position = [] { PositionPit36Return(); };
    if (u->print) offers.print = [u] { u->print(0); };
    if (u->writeXml) offers.writeXml = [u] { u->writeXml(1); };
    OfferSavedReturn(returns, record, offers);
  }
  return browse_call(0, saved || action == 1 ? record : 0) == 0 ? 0 : -3;
}

int ExportPit36Return() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const Pit36Variant* v = VariantOf(CurrentPit36List());
  const Pit36Units* u = v ? v->units : nullptr;
  if (!u || !u->writeXml) {
    Pit36NotBuilt();
    return 0;
  }
  DbfTable* returns = Table(kPit36Return);
  const int32_t record = d4recno(returns);
  if (set_lock(returns, -1) != 0) return 0;
  d4go(returns, record);
  PositionPit36Return();
  const int rc = u->writeXml(u->exportWithDefaultName);
  d4unlock(returns);
  return rc == 0 ? browse_call(0, 0) : rc;
}
