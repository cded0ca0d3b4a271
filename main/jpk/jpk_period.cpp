// The period window, file names and closing message of the JPK exports.
#include "main/jpk/jpk_period.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/jpk/jpk_period.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/files.h"

char JpkDateFrom[9];
char JpkDateTo[9];

namespace {

constexpr unsigned kMsgExportDone = 20080;     // "Eksport zakończony."
constexpr unsigned kMsgTaxpayerOpen = 20012;   // "Błód otwarcia bazy danych firmy!"
constexpr unsigned kMsgRegisterOpen = 20013;   // "Błód otwarcia bazy danych JPK!"
constexpr unsigned kMsgTaxOfficesOpen = 20014; // "Błód otwarcia bazy danych urzędów skarbowych!"
constexpr unsigned kTrim = kQsTrimLeft | kQsTrimRight;

// The written file's full path in the program code page: a name given
// relative to the current folder is taken from there.
std::string FullPath(const char* path) {
  // The name is converted to the system's form for the path work and back for display. Normalizing
  // removes "." and ".." steps: "out/../jpk/a.xml" in /home becomes /home/jpk/a.xml.
  std::filesystem::path native(OsPath(path));
  if (native.is_relative()) native = std::filesystem::path(platform::CurrentDir()) / native;
  return FromOsPath(native.lexically_normal().string());
}

}  // namespace

// Compares with the shared start date buffer, the one the "Data od" control is defined over.
int ValidJpkDateTo(WigetEvent* event, WigetDefinition*, int32_t) { return JpkDateToRefused(event, JpkDateFrom); }

int AskJpkPeriod() {
  int previous = w4select(-1);
  WigetDefinition controls[6];
  // Has to come before the definitions below, which name no array themselves.
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(3, 1, "Data od:", 0, kWigetLabel);
  DefineWigetEx(3, 10, JpkDateFrom, 0, kWigetDate);
  DefineWigetEx(4, 1, "Data do:", 0, kWigetLabel);
  WigetDefinition* to = DefineWigetEx(4, 10, JpkDateTo, 0, kWigetDate);
  if (to) to->routine = ValidJpkDateTo;
  int window = DefineWprowadzWindow(11, 15, 8, 50, "DANE DO EKSPORTU XML", controls, 0);
  // A window that could not be made counts as cancelled, so the caller does not go on with
  // unconfirmed dates.
  int key = window >= 0 ? ActivateWindow(window, nullptr, nullptr, 0) : kDlgCancelled;
  // The controls are released only after the dialog has ended, since the window was defined over
  // them.
  FreeWigets(controls);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  return key == kDlgAccepted || key == 13 ? 0 : 1;
}

const char* JpkFileName(const char* form, int year, int version, const char* firstDay, const char* lastDay) {
  std::string name = JpkTaxpayerNamePart();
  const int formLength = static_cast<int>(std::strlen(form));
  char period[24] = "";
  char yearStart[9], yearEnd[9];
  std::snprintf(yearStart, sizeof yearStart, "%04d0101", year);
  std::snprintf(yearEnd, sizeof yearEnd, "%04d1231", year);
  // A missing day counts as the whole year; this test comes first, so the comparisons never read a
  // null pointer.
  bool wholeYear = !firstDay || !lastDay || (std::memcmp(firstDay, yearStart, 8) == 0 &&
                                             std::memcmp(lastDay, yearEnd, 8) == 0);
  // Only month and day are taken, as the year is in the name already: 20240101 and 20240630 give
  // "0101-0630".
  if (!wholeYear) std::snprintf(period, sizeof period, "%.4s-%.4s", firstDay + 4, lastDay + 4);
  if (MainOptions.formatJpkFileNames == 'T') {
    std::string safe = name;
    SafeFileName(safe.data());
    // Form and name part share 42 characters: "JPK_KPiR" leaves 34 for the name and "JPK_EWP" 35.
    // The lower bound of 1 keeps a long form from making the limit zero or negative.
    std::size_t limit = static_cast<std::size_t>(std::max(42 - formLength, 1));
    if (safe.size() > limit) safe.resize(limit);
    if (wholeYear) return PrintfQStr("%s_%i_%i_%s.xml", form, year, version, safe.c_str());
    return PrintfQStr("%s_%i_%s_%i_%s.xml", form, year, period, version, safe.c_str());
  }
  // The same sharing with 47 characters, so "JPK_KPiR" leaves 39. A part of 2024 in version 1 is
  // named "JPK_KPiR 2024 0101-0630(1) name.xml".
  std::size_t limit = static_cast<std::size_t>(std::max(47 - formLength, 1));
  if (name.size() > limit) name.resize(limit);
  if (wholeYear) return PrintfQStr("%s %i(%i) %s.xml", form, year, version, name.c_str());
  return PrintfQStr("%s %i %s(%i) %s.xml", form, year, period, version, name.c_str());
}

