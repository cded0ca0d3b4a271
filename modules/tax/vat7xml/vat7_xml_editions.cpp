// The e-declarations of the published VAT-7 editions as data: namespaces,
// codes, the element rules of the detailed positions (in the order the
// elements are written), subject style, instructions and attachments.  The
// box of a row is the edition's box of its value (vat7_variants.cpp) unless
// the row names one.
#include <iterator>

#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat7xml/vat7_xml.h"

namespace {

using namespace vat7f;

// Rules, short.
constexpr uint8_t S = kDxSkipZero, A = kDxAlways, PF = kDxPairFirst, PE = kDxPairEither, M = kDxMark,
                  YN = kDxYesNo, ONE = kDxOne, T = kDxText, IF = kDxIf, EQ = kDxIfEqual, END = kDxEnd;

// Takes the box before the argument, while the struct holds them the other way round:
// R(kVvTermMark, EQ, 58, 1) is box 58 with argument 1. The casts narrow without a warning, so a
// box must stay within 0 to 255 and an argument within -128 to 127.
constexpr Vat7XmlRuleRow R(Vat7Value value, uint8_t rule, int box = 0, int arg = 0) {
  return {static_cast<uint8_t>(value), rule, static_cast<int8_t>(arg), static_cast<uint8_t>(box)};
}
// Closes the nearest group opened by an IF or EQ row. Each such row needs its own kEnd, and a
// missing one would draw the rows that follow into the group.
constexpr Vat7XmlRuleRow kEnd = {0, END, 0, 0};

// ---- the namespaces ------------------------------------------------------------------

constexpr const char* kEtd2011 = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
// Used by the editions 6 and 7; the form paths of edition 7 are from 2018, but its types are still
// these.
constexpr const char* kEtd2016 = "/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
// Used by the editions 8 and 9.
constexpr const char* kEtd2018 = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";

// ---- the attachments -------------------------------------------------------------------

const Vat7XmlAttachment kZz2012 = {"Wniosek_VAT-ZZ", "vzz", "/xml/schematy/dziedzinowe/mf/2012/08/28/eD/VATZZ/",
                                   "VAT-ZZ (5)", "1-0E", "5"};
// Goes with the editions 6 and 7. The path and the schema version differ from the record above,
// while the form code and its variant stay the same.
const Vat7XmlAttachment kZz2016 = {"Wniosek_VAT-ZZ", "vzz", "/xml/schematy/dziedzinowe/mf/2016/08/03/eD/VATZZ/",
                                   "VAT-ZZ (5)", "2-1E", "5"};
const Vat7XmlAttachment kZt2012 = {"Wniosek_VAT-ZT", "vzt", "/xml/schematy/dziedzinowe/mf/2012/08/28/eD/VATZT/",
                                   "VAT-ZT (5)", "1-0E", "5"};
// The VAT-ZT counterpart for the editions 6 and 7. Its path has another date than the one for
// VAT-ZZ, so the two can't be derived from each other.
const Vat7XmlAttachment kZt2016 = {"Wniosek_VAT-ZT", "vzt", "/xml/schematy/dziedzinowe/mf/2016/07/29/eD/VATZT/",
                                   "VAT-ZT (5)", "2-0E", "5"};
// Shared by the editions 1, 3, 4 and 5.
const Vat7XmlAttachment kZd2013 = {"Zalacznik_VAT-ZD", "vzd", "/xml/schematy/dziedzinowe/mf/2013/01/10/eD/VATZD/",
                                   "VAT-ZD (1)", "1-0E", "1"};
const Vat7XmlAttachment kZd2016 = {"Zalacznik_VAT-ZD", "vzd", "/xml/schematy/dziedzinowe/mf/2016/07/29/eD/VATZD/",
                                   "VAT-ZD (1)", "2-0E", "1"};
// Belongs to the editions 8 and 9, which still write this attachment although they have no VAT-ZZ
// or VAT-ZT.
const Vat7XmlAttachment kZd2019 = {"Zalacznik_VAT-ZD", "vzd", "/xml/schematy/dziedzinowe/mf/2019/02/07/eD/VATZD/",
                                   "VAT-ZD (1)", "3-0E", "1"};

// ORD-ZU editions of the declaration layer's writer.
constexpr int kOrdZuOld = 2, kOrdZu2016 = 31, kOrdZu2019 = 3;

// ---- the rows --------------------------------------------------------------------------

// Boxes 10 to 30 of the editions up to 6: single boxes left out at 0, pairs
// written when their first box is not 0.
#define VAT7_XML_LOW_FIRST                                                                                    \
  R(kVvO01, S), R(kVvO02, S), R(kVvO53, S), R(kVvO03, S), R(kVvO04, S), R(kVvRate5Base, PF),               \
      R(kVvRate5Vat, A), R(kVvRate8Base, PF), R(kVvRate8Vat, A), R(kVvRate23Base, PF), R(kVvRate23Vat, A),   \
      R(kVvO11, S), R(kVvO12, S), R(kVvO13, PF), R(kVvO14, A), R(kVvO15, PF), R(kVvO16, A), R(kVvO17, PF),  \
      R(kVvO18, A), R(kVvO54, PF), R(kVvO55, A)

// Editions 1 and 3 (3 writes the same boxes 10 higher).
#define VAT7_XML_OLD                                                                                          \
  VAT7_XML_LOW_FIRST, R(kVvO19, PF), R(kVvO20, A), R(kVvO21, S), R(kVvO22, S), R(kVvO23, A), R(kVvO24, A),  \
      R(kVvO25, S), R(kVvO26, S), R(kVvAssetsBase, PF), R(kVvAssetsVat, A), R(kVvOtherBase, PF),             \
      R(kVvOtherVat, A), R(kVvO35, S), R(kVvO36, S), R(kVvO37, A), R(kVvO38, S), R(kVvO39, S), R(kVvO40, A), \
      R(kVvO41, A), R(kVvO42, A), R(kVvO43, A), R(kVvO44, S), R(kVvO45, S), R(kVvO46, S), R(kVvO47, A),      \
      R(kVvA03, M), R(kVvA04, M), R(kVvA05, M), R(kVvA06, M), R(kVvA13, YN), R(kVvA07, YN), R(kVvA08, YN)

// The A14 group is closed before the contact rows, so these don't depend on the mark.
const Vat7XmlRuleRow kRows1[] = {VAT7_XML_OLD, R(kVvA14, IF), R(kVvA14, ONE), kEnd, R(kVvE02, T), R(kVvDAT, T)};
// The count of VAT-ZD stands inside the A14 group, so it is considered only when that mark lets
// the group through. This edition has no contact rows at the end.
const Vat7XmlRuleRow kRows3[] = {VAT7_XML_OLD, R(kVvA14, IF), R(kVvA14, ONE), R(kVvZdCount, ONE), kEnd};

// Editions 4 and 5 (4 has no box of O70).
const Vat7XmlRuleRow kRows4and5[] = {
    VAT7_XML_LOW_FIRST, R(kVvO66, S), R(kVvO67, PF), R(kVvO68, A), R(kVvO19, PF), R(kVvO20, A), R(kVvO21, S),
    R(kVvO70, S), R(kVvO22, S), R(kVvO23, A), R(kVvO24, A), R(kVvO25, S), R(kVvAssetsBase, PF),
    R(kVvAssetsVat, A), R(kVvOtherBase, PF), R(kVvOtherVat, A), R(kVvO35, S), R(kVvO36, S), R(kVvO69, S),
    R(kVvO37, S), R(kVvO38, S), R(kVvO39, S), R(kVvO40, A), R(kVvO41, S), R(kVvO42, S), R(kVvO43, A),
    R(kVvO44, S), R(kVvO45, S), R(kVvO46, S), R(kVvO47, S), R(kVvA03, M), R(kVvA04, M), R(kVvA05, M),
    R(kVvA06, M), R(kVvA13, YN), R(kVvA07, YN), R(kVvA08, YN), R(kVvA14, IF), R(kVvA14, ONE),
    R(kVvZdCount, ONE), kEnd, R(kVvE02, T), R(kVvDAT, T)};

// Edition 6 through box 54 (VAT-7, VAT-7K and VAT-7D).
#define VAT7_XML_V6_COMMON                                                                                    \
  VAT7_XML_LOW_FIRST, R(kVvO66, S), R(kVvO67, PF), R(kVvO68, A), R(kVvO19, PF), R(kVvO20, A), R(kVvO21, S), \
      R(kVvO70, S), R(kVvO22, S), R(kVvO26, A), R(kVvO23, S), R(kVvO24, A), R(kVvO25, S),                   \
      R(kVvAssetsBase, PF), R(kVvAssetsVat, A), R(kVvOtherBase, PF), R(kVvOtherVat, A), R(kVvO35, S),       \
      R(kVvO36, S), R(kVvO69, S), R(kVvO71, S), R(kVvO37, S), R(kVvO38, S), R(kVvO39, S), R(kVvO40, A)

// The common part stops at O40 because the two tables part there: this one goes straight on to the
// refund, while VAT-7D first has its advance boxes. Unlike the editions 4 and 5 there is no row
// for A13.
const Vat7XmlRuleRow kRows6[] = {
    VAT7_XML_V6_COMMON, R(kVvO41, S), R(kVvO42, S), R(kVvO43, A), R(kVvO44, S), R(kVvO45, S), R(kVvO46, S),
    R(kVvO47, S), R(kVvA03, M), R(kVvA04, M), R(kVvA05, M), R(kVvA06, M), R(kVvA07, YN), R(kVvA08, YN),
    R(kVvA14, IF), R(kVvA14, ONE), R(kVvZdCount, ONE), kEnd, R(kVvE02, T), R(kVvDAT, T)};
// VAT-7D (8): the advance boxes, then the refund and the marks from box 61.
const Vat7XmlRuleRow kRows6D[] = {
    VAT7_XML_V6_COMMON, R(kVvO48, S, 55), R(kVvO49, S, 56), R(kVvO50, A, 57), R(kVvO51, IF, 58),
    R(kVvO51, A, 58), R(kVvA09, YN, 59), R(kVvO52, S, 60), kEnd, R(kVvO41, S, 61), R(kVvO42, S, 62),
    R(kVvO43, A, 63), R(kVvO44, S, 64), R(kVvO45, S, 65), R(kVvO46, S, 66), R(kVvO47, S, 67),
    R(kVvA03, M, 68), R(kVvA04, M, 69), R(kVvA05, M, 70), R(kVvA06, M, 71), R(kVvA07, YN, 72),
    R(kVvA08, YN, 73), R(kVvA10, YN, 74), R(kVvA14, IF, 75), R(kVvA14, ONE, 75), R(kVvZdCount, ONE, 76), kEnd,
    R(kVvE02, T, 80), R(kVvDAT, T, 81)};

// Editions 7 to 9 through box 56: pairs written when either box is not 0.
#define VAT7_XML_V7_COMMON                                                                                    \
  R(kVvO01, S), R(kVvO02, PE), R(kVvO53, S), R(kVvO03, PE), R(kVvO04, S), R(kVvRate5Base, PE),             \
      R(kVvRate5Vat, A), R(kVvRate8Base, PE), R(kVvRate8Vat, A), R(kVvRate23Base, PE), R(kVvRate23Vat, A),   \
      R(kVvO11, S), R(kVvO12, S), R(kVvO13, PE), R(kVvO14, A), R(kVvO15, PE), R(kVvO16, A), R(kVvO17, PE),  \
      R(kVvO18, A), R(kVvO54, PE), R(kVvO55, A), R(kVvO66, S), R(kVvO67, PE), R(kVvO68, A), R(kVvO19, PE),  \
      R(kVvO20, A), R(kVvO21, S), R(kVvO70, S), R(kVvO22, S), R(kVvO26, S), R(kVvO23, S), R(kVvO24, A),     \
      R(kVvO25, S), R(kVvAssetsBase, PE), R(kVvAssetsVat, A), R(kVvOtherBase, PE), R(kVvOtherVat, A),       \
      R(kVvO35, S), R(kVvO36, S), R(kVvO69, S), R(kVvO71, S), R(kVvO37, S), R(kVvO38, S), R(kVvO39, S),     \
      R(kVvO40, A), R(kVvO41, S), R(kVvO42, A)

// The refund to the bank account (box 57) with its term (K02) and its box
// 58 to 61; the first term also marks box 68.  Edition 7 asks about VAT-ZT
// after the second term and about VAT-ZZ after the terms.
#define VAT7_XML_TERMS_1_2                                                                                    \
  R(kVvO43, IF), R(kVvO43, A), R(kVvTermMark, EQ, 58, 1), R(kVvO72Term, A, 58), R(kVvA10, ONE, 68), kEnd,   \
      R(kVvTermMark, EQ, 59, 2), R(kVvO72Term, A, 59)
// Begins with kEnd because the macro before it leaves the group of the second term open, which
// lets edition 7 add a row to that group. It closes the groups of the terms but not the outer one
// on O43, so a table using it must add one more kEnd. With term 3, box 60 is written and the
// groups for 58, 59 and 61 are passed over.
#define VAT7_XML_TERMS_3_4                                                                                    \
  kEnd, R(kVvTermMark, EQ, 60, 3), R(kVvO72Term, A, 60), kEnd, R(kVvTermMark, EQ, 61, 4), R(kVvO72Term, A, 61), \
      kEnd

// These rows come after the refund group is closed, so the marks are written whether or not there
// is a refund. A09 has the plain mark rule here, while the VAT-7D table treats it as a yes or no.
#define VAT7_XML_MARKS R(kVvO47, S), R(kVvA03, M), R(kVvA04, M), R(kVvA05, M), R(kVvA06, M), R(kVvA09, M)
// The contact rows stand outside every group and close the tables of the editions 7 to 9. H02 is
// new against the earlier tables, which have E02 and DAT alone.
#define VAT7_XML_CONTACT R(kVvH02, T), R(kVvE02, T), R(kVvDAT, T)

// A08 sits between the two term macros and so belongs to the group of the second term. A07 comes
// after all four terms but before the kEnd of the O43 group, so it still depends on a refund to
// the account.
const Vat7XmlRuleRow kRows7[] = {VAT7_XML_V7_COMMON, VAT7_XML_TERMS_1_2, R(kVvA08, YN), VAT7_XML_TERMS_3_4,
                                 R(kVvA07, YN), kEnd, VAT7_XML_MARKS, R(kVvA14, M), VAT7_XML_CONTACT};
// Nothing stands between the term macros, and the kEnd after them closes the O43 group at once.
// The rows for A07 and A08 are gone, in step with the missing VAT-ZZ and VAT-ZT of this edition.
const Vat7XmlRuleRow kRows8[] = {VAT7_XML_V7_COMMON, VAT7_XML_TERMS_1_2, VAT7_XML_TERMS_3_4, kEnd,
                                 VAT7_XML_MARKS,     R(kVvA14, M),       VAT7_XML_CONTACT};
// Differs from edition 8 by the A11 mark, which must come before A14 because the rows give the
// order of the elements.
const Vat7XmlRuleRow kRows9[] = {VAT7_XML_V7_COMMON, VAT7_XML_TERMS_1_2, VAT7_XML_TERMS_3_4, kEnd,
                                 VAT7_XML_MARKS,     R(kVvA11, M),       R(kVvA14, M),       VAT7_XML_CONTACT};

template <std::size_t N>
constexpr int16_t Count(const Vat7XmlRuleRow (&)[N]) {
  // The size comes from the array's type, so the count follows when a row is added or removed. The
  // kEnd rows are counted too, since the writer has to see them.
  return static_cast<int16_t>(N);
}

}  // namespace

