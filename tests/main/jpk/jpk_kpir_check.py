#!/usr/bin/env python3
"""Independent check of a JPK_KPiR file against the ledger table it came from.

Usage: jpk_kpir_check.py LEDGER.DBF FILE.xml CCYYMMDD CCYYMMDD
Prints: ledger_rows ledger_revenue xml_rows xml_revenue xml_count_element xml_sum_element
"""
import sys
import xml.etree.ElementTree as ET
from dbfread import DBF

ledger, xml_path, first, last = sys.argv[1:5]
rows = 0
revenue = 0
for r in DBF(ledger, encoding="latin-1", char_decode_errors="ignore"):
    d = r["DAT"]
    if d is None:
        continue
    key = d.strftime("%Y%m%d")
    if (r["ANU"] or "").strip() == "A" or key < first or key > last:
        continue
    rows += 1
    revenue += round((r["PSP"] or 0) * 100) + round((r["POP"] or 0) * 100)

root = ET.parse(xml_path).getroot()
ns = root.tag[1:root.tag.index("}")]
q = lambda n: "{%s}%s" % (ns, n)
xml_rows = root.findall(q("PKPIRWiersz"))
xml_revenue = sum(round(float(w.find(q("K_9")).text) * 100) for w in xml_rows)
ctrl = root.find(q("PKPIRCtrl"))
print(rows, revenue, len(xml_rows), xml_revenue, ctrl.find(q("LiczbaWierszy")).text,
      round(float(ctrl.find(q("SumaPrzychodow")).text) * 100))
