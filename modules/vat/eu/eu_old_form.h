// The older printed forms of the EU returns (working years before 2017):
// sheets of two 125-column pages, each a form template (page 1 on template
// lines 1-72, page 2 on lines 73-144) and a slot table shared in its
// numbering by every sheet, with blocks of row lines per kind of row.  A
// printout is a run of copies of a sheet; each copy takes, in every kind,
// the rows after those the copies before it took.  On the official form
// only the values print, with the official form's row capacities.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "env/program/environment.h"

class EuFormPages;
struct EuFilerData;
struct PrintJob;

constexpr int kEuOldWidth = 125, kEuOldHeight = 72;
// The sheets with one period box (before 2010): the line of the box's label,
// which the text print replaces by template line 145 (a quarter) or 146 (a
// month).
constexpr int kOldPeriodLabelLine = 7;

// The slots of the older sheets.
enum EuOldSlot : int {
  kOldNip = 1, kOldDocument, kOldQuarter, kOldMonth, kOldYear, kOldOffice, kOldLegalPerson, kOldPerson, kOldName,
  kOldIdent, kOldCountry, kOldProvince, kOldCounty, kOldCommune, kOldStreet, kOldHouse, kOldFlat, kOldTown,
  kOldPostcode, kOldPost, kOldCopy, kOldCopies, kOldCopiesA, kOldCopiesB, kOldCopiesC, kOldFirstName,
  kOldSurname, kOldPhone, kOldDate, kOldPurposeReturn, kOldPurposeCorrection, kOldGoodsTotal,
  kOldServicesTotal, kOldPeriodWord, kOldPage, kOldNip2,
  kOldSlotCount = kOldNip2,
};

// A block of row lines: the page (1, 2), the kind of its rows, its first
// line and its rows in the text print and on the official form.
struct EuOldBlock {
  int page;
  char kind;
  int line, rows;
  int formLine, formRows;
};
struct EuOldSheet {
  ResourceIdFunc templ, slots;
  int step;  // lines a row takes
  std::vector<EuOldBlock> blocks;
  // The rows of a kind one copy holds.
  int Capacity(char kind, bool onForm) const;
};

// One printed row: its lines, each a list of texts at 1-based columns.
struct EuOldCell {
  int col;
  std::string text;
};
using EuOldRow = std::vector<std::vector<EuOldCell>>;
using EuOldRows = std::map<char, std::vector<EuOldRow>>;

// Copies firstCopy..lastCopy of the sheet composed into the job's page file,
// the rows of each kind taken from `start` (the first row's index) on; the
// heading routine puts a copy's page values.  The number of pages, or -1.
int ComposeEuOldCopies(PrintJob* job, const EuOldSheet& sheet, bool onForm, const EuOldRows& rows,
                       std::map<char, int> start, int firstCopy, int lastCopy,
                       const std::function<void(EuFormPages& page, int pageNumber, int copy)>& heading);

// The heading values shared by the older forms: the NIP, the period (in
// the quarter or the month box; with `periodWord` the label of a single
// period box's label replaced by the quarter's or the month's), the year, the taxpayer
// kind, the name (a natural person's surname, first name and date of birth;
// otherwise NA1 and NA2, and with `regOnName` REG on the third line), the
// identification number, the address block and the tax office.
void EuOldHeading(EuFormPages& page, int period, bool quarterly, bool periodWord, bool regOnName);
// The NIP at the head of a second page.
void EuOldSecondPage(EuFormPages& page);
// The filer's data in the signature boxes.
void EuOldFiler(EuFormPages& page, const EuFilerData& filer);
// The page-file title "<name> za <period> kwartał|miesiąc roku <year>".
std::string EuOldTitle(const char* name, int period, bool quarterly);
// A whole-złoty amount 9 wide, blank when 0.
std::string EuOldAmount(double amount);
// A count of copies: `rows` divided by `perCopy`, rounded up (0 when none).
int EuOldCopies(int rows, int perCopy);
