// The box map of PIT-36 variant 30 (the working year 2022): every box of
// the form and the field of the return that holds it, as runs of
// consecutive boxes over consecutive fields.  The revenue box of a row with
// a PIT/ZG pair is the typed revenue plus the pair's income (the pool keeps
// the two apart).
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
    {36, 34, '2', kPit36BoxFlag, R("E", 9)},    // part C: positions 1 to 17
    {70, 1, 'P', F, R("L", 2), kNoField, "_1"},
    {70, 1, 'M', F, R("L", 3), kNoField, "_2"},
    {71, 8, '2', kPit36BoxFlag, R("D", 3)},  // D: the kinds of relief, positions 1 to 4
    {79, 4, '2', F, A("O", 131)},
    {83, 2, '2', F, B("O", 199)},
    {85, 2, '2', F, B("O", 242)},
    {87, 2, '2', F, B("O", 244)},
    // E.1, the taxpayer's sources.
    Sum(89, 'P', N("O", 1), A("O", 175)),
    {90, 4, 'P', F, N("O", 2)},
    {94, 2, 'P', F, N("O", 89)},
    {96, 3, 'P', F, N("O", 6)},
    Sum(99, 'P', N("O", 9), A("O", 177)),
    {100, 5, 'P', F, N("O", 10)},  // costs, income, loss, advance, exempt income
    {105, 5, 'P', F, N("O", 15)},
    Sum(110, 'P', N("O", 20), A("O", 179)),
    {111, 4, 'P', F, N("O", 21)},
    {115, 2, 'P', F, A("O", 135)},
    Sum(117, 'P', N("O", 25), A("O", 181)),
    {118, 3, 'P', F, N("O", 26)},
    Sum(121, 'P', N("O", 30), A("O", 183)),
    {122, 4, 'P', F, N("O", 31)},
    {126, 2, 'P', F, N("O", 91)},
    {128, 4, 'P', F, N("O", 97)},
    {132, 2, 'P', F, N("O", 119)},
    {134, 2, 'P', F, A("O", 121)},
    {136, 4, 'P', F, B("O", 201)},
    Sum(140, 'P', N("O", 35), A("O", 185)),
    {141, 4, 'P', F, N("O", 36)},
    {145, 1, 'P', F, B("O", 205)},
    {146, 1, 'P', F, B("O", 246)},
    {147, 4, 'P', F, N("O", 40)},
    // E.2, the spouse's.
    Sum(151, 'M', N("O", 44), A("O", 187)),
    {152, 4, 'M', F, N("O", 45)},
    {156, 2, 'M', F, N("O", 93)},
    {158, 3, 'M', F, N("O", 49)},
    Sum(161, 'M', N("O", 52), A("O", 189)),
    {162, 5, 'M', F, N("O", 53)},
    {167, 5, 'M', F, N("O", 58)},
    Sum(172, 'M', N("O", 63), A("O", 191)),
    {173, 4, 'M', F, N("O", 64)},
    {177, 2, 'M', F, A("O", 137)},
    Sum(179, 'M', N("O", 68), A("O", 193)),
    {180, 3, 'M', F, N("O", 69)},
    Sum(183, 'M', N("O", 73), A("O", 195)),
    {184, 4, 'M', F, N("O", 74)},
    {188, 2, 'M', F, N("O", 95)},
    {190, 4, 'M', F, N("O", 101)},
    {194, 4, 'M', F, A("O", 123)},
    {198, 4, 'M', F, B("O", 206)},
    Sum(202, 'M', N("O", 78), A("O", 197)),
    {203, 4, 'M', F, N("O", 79)},
    {207, 1, 'M', F, B("O", 229)},
    {208, 1, 'M', F, B("O", 247)},
    {209, 4, 'M', F, N("O", 83)},
    // E.3 to G.
    {213, 4, '2', F, R("O", 1)},
    {217, 1, 'P', F, R("I", 1), kNoField, "_1"},
    {217, 1, 'M', F, R("I", 1), kNoField, "_2"},
    {218, 6, '2', F, R("O", 7)},
    {224, 2, '2', F, R("O", 13)},
    {226, 6, '2', F, N("O", 113)},
    {232, 6, '2', F, B("O", 248)},
    {238, 1, 'P', F, R("O", 15)},
    {239, 1, 'M', F, A("O", 129)},
    {240, 2, '2', F, R("O", 16)},
    {242, 1, 'P', F, A("O", 130)},
    {243, 1, 'M', F, R("O", 18)},
    {244, 4, '2', F, R("O", 19)},
    // H.
    {248, 12, '2', F, R("O", 23)},
    {260, 2, '2', F, A("O", 152)},
    {262, 2, '2', F, A("O", 166)},
    {264, 2, '2', F, A("O", 156)},
    {266, 2, '2', F, A("O", 160)},
    {268, 2, '2', F, R("O", 65)},
    {270, 10, '2', F, B("O", 210)},
    // The taxpayer's increase of the H.4 loss has a field of its own: the
    // field after the spouse's H.3 addition (O219) is the spouse's H.4
    // increase.
    {280, 1, 'P', F, B("O", 258)},
    {281, 1, 'M', F, B("O", 220)},
    {282, 8, '2', F, B("O", 221)},
    {290, 2, '2', F, A("O", 158)},
    {292, 2, '2', F, A("O", 154)},
    {294, 2, '2', F, A("O", 148)},
    {296, 2, '2', F, A("O", 162)},
    {298, 2, '2', F, A("O", 150)},
    {300, 2, '2', F, A("O", 168)},
    // I to K.
    {302, 1, ' ', F, R("O", 35)},
    {303, 2, '2', F, R("O", 36)},
    {305, 1, ' ', F, R("N", 1)},
    {306, 1, ' ', F, R("O", 38)},
    {307, 1, ' ', F, R("I", 12)},
    {308, 1, ' ', F, R("O", 39)},
    {309, 2, '2', F, R("O", 40)},
    {311, 1, ' ', F, R("O", 42)},
    {312, 2, '2', F, R("O", 45)},
    {314, 1, ' ', F, R("O", 50)},
    {315, 1, ' ', F, R("O", 47)},
    {316, 1, ' ', F, R("N", 2)},
    {317, 3, ' ', F, R("O", 53)},
    // L: the monthly advances and the art. 30g tax, months I-VI column by
    // column, then VII-XII with the total after December.
    {320, 6, 'P', F, N("N", 49)},
    {326, 6, 'P', F, A("N", 118)},
    {332, 6, 'P', F, A("N", 124)},
    {338, 6, 'P', F, A("N", 130)},
    {344, 6, 'P', F, N("N", 55)},
    {350, 22, 'P', F, A("N", 136)},
    {372, 6, 'M', F, N("N", 61)},
    {378, 6, 'M', F, A("N", 158)},
    {384, 6, 'M', F, A("N", 164)},
    {390, 6, 'M', F, A("N", 170)},
    {396, 6, 'M', F, N("N", 67)},
    {402, 22, 'M', F, A("N", 176)},
    // M and N.
    {424, 4, '2', F, N("O", 107)},
    {428, 1, ' ', F, N("O", 111)},
    {429, 1, ' ', F, R("N", 3)},
    {430, 1, ' ', F, A("N", 222)},
    {431, 2, '2', F, R("O", 67)},
    {433, 4, '2', F, R("O", 56)},
    {437, 2, '2', F, R("O", 69)},
    {439, 1, 'P', F, R("O", 71)},
    {440, 1, 'M', F, R("O", 51)},
    {441, 2, '2', F, R("N", 6)},
    {443, 1, ' ', F, R("O", 52)},
    {444, 1, ' ', F, N("O", 105)},
    {445, 1, ' ', F, N("O", 88)},
    {446, 1, ' ', F, N("O", 106)},
    // O to Q.
    {447, 12, 'P', F, N("N", 1)},
    {459, 12, 'M', F, N("N", 13)},
    {471, 12, 'P', F, N("N", 25)},
    {483, 12, 'M', F, N("N", 37)},
    {495, 12, 'P', F, A("N", 198)},
    {507, 12, 'M', F, A("N", 210)},
    // R to W.
    {519, 1, ' ', F, N("O", 112)},
    {520, 1, ' ', F, R("F", 9)},
    {521, 1, ' ', F, R("O", 62)},
    {522, 1, ' ', F, R("I", 4)},
    {523, 1, ' ', F, R("A", 15)},
    {524, 1, ' ', F, R("I", 2)},
    {525, 1, ' ', F, R("K", 1)},
    {526, 1, ' ', F, R("K", 13)},
    {531, 1, ' ', F, R("K", 2)},
    {533, 3, ' ', F, R("K", 4)},
    {538, 1, ' ', F, R("K", 10)},
    {542, 2, ' ', F, R("A", 11)},
    {544, 1, ' ', kPit36BoxJoined, R("H", 2), R("H", 3)},
    {545, 1, 'P', F, A("A", 22), kNoField, "_1"},
    {545, 1, 'M', F, A("A", 23), kNoField, "_2"},
    {546, 1, ' ', F, R("I", 10)},
    {547, 1, ' ', F, R("G", 3), kNoField, "A"},
    {548, 1, ' ', F, R("B", 3)},
    {549, 1, ' ', F, R("I", 11), kNoField, "_1"},
    {549, 1, ' ', F, R("C", 5), kNoField, "_2"},
    {550, 1, 'P', F, A("A", 19), kNoField, "_1"},
    {550, 1, 'M', F, A("A", 20), kNoField, "_2"},
};

constexpr auto kBoxes = Expand<CountBoxes(kRuns)>(kRuns);

}  // namespace

const Pit36BoxMap kPit36BoxMapV30 = {kBoxes.data(), static_cast<int16_t>(kBoxes.size())};
