// The fields of the sales documents and positions that the JPK files read
// and write, by name once: register 1 on the main handles, register 2 on
// the second handles (SalesBinding / SalesItemsBinding, SecondSalesBinding
// / SecondSalesItemsBinding), whichever register the caller opened there.
#pragma once

// The small readers of a field (JpkNum, JpkText, ...).
#include "common/jpk/jpk_rows_table.h"

struct DbfField;
struct TableBinding;

#define JPK_SALES_DOC_FIELDS(X)                                                                               \
  X(SDR) X(STV) X(TTR) X(STM) X(ANU) X(TYV) X(PRE) X(NRV) X(POS) X(DAW) X(DAS) X(DAV) X(NA1) X(NA2) X(KOP)  \
  X(MIA) X(ULI) X(KRA) X(NIP) X(PLA) X(DPL) X(NET) X(VAT) X(BRU) X(NUK) X(DAK) X(TYK) X(OP1) X(REC) X(AKT) \
  X(TRY) X(KZA) X(TYM) X(NRM) X(OSM) X(TYB) X(STA) X(WAL) X(KVA) X(NKV) X(KKS) X(NKK) X(KSM) X(INF) X(RE1) \
  X(RE3) X(RE4) X(RE5)
#define JPK_SALES_ITEM_FIELDS(X)                                                                              \
  X(STV) X(STM) X(CSS) X(TYV) X(PRE) X(NRV) X(POS) X(DAW) X(DAV) X(TYP) X(RYT) X(RYS) X(NA1) X(NA2) X(NA3)  \
  X(NA4) X(NA5) X(NA6) X(JED) X(ILO) X(CNB) X(CBB) X(RAS) X(CNR) X(CBR) X(WNE) X(VAT) X(VAS) X(WAV) X(WAB)  \
  X(REK) X(REC) X(ILK) X(KRN) X(KRV) X(STA) X(ZFM) X(WAL) X(KVA) X(KKS) X(KILO) X(KCNB) X(KCBB) X(KRAS)     \
  X(KCNR) X(KCBR) X(KWNE) X(KVAT) X(KVAS) X(KWAV) X(KWAB) X(AKC) X(INF) X(RE1) X(RE3) X(RE4) X(RE5)

namespace jpkdoc {
#define JPK_ENUM(n) n,
enum Field : int { JPK_SALES_DOC_FIELDS(JPK_ENUM) kCount };
#undef JPK_ENUM
}  // namespace jpkdoc
namespace jpkitem {
#define JPK_ENUM(n) n,
enum Field : int { JPK_SALES_ITEM_FIELDS(JPK_ENUM) kCount };
#undef JPK_ENUM
}  // namespace jpkitem

// The binding of register 1 or 2 (documents, positions).
const TableBinding& JpkSalesDocs(int registerNumber);
const TableBinding& JpkSalesItems(int registerNumber);
// A field of the current document or position of the register (null when
// the table is closed).
DbfField* JpkDocField(int registerNumber, jpkdoc::Field field);
DbfField* JpkItemField(int registerNumber, jpkitem::Field field);
