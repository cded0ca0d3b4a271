// The employee card of working years from 2023: four pages over the
// person record of Q5PRAC.DBF (personal data and address; bank, pay and tax
// data; PIT-0 reliefs, ZUS and contract data; the salaries' funds, other
// data and the residence address), and the two-page printout of a
// person's data ("PRA") of both card generations.
#pragma once
#include <string>
#include <vector>

// Mode 0 adds a person, 1 modifies the current one.  0; -1 when the record
// to modify cannot be locked; -3 when the register cannot be redrawn.
int EmployeeCard2023(int mode);

// The checks of the card's fields: null when the value is accepted, else
// the message that refuses it.
const char* MaternityPercentRefusal(double percent);   // OZR
const char* ReliefFromYearRefusal(long from, int workingYear);  // ODR
const char* ReliefToYearRefusal(long to, long from);   // DOR

// Brings a record an older card wrote up to date (the current person,
// fields filled only where they are empty).
void UpdateOlderEmployeeRecord(int workingYear);

// The two pages of the current person's data as printed: from 2023 over
// the 2023 card's fields (54 lines each), before 2023 over the older card's
// (58 lines each); 78 columns.
std::vector<std::vector<std::string>> EmployeeDataPages(int workingYear);
// " Dane ": the pages in the preview, F2 prints them (job "PRA").  0.
int EmployeeDataPrint();
int EmployeeDataPrintOld();
