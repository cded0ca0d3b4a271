// The VAT build's goods register (see goods_catalogue.h).
#include "modules/vat/goods/goods_catalogue.h"

#include "common/tables/options.h"
#include "env/environment.h"
#include "modules/vat/lists/code_lists.h"

namespace {

constexpr int kLastYearBefore2022 = 2021;

int DefaultFlatRate() {
  return EnvCurrent()->workingYear > kLastYearBefore2022 ? RegisterOptions.documentKind37
                                                         : RegisterOptions.registerDocumentKind;
}

}  // namespace

int VatBuildPurchaseKindKey(EntryField* field, char* buffer, long value) {
  return goods::PickPurchaseVatKindKey(field, buffer, value);
}
int VatBuildSaleKindKey(EntryField* field, char* buffer, long value) {
  return goods::PickSaleVatKindKey(field, buffer, value);
}

void SetVatGoodsRegisterSetup() {
  goods::GoodsRegisterSetup setup{};
  setup.gtuList = GtuListOfYear;
  setup.gtuFilterList = GtuFilterListOfYear;
  setup.flatRateList = LumpSumRateListOfYear;
  setup.saleUseList = ServedSalesList;
  setup.purchaseTypeList = PurchaseUseList;
  setup.revenueTypeList = RevenueKindList;
  setup.deductionList = DeductionListOfYear;
  setup.purchaseKindKey = VatBuildPurchaseKindKey;
  setup.saleKindKey = VatBuildSaleKindKey;
  setup.goodsMarkings = RegisterOptions.procedureAndGoodsMarks == 'N' ? 'N' : 'T';
  setup.defaultFlatRate = DefaultFlatRate();
  goods::SetGoodsRegisterSetup(setup);
}

int GoodsCatalogueBrowse(goods::GoodsRegisterState** state, int withMenus) {
  SetVatGoodsRegisterSetup();
  return goods::DefineGoodsRegister(state, withMenus);
}

void FreeGoodsCatalogueBrowse(goods::GoodsRegisterState** state, int withMenus) {
  goods::FreeGoodsRegister(state, withMenus);
}

int RunVatGoodsRegister() {
  SetVatGoodsRegisterSetup();
  return goods::GoodsRegister();
}
