// What runs before the JPK VAT-7, VIU-DO and partners lists: the JPK_V7
// records' send and receipt marks taken from the e-filing register (and a
// registered return whose row is gone, which asks once and loses its
// marks), the VIU-DO flags, and the partners' settings carried from the
// previous year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/status_sync.h"
#include "modules/tax/vat/vat7_list.h"
#include "tests/modules/tax/tax_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// A row appended straight, its fields by name.
void Append(TableBinding* b, const std::vector<std::pair<const char*, std::string>>& values) {
  // The table has to be open already, since the row goes through the binding's own handle, and the
  // new record is the current one afterwards.
  DbfTable* t = b->table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  // Starting an append does not empty the record buffer, so without this the fields missing from
  // the list could carry values of the record that was current before.
  d4blank(t);
  for (const auto& [name, value] : values) {
    DbfField* f = BoundField(b, name);
    // A fatal assertion returns from this helper only: a misspelt field name marks the test failed
    // and leaves the row unappended, but the test body runs on.
    ASSERT_NE(f, nullptr) << name;
    f4assign(f, Utf8ToCodePage(value).c_str());
  }
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
}

// Takes the address of the handle so that it can null it: a closed table is then never reached
// through its binding, and a second call does nothing.
void Close(DbfTable** table) {
  if (*table) d4close(*table);
  *table = nullptr;
}

class Sync : public taxtest::TaxScreen {
 protected:
  std::string Firm(const std::string& file) const { return data + "/" + file; }
  std::string Common(const std::string& file) const { return dir->file("common") + "/" + file; }
};

// January has only a row of another kind and April has none, so both lose marks and reference.
// February finds its row, and March, without marks, is left alone.
TEST_F(Sync, JpkRecordsTakeTheirRegisterRowsAndAReturnWhoseRowIsGoneLosesItsMarks) {
  SetYear(2021);
  DbfTable* tp = TaxpayerRecord();
  // The number is stored with dashes while the register rows below hold 1234567890, and February
  // must still find its row.
  f4assign(BoundField(&TaxpayerBinding, "NIP"), "123-456-78-90");
  ASSERT_EQ(d4write(tp, 1), 0);
  VatReturnRecord& r = Vat7Returns();
  ASSERT_EQ(OpenVatReturnsTable(&r, 1, 2021, 13, 0), 0);
  struct Row {
    int month;
    const char* marks;
  } rows[] = {{1, "TT "}, {2, "T  "}, {3, "   "}, {4, "T  "}};
  for (const Row& row : rows) {
    ASSERT_EQ(d4append_start(r.table, 0), 0);
    d4blank(r.table);
    SetVat7Amount(&r, vat7f::MIE, row.month);
    SetVat7Amount(&r, vat7f::K(3), 0);
    SetVat7Text(&r, vat7f::B(2), row.marks);
    // Every record starts with the same old reference, so the final rows tell replaced (February),
    // cleared (January, April) and untouched (March) apart.
    SetVat7Text(&r, vat7f::H(3), "STARY");
    ASSERT_EQ(d4append(r.table), 0);
  }
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  // February's file was sent; a VAT-7 row (kind 10) of January does not count.
  Append(&EFilingRegisterBinding, {{"KDE", "104"}, {"ROK", "2021"}, {"OKR", "2"}, {"NIP", "1234567890"},
                                   {"NRK", "0"}, {"WYS", "T"}, {"UPO", "N"}, {"NRF", "REF-2"}});
  Append(&EFilingRegisterBinding, {{"KDE", "10"}, {"ROK", "2021"}, {"OKR", "1"}, {"NIP", "1234567890"},
                                   {"NRK", "0"}, {"WYS", "T"}, {"UPO", "T"}, {"NRF", "VAT7"}});
  // Both are queued before the screen runs. One Esc has to do for the whole pass, although April's
  // row is missing as well as January's.
  Snap();
  Key(kKeyEsc);  // no automatic synchronisation
  RunScreen([] { SyncJpkV7Status(13); });
  Close(&r.table);
  Close(&EFilingRegisterBinding.table);
  Close(&TaxpayerBinding.table);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  for (const char* line : {"Nieudana aktualizacja statusu !", "Brak synchronizacji z rejestrem ADMINISTRATOR / JPK.",
                           "Plik za STYCZEŃ     nr korekty 0.", "Czy wykonać automatyczną synchronizację ?"})
    EXPECT_TRUE(Shows(Snapshots()[0], line)) << Snapshots()[0];
  // February's marks go from "T  " to "TTN": the first stays, and the other two equal the register
  // row's WYS and UPO.
  EXPECT_EQ(DbfRows(Firm("Q5V7MC21.DBF"), "MIE,B02,H03"),
            (std::vector<std::string>{"1||", "2|TTN|REF-2", "3||STARY", "4||"}));
}

