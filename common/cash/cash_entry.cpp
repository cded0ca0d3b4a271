// The cash book's entries and their numbering (see cash_entry.h).
#include "common/cash/cash_entry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/cash/cash_book.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgAmountPositive = 20112,
  kMsgAmountNotZero = 20113,
  kMsgAmountNegative = 20114,
  kMsgDescriptionLabel = 20148,
  kMsgNumberTaken = 20155,
  kMsgNoContractor = 20180,
  kMsgNoEntries = 50007,
};

// Q5KASA in layout order.
enum {
  // Positions in CashBookBinding.fields; they must agree with the table's layout and with the
  // longer enum in cash_browse.cpp.
  kTyp, kTka, kTyk, kDat, kPre, kNum, kPos, kLpo, kKod, kNa1, kNa2, kKop, kMia, kUli, kKra, kDok, kTyt, kKwo,
  kWal, kKur, kZap, kKuz, kTyz, kRek, kRok, kOdb, kKas, kInf,
};
DbfField* F(int i) { return CashBookBinding.fields[i]; }
DbfField** Fp(int i) { return &CashBookBinding.fields[i]; }

const char* const kAccountPick[] = {" TYP KONTA      ", "1. PODSTAWOWE", "2. POMOCNICZE 1", "3. POMOCNICZE 2",
                                    "4. POMOCNICZE 3", "5. POMOCNICZE 4", "6. INNE",        nullptr};
const char* const kSourcePick[] = {" ŹRÓDŁO DOKUMENTU        "_cp,
                                   "1. Ewidencja sprzedaży"_cp,
                                   "2. Ewidencja zakupów"_cp,
                                   "3. Księga"_cp,
                                   "4. Ew. sprzedaży pomoc."_cp,
                                   "5. Import ze sprzedaży"_cp,
                                   "   ",
                                   nullptr};

bool IsStatement(char type) { return type == kCashStatement; }
int YearOf(const char* date) { return date4year(date); }

// The controls of the running entry window.
struct EntryWindow {
  CashBookState* state = nullptr;
  // Controls point at fields of the record buffer and at the state's description, so they are
  // defined anew for each entry and freed before the next one.
  WigetDefinition controls[44];
  WigetDefinition *date, *account, *number, *source, *amount, *code, *names[5], *descLabel, *description;
  // The year the shown number was taken for; DateRoutine compares against it to see whether the
  // entry has moved to another year's series.
  int year = 0;
  // CashNumberTaken skips this record, so an entry that keeps its number does not collide with
  // itself. Record numbers start at 1, so 0 skips nothing.
  int32_t ownRecord = 0;  // the entry being changed, 0 when adding
  bool fromLink = false;
  // The entry's caption as it was put after the payment text (empty when
  // none was): the entry's date and number may still change before it is
  // saved, and then the caption follows them.
  std::string title;
};
// The control routines receive no window object and find it here. CashEntryWindow sets it and puts
// the previous value back.
EntryWindow* g_win = nullptr;

void Reload(WigetDefinition* c) {
  if (c) WigetReload(c, 0);
}

// The contractor's name and address (and, but for statement entries, its
// authorised person as who paid) copied into the entry.
void CopyContractor() {
  auto from = [](const char* name) { return BoundField(&ContractorsBinding, name); };
  ToFieldCopyField(F(kNa1), from("NA1"));
  ToFieldCopyField(F(kNa2), from("NA2"));
  ToFieldCopyField(F(kKop), from("KOP"));
  ToFieldCopyField(F(kMia), from("MIA"));
  ToFieldCopyField(F(kUli), from("ULI"));
  // On a statement nobody hands over cash, so the ODB field is left as it is.
  if (!IsStatement(f4char(F(kTyp)))) ToFieldCopyField(F(kOdb), from("OSO"));
  // The fields are in the buffer by now, but the controls still show the old text until they are
  // reloaded.
  if (g_win) {
    for (WigetDefinition* c : g_win->names) Reload(c);
    Reload(WigetBySource(g_win->controls, Fp(kOdb)));
  }
}

// The name and address lines are closed while a contractor code is given, because they come from
// that contractor's card, and open for typing when the code is blank.
void SetNamesReadOnly(bool on) {
  if (!g_win) return;
  for (WigetDefinition* c : g_win->names)
    if (c) StateOfWigets_(kWsDisabled, on ? 1 : 0, c, nullptr);
}

