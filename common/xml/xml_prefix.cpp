// Namespace prefixes of element names and the taxpayer's account slots.
#include "common/xml/xml_prefix.h"

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

int XmlPrefixMode = 0;

namespace {

// The prefix and the name joined in the ring while the mode is on.
const char* Prefixed(const char* prefix, const char* name) {
  if (!name) name = "";
  if (XmlPrefixMode == 0) return name;
  return SerialQStr_(prefix, -1, name, -1, nullptr);
}

}  // namespace

const char* NsPrefixVzd(const char* name) { return Prefixed("vzd:", name); }
const char* NsPrefixZzu(const char* name) { return Prefixed("zzu:", name); }
const char* NsPrefixEtd(const char* name) { return Prefixed("etd:", name); }
const char* NsPrefixZo28(const char* name) { return Prefixed("zo28:", name); }
const char* NsPrefixZd(const char* name) { return Prefixed("zd:", name); }
const char* NsPrefixZ28a(const char* name) { return Prefixed("z28a:", name); }
const char* NsPrefixZ28b(const char* name) { return Prefixed("z28b:", name); }
const char* NsPrefixZb36lx(int variant, const char* name) {
  return Prefixed(variant < 18 ? "zb36l:" : "zb36x:", name);
}
const char* NsPrefixZb36l(int flag, const char* name) { return Prefixed(flag ? "zb36ls:" : "zb36l:", name); }
const char* NsPrefixZb36x(int flag, const char* name) { return Prefixed(flag ? "zb36x:" : "zb36:", name); }
const char* NsPrefixZb36(int flag, const char* name) { return Prefixed(flag ? "zb36s:" : "zb36:", name); }
const char* NsPrefixZm(const char* name) { return Prefixed("zm:", name); }
const char* NsPrefixZo3x(const char* name) { return Prefixed("zo3x:", name); }
const char* NsPrefixZo36lx(int flag, const char* name) { return Prefixed(flag ? "zo36lx:" : "zo3x:", name); }
const char* NsPrefixVzz(const char* name) { return Prefixed("vzz:", name); }
const char* NsPrefixVzt(const char* name) { return Prefixed("vzt:", name); }
const char* NsPrefixTnsMessage(const char* name) {
  const char* text = name ? EnvFindString(name) : "";
  return Prefixed("tns:", text ? text : "");
}
const char* NsPrefixZuz(const char* name) { return Prefixed("zuz:", name); }
const char* NsPrefixZbr36(int flag, const char* name) { return Prefixed(flag ? "zbr36s:" : "zbr36:", name); }
const char* NsPrefixZbr36x(int flag, const char* name) { return Prefixed(flag ? "zbr36x:" : "zbr36:", name); }
const char* NsPrefixZbr36l(int flag, const char* name) { return Prefixed(flag ? "zbr36ls:" : "zbr36l:", name); }
const char* NsPrefixKck(const char* name) { return Prefixed("kck:", name); }
const char* NsPrefixZwzr(const char* name) { return Prefixed("zwzr:", name); }
const char* NsPrefixZwz36(int flag, const char* name) { return Prefixed(flag ? "zwz36x:" : "zwz36:", name); }
const char* NsPrefixZg36(int flag, const char* name) { return Prefixed(flag ? "zg36l:" : "zg36:", name); }
const char* NsPrefixDto(const char* name) { return Prefixed("dto:", name); }

namespace {

// The taxpayer's field of the slot ("NRR" or "BAN" and 1 to 5), else the
// given one; the full value or an empty text.
const char* SlotValue(const char* stem, int slot, DbfField* field) {
  if (slot >= 1 && slot <= 5) {
    if (!TaxpayerBinding.table) return QuickStr("", 0, 0);
    char name[8] = {stem[0], stem[1], stem[2], static_cast<char>('0' + slot), 0};
    field = BoundField(&TaxpayerBinding, name);
  }
  if (!field) return QuickStr("", 0, 0);
  return MaxFldQStr(field);
}

}  // namespace

const char* FieldByIndex(int slot, DbfField* field) { return SlotValue("NRR", slot, field); }
const char* FieldTextOfSlot(int slot, DbfField* field) { return SlotValue("BAN", slot, field); }
