// The logo: a 256-colour PCX picture decoded and shown on the headless
// console, as the program shows the picture before the login.  The first
// byte picks the screen (its bitmap size), the rest is the picture file.
#include <cstdint>
#include <vector>

#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "platform/console.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<unsigned char> g_picture;
ResourceEntry g_entry;
ResourceDirectory g_resources{"fuzz logo", &g_entry, 1};
int LogoId() { return 900; }

// The screens: the program's default and two others, one narrower than a
// usual picture.
constexpr struct {
  int rows, columns;
} kScreens[] = {{30, 80}, {25, 40}, {50, 132}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Environment* env = fuzz::Start();
  (void)env;
  if (size < 1) return 0;
  const auto& screen = kScreens[data[0] % 3];
  // An exact copy, so that a read past the picture's end shows.
  g_picture.assign(data + 1, data + size);
  g_picture.shrink_to_fit();
  g_entry = {900, g_picture.data(), static_cast<unsigned>(g_picture.size())};

  platform::ConsoleOpenHeadless(screen.rows, screen.columns);
  // A slow display: no fade, one picture shown per input.
  platform::HeadlessSetPictureCost(30);
  if (w4init_video(1) == 0) {
    const ResourceDirectory* saved = ActiveInstance;
    ActiveInstance = &g_resources;
    ShowLogo(LogoId, 0);
    ActiveInstance = saved;
    w4close_video(1);
  }
  platform::ConsoleClose();
  return 0;
}
