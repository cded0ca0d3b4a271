// The page file of a previewed printout and the stored printouts.
#include "env/print/page_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/ui_hooks.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Category passed with each entry this unit writes to the error log.
constexpr unsigned kLogPrint = kLcParWydr;
// PageFileReadPage and the stored printouts both rely on this size, so a change to PrintJob moves
// every slot.
constexpr int kHeaderBytes = static_cast<int>(sizeof(PrintJob));
// Five 16-bit values: width, height, line feeds, margin and checksum. Stored printouts hold the
// same ten bytes, so another size would make the existing ones unreadable.
constexpr int kSlotHeaderBytes = 10;
constexpr int kMaxNames = 10000;

// The one page file of the process.
struct PageFileState {
  // Set once the temporary file exists and cleared by DeleteTmp; the public functions test it
  // before they touch `tmp`.
  bool open = false;
  std::string tmpName;     // code-page name in the current folder
  std::FILE* tmp = nullptr;
  int W = 0, H = 0;        // the header's page width and height
  // Two full layers of W x H bytes plus the slot header. It stays fixed while the file is open,
  // because page positions are computed from it.
  long S = 0;              // slot size
  PrintJob header{};       // as last written
};
PageFileState pf;

// 16-bit little-endian values of a slot header.
void Put16(unsigned char* p, int v) {
  // Low byte first. Negative values survive: a margin of -1 is stored as FF FF and Get16 turns it
  // back into -1.
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
// The cast to int16_t restores the sign; without it a margin of -1 would come back as 65535.
int Get16(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Adds the bytes of both layers as signed values and keeps the low 16 bits with their sign, the
// form in which Get16 returns the stored sum. A total of 40000, for example, becomes -25536. The
// zero padding of a slot is not covered.
int Checksum(const char* text, const char* bold, std::size_t bytes) {
  int sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) sum += static_cast<signed char>(text[i]) + static_cast<signed char>(bold[i]);
  return static_cast<int16_t>(sum & 0xFFFF);
}

void FileError(const char* text) { EnvAlarm(text, pf.tmpName.empty() ? nullptr : pf.tmpName.c_str()); }
void ReadError() { FileError("Odczyt z pliku"_cp); }
void WriteError() { FileError("Zapis do pliku"_cp); }

// Pages count from 1. With 79 x 63 pages a slot takes 79 * 63 * 2 + 10 = 9964 bytes, so page 1
// starts at 312 and page 2 at 10276.
long SlotOffset(int page) { return kHeaderBytes + static_cast<long>(page - 1) * pf.S; }

// Must run before SlotOffset is used. A header rewritten later through WriteHeaderRaw replaces
// pf.header but leaves W, H and S alone, so the slots already written stay where they are.
void SetGeometry(const PrintJob* job) {
  pf.W = job->pageWidth;
  pf.H = job->pageHeight;
  pf.S = static_cast<long>(pf.W) * pf.H * 2 + kSlotHeaderBytes;
  pf.header = *job;
}

// Takes the first free "tmp%d.$$$" name and creates it for writing and reading.
int CreateTmp() {
  // With tmp0.$$$ and tmp1.$$$ present the result is tmp2.$$$. The longest name, tmp9999.$$$,
  // takes 12 bytes with its NUL and fits the buffer.
  for (int n = 0; n < kMaxNames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "tmp%d.$$$", n);
    if (EnvFileExists(name)) {
      if (EnvFileAccess(name) != 0) ErrLogMessage(kLogFormat, kLogPrint, "access(%s)", name);
      continue;
    }
    // Created exclusively: another station that took the same free name a
    // moment earlier keeps its file, and this one tries the next number.
    std::FILE* f = std::fopen(OsPath(name).c_str(), "w+bx");
    // A failed creation is not reported by itself; the search goes on, and the log entry after the
    // loop covers the case where no number worked.
    if (!f) continue;
    pf.tmp = f;
    pf.tmpName = name;
    ErrLogMessage(kLogText, kLogPrint, name);
    return 0;
  }
  ErrLogMessage(kLogFormat, kLogPrint, " tmp%%d.$$$ (%d)", kMaxNames);
  return -1;
}

