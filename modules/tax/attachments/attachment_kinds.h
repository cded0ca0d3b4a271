// The kinds of the annual returns' attachments and their published form
// variants as data.
//
// One `AttachmentForm` record per kind and variant in one table
// (attachment_kinds.cpp) with the working years it serves; the title and the
// variant number of a kind are read from it, and the pages, prints and
// writers of a variant hang on the same record, so a new edition is one
// more record.
#pragma once
#include <cstdint>

// The kind codes kept in TYP of an attachment row.
enum AttachmentKind : char {
  kAttachmentPit28A = '1',
  kAttachmentPit28B = '2',
  kAttachmentPitB = '3',
  kAttachmentPitD = '4',
  kAttachmentPitM = '5',
  kAttachmentPitO = '6',
  kAttachmentPitUZ = '7',
  kAttachmentPitBR = '8',
  kAttachmentPitWZR = '9',
  kAttachmentPitWZ = 'a',
  kAttachmentPitZG = 'b',
};

// Working years open at either end of a record's span.
constexpr int16_t kAttachmentFirstYear = 0;
constexpr int16_t kAttachmentLastYear = 9999;

struct AttachmentContext;
// Defines the editor's pages of a variant into the current control table:
// the context and the row's ordinal.
typedef void (*AttachmentPageBuilder)(AttachmentContext* context, int ordinal);

struct AttachmentForm {
  char kind;          // AttachmentKind
  int16_t firstYear;  // working years served, inclusive
  int16_t lastYear;
  int8_t variant;     // form variant number, 0 when the kind has none
  AttachmentPageBuilder pages = nullptr;  // null while the variant's pages are not built
};

// The table, grouped by kind, each kind's records in the order of their years.
extern const AttachmentForm kAttachmentForms[];
extern const int kAttachmentFormCount;

// The record of the kind that serves the working year; null for a code that
// is no kind.
const AttachmentForm* FindAttachmentForm(char kind, int year);
// The title of the kind ("PIT/B" ...); "" for a code that is no kind.
const char* AttachmentTitle(char kind);
// The form variant of the kind in the working year; 0 for a code that is no
// kind.
int AttachmentVariant(char kind, int year);
