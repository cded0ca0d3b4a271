// The reader of the table catalogue: entries in the notation of layouts.h
// become TableLayouts; the lookups find an entry by file name or by opener.
#include "common/tables/layouts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// An entry's base may itself have a base; a longer chain is a fault (and
// stops a circle).
constexpr int kMaxBaseDepth = 4;
// The record length (and with it any character field) stays below 65,535.
constexpr int32_t kMaxRecordLength = 65534;
// AddField compares for exactly this width: C 2100 gets the long text mark and field code type 4,
// while C 2099 stays a plain character field of type 2.
constexpr int kLongTextLength = 2100;
// The field code keeps the decimals in four bits.
constexpr int kMaxSpecDecimals = 15;

// The state of one ReadTableLayout call, handed down by pointer. It owns nothing: the layout and
// the message buffer belong to the caller, and the buffer may be null.
struct Reader {
  TableLayout* layout;
  char* message;
  int messageSize;
  const char* file;  // the entry's name in messages
};

// Formats the reason after the entry's name and returns -1 whether or not there is a buffer, so a
// caller can write "return Fail(...)" in one step.
int Fail(Reader* r, const char* format, ...) {
  if (r->message && r->messageSize > 0) {
    int used = std::snprintf(r->message, r->messageSize, "%s: ", r->file);
    if (used < 0) used = 0;
    // snprintf returns the length it wanted, not what it stored. With 8 bytes of room,
    // "Q5DANE.DBF: " gives 12; appending at that offset would write past the buffer, so the cut
    // prefix is left as the whole message.
    if (used < r->messageSize) {
      va_list args;
      va_start(args, format);
      std::vsnprintf(r->message + used, r->messageSize - used, format, args);
      va_end(args);
    }
  }
  return -1;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (UpperAscii(*a) != UpperAscii(*b)) return false;
  // At least one name has ended here. They are equal only if both have: "AB" against "ABC"
  // compares the terminator with 'C' and fails.
  return *a == *b;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool ValidFieldName(std::string_view name) {
  // The upper limit also protects AddField, which copies the name into a fixed array without
  // checking its size.
  if (name.empty() || name.size() > kLayoutMaxNameLength) return false;
  if (name[0] < 'A' || name[0] > 'Z') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_')) return false;
  return true;
}

// A DOS file name: 1 to 8 characters, a dot and 1 to 3 characters, letters,
// digits and '_' or '$'; a yearly name has its two blanks as the 7th and
// 8th characters.
bool ValidFileName(const char* name) {
  // The first dot splits the name. A second dot lands in the extension, where the character check
  // refuses it.
  const char* dot = std::strchr(name, '.');
  if (!dot) return false;
  std::string_view stem(name, dot - name), ext(dot + 1);
  if (stem.empty() || stem.size() > 8 || ext.empty() || ext.size() > 3) return false;
  // The two blanks are cut off before the character check, which accepts no blank: "Q5DANE  "
  // becomes "Q5DANE". Blanks at any other place make the name invalid.
  if (stem.size() == 8 && stem[6] == ' ' && stem[7] == ' ') stem = stem.substr(0, 6);
  auto ok = [](std::string_view part) {
    for (char c : part)
      if (!((c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '$')) return false;
    return true;
  };
  return ok(stem) && ok(ext);
}

// Splits "A01" into "A" and 1 with a number width of 2.
bool SplitNumbered(std::string_view name, std::string_view* stem, int* number, int* width) {
  size_t digits = 0;
  while (digits < name.size() && IsDigit(name[name.size() - 1 - digits])) ++digits;
  // A name without trailing digits, or made of digits alone, cannot be a run's end. Six digits at
  // most keep the number well within an int.
  if (digits == 0 || digits == name.size() || digits > 6) return false;
  *stem = name.substr(0, name.size() - digits);
  *width = static_cast<int>(digits);
  *number = 0;
  for (char c : name.substr(name.size() - digits)) *number = *number * 10 + (c - '0');
  return true;
}

// Parses an unsigned number of at most six digits; false when there is none.
bool ParseNumber(std::string_view text, int* value) {
  // Refusing empty text is what makes widths such as "11." or ".2" fail in ReadItem.
  if (text.empty() || text.size() > 6) return false;
  *value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    *value = *value * 10 + (c - '0');
  }
  return true;
}

// Appends one field to the layout. The name must have passed ValidFieldName and the width the
// checks of ReadItem, since the copy and the narrowing casts below rely on those ranges.
int AddField(Reader* r, std::string_view name, char type, int length, int decimals) {
  TableLayout* l = r->layout;
  if (l->fieldCount >= kLayoutMaxFields)
    return Fail(r, "more than %d fields", static_cast<int>(kLayoutMaxFields));
  LayoutField* f = &l->fields[l->fieldCount++];
  std::memcpy(f->name, name.data(), name.size());
  f->name[name.size()] = '\0';
  f->type = type;
  f->length = static_cast<uint16_t>(length);
  f->decimals = static_cast<uint8_t>(decimals);
  f->longText = (type == 'C' && length == kLongTextLength) ? 1 : 0;
  return 0;
}

// One item of a field list: "NAME T [L[.D]]" or "FIRST-LAST T [L[.D]]".
int ReadItem(Reader* r, std::string_view item) {
  std::string_view words[4];
  int count = 0;
  size_t i = 0;
  while (i < item.size()) {
    while (i < item.size() && IsBlank(item[i])) ++i;
    if (i == item.size()) break;
    size_t start = i;
    while (i < item.size() && !IsBlank(item[i])) ++i;
    // A fourth word is refused before it is stored, so "KWO N 11.2 X" is a fault rather than a
    // field with its last word ignored.
    if (count == 3) return Fail(r, "too many words in \"%.*s\"", static_cast<int>(item.size()), item.data());
    words[count++] = item.substr(start, i - start);
  }
  if (count < 2) return Fail(r, "incomplete field \"%.*s\"", static_cast<int>(item.size()), item.data());

  std::string_view names = words[0];
  if (words[1].size() != 1) return Fail(r, "no type in \"%.*s\"", static_cast<int>(item.size()), item.data());
  char type = words[1][0];
  int length = 0, decimals = 0;
  if (type == 'D') {
    if (count != 2) return Fail(r, "a date field has no width: \"%.*s\"", static_cast<int>(item.size()), item.data());
    length = 8;
  } else if (type == 'C' || type == 'N') {
    if (count != 3) return Fail(r, "no width in \"%.*s\"", static_cast<int>(item.size()), item.data());
    std::string_view width = words[2];
    // Without a dot, substr(0, npos) takes the whole word and decimals stays 0: "5" gives 5 and 0,
    // "11.2" gives 11 and 2.
    size_t dot = width.find('.');
    if (!ParseNumber(width.substr(0, dot), &length) ||
        (dot != std::string_view::npos && !ParseNumber(width.substr(dot + 1), &decimals)))
      return Fail(r, "bad width in \"%.*s\"", static_cast<int>(item.size()), item.data());
    if (type == 'C') {
      if (dot != std::string_view::npos)
        return Fail(r, "a character field has no decimals: \"%.*s\"", static_cast<int>(item.size()), item.data());
      // One byte less than the longest record, because the deletion flag takes a byte of its own.
      if (length < 1 || length > kMaxRecordLength - 1)
        return Fail(r, "bad character width in \"%.*s\"", static_cast<int>(item.size()), item.data());
    } else {
      // dBASE numbers: width 1 to 20; decimals leave room for a digit and
      // the point.
      if (length < 1 || length > 20 || (decimals > 0 && decimals > length - 2) ||
          decimals > kMaxSpecDecimals)
        return Fail(r, "bad numeric width in \"%.*s\"", static_cast<int>(item.size()), item.data());
    }
  } else {
    return Fail(r, "unknown type in \"%.*s\"", static_cast<int>(item.size()), item.data());
  }

  // A dash is not allowed in a field name, so finding one is enough to tell a run from a single
  // field.
  size_t dash = names.find('-');
  if (dash == std::string_view::npos) {
    if (!ValidFieldName(names)) return Fail(r, "bad field name \"%.*s\"", static_cast<int>(names.size()), names.data());
    return AddField(r, names, type, length, decimals);
  }
  // A run: the stems agree and the numbers keep the first one's width.
  std::string_view first = names.substr(0, dash), last = names.substr(dash + 1);
  std::string_view stem, lastStem;
  int from, to, width, lastWidth;
  // "O01-O71" gives the stem "O", the numbers 1 and 71 and the width 2. A run must rise, so
  // "O05-O05" is refused.
  if (!SplitNumbered(first, &stem, &from, &width) || !SplitNumbered(last, &lastStem, &to, &lastWidth) ||
      stem != lastStem || to <= from)
    return Fail(r, "bad run \"%.*s\"", static_cast<int>(names.size()), names.data());
  for (int n = from; n <= to; ++n) {
    // A long stem is cut to 23 characters by snprintf; that is still over the limit of a field
    // name, so ValidFieldName refuses it.
    char name[24];
    std::snprintf(name, sizeof name, "%.*s%0*d", static_cast<int>(stem.size()), stem.data(), width, n);
    std::string_view made(name);
    if (!ValidFieldName(made)) return Fail(r, "bad field name \"%s\" in a run", name);
    // Catches ends written with different widths: "A01-A9" makes "A09" last, which is not "A9".
    // "A1-A10" passes, as the width is only a minimum.
    if (n == to && made != last)
      return Fail(r, "run \"%.*s\" does not end in its last name", static_cast<int>(names.size()), names.data());
    if (AddField(r, made, type, length, decimals) < 0) return -1;
  }
  return 0;
}

// Appends the fields of one list to those already in the layout. Null or empty text adds none,
// which lets an entry take all its fields from its base. An empty item between two commas is
// refused by ReadItem.
int ReadFields(Reader* r, const char* text) {
  std::string_view rest(text ? text : "");
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    if (ReadItem(r, item) < 0) return -1;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return 0;
}

int ReadBase(Reader* r, const char* baseName, int depth) {
  const TableSource* base = FindTableSource(baseName);
  if (!base) return Fail(r, "no entry has the base %s", baseName);
  // ReadTableLayout starts at depth 1, so three bases in a row are read and a fourth fails. An
  // entry that names itself as base ends here too.
  if (depth >= kMaxBaseDepth) return Fail(r, "the bases of %s go too deep", baseName);
  // The deepest base is read first, so its fields take the lowest positions. Only fields are
  // inherited; a base's tags, years and folder play no part.
  if (base->base && ReadBase(r, base->base, depth + 1) < 0) return -1;
  return ReadFields(r, base->fields);
}

}  // namespace

