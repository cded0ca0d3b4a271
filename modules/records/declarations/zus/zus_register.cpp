// The register of the monthly ZUS settlements (see zus_register.h).
#include "modules/records/declarations/zus/zus_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/decl/payroll_params.h"
#include "common/decl/rep_writers.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/zus/zus_annual_prints.h"
#include "modules/records/declarations/zus/zus_kedu.h"
#include "modules/records/declarations/zus/zus_person_prints.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/payroll/zus/zus_settlement.h"
#include "modules/records/payroll/zus/zus_totals.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned {
  kMsgExportQuestion = 50,  // "Czy eksportować dane do katalogu programu 'PŁATNIK' ?"
  kMsgGenerateQuestion = 51,
  kMsgPaymentBeforeFilling = 71,
  kMsgOwnersJoined = 102,
  kMsgTitle = 105,          // "Ewidencja deklaracji ZUS"
  kMsgFepQuestion = 123,
  kMsgFundsQuestion = 124,
  kMsgSingleTitle = 197,    // "Składki ZUS, deklaracja %d/%d nr %d"
  kMsgOrderTitle = 244,     // "NIP %s, identyfikator R %s, typ wpłaty S, deklaracja %d/%d nr %d"
  kMsgSocialQuestion = 245,
  kMsgHealthQuestion = 246,
  kMsgFinished = 291,       // "Zakończono !"
  kMsgFailed = 20208,       // "Zakończono błędnie !"
  kMsgIllegalMonth = 50137, // "Nielegalny miesiąc !"
};
enum : int {
  kItemGenerate = 6810, kItemModify = 6820, kItemReport = 6830, kItemExport = 6840, kItemDelete = 6850,
  kItemTransfer = 6860, kItemMonthInfo = 6870, kItemYearInfo = 6872,
};
constexpr int kKeyOff = 27;
constexpr int kPanelRows = 10;
// From 2022 on the RZA column is left out of the list and GenerateZusReport() stores 0 in RZA,
// whatever the settlement found.
constexpr int kLastRzaYear = 2021;
// Compared with both the working year and today's year in ZusReportPaymentOrders(); either one
// reaching 2018 is enough for a single joint order.
constexpr int kFirstSingleOrderYear = 2018;
// Indexes into PayrollParams.value. The values there are percentages, so each use divides by 100.
constexpr int kPayerFeeBenefitsParam = 57, kPayerFeeHealthParam = 56;

inline constexpr int (*RegisterPanel)() = RecordsResource<184>;

int Year() { return EnvCurrent()->workingYear; }
DbfTable* Reports() { return ZusDeclarationsBinding.table; }
// These one-letter helpers look the field up by name in the table's binding and read whatever
// record is current. A value taken before a d4go() or a scan has to be read again, or kept in a
// variable, if the same report is still meant.
DbfField* R(const char* name) { return BoundField(&ZusDeclarationsBinding, name); }
// Gives the address of the binding's field pointer instead of the pointer itself; the column,
// panel and form definitions are built from it.
DbfField** Slot(const char* name) { return BoundFieldSlot(&ZusDeclarationsBinding, name); }
DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
DbfField* O(const char* name) { return BoundField(&TransferOrdersBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
long Rl(const char* name) { return f4long(R(name)); }
double Rd(const char* name) { return f4double(R(name)); }
double Sd(const char* name) { return f4double(S(name)); }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// One run of the register: the browse gets pointers to these arrays and to the title, so the
// structure must outlive the browse. The arrays have a fixed size, and the columns, panel and form
// each use at most eight entries; check the sizes before adding more. A menu handle of -1 means
// that no window was made.
struct RegisterScreen {
  ScrollColumn columns[10];
  TextCtrlDefinition panel[12];
  EditCtrlDefinition form[10];
  char title[64];
  int32_t menu = -1, yearMenu = -1;
};
RegisterScreen* g_screen = nullptr;

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -3; }

// ---- the month prompt ---------------------------------------------------------------

int ValidMonth(EntryField* field) {
  const int v = *static_cast<int*>(field->data);
  if (v < 1 || v > 12) {
    Uwaga(MSGID(kMsgIllegalMonth));
    return 1;
  }
  return 0;
}

// "Podaj miesiąc -": the month, or 0 when left.
int AskMonth() {
  // A negative length means the prompt could not be shown, and it counts as leaving. Otherwise the
  // length gives the column where the entry field starts, just behind the text.
  int remembered = -1;
  const int len = StatusLinePrompt("Podaj miesiąc -"_cp, &remembered);
  if (len < 0) return 0;
  int month = 1;
  g4int(0, len + 1, &month);
  g4picture("99");
  g4valid(ValidMonth);
  const int key = StatusLineRead(remembered);
  // Both Enter and F2 accept the month, while AskMonthRange() takes Enter alone. ValidMonth()
  // keeps the value within 1 to 12, so 0 is free to mean that the user left.
  return key == kKeyEnter || key == kKeyF2 ? month : 0;
}

// The highest report number of the month, 0 when it has none.
int LastReportOfMonth(int month) {
  DbfTable* t = Reports();
  int last = 0;
  // Goes through the table by record number, not by the index, and leaves it on another record.
  // Callers that still need the current report must note its number first, as the menu items do.
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0 || d4deleted(t)) continue;
    if (Rl("MIE") == month && Rl("INR") > last) last = static_cast<int>(Rl("INR"));
  }
  return last;
}

