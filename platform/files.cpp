/*
 * Wraps the POSIX file calls, reporting failure through errno values, false or a fallback string.
 * NativePath alone rewrites DOS-style names; the other functions hand their path to the system as
 * given, so a caller must map such names first. An append file is opened, written and closed in
 * that order, and the descriptor in AppendFile is its only state.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace platform {

namespace {

// Finds an entry of `dir` whose name equals `name` without regard to case.
bool MatchNoCase(const std::string& dir, const std::string& name, std::string* found) {
  // An empty dir means a relative path with nothing resolved yet, so the current folder is
  // searched.
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    // The first match in readdir order wins when several names differ only in case.
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

}  // namespace

std::string NativePath(const char* path) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  // "C:\DATA" becomes "/DATA", while "C:x" becomes the relative "x".
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
    p.erase(0, 2);
  struct stat st;
  // lstat does not follow links, so a dangling link counts as an exact match and keeps its name.
  if (p.empty() || lstat(p.c_str(), &st) == 0) return p;
  // Resolve component by component, keeping the exact name where it exists.
  std::string out = p[0] == '/' ? "/" : "";
  std::size_t i = p[0] == '/' ? 1 : 0;
  // With "/data/log.txt" on disk, "/Data/LOG.txt" takes out from "/" to "/data/" and then
  // "/data/log.txt". The last pass has j at p.size(), so i moves past it and the loop ends.
  while (i <= p.size()) {
    std::size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (!part.empty()) {
      std::string candidate = out + part;
      std::string found;
      // Without a match the given spelling stays, so the path of a file yet to be made still gets
      // its existing folders corrected.
      if (lstat(candidate.c_str(), &st) != 0 && MatchNoCase(out, part, &found)) candidate = out + found;
      out = candidate;
      if (j < p.size()) out += '/';
    } else if (j < p.size() && !out.empty() && out.back() != '/') {
      out += '/';
    }
    i = j + 1;
  }
  return out;
}

std::string CurrentDir() {
  std::vector<char> buf(4096);
  if (!getcwd(buf.data(), buf.size())) return ".";
  return buf.data();
}

int SetCurrentDir(const char* path) { return chdir(path) == 0 ? 0 : errno; }

int MakeDir(const char* path) { return mkdir(path, 0777) == 0 ? 0 : errno; }

Access FileAccess(const char* path, int* err) {
  // Opening tests read permission too, which stat would not: Exists means present and readable,
  // and a folder also qualifies.
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    if (err) *err = 0;
    return Access::Exists;
  }
  int e = errno;
  if (err) *err = e;
  // ENOTDIR means a component before the last is not a folder, so nothing can exist at this path.
  if (e == ENOENT || e == ENOTDIR) return Access::Missing;
  if (e == EACCES || e == EPERM) return Access::Denied;
  return Access::Other;
}

bool IsDirectory(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool StatFile(const char* path, FileInfo* info) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  *info = {static_cast<int64_t>(st.st_size), tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
           tm.tm_hour, tm.tm_min, tm.tm_sec};
  return true;
}

AppendOpen OpenExclusiveAppend(const char* path, AppendFile* file, int* err) {
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (err) *err = errno;
    return errno == EACCES ? AppendOpen::Denied : AppendOpen::Failed;
  }
  // A write lock on the whole file (open-file-description lock, so it holds
  // between processes and is released when this descriptor closes).
  struct flock fl{};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  // Length 0 reaches to the end of the file however far it grows, so later appends stay covered.
  fl.l_len = 0;
  // F_OFD_SETLK does not wait: a lock held elsewhere fails at once and is reported as Denied.
  if (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    // Saved first, because close may overwrite errno.
    int e = errno;
    close(fd);
    if (err) *err = e;
    return (e == EAGAIN || e == EACCES) ? AppendOpen::Denied : AppendOpen::Failed;
  }
  file->fd = fd;
  if (err) *err = 0;
  return AppendOpen::Ok;
}

bool AppendWrite(AppendFile* file, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    // write may take fewer bytes than asked, so p and n advance by w and the rest is tried again.
    ssize_t w = write(file->fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Lines are written straight to the kernel, so a flush has nothing left to
// push; it fails only when the file is not open.
bool AppendFlush(AppendFile* file) { return file->fd >= 0; }

void AppendClose(AppendFile* file) {
  if (file->fd >= 0) close(file->fd);
  // The -1 turns a second close into a no-op and makes AppendFlush return false.
  file->fd = -1;
}

std::string ProgramPath() {
  std::vector<char> buf(4096);
  // readlink adds no terminator, so one byte of the buffer is kept for it.
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  buf[static_cast<std::size_t>(n)] = 0;
  return buf.data();
}

std::string DefaultDataRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored and HOME is used instead.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/quillaner";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/quillaner";
  return "";
}

std::string AbsolutePath(const std::string& path) {
  std::string p = path;
  if (p.empty() || p[0] != '/') {
    std::string cwd = CurrentDir();
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    p = cwd + p;
  }
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool PrepareWritableFolder(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& where, int err) {
    if (why) *why = where + ": " + std::strerror(err);
    return false;
  };
  if (path.empty() || path[0] != '/') return fail(path, EINVAL);
  // Each missing folder from the top down.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    // Stops at each '/' and at the end: "/a/b" yields "/a", then "/a/b".
    if (at < path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    struct stat st {};
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fail(part, ENOTDIR);
      continue;
    }
    if (errno != ENOENT) return fail(part, errno);
    // EEXIST is accepted since another process may have made the folder after the stat; the probe
    // below still tests it.
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return fail(part, errno);
  }
  // The process id keeps the probes of two running processes apart, and O_EXCL refuses to reuse an
  // existing file.
  std::string probe = path + "/.quillaner-" + std::to_string(getpid());
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(path, errno);
  close(fd);
  unlink(probe.c_str());
  return true;
}

int LastErrno() { return errno; }
std::string ErrnoText(int err) { return std::strerror(err); }

}  // namespace platform
