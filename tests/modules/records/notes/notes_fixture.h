// The notes register over a firm of 2026 on the headless console: the
// taxpayer with its accounts, notes and contractors written straight into
// their tables, the tables read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/records/notes/note_window.h"
#include "modules/records/notes/notes_register.h"
#include "tests/modules/records/records_fixture.h"

namespace notestest {

using Fields = std::vector<std::pair<const char*, std::string>>;

class NotesTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260310");
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "FIRMA TESTOWA");
    f4assign(BoundField(&TaxpayerBinding, "NIP"), "5260250274");
    f4assign(BoundField(&TaxpayerBinding, "NRR1"), "12 3456 7890 1234 5678 9012 3456");
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
    RegisterOptions.issuingPerson[0] = 0;
  }
  void TearDown() override {
    for (TableBinding* b : {&DebitNotesBinding, &ContractorsBinding, &TaxpayerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    RecordsScreen::TearDown();
  }
  // Rows appended to the notes table (opened and closed here).
  void AddNotes(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenDebitNotesTable(0), 0);
    Append(&DebitNotesBinding, rows);
  }
  void AddContractor(const Fields& row) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    Append(&ContractorsBinding, {row});
  }
  void Append(TableBinding* b, const std::vector<Fields>& rows) {
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(b, name);
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, value.c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    b->table = nullptr;
  }
  std::vector<std::string> Notes(const std::string& fields) { return DbfRows(data + "/Q5NOTY26.DBF", fields); }
  void RunRegister() { RunScreen(NotesRegister); }
  // From the window's first control: the contractor's name and town, the
  // text and the amount of a debit or credit note, the currency, and the
  // issuer; the window left on the issuer.
  static void FillDebitNote(const char* amount, const char* currency = nullptr) {
    for (int i = 0; i < 6; ++i) uitest::Key(kKeyEnter);  // PRE NUM POS DAT KOD NIP
    uitest::Type("KOWALSKI JAN");
    for (int i = 0; i < 3; ++i) uitest::Key(kKeyEnter);  // NA1 NA2 KOP
    uitest::Type("WARSZAWA");
    uitest::Key(kKeyEnter);
    uitest::Key(kKeyEnter);  // ULI
    uitest::Type("Obciążenie za szkodę");
    for (int i = 0; i < 5; ++i) uitest::Key(kKeyEnter);  // OP1 OP5
    uitest::Type(amount);
    uitest::Key(kKeyEnter);
    if (currency) {
      uitest::Key(kKeyHome);
      uitest::Type(currency);
    }
    uitest::Key(kKeyEnter);  // WAL
    if (currency) uitest::Key('t');  // the rate of an earlier day taken
    uitest::Key(kKeyEnter);  // KUR
    uitest::Key(kKeyEnter);  // DPL
    uitest::Key(kKeyEnter);  // TYK
    uitest::Type("ADAM NOWAK");
  }
};

}  // namespace notestest
