// The printed forms of the VAT-7 editions (the resources are drawn by
// tools/formgen/vat7_forms.py from the same numbers).
#include "modules/tax/vat7print/vat7_print_data.h"

#include "modules/tax/returns/tax_resources.h"

namespace {

// Supplies one constant record per printed VAT-7 edition, which the page filler reads to choose
// slot tables and templates, split the boxes into pages and place the VAT-7K texts. The
// initialisers are positional, so their order has to follow the fields of Vat7PrintData.
template <int N>
constexpr ResourceIdFunc R = TaxResource<N>;

constexpr uint8_t kHeadingOld = kVat7PrintRegon;
constexpr uint8_t kHeadingNew = kVat7PrintRegon | kVat7PrintOwnReference;

}  // namespace

// `extern` is needed because a namespace-scope const is otherwise local to its file. Page 1 holds
// boxes 1-46 and page 2 boxes 47-99; the third entry is not read with two pages.
extern const Vat7PrintData kVat7Print3 = {R<545>, R<546>, 2, {R<547>, R<548>, nullptr}, {46, 99, 0}, 46,
                                          kVat7PrintAddress | kHeadingOld, 4, 6, 49, 254, 8, 25, "K(7)  ", nullptr};
extern const Vat7PrintData kVat7Print1 = {R<558>, R<559>, 2, {R<560>, R<561>, nullptr}, {38, 99, 0}, 38,
                                          kHeadingOld, 4, 6, 49, 254, 8, 25, "K(8)  ", nullptr};
// Box 40 is on page 2 of the drawn form but on page 1 of the blank.
extern const Vat7PrintData kVat7Print4 = {R<566>, R<567>, 2, {R<568>, R<569>, nullptr}, {39, 99, 0}, 40,
                                          kHeadingOld, 5, 7, 49, 254, 9, 25, "K(9)  ", nullptr};
extern const Vat7PrintData kVat7Print5 = {R<579>, R<580>, 2, {R<581>, R<582>, nullptr}, {40, 99, 0}, 41,
                                          kHeadingOld, 5, 5, 69, 254, 7, 25, "K(10) ", nullptr};
extern const Vat7PrintData kVat7Print6 = {R<586>, R<587>, 2, {R<588>, R<589>, nullptr}, {39, 99, 0}, 42,
                                          kHeadingOld, 5, 5, 69, 255, 7, 25, "K(11) ", nullptr};
// Three pages: boxes 1-35, 36-68 and 69-99.
extern const Vat7PrintData kVat7Print7 = {R<786>, R<787>, 3, {R<788>, R<789>, R<790>}, {35, 68, 99}, 35,
                                          0, 6, 6, 69, 256, 9, 25, "K(12) ", nullptr};
extern const Vat7PrintData kVat7Print8 = {R<799>, R<800>, 3, {R<801>, R<802>, R<803>}, {35, 68, 99}, 35,
                                          0, 6, 6, 69, 257, 9, 25, "K(13) ", nullptr};
// Shares the page 1 template with kVat7Print8, so monthly forms get "20" written over its footer.
extern const Vat7PrintData kVat7Print9 = {R<807>, R<808>, 3, {R<801>, R<809>, R<810>}, {35, 66, 99}, 35,
                                          0, 6, 6, 69, 257, 9, 25, "K(14) ", "20"};
// No blanks, so PrintVat7Return doesn't offer the pre-printed choice.
extern const Vat7PrintData kVat7Print10 = {R<815>, nullptr, 2, {R<816>, R<817>, nullptr}, {38, 99, 0}, 38,
                                           kHeadingNew, 5, 5, 69, 257, 9, 25, "K(15) ", "21"};
extern const Vat7PrintData kVat7Print11 = {R<1021>, nullptr, 2, {R<816>, R<1020>, nullptr}, {38, 99, 0}, 38,
                                           kHeadingNew, 5, 5, 69, 257, 9, 25, "K(16) ", nullptr};
