// DOS-style key codes and the translation of terminal key sequences into
// them.  A key code is a character of the program code page (32-255), an
// ASCII control code (8 Backspace, 9 Tab, 13 Enter, 27 Esc, 1-26 Ctrl+A to
// Ctrl+Z) or a scan code shifted left by eight.
//
// The translator is a pure function over the bytes a terminal sends, so it
// can be tested without a terminal.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int KeyCode;

enum : int {
  kKeyCtrlB = 2,
  kKeyCtrlC = 3,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeySlash = 47,
  kKeyShiftTab = 0x0F00,
  kKeyF1 = 0x3B00,
  kKeyF2 = 0x3C00,
  kKeyF3 = 0x3D00,
  kKeyF4 = 0x3E00,
  kKeyF5 = 0x3F00,
  kKeyF6 = 0x4000,
  kKeyF7 = 0x4100,
  kKeyF8 = 0x4200,
  kKeyF9 = 0x4300,
  kKeyF10 = 0x4400,
  kKeyShiftF1 = 0x5400,
  kKeyShiftF2 = 0x5500,
  kKeyShiftF3 = 0x5600,
  kKeyCtrlF1 = 0x5E00,
  kKeyAltF1 = 0x6800,
  kKeyHome = 0x4700,
  kKeyUp = 0x4800,
  kKeyPgUp = 0x4900,
  kKeyLeft = 0x4B00,
  kKeyRight = 0x4D00,
  kKeyEnd = 0x4F00,
  kKeyDown = 0x5000,
  kKeyPgDn = 0x5100,
  kKeyIns = 0x5200,
  kKeyDel = 0x5300,
  kKeyCtrlLeft = 0x7300,
  kKeyCtrlRight = 0x7400,
  kKeyCtrlEnd = 0x7500,
  kKeyCtrlPgDn = 0x7600,
  kKeyCtrlHome = 0x7700,
  kKeyCtrlPgUp = 0x8400,
  kKeyCtrlUp = 0x4C00,
  kKeyCtrlDown = 0x4A00,
  kKeyShiftUp = 0x8500,
  kKeyShiftDown = 0x8600,
  kKeyShiftLeft = 0x8700,
  kKeyShiftRight = 0x8800,
  kKeyCtrlShiftUp = 0x8900,
  kKeyCtrlShiftDown = 0x8A00,
  kKeyCtrlShiftLeft = 0x8B00,
  kKeyCtrlShiftRight = 0x8C00,
};

// Modifier bits, as the modifier word of the key reader holds them.
enum : uint32_t {
  kModShift = 1u << 16,
  kModAlt = 1u << 17,
  kModCtrl = 1u << 18,
  kModKeyboardFlag = 1u << 19,
};

namespace platform {

// The keys of the key table, without modifiers.
enum class Key : uint8_t {
  kNone, kBackspace, kTab, kEnter, kEsc, kPgUp, kPgDn, kEnd, kHome,
  kLeft, kUp, kRight, kDown, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kDigit,    // '0'..'9' (see `ch`)
  kLetter,   // 'a'..'z' (see `ch`)
  kOther,    // any other key of the keyboard (keypad 5, Ctrl+\ ...)
};

// The key code of a key with an exact set of modifiers (kModShift, kModAlt,
// kModCtrl), as the key table gives it; -1 when the table has no code for
// that combination.  `ch` is the digit or the lower-case letter.
int KeyTableCode(Key key, char ch, uint32_t modifiers);

enum class KeyParseStatus : uint8_t {
  kKey,         // `code` holds a key code
  kNoKey,       // a complete sequence that gives no key
  kIncomplete,  // the bytes may be the start of a longer sequence
};

struct KeyParseResult {
  KeyParseStatus status;
  std::size_t consumed;   // bytes used (0 only when incomplete)
  int code;               // the key code (kKey only)
  uint32_t modifiers;     // modifier bits of a recognised key
  bool recognised;        // the bytes named a key of the key table's rows
};

// Translates the key sequence at the start of `bytes`.  With `final` set no
// more bytes will come (the terminal was quiet long enough), so a lone ESC
// is the Esc key rather than the start of a sequence.  Typed UTF-8 text
// arrives as its code-page byte; a single byte from 0x80 that is no UTF-8
// arrives through the keyboard mode (1: code page 852, 3: Windows 1250, to
// the program code page; other modes pass it unchanged).
KeyParseResult TranslateKeyBytes(const unsigned char* bytes, std::size_t n, bool final, int keyboardMode);

// The keyboard-mode conversion of one 8-bit character.
int ConvertKeyboardChar(int keyboardMode, unsigned char ch);

}  // namespace platform
