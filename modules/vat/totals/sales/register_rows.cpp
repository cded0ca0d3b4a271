// The document accumulator of the sales register printouts (see
// register_rows.h).
#include "modules/vat/totals/sales/register_rows.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/totals/sales/sales_rows.h"

namespace {

// The field's bytes are copied by length because f4ptr gives no terminator at the field's end.
// Only trailing blanks go; leading ones stay, and a null or blank field gives an empty string.
std::string Trimmed(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

// The joined text is cut to 32 characters, and shorter text is left as it is.
std::string JoinAddress(DbfField* postal, DbfField* town) {
  std::string s = JoinFieldsWithBlank(postal, town);
  return s.substr(0, 32);
}

// A null name means the printout does not keep this text, and a table without the field is passed
// over, so callers need no checks of their own.
void Put(TableBinding* b, const char* field, const std::string& text) {
  if (!field) return;
  if (DbfField* f = BoundField(b, field)) f4assign(f, text.c_str());
}

}  // namespace

// Kinds 2 and 12 share one pair: rate 12 with net 100 and VAT 8 adds 100 to NP1 and 8 to VP1. On
// false nothing was added, so the caller still has to place the amounts.
bool AddTaxedByRate(RegisterRowAccumulator* a, int rate, double net, double vat) {
  const char *n, *v;
  switch (rate) {
    case 1: n = "NPO", v = "VPO"; break;
    case 2:
    case 12: n = "NP1", v = "VP1"; break;
    case 8: n = "NP2", v = "VP2"; break;
    case 9: n = "NP3", v = "VP3"; break;
    default: return false;
  }
  a->Add(n, net);
  a->Add(v, vat);
  return true;
}

// Assigning a fresh accumulator would also set rek back to -1, so it is saved and put back; Take
// and Finish then set it themselves.
void RegisterRowAccumulator::Clear() {
  const long keep = rek;
  *this = RegisterRowAccumulator{};
  rek = keep;
}

// Names are compared as text, since equal literals may have different addresses. Only the pointer
// is stored, so the name must outlive the accumulator, as a literal does. Adding 10 and then 5 to
// NPO leaves one entry of 15.
void RegisterRowAccumulator::Add(const char* column, double amount) {
  for (auto& a : amounts)
    if (std::strcmp(a.first, column) == 0) {
      a.second += amount;
      return;
    }
  amounts.emplace_back(column, amount);
}

// The limit of six matches the fields US1 to US6, whose names AppendRegisterRow builds from the
// index; further lines are dropped.
void RegisterRowAccumulator::AddServiceNameLine(const std::string& line) {
  if (line.find_first_not_of(' ') == std::string::npos || services.size() >= 6) return;
  services.push_back(line);
}

// Needs a cleared accumulator, because ZAP is added to what is there. It runs once per document,
// so the document's ZAP is not multiplied by its number of positions. The caller sets rek.
void LoadSalesDocument(RegisterRowAccumulator* a, const SalesRow& p) {
  a->open = true;
  a->number = p.NumberText();
  a->daw = Raw(p.Field("DAW"));
  a->das = Raw(p.Doc(kSdDAS));
  a->dav = Raw(p.Doc(kSdDAV));
  a->na1 = Trimmed(p.Doc(kSdNA1));
  a->na2 = Trimmed(p.Doc(kSdNA2));
  a->ad1 = JoinAddress(p.Doc(kSdKOP), p.Doc(kSdMIA));
  a->ad2 = Trimmed(p.Doc(kSdULI));
  a->nip = Trimmed(p.Doc(kSdNIP));
  a->uw1 = Trimmed(p.Doc(kSdUW1));
  a->uw2 = Trimmed(p.Doc(kSdUW2));
  a->procedures = MarkFlagsText(Raw(p.Doc(kSdNKV)));
  a->gtu = MarkFlagsText(Raw(p.Doc(kSdNKK)));
  a->entry = p.DocNum(kSdLPO);
  a->kind = p.DocInt(kSdTYV);
  a->Add("ZAP", p.DocNum(kSdKZA));
}

// Leaves uw1, uw2, procedures, gtu and rek untouched, so the accumulator must be cleared first or
// the previous document's texts would remain. The number comes from the purchase position, the
// other texts from its document.
void LoadPurchaseDocument(RegisterRowAccumulator* a) {
  auto doc = [](const char* name) { return BoundField(&PurchasesBinding, name); };
  a->open = true;
  a->number = Trimmed(BoundField(&PurchaseItemsBinding, "NRV")).substr(0, 40);
  a->daw = Raw(doc("DAM"));
  a->das = Raw(doc("DZK"));
  a->dav = Raw(doc("DAV"));
  a->na1 = Trimmed(doc("NA1"));
  a->na2 = Trimmed(doc("NA2"));
  a->ad1 = JoinAddress(doc("KOP"), doc("MIA"));
  a->ad2 = Trimmed(doc("ULI"));
  a->nip = Trimmed(doc("NIP"));
  a->entry = doc("LPO") ? f4double(doc("LPO")) : 0;
  a->kind = 0;
  a->Add("ZAP", doc("KZA") ? f4double(doc("KZA")) : 0);
}

// Builds the record in the table's buffer, first blank, then zeros, then texts and amounts, and
// d4append stores it at the end. A failure before that leaves no new record.
int AppendRegisterRow(TableBinding* b, const RegisterRowTexts& t, const RegisterRowAccumulator& a) {
  DbfTable* table = b->table;
  if (!table || d4append_start(table, 0) != 0) return -1;
  d4blank(table);
  // Every amount column is written, the ones the document did not fill as 0.
  DbfField* lpk = BoundField(b, "LPK");
  // Zeroing has to precede the assignments below, or it would wipe the entry number and the
  // amounts. LPK stays blank; it is recognised by its field pointer. d4field_j counts from 1.
  for (int i = 1; i <= d4num_fields(table); ++i) {
    DbfField* f = d4field_j(table, i);
    if (f != lpk && f4type(f) == 'N') f4assign_double(f, 0);
  }
  Put(b, t.number, a.number);
  Put(b, t.daw, a.daw);
  Put(b, t.das, a.das);
  Put(b, t.dav, a.dav);
  Put(b, t.na1, a.na1);
  Put(b, t.na2, a.na2);
  Put(b, t.ad1, a.ad1);
  Put(b, t.ad2, a.ad2);
  Put(b, t.nip, a.nip);
  Put(b, t.uw1, a.uw1);
  Put(b, t.uw2, a.uw2);
  Put(b, t.procedures, a.procedures);
  Put(b, t.gtu, a.gtu);
  Put(b, t.marks, a.marks);
  if (t.entry)
    if (DbfField* f = BoundField(b, t.entry)) f4assign_double(f, a.entry);
  if (t.services)
    for (std::size_t i = 0; i < a.services.size(); ++i) {
      // Index 0 gives US1 and index 5 gives US6; one digit is enough because the accumulator takes
      // at most six lines.
      char name[4] = {'U', 'S', static_cast<char>('1' + i), 0};
      Put(b, name, a.services[i]);
    }
  // Amounts are rounded once per document, not per position: 0.004 and 0.004 give 0.01, where
  // rounding each first would give 0. A column the work table lacks is passed over.
  for (const auto& [column, amount] : a.amounts)
    if (DbfField* f = BoundField(b, column)) f4assign_double(f, ROUND(amount, 2));
  if (d4append(table) != 0) return -1;
  return 0;
}

// The text is 17 characters long whatever the flags, so the numbers stay in their columns. Flags 1
// and 10 alone give "1", eight blanks, "10" and six blanks. Flags beyond the end of a short string
// count as off.
std::string MarkFlagsText(const std::string& flags) {
  std::string text;
  for (int i = 1; i <= 13; ++i) {
    const bool on = static_cast<int>(flags.size()) >= i && flags[static_cast<std::size_t>(i - 1)] == 'T';
    if (i <= 9) text += on ? static_cast<char>('0' + i) : ' ';
    else text += on ? std::to_string(i) : "  ";
  }
  return text;
}

// The caller selects the tag first, since the numbers follow that order. The totals row is
// appended after the walk, so it is neither numbered nor added to the sums.
int NumberRowsAndTotal(TableBinding* b, const std::vector<const char*>& starred) {
  DbfTable* t = b->table;
  if (!t) return -1;
  int rc = d4top(t);
  if (rc != 0 || d4eof(t)) return 1;
  const int fields = d4num_fields(t);
  std::vector<double> sums(static_cast<std::size_t>(fields), 0.0);
  DbfField* lpo = BoundField(b, "LPO");
  DbfField* lpk = BoundField(b, "LPK");
  long number = 0;
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    char pad[24];
    std::snprintf(pad, sizeof pad, "%5ld", ++number);
    f4assign(lpo, pad);
    if (d4write(t, d4recno(t)) != 0) return -1;
    // Sums count from 0 and fields from 1, so field 3 is summed in sums[2].
    for (int i = 0; i < fields; ++i) {
      DbfField* f = d4field_j(t, i + 1);
      if (f != lpk && f4type(f) == 'N') sums[static_cast<std::size_t>(i)] += f4double(f);
    }
  }
  // The end of the table is a positive code; a negative one is an error, and then no totals row is
  // appended.
  if (rc < 0) return -1;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  // The stars fill the field's whole width: a field of 10 characters gets ten of them.
  for (const char* name : starred)
    if (DbfField* f = BoundField(b, name)) f4assign(f, std::string(f4len(f), '*').c_str());
  for (int i = 0; i < fields; ++i) {
    DbfField* f = d4field_j(t, i + 1);
    if (f != lpk && f4type(f) == 'N') f4assign_double(f, ROUND(sums[static_cast<std::size_t>(i)], 2));
  }
  return d4append(t) != 0 ? -1 : 0;
}