// The file is closed before it is removed, since some systems refuse to delete an open file.
// Calling this with nothing open is harmless: both the handle and the name are tested first.
void DeleteTmp() {
  if (pf.tmp) std::fclose(pf.tmp);
  pf.tmp = nullptr;
  if (!pf.tmpName.empty()) std::remove(OsPath(pf.tmpName.c_str()).c_str());
  pf.tmpName.clear();
  pf.open = false;
  pf.W = pf.H = 0;
  pf.S = 0;
}

// Leaves the file position just behind the header, where PageFileOpenStored goes on writing the
// decoded slots. The copy in pf.header changes only after the flush succeeded, so it matches what
// was written.
int WriteHeaderRaw(const PrintJob* job) {
  if (std::fseek(pf.tmp, 0, SEEK_SET) != 0 || std::fwrite(job, 1, kHeaderBytes, pf.tmp) != kHeaderBytes ||
      std::fflush(pf.tmp) != 0) {
    WriteError();
    return -1;
  }
  pf.header = *job;
  return 0;
}

// One character per value: 7 gives '7', 10 gives 'A', 35 gives 'Z'. Values outside 0 to 35 give
// '0' and so share the file name of value 0.
char CodeChar(int v) {
  if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
  if (v >= 10 && v <= 35) return static_cast<char>('A' + v - 10);
  return '0';
}

// Replaces the first character after the last dot: "1C003453.B24" becomes "1C003453.~24". A name
// without an extension comes back unchanged.
std::string BackupName(const std::string& name) {
  std::string b = name;
  std::size_t dot = b.rfind('.');
  if (dot != std::string::npos && dot + 1 < b.size()) b[dot + 1] = '~';
  return b;
}

// Codes the bytes of `in` from its position to its end into `out`: a byte
// other than 255 as itself, runs of 2 to 254 equal bytes and every 255 as
// 255, n, v.
bool EncodeRest(std::FILE* in, std::FILE* out) {
  std::vector<unsigned char> data;
  unsigned char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) data.insert(data.end(), buf, buf + n);
  if (std::ferror(in)) return false;
  std::vector<unsigned char> coded;
  coded.reserve(data.size() / 2 + 16);
  for (std::size_t i = 0; i < data.size();) {
    unsigned char v = data[i];
    // The count has to fit one byte and stops at 254, so 300 equal zero bytes become 255, 254, 0,
    // 255, 46, 0. A lone 255 is written as 255, 1, 255, because a bare 255 would be read as the
    // start of an item.
    std::size_t run = 1;
    while (i + run < data.size() && data[i + run] == v && run < 254) ++run;
    if (run == 1 && v != 255) {
      coded.push_back(v);
    } else {
      coded.push_back(255);
      coded.push_back(static_cast<unsigned char>(run));
      coded.push_back(v);
    }
    i += run;
  }
  // fwrite is skipped for an empty result, which counts as success.
  return coded.empty() || std::fwrite(coded.data(), 1, coded.size(), out) == coded.size();
}

// Decodes the items of `in` into `out`; false on a read or write failure.
bool DecodeRest(std::FILE* in, std::FILE* out) {
  std::vector<unsigned char> data;
  unsigned char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) data.insert(data.end(), buf, buf + n);
  if (std::ferror(in)) return false;
  std::vector<unsigned char> plain;
  for (std::size_t i = 0; i < data.size();) {
    if (data[i] != 255) {
      plain.push_back(data[i++]);
      continue;
    }
    if (i + 2 >= data.size()) break;  // a cut item: nothing more to decode
    // Inserts data[i + 1] copies of data[i + 2]; the item 255, 3, 7 gives 7, 7, 7.
    plain.insert(plain.end(), data[i + 1], data[i + 2]);
    i += 3;
  }
  return plain.empty() || std::fwrite(plain.data(), 1, plain.size(), out) == plain.size();
}

