// The e-declaration of a PIT-36 return of the working years from 2023
// (variant 31; its 2023 edition for a return of 2023, its 2024 edition
// from 2024): the current return of the list with its attachments, written
// whole, then registered in the e-filing register (kind 14), its register
// row kept in N49 and the return marked exported (A03).
#pragma once

// The variants' data for the PIT-36 writer (pit36_xml.h); variant 30
// writes the same positions under its own box numbers.
extern const struct Pit36XmlRules kPit36XmlV31;

// `quiet` 1 (after the save): under the default file name, the path shown
// at the end; 0 (the list's export): the user confirms or edits the name.
// 0 in every case (what was refused has been told to the user).
int WritePit36XmlV31(int quiet);
// The same for a return of 2022 (variant 30): its boxes, the PIT/WZ count
// and the attachment writers of 2022 with PIT/WZ (2).
int WritePit36XmlV30(int quiet);