bool CodeBlank(const char* text) { return !text || std::string(text).find_first_not_of(' ') == std::string::npos; }

// The contractor pick list of the cash book: active contractors but the
// internal ones and the recipients.
int PickableContractor(intptr_t) {
  auto f = [](const char* name) { return BoundField(&ContractorsBinding, name); };
  long type = f4long(f("TYP"));
  // Leaves out contractors with STA 'N' and those of type 4 or 5.
  if (f4char(f("STA")) == 'N' || type == 4 || type == 5) return 40;
  return 45;
}

}  // namespace

int CashContractorPickList(int row) {
  DbfTable* t = ContractorsBinding.table;
  if (!t) return -1;
  CodedFieldEntry columns[4];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  // The list opens in the order of the names tag; each column brings the tag that sorts by it.
  DefinePoleKodowane(0, "nazwa", &ContractorsBinding.fields[1], &ContractorsBinding.tags[0], 1, 40);
  DefinePoleKodowane(0, "kod", &ContractorsBinding.fields[0], &ContractorsBinding.tags[1], 0, -1);
  d4tag_select(t, ContractorsBinding.tags[0]);
  int window = w4select(-1);
  int answer = pole_kodowane_fun(ContractorBrowseHotKey, MSGID(20082), columns, PickableContractor, row, 0, t);
  w4select(window);
  return answer == kKeyEnter ? 0 : 1;
}

