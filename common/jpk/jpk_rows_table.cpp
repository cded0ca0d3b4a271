// The rows table of the JPK files (see jpk_rows_table.h).
#include "common/jpk/jpk_rows_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// Keeps one shared set of field pointers for the rows table that is open at the moment.
// CreateJpkRowsBeside closes an earlier table, makes a new one and fills the set through BindRows;
// CloseJpkRows clears the table and the set together, so a field pointer taken from JpkRows must
// not be kept across either call. In between, a row is built by StartJpkRow, then the Set
// functions, then AppendJpkRow. Setters and small readers accept a null field, so a column that is
// not bound ignores writes and reads as zero or blank.
JpkRowFields g_rows{};

void BindRows() {
  g_rows = JpkRowFields{};
  if (!JpkVatRowsBinding.table) return;
  auto f = [](const char* name) { return BoundField(&JpkVatRowsBinding, name); };
  JpkRowFields& r = g_rows;
  r.typ = f("TYP"), r.rec = f("REC"), r.dav = f("DAV"), r.das = f("DAS"), r.daw = f("DAW"), r.dwy = f("DWY");
  r.nrd = f("NRD"), r.nab = f("NAB"), r.adr = f("ADR"), r.nip = f("NIP");
  for (int n = 10; n <= 50; ++n) {
    // Room for three characters and the NUL: K10 to K50 just fit.
    char name[4];
    std::snprintf(name, sizeof name, "K%d", n);
    r.k[n] = f(name);
  }
  r.p4a = f("P4A"), r.p4b = f("P4B"), r.p5a = f("P5A"), r.p15 = f("P15"), r.p16 = f("P16"), r.p17 = f("P17");
  r.p18 = f("P18"), r.p19 = f("P19"), r.p19a = f("P19A"), r.p19b = f("P19B"), r.p19c = f("P19C");
  r.p20 = f("P20"), r.p23 = f("P23"), r.pe2 = f("PE2"), r.pe3 = f("PE3"), r.pe3a = f("PE3A");
  r.rod = f("ROD"), r.kpk = f("KPK"), r.knr = f("KNR"), r.kof = f("KOF"), r.zza = f("ZZA"), r.zpo = f("ZPO");
  r.p07 = f("P07"), r.p8a = f("P8A"), r.p8b = f("P8B"), r.p9a = f("P9A"), r.p9b = f("P9B"), r.p10 = f("P10");
  r.p11 = f("P11"), r.p11a = f("P11A"), r.p12 = f("P12"), r.tdo = f("TDO"), r.bru = f("BRU"), r.net = f("NET");
  r.vna = f("VNA"), r.vod = f("VOD"), r.rn1 = f("RN1"), r.rn2 = f("RN2"), r.rn3 = f("RN3"), r.rn4 = f("RN4");
  r.rc1 = f("RC1"), r.rc2 = f("RC2"), r.rc3 = f("RC3");
}

// A tax number whose first two characters are letters (they sort after '9').
bool CountryPrefixed(const std::string& nip) {
  // The cast keeps bytes above 127 positive, so national letters count as sorting after '9' too.
  return nip.size() >= 2 && static_cast<unsigned char>(nip[0]) > '9' && static_cast<unsigned char>(nip[1]) > '9';
}

}  // namespace

const JpkRowFields& JpkRows() { return g_rows; }
DbfTable* JpkRowsTable() { return JpkVatRowsBinding.table; }

int CreateJpkRowsBeside(const char* path) {
  CloseJpkRows();
  std::string name = path ? path : "";
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  // A dot counts only behind the last separator: "out.d/JPK" keeps its whole name, while
  // "out.d/JPK.XML" becomes "out.d/JPK.DBF".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
  name += ".DBF";
  // The rows table is made anew for this run and is its alone until it is
  // closed: opened exclusive, its rows are appended and read back without a
  // lock, a header read and a sync each.
  EngineSettings* s = &EnvCurrent()->engineSettings;
  const int32_t shared = s->exclusive;
  s->exclusive = 1;
  // A null or empty path goes straight to the error branch, so no file named just ".DBF" is made.
  const int opened = path && *path ? OpenJpkVatRowsTable(nullptr, name.c_str(), kOpenCreateAfresh) : -1;
  // Restored before the result is looked at, so a failed open also leaves the setting as it was
  // for other tables.
  s->exclusive = shared;
  if (opened != 0 || !JpkVatRowsBinding.table) {
    EnvCurrent()->engineSettings.errorCode = 0;
    MessageWindow(kMwError, "Błąd otwarcia pomocniczej bazy danych!"_cp, nullptr);
    return -1;
  }
  BindRows();
  return 0;
}

