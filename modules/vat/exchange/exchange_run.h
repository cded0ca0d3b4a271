// What the exports and imports of the purchase and sales registers share:
// the folder prompt with its default, the listing window, the reading of
// an exchange set (documents, and their positions following one another
// in the order of the documents) into a plan checked whole before anything
// is written, and the question before a document already in the register.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct DbfField;
struct DbfTable;

// The folder typed in the folder prompt (the option's folder, or
// `fallback` when it is empty, offered): true with it in *folder.
bool AskExchangeFolder(const char* option, const char* fallback, std::string* folder);
// "Czy rozpocząć operację?": true for yes.
bool ConfirmExchangeStart();

// A field's text without trailing blanks.
std::string ExchangeText(DbfField* field);
// 1 when the field holds a blank date or one that converts to a day.
bool ExchangeDateValid(DbfField* field, bool mayBeBlank);

// The window listing the documents of a run.
class ExchangeListing {
 public:
  explicit ExchangeListing(const char* title);
  ~ExchangeListing();
  ExchangeListing(const ExchangeListing&) = delete;
  ExchangeListing& operator=(const ExchangeListing&) = delete;
  // A document's line: running count (width 5), kind code, date, the name
  // cut to 30 characters, the number.
  void Document(const std::string& kind, DbfField* date, DbfField* name, const std::string& number);
  // The closing lines: a line of '-', the count after `countText`, the
  // result message and the prompt of a key, waited for.
  void End(const char* countText, long count, const char* result);
  long count() const { return count_; }

 private:
  void Line(const std::string& text);
  int window_ = -1, previous_ = -1;
  long count_ = 0;
  std::vector<std::string> lines_;
};

// The export into the folder: `write` fills the staging folder it is given
// under the lock of `table` (the count of documents written, -1 on a
// failure), the new files then replace the folder's old ones; no document
// gives " Brak pozycji !" and leaves the folder as it was.
void WriteExchangeExport(const std::string& folder, DbfTable* table, const char* title,
                         const std::function<long(const std::string&, ExchangeListing*)>& write);

// One document of an exchange set and what the import does with it.
struct ExchangeDocument {
  int32_t record = 0;      // its row in the documents file
  int32_t firstItem = 0;   // the row of its first position
  int items = 0;           // its positions, following one another
  long oldRec = 0;         // the REC it had where it came from
  int32_t recipient = 0;   // its recipient row, 0 none
  bool take = true;        // appended by the import
  int kind = 0;            // the kind it is stored with
};

// Checks of one row: an empty text when it is right, else the reason.
using ExchangeRowCheck = std::function<std::string(DbfTable*)>;

// Reads the whole set: every document (checked by `document`) must have a
// REC of its own above 0 and at least one position, its positions (checked
// by `position`) following with REK = that REC, and no position may be
// left over.  0 with the plan, or -1 with the reason.
int PlanExchangeSet(DbfTable* docs, DbfTable* items, const ExchangeRowCheck& document,
                    const ExchangeRowCheck& position, std::vector<ExchangeDocument>* plan, std::string* why);

// The keys "number|NIP" of every document of a register table, the number
// given by `number` for the current row.
std::set<std::string> ExchangeRegisterKeys(DbfTable* table, const std::function<std::string(DbfTable*)>& number,
                                           const char* nipField);
std::string ExchangeKey(const std::string& number, DbfField* nip);
// The question before importing a document already in the register: true
// to import it.
bool AskImportDuplicate(const std::string& number, DbfField* nip);

// The failure of an import: "Import zakończony błędnie." and the reason.
void ImportFailed(const std::string& why);
