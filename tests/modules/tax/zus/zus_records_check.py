# Recomputes the monthly ZUS records of 2025 from the partners file by the
# contribution rules, apart from the program: the minimum base of 2025 is
# 60 % of the forecast average wage 8673.00, the minimum wage 4666.00, the
# rates 19.52 / 8.00 / 2.45 % and the person's accident rate, FP 2.45 % from
# a base not below the minimum wage and none from the month a woman is 55 or
# a man 60 (from the birthday month when born on the 1st, else the month
# after), a co-worker's health 9 % of the minimum wage, an owner on the tax
# scale's health left to the advance screens.
# Prints "ok <record>" or "bad <record> <field> <expected> <stored>".
import sys
from decimal import Decimal, ROUND_HALF_UP

import dbfread

MIN_BASE = Decimal("8673.00") * Decimal("0.60")
MIN_WAGE = Decimal("4666.00")


def cents(value):
    return value.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def part(base, rate):
    return cents(base * Decimal(rate) / 100)


def dec(value):
    return Decimal(str(value or 0))


def fund_exempt(person, month):
    born, sex = person["DAU"], person["N60"]
    if not born or sex not in ("K", "M"):
        return False
    first = born.month if born.day == 1 else born.month + 1
    year = born.year + (55 if sex == "K" else 60) + (1 if first == 13 else 0)
    first = 1 if first == 13 else first
    return (year, first) <= (2025, month)


people = list(dbfread.DBF(sys.argv[2], char_decode_errors="replace"))
for number, rec in enumerate(dbfread.DBF(sys.argv[1], char_decode_errors="replace"), start=1):
    person = people[rec["KOD"] - 1]
    owner = rec["TYP"] == "W"
    base = cents(MIN_BASE) if person["UBE"] == "T" else dec(person["PER"])
    fund_base = base if base >= MIN_WAGE and not fund_exempt(person, rec["MIE"]) else Decimal(0)
    pension, disability = part(base, "19.52"), part(base, "8.00")
    sickness, accident = part(base, "2.45"), part(base, dec(person["RE3"]))
    health = Decimal(0) if owner else part(MIN_WAGE, "9.00")
    fund = part(fund_base, "2.45")
    names = ("KEU", "KRU", "KCU", "KWU") if owner else ("KEP", "KRP", "KCP", "KWP")
    want = dict(zip(names, (pension, disability, sickness, accident)))
    social = pension + disability + sickness + accident
    want.update(PWE=base, WER=base, NAL=social, NSP=health, SFP=fund, KZ2=fund, RAZ=social + health + fund)
    bad = [(f, v, dec(rec[f])) for f, v in sorted(want.items()) if cents(dec(rec[f])) != v]
    if bad:
        for f, v, stored in bad:
            print("bad", number, f, v, stored)
    else:
        print("ok", number)
