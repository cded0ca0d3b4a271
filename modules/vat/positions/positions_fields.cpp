/*
 * Resolves field names to the current records of a documents table and its positions table,
 * purchase or sales. One flag, switched by the lifetime of a SalesSide, picks the pair on every
 * call, so pointers obtained earlier do not follow a switch.
 */
#include "modules/vat/positions/positions_fields.h"

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/screen/envwin.h"

namespace posf {

namespace {
bool g_sales = false;
TableBinding* ItemsBinding() { return g_sales ? &SalesItemsBinding : &PurchaseItemsBinding; }
TableBinding* DocsBinding() { return g_sales ? &SalesBinding : &PurchasesBinding; }
}  // namespace

// Saving the earlier value lets an inner object end without switching an outer one back to
// purchases.
SalesSide::SalesSide() : previous_(g_sales) { g_sales = true; }
SalesSide::~SalesSide() { g_sales = previous_; }
bool OnSalesSide() { return g_sales; }

DbfTable* Items() { return ItemsBinding()->table; }
DbfTable* Docs() { return DocsBinding()->table; }
DbfField* Item(const char* name) { return BoundField(ItemsBinding(), name); }
DbfField* Doc(const char* name) { return BoundField(DocsBinding(), name); }

namespace {
// A name without a bound field reads as zero, or as a blank in Char, the same as an empty field.
double Number(DbfField* f) { return f ? f4double(f) : 0.0; }
long Long(DbfField* f) { return f ? f4long(f) : 0; }
char Char(DbfField* f) { return f ? f4char(f) : ' '; }
}  // namespace

double ItemNumber(const char* name) { return Number(Item(name)); }
long ItemLong(const char* name) { return Long(Item(name)); }
char ItemChar(const char* name) { return Char(Item(name)); }
std::string ItemText(const char* name) {
  DbfField* f = Item(name);
  if (!f) return {};
  // Field data has no terminator, so the length is given.
  std::string s(f4ptr(f), f4len(f));
  // For an all-blank field the search gives npos, and npos + 1 wraps to 0, erasing everything.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
double DocNumber(const char* name) { return Number(Doc(name)); }
long DocLong(const char* name) { return Long(Doc(name)); }
char DocChar(const char* name) { return Char(Doc(name)); }

void AddKeyHelp(const char* key, const char* text) { set_fun_help(key, text, 0); }
void RemoveKeyHelp(const char* key) { remove_fun_help(key); }

}  // namespace posf
