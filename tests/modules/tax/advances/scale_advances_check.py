#!/usr/bin/env python3
"""Recomputes the tax-scale advances of working years from 2023 from the
monthly figures of an advance table, independently of the program:
usage: scale_advances_check.py <Q5PITMyy.DBF> <partner code>
Prints one line per month "month base tax advance" (base and advance in
whole zloty, tax with grosze) from the month's partner revenue (R71), costs
(R72) and social contributions (R34), on the 12 % / 32 % scale with the
120000 threshold and the 3600 tax-reducing amount."""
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
    if base <= 120000:
        t = base * Decimal('0.12') - 3600
    else:
        t = Decimal('10800') + (base - 120000) * Decimal('0.32')
    return grosze(max(Decimal(0), t))


rows = [r for r in DBF(sys.argv[1], encoding='latin-1') if int(r['KOD']) == int(sys.argv[2])]
rows.sort(key=lambda r: r['MIE'])
income = Decimal(0)
social = Decimal(0)
paid = Decimal(0)
for r in rows:
    income += num(r, 'R71') - num(r, 'R72')
    social += num(r, 'R34')
    base = whole(max(Decimal(0), income - social))
    tax = tax_of(base)
    advance = whole(max(Decimal(0), tax - paid))
    paid += advance
    print(r['MIE'], base, tax, advance)
