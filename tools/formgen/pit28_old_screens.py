#!/usr/bin/env python3
"""Draws the pages of the PIT-28 entry window of the working years 2020
(variant 23, eleven pages), 2019 (22, nine), 2018 (21, eight, PIT-28 and
PIT-28S) and 2014 to 2017 (variants 17 to 20, eight) and writes their
controls.

The pages are laid out by a flow: a section title on a row of its own, a
text on a row of its own, amounts, marks and lists two to a row.  From them
this file writes the page texts (resources/qtax/NNN-pit28_vNN_pageK.txt, 78
columns) and modules/tax/pit28/pit28_pages_old.cpp.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pit28_screens import KINDS, LISTS, OUT, RULES, TITLE, WIDTH, Page, cstr  # noqa: E402

CPP = "modules/tax/pit28/pit28_pages_old.cpp"
PAGE_IDS = {23: list(range(596, 607)), 22: list(range(615, 624)), 21: list(range(89, 97)), 20: list(range(62, 70))}
RULES = dict(RULES, date="Pit28DateRule")
ROLES = {23: "kPit28Roles2019", 22: "kPit28Roles2019", 21: "kPit28Roles2018", 20: "kPit28Roles2018"}
RATES6 = ["3 %", "5,5 %", "8,5 %", "10 %", "17 %", "20 %"]
MONTHS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


def T(text):
    return ("T", text)


def a(field, label, kind="show", rule=None, lst=None, width=0):
    return (field, kind, label, rule, lst, width)


def text(field, label, kind="edit", width=54, rule=None):
    return (field, kind, label, rule, None, width, "row")


def seq(fields, labels, kind="show"):
    return [a(f, l, kind) for f, l in zip(fields, labels)]


def O(*ns, pool="O", table=""):
    return ["%s%s%02d" % (table, pool, n) for n in ns]


def page1(correction, post_office):
    # Up to 2018 a date of filling another return has is refused.
    items = [a("DAT", "data wypełnienia", "date", "date" if post_office else None), a("D01", "NIP/PESEL", "upper", "nip"),
             T("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), text("H01", "Urząd skarbowy"),
             a("A01", "Cel złożenia", "list", "purpose", "purpose")]
    if correction:
        items.append(a("A07", "Rodzaj korekty", "list", None, "correction"))
    items += [T("B. DANE IDENTYFIKACYJNE I AKTUALNY ADRES ZAMIESZKANIA"), text("F01", "Nazwisko", width=25),
              text("E03", "Imię", width=20), a("DA1", "Data urodzenia", "date"), text("G01", "Kraj", width=30),
              text("F02", "Województwo", width=25), text("F03", "Powiat", width=25), text("F04", "Gmina", width=25),
              text("F05", "Ulica", width=25), a("C01", "Nr domu", "edit"), a("C02", "Nr lokalu", "edit"),
              text("F06", "Miejscowość", width=25), a("B01", "Kod pocztowy", "edit")]
    if post_office:
        items.append(text("E06", "Poczta", width=20))
    return items


def page_c():
    return ([T("C. PRZYCHODY OBJĘTE RYCZAŁTEM"), T("1. Z działalności prowadzonej samodzielnie")] +
            seq(O(1, 2, 3, 4, 5, 6, 7), RATES6 + ["razem"]) + [T("2. Z działalności w formie spółki")] +
            seq(O(8, 9, 10, 11, 12, 13, 14), RATES6 + ["razem"]) + [T("3. Najem prywatny, 4. produkty rolne")] +
            seq(["O15", "N.O05", "O17", "O70", "O71"], ["najem 8,5 %", "najem 12,5 %", "najem razem",
                                                       "rolne 2 %", "rolne razem"]))


def page_c2():
    return ([T("5. RAZEM")] + seq(["N.O01"] + O(18, 19, 20, 21) + ["N.O06", "O22", "O23", "O24"],
                                  ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "17 %", "20 %", "razem"]) +
            [T("6. PRZYCHODY USTALONE PRZEZ ORGAN PODATKOWY")] +
            seq(["N.O02"] + O(25, 26, 27, 28) + ["N.O07", "O29", "O30"],
                ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "17 %", "20 %"], "amt") + [a("O31", "razem")] +
            [T("7. i 8. UDZIAŁ PROCENTOWY")] +
            seq(["M13"] + O(1, 2, 3, 4, pool="M") + ["N.O08", "M05", "M06"],
                ["udz.5 2 %", "udz.5 3 %", "udz.5 5,5 %", "udz.5 8,5 %", "udz.5 10 %", "udz.5 12,5 %",
                 "udz.5 17 %", "udz.5 20 %"]) +
            seq(["M14"] + O(7, 8, 9, 10, pool="M") + ["N.O09", "M11", "M12"],
                ["udz.6 2 %", "udz.6 3 %", "udz.6 5,5 %", "udz.6 8,5 %", "udz.6 10 %", "udz.6 12,5 %",
                 "udz.6 17 %", "udz.6 20 %"]))


def page_d():
    return ([T("D. ODLICZENIA OD PRZYCHODÓW"), a("O32", "Straty z lat ubiegłych", "amt"),
             a("O33", "Składki społeczne", "amt"), a("O65", "w tym art.26 ust.1 2a", "amt"),
             a("O34", "Odliczenia PIT/O cz.B"), a("O35", "Przychód po odlicz."), a("O36", "Odsetki PIT/D"),
             a("O37", "Po odsetkach"), a("O38", "Wydatki mieszk."), a("O41", "Odliczenia razem")])


def page_ef():
    return ([T("E. ODLICZENIA PRZYPADAJĄCE NA STAWKI")] +
            seq(["N.O03"] + O(42, 43, 44, 45) + ["N.O10", "O46", "O47", "O48"],
                ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "17 %", "20 %", "art.17"]) +
            [T("F. PRZYCHODY PO ODLICZENIACH (PODSTAWA)")] +
            seq(["N27"] + O(1, 2, 3, 4, pool="N") + ["N28"] + O(5, 6, 7, 8, pool="N"),
                ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "17 %", "20 %", "art.17", "razem"]))


def lump_sum(typed_deductions=True, health=True):
    items = [T("RYCZAŁT OD PRZYCHODÓW")] + seq(["N.O04"] + O(49, 50, 51, 52) + ["N.O11", "O53", "O54", "O55"],
                                                ["2 %", "3 %", "5,5 %", "8,5 %", "10 %", "12,5 %", "17 %", "20 %",
                                                 "art.17"]) + [a("O56", "Ryczałt razem")]
    if typed_deductions:
        items += [a("O57", "Doliczenia", "amt"), a("O67", "Podatek zagr.", "amt")]
    items += [a("O58", "Ryczałt")]
    if health:
        items += [a("O59", "Składka zdrowotna", "amt"), a("O68", "w tym art.27b", "amt")]
    items += [a("O60", "PIT/O cz.C"), a("N.O12", "Po odliczeniach"), a("O61", "Mieszk. PIT/D")]
    return items


def due(year_rule):
    return [T("OBLICZENIE NALEŻNEGO RYCZAŁTU"), a("N09", "Należny ryczałt"),
            a("L02", "Rok zeznania zwoln.", "plain", "year" if year_rule else None), a("N10", "20 % ryczałtu", "plain"),
            a("A02", "Zwolnienie", "list", "months", "exemption"), a("N11", "Wpłacony I-XI", "amt"),
            a("N12", "Do zapłaty"), a("N13", "Nadpłata")]


def months():
    return ([T("RYCZAŁT W POSZCZEGÓLNYCH MIESIĄCACH (KWARTAŁACH)")] +
            [a("N%02d" % (14 + i), m, "amt") for i, m in enumerate(MONTHS[:11])] +
            [a("N25", "I-XI razem"), a("N26", "XII / IV kw.", "amt")])


def one_percent():
    return [T("WNIOSEK O PRZEKAZANIE 1% PODATKU"), a("O64", "Kwota 1 %", "plain", "opp"),
            a("F07", "Numer KRS", "edit", "krs", None, 10)]


def attachments(pit28a, wzr):
    items = [T("INFORMACJE O ZAŁĄCZNIKACH"), a("K01", "PIT/O", "edit"), a("K02", "PIT/D", "edit", "pitd"),
             a("K03", "PIT-2K", "edit")]
    if pit28a:
        items.append(a("K06", "PIT-28/A", "edit"))
    items += [a("K07", "PIT-28/B", "edit"), a("K08", "PIT/WZR" if wzr else "raporty", "edit")]
    return items


def spouse():
    return [a("A03", "PIT/D dołącza", "list", "pitd", "pitd25"), a("A04", "Formularz", "list", None, "pitdform"),
            text("H02", "Małżonek, NIP", width=54), text("H03", "Urząd małżonka", width=54)]


def bank():
    return [T("RACHUNEK DO ZWROTU NADPŁATY"), text("I09", "Posiadacz", width=54),
            text("H05", "Numer IBAN", "upper", 35), text("G02", "Kraj banku", "upper", 30),
            text("C03", "Kod SWIFT", "upper", 11)]


def v23():
    g = [box for box in O(*range(13, 44), table="N.")]
    return [page1(True, False), page_c(), page_c2(), page_d(), page_ef(),
            [T("G. ZMNIEJSZENIA I ZWIĘKSZENIA PRZYCHODÓW (ZŁE DŁUGI)")] + seq(g[:16], ["G %s" % f[2:] for f in g[:16]]),
            [T("G. ZMNIEJSZENIA I ZWIĘKSZENIA PRZYCHODÓW (c.d.)")] + seq(g[16:], ["G %s" % f[2:] for f in g[16:]]),
            [T("H. PRZYCHODY PO ZMNIEJSZENIACH I ZWIĘKSZENIACH")] +
            seq(O(29, 30, 31, 32, 33, 34, pool="N"), RATES6) + lump_sum(True, False)[:-3],
            [a("O59", "Składka zdrowotna", "amt"), a("O68", "w tym art.27b", "amt"), a("O60", "PIT/O cz.C"),
             a("N.O12", "Po odliczeniach"), a("O61", "Mieszk. PIT/D")] + due(True),
            months() + one_percent() + [text("I10", "Cel szczegółowy", width=54), a("A05", "Zgoda", "tn"),
                                        text("I02", "Informacje", width=54)] + attachments(False, True) +
            [a("A03", "PIT/D dołącza", "list", "pitd", "pitd25"), a("A04", "Formularz", "list", None, "pitdform")],
            [text("H02", "Małżonek, NIP", width=54), text("H03", "Urząd małżonka", width=54),
             a("A06", "Karta Dużej Rodziny", "tn"), a("A08", "Ryczałt kwartalnie", "tn"),
             a("A09", "Art.14 ust.1j", "tn")] + bank() + [text("H04", "Pełnomocnik", width=54)]]


def v22():
    return [page1(True, False), page_c(), page_c2(), page_d(), page_ef(), lump_sum(),
            due(True) + months() + one_percent(),
            [text("I10", "Cel szczegółowy", width=54), a("A05", "Zgoda", "tn"), text("I02", "Informacje", width=54)] +
            attachments(False, False) + spouse() + [a("A06", "Karta Dużej Rodziny", "tn"),
                                                    a("A08", "Ryczałt kwartalnie", "tn"), a("A09", "Art.14 ust.1j", "tn")],
            bank() + [text("H04", "Pełnomocnik", width=54)]]


def v21():
    return [page1(False, True), page_c(), page_c2(), page_d(), page_ef(), lump_sum(),
            due(True) + months() + one_percent(),
            [text("H05", "Cel szczegółowy", width=54), a("A05", "Zgoda", "tn"), text("I02", "Informacje", width=54)] +
            attachments(True, False) + spouse() + [a("A06", "Karta Dużej Rodziny", "tn"),
                                                   text("H04", "Pełnomocnik", width=54),
                                                   text("H06", "Administrator sukcesji", width=54)]]


def v20():
    return [page1(False, True), page_c(), page_c2(), page_d(), page_ef(), lump_sum(), due(False) + months(),
            one_percent() + [text("H05", "Cel szczegółowy", width=54), a("A05", "Zgoda", "tn"),
                             text("I02", "Informacje", width=54)] + attachments(True, False) + spouse() +
            [text("H04", "Pełnomocnik", width=54)]]


def lay(variant, pages):
    out = []
    count = len(pages)
    for k, items in enumerate(pages, start=1):
        p = Page()
        p.put(1, 2, TITLE[:60] if k == 1 else ("PIT-28(%d)" % variant if variant > 20 else "PIT-28"))
        p.put(1, WIDTH - 5, "%d/%d" % (k, count))
        row, half = 2, 0

        def newline():
            nonlocal row, half
            if half:
                row, half = row + 1, 0
        for it in items:
            if it[0] == "T":
                newline()
                if it[1]:
                    p.put(row, 2, it[1])
                row += 1
                continue
            field, kind, label, rule, lst, width = it[:6]
            if len(it) > 6 or kind == "list":
                newline()
                p.c(row, 24, field, kind, rule, lst, width, label=label[:21])
                row += 1
                continue
            col = 26 if half == 0 else 64
            p.c(row, col, field, kind, rule, lst, width, label=label[:20])
            half += 1
            if half == 2:
                newline()
        newline()
        assert row <= 25, (variant, k, row)
        out.append(p)
    return out


def main():
    out = ["// Made by tools/formgen/pit28_old_screens.py; change the pages there.",
           '#include "modules/tax/pit28/pit28_window.h"', "", '#include "modules/tax/returns/tax_resources.h"', "",
           "namespace {", ""]
    sets = []
    for variant, build in ((23, v23), (22, v22), (21, v21), (20, v20)):
        ps = lay(variant, build())
        rows = []
        for k, p in enumerate(ps, start=1):
            pid = PAGE_IDS[variant][k - 1]
            with open("%s/%d-pit28_v%d_page%d.txt" % (OUT, pid, variant, k), "w", encoding="utf-8") as f:
                f.write(p.text())
            for (row, col, field, kind, rule, lst, width, n) in p.controls:
                table = "'N'" if field and field.startswith("N.") else "'R'"
                name = field[2:] if field and field.startswith("N.") else field
                rows.append("    {%d, %d, %d, %s, %s, %s, %s, %s, %d, %d}," % (
                    k, row, col, table, cstr(name), KINDS[kind], RULES[rule], LISTS[lst], width, n))
        out.append("const Pit28Control kControls%d[] = {" % variant)
        out += rows
        out.append("};")
        out.append("")
        out.append("int (*const kPages%d[%d])() = {%s};" % (
            variant, len(ps), ", ".join("TaxResource<%d>" % i for i in PAGE_IDS[variant][:len(ps)])))
        out.append("")
        sets.append((variant, len(ps)))
    out += ["}  // namespace", ""]
    for variant, count in sets:
        out.append("const Pit28PageSet kPit28PagesV%d = {%d, kPages%d, kControls%d, sizeof kControls%d / "
                   "sizeof kControls%d[0], 0, %d, &%s};" % ((variant,) * 6 + (count, ROLES[variant])))
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
