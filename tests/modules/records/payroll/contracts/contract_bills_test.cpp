// The bill and the contract document of a contract: the kind's word, the
// payment line, the rate of 17.8 printed as 17.75, the deducted health
// contribution of a flat-rate contract before 2022, the amount in words
// continued on the next line, the document's subject and insurance, and
// the document kept and reopened from the archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/text/codepage.h"
#include "modules/records/payroll/contracts/contract_bills.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

using contest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Stores contracts with known amounts, builds their bill or document as a page in memory and
// checks the text at fixed rows and columns. The page functions work on the current contract and
// employee records, so each test positions both tables inside WithLists before asking for a page.
// A page comes in two layers of equal size, labels in text and values in bold, both in the
// program's code page. PageOf merges the layers into UTF-8 lines, while tests that need another
// contract or the values alone read the bold layer directly. One test goes through the print job
// instead, and the last one checks that the two layers never overlap.
class ContractBills : public contest::ContractsTest {
 protected:
  void Person() {
    AddPersons({{{"NAZ", "WÓJCIK"}, {"IM1", "ŁUKASZ"}, {"KOD", "00-950"}, {"MIA", "Warszawa"}, {"ULI", "Długa"},
                 {"NRD", "7"}}});
  }
  // The amounts agree with each other: 20 % of 1000 is 200, which leaves 800; 12 % of that is 96,
  // and 1000 - 96 - 90 = 814. Entries in more are appended after the defaults and assigned later,
  // so a repeated name such as POS or BRU replaces the default. The other amounts do not follow
  // such a change, so a test has to override every field it relies on.
  static Fields Contract(const char* type, Fields more = {}) {
    Fields f = {{"TYP", type}, {"KOD", "1"}, {"NAZ", "WÓJCIK"}, {"IMI", "ŁUKASZ"}, {"DAW", "20250301"},
                {"DAR", "20250331"}, {"DOD", "20250301"}, {"DDO", "20250331"}, {"WOL", "20"}, {"BRU", "1000"},
                {"UZP", "20"}, {"UZW", "200"}, {"DOP", "800"}, {"POS", "12"}, {"POD", "96"}, {"NPO", "96"},
                {"KZU", "90"}, {"NET", "814"}, {"PR1", "Prowadzenie szkolenia"}, {"PR2", "z obsługi kasy"}};
    for (auto& m : more) f.push_back(m);
    return f;
  }
  // The page of the first contract of the year.
  template <typename Page>
  std::vector<std::string> PageOf(int year, const Page& page) {
    // Lines are copied out here because the page can only be built while the tables are open and
    // positioned.
    std::vector<std::string> lines;
    WithLists([&](PayrollListState*) {
      d4go(ContractsBinding.table, 1);
      d4go(EmployeesBinding.table, 1);
      const decl::Form f = page(year);
      for (int r = 0; r < f.rows; ++r) {
        std::string l;
        for (int c = 0; c < f.width; ++c) {
          const std::size_t i = static_cast<std::size_t>(r * f.width + c);
          // A value wins over a label in the same cell, so a merged line cannot reveal a
          // collision; NoValueCoversALabel compares the layers for that.
          l += f.bold[i] != ' ' ? f.bold[i] : f.text[i];
        }
        lines.push_back(CodePageToUtf8(l));
      }
    });
    return lines;
  }
  std::vector<std::string> Bill(int year) { return PageOf(year, [](int y) { return ContractBillPage(y); }); }
  // The document takes no year, so the 0 is a filler that the lambda ignores.
  std::vector<std::string> Document() { return PageOf(0, [](int) { return ContractDocumentPage(); }); }
  static std::string At(const std::vector<std::string>& p, int row, int col, std::size_t n) {
    // Columns count characters of the page, not bytes of UTF-8.
    const std::string cp = Utf8ToCodePage(p[static_cast<std::size_t>(row)]);
    return CodePageToUtf8(cp.substr(static_cast<std::size_t>(col), n));
  }
};

