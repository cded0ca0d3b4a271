// The taxpayer data editor, its print, the micro-account number of the
// program-menu entry and the statistical-register lookup of the NIP.
#include "main/taxpayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/cards/dictionaries.h"
#include "common/firm/micro_account.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lookup/lookup.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Message ids.
constexpr unsigned kMsgBadNip = 20020;        // "Błędny NIP !"
constexpr unsigned kMsgBadPesel = 20022;      // "Błędny PESEL !"

constexpr int kKeyAltD = 0x2000;
constexpr int kFirstYearOfListDeadline = 2022;
// The control buffer of the editor: room for the 88 controls of its four
// pages and a few to spare.
constexpr int kControlBufferBytes = 96 * static_cast<int>(sizeof(WigetDefinition));

// Resources: the editor's text pages and the print templates.
int Page1() { return 98; }
int Page2UpTo2021() { return 99; }
int Page2From2022() { return 140; }
int Page3() { return 100; }
int Page4() { return 101; }
constexpr int kPrintTemplate1 = 96, kPrintTemplate2 = 97;
constexpr int kPrintWidth = 81, kPrintHeight = 46;

DbfTable* Table() { return TaxpayerBinding.table; }

// The fields are named once here; the editor's controls keep the variables.
struct NamedField {
  const char* name;
  DbfField* field;
};
NamedField g_fields[] = {
    {"NA1"},  {"NA2"},  {"SKN"},  {"NIP"},  {"REG"},  {"NUS"},  {"DAT"},  {"DZI"},  {"KRA"},  {"WOJ"},  {"GMI"},
    {"POW"},  {"ULI"},  {"NRD"},  {"NRM"},  {"KOD"},  {"MIA"},  {"POC"},  {"SKR"},  {"TEL"},  {"FAX"},  {"WWW"},
    {"EMA"},  {"FIZF"}, {"NAZF"}, {"IM1F"}, {"IM2F"}, {"DATF"}, {"NRPF"}, {"IDOF"}, {"NUDF"}, {"KRAF"}, {"WOJF"},
    {"GMIF"}, {"POWF"}, {"ULIF"}, {"NRDF"}, {"NRMF"}, {"KODF"}, {"MIAF"}, {"POCF"}, {"SKRF"}, {"TELF"}, {"UNAV"},
    {"UNA4"}, {"ZN3"},  {"ZNA"},  {"ZUL"},  {"ZDO"},  {"ZKO"},  {"ZMI"},  {"ZN1"},  {"TDE"},  {"PLS"},  {"ZN4"},
    {"BAN1"}, {"NRR1"}, {"BAN2"}, {"NRR2"}, {"BAN3"}, {"NRR3"}, {"BAN4"}, {"NRR4"}, {"BAN5"}, {"NRR5"}, {"ORE"},
    {"NRE"},  {"DRE"},  {"NWR"},  {"NAZP"}, {"IMIP"}, {"ZN2"},  {"RE1"},  {"PRD"},  {"PKG"},  {"PEK"},  {"DRD"},
    {"DKG"},  {"DEK"},  {"TLX"},
};

// Binds the variables to the open taxpayer table; false when one is missing.
bool BindFields() {
  DbfTable* t = Table();
  if (!t) return false;
  for (NamedField& f : g_fields)
    if (!(f.field = d4field(t, f.name))) return false;
  return true;
}

DbfField** Var(const char* name) {
  for (NamedField& f : g_fields)
    if (std::strcmp(f.name, name) == 0) return &f.field;
  return nullptr;
}
DbfField* F(const char* name) {
  DbfField** v = Var(name);
  return v ? *v : nullptr;
}