// Saves the page file as the stored printout `name`; 0 or -1 after the message.
int SaveStored(const std::string& name) {
  // The previous printout is set aside under its backup name before the new one is written, and it
  // comes back if anything fails. After a successful save it stays on disk as the backup.
  std::string backup = BackupName(name);
  bool backedUp = false;
  if (EnvFileExists(name.c_str())) {
    // An older backup is removed first, because rename can fail when the target name is taken.
    std::remove(OsPath(backup.c_str()).c_str());
    if (std::rename(OsPath(name.c_str()).c_str(), OsPath(backup.c_str()).c_str()) != 0) {
      EnvAlarm(MSGID(50082), name.c_str());
      return -1;
    }
    backedUp = true;
  }
  int rc = 0;
  std::FILE* out = std::fopen(OsPath(name.c_str()).c_str(), "wb");
  if (!out) {
    EnvAlarm(EnvFileExists(name.c_str()) ? MSGID(50077) : MSGID(50078), name.c_str());
    rc = -1;
  } else {
    std::fflush(pf.tmp);
    // The header comes from memory and goes out uncoded, so PageFileOpenStored can read it
    // directly. The second seek then puts the page file at its first slot, and everything from
    // there on is coded.
    if (std::fseek(pf.tmp, 0, SEEK_SET) != 0 || std::fwrite(&pf.header, 1, kHeaderBytes, out) != kHeaderBytes ||
        std::fseek(pf.tmp, kHeaderBytes, SEEK_SET) != 0 || !EncodeRest(pf.tmp, out)) {
      EnvAlarm("Zapis do pliku"_cp, name.c_str());
      rc = -1;
    }
    // Buffered bytes may reach the disk only at this point, so a full disk can show up here. The
    // test of `rc` avoids a second message after an earlier failure.
    if (std::fclose(out) != 0 && rc == 0) {
      EnvAlarm(MSGID(50079), name.c_str());
      rc = -1;
    }
    // The incomplete file has to go before the backup can take its name back.
    if (rc != 0) std::remove(OsPath(name.c_str()).c_str());
  }
  if (rc != 0 && backedUp) std::rename(OsPath(backup.c_str()).c_str(), OsPath(name.c_str()).c_str());
  return rc;
}

}  // namespace

int open_tmp_edit_file(PrintJob* job) {
  // The job of a second call is ignored, even if its page size differs; the geometry of the first
  // call stays in force.
  if (pf.open) return 0;
  if (!job || job->pageWidth <= 0 || job->pageHeight <= 0) return -1;
  if (CreateTmp() != 0) return -1;
  pf.open = true;
  // The geometry comes from the job at this moment, so its page width and height must already
  // cover the largest page to be written.
  SetGeometry(job);
  if (WriteHeaderRaw(job) != 0) {
    DeleteTmp();
    return -1;
  }
  return 0;
}

int write_page_edit_file(PrintJob* job, int page, const char* text, const char* bold, int width, int height,
                         int lineFeeds, int margin) {
  if (!pf.open || !job || page < 1 || !text || !bold || width < 0 || height < 0) return -1;
  // A declaration page keeps only its rows up to the last one used; never
  // more rows than the caller's layers hold.
  if (job->declarationFlag && DeklCtx.lastRow > 0 && static_cast<int>(DeklCtx.lastRow) < height)
    height = static_cast<int>(DeklCtx.lastRow);
  // A page larger than the slot would run over the layer behind it, so it is refused, not cut.
  if (width > pf.W) {
    EnvAlarm(MSGID(50075));
    return -1;
  }
  if (height > pf.H) {
    EnvAlarm(MSGID(50076));
    return -1;
  }
  // The count only grows, and the caller's job is changed along with the file. It is raised before
  // the slot is written, so the header can name a page whose slot does not exist yet;
  // PageFileReadPage treats that as an empty page.
  if (page > job->pageCount) {
    job->pageCount = static_cast<int16_t>(page);
    if (WriteHeaderRaw(job) != 0) return -1;
  }
  // Rows are packed at the page's own width, not at pf.W, so a reader must use the width from the
  // slot header to find them.
  std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::size_t layer = static_cast<std::size_t>(pf.W) * static_cast<std::size_t>(pf.H);
  unsigned char head[kSlotHeaderBytes];
  Put16(head, width);
  Put16(head + 2, height);
  Put16(head + 4, lineFeeds);
  Put16(head + 6, margin);
  Put16(head + 8, Checksum(text, bold, bytes));
  if (std::fseek(pf.tmp, SlotOffset(page), SEEK_SET) != 0 || std::fwrite(head, 1, sizeof head, pf.tmp) != sizeof head ||
      std::fwrite(text, 1, bytes, pf.tmp) != bytes) {
    WriteError();
    return -1;
  }
  // Zeros fill the layer up to its full size, so the bold layer starts at the same distance in
  // every slot. A 79 x 40 page in a 79 x 63 slot writes 3160 bytes and 1817 zeros.
  std::vector<char> zeros(layer - bytes, 0);
  bool zeroFill = zeros.empty() || std::fwrite(zeros.data(), 1, zeros.size(), pf.tmp) == zeros.size();
  if (std::fwrite(bold, 1, bytes, pf.tmp) != bytes) {
    WriteError();
    return -1;
  }
  zeroFill = (zeros.empty() || std::fwrite(zeros.data(), 1, zeros.size(), pf.tmp) == zeros.size()) && zeroFill;
  if (std::fflush(pf.tmp) != 0) {
    WriteError();
    return -1;
  }
  if (!zeroFill) WriteError();  // the page itself is written
  return 0;
}

