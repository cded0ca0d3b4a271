/*
 * Draws a modal message box on the text screen, waits for a key its prompt accepts, and builds the
 * yes/no questions and answer-field key routines on top of it. The public calls gather their texts
 * through MessageWindow, which hands them to ShowBox; there the flag bits select title, colours,
 * prompt and accepted keys. Answer fields run AnswerLoop, which itself opens a box when a key is
 * refused. The current window and the caret are shared screen state, so ShowBox remembers the
 * window and restores both before it returns.
 */
#include "env/screen/msgbox.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "env/screen/dialog/typing.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/diskspace.h"

namespace {

struct Kind {
  const char* title;
  int attr;        // text and frame
  int titleAttr;
};

// Indexed by bits 2-3 of the flags, so the order must match the kind constants: kMwQuestion is
// 0x08, and 0x08 >> 2 gives entry 2.
const Kind kKinds[4] = {
    {"UWAGA"_cp, 0xE8, 0x8E},
    {"BŁĄD"_cp, 0x4F, 0xF4},
    {"PYTANIE"_cp, 0x2F, 0xF2},
    {"INFORMACJA"_cp, 0x8E, 0xE8},
};

// Indexed by bits 4-5 of the flags, in the same order as the cases of Answers; change the two
// together, or a box would show one prompt and obey another.
const unsigned kPromptIds[4] = {50011, 50021, 50093, 50094};

std::string Resolve(const char* text) { return text ? EnvFindString(text) : ""; }

// A text line as the box shows it: line ends become blanks, trailing blanks
// are cut.
std::string BoxLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Tells whether the key ends the box. The result may be written even for a refused key, so it
// counts only when this returns true. Letters come back in the case typed.
bool Answers(int prompt, int key, int* result) {
  switch (prompt) {
    case 0:
      *result = 0;
      return true;
    case 1:
      *result = key;
      return key == 'T' || key == 't' || key == kKeyEsc;
    case 2:
      *result = 0;
      return key == kKeyF2;
    default:
      *result = key;
      return key == 'N' || key == 'n' || key == kKeyEsc;
  }
}

int ShowBox(int flags, std::vector<std::string> texts, bool haveFirst) {
  std::string title;
  const Kind& kind = kKinds[(flags >> 2) & 3];
  if (flags & kMwTitle) {
    // A null first text leaves no title to take, and front() on the empty vector would be
    // undefined.
    if (!haveFirst) return -1;
    title = texts.front();
    texts.erase(texts.begin());
  } else {
    title = kind.title;
  }
  // Computed even with kMwNoPrompt, because the wait loop below still needs it to judge keys.
  int promptKind = (flags >> 4) & 3;
  bool prompt = !(flags & kMwNoPrompt);
  std::string promptText = prompt ? RcQStr(kPromptIds[promptKind]) : "";

  std::vector<std::string> lines;
  for (const std::string& t : texts) lines.push_back(BoxLine(t));
  // A box with nothing to say is not shown: it would wait for a key under
  // a bare title and prompt, and the user could not tell what it was for.
  if (std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); })) return 0;
  // Title and prompt count towards the width too. On 80 columns a longest text of 20 gives width
  // 22, left 29 and right 50; a line of 100 is cut to 78.
  std::size_t longest = std::max(title.size(), promptText.size());
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  int width = std::min(static_cast<int>(longest) + 2, Desktop.columns);
  int content = width - 2;
  for (std::string& l : lines)
    if (static_cast<int>(l.size()) > content) l.resize(static_cast<std::size_t>(content));
  if (static_cast<int>(promptText.size()) > content) promptText.resize(static_cast<std::size_t>(content));

  // The bottom row is fixed by the screen height alone: 13 on 30 rows, 23 on 50.
  int bottom = Desktop.rows - 17 - (Desktop.rows - 30) / 2;
  // Taller boxes grow upward; lines that would pass the top row are left out.
  int maxLines = bottom - 1 - (prompt ? 1 : 0) - 2;
  if (static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<std::size_t>(std::max(maxLines, 0)));
  // Two spare rows frame the text, and the 2 added below is for the border. With bottom 13, one
  // line and a prompt make 4 rows, so top is 8; nine lines reach row 0.
  int contentRows = static_cast<int>(lines.size()) + (prompt ? 1 : 0) + 2;
  int top = bottom - (contentRows + 2) + 1;
  int left = (Desktop.columns - width) / 2;

  // Must be read before the box is defined and activated, so that w4select can go back to it at
  // the end.
  int remembered = Desktop.currentWindow;
  DesktopHideCaret();
  int box = w4define(top, left, bottom, left + width - 1);
  if (box < 0) {
    // Balances the hide above, since this exit skips the normal clean-up.
    DesktopShowCaret();
    return -1;
  }
  w4attribute(kind.attr);
  w4title(0, -1, title.c_str(), kind.titleAttr);
  w4border(DefaultFrameChars(), kind.attr);
  w4popup();
  w4activate(box);
  int row = 1;
  for (const std::string& l : lines) w4centre(row++, l.c_str());
  if (prompt) w4centre(row, promptText.c_str());

  add_help_line();
  int result = 0;
  for (;;) {
    int key = g4char();
    if (Answers(promptKind, key, &result)) break;
  }
  remove_help_line();

  w4deactivate(box);
  w4close(box);
  w4select(remembered);
  DesktopShowCaret();
  return result;
}