namespace {

// The payment text followed by the entry's caption when both fit in 60
// characters, into the state's description; the caption put is remembered.
void ComposeDescription(CashBookState* st, const std::string& start) {
  std::string text = start;
  std::string title = CashDocumentTitle();
  g_win->title.clear();
  // The caption is added whole or not at all. "*KP 12 05-03-2025" has 17 characters, so a payment
  // text of 43 still takes it (60) and one of 44 stays without. The title is cleared beforehand,
  // so an omitted caption is not looked for later.
  if (text.size() + title.size() <= 60) {
    text += title;
    g_win->title = title;
  }
  std::snprintf(st->description, sizeof st->description, "%s", text.c_str());
}

void NewDescription(const std::string& start) {
  ComposeDescription(g_win->state, start);
  Reload(g_win->description);
}

// The description with the caption of the entry as it now stands: a caption
// put earlier and still at the end of the text is put again with the date
// and number the entry has now (a text the user changed stays as it is).
void RetitleDescription(CashBookState* st) {
  const std::string& old = g_win->title;
  // Nothing to follow: no caption was put, or it did not fit.
  if (old.empty()) return;
  // The text control keeps the description padded with blanks.
  std::string text = Trim(std::string(st->description));
  // The caption must still stand at the very end, letter for letter; otherwise the user has edited
  // it and the text is left alone.
  if (text.size() < old.size() || text.compare(text.size() - old.size(), old.size(), old) != 0) return;
  // The payment text is cut out before the call, since ComposeDescription clears the title that
  // `old` refers to. After a date change "zaliczka*KP 12 05-03-2025" becomes "zaliczka*KP 12
  // 06-03-2025". If the new caption no longer fits, it is dropped and not put back by later
  // changes.
  ComposeDescription(st, text.substr(0, text.size() - old.size()));
}

void ShowDescription() {
  int source = f4int(F(kTyz));
  // Only these three kinds of document have a payment description to write to, so for other
  // sources the line is hidden.
  bool shown = source == kSettlementSales || source == kSettlementPurchases || source == kSettlementAuxiliarySales;
  StateOfWigets_(kWsHidden, shown ? 0 : 1, g_win->descLabel, g_win->description, nullptr);
}

// ---- the settlement rows offered for a source --------------------------------------------

int g_pickSource = 0;
// OpenRowFilter is called by the pick list without any context of its own, so the source, entry
// type and contractor code reach it through these variables. They must be set before the list
// opens.
char g_pickType = 0;
std::string g_pickCode;

double Remainder(int source) {
  auto f = [](const char* name) { return BoundField(&SettlementsBinding, name); };
  // Rounded to two places so that a binary remnant of the subtraction does not make a settled row
  // look open.
  double rest = ROUND(f4double(f("KWO")) - f4double(f("ZAP")), 2);
  // Purchases are paid out, and payments out are negative in the cash book. With 500 due and 200
  // paid the remainder is 300, offered as -300.
  return source == kSettlementPurchases ? -rest : rest;
}

int OpenRowFilter(intptr_t) {
  auto f = [](const char* name) { return BoundField(&SettlementsBinding, name); };
  // Passes unsettled rows of the chosen source; ROL changes from 'N' once the row is fully paid.
  if (f4char(f("ROL")) != 'N' || f4int(f("TYZ")) != g_pickSource) return 40;
  // A contractor code already typed narrows the list to that contractor; an empty one lets all of
  // them through.
  if (!g_pickCode.empty() && Trim(std::string(f4ptr(f("KOD")), f4len(f("KOD")))) != g_pickCode) return 40;
  double rest = Remainder(g_pickSource);
  switch (g_pickType) {
    // The sign of the remainder must suit the entry: a receipt needs a positive one, a payment a
    // negative one, and a statement takes both. Other types are offered nothing.
    case kCashReceipt: return rest > 0 ? 45 : 40;
    case kCashPayment: return rest < 0 ? 45 : 40;
    case kCashStatement: return 45;
    default: return 40;
  }
}

// Offers the open settlement rows of the source; a chosen row fills the
// entry.  1 when a row was taken.
int ChooseSettlementRow(int source) {
  TableUse use(&SettlementsBinding, [] { return OpenSettlementsTable(0); });
  if (!use.ok()) return 0;
  g_pickSource = source;
  g_pickType = f4char(F(kTyp));
  g_pickCode = Trim(std::string(f4ptr(F(kKod)), f4len(F(kKod))));
  CodedFieldEntry columns[5];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "dokument", &SettlementsBinding.fields[2], &SettlementsBinding.tags[2], 1, 20);
  DefinePoleKodowane(0, "nazwa", &SettlementsBinding.fields[10], nullptr, 0, 30);
  DefinePoleKodowane(kCodedGrouped, "kwota", &SettlementsBinding.fields[15], nullptr, 0, -1);
  DefinePoleKodowane(kCodedGrouped, "zapłacono"_cp, &SettlementsBinding.fields[18], nullptr, 0, -1);
  int window = w4select(-1);
  d4tag_select(use.table(), SettlementsBinding.tags[2]);
  int answer = pole_kodowane_fun(nullptr, "ROZRACHUNKI", columns, OpenRowFilter, 3, 0, use.table());
  w4select(window);
  if (answer != 0) return 0;
  double rest = Remainder(source);
  // The amount is tested again because a statement's list also lets a row through whose remainder
  // is zero, which no entry can pay.
  if (unsigned msg = CashAmountSignMessage(g_pickType, rest)) {
    Uwaga(MSGID(msg));
    return 0;
  }
  auto f = [](const char* name) { return BoundField(&SettlementsBinding, name); };
  // The remainder is proposed when no contractor had been given; otherwise the amount already in
  // the entry stays.
  if (g_pickCode.empty()) ToFieldCopyDouble(F(kKwo), rest);
  // Both tables use the same names for these fields. ROK and REK identify the paid document and
  // are what the posting later finds it by.
  for (const char* name : {"DOK", "KOD", "NA1", "NA2", "KOP", "MIA", "ULI", "ROK", "REK", "TYT"})
    ToFieldCopyField(BoundField(&CashBookBinding, name), f(name));
  ToFieldCopyLongint(F(kTyz), source);
  g_win->state->oldAmount = 0;
  // Comes after the copying above, because the document's description is found through the entry's
  // TYZ, ROK and REK.
  NewDescription(PaymentDescriptionOfDocument());
  // Many fields changed at once, so all the controls are reloaded, up to and including the one
  // marked as the end of the array.
  for (WigetDefinition& c : g_win->controls) {
    Reload(&c);
    if (c.state & kWsEnd) break;
  }
  return 1;
}

// ---- control routines ---------------------------------------------------------------------

int DateRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeChanged) return 0;
  int year = YearOf(f4ptr(F(kDat)));
  // Numbers run separately in each year. A date moved within the year keeps the number, while a
  // move from 2024 to 2025 takes the next one of 2025.
  if (year != g_win->year) {
    g_win->year = year;
    NextCashNumber(g_win->state, 1);
    Reload(g_win->number);
  }
  // Done even when the year is the same, since the caption contains the full date.
  RetitleDescription(g_win->state);
  Reload(g_win->description);
  return 0;
}