std::string FieldText(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

int WorkingYear() { return EnvCurrent()->workingYear; }

// ---- the ZUS declaration deadline ------------------------------------------------------

// From 2022 the deadline is chosen from a list; the codes are what TDE keeps.
const CodeListEntry kDeadlines2022[] = {
    {"1. do  5. jednostki budżetowe i samorządowe "_cp, '1'},
    {"2. do 15. firmy posiadające osobowość prawną"_cp, '3'},
    {"3. do 20. pozostali płatnicy                "_cp, '6'},
    {nullptr, 0},
};
const CodeListEntry kDeadlinesUpTo2021[] = {
    {"do  5. - jednostki budżetowe i samorządowe zakłady budżetowe"_cp, '1'},
    {"do 10. - osoby fizyczne opłacające składkę wyłącznie za siebie"_cp, '2'},
    {"do 15. - pozostali płatnicy"_cp, '3'},
    {nullptr, 0},
};

std::string DeadlineText(char code, int year) {
  const CodeListEntry* list = year >= kFirstYearOfListDeadline ? kDeadlines2022 : kDeadlinesUpTo2021;
  for (const CodeListEntry* e = list; e->text; ++e)
    if (e->code == static_cast<unsigned char>(code)) return e->text;
  return {};
}

// ---- writing under the lock ------------------------------------------------------------

// Writes the record buffer as record 1 under its lock.  0, or the lock or
// write failure (the engine has told the user).
int WriteLocked() {
  DbfTable* t = Table();
  int rc = write_and_unlock(t);
  if (rc != 0) {
    // Nothing half-written stays in the buffer to be written by a later move.
    d4changed(t, 0);
    d4unlock(t);
  }
  return rc;
}

// Leaves the record as it is in the file: the buffer's changes are dropped
// and the record read again.
void DropChanges() {
  DbfTable* t = Table();
  d4changed(t, 0);
  d4unlock(t);
  d4go(t, 1);
}

// ---- the editor ------------------------------------------------------------------------

bool g_printing = false;

WigetDefinition* FieldControl(int row, int col, const char* name, uint32_t options = 0) {
  return DefineWigetEx(row, col, Var(name), 0, kWigetField | options);
}

WigetDefinition* SwitchControl(int row, int col, const char* name) {
  return DefineWigetEx(row, col, Var(name), 0, kWigetSwitchField);
}

// The seat or home address block: rows from `row`, fields by their names.
void AddressControls(int row, const char* const names[12]) {
  FieldControl(row, 8, names[0]);
  FieldControl(row, 53, names[1]);
  FieldControl(row + 1, 8, names[2]);
  FieldControl(row + 1, 53, names[3]);
  FieldControl(row + 2, 8, names[4]);
  FieldControl(row + 2, 49, names[5]);
  FieldControl(row + 2, 70, names[6]);
  FieldControl(row + 3, 15, names[7], kWigetPostal);
  FieldControl(row + 3, 53, names[8]);
  FieldControl(row + 4, 15, names[9]);
  FieldControl(row + 4, 53, names[10]);
  FieldControl(row + 5, 15, names[11]);
}

void DefinePages(int year) {
  // Page 1: the firm and its owner.
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(Page1), 0, kWigetTextBlock);
  FieldControl(2, 8, "NA1");
  FieldControl(3, 8, "NA2");
  FieldControl(4, 17, "SKN");
  FieldControl(5, 17, "NIP")->routine = TaxpayerNipControl;
  FieldControl(6, 17, "REG");
  FieldControl(6, 59, "NUS");
  FieldControl(7, 28, "DAT");
  FieldControl(8, 28, "DZI");
  FieldControl(11, 8, "KRA");
  FieldControl(11, 53, "WOJ");
  FieldControl(12, 8, "GMI");
  FieldControl(12, 53, "POW");
  FieldControl(13, 8, "ULI");
  FieldControl(13, 49, "NRD");
  FieldControl(13, 70, "NRM");
  FieldControl(14, 15, "KOD", kWigetPostal);
  FieldControl(14, 53, "MIA");
  FieldControl(15, 15, "POC");
  FieldControl(15, 53, "SKR");
  FieldControl(16, 15, "TEL");
  FieldControl(16, 53, "FAX");
  FieldControl(17, 28, "WWW");
  FieldControl(18, 28, "EMA");
  SwitchControl(20, 30, "FIZF");
  FieldControl(21, 17, "NAZF");
  FieldControl(22, 17, "IM1F");
  FieldControl(22, 55, "IM2F");
  FieldControl(23, 17, "DATF");
  FieldControl(23, 55, "NRPF")->routine = TaxpayerPeselControl;
  FieldControl(24, 33, "IDOF");
  FieldControl(25, 33, "NUDF");

  // Page 2: the home address, the tax offices, the micro-account and ZUS.
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  const bool list = year >= kFirstYearOfListDeadline;
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(list ? Page2From2022 : Page2UpTo2021), 0, kWigetTextBlock);
  static const char* const kHome[12] = {"KRAF", "WOJF", "GMIF", "POWF", "ULIF", "NRDF",
                                        "NRMF", "KODF", "MIAF", "POCF", "SKRF", "TELF"};
  AddressControls(2, kHome);
  for (int slot = 0; slot < 2; ++slot) {
    WigetDefinition* office = FieldControl(10 + slot, 10, slot == 0 ? "UNAV" : "UNA4");
    office->routine = TaxOfficeControl;
    office->userValue = slot;
  }
  FieldControl(12, 19, "ZN3")->routine = MicroAccountControl;
  FieldControl(15, 8, "ZNA");
  FieldControl(16, 8, "ZUL");
  FieldControl(16, 41, "ZDO");
  FieldControl(17, 25, "ZKO", kWigetPostal);
  FieldControl(17, 33, "ZMI");
  FieldControl(18, 25, "ZN1");
  if (list) {
    DefineWigetEx(19, 35, Var("TDE"), reinterpret_cast<intptr_t>(kDeadlines2022), kWigetCodeField);
    SwitchControl(21, 73, "PLS");
  } else {
    FieldControl(19, 36, "TDE");
    SwitchControl(24, 73, "PLS");
  }

  // Page 3: bank accounts, registration and the representative.
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(Page3), 0, kWigetTextBlock);
  FieldControl(3, 34, "ZN4");
  static const char* const kBanks[5][2] = {
      {"BAN1", "NRR1"}, {"BAN2", "NRR2"}, {"BAN3", "NRR3"}, {"BAN4", "NRR4"}, {"BAN5", "NRR5"}};
  for (int i = 0; i < 5; ++i) {
    FieldControl(4 + 2 * i, 34, kBanks[i][0]);
    FieldControl(5 + 2 * i, 34, kBanks[i][1]);
  }
  FieldControl(16, 21, "ORE");
  FieldControl(17, 21, "NRE");
  FieldControl(18, 21, "DRE");
  FieldControl(19, 21, "NWR");
  FieldControl(22, 16, "NAZP");
  FieldControl(23, 16, "IMIP");
  FieldControl(24, 16, "ZN2");

  // Page 4: the e-filing address and the activity codes.
  DefineWigetEx(0, 0, nullptr, 0, kWigetPage);
  DefineWigetEx(1, 1, reinterpret_cast<const void*>(Page4), 0, kWigetTextBlock);
  FieldControl(3, 2, "RE1");
  static const char* const kActivities[6] = {"PRD", "PKG", "PEK", "DRD", "DKG", "DEK"};
  for (int i = 0; i < 6; ++i) FieldControl(6 + i, 14, kActivities[i]);
}

