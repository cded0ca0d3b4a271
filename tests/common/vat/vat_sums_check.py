#!/usr/bin/python3
# Independent sums of register positions into the VAT declaration boxes,
# read with dbfread straight from the files:
#   vat_sums_check.py sales ITEMS.DBF DOCUMENTS.DBF FAMILY MODE NOCONV NEGMARGIN MULTIPLIER
#     FAMILY "decl" (the declaration family) or "sums"; the positions of the
#     main handle in file order, each with its document (REK = REC).
#   vat_sums_check.py purchases ITEMS.DBF RULES OPT28 OPT59 OPT21 FORCE MULTIPLIER
#     RULES "2024" (purchase types 1-13) or "old" (types 1-6 before 2024).
# Prints "box value" for every box and, for the sales, "warn KIND STM" for
# every position whose rate kind does not fit its supply type.
import sys
from collections import defaultdict
from decimal import Decimal, ROUND_HALF_UP
import dbfread

def d(v):
    if v is None or v == '':
        return Decimal('0')
    return Decimal(str(v))

def rnd(v):
    return v.quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)

def text(v):
    return (v or '').strip() if isinstance(v, str) else v

def code(v):
    v = text(v) or ''
    return int(v) if v.isdigit() else 0

def rate_of(v):
    r = d(v)
    return r if r > 0 else Decimal(1)

boxes = defaultdict(Decimal)
warnings = []

# ---- sales --------------------------------------------------------------------------

def file_by_supply(kind, net, vat, stm, struct, counted):
    c = net if counted else Decimal(0)
    cv = vat if counted else Decimal(0)
    taxed = {1: 'basic', 2: 'reduced1', 8: 'reduced2', 12: 'taxi'}
    if kind in taxed:
        n = taxed[kind]
        boxes[n + 'Net'] += c; boxes[n + 'Vat'] += cv
        boxes[n + 'NetAll'] += net; boxes[n + 'VatAll'] += vat
    elif kind == 3:
        if stm == 1: boxes['zeroDomesticNet'] += c; boxes['zeroDomesticAll'] += net
        elif stm in (2, 7): boxes['wdtNet'] += c; boxes['wdtAll'] += net
        elif stm == 3: boxes['exportNet'] += c; boxes['exportAll'] += net
        elif stm == 8:
            boxes['zeroDomesticNet'] += c; boxes['taxFreeNet'] += c
            boxes['zeroDomesticAll'] += net; boxes['taxFreeAll'] += net
        elif stm == 9:
            boxes['outsideCountryNet'] += c
            boxes['outsideCountryAll'] += net; boxes['outsideCountryOtherAll'] += net
    elif kind == 4:
        if stm == 1: boxes['exemptNet'] += c; boxes['exemptAll'] += net
        if struct: boxes['exemptInStructureNet'] += c
    elif kind == 7:
        if stm == 5:
            boxes['outsideCountryNet'] += c; boxes['euServicesNet'] += c
            boxes['outsideCountryAll'] += net; boxes['euServicesAll'] += net
        elif stm == 6:
            boxes['outsideCountryNet'] += c
            boxes['outsideCountryAll'] += net; boxes['outsideCountryOtherAll'] += net

def file_by_kind(kind, net, vat, stm, struct, counted, stv, mark):
    """The declaration table; True when the kind does not fit the supply type."""
    c = net if counted else Decimal(0)
    def zero(tax_free):
        if stm == 1:
            boxes['zeroDomesticNet'] += c; boxes['zeroDomesticAll'] += net
            if tax_free: boxes['taxFreeNet'] += c; boxes['taxFreeAll'] += net
        elif stm == 2: boxes['wdtNet'] += c; boxes['wdtAll'] += net
        elif stm == 3: boxes['exportNet'] += c; boxes['exportAll'] += net
    if kind in (1, 2, 8, 12):
        file_by_supply(kind, net, vat, stm, struct, counted)
        return stm != 1
    if kind == 3:
        zero(False); return stm in (2, 3)
    if kind == 5:
        zero(False); return stm == 1
    if kind == 13:
        zero(True); return stm in (2, 3)
    if kind == 4:
        if stm == 1: boxes['exemptNet'] += c; boxes['exemptAll'] += net
        if struct: boxes['exemptInStructureNet'] += c
    elif kind == 6:
        if stm == 4 or mark in ('T', '8'): boxes['buyerSettledNet'] += c
    elif kind == 7:
        boxes['outsideCountryOtherAll'] += net
        if stv == 'T':
            boxes['outsideCountryNet'] += c; boxes['outsideCountryAll'] += net
            boxes['outsideCountryMarked'] = Decimal(1)
    elif kind == 10:
        boxes['outsideCountryNet'] += c; boxes['outsideCountryAll'] += net
    elif kind == 11:
        boxes['outsideCountryNet'] += c; boxes['euServicesNet'] += c
        boxes['outsideCountryAll'] += net; boxes['euServicesAll'] += net
    return False