int AccountRoutine(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code == kWeKey && e->key == kKeyF4) {
    int chosen = get_menu_function(nullptr, kAccountPick, f4int(F(kTyk)), -1, -1);
    if (chosen >= 1) WigetSetLong(c, chosen);
    // The key is used up here; clearing it keeps the control from handling it a second time.
    e->key = 0;
    return 0;
  }
  if (e->code == kWeValidate && (e->newLong < 1 || e->newLong > 6)) {
    e->message = "Typ konta od 1 do 6.";
    return 1;
  }
  if (e->code == kWeChanged) {
    // The account type is part of the numbering key, so another account means another series. The
    // 1 forces a fresh number even where a statement would repeat the last one.
    NextCashNumber(g_win->state, 1);
    Reload(g_win->number);
    RetitleDescription(g_win->state);
    Reload(g_win->description);
  }
  return 0;
}

int NumberRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code == kWeChanged) {
    RetitleDescription(g_win->state);
    Reload(g_win->description);
  }
  if (e->code != kWeValidate) return 0;
  char type = f4char(F(kTyp));
  // Statement entries may share a number, as several lines can come from one bank statement. The
  // new value is taken from the event, because the field may still hold the old one during
  // validation.
  if (!IsStatement(type) &&
      CashNumberTaken(type, f4int(F(kTyk)), YearOf(f4ptr(F(kDat))), e->newLong, g_win->ownRecord)) {
    e->message = MSGID(kMsgNumberTaken);
    return 1;
  }
  return 0;
}

int SourceRoutine(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code == kWeEntered) set_fun_help("F4", "Lista", 4);
  if (e->code == kWeLeaving) remove_fun_help("F4");
  if (e->code != kWeKey) return 0;
  if (e->key != kKeyF4) {
    // The source is chosen from the list only.
    if (e->key >= 32 && e->key <= 255) e->key = 0;
    return 0;
  }
  e->key = 0;
  int chosen = get_menu_function(nullptr, kSourcePick, 1, -1, -1);
  bool document = chosen == kSettlementSales || chosen == kSettlementPurchases || chosen == kSettlementAuxiliarySales;
  // Only sales, purchases and auxiliary sales lead to a settlement row. Any other choice, or
  // leaving the list without a row, detaches the entry from its document by zeroing all three
  // fields; a leftover REK would still post the payment into it.
  if (!document || ChooseSettlementRow(chosen) == 0) {
    ToFieldCopyLongint(F(kTyz), 0);
    ToFieldCopyLongint(F(kRek), 0);
    ToFieldCopyLongint(F(kRok), 0);
  }
  Reload(c);
  ShowDescription();
  return 0;
}

int AmountRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  // Tests the value being entered, before it reaches the field.
  if (unsigned msg = CashAmountSignMessage(f4char(F(kTyp)), e->newDouble)) {
    e->message = MSGID(msg);
    return 1;
  }
  return 0;
}

int CodeRoutine(WigetEvent* e, WigetDefinition* c, int32_t) {
  if (e->code == kWeEntered) set_fun_help("F4", "Lista", 4);
  if (e->code == kWeLeaving) remove_fun_help("F4");
  if (e->code == kWeKey && e->key == kKeyF4) {
    e->key = 0;
    int window = w4select(-1);
    if (CashContractorPickList(3) == 0) {
      WigetSetString(c, FldQStr(BoundField(&ContractorsBinding, "KOD"), kQsTrimRight));
      // The pick list leaves the contractors table on the chosen card, and the copy reads from
      // that record.
      CopyContractor();
      SetNamesReadOnly(true);
    }
    w4select(window);
    return 0;
  }
  if (e->code == kWeValidate) {
    std::string code = e->text ? std::string(e->text, static_cast<std::size_t>(e->textLength)) : "";
    // A blank code is allowed: the entry is then for someone without a card, and the name lines
    // are opened for typing.
    if (CodeBlank(code.c_str())) {
      SetNamesReadOnly(false);
      return 0;
    }
    if (SeekContractorByCode(QuickStr(code.c_str(), -1, kQsUpper | kQsTrimRight)) != 0) {
      e->message = MSGID(kMsgNoContractor);
      return 1;
    }
    // The successful seek left the table on this card. Its data replace whatever name lines were
    // there, and those lines are then closed.
    CopyContractor();
    SetNamesReadOnly(true);
  }
  return 0;
}