// A const object at namespace scope is private to its source file unless it is declared extern
// first. Without this line the definitions below couldn't be linked to from elsewhere.
extern const Vat7XmlEdition kVat7Xml1, kVat7Xml3, kVat7Xml4, kVat7Xml5, kVat7Xml6, kVat7Xml7, kVat7Xml8, kVat7Xml9;

// The paths and the schema versions are indexed by form: VAT-7, VAT-7K, VAT-7D. The null in the
// third place goes with a null rowsD and a count of 0, and the three must change together.
const Vat7XmlEdition kVat7Xml3 = {
    {"/wzor/2013/01/17/1085/", "/wzor/2013/01/17/1084/", nullptr}, kEtd2011, {"1-0E", "1-0E", nullptr},
    kSubjectFirmBlockAddress, kRows3, Count(kRows3), nullptr, 0, kVat7NotesOld, &kZz2012, &kZt2012, O(44),
    &kZd2013, kOrdZuOld};
// Shares the attachments, the notes and the types with edition 3; the form paths, the rows and the
// subject style are its own.
const Vat7XmlEdition kVat7Xml1 = {
    {"/wzor/2013/04/09/1113/", "/wzor/2013/04/09/1114/", nullptr}, kEtd2011, {"1-0E", "1-0E", nullptr},
    kSubjectFirmBlock, kRows1, Count(kRows1), nullptr, 0, kVat7NotesOld, &kZz2012, &kZt2012, O(44), &kZd2013,
    kOrdZuOld};
