// The goods register of the VAT build: the catalogue's register without
// the cash-register and data-collector submenus, with the VAT module's code
// lists, its own switch of the goods markings and its VAT kind keys.
#pragma once

#include "common/goods/goods_register.h"

// The register's setup of this build (code lists, markings, the default
// flat-rate code of the register options, no " Kasa ", no " Kolektor ").
void SetVatGoodsRegisterSetup();
// Defines the VAT build's goods register: 0 or -1 (memory).
int GoodsCatalogueBrowse(goods::GoodsRegisterState** state, int withMenus);
// Frees it (with menus also its filters, widgets and submenus).
void FreeGoodsCatalogueBrowse(goods::GoodsRegisterState** state, int withMenus);
// The register over the open goods table, with this build's setup.
int RunVatGoodsRegister();
