// Context help: numbered topics kept in two files of the program folder, the
// texts in QUIL.HLP and their index in QUIL.IND, shown in the "POMOC"
// window.  A topic may hold links to other topics: Enter follows the chosen
// link, Esc goes back to the topic it was followed from.
//
// QUIL.IND (little-endian) is a table of 10-byte records.  Record 0 holds
// the number of topics N (int32 at 0) and the record size (uint16 at 4);
// records 1 to N hold the topic's position in QUIL.HLP (int32 at 0), the
// length of its text (uint16 at 4), its number of lines (int16 at 6) and the
// topic number (uint16 at 8).
//
// QUIL.HLP holds code-page lines ended by CR LF, with markup bytes inside:
//   0xF3 k <k bytes> <1 byte> m <m digits: target topic>  starts a link,
//        whose visible text runs up to 0xF2;
//   0xF2                  ends the text of the current link;
//   0xF4 k <k bytes>      hidden;
//   0xF5 <1 byte>         hidden.
#pragma once

// Help for what the user is on: the entry field being edited, else the
// selected menu item of the current window.  Nothing happens when neither
// carries a topic.
void help_key();

// Reads and shows one topic from line *firstLine on (line 0 when null or out
// of range).  Returns the target topic of the link chosen with Enter, 0 to
// end the help (also after a reported failure), or -1 for Esc (also when the
// text could not be read).  *firstLine is set to the first line of the page
// shown last.
int ShowHelpTopic(int topic, int* firstLine);
