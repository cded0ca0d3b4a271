// The identifier of the current employee on the per-employee PIT-11 and
// the statements.
#pragma once

// 1 when the current employee is identified by NIP, 0 by PESEL (the
// questions when the kind's number is not valid).
int ChooseEmployeeIdentifier();
