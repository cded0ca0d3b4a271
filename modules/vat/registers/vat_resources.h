// The module's resources, each named by a function that returns its number:
// the resource loaders and the message-table registration take these
// functions, never bare numbers.  Resource 1 is the module's message table.
#pragma once

template <int N>
int VatResource() {
  static_assert((N >= 1 && N <= 185) || (N >= 3000 && N <= 3099), "the module has resources 1 to 185 and 3000 to 3099");
  return N;
}

// The text pages of the register options window: before 2024 and from 2024.
inline constexpr int (*RegisterOptionsPages)() = VatResource<2>;
inline constexpr int (*RegisterOptionsPages2024)() = VatResource<182>;
