// Users' passwords and access rights.
//
// Access rights: one bit per menu item id in the environment's rights table
// (2,000 bytes, 16,000 rights, most significant bit first).
//
// Scrambling: the users' names and rights and the audit stamps of records are
// kept scrambled with the installation's six-digit key (file Q5PASS.KEY in the
// program folder, made with random digits the first time it is needed).  The
// scramble only hides; it is not a protection, so passwords are never
// scrambled: a password is kept as a salted slow hash (set_pass_hash).
#pragma once

struct DbfField;

// Layout of a user block (field B of the users table, 2,100 characters).
enum : int {
  kUserBlockSize = 2100,
  kUserNameAt = 0,         // 15 characters, scrambled
  kUserOldPassAt = 15,     // old form: password characters 1 to 7, scrambled
  kUserRightsAt = 22,      // 2,000 bytes, scrambled
  kUserFactorAt = 2022,    // the row's scrambling factor
  kUserPassFormAt = 2023,  // how the password is kept (below)
  kUserPassTailAt = 2024,  // old form: characters 8 to 10; hash form: the hash
  kUserPassHashSize = kUserBlockSize - kUserPassTailAt,
};
// Values of the byte at kUserPassFormAt: the hash form, or (old forms) '!'
// when characters 8 to 10 are scrambled, 32 or less when they are plain.
enum : unsigned char { kPassFormHash = '$', kPassFormOldScrambled = '!' };

// Scrambles `length` bytes in place: byte i becomes
// (byte XOR key[i mod 6]) + i + 14 x factor, modulo 256.
void conver_pass(char* buffer, int length, int factor);
// The reverse of conver_pass with the same length and factor.
void deconver_pass(char* buffer, int length, int factor);

// The user name of a user block (15 characters at kUserNameAt), unscrambled
// with the block's factor into `out`, which gets its 15 characters and an
// end mark.
void UserNameOfBlock(const char* block, char out[16]);

// Non-zero when right `right` (0 to 15,999) is granted; 0 when it is not or
// the number is outside the table.
int pass_tab_test(int right);
// 1 when the right is granted; otherwise shows the warning "Zabroniony
// dostęp !" and returns 0.
int pass_tab_test_and_inform(int right);

// Writes the audit stamp into the record buffer's field (kind 1 a
// modification 'M', any other an addition 'D'; then the user's name, the date
// CCYYMMDD and the time HH:MM:SS, as many characters as the field holds) and
// scrambles the written part with factor 1.  A null field does nothing.
void set_pass_inf(int kind, DbfField* field);

// Stores the password (`length` characters; trailing blanks do not count) in
// the user block as a salted slow hash, and clears the old form's password
// characters.  The name, the rights and the factor stay as they are.  0, or
// -1 when the hash cannot be made.
int set_pass_hash(char* block, const char* password, int length);
// Checks a typed password against the user block: 1 accepted, 0 refused,
// 2 accepted and the block rewritten (a password in the old scrambled form,
// or a hash made with other limits, is replaced by a hash made now; the
// caller writes the record).
int test_pass_hash(char* block, const char* password, int length);
// The cost of new hashes: 0 the interactive limits (the default), 1 the
// smallest limits the hash allows (for tests, which make many hashes).
void SetPassHashLimits(int kind);
