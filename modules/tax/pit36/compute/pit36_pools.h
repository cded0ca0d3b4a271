// The pool fields of a PIT-36 return's four rows by number ("O" 1 -> O01,
// "O" 113 -> O113) and of the attachment row left current by the last
// search, with the amount readers and writers the computations share.
#pragma once
#include <cstdio>
#include <initializer_list>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace pit36pools {

inline DbfField* Pool(Pit36Table table, const char* pool, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", pool, n);
  return Pit36Field(table, name);
}
inline DbfField* RO(int n) { return Pool(kPit36Return, "O", n); }
inline DbfField* NO(int n) { return Pool(kPit36Amounts, "O", n); }
inline DbfField* AO(int n) { return Pool(kPit36Continuation, "O", n); }
inline DbfField* BO(int n) { return Pool(kPit36Supplement, "O", n); }
inline DbfField* RN(int n) { return Pool(kPit36Return, "N", n); }
inline DbfField* NN(int n) { return Pool(kPit36Amounts, "N", n); }
inline DbfField* AN(int n) { return Pool(kPit36Continuation, "N", n); }
// A field of the attachment row the last search left current.
inline DbfField* XO(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "O%02d", n);
  return BoundField(&ReturnAttachmentsBinding, name);
}

inline double V(DbfField* f) { return f ? f4double(f) : 0; }
inline void Set(DbfField* f, double value) {
  if (f) f4assign_double(f, value);
}
inline double Sum(std::initializer_list<DbfField*> fields) {
  double s = 0;
  for (DbfField* f : fields) s += V(f);
  return s;
}
// The fields first .. last of a pool.
inline double SumRange(DbfField* (*field)(int), int first, int last) {
  double s = 0;
  for (int n = first; n <= last; ++n) s += V(field(n));
  return s;
}

}  // namespace pit36pools
