#include "platform/dbf_io.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/codepage_data.h"
#include "platform/files.h"

namespace platform {

namespace {

DbfIoCounters g_counters{};
DbfReadObserver g_observer = nullptr;
int g_lastErrno = 0;

// The sharing bytes: past the engine's lock area, which ends at 0xEFFFFFFF.
constexpr off_t kShareBase = 0xFFFFFF00LL;
enum : int { kOpenRead = 0, kOpenWrite = 1, kDenyRead = 2, kDenyWrite = 3 };

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// A code-page name in UTF-8.
std::string ToUtf8(const char* name) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (*p < 0x80) {
      out += static_cast<char>(*p);
    } else if (const quil::cp::CharRow* row = quil::cp::RowOf(*p)) {
      AppendUtf8(out, row->unicode);
    } else {
      out += static_cast<char>(*p);  // a byte the code page gives no meaning: kept
    }
  }
  return out;
}

int Fail(DbfIoError* error, DbfIoError kind) {
  g_lastErrno = errno;
  if (error) *error = kind;
  return -1;
}

DbfIoError FromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return DbfIoError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return DbfIoError::AccessDenied;
    case EEXIST: return DbfIoError::Exists;
    case EMFILE:
    case ENFILE: return DbfIoError::TooManyFiles;
    default: return DbfIoError::Other;
  }
}

// Ranges the file system cannot lock give no sharing, as on a system
// without locks: the open goes ahead.
bool LockUnsupported(int e) { return e == EINVAL || e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS; }

bool HoldShareByte(int fd, int which) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + which;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
  return LockUnsupported(errno);
}

// True when an open file description other than fd holds the byte.
bool OtherHolds(int fd, int which) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase + which;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// Takes this open's sharing bytes and checks them against the other opens.
bool ApplySharing(int fd, bool writeAccess, DbfShare share) {
  bool denyRead = share == DbfShare::DenyReadWrite;
  bool denyWrite = share != DbfShare::DenyNone;
  if (!HoldShareByte(fd, kOpenRead)) return false;
  if (writeAccess && !HoldShareByte(fd, kOpenWrite)) return false;
  if (denyRead && !HoldShareByte(fd, kDenyRead)) return false;
  if (denyWrite && !HoldShareByte(fd, kDenyWrite)) return false;
  if (OtherHolds(fd, kDenyRead)) return false;
  if (writeAccess && OtherHolds(fd, kDenyWrite)) return false;
  if (denyRead && OtherHolds(fd, kOpenRead)) return false;
  if (denyWrite && OtherHolds(fd, kOpenWrite)) return false;
  return true;
}

}  // namespace

std::string DbfResolveName(const char* name) { return NativePath(ToUtf8(name ? name : "").c_str()); }

bool DbfFileExists(const char* name, bool* readOnly) {
  std::string path = DbfResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (readOnly)
    *readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
  return true;
}

int DbfOpen(const char* name, bool readOnly, DbfShare share, DbfIoError* error) {
  std::string path = DbfResolveName(name);
  int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return Fail(error, FromErrno(errno));
  if (!ApplySharing(fd, !readOnly, share)) {
    ::close(fd);
    errno = EACCES;
    return Fail(error, DbfIoError::AccessDenied);
  }
  if (error) *error = DbfIoError::None;
  return fd;
}

namespace {

// A new file made without a name in its folder takes its sharing bytes and
// only then gets its name, so that no other open finds it unheld (one that
// came in between would refuse its maker the sharing it asks for).  The
// descriptor; -1 with errno EEXIST when the name is taken, or -2 when the
// folder's file system makes no unnamed files (the caller creates by name).
int CreateHeld(const std::string& path, DbfShare share) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EROFS ? -1 : -2;
  if (!ApplySharing(fd, true, share)) {
    ::close(fd);
    return -2;
  }
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
  int e = errno;
  if (e == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return fd;
  ::close(fd);
  errno = e;
  return e == EEXIST || e == EACCES || e == EROFS || e == ENOSPC || e == EDQUOT ? -1 : -2;
}

}  // namespace

