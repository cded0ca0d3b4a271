#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

constexpr char kFolder[] = "quillaner";
constexpr char kFile[] = "registry";
constexpr char kHex[] = "0123456789ABCDEF";

bool Plain(unsigned char c) {
  return c > 0x20 && c < 0x7F && c != '%' && c != '=' && c != '[' && c != ']' && c != '#';
}

void Escape(std::string& out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (Plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view text, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      *out += text[i];
      continue;
    }
    int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
    int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

bool TypeNumber(std::string_view text, uint32_t* type) {
  if (text.empty() || text.size() > 9) return false;
  *type = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    *type = *type * 10 + static_cast<uint32_t>(c - '0');
  }
  return true;
}

// Parses the file; lines it cannot read are skipped.
void Parse(std::string_view text, RegStore* store) {
  RegKey* key = nullptr;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      key = nullptr;
      std::string path;
      if (line.back() != ']' || !Unescape(line.substr(1, line.size() - 2), &path)) continue;
      store->keys.push_back(RegKey{path, {}});
      key = &store->keys.back();
      continue;
    }
    std::size_t eq = line.find('='), colon = line.find(':', eq);
    if (!key || eq == std::string_view::npos || colon == std::string_view::npos) continue;
    RegValue v;
    if (!TypeNumber(line.substr(eq + 1, colon - eq - 1), &v.type)) continue;
    if (!Unescape(line.substr(0, eq), &v.name) || !Unescape(line.substr(colon + 1), &v.data)) continue;
    key->values.push_back(std::move(v));
  }
}

std::string Format(const RegStore& store) {
  std::string out = "# Quillaner: values kept for the current user.\n";
  for (const RegKey& key : store.keys) {
    out += '[';
    Escape(out, key.path);
    out += "]\n";
    for (const RegValue& v : key.values) {
      Escape(out, v.name);
      out += '=';
      out += std::to_string(v.type);
      out += ':';
      Escape(out, v.data);
      out += '\n';
    }
  }
  return out;
}

std::string ConfigHome() {
  // A relative XDG_CONFIG_HOME is to be ignored, as the XDG rules say.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config";
  return "";
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  std::size_t slash = path.find_last_of('/');
  if (slash == 0 || slash == std::string::npos || !MakeFolder(path.substr(0, slash))) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string RegStorePath() {
  std::string home = ConfigHome();
  return home.empty() ? home : home + "/" + kFolder + "/" + kFile;
}

bool RegLoad(RegStore* store, int* err) {
  store->keys.clear();
  std::string path = RegStorePath();
  if (path.empty()) {
    if (err) *err = ENOENT;
    return false;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    if (err) *err = errno;
    return false;
  }
  std::string text;
  char chunk[4096];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (err) *err = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  Parse(text, store);
  return true;
}

bool RegSave(const RegStore& store, int* err) {
  std::string path = RegStorePath();
  if (path.empty()) {
    if (err) *err = ENOENT;
    return false;
  }
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (!MakeFolder(folder)) {
    if (err) *err = errno;
    return false;
  }
  std::string temp = path + ".new" + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (err) *err = errno;
    return false;
  }
  bool ok = WriteAll(fd, Format(store)) && fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && ok) ok = false, saved = errno;
  if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false, saved = errno;
  if (!ok) {
    unlink(temp.c_str());
    if (err) *err = saved;
  }
  return ok;
}

}  // namespace platform
