/*
 * Writes the PIT/O attachment for the PIT-28, PIT-36, PIT-36L and PIT-37 returns. A versioned
 * entry finds the edition by variant and return kind, and WritePitOXml hands the checks and the
 * contents as callbacks to WritePitODocument, which adds the frame and the persons. The contents
 * follow the steps of kSteps; donees, child summary and children each walk over all PIT/O rows of
 * the return. The position of the attachment table is shared state: the caller starts on the first
 * PIT/O row, and each walk must return there, because single boxes are read from the current row.
 */
#include "modules/tax/attachments/xml/pit_o_xml.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_box.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

enum : unsigned {
  kMsgExportError = 508,     // "Błąd podczas eksportu załącznika PIT/O"
  // The three messages below tell which walk failed to get back to the first row.
  kMsgSummaryBack = 545,      // "Błąd podczas eksportu załącznika PIT/O E.n. suma"
  kMsgDoneesBack = 546,       // "Błąd podczas eksportu załącznika PIT/O D.n."
  kMsgChildrenBack = 547,    // "Błąd podczas eksportu załącznika PIT/O E.n."
  kMsgTaxpayerRole = 20198,  // rola="Podatnik"
};

const char* Zo28(const char* n) { return NsPrefixZo28(n); }
// Fixes the first argument of NsPrefixZo36lx to 1, so that the function has the one-argument form
// the edition header stores.
const char* Zo36lx(const char* n) { return NsPrefixZo36lx(1, n); }
const char* Zo3x(const char* n) { return NsPrefixZo3x(n); }

// PIT-36 and PIT-37 share one family of editions. A return kind outside the four gives 0.
char KindsOf(int returnKind) {
  switch (returnKind) {
    case kPitOReturnPit28: return kPitOFor28;
    case kPitOReturnPit36L: return kPitOFor36L;
    case kPitOReturnPit36:
    case kPitOReturnPit37: return kPitOFor3x;
  }
  return 0;
}

constexpr const char* kName = "PIT/O";

}  // namespace

