/*
 * Gives typed access to a tree of keys and values that the platform layer loads and saves as a
 * whole. Each operation on keys or values loads a fresh store, works on that local copy and, when
 * it changed something, saves all of it. The key object itself holds just an open flag and a path,
 * so it sees what other objects have saved, and its open key may have vanished in the meantime.
 * The two session functions at the end wrap one value of a fixed key.
 */
#include "env/io/registry.h"

#include <cstring>
#include <string_view>

#include "env/program/errlog.h"
#include "platform/registry.h"

namespace {

constexpr char kQuillanerKey[] = "Software\\Darmeko\\WinQuil";
constexpr char kSessionValue[] = "BIR1_SID";
constexpr std::size_t kMaxPath = 255;

constexpr unsigned kLogOpenFailed = 250;
constexpr unsigned kLogReadFailed = 251;
constexpr unsigned kLogWriteFailed = 252;

// Only names and paths go to the log: values may be secrets.
void LogOpen(const char* path) {
  ErrLogMessage(kLogText | kLogSpaceBefore | kLogFlush, kLogOpenFailed, path ? path : "");
}
void LogRead(const char* name) { ErrLogMessage(kLogText | kLogSpaceBefore, kLogReadFailed, name ? name : ""); }
void LogWrite(const char* name) { ErrLogMessage(kLogText | kLogSpaceBefore, kLogWriteFailed, name ? name : ""); }

// Key paths and value names are compared without regard to letter case, as
// the registry compares them.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Folds ASCII letters only; other bytes must be equal.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// `path` itself or a key under it.
bool Within(std::string_view key, std::string_view path) {
  if (path.empty()) return true;
  // The character after the prefix decides: "A\BC" is not within "A\B", but "A\B\C" is. A key
  // shorter than the path fails SameName by its length, so the index is reached only when the key
  // is longer.
  return SameName(key.substr(0, path.size()), path) && (key.size() == path.size() || key[path.size()] == '\\');
}

// Finds only a key with an entry of its own, while KeyPresent also accepts one that exists merely
// as the parent of a stored key. An open key can therefore give null here.
platform::RegKey* FindKey(platform::RegStore& store, std::string_view path) {
  for (auto& k : store.keys)
    if (SameName(k.path, path)) return &k;
  return nullptr;
}

bool KeyPresent(const platform::RegStore& store, std::string_view path) {
  if (path.empty()) return true;
  for (const auto& k : store.keys)
    if (Within(k.path, path)) return true;
  return false;
}

// A null name means the value with the empty name, and a null key gives null, so FindKey's result
// can be passed straight in. The pointer holds until the key's values are added to or erased.
platform::RegValue* FindValue(platform::RegKey* key, const char* name) {
  if (!key) return nullptr;
  std::string_view n = name ? name : "";
  for (auto& v : key->values)
    if (SameName(v.name, n)) return &v;
  return nullptr;
}

bool Load(platform::RegStore* store) { return platform::RegLoad(store, nullptr); }
bool Save(const platform::RegStore& store) { return platform::RegSave(store, nullptr); }

}  // namespace

RegistryKey::RegistryKey(RegRoot) {}

void RegistryKey::Release() {
  open_ = false;
  path_.clear();
}

// With "A\B" open, "C" gives "A\B\C", "\C" gives "C", and null or "" gives "A\B" itself. Trailing
// backslashes are dropped.
bool RegistryKey::Resolve(const char* path, std::string* full) const {
  std::string_view p = path ? path : "";
  if (!p.empty() && p[0] == '\\') {
    p.remove_prefix(1);
    *full = std::string(p);
  } else if (open_ && !path_.empty()) {
    *full = p.empty() ? path_ : path_ + "\\" + std::string(p);
  } else {
    *full = std::string(p);
  }
  while (!full->empty() && full->back() == '\\') full->pop_back();
  // The limit is on the full path: 200 characters open and 60 more relative ones make 261 and are
  // refused.
  return full->size() <= kMaxPath;
}

int RegistryKey::OpenKey(const char* path, int create) {
  std::string full;
  platform::RegStore store;
  if (!Resolve(path, &full) || !Load(&store)) {
    LogOpen(path);
    return 0;
  }
  if (!KeyPresent(store, full)) {
    // An empty path can still lead to a missing key, when the open key has been deleted since; it
    // is not created again here.
    bool canCreate = create && path && *path;
    if (!canCreate) {
      LogOpen(path);
      return 0;
    }
    store.keys.push_back(platform::RegKey{full, {}});
    if (!Save(store)) {
      LogOpen(path);
      return 0;
    }
  }
  // Set only after everything succeeded, so a failed call leaves the key opened before in place.
  open_ = true;
  path_ = full;
  return 1;
}

int RegistryKey::CreateKey(const char* path) {
  std::string full;
  platform::RegStore store;
  if (!path || !*path || !Resolve(path, &full) || !Load(&store)) {
    LogOpen(path);
    return 0;
  }
  if (KeyPresent(store, full)) return 1;
  store.keys.push_back(platform::RegKey{full, {}});
  if (Save(store)) return 1;
  LogOpen(path);
  return 0;
}

int RegistryKey::KeyExists(const char* path) {
  std::string full;
  platform::RegStore store;
  if (!Resolve(path, &full) || !Load(&store)) return 0;
  return KeyPresent(store, full) ? 1 : 0;
}

