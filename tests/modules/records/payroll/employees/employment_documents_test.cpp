// The employment documents of the employee register: the pages filled
// from the firm, the employee and his absences (the certificate's periods
// four to a line, the sums by code, REGON where the firm has no NIP), the
// annex's month and first day, Esc in a choice list printing nothing, and
// the tax year PIT-12 offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_field.h"
#include "env/print/page_file.h"
#include "env/text/codepage.h"
#include "modules/records/payroll/employees/employment_documents.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// Two persons and a firm in the working year 2025, printed on 15 December. KOWALSKI becomes record
// 1 and so person "1" of the absences below. NOWAK, person "2", is there so that a second person's
// absences can be told apart from his.
class Documents : public emptest::EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    // Has to follow the base SetUp, which sets 2022. The annex, the certificate and the PIT-12
    // question are all judged against 2025.
    SetYear(2025, "20251215");
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
                 {"DAP", "20200115"}, {"DAZ", "20251231"}, {"STN", "księgowy"}, {"KOD", "00-950"},
                 {"MIA", "Łódź"}, {"ULI", "Piotrkowska"}, {"NRD", "12"}, {"NRM", "3"}},
                {{"NAZ", "NOWAK"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}}});
    Firm("");
  }
  // Fills record 1 of the taxpayer table with the firm, its NIP as given. SetUp passes an empty
  // one, so the certificate falls back on REG. A test may call it again: the second call
  // overwrites the same record.
  void Firm(const char* nip) {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    DbfTable* t = TaxpayerBinding.table;
    // d4go below needs a record to stand on, so an empty table first gets a blank one.
    if (d4reccount(t) == 0) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      ASSERT_EQ(d4append(t), 0);
    }
    d4go(t, 1);
    auto set = [](const char* name, const char* value) {
      f4assign(BoundField(&TaxpayerBinding, name), Utf8ToCodePage(value).c_str());
    };
    set("NA1", "FIRMA SPÓŁKA");
    set("NIP", nip);
    set("REG", "123456785");
    set("MIA", "Kraków");
    set("KOD", "30-001");
    set("ULI", "Długa");
    set("NRD", "5");
    set("NAZP", "ZIELIŃSKI");
    set("IMIP", "PIOTR");
    // The assignments changed just the record buffer; without this write they would be lost with
    // the close.
    d4write(t, 1);
    d4close(t);
    // Pages opens the table again through this binding, and TearDown closes whatever is still set
    // here, so a closed table must not stay in it.
    TaxpayerBinding.table = nullptr;
  }
  // TearDown does not know the absences binding. Append closes the table and clears the binding
  // itself, so nothing is left open after a successful call.
  void AddAbsences(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
    Append(&AbsencesBinding, rows);
  }
  // One absence row: `person` is the person's number as text, `days` goes to ILD, `workingDays` to
  // ILR and `hours` to ILG. The numbers are passed as text because Fields holds strings; Append
  // turns them back for numeric fields.
  static Fields Absence(const char* person, const char* code, const char* from, const char* to, int days,
                        int workingDays = 0, int hours = 0) {
    return {{"KOD", person}, {"KGS", code}, {"DOD", from}, {"DDO", to}, {"ILD", std::to_string(days)},
            {"ILR", std::to_string(workingDays)}, {"ILG", std::to_string(hours)}};
  }
  // The pages of a document for KOWALSKI with the tables open.
  std::vector<decl::Form> Pages(int kind) {
    std::vector<decl::Form> pages;
    // The lambda fills `pages` by reference, so RunScreen has to be done with it before the return
    // below.
    RunScreen([&] {
      OpenTaxpayerTable();
      OpenEmployeesTable(0);
      OpenAbsencesTable(0, 0);
      // EmploymentDocumentPages gets no person: it works on the record the employees table stands
      // on, here KOWALSKI's.
      d4go(EmployeesBinding.table, 1);
      pages = EmploymentDocumentPages(kind, "20251215");
      // Closed here because the next call opens all three again, and some tests call Pages once
      // for each kind of document. TearDown would also miss the absences.
      for (TableBinding* b : {&TaxpayerBinding, &EmployeesBinding, &AbsencesBinding}) {
        d4close(b->table);
        b->table = nullptr;
      }
    });
    return pages;
  }
  // The text shown at (row, col): template and value layers together.
  static std::string At(const decl::Form& f, int row, int col, int width) {
    std::string s;
    // A page is one string per layer, row after row: on a page 110 wide, row 22 column 40 is cell
    // 22 * 110 + 40 = 2460. The text is cut at the right edge; the row is not checked and must lie
    // on the page.
    for (int c = col; c < col + width && c < f.width; ++c) {
      const std::size_t i = static_cast<std::size_t>(row * f.width + c);
      // A value, kept in `bold`, wins over the template's character in the same cell, so a covered
      // label does not show here; NoValueCoversALabel looks for that.
      s += f.bold[i] != ' ' ? f.bold[i] : f.text[i];
    }
    // Converted after the cut, as columns count code page characters, one byte to each. "Kraków,
    // 15-12-2025" is thus 18 wide, though its UTF-8 form has 19 bytes.
    return CodePageToUtf8(s);
  }
};

