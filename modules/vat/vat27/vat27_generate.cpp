// The generation of a VAT-27 period.
#include "modules/vat/vat27/vat27_generate.h"

#include <string>
#include <vector>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_lists.h"
#include "modules/vat/vat27/vat27_list.h"
#include "modules/vat/vat27/vat27_print.h"
#include "modules/vat/vat27/vat27_rows.h"
#include "modules/vat/vat27/vat27_xml.h"

namespace {

// Builds the rows of a VAT-27 period from both sales registers and replaces the period's old rows
// with them. Scan walks one register, gathers the positions of consecutive documents with the same
// NIP into a goods and a services sum, and closes the group when the NIP changes. The main
// register is scanned first, because the auxiliary scan adds its sums to rows already collected.
// The table is changed only after both scans succeeded, and printing and export follow only when
// rows were written.
enum : unsigned {
  kMsgNoData = 213,        // "Brak danych dla VAT-27."
  kMsgExportXml = 20041,   // "Czy eksportować do pliku XML ?"
};

DbfField* F(TableBinding& b, const char* name) { return BoundField(&b, name); }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// One row the generation writes.
struct Row {
  // The amount is a signed sum; it is rounded once more only when written to the table.
  std::string nip, code, name1, name2;
  char kind;
  double amount;
};

class Scan {
 public:
  Scan(int first, int last, std::vector<Row>* rows, bool auxiliary)
      : first_(first), last_(last), rows_(rows), auxiliary_(auxiliary) {}

  // 0, or -1 when the register could not be opened, locked or read.
  int Run() {
    const int kind = auxiliary_ ? 4 : 1;
    TableBinding& documents = auxiliary_ ? SecondSalesBinding : SalesBinding;
    TableBinding& items = auxiliary_ ? SecondSalesItemsBinding : SalesItemsBinding;
    EuHeldRegister held;
    if (!held.Hold([kind] { return OpenSalesTable(0, 0, kind); }, [kind] { return OpenSalesItemsTable(0, 0, kind); },
                   documents, items))
      return -1;
    DbfTable* t = documents.table;
    // Groups close on a change of NIP, so the tag has to bring one buyer's documents together. A
    // NIP met again after another one would start a second group.
    const int rc = ForEuDocuments(t, documents.tags[6], [&](bool*) {
      if (!Selected(documents)) return 0;
      const std::string nip = NipDigitsOfText(Trimmed(F(documents, "NIP")).c_str());
      // Before the first buyer nip_ is empty and Close writes nothing. Documents without a NIP are
      // summed too, but their group is dropped the same way.
      if (nip != nip_) {
        Close();
        nip_ = nip;
        code_ = Trimmed(F(documents, "KNA"));
        name1_ = Trimmed(F(documents, "NA1"));
        name2_ = Trimmed(F(documents, "NA2"));
      }
      double rate = f4double(F(documents, "KVA"));
      // A document without a positive rate is taken at 1, so its amounts enter unconverted.
      if (rate <= 0) rate = 1;
      const int type = f4int(F(documents, "TYV"));
      return Positions(t, items, f4long(F(documents, "REC")), type, rate);
    });
    if (rc != 0) return -1;
    // The last group has no following document to close it.
    Close();
    return 0;
  }

 private:
  bool Selected(TableBinding& d) {
    const int kind = f4int(F(d, "TYV"));
    const int akt = f4int(F(d, "AKT"));
    const char sort = f4char(F(d, "SDR"));
    if (auxiliary_) {
      // The auxiliary register contributes only kind 9 with SDR '3'; the rules for the main
      // register are in the other branch.
      if (kind != 9 || sort != '3') return false;
    } else {
      // Kinds 1 and 7 drop out with AKT 3, or with AKT 1 when SDR is '3'; with AKT 1 and another
      // SDR they stay.
      if ((kind == 1 || kind == 7) && (akt == 3 || (akt == 1 && sort == '3'))) return false;
      if (kind == 5 || kind == 6 || kind == 9) return false;
    }
    const char* date = f4ptr(F(d, "DAV"));
    const int month = date4month(date);
    return date4year(date) == EuYear() && month >= first_ && month <= last_ && f4char(F(d, "STM")) == '1';
  }