namespace {

// Groups positions into rows: with REK 7, 7, 9 the third position flushes document 7 and loads 9,
// which Finish flushes later. Positions of one document must therefore come together. A position
// refused by `keep` neither flushes nor loads, so a document with no kept position gets no row.
int Take(RegisterRowAccumulator* a, const SalesRow& p, const SalesRowRules& rules) {
  if (rules.keep && !rules.keep(p)) return 0;
  const long document = static_cast<long>(p.Num("REK"));
  if (!a->open || document != a->rek) {
    if (a->open && rules.flush(a) != 0) return -1;
    a->Clear();
    a->rek = document;
    LoadSalesDocument(a, p);
    if (rules.loaded) rules.loaded(a, p);
  }
  rules.add(a, p);
  return 0;
}

// The last document has no successor to flush it, so it is done here. The accumulator is emptied
// even when the flush fails, and the next walk can reuse it.
int Finish(RegisterRowAccumulator* a, const SalesRowRules& rules) {
  int rc = a->open ? rules.flush(a) : 0;
  a->Clear();
  a->rek = -1;
  return rc;
}

}  // namespace

int WalkListPositions(TableScan* scan, RegisterRowAccumulator* a, const SalesRowRules& rules) {
  const SalesRow p = SalesRow::Register();
  int rc = x4top(scan);
  for (; rc == 0; rc = x4skip(scan, 1)) {
    if (p.Char("STM") == '4') continue;
    if (Take(a, p, rules) != 0) return -1;
  }
  // Code 3 is the normal end of the scan; any other code is an error, and the last document is
  // then not flushed.
  if (rc != 3) return -1;
  return Finish(a, rules);
}

// The document tag keeps each document's positions together, as Take requires. The former tag is
// restored and the lock released on success and on error alike. Without an open auxiliary register
// the result is 0 with no rows.
int WalkAuxiliaryPositions(RegisterRowAccumulator* a, const SalesRowRules& rules) {
  DbfTable* aux = SecondSalesItemsBinding.table;
  if (!aux || !SecondSalesBinding.table) return 0;
  if (set_lock(aux, -1) != 0) return -2;
  DbfTag* tag = d4tag_selected(aux);
  d4tag_select(aux, SecondSalesItemsBinding.tags[kItemTagDocument]);
  const SalesRow p = SalesRow::Auxiliary();
  int rc = 0, s = d4top(aux);
  for (; rc == 0 && s == 0 && !d4eof(aux); s = d4skip(aux, 1)) {
    // This walk moves through the positions table itself, so the document has to be sought before
    // Take reads its fields.
    if (p.SeekDocument() < 0) rc = -1;
    else rc = Take(a, p, rules);
  }
  if (rc == 0 && s < 0) rc = -1;
  if (rc == 0) rc = Finish(a, rules);
  d4tag_select(aux, tag);
  d4unlock(aux);
  return rc;
}