// The two forms have different schema versions here, 1-1E for VAT-7 and 1-0E for VAT-7K. The rows
// can be shared with edition 5 because they name no boxes, so each edition supplies its own
// numbers.
const Vat7XmlEdition kVat7Xml4 = {
    {"/wzor/2015/09/04/2567/", "/wzor/2015/07/09/2480/", nullptr}, kEtd2011, {"1-1E", "1-0E", nullptr},
    kSubjectEtd, kRows4and5, Count(kRows4and5), nullptr, 0, kVat7NotesTwo, &kZz2012, &kZt2012, O(44), &kZd2013,
    kOrdZuOld};
// Apart from the form paths and the schema version of VAT-7, this is the same as edition 4. A
// change to kRows4and5 reaches both.
const Vat7XmlEdition kVat7Xml5 = {
    {"/wzor/2016/01/18/3120/", "/wzor/2016/01/18/3119/", nullptr}, kEtd2011, {"1-0E", "1-0E", nullptr},
    kSubjectEtd, kRows4and5, Count(kRows4and5), nullptr, 0, kVat7NotesTwo, &kZz2012, &kZt2012, O(44), &kZd2013,
    kOrdZuOld};
// The one edition here with a VAT-7D form, so it fills the third path and version as well as
// rowsD. That table names its boxes from 55 on, because the numbers taken for VAT-7 and VAT-7K
// don't fit the longer VAT-7D form.
const Vat7XmlEdition kVat7Xml6 = {
    {"/wzor/2016/08/05/3412/", "/wzor/2016/08/05/3413/", "/wzor/2016/08/05/3414/"}, kEtd2016,
    {"1-0E", "1-0E", "1-0E"}, kSubjectEtd, kRows6, Count(kRows6), kRows6D, Count(kRows6D), kVat7NotesOne,
    &kZz2016, &kZt2016, O(44), &kZd2016, kOrdZu2016};
