// The record-history window of the lists (Alt+K): who added a record and
// when, as its 32-character audit stamp holds it (kind, user name, date,
// time, kept scrambled), changed by the administrator.
#pragma once

struct DbfField;

// For the logged-in users 0 (no login) and 1 only; the others get
// "Zabroniony dostęp !" and the stamp stays untouched.  The window shows the
// user name and the date of the stamp; F2 stores them with the kind of an
// added record ('D'), scrambles the stamp again and writes the record of the
// field's table (flushed); any other key leaves the stamp as it was.  1 when
// the record was written, 0 otherwise, -1 when the write failed.
int EditRecordHistory(DbfField* stamp);
