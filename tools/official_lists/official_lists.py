#!/usr/bin/env python3
"""The dictionaries that the law fixes, as the program ships them.

The tax offices (Q5USKA.DBF) and the countries (Q5KRAJ.DBF) of a new
installation are filled from two resource texts of the main program, made
from the official code lists of the e-declaration schemas:

  resources/qmain/5207-tax_offices_list.txt   XML;SKN;NAZ     (KodyUrzedowSkarbowych)
  resources/qmain/5208-countries_list.txt     KKR;SUE;KRA;KOD (KodyKrajow)

Usage:
  official_lists.py generate XSD_FOLDER SOURCE_ROOT   writes the two texts
  official_lists.py check    XSD_FOLDER SOURCE_ROOT   compares them with the lists
  official_lists.py tables   XSD_FOLDER SOURCE_ROOT Q5USKA.DBF Q5KRAJ.DBF
                                                     compares the filled tables
                                                     (read with dbfread) with the lists;
                                                     "-" for Q5KRAJ.DBF leaves it out
`check` and `tables` print "ok", or one line per difference, and exit 1 on a difference.

The lists give each office its four-digit code and name, each country its
two-letter code and name.  What the tables need beside them is made here:
an office's short name (SKN, 30 characters: "URZĄD SKARBOWY" as "US", the
ordinal words as Roman numerals), a shorter form of a country name that
does not fit KRA (30 characters), and the EU membership mark SUE of the
member states.

A country's currency KOD (its ISO 4217 tender currency; none for
Antarctica) is kept in the countries text itself: `generate` keeps the
column as the text has it, and `check` holds every code against the
currency list of the JPK_FA (4) schema, the euro area to EUR and Poland to
PLN.  Without it no foreign currency is a known currency code of a new
installation.
"""
import os
import re
import sys

OFFICES_XSD = "crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/KodyUrzedowSkarbowych/KodyUrzedowSkarbowych_v8-0E.xsd"
COUNTRIES_XSD = "crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/KodyKrajow_v10-0E.xsd"
OFFICES_TEXT = "resources/qmain/5207-tax_offices_list.txt"
COUNTRIES_TEXT = "resources/qmain/5208-countries_list.txt"
CURRENCIES_XSD = "jpk.mf.gov.pl/wzor/2022/02/17/02171/Schemat_JPK_FA(4)_v1-0.xsd"
CODE_PAGE_HEADER = "platform/codepage_data.h"

NAZ_WIDTH, SKN_WIDTH, KRA_WIDTH = 54, 30, 30

# The member states of the European Union.
EU_MEMBERS = set("AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK".split())
# The member states whose currency is the euro.
EURO_AREA = set("AT BE BG CY DE EE ES FI FR GR HR IE IT LT LU LV MT NL PT SI SK".split())

# Shorter forms of the country names longer than KRA.
SHORT_COUNTRY_NAMES = {
    "IO": "BRYT. TERYTORIUM OCEANU INDYJ.",
    "TF": "FRANCUSKIE TERYTORIUM POŁUDN.",
    "KP": "KOREAŃSKA REP. LUDOWO-DEMOKR.",
    "GS": "GEORGIA PŁD. I SANDWICH PŁD.",
    "SX": "SINT MAARTEN (CZĘŚĆ HOLENDER.)",
    "ST": "WYSPY ŚW. TOMASZA I KSIĄŻĘCA",
    "XI": "ZJEDN. KRÓLESTWO (IRL. PÓŁN.)",
}

# Words of an office name shortened in its short name.
SHORT_OFFICE_WORDS = [
    ("URZĄD SKARBOWY", "US"),
    ("PIERWSZY ", "I "),
    ("DRUGI ", "II "),
    ("TRZECI ", "III "),
    ("KUJAWSKO-POMORSKI ", "KUJ.-POM. "),
    ("WARMIŃSKO-MAZURSKI ", "WARM.-MAZ. "),
    ("ZACHODNIOPOMORSKI ", "ZACHODNIOPOM. "),
]


def code_list(path):
    """(code, name) pairs of a code list schema, in its order."""
    text = open(path, encoding="utf-8").read()
    pattern = (r'<xsd:enumeration value="([^"]*)">\s*<xsd:annotation>\s*'
               r'<xsd:documentation>([^<]*)</xsd:documentation>')
    return [(c, " ".join(n.split())) for c, n in re.findall(pattern, text)]


def short_office_name(name):
    for long_form, short in SHORT_OFFICE_WORDS:
        name = name.replace(long_form, short)
    return name


def offices_rows(xsd):
    return [(code, short_office_name(name), name) for code, name in code_list(os.path.join(xsd, OFFICES_XSD))]


def countries_rows(xsd, currencies):
    rows = []
    for code, name in code_list(os.path.join(xsd, COUNTRIES_XSD)):
        rows.append((code, "T" if code in EU_MEMBERS else "N", SHORT_COUNTRY_NAMES.get(code, name),
                     currencies.get(code, "")))
    return rows


def currency_codes(xsd):
    """The currency codes the JPK_FA (4) schema knows."""
    text = open(os.path.join(xsd, CURRENCIES_XSD), encoding="utf-8").read()
    start = text.index('name="TKodWaluty"')
    end = text.index("</xsd:simpleType>", start)
    return set(re.findall(r'<xsd:enumeration value="([A-Z]{3})"', text[start:end]))