  // The document's positions added up; 0, or -1 on an engine error.
  int Positions(DbfTable* documents, TableBinding& items, long rec, int type, double rate) {
    return ForEuPositions(documents, items, rec, [&] {
      // Rounded per position, before summing: 10.01 at 4.31 adds 43.14.
      const double w = ROUND(f4double(F(items, "WNE")) * rate, 2);
      const double k = ROUND(f4double(F(items, "KWNE")) * rate, 2);
      const char m = f4char(F(items, "RE3"));
      const char before = f4char(F(items, "RE4"));
      if (type == 1 || type == 2 || type == 7 || type == 8 || type == 9) {
        Add(m, w);
      } else if (type == 3 || type == 4) {
        // KWNE counts as plus and WNE as minus: with 'T' in both codes, WNE 100 and KWNE 80, goods
        // change by -20.
        if (m == before) {
          Add(m, k - w);
        } else if (m == 'T' && before == '8') {
          // Here the position moved between the two kinds, so each gets its own part: WNE 100 and
          // KWNE 80 give goods -100 and services +80.
          Add('T', -w);
          Add('8', k);
        } else if (m == '8' && before == 'T') {
          Add('8', -w);
          Add('T', k);
        } else if (before == 'N') {
          Add(m, -w);
        } else if (m == 'N') {
          Add(before, w);
        }
      }
    });
  }

  // Codes other than 'T' and '8' add nothing, so callers needn't sort them out.
  void Add(char kind, double value) {
    if (kind == 'T') goods_ += value;
    else if (kind == '8') services_ += value;
  }

  // The open group's rows; in the auxiliary register's scan a row of the
  // same period, kind and buyer (first 10 NIP characters) takes the sum.
  void Close() {
    // Yields up to two rows per buyer. A zero sum gives no row, a negative one does.
    for (auto [kind, sum] : {std::pair{'T', goods_}, std::pair{'8', services_}}) {
      if (nip_.empty() || sum == 0) continue;
      Row* existing = nullptr;
      if (auxiliary_)
        for (Row& r : *rows_)
          if (r.kind == kind && r.nip.substr(0, 10) == nip_.substr(0, 10)) existing = &r;
      if (existing)
        existing->amount += sum;
      else
        rows_->push_back({nip_, code_, name1_, name2_, kind, sum});
    }
    // Cleared even when no row was written, or a dropped group's sums would pass to the next
    // buyer.
    goods_ = services_ = 0;
  }

  int first_, last_;
  std::vector<Row>* rows_;
  bool auxiliary_;
  std::string nip_, code_, name1_, name2_;
  double goods_ = 0, services_ = 0;
};

// The period's rows replaced by the generated ones under the lock of the
// table; false when the lock was given up (nothing changed).
bool ReplacePeriod(int period, const std::vector<Row>& rows) {
  DbfTable* t = Vat27Table();
  if (!t || set_lock(t, -1) != 0) return false;
  // Deleting and appending happen under one lock, so no other station can write to the table in
  // between.
  DeleteVat27Period(period);
  for (const Row& r : rows) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(Vat27Field("MIE"), period);
    f4assign(Vat27Field("KOD"), r.code.c_str());
    f4assign(Vat27Field("NA1"), r.name1.c_str());
    f4assign(Vat27Field("NA2"), r.name2.c_str());
    f4assign(Vat27Field("NIP"), r.nip.c_str());
    f4assign(Vat27Field("KOR"), "N");
    f4assign_double(Vat27Field("KWO"), ROUND(r.amount, 2));
    f4assign(Vat27Field("ROD"), std::string(1, r.kind).c_str());
    // The number the new record is about to get, read before d4append raises the count.
    f4assign_long(Vat27Field("REC"), d4reccount(t) + 1);
    f4assign_long(Vat27Field("REK"), 0);
    f4assign_long(Vat27Field("DOD"), 0);
    set_pass_inf(0, Vat27Field("INF"));
    d4append(t);
  }
  d4flush(t);
  d4unlock(t);
  return true;
}

}  // namespace

int BuildVat27Period(int period) {
  int first = 0, last = 0;
  EuPeriodMonths(period, Vat27Quarterly(), &first, &last);
  std::vector<Row> rows;
  {
    WaitMessage wait(nullptr, nullptr, true, false);
    // The second scan runs only if the first succeeded and shares its vector. After a failure the
    // collected rows are discarded and the table stays as it was.
    if (Scan(first, last, &rows, false).Run() != 0 || Scan(first, last, &rows, true).Run() != 0) return -1;
  }
  // Runs with no rows as well: the period's old rows are then deleted and 0 is returned.
  if (!ReplacePeriod(period, rows)) return -1;
  return static_cast<int>(rows.size());
}

int GenerateVat27(int) {
  int32_t before = 0;
  const int period = AskEuGenerationPeriod(Vat27Table(), AskVat27Period, Vat27PeriodHasRows, &before);
  if (period == 0) return 0;
  const int written = BuildVat27Period(period);
  // A register that could not be read or locked leaves the period as it
  // was: nothing is printed and nothing offered for export.
  if (written < 0) return RedrawVat27List(before);
  if (written == 0) {
    Uwaga(MSGID(kMsgNoData));
    return RedrawVat27List(0);
  }
  PrintVat27Period(period, 0);
  if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) ExportVat27Xml(0, 1, period);
  return RedrawVat27List(0);
}
