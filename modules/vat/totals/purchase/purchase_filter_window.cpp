// The "FILTRY" window of the purchase positions list, the one-line
// description of its active criteria and their reset (see
// modules/vat/poslists/register_totals.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/glyphs.h"
#include "env/screen/menus.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/poslists/purchase_filter_picks.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"

namespace {

constexpr unsigned kMsgResetFilters = 50010;  // "Czy usunąć filtry ?"
constexpr int kValueCol = 23;
// Widths count characters without the terminator, so each buffer of the filter needs one more.
constexpr int kCodeWidth = 18, kCodeNameWidth = 40, kContractorWidth = 20, kContractorNameWidth = 70,
              kAccountWidth = 8, kAccountNameWidth = 34;
constexpr unsigned char kCheckMark = kScreenMark;

// Parameters of the window's items.
enum : int {
  // These numbers tie a menu item to its case in PurchaseFilterItemAction. They count up from 1,
  // which makes kItemRemember 19; the reverse charge has its own number, 25, and so shifts none of
  // the others.
  kItemFrom = 1, kItemTo, kItemCode, kItemContractor, kItemAccount, kItemFV, kItemRA, kItemFK, kItemRK, kItemRR,
  kItemMP, kItemCostType, kItemPurchaseType, kItemSalesServed, kItemVatKind, kItemAcquisition, kItemDeduction,
  kItemCurrency, kItemRemember, kItemReverseCharge = 25,
};

int Year() { return MainOptions.workingYear; }

// The field checks, key routines and drawing get no filter as an argument and reach it here. It is
// null while no window is open, which they test for where they may be called without one.
PurchaseListFilter* g_f = nullptr;  // the filter of the open window

// `width` blanks with "?" first, ended after them.
void Unset(char* text, int width) {
  // The look of a criterion that is off: with a width of 3 the text becomes "?" and two blanks.
  // The buffer must hold width + 1 characters and width must be at least 1.
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[0] = '?';
  text[width] = 0;
}
void Ended(char* text, int width) {
  // Pads a text that may end early to its full width: "12" at width 8 gets six blanks after it.
  // Text already 8 long only gets its terminator.
  std::size_t n = strnlen(text, static_cast<std::size_t>(width));
  std::memset(text + n, ' ', static_cast<std::size_t>(width) - n);
  text[width] = 0;
}
void Blanks(char* text, int width) {
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = 0;
}

std::string Trimmed(const char* text) {
  // Blanks are taken from the end only, so a field of nothing but blanks becomes empty, which is
  // how FilterCodeValid recognises a missing code.
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// ---- drawing -------------------------------------------------------------------------

void Put(int row, int col, const std::string& text, int width) {
  std::string s = text;
  // The resize both pads and cuts, so a shorter value wipes what a longer one left on the screen.
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

// A choice as its list text without the number and ". "; unset: blanks
// over the list's width with "?" first.
void PutChoice(int row, CodeList list, int value) {
  // The width follows the list's first entry less the three characters of its number: an entry of
  // 23 characters gives 20. Without a list 20 is taken.
  const int width = list && list[0] ? static_cast<int>(std::strlen(list[0])) - 3 : 20;
  const char* text = value > 0 && list ? CodeListText(list, value) : "";
  if (value > 0 && text && std::strlen(text) > 3) {
    Put(row, kValueCol, text + 3, width > 0 ? width : 20);
  } else {
    std::string blank(static_cast<std::size_t>(width > 1 ? width : 1), ' ');
    blank[0] = '?';
    Put(row, kValueCol, blank, static_cast<int>(blank.size()));
  }
}

void PutDate(int row, uint8_t on, const char* date) {
  // While the date is off the buffer holds "?" and blanks, which must not go through the date
  // formatting, so its 8 characters are shown as they are.
  Put(row, kValueCol, on ? DateQStr(date) : std::string(date, 8), 8);
}

// Repaints the whole window from the edit copies, so it can follow any change without knowing
// which criterion changed. The window selected before is selected again at the end.
void DrawPurchaseFilterValues() {
  PurchaseListFilter* f = g_f;
  if (!f || f->filterWindow < 0) return;
  int previous = w4select(f->filterWindow);
  const bool from2024 = Year() >= 2024;
  PutDate(0, f->dateFromOnEdit, f->dateFromEdit);
  PutDate(1, f->dateToOnEdit, f->dateToEdit);
  // The text is drawn 54 wide although code and kind take at most 38 (18 + 14 + 6), so the kind
  // disappears from the screen once the code is switched off.
  std::string code = std::string(f->codeEdit, kCodeWidth);
  if (f->codeOnEdit) code += std::string(" typ pozycji..") + (f->codeKindEdit == 2 ? "USŁUGI"_cp : "TOWARY");
  Put(2, kValueCol, code, 54);
  Put(3, kValueCol, f->codeNameEdit, kCodeNameWidth);
  Put(4, kValueCol, f->contractorEdit, kContractorWidth);
  // The name is kept at 70 characters but the window shows its first 55.
  Put(5, kValueCol, std::string(f->contractorNameEdit).substr(0, 55), 55);
  Put(6, kValueCol, f->accountEdit, kAccountWidth);
  Put(7, kValueCol, f->accountNameEdit, kAccountNameWidth);
  const char mark[2] = {static_cast<char>(kCheckMark), 0};
  struct Kind {
    int row;
    const uint8_t* flags;
    bool shown;
  } kinds[] = {{8, f->kindFV, true},       {9, f->kindRA, !from2024}, {10, f->kindFK, true},
               {11, f->kindRK, !from2024}, {12, f->kindRR, true},     {13, f->kindMP, true}};
  // For the document kinds element 0 is the edited value and element 1 the active one. The choices
  // below have it the other way round: element 1 is edited, element 0 is active.
  for (const Kind& k : kinds)
    if (k.shown) Put(k.row, kValueCol, k.flags[0] ? mark : "?", 1);
  PutChoice(14, LedgerCostKindTexts(), f->costType[1]);
  PutChoice(15, PurchaseUseList, f->purchaseType[1]);
  PutChoice(16, ServedSalesList, f->salesServed[1]);
  PutChoice(17, VatRateKindList(), f->vatKind[1]);
  // The acquisition types have a different list from 2024 on; FilterSummaryText makes the same
  // choice, so both show the same text for a value.
  PutChoice(18, from2024 ? AcquisitionTypeList : AcquisitionTypeListOld, f->acquisition[1]);
  PutChoice(19, DeductionList, f->deduction[1]);
  PutChoice(20, ReverseChargeList, f->reverseCharge[1]);
  Put(21, kValueCol, f->currencyEdit, 3);
  w4select(previous);
}

// ---- the entry of one criterion ------------------------------------------------------

// The code field's check: a code is required; found among the goods or the
// services (the kind of the last pick, else the register's default) it
// brings its kind and name.
int FilterCodeValid(EntryField* field) {
  PurchaseListFilter* f = g_f;
  const char* text = static_cast<const char*>(field->data);
  if (Trimmed(text).empty()) {
    Uwaga(MSGID(20185));  // "Wprowadź kod !"
    return -1;
  }
  // Kind 0 and an empty name stand unless the lookup fills them in. Its result is not tested, so a
  // nonblank code is accepted either way.
  int kind = 0;
  char name[48] = "";
  LookUpPositionCode(text, &kind, name, sizeof name);
  f->codeKindEdit = kind;
  Blanks(f->codeNameEdit, kCodeNameWidth);
  // Copied over blanks without a terminator: the name is cut at 40 characters, a shorter one stays
  // padded, and the end set by Blanks remains.
  std::memcpy(f->codeNameEdit, name, strnlen(name, kCodeNameWidth));
  return 0;
}

// The contractor field's check: the card's name goes to the window's name
// of the criterion.
int FilterContractorValid(EntryField* field) {
  // contractorTargets is shared with the other users of the contractor check. It is emptied here
  // so that the check has only the local name to fill, and put back whether the code was accepted
  // or not.
  ContractorTargets saved = contractorTargets;
  contractorTargets = ContractorTargets{};
  char name[kContractorNameWidth + 1];
  Blanks(name, kContractorNameWidth);
  contractorTargets.filterName = name;
  int rc = ContractorCodeFieldValid(field);
  contractorTargets = saved;
  // The name is taken over only for an accepted code, so a refused one leaves the name shown
  // before.
  if (rc == 0 && g_f) std::memcpy(g_f->contractorNameEdit, name, kContractorNameWidth + 1);
  return rc;
}

// Works as the contractor check does: the name is collected locally and reaches the window only
// when the account was accepted.
int FilterAccountValid(EntryField* field) {
  char name[kAccountNameWidth + 1] = "";
  int rc = ValidAccountField(field, nullptr, nullptr, name);
  if (rc == 0 && g_f) {
    Blanks(g_f->accountNameEdit, kAccountNameWidth);
    std::memcpy(g_f->accountNameEdit, name, strnlen(name, kAccountNameWidth));
  }
  return rc;
}

// Only reorders the arguments to fit the entry field's key routine.
int CodeKey(EntryField* field, char* buffer, long value) { return ChooseGoodsOrService(field, buffer, value); }

// One text criterion edited at `row`: Enter switches it on, Esc off (its
// text and name blanked, "?" first).
void EditText(int row, char* text, int width, uint8_t* on, char* name, int nameWidth, EntryKeyRoutine key,
              long keyValue, EntryValidRoutine valid, const char* picture) {
  // A criterion that is off holds "?" as its text; it has to go before the entry or it would be
  // edited as part of the value.
  if (!*on) Blanks(text, width);
  EntryField* e = g4(row, kValueCol, text);
  g4width(width, width);
  g4attribute(143);
  // Capitals are forced only where no picture governs the input, as with the account's "999-9999".
  if (!picture) g4upper();
  if (picture) g4picture(picture);
  if (key) g4call(key, keyValue);
  if (valid) g4valid(valid);
  (void)e;
  int k = g4read();
  // Esc gives up the criterion itself, not just the edit: the old text is not brought back. The
  // name is optional, as the currency has none.
  if (k == kKeyEsc) {
    *on = 0;
    Unset(text, width);
    if (name) Blanks(name, nameWidth);
    if (name) name[0] = '?';
  } else {
    *on = 1;
    Ended(text, width);
  }
}

void EditDate(int row, char* date, uint8_t* on, bool lower) {
  // A date that is off holds "?", so a starting value is set before the entry; the last argument
  // tells the lower bound from the upper.
  if (!*on) set_dzien_filter(0, date, lower ? 1 : 0);
  g4date(row, kValueCol, date);
  g4picture("DD-MM/YY");
  g4attribute(143);
  g4valid(test_daty_niepustej);
  if (g4read() == kKeyEsc) {
    *on = 0;
    // As with the texts, Esc switches the bound off and leaves the "?" that PutDate shows
    // unformatted.
    Unset(date, 8);
  } else {
    *on = 1;
  }
}

int g_pick = 0;  // the choice the dummy field opens
// Ignores the field and its buffer: the choice goes into the filter through g_f, and g_pick says
// which list to open, so EditChoice must set it before g4read.
int PickKey(EntryField*, char*, long) { return PickPurchaseFilterValue(g_f, g_pick); }

// A one-character field whose key routine opens the criterion's list at
// once; Esc there switches the criterion off.
void EditChoice(int row, int pick, uint8_t* edit) {
  // The entry field exists only to get the key routine called; its text is never read back.
  char dummy[2] = " ";
  g_pick = pick;
  g4(row, kValueCol, dummy);
  g4width(1, 1);
  g4call(PickKey, 0);
  if (g4read() == kKeyEsc) *edit = 0;
}

// Makes the edit copies the active filter. Until this runs, edits made in the window have no
// effect on the list.
void Remember(PurchaseListFilter* f) {
  f->accepted = 1;
  // Starts from "no filter" and is taken back below when something proves active, so remembering a
  // window with every criterion off amounts to a reset.
  f->noFilter = 1;
  f->codeOn = f->codeOnEdit;
  f->codeKind = f->codeKindEdit;
  std::memcpy(f->code, f->codeEdit, kCodeWidth + 1);
  f->contractorOn = f->contractorOnEdit;
  std::memcpy(f->contractor, f->contractorEdit, kContractorWidth + 1);
  f->accountOn = f->accountOnEdit;
  std::memcpy(f->account, f->accountEdit, kAccountWidth + 1);
  f->dateFromOn = f->dateFromOnEdit;
  std::memcpy(f->dateFrom, f->dateFromEdit, 9);
  f->dateToOn = f->dateToOnEdit;
  std::memcpy(f->dateTo, f->dateToEdit, 9);
  // The two copies run in opposite directions, because the kinds keep their active value in
  // element 1 and the choices in element 0. Swapping either would overwrite the user's edits with
  // the old values.
  for (uint8_t* k : {f->kindFV, f->kindRA, f->kindFK, f->kindRK, f->kindRR, f->kindMP}) k[1] = k[0];
  for (uint8_t* c : {f->costType, f->purchaseType, f->salesServed, f->vatKind, f->acquisition, f->deduction,
                     f->reverseCharge})
    c[0] = c[1];
  f->currencyOn = f->currencyOnEdit;
  std::memcpy(f->currency, f->currencyEdit, 4);
  // Must come after the copies above, since PurchaseFilterAnyActive looks only at the active
  // values.
  if (PurchaseFilterAnyActive(*f)) f->noFilter = 0;
  f->code[kCodeWidth] = f->contractor[kContractorWidth] = f->account[kAccountWidth] = f->currency[3] = 0;
  // The bounds are also kept as day numbers. A bound that is off, or a date whose conversion gives
  // a negative number, is stored as 0.
  f->dateFromDay = f->dateFromOn ? static_cast<double>(date4long(f->dateFrom)) : 0;
  f->dateToDay = f->dateToOn ? static_cast<double>(date4long(f->dateTo)) : 0;
  if (f->dateFromDay < 0) f->dateFromDay = 0;
  if (f->dateToDay < 0) f->dateToDay = 0;
}

// Each item edits its criterion in the filter window and then has all values redrawn. "Zapamiętaj"
// alone returns -2 and skips the redraw; the others return 0.
int PurchaseFilterItemAction(int parameter) {
  PurchaseListFilter* f = g_f;
  if (!f) return 0;
  int previous = w4select(f->filterWindow);
  switch (parameter) {
    case kItemFrom: EditDate(0, f->dateFromEdit, &f->dateFromOnEdit, true); break;
    case kItemTo: EditDate(1, f->dateToEdit, &f->dateToOnEdit, false); break;
    case kItemCode:
      EditText(2, f->codeEdit, kCodeWidth, &f->codeOnEdit, f->codeNameEdit, kCodeNameWidth, CodeKey, 6,
               FilterCodeValid, nullptr);
      // The kind belongs to the code and must not outlive it.
      if (!f->codeOnEdit) f->codeKindEdit = 0;
      break;
    case kItemContractor:
      EditText(4, f->contractorEdit, kContractorWidth, &f->contractorOnEdit, f->contractorNameEdit,
               kContractorNameWidth, ContractorCodeKey, 7, FilterContractorValid, nullptr);
      break;
    case kItemAccount:
      EditText(6, f->accountEdit, kAccountWidth, &f->accountOnEdit, f->accountNameEdit, kAccountNameWidth,
               AccountListKey, 1, FilterAccountValid, "999-9999");
      break;
    // A kind is a plain switch: Enter turns it over in the edited element, and the active one
    // waits for Remember.
    case kItemFV: f->kindFV[0] = !f->kindFV[0]; break;
    case kItemRA: f->kindRA[0] = !f->kindRA[0]; break;
    case kItemFK: f->kindFK[0] = !f->kindFK[0]; break;
    case kItemRK: f->kindRK[0] = !f->kindRK[0]; break;
    case kItemRR: f->kindRR[0] = !f->kindRR[0]; break;
    case kItemMP: f->kindMP[0] = !f->kindMP[0]; break;
    case kItemCostType: EditChoice(14, kPickCostType, &f->costType[1]); break;
    case kItemPurchaseType: EditChoice(15, kPickPurchaseType, &f->purchaseType[1]); break;
    case kItemSalesServed: EditChoice(16, kPickSalesServed, &f->salesServed[1]); break;
    case kItemVatKind: EditChoice(17, kPickVatKind, &f->vatKind[1]); break;
    case kItemAcquisition: EditChoice(18, kPickAcquisition, &f->acquisition[1]); break;
    case kItemDeduction: EditChoice(19, kPickDeduction, &f->deduction[1]); break;
    case kItemReverseCharge: EditChoice(20, kPickReverseCharge, &f->reverseCharge[1]); break;
    case kItemCurrency:
      EditText(21, f->currencyEdit, 3, &f->currencyOnEdit, nullptr, 0, CountryListKey, 1, ValidCurrencyCode,
               nullptr);
      break;
    case kItemRemember:
      // The caller's window is selected again before leaving, as this path does not reach the
      // common end below.
      w4select(previous);
      Remember(f);
      return -2;
    default: break;
  }
  w4select(previous);
  DrawPurchaseFilterValues();
  return 0;
}

void Display(void*, int parameter, int) {
  // Acts on the one call that asks for the values to be drawn; calls with other parameters are
  // ignored.
  if (parameter == -1000) DrawPurchaseFilterValues();
}

}  // namespace

// Looks at active values only, never at edit copies or noFilter, and so can be used to work
// noFilter out. A kind counts by element 1, a choice by element 0.
bool PurchaseFilterAnyActive(const PurchaseListFilter& f) {
  bool kinds = f.kindFV[1] || f.kindRA[1] || f.kindFK[1] || f.kindRK[1] || f.kindRR[1] || f.kindMP[1];
  bool choices = f.costType[0] || f.purchaseType[0] || f.salesServed[0] || f.vatKind[0] || f.acquisition[0] ||
                 f.deduction[0] || f.reverseCharge[0];
  return f.codeOn || f.contractorOn || f.accountOn || f.dateFromOn || f.dateToOn || kinds || choices || f.currencyOn;
}

// Runs the window from edit copies to clean-up and returns 0 however it was left; the caller
// learns from `accepted` whether the criteria were remembered.
int PurchaseTotalsFilterWindow(PurchaseListFilter* f) {
  if (!f) return 0;
  // Cleared first, so that leaving by any way other than "Zapamiętaj" counts as not accepted.
  f->accepted = 0;
  // The edit copies start from the active values.
  f->codeOnEdit = f->codeOn;
  f->codeKindEdit = f->codeKind;
  // The active text is copied without relying on its terminator, and Ended then pads it to the
  // full field width the entry expects.
  std::memcpy(f->codeEdit, f->code, kCodeWidth);
  Ended(f->codeEdit, kCodeWidth);
  f->contractorOnEdit = f->contractorOn;
  std::memcpy(f->contractorEdit, f->contractor, kContractorWidth);
  Ended(f->contractorEdit, kContractorWidth);
  f->accountOnEdit = f->accountOn;
  std::memcpy(f->accountEdit, f->account, kAccountWidth);
  Ended(f->accountEdit, kAccountWidth);
  f->dateFromOnEdit = f->dateFromOn;
  std::memcpy(f->dateFromEdit, f->dateFrom, 9);
  f->dateToOnEdit = f->dateToOn;
  std::memcpy(f->dateToEdit, f->dateTo, 9);
  // The reverse of the copies in Remember: element 1 to 0 for the kinds, 0 to 1 for the choices.
  for (uint8_t* k : {f->kindFV, f->kindRA, f->kindFK, f->kindRK, f->kindRR, f->kindMP}) k[0] = k[1];
  for (uint8_t* c : {f->costType, f->purchaseType, f->salesServed, f->vatKind, f->acquisition, f->deduction,
                     f->reverseCharge})
    c[1] = c[0];
  f->currencyOnEdit = f->currencyOn;
  std::memcpy(f->currencyEdit, f->currency, 3);
  Ended(f->currencyEdit, 3);
  // Criteria that are off get their "?" only after the copies, which would otherwise overwrite it.
  // The names of criteria that are on are left as they were.
  if (!f->codeOnEdit) {
    Unset(f->codeEdit, kCodeWidth);
    Unset(f->codeNameEdit, kCodeNameWidth);
    f->codeKind = 0;
    f->codeKindEdit = 0;
  }
  if (!f->contractorOnEdit) {
    Unset(f->contractorEdit, kContractorWidth);
    Unset(f->contractorNameEdit, kContractorNameWidth);
  }
  if (!f->accountOnEdit) {
    Unset(f->accountEdit, kAccountWidth);
    Unset(f->accountNameEdit, kAccountNameWidth);
  }
  if (!f->dateFromOnEdit) Unset(f->dateFromEdit, 8);
  if (!f->dateToOnEdit) Unset(f->dateToEdit, 8);
  if (!f->currencyOnEdit) Unset(f->currencyEdit, 3);

  // The previous filter is kept and put back at the end, so a window opened from within another
  // does not leave the outer one without its filter.
  PurchaseListFilter* outer = g_f;
  g_f = f;
  int remembered = Desktop.currentWindow;
  Environment* env = EnvCurrent();
  // The menu key routine belongs to the environment, not to this menu, so it is noted here and
  // restored once the menu is done.
  MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
  f->filterWindow = OpenFiltryWindow(2);
  // Needs g_f and filterWindow, both set just above; without them it would draw nothing.
  DrawPurchaseFilterValues();
  int menu = DefineFiltryMenu("kod pozycji..........");
  const bool from2024 = Year() >= 2024;
  // The rows must agree with those in DrawPurchaseFilterValues and PurchaseFilterItemAction, as
  // label, value and entry field are placed separately. The code, contractor and account each
  // leave the next row free for their name.
  struct Item {
    const char* text;
    int row, parameter;
    bool separator, shown;
  } items[] = {
      {"od daty VAT..........", 0, kItemFrom, false, true},
      {"do daty VAT..........", 1, kItemTo, false, true},
      {"kod pozycji..........", 2, kItemCode, true, true},
      {"kod kontrahenta......", 4, kItemContractor, true, true},
      {"numer konta..........", 6, kItemAccount, true, true},
      {"faktura .............", 8, kItemFV, false, true},
      {"rachunek.............", 9, kItemRA, false, !from2024},
      {from2024 ? "korekta ............." : "korekta faktury......", 10, kItemFK, false, true},
      {"korekta rachunku.....", 11, kItemRK, false, !from2024},
      {"faktura VAT RR.......", 12, kItemRR, false, true},
      {"faktura MP...........", 13, kItemMP, false, true},
      {"typ kosztu...........", 14, kItemCostType, false, true},
      {"typ zakupu...........", 15, kItemPurchaseType, false, true},
      {"typ sprzedaży........"_cp, 16, kItemSalesServed, false, true},
      {"stawka VAT...........", 17, kItemVatKind, false, true},
      {"typ nabycia..........", 18, kItemAcquisition, false, true},
      {"czy odlicz. VAT ?....", 19, kItemDeduction, false, true},
      {"odwrotne obciążenie.."_cp, 20, kItemReverseCharge, false, true},
      {"waluta...............", 21, kItemCurrency, true, true},
  };
  // Items not used from 2024 on are left out and their rows stay blank; the others do not move up.
  for (const Item& it : items)
    if (it.shown) n4item_menu(it.text, it.row, 1, it.parameter, PurchaseFilterItemAction, it.separator ? 1 : 0);
  n4item_menu("Zapamiętaj"_cp, 23, 1, kItemRemember, PurchaseFilterItemAction, 0x80 | 1);
  n4char_routine(nullptr);
  add_help_line();
  set_fun_help("F2", "Zapamiętaj"_cp, 1);
  // Control stays here while the user works; the items call PurchaseFilterItemAction, and what
  // follows only undoes the set-up.
  n4activate(menu, 0, Display, f, 1);
  remove_help_line();
  n4char_routine(savedKeys);
  if (menu >= 0) w4close(menu);
  if (f->filterWindow >= 0) {
    w4deactivate(f->filterWindow);
    w4close(f->filterWindow);
  }
  // Marks the window as closed, which makes DrawPurchaseFilterValues return at once.
  f->filterWindow = -1;
  w4select(remembered);
  g_f = outer;
  return 0;
}

// Adds to what `text` already holds, so it must be a terminated string. When no filter is active
// it is left untouched.
void FilterSummaryText(const PurchaseListFilter* f, char* text, int withCurrency) {
  if (!f || !text || f->noFilter) return;
  std::string s;
  if (f->dateFromOn) s += std::string(" od:") + DateQStr(f->dateFrom);
  if (f->dateToOn) s += std::string(" do:") + DateQStr(f->dateTo);
  if (f->codeOn) s += " kod poz:" + Trimmed(f->code);
  if (f->contractorOn) s += " kod kontr:" + Trimmed(f->contractor);
  if (f->accountOn) s += " nr konta:" + Trimmed(f->account);
  const char* kindNames[] = {" FV", " RU", " FK", " RK", " RR", " MP"};
  const uint8_t* kinds[] = {f->kindFV, f->kindRA, f->kindFK, f->kindRK, f->kindRR, f->kindMP};
  // Only active kinds are named, by element 1, in the same order as the names above.
  for (int i = 0; i < 6; ++i)
    if (kinds[i][1]) s += kindNames[i];
  // Adds the label and the list text without its three-character number; a value of 0 is off and
  // adds nothing.
  auto choice = [&](const char* label, CodeList list, int value) {
    if (value <= 0) return;
    const char* t = CodeListText(list, value);
    s += label;
    s += t && std::strlen(t) > 3 ? Trimmed(t + 3) : std::string();
  };
  choice(" koszt:", LedgerCostKindTexts(), f->costType[0]);
  choice(" zakup:", PurchaseUseList, f->purchaseType[0]);
  choice(" sprzedaż:"_cp, ServedSalesList, f->salesServed[0]);
  choice(" VAT:", VatRateKindList(), f->vatKind[0]);
  choice(" typ nabycia:", Year() >= 2024 ? AcquisitionTypeList : AcquisitionTypeListOld, f->acquisition[0]);
  choice(" odliczenie VAT:", DeductionList, f->deduction[0]);
  // The currency can be left out for callers that show it in another place.
  if (withCurrency && f->currencyOn) s += " waluta:" + Trimmed(f->currency);
  choice(" odw. obc.:", ReverseChargeList, f->reverseCharge[0]);
  std::size_t used = std::strlen(text);
  // The whole text is held to 228 bytes with its terminator: after 200 characters 27 more fit and
  // the rest is cut.
  std::snprintf(text + used, used < 228 ? 228 - used : 1, "%s", s.c_str());
}

void ResetRegisterFilters(PurchaseListFilter* f) {
  if (!f) return;
  // The question is put only when there is a filter to remove, and Esc keeps it as it is.
  if (!f->noFilter && Pytanie(MSGID(kMsgResetFilters)) != kKeyEsc) {
    // Only the switches are cleared, and the old texts stay behind them unused; the window shows
    // "?" for them at its next opening.
    f->codeOn = f->contractorOn = f->accountOn = f->dateFromOn = f->dateToOn = f->currencyOn = 0;
    f->codeKind = 0;
    f->dateFromDay = f->dateToDay = 0;
    for (uint8_t* k : {f->kindFV, f->kindRA, f->kindFK, f->kindRK, f->kindRR, f->kindMP}) k[1] = 0;
    for (uint8_t* c : {f->costType, f->purchaseType, f->salesServed, f->vatKind, f->acquisition, f->deduction,
                       f->reverseCharge})
      c[0] = 0;
    f->noFilter = 1;
  }
  // Runs after a refusal too, so the browse always shows the state that now holds.
  BrowseDispFilterState(f->noFilter ? 0 : 1);
}

const char* PurchaseFilterForeignCurrency(const PurchaseListFilter* f) {
  // PLN is treated like no currency criterion, by its first three letters. Otherwise the result
  // points into the filter itself, so it changes with it and must not outlive it.
  if (!f || f->noFilter || !f->currencyOn || std::strncmp(f->currency, "PLN", 3) == 0) return nullptr;
  return f->currency;
}