// Marks every control of the running editor for drawing (after a lookup
// changed fields that other controls show).
void RedrawControls(WigetDefinition* control) {
  int window = WigetWindowOf(control);
  WindowRecord* w = window >= 0 ? w4record(window) : nullptr;
  if (!w || !w->dialog.controls) return;
  std::vector<WigetSlot> slots;
  WigetFlatten(w->dialog.controls, &slots);
  for (const WigetSlot& s : slots) s.control->state |= kWsRedraw;
}

// The text of a control: its edit buffer while it is edited.
std::string ControlText(WigetDefinition* control) {
  const char* q = WigetAsQStr(control, kQsTrimRight);
  return q ? q : "";
}

}  // namespace

// ---- control routines ------------------------------------------------------------------

int TaxpayerNipControl(WigetEvent* e, WigetDefinition* control, int32_t) {
  switch (e->code) {
    case kWeEntered:
      set_fun_help("F6", "GUS", 4);
      return 0;
    case kWeLeaving:
      remove_fun_help("F6");
      return 0;
    case kWeValidate:
      // The check tells the user why; a refused NIP stays in the field.
      return ValidNip(e->text ? e->text : "", 1, 1) ? 0 : 1;
    case kWeKey: {
      if (e->key != kKeyF6 || OnlineNipChecksOption() != 'T') return 0;
      char nip[64];
      StrCopy(nip, sizeof nip, ControlText(control).c_str());
      DbfField* fields[kGusFieldCount] = {F("NA1"), F("NA2"), F("SKN"), F("KRA"), F("WOJ"), F("POW"),
                                          F("GMI"), F("POC"), F("KOD"), F("MIA"), F("ULI"), F("NRD"),
                                          F("NRM"), F("REG"), F("TELF"), F("WWW"), F("EMA"), F("DAT")};
      std::string before = nip;
      FillFromGusByNip(nip, fields);
      if (before != nip) WigetSetString(control, nip);
      RedrawControls(control);
      return 1;
    }
    default:
      return 0;
  }
}