int Confirmations() {
  Environment* env = EnvCurrent();
  // Without an environment the questions are asked, as only 'N' suppresses them.
  return env ? env->askConfirmations : 'T';
}

// The common step of the answer routines: reads keys until an answer or a
// key that ends the field.
template <class Store>
int AnswerLoop(char* buffer, long pageKeys, Store store, int (*refuse)()) {
  EntryShowEditBuffer();
  for (;;) {
    int key = g4char();
    if (pageKeys == 1 && (key == kKeyPgUp || key == kKeyPgDn)) return key;
    // Tested before store, so a key claimed here ends the field with the buffer unchanged.
    if (WigetCtrlKey(key)) return key;
    if (store(key, buffer)) {
      EntryShowEditBuffer();
      // An accepted letter acts as Enter: the field is finished without a further key.
      return kKeyEnter;
    }
    refuse();
  }
}

int RefusePW() { return MessageWindow(kMwNoPrompt, "Wybierz !"_cp, "P lub W", nullptr); }
int RefuseTN() { return MessageWindow(kMwNoPrompt | kMwInfo, MSGID(50042), nullptr); }

}  // namespace

int MessageWindow(int flags, const char* text, ...) {
  std::vector<std::string> texts;
  if (text) {
    texts.push_back(Resolve(text));
    va_list ap;
    // The list is read up to a null pointer, so each call must end with nullptr. When text itself
    // is null the list is not read at all.
    va_start(ap, text);
    while (const char* t = va_arg(ap, const char*)) texts.push_back(Resolve(t));
    va_end(ap);
  }
  return ShowBox(flags, texts, text != nullptr);
}

int Uwaga(const char* text) { return MessageWindow(kMwWarning, text, nullptr); }
int Alarm(const char* text) { return MessageWindow(kMwError, text, nullptr); }
int Informacja(const char* text) { return MessageWindow(kMwInfo, text, nullptr); }
int Pytanie(const char* text) { return MessageWindow(kMwQuestion | kMwYesEsc, text, nullptr); }

int wybierz_P_W(EntryField*, char* buffer, long pageKeys) {
  // The default goes in before any key is read, so leaving with a page or control key keeps it.
  if (buffer[0] == ' ') buffer[0] = 'P';
  return AnswerLoop(
      buffer, pageKeys,
      [](int key, char* b) {
        if (key == 'p') key = 'P';
        if (key == 'w') key = 'W';
        if (key != 'P' && key != 'W') return false;
        b[0] = static_cast<char>(key);
        return true;
      },
      RefusePW);
}

