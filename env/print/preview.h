// The page preview and the page editor: the pages of the page file are shown
// one at a time in a full-screen editor in which the user may type over
// characters, mark bold characters and draw frames, moves between pages with
// Ctrl+PgUp / Ctrl+PgDn and prints them all with F2.  Stored printouts and
// the notes are shown, edited, printed and stored back the same way.
#pragma once
#include "env/print/page_file.h"

// Shows one page (text and bold layer of rows x width bytes) in the editor;
// returns the key that ended it (Esc, F2, Ctrl+PgUp or Ctrl+PgDn), or -1
// when there is no row or the width is below 1.  With `editable` 0 the page
// can only be looked at.
int edytuj_memory(char* text, char* bold, int rows, int width, const char* title, int page, int pages,
                  int editable);
// Previews and edits the pages of the page file; on F2 prints pages
// first..last (first below 0: all) through the open print job.  1 for Esc,
// 0 when printed, -1 on failure.
int edytuj_i_drukuj(PrintJob* job, int pageCount, const char* title, int first, int last);
// Prints the pages of the page file without preview; 0 or -1.
int nieedytuj_i_drukuj(PrintJob* job, int pageCount, int first, int last);
// Shows, edits, prints and stores back the stored printout of `key`.  0 when
// it was stored back or when there is no stored copy, -1 otherwise.
int edytuj_i_drukuj_archiwum(void* table, const PrintoutKey* key, const char* reportName, const char* title,
                             int flags);
// Edits and prints the note page `notesName` of form code `formCode` and
// `year`, kept as a stored printout.  0.
int edytuj_i_drukuj_notes(const char* notesName, const char* reportName, int formCode, int year);