uint32_t LayoutFieldSpecification(const LayoutField* field) {
  // The long text mark is tested first, because such a field also has type 'C'. N 11.2 gives 11 *
  // 256 + 2 * 16 + 1 = 2849.
  uint32_t type = field->longText ? 4 : field->type == 'N' ? 1 : field->type == 'C' ? 2 : 3;
  return (static_cast<uint32_t>(field->length) << 8) | (static_cast<uint32_t>(field->decimals) << 4) | type;
}

// If two entries list the same file, the earlier one in the catalogue is found. Blanks count in
// the comparison, so "Q5DANE.DBF" does not match "Q5DANE  .DBF".
const TableSource* FindTableSource(const char* fileName) {
  if (!fileName) return nullptr;
  for (int i = 0; i < TableSourceCount(); ++i) {
    const TableSource* s = TableSourceAt(i);
    for (const char* file : s->files)
      if (file && SameName(file, fileName)) return s;
  }
  return nullptr;
}

int TableSourceHasOpener(const TableSource* source, const char* opener) {
  if (!source || !source->openers || !opener || !*opener) return 0;
  std::string_view wanted(opener);
  std::string_view rest(source->openers);
  while (!rest.empty()) {
    size_t blank = rest.find(' ');
    // Whole words are compared, letter case included, so an opener whose name merely begins
    // another's does not match it.
    if (rest.substr(0, blank) == wanted) return 1;
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return 0;
}

int TableSourceCoversYear(const TableSource* source, int year) {
  if (!source) return 0;
  // Both limits are inclusive. With firstYear 2004 and lastYear 0, 2003 is out and 2004 and later
  // years are in.
  if (source->firstYear && year < source->firstYear) return 0;
  if (source->lastYear && year > source->lastYear) return 0;
  return 1;
}

// Where the years of two entries of one opener overlap, their order in the catalogue decides.
const TableSource* FindOpenerSource(const char* opener, int year) {
  for (int i = 0; i < TableSourceCount(); ++i) {
    const TableSource* s = TableSourceAt(i);
    if (TableSourceHasOpener(s, opener) && TableSourceCoversYear(s, year)) return s;
  }
  return nullptr;
}

// On failure the layout may be partly filled, so only a result of 0 makes it usable. On success
// the message is an empty string.
int ReadTableLayout(const TableSource* source, TableLayout* layout, char* message, int messageSize) {
  if (message && messageSize > 0) message[0] = '\0';
  if (!layout) return -1;
  // The counters must start at zero: AddField and the tag loop use them as the next free index.
  std::memset(layout, 0, sizeof *layout);
  Reader reader{layout, message, messageSize, "(entry)"};
  Reader* r = &reader;
  if (!source) return Fail(r, "no entry");
  layout->source = source;
  if (source->files[0]) r->file = source->files[0];
  else if (source->openers) r->file = source->openers;

  for (const char* file : source->files)
    if (file && !ValidFileName(file)) return Fail(r, "bad file name \"%s\"", file);
  if (!source->files[0] && source->folder != kFolderGiven) return Fail(r, "no file name");
  if (source->firstYear && source->lastYear && source->firstYear > source->lastYear)
    return Fail(r, "years %d to %d", source->firstYear, source->lastYear);

  if (source->base && ReadBase(r, source->base, 1) < 0) return -1;
  if (ReadFields(r, source->fields) < 0) return -1;
  if (layout->fieldCount == 0) return Fail(r, "no fields");
  // The count includes the base's fields and each field of a run, so a lost or doubled item shows
  // up here.
  if (layout->fieldCount != source->fieldCount)
    return Fail(r, "%d fields where %d are expected", layout->fieldCount, source->fieldCount);

  // The deletion flag is the first byte: C 20, N 11.2 and D give 1 + 20 + 11 + 8 = 40.
  int32_t recordLength = 1;
  for (int i = 0; i < layout->fieldCount; ++i) {
    for (int j = 0; j < i; ++j)
      if (std::strcmp(layout->fields[i].name, layout->fields[j].name) == 0)
        return Fail(r, "field %s twice", layout->fields[i].name);
    recordLength += layout->fields[i].length;
    if (recordLength > kMaxRecordLength) return Fail(r, "a record longer than %d bytes", kMaxRecordLength);
  }
  layout->recordLength = recordLength;

  static const char kTagNames[] = "123456789A";
  // The first slot without a key ends the tags.
  for (int i = 0; i < kLayoutMaxTags && source->tags[i].key; ++i) {
    const TagSource& t = source->tags[i];
    if (!*t.key) return Fail(r, "tag %d has an empty key", i + 1);
    if (t.filter && !*t.filter) return Fail(r, "tag %d has an empty filter", i + 1);
    LayoutTag* tag = &layout->tags[layout->tagCount++];
    tag->name[0] = kTagNames[i];
    tag->name[1] = '\0';
    tag->key = t.key;
    tag->filter = t.filter;
    tag->descending = t.descending ? 10 : 0;
  }
  // Slots after the end must be wholly empty; otherwise a tag behind a gap would be dropped
  // without a message.
  for (int i = layout->tagCount; i < kLayoutMaxTags; ++i)
    if (source->tags[i].key || source->tags[i].filter || source->tags[i].descending)
      return Fail(r, "tag %d follows a missing tag", i + 1);

  if (source->boundFields < 0 || source->boundFields > layout->fieldCount)
    return Fail(r, "binds %d of %d fields", source->boundFields, layout->fieldCount);
  if (source->boundTags < 0 || source->boundTags > layout->tagCount)
    return Fail(r, "binds %d of %d tags", source->boundTags, layout->tagCount);
  if (source->workingTag < 0 || source->workingTag > layout->tagCount)
    return Fail(r, "selects tag %d of %d", source->workingTag, layout->tagCount);
  // An entry of 30 fields with boundFields 0 binds all 30.
  layout->boundFields = source->boundFields ? source->boundFields : layout->fieldCount;
  layout->boundTags = source->boundTags ? source->boundTags : layout->tagCount;
  return 0;
}
