// Texts written in UTF-8 in the source, converted to the program code page
// while compiling:  "Zażółć"_cp  is a NUL-terminated code-page string with
// static storage.  A character the code page lacks stops the compilation.
#pragma once
#include <cstddef>
#include "platform/codepage_data.h"

namespace quil::cp {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

consteval std::size_t CodePageLength(const char* s, std::size_t n) {
  std::size_t len = 0;
  for (std::size_t i = 0; i < n;) {
    DecodeUtf8(s, n, i);
    ++len;
  }
  return len;
}

template <std::size_t M>
struct CodePageText {
  char text[M + 1]{};
};

// Not constexpr on purpose: calling it in a constant expression is the
// compile error for a character the code page lacks.
inline void character_missing_from_the_program_code_page() {}

template <Utf8Literal S>
consteval auto ConvertLiteral() {
  constexpr std::size_t n = sizeof(S.text) - 1;
  constexpr std::size_t m = CodePageLength(S.text, n);
  CodePageText<m> out{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < n;) {
    char32_t u = DecodeUtf8(S.text, n, i);
    int c = FromUnicode(u);
    if (u == 0xFFFFFFFF || c < 0) character_missing_from_the_program_code_page();
    out.text[k++] = static_cast<char>(c);
  }
  out.text[k] = 0;
  return out;
}

template <Utf8Literal S>
inline constexpr auto kLiteral = ConvertLiteral<S>();

}  // namespace quil::cp

template <quil::cp::Utf8Literal S>
constexpr const char* operator""_cp() {
  return quil::cp::kLiteral<S>.text;
}
