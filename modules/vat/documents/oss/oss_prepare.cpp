/*
 * Rebuilds one month of the OSS register from the sales tables. PrepareOssMonth deletes the
 * month's rows, walks through the sales documents and, for those selected, through their positions
 * by the document tag; AppendOssRow then turns the current position into a register row. The
 * functions pass little to each other and work on the current records of the open tables, so the
 * document and the position must both be in place before a row is appended. Questions about
 * incomplete documents are gathered on the way and shown at the end. If a write or a read fails in
 * the walk, the month is emptied again record by record.
 */
#include "modules/vat/documents/oss/oss_prepare.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/key_rows.h"
#include "common/tables/special.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_scan.h"
#include "modules/vat/sales/sales_fields.h"
#include "platform/dbf_io.h"

namespace {

enum : unsigned {
  kMsgWriteFailed = 241,  // "Błąd zapisu do rejestru VAT-OSS!"
  kMsgPleaseWait = 50030,  // " Proszę czekać. "
};
constexpr char kDeliveryOss = '4';
// The tag of the positions by their document: STR(REK,7,0)+STR(RECNO(),7,0).
constexpr int kItemsByDocument = 3;

DbfField* O(const char* name) { return BoundField(&OssBinding, name); }
DbfField* I(const char* name) { return BoundField(&SalesItemsBinding, name); }
DbfTable* Oss() { return OssBinding.table; }

// The field is copied by its length, as the record buffer has no terminator after a field. Blanks
// go at both ends, NUL bytes at the end; an all-blank field gives an empty string.
std::string Text(DbfField* f) {
  std::string s(f4ptr(f), static_cast<std::size_t>(f4len(f)));
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  s = s.substr(a);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
std::string Upper(std::string s) {
  c4upper(s.data());
  return s;
}
// Texts joined by single blanks, the empty ones left out.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}
// Null when the taxpayer table is not open; callers have to test it before reading.
DbfField* Firm(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }

bool IsCorrection(int kind) { return kind == kSaleFK || kind == kSaleRK; }
bool BlankDate(DbfField* f) { return f4ptr(f)[0] == ' ' || f4ptr(f)[0] == '\0'; }
// Goods (1) or service (2) of the current position: its AKC when not 0,
// else its ZRP.
int GoodsOrService() {
  const char akc = f4char(I("AKC"));
  const int goods = akc >= '1' && akc <= '9' ? akc - '0' : 0;
  // The result can be 0 when neither field tells the kind. The row is still written with 0, and
  // PrepareOssMonth asks the user to complete the document.
  return goods != 0 ? goods : f4int(I("ZRP"));
}

// The running count of documents in the message window.
JpkScanWindow* g_window = nullptr;

// The country code of the buyer's country, looked up once per name.
std::map<std::string, std::string> g_codes;
// The returned pointer belongs to the map entry and holds until g_codes is cleared at the start of
// the next run; other insertions do not move it.
const char* CountryCode(const std::string& country) {
  auto found = g_codes.find(country);
  if (found == g_codes.end()) found = g_codes.emplace(country, CountryCodeOfName(country.c_str(), "")).first;
  return found->second.c_str();
}

// Removes the deleted rows, but only while no other open of the table
// exists: packing renumbers the records under another station's browse.
int PackOss() {
  DbfTable* t = Oss();
  if (d4flush(t) != 0) return -1;
  if (!platform::DbfOpenedElsewhere(t->dataFile.handle) && d4pack(t) < 0) return -1;
  return 0;
}

}  // namespace

int DeleteOssMonth(int month) {
  char key[12];
  // The key is right-aligned in two characters, so March is sought as " 3". The check of MIE below
  // ends the deletion at the first row of another month.
  std::snprintf(key, sizeof key, "%2d", month);
  DbfField* mie = O("MIE");
  if (DeleteRowsOfKey(Oss(), OssBinding.tags[0], key, 2, [mie, month] {
        return f4int(mie) == month ? KeyRowAnswer::Take : KeyRowAnswer::Stop;
      }) < 0)
    return -1;
  return PackOss();
}

// After a failed write the engine's error is cleared and every record is
// read: the index may lack the key of a record the table holds.
static int DeleteOssMonthEverywhere(int month) {
  DbfTable* t = Oss();
  EngineSettings* s = &EnvCurrent()->engineSettings;
  s->errorCode = 0;
  const int32_t count = d4reccount(t);
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) {
      s->errorCode = 0;
      continue;
    }
    // Rows already marked deleted are passed over, which avoids writing them once more.
    if (d4deleted(t) || f4int(O("MIE")) != month) continue;
    d4delete(t);
    if (d4write(t, r) != 0) return -1;
  }
  return PackOss();
}

