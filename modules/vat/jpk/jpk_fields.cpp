// The sales fields of the JPK files, by name once.
#include "modules/vat/jpk/jpk_fields.h"

#include "common/tables/catalogue.h"
#include "common/vat/named_fields.h"
#include "env/dbf/dbf_field.h"

namespace {

// Expands the field lists of the header into name tables and finds fields through them; the enums
// come from the same lists, so each enum value is the place of its name.
#define JPK_NAME(n) #n,
const char* const kDocNames[jpkdoc::kCount] = {JPK_SALES_DOC_FIELDS(JPK_NAME)};
const char* const kItemNames[jpkitem::kCount] = {JPK_SALES_ITEM_FIELDS(JPK_NAME)};
#undef JPK_NAME
// One index per name, handed to the field sets below together with the names.
int g_docIndexes[jpkdoc::kCount];
int g_itemIndexes[jpkitem::kCount];
// Both registers share one layout each: the indexes serve both handles.
NamedFieldSet g_docs{"Q5SPRZ  .DBF", kDocNames, jpkdoc::kCount, g_docIndexes, false};
NamedFieldSet g_items{"Q5SPRE  .DBF", kItemNames, jpkitem::kCount, g_itemIndexes, false};

}  // namespace

// Any number other than 2 means the main register.
const TableBinding& JpkSalesDocs(int registerNumber) { return registerNumber == 2 ? SecondSalesBinding : SalesBinding; }
const TableBinding& JpkSalesItems(int registerNumber) {
  return registerNumber == 2 ? SecondSalesItemsBinding : SalesItemsBinding;
}

// The set is common to both registers; the binding passed along decides whose record the field
// belongs to.
DbfField* JpkDocField(int registerNumber, jpkdoc::Field field) {
  return FieldOfSet(&g_docs, &JpkSalesDocs(registerNumber), field);
}
DbfField* JpkItemField(int registerNumber, jpkitem::Field field) {
  return FieldOfSet(&g_items, &JpkSalesItems(registerNumber), field);
}