// Variant and family together identify a row, and no pair occurs twice, so the order of the rows
// is free. The rows of variants 28 and 29 leave out the last values, which then take the defaults
// of the struct.
const PitOXmlEdition kPitOXmlEditions[] = {
    {27, kPitOFor28,
     {505, Zo28, "zo28", "/xml/schematy/dziedzinowe/mf/2022/11/02/eD/PITO28/", "PPE/OD (%i)", "1-0E", 27, kName}, 50,
     false, true, true, 7},
    {27, kPitOFor36L,
     {498, Zo36lx, "zo36lx", "/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITO36LX/", "PPL/OD (%i)", "1-0E", 27,
      kName},
     50, false, true, true, 7},
    {27, kPitOFor3x,
     {497, Zo3x, "zo3x", "/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PITO3X/", "PIT/OD (%i)", "1-0E", 27, kName}, 50,
     false, true, true, 7},
    {29, kPitOFor28,
     {536, Zo28, "zo28", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO28/", "PPE/OD (%i)", "1-0E", 29, kName}, 0,
     true},
    {29, kPitOFor36L,
     {537, Zo36lx, "zo36lx", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO36LX/", "PPL/OD (%i)", "1-0E", 29,
      kName},
     0, true},
    {29, kPitOFor3x,
     {538, Zo3x, "zo3x", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO3X/", "PIT/OD (%i)", "1-0E", 29, kName}, 0,
     true},
    {28, kPitOFor28,
     {522, Zo28, "zo28", "/xml/schematy/dziedzinowe/mf/2023/10/27/eD/PITO28/", "PPE/OD (%i)", "1-0E", 28, kName}, 50,
     false},
    {28, kPitOFor36L,
     {523, Zo36lx, "zo36lx", "/xml/schematy/dziedzinowe/mf/2023/11/20/eD/PITO36LX/", "PPL/OD (%i)", "1-0E", 28,
      kName},
     50, false},
    {28, kPitOFor3x,
     {524, Zo3x, "zo3x", "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITO3X/", "PIT/OD (%i)", "1-0E", 28, kName}, 50,
     false},
};
const int kPitOXmlEditionCount = static_cast<int>(sizeof kPitOXmlEditions / sizeof kPitOXmlEditions[0]);

// The return kind is first reduced to its family, so PIT-36 and PIT-37 find the same row.
const PitOXmlEdition* FindPitOXmlEdition(int variant, int returnKind) {
  const char kinds = KindsOf(returnKind);
  for (const PitOXmlEdition& e : kPitOXmlEditions)
    if (e.variant == variant && e.kinds == kinds) return &e;
  return nullptr;
}

// The row of variant 29 serves for every variant, because each family uses the same prefix
// function in all its rows. A new variant with another prefix would break this. For an unknown
// return kind the name comes back without a prefix.
const char* NsPrefixPitO(int returnKind, const char* name) {
  const PitOXmlEdition* e = FindPitOXmlEdition(29, returnKind);
  return e ? e->header.prefix(name) : name;
}

// The walk starts at the current row and stops at the first row that does not match, so the
// return's PIT/O rows must stand together in the table's order. `visit` must leave the table where
// it is, or rows are skipped or repeated.
void WalkPitORows(long returnNumber, const std::function<void()>& visit, unsigned warning) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  for (; MatchAttachmentRow(kAttachmentPitO); d4skip(rows, 1)) visit();
  // The second match after the seek sets up the detail row of the first row again; the seek alone
  // concerns the attachment row. When the seek fails, the user is warned and the writing goes on.
  if (SeekDeclAttachment(kAttachmentPitO, returnNumber, 1) != 0)
    Uwaga(MSGID(warning));
  else
    MatchAttachmentRow(kAttachmentPitO);
}

const char* FindCountryCode(const char* name, const char* defaultCode) {
  return CountryCodeOfName(name, defaultCode);
}

namespace {

// The steps of "PozycjeSzczegolowe" in order: a box, or one of the parts
// built over every PIT/O row.
enum : uint8_t {
  kStepBox,
  kStepPandemic,    // a box of the pandemic donations (variant 27), numbered as it stands
  kStepDonees,
  kStepSummary,     // PIT-36 and PIT-37
  kStepChildren,    // PIT-28, PIT-36 and PIT-37
  kStepChildren36L  // PIT-36L, the groups after the last box
};

// Which return kinds a box is written for, and its own condition.
enum : uint8_t {
  kForAll,
  kForNot36L,
  kFor3x,
  kForNot28,
  kForOtherDeduction,  // all, with O13 or O14 above zero
  kForOtherRelief,     // not PIT-28, with O23 or O24 above zero
  kForOtherRelief3x,   // the same, PIT-36 and PIT-37 only
};

// The box is given in the numbering of variant 29, and PitOWriter::Box turns it into that of the
// edition; pandemic boxes are the exception. Steps that stand for a whole part use only `step`.
struct PitOStep {
  uint8_t step;
  uint8_t box;  // P_<box>
  const char* field;
  uint8_t rule;
  uint8_t forKinds;
};

// The order here is the order of the elements in the output. Boxes 48 to 51 have no step of their
// own, as the summary writes them. A field name with "Y." is read from the detail row.
const PitOStep kSteps[] = {
    {kStepBox, 11, "O01", kBoxNonZero, kForNot36L},
    {kStepBox, 12, "O02", kBoxNonZero, kFor3x},
    {kStepBox, 13, "O35", kBoxNonZero, kForNot36L},
    {kStepBox, 14, "O36", kBoxNonZero, kFor3x},
    {kStepBox, 15, "O37", kBoxNonZero, kForNot36L},
    {kStepBox, 16, "O38", kBoxNonZero, kFor3x},
    {kStepBox, 17, "O63", kBoxNonZero, kForAll},
    {kStepBox, 18, "O64", kBoxNonZero, kFor3x},
    {kStepBox, 19, "O73", kBoxNonZero, kForNot36L},
    {kStepBox, 20, "O74", kBoxNonZero, kFor3x},
    {kStepPandemic, 21, "O69", kBoxNonZero, kForAll},
    {kStepPandemic, 22, "O71", kBoxNonZero, kForAll},
    {kStepPandemic, 23, "O70", kBoxNonZero, kForAll},
    {kStepPandemic, 24, "O72", kBoxNonZero, kForAll},
    {kStepBox, 21, "O03", kBoxNonZero, kForAll},
    {kStepBox, 22, "O04", kBoxNonZero, kFor3x},
    {kStepDonees},
    {kStepBox, 23, "O05", kBoxNonZero, kForNot36L},
    {kStepBox, 24, "O06", kBoxNonZero, kFor3x},
    {kStepBox, 25, "O07", kBoxNonZero, kForNot36L},
    {kStepBox, 26, "O08", kBoxNonZero, kFor3x},
    {kStepBox, 27, "O09", kBoxNonZero, kForNot36L},
    {kStepBox, 28, "O10", kBoxNonZero, kFor3x},
    {kStepBox, 29, "O11", kBoxNonZero, kForAll},
    {kStepBox, 30, "O12", kBoxNonZero, kFor3x},
    {kStepBox, 31, "O33", kBoxNonZero, kForAll},
    {kStepBox, 32, "O34", kBoxNonZero, kFor3x},
    {kStepBox, 33, "O75", kBoxNonZero, kForNot36L},
    {kStepBox, 34, "O76", kBoxNonZero, kFor3x},
    {kStepBox, 35, "Y.O77", kBoxNonZero, kForAll},
    {kStepBox, 36, "Y.O78", kBoxNonZero, kFor3x},
    {kStepBox, 37, "Y.O79", kBoxNonZero, kForNot28},
    {kStepBox, 38, "Y.O80", kBoxNonZero, kFor3x},
    {kStepBox, 39, "H01", kBoxText, kForOtherDeduction},
    {kStepBox, 40, "O13", kBoxNonZero, kForAll},
    {kStepBox, 41, "O14", kBoxNonZero, kFor3x},
    {kStepBox, 42, "O15", kBoxNonZero, kForAll},
    {kStepBox, 43, "O16", kBoxNonZero, kFor3x},
    {kStepBox, 44, "O17", kBoxNonZero, kForNot36L},
    {kStepBox, 45, "O18", kBoxNonZero, kFor3x},
    {kStepBox, 46, "O19", kBoxNonZero, kForNot36L},
    {kStepBox, 47, "O20", kBoxNonZero, kFor3x},
    {kStepSummary},
    {kStepChildren},
    {kStepBox, 52, "O31", kBoxNonZero, kForAll},
    {kStepBox, 53, "O32", kBoxNonZero, kFor3x},
    {kStepBox, 54, "H02", kBoxText, kForOtherRelief},
    {kStepBox, 55, "O23", kBoxAlways, kForOtherRelief},
    {kStepBox, 56, "O24", kBoxNonZero, kForOtherRelief3x},
    {kStepBox, 57, "O25", kBoxAlways, kForAll},
    {kStepBox, 58, "O26", kBoxNonZero, kFor3x},
    {kStepChildren36L},
};

// The donee slots of a row: name, country, the taxpayer's and the spouse's
// amounts.
const char* const kDonees[8][4] = {
    {"I01", "G01", "O27", "O28"}, {"I02", "G02", "O29", "O30"}, {"I03", "G03", "O49", "O50"},
    {"I04", "G04", "O51", "O52"}, {"I05", "G05", "O53", "O54"}, {"I06", "G06", "O65", "O66"},
    {"I07", "G07", "O67", "O68"}, {"I08", "G08", "Y.O85", "Y.O86"},
};

// The child slots of a row: PESEL, first name, surname, birth date, the
// taxpayer's months and relief, the spouse's months and relief.
const char* const kChildren[8][8] = {
    {"D05", "E05", "F07", "DA3", "K03", "O39", "K04", "O40"},
    {"D08", "E06", "F08", "DA4", "Y.K06", "O41", "Y.K07", "O42"},
    {"D11", "E07", "F09", "DA5", "Y.K08", "O43", "Y.K09", "O44"},
    {"D14", "E08", "F10", "DA6", "Y.K10", "O45", "Y.K11", "O46"},
    {"D17", "E09", "F11", "DA7", "Y.K12", "O47", "Y.K13", "O48"},
    {"D20", "E13", "F18", "DA8", "Y.K14", "O55", "Y.K15", "O56"},
    {"D06", "E14", "Y.F19", "DA9", "Y.K16", "Y.O81", "Y.K17", "Y.O82"},
    {"D07", "E15", "Y.F20", "DA0", "Y.K18", "Y.O83", "Y.K19", "Y.O84"},
};

// An absent field counts as zero, so a row without its detail row adds nothing to sums and
// conditions.
double Amount(DbfField* f) { return f ? f4double(f) : 0; }
double Amount(const char* name) { return Amount(RowOrDetailField(name)); }
bool Positive(double value) { return std::round(value * 100) > 0; }
bool Blank(DbfField* f) { return !f || FieldIsEmpty(f); }

// The k-th (from 0) family mark of D03 or D04 of the current row.
bool FamilyMark(const char* field, int k) {
  // The field holds one character for each child slot, 'T' meaning marked: with "NT" slot 0 is
  // unmarked and slot 1 marked. Slots beyond the field's length are unmarked.
  DbfField* f = RowField(field);
  return f && k < static_cast<int>(f4len(f)) && f4ptr(f)[k] == 'T';
}

// The writing of one attachment.
struct PitOWriter {
  // Held by reference, so the edition must outlive the writer; the editions are rows of a constant
  // table. The members are filled by position in WritePitOXml, which makes their order matter.
  const PitOXmlEdition& e;
  int returnKind;
  bool withSpouse;
  long returnNumber;

  const AttachmentXmlHeader& h() const { return e.header; }
  bool Is3x() const { return e.kinds == kPitOFor3x; }
  bool Is28() const { return e.kinds == kPitOFor28; }
  bool Is36L() const { return e.kinds == kPitOFor36L; }

  // "P_<box>" with the edition's numbering.
  std::string Box(int box) const {
    // Variant 29 has a box 49 that the earlier editions lack, so their later boxes move down by
    // one; variant 27 also has four pandemic boxes after P_20, which push the rest up. Box 52 is
    // thus P_52 in variant 29, P_51 in 28 and P_55 in 27.
    if (e.shiftFrom && box >= e.shiftFrom) --box;
    if (e.pandemicDonations && box > 20) box += 4;
    return "P_" + std::to_string(box);
  }

  bool Writes(uint8_t forKinds) const {
    switch (forKinds) {
      case kForAll: return true;
      case kForNot36L: return !Is36L();
      // The spouse's columns belong to the joint returns, but an edition with spouseColumnsForAll
      // has them for every return kind.
      case kFor3x: return Is3x() || e.spouseColumnsForAll;
      case kForNot28: return !Is28();
      case kForOtherDeduction: return Positive(Amount("O13")) || Positive(Amount("O14"));
      // Either amount is enough, and the taxpayer's box then appears even at zero: with O23 = 0
      // and O24 = 100 the output has 0.00 in P_55 and 100.00 in P_56 for variant 29.
      case kForOtherRelief: return !Is28() && (Positive(Amount("O23")) || Positive(Amount("O24")));
      // Combines two rules, so it also follows spouseColumnsForAll through kFor3x.
      case kForOtherRelief3x: return Writes(kFor3x) && Writes(kForOtherRelief);
    }
    return false;
  }

  // Every PIT/O row of the return from the current (first) one, then the
  // first row again; `warning` when it cannot be found.
  // Each row is read with its own detail row (MatchAttachmentRow positions
  // it; none: the detail fields read as absent).
  void Walk(const std::function<void()>& visit, unsigned warning) const {
    WalkPitORows(returnNumber, visit, warning);
  }

  // Every row of the attachment has its detail row; a row without one is
  // warned of (its detail fields are then written as 0 and blanks).
  void CheckDetails() const {
    // The flag gathers the result over all rows, so the user sees one warning however many rows
    // lack a detail row. The attachment is written all the same.
    bool missing = false;
    Walk([&] { missing = missing || DetailField("REK") == nullptr; }, kMsgExportError);
    if (missing) Uwaga(MSGID(kMsgExportError));
  }

  void Donees() const {
    Walk(
        [&] {
          // The edition limits how many slots it knows, and the bound of 8 keeps the index inside
          // kDonees whatever that number is. Empty slots are passed on too; WritePitODoneeXml
          // leaves them out.
          for (int k = 0; k < e.doneeSlots && k < 8; ++k) {
            const auto& d = kDonees[k];
            WritePitODoneeXml(returnKind, RowOrDetailField(d[0]), RowOrDetailField(d[1]), RowOrDetailField(d[2]),
                              RowOrDetailField(d[3]));
          }
        },
        kMsgDoneesBack);
  }

  // The totals need all rows, so one walk collects them before anything is written.
  void Summary() const {
    double taxpayer = 0, spouse = 0;
    int count = 0;
    Walk(
        [&] {
          for (const auto& c : kChildren) {
            taxpayer += Amount(c[5]);
            spouse += Amount(c[7]);
            // A slot counts once even when both persons have months for the child. Slots with
            // months 12 and 0, 6 and 6, and 0 and 0 give a count of 2.
            if (Amount(c[4]) > 0 || Amount(c[6]) > 0) ++count;
          }
        },
        kMsgSummaryBack);
    // Without any relief the whole summary is left out, the number of children included.
    if (!Positive(taxpayer) && !Positive(spouse)) return;
    const std::string sum = Box(48);
    WriteAttachmentAmount(h(), 4, sum.c_str(), count, kBoxWhole);
    // The mark applies only when there is exactly one child. A17 is read from the first row, to
    // which the walk has returned; 'T' or a digit from 1 to 9 sets it, while '0' and a blank do
    // not.
    if (e.disabledChild && count == 1) {
      const char disabled = RowChar("A17");
      if (disabled == 'T' || (disabled > '0' && disabled <= '9')) WriteAttachmentText(h(), 4, "P_49", "1");
    }
    // The suffix A marks the taxpayer's total and B the spouse's, both added to the number of the
    // count box: P_48A in variants 28 and 29, P_52A in 27. O21 and O22 come from the first row and
    // are not summed over the rows.
    if (Positive(taxpayer)) {
      WriteAttachmentAmount(h(), 4, (sum + "A").c_str(), taxpayer, kBoxAlways);
      WriteAttachmentAmount(h(), 4, Box(50).c_str(), Amount("O21"), kBoxAlways);
    }
    if (Positive(spouse)) {
      WriteAttachmentAmount(h(), 4, (sum + "B").c_str(), spouse, kBoxAlways);
      WriteAttachmentAmount(h(), 4, Box(51).c_str(), Amount("O22"), kBoxAlways);
    }
  }

  // The slot index k also selects the family marks, so the order of kChildren must agree with the
  // character positions in D03 and D04. Slots without relief and mark are dropped by
  // WritePitOChildXml.
  void Children() const {
    Walk(
        [&] {
          for (int k = 0; k < 8; ++k) {
            const auto& c = kChildren[k];
            WritePitOChildXml(returnKind, withSpouse, RowOrDetailField(c[0]), RowOrDetailField(c[1]),
                              RowOrDetailField(c[2]), RowOrDetailField(c[3]), RowOrDetailField(c[4]),
                              RowOrDetailField(c[5]), RowOrDetailField(c[6]), RowOrDetailField(c[7]),
                              FamilyMark("D03", k), FamilyMark("D04", k));
          }
        },
        kMsgChildrenBack);
  }

  void Details() const {
    // The switch is the whole body of the loop: each break leaves the switch, and the loop goes on
    // with the next step.
    for (const PitOStep& s : kSteps) switch (s.step) {
        case kStepBox:
          if (Writes(s.forKinds)) {
            // The string keeps the name alive while the box description points to it.
            const std::string name = Box(s.box);
            WriteAttachmentBox(h(), 4, {name.c_str(), s.field, s.rule}, RowOrDetailField);
          }
          break;
        // Box must not be used here: it would turn 21 into 25, the number that O03 gets in the
        // same edition.
        case kStepPandemic:
          if (e.pandemicDonations)
            WriteAttachmentBox(h(), 4, {PozName(s.box), s.field, s.rule}, RowOrDetailField);
          break;
        case kStepDonees: Donees(); break;
        case kStepSummary:
          if (Is3x()) Summary();
          break;
        case kStepChildren:
          if (!Is36L()) Children();
          break;
        case kStepChildren36L:
          if (Is36L()) Children();
          break;
      }
  }
};

}  // namespace

int WritePitOXml(const PitOXmlEdition* edition, int returnKind, bool withSpouse) {
  // The return kind must belong to the edition's family, because the donee and child groups choose
  // their prefix by the return kind and not by the edition. On -1 nothing has been written.
  if (!edition || !ReturnAttachmentsBinding.table || KindsOf(returnKind) != edition->kinds) return -1;
  const PitOXmlEdition& e = *edition;
  // The return number is taken once, before the first walk moves the table, and every walk seeks
  // back with it.
  const PitOWriter writer{e, returnKind, withSpouse, CurrentReturnNumber()};
  // The callbacks refer to the local writer, which is still alive as they run within this call.
  return WritePitODocument(e.header, kIdentityPersonId, true, withSpouse, [&] { writer.CheckDetails(); },
                           [&] { writer.Details(); });
}

// The common frame of the attachment: `before` runs ahead of the first element and `details` fills
// "PozycjeSzczegolowe". The persons are read from the current row, so `before` must leave the
// table on the first row.
int WritePitODocument(const AttachmentXmlHeader& h, AttachmentIdentity identity, bool countryLookup, bool spouse,
                      const std::function<void()>& before, const std::function<void()>& details) {
  // The country codes of the donees come from the countries table, held
  // open through the whole attachment.
  const bool opened = countryLookup && CountriesBinding.table == nullptr;
  // A countries table that is already open is used as it is. If opening fails, the user is told
  // and the function ends before any output.
  if (opened && OpenCountriesTable(0) != 0) {
    Uwaga(MSGID(kMsgExportError));
    return -1;
  }
  if (before) before();
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, identity, MSGID(kMsgTaxpayerRole), RowField("D01"), RowField("E01"), RowField("F01"),
                        RowField("DA1"));
  // The spouse appears only when the return is joint and the row names one in D02.
  if (spouse && !Blank(RowField("D02")))
    WriteAttachmentPerson(h, identity, "rola=\"Małżonek\""_cp, RowField("D02"), RowField("E02"), RowField("F02"),
                          RowField("DA2"), "Podmiot2");
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  details();
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  // Only a table opened here is closed here; one opened by the caller stays open. The binding is
  // set to null because the next call tests it to decide whether to open the table.
  if (opened && CountriesBinding.table) {
    d4close(CountriesBinding.table);
    CountriesBinding.table = nullptr;
  }
  return 0;
}

