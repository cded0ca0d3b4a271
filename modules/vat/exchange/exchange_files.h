// The exchange files of the VAT registers in a folder the user names: the
// check of an outside file against a register's layout (done on its bytes,
// before the engine opens it), its read-only opening, and the staging of an
// export, whose new files replace the folder's old ones only when all of
// them are complete.
#pragma once
#include <string>

struct DbfTable;

// The native path of the exchange file `name` ("Q5SPEX  .DBF": the blanks
// take the year's last two digits) in the folder.
std::string ExchangeFilePath(const std::string& folder, const char* name, int year);

// Checks the file's header against the layout of the open table `layout`:
// the same fields in the same order with the same type, width and
// decimals, a record length that fits them, and as many records in the
// file as its header counts.  0, or -1 with the reason in *why (program
// code page).  Nothing is written.
int CheckExchangeLayout(const std::string& path, DbfTable* layout, std::string* why);

// The checked file opened for reading only, without its index; null when
// it cannot be opened.
DbfTable* OpenExchangeForReading(const std::string& path);

// A fresh folder inside the export folder where the new files are made;
// Commit moves them over the same-named files of the export folder, and
// whatever was not moved is removed with the staging folder.
class ExportStage {
 public:
  explicit ExportStage(const std::string& folder);
  ~ExportStage();
  ExportStage(const ExportStage&) = delete;
  ExportStage& operator=(const ExportStage&) = delete;
  bool ok() const { return !stage_.empty(); }
  // The staging folder (native path).
  const std::string& path() const { return stage_; }
  // True when every file was moved.
  bool Commit();

 private:
  std::string folder_, stage_;
};