int TaxpayerPeselControl(WigetEvent* e, WigetDefinition*, int32_t) {
  if (e->code != kWeValidate) return 0;
  return ValidPesel(e->text ? e->text : "", 1, 1) ? 0 : 1;
}

int MicroAccountControl(WigetEvent* e, WigetDefinition* control, int32_t) {
  switch (e->code) {
    case kWeEntered:
      set_fun_help("F4", "Generuj", 4);
      return 0;
    case kWeLeaving:
      remove_fun_help("F4");
      return 0;
    case kWeKey: {
      if (e->key != kKeyF4) return 0;
      static const char* const kChoice[] = {" WYBIERZ ", "1. NIP  ", "2. PESEL", nullptr};
      int chosen = get_menu_function(" WYBIERZ ", kChoice, 1, -1, -1);
      if (chosen != 1 && chosen != 2) return 1;
      std::string number;
      if (chosen == 1) {
        std::string digits = NipDigits(F("NIP"));
        // A blank NIP or one of another country gives no account number.
        if (!ValidNip(digits.c_str(), 1, 0)) return 1;
        number = MicroAccountNumber(digits.c_str());
        if (number.empty()) {
          Uwaga(MSGID(kMsgBadNip));
          return 1;
        }
      } else {
        std::string pesel = FieldText(F("NRPF"));
        if (pesel.empty()) {
          Uwaga(MSGID(kMsgBadPesel));
          return 1;
        }
        if (!IsValidPesel(pesel.c_str(), 1)) return 1;
        number = MicroAccountNumber(pesel.c_str());
        if (number.empty()) return 1;
      }
      WigetSetString(control, number.c_str());
      return 1;
    }
    default:
      return 0;
  }
}

// The office names come from the dictionary only; the chosen office's XML
// code goes into its four characters of TLX (the second office's when the
// control's user value is 1).
void TaxOfficeChosen(WigetDefinition* control) {
  const int slot = control->userValue == 1 ? 1 : 0;
  WigetSetString(control, FieldText(TaxOfficesBinding.fields[1]).c_str());
  DbfField* tlx = F("TLX");
  std::string codes(f4ptr(tlx), f4len(tlx));
  std::string xml = FieldText(TaxOfficesBinding.fields[11]);
  xml.resize(4, ' ');
  codes.replace(static_cast<std::size_t>(slot) * 4, 4, xml);
  FldCopyString(tlx, codes.c_str());
}

int TaxOfficeControl(WigetEvent* e, WigetDefinition* control, int32_t) {
  return TaxOfficeChoiceEvent(e, control, TaxOfficeChosen);
}

int TaxpayerPrintKey(int key, int, int32_t) {
  if (key != kKeyAltD || g_printing) return 0;
  g_printing = true;
  TaxpayerPrint();
  g_printing = false;
  return 1;
}