// ---- Generuj -------------------------------------------------------------------------

// The end of an export: "Zakończono !", or "Zakończono błędnie !" unless
// the export was refused with its own warning.
void TellExport(int rc) {
  if (rc != kKeduRefused) Informacja(MSGID(rc == 0 ? kMsgFinished : kMsgFailed));
}

// GenerateZusReport() gives the new row's record number, 0 when no report came of it (the question
// refused, nothing to settle) or a negative number after a failure. With 0 the list goes back to
// the row it stood on before the month was asked.
int GenerateItem(int) {
  const int32_t at = d4recno(Reports());
  const int month = AskMonth();
  if (month == 0) return Redraw(at);
  const int32_t made = GenerateZusReport(month);
  if (made <= 0) return Redraw(made < 0 ? -1 : at);
  Redraw(made);
  // The export of the new report follows at once.
  if (d4go(Reports(), made) == 0) {
    if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgExportQuestion), ExportFolder(), nullptr) != kKeyEsc)
      TellExport(ExportKeduFile());
  }
  return Redraw(made);
}

// ---- Modyfikuj ----------------------------------------------------------------------

int ValidPaymentDate(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  const char* paid = static_cast<const char*>(field->data);
  const char* filled = f4ptr(R("DWY"));
  if (date4long(filled) > 0 && date4long(paid) < date4long(filled)) {
    Uwaga(MSGID(kMsgPaymentBeforeFilling));
    return -1;
  }
  return 0;
}

// The controls stand at the same rows and columns as those of DefinePanel(), so that editing
// happens where the values were shown. Move a field in both functions together. The month and the
// report number are shown but locked, because seeks by month and number find the report through
// them.
void DefineForm(RegisterScreen* s) {
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  constexpr int kShown = kEditField | kEditDisabled;
  DefineEditCtrl(0, 11, Slot("MIE"), kShown);
  DefineEditCtrl(1, 11, Slot("INR"), kShown);
  if (EditCtrlDefinition* c = DefineEditCtrl(3, 39, Slot("DWY"), kEditField)) {
    c->picture = "DD-MM/YY";
    c->valid = test_daty;
  }
  if (EditCtrlDefinition* c = DefineEditCtrl(4, 39, Slot("DAZ"), kEditField)) {
    c->picture = "DD-MM/YY";
    c->valid = ValidPaymentDate;
  }
  // The three amounts take rows 5, 6 and 7 in this order, and none may be negative.
  // ZusReportPaymentOrders() adds them to the computed sums.
  for (int row = 5; const char* name : {"DUS", "DUZ", "DFP"})
    if (EditCtrlDefinition* c = DefineEditCtrl(row++, 39, Slot(name), kEditField | kEditFormatted))
      c->valid = valid_wart_nieujemna;
  DefineEditCtrl(9, 39, Slot("DEP"), kEditField);
}

