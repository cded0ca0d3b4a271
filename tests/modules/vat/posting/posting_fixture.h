// The posting engine on the headless console: the VAT module's screen
// fixture over a firm of working year 2025, requests filled as the posters
// fill them, and the ledger, the lump-sum register and their month totals
// read back with dbfread (with every table closed first).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "tests/modules/vat/vat_fixture.h"

namespace postingtest {

class PostingScreen : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    open_envr_win();
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250310", 9);
    RegisterOptions.option56 = 2;  // the date of entry is the revenue date
    request_ = std::make_unique<PostingRequest>();
    std::memset(request_.get(), 0, sizeof(PostingRequest));
  }
  void TearDown() override {
    CurrentPostingRequest = nullptr;
    d4close_all(s);
    VatScreen::TearDown();
  }

  // A fresh request of a purchase-like document: number, the party's first
  // line, two descriptions, the posting date, paid 'T'.
  PostingRequest* Request(const char* date, const char* number = "FV/1") {
    std::memset(request_.get(), 0, sizeof(PostingRequest));
    PostingRequest* r = request_.get();
    std::snprintf(r->postingDate, sizeof r->postingDate, "%s", date);
    std::snprintf(r->number, sizeof r->number, "%s", number);
    std::snprintf(r->partyLines[0], sizeof r->partyLines[0], "Hurtownia");
    std::snprintf(r->description1, sizeof r->description1, "zakup");
    std::snprintf(r->description2, sizeof r->description2, "towarow");
    std::memset(r->issueDate, ' ', 8);
    std::memset(r->paymentDate, ' ', 8);
    r->paidMark = 'T';
    r->cashMark = ' ';
    r->annulMark = ' ';
    r->sourceKind = 2;
    CurrentPostingRequest = r;
    return r;
  }
  // The keys queued before are used up by this call only.
  static int Book(int quiet) {
    int rc = PostToBook(quiet);
    platform::HeadlessClearScript();
    return rc;
  }
  static int Register(int quiet) {
    int rc = PostToRevenueRegister(quiet);
    platform::HeadlessClearScript();
    return rc;
  }

  // Every snapshot taken, and whether one shows the text (UTF-8).
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }

  std::string LedgerFile() const { return data + "/Q5DANE25.DBF"; }
  std::string LedgerTotalsFile() const { return data + "/Q5STAK25.DBF"; }
  std::string RevenueFile() const { return data + "/Q5RYPR25.DBF"; }
  std::string RevenueTotalsFile() const { return data + "/Q5STRB25.DBF"; }

  // The rows of a file (none when it is not there), read with the tables
  // closed.
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    d4close_all(s);
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
      std::fclose(f);
      return DbfRows(file, fields);
    }
    return {};
  }
  // The months (1-12) whose totals are marked stale.
  std::string StaleMonths(const std::string& file) {
    std::vector<std::string> rows = Rows(file, "STA");
    std::string months;
    for (std::size_t i = 0; i < rows.size() && i < 12; ++i)
      if (rows[i] == "A") months += (months.empty() ? "" : ",") + std::to_string(i + 1);
    return months;
  }
  // Every month of the totals table marked as computed again.
  void ClearStale(int (*open)(int), TableBinding* binding) {
    ASSERT_EQ(open(2025), 0);
    DbfTable* t = binding->table;
    for (int32_t n = 1; n <= d4reccount(t) && n <= 12; ++n) {
      ASSERT_EQ(d4go(t, n), 0);
      f4assign(BoundField(binding, "STA"), " ");
      ASSERT_EQ(d4write(t, n), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close_all(s);
  }

 private:
  std::unique_ptr<PostingRequest> request_;
};

}  // namespace postingtest