TEST_F(ContractBills, TheBillOfAMandateContract) {
  SetYear(2025, "20250331");
  Person();
  // This POS comes after the default 12 and replaces it, while the stored 96 stays.
  AddContracts(2025, {Contract("3", {{"PLA", "1"}, {"POS", "17.8"}})});
  const std::vector<std::string> p = Bill(2025);
  ASSERT_EQ(p.size(), 60u);
  EXPECT_EQ(At(p, 0, 83, 10), "31-03-2025");
  EXPECT_EQ(At(p, 1, 0, 13), "ŁUKASZ WÓJCIK");
  EXPECT_EQ(At(p, 2, 0, 15), "00-950 Warszawa");
  EXPECT_EQ(At(p, 3, 0, 7), "Długa 7");
  EXPECT_EQ(At(p, 13, 31, 8), "zlecenia");
  EXPECT_EQ(At(p, 13, 47, 10), "01-03-2025");
  EXPECT_EQ(At(p, 16, 18, 8), "zlecenia");
  EXPECT_EQ(At(p, 17, 13, 10), "1000.00 zł");
  EXPECT_EQ(At(p, 20, 57, 5), "20.00");
  EXPECT_EQ(At(p, 22, 30, 10), "01-03-2025");
  EXPECT_EQ(At(p, 22, 44, 10), "31-03-2025");
  EXPECT_EQ(At(p, 31, 0, 17), "Płatność gotówką.");
  // Amounts are right-aligned in twelve columns, so the leading spaces are part of the check.
  EXPECT_EQ(At(p, 42, 61, 12), "     1000.00");
  EXPECT_EQ(At(p, 43, 52, 5), "20.00");
  EXPECT_EQ(At(p, 47, 52, 5), "17.75");
  // The stored 96 is printed as it stands: 17.75 % of 800 would be 142.
  EXPECT_EQ(At(p, 48, 61, 12), "       96.00");
  EXPECT_EQ(At(p, 51, 61, 12), "      814.00");
  EXPECT_EQ(At(p, 55, 10, 9), "814.00 zł");
}

TEST_F(ContractBills, TheKindAndThePaymentOfTheBill) {
  SetYear(2025, "20250331");
  Person();
  AddContracts(2025, {Contract("2", {{"PLA", "0"}})});
  const std::vector<std::string> p = Bill(2025);
  EXPECT_EQ(At(p, 13, 31, 8), "o dzieło");
  // With PLA 0 the whole payment row stays blank, its label included; PLA 1 prints the cash
  // wording there.
  EXPECT_EQ(p[31].find_first_not_of(' '), std::string::npos) << p[31];
}

// Before 2022: the health rate and the deducted health contribution, none
// of it for a flat-rate contract while parameter 68 keeps it out.
TEST_F(ContractBills, TheDeductedHealthContributionBefore2022) {
  SetYear(2021, "20210331");
  Person();
  // The first contract is the flat-rate one, the second gets the deduction. Both keep the default
  // net of 814 although POD is now 170, which shows that the bill prints the stored net and does
  // not work it out again.
  AddContracts(2021, {Contract("3", {{"PSZ", "1000"}, {"POD", "170"}, {"SEU", "5"}}),
                      Contract("1", {{"PSZ", "1000"}, {"POD", "170"}})});
  const std::vector<std::string> flat = Bill(2021);
  EXPECT_EQ(At(flat, 49, 52, 5), " 0.00");
  EXPECT_EQ(At(flat, 49, 61, 12), "        0.00");
  EXPECT_EQ(At(flat, 51, 61, 12), "        5.00");
  // The net stands on row 52 here, one row lower than on the 2025 bill.
  EXPECT_EQ(At(flat, 52, 61, 12), "      814.00");
  std::vector<std::string> scale;
  // PageOf reads only the first contract, so the second is positioned by hand.
  WithLists([&](PayrollListState*) {
    d4go(ContractsBinding.table, 2);
    d4go(EmployeesBinding.table, 1);
    const decl::Form f = ContractBillPage(2021);
    // Only the value layer of row 49 is taken, so a figure in a label cannot satisfy the search.
    scale.push_back(CodePageToUtf8(f.bold.substr(static_cast<std::size_t>(49 * f.width), f.width)));
  });
  // 1000.00 x 7.75 % = 77.50, less than the tax.
  EXPECT_NE(scale[0].find(" 7.75"), std::string::npos) << scale[0];
  EXPECT_NE(scale[0].find("77.50"), std::string::npos) << scale[0];
}

