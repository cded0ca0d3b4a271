// Field access of the positions units over the purchase documents table
// (PurchasesBinding) and its positions table (PurchaseItemsBinding), by
// field name, on their current records.
#pragma once
#include <string>

struct DbfField;
struct DbfTable;

namespace posf {

// Tag 4 of the positions: "STR(REK,7,0)+STR(RECNO(),7,0)".
constexpr int kItemsByDocumentTag = 3;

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
