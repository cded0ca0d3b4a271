// The users window "Użytkownicy, hasła, prawa dostępu": a browse over the
// users table Q5PASS.DBF of the program folder with each user's operator
// name from Q5PAOS.DBF.  From it the administrator adds, changes and deletes
// users, sets their passwords, edits their access rights and their firm
// lists.  Record 1 is the administrator ("Szef"): it cannot be deleted, and
// its rights and firm list are not edited.
//
// A user is stored only with a password (asked twice, never blank), kept as
// a salted hash; the typed password is blanked as soon as it is used.  A new
// user starts with every right: the administrator takes away in the
// access-rights window what the user is not to reach.
#pragma once

// Opens both tables, runs the browse and closes them.  0, or -1 when a table
// cannot be opened (the opener has told the user).
int UsersWindow();

// ---- the browse's actions and hooks (used while UsersWindow runs) ------------------

// " Hasło ": the new password of the current user, asked twice, stored after
// the question "Czy zapisać nowe hasło ?".  0.
int ChangePassword(int unused = 0);
// " Dostęp ": the access-rights window of the current user (not record 1).  0.
int UserRightsItem(int unused = 0);
// " Katalogi ": the firm list of the current user (not record 1).  0.
int UserFirmsItem(int unused = 0);

// Makes the user block of a new user in `block` (kUserBlockSize bytes): the
// row's factor, the scrambled name (15 characters), the scrambled rights
// with only the given bits set (every bit for a negative count), and the
// password's hash.  0, or -1 when the
// hash cannot be made.
int MakeUserBlock(char* block, const char* name, const char* password, int passwordLength, const int* rights,
                  int rightsCount);
