#!/usr/bin/python3
# Independent check of the ledger's income computation and yearly statement:
# sums the ledger file's entries (cancelled ones left out) with dbfread and
# reads the stock-taking file.
#
#   ledger_income_check.py LEDGER.DBF STOCK.DBF OPENING-ROW WAGES-IN-KIND
#
# Prints "month M revenue costs income" for every month (costs: purchases,
# incidental costs, wages and other expenses), then "income revenue costs
# income" of the year's computation: costs = opening stock + purchases +
# incidental costs - closing stock + wages and other expenses - wages in kind.
import sys
from decimal import Decimal
import dbfread

ledger, stock, opening_row, wages_in_kind = sys.argv[1], sys.argv[2], int(sys.argv[3]), Decimal(sys.argv[4])


def d(v):
    return Decimal(str(v)) if v is not None else Decimal('0')


revenue = {m: Decimal('0') for m in range(1, 13)}
costs = {m: Decimal('0') for m in range(1, 13)}
purchases = Decimal('0')
expenses = Decimal('0')
for r in dbfread.DBF(ledger, load=True):
    if r['ANU'] == 'A' or r['DAT'] is None:
        continue
    m = r['DAT'].month
    revenue[m] += d(r['PSP']) + d(r['POP'])
    costs[m] += d(r['ZAK']) + d(r['UBO']) + d(r['WYN']) + d(r['INN'])
    purchases += d(r['ZAK']) + d(r['UBO'])
    expenses += d(r['WYN']) + d(r['INN'])
for m in range(1, 13):
    print('month', m, '%.2f' % revenue[m], '%.2f' % costs[m], '%.2f' % (revenue[m] - costs[m]))

try:
    rows = list(dbfread.DBF(stock, load=True))
    open_stock, close_stock = d(rows[opening_row - 1]['REM']), d(rows[12]['REM'])
except dbfread.DBFNotFound:  # no stock taken this year
    open_stock = close_stock = Decimal('0')
year_revenue = sum(revenue.values())
year_costs = open_stock + purchases - close_stock + expenses - wages_in_kind
print('income', '%.2f' % year_revenue, '%.2f' % year_costs, '%.2f' % (year_revenue - year_costs))