TEST_F(Documents, TheAnnexAppliesFromTheNextMonth) {
  EXPECT_EQ(AnnexMonth("20251215"), 12);
  // Eight digits of the date and the closing zero.
  char from[9];
  // December is the case that must carry into the next year; 30 April below stays within its year.
  AnnexAppliesFrom("20251215", from);
  EXPECT_STREQ(from, "20260101");
  AnnexAppliesFrom("20250430", from);
  EXPECT_STREQ(from, "20250501");
  const std::vector<decl::Form> p = Pages(kAnnex);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].width, 110);
  EXPECT_EQ(At(p[0], 22, 40, 10), "01-01-2026");
  EXPECT_EQ(At(p[0], 2, 87, 18), "Kraków, 15-12-2025");
  EXPECT_EQ(At(p[0], 8, 33, 10), "15-01-2020");
  EXPECT_EQ(At(p[0], 17, 11, 12), "KOWALSKI JAN");
  EXPECT_EQ(At(p[0], 18, 11, 11), "00-950 Łódź");
  EXPECT_EQ(At(p[0], 19, 11, 16), "Piotrkowska 12/3");
}

// The certificate: the N111 periods four to a line and the fifth below at
// the first column; the sums by code; other persons' absences and other
// codes counting nowhere; REGON in place of the missing NIP.
TEST_F(Documents, TheCertificateSumsTheAbsencesOfThePerson) {
  // What the rows must give: N900 8 + 6 = 14 hours; N800 3 days; N327 20 days in 1 period; N319 5
  // + 3 = 8 days in 2 periods; N121 and N122 together 10 + 2 = 12 days; N331 and N333 together 3 +
  // 2 = 5. Counting person 2 as well would make the N900 hours 22, and N999 belongs to no sum.
  AddAbsences({Absence("1", "N111", "20250106", "20250107", 2), Absence("1", "N111", "20250203", "20250204", 2),
               Absence("1", "N111", "20250303", "20250304", 2), Absence("1", "N111", "20250407", "20250408", 2),
               Absence("1", "N111", "20250505", "20250506", 2), Absence("1", "N900", "20250602", "20250602", 1, 1, 8),
               Absence("1", "N900", "20250603", "20250603", 1, 1, 6), Absence("1", "N800", "20250701", "20250703", 3, 3),
               Absence("1", "N327", "20250801", "20250820", 20), Absence("1", "N319", "20250901", "20250905", 5),
               Absence("1", "N319", "20250908", "20250910", 3), Absence("1", "N121", "20251001", "20251010", 10),
               Absence("1", "N122", "20251013", "20251014", 2), Absence("1", "N331", "20251103", "20251105", 3),
               Absence("1", "N333", "20251106", "20251107", 2), Absence("2", "N111", "20250106", "20250110", 5),
               Absence("2", "N900", "20250602", "20250602", 1, 1, 8), Absence("1", "N999", "20251201", "20251202", 2)});
  const std::vector<decl::Form> p = Pages(kCertificate);
  ASSERT_EQ(p.size(), 2u);
  const decl::Form& one = p[0];
  EXPECT_EQ(At(one, 0, 115, 10), "15-12-2025");
  EXPECT_EQ(At(one, 0, 0, 12), "FIRMA SPÓŁKA");
  EXPECT_EQ(At(one, 6, 24, 9), "123456785");
  EXPECT_EQ(At(one, 10, 12, 12), "KOWALSKI JAN");
  EXPECT_EQ(At(one, 13, 21, 10), "14-05-1980");
  EXPECT_EQ(At(one, 18, 17, 10), "15-01-2020");
  EXPECT_EQ(At(one, 18, 36, 10), "31-12-2025");
  EXPECT_EQ(At(one, 18, 78, 3), "1/1");
  EXPECT_EQ(At(one, 30, 15, 8), "księgowy");
  // A period with its comma takes 24 characters and the next starts 26 columns on: 37, 63, 89,
  // 115. The fifth therefore goes to row 58, back at column 37.
  EXPECT_EQ(At(one, 57, 37, 24), "2025.01.06 - 2025.01.07,");
  EXPECT_EQ(At(one, 57, 63, 24), "2025.02.03 - 2025.02.04,");
  EXPECT_EQ(At(one, 57, 89, 24), "2025.03.03 - 2025.03.04,");
  EXPECT_EQ(At(one, 57, 115, 10), "2025.04.07");
  EXPECT_EQ(At(one, 58, 37, 24), "2025.05.05 - 2025.05.06,");
  // The blank read after the number is part of the check: a longer number starting with 14 would
  // fail.
  EXPECT_EQ(At(one, 48, 73, 3), "14 ");
  EXPECT_EQ(At(one, 50, 51, 2), "3 ");
  EXPECT_EQ(At(one, 60, 49, 2), "20");
  EXPECT_EQ(At(one, 60, 56, 1), "1");
  EXPECT_EQ(At(one, 62, 49, 2), "8 ");
  EXPECT_EQ(At(one, 62, 56, 1), "2");
  const decl::Form& two = p[1];
  EXPECT_EQ(At(two, 2, 31, 3), "12 ");
  EXPECT_EQ(At(two, 3, 27, 24), "2025.10.01 - 2025.10.10,");
  EXPECT_EQ(At(two, 3, 53, 24), "2025.10.13 - 2025.10.14,");
  EXPECT_EQ(At(two, 4, 14, 1), "2");
  EXPECT_EQ(At(two, 14, 53, 2), "5 ");
}

