// The VAT build's goods register (see goods_catalogue.h).
#include "modules/vat/goods/goods_catalogue.h"

// Gives the shared goods register its standard setup each time before defining or running it, so
// both work with that setup; freeing needs none and goes straight through.
void SetVatGoodsRegisterSetup() { goods::SetGoodsRegisterSetup(goods::StandardGoodsRegisterSetup()); }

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
