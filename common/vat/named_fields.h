// Field handles of a catalogue table's binding by name, with the names
// looked up once.  A binding holds its fields in the layout's definition
// order, so the index of a name in the layout of the table's catalogue
// entry is its index in every binding of that entry.  The VAT sums read a
// score of fields of every position; this spares them a search by name per
// field and row.
#pragma once

struct DbfField;
struct TableBinding;

// The names of the fields of one catalogue entry that a unit reads, and
// their indexes in the entry's layout (-1 for a name the layout lacks),
// resolved on first use.
struct NamedFieldSet {
  const char* file;          // a file name of the entry, as the catalogue writes it
  const char* const* names;  // `count` field names
  int count;
  int* indexes;              // room for `count` indexes
  bool resolved;
};

// The binding's field `which` (an index into the set's names); null when
// the table is closed or its layout has no such field.
DbfField* FieldOfSet(NamedFieldSet* set, const TableBinding* binding, int which);
