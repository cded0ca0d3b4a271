// What the calculators' tests share: the screen text with the amounts'
// group separators taken out, so that an amount is found as typed.
#pragma once

#include <cctype>
#include <string>

namespace calctest {

inline std::string WithoutGroupSeparators(std::string shot) {
  for (std::size_t i = 1; i + 1 < shot.size(); ++i)
    if (shot[i] == ' ' && std::isdigit(static_cast<unsigned char>(shot[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(shot[i + 1])))
      shot.erase(i, 1);
  return shot;
}

}  // namespace calctest