void CloseJpkRows() {
  if (JpkVatRowsBinding.table) {
    d4flush(JpkVatRowsBinding.table);
    d4close(JpkVatRowsBinding.table);
  }
  // Reset together with the fields, so that JpkRowsTable and JpkRows do not hand out pointers into
  // a closed table.
  JpkVatRowsBinding.table = nullptr;
  g_rows = JpkRowFields{};
}

// Needs an open table: the pointer is not checked here, so call it only after CreateJpkRowsBeside
// returned 0.
void StartJpkRow() {
  DbfTable* t = JpkVatRowsBinding.table;
  d4append_start(t, 0);
  // Without this, fields that a document does not set could carry over the values of the record
  // before.
  d4blank(t);
}

int AppendJpkRow() {
  if (d4append(JpkVatRowsBinding.table) == 0) return 0;
  EnvCurrent()->engineSettings.errorCode = 0;
  return -1;
}

void SetJpkText(DbfField* field, const char* text) {
  // A null text empties the field, whereas SetJpkDate leaves the field untouched for a null date.
  if (field) f4assign(field, text ? text : "");
}
void SetJpkAmount(DbfField* field, double value) {
  if (field) f4assign_double(field, value);
}
void SetJpkDate(DbfField* field, const char* date) {
  // Takes eight characters without looking for a NUL, so the date must be at least that long.
  if (field && date) f4assign_n(field, date, 8);
}

void JpkDataErrorBox(const char* field, const char* documentLine, const char* number, const char* date) {
  // documentLine is itself a format string: it must hold two %s, the number first and the date
  // second.
  MessageWindow(kMwWarning, "BŁĄD DANYCH!"_cp, PrintfQStr("Puste pole \"%s\""_cp, field),
                PrintfQStr(documentLine, number, FullDateQStr(date)), "Eksport zostanie przerwany."_cp, nullptr);
}

std::string JpkJoinedName(DbfField* first, DbfField* second) { return JpkJoinedText({JpkText(first), JpkText(second)}); }

const char* JpkEmptyFieldName(int code) {
  switch (code) {
    case kJpkEmptyNumber: return "numer dokumentu";
    case kJpkEmptySellerNip: return "NIP sprzedawcy";
    case kJpkEmptyBuyerNip: return "NIP nabywcy";
    case kJpkEmptyReason: return "tytuł korekty"_cp;
    case kJpkEmptyCorrected: return "nr faktury korygowanej";
    case kJpkEmptyCorrectedPeriod: return "okres faktury korygowanej";
    default: return "";
  }
}

std::string JpkJoinedText(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    // The blank waits until there is text before it, so "", "A", "", "B" gives "A B".
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

std::string JpkPostalCode(DbfField* field) {
  std::string code = JpkText(field);
  return code.find_first_of("0123456789") == std::string::npos ? std::string() : code;
}

std::string JpkSellerNip() {
  DbfField* nipField = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, "NIP") : nullptr;
  std::string nip = nipField ? NipDigits(nipField) : "";
  // Also limits the rest to ten characters: "PL1234567890" gives "1234567890".
  if (CountryPrefixed(nip)) nip = nip.substr(2, 10);
  return nip;
}

double JpkNum(DbfField* f) { return f ? f4double(f) : 0.0; }
int JpkInt(DbfField* f) { return f ? f4int(f) : 0; }
char JpkChar(DbfField* f) { return f ? f4char(f) : ' '; }
const char* JpkText(DbfField* f) {
  // Field data has no closing NUL, so the length is passed along; copy the result if it must
  // outlast the ring.
  return f ? QuickStr(f4ptr(f), static_cast<int>(f4len(f)), kQsTrimLeft | kQsTrimRight) : QuickStr("", 0, 0);
}