TEST_F(Documents, AFirmWithANipShowsItOnTheCertificate) {
  // Replaces the firm SetUp stored without a NIP; the place that showed REG in the test above must
  // now show the NIP.
  Firm("5260250274");
  const std::vector<decl::Form> p = Pages(kCertificate);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(At(p[0], 6, 24, 10), "5260250274");
}

TEST_F(Documents, TheNoticesAndTheContract) {
  struct Case {
    int kind, width, rows, row, col;
    const char* text;
  };
  // Each case checks the page size and one text. The two names show the order a document uses: the
  // notice has the surname first, the contract the first name.
  for (const Case& c : {Case{kNoticeWithoutPeriod, 108, 34, 13, 58, "15-12-2025"},
                        Case{kNoticeWithoutPeriod, 108, 34, 15, 58, "15-01-2020"},
                        Case{kNoticeWithPeriod, 108, 36, 13, 58, "15-01-2020"},
                        Case{kNoticeShortened, 108, 38, 13, 58, "15-01-2020"},
                        Case{kNoticeOfConditions, 110, 58, 13, 54, "15-01-2020"},
                        Case{kNoticeOfConditions, 110, 58, 8, 54, "KOWALSKI JAN"},
                        Case{kContract, 129, 63, 1, 117, "15-12-2025"},
                        Case{kContract, 129, 63, 12, 16, "JAN KOWALSKI"},
                        Case{kContract, 129, 63, 10, 43, "PIOTR ZIELIŃSKI"},
                        Case{kContract, 129, 63, 6, 17, "123456785"},
                        Case{kQuestionnaireApplicant, 114, 53, 1, 27, "KWESTIONARIUSZ OSOBOWY"}}) {
    const std::vector<decl::Form> p = Pages(c.kind);
    ASSERT_EQ(p.size(), 1u) << c.kind;
    EXPECT_EQ(p[0].width, c.width) << c.kind;
    EXPECT_EQ(p[0].rows, c.rows) << c.kind;
    // The width to read is counted in the code page: "PIOTR ZIELIŃSKI" is 15 columns but 16 bytes
    // in UTF-8, and 16 would take in the cell after it.
    EXPECT_EQ(At(p[0], c.row, c.col, static_cast<int>(Utf8ToCodePage(c.text).size())), c.text) << c.kind;
  }
}

