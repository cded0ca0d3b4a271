// The streaming XML writer: e-declarations, JPK files and KEDU files are
// written element by element through one process-wide output file.
//
// The output is UTF-8 with the declaration line first, LF line ends and one
// TAB per nesting level (chosen by the caller).  Texts come in the program
// code page: bytes of 0x80 and above become their UTF-8 sequences (a byte
// with no character in the code page becomes a middle dot, C2 B7), and the
// five characters < > ' " & become their entities.  Nothing is kept in
// memory: what is called is written at once (an output of XmlOpenMemory is
// itself the memory).
//
// Every write is checked.  After the first failed write nothing more is
// written, and XmlClose reports the failure (message and result), so that a
// file cut short is never taken for a finished one.
#pragma once
#include <string>

struct DbfField;

// Flags of XmlElement.
enum : int {
  kXmlOpenTag = 1,    // "<tag>"
  kXmlEmptyTag = 2,   // "<tag/>" (without kXmlOpenTag)
  kXmlNoLineEnd = 4,  // no LF after the tag
};

// Flags of XmlString and XmlField.
enum : int {
  kXmlSkipBlank = 0x01,  // XmlField: a blank numeric field is left out
  kXmlSkipZero = 0x02,   // a zero number, or a text of only ' ', '-', '.', '0', is left out
  kXmlEmptyElem = 0x04,  // an empty value gives "<tag/>" instead of nothing
  kXmlRaw = 0x08,        // the text is written byte for byte
  kXmlKeepCase = 0x10,   // XmlField: a character field keeps its letter case
};

// Creates (or truncates) the file and writes the XML declaration line.
// 1, or 0 after showing the path when the file cannot be created.  An
// output still open is closed first.
int XmlOpen(const char* path);
// As XmlOpen, but the output is kept in memory and no file is made: `path`
// names it in the messages.  XmlCloseInto hands the bytes over.  1, or 0
// after showing the path when no memory could be had.
int XmlOpenMemory(const char* path);
// Closes the output: 0 when every byte was written and the file closed, -1
// after showing the write error with the path when a write or the close
// failed; 0 when no output is open.
int XmlClose();
// As XmlClose; the bytes of an output of XmlOpenMemory go into `bytes`
// (when not null), else it is left empty.
int XmlCloseInto(std::string* bytes);

// "tag attributes" as a result string: an opening tag with attributes.
// Either text may be a message id.
const char* XmlAttrTag(const char* tag, const char* attributes);

// indent TABs, then "<tag>" (kXmlOpenTag), "<tag/>" (kXmlEmptyTag) or
// "</name>" (neither) where the name is the tag text up to its first blank
// or TAB; then LF unless kXmlNoLineEnd.
void XmlElement(int indent, int flags, const char* tag);
void XmlElement_m(int indent, int flags, const char* tag, int condition);

// One element with a text on one line: "<tag>text</name>".  An empty text
// writes nothing, or "<tag/>" with kXmlEmptyElem.
void XmlString(int indent, const char* tag, const char* text, int flags);

// The value of a table field as an element: a character field trimmed and
// upper-cased (kXmlKeepCase keeps the case; a blank one only with
// kXmlEmptyElem), a date as CCYY-MM-DD (a blank one never), a number with
// the field's decimals and '.' (blank: left out with kXmlSkipBlank; zero:
// "<tag/>" with kXmlEmptyElem, nothing with kXmlSkipZero).  Other field
// types write nothing.  The flags go on to XmlString.
void XmlField(int indent, const char* tag, DbfField* field, int flags);
void XmlField_m(int indent, const char* tag, DbfField* field, int flags, int condition);

// A check box: "1" when the character at `position` (from 0) of the field
// is 'T' or the field's integer value is positive; otherwise nothing.
void XmlFldWybor1(int indent, const char* tag, DbfField* field, int position, int condition);
// A two-way choice: "1" or "2" from the first character of a character
// field, or from a numeric field (1 gives "1", above 1 gives "2"); other
// values write nothing.  A date field is a programming error and is shown.
void XmlFldWybor2(int indent, const char* tag, DbfField* field, int condition);

// Converts a NUL-terminated code-page text to UTF-8 without escaping; a byte
// with no UTF-8 form is copied unchanged.  At most size - 2 bytes of text,
// never a part of a character, then two NULs.  0 when the whole text was
// converted, 1 when it was cut.
int StrConvMazToUTF8(const char* text, char* out, int size);