HEADERS = {
    OFFICES_TEXT: ["# The tax offices of a new installation (Q5USKA.DBF): code XML;short name SKN;name NAZ.",
                   "# Made by tools/official_lists/official_lists.py from " + os.path.basename(OFFICES_XSD) + "."],
    COUNTRIES_TEXT: ["# The countries of a new installation (Q5KRAJ.DBF): code KKR;EU member SUE;name KRA;currency KOD.",
                     "# Made by tools/official_lists/official_lists.py from " + os.path.basename(COUNTRIES_XSD) + "."],
}


def write_text(root, name, rows):
    with open(os.path.join(root, name), "w", encoding="utf-8", newline="\n") as f:
        for line in HEADERS[name]:
            f.write(line + "\n")
        for row in rows:
            f.write(";".join(row) + "\n")


def read_text(root, name):
    rows = []
    for line in open(os.path.join(root, name), encoding="utf-8"):
        line = line.rstrip("\n")
        if line and not line.startswith("#"):
            rows.append(tuple(line.split(";")))
    return rows


def compare_offices(official, rows, problems):
    """Rows (XML, SKN, NAZ) against the official (code, name) pairs."""
    if [r[0] for r in rows] != [c for c, _ in official]:
        problems.append("tax office codes differ: %s" % sorted(set(r[0] for r in rows) ^ set(c for c, _ in official)))
    names = dict(official)
    shorts = set()
    for row in rows:
        if len(row) != 3:
            problems.append("tax office row %r has not three fields" % (row,))
            continue
        code, short, name = row
        if code in names and name != names[code]:
            problems.append("tax office %s: %r, the list says %r" % (code, name, names[code]))
        if len(name) > NAZ_WIDTH:
            problems.append("tax office %s: name longer than %d" % (code, NAZ_WIDTH))
        if not short or len(short) > SKN_WIDTH or short in shorts:
            problems.append("tax office %s: short name %r empty, too long or used twice" % (code, short))
        shorts.add(short)


def compare_countries(official, currencies, rows, problems):
    """Rows (KKR, SUE, KRA, KOD) against the official (code, name) pairs and
    the schema's currency codes."""
    if [r[0] for r in rows] != [c for c, _ in official]:
        problems.append("country codes differ: %s" % sorted(set(r[0] for r in rows) ^ set(c for c, _ in official)))
    names = dict(official)
    seen = set()
    for row in rows:
        if len(row) != 4:
            problems.append("country row %r has not four fields" % (row,))
            continue
        code, eu, name, currency = row
        official_name = names.get(code, name)
        # A name longer than the field is kept in a shorter form.
        if name != official_name and (len(official_name) <= KRA_WIDTH or not name):
            problems.append("country %s: %r, the list says %r" % (code, name, official_name))
        if len(name) > KRA_WIDTH or name.upper() in seen:
            problems.append("country %s: name %r too long or used twice" % (code, name))
        seen.add(name.upper())
        if eu != ("T" if code in EU_MEMBERS else "N"):
            problems.append("country %s: EU mark %r" % (code, eu))
        if (currency or code != "AQ") and currency not in currencies:
            problems.append("country %s: currency %r unknown" % (code, currency))
        if (code in EURO_AREA and currency != "EUR") or (code == "PL" and currency != "PLN"):
            problems.append("country %s: currency %r" % (code, currency))


def code_page(root):
    """The program code page (byte -> character) from its one table."""
    text = open(os.path.join(root, CODE_PAGE_HEADER), encoding="utf-8").read()
    table = {i: chr(i) for i in range(128)}
    for byte, unicode in re.findall(r"\{(\d+), U'\\u([0-9A-Fa-f]{4})'", text):
        table[int(byte)] = chr(int(unicode, 16))
    return table


def table_rows(path, fields, table):
    from dbfread import DBF
    rows = []
    for record in DBF(path, encoding="latin-1", raw=True):
        rows.append(tuple("".join(table.get(b, "?") for b in record[f]).strip() for f in fields))
    return rows


def report(problems):
    print("\n".join(problems) if problems else "ok")
    return 1 if problems else 0


def main(argv):
    if len(argv) < 4 or argv[1] not in ("generate", "check", "tables"):
        print(__doc__)
        return 2
    command, xsd, root = argv[1:4]
    kept = {row[0]: row[3] for row in read_text(root, COUNTRIES_TEXT) if len(row) == 4}
    offices, countries = offices_rows(xsd), countries_rows(xsd, kept)
    if command == "generate":
        write_text(root, OFFICES_TEXT, offices)
        write_text(root, COUNTRIES_TEXT, countries)
        return 0
    official_offices = code_list(os.path.join(xsd, OFFICES_XSD))
    official_countries = code_list(os.path.join(xsd, COUNTRIES_XSD))
    currencies = currency_codes(xsd)
    problems = []
    if command == "check":
        compare_offices(official_offices, read_text(root, OFFICES_TEXT), problems)
        compare_countries(official_countries, currencies, read_text(root, COUNTRIES_TEXT), problems)
        return report(problems)
    if len(argv) < 6:
        print(__doc__)
        return 2
    cp = code_page(root)
    # The tables in the order of their records; the office numbers KOD follow it.
    offices_table = table_rows(argv[4], ["XML", "SKN", "NAZ", "KOD"], cp)
    for number, row in enumerate(offices_table, 1):
        if row[3] != str(number):
            problems.append("tax office %s: number %r, record %d" % (row[0], row[3], number))
    compare_offices(official_offices, [r[:3] for r in offices_table], problems)
    if argv[5] != "-":
        compare_countries(official_countries, currencies, table_rows(argv[5], ["KKR", "SUE", "KRA", "KOD"], cp),
                          problems)
    return report(problems)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
