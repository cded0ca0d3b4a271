// The printed VAT-8 and VAT-9M: one page, the edition's full form or the
// values alone on a pre-printed blank, kept as the month's stored printout;
// the ORD-ZU attachment of a correction; the reprint of both.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/vat8/vat8_forms.h"

namespace {

using namespace vat7f;

constexpr int kRows = 63, kFullWidth = 129, kBlankWidth = 79;
constexpr unsigned kWholeZloty = 544;     // width 10, no separators, blank when 0
constexpr int kPrintOptions = 2304;
constexpr int kPreprinted = 4;
// The declaration options of these returns: the pre-printed form and the
// shifts of the page.
constexpr int kFormFlag = 41, kShiftX = 64, kShiftY = 68;
// Stored printouts: the form's class, and the ORD-ZU attachment's.
constexpr int kFormClass = 1, kOrdZuClass = 8;
inline constexpr int (*BlankPage)() = TaxResource<4>;

VatReturnRecord* Rec() { return &TaxVatReturns; }
int Year() { return EnvCurrent()->workingYear; }
DbfField* Field(int16_t f) { return Vat7Field(Rec(), f); }
char Mark(int16_t f) { return Vat7Mark(Rec(), f); }
int Month() { return f4int(Field(MIE)); }

// The size is checked before loading, because a shorter resource could not fill the buffer. A
// missing id or resource gives false in the same way.
bool Loaded(ResourceIdFunc id, void* buffer, int size) {
  unsigned have = 0;
  if (!id || !FindResourceData(kMsgClassActive, id(), &have) || have < static_cast<unsigned>(size)) return false;
  EnvLoadBinResource(buffer, size, id);
  return true;
}

// Slot 0 means the edition has no such place, so callers can pass any slot without a test. The
// text lands in the page DeklCtx points at, which is set only while FillVat8PrintPage runs.
void Put(int16_t slot, const std::string& text) {
  if (slot > 0 && !text.empty()) copy_dekl_maxstring(slot, 0, text.c_str());
}
void PutField(int16_t slot, int16_t field) {
  if (slot > 0) Put(slot, Vat7Text(Rec(), field));
}
// The date field is eight characters without an end mark, so its length is given explicitly. A
// blank date becomes an empty string, which Put skips.
std::string DayFirst(DbfField* date) {
  if (!date || std::string(f4ptr(date), 8).find_first_not_of(' ') == std::string::npos) return {};
  return FullDateQStr(f4ptr(date));
}

// The array is static so that the returned pointer outlives the call. It is refilled each time,
// because the field pointers belong to the table open at that moment.
DbfField* const* Reasons() {
  static DbfField* lines[5];
  for (int i = 0; i < 5; ++i) lines[i] = Field(static_cast<int16_t>(I(3) + i));
  return lines;
}
// Both marks are needed: a correction, and T for the attachment. A first filing has none, even if
// A03 is set.
bool WithOrdZu() { return Mark(A(1)) == '2' && Mark(A(3)) == 'T'; }

int PrintReturn(const Vat8Family& f, int month) {
  DeclarationOptionsRecord& o = DeclarationOptions;
  // Only the first of six entries is set, as these returns have one page; the rest stay null.
  int* x[6] = {&o.number[kShiftX]};
  int* y[6] = {&o.number[kShiftY]};
  int rc = 0;
  if (DeclPrintOptions(f.name, nullptr, nullptr, nullptr, nullptr, nullptr, &o.flag[kFormFlag], nullptr, nullptr,
                       nullptr, x, y, 1, &o.flag[kDeclPrintZeros])) {
    // The user's choice is handed to the environment before the page is filled below.
    EnvCurrent()->printZeroAmounts = static_cast<uint8_t>(o.flag[kDeclPrintZeros]);
    const bool preprinted = o.flag[kFormFlag] == 'T';
    const int width = preprinted ? kBlankWidth : kFullWidth;
    if (init_prn(TaxpayerBinding.table, f.reportName, f.name, kFullWidth,
                 kPrintOptions | (preprinted ? kPreprinted : 0)) == 0) {
      // Two layers of the same size, 129 x 63 = 8127 bytes on the full form or 79 x 63 = 4977 on
      // the blank: the fixed text and the values over it.
      std::vector<char> text(static_cast<std::size_t>(width * kRows)), values(text.size());
      const int kind = f.kind;
      // The vertical shift goes in as rows and the horizontal one as columns, so Y comes before X
      // here, the reverse of the options call.
      if (FillVat8PrintPage(kind, preprinted ? 1 : 0, o.number[kShiftY], o.number[kShiftX], text.data(),
                            values.data()) == 0) {
        PrintJob job{};
        std::snprintf(job.title, sizeof job.title, "%s", f.name);
        job.pageWidth = static_cast<int16_t>(width);
        job.pageHeight = kRows;
        job.declarationFlag = 1;
        if (open_tmp_edit_file(&job) == 0) {
          if (write_page_edit_file(&job, 1, text.data(), values.data(), width, kRows, 0, -1) == 0) {
            const Vat8Edition* e = Vat8EditionFor(f, Year(), month);
            // The variant of the month's edition stands in the job's name, for example "VAT-8
            // (10)" for January 2020.
            rc = edytuj_i_drukuj(&job, 1, PrintfQStr("%s (%i)", f.name, e ? e->variant : 0), -1, 0);
          }
          // ReprintArchive builds the same key from class, form number, month and year. Change one
          // and the other must follow, or stored printouts are no longer found.
          PrintoutKey key{kFormClass, static_cast<uint8_t>(f.formNumber), 0, month, Year()};
          close_tmp_edit_file(rc == 0 ? &key : nullptr, rc == 0 ? 0 : 1);
        }
      }
    }
    deinit_prn();
  }
  if (WithOrdZu()) PrintOrdZuForm(Reasons(), f.ordZuNumber, month, 0, 3);
  return rc;
}

int ReprintArchive(const Vat8Family& f, int month) {
  PrintoutKey key{kFormClass, static_cast<uint8_t>(f.formNumber), 0, month, Year()};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, f.reportName, f.name, kPrintOptions);
  if (WithOrdZu()) {
    // The attachment is stored under its own class and the family's ORD-ZU number, 14 or 15, so it
    // can't clash with the return of the same month.
    PrintoutKey ordZu{kOrdZuClass, static_cast<uint8_t>(f.ordZuNumber), 0, month, Year()};
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", kPrintOptions);
  }
  return 0;
}

}  // namespace

