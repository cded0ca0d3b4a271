// The printed forms of the VAT-7 editions (the resources are drawn by
// tools/formgen/vat7_forms.py from the same numbers).
#include "modules/tax/vat7print/vat7_print_data.h"

constexpr uint8_t kHeadingOld = kVat7PrintRegon;
constexpr uint8_t kHeadingNew = kVat7PrintRegon | kVat7PrintOwnReference;

extern const Vat7PrintData kVat7Print3 = {545, 546, 2, {547, 548, 0}, {46, 99, 0}, 46,
                                          kVat7PrintAddress | kHeadingOld, 4, 6, 49, 254, 8, 25, "K(7)  ", nullptr};
extern const Vat7PrintData kVat7Print1 = {558, 559, 2, {560, 561, 0}, {38, 99, 0}, 38,
                                          kHeadingOld, 4, 6, 49, 254, 8, 25, "K(8)  ", nullptr};
extern const Vat7PrintData kVat7Print4 = {566, 567, 2, {568, 569, 0}, {39, 99, 0}, 40,
                                          kHeadingOld, 5, 7, 49, 254, 9, 25, "K(9)  ", nullptr};
extern const Vat7PrintData kVat7Print5 = {579, 580, 2, {581, 582, 0}, {40, 99, 0}, 41,
                                          kHeadingOld, 5, 5, 69, 254, 7, 25, "K(10) ", nullptr};
extern const Vat7PrintData kVat7Print6 = {586, 587, 2, {588, 589, 0}, {39, 99, 0}, 42,
                                          kHeadingOld, 5, 5, 69, 255, 7, 25, "K(11) ", nullptr};
extern const Vat7PrintData kVat7Print7 = {786, 787, 3, {788, 789, 790}, {35, 68, 99}, 35,
                                          0, 6, 6, 69, 256, 9, 25, "K(12) ", nullptr};
extern const Vat7PrintData kVat7Print8 = {799, 800, 3, {801, 802, 803}, {35, 68, 99}, 35,
                                          0, 6, 6, 69, 257, 9, 25, "K(13) ", nullptr};
extern const Vat7PrintData kVat7Print9 = {807, 808, 3, {801, 809, 810}, {35, 66, 99}, 35,
                                          0, 6, 6, 69, 257, 9, 25, "K(14) ", "20"};
extern const Vat7PrintData kVat7Print10 = {815, 0, 2, {816, 817, 0}, {38, 99, 0}, 38,
                                           kHeadingNew, 5, 5, 69, 257, 9, 25, "K(15) ", "21"};
extern const Vat7PrintData kVat7Print11 = {1021, 0, 2, {816, 1020, 0}, {38, 99, 0}, 38,
                                           kHeadingNew, 5, 5, 69, 257, 9, 25, "K(16) ", nullptr};