const char* JpkTaxOfficeCode() {
  DbfField* tlx = BoundField(&TaxpayerBinding, "TLX");
  std::string office = tlx ? std::string(MaxFldQStr(tlx)) : std::string();
  // Takes the fifth to eighth characters, "ABCD1234" giving "1234". A shorter text becomes empty,
  // and the lookup then has only the UNA4 field to go by.
  office = office.size() >= 8 ? office.substr(4, 4) : std::string();
  return PrintfQStr("%s", TaxOfficeCode(office.c_str(), BoundField(&TaxpayerBinding, "UNA4")));
}

void TellJpkExportDone(const char* path) {
  std::string rest = FullPath(path);
  // An 80-column desktop gives lines of 76 characters; the width never falls below 20.
  const std::size_t width = static_cast<std::size_t>(std::max(Desktop.columns - 4, 20));
  std::vector<std::string> lines;
  while (rest.size() > width) {
    // The search starts at the last column of the line, so the slash itself still fits and stays
    // at the line's end.
    std::size_t cut = rest.rfind('/', width - 1);
    // Without a slash, or with only the leading one, the line is cut at full width. Each cut is at
    // least one character, so the loop comes to an end.
    cut = cut == std::string::npos || cut == 0 ? width : cut + 1;
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  lines.push_back(rest);
  const char* l[8] = {};
  // The pointers lead into `lines`, which must live until the message is closed. A ninth line and
  // later ones are not shown.
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) l[i] = lines[i].c_str();
  MessageWindow(kMwInfo, MSGID(kMsgExportDone), "Zapisano plik:", l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7],
                nullptr);
}

namespace {
void CloseBinding(TableBinding* b) {
  if (b->table) d4close(b->table);
  // Open and the destructor take a null table as closed, so the pointer must not outlive the
  // table.
  b->table = nullptr;
}
}  // namespace

// Closes in the reverse order of opening, guided by the flags; tables that were open before the
// run stay open for their user.
JpkExportTables::~JpkExportTables() {
  if (stockOpened_) CloseBinding(&StockTakingBinding);
  if (taxpayer_) CloseBinding(&TaxpayerBinding);
  if (register_) CloseBinding(&EFilingRegisterBinding);
  if (offices_) CloseBinding(&TaxOfficesBinding);
}

// Each flag is set only after its table has opened. After a failure the tables opened before it
// stay open until the destructor closes them.
int JpkExportTables::Open() {
  if (!TaxOfficesBinding.table) {
    if (OpenTaxOfficesTable(0) != 0) return Uwaga(MSGID(kMsgTaxOfficesOpen)), -1;
    offices_ = true;
  }
  if (!EFilingRegisterBinding.table) {
    if (OpenEFilingRegisterTable(0) != 0) return Uwaga(MSGID(kMsgRegisterOpen)), -1;
    register_ = true;
  }
  if (!TaxpayerBinding.table) {
    if (OpenTaxpayerTable() != 0) return Uwaga(MSGID(kMsgTaxpayerOpen)), -1;
    taxpayer_ = true;
  }
  // The stock-taking table is opened only when the constructor asked for it.
  if (stock_ && !StockTakingBinding.table) {
    if (OpenStockTakingTable() != 0) return Uwaga("Błód otwarcia bazy danych remanentów!"_cp), -1;
    stockOpened_ = true;
  }
  return 0;
}
