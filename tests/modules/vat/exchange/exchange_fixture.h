// The register exports and imports on the headless console: the sales
// posting fixture (a firm of 2025 with register 1 open) with an exchange
// folder of the test, a second firm folder beside the first ("another
// installation"), the recipients table, and byte-level helpers that read,
// change and compare the exchange files.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "tests/modules/vat/purchase_fixture.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace exchangetest {

namespace fs = std::filesystem;
using salesregtest::Doc;
using salespostingtest::Position;

// Every file of a folder (name -> bytes).
using FolderImage = std::map<std::string, std::string>;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
inline FolderImage Image(const std::string& folder) {
  FolderImage image;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    image[it->path().filename().string()] = it->is_regular_file() ? ReadBytes(it->path().string()) : "<dir>";
  return image;
}

// The offset of a field in a record of the DBF bytes (the deletion mark
// counted), its width in *width; -1 when the file lacks it.
inline long FieldOffset(const std::string& dbf, const char* name, int* width = nullptr) {
  long offset = 1;
  for (std::size_t at = 32; at + 32 <= dbf.size() && dbf[at] != 0x0D; at += 32) {
    const int len = static_cast<unsigned char>(dbf[at + 16]);
    if (std::strncmp(&dbf[at], name, 11) == 0) {
      if (width) *width = len;
      return offset;
    }
    offset += len;
  }
  return -1;
}
inline long RecordStart(const std::string& dbf, long record) {
  const unsigned header = static_cast<unsigned char>(dbf[8]) | (static_cast<unsigned char>(dbf[9]) << 8);
  const unsigned length = static_cast<unsigned char>(dbf[10]) | (static_cast<unsigned char>(dbf[11]) << 8);
  return static_cast<long>(header) + (record - 1) * static_cast<long>(length);
}
// Writes the text right-aligned into the field of the record (1-based).
inline void PutField(std::string* dbf, long record, const char* name, const std::string& text) {
  int width = 0;
  const long offset = FieldOffset(*dbf, name, &width);
  ASSERT_GE(offset, 0) << name;
  std::string value = text.size() < static_cast<std::size_t>(width)
                          ? std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text
                          : text.substr(0, static_cast<std::size_t>(width));
  dbf->replace(static_cast<std::size_t>(RecordStart(*dbf, record) + offset), value.size(), value);
}
inline std::string FieldText(const std::string& dbf, long record, const char* name) {
  int width = 0;
  const long offset = FieldOffset(dbf, name, &width);
  if (offset < 0) return "";
  std::string v = dbf.substr(static_cast<std::size_t>(RecordStart(dbf, record) + offset), static_cast<std::size_t>(width));
  const std::size_t a = v.find_first_not_of(' ');
  return a == std::string::npos ? "" : v.substr(a, v.find_last_not_of(' ') - a + 1);
}

// Makes `name` beside the firm folder below `top` the current firm folder
// (every table closed, to be opened again by the caller); its path.
inline std::string EnterFirmFolder(Environment* env, EngineSettings* s, const std::string& top,
                                   const std::string& name) {
  d4close_all(s);
  const std::string path = top + "/" + name;
  fs::create_directories(path);
  SplitPathInto((path + "/").c_str(), &env->dataDir);
  EXPECT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  return path;
}
// The exchange folder of a test beside its firm folder, named in the
// register options as both the export and the import folder.
inline std::string ExchangeFolder(const std::string& top) {
  const std::string folder = top + "/wymiana";
  fs::create_directories(folder);
  std::snprintf(RegisterOptions.documentExportDir, sizeof RegisterOptions.documentExportDir, "%s", folder.c_str());
  std::snprintf(RegisterOptions.documentImportDir, sizeof RegisterOptions.documentImportDir, "%s", folder.c_str());
  RegisterOptions.updateStockOnSalesImport = 'N';
  RegisterOptions.updateStockOnPurchaseImport = 'N';
  return folder;
}
// How many snapshots show the text.
inline int Showing(const std::string& text) {
  int n = 0;
  for (const std::string& shot : uitest::Snapshots()) n += maintest::Shows(shot, text) ? 1 : 0;
  return n;
}
// Menu / Export of a register with choice 1 over the period; the folder
// and the question taken as offered.
inline void ExportKeys(const char* from, const char* to) {
  uitest::Key('e');
  uitest::Key('x');
  uitest::Key(kKeyEnter);  // choice 1
  uitest::Type(from);
  uitest::Key(kKeyEnter);
  uitest::Type(to);
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyEnter);  // the folder
  uitest::Key('T');        // start
  uitest::Snap();
  uitest::Key(kKeyEnter);  // the result
}
// Menu / Import of the working year from the folder offered.
inline void ImportKeys() {
  uitest::Key('e');
  uitest::Key('i');
  uitest::Key(kKeyEnter);  // the year
  uitest::Key(kKeyEnter);  // the folder
  uitest::Key('T');        // start
}

class ExchangeScreen : public salespostingtest::SalesPostingScreen {
 protected:
  void SetUp() override {
    SalesPostingScreen::SetUp();
    folder = ExchangeFolder(Top());
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
  }
  // Another firm folder beside the first one.
  void EnterFirm(const std::string& name) {
    data = EnterFirmFolder(env, s, Top(), name);
    OpenTables(registerKind_);
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
  }
  // The recipient row of a document of register 1.
  static void AddRecipient(long document, const char* name) {
    DbfTable* t = SalesRecipientsBinding.table;
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(d4field(t, "SPR"), 1);
    f4assign_long(d4field(t, "REK"), document);
    f4assign_long(d4field(t, "REC"), d4reccount(t) + 1);
    f4assign(d4field(t, "NA1"), name);
    f4assign(d4field(t, "MIA"), "Krakow");
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  std::string RecipientsFile() const { return data + "/Q5SPRO" + Yy() + ".DBF"; }
  std::string Exchange(const char* base) const { return folder + "/" + base + Yy() + ".DBF"; }
  // Rows of a table of the open firm (the recipients opened again too).
  std::vector<std::string> Table(const std::string& file, const std::string& fields) {
    std::vector<std::string> rows = Rows(file, fields);
    EXPECT_EQ(OpenSalesRecipientsTable(0, 0, 1), 0);
    return rows;
  }
  std::string folder;
};

}  // namespace exchangetest
