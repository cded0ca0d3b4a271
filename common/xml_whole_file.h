// An XML file that takes its name only when it was written whole: the
// writer opens a temporary file beside the name, writes the body, and the
// close gives the temporary file the name only when every write and the
// close succeeded.  A file cut short (a full disk) never stands under the
// name, so nothing that registers or sends it can take it for a finished
// one, and an older file of the name stays until the new one is complete.
//
// The writers register a file (the e-filing row, its marks in the return)
// only after XmlCloseWhole answered 0.
#pragma once

// Opens "<path>.tmp" as the XML output (XmlOpen): 1, or 0 when it cannot be
// created (XmlOpen told the user).
int XmlOpenWhole(const char* path);
// Closes the output that XmlOpenWhole opened.  When every write and the
// close succeeded and `ok` is non-zero, the temporary file takes the name
// `path`; otherwise it is removed.  0 when the complete file stands under
// `path`, else -1 (a write or close error was shown by XmlClose, a failed
// rename is shown here).
int XmlCloseWhole(const char* path, int ok);