int TaxpayerDataEditor() {
  DbfTable* t = Table();
  if (!t || !BindFields()) return -1;
  // The record stays locked while it is edited: what is saved is this
  // station's edit of the record as it was under the lock.
  if (go_and_lock(t, 1) != 0) {
    d4unlock(t);
    return -1;
  }
  auto* controls = static_cast<WigetDefinition*>(take_mem(kControlBufferBytes));
  if (!controls) {
    DropChanges();
    return -1;
  }
  const int year = WorkingYear();
  ResetWigetsDefinition(controls, kControlBufferBytes, 1);
  DefinePages(year);

  // The deadline codes of the list years: '2' and blank are no longer
  // offered and become the last item, which is saved in any case.
  bool deadlineMoved = false;
  if (year >= kFirstYearOfListDeadline) {
    char tde = FirstChar(F("TDE"));
    if (tde == '2' || tde == ' ') {
      f4assign(F("TDE"), "6");
      deadlineMoved = true;
    }
  }

  int previous = w4select(-1);
  int window = DefineOpcjeWindow(2, 0, 25, 78, " PODATNIK ", controls, 0, 1);
  int key = kDlgCancelled;
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    set_fun_help("Alt+D", "Drukuj dane", 2);
    key = ActivateWindow(window, nullptr, TaxpayerPrintKey, 0);
    remove_help_line();
  }

  const bool accepted = key == kDlgAccepted;
  if ((accepted || deadlineMoved) && pass_tab_test_and_inform(kRightTaxpayerSave)) {
    if (!accepted) {
      // Esc keeps none of the typed changes; only the deadline code moves.
      d4changed(t, 0);
      d4go(t, 1);
      f4assign(F("TDE"), "6");
    }
    WriteLocked();
  } else {
    DropChanges();
  }
  d4unlock(t);

  FreeWigets(controls);
  free_mem(&controls);
  if (window >= 0) {
    w4deactivate(window);  // hidden first, so that the screen under it comes back
    w4close(window);
  }
  w4select(previous);
  return 0;
}

// ---- the micro-account number at the program-menu entry -----------------------------

namespace {

// The number made from the record's NIP, else from its PESEL; empty when
// neither is valid.  Silent and without the option gates.
std::string NumberFromIdentifiers(std::string* source) {
  std::string nip = FieldText(F("NIP"));
  if (!nip.empty()) {
    std::string digits = NipDigits(F("NIP"));
    if (ValidNip(digits.c_str(), 0, 0)) {
      std::string number = MicroAccountNumber(digits.c_str());
      if (!number.empty()) {
        *source = "na podstawie NIP firmy.";
        return number;
      }
    }
  }
  std::string pesel = FieldText(F("NRPF"));
  if (!pesel.empty() && ValidPesel(pesel.c_str(), 0, 0)) {
    std::string number = MicroAccountNumber(pesel.c_str());
    if (!number.empty()) {
      *source = "na podstawie PESEL właściciela."_cp;
      return number;
    }
  }
  return {};
}

}  // namespace

int FillTaxpayerMicroAccount() {
  DbfTable* t = Table();
  if (!t || !BindFields()) return 0;
  // Reading the record at the entry writes nothing unless a number is made.
  std::string source;
  if (!FieldText(F("ZN3")).empty() || NumberFromIdentifiers(&source).empty()) return 0;
  // Under the lock the record is read again: another station may have
  // filled the number or changed the identifiers meanwhile.
  if (go_and_lock(t, 1) != 0) {
    DropChanges();
    return 0;
  }
  std::string number;
  if (FieldText(F("ZN3")).empty()) number = NumberFromIdentifiers(&source);
  if (number.empty()) {
    d4unlock(t);
    return 0;
  }
  FldCopyString(F("ZN3"), number.c_str());
  if (WriteLocked() != 0) {
    d4go(t, 1);
    return 0;
  }
  MessageWindow(kMwInfo, "Wygenerowano numer mikrorachunku podatkowego", source.c_str(),
                "Numer został zapisany w danych firmy."_cp, nullptr);
  return 1;
}

char OnlineNipChecksOption() { return MainOptions.checkNipOnline == 'T' ? 'T' : 'N'; }

// ---- the print -------------------------------------------------------------------------

