// " Drukuj " / " Rejestr Marża " of the sales positions list: the VAT margin
// register, one row per document (sale, purchase, gross margin, net, VAT,
// VAT date) in the list's VAT-date order, in Q5ESMA??, closed by a totals
// row, printed as a column report; the work table is deleted afterwards.
#include <cstdio>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screendef.h"
#include "env/screen/wait_message.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/totals/sales/register_columns.h"
#include "modules/vat/totals/sales/sales_list_filters.h"
#include "modules/vat/totals/sales/sales_rows.h"

namespace {

// Builds the VAT margin register in a work table, one row per sales document and a closing row of
// totals, and prints it as a column report. PrintMarginRegister locks the positions, creates the
// table and runs BuildMarginRows over the list's scan in VAT-date order. AddPositionToMarginRow
// gathers positions in a MarginRow and writes the gathered row when the document number changes;
// the last one is written after the scan. The grouping therefore depends on the positions of a
// document coming one after another.
constexpr unsigned kMsgTitleBasic = 3;      // "Rejestr VAT MARŻA"
constexpr unsigned kMsgTitleAuxiliary = 4;  // "Pomocniczy rejestr VAT MARŻA"
constexpr unsigned kMsgWait = 50030;        // " Proszę czekać. "

double R(double x) { return ROUND(x, 2); }

// The margin is derived again from the running sale and purchase at each Add, so it always equals
// their difference: sales of 100 and 50 against purchases of 80 and 30 give 150 - 110 = 40.
struct MarginAmounts {
  double sale = 0, purchase = 0, margin = 0, net = 0, vat = 0;
  void Add(double s, double p, double n, double v) {
    sale += s, purchase += p, net += n, vat += v;
    margin = sale - purchase;
  }
};

// The state carried between positions: `row` is the document being gathered, `totals` runs over
// the whole register, and `document` -1 means none has been met yet.
struct MarginRow {
  std::string number, dav;
  MarginAmounts row, totals;
  long counter = 1;
  long document = -1;
};

DbfField* Work(const char* name) { return BoundField(&MarginWorkBinding, name); }

// Amounts are rounded once more on writing, which removes the residue of adding binary fractions.
// -1 when the record cannot be started or appended.
int AppendRow(const std::string& lpo, const std::string& number, const std::string& dav, const MarginAmounts& m) {
  DbfTable* t = MarginWorkBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  f4assign(Work("LPO"), lpo.c_str());
  f4assign(Work("NUM"), number.c_str());
  f4assign(Work("DAV"), dav.c_str());
  f4assign_double(Work("BRU"), R(m.sale));
  f4assign_double(Work("ZAK"), R(m.purchase));
  f4assign_double(Work("MAR"), R(m.margin));
  f4assign_double(Work("NET"), R(m.net));
  f4assign_double(Work("VAT"), R(m.vat));
  return d4append(t) != 0 ? -1 : 0;
}

// Does nothing before the first document. The counter moves only after a successful append, so the
// numbers run without gaps; it is right-aligned in five places, 1 as "    1".
int FlushDocument(MarginRow* r) {
  if (r->document < 0) return 0;
  char lpo[16];
  std::snprintf(lpo, sizeof lpo, "%5ld", r->counter);
  if (AppendRow(lpo, r->number, r->dav, r->row) != 0) return -1;
  ++r->counter;
  return 0;
}

int AddPositionToMarginRow(MarginRow* r, const SalesRow& p) {
  // Left out before the document is looked at, so a document with only such positions gets no row
  // and uses no number.
  if (p.Char("STM") == '4') return 0;
  const long document = static_cast<long>(p.Num("REK"));
  // The old row must be written before number, date and amounts are replaced by those of the new
  // document.
  if (document != r->document) {
    if (FlushDocument(r) != 0) return -1;
    r->row = MarginAmounts{};
    r->document = document;
    r->number = p.NumberText();
    r->dav = std::string(f4ptr(p.Field("DAV")), 8);
  }
  const double f = FilterCurrencyRate(SalesFilterItems().currency, p.Field("KVA"));
  // Each amount is converted and rounded by itself before any subtraction or sum, so the row adds
  // up from rounded figures.
  auto c = [&](const char* name) { return R(p.Num(name) * f); };
  const int kind = p.Int("TYV");
  const int docKind = p.DocInt(kSdTYV);
  const bool margin = docKind == 8 || (docKind == 5 && p.DocInt(kSdRE5) == 2);
  // A position of kind 3 counts by the difference between its two sets of amounts: KWAB 80 and WAB
  // 100 give a sale of -20. Other positions count in full, and only on a document of kind 8, or of
  // kind 5 with RE5 at 2.
  if (kind == 3) {
    const double s = c("KWAB") - c("WAB"), pu = c("RE2") - c("ZFM"), n = c("KWNE") - c("WNE"), v = c("KWAV") - c("WAV");
    r->row.Add(s, pu, n, v), r->totals.Add(s, pu, n, v);
  } else if (margin) {
    r->row.Add(c("WAB"), c("ZFM"), c("WNE"), c("WAV"));
    r->totals.Add(c("WAB"), c("ZFM"), c("WNE"), c("WAV"));
  }
  return 0;
}

int BuildMarginRows(TableScan* scan, MarginRow* r) {
  const SalesRow p = SalesRow::Register();
  int rc = x4top(scan);
  // An empty selection succeeds with no rows at all, not even the totals.
  if (rc == 3) return 0;
  for (; rc == 0; rc = x4skip(scan, 1))
    if (AddPositionToMarginRow(r, p) != 0) return -1;
  // Anything but 3 here is a scan error. The last document is written at this point because no
  // later position follows to trigger it.
  if (rc != 3 || FlushDocument(r) != 0) return -1;
  return AppendRow("*****", std::string(40, '*'), "********", r->totals);
}

}  // namespace

int PrintMarginRegister() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* items = SalesItemsBinding.table;
  if (!b || !items) return -1;
  // Held until the report is done, so each later way out has to unlock the positions.
  if (set_lock(items, -1) != 0) return -1;
  if (CreateMarginWorkTable() != 0) {
    d4unlock(items);
    return -1;
  }
  const int window = Desktop.currentWindow;
  int built;
  {
    WaitMessage wait(MSGID(kMsgWait), nullptr, true, false);
    // The list's own order is remembered and put back after the build, whatever its result,
    // because the user returns to that list.
    DbfTag* order = d4tag_selected(items);
    d4tag_select(items, SalesItemsBinding.tags[kItemTagVatDate]);
    MarginRow row;
    built = BuildMarginRows(&b->relation, &row);
    d4tag_select(items, order);
  }
  if (built == 0) {
    char subtitle[228];
    CollectFilterStatus(SalesFilterItems().set, subtitle, sizeof subtitle, 1, 1);
    std::vector<TabuColumn> columns(kRegisterColumnCapacity);
    DefineMarginColumns(columns.data(), static_cast<int>(columns.size() * sizeof(TabuColumn)));
    DbfTable* t = MarginWorkBinding.table;
    // With no tag selected the rows come in the order they were appended, which keeps the totals
    // row last.
    d4tag_select(t, nullptr);
    TableScan scan{};
    x4init(&scan, t, nullptr, 0);
    const unsigned title = SalesRegisterKind() == 2 ? kMsgTitleAuxiliary : kMsgTitleBasic;
    prn_tab_rap(columns.data(), &scan, t, nullptr, MSGID(title), subtitle, nullptr, 0);
  }
  w4select(window);
  DropMarginWorkTable();
  d4unlock(items);
  return 0;
}
