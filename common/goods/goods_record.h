// The goods record (Q5TOWA??.DBF, GoodsBinding) and the service record
// (Q5USLU.DBF, ServicesBinding): the fields in the tables' layout order, as
// the catalogue's units reach them.  The goods work table and the goods
// exchange table have the goods layout; `GoodsAt` names a field of any
// binding of that layout.
#pragma once

#include "common/tables/catalogue.h"
#include "common/tables/special.h"

struct DbfField;

namespace goods {

enum GoodsFieldIndex : int {
  kLpo, kSta, kKod, kDzi, kNa1, kNa2, kNa3, kNa4, kNa5, kNa6, kKwu, kJed, kIlo, kCzn, kWzn, kVzt, kVzs, kCzb,
  kWzb, kCsn, kWsn, kVst, kVss, kRyt, kRty, kRys, kCsb, kWsb, kUwa, kMra, kTrc, kNas, kTyz, kTyk, kTyp, kKoz,
  kKos, kZna, kCbn, kWbn, kCbb, kWbb, kCcn, kWcn, kCcb, kWcb, kMrb, kMrc, kIlm, kTan, kBut, kEan, kCva, kAkc,
  kAkk, kInf, kRe1, kRe2, kGoodsFields,
};

enum ServiceFieldIndex : int {
  kSSta, kSKod, kSNa1, kSNa2, kSNa3, kSNa4, kSNa5, kSNa6, kSKwu, kSJed, kSIlo, kSCsn, kSVts, kSVss, kSRyt,
  kSRty, kSRys, kSCsb, kSUwa, kSTrc, kSTyp, kSKos, kSZna, kSCbn, kSCbb, kSCcn, kSCcb, kSVtz, kSVsz, kSCzn,
  kSCzb, kSTyz, kSTyk, kSKoz, kSNas, kSCva, kSInf, kSRe1, kSRe2, kServiceFields,
};

// The byte of a marked card-file record (field ZNA).
inline constexpr char kMarker = static_cast<char>(0x9D);

inline DbfField* G(int i) { return GoodsBinding.fields[i]; }
inline DbfField** Gp(int i) { return &GoodsBinding.fields[i]; }
inline DbfField* GoodsAt(TableBinding* binding, int i) { return binding->fields[i]; }
inline DbfField* S(int i) { return ServicesBinding.fields[i]; }
inline DbfField** Sp(int i) { return &ServicesBinding.fields[i]; }

// The tags of the goods table, in its order.
enum : int { kTagCode, kTagName, kTagMarked, kTagEan };

}  // namespace goods