def oss(p):
    ossrate = lambda k: k if 1 <= k <= 4 else None
    def pair(k, n, v):
        if ossrate(k):
            boxes['oss%dNet' % k] += n; boxes['oss%dVat' % k] += v
    wne, wav = rnd(d(p['WNE'])), rnd(d(p['WAV']))
    tyv, vat, kvat = p['TYV'] or 0, p['VAT'] or 0, p['KVAT'] or 0
    if tyv != 3:
        boxes['ossGross'] += wne + wav; pair(vat, wne, wav)
    elif kvat != vat and kvat > 0:
        kn, kv = rnd(d(p['KWNE'])), rnd(d(p['KWAV']))
        boxes['ossGross'] += kn + kv - (wne + wav)
        pair(kvat, kn, kv); pair(vat, -wne, -wav)
    else:
        n, v = rnd(d(p['KRN'])), rnd(d(p['KRV']))
        boxes['ossGross'] += n + v; pair(vat, n, v)

def sales(items, documents, family, mode, noconv, negmargin, multiplier):
    docs = {r['REC']: r for r in dbfread.DBF(documents, encoding='latin-1')}
    for p in dbfread.DBF(items, encoding='latin-1'):
        h = docs.get(p['REK'], {})
        tyv, vat, kvat = p['TYV'] or 0, p['VAT'] or 0, p['KVAT'] or 0
        stm = code(p['STM'])
        tym, akt, sdr, re5 = h.get('TYM') or 0, h.get('AKT') or 0, code(h.get('SDR')), h.get('RE5') or 0
        struct = text(p['CSS']) != 'N'
        stv = text(p['STV'])
        rate = rate_of(p['KVA'])
        boxes['lastRate'] = rate
        if family == 'decl':
            counted = not ((mode == 1 and tyv == 9) or (mode == 1 and tyv in (1, 7) and akt == 3)
                           or (mode == 1 and tyv in (1, 7) and akt == 1 and sdr == 3)
                           or (tyv == 3 and tym == 9) or (mode == 2 and (tyv != 9 or sdr == 3)))
            factor = multiplier * (Decimal(1) if noconv else rate)
        else:
            counted = not (tyv == 9 or (tyv == 3 and tym in (9, 10)) or (tyv in (1, 7) and akt == 3)
                           or tyv == 10)
            factor = multiplier * rate
            if stm == 4:
                oss(p)
                continue
        if tyv in (0, 6, 10) or tyv > 11:
            continue
        C = lambda x: rnd(d(x) * factor)
        unfit = []
        def put(kind, net, v, mark):
            if family == 'decl':
                if file_by_kind(kind, net, v, stm, struct, counted, stv, mark):
                    unfit.append(kind)
            else:
                file_by_supply(kind, net, v, stm, struct, counted)
        in_structure = struct and vat not in (4, 7)
        if tyv in (3, 4):
            n, v = C(p['KRN']), C(p['KRV'])
            boxes['netTotal'] += n; boxes['rowsNet'] += n
            boxes['grossTotal'] += n + v; boxes['rowsGross'] += n + v
            if tyv == 3 and tym == 8:
                boxes['marginGross'] += (C(p['KWNE']) + C(p['KWAV'])) - (C(p['WNE']) + C(p['WAV']))
                if family == 'sums' and negmargin and d(p['KWNE']) + d(p['KWAV']) - d(p['RE2']) < 0:
                    counted = False
            if in_structure and counted:
                boxes['structureNet'] += n
            if kvat != vat and kvat > 0:
                put(kvat, C(p['KWNE']), C(p['KWAV']), text(p['RE4']))
                put(vat, -C(p['WNE']), -C(p['WAV']), text(p['RE3']))
            else:
                put(vat, n, v, text(p['RE3']))
        else:
            n, v, g = C(p['WNE']), C(p['WAV']), C(p['WAB'])
            boxes['netTotal'] += n; boxes['rowsNet'] += n
            boxes['grossTotal'] += g; boxes['rowsGross'] += g
            if tyv == 8 or (tyv == 5 and re5 == 2):
                boxes['marginGross'] += g
            if tyv == 5 and vat == 6:
                boxes['noRateSalesGross'] += g
                continue
            if tyv == 8 and negmargin and d(p['WNE']) < 0:
                counted = False
            if in_structure and counted:
                boxes['structureNet'] += n
            put(vat, n, v, text(p['RE3']))
        if family == 'sums' and ((stm == 2 and vat == 7 and stv == 'T') or stm == 9):
            boxes['outsideCountryMarked'] = Decimal(1)
        if unfit:
            warnings.append('warn %d %d' % (unfit[0], stm))