int DbfCreate(const char* name, bool mustNotExist, DbfShare share, DbfIoError* error) {
  std::string path = DbfResolveName(name);
  int held = CreateHeld(path, share);
  if (held >= 0) {
    if (error) *error = DbfIoError::None;
    return held;
  }
  if (held == -1 && (mustNotExist || errno != EEXIST)) return Fail(error, FromErrno(errno));
  // An existing file (truncated below once its sharing allows) or a folder
  // without unnamed files.
  int flags = O_RDWR | O_CREAT | O_CLOEXEC | (mustNotExist ? O_EXCL : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return Fail(error, FromErrno(errno));
  // The file is truncated only once this open's sharing allows it, so that a
  // file another open holds for itself is left as it is.
  if (!ApplySharing(fd, true, share)) {
    ::close(fd);
    errno = EACCES;
    return Fail(error, DbfIoError::AccessDenied);
  }
  if (!mustNotExist && ::ftruncate(fd, 0) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return Fail(error, FromErrno(e));
  }
  if (error) *error = DbfIoError::None;
  return fd;
}

int64_t DbfRead(int fd, int64_t pos, void* buffer, std::size_t len) {
  if (g_observer) g_observer(fd, pos, len);
  ++g_counters.reads;
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < len) {
    ssize_t n = ::pread(fd, out + done, len - done, static_cast<off_t>(pos + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      g_lastErrno = errno;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  g_counters.bytesRead += static_cast<int64_t>(done);
  return static_cast<int64_t>(done);
}

namespace {

// A view's page that the system cannot give (the file was cut under it, or a
// page written for the first time finds no room on the disk) is signalled
// by SIGBUS in the middle of a copy.  The copies through views run under a
// jump point of their thread, and the handler returns there; any other
// SIGBUS goes where it would have gone without us.
thread_local sigjmp_buf* t_viewCopy = nullptr;
struct sigaction g_beforeViews;
std::once_flag g_viewGuard;

void OnViewFault(int sig, siginfo_t* info, void* context) {
  if (sigjmp_buf* jump = t_viewCopy) {
    t_viewCopy = nullptr;
    siglongjmp(*jump, 1);
  }
  if (g_beforeViews.sa_flags & SA_SIGINFO) {
    if (g_beforeViews.sa_sigaction) g_beforeViews.sa_sigaction(sig, info, context);
    return;
  }
  if (g_beforeViews.sa_handler == SIG_IGN) return;
  if (g_beforeViews.sa_handler != SIG_DFL) {
    g_beforeViews.sa_handler(sig);
    return;
  }
  ::signal(SIGBUS, SIG_DFL);
  ::raise(SIGBUS);
}

void GuardViews() {
  std::call_once(g_viewGuard, [] {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = OnViewFault;
    // Not blocked while handled: the jump out leaves the signal mask as the
    // copy found it, without a system call to save and restore it.
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, &g_beforeViews);
  });
}

// Copies between a view and a buffer; false when a page of the view failed.
bool CopyGuarded(void* to, const void* from, std::size_t len) {
  sigjmp_buf jump;
  if (sigsetjmp(jump, 0) != 0) return false;
  // The fences keep the compiler from moving the copy out from between the
  // two stores, or dropping the first one, as it may for a plain copy.
  t_viewCopy = &jump;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, len);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_viewCopy = nullptr;
  return true;
}

}  // namespace

const char* DbfMapView(int fd, int64_t size, bool writable) {
  if (size <= 0) return nullptr;
  GuardViews();
  int prot = writable ? PROT_READ | PROT_WRITE : PROT_READ;
  void* p = ::mmap(nullptr, static_cast<std::size_t>(size), prot, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    g_lastErrno = errno;
    return nullptr;
  }
  return static_cast<const char*>(p);
}

void DbfUnmapView(const char* view, int64_t size) {
  if (view) ::munmap(const_cast<char*>(view), static_cast<std::size_t>(size));
}

int64_t DbfReadView(int fd, const char* view, int64_t pos, void* buffer, std::size_t len) {
  if (!CopyGuarded(buffer, view + pos, len)) return -1;
  if (g_observer) g_observer(fd, pos, len);
  ++g_counters.reads;
  g_counters.bytesRead += static_cast<int64_t>(len);
  return static_cast<int64_t>(len);
}

int DbfWriteView(const char* view, int64_t pos, const void* data, std::size_t len) {
  if (!CopyGuarded(const_cast<char*>(view) + pos, data, len)) return -1;
  ++g_counters.writes;
  g_counters.bytesWritten += static_cast<int64_t>(len);
  return 0;
}

int DbfWrite(int fd, int64_t pos, const void* data, std::size_t len) {
  ++g_counters.writes;
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(data);
  while (done < len) {
    ssize_t n = ::pwrite(fd, in + done, len - done, static_cast<off_t>(pos + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      g_lastErrno = errno;
      return -1;
    }
    if (n == 0) {
      g_lastErrno = ENOSPC;
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  g_counters.bytesWritten += static_cast<int64_t>(done);
  return 0;
}

int64_t DbfLength(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    g_lastErrno = errno;
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

int DbfSetLength(int fd, int64_t len) {
  if (::ftruncate(fd, static_cast<off_t>(len)) != 0) {
    g_lastErrno = errno;
    return -1;
  }
  return 0;
}

int DbfFlush(int fd) {
  ++g_counters.syncs;
  if (::fsync(fd) != 0) {
    // Some file systems (pipes, some network mounts) cannot sync; that is
    // not a failure of the data already written.
    if (errno == EINVAL || errno == EROFS) return 0;
    g_lastErrno = errno;
    return -1;
  }
  return 0;
}

void DbfStartFlush(int fd) {
  // Only the start of the write-out: the sync that follows waits for it.
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int DbfClose(int fd) {
  if (::close(fd) != 0 && errno != EINTR) {
    g_lastErrno = errno;
    return -1;
  }
  return 0;
}

int DbfRemove(const char* name) {
  std::string path = DbfResolveName(name);
  if (::unlink(path.c_str()) != 0) {
    g_lastErrno = errno;
    return -1;
  }
  return 0;
}

int DbfPlaceNew(const char* from, const char* to, DbfIoError* error) {
  std::string source = DbfResolveName(from), target = DbfResolveName(to);
  if (::link(source.c_str(), target.c_str()) == 0) {
    if (error) *error = DbfIoError::None;
    return 0;
  }
  int e = errno;
  if (e == EPERM || e == ENOTSUP || e == ENOSYS || e == EMLINK) {
    // No links here: a rename that never replaces.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      if (error) *error = DbfIoError::None;
      return 0;
    }
    e = errno;
  }
  g_lastErrno = e;
  return Fail(error, FromErrno(e));
}

unsigned DbfProcessNumber() { return static_cast<unsigned>(::getpid()); }

namespace {

bool g_bootPretended = false;
unsigned char g_bootPretend[16];

// The system's boot identity, read once: the 32 hex digits of the boot's
// UUID.
bool SystemBootId(unsigned char id[16]) {
  static int known = -1;  // -1 not read yet, 0 not told, 1 read
  static unsigned char boot[16];
  if (known < 0) {
    known = 0;
    if (FILE* in = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
      char text[64] = {};
      if (std::fgets(text, sizeof text, in)) {
        int digits = 0;
        for (const char* p = text; *p && digits < 32; ++p) {
          int v = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                  : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10 : -1;
          if (v < 0) continue;
          boot[digits / 2] = static_cast<unsigned char>(digits % 2 ? boot[digits / 2] | v : v << 4);
          ++digits;
        }
        if (digits == 32) known = 1;
      }
      std::fclose(in);
    }
  }
  if (known == 1) std::memcpy(id, boot, 16);
  else std::memset(id, 0, 16);
  return known == 1;
}

}  // namespace

bool DbfBootId(unsigned char id[16]) {
  if (g_bootPretended) {
    std::memcpy(id, g_bootPretend, 16);
    return true;
  }
  return SystemBootId(id);
}

void DbfPretendBootId(const unsigned char* id) {
  g_bootPretended = id != nullptr;
  if (id) std::memcpy(g_bootPretend, id, 16);
}

const char* DbfLastErrorText() { return std::strerror(g_lastErrno); }

void DbfFailWritesPastSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

namespace {

DbfLockAnswer SetRange(int fd, short type, uint64_t offset, uint64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return DbfLockAnswer::Granted;
    if (errno == EINTR) continue;
    g_lastErrno = errno;
    if (type != F_UNLCK && (errno == EAGAIN || errno == EACCES)) return DbfLockAnswer::Held;
    return errno == EINVAL ? DbfLockAnswer::Invalid : DbfLockAnswer::Failed;
  }
}

// The signal of the timer that ends a wait for a lock: its handler does
// nothing, and it is installed without SA_RESTART, so that the waiting call
// returns with EINTR.
const int kWaitSignal = SIGRTMIN + 5;
void WaitSignalHandler(int) {}
timer_t g_waitTimer;
bool g_waitTimerMade = false;

bool WaitTimerReady() {
  if (g_waitTimerMade) return true;
  struct sigaction sa {};
  sa.sa_handler = WaitSignalHandler;
  sigemptyset(&sa.sa_mask);
  if (sigaction(kWaitSignal, &sa, nullptr) != 0) return false;
  struct sigevent ev {};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = kWaitSignal;
  if (timer_create(CLOCK_MONOTONIC, &ev, &g_waitTimer) != 0) return false;
  g_waitTimerMade = true;
  return true;
}

// Arms the timer to fire after ms and every ms after that (a signal that
// came before the wait began is followed by another), or disarms it (0).
void ArmWaitTimer(int ms) {
  struct itimerspec t {};
  t.it_value.tv_sec = ms / 1000;
  t.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  t.it_interval = t.it_value;
  timer_settime(g_waitTimer, 0, &t, nullptr);
}

}  // namespace

DbfLockAnswer DbfLockRange(int fd, uint64_t offset, uint64_t length) { return SetRange(fd, F_WRLCK, offset, length); }

DbfLockAnswer DbfLockRangeWait(int fd, uint64_t offset, uint64_t length, int ms) {
  if (ms <= 0 || !WaitTimerReady()) return SetRange(fd, F_WRLCK, offset, length);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  ArmWaitTimer(ms);
  int rc = ::fcntl(fd, F_OFD_SETLKW, &fl);
  int error = errno;
  ArmWaitTimer(0);
  if (rc == 0) return DbfLockAnswer::Granted;
  g_lastErrno = error;
  if (error == EINTR || error == EAGAIN || error == EACCES) return DbfLockAnswer::Held;
  return error == EINVAL ? DbfLockAnswer::Invalid : DbfLockAnswer::Failed;
}
DbfLockAnswer DbfShareRange(int fd, uint64_t offset, uint64_t length) { return SetRange(fd, F_RDLCK, offset, length); }
DbfLockAnswer DbfUnlockRange(int fd, uint64_t offset, uint64_t length) { return SetRange(fd, F_UNLCK, offset, length); }

bool DbfRangeHeldElsewhere(int fd, uint64_t offset, uint64_t length) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  for (;;) {
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0) return fl.l_type != F_UNLCK;
    if (errno != EINTR) return false;
  }
}

bool DbfOpenedElsewhere(int fd) { return OtherHolds(fd, kOpenRead); }

DbfIoCounters DbfIoCount() { return g_counters; }
void DbfIoResetCount() { g_counters = {}; }
void DbfSetReadObserver(DbfReadObserver observer) { g_observer = observer; }

}  // namespace platform
