// The PIT-36 e-declaration of the working years from 2022: the positions
// of variant 31 in the numbers of its boxes, which variant 30 writes under
// its own numbers (one more statement in part C, a rental row of part E,
// the PIT/WZ count and attachments of its year).
#include "modules/tax/pit36/xml/pit36_xml_v31.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"
#include "modules/tax/returns/pit/pit36_xml_rows.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20189,  // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,  // rola="Podatnik"
  kMsgAddressKind = 20196,  // rodzajAdresu="RAD"
};

constexpr int kEFilingPit36 = 14;
constexpr int kOrdZuEdition = 310;
// The first return year of the 2024 attachment writers.
constexpr int kFirst2024Year = 2024;
constexpr int kIndent = 2;  // the children of PozycjeSzczegolowe

const Pit36Variant* g_variant = nullptr;
bool g_joint = false;
bool g_v30 = false;
// Box numbers of the running variant itself, not those of variant 31.
bool g_own = false;

// The box of the running variant for a box of variant 31: variant 30
// numbers part D and E.1 12 higher, E.1 from the author's rights and E.2 to
// its fifth row 16 higher (the rental rows come between), the rest 20
// higher, part U's PIT/M, PIT/O and PIT/ZG after its own PIT/D and PIT/WZ
// boxes, the proxy's PIT/D boxes and part V and W further on.
int Bx(int n) {
  if (!g_v30 || g_own || n <= 57) return n;
  if (n <= 104) return n + 12;
  if (n <= 162) return n + 16;
  if (n >= 513 && n <= 515) return n + 20;
  if (n >= 521 && n <= 523) return n + 21;
  if (n >= 524 && n <= 529) return n + 21;
  return n + 20;
}

DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
DbfField* A(const char* name) { return Pit36Field(kPit36Continuation, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
char Char(DbfField* f, int position = 0) {
  return f && static_cast<uint32_t>(position) < f4len(f) ? f4ptr(f)[position] : ' ';
}
std::string Trimmed(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }

// The box's field in the variant's map, its element name.
DbfField* Box(int n, const char* suffix = "") {
  const Pit36Box* b = FindPit36Box(g_variant, Bx(n), suffix);
  return b ? Pit36Field(b->field) : nullptr;
}
double Val(int n) { return V(Box(n)); }
std::string Name(int n, const char* suffix = "") { return std::string(PozName(Bx(n))) + suffix; }

// The value modes of the boxes.
void Always(int n) { XmlField(kIndent, Name(n).c_str(), Box(n), 0); }
void NonZero(int n) { XmlField(kIndent, Name(n).c_str(), Box(n), kXmlSkipZero); }
void Positive(int n) {
  if (Val(n) > 0) Always(n);
}
void Number(const std::string& name, double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, ROUND(value, decimals) + 0.0);
  XmlString(kIndent, name.c_str(), text, 0);
}
void Whole(int n) { Number(Name(n), Val(n), 0); }
void Text(int n, const char* suffix = "") { XmlField(kIndent, Name(n, suffix).c_str(), Box(n, suffix), 0); }
void Mark(int n, DbfField* f, int position) { XmlFldWybor1(kIndent, Name(n).c_str(), f, position, 1); }
void OneTwo(int n, DbfField* f) { XmlFldWybor2(kIndent, Name(n).c_str(), f, 1); }

// ---- the boxes ------------------------------------------------------------------------------

void PartsAToD(int purpose) {
  Text(6);
  Mark(7, R("A13"), 0);
  if (g_joint) Mark(8, R("A14"), 0);
  if (purpose == 2) OneTwo(11, A("A21"));
  // Part C: line k of the marks, the exemption years after the taxpayer's
  // and the spouse's box of line 2.
  DbfField* e09 = R("E09");
  DbfField* e10 = R("E10");
  if (g_v30) {
    // Lines 0 to 16, boxes 36 + 2k and 37 + 2k, in the form's order.
    static const int kOrder[] = {36, 44, 37, 45, 38, 39, 40, 41, 42, 43, 46, 47, 48, 50, 49, 51, 52, 53, 54, 56,
                                 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69};
    g_own = true;
    for (int box : kOrder) {
      const bool spouse = box % 2 == 1;
      if (!spouse || g_joint) Mark(box, spouse ? e10 : e09, (box - 36) / 2);
      if (box == 40 && Char(e09, 2) == 'T') XmlField(kIndent, "P_70_1", R("L02"), 0);
      if (box == 41 && Char(e10, 2) == 'T') XmlField(kIndent, "P_70_2", R("L03"), 0);
    }
    g_own = false;
  } else {
    for (int k = 1; k <= 11; ++k) {
      Mark(34 + 2 * k, e09, k);
      if (k == 2 && Char(e09, 2) == 'T') XmlField(kIndent, "P_58_1", R("L02"), 0);
      if (g_joint) Mark(35 + 2 * k, e10, k);
      if (k == 2 && Char(e10, 2) == 'T') XmlField(kIndent, "P_58_2", R("L03"), 0);
    }
  }
  // Part D, the taxpayer's boxes, then the spouse's.
  for (int p = 0; p < (g_joint ? 2 : 1); ++p) {
    DbfField* reliefs = R(p ? "D04" : "D03");
    Mark(59 + p, reliefs, 0);
    if (Char(reliefs, 0) == 'T') Always(71 + p);
    Mark(65 + p, reliefs, 3);
    Mark(61 + p, reliefs, 1);
    Mark(63 + p, reliefs, 2);
    for (int n : {67, 69, 73, 75}) NonZero(n + p);
  }
}

// One row of part E: written when one of its tested boxes (the first with
// the row's PIT/ZG income) is above 0; its cells by their modes.
enum Cell : char { kSum = 'S', kAlways = 'A', kNonZero = 'N', kWhole = 'W', kIfMark = 'M' };
struct SourceRow {
  int zg;  // the PIT/ZG income's field in Q5PDRA (O175 ...), 0: none
  std::initializer_list<int> tests;
  std::initializer_list<std::pair<int, char>> cells;
};

// The rental rows of variant 30 (its own box numbers), after each person's
// row of activity performed personally.
void Row(const SourceRow& row);
void RentalRow(bool spouse) {
  if (!g_v30) return;
  g_own = true;
  const int b = spouse ? 179 : 117;
  Row({spouse ? 193 : 181, {b, b + 1}, {{b, kSum}, {b + 1, kNonZero}, {b + 2, kAlways}, {b + 3, kNonZero}}});
  g_own = false;
}

void Row(const SourceRow& row) {
  const double zg = row.zg ? V(A(("O" + std::to_string(row.zg)).c_str())) : 0;
  bool any = false;
  bool first = true;
  for (int n : row.tests) {
    any = any || (first && row.zg ? Val(n) + zg : Val(n)) > 0;
    first = false;
  }
  if (!any) return;
  for (const auto& [n, mode] : row.cells) {
    switch (mode) {
      case kSum: Number(Name(n), Val(n) + zg, 2); break;
      case kAlways: Always(n); break;
      case kNonZero: NonZero(n); break;
      case kWhole: Whole(n); break;
      case kIfMark:
        if (Char(R("E09"), 1) == 'T') NonZero(n);
        break;
    }
  }
}

void PartE() {
  const SourceRow taxpayer[] = {
      {175, {77, 78, 80, 82, 83}, {{77, kSum}, {78, kNonZero}, {79, kAlways}, {80, kNonZero}, {81, kWhole},
                                    {82, kNonZero}, {83, kNonZero}}},
      {0, {84}, {{84, kAlways}, {85, kAlways}, {86, kWhole}}},
      {177, {87, 88, 92}, {{87, kSum}, {88, kNonZero}, {89, kAlways}, {90, kNonZero}, {91, kWhole}, {92, kIfMark}}},
      {0, {93, 94}, {{93, kAlways}, {94, kNonZero}, {95, kAlways}, {96, kNonZero}, {97, kWhole}}},
      {179, {98, 99, 103, 104}, {{98, kSum}, {99, kNonZero}, {100, kAlways}, {101, kNonZero}, {102, kWhole},
                                 {103, kNonZero}, {104, kNonZero}}},
      {183, {105, 106, 110, 111}, {{105, kSum}, {106, kNonZero}, {107, kAlways}, {108, kNonZero}, {109, kWhole},
                                   {110, kNonZero}, {111, kNonZero}}},
      {0, {112, 113}, {{112, kAlways}, {113, kNonZero}, {114, kAlways}, {115, kNonZero}}},
      {0, {116, 117}, {{116, kAlways}, {117, kNonZero}, {118, kAlways}, {119, kNonZero}}},
      {0, {120, 121}, {{120, kAlways}, {121, kNonZero}, {122, kAlways}, {123, kNonZero}}},
      {185, {124, 125, 129, 130}, {{124, kSum}, {125, kNonZero}, {126, kAlways}, {127, kNonZero}, {128, kWhole},
                                   {129, kNonZero}, {130, kNonZero}}},
      {0, {131, 132, 133, 134}, {{131, kAlways}, {132, kNonZero}, {133, kAlways}, {134, kWhole}}},
  };
  for (const SourceRow& r : taxpayer) {
    Row(r);
    if (r.zg == 179) RentalRow(false);
  }
  if (!g_joint) return;
  const SourceRow spouse[] = {
      {187, {135, 136, 140, 141}, {{135, kSum}, {136, kNonZero}, {137, kAlways}, {138, kNonZero}, {139, kWhole},
                                   {140, kNonZero}, {141, kNonZero}}},
      {0, {142}, {{142, kAlways}, {143, kAlways}, {144, kWhole}}},
      {189, {145, 146, 150}, {{145, kSum}, {146, kNonZero}, {147, kAlways}, {148, kNonZero}, {149, kWhole},
                              {150, kNonZero}}},
      {0, {151, 152}, {{151, kAlways}, {152, kNonZero}, {153, kAlways}, {154, kNonZero}, {155, kWhole}}},
      {191, {156, 157, 161}, {{156, kSum}, {157, kNonZero}, {158, kAlways}, {159, kNonZero}, {160, kWhole},
                              {161, kNonZero}, {162, kNonZero}}},
      {195, {163, 164, 168, 169}, {{163, kSum}, {164, kNonZero}, {165, kAlways}, {166, kNonZero}, {167, kWhole},
                                   {168, kNonZero}, {169, kNonZero}}},
      {0, {170, 171}, {{170, kAlways}, {171, kNonZero}, {172, kAlways}, {173, kNonZero}}},
      {0, {174, 175}, {{174, kAlways}, {175, kNonZero}, {176, kAlways}, {177, kNonZero}}},
      {0, {178, 179}, {{178, kAlways}, {179, kNonZero}, {180, kAlways}, {181, kNonZero}}},
      {197, {182, 187, 188, 183}, {{182, kSum}, {183, kNonZero}, {184, kAlways}, {185, kNonZero}, {186, kWhole},
                                   {187, kAlways}, {188, kAlways}}},
      {0, {189, 190, 191, 192}, {{189, kAlways}, {190, kAlways}, {191, kAlways}, {192, kWhole}}},
  };
  for (const SourceRow& r : spouse) {
    Row(r);
    if (r.zg == 191) RentalRow(true);
  }
}

// A pair of boxes of both persons, nonzero, the spouse's only jointly.
void Pairs(int first, int last) {
  for (int n = first; n <= last; ++n)
    if ((n - first) % 2 == 0 || g_joint) NonZero(n);
}

void PartsE3ToK() {
  Positive(193);
  if (Val(193) > 0) Always(195);
  Positive(194);
  if (Val(194) > 0) Always(196);
  if (V(R("O07")) > 0) {
    Text(197, "_1");
    Always(198);
  }
  if (g_joint && V(R("O08")) > 0) {
    Text(197, "_2");
    Always(199);
  }
  Pairs(200, 227);
  Always(228);
  for (int n : {230, 232, 234}) NonZero(n);
  if (g_joint) {
    Always(229);
    for (int n : {231, 233, 235}) NonZero(n);
  }
  Pairs(236, 281);
  Always(282);
  Pairs(283, 284);
  Always(285);
  Always(286);
  if (V(R("O39")) > 0) Text(287);
  NonZero(288);
  Pairs(289, 290);
  Always(291);
  Pairs(292, 293);
  Always(294);
  NonZero(295);
  Always(296);
  NonZero(297);
  if (Val(299) == 0) Always(298);
  Positive(299);
}

// Part L of one person: month by month the advance due, the tax due, the
// tax paid and the advance paid, then the four totals.
void MonthlyPart(int due, int secondHalf) {
  const int columns[4] = {0, 6, 12, 18};          // from the first box, months I-VI
  const int later[4] = {0, 7, 14, 21};            // from secondHalf, months VII-XII (totals after)
  for (int m = 0; m < 6; ++m)
    for (int c : columns) NonZero(due + c + m);
  for (int m = 0; m < 6; ++m)
    for (int c : later) {
      const int n = secondHalf + c + m;
      if (n == 329) {
        Always(n);
      } else {
        NonZero(n);
      }
    }
  for (int c : later) NonZero(secondHalf + c + 6);
}

void MonthlyRun(int first) {
  for (int n = first; n < first + 12; ++n) NonZero(n);
}

void PartsLToW() {
  MonthlyPart(300, 324);
  if (g_joint) MonthlyPart(352, 376);
  Pairs(404, 407);
  Always(408);
  NonZero(409);
  NonZero(410);
  Pairs(411, 422);
  if (V(Box(425)) == 0) Always(423);
  Positive(425);
  NonZero(424);
  NonZero(426);
  for (int first : {427, 451, 475}) {
    double sum = 0;
    for (int n = first; n < first + 12; ++n) sum += Val(n);
    if (sum > 0) MonthlyRun(first);
    if (!g_joint) continue;
    sum = 0;
    for (int n = first + 12; n < first + 24; ++n) sum += Val(n);
    if (sum > 0) MonthlyRun(first + 12);
  }
  NonZero(499);

  if (V(R("O62")) > 0) {
    Text(500);
    Number(Name(501), V(R("O62")), 1);
    Text(502);
    Mark(503, R("A15"), 0);
  }
  Text(504);
  OneTwo(505, R("K01"));
  OneTwo(506, R("K13"));
  Mark(511, R("K02"), 0);
  const char filer = Char(R("A11"));
  if (V(R("K02")) == 0 && (filer == '1' || filer == '2')) {
    Text(521);
    Text(522);
    const std::string joined = TrimFldsToQStr_(R("H02"), R("H03"), nullptr);
    XmlString(kIndent, Name(523).c_str(), joined.c_str(), 0);
  }
  OneTwo(513, R("K04"));
  Mark(514, R("K05"), 0);
  XmlField(kIndent, Name(515).c_str(), R("K06"), kXmlSkipZero);
  // Variant 30 counts its PIT/WZ attachments too.
  if (g_v30) XmlFldWybor2(kIndent, "P_538", R("K10"), 1);

  if (Char(A("A22")) == 'T' || Char(A("A23")) == 'T') {
    XmlFldWybor1(kIndent, Name(524, "_1").c_str(), A("A22"), 0, 1);
    XmlFldWybor1(kIndent, Name(524, "_2").c_str(), A("A23"), 0, 1);
    XmlField(kIndent, Name(525).c_str(), R("I10"), 0);
    if (!Trimmed(R("G03")).empty()) {
      const std::string country = QuickStr(Trimmed(R("G03")).c_str(), -1, kQsUpper);
      XmlString(kIndent, Name(526, "A").c_str(), CountryCodeOfName(country.c_str(), "PL"), 0);
      XmlField(kIndent, Name(528, "_2").c_str(), R("C05"), 0);
    }
    XmlField(kIndent, Name(527).c_str(), R("B03"), 0);
    XmlString(kIndent, Name(528, "_1").c_str(), StripBlanksDashesOfField(R("I11")), 0);
  }
  XmlFldWybor1(kIndent, Name(529, "_1").c_str(), A("A19"), 0, 1);
  XmlFldWybor1(kIndent, Name(529, "_2").c_str(), A("A20"), 0, 1);
}

// ---- the persons and the attachments ---------------------------------------------------------

bool OrdZuGiven() {
  if (Char(R("A02")) != '2') return false;
  for (const char* f : {"I05", "I06", "I07", "I08", "I09"})
    if (!Trimmed(R(f)).empty()) return true;
  return false;
}

// The attachments in their order, "Zalaczniki" around the first to the
// last; false when a writer's locked pass was given up.
// The attachment writers of a year's form: PIT/B, PIT/BR, PIT/D, PIT/M,
// PIT/O, PIT/ZG and (variant 30) PIT/WZ.
struct AttachmentWriters {
  int (*pitB)(char person, bool pit36l);
  int (*pitBR)();
  int (*pitD)(bool joint);
  void (*pitM)();
  int (*pitO)(bool joint);
  int (*pitZG)();
  int (*pitWZ)(char person);  // null: the form has no PIT/WZ
};
const AttachmentWriters kWriters2022 = {
    WritePitBXmlV20,
    [] {
      WritePitBRAttachmentsXmlV6(0);
      return 0;
    },
    WritePitDXmlV30,
    WritePitMXmlV9,
    [](bool joint) { return WritePitOXmlV27(kEFilingPit36, joint); },
    [] { return WritePitZGXmlV7For2022(0); },
    [](char person) { return WritePitWZXmlV2For2022(0, person); }};
const AttachmentWriters kWriters2023 = {
    WritePitBXmlV21,
    [] { return WritePitBRAttachmentsXmlV7(0); },
    WritePitDXmlV31,
    WritePitMXmlV10,
    [](bool joint) { return WritePitOXmlV28(kEFilingPit36, joint); },
    [] { return WritePitZGXmlV8(kEFilingPit36); },
    nullptr};
const AttachmentWriters kWriters2024 = {
    WritePitBXmlV21For2024,
    [] { return WritePitBRAttachmentsXmlV7(0); },
    WritePitDXmlV31,
    WritePitMXmlV10,
    [](bool) { return WritePitOXmlV29(kEFilingPit36, false); },
    [] { return WritePitZGXmlV8(kEFilingPit36); },
    nullptr};

bool Attachments(int year) {
  const long rec = V(R("REC")) > 0 ? static_cast<long>(V(R("REC"))) : 0;
  bool whole = true;
  auto open = [] { OpenPit36XmlAttachments(); };
  auto check = [&](int rc) { whole = whole && rc == 0; };
  const AttachmentWriters& w = g_v30 ? kWriters2022 : year >= kFirst2024Year ? kWriters2024 : kWriters2023;
  for (char person : {'P', 'M'}) {
    if (person == 'M' && !g_joint) continue;
    if (!FindAttachmentOfKindPerson(kAttachmentPitB, person, 1)) continue;
    open();
    check(w.pitB(person, false));
  }
  if (HasPitBRMainRow() && SeekDeclAttachmentKind(kAttachmentPitBR, rec) == 0) {
    open();
    check(w.pitBR());
  }
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    open();
    check(w.pitD(g_joint));
  }
  if (FindAttachmentOfKind(kAttachmentPitM)) {
    open();
    w.pitM();
    DbfTable* t = ReturnAttachmentsBinding.table;
    if (d4skip(t, 1) == 0 && !d4eof(t) && MatchAttachmentRow(kAttachmentPitM)) w.pitM();
  }
  if (SeekDeclAttachment(kAttachmentPitO, rec, 1) == 0) {
    open();
    check(w.pitO(g_joint));
  }
  if (FindAttachmentOfKind(kAttachmentPitZG)) {
    open();
    check(w.pitZG());
  }
  if (w.pitWZ)
    for (char person : {'P', 'M'}) {
      if (person == 'M' && !g_joint) continue;
      if (!FindAttachmentOfKindPerson(kAttachmentPitWZ, person, 1)) continue;
      open();
      check(w.pitWZ(person));
    }
  if (OrdZuGiven()) {
    open();
    DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
    WriteOrdZuXml(kOrdZuEdition, 0, reasons);
  }
  return whole;
}

void Positions(const Pit36XmlRun& run) {
  g_variant = run.variant;
  g_joint = run.joint;
  g_v30 = run.variant && run.variant->variant == 30;
  PartsAToD(run.purpose);
  PartE();
  PartsE3ToK();
  PartsLToW();
}

bool WrittenAttachments(const Pit36XmlRun& run) {
  g_joint = run.joint;
  g_v30 = run.variant && run.variant->variant == 30;
  return Attachments(run.year);
}

}  // namespace

const Pit36XmlRules kPit36XmlV31 = {nullptr, 0, Positions, WrittenAttachments, false, true};

namespace {
int WriteOfVariant(int variant, int quiet) {
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!returns) return 0;
  const int year = static_cast<int>(V(R("L01")));
  const Pit36Variant* v = FindPit36Variant(kPit36Form, year > 0 ? year : EnvCurrent()->workingYear);
  if (!v || v->variant != variant) return 0;
  return WritePit36Xml(*v, quiet);
}
}  // namespace

int WritePit36XmlV31(int quiet) { return WriteOfVariant(31, quiet); }
int WritePit36XmlV30(int quiet) { return WriteOfVariant(30, quiet); }