int WybierzTakNie(EntryField* field, char* buffer, long pageKeys) {
  // Three characters are written with no terminator, so the buffer must hold at least three.
  if (buffer[0] == ' ') std::memcpy(buffer, "TAK", 3);
  return AnswerLoop(
      buffer, pageKeys,
      [](int key, char* b) {
        if (key == 'T' || key == 't') std::memcpy(b, "TAK", 3);
        else if (key == 'N' || key == 'n') std::memcpy(b, "NIE", 3);
        else return false;
        return true;
      },
      RefuseTN);
}

int wybierz_tak_nie(EntryField*, char* buffer, long pageKeys) {
  if (buffer[0] == ' ') buffer[0] = 'T';
  return AnswerLoop(
      buffer, pageKeys,
      [](int key, char* b) {
        if (key == 'T' || key == 't') b[0] = 'T';
        else if (key == 'N' || key == 'n') b[0] = 'N';
        else return false;
        return true;
      },
      RefuseTN);
}

int AskAbandonForm() {
  if (Confirmations() == 'N') return 1;
  // Here Esc is the yes: it abandons the form, while 'N' or any other result keeps it. AskSaveForm
  // and AskContinue work the other way round, with Esc as the refusal.
  return MessageWindow(kMwQuestion | kMwEscNo, MSGID(50004), nullptr) == kKeyEsc ? 1 : 0;
}

int AskSaveForm(int mode) {
  if (Confirmations() == 'N') return 1;
  return Pytanie(MSGID((mode & 4) ? 50002 : 50003)) != kKeyEsc ? 1 : 0;
}

int AskContinue() {
  if (Confirmations() == 'N') return 1;
  return Pytanie(MSGID(50006)) != kKeyEsc ? 1 : 0;
}

namespace {

// The box of an illegal date with the text typed and a hint that ends with
// the field's picture.
int RefuseTypedDate(const char* typed, std::string hint, const char* picture) {
  hint += picture ? picture : "";
  hint += " !";
  // A null typed text must become "", because a null would end the argument list before the hint.
  return MessageWindow(kMwTitle | kMwNoPrompt | kMwError, MSGID(50136), typed ? typed : "", hint.c_str(), nullptr);
}

}  // namespace

int RefuseDateNotFitting(const char* typed, const char* picture) {
  // Made a std::string on its own: clang 14 crashes on a code-page literal
  // made a std::string inside a longer expression.
  std::string hint = "Data nie mieści się w polu "_cp;
  return RefuseTypedDate(typed, hint, picture);
}

int RefuseDateTypedInPart(const char* typed, const char* picture) {
  std::string hint = "Wpisz całą datę, wzór pola "_cp;
  return RefuseTypedDate(typed, hint, picture);
}

void count_disk_space(uint64_t* total, uint64_t* free) {
  // Local variables let the caller pass null for a figure it does not want.
  uint64_t t = 0, f = 0;
  platform::DiskSpace(".", &t, &f);
  if (total) *total = t;
  if (free) *free = f;
}

int test_coreleft() {
  Environment* env = EnvCurrent();
  uint64_t total = 0, free = 0;
  count_disk_space(&total, &free);
  long initial = env ? env->reportedMemory : 1000000;
  // The formatted strings are named so that their c_str() pointers stay valid during the call
  // below.
  std::string l1 = PrintfQStr(MSGID(50043), initial);
  std::string l2 = PrintfQStr(MSGID(50044), 1000000L);
  // Bytes are shown in units of 1024 * 1024: 5368709120 becomes 5120.0.
  std::string l4 = PrintfQStr(MSGID(50045), static_cast<double>(total) / 1048576.0);
  std::string l5 = PrintfQStr(MSGID(50046), static_cast<double>(free) / 1048576.0);
  return MessageWindow(kMwInfo | kMwNoPrompt, l1.c_str(), l2.c_str(), " ", l4.c_str(), l5.c_str(), nullptr);
}
