// Made by tools/formgen/pit38_screens.py; change the pages there.
#include "modules/tax/pit38/pit38_window.h"

#include "modules/tax/shell/tax_resources.h"

namespace {

const Pit38Control kShared[] = {
    {1, 5, 46, "B01", kPit38Edit, Pit38TaxOfficeKey, nullptr, 0},
    {1, 6, 2, "H02", kPit38Shown, nullptr, nullptr, 54},
    {1, 7, 28, "A04", kPit38List, Pit38PurposeChanged, kPit38Purposes, 0},
    {1, 8, 28, "A05", kPit38List, nullptr, kPit38Corrections, 0},
    {1, 12, 14, "D01", kPit38Upper, Pit38NipRule, nullptr, 0},
    {1, 13, 14, "F01", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {1, 13, 52, "E01", kPit38Upper, Pit38UpperRule, nullptr, 20},
    {1, 14, 14, "DA1", kPit38Date, nullptr, nullptr, 0},
    {1, 15, 14, "G01", kPit38Upper, Pit38UpperRule, nullptr, 25},
    {1, 16, 14, "E02", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {1, 16, 52, "F02", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {1, 17, 14, "F03", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {1, 18, 14, "F04", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {1, 18, 52, "C01", kPit38Edit, nullptr, nullptr, 0},
    {1, 18, 70, "C02", kPit38Edit, nullptr, nullptr, 0},
    {1, 19, 14, "B02", kPit38Edit, nullptr, nullptr, 0},
    {1, 19, 52, "F05", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {2, 8, 27, "O01", kPit38Amount, nullptr, nullptr, 0},
    {2, 8, 40, "O02", kPit38Amount, nullptr, nullptr, 0},
    {2, 10, 27, "O03", kPit38Amount, nullptr, nullptr, 0},
    {2, 10, 40, "O04", kPit38Amount, nullptr, nullptr, 0},
    {2, 11, 27, "O27", kPit38Shown, nullptr, nullptr, 0},
    {2, 13, 27, "O05", kPit38Shown, nullptr, nullptr, 0},
    {2, 13, 40, "O06", kPit38Shown, nullptr, nullptr, 0},
    {2, 13, 53, "O07", kPit38Shown, nullptr, nullptr, 0},
    {2, 13, 66, "O08", kPit38Shown, nullptr, nullptr, 0},
    {2, 18, 63, "O09", kPit38Amount, nullptr, nullptr, 0},
    {2, 19, 63, "N01", kPit38Shown, nullptr, nullptr, 0},
    {2, 20, 69, "M01", kPit38Amount, nullptr, nullptr, 0},
    {2, 21, 63, "O10", kPit38Shown, nullptr, nullptr, 0},
    {2, 22, 63, "O11", kPit38Shown, nullptr, nullptr, 0},
    {2, 23, 63, "O28", kPit38Shown, nullptr, nullptr, 0},
    {2, 25, 63, "N02", kPit38Shown, nullptr, nullptr, 0},
    {3, 11, 4, "O12", kPit38Amount, nullptr, nullptr, 0},
    {3, 12, 4, "O29", kPit38Shown, nullptr, nullptr, 0},
    {3, 11, 19, "O13", kPit38Amount, nullptr, nullptr, 0},
    {3, 11, 35, "O14", kPit38Amount, nullptr, nullptr, 0},
    {3, 11, 50, "O15", kPit38Shown, nullptr, nullptr, 0},
    {3, 11, 66, "O16", kPit38Shown, nullptr, nullptr, 0},
    {3, 18, 63, "N03", kPit38Shown, nullptr, nullptr, 0},
    {3, 19, 69, "M02", kPit38Amount, nullptr, nullptr, 0},
    {3, 20, 63, "O17", kPit38Shown, nullptr, nullptr, 0},
    {3, 21, 63, "O18", kPit38Shown, nullptr, nullptr, 0},
    {3, 22, 63, "O30", kPit38Shown, nullptr, nullptr, 0},
    {3, 24, 63, "N04", kPit38Shown, nullptr, nullptr, 0},
    {4, 5, 65, "O19", kPit38Amount, nullptr, nullptr, 0},
    {4, 7, 65, "O20", kPit38Amount, nullptr, nullptr, 0},
    {4, 8, 65, "O21", kPit38Amount, nullptr, nullptr, 0},
    {4, 9, 65, "O22", kPit38Shown, nullptr, nullptr, 0},
    {4, 10, 65, "N05", kPit38Amount, nullptr, nullptr, 0},
    {4, 12, 65, "O23", kPit38Shown, nullptr, nullptr, 0},
    {4, 13, 65, "O24", kPit38Shown, nullptr, nullptr, 0},
    {4, 19, 6, "N06", kPit38Plain, nullptr, nullptr, 0},
    {4, 20, 6, "N07", kPit38Plain, nullptr, nullptr, 0},
    {4, 21, 6, "N08", kPit38Plain, nullptr, nullptr, 0},
    {4, 19, 26, "N09", kPit38Plain, nullptr, nullptr, 0},
    {4, 20, 26, "N10", kPit38Plain, nullptr, nullptr, 0},
    {4, 21, 26, "N11", kPit38Plain, nullptr, nullptr, 0},
    {4, 19, 46, "N12", kPit38Plain, nullptr, nullptr, 0},
    {4, 20, 46, "N13", kPit38Plain, nullptr, nullptr, 0},
    {4, 21, 46, "N14", kPit38Plain, nullptr, nullptr, 0},
    {4, 19, 66, "N15", kPit38Plain, nullptr, nullptr, 0},
    {4, 20, 66, "N16", kPit38Plain, nullptr, nullptr, 0},
    {4, 21, 66, "N17", kPit38Plain, nullptr, nullptr, 0},
    {6, 6, 2, "G02", kPit38Edit, nullptr, nullptr, 0},
    {6, 8, 22, "B03", kPit38Upper, Pit38UpperRule, nullptr, 4},
    {6, 10, 22, "H03", kPit38Edit, nullptr, nullptr, 35},
    {6, 12, 27, "F07", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {6, 13, 27, "C03", kPit38Upper, Pit38UpperRule, nullptr, 0},
    {6, 18, 34, "A07", kPit38YesNo, nullptr, nullptr, 0},
    {6, 24, 3, "H04", kPit38Edit, nullptr, nullptr, 54},
};

// Page 5 is absent from kShared because the lines of I01 and A06 differ between the variants: here
// 17 and 18, the same numbers as purposeRow and consentRow of variant 16 in pit38_variants.cpp.
// Build places the controls by the lines given here. O26 has its own rule because it is held to a
// maximum and because F06, I01 and A06 are shown only while it is not zero.
const Pit38Control kPage5V16[] = {
    {5, 5, 15, "O25", kPit38Plain, nullptr, nullptr, 0},
    {5, 10, 15, "O26", kPit38Plain, Pit38OppAmountRule, nullptr, 0},
    {5, 11, 15, "F06", kPit38Edit, Pit38KrsRule, nullptr, 10},
    {5, 17, 2, "I01", kPit38Edit, nullptr, nullptr, 70},
    {5, 18, 62, "A06", kPit38YesNo, nullptr, nullptr, 0},
    {5, 20, 2, "I02", kPit38Edit, nullptr, nullptr, 70},
    {5, 24, 13, "K01", kPit38Shown, nullptr, nullptr, 0},
};

// Build reads the entry at page - 1 and passes the function pointer to DefineWigetEx as the page's
// text block, so the order is the page order and all six entries are needed. The fifth text has to
// fit kPage5V16, whose controls are placed on it.
int (*const kPages16[6])() = {TaxResource<2430>, TaxResource<2431>, TaxResource<2432>, TaxResource<2433>, TaxResource<2434>, TaxResource<2435>};

const Pit38Control kPage5V17[] = {
    {5, 5, 15, "O25", kPit38Plain, nullptr, nullptr, 0},
    {5, 10, 15, "O26", kPit38Plain, Pit38OppAmountRule, nullptr, 0},
    {5, 11, 15, "F06", kPit38Edit, Pit38KrsRule, nullptr, 10},
    {5, 13, 2, "I01", kPit38Edit, nullptr, nullptr, 70},
    {5, 14, 62, "A06", kPit38YesNo, nullptr, nullptr, 0},
    {5, 20, 2, "I02", kPit38Edit, nullptr, nullptr, 70},
    {5, 24, 13, "K01", kPit38Shown, nullptr, nullptr, 0},
};

// Differs from kPages16 in the fifth entry, 2436 in place of 2434, in step with the moved lines of
// kPage5V17.
int (*const kPages17[6])() = {TaxResource<2430>, TaxResource<2431>, TaxResource<2432>, TaxResource<2433>, TaxResource<2436>, TaxResource<2435>};

// Build runs one index over both tables: below this count it reads the shared rows, from it on the
// variant's own rows at index minus count. Taken from the array size, it follows when a row is
// added.
constexpr int kSharedCount = sizeof kShared / sizeof kShared[0];

}  // namespace

// The count of own rows comes from the array size, so kPage5V16 can grow without a change here.
const Pit38PageSet kPit38PagesV16 = {16, kPages16, kShared, kSharedCount, kPage5V16,
                                     sizeof kPage5V16 / sizeof kPage5V16[0]};
// Pit38EntryWindow takes this set for whatever variant is not 16, so a further variant needs its
// own set and its own branch there.
const Pit38PageSet kPit38PagesV17 = {17, kPages17, kShared, kSharedCount, kPage5V17,
                                     sizeof kPage5V17 / sizeof kPage5V17[0]};