// The checks of the whole entry before it is saved: the message id, or 0.
unsigned EntryRefusal() {
  char type = f4char(F(kTyp));
  // The field checks do not run for a control the user never visited. A new entry whose amount was
  // left at 0 is therefore caught here.
  if (unsigned msg = CashAmountSignMessage(type, f4double(F(kKwo)))) return msg;
  if (!IsStatement(type) &&
      CashNumberTaken(type, f4int(F(kTyk)), YearOf(f4ptr(F(kDat))), f4long(F(kNum)), g_win->ownRecord))
    return kMsgNumberTaken;
  if (!FieldIsEmpty(F(kKod)) && SeekContractorByCode(FldQStr(F(kKod), kQsUpper | kQsTrimRight)) != 0)
    return kMsgNoContractor;
  return 0;
}

void DefineControls(EntryWindow* w, char type, bool sourceReadOnly) {
  ResetWigetsDefinition(w->controls, sizeof w->controls, 0);
  const char* labels[] = {"data...............", "typ konta..........", "numer zapisu....... ", "źródło dokumentu..."_cp,
                          "nr dok. źródłowego."_cp, "kwota..............", "tytuł."_cp, "kod kontrahenta....",
                          "nazwa.", "", "kod, miejscowość"_cp, "ulica.", "odebrał/wpłacił."_cp, "kasjer.........."};
  for (int i = 0; i < 14; ++i)
    if (*labels[i] && (i != 1 || IsStatement(type))) DefineWigetEx(i + 1, 1, labels[i], 0, kWigetLabel);
  w->date = DefineWigetEx(1, 21, Fp(kDat), 0, kWigetField);
  w->date->routine = DateRoutine;
  w->account = nullptr;
  if (IsStatement(type)) {
    w->account = DefineWigetEx(2, 21, Fp(kTyk), 0, kWigetField);
    w->account->routine = AccountRoutine;
  }
  DefineWigetEx(3, 21, Fp(kPre), 0, kWigetField | kWigetReadOnly);
  DefineWigetEx(3, 25, "/", 0, kWigetLabel);
  w->number = DefineWigetEx(3, 26, Fp(kNum), 0, kWigetField);
  w->number->routine = NumberRoutine;
  // Read-only when the entry already pays a document: switching it here would leave the payment
  // counted in the earlier one.
  w->source = DefineWigetEx(4, 21, Fp(kTyz), 0, kWigetField | (sourceReadOnly ? kWigetReadOnly : 0));
  w->source->routine = SourceRoutine;
  DefineWigetEx(5, 21, Fp(kDok), 0, kWigetField);
  w->amount = DefineWigetEx(6, 21, Fp(kKwo), 0, kWigetField);
  w->amount->routine = AmountRoutine;
  DefineWigetEx(7, 8, Fp(kTyt), 0, kWigetField);
  w->code = DefineWigetEx(8, 21, Fp(kKod), 0, kWigetField);
  w->code->routine = CodeRoutine;
  w->names[0] = DefineWigetEx(9, 8, Fp(kNa1), 0, kWigetField);
  w->names[1] = DefineWigetEx(10, 8, Fp(kNa2), 0, kWigetField);
  w->names[2] = DefineWigetEx(11, 18, Fp(kKop), 0, kWigetField);
  w->names[3] = DefineWigetEx(11, 25, Fp(kMia), 0, kWigetField);
  w->names[4] = DefineWigetEx(12, 8, Fp(kUli), 0, kWigetField);
  DefineWigetEx(13, 18, Fp(kOdb), 0, kWigetField);
  DefineWigetEx(14, 18, Fp(kKas), 0, kWigetField);
  w->descLabel = DefineWigetEx(15, 1, MSGID(kMsgDescriptionLabel), 0, kWigetLabel);
  // The control edits the state's text directly, 60 characters wide, the same limit that
  // ComposeDescription keeps.
  w->description = DefineWigetEx(15, 18, w->state->description, 60, kWigetText | WigetTextWidth(60));
}