// No value of any document is written over a label of its template.
TEST_F(Documents, NoValueCoversALabel) {
  // Without absences the certificate's lists of periods would be empty and their places not
  // tested.
  AddAbsences({Absence("1", "N111", "20250106", "20250107", 2), Absence("1", "N121", "20251001", "20251010", 10)});
  for (int kind : {kContract, kAnnex, kCertificate, kQuestionnaireEmployee, kQuestionnaireApplicant,
                   kNoticeWithoutPeriod, kNoticeWithPeriod, kNoticeShortened, kNoticeOfConditions}) {
    const std::vector<decl::Form> pages = Pages(kind);
    // With no pages the loops below would check nothing and the test would pass.
    ASSERT_FALSE(pages.empty()) << kind;
    // A cell filled in both layers is a value over a label. The index is turned back into its
    // place by the width: cell 2460 of a page 110 wide is reported as row 22, column 40. The
    // search goes on after a hit, so one run lists them all.
    for (std::size_t n = 0; n < pages.size(); ++n)
      for (std::size_t i = 0; i < pages[n].bold.size(); ++i)
        if (pages[n].bold[i] != ' ' && pages[n].text[i] != ' ')
          ADD_FAILURE() << "kind " << kind << " page " << n + 1 << " row " << i / pages[n].width << " column "
                        << i % pages[n].width;
  }
}

// The annex printed on 15 December is kept as the annex of December and
// reopens from the archive under that month.
TEST_F(Documents, APrintedAnnexReopensFromTheArchive) {
  PrintIntoSpool();
  // The keys are queued here and used up by RunRegister. No key moves the cursor first: KOWALSKI
  // comes before NOWAK by name, so the list opens on him.
  Key('r');
  Key('f');
  Key('a');
  Key(kKeyF2);       // the print settings
  Key(kKeyF2, 100);  // the preview prints
  Snap(300);
  Key(kKeyEnter, 300);
  Key('a');  // " Archiwum "
  Key('a');  // " Aneks do umowy "
  // The archive is asked for December, the month of printing, although the annex applies from
  // January.
  Type("12");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const PrintoutKey december{2, kAnnex, 1, 12, 2025};
  EXPECT_TRUE(PrintoutExists(&december)) << AllShots();
  // The same key but for the month: the annex must not be filed under the month it applies from.
  const PrintoutKey january{2, kAnnex, 1, 1, 2025};
  EXPECT_FALSE(PrintoutExists(&january));
  EXPECT_NE(Printed().find("01-01-2026"), std::string::npos) << Printed();
  ASSERT_FALSE(Snapshots().empty());
  // The last snapshot is the page reopened from the archive; the first was taken while printing.
  EXPECT_TRUE(maintest::Shows(Snapshots().back(), "01-01-2026")) << AllShots();
}

// Esc in the list of notices prints nothing; from 2023 " Formularze " no
// longer prints the statements PIT-2 and PIT-12 anew, and PIT-12 of
// " Archiwum " offers the working year as the tax year.
TEST_F(Documents, EscInTheNoticesAndTheTaxYearOfPit12) {
  // Needed for the last check: the spool staying empty shows that Esc printed nothing.
  PrintIntoSpool();
  Key('r');
  Key('f');
  Key('z');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);    // back in " Drukuj "
  Key('a');        // " Archiwum "
  Key('p');
  Key(kKeyEnter);  // the person
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "1. zwolnienie bez wypowiedzenia")) << Snapshots()[0];
  // The menu is still visible behind the list of notices. This check makes the two missing entries
  // below mean something, as they would also be missing if the menu were not in the picture.
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Czas pracy  Zarobki")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "PIT-2")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "PIT-12")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Podaj rok podatkowy -  2025")) << Snapshots()[1];
  EXPECT_EQ(Printed(), "");
}

// Until 2022 " Formularze " prints the statements anew.
TEST_F(Documents, Before2023TheFormsPrintTheStatements) {
  // Replaces the 2025 of SetUp before the register is run, as the menu's entries depend on the
  // working year.
  SetYear(2022, "20221215");
  Key('r');
  Key('f');
  Snap();
  // One Esc for each level: " Formularze ", " Drukuj " and the register itself.
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Czas pracy  Zarobki")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "PIT-12")) << Snapshots()[0];
}

}  // namespace