int RegistryKey::DeleteKey(const char* path) {
  std::string full;
  platform::RegStore store;
  // The empty path must be refused: Within takes every key as lying under it, and the whole store
  // would be erased.
  if (!Resolve(path, &full) || full.empty() || !Load(&store)) return 0;
  std::size_t before = store.keys.size();
  std::erase_if(store.keys, [&](const platform::RegKey& k) { return Within(k.path, full); });
  if (store.keys.size() == before) return 0;
  return Save(store) ? 1 : 0;
}

int RegistryKey::ValueExists(const char* name) { return ValueInfo(name, nullptr, nullptr); }

int RegistryKey::ValueInfo(const char* name, uint32_t* type, uint32_t* size) {
  platform::RegStore store;
  if (!open_ || !Load(&store)) return 0;
  const platform::RegValue* v = FindValue(FindKey(store, path_), name);
  if (!v) return 0;
  if (type) *type = v->type;
  if (size) *size = static_cast<uint32_t>(v->data.size());
  return 1;
}

int RegistryKey::DeleteValue(const char* name) {
  platform::RegStore store;
  if (!open_ || !Load(&store)) return 0;
  platform::RegKey* key = FindKey(store, path_);
  platform::RegValue* v = FindValue(key, name);
  if (!v) return 0;
  key->values.erase(key->values.begin() + (v - key->values.data()));
  return Save(store) ? 1 : 0;
}

int RegistryKey::RenameValue(const char* oldName, const char* newName) {
  platform::RegStore store;
  if (!open_ || !Load(&store)) return 0;
  platform::RegKey* key = FindKey(store, path_);
  platform::RegValue* v = FindValue(key, oldName);
  // Names compare without letter case, so a new name that differs from the old one only in case
  // counts as taken.
  if (!v || FindValue(key, newName)) return 0;
  v->name = newName ? newName : "";
  if (Save(store)) return 1;
  LogWrite(newName);
  return 0;
}

int RegistryKey::ReadValue(const char* name, void* buffer, int size) {
  platform::RegStore store;
  const platform::RegValue* v = nullptr;
  if (open_ && Load(&store)) v = FindValue(FindKey(store, path_), name);
  if (!v || !buffer || size < 0 || v->data.size() > static_cast<std::size_t>(size)) {
    LogRead(name);
    return 0;
  }
  // The type is not checked, and bytes of the buffer beyond the value keep what they held.
  std::memcpy(buffer, v->data.data(), v->data.size());
  return static_cast<int>(v->data.size());
}

int RegistryKey::ReadString(const char* name, char* buffer, int size) {
  platform::RegStore store;
  const platform::RegValue* v = nullptr;
  if (open_ && Load(&store)) v = FindValue(FindKey(store, path_), name);
  if (!v) {
    LogRead(name);
    return 0;
  }
  if ((v->type != kRegSz && v->type != kRegExpandSz) || v->data.empty() || !buffer) return 0;
  std::string_view text(v->data);
  // Data stored without a closing NUL reads just as well; the buffer gets its own below.
  if (text.back() == 0) text.remove_suffix(1);
  if (text.size() + 1 > static_cast<std::size_t>(size < 0 ? 0 : size)) {
    LogRead(name);
    return 0;
  }
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = 0;
  return 1;
}

int32_t RegistryKey::ReadInteger(const char* name) {
  int32_t value;
  // The size must match exactly, whatever the type: a 2-byte value gives -1 too, and a stored -1
  // looks the same as a missing value.
  return ReadValue(name, &value, sizeof value) == sizeof value ? value : -1;
}

double RegistryKey::ReadDouble(const char* name) {
  double value;
  return ReadValue(name, &value, sizeof value) == sizeof value ? value : 0;
}

int RegistryKey::WriteValue(const char* name, const void* data, int size, uint32_t type) {
  platform::RegStore store;
  if (!open_ || size < 0 || (size > 0 && !data) || !Load(&store)) {
    LogWrite(name);
    return 0;
  }
  platform::RegKey* key = FindKey(store, path_);
  // Happens when the open key exists only through keys under it, or was deleted after it was
  // opened; the write then adds its entry.
  if (!key) {
    store.keys.push_back(platform::RegKey{path_, {}});
    key = &store.keys.back();
  }
  platform::RegValue* v = FindValue(key, name);
  if (!v) {
    key->values.push_back(platform::RegValue{name ? name : "", 0, {}});
    v = &key->values.back();
  }
  v->type = type;
  v->data.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
  if (Save(store)) return 1;
  LogWrite(name);
  return 0;
}

int RegistryKey::WriteString(const char* name, const char* text) {
  if (!text) text = "";
  // The NUL is counted and stored: "abc" takes 4 bytes, a null text 1.
  return WriteValue(name, text, static_cast<int>(std::strlen(text)) + 1, kRegSz);
}

int RegistryKey::WriteInteger(const char* name, int32_t value) {
  return WriteValue(name, &value, sizeof value, kRegDword);
}

int RegistryKey::WriteDouble(const char* name, double value) {
  return WriteValue(name, &value, sizeof value, kRegBinary);
}

int RegistryKey::WriteBinary(const char* name, const void* data, int size) {
  return WriteValue(name, data, size, kRegBinary);
}

int RegReadSessionId(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // ReadString leaves the buffer alone on failure, so clearing it here is what gives the caller an
  // empty string.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  RegistryKey key(RegRoot::CurrentUser);
  if (!key.OpenKey(kQuillanerKey, 0)) return 0;
  return key.ReadString(kSessionValue, buffer, size);
}

int RegWriteSessionId(const char* text) {
  RegistryKey key(RegRoot::CurrentUser);
  if (!key.OpenKey(kQuillanerKey, 1)) return 0;
  return key.WriteString(kSessionValue, text);
}