// The new entry's record buffer (add mode), from the state and its link.
void PrepareNewEntry(CashBookState* st, char type) {
  DbfTable* t = CashBookBinding.table;
  EmptyRecord(t);
  FldCopyString(F(kPre), RegisterOptions.cashRegisterCode);
  // While several entries are added in one run, the next one starts with the date of the last one
  // saved.
  bool remembered = st->savedInRun > 0 && st->lastDate[0] && st->lastDate[0] != ' ';
  FldCopyString(F(kDat), remembered ? st->lastDate : get_cur_das(0));
  char typeText[2] = {type, 0};
  FldCopyString(F(kTyp), typeText);
  FldCopyString(F(kTka), IsStatement(type) ? "K" : "G");
  int account = 0;
  if (IsStatement(type)) {
    // Statements take the account of the last entry saved in this run, else the link's, else 1;
    // values outside 1 to 6 fall back to 1. Other entries keep 0.
    account = st->savedInRun > 0 ? st->lastAccount : (st->link && st->link->bankAccount >= 1 ? st->link->bankAccount : 1);
    if (account < 1 || account > 6) account = 1;
  }
  ToFieldCopyLongint(F(kTyk), account);
  FldCopyString(F(kWal), "PLN");
  ToFieldCopyDouble(F(kKur), 1);
  ToFieldCopyDouble(F(kKuz), 1);
  // The type, account and date must be in the buffer by now, because the number is the next one of
  // exactly that series.
  NextCashNumber(st, 0);
  st->description[0] = 0;
  g_win->title.clear();
  if (DocumentPaymentLink* l = st->link) {
    // Proposes what the document still owes: 1000 due and 400 paid give 600; an overpaid document
    // gives 0, which EntryRefusal will not accept until an amount is typed.
    ToFieldCopyDouble(F(kKwo), ROUND(AmountStillDue(l->amountDue, st->paidSum), 2));
    FldCopyString(F(kDok), l->documentNumber);
    FldCopyString(F(kTyt), l->title);
    FldCopyString(F(kKod), l->contractorCode);
    FldCopyString(F(kNa1), l->nameLine1);
    FldCopyString(F(kNa2), l->nameLine2);
    FldCopyString(F(kKop), l->postalCode);
    FldCopyString(F(kMia), l->town);
    FldCopyString(F(kUli), l->street);
    ToFieldCopyLongint(F(kRok), l->year);
    ToFieldCopyLongint(F(kRek), l->recordNumber);
    ToFieldCopyLongint(F(kTyz), l->kind);
    ComposeDescription(st, Trim(std::string(l->extraText)));
  }
  // Clears the mark that filling the fields set, so the prepared entry is not written over the
  // current record if the table moves.
  d4changed(t, 0);
}

void PrepareChange(CashBookState* st) {
  g_win->title.clear();
  st->oldAmount = f4double(F(kKwo));
  // Takes this entry out of the document's sum; SaveEntry adds the new amount back.
  if (st->link) st->paidSum = ROUND(st->paidSum - st->oldAmount, 2);
  // A linked caller already carries the document's description in the link. Otherwise it is read
  // from the document, and an entry without a document has none.
  const char* text = st->link ? st->link->extraText : (f4long(F(kRek)) >= 1 ? PaymentDescriptionOfDocument() : "");
  std::snprintf(st->description, sizeof st->description, "%s", text);
}

// Saves the entry of the window: appended (add) or written in place, then
// posted into its document.  0, or -1 when the table refused it.
int SaveEntry(CashBookState* st, int mode) {
  DbfTable* t = CashBookBinding.table;
  // A last pass before saving, so the caption carries the date and number that are really stored.
  RetitleDescription(st);
  // The stamp goes into the buffer, so it has to be set before the record is written.
  set_pass_inf(mode == kCashChange ? 1 : 0, F(kInf));
  int rc;
  if (mode == kCashAdd) {
    // Starting an append would first save a changed buffer into the current record, which here
    // would overwrite another entry with the new one.
    d4changed(t, 0);
    rc = d4append_start(t, 0);
    if (rc == 0) rc = d4append(t);
  } else {
    rc = d4write(t, g_win->ownRecord);
  }
  // Nothing is remembered or posted unless the row has been written and flushed, since the posting
  // sums the rows in the table.
  if (rc != 0 || d4flush(t) != 0) return -1;
  ++st->savedInRun;
  // The field's text has no terminating null, so the 8 characters are copied and closed by hand.
  std::memcpy(st->lastDate, f4ptr(F(kDat)), 8);
  st->lastDate[8] = 0;
  st->lastAccount = f4int(F(kTyk));
  st->lastNumber = f4long(F(kNum));
  if (st->link) st->paidSum = ROUND(st->paidSum + f4double(F(kKwo)), 2);
  // The change is 0 because the saved row is already part of the document's sum; BeforeDelete,
  // whose row is still there, passes a negative amount.
  if (f4long(F(kRek)) >= 1) PostCashPaymentToDocument(0, st->description, CashPostFlags(st));
  // The link gets the new description, so the next entry of the same document starts from it.
  if (st->link)
    std::snprintf(st->link->extraText, sizeof st->link->extraText, "%s", Trim(std::string(st->description)).c_str());
  return 0;
}

}  // namespace

