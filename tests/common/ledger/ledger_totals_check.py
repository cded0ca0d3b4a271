#!/usr/bin/python3
# Independent check of the ledger's month totals: sums the ledger file's
# entries per month (cancelled ones left out) with dbfread and compares them
# with the totals file; record 13 must be the sum of records 1 to 12.
# Prints one line per difference and "checked N" at the end.
import sys
from decimal import Decimal
import dbfread

ledger, totals = sys.argv[1], sys.argv[2]
months = sys.argv[3].split(',') if len(sys.argv) > 3 else [str(m) for m in range(1, 13)]

def d(v):
    return Decimal(str(v)) if v is not None else Decimal('0')

sums = {m: {k: Decimal('0') for k in ('WYR', 'USL', 'RAZ', 'ZAK', 'UBO', 'WYN', 'INN', 'RAW', 'RAK', 'RAD', 'BRK')}
        for m in range(1, 13)}
for r in dbfread.DBF(ledger, load=True):
    if r['ANU'] == 'A' or r['DAT'] is None:
        continue
    s = sums[r['DAT'].month]
    psp, pop, zak, ubo, wyn, inn = (d(r[k]) for k in ('PSP', 'POP', 'ZAK', 'UBO', 'WYN', 'INN'))
    s['WYR'] += psp; s['USL'] += pop; s['RAZ'] += psp + pop
    s['ZAK'] += zak; s['UBO'] += ubo; s['WYN'] += wyn; s['INN'] += inn
    s['RAW'] += wyn + inn; s['RAK'] += zak + ubo + wyn + inn
    s['RAD'] += psp + pop - (zak + ubo + wyn + inn); s['BRK'] += d(r['RE2'])

rows = list(dbfread.DBF(totals, load=True))
checked = 0
if len(rows) != 13:
    print('records', len(rows))
for m in range(1, 13):
    if str(m) not in months:
        continue
    for k, v in sums[m].items():
        checked += 1
        if d(rows[m - 1][k]) != v:
            print('month', m, k, v, rows[m - 1][k])
for k in sums[1]:
    checked += 1
    total = sum(d(rows[i][k]) for i in range(12))
    if d(rows[12][k]) != total:
        print('year', k, total, rows[12][k])
print('checked', checked)
