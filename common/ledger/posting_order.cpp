// The posting order page of the books.
#include "common/ledger/posting_order.h"

#include <cstdio>
#include <string>

#include "common/formatters.h"
#include "common/ledger/ledger_table.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// The job, the page and the form loop share this size; form lines beyond row 25 are not printed.
constexpr int kOrderWidth = 130, kOrderHeight = 26;
int PostingOrderPage() { return 2152; }

void PutText(PrintContext* ctx, int row, int col, const std::string& text, unsigned flags = 0) {
  // Empty text is skipped, so blank form lines and unfilled fields put nothing on the page.
  if (!text.empty()) PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), flags);
}

std::string FieldOf(TableBinding* binding, const char* name) {
  DbfField* f = BoundField(binding, name);
  if (!f) return {};
  // The field's length bounds the copy, as a DBF field has no terminator; the padding blanks are
  // then cut off.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

int PrintPostingOrderPage(const PostingOrderText& order) {
  const char* title = "Polecenie księgowania"_cp;
  // This is the only return that skips deinit_prn; once the job is open, every path runs to the
  // end of the function.
  if (init_prn(order.table, order.printKey, title, kOrderWidth, static_cast<int>(order.printOptions)) != 0) return -1;
  PrintPageDefinition pages[1];
  PrintContext ctx;
  InitPrint(&ctx, kOrderWidth, kOrderHeight, 0, 0, pages, sizeof pages, title);
  PrintDefinePage(&ctx, nullptr, kOrderWidth, kOrderHeight, 0, 0, nullptr, nullptr, 0);
  int result = -1;
  if (PrintBeginPage(&ctx)) {
    // The form itself, line by line, into the template layer.
    unsigned size = 0;
    // The page is the program's: a module running the print finds it there
    // when it has none of its own.
    const unsigned char* data = FindResourceData(kMsgClassActive, PostingOrderPage(), &size);
    if (!data) data = FindResourceData(kMsgClassExe, PostingOrderPage(), &size);
    std::string form = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    // The form ends at its first NUL; without one, find gives npos and the whole text is kept.
    form = form.substr(0, form.find('\0'));
    std::size_t at = 0;
    // Each line feed moves down one row, even after an empty line: "AB\n\nC" puts AB on row 0 and
    // C on row 2. A last line without a line feed is printed too.
    for (int row = 0; row < kOrderHeight && at < form.size(); ++row) {
      std::size_t end = form.find('\n', at);
      PutText(&ctx, row, 0, form.substr(at, end == std::string::npos ? std::string::npos : end - at), kPtTemplate);
      at = end == std::string::npos ? form.size() : end + 1;
    }
    TableBinding* payer = &TaxpayerBinding;
    // From here on the values go over the form at fixed rows and columns, which have to agree with
    // the form's layout: a change to one needs a change to the other.
    PutText(&ctx, 0, 2, FieldOf(payer, "NA1"));
    PutText(&ctx, 1, 2, FieldOf(payer, "NA2"));
    // The same helper serves both lines: this call passes only the postal code and town columns,
    // the next only the street and number columns, with null for the rest.
    PutText(&ctx, 2, 2,
            JoinNameAddress(BoundField(payer, "KOD"), nullptr, BoundField(payer, "MIA"), nullptr, nullptr, nullptr));
    PutText(&ctx, 3, 2,
            JoinNameAddress(nullptr, nullptr, nullptr, BoundField(payer, "ULI"), BoundField(payer, "NRD"),
                            BoundField(payer, "NRM")));
    PutText(&ctx, 3, order.bookColumn, order.book);
    PutText(&ctx, 4, 119, std::to_string(order.number));
    for (int i = 0; i < 4; ++i) PutText(&ctx, 7 + i, 2, order.party[i]);
    PutText(&ctx, 12, 24, DateFmtQStr(order.entryDate, "DD-MM-CCYY"));
    PutText(&ctx, 17, 4, order.document);
    PutText(&ctx, 17, 43, order.text);
    char text[32];
    // An amount of 1234.5 is printed as "1234.50".
    std::snprintf(text, sizeof text, "%.2f", order.amount);
    PutText(&ctx, 17, 114, text);
    PrintEndPage(&ctx);
    // The editor opens only when the page was completed without a failure; otherwise the result
    // stays -1.
    if (!ctx.failed) result = edytuj_i_drukuj(&ctx.job, ctx.job.pageCount, title, 1, 1);
  }
  // The key identifies the printout by kind, record and working year. It is closed even if the
  // page could not be begun, and before the job is released.
  PrintoutKey key{order.recordKind, 1, order.record, 0, EnvCurrent()->workingYear};
  close_tmp_edit_file(&key, 0);
  deinit_prn();
  return result;
}

int PrintPostingOrder(double amount) {
  PostingOrderText order{};
  order.table = LedgerTable();
  order.printKey = "KPK";
  order.printOptions = 0;
  order.book = "KPiR";
  order.bookColumn = 117;
  // The values are taken from the ledger's current record, so the caller must already stand on the
  // entry.
  order.number = f4long(LedgerField(kLedgerLpo));
  // This keeps the pointer f4ptr returns, not a copy, so the record must stay current until the
  // page is filled.
  order.entryDate = f4ptr(LedgerField(kLedgerDat));
  order.document = JoinedLedgerFields({kLedgerNum});
  order.text = JoinedLedgerFields({kLedgerOp1, kLedgerOp2});
  order.party[0] = JoinedLedgerFields({kLedgerNa1, kLedgerNa2});
  order.party[1] = JoinedLedgerFields({kLedgerNa3, kLedgerNa4});
  order.party[2] = JoinedLedgerFields({kLedgerMia});
  order.party[3] = JoinedLedgerFields({kLedgerUl1, kLedgerUl2});
  order.amount = amount;
  order.recordKind = 5;
  order.record = static_cast<int32_t>(f4long(LedgerField(kLedgerRec)));
  return PrintPostingOrderPage(order);
}