// Opens a new record, fills it from the current document and position and stores it with the final
// d4append; a return before that leaves no new row. `corrected` counts only together with
// `reversal`.
int AppendOssRow(int month, const char* countryCode, int reversal, int corrected) {
  DbfTable* t = Oss();
  if (d4append_start(t, 0) != 0) return -1;
  // Fields that are not assigned below, such as DAK, KRO and KKW of an ordinary sale, stay blank
  // because of this.
  d4blank(t);
  const int kind = SdInt(kSdTYV);
  const bool correction = IsCorrection(kind);
  f4assign_long(O("MIE"), month);
  f4assign_long(O("TYD"), correction ? 2 : 1);
  FldCopyString(O("KRA"), SdText(kSdKRA).c_str());
  FldCopyString(O("KKR"), countryCode);
  f4assign_long(O("ROD"), GoodsOrService());
  const char* lines[] = {"OP1", "OP2", "OP3", "OP4", "OP5", "OP6"};
  const char* names[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) f4assign_n(O(lines[i]), f4ptr(I(names[i])), f4len(I(names[i])));
  f4assign_double(O("ILO"), f4double(I("ILO")));
  f4assign_n(O("DAS"), f4ptr(SalesDoc(kSdDAS)), 8);
  double net, vat, rate;
  int rateKind;
  // A correction that changes the rate needs two rows, as one row holds a single rate. A position
  // of net 100 and VAT 23 at 23%, corrected to VAT 20 at 20%, gives -100 and -23 at 23%, then 100
  // and 20 at 20%: together net 0 and VAT -3. With the rate unchanged, one row with KRN and KRV is
  // enough.
  if (reversal && !corrected) {
    net = -f4double(I("WNE"));
    vat = -f4double(I("WAV"));
    rateKind = f4int(I("VAT"));
    rate = f4double(I("VAS"));
  } else if (reversal && corrected) {
    net = f4double(I("KWNE"));
    vat = f4double(I("KWAV"));
    rateKind = f4int(I("KVAT"));
    rate = f4double(I("KVAS"));
  } else {
    net = f4double(I(correction ? "KRN" : "WNE"));
    vat = f4double(I(correction ? "KRV" : "WAV"));
    rateKind = f4int(I("VAT"));
    rate = f4double(I(correction ? "KVAS" : "VAS"));
  }
  f4assign_double(O("NET"), ROUND(net, 2));
  f4assign_double(O("VAT"), ROUND(vat, 2));
  f4assign_long(O("RST"), rateKind == 1 ? 1 : 2);
  f4assign_double(O("VST"), rate);
  f4assign_n(O("NWA"), f4ptr(I("WAL")), 3);
  f4assign_n(O("VWA"), f4ptr(I("WAL")), 3);
  FldCopyString(O("NRD"), SalesDocumentNumberText().c_str());
  f4assign_n(O("DAW"), f4ptr(SalesDoc(kSdDAW)), 8);
  if (correction && !BlankDate(SalesDoc(kSdDAK))) {
    const char* dak = f4ptr(SalesDoc(kSdDAK));
    f4assign_n(O("DAK"), dak, 8);
    f4assign_long(O("KRO"), date4year(dak));
    // The quarter by integer division: January gives 3 / 3 = 1, May 7 / 3 = 2, December 14 / 3 =
    // 4.
    f4assign_long(O("KKW"), (date4month(dak) + 2) / 3);
  }
  if (Firm("KRA"))
    FldCopyString(O("AD1"), Joined({Upper(Text(Firm("KRA"))), Upper(Text(Firm("MIA")))}).c_str());
  FldCopyString(O("AD2"), Joined({SdText(kSdKRA), Text(SalesDoc(kSdKOP)), SdText(kSdMIA), SdText(kSdULI)}).c_str());
  set_pass_inf(0, O("INF"));
  return d4append(t) == 0 ? 0 : -1;
}