// A return kind without an edition makes the lookup null, and WritePitOXml answers with -1. This
// holds for the two entries below as well.
int WritePitOXmlV27(int returnKind, bool withSpouse) {
  return WritePitOXml(FindPitOXmlEdition(27, returnKind), returnKind, withSpouse);
}
int WritePitOXmlV28(int returnKind, bool withSpouse) {
  return WritePitOXml(FindPitOXmlEdition(28, returnKind), returnKind, withSpouse);
}
int WritePitOXmlV29(int returnKind, bool withSpouse) {
  return WritePitOXml(FindPitOXmlEdition(29, returnKind), returnKind, withSpouse);
}

void WritePitODoneeXml(int returnKind, DbfField* name, DbfField* country, DbfField* taxpayerAmount,
                       DbfField* spouseAmount) {
  // Only the prefix of the edition is used here, and it is the same for all variants of a family;
  // this is why the function needs no variant.
  const PitOXmlEdition* e = FindPitOXmlEdition(29, returnKind);
  if (!e) return;
  const double taxpayer = Amount(taxpayerAmount), spouse = Amount(spouseAmount);
  // The slot is judged by the sum of both amounts in hundredths, so a name with no amount writes
  // no group.
  if (std::round((taxpayer + spouse) * 100) == 0) return;
  const AttachmentXmlHeader& h = e->header;
  const std::string open = h.prefix("P_D");
  XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
  WriteAttachmentText(h, 5, "P_D1", FieldText(name));
  // An absent country field counts as an empty name; PL is the default code given to the lookup.
  const std::string countryName = country ? std::string(MaxFldQStr(country)) : std::string();
  WriteAttachmentText(h, 5, "P_D3", FindCountryCode(countryName.c_str(), "PL"));
  // The taxpayer's amount is written even at zero, the spouse's only when there is one: 0 and 50
  // give 0.00 in P_D4 and 50.00 in P_D5.
  WriteAttachmentAmount(h, 5, "P_D4", taxpayer, kBoxAlways);
  WriteAttachmentAmount(h, 5, "P_D5", spouse, kBoxNonZero);
  XmlElement(4, 0, open.c_str());
}