# ---- purchases ----------------------------------------------------------------------------

RUNNING = set()

def add(box, v):
    boxes[box] += v
    boxes['running.' + box] += v

def trade(kind, gross, old):
    m = {1: 'tradeGrossBasic', 2: 'tradeGrossReduced1', 8: 'tradeGrossReduced2', 4: 'tradeGrossExempt',
         3: 'tradeGrossZero'}
    if old:
        m[12] = 'tradeGrossReduced1'; m[13] = 'tradeGrossZero'
    if kind in m:
        add(m[kind], gross)

def deduction(p, net, vat):
    if p['VAT'] == 4:
        net = Decimal(0)
    tyz, tys, tyw = p['TYZ'], p['TYS'], p['TYW']
    if tyz == 1:
        if tys in (1, 2): add('otherForTaxedNet', net); add('otherForTaxedVat', vat)
        if tys == 2:
            add('otherForMixedNet', net)
            add('other75MixedVat' if tyw == 7 else 'other20MixedVat' if tyw == 8 else 'otherForMixedVat', vat)
    elif tyz in (2, 3, 4):
        if tys in (1, 2): add('investForTaxedNet', net); add('investForTaxedVat', vat)
        if tys == 2:
            add('investForMixedNet', net)
            add({2: 'investMixedVat', 3: 'investCostsMixedVat', 4: 'realEstateMixedVat'}[tyz], vat)

