// Translation of terminal key sequences into DOS-style key codes.
//
// Understood forms: plain bytes and control codes; UTF-8 text; ESC as the
// Alt prefix; CSI sequences with xterm modifier parameters (CSI 1;5A,
// CSI 5;5~, CSI 1;2P), the tilde keys, CSI Z; SS3 keys (ESC O A, ESC O P,
// the application keypad); the Linux console's F1-F5 (CSI [ A); rxvt's
// shifted and controlled forms (CSI a, ESC O a, CSI 5^); and the
// "modify other keys" forms CSI 27;m;c~ and CSI c;m u.
#include "platform/keys.h"

#include <array>

#include "platform/codepage_data.h"

namespace platform {

namespace {

constexpr uint32_t kS = kModShift, kA = kModAlt, kC = kModCtrl;

// Alt with a letter, 'a' to 'z'.
constexpr std::array<int, 26> kAltLetters = {
    0x1E00, 0x3000, 0x2E00, 0x2000, 0x1200, 0x2100, 0x2200, 0x2300, 0x1700, 0x2400, 0x2500, 0x2600, 0x3200,
    0x3100, 0x1800, 0x1900, 0x1000, 0x1300, 0x1F00, 0x1400, 0x1600, 0x2F00, 0x1100, 0x2D00, 0x1500, 0x2C00,
};

// The 18 Polish letters as Unicode, code page 852 and Windows 1250.
struct PolishLetter {
  char32_t unicode;
  unsigned char cp852, win1250;
};
constexpr std::array<PolishLetter, 18> kPolish = {{
    {U'\u0104', 0xA4, 0xA5}, {U'\u0105', 0xA5, 0xB9}, {U'\u0106', 0x8F, 0xC6}, {U'\u0107', 0x86, 0xE6},
    {U'\u0118', 0xA8, 0xCA}, {U'\u0119', 0xA9, 0xEA}, {U'\u0141', 0x9D, 0xA3}, {U'\u0142', 0x88, 0xB3},
    {U'\u0143', 0xE3, 0xD1}, {U'\u0144', 0xE4, 0xF1}, {U'\u00D3', 0xE0, 0xD3}, {U'\u00F3', 0xA2, 0xF3},
    {U'\u015A', 0x97, 0x8C}, {U'\u015B', 0x98, 0x9C}, {U'\u0179', 0x8D, 0x8F}, {U'\u017A', 0xAB, 0x9F},
    {U'\u017B', 0xBD, 0xAF}, {U'\u017C', 0xBE, 0xBF},
}};

// One parsed key before it is looked up in the table.
struct Parsed {
  KeyParseStatus status = KeyParseStatus::kNoKey;
  std::size_t consumed = 0;
  Key key = Key::kNone;    // a key of the table's rows, or kOther
  char ch = 0;             // digit or lower-case letter
  uint32_t mods = 0;
  int charCode = -1;       // a typed character that is no table key
};

Parsed Incomplete() {
  Parsed p;
  p.status = KeyParseStatus::kIncomplete;
  return p;
}
Parsed Nothing(std::size_t consumed) {
  Parsed p;
  p.status = KeyParseStatus::kNoKey;
  p.consumed = consumed;
  return p;
}
Parsed KeyOf(Key k, uint32_t mods, std::size_t consumed, char ch = 0) {
  Parsed p;
  p.status = KeyParseStatus::kKey;
  p.key = k;
  p.mods = mods;
  p.consumed = consumed;
  p.ch = ch;
  return p;
}
Parsed CharOf(int code, std::size_t consumed) {
  Parsed p;
  p.status = KeyParseStatus::kKey;
  p.charCode = code;
  p.consumed = consumed;
  return p;
}

// A printable ASCII character or a Unicode character typed with `mods`.
Parsed FromCharacter(char32_t u, uint32_t mods, std::size_t consumed) {
  if (u >= 'A' && u <= 'Z') return KeyOf(Key::kLetter, mods | kS, consumed, static_cast<char>(u - 'A' + 'a'));
  if (u >= 'a' && u <= 'z') return KeyOf(Key::kLetter, mods, consumed, static_cast<char>(u));
  if (u >= '0' && u <= '9') return KeyOf(Key::kDigit, mods, consumed, static_cast<char>(u));
  switch (u) {
    case 8: case 127: return KeyOf(Key::kBackspace, mods, consumed);
    case 9: return KeyOf(Key::kTab, mods, consumed);
    case 13: return KeyOf(Key::kEnter, mods, consumed);
    case 27: return KeyOf(Key::kEsc, mods, consumed);
    default: break;
  }
  int c = u < 32 ? -1 : quil::cp::FromUnicode(u);
  if (c < 0) return KeyOf(Key::kOther, mods, consumed);
  // A character with Ctrl or Alt is no key of the table.
  if (mods & (kA | kC)) return KeyOf(Key::kOther, mods, consumed);
  return CharOf(c, consumed);
}

// Modifier bits from an xterm modifier parameter (1 + shift 1, alt 2,
// ctrl 4, meta 8); meta counts as Alt.  `ok` false for values out of range.
uint32_t ModsFromParam(int m, bool& ok) {
  ok = true;
  if (m <= 1) return 0;
  int b = m - 1;
  if (b > 15) { ok = false; return 0; }
  uint32_t mods = 0;
  if (b & 1) mods |= kS;
  if (b & 2) mods |= kA;
  if (b & 4) mods |= kC;
  if (b & 8) mods |= kA;
  return mods;
}

Key TildeKey(int n) {
  switch (n) {
    case 1: case 7: return Key::kHome;
    case 2: return Key::kIns;
    case 3: return Key::kDel;
    case 4: case 8: return Key::kEnd;
    case 5: return Key::kPgUp;
    case 6: return Key::kPgDn;
    case 11: return Key::kF1;
    case 12: return Key::kF2;
    case 13: return Key::kF3;
    case 14: return Key::kF4;
    case 15: return Key::kF5;
    case 17: return Key::kF6;
    case 18: return Key::kF7;
    case 19: return Key::kF8;
    case 20: return Key::kF9;
    case 21: return Key::kF10;
    case 23: return Key::kF11;
    case 24: return Key::kF12;
    default: return Key::kNone;
  }
}

Key LetterKey(unsigned char f) {
  switch (f) {
    case 'A': return Key::kUp;
    case 'B': return Key::kDown;
    case 'C': return Key::kRight;
    case 'D': return Key::kLeft;
    case 'H': return Key::kHome;
    case 'F': return Key::kEnd;
    case 'P': return Key::kF1;
    case 'Q': return Key::kF2;
    case 'R': return Key::kF3;
    case 'S': return Key::kF4;
    case 'E': return Key::kOther;   // keypad 5
    default: return Key::kNone;
  }
}

// CSI sequence: `b` starts with "ESC [".
Parsed ParseCsi(const unsigned char* b, std::size_t n, bool final) {
  const std::size_t start = 2;
  // Linux console: ESC [ [ A..E are F1 to F5.
  if (n > start && b[start] == '[') {
    if (n == start + 1) return final ? Nothing(n) : Incomplete();
    unsigned char f = b[start + 1];
    if (f >= 'A' && f <= 'E') return KeyOf(static_cast<Key>(static_cast<int>(Key::kF1) + (f - 'A')), 0, start + 2);
    return Nothing(start + 2);
  }
  // No key has more than 4 parameters, and none a parameter above the
  // largest character: a parameter stops growing once it is past that, and
  // the count once it is past 4, so that no run of digits or separators
  // overflows.
  constexpr int kMaxParam = 0x10FFFF, kMaxParams = 4;
  int params[kMaxParams] = {-1, -1, -1, -1};
  int count = 0;
  bool privateMarker = false, overflow = false;
  std::size_t i = start;
  for (; i < n; ++i) {
    unsigned char c = b[i];
    if (c >= '0' && c <= '9') {
      if (count == 0) count = 1;
      if (count <= kMaxParams && !overflow) {
        int& p = params[count - 1];
        p = (p < 0 ? 0 : p) * 10 + (c - '0');
        if (p > kMaxParam) overflow = true;
      }
    } else if (c == ';') {
      if (count == 0) count = 1;
      if (count <= kMaxParams) ++count;
    } else if (c >= 0x3C && c <= 0x3F) {
      privateMarker = true;   // '<', '=', '>', '?': reports, not keys
    } else if (c >= 0x20 && c <= 0x2F) {
      // intermediate bytes: none of the keys uses them
      privateMarker = true;
    } else {
      break;
    }
  }
  if (i >= n) {
    // No final byte yet.  Give up on a sequence that grows without end.
    if (final || n > 32) return Nothing(n);
    return Incomplete();
  }
  unsigned char f = b[i];
  std::size_t used = i + 1;
  if (f < 0x40 || f > 0x7E) return Nothing(i);   // a stray byte ends the sequence
  if (privateMarker || overflow || count > kMaxParams) return Nothing(used);
  auto param = [&](int k, int def) { return k < count && params[k] >= 0 ? params[k] : def; };
  bool ok = true;

  if (f == '~' || f == '$' || f == '^' || f == '@') {
    int code = param(0, 0);
    if (code == 27 && f == '~') {   // CSI 27 ; m ; c ~
      uint32_t mods = ModsFromParam(param(1, 1), ok);
      if (!ok || count < 3) return Nothing(used);
      return FromCharacter(static_cast<char32_t>(param(2, 0)), mods, used);
    }
    Key k = TildeKey(code);
    if (k == Key::kNone) return Nothing(used);
    uint32_t mods = ModsFromParam(param(1, 1), ok);
    if (!ok) return Nothing(used);
    if (f == '$') mods |= kS;
    if (f == '^') mods |= kC;
    if (f == '@') mods |= kS | kC;
    return KeyOf(k, mods, used);
  }
  if (f == 'u') {   // CSI c ; m u
    uint32_t mods = ModsFromParam(param(1, 1), ok);
    if (!ok || count < 1) return Nothing(used);
    return FromCharacter(static_cast<char32_t>(param(0, 0)), mods, used);
  }
  if (f == 'Z') {
    uint32_t mods = ModsFromParam(param(1, 1), ok);
    if (!ok) return Nothing(used);
    return KeyOf(Key::kTab, mods | kS, used);
  }
  if (f >= 'a' && f <= 'd') {   // rxvt: Shift with an arrow
    static constexpr Key arrows[] = {Key::kUp, Key::kDown, Key::kRight, Key::kLeft};
    return KeyOf(arrows[f - 'a'], kS, used);
  }
  Key k = LetterKey(f);
  if (k == Key::kNone) return Nothing(used);
  // CSI 1 ; m X carries the modifiers in the second parameter.
  uint32_t mods = ModsFromParam(param(1, 1), ok);
  if (!ok) return Nothing(used);
  return KeyOf(k, mods, used);
}

// SS3 sequence: "ESC O" then optional modifier digits and a final byte.
Parsed ParseSs3(const unsigned char* b, std::size_t n, bool final) {
  std::size_t i = 2;
  int m = -1;
  while (i < n && b[i] >= '0' && b[i] <= '9' && i < 6) {
    m = (m < 0 ? 0 : m) * 10 + (b[i] - '0');
    ++i;
  }
  if (i >= n) {
    if (final) return Nothing(n);   // ESC O alone: Alt+Shift+O, no key
    return Incomplete();
  }
  unsigned char f = b[i];
  std::size_t used = i + 1;
  bool ok = true;
  uint32_t mods = ModsFromParam(m < 0 ? 1 : m, ok);
  if (!ok) return Nothing(used);
  if (f >= 'a' && f <= 'd') {   // rxvt: Ctrl with an arrow
    static constexpr Key arrows[] = {Key::kUp, Key::kDown, Key::kRight, Key::kLeft};
    return KeyOf(arrows[f - 'a'], mods | kC, used);
  }
  if (f == 'M') return KeyOf(Key::kEnter, mods, used);
  // Application keypad.
  static constexpr char keypad[] = "*+,-./0123456789";   // 'j' .. 'y'
  if (f >= 'j' && f <= 'y') return FromCharacter(static_cast<char32_t>(keypad[f - 'j']), mods, used);
  if (f == 'X') return FromCharacter(U'=', mods, used);
  Key k = LetterKey(f);
  if (k == Key::kNone) return Nothing(used);
  return KeyOf(k, mods, used);
}

// UTF-8 text or an 8-bit character.
Parsed ParseHigh(const unsigned char* b, std::size_t n, bool final, int keyboardMode) {
  unsigned char c = b[0];
  std::size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len != 0) {
    std::size_t have = 1;
    while (have < len && have < n && (b[have] & 0xC0) == 0x80) ++have;
    if (have == len) {
      std::size_t i = 0;
      char32_t u = quil::cp::DecodeUtf8(reinterpret_cast<const char*>(b), len, i);
      // Overlong forms and surrogates are no characters.
      bool bad = u == 0xFFFFFFFF || (len == 2 && u < 0x80) || (len == 3 && u < 0x800) ||
                 (len == 4 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF);
      if (bad) return Nothing(len);
      int code = quil::cp::FromUnicode(u);
      if (code < 0) return Nothing(len);
      return FromCharacter(u, 0, len);
    }
    if (have == n && !final) return Incomplete();
  }
  // Not UTF-8: one 8-bit character of the keyboard's code page.
  return CharOf(ConvertKeyboardChar(keyboardMode, c), 1);
}

Parsed Parse(const unsigned char* b, std::size_t n, bool final, int keyboardMode) {
  if (n == 0) return Incomplete();
  unsigned char c = b[0];
  if (c == 0x1B) {
    if (n == 1) return final ? KeyOf(Key::kEsc, 0, 1) : Incomplete();
    unsigned char c1 = b[1];
    if (c1 == '[') return ParseCsi(b, n, final);
    if (c1 == 'O') return ParseSs3(b, n, final);
    // Two ESCs: the first is the Esc key (two quick presses), the second
    // starts anew.
    if (c1 == 0x1B) return KeyOf(Key::kEsc, 0, 1);
    // Alt as an ESC prefix to one key.
    Parsed sub = Parse(b + 1, n - 1, final, keyboardMode);
    if (sub.status == KeyParseStatus::kIncomplete) return sub;
    sub.consumed += 1;
    if (sub.status == KeyParseStatus::kNoKey) return sub;
    if (sub.charCode >= 0) return Nothing(sub.consumed);   // Alt with a typed sign: no key
    sub.mods |= kA;
    return sub;
  }
  if (c < 0x20) {
    switch (c) {
      case 0x08: return KeyOf(Key::kBackspace, 0, 1);
      case 0x09: return KeyOf(Key::kTab, 0, 1);
      case 0x0D: return KeyOf(Key::kEnter, 0, 1);
      default: break;
    }
    if (c >= 0x01 && c <= 0x1A) return KeyOf(Key::kLetter, kC, 1, static_cast<char>('a' + c - 1));
    return KeyOf(Key::kOther, kC, 1);   // Ctrl+@, Ctrl+\ and the like
  }
  if (c == 0x7F) return KeyOf(Key::kBackspace, 0, 1);
  if (c < 0x80) return FromCharacter(c, 0, 1);
  return ParseHigh(b, n, final, keyboardMode);
}

bool IsTableRow(Key k) { return k != Key::kNone && k != Key::kOther && k != Key::kF11 && k != Key::kF12; }

}  // namespace

