// The new rows of each attachment kind, prepared in the record buffers from
// the current return (the keys and the person's identification by
// StartAttachmentRow, then the kind's own marks and fields); nothing is
// appended.  A PIT-36L or PIT-36LS return (and a PIT-38) always gives the
// taxpayer's identification.
#pragma once

struct AttachmentContext;

// PIT/B ('3') of the person; the detail buffer is left as it is.
int NewPitBRow(int ordinal, char person);
// PIT/BR ('8') of the person.  Unless `skipCheck`, refused (1, nothing
// prepared) when the person's first PIT/BR row has A03 'N', or A03 'T' and
// A05 'N'.  K01 1 on the person's first row, 0 on later ones; A02 'T'; A04,
// A06-A09 'N'; A03 and A05 those of the first row ('N' without one), and
// with both 'T' the countries G01-G03 "POLSKA".  0 when prepared.
int NewPitBRRow(AttachmentContext* context, int ordinal, char person, bool skipCheck);
// PIT/D ('4'), ordinal 1, with the return's identification and address, and
// the spouse's on a joint PIT-36, PIT-36S or PIT-37.
int NewPitDRow();
// PIT/M ('5') of the person (A02, A01 '1'): 1 when the return has the
// person's PIT/M row already (nothing prepared), else 0.
int NewPitMRow(int ordinal, char person);
// PIT/O ('6'): marks A01-A10 'T', A11-A14 'N', A15, A16 'T', A17 'N'; on a
// PIT-36, PIT-36S or PIT-37 filed jointly (A01 '2' or '3') the spouse's
// NIP, surname, first name and date of birth in D02, F02, E02, DA2.
int NewPitORow(int ordinal);
// PIT/WZ ('a') of the person and PIT/WZR ('9', the taxpayer's) of the
// activity kind (K01: 1 business, 2 special farming, 3 processed farm
// products).
int NewPitWZRow(int ordinal, char person, int activity);
int NewPitWZRRow(int ordinal, int activity);
// PIT/ZG ('b') of the person; the spouse's identification except on the
// returns that hold the taxpayer's only.
int NewPitZGRow(int ordinal, char person);
