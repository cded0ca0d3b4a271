// The login: user name and password checked against the users table
// Q5PASS.DBF of the program folder, the user's access rights loaded into the
// environment, and the working date of this run when the main options say
// the computer clock is not to be used.
//
// Passwords are checked against the salted hash kept in the user block
// (env/rights.h); the typed password lives only in the login window's buffer
// and is blanked as soon as it has been checked.  The environment keeps the
// user's name and record number, never the password.
#pragma once

struct EntryField;

// Flags of LoginWindow.
enum : int {
  kLoginNameReadOnly = 1,   // the name is shown, not edited
  kLoginRepeatPassword = 2, // the password is asked twice
};

// 0 when a user is logged in and the working date is settled, -1 otherwise
// (Esc, three refused attempts, a table that cannot be opened).  A users
// table without any user lets the first user be made here: name and
// password (twice) become record 1 with every right.
int Login();

// The login window: `name` 16 bytes (15 characters, blank padded), `password`
// 11 bytes (blanked before the window opens).  `title` is a text or a
// message id, null for "Wprowadź".  The key that closed it: 13 or 15360
// accepted, 27 Esc.
int LoginWindow(char* name, char* password, int flags, const char* title);

// Typed name (15 characters) and password (10 characters): 1 accepted (the
// environment then holds the user), 0 refused, -1 a table cannot be opened.
// A deleted row never matches; the first row with the name decides; names
// are compared exactly.  With no user at all nobody is accepted here (Login
// makes the first user).
int CheckUserPassword(const char* name, const char* password);

// Takes user `n` of the users table into the environment (0: no user).
// 0, or -1 when a table cannot be opened or the user does not exist.
int LoginAsUserNumber(int n);

// The working date: asked for when main option 27 is 'N'.  0, or -1 on Esc.
int AskWorkingDate();
// The working-date field's check: 0 accepts, 1 refuses (blank or invalid
// date, or a year outside the accepted years).
int ValidWorkingDate(EntryField* field);
// The accepted years of a working date: from 1980 up to five years after the
// computer clock's year.
int FirstWorkingYear();
int LastWorkingYear();

// The pause after the n-th refused attempt (n from 1), in milliseconds.
int LoginRefusalDelayMs(int attempt);