// RDE works as the record number in the register: 1 is a live row, 2 a deleted one, 9 lies past
// the end and 0 points to none. The last two records must come out unchanged.
TEST_F(Sync, ViuDoRecordsTakeTheFlagsOfTheirRegisterRowAndADeletedRowClearsThem) {
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  Append(&EFilingRegisterBinding, {{"KDE", "30"}, {"WYS", "T"}, {"UPO", "T"}, {"NRF", "REF-1"}});
  Append(&EFilingRegisterBinding, {{"KDE", "30"}, {"WYS", "T"}, {"UPO", "N"}, {"NRF", "REF-2"}});
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 2), 0);
  // Deleting only marks the record, so it keeps number 2 and the RDE of 2 below still leads to it.
  d4delete(EFilingRegisterBinding.table);
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 2), 0);
  ASSERT_EQ(OpenViuDoTable(0), 0);
  Append(&ViuDoBinding, {{"RDE", "1"}, {"EXP", "T"}, {"WYS", "N"}, {"UPO", "N"}});
  Append(&ViuDoBinding, {{"RDE", "2"}, {"EXP", "T"}, {"WYS", "T"}, {"UPO", "N"}, {"NRF", "REF-2"}});
  Append(&ViuDoBinding, {{"RDE", "9"}, {"EXP", "T"}, {"WYS", "T"}, {"UPO", "T"}, {"NRF", "OBCY"}});
  Append(&ViuDoBinding, {{"RDE", "0"}, {"EXP", "T"}, {"WYS", "N"}, {"UPO", "N"}});
  SyncViuDoStatus();
  Close(&ViuDoBinding.table);
  Close(&EFilingRegisterBinding.table);
  EXPECT_EQ(DbfRows(Firm("Q5VIUD25.DBF"), "RDE,EXP,WYS,UPO,NRF"),
            (std::vector<std::string>{"1|T|T|T|REF-1", "2|N|N|N|", "9|T|T|T|OBCY", "0|T|N|N|"}));
}

// Kowalski and Zieliński have namesakes whose letter case differs, Ń against ń included, and whose
// records stand in another order, so only a match by name ignoring case gives these rows. Nowak
// has none and gets zeros and N.
TEST_F(Sync, PartnersTakeTheirNamesakesSettingsFromThePreviousYearFrom2023) {
  // (A blank number reads as None: the record was not written.)
  struct Case {
    int year;
    std::vector<std::string> rows;  // NAZ, FOP, ORG, KWA, REC
  } cases[] = {
      {2022, {"Kowalski|None|None||None", "Nowak|None|None||None", "Wiśniewska|None|None||None",
              "Zieliński|None|None||None"}},
      {2024, {"Kowalski|2|2|T|2", "Nowak|0|0|N|0", "Wiśniewska|None|None||None", "Zieliński|3|3|N|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    // The working year picks the file that is opened, so the previous year's partners are stored
    // first. The two cases use the years 2021 to 2024 without sharing a file.
    SetYear(c.year - 1);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    Append(&PartnersBinding, {{"NAZ", "ZIELIŃSKI"}, {"IM1", "Jan"}, {"ILR", "3"}, {"RE5", "N"}});
    Append(&PartnersBinding, {{"NAZ", "Kowalski"}, {"IM1", "ADAM"}, {"ILR", "2"}, {"RE5", "T"}});
    Close(&PartnersBinding.table);
    SetYear(c.year);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    // With the columns proved present, None in the expected rows means a blank value and not a
    // missing field.
    for (const char* f : {"FOP", "ORG", "REC"}) ASSERT_NE(BoundField(&PartnersBinding, f), nullptr) << f;
    Append(&PartnersBinding, {{"NAZ", "Kowalski"}, {"IM1", "Adam"}, {"KTU", "0510"}});
    Append(&PartnersBinding, {{"NAZ", "Nowak"}, {"IM1", "Ewa"}, {"KTU", "0570"}});
    // A co-worker keeps his values, even with a namesake.
    Append(&PartnersBinding, {{"NAZ", "Wiśniewska"}, {"IM1", "Anna"}, {"KTU", "0511"}});
    Append(&PartnersBinding, {{"NAZ", "Zieliński"}, {"IM1", "jan"}, {"KTU", "0510"}});
    // The carry-over starts with the binding closed and must leave it closed.
    Close(&PartnersBinding.table);
    CarryOverPartners();
    EXPECT_EQ(PartnersBinding.table, nullptr);
    const std::string file = Firm("Q5WSPL" + std::to_string(c.year % 100) + ".DBF");
    std::vector<std::string> rows = DbfRows(file, "NAZ,FOP,ORG,KWA,REC");
    ASSERT_EQ(rows.size(), c.rows.size());
    // (The names are compared by their values only: dbfread cannot decode
    // the program code page.)
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i].substr(rows[i].find('|')), c.rows[i].substr(c.rows[i].find('|'))) << c.rows[i];
  }
}

}  // namespace
