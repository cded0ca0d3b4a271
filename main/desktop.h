// Desktop services of the main program: the global hot keys, the check of
// the data folder and of the free disk space at start-up, the screen font,
// the date and operator lines of the front window, and the screen saver (a
// twinkling star field after the idle minutes of the main options, or at
// once on Alt+W), which with the main options' password flag lets the
// logged-in user back only with his own password or the first user's.
#pragma once
#include <cstdint>
#include <list>

// The start-up services, run once on the first pass of the screens: binds
// the hot keys, enters the data folder (else the start-up folder, after a
// warning), warns of a nearly full disk, selects the screen font and starts
// the screen saver's idle timer.  With `withArguments` (the program started
// with a data folder and three more words) user 0 is taken as the
// environment's user.  0, or -1 when that fails.
int StartDesktopServices(int withArguments);
// Frees the idle timer of the screen saver and, for minutes above 0, starts
// a new one; the environment's envTimerId holds it (0 when none: no free
// slot, or no minutes).
void ArmScreenSaverTimer(int minutes);
// Below this many free bytes the start-up warns of the disk.
enum : uint64_t { kCriticalFreeBytes = 200000 };
// 1 when the free room of a disk whose size could be read calls for the
// warning.
int DiskSpaceIsCritical(uint64_t total, uint64_t free);

// The date and operator lines in the last rows of the front window; returns
// the window selected before, which is selected again.
int DrawFrontStatus(int frontWindow);

// The screen saver: runs until the user comes back.
void ScreenSaver();

// Hot-key handlers (g4set_key_to).
int ScreenSaverKey(int scanCode = 0, int arg = 0);
int CalendarKey(int scanCode = 0, int arg = 0);
int NextFontKey(int scanCode = 0, int arg = 0);
// Ctrl+F10 then Shift+F10: from then on the DBF engine asks before it goes
// on over a damaged deletion flag and offers to correct a wrong record
// count.  Only a logged-in user with the right of the database service gets
// it.
int ServiceModeKey(int scanCode = 0, int arg = 0);

// ---- the star field ------------------------------------------------------------------

struct Star {
  int32_t column, row;
  char character;   // '.', '+' or '*'
};
struct StarList {
  std::list<Star> stars;
};
// The star field of the running screen saver (empty while none runs).
extern StarList StarField;
enum : int { kStarsAtStart = 50, kTwinkleRange = 49, kStarTickMs = 100 };

// The 100 ms tick: the oldest star goes out, one star twinkles, new stars
// come while 48 or fewer are left.
void StarFieldTick(int32_t value);
// A new '.' in attribute 9 at (row, column), appended to the list.
void AddStar(StarList* list, int column, int row);
// The first star's cell blanked in attribute 7, the star removed.
void RemoveOldestStar(StarList* list);
// A random star below index 49: '.' becomes '+' (attribute 7), '+' becomes
// '*' (attribute 15), '*' is blanked and removed.
void TwinkleStar(StarList* list);
void RemoveAllStars(StarList* list);
// Writes the character once at (row, column) of the current window.
void PutStarCell(int column, int row, char character, int attr);