int close_tmp_edit_file(const PrintoutKey* key, int flag) {
  if (!pf.open) return 0;
  int rc = 0;
  // Saving reads the temporary file and therefore comes before DeleteTmp. A null key or a nonzero
  // flag drops the pages.
  if (key && flag == 0) {
    char name[13];
    PrintoutFileName(key, name);
    rc = SaveStored(name);
  }
  DeleteTmp();
  return rc;
}

int PageFileIsOpen() { return pf.open ? 1 : 0; }
const PrintJob* PageFileHeader() { return &pf.header; }
const char* PageFileName() { return pf.tmpName.c_str(); }

int PageFileWriteHeader(const PrintJob* job) {
  if (!pf.open || !job) return -1;
  return WriteHeaderRaw(job);
}

int PageFileReadPage(int page, char* text, char* bold, int* width, int* height, int* lineFeeds, int* margin) {
  if (!pf.open) return -1;
  if (page < 1 || page > pf.header.pageCount) {
    EnvAlarm(MSGID(50074));
    return -1;
  }
  unsigned char head[kSlotHeaderBytes];
  // A stream open for both writing and reading needs a flush or a seek when it changes from one to
  // the other.
  if (std::fflush(pf.tmp) != 0 || std::fseek(pf.tmp, SlotOffset(page), SEEK_SET) != 0) {
    ReadError();
    return -1;
  }
  std::size_t got = std::fread(head, 1, sizeof head, pf.tmp);
  if (got != sizeof head) {
    // A slot past the end of the file was never written: an empty page.
    if (got == 0 && !std::ferror(pf.tmp)) {
      *width = *height = 0;
      if (lineFeeds) *lineFeeds = 0;
      if (margin) *margin = 0;
      return 0;
    }
    ReadError();
    return -1;
  }
  int w = Get16(head), h = Get16(head + 2);
  // The caller's buffers hold one layer of the header's size, so the stored size is checked before
  // any page bytes are read.
  if (w > pf.W || w < 0) {
    EnvAlarm(MSGID(50075));
    return -1;
  }
  if (h > pf.H || h < 0) {
    EnvAlarm(MSGID(50076));
    return -1;
  }
  std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  long layer = static_cast<long>(pf.W) * pf.H;
  // Reads only the used bytes of each layer; the seek between the two reads jumps over the zero
  // padding.
  if (std::fread(text, 1, bytes, pf.tmp) != bytes ||
      std::fseek(pf.tmp, SlotOffset(page) + kSlotHeaderBytes + layer, SEEK_SET) != 0 ||
      std::fread(bold, 1, bytes, pf.tmp) != bytes) {
    ReadError();
    return -1;
  }
  if (Checksum(text, bold, bytes) != Get16(head + 8)) EnvAlarm(MSGID(50073), PrintfQStr("%i", page));
  *width = w;
  *height = h;
  if (lineFeeds) *lineFeeds = Get16(head + 4);
  if (margin) *margin = Get16(head + 6);
  return 0;
}

