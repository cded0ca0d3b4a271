// Values kept for the current user outside the tables: the session
// identifier of the statistical-register lookup service, so that a station
// reuses its session between runs.
//
// A small key object opens keys relative to the root or to the key already
// open and reads and writes typed values.  Every failure is written to the
// error log with the key path or the value name (never a value) and ends the
// operation with 0 or an empty value; nothing is shown to the user.
#pragma once
#include <cstdint>
#include <string>

// Value types.
enum : uint32_t {
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
};

// The root of a key object.  Only the current user's values exist here.
enum class RegRoot { CurrentUser };

class RegistryKey {
 public:
  explicit RegistryKey(RegRoot root = RegRoot::CurrentUser);
  ~RegistryKey() { Release(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Forgets the open key and its path.
  void Release();
  bool IsOpen() const { return open_; }
  // The open key's path from the root ("" for the root itself).
  const std::string& Path() const { return path_; }

  // Paths: a path that is empty or does not begin with '\' is relative to
  // the open key (or to the root when none is open); a leading '\' makes it
  // relative to the root.
  //
  // Opens the key (with `create` and a non-empty path, creating it when
  // missing): it becomes the object's key.  1, or 0 (logged, code 250).
  int OpenKey(const char* path, int create);
  // Creates the key without opening it: 1 or 0 (logged, code 250).
  int CreateKey(const char* path);
  int KeyExists(const char* path);
  // Deletes the key with all the keys under it: 1, or 0 when missing.
  int DeleteKey(const char* path);

  // Values of the open key.
  int ValueExists(const char* name);
  // The value's type and size in bytes: 1, or 0 when missing.
  int ValueInfo(const char* name, uint32_t* type, uint32_t* size);
  int DeleteValue(const char* name);
  // 1 when the old value existed and the new name was free: the value is
  // moved to the new name with its type.
  int RenameValue(const char* oldName, const char* newName);

  // The value's bytes: the count read, or 0 (logged, code 251) when it is
  // missing or larger than the buffer.
  int ReadValue(const char* name, void* buffer, int size);
  // 1 for a string value that fits the buffer with its NUL; the buffer is
  // then always NUL-terminated.  0 otherwise (buffer unchanged).
  int ReadString(const char* name, char* buffer, int size);
  // The 4-byte value, or -1 when missing.
  int32_t ReadInteger(const char* name);
  // An 8-byte value (a number or a date-time), or 0 when missing.
  double ReadDouble(const char* name);

  // 1, or 0 (logged, code 252).
  int WriteValue(const char* name, const void* data, int size, uint32_t type);
  // The text with its NUL as kRegSz.
  int WriteString(const char* name, const char* text);
  int WriteInteger(const char* name, int32_t value);
  // 8 bytes as kRegBinary (numbers and date-times alike).
  int WriteDouble(const char* name, double value);
  int WriteBinary(const char* name, const void* data, int size);

 private:
  bool Resolve(const char* path, std::string* full) const;
  bool open_ = false;
  std::string path_;
};

// The stored session identifier into the buffer (zeroed first; at most
// size bytes with the NUL): 1, or 0 with an empty buffer when there is none.
int RegReadSessionId(char* buffer, int size);
// Stores the session identifier: 1, or 0 (logged).
int RegWriteSessionId(const char* text);
