// The goods register's setup from the VAT code lists and the register
// options (see goods_register.h).
#include "common/goods/goods_register.h"

#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/program/environment.h"

namespace goods {

namespace {
// The flat-rate code of a new item: the register options' default of the
// sales documents from 2022, of the register before.
constexpr int kLastYearBefore2022 = 2021;
int DefaultFlatRate() {
  return EnvCurrent()->workingYear > kLastYearBefore2022 ? RegisterOptions.documentKind37
                                                         : RegisterOptions.registerDocumentKind;
}
}  // namespace

GoodsRegisterSetup StandardGoodsRegisterSetup() {
  GoodsRegisterSetup setup{};
  setup.gtuList = GtuListOfYear;
  setup.gtuFilterList = GtuFilterListOfYear;
  setup.flatRateList = LumpSumRateListOfYear;
  setup.saleUseList = ServedSalesList;
  setup.purchaseTypeList = PurchaseUseList;
  setup.revenueTypeList = RevenueKindList;
  setup.deductionList = DeductionListOfYear;
  setup.purchaseKindKey = PickPurchaseVatKindKey;
  setup.saleKindKey = PickSaleVatKindKey;
  setup.goodsMarkings = RegisterOptions.procedureAndGoodsMarks == 'N' ? 'N' : 'T';
  setup.defaultFlatRate = DefaultFlatRate();
  return setup;
}

}  // namespace goods
