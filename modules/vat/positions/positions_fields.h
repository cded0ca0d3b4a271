// Field access of the positions units over the purchase documents table
// (PurchasesBinding) and its positions table (PurchaseItemsBinding), by
// field name, on their current records; while a SalesSide lives, over the
// sales documents table (SalesBinding) and its positions table
// (SalesItemsBinding) instead, so that the goods pick serves both.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;

namespace posf {

// Tag 4 of the positions: "STR(REK,7,0)+STR(RECNO(),7,0)".
constexpr int kItemsByDocumentTag = 3;

// The sales tables for the life of the object (they may nest).
class SalesSide {
 public:
  SalesSide();
  ~SalesSide();
  SalesSide(const SalesSide&) = delete;
  SalesSide& operator=(const SalesSide&) = delete;

 private:
  bool previous_;
};
// True while a SalesSide lives.
bool OnSalesSide();

DbfTable* Items();
DbfTable* Docs();
DbfField* Item(const char* name);
DbfField* Doc(const char* name);
double ItemNumber(const char* name);
long ItemLong(const char* name);
char ItemChar(const char* name);
// The field's text without its trailing blanks.
std::string ItemText(const char* name);
double DocNumber(const char* name);
long DocLong(const char* name);
char DocChar(const char* name);

// The key help of the help line.
void AddKeyHelp(const char* key, const char* text);
void RemoveKeyHelp(const char* key);

}  // namespace posf