// Each pass prints the chosen pages once. With copiesLeft at 2 there are three passes and the
// counter ends at -1; without an environment there is one. An error returns at once, before the
// counter is lowered for that pass.
int PageFilePrint(int pageCount, int first, int last) {
  if (!pf.open) return -1;
  std::size_t layer = static_cast<std::size_t>(pf.W) * static_cast<std::size_t>(pf.H);
  std::vector<char> text(layer + 1), bold(layer + 1);
  Environment* env = EnvCurrent();
  for (;;) {
    for (int i = 1; i <= pageCount; ++i) {
      // `last` counts only when `first` is 0 or more: first 2 and last 3 of five pages print pages
      // 2 and 3.
      if (first >= 0 && (i < first || i > last)) continue;
      int w = 0, h = 0, lf = 0, margin = 0;
      if (PageFileReadPage(i, text.data(), bold.data(), &w, &h, &lf, &margin) != 0) return -1;
      if (drukuj_top_margin() != 0) return -1;
      if (print_lines(text.data(), bold.data(), w, 0, h, lf, margin) != 0) return -1;
      if (drukuj_form_feed() != 0) return -1;
    }
    int taken = env ? env->copiesLeft : 0;
    if (env) env->copiesLeft = taken - 1;
    if (taken <= 0) break;
  }
  return 0;
}

// Owner 1, form 12, record 345, period 3 and year 2024 give "1C  3453.B24", and after the blanks
// are replaced "1C003453.B24". Only the last five digits of the record and the last two of the
// year enter the name, so records 345 and 100345 share one file.
void PrintoutFileName(const PrintoutKey* key, char name[13]) {
  char record[16];
  std::snprintf(record, sizeof record, "%5d", static_cast<int>(key->record % 100000));
  std::snprintf(name, 13, "%c%c%.5s%c.B%02d", CodeChar(key->owner), CodeChar(key->form), record,
                CodeChar(key->period), static_cast<int>(((key->year % 100) + 100) % 100));
  for (int i = 0; i < 12; ++i)
    if (name[i] == ' ') name[i] = '0';
}

int PrintoutExists(const PrintoutKey* key) {
  char name[13];
  PrintoutFileName(key, name);
  return EnvFileExists(name) ? 1 : 0;
}

int PageFileOpenStored(const PrintoutKey* key, PrintJob* job) {
  if (!key || !job) return -1;
  // Only one page file can be open, so the current one is discarded without being saved.
  if (pf.open) close_tmp_edit_file(nullptr, 1);
  char name[13];
  PrintoutFileName(key, name);
  if (CreateTmp() != 0) return -1;
  pf.open = true;
  std::FILE* in = std::fopen(OsPath(name).c_str(), "rb");
  if (!in) {
    EnvAlarm(EnvFileExists(name) ? MSGID(50077) : MSGID(50078), name);
    DeleteTmp();
    return -1;
  }
  PrintJob header{};
  // A zero or negative page size would make the slot positions meaningless, so such a header
  // counts as a read failure.
  bool ok = std::fread(&header, 1, kHeaderBytes, in) == kHeaderBytes && header.pageWidth > 0 && header.pageHeight > 0;
  if (!ok) {
    EnvAlarm("Odczyt z pliku"_cp, name);
  } else {
    SetGeometry(&header);
    // The order matters: the header write leaves the position at the first slot, and DecodeRest
    // writes on from there.
    ok = WriteHeaderRaw(&header) == 0 && DecodeRest(in, pf.tmp) && std::fflush(pf.tmp) == 0;
    if (!ok) WriteError();
  }
  std::fclose(in);
  if (!ok) {
    DeleteTmp();
    return -1;
  }
  *job = header;
  return 0;
}

// The w4define corners are inclusive, hence the -1: row 5 with height 10 ends at row 14.
int OpenBoxWindow(int row, int col, int height, int width, const char* title) {
  int h = w4define(row, col, row + height - 1, col + width - 1);
  if (h < 0) return -1;
  w4attribute(7);
  if (title) w4title(0, -1, title, 240);
  w4border(DefaultFrameChars(), 15);
  w4popup();
  w4activate(h);
  return h;
}