def purchases(items, rules, opt28, opt59, opt21, force, multiplier):
    for p in dbfread.DBF(items, encoding='latin-1'):
        vat, stm, tyv = p['VAT'] or 0, p['STM'] or 0, p['TYV'] or 0
        czo, cet, stv, re3 = text(p['CZO']), text(p['CET']), text(p['STV']), text(p['RE3'])
        half = czo in ('4', '8', '9')
        deductible = czo in ('1', '4', '5', '6', '7', '8', '9')
        f = multiplier * rate_of(p['KVA'])
        C = lambda x, h=False: rnd(d(x) * f * (Decimal('0.5') if h else Decimal(1)))
        vas = d(p['VAS'])
        vat_of_net = rnd(d(p['KRN']) * vas * Decimal('0.01'))
        rate_ok = vat in (1, 2, 4, 8, 9, 12) or (vat in (3, 13) and opt59 == 'T')
        def trade_gross(old):
            if tyv in (3, 4):
                if old and tyv == 4 and opt21 == 'T':
                    n = C(p['KRN']); return n + rnd(n * vas * Decimal('0.01'))
                return C(p['KRN']) + C(vat_of_net if half else p['KRV'])
            g = C(p['WAB'])
            if old and tyv == 2 and opt21 == 'T':
                g += rnd(g * vas * Decimal('0.01'))
            return g
        if rules == '2024':
            if vat == 7 and not (10 <= stm <= 13 or cet == 'T'):
                continue
            if tyv in (1, 6):
                net, v, fn, fv, g = C(p['WAN'], half), C(p['WAV'], half), C(p['WAN']), C(p['WAV']), C(p['WAB'])
            elif tyv == 3:
                net, v, fn, fv = C(p['KRN'], half), C(p['KRV'], half), C(p['KRN']), C(p['KRV'])
                g = fn + fv
            elif tyv == 5:
                net, v, fn, fv, g = C(p['WAN']), C(p['WAV']), C(p['WAN']), C(p['WAV']), C(p['WAB'])
            else:
                continue
            boxes['purchasesGross'] += g
            if tyv != 5 and cet == 'T' and vat == 7:
                boxes['running.notSubjectGross'] += g; boxes['rowsGross'] += g
            if p['TYW'] == 1 and (tyv != 3 or opt28 == 'T'):
                trade(vat, trade_gross(False), False)
            if stm == 13:
                add('wntNet', fn); boxes['rowsGross'] += fn
                continue
            if not (deductible or force) or not rate_ok:
                continue
            boxes['rowsNet'] += net; boxes['rowsGross'] += net + v
            if stm in (2, 10, 8, 11, 9, 12):
                add('wntNet', fn); add('wntVat', fv)
                if stm in (8, 11): add('wntTransportVat', fv)
                if stm in (9, 12): add('wntFuelVat', fv)
            elif stm == 3: add('importServicesNet', fn); add('importServicesVat', fv)
            elif stm == 4: add('buyerPaysNet', fn); add('buyerPaysVat', fv)
            elif stm == 5: add('import33aNet', fn); add('import33aVat', fv)
            elif stm == 7: add('import28bNet', fn); add('import28bVat', fv)
            deduction(p, net, v)
        else:
            if re3 in ('5', '8', 'T'):
                stm = 4
            marked = stm == 2 and stv == 'T'
            if vat == 7 and cet != 'T' and not marked:
                continue
            trade_goods = p['TYW'] == 1
            if tyv in (1, 6):
                if half:
                    net, v, fn, fv = C(p['WAN'], True), C(p['WAV'], True), C(p['WAN']), C(p['WAV'])
                else:
                    net = fn = C(p['WAN']); v = fv = C(d(p['WAV']) + d(p['KRV']))
                g = C(p['WAB'])
            elif tyv == 3:
                tax = vat_of_net if half else d(p['KRV'])
                net, v, fn, fv = C(p['KRN'], half), C(tax, half), C(p['KRN']), C(tax)
                g = C(p['KRN']) + C(p['KRV'])
            elif tyv == 5:
                net, v, fn, fv, g = C(p['WAN']), C(p['WAV']), C(p['WAN']), C(p['WAV']), C(p['WAB'])
            elif tyv in (2, 4):
                if trade_goods and (tyv == 2 or opt28 == 'T'):
                    trade(vat, trade_gross(True), True)
                continue
            else:
                continue
            boxes['purchasesGross'] += g
            if tyv != 5 and cet == 'T' and vat == 7:
                boxes['running.notSubjectGross'] += g; boxes['rowsGross'] += g
            if marked and vat == 7:
                add('wntNet', net)
            if trade_goods and (tyv != 3 or opt28 == 'T'):
                trade(vat, trade_gross(True), True)
            if not deductible or not rate_ok:
                continue
            boxes['rowsNet'] += net; boxes['rowsGross'] += net + v
            whole = (stm == 2 and half) or (czo == '4' and stm in (3, 4, 5)) or (stm == 3 and czo == '9')
            bn, bv = (fn, fv) if whole else (net, v)
            if stm == 2:
                add('wntNet', bn); add('wntVat', bv)
                if czo in ('5', '8'): add('wntTransportVat', bv)
                if czo == '7': add('wntFuelVat', bv)
            elif stm == 3:
                if czo in ('6', '9'): add('import28bNet', bn); add('import28bVat', bv)
                else: add('importServicesNet', bn); add('importServicesVat', bv)
            elif stm == 5: add('import33aNet', bn); add('import33aVat', bv)
            elif stm == 4:
                if re3 == '5': add('buyerPaysNet', bn); add('buyerPaysVat', bv)
                elif re3 in ('T', '8'):
                    add('buyerSettledPurchNet', bn); add('buyerSettledPurchVat', bv)
                    if re3 == '8': add('item8Net', bn); add('item8Vat', bv)
            deduction(p, net, v)

if sys.argv[1] == 'sales':
    sales(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6] == '1', sys.argv[7] == '1',
          Decimal(sys.argv[8]))
else:
    purchases(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6], sys.argv[7] == '1',
              Decimal(sys.argv[8]))
for k in sorted(boxes):
    print(k, boxes[k])
for w in warnings:
    print(w)
