// The ledger's table, its posting sources and the cash row of an entry.
#include "common/ledger/ledger_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/cash_browse.h"
#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// Gives access to the ledger's bound table and turns its current entry into a cash payment.
// LedgerPayments reads the entry through LedgerField, turns back at entries that get no payment,
// fills a DocumentPaymentLink and then opens the cash book or appends a cash row, depending on the
// mode. The functions work on the record where the table stands, so the caller must position it
// first. The order of the names matters, since an entry's ZRK value is the index into them.
const char* const LedgerSourceNames[] = {
    // As wide as the others, so that an entry without a source paints over
    // the label of the entry shown before it.
    "                ",
    "1. SPRZEDAŻ     "_cp,
    "2. ZAKUPY       ",
    "3. DOWODY WEWN. ",
    "4. AMORTYZACJE  ",
    "5. PENSJE-BRUTTO",
    "6. PENSJE-ZUS   ",
    "7. UMOWY-BRUTTO ",
    "8. UMOWY-ZUS    ",
    "9. SPRZEDAŻ pom."_cp,
    nullptr,
};

DbfTable* LedgerTable() { return LedgerBinding.table; }
DbfField** LedgerFieldSlot(int index) { return &LedgerBinding.fields[index]; }
DbfField* LedgerField(int index) { return LedgerBinding.fields[index]; }
DbfTag* LedgerTag(int index) { return LedgerBinding.tags[index]; }

std::string JoinedLedgerFields(std::initializer_list<int> fields) {
  std::string out;
  for (int f : fields) {
    DbfField* field = LedgerField(f);
    std::string s(f4ptr(field), f4len(field));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

namespace {

int WorkingYear() { return EnvCurrent()->workingYear; }

// Takes the length because field data has no closing NUL; trailing NUL bytes are dropped as well
// as blanks.
std::string Trim(const char* text, int length) {
  std::string s(text, static_cast<std::size_t>(length));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

void JoinInto(char* out, int size, DbfField* a, DbfField* b) {
  std::string s = Trim(f4ptr(a), f4len(a));
  std::string t = Trim(f4ptr(b), f4len(b));
  if (!s.empty() && !t.empty()) s += ' ';
  s += t;
  // Text longer than the target is cut to size - 1 characters and still gets its NUL.
  std::snprintf(out, static_cast<std::size_t>(size), "%s", s.c_str());
}

bool StartsWithPostalCode(const char* text) {
  for (int i = 0; i < 6; ++i) {
    char c = text[i];
    // Position 2 must be the dash and the other five digits, as in "00-950"; the loop stops at the
    // first mismatch.
    if (i == 2 ? c != '-' : (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

int LedgerPayments(int mode) {
  DbfTable* t = LedgerTable();
  if (!t || d4reccount(t) <= 0 || d4eof(t)) return 0;
  int32_t rec = d4recno(t);
  // Shared way out: mode 0 comes from the running browse and must return its redraw on this entry,
  // the other modes return 0.
  auto done = [&]() { return mode == 0 ? browse_call(0, rec) : 0; };
  char status = f4char(LedgerField(kLedgerAnu));
  if (status == 'K' || status == 'A') return done();
  int source = f4int(LedgerField(kLedgerZrk));
  if (source == kSourceDepreciation) {
    Uwaga(MSGID(20002));
    return done();
  }
  if (source == kSourceSales || source == kSourcePurchases) {
    // In mode 2 an entry already marked 'T' in KAS gets a message and no cash row; modes 0 and 1
    // ask the user instead.
    if (mode == 2 && f4char(LedgerField(kLedgerKas)) == 'T') {
      MessageWindow(kMwInfo, MSGID(20224), MSGID(20225), nullptr);
      return done();
    }
    if (mode != 2) {
      // Skips the number, dot and blank: "2. ZAKUPY       " is shown as "ZAKUPY" once the right
      // side is trimmed.
      const char* name = LedgerSourceNames[source] + 3;
      const char* line = PrintfQStr(MSGID(20071), QuickStr(name, -1, kQsTrimRight));
      if (MessageWindow(kMwQuestion | kMwYesEsc, line, MSGID(20062), nullptr) == kKeyEsc) return done();
    }
  }
  double revenue = f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop));
  double costs = f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                 f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn));
  // Rounded before the tests against zero, so that a tiny remainder of binary addition does not
  // count as an amount.
  revenue = ROUND(revenue, 2);
  costs = ROUND(costs, 2);
  // One payment carries one signed amount, so an entry with both revenue and costs is turned away.
  if (revenue != 0 && costs != 0) {
    Uwaga(MSGID(20161));
    Uwaga(MSGID(20176));
    return done();
  }
  // Zero-filled, so that members not set below, such as postalCode for a town without a code, stay
  // empty.
  DocumentPaymentLink link{};
  double amount = revenue != 0 ? revenue : -costs;
  link.amountDue = link.amountPaid = amount;
  // The sign decides, not the column: costs of 250 give -250 and '2', while costs of -50 give 50
  // and '1'.
  link.direction = amount >= 0 ? '1' : '2';
  link.bankAccount = 1;
  std::snprintf(link.currency, sizeof link.currency, "PLN");
  link.amountDueRate = link.amountPaidRate = 1;
  std::memcpy(link.documentDate, f4ptr(LedgerField(kLedgerDat)), 8);
  std::memcpy(link.dueDate, f4ptr(LedgerField(kLedgerDat)), 8);
  // REL, when set, replaces the document date that was copied as the default due date.
  if (long due = f4long(LedgerField(kLedgerRel)); due > 0) date4assign(link.dueDate, due);
  std::snprintf(link.documentNumber, sizeof link.documentNumber, "%s",
                Trim(f4ptr(LedgerField(kLedgerNum)), f4len(LedgerField(kLedgerNum))).c_str());
  JoinInto(link.title, sizeof link.title, LedgerField(kLedgerOp1), LedgerField(kLedgerOp2));
  JoinInto(link.nameLine1, sizeof link.nameLine1, LedgerField(kLedgerNa1), LedgerField(kLedgerNa2));
  JoinInto(link.nameLine2, sizeof link.nameLine2, LedgerField(kLedgerNa3), LedgerField(kLedgerNa4));
  const char* mia = f4ptr(LedgerField(kLedgerMia));
  std::string town = Trim(mia, f4len(LedgerField(kLedgerMia)));
  if (StartsWithPostalCode(mia)) {
    std::memcpy(link.postalCode, mia, 6);
    // Drops the six characters of the code and the one after it: "00-950 Warszawa" leaves
    // "Warszawa", and a code alone leaves an empty town.
    town = town.size() > 7 ? town.substr(7) : "";
  }
  std::snprintf(link.town, sizeof link.town, "%s", town.c_str());
  JoinInto(link.street, sizeof link.street, LedgerField(kLedgerUl1), LedgerField(kLedgerUl2));
  link.kind = 3;
  link.year = WorkingYear();
  // This is the entry's REC field, not its position in the table, which is kept in rec.
  link.recordNumber = f4long(LedgerField(kLedgerRec));
  if (mode == 0) {
    // The cash book opened for the entry: its rows, their sum and new
    // payments proposed from what is still due.
    CashBookBrowse(&link, 1, 0);
    // Returns to the entry in case the cash book moved the table; the range check skips a position
    // that no longer exists.
    if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
    return done();
  }
  // A zero amount writes no row here, though mode 0 above still opens the cash book for it.
  if (amount != 0) AppendCashEntryForDocument(&link);
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return 0;
}