// The read-only view of the current row; its layout has to match DefineForm().
void DefinePanel(RegisterScreen* s) {
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  DefineTextCtrl(0, 11, Slot("MIE"), 0);
  DefineTextCtrl(1, 11, Slot("INR"), 0);
  DefineTextCtrl(3, 39, Slot("DWY"), 0);
  DefineTextCtrl(4, 39, Slot("DAZ"), 0);
  DefineTextCtrl(5, 39, Slot("DUS"), 0);
  DefineTextCtrl(6, 39, Slot("DUZ"), 0);
  DefineTextCtrl(7, 39, Slot("DFP"), 0);
  DefineTextCtrl(9, 39, Slot("DEP"), 0);
}

void DefineColumns(RegisterScreen* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(Slot("MIE"), 0, "m-c");
  DefineScrollColumn(Slot("INR"), 0, "rap");
  DefineScrollColumn(Slot("DWY"), 0, "data");
  DefineScrollColumn(Slot("RCA"), 0, "RCA");
  DefineScrollColumn(Slot("RSA"), 0, "RSA");
  if (Year() <= kLastRzaYear) DefineScrollColumn(Slot("RZA"), 0, "RZA");
  // The field is RMA although the heading says RPA; GenerateZusReport() sets it when the
  // settlement has prior-year entries.
  DefineScrollColumn(Slot("RMA"), 0, "RPA");
  DefineScrollColumn(Slot("DAZ"), 0, "data zapłaty"_cp);
}

// ---- Usuń, Export -------------------------------------------------------------------

int BeforeDelete() { return DeleteZusReportRows() == 0 ? 0 : -1; }

int ExportItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  // The position is kept because the export may move the table; it is restored before the outcome
  // is told and the list is redrawn.
  const int32_t at = d4recno(Reports());
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgExportQuestion), ExportFolder(), nullptr) != kKeyEsc) {
    const int rc = ExportKeduFile();
    d4go(Reports(), at);
    TellExport(rc);
  }
  return Redraw(at);
}

// ---- Przelew ----------------------------------------------------------------------------

ZusTransferSums g_sums{};
int g_orderKind = 0;
double g_orderAmount = 0;

int PaymentItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = d4recno(Reports());
  ZusReportPaymentOrders();
  d4go(Reports(), at);
  return Redraw(at);
}

// ---- Raport ---------------------------------------------------------------------------

int g_firstMonth = 1;
int ValidLastMonth(EntryField* field) {
  const int v = *static_cast<int*>(field->data);
  if (v < 1 || v > 12 || v < g_firstMonth) {
    Uwaga(MSGID(kMsgIllegalMonth));
    return 1;
  }
  return 0;
}
// The month is remembered after it has passed the check, so an illegal entry never becomes the
// bound for the last month.
int RememberFirstMonth(EntryField* field) {
  if (ValidMonth(field) != 0) return 1;
  g_firstMonth = *static_cast<int*>(field->data);
  return 0;
}

// "Podaj miesiące raportu - od .. do ..": false when not left with Enter.
bool AskMonthRange(int* first, int* last) {
  int remembered = -1;
  const int len = StatusLinePrompt("Podaj miesiące raportu - od"_cp, &remembered);
  if (len < 0) return false;
  *first = 1;
  *last = 11;
  // Set back to 1 together with the field, since a value from an earlier prompt would otherwise
  // limit the last month.
  g_firstMonth = 1;
  g4int(0, len + 1, first);
  g4picture("99");
  g4valid(RememberFirstMonth);
  w4(0, len + 4, "do");
  g4int(0, len + 7, last);
  g4picture("99");
  g4valid(ValidLastMonth);
  // The range is tested once more as a whole. If 12 is typed as the first month and the last stays
  // at its preset 11, the result is false, whichever validators have run.
  return StatusLineRead(remembered) == kKeyEnter && *first >= 1 && *last <= 12 && *first <= *last;
}