TEST_F(ContractBills, ALongAmountInWordsGoesOnTheNextLine) {
  SetYear(2025, "20250331");
  Person();
  // Gross and net are both made long, because each is written in words at its own place: the gross
  // on rows 18 and 19, the net on rows 56 and 57.
  AddContracts(2025, {Contract("1", {{"BRU", "777777.77"}, {"NET", "777777.77"}})});
  const std::vector<std::string> p = Bill(2025);
  // The search starts at column 9 so that text at the start of the row does not count as the
  // amount.
  EXPECT_NE(p[18].find_first_not_of(' ', 9), std::string::npos);
  EXPECT_NE(p[19].find_first_not_of(' '), std::string::npos) << p[18] << "\n" << p[19];
  EXPECT_NE(p[57].find_first_not_of(' '), std::string::npos) << p[56] << "\n" << p[57];
}

TEST_F(ContractBills, TheContractDocument) {
  SetYear(2025, "20250331");
  Person();
  AddContracts(2025, {Contract("1", {{"KEU", "97.60"}}), Contract("2")});
  const std::vector<std::string> p = Document();
  ASSERT_EQ(p.size(), 60u);
  EXPECT_EQ(At(p, 2, 7, 10), "01-03-2025");
  EXPECT_EQ(At(p, 9, 36, 13), "ŁUKASZ WÓJCIK");
  EXPECT_EQ(At(p, 18, 5, 21), "Prowadzenie szkolenia");
  EXPECT_EQ(At(p, 19, 5, 14), "z obsługi kasy");
  EXPECT_EQ(At(p, 26, 95, 10), "01-03-2025");
  EXPECT_EQ(At(p, 26, 109, 10), "31-03-2025");
  EXPECT_EQ(At(p, 35, 17, 7), "1000.00");
  EXPECT_EQ(At(p, 46, 55, 11), "  podlega  ");
  std::vector<std::string> work;
  WithLists([&](PayrollListState*) {
    d4go(ContractsBinding.table, 2);
    d4go(EmployeesBinding.table, 1);
    const decl::Form f = ContractDocumentPage();
    // A type 2 contract has a page of its own size, so offsets must come from the width of the
    // form and not from the 60-row page above.
    EXPECT_EQ(f.width, 114);
    EXPECT_EQ(f.rows, 56);
    work.push_back(CodePageToUtf8(f.bold.substr(static_cast<std::size_t>(28 * f.width), f.width)));
  });
  // This cuts bytes of UTF-8, which match columns only while the value layer has nothing but ASCII
  // before column 34.
  EXPECT_EQ(work[0].substr(34, 10), "31-03-2025");
}

// The alternative layout: the same parties, subject and period, the gross
// and the insurance line elsewhere, a contract for a specific work on a
// page of 117 x 59.
TEST_F(ContractBills, TheAlternativeLayoutOfTheContractDocument) {
  SetYear(2025, "20250331");
  Person();
  AddContracts(2025, {Contract("1", {{"KEU", "97.60"}}), Contract("2")});
  // The forms are kept whole, so they can be examined after the lists have closed.
  std::vector<decl::Form> pages;
  WithLists([&](PayrollListState*) {
    d4go(EmployeesBinding.table, 1);
    for (int32_t contract : {1, 2}) {
      d4go(ContractsBinding.table, contract);
      pages.push_back(ContractDocumentPage(true));
    }
  });
  ASSERT_EQ(pages.size(), 2u);
  // Cuts in the code page, where one byte is one column, and converts afterwards; Polish letters
  // earlier in the row therefore do not shift the position.
  auto at = [](const decl::Form& f, int row, int col, std::size_t n) {
    return CodePageToUtf8(f.bold.substr(static_cast<std::size_t>(row * f.width + col), n));
  };
  EXPECT_EQ(pages[0].width, 122);
  EXPECT_EQ(pages[0].rows, 60);
  EXPECT_EQ(at(pages[0], 2, 7, 10), "01-03-2025");
  EXPECT_EQ(at(pages[0], 18, 5, 21), "Prowadzenie szkolenia");
  EXPECT_EQ(at(pages[0], 26, 109, 10), "31-03-2025");
  EXPECT_EQ(at(pages[0], 38, 106, 7), "1000.00");
  EXPECT_EQ(at(pages[0], 48, 55, 11), "  podlega  ");
  EXPECT_EQ(at(pages[0], 35, 17, 7), "       ") << "the standard place of the gross stays empty";
  EXPECT_EQ(pages[1].width, 117);
  EXPECT_EQ(pages[1].rows, 59);
  EXPECT_EQ(at(pages[1], 28, 34, 10), "31-03-2025");
  EXPECT_EQ(at(pages[1], 38, 102, 7), "1000.00");
  EXPECT_EQ(at(pages[1], 37, 17, 7), "       ");
}

