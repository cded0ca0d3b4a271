// Small pickers and checks that the VAT module shares with the other
// modules: the positions of the VAT rate picker from 2024 and the check of a
// date after 1992.  The chart-of-accounts browse (AccountsBrowse, over the
// open Q5KONT.DBF) and the strict country pick list "KRAJE"
// (CountryPickListStrict) are the dictionaries' (common/dictionaries.h).
#pragma once

struct EntryField;

// The item of the rate picker "Wybierz stawkę VAT" (ChooseVatRate) that a
// VAT kind opens on: 1 -> 1, 2 -> 2, 4 -> 6, 6 -> 8, 7, 10, 11 -> 7,
// 8 -> 3, 12 -> 4, every other kind 5.
int VatKindToPickPos(int kind);
// The kind of a picker item: 1 -> 1, 2 -> 2, 3 -> 8, 4 -> 12, 5 -> 3,
// 6 -> 4, 7 -> 7, 8 -> 6; 0 for any other item.
int VatKindFromPickPos(int position);

// Check of a date entry field: an empty date is refused by the empty-field
// check; a date of 1992 or earlier is refused with "Rok musi być większy od
// 1992 !".  0 accepts, -1 refuses.
int ValidDateAfter1992(EntryField* field);
