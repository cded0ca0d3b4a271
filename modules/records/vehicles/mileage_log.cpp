// The mileage log (see mileage_log.h).
#include "modules/records/vehicles/mileage_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/vehicles/trips_register.h"
#include "modules/records/vehicles/vehicle_lists.h"

namespace {

constexpr unsigned kMsgSetCarFilter = 254;  // "Ustaw filtr na samochód."
constexpr unsigned kMsgNoPositions = 50007;  // " Brak pozycji !"
// The template's 18 rows are 13 of header, 2 of an entry and 3 of footer; the part constants below
// and the page count in PrintMileageLog depend on this split.
constexpr int kWidth = 130, kRows = 18;
// The page template's parts: the header, the two lines of an entry, the
// footer.
constexpr int kHeaderEnd = 13, kEntryLine = 13, kFooterFirst = 15;

DbfField* T(const char* name) { return BoundField(&VehicleTripsBinding, name); }
DbfField* V(const char* name) { return BoundField(&VehiclesBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }
// The field's bytes at full width with the padding kept, so that dates compare as CCYYMMDD strings
// and RE1 can be cut at fixed offsets; an unbound field gives an empty string.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trimmed(DbfField* f) { return Trim(Stored(f)); }

// A blank date prints as nothing rather than as a picture filled with blanks.
std::string Full(const std::string& date) {
  return Trim(date).empty() ? std::string() : std::string(DateFmtQStr(date.c_str(), "DD-MM-CCYY"));
}
std::string Short(const std::string& date) {
  return Trim(date).empty() ? std::string() : std::string(DateFmtQStr(date.c_str(), "DD-MM/YY"));
}
std::string Number(double value, int width, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// The words of a text over lines of `width` characters.
std::vector<std::string> Wrapped(const std::string& text, int width) {
  // The result has exactly two lines, so callers may index 0 and 1 unchecked; words that don't fit
  // in the second line are dropped.
  std::vector<std::string> lines(2);
  std::string rest = Trim(text);
  for (std::string& line : lines) {
    if (static_cast<int>(rest.size()) <= width) {
      line = rest;
      rest.clear();
      break;
    }
    // The search includes position `width` itself, so a line can be filled completely: with width
    // 24 and spaces at 10 and 24 the cut is at 24. A word longer than the line has no space to cut
    // at and is split at the width.
    std::size_t cut = rest.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
    line = rest.substr(0, cut);
    rest = Trim(rest.substr(cut));
  }
  return lines;
}

// The template's lines and the page being filled.
class LogBuilder {
 public:
  // The filter is kept by reference and must outlive the builder. The template is one block of 18
  // x 130 characters without line ends, cut here into rows; zero bytes become spaces so that each
  // row is printable text.
  LogBuilder(const TripsFilter& filter, bool company) : f_(filter), company_(company) {
    std::vector<char> raw(static_cast<std::size_t>(kRows * kWidth) + 1, 0);
    EnvLoadBinResource(raw.data(), kRows * kWidth, company ? CompanyMileageLogPage : PrivateMileageLogPage);
    for (int row = 0; row < kRows; ++row) {
      std::string line(raw.data() + row * kWidth, static_cast<std::size_t>(kWidth));
      for (char& c : line)
        if (c == 0) c = ' ';
      template_.push_back(line);
    }
  }

  // Opens a page, so it must run before the first Entry or Footer: these write to the last page.
  // The car's data come from the cars table's current record, which the caller has to set first.
  void Header() {
    pages_.emplace_back();
    for (int row = 0; row < kHeaderEnd; ++row) Line(row);
    Put(0, 16, Trimmed(P("NA1")));
    Put(1, 16, Trimmed(P("NA2")));
    Put(2, 16, JoinNameAddress(P("KOD"), P("POC"), P("MIA"), P("ULI"), P("NRD"), P("NRM")));
    const std::string re1 = Stored(V("RE1"));
    if (company_) {
      Put(4, 79, Trimmed(V("NUM")));
      if (f_.fromOn) {
        Put(5, 50, "od:");
        Put(5, 54, Full(f_.from));
      }
      if (f_.toOn) {
        Put(5, 65, "do:");
        Put(5, 69, Full(f_.to));
      }
      // RE1 of the car holds two dates side by side: characters 0 to 7 the first, 8 to 15 the last
      // day of the log.
      Put(7, 43, Full(re1.substr(0, 8)));
      Put(7, 75, Number(f4double(V("RE2")), 8, 0));
      // The size test guards substr, which throws when the start lies beyond the end of the
      // string.
      const std::string last = re1.size() > 8 ? re1.substr(8, 8) : std::string();
      // Without a last day the template's own label has to go too, hence the blanked 45 columns.
      if (Trim(last).empty()) Blank(8, 0, 45);
      else Put(8, 43, Full(last));
    } else if (f_.carOn) {
      Put(5, 16, Trimmed(V("KIE")));
      Put(5, 111, Trimmed(V("NUM")));
      std::string address;
      for (const char* name : {"KOP", "MIA", "ULI"}) {
        const std::string part = Trimmed(V(name));
        // Empty parts are passed over so that the address gets no double spaces.
        if (part.empty()) continue;
        if (!address.empty()) address += ' ';
        address += part;
      }
      Put(6, 16, address);
      Put(6, 111, Trimmed(V("POJ")));
    }
    if (!company_) {
      if (f_.fromOn) Put(8, 12, Short(f_.from));
      if (f_.toOn) Put(8, 29, Short(f_.to));
    }
    char page[4];
    std::snprintf(page, sizeof page, "%02d", pageNumber_++);
    Put(8, 127, page);
  }

  // Prints the current trip record on two appended lines and adds it to the totals.
  void Entry(int number) {
    const int first = Line(kEntryLine), second = Line(kEntryLine + 1);
    char n[8];
    std::snprintf(n, sizeof n, "%4d", number);
    const double kilometres = f4double(T("ILO"));
    if (company_) {
      PutAt(first, 3, n);
      PutAt(first, 8, Short(Stored(T("DAT"))));
      PutAt(first, 18, Trimmed(T("TRA")));
      PutAt(second, 18, Trimmed(T("CEL")));
      PutAt(first, 59, Trimmed(T("RE1")));
      PutAt(first, 95, Number(kilometres, 5, 0));
    } else {
      PutAt(first, 4, n);
      PutAt(first, 9, Short(Stored(T("DAT"))));
      // Wrapped to 24 characters, the route ends at column 41 and the purpose, from 43, at column
      // 66, clear of the kilometres at 69.
      const std::vector<std::string> route = Wrapped(Stored(T("TRA")), 24), purpose = Wrapped(Stored(T("CEL")), 24);
      PutAt(first, 18, route[0]);
      PutAt(second, 18, route[1]);
      PutAt(first, 43, purpose[0]);
      PutAt(second, 43, purpose[1]);
      PutAt(first, 69, Number(kilometres, 5, 0));
      PutAt(first, 75, Number(f4double(T("CEK")), 11, 4));
      PutAt(first, 87, Number(f4double(T("WAR")), 11, 2));
    }
    // Header leaves these sums alone, so they run over all the pages and the footer on the last
    // page gives the total of the whole log.
    kilometres_ += kilometres;
    value_ += f4double(T("WAR"));
  }

  // Closes the last page. The closing odometer of a company car is the reading at the start plus
  // the printed kilometres: 12000 at the start and 450 km of trips give 12450.
  void Footer(double odometerAtStart) {
    const int rule = Line(kFooterFirst), totals = Line(kFooterFirst + 1), last = Line(kFooterFirst + 2);
    (void)rule;
    if (company_) {
      PutAt(totals, 94, Number(kilometres_, 5, 0));
      const std::string re1 = Stored(V("RE1"));
      const std::string logEnd = re1.size() > 8 ? re1.substr(8, 8) : std::string();
      const std::string odometer = Number(odometerAtStart + kilometres_, 9, 0);
      // True when the filter ends before the log does, or the log has no last day. With a filter
      // to 20240331 and a log to 20241231 the reading is not the closing one, so the template's
      // label is replaced by one naming the filter's date.
      const bool earlier = f_.toOn && (Trim(logEnd).empty() || std::string(f_.to, 8) < logEnd);
      if (earlier) {
        BlankAt(last, 0, kWidth);
        PutAt(last, 3, "Stan licznika na dzień"_cp);
        PutAt(last, 26, Full(f_.to));
        PutAt(last, 36, ":");
        PutAt(last, 37, odometer);
      } else {
        PutAt(last, 61, odometer);
      }
    } else {
      PutAt(totals, 68, Number(kilometres_, 5, 0));
      PutAt(totals, 86, Number(value_, 12, 2));
    }
  }

  std::vector<MileageLogPage> Pages() { return pages_; }

 private:
  // A template line appended to the page; its index.
  int Line(int templateRow) {
    // Both lists grow together, so one index serves the label line and its value line; PutAt
    // relies on it.
    MileageLogPage& p = pages_.back();
    p.lines.push_back(template_[static_cast<std::size_t>(templateRow)]);
    p.values.emplace_back(static_cast<std::size_t>(kWidth), ' ');
    return static_cast<int>(p.lines.size()) - 1;
  }
  void PutAt(int line, int col, const std::string& text) {
    MileageLogPage& p = pages_.back();
    if (line < 0 || line >= static_cast<int>(p.lines.size()) || col >= kWidth) return;
    // Text past the right edge is cut, which keeps lines at 130 characters; PrintMileageLog joins
    // them into one block by that width.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(kWidth - col));
    p.lines[static_cast<std::size_t>(line)].replace(static_cast<std::size_t>(col), n, text, 0, n);
    p.values[static_cast<std::size_t>(line)].replace(static_cast<std::size_t>(col), n, text, 0, n);
  }
  // Clears the printed line only, not the values. The range must stay inside the line: a start
  // past its end makes replace throw, and a count past its end would lengthen it.
  void BlankAt(int line, int col, int count) {
    MileageLogPage& p = pages_.back();
    if (line < 0 || line >= static_cast<int>(p.lines.size())) return;
    p.lines[static_cast<std::size_t>(line)].replace(static_cast<std::size_t>(col), static_cast<std::size_t>(count),
                                                    static_cast<std::size_t>(count), ' ');
  }
  // Header rows are the page's first lines.
  void Put(int row, int col, const std::string& text) { PutAt(row, col, text); }
  void Blank(int row, int col, int count) { BlankAt(row, col, count); }

  const TripsFilter& f_;
  bool company_;
  std::vector<std::string> template_;
  std::vector<MileageLogPage> pages_;
  int pageNumber_ = 1;
  double kilometres_ = 0, value_ = 0;
};

// A blank date is excluded explicitly, as spaces sort before digits and it would count as earlier
// than the filter's start.
bool TripOfCarBefore(const TripsFilter& f) {
  const std::string date = Stored(T("DAT"));
  return f4long(T("KOD")) == f.car && !Trim(date).empty() && date < std::string(f.from, 8);
}

}  // namespace

// The filter should have `accepted` set, since TripPasses otherwise lets through the trips of
// other cars. The trips table returns to its record, while the cars table stays on the filter's
// car.
std::vector<MileageLogPage> BuildMileageLog(const TripsFilter& filter, int entriesPerPage) {
  DbfTable* trips = VehicleTripsBinding.table;
  DbfTable* cars = VehiclesBinding.table;
  if (!trips || !cars || !filter.carOn || filter.car < 1 || filter.car > d4reccount(cars)) return {};
  const int32_t saved = d4recno(trips);
  double before = 0;
  // The car's kilometres before the filter's first day move the odometer forward from RE2; without
  // a first day nothing is carried over.
  if (filter.fromOn)
    for (int rc = d4top(trips); rc == 0 && !d4eof(trips); rc = d4skip(trips, 1))
      if (!d4deleted(trips) && TripOfCarBefore(filter)) before += f4double(T("ILO"));
  // The car must be current before the layout is chosen and before Header and Footer read its
  // fields.
  d4go(cars, filter.car);
  const bool company = IsCompanyCar(f4char(V("TYP")));
  LogBuilder log(filter, company);
  int number = 0, onPage = 0;
  for (int rc = d4top(trips); rc == 0 && !d4eof(trips); rc = d4skip(trips, 1)) {
    if (d4deleted(trips) || TripPasses(filter) != 45) continue;
    // A page opens only when a trip is waiting for it, so none is left without entries: at 20 per
    // page, trip 21 opens page 2.
    if (number == 0 || (entriesPerPage > 0 && onPage == entriesPerPage)) {
      log.Header();
      onPage = 0;
    }
    log.Entry(++number);
    ++onPage;
  }
  std::vector<MileageLogPage> pages;
  if (number > 0) {
    // Example: RE2 of 12000 and 300.5 km of earlier trips start the footer from 12300.
    log.Footer(std::floor(f4double(V("RE2")) + before));
    pages = log.Pages();
  }
  if (saved >= 1 && saved <= d4reccount(trips)) d4go(trips, saved);
  return pages;
}

int PrintMileageLog(const TripsFilter& filter) {
  if (!filter.carOn) {
    Uwaga(MSGID(kMsgSetCarFilter));
    return 0;
  }
  // One entry's two rows are already among the template's 18, so they are given back: 66 printer
  // rows make (66 - 18 + 2) / 2 = 25 entries, and 13 + 50 + 3 rows fill the page exactly. A
  // printer of 18 rows or fewer gets one long page.
  const int perPage = Printer.rows > kRows ? std::max(1, (Printer.rows - kRows + 2) / 2) : 0;
  const std::vector<MileageLogPage> pages = BuildMileageLog(filter, perPage);
  if (pages.empty()) {
    Uwaga(MSGID(kMsgNoPositions));
    return 0;
  }
  if (init_prn(VehicleTripsBinding.table, "EWP", "Ewidencja przebiegu", kWidth, 2312) == 0) {
    // The job has one height, that of the longest page; shorter pages are filled up with blank
    // rows below.
    int height = 0;
    for (const MileageLogPage& p : pages) height = std::max(height, static_cast<int>(p.lines.size()));
    PrintJob job{};
    std::snprintf(job.title, sizeof job.title, "%s", "Ewidencja przebiegu");
    job.pageWidth = kWidth;
    job.pageHeight = static_cast<int16_t>(height);
    if (open_tmp_edit_file(&job) == 0) {
      int number = 0;
      bool written = true;
      for (const MileageLogPage& p : pages) {
        // Two blocks of the same size without line ends: the whole page, and the values alone at
        // the same positions.
        std::string text, bold;
        for (int row = 0; row < height; ++row) {
          const bool have = row < static_cast<int>(p.lines.size());
          text += have ? p.lines[static_cast<std::size_t>(row)] : std::string(kWidth, ' ');
          bold += have ? p.values[static_cast<std::size_t>(row)] : std::string(kWidth, ' ');
        }
        // One page that can't be written cancels the preview, but the temporary file is still
        // closed below.
        if (write_page_edit_file(&job, ++number, text.data(), bold.data(), kWidth, height, 0, -1) != 0) written = false;
      }
      if (written) edytuj_i_drukuj(&job, number, "Ewidencja przebiegu", -1, 0);
      close_tmp_edit_file(nullptr, 0);
    }
  }
  deinit_prn();
  return 0;
}
