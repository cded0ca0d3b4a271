// Verifying, signing and sending the e-filing register's files, one or a set
// (menu parameter: 1 / 5 one declaration / JPK file, 2 / 6 a set).
#pragma once

int VerifyRegisterFile(int interactive, int jpk, int report);
int SendRegisterFile(int mode);
int SendRegisterSet(int mode);
int AskInterrupt();
