// The box map of PIT-36 variant 31 (the working years from 2023): every box
// of the form and the field of the return that holds it, as runs of
// consecutive boxes over consecutive fields.  A revenue box is its revenue
// field alone; the income a PIT/ZG attachment adds to the row stands in
// the row's PIT/ZG pair (Q5PDRA O175-O198).
#include "modules/tax/pit36/compute/pit36_box_runs.h"
#include "modules/tax/pit36/pit36_variants.h"

namespace {

using namespace pit36runs;

constexpr Run kRuns[] = {
    // Heading, parts A to D.
    {6, 1, ' ', F, R("A", 1)},                  // taxation manner
    {7, 2, '2', F, R("A", 13)},                 // art. 29 ust. 4
    {10, 1, ' ', kPit36BoxRegister, kNoField},  // purpose, from the e-filing register
    {11, 1, ' ', F, A("A", 21)},                // kind of correction
    {36, 22, '2', kPit36BoxFlag, R("E", 9), kNoField, "", 1},  // part C: positions 2 to 12
    {58, 1, 'P', F, R("L", 2), kNoField, "_1"},
    {58, 1, 'M', F, R("L", 3), kNoField, "_2"},
    {59, 8, '2', kPit36BoxFlag, R("D", 3)},  // D: the kinds of relief, positions 1 to 4
    {67, 4, '2', F, A("O", 131)},
    {71, 2, '2', F, B("O", 199)},
    {73, 2, '2', F, B("O", 242)},
    {75, 2, '2', F, B("O", 244)},
    // E.1, the taxpayer's sources.
    {77, 5, 'P', F, N("O", 1)},
    {82, 2, 'P', F, N("O", 89)},
    {84, 3, 'P', F, N("O", 6)},
    {87, 6, 'P', F, N("O", 9)},  // business activity and its exempt income
    {93, 5, 'P', F, N("O", 15)},
    {98, 5, 'P', F, N("O", 20)},
    {103, 2, 'P', F, A("O", 135)},
    {105, 5, 'P', F, N("O", 30)},
    {110, 2, 'P', F, N("O", 91)},
    {112, 4, 'P', F, N("O", 97)},
    {116, 2, 'P', F, N("O", 119)},
    {118, 2, 'P', F, A("O", 121)},
    {120, 4, 'P', F, B("O", 201)},
    {124, 5, 'P', F, N("O", 35)},
    {129, 1, 'P', F, B("O", 205)},
    {130, 1, 'P', F, B("O", 246)},
    {131, 3, 'P', F, N("O", 40)},
    {134, 1, 'P', F, N("O", 43)},
    // E.2, the spouse's.
    {135, 5, 'M', F, N("O", 44)},
    {140, 2, 'M', F, N("O", 93)},
    {142, 3, 'M', F, N("O", 49)},
    {145, 6, 'M', F, N("O", 52)},
    {151, 5, 'M', F, N("O", 58)},
    {156, 5, 'M', F, N("O", 63)},
    {161, 2, 'M', F, A("O", 137)},
    {163, 5, 'M', F, N("O", 73)},
    {168, 2, 'M', F, N("O", 95)},
    {170, 4, 'M', F, N("O", 101)},
    {174, 4, 'M', F, A("O", 123)},
    {178, 4, 'M', F, B("O", 206)},
    {182, 5, 'M', F, N("O", 78)},
    {187, 1, 'M', F, B("O", 229)},
    {188, 1, 'M', F, B("O", 247)},
    {189, 4, 'M', F, N("O", 83)},
    // E.3 to H.
    {193, 4, '2', F, R("O", 1)},
    {197, 1, 'P', F, R("I", 1), kNoField, "_1"},
    {197, 1, 'M', F, R("I", 1), kNoField, "_2"},
    {198, 2, '2', F, R("O", 7)},
    {200, 6, '2', F, R("O", 9)},
    {206, 6, '2', F, N("O", 113)},
    {212, 6, '2', F, B("O", 248)},
    {218, 1, 'P', F, R("O", 15)},
    {219, 1, 'M', F, A("O", 129)},
    {220, 2, '2', F, R("O", 16)},
    {222, 1, 'P', F, A("O", 130)},
    {223, 1, 'M', F, R("O", 18)},
    {224, 16, '2', F, R("O", 19)},
    {240, 2, '2', F, A("O", 152)},
    {242, 2, '2', F, A("O", 166)},
    {244, 2, '2', F, A("O", 156)},
    {246, 2, '2', F, A("O", 160)},
    {248, 2, '2', F, R("O", 65)},
    {250, 10, '2', F, B("O", 210)},
    // The taxpayer's increase of the H.4 loss has a field of its own: the
    // field after the spouse's H.3 addition (O219) is the spouse's H.4
    // increase.
    {260, 1, 'P', F, B("O", 258)},
    {261, 1, 'M', F, B("O", 220)},
    {262, 8, '2', F, B("O", 221)},
    {270, 2, '2', F, A("O", 158)},
    {272, 2, '2', F, A("O", 154)},
    {274, 2, '2', F, A("O", 148)},
    {276, 2, '2', F, A("O", 162)},
    {278, 2, '2', F, A("O", 150)},
    {280, 2, '2', F, A("O", 168)},
    // I to K.
    {282, 1, ' ', F, R("O", 35)},
    {283, 2, '2', F, R("O", 36)},
    {285, 1, ' ', F, R("N", 1)},
    {286, 1, ' ', F, R("O", 38)},
    {287, 1, ' ', F, R("I", 12)},
    {288, 1, ' ', F, R("O", 39)},
    {289, 2, '2', F, R("O", 40)},
    {291, 1, ' ', F, R("O", 42)},
    {292, 2, '2', F, R("O", 45)},
    {294, 1, ' ', F, R("O", 50)},
    {295, 1, ' ', F, R("O", 47)},
    {296, 1, ' ', F, R("N", 2)},
    {297, 3, ' ', F, R("O", 53)},
    // L: the monthly advances and the art. 30g tax, months I-VI column by
    // column, then VII-XII with the total after December.
    {300, 6, 'P', F, N("N", 49)},
    {306, 6, 'P', F, A("N", 118)},
    {312, 6, 'P', F, A("N", 124)},
    {318, 6, 'P', F, A("N", 130)},
    {324, 6, 'P', F, N("N", 55)},
    {330, 1, 'P', F, A("N", 136)},
    {331, 7, 'P', F, A("N", 137)},
    {338, 7, 'P', F, A("N", 144)},
    {345, 7, 'P', F, A("N", 151)},
    {352, 6, 'M', F, N("N", 61)},
    {358, 6, 'M', F, A("N", 158)},
    {364, 6, 'M', F, A("N", 164)},
    {370, 6, 'M', F, A("N", 170)},
    {376, 6, 'M', F, N("N", 67)},
    {382, 1, 'M', F, A("N", 176)},
    {383, 7, 'M', F, A("N", 177)},
    {390, 7, 'M', F, A("N", 184)},
    {397, 7, 'M', F, A("N", 191)},
    // M and N.
    {404, 4, '2', F, N("O", 107)},
    {408, 1, ' ', F, N("O", 111)},
    {409, 1, ' ', F, R("N", 3)},
    {410, 1, ' ', F, A("N", 222)},
    {411, 2, '2', F, R("O", 67)},
    {413, 4, '2', F, R("O", 56)},
    {417, 2, '2', F, R("O", 69)},
    {419, 1, 'P', F, R("O", 71)},
    {420, 1, 'M', F, R("O", 51)},
    {421, 2, '2', F, R("N", 6)},
    {423, 1, ' ', F, R("O", 52)},
    {424, 1, ' ', F, N("O", 105)},
    {425, 1, ' ', F, N("O", 88)},
    {426, 1, ' ', F, N("O", 106)},
    // O to R.
    {427, 12, 'P', F, N("N", 1)},
    {439, 12, 'M', F, N("N", 13)},
    {451, 12, 'P', F, N("N", 25)},
    {463, 12, 'M', F, N("N", 37)},
    {475, 12, 'P', F, A("N", 198)},
    {487, 12, 'M', F, A("N", 210)},
    {499, 1, ' ', F, N("O", 112)},
    // S to X.
    {500, 1, ' ', F, R("F", 9)},
    {501, 1, ' ', F, R("O", 62)},
    {502, 1, ' ', F, R("I", 4)},
    {503, 1, ' ', F, R("A", 15)},
    {504, 1, ' ', F, R("I", 2)},
    {505, 1, ' ', F, R("K", 1)},
    {506, 1, ' ', F, R("K", 13)},
    {511, 1, ' ', F, R("K", 2)},
    {513, 3, ' ', F, R("K", 4)},
    {521, 2, ' ', F, R("A", 11)},
    {523, 1, ' ', kPit36BoxJoined, R("H", 2), R("H", 3)},
    {524, 1, 'P', F, A("A", 22), kNoField, "_1"},
    {524, 1, 'M', F, A("A", 23), kNoField, "_2"},
    {525, 1, ' ', F, R("I", 10)},
    {526, 1, ' ', F, R("G", 3), kNoField, "A"},
    {527, 1, ' ', F, R("B", 3)},
    {528, 1, ' ', F, R("I", 11), kNoField, "_1"},
    {528, 1, ' ', F, R("C", 5), kNoField, "_2"},
    {529, 1, 'P', F, A("A", 19), kNoField, "_1"},
    {529, 1, 'M', F, A("A", 20), kNoField, "_2"},
};

constexpr auto kBoxes = Expand<CountBoxes(kRuns)>(kRuns);

}  // namespace

const Pit36BoxMap kPit36BoxMapV31 = {kBoxes.data(), static_cast<int16_t>(kBoxes.size())};