namespace {

int PrintTemplate1() { return kPrintTemplate1; }
int PrintTemplate2() { return kPrintTemplate2; }

void Put(PrintContext* ctx, int row, int col, const char* name) {
  PrintField(ctx, kPtCell, row, col, kPtValue, F(name), 0u);
}
void PutText(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
void PutMark(PrintContext* ctx, int row, int col, const char* name) {
  PutText(ctx, row, col, FldYesNoAsX(F(name)));
}
void PutColumn(PrintContext* ctx, int firstRow, int col, std::initializer_list<const char*> names) {
  int row = firstRow;
  for (const char* name : names) Put(ctx, row++, col, name);
}

std::string DocumentKindText(char code) {
  if (code == '1') return "dowód osobisty"_cp;
  if (code == '2') return "paszport";
  return {};
}

}  // namespace

int TaxpayerPrintPages(PrintContext* ctx) {
  if (!Table() || !BindFields()) return 0;
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintHeight, 0, 0, nullptr, nullptr, 0);
  PrintDefinePage(ctx, nullptr, kPrintWidth, kPrintHeight, 0, 0, nullptr, nullptr, 0);
  int ended = 0;

  if (PrintBeginPage(ctx)) {
    LayPrintTemplate(ctx, PrintTemplate1());
    Put(ctx, 1, 11, "NA1");
    Put(ctx, 2, 11, "NA2");
    PutColumn(ctx, 3, 27, {"SKN", "NIP", "REG", "DAT", "DZI"});
    PutColumn(ctx, 10, 27, {"KRA", "WOJ", "GMI", "POW", "ULI", "NRD", "NRM"});
    Put(ctx, 17, 27, "KOD");
    Put(ctx, 17, 35, "MIA");
    Put(ctx, 18, 27, "POC");
    Put(ctx, 18, 49, "SKR");
    Put(ctx, 19, 27, "TEL");
    Put(ctx, 20, 27, "FAX");
    PutMark(ctx, 22, 33, "FIZF");
    PutColumn(ctx, 24, 27, {"NAZF", "IM1F", "IM2F", "DATF", "NRPF"});
    PutText(ctx, 29, 27, DocumentKindText(FirstChar(F("IDOF"))));
    Put(ctx, 30, 27, "NUDF");
    PutColumn(ctx, 33, 27, {"KRAF", "WOJF", "GMIF", "POWF", "ULIF", "NRDF", "NRMF"});
    Put(ctx, 40, 27, "KODF");
    Put(ctx, 40, 35, "MIAF");
    Put(ctx, 41, 27, "POCF");
    Put(ctx, 41, 49, "SKRF");
    Put(ctx, 42, 27, "TELF");
    PrintEndPage(ctx);
    ++ended;
  }
  if (PrintBeginPage(ctx)) {
    LayPrintTemplate(ctx, PrintTemplate2());
    Put(ctx, 1, 27, "UNAV");
    Put(ctx, 2, 27, "UNA4");
    Put(ctx, 3, 31, "ZN3");
    PutColumn(ctx, 6, 27, {"ZNA", "ZUL", "ZDO"});
    Put(ctx, 9, 27, "ZKO");
    Put(ctx, 9, 35, "ZMI");
    // The deadline's text may take the line below it.
    std::string deadline = DeadlineText(FirstChar(F("TDE")), WorkingYear());
    PrintString(ctx, kPtCell, 11, 33, kPtWidth, kPrintWidth - 33, kPtLines, 2, kPtValue, deadline.c_str(),
                unsigned(kPtWrap));
    PutMark(ctx, 13, 74, "PLS");
    Put(ctx, 18, 32, "ZN4");
    for (int i = 0; i < 5; ++i) {
      char bank[5], account[5];
      std::snprintf(bank, sizeof bank, "BAN%d", i + 1);
      std::snprintf(account, sizeof account, "NRR%d", i + 1);
      Put(ctx, 20 + 3 * i, 32, bank);
      Put(ctx, 21 + 3 * i, 32, account);
    }
    Put(ctx, 37, 27, "NAZP");
    Put(ctx, 38, 27, "IMIP");
    Put(ctx, 41, 27, "WWW");
    Put(ctx, 42, 27, "EMA");
    PrintEndPage(ctx);
    ++ended;
  }
  return ended;
}

int TaxpayerPrint() {
  return PrintFixedPages(Table(), "PWL", "Wydruk danych podatnika", kPrintWidth, kPrintHeight, 2, TaxpayerPrintPages);
}