// The sums of the months' last reports into the print totals, the payer's
// fees into `fees`; 0, or the first negative status.
int SumReportsOfMonths(int first, int last, ZusSummaryFees* fees) {
  DbfTable* t = Reports();
  ZusSums() = ZusReportSums{};
  *fees = ZusSummaryFees{};
  for (int month = first; month <= last; ++month) {
    const int number = LastReportOfMonth(month);
    if (number == 0) continue;
    char key[8];
    // The key is month and number, each padded with blanks to two places: report 1 of March is " 3
    // 1".
    std::snprintf(key, sizeof key, "%2d%2d", month, number);
    d4tag_select(t, ZusDeclarationsBinding.tags[0]);
    if (d4seek(t, key) != 0) return -1;
    // The two fee bases are cleared for every month, so that the products below take in this
    // month's base alone. The other totals are not cleared and run on over the range.
    ZusSums().print.feeBenefits = 0;
    ZusSums().print.feeHealth = 0;
    const int rc = ComputeZusReportTotals();
    if (rc < 0) return rc;
    // The base times a percentage: a base of 2000 at a rate of 0.1 adds 2. The product is not
    // rounded here.
    fees->benefits += ZusSums().print.feeBenefits * PayrollParams.value[kPayerFeeBenefitsParam] / 100;
    fees->health += ZusSums().print.feeHealth * PayrollParams.value[kPayerFeeHealthParam] / 100;
  }
  return 0;
}

int ReportItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = d4recno(Reports());
  int first = 1, last = 11;
  // LastReportOfMonth() and the totals move the table later on, so the position was noted above;
  // leaving the prompt returns to it.
  if (!AskMonthRange(&first, &last)) return Redraw(at);
  ZusSummaryFees fees{};
  if (SumReportsOfMonths(first, last, &fees) == 0) PrintZusSummaryDeclaration(first, last, fees);
  return Redraw(0);
}

int MonthInfoItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (b && EmptyBrowseWarning(b) != 0) return 0;
  const int32_t at = d4recno(Reports());
  ZusMonthPersonsBrowse();
  d4go(Reports(), at);
  return Redraw(at);
}

int Keys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, 1, kItemDelete, R("INF")); }

