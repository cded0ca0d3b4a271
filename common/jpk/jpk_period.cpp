// The period dialogs and file names of the JPK files of the VAT registers.
#include "common/jpk/jpk_period.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/program/environment.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgJpkV7From2020 = 237,  // "Od października 2020 r. obowiązuje struktura JPK_V7M lub JPK_V7K."
  kMsgRunJpkV7 = 238,       // "Uruchom JPK VAT-7 z menu PODATKI / VAT."
};
// The first month (year * 12 + month - 1) of the JPK_V7 structures.
constexpr int kJpkV7FirstMonth = 2020 * 12 + 10 - 1;

int WorkingYear() {
  Environment* env = EnvCurrent();
  return env ? env->workingYear : 0;
}

// The dialog that runs (one at a time: the dialogs are modal).
JpkExportContext* g_context = nullptr;
bool g_vatDialog = false;

WigetDefinition* ControlOf(const void* source) {
  return g_context ? WigetBySource(g_context->controls, source) : nullptr;
}

// Stores a value computed by another control's routine: without checks and
// without its own change routine, which would undo what its neighbour set.
template <class Store>
void StoreQuietly(const void* source, Store store) {
  WigetDefinition* c = ControlOf(source);
  if (!c) return;
  const uint16_t was = c->state & kWsNoChecks;
  c->state |= kWsNoChecks;
  store(c);
  c->state = static_cast<uint16_t>((c->state & ~kWsNoChecks) | was);
}

void StoreDate(const void* source, int year, int month, int day) {
  char d[9] = {};
  set_data_str(year, month, day, d);
  StoreQuietly(source, [&](WigetDefinition* c) { WigetSetDate(c, d); });
}

// The JPK_VAT dialog's refusal of a period from October 2020 on.
bool RefusedForJpkV7(int year, int month) {
  if (!g_vatDialog || year * 12 + month - 1 < kJpkV7FirstMonth) return false;
  MessageWindow(kMwInfo, MSGID(kMsgJpkV7From2020), MSGID(kMsgRunJpkV7), nullptr);
  return true;
}

int MonthRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!g_context) return 0;
  const int year = WorkingYear();
  if (e->code == kWeValidate) return RefusedForJpkV7(year, static_cast<int>(e->newLong)) ? 1 : 0;
  if (e->code == kWeChanged && e->newLong >= 1 && e->newLong <= 12) {
    const int month = static_cast<int>(e->newLong);
    StoreDate(g_context->dateFrom, year, month, 1);
    StoreDate(g_context->dateTo, year, month, DaysOfMonth(year, month));
  }
  return 0;
}

bool DateRefused(const char* date) {
  return !BufferIsEmpty(date, 8) && RefusedForJpkV7(date4year(date), date4month(date));
}

int DateFromRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!g_context) return 0;
  if (e->code == kWeValidate) return DateRefused(e->date) ? 1 : 0;
  if (e->code == kWeChanged && !BufferIsEmpty(e->date, 8)) {
    // The date itself stays as typed (its year may differ from the working
    // year); the month and the end of the period follow it.
    const int year = WorkingYear(), month = date4month(e->date);
    if (month < 1 || month > 12) return 0;
    StoreQuietly(&g_context->month, [&](WigetDefinition* c) { WigetSetLong(c, month); });
    StoreDate(g_context->dateTo, year, month, DaysOfMonth(year, month));
  }
  return 0;
}

int DateToRoutine(WigetEvent* e, WigetDefinition*, int32_t) {
  if (!g_context || e->code != kWeValidate) return 0;
  if (DateRefused(e->date)) return 1;
  return JpkDateToRefused(e, g_context->dateFrom);
}

int RunDialog(JpkExportContext* context, const char* title, bool vat) {
  if (!context) return -1;
  const int previous = w4select(-1);
  WigetDefinition* controls = context->controls;
  ResetWigetsDefinition(controls, sizeof context->controls, 0);
  DefineWigetEx(2, 1, "Miesiąc:"_cp, 0, kWigetLabel);
  if (WigetDefinition* c = DefineWigetEx(2, 10, &context->month, 0, kWigetSmall | kWigetMonth)) c->routine = MonthRoutine;
  DefineWigetEx(4, 1, "Data od:", 0, kWigetLabel);
  if (WigetDefinition* c = DefineWigetEx(4, 10, context->dateFrom, 0, kWigetDate)) c->routine = DateFromRoutine;
  DefineWigetEx(5, 1, "Data do:", 0, kWigetLabel);
  if (WigetDefinition* c = DefineWigetEx(5, 10, context->dateTo, 0, kWigetDate)) c->routine = DateToRoutine;
  JpkExportContext* outerContext = g_context;
  const bool outerVat = g_vatDialog;
  g_context = context;
  g_vatDialog = vat;
  const int window = DefineWprowadzWindow(11, 15, 8, 50, title, controls, 0);
  const int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, 0) : kDlgCancelled;
  g_context = outerContext;
  g_vatDialog = outerVat;
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return key == kDlgAccepted || key == 13 ? 0 : -1;
}

