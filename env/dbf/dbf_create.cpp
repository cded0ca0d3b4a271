/*
 * Writes a new, empty table file from a field list and hands it back opened. d4create checks the
 * name and the whole list first, so that a refused definition leaves no file behind. It then sends
 * header, field descriptors and end bytes through one sequential writer, closes the file and opens
 * it again through d4open, adding the production index when tags are given. DescriptorSize serves
 * both passes over the list, first for its checks and then for its bytes.
 */
#include "env/dbf/dbf_create.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"

namespace {

enum : int { kErrMemoCreate = -1020 };

int Upper(int type) { return std::toupper(type & 0xFF); }

// The bytes of a field's length and decimals in its descriptor; checks the
// combination (a wrong one is fatal: the definitions are the program's own).
void DescriptorSize(const DbfFieldInfo& f, unsigned char* lenByte, unsigned char* decByte) {
  switch (Upper(f.type)) {
    case 'C':
      // The length of a C field spans both bytes, low part first: 300 is stored as 44 and 1.
      if (f.length < 0 || f.length > 0xFFFF) EngineFatal(kErrNotData, kMsgD4Create);
      *lenByte = static_cast<unsigned char>(f.length);
      *decByte = static_cast<unsigned char>(f.length >> 8);
      return;
    case 'D':
      *lenByte = 8;
      *decByte = 0;
      return;
    case 'L':
      *lenByte = 1;
      *decByte = 0;
      return;
    case 'N':
    case 'F':
      // Two places stay free for the point and a digit before it, so length 10 allows up to 8
      // decimals. Zero decimals need no point, which lets length 1 pass.
      if (f.length < 1 || f.length > 20 || f.decimals < 0 || f.decimals >= 19 ||
          (f.decimals != 0 && f.decimals > f.length - 2))
        EngineFatal(kErrNotData, kMsgD4Create);
      *lenByte = static_cast<unsigned char>(f.length);
      *decByte = static_cast<unsigned char>(f.decimals);
      return;
    default:
      EngineFatal(kErrNotData, kMsgD4Create);
  }
}

}  // namespace

DbfTable* d4create(EngineSettings* s, const char* name, const DbfFieldInfo* fields, const DbfTagInfo* tags) {
  if (!s || !name || !fields) EngineFatal(kErrParameter, kMsgD4Create);
  if (s->errorCode < 0) return nullptr;
  char fileName[260];
  std::snprintf(fileName, sizeof fileName, "%s", name);
  u4name_ext(fileName, sizeof fileName, "DBF", 0);
  char alias[11];
  NamePiece(alias, sizeof alias, fileName, 0, 0);
  if (d4data(s, alias)) {
    EngineError(s, kErrInfo, fileName);
    return nullptr;
  }

  // Record length and field checks come before anything is written.
  int count = 0;
  // Starts at 1 for the deletion mark ahead of the fields: a C field of 10 and a date make 1 + 10
  // + 8 = 19.
  uint32_t recLen = 1;
  for (const DbfFieldInfo* f = fields; f->name; ++f, ++count) {
    int type = Upper(f->type);
    switch (type) {
      case 'C':
      case 'F':
      case 'N': recLen += static_cast<uint32_t>(f->length < 0 ? 0 : f->length); break;
      case 'D': recLen += 8; break;
      case 'L': recLen += 1; break;
      default:
        // A letter outside C to N is reported and the call returns; an unsupported one inside that
        // range ends the program.
        if (type < 'C' || type > 'N') {
          EngineError(s, kErrFieldType, f->name);
          return nullptr;
        }
        if (type == 'M' || type == 'G') EngineFatal(kErrMemoCreate, kMsgD4Create);
        EngineFatal(kErrNotData, kMsgD4Create);
    }
    // Called for its checks alone; the two bytes are thrown away here.
    unsigned char l, d;
    DescriptorSize(*f, &l, &d);
  }
  if (recLen >= 65535) {
    EngineError(s, kErrRecordLength, fileName);
    return nullptr;
  }
  // Keeps the header length within its two bytes: 2046 fields give 65506 and pass, 2047 give 65538
  // and are refused.
  if (32 * count + 34 >= 65535) {
    EngineError(s, kErrCreate, "Za dużo pól"_cp, fileName);
    return nullptr;
  }

  File file;
  if (file4create(&file, s, fileName, 0) != 0) return nullptr;
  char buffer[2048];
  FileSeqWriter writer;
  file4seq_write_init(&writer, &file, 0, buffer, sizeof buffer);

  unsigned char header[32] = {};
  platform::LocalTime now = platform::LocalNow();
  // Also the offset of the first record: 32 bytes, 32 for each field and the 0x0D, so 129 for
  // three fields.
  uint32_t headerLen = 32u * static_cast<uint32_t>(count) + 33u;
  header[0] = 0x03;
  header[1] = static_cast<unsigned char>(now.year - 1900);
  header[2] = static_cast<unsigned char>(now.month);
  header[3] = static_cast<unsigned char>(now.day);
  header[8] = static_cast<unsigned char>(headerLen);
  header[9] = static_cast<unsigned char>(headerLen >> 8);
  header[10] = static_cast<unsigned char>(recLen);
  header[11] = static_cast<unsigned char>(recLen >> 8);
  file4seq_write(&writer, header, 32);
  for (const DbfFieldInfo* f = fields; f->name; ++f) {
    unsigned char d[32] = {};
    char fieldName[11] = {};
    std::size_t n = std::strlen(f->name);
    // The cut comes before the trimming, so blanks that end up last after it go too. With ten
    // bytes at most, fieldName keeps its NUL for c4upper.
    if (n > 10) n = 10;
    while (n > 0 && f->name[n - 1] == ' ') --n;
    std::memcpy(fieldName, f->name, n);
    c4upper(fieldName);
    std::memcpy(d, fieldName, n);
    d[11] = static_cast<unsigned char>(Upper(f->type));
    DescriptorSize(*f, &d[16], &d[17]);
    file4seq_write(&writer, d, 32);
  }
  const unsigned char tail[2] = {0x0D, 0x1A};
  file4seq_write(&writer, tail, 2);
  // The last bytes may still sit in the local buffer, so the flush precedes the close. Its result
  // is tested after the close, which leaves the file closed on failure too.
  int rc = file4seq_write_flush(&writer);
  file4close(&file);
  if (rc != 0 || s->errorCode < 0) return nullptr;

  DbfTable* table = d4open(s, fileName);
  if (!table) return nullptr;
  // A table asked for with tags is handed out only with its production index.
  if (tags && tags->name && !i4create(table, nullptr, tags)) {
    d4close(table);
    return nullptr;
  }
  return table;
}
