// The logo: a 256-colour PCX picture decoded and shown full screen, checked
// pixel by pixel against netpbm's own decoder; broken pictures show nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/env/screen/screen_fixture.h"

namespace QUIL_FILE_SCOPE {

using quiltest::ReadFile;
using quiltest::WriteFile;
using screentest::HeadlessScreen;

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

// A picture of 256 different colours in stripes and blocks, so that a
// shifted line, a lost run or a wrong palette entry all show.
Image TestPicture(int width, int height) {
  Image img{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int i = (x / 3 + y * 7 + (x * y) / 50) & 255;
      if (y % 11 == 0) i = (x / 40) & 255;   // long runs, some over 63
      img.pixels.push_back({static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                            static_cast<unsigned char>((i * 37) & 255)});
    }
  return img;
}

std::string ToPpm(const Image& img) {
  std::string s = "P6\n" + std::to_string(img.width) + " " + std::to_string(img.height) + "\n255\n";
  for (const Rgb& p : img.pixels) s += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
  return s;
}

bool FromPpm(const std::string& s, Image* img) {
  int w, h, max, used = 0;
  if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255) return false;
  std::size_t pos = static_cast<std::size_t>(used) + 1;
  if (s.size() < pos + 3u * w * h) return false;
  img->width = w;
  img->height = h;
  img->pixels.clear();
  for (int i = 0; i < w * h; ++i, pos += 3)
    img->pixels.push_back({static_cast<unsigned char>(s[pos]), static_cast<unsigned char>(s[pos + 1]),
                           static_cast<unsigned char>(s[pos + 2])});
  return true;
}

std::vector<unsigned char> g_logo;
ResourceEntry g_entry;
ResourceDirectory g_dir{"logo test", &g_entry, 1};
int LogoId() { return 900; }

class Logo : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    if (quiltest::Run("command -v ppmtopcx >/dev/null && command -v pcxtoppm >/dev/null") != 0)
      GTEST_SKIP() << "netpbm is not installed";
    saved_ = ActiveInstance;
    ActiveInstance = &g_dir;
  }
  void TearDown() override {
    ActiveInstance = saved_;
    HeadlessScreen::TearDown();
  }

  // Encodes the picture with netpbm and makes it the logo resource.
  std::string MakeLogo(const Image& img) {
    WriteFile(dir->file("in.ppm"), ToPpm(img));
    EXPECT_EQ(quiltest::Run("ppmtopcx -8bit " + dir->file("in.ppm") + " > " + dir->file("logo.pcx") + " 2>/dev/null"), 0);
    std::string pcx = ReadFile(dir->file("logo.pcx"));
    Use(pcx);
    return pcx;
  }
  void Use(const std::string& bytes) {
    g_logo.assign(bytes.begin(), bytes.end());
    g_entry = {900, g_logo.data(), static_cast<unsigned>(g_logo.size())};
  }
  // What netpbm's decoder makes of the file.
  Image Reference() {
    EXPECT_EQ(quiltest::Run("pcxtoppm " + dir->file("logo.pcx") + " > " + dir->file("ref.ppm") + " 2>/dev/null"), 0);
    Image ref;
    EXPECT_TRUE(FromPpm(ReadFile(dir->file("ref.ppm")), &ref));
    return ref;
  }

  // The shown picture at (x, y) through the palette it was first shown with.
  static Rgb Shown(int x, int y) {
    const auto& p = platform::HeadlessLastPicture();
    unsigned char i = p.pixels[static_cast<std::size_t>(y) * p.width + x];
    return {p.firstPalette[3 * i], p.firstPalette[3 * i + 1], p.firstPalette[3 * i + 2]};
  }

  void ExpectCentredAndIdentical(const Image& ref, int width, int shownHeight) {
    const auto& p = platform::HeadlessLastPicture();
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    int x0 = (640 - width) / 2, y0 = (480 - shownHeight) / 2;
    int wrong = 0;
    for (int y = 0; y < shownHeight; ++y)
      for (int x = 0; x < ref.width; ++x)
        if (!(Shown(x0 + x, y0 + y) == ref.pixels[static_cast<std::size_t>(y) * ref.width + x])) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Around the picture: its first colour.
    Rgb background = ref.pixels[0];
    if (y0 > 0) {
      EXPECT_EQ(Shown(0, 0), background);
    }
    if (x0 > 0) {
      EXPECT_EQ(Shown(x0 - 1, y0), background);
    }
    EXPECT_EQ(Shown(639, 479), background);
  }

 private:
  const ResourceDirectory* saved_ = nullptr;
};