// The name form of the period: the month, or the days of a range.
std::string RangeText(const char* dateFrom, const char* dateTo) {
  if (dateFrom && dateTo && !JpkWholeMonth(dateFrom, dateTo))
    return PrintfQStr("%.4s-%.4s", dateFrom + 4, dateTo + 4);
  return std::string();
}

// The proposed name of `form` ("JPK_VAT", "JPK_FA"); `cut` is the longest
// name text of the formatted and the other forms with a month, each form
// without a month or with a range allowing the characters it saves.
const char* FileName(const char* form, int year, int month, int number, const char* dateFrom, const char* dateTo,
                     int cutFormatted, int cutOther) {
  std::string name = JpkTaxpayerNamePart();
  const std::string range = RangeText(dateFrom, dateTo);
  const bool formatted = MainOptions.formatJpkFileNames == 'T';
  if (formatted) SafeFileName(name.data());
  // Without a month the name text may be 3 characters longer; a range
  // ("MMDD-MMDD" and its separator) takes 7 more than a month.
  int cut = formatted ? cutFormatted : cutOther;
  if (!range.empty()) cut -= 7;
  else if (month == 0) cut += 3;
  if (cut < 1) cut = 1;
  if (name.size() > static_cast<std::size_t>(cut)) name.resize(static_cast<std::size_t>(cut));
  const char* n = name.c_str();
  if (formatted) {
    if (!range.empty()) return PrintfQStr("%s_%i_%s_%02i_%s.XML", form, year, range.c_str(), number, n);
    if (month == 0) return PrintfQStr("%s_%i_%02i_%s.XML", form, year, number, n);
    return PrintfQStr("%s_%i-%02i_%02i_%s.XML", form, year, month, number, n);
  }
  if (!range.empty()) return PrintfQStr("%s %i %s(%02i) %s.XML", form, year, range.c_str(), number, n);
  if (month == 0) return PrintfQStr("%s %i(%02i) %s.XML", form, year, number, n);
  return PrintfQStr("%s %i-%02i(%02i) %s.XML", form, year, month, number, n);
}

}  // namespace

void JpkDefaultPeriod(JpkExportContext* c) {
  if (!c) return;
  const int year = WorkingYear();
  c->month = 1;
  set_data_str(year, 1, 1, c->dateFrom);
  set_data_str(year, 1, DaysOfMonth(year, 1), c->dateTo);
  c->dateFrom[8] = c->dateTo[8] = 0;
}

void JpkSettleMonth(JpkExportContext* c) {
  if (!c) return;
  const int from = date4month(c->dateFrom), to = date4month(c->dateTo);
  c->month = from == to && std::memcmp(c->dateFrom, c->dateTo, 4) == 0 ? from : 0;
}

int JpkWholeMonth(const char* dateFrom, const char* dateTo) {
  if (!dateFrom || !dateTo || std::memcmp(dateFrom, dateTo, 6) != 0) return 0;
  const int year = date4year(dateFrom), month = date4month(dateFrom);
  return date4day(dateFrom) == 1 && date4day(dateTo) == DaysOfMonth(year, month) ? 1 : 0;
}

int JpkVatExportDialog(JpkExportContext* context) {
  return RunDialog(context, "DANE DO EKSPORTU EWIDENCJI VAT", true);
}

int JpkFaExportDialog(JpkExportContext* context) { return RunDialog(context, "DANE DO EKSPORTU FAKTUR", false); }

int JpkDateToRefused(WigetEvent* e, const char* dateFrom) {
  if (!e || e->code != kWeValidate || !dateFrom) return 0;
  if (std::memcmp(e->date, dateFrom, 8) < 0) {
    e->message = "Błąd daty 'DO'."_cp;
    return 1;
  }
  return 0;
}

const char* JpkTaxpayerNamePart() {
  std::string name = TaxpayerBinding.table ? TaxpayerFileNamePart() : std::string();
  // The name goes into a path: no folder of it may be named or left.
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '/' || name[i] == '\\') name[i] = '_';
    if (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.') name[i] = name[i + 1] = '_';
  }
  return PrintfQStr("%s", name.c_str());
}

const char* JpkVatFileName(int year, int month, int number, const char* dateFrom, const char* dateTo) {
  return FileName("JPK_VAT", year, month, number, dateFrom, dateTo, 32, 37);
}

const char* JpkFaFileName(int year, int month, int number, const char* dateFrom, const char* dateTo) {
  return FileName("JPK_FA", year, month, number, dateFrom, dateTo, 33, 38);
}

const char* JpkFormFileName(const char* form, int year, int month, int number, int cutFormatted, int cutOther) {
  return FileName(form, year, month, number, nullptr, nullptr, cutFormatted, cutOther);
}
