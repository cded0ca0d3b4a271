// The absence register of the working year (Q5NIEO of the year): the list
// " Dopisz ", " Modyfikuj ", " Drukuj " (" Tabulogram ", " Pracownik "),
// " Usuń ", " Filtry " and " Suma " over the absences with their entry form;
// the payroll menu's " Nieobecność " runs it with the payroll parameters,
// the employees, the salary components, the absences and the days off open.
#pragma once

// The list "Lista nieobecności za rok %d".  0, or -1 when it cannot be built.
int AbsencesBrowse();

// The absence list run from a pick list (its edit routine): the caret and
// the current window kept.  0.
int EditAbsencesFromList();