// Items go into the window selected at the time, hence the w4select() before each group and the
// return to the former window at the end. The main menu's " Info rok " has no function of its own
// but points to the yearly submenu's handle inside the screen structure, which therefore must stay
// in place while the menu is in use. It answers to 'o' because 'i' belongs to " Info mies. ".
void DefineMenus(RegisterScreen* s) {
  const int desk = w4select(-1);
  s->yearMenu = DefineMenuWindow();
  w4select(s->yearMenu);
  MenuDefineItem(" Info rok ", kItemYearInfo, 'i', 0, [](int) { return PrintAnnualInfo(); }, nullptr);
  MenuDefineItem(" RMUA roczny ", kItemYearInfo, 'r', 0, [](int) { return PrintAnnualRmua(); }, nullptr);
  s->menu = DefineMainMenuWindow();
  w4select(s->menu);
  MenuDefineItem(" Generuj ", kItemGenerate, 'g', 0, GenerateItem, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemModify, 'm', 1, browse_modyfikuj, nullptr);
  MenuDefineItem(" Raport ", kItemReport, 'r', 0, ReportItem, nullptr);
  MenuDefineItem(" Export ", kItemExport, 'e', 0, ExportItem, nullptr);
  MenuDefineItem(" Usuń "_cp, kItemDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Przelew ", kItemTransfer, 'p', 0, PaymentItem, nullptr);
  MenuDefineItem(" Info mies. ", kItemMonthInfo, 'i', 0, MonthInfoItem, nullptr);
  MenuDefineItem(" Info rok ", kItemYearInfo, 'o', -1, nullptr, &s->yearMenu);
  w4select(desk);
}

// ---- the payment orders -------------------------------------------------------------

constexpr const char* kBenefitsPaid[] = {"211", "212", "215", "311", "312", "313", "314", "315", "316", "317", "318",
                                         "319", "320", "321", "322", "323", "324", "325", "326", "327", "328", "338",
                                         "398"};
// Codes whose amounts also form the base of the payer's fee. Every code here is in the list above
// too, but 314, 318, 322, 324 and 338 are missing here: they are deducted without earning a fee.
constexpr const char* kBenefitsForFee[] = {"211", "212", "215", "311", "312", "313", "315", "316", "317",
                                           "319", "320", "321", "323", "325", "326", "327", "328", "398"};
template <std::size_t N>
bool Among(const char* code, const char* const (&list)[N]) {
  for (const char* c : list)
    if (std::strncmp(code, c, 3) == 0) return true;
  return false;
}

// The order's fill: payer the taxpayer, payee by the order's kind.
int FillReportOrder() {
  auto put = [](const char* name, const std::string& text) {
    if (DbfField* f = O(name)) f4assign(f, text.c_str());
  };
  const char* paid = f4ptr(R("DAZ"));
  // The payment date of the report, or today when it is empty. The length 8 is given because the
  // field's text is not terminated.
  put("DAP", date4long(paid) > 0 ? std::string(paid, 8) : std::string(get_cur_das(0)));
  // The sums come with unrounded parts; this is where the amount is brought to two decimals.
  f4assign_double(O("KWO"), ROUND(g_orderAmount, 2));
  // The index is the order's kind, 1 to 5; the empty entry at 0 only fills the place.
  static const char* const kSymbols[] = {"", "ZUSSP", "ZUSZD", "ZUSFP", "ZUSFEP", "ZUS"};
  put("SYP", kSymbols[g_orderKind]);
  // The payer: the taxpayer.
  const std::string name = TaxpayerNameChoiceFlag() == 'T'
                               ? Trimmed(P("SKN"))
                               : Trimmed(P("NA1")) + (Trimmed(P("NA2")).empty() ? "" : " " + Trimmed(P("NA2")));
  WrapOverTwoFields(name, O("NZ1"), O("NZ2"));
  FirmAddressIntoFields(O("AZ1"), O("AZ2"));
  put("NIP", Trimmed(P("NIP")));
  put("IDD", "R");
  put("NRD", Trimmed(P("REG")));
  // Without a chosen account (a value below 1) the first slot is used.
  SetFirmAccountSlotAsPayer(ZusOptions.choice28 >= 1 ? ZusOptions.choice28 : 1);
  f4assign_long(O("SOZ"), kPartyFirm);
  RefreshPaymentOrder();
  // The payee.
  const std::string bank = PayrollParams.zusBank;
  put("BAO", bank);
  f4assign_long(O("SOO"), kPartyZus);
  // The joint order goes to the taxpayer's own account number from ZN1. The separate ones use the
  // payroll parameters' accounts, counted from 0, so kind 1 takes zusAccounts[0].
  if (g_orderKind == 5) {
    put("KNO", Trimmed(P("ZN1")));
    put("NO1", "ZUS");
    put("KOO", "ZUS");
  } else {
    static const char* const kPayees[] = {"", "ZUS-społeczne"_cp, "ZUS-zdrowotne", "ZUS-Fundusz Pracy", "ZUS-FEP"};
    put("NO1", kPayees[g_orderKind]);
    put("KNO", PayrollParams.zusAccounts[g_orderKind - 1]);
    put("KOO", kSymbols[g_orderKind]);
  }
  RefreshPaymentOrder();
  put("IZO", Trimmed(R("DEP")));
  const int month = static_cast<int>(Rl("MIE")), number = static_cast<int>(Rl("INR"));
  // Year, month and report number: report 2 of March 2018 gives "20180302". The last two digits
  // are the number within the month, not a day.
  put("DEK", PrintfQStr("%04i%02i%02i", Year(), month, number));
  // The option is a single character, so a terminated text is built from it; an unset option
  // becomes 'P'.
  const char row[2] = {MainOptions.zusTransferPaymentForm ? MainOptions.zusTransferPaymentForm : 'P', 0};
  put("ROW", row);
  const std::string title =
      g_orderKind == 5 ? PrintfQStr(MSGID(kMsgSingleTitle), Year(), month, number)
                       : PrintfQStr(MSGID(kMsgOrderTitle), Trimmed(P("NIP")).c_str(), Trimmed(P("REG")).c_str(), Year(),
                                    month, number);
  WrapOverTwoFields(title, O("TY1"), O("TY2"));
  put("TWP", "S");
  return 0;
}

}  // namespace