int PrepareOssMonth(int month) {
  JpkScanWindow window;
  g_window = &window;
  g_codes.clear();
  window.Centre(0, "Przygotowanie bazy danych VAT OSS."_cp);
  window.Centre(1, EnvFindString(MSGID(kMsgPleaseWait)));
  // Deleting first makes the preparation repeatable: a second run for the same month replaces the
  // rows and does not double them.
  if (DeleteOssMonth(month) != 0) return -1;
  window.Clear(1);
  window.Centre(0, "SPRZEDAŻ"_cp);
  window.Text(2, 1, "Ilość dokumentów ="_cp);
  DbfTable* docs = SalesTable();
  DbfTable* items = SalesItemsBinding.table;
  const int year = EnvCurrent()->workingYear;
  long documents = 0;
  bool failed = false;
  struct Notice {
    std::string number, date;
    bool noDate;
  };
  std::vector<Notice> notices;
  int rc = d4top(docs);
  for (; rc == 0 && !d4eof(docs) && !failed; rc = d4skip(docs, 1)) {
    const int kind = SdInt(kSdTYV);
    const char* dav = f4ptr(SalesDoc(kSdDAV));
    if (SdChar(kSdSTM) != kDeliveryOss || kind == kSalePF || kind == kSaleFP) continue;
    // The blank test comes first, so that year and month are taken only from a filled date.
    if (BlankDate(SalesDoc(kSdDAV)) || date4year(dav) != year || date4month(dav) != month) continue;
    const bool correction = IsCorrection(kind);
    const std::string code = CountryCode(SdText(kSdKRA));
    const long rec = f4long(SalesDoc(kSdREC));
    // The tag's key is the document number followed by the record number, 7 characters each.
    // Seeking just the first 7, for example "    123" for document 123, finds its first position;
    // the loop ends when REK changes.
    d4tag_select(items, SalesItemsBinding.tags[kItemsByDocument]);
    char key[8];
    std::snprintf(key, sizeof key, "%7ld", rec);
    int irc = d4seek_n(items, key, 7);
    for (; irc == 0 && !d4eof(items) && f4long(I("REK")) == rec; irc = d4skip(items, 1)) {
      // Compared at one decimal, so that noise in the stored doubles does not split a correction
      // into two rows.
      const bool rateChanged = correction && ROUND(f4double(I("KVAS")), 1) != ROUND(f4double(I("VAS")), 1);
      int written = rateChanged ? AppendOssRow(month, code.c_str(), 1, 0) : AppendOssRow(month, code.c_str(), 0, 0);
      if (written == 0 && rateChanged) written = AppendOssRow(month, code.c_str(), 1, 1);
      if (written != 0) {
        failed = true;
        break;
      }
      // Reached after the row is written: a missing date or kind does not stop the preparation.
      // The texts are copied because the document will no longer be current when the messages are
      // shown.
      const std::string number = SalesDocumentNumberText();
      const std::string issued = DateFmtQStr(f4ptr(SalesDoc(kSdDAW)), "DD-MM-CCYY");
      if (correction && BlankDate(SalesDoc(kSdDAK))) notices.push_back({number, issued, true});
      if (GoodsOrService() == 0) notices.push_back({number, issued, false});
    }
    // Only negative codes are errors. A seek that finds nothing returns a positive code, which
    // just means a document without positions.
    if (irc < 0) failed = true;
    if (failed) break;
    window.Count(2, 19, ++documents);
  }
  // The end of the table is not an error; a negative code from d4top or d4skip means that
  // documents may be missing, so the month counts as failed.
  if (rc < 0) failed = true;
  g_window = nullptr;
  window.Hide();
  // Shown after the progress window is hidden, so no message interrupts the walk through the
  // tables.
  for (const Notice& n : notices) {
    if (n.noDate)
      MessageWindow(kMwWarning, PrintfQStr("W korekcie nr %s z %s"_cp, n.number.c_str(), n.date.c_str()),
                    "brakuje daty korygowanego dokumentu."_cp, "Uzupełnij datę w ewidencji sprzedaży."_cp, nullptr);
    else
      MessageWindow(kMwWarning, PrintfQStr("W dokumencie nr %s z %s"_cp, n.number.c_str(), n.date.c_str()),
                    "brakuje informacji o rodzaju dostawy (towar/usługa)."_cp, "Uzupełnij w ewidencji sprzedaży."_cp,
                    nullptr);
  }
  if (failed) {
    Alarm(MSGID(kMsgWriteFailed));
    // Takes away the rows written before the failure, so that a partly filled month is not
    // mistaken for a finished one.
    DeleteOssMonthEverywhere(month);
    return -1;
  }
  d4flush(Oss());
  char count[60];
  std::snprintf(count, sizeof count, "Zapisano dokumentów sprzedaży - %li."_cp, documents);
  MessageWindow(kMwInfo, "Aktualizacja ewidencji VAT-OSS zakończona."_cp, count, nullptr);
  return 0;
}
