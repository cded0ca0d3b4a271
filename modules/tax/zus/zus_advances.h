// The owners' monthly ZUS records as the income-tax advances from 2022 read
// them: the contributions paid of a month (the partner's last declaration
// of the month with its co-workers'), the month before a settled month
// (generated first when it is missing) and the health contributions paid.
#pragma once

// The partner's last declaration of the month in the open Q5ZUWS (deleted
// records skipped) made current: true when the partner has one.
bool SeekLastZusDeclaration(int month, long partner);

// Of the partner's last declaration of the month in the open Q5ZUWS
// (OwnerZusContributionsBinding, of the year wanted): NAL + DUS added to
// *social, KZ2 + DFF to *fp, SES + SUC to *other and NSP to *health; then
// of each co-worker record of the same declaration (RGA the partner, same
// number) the same three social sums when tax option 8 is 'T', and its NSP
// always.  0, or -1 when neither the partner's record nor a co-worker's was
// found.
int ZusOfMonth(int month, long partner, double* social, double* fp, double* other, double* health);

// The contributions of the month before `month` of `year` (December of the
// year before for January), each output set first to 0.  The working
// year's Q5ZUWS gets the partner's declaration of `month` when it has none
// (AddZusMonth, the partners table standing on the partner), and the table
// read gets the month before when it is missing.  ZusOfMonth's result, or 0
// with all outputs 0 when a ZUS table cannot be opened.  What the caller
// had open in OwnerZusContributionsBinding is put back.  (`kind` is not
// used.)
int ZusOfPreviousMonth(int year, int month, long partner, char kind, double* social, double* fp, double* other,
                       double* health);

// Adds to *total the NSP of the partner's last declaration of the month in
// the open Q5ZUWS and the NSP of the first co-worker record of that
// declaration.  0.
int HealthPaidOfMonth(int month, long partner, double* total);

// The health contributions paid of January to May 2022: *total := the
// months 1 to 5 of the working year's Q5ZUWS, plus December 2021 when the
// question "Czy uwzględnić składkę za grudzień 2021?" is not left with Esc.
// 0.
int HealthPaidJanuaryToMay2022(long partner, double* total);