// Writes the register row first, so that the settlement has a report to belong to, then fills in
// its counts and flags or deletes it again. Returns the new row's record number, 0 when no report
// was made, or -1 when the settlement failed.
int GenerateZusReport(int month) {
  DbfTable* t = Reports();
  if (!t || month < 1 || month > 12) return 0;
  const int last = LastReportOfMonth(month);
  if (Pytanie(MSGID(kMsgGenerateQuestion)) == kKeyEsc) return 0;
  ZusReportWorkspace& w = ZusWorkspace();
  // Everything left from an earlier run is cleared. GenerateZusSettlement() takes no arguments:
  // month and report number are handed over here, and the counts stored in the row below are read
  // from the same workspace.
  w = ZusReportWorkspace{};
  w.month = month;
  // One above the highest number still present: with no report this gives 1, and if 1 was deleted
  // and 2 remains, it gives 3.
  w.report = last + 1;
  // The row's number is the table's highest + 1 (the register holds the
  // table's lock): after a pack it never takes the number of a live
  // report, whose person rows find it by that number.
  const long rec = NextRunningNumber(t, R("REC"));
  if (rec < 1) return 0;
  // Drops the changed mark of the row left behind, so that starting the append does not write its
  // buffer back.
  d4changed(t, 0);
  if (d4append_start(t, 0) != 0) return 0;
  d4blank(t);
  f4assign_long(R("REC"), rec);
  f4assign_long(R("MIE"), month);
  f4assign_long(R("INR"), last + 1);
  f4assign(R("DWY"), get_cur_das(0));
  f4assign(R("DAZ"), get_cur_das(0));
  set_pass_inf(0, R("INF"));
  if (d4append(t) != 0) return 0;
  // The record number is kept because the settlement may move the table; both the deletion and the
  // final update must hit this row.
  const int32_t row = d4recno(t);
  d4flush(t);
  const int rc = GenerateZusSettlement();
  if (d4go(t, row) != 0) return 0;
  if (rc != 0) {
    // A failed or empty settlement must not leave a row in the register, since LastReportOfMonth()
    // would count it as a report.
    d4delete(t);
    d4write(t, row);
    d4flush(t);
    // Nothing to settle (told already): no report.
    if (rc == kZusNothingToSettle) return 0;
    Informacja(MSGID(kMsgFailed));
    return -1;
  }
  f4assign_long(R("ILU"), w.insured);
  f4assign_long(R("RCA"), w.rca ? 1 : 0);
  f4assign_long(R("RNA"), PayrollCalendarData.specialJobs);
  f4assign_long(R("RSA"), w.rsa ? 1 : 0);
  f4assign_long(R("RGA"), w.bridgingRows);
  f4assign_long(R("RZA"), w.rza && Year() <= kLastRzaYear ? 1 : 0);
  f4assign_long(R("RMA"), w.priorYears ? 1 : 0);
  set_pass_inf(0, R("INF"));
  d4write(t, row);
  d4flush(t);
  if (w.ownerRows > 0) Informacja(MSGID(kMsgOwnersJoined));
  Informacja(MSGID(kMsgFinished));
  return row;
}

