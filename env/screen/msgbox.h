// Message boxes: warnings, errors, questions and information in a small
// framed box in the middle of the screen, and the answer key routines of
// one-letter entry fields.
#pragma once
#include <cstdint>

#include "env/screen/dialog/entry.h"

// Flags of MessageWindow.
enum : int {
  kMwTitle = 0x01,          // the first text is the box title
  kMwNoPrompt = 0x02,       // no prompt line (the box still waits as the prompt says)
  kMwWarning = 0x00,        // kinds (bits 2-3)
  kMwError = 0x04,
  kMwQuestion = 0x08,
  kMwInfo = 0x0C,
  kMwAnyKey = 0x00,         // prompts and answers (bits 4-5)
  kMwYesEsc = 0x10,         // 'T', 't' or Esc
  kMwF2 = 0x20,             // F2
  kMwEscNo = 0x30,          // 'N', 'n' or Esc
};

// Shows the box with the texts (texts or message ids, ending with a null)
// and returns the answer: 0 for any key and for F2, else the key; -1 when
// the title is asked for and null.
int MessageWindow(int flags, const char* text, ...);
int Uwaga(const char* text);
int Alarm(const char* text);
int Informacja(const char* text);
int Pytanie(const char* text);

// Key routines of answer fields (set with g4call; a value of 1 lets PgUp
// and PgDn end the form).
int wybierz_P_W(EntryField* field, char* buffer, long pageKeys);
int WybierzTakNie(EntryField* field, char* buffer, long pageKeys);
int wybierz_tak_nie(EntryField* field, char* buffer, long pageKeys);

// Questions of the forms; each answers yes at once when the environment's
// confirmation option is 'N'.
int AskAbandonForm();
int AskSaveForm(int mode);
int AskContinue();

// Total and free bytes of the current drive; both 0 when it cannot be read.
void count_disk_space(uint64_t* total, uint64_t* free);
// The memory and disk information box.
int test_coreleft();
