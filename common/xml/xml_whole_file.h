// An XML file that takes its name only when it was written whole.
//
// The output is kept in memory; closing it writes "<path>.tmp" and renames
// that file to the path only when every write and the close succeeded, so
// that a file cut short never stands under the name a register row or a
// sender reads, and a refused file (its box shown while it was being
// written) never stands in the folder at all.  A writer registers its file
// only after XmlCloseWhole succeeded.
#pragma once

// Opens the XML output of `path` in memory, after checking that "<path>.tmp"
// can be made; 1, or 0 (the user was told).
int XmlOpenWhole(const char* path);
// Closes the output of XmlOpenWhole.  When every write and the close
// succeeded and `ok` is non-zero, the temporary file takes the name `path`
// (an older file of that name stays until then); otherwise it is removed.
// 0 when the complete file stands under `path`, else -1 (a write or close
// error was already shown by XmlClose; a failed rename is shown here).
int XmlCloseWhole(const char* path, int ok);
