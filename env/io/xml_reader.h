// The XML reader: a file is loaded whole into memory and walked with
// cursors, small records that the caller copies freely.  Each cursor holds
// the state of a byte-level scanner, so that finding a child, the next
// sibling, an attribute or an element's text are forward scans from a copy.
//
// Texts are converted from UTF-8 to the program code page; the five
// predefined entities and numeric character references are decoded (CDATA
// sections are taken as they are).  The reader keeps no tree and expands no
// entities: a document with a document type or entity declaration, or one
// larger than kXmlMaxFileSize, is refused when it is loaded.
#pragma once
#include <cstdint>

struct DbfField;

// Largest file that XmlParseLoad accepts.
inline constexpr std::int64_t kXmlMaxFileSize = 256LL * 1024 * 1024;

// A position in a loaded file.  All pointers point into the one buffer of
// XmlParseLoad and become invalid when that root is freed.
struct XmlCursor {
  int32_t textSize;        // bytes of the loaded file
  int32_t position;        // offset of the next byte to scan
  int16_t state;           // scanner state
  int16_t scanFlags;       // see xml_reader.cpp
  const char* tokenName;   // the tag name just read
  int32_t tokenLength;
  const char* attrName;    // the attribute name just read
  int32_t attrNameLength;
  const char* attrValue;   // the attribute value just read (after its quote)
  int32_t attrValueLength;
  const char* textStart;   // the current text run
  int32_t textLength;
  const char* elementName;  // the element this cursor stands on (none for a root)
  int32_t elementLength;
  const char* parentName;  // its parent element
  int32_t parentLength;
  int32_t depth;           // element nesting level at the position (0 at the top)
  char quote;              // the quote that opened the current attribute value
  char* buffer;            // the loaded file
};

// Flag of the find functions: compare element names without their namespace
// prefix (the name asked for is given without one).
inline constexpr int kXmlNoPrefix = 2;
// Flag of XmlGetContentFld / XmlFindContentFld: a character field receives a
// yes/no flag in its first character.
inline constexpr int kXmlFldBool = 1;

// Loads the file into a root cursor: 1, or 0 (a missing file, a refused
// document and a file that cannot be read are shown with the path).
int XmlParseLoad(XmlCursor* root, const char* path);
// Frees the buffer of a root cursor.
void XmlParseFree(XmlCursor* root);

// The first child of the parent named `name`, one level below it: 1 and the
// out cursor stands on it, else 0.
int XmlFindFirst(const XmlCursor* parent, const char* name, XmlCursor* out, int flags);
// The first child of each of the `count` names, one level below the parent,
// found in one pass over its children: out[k] stands on the child named
// names[k] as XmlFindFirst would leave it, or is all zero (no buffer) when
// the parent has none of that name.  The number of names found.
int XmlFindChildren(const XmlCursor* parent, const char* const* names, int count, XmlCursor* out, int flags);
// Moves the cursor to its next sibling of the same name: 1, or 0 when the
// parent ends first.
int XmlFindNext(XmlCursor* cursor);
// The value of an attribute of the element the cursor stands on: 1, or 0
// with `out` unchanged.
int XmlGetAttr(const XmlCursor* cursor, const char* name, char* out, int size);

// The element's own text (its child elements, comments and processing
// instructions left out): 1, or 0 with an empty text.  At most size - 1
// characters and a NUL.
int XmlGetContentStr(const XmlCursor* cursor, char* out, int size);
// Typed readers: 1 when the element has a text, else 0 with `out` unchanged.
int XmlGetContentInt(const XmlCursor* cursor, int* out);
int XmlGetContentDbl(const XmlCursor* cursor, double* out);
// The text read as CCYY-MM-DD into 8 characters CCYYMMDD (no NUL).
int XmlGetContentDate(const XmlCursor* cursor, char* out);
// 'T' for 1/T/t..., 'N' for 0/F/f..., else a blank (logged and shown).
int XmlGetContentBool(const XmlCursor* cursor, char* out);
// The text into a field of the table's record buffer, by the field's type.
int XmlGetContentFld(const XmlCursor* cursor, DbfField* field, int flags);

// XmlFindFirst, then the matching content reader; 0 when the element is
// missing.
int XmlFindContentStr(const XmlCursor* parent, const char* name, char* out, int size, int flags);
int XmlFindContentInt(const XmlCursor* parent, const char* name, int* out, int flags);
int XmlFindContentDbl(const XmlCursor* parent, const char* name, double* out, int flags);
int XmlFindContentDate(const XmlCursor* parent, const char* name, char* out, int flags);
int XmlFindContentBool(const XmlCursor* parent, const char* name, char* out, int flags);
int XmlFindContentFld(const XmlCursor* parent, const char* name, DbfField* field, int flags);
