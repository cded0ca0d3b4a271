// The employee's statements PIT-12 (variant 6) and PIT-2 (variant 5),
// printed on their forms for the current employee of the employees list
// and kept as the person's stored printouts.
#pragma once

// The PIT-12 of the tax year: the print options, the employee's address,
// the boxes; nothing when the options are left or no address is usable.
int Pit12Print(int taxYear);
int ReprintPit12Archive(int taxYear);
// The PIT-2 of the working year.
int Pit2Print();
int ReprintPit2Archive();
// The employees list's items: the PIT-12 ones ask the tax year first
// ("Podaj rok podatkowy - "); `archive` 1 shows the stored printout.
int Pit12MenuItem(int archive);
int Pit2MenuItem(int archive);
