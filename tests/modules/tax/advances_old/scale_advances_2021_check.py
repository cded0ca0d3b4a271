#!/usr/bin/env python3
"""Recomputes the tax-scale advances of the working year 2021 from the
period records of an advance table, independently of the program:
usage: scale_advances_2021_check.py <Q5PITM21.DBF> <partner code>
Prints one line per month "month base tax advance" (base and advance in
whole zloty, tax with grosze) from the month's business 1 share (R68),
revenue (R69), costs (R70), social (R34) and health (R46) contributions, on
the advance scale of 2021: 17 % less 525.12 up to 85528, above it 14539.76
and 32 % of the excess."""
import sys
from decimal import Decimal, ROUND_HALF_UP
from dbfread import DBF


def whole(x):
    return Decimal(x).quantize(Decimal('1'), rounding=ROUND_HALF_UP)


def grosze(x):
    return Decimal(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)


def num(row, name):
    return Decimal(str(row[name] or 0))


def tax_of(base):
    if base <= 85528:
        return base * Decimal('0.17') - Decimal('525.12')
    return Decimal('14539.76') + (base - 85528) * Decimal('0.32')


rows = [r for r in DBF(sys.argv[1], encoding='latin-1') if int(r['KOD']) == int(sys.argv[2])]
rows.sort(key=lambda r: r['MIE'])
income = social = health = paid = Decimal(0)
for r in rows:
    share = num(r, 'R68')
    income += grosze(share * num(r, 'R69') / 100) - grosze(share * num(r, 'R70') / 100)
    social += num(r, 'R34')
    health += num(r, 'R46')
    base = whole(max(Decimal(0), income - social))
    tax = grosze(max(Decimal(0), tax_of(base)))
    advance = whole(max(Decimal(0), tax - health - paid))
    paid += advance
    print(r['MIE'], base, tax, advance)
