// Painting of the registers' text pages (see goods_pages.h).
#include "common/goods/goods_pages.h"

#include <string>

#include "env/screen/screen.h"
#include "env/text/msgtab.h"

namespace goods {

void PaintGoodsPage(int (*page)(), int lines) {
  std::string text(static_cast<std::size_t>(lines) * 78, ' ');
  EnvLoadBinResource(text.data(), static_cast<int>(text.size()), page);
  for (char& c : text)
    if (c == 0) c = ' ';
  for (int i = 0; i < lines; ++i) w4num(i, 0, text.data() + i * 78, 78);
}

}  // namespace goods
