// The age and relief tests of a person, on the current employee card
// (Q5PRAC): the salary rows, the contracts and the salary calculation ask
// them with a date CCYYMMDD.
#pragma once

// The day the person turns `years` old as CCYYMMDD (a birthday of 29
// February falls on 29 February in a leap year, else on the 28th); empty
// when the card has no birth date.
void BirthdayAtAge(int years, char out[9]);
// 1 when the day of the 65th (men, PLE 'M') or 60th (women) birthday lies
// strictly before the date.
int RetirementAgeReachedOn(const char* date);
// True when the day of the 65th (PLE 'M') or 60th (any other value)
// birthday lies strictly before the date, a birthday of 29 February being
// counted on 28 February in every year (the yearly payroll sums).
bool RetirementAgeReached(const char* date);
// 1 when the year is at least the birth year plus 65 (men) or 60 (women).
int RetirementAgeInYear(int year);
// 1 when the date is on or after 1 August 2019 and on or before the 26th
// birthday (the relief for the young).
int YouthReliefAppliesOnDate(const char* date);
// 1 when one of the three PIT-0 reliefs (return, families 4+, working
// seniors) applies on the date; the working year chooses whether the
// relief code PI0 counts.
int HasZeroPitRelief(const char* date);
// The sex a first name suggests: 'K' for an empty name or one ending in 'A'
// (either case), else 'M'.
char SexFromFirstName(const char* firstName);
