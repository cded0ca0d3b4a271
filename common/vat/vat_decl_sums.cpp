/*
 * Resets chosen parts of a sums record by zeroing runs of neighbouring fields, so what is cleared
 * depends on the declaration order in VatDeclSums: a field inserted between two end points is
 * cleared along with them.
 */
#include "common/vat/vat_decl_sums.h"

#include <cstddef>
#include <cstring>

namespace {

// Zeroes the fields from `first` up to and including `last`.
template <typename T>
void ZeroRange(VatDeclSums* sums, T VatDeclSums::*first, T VatDeclSums::*last) {
  char* from = reinterpret_cast<char*>(&(sums->*first));
  // Adding sizeof(T) takes in the last field itself. `first` must not be declared after `last`, or
  // the negative difference becomes a huge size.
  char* to = reinterpret_cast<char*>(&(sums->*last)) + sizeof(T);
  std::memset(from, 0, static_cast<std::size_t>(to - from));
}

}  // namespace

void ClearVatSumsTail(VatDeclSums* sums) {
  if (sums) ZeroRange(sums, &VatDeclSums::ossGross, &VatDeclSums::oss4Vat);
}

void ClearSalesVatSums(VatDeclSums* sums) {
  if (!sums) return;
  ZeroRange(sums, &VatDeclSums::wdtAll, &VatDeclSums::taxiVatAll);
  sums->rowsNet = sums->rowsGross = sums->marginGross = 0;
}

void ClearDeclarationVatSums(VatDeclSums* sums) {
  if (!sums) return;
  sums->callerAmounts[0] = sums->callerAmounts[1] = 0;
  sums->netTotal = sums->grossTotal = 0;
  ZeroRange(sums, &VatDeclSums::noRateSalesGross, &VatDeclSums::taxiVat);
  sums->rowsNet = sums->rowsGross = sums->marginGross = 0;
  std::memset(sums->splitArea, 0, sizeof sums->splitArea);
}

void ClearPurchaseVatSums(VatDeclSums* sums) {
  if (sums) ZeroRange(sums, &VatDeclSums::tradeGrossBasic, &VatDeclSums::purchasesGross);
}
