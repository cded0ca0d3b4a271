// The editor's pages of PIT/BR (the research-and-development relief) and
// PIT/UZ, with the field rules bound to them: the sums of the qualified
// costs and deductions, the research-centre, partnership and scientific
// units' states, and the years of the costs carried over from earlier
// years.
#pragma once
#include <cstdint>

struct AttachmentContext;
struct WigetDefinition;
struct WigetEvent;

// Two pages of the years before 2018; six pages of 2018, of 2019-2020 and
// of 2021-2022 (one layout, the text pages and the scientific units' post
// offices by year); six pages from 2023.
void DefinePitBRPagesBefore2018(AttachmentContext* context, int ordinal);
// PIT/BR of 2016 and before: 30 % of the salaries, 20 % (an entrepreneur
// that is micro, small or medium, A02) or 10 % of the other costs.
void DefinePitBRPages2016(AttachmentContext* context, int ordinal);
void ComputePitBRSums2016();
void DefinePitBRPages2018(AttachmentContext* context, int ordinal);
void DefinePitBRPages2023(AttachmentContext* context, int ordinal);

// The states of the pages from 2023: the research-centre states and, for
// each of the twelve carried-over costs, its amount hidden while its year
// is 0.
void SetPitBRStates2023(AttachmentContext* context);
// The states of the layout before 2018: with `researchMarks` (a PIT-36 or
// PIT-36L return) A05-A07 hidden without research (A03) and the scientific
// units hidden without it or without basic research (A05); a further row of
// the person (K01 not 1) shows its identification and A02 closed to entry
// and hides the amounts and the research marks, leaving only the units.
void SetPitBRStatesBefore2018(AttachmentContext* context, bool researchMarks);
// The research-centre states of 2018-2022 and the rule of the centre mark
// A08; `after2018` for the working years 2019-2022 (no post offices).
void SetResearchCentreStates(AttachmentContext* context, int after2018);
// The row's centre status: with it an empty status start and end (DA0,
// DA2) become 1 January and 31 December of the working year; without it
// the deductions of C.1 are zeroed and A02 is set to 'N'.
void ApplyResearchCentreStatus(bool centre);

// The sums of 2018 to 2022 (`from2023` false: the centre's additional
// amounts capped at half the centre column) and from 2023 (the full
// column, the twelve carried-over amounts); the information message when
// the deductions of C.1 and D.1.1 are above what section B allows.
void ComputePitBRSums(bool from2023);
// The sums of the layout before 2018 (50 % or, for an entrepreneur that is
// not micro, small or medium, 30 % of the costs).
void ComputePitBRSumsBefore2018();
// A year of a carried-over cost: above 0 it must be one of the five years
// before the working year, else 20125 "Nielegalny rok !".
int PitBRYearRule(WigetEvent* event, WigetDefinition* control, int32_t userValue);

// PIT/UZ: one page, every year.
void DefinePitUZPages(AttachmentContext* context, int ordinal);
