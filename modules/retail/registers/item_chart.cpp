// The monthly chart of the receipt items (see item_chart.h).
#include "modules/retail/registers/item_chart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/receipts/receipt_items.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/shell/retail_resources.h"
#include "platform/keys.h"

namespace {

// Draws up to four chart lines from receipt items that a caller's walk presents one at a time.
// ItemChart asks for the kind of chart, ItemChartLinesWindow reads the criteria, SumItemChartLines
// adds the matching items into months while the items table is locked, and the chart is drawn once
// the lock's scope has ended. The walk must leave the item current and its account in the accounts
// buffer, because the sums read both straight from the field buffers.
constexpr int kCodeWidth = 18, kAccountWidth = 8, kAccountNameWidth = 34;
constexpr int kCodeCol = 11, kAccountCol = 30;
constexpr int kPageWidth = 63, kPageRows = 12;

// The account names found by AccountValid, one slot per chart line, kept at file level because the
// callback is handed only its field. ItemChartLinesWindow empties them before the window opens, so
// a name from an earlier run is not carried over.
char g_names[4][kAccountNameWidth + 1];

bool Blank(const char* text) {
  for (const char* c = text; *c; ++c)
    if (*c != ' ') return false;
  return true;
}

int LineOfRow(int row) { return row >= 4 && row <= 10 ? (row - 4) / 2 : 0; }

// A goods code of the goods register (a blank one turns the line's goods
// criterion off).
int GoodsCodeValid(EntryField* field) {
  std::string code(static_cast<const char*>(field->data));
  // For a code of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
  // text is erased.
  code.erase(code.find_last_not_of(' ') + 1);
  if (code.empty()) return 0;
  return goods::CheckGoodsCode(code.c_str(), nullptr, nullptr);
}

int AccountKey(EntryField* field, char* buffer, long) { return AccountListKey(field, buffer, 3); }
int AccountValid(EntryField* field) {
  return ValidAccountField(field, nullptr, nullptr, g_names[LineOfRow(field->row)]);
}

// The page of the window (resource 32), emphasised.
void PaintPage() {
  char text[kPageWidth * kPageRows + 1] = {};
  EnvLoadBinResource(text, kPageWidth * kPageRows, ItemChartFiltersPage);
  for (char& c : text)
    if (c == 0) c = ' ';
  // The loop above has turned the terminator into a blank too, so it is set again.
  text[kPageWidth * kPageRows] = 0;
  for (int row = 0; row < kPageRows; ++row) w4num_att(row, 0, text + row * kPageWidth, kPageWidth, 142);
}

// Compares over the shorter of the field's length and `width`, padding the text with blanks: "AB1"
// against an 18-character field is compared as AB1 and 15 blanks. A null field matches nothing, so
// an account criterion selects no items while the accounts table is closed.
bool SameOverWidth(DbfField* field, const char* text, int width) {
  if (!field) return false;
  std::string want(text, strnlen(text, static_cast<std::size_t>(width)));
  want.resize(std::min<std::size_t>(f4len(field), static_cast<std::size_t>(width)), ' ');
  return std::memcmp(f4ptr(field), want.data(), want.size()) == 0;
}

}  // namespace

int ItemChartLinesWindow(ItemChartLine (&lines)[4]) {
  char code[4][kCodeWidth + 1], account[4][kAccountWidth + 1];
  for (int i = 0; i < 4; ++i) {
    lines[i] = ItemChartLine{};
    std::memset(code[i], ' ', kCodeWidth);
    code[i][kCodeWidth] = 0;
    std::memcpy(account[i], "   -    ", kAccountWidth + 1);
    g_names[i][0] = 0;
  }
  const ChartLineColumn columns[] = {
      {kCodeCol, kCodeWidth, nullptr, true, ItemCodeKey, 3, GoodsCodeValid, {code[0], code[1], code[2], code[3]}},
      {kAccountCol, kAccountWidth, "999-9999", false, AccountKey, 3, AccountValid,
       {account[0], account[1], account[2], account[3]}},
  };
  if (!ReadChartLinesWindow(PaintPage, columns, 2)) return -1;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    ItemChartLine& l = lines[i];
    l.goodsOn = !Blank(code[i]);
    if (l.goodsOn) std::memcpy(l.code, code[i], kCodeWidth + 1);
    // Blank would not do here: an untouched entry still holds the dash of its mask.
    l.accountOn = AccountNumberGiven(account[i]);
    if (l.accountOn) {
      std::memcpy(l.account, account[i], kAccountWidth + 1);
      std::memcpy(l.accountName, g_names[i], sizeof l.accountName);
    }
    any = any || l.goodsOn || l.accountOn;
  }
  return any ? 0 : -1;
}

int SumItemChartLines(const ItemChartLine (&lines)[4], const ItemChartWalk& walk, MonthlyChartLine (&chart)[4]) {
  const int year = EnvCurrent()->workingYear;
  for (int i = 0; i < 4; ++i) {
    const ItemChartLine& l = lines[i];
    chart[i] = MonthlyChartLine{};
    chart[i].shown = l.goodsOn || l.accountOn;
    std::string code(l.goodsOn ? l.code : "");
    code.erase(code.find_last_not_of(' ') + 1);
    std::string name(l.accountOn ? l.accountName : "");
    name.erase(name.find_last_not_of(' ') + 1);
    chart[i].name = "  " + code + " " + name;
  }
  return walk([&] {
    const char* date = f4ptr(ItemField("DAV"));
    // The parts are copied out because a field in the record buffer has no terminator and atoi
    // would run on into the next digits. "20240315" gives 2024 and 03, hence index 2 below; a
    // blank date gives month 0 and the item is left out.
    const std::string yearText(date, 4), monthText(date + 4, 2);
    const int month = std::atoi(monthText.c_str());
    if (std::atoi(yearText.c_str()) != year || month < 1 || month > 12) return;
    DbfField* number = AccountsBinding.table ? BoundField(&AccountsBinding, "NUM") : nullptr;
    for (int i = 0; i < 4; ++i) {
      const ItemChartLine& l = lines[i];
      // A line without criteria would pass both tests below and take in every item.
      if (!chart[i].shown) continue;
      if (l.goodsOn && !SameOverWidth(ItemField("KOT"), l.code, kCodeWidth)) continue;
      if (l.accountOn && !SameOverWidth(number, l.account, kAccountWidth)) continue;
      chart[i].quantities[month - 1] += f4double(ItemField("ILO"));
      chart[i].values[month - 1] += f4double(ItemField("WNE"));
    }
  });
}

void ItemChart(const ItemChartWalk& walk) {
  const int kind = AskMonthlyChartKind();
  if (kind == 0) return;
  ItemChartLine lines[4];
  if (ItemChartLinesWindow(lines) != 0) return;
  MonthlyChartLine chart[4];
  int rc = -1;
  {
    WholeTableLocks locks({ItemsTable()});
    if (locks.ok()) rc = SumItemChartLines(lines, walk, chart);
  }
  if (rc == 0) DrawMonthlyChart(chart, kind, EnvCurrent()->workingYear, "zł"_cp);
}