// Adds up the current report's person rows and, for each, its break rows; then the payer's fees
// and the paid benefits are deducted. Returns 0 or a negative status. The report's table stays
// where it is, but the other two are moved and have their first tag selected.
int ComputeZusTransferSums(ZusTransferSums* sums) {
  *sums = ZusTransferSums{};
  DbfTable* s = ZusPersonContributionsBinding.table;
  DbfTable* p = ZusBreaksBinding.table;
  if (!s || !p || !Reports()) return -1;
  const long report = Rl("REC");
  d4tag_select(s, ZusPersonContributionsBinding.tags[0]);
  char key[8];
  // The number is right-aligned in five places, so report 42 is sought as "   42".
  std::snprintf(key, sizeof key, "%5ld", report);
  int rc = d4seek(s, key);
  // A negative result alone is an error. If the number is not found, the loop's test of REK ends
  // it at once and the sums stay 0.
  if (rc < 0) return rc;
  DbfField* periodRec = BoundField(&ZusBreaksBinding, "REC");
  DbfField* periodCode = BoundField(&ZusBreaksBinding, "KOD");
  DbfField* periodAmount = BoundField(&ZusBreaksBinding, "KWO");
  // The rows of one report follow each other in tag order, so the first row with another REK ends
  // the scan.
  for (; !d4eof(s) && f4long(S("REK")) == report; rc = d4skip(s, 1)) {
    if (rc < 0) return rc;
    if (d4deleted(s)) continue;
    // Rows with MWS equal to 1 are summed differently: KCUP replaces the differences in the social
    // sum, and FEP is not added. CWS equal to 1 leaves KCUP out, and FWS equal to 1 leaves the
    // funds out.
    const bool budget = f4long(S("MWS")) == 1;
    if (!budget) {
      sums->social += Sd("KWSP") - Sd("KZUP");
      sums->social += Sd("KWSU") - (Sd("KZUU") + Sd("KWZ"));
    } else if (f4long(S("CWS")) != 1) {
      sums->social += Sd("KCUP");
    }
    const double health = Sd("KOSP") + Sd("KZUU");
    sums->health += health;
    // Rows whose KTU begins with "05" count in the health contributions but not in the base of the
    // payer's fee.
    if (std::strncmp(f4ptr(S("KTU")), "05", 2) != 0) sums->healthForFee += health;
    if (!budget) {
      sums->funds += (Sd("FPPP") + Sd("FPPU")) + (Sd("FGPP") + Sd("FGPU"));
      sums->fep += Sd("FEP");
    } else if (f4long(S("FWS")) != 1) {
      sums->funds += Sd("FPPP") + Sd("FGPP");
    }
    // Break rows hang on the person row's own REC, not on the report's number, so every person row
    // needs its own seek.
    const long rec = f4long(S("REC"));
    d4tag_select(p, ZusBreaksBinding.tags[0]);
    char periodKey[8];
    std::snprintf(periodKey, sizeof periodKey, "%5ld", rec);
    int prc = d4seek(p, periodKey);
    if (prc < 0) return prc;
    for (; !d4eof(p) && f4long(periodRec) == rec; prc = d4skip(p, 1)) {
      if (prc < 0) return prc;
      if (d4deleted(p)) continue;
      const char* code = f4ptr(periodCode);
      if (Among(code, kBenefitsPaid)) sums->benefitsPaid += f4double(periodAmount);
      if (Among(code, kBenefitsForFee)) sums->benefitsForFee += f4double(periodAmount);
    }
  }
  if (rc < 0) return rc;
  // Both the fee and the benefits themselves reduce the amount due: benefits of 1000 on both lists
  // at a rate of 0.1 take off 1 + 1000 = 1001. The result may be negative when the benefits exceed
  // the contributions.
  sums->social -= sums->benefitsForFee * PayrollParams.value[kPayerFeeBenefitsParam] / 100 + sums->benefitsPaid;
  // The health fee is rounded to two decimals before it is deducted; the social fee above is not.
  sums->health -= ROUND(sums->healthForFee * PayrollParams.value[kPayerFeeHealthParam] / 100, 2);
  return 0;
}

