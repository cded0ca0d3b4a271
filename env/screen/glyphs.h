// Signs of the screen font in positions that the code page leaves free:
// the check mark of marked rows, columns and filter items (drawn "✓") and
// the arrow that separates an old value from a new one and labels the index
// keys (drawn "→").
#pragma once

enum : unsigned char { kScreenMark = 0x9D, kScreenArrow = 0x9F };
