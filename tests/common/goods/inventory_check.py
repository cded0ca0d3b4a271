"""The sums of the goods register's printouts, computed from the goods table
by dbfread alone, for the printouts' tests to compare with.

  inventory_check.py sheet GOODS.DBF BASIS ZERO
      the inventory sheet: the items printed (ILO > 0 unless ZERO is 'T'),
      then the net, VAT and gross totals, each line's amounts rounded to
      grosze as the sheet prints them (BASIS 1 purchase, 2-4 sale A-C)
  inventory_check.py value GOODS.DBF
      the eight values of the list: purchase, A, B, C, net and gross
  inventory_check.py groups GOODS.DBF
      one line per group of the first three characters of the code, in code
      order: the group's code with '***' in places 4-6, its WZN and WSN sums;
      then the totals
"""
import sys
from decimal import Decimal, ROUND_HALF_UP

import dbfread

PRICES = {1: ('CZN', 'CZB'), 2: ('CSN', 'CSB'), 3: ('CBN', 'CBB'), 4: ('CCN', 'CCB')}


def cents(value):
    return Decimal(value).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)


def amount(value):
    return Decimal(repr(float(value or 0)))


def rows(path):
    return sorted((r for r in dbfread.DBF(path, encoding='latin-1')), key=lambda r: r['KOD'])


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == 'sheet':
        basis, zero = int(sys.argv[3]), sys.argv[4]
        net_field, gross_field = PRICES[basis]
        count, net, vat, gross = 0, Decimal(0), Decimal(0), Decimal(0)
        for r in rows(path):
            quantity = amount(r['ILO'])
            if zero == 'N' and quantity <= 0:
                continue
            n = cents(quantity * amount(r[net_field]))
            g = cents(quantity * amount(r[gross_field]))
            count += 1
            net += n
            vat += g - n
            gross += g
        print(count, f'{net:.2f}', f'{vat:.2f}', f'{gross:.2f}')
    elif kind == 'value':
        fields = ['WZN', 'WZB', 'WSN', 'WSB', 'WBN', 'WBB', 'WCN', 'WCB']
        sums = [sum(amount(r[f]) for r in rows(path)) for f in fields]
        print(' '.join(f'{s:.2f}' for s in sums))
    elif kind == 'groups':
        groups, order = {}, []
        for r in rows(path):
            key = r['KOD'][:3]
            if key not in groups:
                groups[key] = [r['KOD'].ljust(18)[:3] + '***' + r['KOD'].ljust(18)[6:], Decimal(0), Decimal(0)]
                order.append(key)
            groups[key][1] += amount(r['WZN'])
            groups[key][2] += amount(r['WSN'])
        for key in order:
            code, wzn, wsn = groups[key]
            print(f'{code.rstrip()}|{wzn:.2f}|{wsn:.2f}')
        print(f'{"*" * 18}|{sum(g[1] for g in groups.values()):.2f}|{sum(g[2] for g in groups.values()):.2f}')


main()
