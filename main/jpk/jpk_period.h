// The pieces the JPK exports of the books share: the period window "DANE DO
// EKSPORTU XML", the proposed file name of a form, year, version and period,
// and the closing message with the written file's path.
#pragma once

#include <cstdint>

struct WigetDefinition;
struct WigetEvent;

// The period of the JPK date dialog, CCYYMMDD: the caller fills the default
// before AskJpkPeriod and reads the answer after it.
extern char JpkDateFrom[9];
extern char JpkDateTo[9];

// The window "DANE DO EKSPORTU XML" over JpkDateFrom and JpkDateTo: 0 when
// accepted (Enter or F2), 1 when cancelled.
int AskJpkPeriod();
// Validator of "Data do": on the validate event refuses (1) a date before
// "Data od" with "Błąd daty 'DO'."; otherwise 0.
int ValidJpkDateTo(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// The proposed file name (result ring) of form `form` ("JPK_KPiR",
// "JPK_EWP") for the year and version.  With main option 74 "T" the name
// part is made file-safe and the form "<form>_<year>_<version>_<name>.xml",
// else "<form> <year>(<version>) <name>.xml"; the name part is cut so that
// every form's names are as long.  A period other than the whole year
// (first and last day, CCYYMMDD) is named in the file name, so that files
// of different periods never share a name.
const char* JpkFileName(const char* form, int year, int version, const char* firstDay, const char* lastDay);

// The 4-character code of the taxpayer's tax office (open taxpayer data):
// the office name of its data without the first four characters; an empty
// text when it has none (result ring).
const char* JpkTaxOfficeCode();

// The tables a JPK export reads and writes (tax offices, the e-filing
// register, the taxpayer data and, with `stock`, the stock-taking values),
// opened for one run: each is closed again at the end only when the run
// opened it.  Open answers 0, or -1 after telling which table failed.
class JpkExportTables {
 public:
  explicit JpkExportTables(bool stock) : stock_(stock) {}
  ~JpkExportTables();
  JpkExportTables(const JpkExportTables&) = delete;
  JpkExportTables& operator=(const JpkExportTables&) = delete;
  int Open();

 private:
  bool stock_;
  bool offices_ = false, register_ = false, taxpayer_ = false, stockOpened_ = false;
};

// "Eksport zakończony." with the full path of the written file.
void TellJpkExportDone(const char* path);
