// The box map of PIT-36 variant 29 (working year 2021): every box of the
// form and the field of the return that holds it, as runs of consecutive
// boxes over consecutive fields.
#include "modules/tax/pit36/compute/pit36_box_runs.h"
#include "modules/tax/pit36/pit36_variants.h"

namespace {

using namespace pit36runs;

constexpr Run kRuns[] = {
    // Heading and parts A to D.
    {6, 1, ' ', F, R("A", 1)},                  // taxation manner
    {7, 2, '2', F, R("A", 13)},                 // art. 29 ust. 4
    {10, 1, ' ', kPit36BoxRegister, kNoField},  // purpose, from the e-filing register
    {11, 1, ' ', F, A("A", 21)},                // kind of correction
    {36, 22, '2', kPit36BoxFlag, R("E", 9)},    // part C, characters 0 to 10
    {58, 2, '2', kPit36BoxFlag, R("E", 9), kNoField, "", 12},
    {60, 1, 'P', F, R("L", 2), kNoField, "_1"},
    {60, 1, 'M', F, R("L", 3), kNoField, "_2"},
    {61, 4, '2', F, A("O", 131)},  // D: exempt revenue
    {65, 2, '2', F, B("O", 199)},  // D: graduate internships
    // E.1, the taxpayer's income rows; a revenue box of a row with a PIT/ZG
    // line adds the PIT/ZG income.
    Sum(67, 'P', N("O", 1), A("O", 175)),
    {68, 4, 'P', F, N("O", 2)},
    {72, 2, 'P', F, N("O", 89)},  // 50 % costs line
    {74, 3, 'P', F, N("O", 6)},
    Sum(77, 'P', N("O", 9), A("O", 177)),
    {78, 5, 'P', F, N("O", 10)},  // to the exempt income P_82
    {83, 5, 'P', F, N("O", 15)},
    Sum(88, 'P', N("O", 20), A("O", 179)),
    {89, 4, 'P', F, N("O", 21)},
    {93, 2, 'P', F, A("O", 135)},  // contracts of mandate line
    Sum(95, 'P', N("O", 25), A("O", 181)),
    {96, 4, 'P', F, N("O", 26)},
    Sum(100, 'P', N("O", 30), A("O", 183)),
    {101, 4, 'P', F, N("O", 31)},
    {105, 2, 'P', F, N("O", 91)},  // 50 % costs line
    {107, 4, 'P', F, N("O", 97)},
    {111, 2, 'P', F, N("O", 119)},
    {113, 2, 'P', F, A("O", 121)},
    {115, 4, 'P', F, B("O", 201)},
    Sum(119, 'P', N("O", 35), A("O", 185)),
    {120, 4, 'P', F, N("O", 36)},
    {125, 4, 'P', F, N("O", 40)},  // total (P_124 is not written)
    // E.2, the spouse's.
    Sum(129, 'M', N("O", 44), A("O", 187)),
    {130, 4, 'M', F, N("O", 45)},
    {134, 2, 'M', F, N("O", 93)},
    {136, 3, 'M', F, N("O", 49)},
    Sum(139, 'M', N("O", 52), A("O", 189)),
    {140, 5, 'M', F, N("O", 53)},
    {145, 5, 'M', F, N("O", 58)},
    Sum(150, 'M', N("O", 63), A("O", 191)),
    {151, 4, 'M', F, N("O", 64)},
    {155, 2, 'M', F, A("O", 137)},
    Sum(157, 'M', N("O", 68), A("O", 193)),
    {158, 4, 'M', F, N("O", 69)},
    Sum(162, 'M', N("O", 73), A("O", 195)),
    {163, 4, 'M', F, N("O", 74)},
    {167, 2, 'M', F, N("O", 95)},
    {169, 4, 'M', F, N("O", 101)},
    {173, 4, 'M', F, A("O", 123)},
    {177, 4, 'M', F, B("O", 206)},
    Sum(181, 'M', N("O", 78), A("O", 197)),
    {182, 4, 'M', F, N("O", 79)},
    {187, 4, 'M', F, N("O", 83)},  // total (P_186 is not written)
    // E.3 to K.
    {191, 6, '2', F, R("O", 1)},
    {197, 2, '2', F, A("O", 127)},
    {199, 1, 'P', F, R("I", 1), kNoField, "_1"},
    {199, 1, 'M', kPit36BoxLiteral, kNoField, kNoField, "_2", 0, "brak"},
    {200, 2, '2', F, R("O", 7)},
    {202, 6, '2', F, R("O", 9)},
    {208, 6, '2', F, N("O", 113)},  // PIT/BR qualified costs
    {214, 1, 'P', F, R("O", 15)},
    {215, 1, 'M', F, A("O", 129)},
    {216, 2, '2', F, R("O", 16)},
    {218, 1, 'P', F, A("O", 130)},
    {219, 1, 'M', F, R("O", 18)},
    {220, 16, '2', F, R("O", 19)},
    {236, 2, '2', F, A("O", 152)},
    {238, 2, '2', F, A("O", 166)},
    {240, 2, '2', F, A("O", 156)},
    {242, 2, '2', F, A("O", 160)},
    {244, 2, '2', F, R("O", 65)},
    {246, 10, '2', F, B("O", 210)},
    // The taxpayer's increase of the H.4 loss has a field of its own: the
    // field of P_255 (O219) holds the spouse's addition to the base of H.3.
    {256, 1, 'P', F, B("O", 258)},
    {257, 1, 'M', F, B("O", 220)},
    {258, 8, '2', F, B("O", 221)},
    {266, 2, '2', F, A("O", 158)},
    {268, 2, '2', F, A("O", 154)},
    {270, 2, '2', F, A("O", 148)},
    {272, 2, '2', F, A("O", 162)},
    {274, 2, '2', F, A("O", 164)},
    {276, 2, '2', F, A("O", 150)},
    {278, 2, '2', F, A("O", 168)},
    {280, 1, ' ', F, R("O", 35)},
    {281, 2, '2', F, R("O", 36)},
    {283, 1, ' ', F, R("N", 1)},
    {284, 1, ' ', F, R("O", 38)},
    {285, 1, ' ', F, R("I", 12)},
    {286, 1, ' ', F, R("O", 39)},
    {287, 2, '2', F, R("O", 40)},
    {289, 1, ' ', F, R("O", 42)},
    {290, 4, '2', F, R("O", 43)},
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
    // M to X.
    {404, 4, '2', F, N("O", 107)},
    {408, 1, ' ', F, N("O", 111)},
    {409, 1, ' ', F, R("N", 3)},
    {410, 1, ' ', F, A("N", 222)},
    {411, 2, '2', F, R("O", 67)},
    {413, 4, '2', F, R("O", 56)},
    {417, 2, '2', F, R("O", 69)},
    {419, 1, 'P', F, R("O", 71)},
    {420, 1, 'M', F, R("O", 51)},
    {421, 1, ' ', F, R("O", 52)},
    {422, 1, ' ', F, N("O", 105)},
    {423, 1, ' ', F, N("O", 88)},
    {424, 1, ' ', F, N("O", 106)},
    {425, 12, 'P', F, N("N", 1)},  // O: flat-rate tax art. 44 ust. 1b
    {437, 12, 'M', F, N("N", 13)},
    {449, 12, 'P', F, N("N", 25)},  // P: interest art. 22e
    {461, 12, 'M', F, N("N", 37)},
    {473, 12, 'P', F, A("N", 198)},  // Q: advances art. 44 ust. 1a, 1c and 7
    {485, 12, 'M', F, A("N", 210)},
    {497, 1, ' ', F, N("O", 112)},
    {498, 1, ' ', F, R("F", 9)},
    {499, 1, ' ', F, R("O", 62)},
    {500, 1, ' ', F, R("I", 4)},
    {501, 1, ' ', F, R("A", 15)},
    {502, 1, ' ', F, R("I", 2)},
    {503, 1, ' ', F, R("K", 1)},
    {504, 1, ' ', F, R("K", 13)},
    {509, 1, ' ', F, R("K", 2)},
    {511, 3, ' ', F, R("K", 4)},
    {516, 1, ' ', F, R("K", 10)},
    {520, 2, ' ', F, R("A", 11)},
    {522, 1, ' ', kPit36BoxJoined, R("H", 2), R("H", 3)},
    {523, 1, 'P', F, A("A", 22), kNoField, "_1"},
    {523, 1, 'M', F, A("A", 23), kNoField, "_2"},
    {524, 1, ' ', F, R("I", 10)},
    {525, 1, ' ', F, R("G", 3), kNoField, "A"},
    {527, 1, ' ', F, R("I", 11), kNoField, "_1"},
    {527, 1, ' ', F, R("C", 5), kNoField, "_2"},
    {528, 1, 'P', F, A("A", 19), kNoField, "_1"},
    {528, 1, 'M', F, A("A", 20), kNoField, "_2"},
};

constexpr auto kBoxes = Expand<CountBoxes(kRuns)>(kRuns);

}  // namespace

const Pit36BoxMap kPit36BoxMapV29 = {kBoxes.data(), static_cast<int16_t>(kBoxes.size())};
