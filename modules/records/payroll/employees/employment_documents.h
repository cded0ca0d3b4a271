// The employment documents of the current employee: the contract, an
// annex, the employment certificate with the absences of the year, the two
// blank questionnaires and the four notices, each a fixed page template of
// the module with the firm's and the employee's data written over it.
// Printed anew from " Formularze " they are kept as stored printouts
// (group 2, the document's kind, the employee's number, a month, the year)
// that " Archiwum " reopens; both menus also lead to PIT-2 and PIT-12.
#pragma once
#include <vector>

#include "common/decl/form_page.h"

// The documents by their stored kind.
enum EmploymentDocument : int {
  kQuestionnaireEmployee = 1, kNoticeWithoutPeriod = 2, kNoticeShortened = 3, kNoticeWithPeriod = 4,
  kCertificate = 5, kContract = 6, kNoticeOfConditions = 7, kQuestionnaireApplicant = 11, kAnnex = 13,
};

// The pages of a document for the current employee (the employees and the
// taxpayer tables open, the absences of the year open for the
// certificate), `today` CCYYMMDD; none for an unknown kind.
std::vector<decl::Form> EmploymentDocumentPages(int kind, const char* today);
// The month an annex printed on `today` is stored under, and the first day
// of the month after it (CCYYMMDD) from which it applies.
int AnnexMonth(const char* today);
void AnnexAppliesFrom(const char* today, char out[9]);

// The menu routines of " Formularze " (argument 0: printed anew and
// stored) and " Archiwum " (1: the stored copy reopened).  0.
int EmploymentContractItem(int archive);
int EmploymentAnnexItem(int archive);
int EmploymentCertificateItem(int archive);
int EmploymentQuestionnaireItem(int archive);
int EmploymentNoticeItem(int archive);
// PIT-2 and PIT-12 of a person chosen from the register (the register
// positioned on him); PIT-12 asks the tax year, the working year offered.
int EmploymentPit2Item(int archive);
int EmploymentPit12Item(int archive);