TEST_F(Logo, DecodesPixelIdenticalToNetpbmAndCentred) {
  Image img = TestPicture(300, 200);
  MakeLogo(img);
  Image ref = Reference();
  ASSERT_EQ(ref.pixels, img.pixels);
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  ASSERT_GT(platform::HeadlessLastPicture().shows, 0);
  ExpectCentredAndIdentical(ref, 300, 200);
  EXPECT_FALSE(platform::HeadlessLastPicture().showing);   // the cells are back
}

TEST_F(Logo, AnOddWidthDecodesToo) {
  Image img = TestPicture(301, 121);
  std::string pcx = MakeLogo(img);
  ASSERT_EQ(static_cast<unsigned char>(pcx[66]) | static_cast<unsigned char>(pcx[67]) << 8, 301);
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  ExpectCentredAndIdentical(Reference(), 301, 121);
}

TEST_F(Logo, ATallerPictureIsCutAtTheBottom) {
  Image img = TestPicture(200, 600);
  MakeLogo(img);
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  ExpectCentredAndIdentical(Reference(), 200, 480);
}

TEST_F(Logo, BrokenOrOverWidePicturesShowNothing) {
  Image wide = TestPicture(700, 50);   // wider than 80 x 8 pixels
  MakeLogo(wide);
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  EXPECT_EQ(platform::HeadlessLastPicture().shows, 0);

  std::string good = MakeLogo(TestPicture(300, 200));
  struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"cut in the picture data", good.substr(0, good.size() / 2)},
      {"without its palette", good.substr(0, good.size() - 769)},
      {"header only", good.substr(0, 128)},
      {"ten bytes", good.substr(0, 10)},
      {"data ends early", good.substr(0, 128 + 100) + good.substr(good.size() - 769)},
      {"not a PCX", std::string(good.size(), 'x')},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.what);
    Use(b.bytes);
    ShowLogo(LogoId, static_cast<int>(b.bytes.size()));
    EXPECT_EQ(platform::HeadlessLastPicture().shows, 0);
  }
  // A size smaller than the resource cuts it too.
  Use(good);
  ShowLogo(LogoId, 5000);
  EXPECT_EQ(platform::HeadlessLastPicture().shows, 0);
  // A missing resource is skipped.
  g_entry.id = 901;
  ShowLogo(LogoId, static_cast<int>(good.size()));
  EXPECT_EQ(platform::HeadlessLastPicture().shows, 0);
}

TEST_F(Logo, WaitsFiveSecondsOrForAKeyThenFades) {
  MakeLogo(TestPicture(100, 100));
  int64_t t0 = Now();
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  EXPECT_EQ(Now() - t0, 5000);
  // A quick display fades by one step 256 times, down to black.
  const auto& p = platform::HeadlessLastPicture();
  EXPECT_EQ(p.shows, 1 + 256);
  EXPECT_EQ(p.palette, std::vector<unsigned char>(768, 0));

  platform::HeadlessQueueKey('x', 1200);
  t0 = Now();
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  EXPECT_EQ(Now() - t0, 1200);
  EXPECT_EQ(KeyPendingCode(), 0);   // the key was dropped
}

TEST_F(Logo, TheFadeStepFollowsHowLongTheDisplayTook) {
  MakeLogo(TestPicture(100, 100));
  struct {
    int costMs, shows;
  } cases[] = {{20, 1 + 64}, {25, 1 + 51}, {30, 1}};   // 20 ms: step 4; 25 ms: step 5; 30 ms: step 6, no fade
  int before = 0;
  for (auto c : cases) {
    SCOPED_TRACE(c.costMs);
    platform::HeadlessSetPictureCost(c.costMs);
    ShowLogo(LogoId, static_cast<int>(g_logo.size()));
    EXPECT_EQ(platform::HeadlessLastPicture().shows - before, c.shows);
    before = platform::HeadlessLastPicture().shows;
  }
}

TEST_F(Logo, AKeyDuringTheFadeEndsIt) {
  MakeLogo(TestPicture(100, 100));
  platform::HeadlessSetPictureCost(20);
  // First show ends at 20, the wait at 5020, then a step every 20 ms.
  platform::HeadlessQueueKey('q', 5100);
  ShowLogo(LogoId, static_cast<int>(g_logo.size()));
  EXPECT_EQ(platform::HeadlessLastPicture().shows, 1 + 4);
  EXPECT_EQ(KeyPendingCode(), 0);
}

}  // namespace
