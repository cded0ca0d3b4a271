// The keys both posters' tests type into the engine's re-post of an entry.
#pragma once

#include "platform/keys.h"
#include "tests/env/screen/ui_fixture.h"

namespace repostkeys {

// "POWTÓRNE KSIĘGOWANIE" accepted: the old and the new entry seen (Enter),
// "Czy zaksięgować ponownie ?" T, the entry's form saved with F2 and its
// question T, then Esc back to the register.
inline void AcceptRepost() {
  uitest::Key(kKeyEnter);  // the old and the new entry seen
  uitest::Key('t');        // "Czy zaksięgować ponownie ?"
  uitest::Key(kKeyF2);
  uitest::Key('t');
  uitest::Key(kKeyEsc);
}

}  // namespace repostkeys
