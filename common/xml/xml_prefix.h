// Namespace prefixes of the XML element names, and the taxpayer's bank
// account slots.
//
// A writer that declares its namespaces with prefixes (the JPK files of the
// ledger and of the lump-sum register) sets XmlPrefixMode to 1 before it
// writes; from then on every prefix function returns the prefix followed by
// the name, otherwise the name itself.  Results live in the environment's
// result ring: a caller that keeps one copies it.
#pragma once

struct DbfField;

// 1: element names of the shared blocks carry their namespace prefix; 0:
// plain names.  Starts at 0 and is never set back by this library.
extern int XmlPrefixMode;

// The name with the prefix while XmlPrefixMode is 1, else the name.
const char* NsPrefixVzd(const char* name);    // "vzd:"
const char* NsPrefixZzu(const char* name);    // "zzu:"
const char* NsPrefixEtd(const char* name);    // "etd:"
const char* NsPrefixZo28(const char* name);   // "zo28:"
const char* NsPrefixZd(const char* name);     // "zd:"
const char* NsPrefixZ28a(const char* name);   // "z28a:"
const char* NsPrefixZ28b(const char* name);   // "z28b:"
// "zb36l:" for form variants below 18, else "zb36x:".
const char* NsPrefixZb36lx(int variant, const char* name);
const char* NsPrefixZb36l(int flag, const char* name);   // "zb36ls:" with the flag, else "zb36l:"
const char* NsPrefixZb36x(int flag, const char* name);   // "zb36x:" with the flag, else "zb36:"
const char* NsPrefixZb36(int flag, const char* name);    // "zb36s:" with the flag, else "zb36:"
const char* NsPrefixZm(const char* name);     // "zm:"
const char* NsPrefixZo3x(const char* name);   // "zo3x:"
const char* NsPrefixZo36lx(int flag, const char* name);  // "zo36lx:" with the flag, else "zo3x:"
const char* NsPrefixVzz(const char* name);    // "vzz:"
const char* NsPrefixVzt(const char* name);    // "vzt:"
// "tns:"; the name may be a message id, replaced by its text first.
const char* NsPrefixTnsMessage(const char* name);
const char* NsPrefixZuz(const char* name);    // "zuz:"
const char* NsPrefixZbr36(int flag, const char* name);   // "zbr36s:" with the flag, else "zbr36:"
const char* NsPrefixZbr36x(int flag, const char* name);  // "zbr36x:" with the flag, else "zbr36:"
const char* NsPrefixZbr36l(int flag, const char* name);  // "zbr36ls:" with the flag, else "zbr36l:"
const char* NsPrefixKck(const char* name);    // "kck:"
const char* NsPrefixZwzr(const char* name);   // "zwzr:"
const char* NsPrefixZwz36(int flag, const char* name);   // "zwz36x:" with the flag, else "zwz36:"
const char* NsPrefixZg36(int flag, const char* name);    // "zg36l:" with the flag, else "zg36:"
const char* NsPrefixDto(const char* name);    // "dto:"

// The taxpayer's bank accounts (Q5PAWL.DBF, bound by OpenTaxpayerTable):
// the full value of NRR1 .. NRR5 for slot 1 to 5, of `field` for any other
// slot; an empty text when that field is absent.
const char* FieldByIndex(int slot, DbfField* field);
// The same over the bank names BAN1 .. BAN5.
const char* FieldTextOfSlot(int slot, DbfField* field);