const char* CashKindText(char type) {
  switch (type) {
    case kCashReceipt: return "KP";
    case kCashPayment: return "KW";
    case kCashStatement: return "Wyciąg"_cp;
    case kCashAdvances: return "Suma zaliczek";
    default: return "";
  }
}

const char* CashDocumentTitle() {
  const char* d = f4ptr(F(kDat));
  // Turns CCYYMMDD around: receipt 12 of 20250305 reads "*KP 12 05-03-2025". RetitleDescription
  // looks for this exact text, so the format must give the same result for the same entry.
  return PrintfQStr("*%s %ld %.2s-%.2s-%.4s", CashKindText(f4char(F(kTyp))), f4long(F(kNum)), d + 6, d + 4, d);
}

unsigned CashAmountSignMessage(char type, double amount) {
  // Rounded first, so an amount such as 0.004 counts as zero and is refused for a receipt.
  double a = ROUND(amount, 2);
  switch (type) {
    case kCashReceipt: return a > 0 ? 0 : kMsgAmountPositive;
    case kCashPayment: return a < 0 ? 0 : kMsgAmountNegative;
    case kCashStatement: return a != 0 ? 0 : kMsgAmountNotZero;
    // Advance totals are not bound to a sign.
    default: return 0;
  }
}

void NextCashNumber(CashBookState* st, int recompute) {
  // The entry being edited lives in the buffer only: a move of the table
  // must not write it over the current record.
  d4changed(CashBookBinding.table, 0);
  char type = f4char(F(kTyp));
  // Entries added one after another from the same bank statement keep its number. A change of date
  // or account calls with `recompute` set and gets a new one.
  if (IsStatement(type) && st && st->savedInRun > 0 && !recompute && st->mode == kCashAdd) {
    ToFieldCopyLongint(F(kNum), st->lastNumber);
    return;
  }
  // Reads the type, account and date from the buffer, so these must be filled first. If the
  // highest number in the series is 14, the entry gets 15.
  long highest = FindCashDocumentNumber(type, f4int(F(kTyk)), YearOf(f4ptr(F(kDat))));
  ToFieldCopyLongint(F(kNum), highest + 1);
}

int CashNumberTaken(char type, int account, int year, long number, int32_t ownRecord) {
  DbfTable* t = CashBookBinding.table;
  if (!t) return 0;
  // The seek below moves the table, and the unsaved entry in the buffer must not be written on the
  // way; the scan saves the buffer and brings it back.
  d4changed(t, 0);
  char key[16];
  // Copied out because the loop calls CashDocumentKey again for each row it compares.
  std::memcpy(key, CashDocumentKey(type, account, year, number), 15);
  TableScan scan{};
  InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord);
  d4tag_select(t, CashBookBinding.tags[5]);
  int taken = 0;
  for (int rc = d4seek_n(t, key, 15); rc == 0; rc = d4skip(t, 1)) {
    // The seek stops at the first match, and more rows with the same key may follow. The walk ends
    // at the first row whose key or register code differs.
    if (std::memcmp(CashDocumentKey(f4char(F(kTyp)), f4int(F(kTyk)), YearOf(f4ptr(F(kDat))), f4long(F(kNum))), key,
                    15) != 0 ||
        std::memcmp(f4ptr(F(kPre)), key, 4) != 0)
      break;
    // Deleted rows free their number, and the entry's own record does not count against it.
    if (!d4deleted(t) && d4recno(t) != ownRecord) {
      taken = 1;
      break;
    }
  }
  // Undoes the search completely: the tag, the position and the edited record are as before, so
  // the caller can go on with its entry.
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return taken;
}

int CashPostFlags(const CashBookState* st) {
  // With a link the caller already has the document's table open and positioned, so the posting
  // must not open or close it. The append flag is left out because the description edited here
  // already begins with the document's earlier text and replaces it as a whole.
  return st && st->link ? 0 : kPostOpenSales | kPostOpenPurchases | kPostOpenLedger;
}

