// Small writers the PIT-36 e-declarations share: the element name of a
// numbered box, the writers of the twelve-month tables of the return's
// amounts (Q5PDRN N01-N96), the writers of the spouse's income rows of the
// 2017 and 2018 layouts, and the default name of a PIT-36 file.  They write
// into the open XML output (XmlOpen .. XmlClose) at the level of the
// children of PozycjeSzczegolowe and open no element of their own; the
// return's amounts row must be current (PositionPit36Return).
#pragma once

#include "common/xml/xml_box.h"

// The twelve-month table `table` (1 to 8: fields N(12 table - 11) to
// N(12 table), January first) as the elements P_first .. P_first+11, each
// left out when 0.  Odd tables are the taxpayer's, even ones the spouse's.
void WriteMonthlyTableXml(int table, int firstBox);
// The tables 1 to 4 from the box given, 5 to 8 from their boxes of the 2017
// layout (276, 288, 300, 312).
void WriteMonthlyPozRows(int firstBox);
void WriteMonthlyPozRows2(int firstBox);
void WriteMonthlyPozRows3(int firstBox);
void WriteMonthlyPozRows4(int firstBox);
void WriteMonthlyPozRows5();
void WriteMonthlyPozRows6();
void WriteMonthlyPozRows7();
void WriteMonthlyPozRows8();

// The spouse's income row `row` (1 employment, 2 pensions, 3 business, 4
// special agricultural production, 5 personal activity) of the layout of
// 2017 (layout 0) or of 2018 (any other): nothing when the row's amounts sum
// to 0 (to the grosz), else its elements in the row's order, the revenue and
// income always, costs, loss and further amounts left out at 0, the advance
// in whole złoty always.
void WriteSpouseSourceRowXml(int row, int layout);
void WriteSpouseSourceRowXml1(int layout);
void WriteSpouseSourceRowXml2(int layout);
void WriteSpouseSourceRowXml3(int layout);
void WriteSpouseSourceRowXml4(int layout);
void WriteSpouseSourceRowXml5(int layout);

// "PIT-36 <year>(<number>) <name>.xml" in the ring: the e-filing register's
// number (less 100 from 100 on, the register's mark of a reused file) and
// the taxpayer's surname F01 and first name E01 of the current return row,
// each without its trailing blanks, joined with one blank and cut at 39
// characters (program code page).
const char* Pit36XmlFileName(int year, int registerNumber);