void WritePitOChildXml(int returnKind, bool withSpouse, DbfField* pesel, DbfField* firstName, DbfField* surname,
                       DbfField* birthDate, DbfField* taxpayerMonths, DbfField* taxpayerRelief,
                       DbfField* spouseMonths, DbfField* spouseRelief, bool taxpayerMark, bool spouseMark) {
  const PitOXmlEdition* e = FindPitOXmlEdition(29, returnKind);
  if (!e) return;
  const double taxpayer = Amount(taxpayerRelief), spouse = Amount(spouseRelief);
  // A family mark alone is enough for a group, even when both reliefs are zero.
  if (std::round(taxpayer * 100) == 0 && std::round(spouse * 100) == 0 && !taxpayerMark && !spouseMark) return;
  const AttachmentXmlHeader& h = e->header;
  const std::string open = h.prefix("P_E");
  XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
  // The PESEL identifies the child by itself; names and birth date are written only in its
  // absence.
  if (!Blank(pesel)) {
    WriteAttachmentText(h, 5, "P_E1", FieldText(pesel));
  } else {
    WriteAttachmentText(h, 5, "P_E2", FieldText(firstName));
    WriteAttachmentText(h, 5, "P_E3", FieldText(surname));
    WriteAttachmentText(h, 5, "P_E4", FieldDate(birthDate));
  }
  // Months decide for each person whether the pair of months and relief is written, so the relief
  // never stands without its months. With 6 months and a relief of 300 the taxpayer's pair is 6 in
  // P_E5 and 300.00 in P_E7.
  if (e->kinds == kPitOFor3x) {
    if (Amount(taxpayerMonths) > 0) {
      WriteAttachmentAmount(h, 5, "P_E5", Amount(taxpayerMonths), kBoxWhole);
      WriteAttachmentAmount(h, 5, "P_E7", taxpayer, kBoxAlways);
    }
    // The spouse's pair also needs a joint return; amounts left in the row are otherwise ignored.
    if (withSpouse && Amount(spouseMonths) > 0) {
      WriteAttachmentAmount(h, 5, "P_E6", Amount(spouseMonths), kBoxWhole);
      WriteAttachmentAmount(h, 5, "P_E8", spouse, kBoxAlways);
    }
    if (taxpayerMark) WriteAttachmentText(h, 5, "P_E9", "1");
    if (spouseMark) WriteAttachmentText(h, 5, "P_E10", "1");
    // Present in every group of PIT-36 and PIT-37, independent of months and marks.
    WriteAttachmentText(h, 5, "P_E11", "1");
  } else if (taxpayerMark) {
    // For PIT-28 and PIT-36L the group carries the child's identity and the taxpayer's mark,
    // without months or relief.
    WriteAttachmentText(h, 5, "P_E9", "1");
  }
  XmlElement(4, 0, open.c_str());
}
