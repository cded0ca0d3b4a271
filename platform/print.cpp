#include "platform/print.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

extern char** environ;

namespace platform {

int RunPrintCommand(const std::vector<std::string>& args, std::string* output) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipefd[2] = {-1, -1};
  if (pipe(pipefd) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  posix_spawn_file_actions_addclose(&actions, pipefd[1]);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return -1;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0 && output) output->append(buf, static_cast<std::size_t>(n));
  close(pipefd[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program that the search path lacks ends with 127 from the child.
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  return -1;
}

std::vector<std::string> ListPrinters() {
  std::string out;
  std::vector<std::string> names;
  if (RunPrintCommand({"lpstat", "-e"}, &out) != 0) return names;
  std::size_t pos = 0;
  while (pos < out.size()) {
    std::size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(pos, end - pos);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) names.push_back(line);
    pos = end + 1;
  }
  return names;
}

namespace {

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// A name made of the document's letters and digits (others become '_').
std::string SafeName(const std::string& doc) {
  std::string s;
  for (unsigned char c : doc) s += (std::isalnum(c) ? static_cast<char>(c) : '_');
  while (!s.empty() && s.back() == '_') s.pop_back();
  return s.empty() ? "job" : s.substr(0, 40);
}

// Creates a new file "<dir>/<base>-NNNN<ext>" that did not exist before.
int CreateNumbered(const std::string& dir, const std::string& base, const char* ext, std::string* path) {
  mkdir(dir.c_str(), 0777);
  for (int n = 1; n < 100000; ++n) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "-%04d%s", n, ext);
    std::string p = Join(dir, base + tail);
    int fd = open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *path = p;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int CreateTemporary(const char* suffix, std::string* path) {
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quil-print-XXXXXX" + suffix;
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  int fd = mkstemps(buf.data(), static_cast<int>(std::strlen(suffix)));
  if (fd >= 0) *path = buf.data();
  return fd;
}

bool WriteAll(int fd, const void* data, std::size_t n) {
  auto p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Hands a finished file to CUPS; `raw` passes the bytes unchanged.
bool SendToCups(const std::string& printer, const std::string& title, const std::string& file, bool raw,
                std::string* error) {
  std::vector<std::string> args{"lp", "-s", "-d", printer, "-t", title.empty() ? "Quillaner" : title};
  if (raw) {
    args.push_back("-o");
    args.push_back("raw");
  }
  args.push_back("--");
  args.push_back(file);
  int rc = RunPrintCommand(args, nullptr);
  if (rc == 0) return true;
  if (error) *error = rc < 0 ? "lp could not be started" : "lp ended with status " + std::to_string(rc);
  return false;
}

}  // namespace

// The bytes of a raw job reach its file in blocks: a printout is written
// a few bytes at a time, and a system call for each would cost more than
// the printout itself.
constexpr std::size_t kRawJobBlock = 64 * 1024;

struct RawJob {
  int fd = -1;
  std::string path;
  std::string printer;
  std::string title;
  std::string pending;  // bytes not yet in the file
  int failedErrno = 0;  // the error of a block that could not be written
};

namespace {

bool FlushRawJob(RawJob* job) {
  if (job->failedErrno != 0) return false;
  std::size_t done = 0;
  while (done < job->pending.size()) {
    ssize_t w = write(job->fd, job->pending.data() + done, job->pending.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      job->failedErrno = w < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  job->pending.clear();
  return true;
}

}  // namespace

RawJob* RawJobStart(const std::string& printerName, const std::string& spoolDir, const std::string& docName,
                    std::string* error) {
  auto job = new RawJob;
  job->printer = printerName;
  job->title = docName;
  job->fd = printerName.empty() ? CreateNumbered(spoolDir, SafeName(docName), ".prn", &job->path)
                                : CreateTemporary(".prn", &job->path);
  if (job->fd < 0) {
    if (error) *error = job->path + " " + std::strerror(errno);
    delete job;
    return nullptr;
  }
  return job;
}

long RawJobWrite(RawJob* job, const void* data, std::size_t count) {
  if (!job || job->fd < 0 || job->failedErrno != 0) return -1;
  job->pending.append(static_cast<const char*>(data), count);
  if (job->pending.size() >= kRawJobBlock && !FlushRawJob(job)) return -1;
  return static_cast<long>(count);
}

bool RawJobEnd(RawJob* job, std::string* error) {
  if (!job) return false;
  bool ok = job->fd >= 0 && FlushRawJob(job);
  int why = job->failedErrno;
  if (job->fd >= 0 && close(job->fd) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (!ok && error) *error = std::strerror(why != 0 ? why : EBADF);
  if (ok && !job->printer.empty()) ok = SendToCups(job->printer, job->title, job->path, true, error);
  if (!job->printer.empty()) unlink(job->path.c_str());
  delete job;
  return ok;
}

void RawJobCancel(RawJob* job) {
  if (!job) return;
  if (job->fd >= 0) close(job->fd);
  if (!job->path.empty()) unlink(job->path.c_str());
  delete job;
}

std::string RawJobSpoolFile(const RawJob* job) { return job && job->printer.empty() ? job->path : std::string(); }

// ---------------------------------------------------------------- pages

struct PageDoc {
  enum class To { Spool, File, Printer } to = To::Spool;
  std::string printer, spoolDir, base, title, path;
  int fd = -1;
  int dpi = 300;
  int pages = 0;
  int spoolNumber = 0;  // the number of the last page file made in the spool folder
  // PDF: the object offsets and the page objects' numbers.
  std::vector<long> offsets;
  std::vector<int> pageObjects;
  long written = 0;
};

namespace {

bool PdfPut(PageDoc* d, const std::string& s) {
  d->written += static_cast<long>(s.size());
  return WriteAll(d->fd, s.data(), s.size());
}

int PdfNewObject(PageDoc* d) {
  d->offsets.push_back(d->written);
  return static_cast<int>(d->offsets.size());
}

std::string PbmHeader(int width, int height) {
  return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
}

bool WritePbm(int fd, const uint8_t* bits, int width, int height, int stride) {
  std::string head = PbmHeader(width, height);
  if (!WriteAll(fd, head.data(), head.size())) return false;
  std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
  for (int y = 0; y < height; ++y)
    if (!WriteAll(fd, bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), rowBytes)) return false;
  return true;
}

}  // namespace

PageDoc* PageDocStart(const std::string& printerName, const std::string& spoolDir, const std::string& outputFile,
                      const std::string& docName, int dpi, std::string* error) {
  auto d = new PageDoc;
  d->printer = printerName;
  d->spoolDir = spoolDir;
  d->base = SafeName(docName);
  d->title = docName;
  d->dpi = dpi > 0 ? dpi : 300;
  if (!outputFile.empty()) {
    d->to = PageDoc::To::File;
    d->path = outputFile;
    d->fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } else if (!printerName.empty()) {
    d->to = PageDoc::To::Printer;
    d->fd = CreateTemporary(".pdf", &d->path);
    if (d->fd >= 0) PdfPut(d, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Objects 1 and 2 are the catalogue and the page tree, written last.
    d->offsets = {0, 0};
  } else {
    d->to = PageDoc::To::Spool;
    mkdir(spoolDir.c_str(), 0777);
    return d;
  }
  if (d->fd < 0) {
    if (error) *error = d->path + " " + std::strerror(errno);
    delete d;
    return nullptr;
  }
  return d;
}

bool PageDocPage(PageDoc* d, const uint8_t* bits, int width, int height, int stride, std::string* error) {
  if (!d || width <= 0 || height <= 0) return false;
  ++d->pages;
  bool ok = true;
  if (d->to == PageDoc::To::Spool) {
    // Each page takes the next number no file has yet: the pages of an
    // earlier print, of this station or another one sharing the folder,
    // are never written over.
    std::string path;
    int fd = -1;
    while (d->spoolNumber < 99999) {
      char tail[32];
      std::snprintf(tail, sizeof tail, "-%03d.pbm", ++d->spoolNumber);
      path = Join(d->spoolDir, d->base + tail);
      fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0 || errno != EEXIST) break;
    }
    ok = fd >= 0 && WritePbm(fd, bits, width, height, stride);
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (!ok && error) *error = path + " " + std::strerror(errno);
    return ok;
  }
  if (d->to == PageDoc::To::File) {
    ok = WritePbm(d->fd, bits, width, height, stride);
    if (!ok && error) *error = d->path + " " + std::strerror(errno);
    return ok;
  }
  // PDF: one image object (PBM polarity inverted by the decode array), its
  // content stream and the page.
  std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
  std::vector<uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(raw.data() + rowBytes * static_cast<std::size_t>(y), bits + static_cast<std::size_t>(y) * stride,
                rowBytes);
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  double wpt = width * 72.0 / d->dpi, hpt = height * 72.0 / d->dpi;
  char buf[512];
  int image = PdfNewObject(d);
  std::snprintf(buf, sizeof buf,
                "%d 0 obj\n<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                "/BitsPerComponent 1 /Decode [1 0] /Filter /FlateDecode /Length %lu >>\nstream\n",
                image, width, height, static_cast<unsigned long>(zlen));
  ok = PdfPut(d, buf) && WriteAll(d->fd, z.data(), zlen);
  d->written += static_cast<long>(zlen);
  ok = ok && PdfPut(d, "\nendstream\nendobj\n");
  std::snprintf(buf, sizeof buf, "q %.2f 0 0 %.2f 0 0 cm /Im Do Q", wpt, hpt);
  std::string content = buf;
  int contents = PdfNewObject(d);
  std::snprintf(buf, sizeof buf, "%d 0 obj\n<< /Length %zu >>\nstream\n%s\nendstream\nendobj\n", contents,
                content.size() + 0, content.c_str());
  ok = ok && PdfPut(d, buf);
  int page = PdfNewObject(d);
  std::snprintf(buf, sizeof buf,
                "%d 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.2f %.2f] /Contents %d 0 R "
                "/Resources << /XObject << /Im %d 0 R >> >> >>\nendobj\n",
                page, wpt, hpt, contents, image);
  ok = ok && PdfPut(d, buf);
  d->pageObjects.push_back(page);
  if (!ok && error) *error = d->path + " " + std::strerror(errno);
  return ok;
}

bool PageDocEnd(PageDoc* d, std::string* error) {
  if (!d) return false;
  bool ok = true;
  if (d->to == PageDoc::To::Printer) {
    d->offsets[0] = d->written;
    ok = PdfPut(d, "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    d->offsets[1] = d->written;
    std::string kids;
    for (int p : d->pageObjects) kids += std::to_string(p) + " 0 R ";
    ok = ok && PdfPut(d, "2 0 obj\n<< /Type /Pages /Kids [" + kids + "] /Count " +
                             std::to_string(d->pageObjects.size()) + " >>\nendobj\n");
    long xref = d->written;
    std::string table = "xref\n0 " + std::to_string(d->offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (long off : d->offsets) {
      char line[32];
      std::snprintf(line, sizeof line, "%010ld 00000 n \n", off);
      table += line;
    }
    table += "trailer\n<< /Size " + std::to_string(d->offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    ok = ok && PdfPut(d, table);
  }
  if (d->fd >= 0 && close(d->fd) != 0) ok = false;
  if (!ok && error && error->empty()) *error = d->path + " " + std::strerror(errno);
  if (d->to == PageDoc::To::Printer) {
    if (ok && d->pages > 0) ok = SendToCups(d->printer, d->title, d->path, false, error);
    unlink(d->path.c_str());
  }
  delete d;
  return ok;
}

}  // namespace platform
