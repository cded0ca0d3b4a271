// The register of the firm's debit, credit and interest notes of the
// working year (Q5NOTY  .DBF).
#pragma once

// " Noty ": loads the register options, opens the taxpayer, notes and
// contractors tables, runs the list and closes them.  0.
int NotesRegister();