int FillVat8PrintPage(int kind, int preprinted, int shiftRows, int shiftColumns, char* text, char* values) {
  const Vat8Family& f = Vat8FamilyOf(kind);
  const int month = Month();
  const Vat8Edition* e = Vat8EditionFor(f, Year(), month);
  if (!e || !text || !values) return -1;
  const int width = preprinted ? kBlankWidth : kFullWidth;
  const int bytes = width * kRows;
  // Two bytes for each position, row then column: the 40 positions of VAT-8 make 80 bytes.
  std::vector<unsigned char> slots(static_cast<std::size_t>(2 * f.slotCount));
  if (!Loaded(preprinted ? BlankPage : e->pageTemplate, text, bytes) ||
      !Loaded(preprinted ? e->blankSlots : e->fullSlots, slots.data(), static_cast<int>(slots.size())))
    return -1;
  // The shift of the pre-printed blank moves every slot.
  if (preprinted)
    for (std::size_t i = 0; i + 1 < slots.size(); i += 2) {
      // A pair of zeros marks an unused slot. Shifting it would give it a real place on the page.
      if (slots[i] == 0 && slots[i + 1] == 0) continue;
      // Rows count from 1 and columns from 0, and both are held inside the page: row 60 shifted by
      // 5 becomes 63, not 65, and column 2 shifted by -4 becomes 0.
      slots[i] = static_cast<unsigned char>(std::max(1, std::min(kRows, slots[i] + shiftRows)));
      slots[i + 1] = static_cast<unsigned char>(std::max(0, std::min(width - 1, slots[i + 1] + shiftColumns)));
    }
  std::memset(values, ' ', static_cast<std::size_t>(bytes));
  // Points the copy calls at the caller's buffer and at the local slot table, so every value must
  // be placed before the reset at the end.
  DeklCtx = DeklPage{values, slots.data(), static_cast<uint32_t>(width), kRows, 0, static_cast<uint32_t>(slots.size())};

  // Slots 1 to 6, 9 and the amounts are the same in every edition and are written as numbers; the
  // ones that move come from this record.
  const Vat8PrintSlots& s = e->slots;
  const bool correction = Mark(A(1)) == '2';
  PutField(1, D(1));
  Put(2, SentExportReference(f.registerKind, Year(), month, correction ? 1 : 0, 0));
  Put(4, PrintfQStr("%02i", month));
  Put(5, PrintfQStr("%04i", Year()));
  PutField(6, H(1));
  Put(correction ? s.correction : s.filing, "X");
  // Any other mark leaves both boxes empty.
  if (Mark(A(2)) == '2') Put(s.person, "X");
  else if (Mark(A(2)) == '1') Put(s.firm, "X");
  PutField(9, I(1));
  PutField(s.name2, I(2));
  PutField(s.regon, D(2));
  // O01 goes to slot 10 and the rest follow in order, so VAT-8 ends with O15 in slot 24 and VAT-9M
  // with O09 in slot 18.
  for (int i = 0; i < f.amountCount; ++i)
    copy_dekl_double(10 + i, 0, Vat7Amount(Rec(), static_cast<int16_t>(O(1) + i)), 10, kWholeZloty);
  if (Mark(A(4)) == 'T') Put(s.taxReduction, "X");
  PutField(s.firstName, F(1));
  PutField(s.surname, F(2));
  // Tested here because the splitting call used for the blank does not go through Put and its
  // check for slot 0.
  if (s.email) {
    const std::string mail = Vat7Text(Rec(), H(2));
    if (preprinted) copy_dekl_splitstring(s.email, mail.c_str(), 27, 27);
    else Put(s.email, mail);
  }
  PutField(s.phone, E(1));
  Put(s.date, DayFirst(Field(DAT)));
  // Cleared before returning, since the slot table is a local vector and its memory goes with this
  // call.
  DeklCtx = DeklPage{};
  return 0;
}

int PrintVat8Return(int month) { return PrintReturn(kVat8Family, month); }
int PrintVat9mReturn(int month) { return PrintReturn(kVat9mFamily, month); }
int ReprintVat8Archive(int month) { return ReprintArchive(kVat8Family, month); }
int ReprintVat9mArchive(int month) { return ReprintArchive(kVat9mFamily, month); }