int EditCashCode(int) {
  char code[5];
  // Edited in a copy, so leaving the window without accepting changes nothing. Four characters
  // plus the terminating null.
  std::snprintf(code, sizeof code, "%-4.4s", RegisterOptions.cashRegisterCode);
  WigetDefinition controls[3];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 2, "Kod kasy:", 0, kWigetLabel);
  DefineWigetEx(1, 12, code, 4, kWigetText | WigetTextWidth(4));
  int previous = w4select(-1);
  int window = DefineWprowadzWindow(11, 15, 3, 40, nullptr, controls, 0);
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions) : kDlgCancelled;
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  if (key == kDlgAccepted || key == kKeyEnter) {
    // Padded to 4 characters again, to the width of PRE. Entries saved under the former code keep
    // it, and ModifyAction refuses them while another code is set.
    std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "%-4.4s", code);
    SaveRegisterOptions();
  }
  return 0;
}

int AddOrChangeCashEntry(CashBookState* st, int mode, char type) {
  DbfTable* t = CashBookBinding.table;
  if (!t || !st) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (mode == kCashChange && (!b || b->empty || d4eof(t) || d4recno(t) < 1)) {
    Uwaga(MSGID(kMsgNoEntries));
    return 0;
  }
  int32_t rec = d4recno(t);
  // Held for as long as the window is open, so no other station can take the proposed number in
  // the meantime. When the lock is not obtained, nothing is done.
  if (set_lock(t, -1) != 0) return 0;
  // The lock dropped what the cache held: the entry is read again as it
  // stands under the lock.
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  int rc = CashEntryWindow(st, mode, type);
  d4unlock(t);
  return rc;
}

int CashEntryWindow(CashBookState* st, int mode, char type) {
  DbfTable* t = CashBookBinding.table;
  int32_t start = d4recno(t);
  EntryWindow w;
  // Not the `saved` flag declared inside the loop, which hides this one there; the pointer is used
  // again after the loop.
  EntryWindow* saved = g_win;
  g_win = &w;
  w.state = st;
  st->mode = mode;
  st->entryType = type;
  st->savedInRun = 0;
  int32_t shown = start;
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // One turn per entry. Adding to the whole book goes on with a fresh entry after each save until
  // the user leaves; a change or a linked entry ends after one.
  for (;;) {
    if (mode == kCashAdd) {
      PrepareNewEntry(st, type);
      w.ownRecord = 0;
    } else {
      w.ownRecord = start;
      // A change keeps the type stored in the entry, not the one passed in, because the type
      // decides which controls are shown.
      type = f4char(F(kTyp));
      PrepareChange(st);
    }
    w.year = YearOf(f4ptr(F(kDat)));
    // The source stays fixed when the link names the document or the changed entry already pays
    // one.
    bool sourceReadOnly = st->link != nullptr || (mode == kCashChange && f4long(F(kRek)) >= 1);
    DefineControls(&w, type, sourceReadOnly);
    SetNamesReadOnly(!FieldIsEmpty(F(kKod)));
    ShowDescription();
    int previous = w4select(-1);
    int window = DefineWprowadzWindow(12, 0, 17, 80, "KASA", w.controls, 0);
    int key = kDlgCancelled;
    bool saved = false;
    while (window >= 0) {
      // The window is activated again after a refusal with the same controls, so what the user
      // typed is kept.
      key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
      if (key != kDlgAccepted) break;
      if (unsigned msg = EntryRefusal()) {
        Uwaga(MSGID(msg));
        continue;
      }
      saved = SaveEntry(st, mode) == 0;
      break;
    }
    FreeWigets(w.controls);
    if (window >= 0) {
      w4deactivate(window);
      w4close(window);
    }
    w4select(previous);
    // The list is later placed on the last entry saved, or on the starting record when none was.
    if (saved) shown = d4recno(t);
    if (!saved) {
      // Nothing of the abandoned entry stays in the buffer.
      d4changed(t, 0);
      if (start >= 1 && start <= d4reccount(t)) d4go(t, start);
    }
    // After a failed save the loop also ends, so the same refused entry is not offered again and
    // again.
    if (!saved || mode == kCashChange || st->link) break;
  }
  remove_fun_help("F2");
  remove_help_line();
  g_win = saved;
  // Without a list on screen there is nothing to reposition.
  if (!CurrentBrowse()) return 0;
  return browse_call(0, shown) == 0 ? 0 : -3;
}
