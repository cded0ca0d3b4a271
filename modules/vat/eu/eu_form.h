// The printed forms of the EU returns: pages composed line by line from a
// form template (a text resource whose lines are the form's lines), with the
// values laid over them by the form's slot table or at given columns, the
// pages written into the page file, previewed, printed and kept as a stored
// printout.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/decl/form_page.h"
#include "env/print/page_file.h"
#include "env/program/environment.h"

struct EuFilerData;

class EuFormPages {
 public:
  // The template's lines and, when given, the slot table of `slotCount`
  // positions (two bytes a slot: row from 1, column from 0).
  EuFormPages(PrintJob* job, ResourceIdFunc templ, ResourceIdFunc slots, int slotCount, int width, int height);

  // The template and the slot table were found.
  bool Ready() const { return !lines_.empty() && (slotCount_ == 0 || !slots_.empty()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Template line n (from 1) over the whole page line `line` (from 1).
  void Copy(int templateLine, int line);
  // Template lines first..last from `line` on.
  void CopyRun(int first, int last, int line);
  // A value at a line (from 1) and a column (from 1).
  void Put(int line, int col, const std::string& text);
  // A value at its slot, `rowOffset` lines below the slot's line.
  void Slot(int slot, const std::string& text, int rowOffset = 0);
  // The page number (3 digits) at its slot, the page written and both layers
  // blanked.
  void End(int pageSlot);
  // The number the page being composed will have.
  int Number() const { return number_; }
  int Written() const { return number_ - 1; }
  bool Failed() const { return failed_; }

 private:
  PrintJob* job_;
  int width_, height_, slotCount_;
  std::vector<std::string> lines_;
  std::vector<unsigned char> slots_;
  decl::Form page_;
  int number_ = 1;
  bool failed_ = false;
};

// One composed printout: the print job (report name, title, width), the page
// file with its title and "Data opracowania - <today>", the composition
// (which answers the number of pages, or -1), the preview of pages
// first..last (last cut to the pages composed), and the page file kept
// under the key when the composition succeeded and `store` is set.  0, or
// -1 when nothing was composed.
int RunEuPagePrint(const char* report, const char* title, int width, int height, const PrintoutKey& key, int first,
                   int last, const std::function<int(PrintJob*)>& compose, bool store = true);

// The heading's taxpayer and period: the NIP's digits at slot 1, the
// reference of the sent export (`registerKind`, the period, `correction` as
// its version) at slot 2, the period at 4, the year at 5 and the tax office
// at 6.
void PutEuHeading(EuFormPages& page, int registerKind, int period, int correction);
// The taxpayer's name: a natural person's surname and first name at
// `nameSlot` and the birth date at `dateSlot`; else the name's two lines at
// `nameSlot` and, when `withRegister`, the register at `dateSlot`.
void PutEuTaxpayerName(EuFormPages& page, int nameSlot, int dateSlot, bool withRegister);
// The form's last page closed from `line` on: template line 53 up to line
// 53, the filer's part (template lines 54 to 63), the filer's first name,
// surname, phone and date at four slots from `firstFilerSlot` on, the page
// ended.  The pages written, or -1.
int EndEuForm(EuFormPages& page, int line, const EuFilerData& filer, int firstFilerSlot, int pageSlot);
// The options dialog of the form `name` (the pages from 1 to `maxPages`,
// the zero amounts), then its pages composed, previewed and kept under the
// key.
void PrintEuForm(const char* name, int width, int height, int maxPages, const PrintoutKey& key,
                 const std::function<int(PrintJob*)>& compose);

// The flags of the EU returns' prints in the declaration options: the zero
// amounts, and the print-on-form choices of the older forms.
enum : int {
  kEuZerosKey = 101,
  kEuVatUeFormKey = 37,
  kEuVatUeAttachmentFormKey = 38,
  kEuVatUekFormKey = 39,
  kEuVat27FormKey = 42,
};
// The report flags of these prints (init_prn).
constexpr int kEuPrintFlags = 2304;
