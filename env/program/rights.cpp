/*
 * Checks and stores users' passwords, tests their access rights and stamps records with who
 * changed them and when. Names, stamps and old-form passwords go through one reversible scramble,
 * conver_pass and deconver_pass, whose key Key() reads or makes on first use and then holds for
 * the run. test_pass_hash looks at the form byte of the user block, checks the hash or the old
 * form, and uses set_pass_hash to bring an accepted old password to the hash form. Rights are read
 * straight from the bits of env->rightsTable.
 */
#include "env/program/rights.h"

#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "env/dbf/dbf_field.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"

namespace {

constexpr int kRightsCount = kRightsBytes * 8;
constexpr int kKeyLength = 6;
constexpr int kOldPassLength = 10;

// ---- the installation's scramble key --------------------------------------------

char scrambleKey[kKeyLength];
// Two flags, because a key made before the environment exists is only provisional: Made says that
// scrambleKey holds digits, Loaded that the key file has had its turn.
bool scrambleKeyMade = false;
bool scrambleKeyLoaded = false;

// Looks at the first six characters only, so the line end after the digits does no harm:
// "123456\n" passes, "12345" does not.
bool IsKey(const char* text, std::size_t length) {
  if (length < kKeyLength) return false;
  for (int i = 0; i < kKeyLength; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The folder is the data root, so stations that share a data root share the key.
std::string KeyFilePath(const Environment* env) {
  std::string dir = env->dataRootDir.directory;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return OsPath((dir + "Q5PASS.KEY").c_str());
}

// Overwrites scrambleKey only when it returns true. A file that cannot be opened ends the search
// at once, so that Key() can try to create it; a short one is read again for about half a second.
bool ReadKeyFile(const std::string& path) {
  // A station making the file at this moment may not have written it yet.
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char text[16] = {};
    std::size_t n = std::fread(text, 1, sizeof text, f);
    std::fclose(f);
    if (IsKey(text, n)) {
      std::memcpy(scrambleKey, text, kKeyLength);
      return true;
    }
    if (n >= kKeyLength) return false;  // not a key: keep the random one of this run
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // being written now
  }
  return false;
}

// The key is read from the program folder; the first run of an installation
// makes it from random digits.  The file is created exclusively, so two
// stations starting together end with the same key.  Without an environment
// (nothing is stored then) a random key of the moment serves.
const char* Key() {
  if (scrambleKeyLoaded) return scrambleKey;
  if (!scrambleKeyMade) {
    std::random_device random;
    for (char& c : scrambleKey) c = static_cast<char>('0' + random() % 10);
    scrambleKeyMade = true;
  }
  Environment* env = EnvCurrent();
  // Returns without setting scrambleKeyLoaded, so a later call with an environment still goes to
  // the file.
  if (!env) return scrambleKey;
  scrambleKeyLoaded = true;
  std::string path = KeyFilePath(env);
  if (ReadKeyFile(path)) return scrambleKey;
  if (std::FILE* f = std::fopen(path.c_str(), "wbx")) {
    std::fwrite(scrambleKey, 1, kKeyLength, f);
    std::fputc('\n', f);
    std::fclose(f);
  } else {
    // The file could not be created, usually because another station was first: its digits replace
    // the random ones made here.
    ReadKeyFile(path);
  }
  return scrambleKey;
}

// ---- password hashes ------------------------------------------------------------

unsigned long long hashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// These limits also decide in test_pass_hash whether an accepted hash is made anew.
std::size_t hashMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The library writes "$argon2id$v=19$m=M,t=T,p=1$SALT$HASH" (97 characters
// with the interactive limits), more than the 76 free bytes of the user
// block.  Only the parts that vary are kept: "M,T$SALT$HASH".
constexpr std::string_view kHashHead = "$argon2id$v=19$m=";
constexpr std::string_view kHashOps = ",t=";
constexpr std::string_view kHashLanes = ",p=1$";

// With the interactive limits "$argon2id$v=19$m=65536,t=2,p=1$SALT$HASH" becomes
// "65536,2$SALT$HASH", 74 characters. Any other head or lane count, or a result over 76
// characters, gives false and leaves `out` as it was.
bool PackHash(std::string_view full, char* out) {
  if (!full.starts_with(kHashHead)) return false;
  full.remove_prefix(kHashHead.size());
  std::size_t ops = full.find(kHashOps);
  if (ops == std::string_view::npos) return false;
  std::string_view mem = full.substr(0, ops);
  full.remove_prefix(ops + kHashOps.size());
  std::size_t lanes = full.find(kHashLanes);
  if (lanes == std::string_view::npos) return false;
  std::string packed;
  packed.append(mem).append(",").append(full.substr(0, lanes)).append("$");
  packed.append(full.substr(lanes + kHashLanes.size()));
  if (packed.size() > static_cast<std::size_t>(kUserPassHashSize)) return false;
  std::memset(out, ' ', kUserPassHashSize);
  std::memcpy(out, packed.data(), packed.size());
  sodium_memzero(packed.data(), packed.size());
  return true;
}

std::string UnpackHash(const char* stored) {
  std::string_view packed(stored, kUserPassHashSize);
  while (!packed.empty() && (packed.back() == ' ' || packed.back() == '\0')) packed.remove_suffix(1);
  std::size_t comma = packed.find(',');
  std::size_t dollar = packed.find('$');
  // The first '$' must follow the comma, as it ends the "M,T" part; the second one stays inside
  // the remainder. An empty result tells the caller that no hash is stored.
  if (comma == std::string_view::npos || dollar == std::string_view::npos || dollar < comma) return {};
  std::string full(kHashHead);
  full.append(packed.substr(0, comma)).append(kHashOps);
  full.append(packed.substr(comma + 1, dollar - comma - 1)).append(kHashLanes);
  full.append(packed.substr(dollar + 1));
  return full;
}

// The password without its trailing blanks (the login's buffers pad it).
std::size_t PasswordLength(const char* password, int length) {
  // "abc" padded to ten characters gives 3. A null or all-blank password gives 0, for which the
  // callers pass "".
  if (!password || length <= 0) return 0;
  std::size_t n = strnlen(password, static_cast<std::size_t>(length));
  while (n > 0 && password[n - 1] == ' ') --n;
  return n;
}

// The old form: ten characters, blank-padded, scrambled with the row's factor
// (characters 8 to 10 only when the form byte says so).
bool OldFormMatches(const char* block, const char* password, std::size_t length) {
  if (length > kOldPassLength) return false;
  int factor = static_cast<unsigned char>(block[kUserFactorAt]);
  char stored[kOldPassLength];
  std::memcpy(stored, block + kUserOldPassAt, 7);
  deconver_pass(stored, 7, factor);
  std::memcpy(stored + 7, block + kUserPassTailAt, 3);
  // A separate call, so the position starts again at 0: character 8 is scrambled with the first
  // key digit, not the second. One call over all ten characters would give other bytes.
  if (static_cast<unsigned char>(block[kUserPassFormAt]) > 32) deconver_pass(stored + 7, 3, factor);
  char typed[kOldPassLength];
  std::memset(typed, ' ', sizeof typed);
  std::memcpy(typed, password, length);
  // The typed password was padded with blanks like the stored one, so all ten characters can be
  // compared, in a time that does not tell where they differ.
  bool same = sodium_memcmp(stored, typed, kOldPassLength) == 0;
  sodium_memzero(stored, sizeof stored);
  sodium_memzero(typed, sizeof typed);
  return same;
}

}  // namespace

// ---- scrambling -----------------------------------------------------------------

void conver_pass(char* buffer, int length, int factor) {
  if (!buffer) return;
  const char* key = Key();
  // Position counts from the start of the buffer, so a text must be unscrambled from the same
  // start. With byte 65, key digit '3' (51), i = 2 and factor 1: 65 XOR 51 is 114, plus 2 plus 14
  // is 130.
  for (int i = 0; i < length; ++i) {
    unsigned v = static_cast<unsigned char>(buffer[i]) ^ static_cast<unsigned char>(key[i % kKeyLength]);
    buffer[i] = static_cast<char>((v + static_cast<unsigned>(i) + 14u * static_cast<unsigned>(factor)) & 0xFF);
  }
}

void deconver_pass(char* buffer, int length, int factor) {
  if (!buffer) return;
  const char* key = Key();
  for (int i = 0; i < length; ++i) {
    // Undoes the sum before the XOR: 130 - 2 - 14 is 114, and 114 XOR 51 is 65. A difference below
    // zero wraps, and the mask brings it back to a byte: 5 - 16 gives 245.
    unsigned v = (static_cast<unsigned char>(buffer[i]) - static_cast<unsigned>(i) -
                  14u * static_cast<unsigned>(factor)) & 0xFF;
    buffer[i] = static_cast<char>(v ^ static_cast<unsigned char>(key[i % kKeyLength]));
  }
}

void UserNameOfBlock(const char* block, char out[16]) {
  // Works on a copy, so the block itself stays scrambled.
  std::memcpy(out, block + kUserNameAt, 15);
  deconver_pass(out, 15, static_cast<unsigned char>(block[kUserFactorAt]));
  out[15] = 0;
}

// ---- rights ---------------------------------------------------------------------

int pass_tab_test(int right) {
  Environment* env = EnvCurrent();
  if (!env || !env->rightsTable || right < 0 || right >= kRightsCount) return 0;
  // Right 10 is byte 1 with mask 0x20, so a granted right answers 32 here: test the result for
  // non-zero, not for 1.
  return env->rightsTable[right / 8] & (0x80 >> (right % 8));
}

int pass_tab_test_and_inform(int right) {
  if (pass_tab_test(right)) return 1;
  Uwaga(MSGID(50054));
  return 0;
}

// ---- audit stamps ---------------------------------------------------------------

void set_pass_inf(int kind, DbfField* field) {
  if (!field) return;
  Environment* env = EnvCurrent();
  // Layout: kind at 0, name at 1 to 15, date at 16 to 23, time at 24 to 31. Blanks fill what a
  // short name leaves.
  char stamp[33];
  std::memset(stamp, ' ', sizeof stamp);
  stamp[0] = kind == 1 ? 'M' : 'D';
  if (env) std::memcpy(stamp + 1, env->userName, strnlen(env->userName, 15));
  char date[10] = {}, clock[10] = {};
  ClockDateText(date, sizeof date);
  ClockTimeText(clock, sizeof clock);
  std::memcpy(stamp + 16, date, 8);
  std::memcpy(stamp + 24, clock, 8);
  int n = static_cast<int>(f4len(field));
  // A shorter field keeps the front of the stamp: 16 characters hold the kind and the name. In a
  // longer field the characters after the 32nd are not touched.
  if (n > 32) n = 32;
  char* at = f4assign_ptr(field);
  std::memcpy(at, stamp, static_cast<std::size_t>(n));
  conver_pass(at, n, 1);
}

// ---- passwords ------------------------------------------------------------------

void SetPassHashLimits(int kind) {
  hashOps = kind == 1 ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  hashMem = kind == 1 ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

int set_pass_hash(char* block, const char* password, int length) {
  if (!block || sodium_init() < 0) return -1;
  std::size_t n = PasswordLength(password, length);
  char full[crypto_pwhash_STRBYTES];
  // Hashing and packing finish before the block is changed, so a failure leaves the old password
  // in force.
  if (crypto_pwhash_str(full, n ? password : "", n, hashOps, hashMem) != 0) return -1;
  char packed[kUserPassHashSize];
  bool ok = PackHash(full, packed);
  sodium_memzero(full, sizeof full);
  if (!ok) return -1;
  std::memset(block + kUserOldPassAt, ' ', 7);
  block[kUserPassFormAt] = static_cast<char>(kPassFormHash);
  std::memcpy(block + kUserPassTailAt, packed, kUserPassHashSize);
  return 0;
}

int test_pass_hash(char* block, const char* password, int length) {
  if (!block || sodium_init() < 0) return 0;
  std::size_t n = PasswordLength(password, length);
  const char* typed = n ? password : "";
  if (static_cast<unsigned char>(block[kUserPassFormAt]) == kPassFormHash) {
    std::string full = UnpackHash(block + kUserPassTailAt);
    if (full.empty() || crypto_pwhash_str_verify(full.c_str(), typed, n) != 0) return 0;
    if (crypto_pwhash_str_needs_rehash(full.c_str(), hashOps, hashMem) == 0) return 1;
    // The password was right in any case: if the new hash cannot be made, the answer is 1 and the
    // block stays unchanged.
    return set_pass_hash(block, typed, static_cast<int>(n)) == 0 ? 2 : 1;
  }
  if (!OldFormMatches(block, typed, n)) return 0;
  // Accepted in the old form for this once: from now on only the hash.
  return set_pass_hash(block, typed, static_cast<int>(n)) == 0 ? 2 : 1;
}