// The print settings' form type chooses the layout of the printed and kept
// document; the settings dialog of the job offers it.
int g_formType = 0;
// The dialog is a plain function without captures, so the test passes the form type in and gets
// the flags back through globals.
int g_dialogFlags = 0;
int FormTypeDialog(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = rectest::SpoolDialog(table, report, title, width, flags);
  g_dialogFlags = flags;
  // Set after the spool dialog returns, so that nothing it leaves in Printer can replace the
  // choice. The value is the number 0 or 1, not a digit character.
  Printer.formType = static_cast<char>(g_formType);
  return rc;
}

TEST_F(ContractBills, TheFormTypeOfThePrintSettingsChoosesTheDocumentsLayout) {
  SetYear(2025, "20250331");
  Person();
  // An amount unlike the default 1000 marks the line of the gross in the printed text.
  AddContracts(2025, {Contract("1", {{"KEU", "97.60"}, {"BRU", "2345.67"}})});
  PrintIntoSpool();
  SetPrintSettingsDialog(FormTypeDialog);
  for (int formType : {0, 1}) {
    g_formType = formType;
    g_dialogFlags = 0;
    Key(kKeyF2, 100);  // the preview prints
    WithLists([&](PayrollListState*) {
      d4go(EmployeesBinding.table, 1);
      d4go(ContractsBinding.table, 1);
      ContractDocumentPrint();
    });
    EXPECT_NE(g_dialogFlags & kPrnShowFormType, 0) << formType;
    const std::string printed = Printed();
    const std::string::size_type gross = printed.find("2345.67");
    ASSERT_NE(gross, std::string::npos) << printed;
    // If the gross is on the first line, rfind gives npos and adding 1 wraps to 0, the start of
    // the text.
    const std::string::size_type begin = printed.rfind('\n', gross) + 1;
    const std::string line = printed.substr(begin, printed.find('\n', gross) - begin);
    // This wording shares a line with the gross only in the alternative layout, so it tells which
    // of the two was printed.
    if (formType == 1)
      EXPECT_NE(line.find("Wynagrodzenie za wykonanie całości zlecenia"), std::string::npos) << line;
    else
      EXPECT_EQ(line.find("Wynagrodzenie za wykonanie całości zlecenia"), std::string::npos) << line;
    const PrintoutKey key{9, 1, 1, 0, 2025};
    EXPECT_TRUE(PrintoutExists(&key)) << formType;
    // The spool is emptied so that the next pass reads only its own printout.
    for (const auto& e : std::filesystem::directory_iterator(data + "/spool")) std::filesystem::remove(e.path());
  }
}

// No value of the bills and documents is written over a label.
TEST_F(ContractBills, NoValueCoversALabel) {
  SetYear(2021, "20210331");
  Person();
  AddContracts(2021, {Contract("1", {{"PLA", "2"}}), Contract("4")});
  WithLists([&](PayrollListState*) {
    d4go(EmployeesBinding.table, 1);
    for (int32_t contract : {1, 2}) {
      d4go(ContractsBinding.table, contract);
      // Both bill years and both document layouts are tried for each contract. A cell filled in
      // both layers is a collision, and its index gives the place: at width 122, index 2203 is row
      // 18, column 7. ADD_FAILURE does not stop the loop, so one run lists every collision.
      for (const decl::Form& f : {ContractBillPage(2021), ContractBillPage(2025), ContractDocumentPage(),
                                  ContractDocumentPage(true)})
        for (std::size_t i = 0; i < f.bold.size(); ++i)
          if (f.bold[i] != ' ' && f.text[i] != ' ')
            ADD_FAILURE() << "contract " << contract << " width " << f.width << " row " << i / f.width << " column "
                          << i % f.width;
    }
  });
}

}  // namespace