// Works on the current report. The order table is opened here when it is not open yet; a failure
// there or in the sums gives -1 before any window appears.
int ZusReportPaymentOrders() {
  if (!TransferOrdersBinding.table && OpenTransferOrdersTable(0) != 0) return -1;
  if (ComputeZusTransferSums(&g_sums) != 0) return -1;
  const int today = date4year(get_cur_das(0));
  double saved = -1;
  // Today's year counts as well, so a report of 2017 paid in 2018 also gets the single order.
  if (Year() >= kFirstSingleOrderYear || today >= kFirstSingleOrderYear) {
    g_orderKind = 5;
    // All four sums and the three amounts entered in the form go into one transfer.
    g_orderAmount = g_sums.social + g_sums.health + g_sums.funds + g_sums.fep + Rd("DUS") + Rd("DUZ") + Rd("DFP");
    PayrollPaymentOrderWindow(kOrderOrdinary, FillReportOrder, &saved);
    return 0;
  }
  const struct {
    unsigned question;
    double amount;
  } orders[] = {{kMsgSocialQuestion, g_sums.social + Rd("DUS")},
                {kMsgHealthQuestion, g_sums.health + Rd("DUZ")},
                {kMsgFundsQuestion, g_sums.funds + Rd("DFP")},
                {kMsgFepQuestion, g_sums.fep}};
  for (int k = 0; k < 4; ++k) {
    // Esc skips this order and goes on to the next question; it does not end the series.
    if (MessageWindow(kMwQuestion | kMwTitle | kMwYesEsc, "PRZELEW", MSGID(orders[k].question), nullptr) == kKeyEsc)
      continue;
    // The questions are in the order of the kinds, so k + 1 selects the matching symbol, payee and
    // account in FillReportOrder(). Keep the array above in that order.
    g_orderKind = k + 1;
    g_orderAmount = orders[k].amount;
    PayrollPaymentOrderWindow(kOrderZus, FillReportOrder, &saved);
  }
  return 0;
}

// Runs the register and returns 0 in any case, also when the table is missing, locked elsewhere or
// memory runs out. Every way out after the lock releases it.
int ZusSettlementsBrowse() {
  DbfTable* t = Reports();
  if (!t) return 0;
  // The whole register is this station's while it runs.
  if (set_lock(t, -1) != 0) return 0;
  const int previous = w4select(-1);
  auto* s = static_cast<RegisterScreen*>(take_mem(sizeof(RegisterScreen)));
  if (!s) {
    d4unlock(t);
    return 0;
  }
  *s = RegisterScreen{};
  // The former screen is kept and put back at the end, so that a nested run does not disturb the
  // outer one.
  RegisterScreen* outer = g_screen;
  g_screen = s;
  DefineMenus(s);
  DefineColumns(s);
  DefinePanel(s);
  DefineForm(s);
  std::snprintf(s->title, sizeof s->title, "%s %d", RcQStr(kMsgTitle), Year());
  d4tag_select(t, ZusDeclarationsBinding.tags[0]);
  BrowseDefinition* b = nullptr;
  // If the browse cannot be allocated, the clean-up below still runs.
  if (allocate_browse(&b, t, ZusDeclarationsBinding.tags[0], s->columns, s->menu) == 0) {
    b->title = s->title;
    b->textControls = s->panel;
    b->textPage = RegisterPanel;
    b->textPageLines = kPanelRows;
    b->editControls = s->form;
    b->keyHook = Keys;
    b->deleteVeto = BeforeDelete;
    b->historyField = R("INF");
    zrob_browse(kPanelRows, kPanelRows, 0);
    // The browse is freed before the menus are closed and the structure is released, because it
    // holds pointers to the title, panel and form inside it.
    free_browse(&b);
  }
  if (s->menu >= 0) w4close(s->menu);
  if (s->yearMenu >= 0) w4close(s->yearMenu);
  g_screen = outer;
  free_mem(&s);
  d4unlock(t);
  w4select(previous);
  return 0;
}
