#!/usr/bin/env python3
"""Independent check of a JPK_V7 file against the rows table it came from.

Usage: jpkv7_check.py ROWS.DBF MONTH CORRECTION FILE.xml
Prints, in grosze for the amounts: the table's sales rows, output tax,
purchase rows and input tax of the month and correction; then the file's
SprzedazWiersz and ZakupWiersz elements and its LiczbaWierszySprzedazy,
PodatekNalezny, LiczbaWierszyZakupow and PodatekNaliczony.
"""
import sys
import xml.etree.ElementTree as ET
from dbfread import DBF

rows_file, month, correction, xml_path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]


def n(row, name):
    return round((row[name] or 0) * 100)


sales = purchases = output = inputs = 0
for r in DBF(rows_file, encoding="latin-1", char_decode_errors="ignore"):
    if r["MIE"] != month or r["KOR"] != correction:
        continue
    kind = (r["TYE"] or " ")[0]
    pro = (r["PRO"] or "").ljust(40)
    if kind in "SX":
        sales += 1
        if kind == "X" or (r["TYD"] or "").strip() != "FP":
            output += sum(n(r, "K%d" % k) for k in (16, 18, 20, 24, 26, 28, 30, 32, 33, 34))
            output -= n(r, "K35") + n(r, "K36")
    if kind == "Z" or (kind == "X" and pro[3] != "T"):
        purchases += 1
        inputs += sum(n(r, "K%d" % k) for k in (41, 43, 44, 45, 46, 47))

root = ET.parse(xml_path).getroot()
ns = root.tag[1:root.tag.index("}")]
q = lambda name: ".//{%s}%s" % (ns, name)
print(sales, output, purchases, inputs, len(root.findall(q("SprzedazWiersz"))), len(root.findall(q("ZakupWiersz"))),
      root.find(q("LiczbaWierszySprzedazy")).text, round(float(root.find(q("PodatekNalezny")).text) * 100),
      root.find(q("LiczbaWierszyZakupow")).text, round(float(root.find(q("PodatekNaliczony")).text) * 100))