int ConvertKeyboardChar(int keyboardMode, unsigned char ch) {
  if (keyboardMode == 1 || keyboardMode == 3) {
    for (const auto& p : kPolish)
      if ((keyboardMode == 1 ? p.cp852 : p.win1250) == ch) return quil::cp::FromUnicode(p.unicode);
  }
  return ch;
}

int KeyTableCode(Key key, char ch, uint32_t m) {
  m &= (kS | kA | kC);
  auto pick = [m](int plain, int shift, int ctrl, int alt, int ctrlShift) {
    if (m == 0) return plain;
    if (m == kS) return shift;
    if (m == kC) return ctrl;
    if (m == kA) return alt;
    if (m == (kC | kS)) return ctrlShift;
    return -1;
  };
  switch (key) {
    case Key::kBackspace: return pick(8, -1, -1, -1, -1);
    case Key::kTab: return pick(9, 0x0F00, -1, -1, -1);
    case Key::kEnter: return pick(13, -1, -1, -1, -1);
    case Key::kEsc: return pick(27, -1, -1, -1, -1);
    case Key::kPgUp: return pick(0x4900, -1, 0x8400, -1, -1);
    case Key::kPgDn: return pick(0x5100, -1, 0x7600, -1, -1);
    case Key::kEnd: return pick(0x4F00, -1, 0x7500, -1, -1);
    case Key::kHome: return pick(0x4700, -1, 0x7700, -1, -1);
    case Key::kLeft: return pick(0x4B00, 0x8700, 0x7300, -1, 0x8B00);
    case Key::kUp: return pick(0x4800, 0x8500, 0x4C00, -1, 0x8900);
    case Key::kRight: return pick(0x4D00, 0x8800, 0x7400, -1, 0x8C00);
    case Key::kDown: return pick(0x5000, 0x8600, 0x4A00, -1, 0x8A00);
    case Key::kIns: return pick(0x5200, -1, -1, -1, -1);
    case Key::kDel: return pick(0x5300, -1, -1, -1, -1);
    case Key::kF1: case Key::kF2: case Key::kF3: case Key::kF4: case Key::kF5:
    case Key::kF6: case Key::kF7: case Key::kF8: case Key::kF9: case Key::kF10: {
      int i = static_cast<int>(key) - static_cast<int>(Key::kF1);
      return pick(0x3B00 + (i << 8), 0x5400 + (i << 8), 0x5E00 + (i << 8), 0x6800 + (i << 8), -1);
    }
    case Key::kDigit: {
      if (ch < '0' || ch > '9') return -1;
      int alt = ch == '0' ? 0x8100 : 0x7800 + ((ch - '1') << 8);
      return pick(ch, ch, -1, alt, -1);
    }
    case Key::kLetter: {
      if (ch < 'a' || ch > 'z') return -1;
      return pick(ch, ch - 'a' + 'A', ch - 'a' + 1, kAltLetters[ch - 'a'], -1);
    }
    default: return -1;
  }
}

KeyParseResult TranslateKeyBytes(const unsigned char* bytes, std::size_t n, bool final, int keyboardMode) {
  Parsed p = Parse(bytes, n, final, keyboardMode);
  KeyParseResult r{p.status, p.consumed, 0, 0, false};
  if (p.status != KeyParseStatus::kKey) return r;
  if (p.charCode >= 0) {
    r.code = p.charCode;
    return r;
  }
  r.recognised = IsTableRow(p.key);
  r.modifiers = r.recognised ? p.mods : 0;
  int code = KeyTableCode(p.key, p.ch, p.mods);
  if (code < 0) {
    r.status = KeyParseStatus::kNoKey;
    return r;
  }
  r.code = code;
  return r;
}

}  // namespace platform