// The VAT-ZT amount comes from O(72) here, while the other editions name O(44).
// WriteVat7XmlAttachments passes this field on for P_10, so a wrong one would still give a
// well-formed file with another amount.
const Vat7XmlEdition kVat7Xml7 = {
    {"/wzor/2018/08/27/5658/", "/wzor/2018/08/28/5663/", nullptr}, kEtd2016, {"1-1E", "1-2E", nullptr},
    kSubjectEtdInner, kRows7, Count(kRows7), nullptr, 0, kVat7NotesOne, &kZz2016, &kZt2016, O(72), &kZd2016,
    kOrdZu2016};
// With null in both places, the marks for VAT-ZZ and VAT-ZT in the return lead to nothing, and the
// O(44) after them isn't read by the attachment writer. The ORD-ZU code is 3 although the editions
// before it use 31: the codes are plain identifiers and must not be compared to tell which is
// newer.
const Vat7XmlEdition kVat7Xml8 = {
    {"/wzor/2019/02/11/7013/", "/wzor/2019/02/11/7012/", nullptr}, kEtd2018, {"1-0E", "1-0E", nullptr},
    kSubjectEtdInner, kRows8, Count(kRows8), nullptr, 0, kVat7NotesOne, nullptr, nullptr, O(44), &kZd2019,
    kOrdZu2019};
// Keeps the types and the attachments of edition 8. The subject is written in another style, and
// the rows add the A11 mark.
const Vat7XmlEdition kVat7Xml9 = {
    {"/wzor/2019/11/08/8836/", "/wzor/2019/11/08/8838/", nullptr}, kEtd2018, {"1-0E", "1-0E", nullptr},
    kSubjectPlain, kRows9, Count(kRows9), nullptr, 0, kVat7NotesOne, nullptr, nullptr, O(44), &kZd2019,
    kOrdZu2019};
