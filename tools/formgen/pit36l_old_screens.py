#!/usr/bin/env python3
"""Writes the PIT-36L entry screens of variants 9 to 18 (2013-2021).

Each variant is a list of sections and fields; this file lays them out on
pages of 25 lines (24 for the six pages of 2013-2017) by 78 columns (a label on the left, the control at
column 66 for an amount, 75 for a yes/no answer, a text on the line below
its label) and writes
  - the pages' screen texts into resources/qtax (the catalogue's numbers of
    each variant),
  - modules/tax/pit36l/pit36l_screen_rows.cpp: the control rows of each
    variant, which the screens' builder places over the pages.
The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qtax"
CPP = "modules/tax/pit36l/pit36l_screen_rows.cpp"
ROWS = 25

# Field kinds: the C++ enumerator of each.
KINDS = {"amount": "kRowAmount", "shown": "kRowShown", "yesno": "kRowYesNo", "text": "kRowText", "line": "kRowText",
         "date": "kRowDate", "purpose": "kRowPurpose", "kind": "kRowCorrectionKind", "year": "kRowYear",
         "revenue": "kRowRevenue", "marker": "kRowMarker"}
# Routines by name: the C++ enumerator.
RULES = {None: "kRuleNone", "recompute": "kRuleRecompute", "purpose": "kRulePurpose",
         "exemption": "kRuleExemption", "exemption2": "kRuleEstateExemption", "agriculture": "kRuleAgriculture",
         "month": "kRuleMonth", "losses": "kRuleLosses", "share": "kRuleShareOnePercent", "krs": "kRuleKrs",
         "abroad": "kRuleNotAboveO29", "qualified": "kRuleNotAboveO43", "recentyear": "kRuleRecentYear",
         "date": "kRuleReturnDate", "nip": "kRuleNip", "business": "kRuleBusiness",
         "monthold": "kRuleMonthOld"}


def head(variant, form="PIT-36L"):
    return [("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
            ("f", "5. Urząd skarbowy", "H01", "line"),
            ("f", "6. Cel złożenia", "A01", "purpose", "purpose"),
            ("f", "7. Rodzaj korekty", "A14", "kind"),
            ("T", "B. DANE IDENTYFIKACYJNE PODATNIKA"),
            ("f", "Nazwisko", "F01", "line"), ("f", "Imię", "E01", "line"),
            ("f", "Data urodzenia", "DA1", "date"), ("f", "NIP", "D01", "line")]


def income(agriculture_rule):
    return [("T", "D. DOCHÓD / STRATA Z DZIAŁALNOŚCI"),
            ("f", "Przychód", "O01", "revenue"), ("f", "Koszty uzyskania przychodu", "O02", "shown"),
            ("f", "Dochód", "O03", "shown"), ("f", "Strata", "O04", "shown"),
            ("f", "Zaliczki należne", "N01", "shown"),
            ("f", "Dochód z PIT/ZG", "O68", "shown"), ("f", "Podatek z PIT/ZG", "O69", "shown"),
            ("T", "Działy specjalne produkcji rolnej"),
            ("f", "Przychód", "O05", "amount", agriculture_rule), ("f", "Koszty", "O06", "amount", agriculture_rule),
            ("f", "Dochód", "O07", "shown"), ("f", "Strata", "O08", "shown"),
            ("f", "Zaliczki", "N02", "amount", "recompute")]


def months():
    return [("K",)]


def tail(variant, wz):
    out = [("T", "L. KWOTA DO ZAPŁATY / NADPŁATA"),
           ("f", "Suma wpłat podatnika", "A.N158", "shown"),
           ("f", "Podatek zryczałtowany art.29, 30, 30a", "O37", "amount", "recompute"),
           ("f", "Podatek art.30a ust.1 pkt 1-5", "O29", "amount", "recompute"),
           ("f", "Podatek zapłacony za granicą (art.30a ust.9)", "O30", "amount", "abroad"),
           ("f", "Różnica", "O38", "shown")]
    if variant in (16, 17):
        out.append(("f", "Podatek wykazany w PIT/IP", "N07", "amount", "recompute"))
    out += [("f", "Kwota do zapłaty", "O40", "shown"), ("f", "Nadpłata", "O41", "shown"),
            ("T", "M. DOCHÓD WYKAZANY art.45 ust.3c"), ("f", "Dochód", "O42", "amount"),
            ("P",),
            ("T", "N. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"),
            ("f", "Kwota", "O32", "amount", "share"), ("f", "Numer KRS", "F05", "text", "krs"),
            ("f", "Cel szczegółowy", "I04", "text"), ("f", "Zgoda na przekazanie danych", "A04", "yesno"),
            ("T", "O. INFORMACJE UZUPEŁNIAJĄCE"), ("f", "Informacje", "I02", "text"),
            ("T", "P. ZAŁĄCZNIKI"), ("f", "PIT/B", "K01", "shown"), ("f", "PIT/ZG", "K03", "shown"),
            ("f", "PIT/BR", "K04", "shown")]
    if variant >= 16:
        out.append(("f", "PIT/O", "K10", "shown"))
    if wz:
        out.append(("f", "PIT/WZ", "K06", "shown"))
    out += [("T", "R. RACHUNEK DO ZWROTU NADPŁATY"), ("f", "Posiadacz rachunku", "I10", "text"),
            ("f", "Numer rachunku", "H05", "text"), ("f", "Waluta", "B02", "text")]
    return out


def variant18():
    v = head(18) + [("T", "C. INFORMACJE DODATKOWE"),
                    ("f", "Korekta cen transferowych (art.23q)", "A08", "yesno"),
                    ("f", "Zwolnienie art.44 ust.7a z doliczeniem ust.7f", "A03", "yesno", "exemption"),
                    ("f", "Rok korzystania ze zwolnienia", "L02", "year"),
                    ("f", "Zwrot odliczenia (art.26ea)", "A05", "yesno"),
                    ("f", "Metoda ustalania daty przychodu", "A09", "yesno"),
                    ("f", "Wybór metody różnic kursowych", "A10", "yesno"),
                    ("f", "Rezygnacja z metody różnic kursowych", "A11", "yesno"),
                    ("f", "Księgi rachunkowe (art.24a ust.5)", "A02", "yesno"),
                    ("f", "Zaliczki kwartalne", "A12", "yesno"), ("f", "Zaliczki uproszczone", "A13", "yesno"),
                    ("P",)]
    v += income("agriculture") + [("P",),
          ("T", "E. ODLICZENIA OD DOCHODU"),
          ("f", "Dochód zwolniony art.21 ust.1 pkt 63b", "O25", "amount", "recompute"),
          ("f", "Straty z lat ubiegłych", "O09", "amount", "losses"),
          ("f", "Źródła strat", "I01", "text"),
          ("f", "Składki na ubezpieczenia społeczne", "O10", "amount", "recompute"),
          ("f", "Odliczenia z części B załącznika PIT/O", "O31", "shown"),
          ("f", "Dochód po odliczeniach", "O11", "shown"),
          ("f", "Koszty kwalifikowane (PIT/BR)", "O43", "shown"),
          ("f", "Kwota odliczenia kosztów kwalifikowanych", "O44", "shown"),
          ("f", "Koszty do odliczenia w latach następnych", "O45", "shown"),
          ("T", "F.1. ZWIĘKSZENIA I ZMNIEJSZENIA"),
          ("f", "Utrata prawa do ulg inwestycyjnych", "O12", "amount", "recompute"),
          ("f", "Zwiększenia podstawy opodatkowania", "O13", "amount", "recompute"),
          ("f", "Zmniejszenie straty z działalności", "O14", "amount", "recompute"),
          ("f", "Zmniejszenie straty z działów specjalnych", "O15", "amount", "recompute"),
          ("f", "Strata z działalności po zmniejszeniu", "O16", "shown"),
          ("f", "Strata z działów specjalnych po zmniejszeniu", "O17", "shown"),
          ("P",),
          ("T", "F.2. - F.5. STRATY I PODSTAWA (PIT/WZ)")]
    for n, label in [(49, "Zwiększenia straty z działalności"), (54, "Strata po zwiększeniach"),
                     (55, "Zmniejszenia straty"), (56, "Strata do rozliczenia"), (57, "Kwota zwiększająca"),
                     (58, "Zwiększenia straty rolnej"), (59, "Strata rolna po zwiększeniach"),
                     (60, "Zmniejszenia straty rolnej"), (61, "Strata rolna do rozliczenia"),
                     (62, "Kwota zwiększająca (rolna)"), (63, "Podstawa po F.1 - F.3"),
                     (64, "Zwiększenia podstawy"), (65, "Zmniejszenia podstawy"), (66, "Podstawa po zmianach"),
                     (67, "Strata po zmianach")]:
        v.append(("f", label, "O%d" % n, "shown"))
    v += [("f", "Zmniejszenia z lat ubiegłych", "O33", "amount", "recompute"),
          ("f", "Podstawa po odliczeniu", "O34", "shown"),
          ("P",),
          ("T", "G. OBLICZENIE PODATKU"),
          ("f", "Podstawa opodatkowania", "N03", "shown"), ("f", "Podatek (19%)", "O19", "shown"),
          ("f", "Doliczenie do podatku", "O20", "amount", "recompute"), ("f", "Tytuł doliczenia", "I11", "text"),
          ("f", "Podatek zapłacony za granicą", "O21", "amount", "recompute"), ("f", "Podatek", "O22", "shown"),
          ("T", "H. ODLICZENIA OD PODATKU I PODATEK NALEŻNY"),
          ("f", "Składka na ubezpieczenie zdrowotne", "O23", "amount", "recompute"),
          ("f", "Odliczenia z części C załącznika PIT/O", "O35", "shown"),
          ("f", "Podatek po odliczeniach", "O24", "shown"), ("f", "Podatek należny", "N04", "shown"),
          ("f", "Suma należnych zaliczek", "O26", "shown"), ("f", "Różnica: podatek - zaliczki", "O27", "shown"),
          ("f", "Różnica: zaliczki - podatek", "O28", "shown"),
          ("P",)]
    v += months() + [("P",)] + tail(18, True)
    return v


def variant17():
    v = variant18()
    at = [i for i, it in enumerate(v) if it[0] == "f" and it[2] == "A13"][0]
    v.insert(at + 1, ("f", "Rezygnacja z uproszczonych zaliczek (art.52r)", "A15", "yesno"))
    out = []
    for it in v:
        if it[0] == "f" and it[2] == "O33":
            it = ("f", "Składki społeczne zapłacone za granicą", "O33", "amount", "recompute")
        if it[0] == "f" and it[2] in ("O16", "O17"):
            it = (it[0], it[1], it[2], "amount", "recompute")
        if it[0] == "f" and it[2] == "O34":
            it = ("f", "Składka zdrowotna zapłacona za granicą", "O34", "amount", "recompute")
        if it[0] == "T" and it[1].startswith("F.2."):
            it = ("T", "F.3. ULGA NA ZŁE DŁUGI")
        if it[0] == "f" and it[2] == "O49":
            it = ("f", "Dochód do opodatkowania", "O49", "shown")
        if it[0] == "f" and it[2] == "O67":
            it = ("f", "Strata po uldze", "O67", "shown")
        if it[0] == "f" and it[2] in ("O50", "O51", "O52", "O53"):
            continue
        out.append(it)
    # O33 moves next to the social contributions, O34 next to the health
    # contribution.
    o33 = [it for it in out if it[0] == "f" and it[2] == "O33"][0]
    out.remove(o33)
    at = [i for i, it in enumerate(out) if it[0] == "f" and it[2] == "O10"][0]
    out.insert(at + 1, o33)
    o34 = [it for it in out if it[0] == "f" and it[2] == "O34"][0]
    out.remove(o34)
    at = [i for i, it in enumerate(out) if it[0] == "f" and it[2] == "O23"][0]
    out.insert(at + 1, o34)
    return out


def variant16():
    v = variant17()
    out, skip = [], False
    for it in v:
        if it[0] == "T" and it[1].startswith("F.3."):
            skip = True
            continue
        if skip and it[0] == "P":
            skip = False
        if skip:
            continue
        if it[0] == "f" and it[2] == "A15":
            continue
        out.append(it)
    return [it for it in out if not (it[0] == "f" and it[2] == "K06")]


def variant15():
    v = variant16()
    out = []
    for it in v:
        if it[0] == "f" and it[2] == "A08":
            continue
        if it[0] == "f" and it[2] == "DA1":
            out.append(("f", "Data wypełnienia zeznania", "DAT", "date", "date"))
        if it[0] == "f" and it[2] == "D01":
            it = ("f", "NIP", "D01", "line", "nip")
        if it[0] == "f" and it[2] == "L02":
            it = ("f", "Rok korzystania ze zwolnienia (podatnik)", "L02", "year", "recentyear")
            out.append(it)
            out.append(("f", "Doliczenie przedsiębiorstwa w spadku (art.44 ust.7f)", "A06", "yesno", "exemption2"))
            out.append(("f", "Rok zwolnienia zmarłego przedsiębiorcy", "L03", "year", "recentyear"))
            continue
        if it[0] == "f" and it[2] == "O31":
            out.append(("f", "Strata nieodliczona przez zmarłego przedsiębiorcę", "O46", "amount", "recompute"))
            out.append(("f", "Wpłaty na IKZE", "O36", "amount", "recompute"))
            out.append(("f", "Inne odliczenia od dochodu", "O47", "amount", "recompute"))
            continue
        if it[0] == "f" and it[2] == "O44":
            it = ("f", "Kwota odliczenia kosztów kwalifikowanych", "O44", "amount", "qualified")
        if it[0] == "f" and it[2] == "O35":
            out.append(("f", "Ulga z art.27g", "O35", "amount", "recompute"))
            out.append(("f", "Inne odliczenia od podatku", "O48", "amount", "recompute"))
            continue
        if it[0] == "f" and it[2] in ("K10", "N07"):
            continue
        out.append(it)
    out.append(("f", "Pełnomocnik", "H03", "text"))
    return out


VARIANTS = [
    ("V18", variant18, [940, 941, 942, 943, 944, 681, 682, 945]),
    ("V17", variant17, [676, 677, 678, 679, 680, 681, 682, 683]),
    ("V16", variant16, [663, 664, 665, 666, 667, 668, 669]),
    ("V15", variant15, [303, 304, 305, 306, 307, 308, 309]),
]


# ---- 2013 to 2017: one list of six pages per working year ----------------------------------------

# The box numbers of the attachment counts on the forms of each year.
OLD_COUNTS = {
    2013: [("K01", 100), ("K02", 101), ("K03", 102), ("K05", 103), ("K06", 104)],
    2014: [("K01", 99), ("K02", 100), ("K03", 101), ("K05", 102), ("K06", 103)],
    2015: [("K01", 99), ("K02", 100), ("K03", 101), ("K06", 102)],
    2016: [("K01", 102), ("K02", 103), ("K03", 104), ("K04", 105), ("K07", 106), ("K06", 107)],
    2017: [("K01", 100), ("K02", 101), ("K03", 102), ("K04", 103), ("K07", 104), ("K06", 105), ("K08", 106)],
}
# The counts the return computes from its attachment rows; the others are typed.
OLD_COMPUTED_COUNTS = {"K01": "Liczba załączników PIT/B", "K04": "Załącznik PIT/BR"}


def old_variant(year):
    head = [("T", "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"),
            ("f", "Data wypełnienia zeznania", "DAT", "date", "date"),
            ("f", "Urząd skarbowy", "H01", "line"),
            ("f", "Cel złożenia", "A01", "purpose", "purpose"),
            ("T", "B. DANE IDENTYFIKACYJNE PODATNIKA"),
            ("f", "Nazwisko", "F01", "line"), ("f", "Imię", "E01", "line"),
            ("f", "Data urodzenia", "DA1", "date"), ("f", "NIP", "D01", "line", "nip")]
    questions = [("T", "C. INFORMACJE DODATKOWE (T - tak, N - nie)"),
                 ("f", "Księgi rachunkowe (art.24a ust.5)", "A02", "yesno"),
                 ("f", "Zwolnienie art.44 ust.7a z doliczeniem ust.7f", "A03", "yesno", "exemption"),
                 ("f", "Rok korzystania ze zwolnienia", "L02", "year", "recentyear")]
    if year == 2017:
        questions.append(("f", "Zwrot niewykorzystanego odliczenia (art.26ea)", "A05", "yesno"))
    income = [("T", "D. DOCHÓD / STRATA Z DZIAŁALNOŚCI GOSPODARCZEJ"),
              ("f", "Przychód", "O01", "amount", "business"),
              ("f", "Koszty uzyskania przychodu", "O02", "amount", "business"),
              ("f", "Dochód", "O03", "shown"), ("f", "Strata", "O04", "shown"),
              ("f", "Zaliczki należne", "N01", "shown"),
              ("T", "Działy specjalne produkcji rolnej"),
              ("f", "Przychód", "O05", "amount", "agriculture"), ("f", "Koszty", "O06", "amount", "agriculture"),
              ("f", "Dochód", "O07", "shown"), ("f", "Strata", "O08", "shown"),
              ("f", "Zaliczki", "N02", "amount", "recompute")]
    deductions = [("T", "E. ODLICZENIA OD DOCHODU"),
                  ("f", "Straty z lat ubiegłych", "O09", "amount", "losses"),
                  ("f", "Źródła strat", "I01", "text"),
                  ("f", "Składki na ubezpieczenia społeczne", "O10", "amount", "recompute"),
                  ("f", "w tym składki zapłacone za granicą", "O33", "amount", "recompute"),
                  ("f", "Wpłaty na IKZE", "O36", "amount", "recompute"),
                  ("f", "Dochód po odliczeniach", "O11", "shown")]
    if year >= 2016:
        deductions += [("f", "Koszty kwalifikowane (PIT/BR)", "O43", "shown"),
                       ("f", "Kwota odliczenia kosztów kwalifikowanych", "O44", "shown"),
                       ("f", "Koszty do odliczenia w latach następnych", "O45", "shown")]
    changes = [("T", "F. ZWIĘKSZENIA I ZMNIEJSZENIA"),
               ("f", "Utrata prawa do ulg inwestycyjnych", "O12", "amount", "recompute"),
               ("f", "Zwiększenia podstawy opodatkowania", "O13", "amount", "recompute"),
               ("f", "Zmniejszenie straty z działalności", "O14", "amount", "recompute"),
               ("f", "Zmniejszenie straty z działów specjalnych", "O15", "amount", "recompute"),
               ("f", "Strata z działalności po zmniejszeniu", "O16", "amount", "recompute"),
               ("f", "Strata z działów specjalnych po zmniejszeniu", "O17", "amount", "recompute")]
    tax = [("T", "G. OBLICZENIE PODATKU"),
           ("f", "Podstawa obliczenia podatku", "O18", "shown"),
           ("f", "Podstawa opodatkowania po zaokrągleniu", "N03", "shown"),
           ("f", "Podatek (19%)", "O19", "shown"),
           ("f", "Doliczenie do podatku", "O20", "amount", "recompute"),
           ("f", "Podatek zapłacony za granicą", "O21", "amount", "recompute"),
           ("f", "Podatek", "O22", "shown"),
           ("T", "H. ODLICZENIA OD PODATKU I PODATEK NALEŻNY"),
           ("f", "Składka na ubezpieczenie zdrowotne", "O23", "amount", "recompute"),
           ("f", "w tym składka zapłacona za granicą", "O34", "amount", "recompute"),
           ("f", "Ulga z art.27g", "O35", "amount", "recompute"),
           ("f", "Podatek po odliczeniach", "O24", "shown"), ("f", "Podatek należny", "N04", "shown")]
    advances = [("T", "I. ZALICZKI"),
                ("f", "Suma należnych zaliczek", "O26", "shown"),
                ("f", "Różnica: podatek - zaliczki", "O27", "shown"),
                ("f", "Różnica: zaliczki - podatek", "O28", "shown"),
                ("f", "Suma wpłaconych zaliczek", "N05", "amount", "recompute")]
    if year == 2013:
        advances.append(("f", "Inne kwoty do zapłaty", "N06", "amount", "recompute"))
    payable = [("T", "J. KWOTA DO ZAPŁATY / NADPŁATA"),
               ("f", "Podatek zryczałtowany art.29, 30, 30a", "O37", "amount", "recompute"),
               ("f", "Podatek art.30a ust.1 pkt 1-5", "O29", "amount", "recompute"),
               ("f", "Podatek zapłacony za granicą (art.30a ust.9)", "O30", "amount", "abroad")]
    if year <= 2016:
        payable.append(("f", "Odliczenia od podatku art.30a", "O31", "amount", "recompute"))
    payable += [("f", "Różnica: podatek do zapłaty", "O38", "shown"),
                ("f", "Różnica: nadwyżka odliczeń", "O39", "shown"),
                ("f", "Kwota do zapłaty", "O40", "shown"), ("f", "Nadpłata", "O41", "shown")]
    rest = [("T", "L. DOCHÓD WYKAZANY art.45 ust.3c"), ("f", "Dochód", "O42", "amount"),
            ("T", "M. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO"),
            ("f", "Kwota", "O32", "amount", "share"), ("f", "Numer KRS", "F05", "line", "krs"),
            ("f", "Cel szczegółowy", "I04", "text"), ("f", "Zgoda na przekazanie danych", "A04", "yesno"),
            ("T", "N. INFORMACJE UZUPEŁNIAJĄCE"), ("f", "Informacje", "I02", "text"),
            ("T", "O. INFORMACJA O ZAŁĄCZNIKACH")]
    for field, box in OLD_COUNTS[year]:
        if field in OLD_COMPUTED_COUNTS:
            rest.append(("f", "%s (poz.%d)" % (OLD_COMPUTED_COUNTS[field], box), field, "shown"))
        else:
            rest.append(("f", "Załącznik - liczba lub 1 (poz.%d)" % box, field, "amount", "none"))
    rest.append(("f", "Pełnomocnik", "H02", "text"))
    if year >= 2016:
        pages = [head + questions, income + deductions, changes + tax, advances + payable, [("KOLD",)], rest]
    else:
        pages = [head, questions + income, deductions + changes, tax + advances, payable + [("KOLD",)], rest]
    out = []
    for i, page in enumerate(pages):
        if i:
            out.append(("P",))
        out += page
    return out


# Working year, name and the screen numbers of the six pages (the years
# 2013 to 2015 share pages that read alike).
OLD_VARIANTS = [
    ("V9", 2013, [179, 180, 181, 316, 317, 318]),
    ("V10", 2014, [179, 180, 181, 182, 183, 175]),
    ("V11", 2015, [179, 180, 181, 182, 183, 184]),
    ("V12", 2016, [190, 191, 192, 193, 194, 195]),
    ("V14", 2017, [201, 202, 203, 204, 205, 206]),
]
OLD_ROWS = 24


def layout(items, count, rows_per_page=ROWS):
    """Pages of lines and the control rows (page, row, col, field, kind, rule)."""
    # Line 1 of every page is its header.
    pages = [[""]]
    rows = []
    ROWS = rows_per_page

    def line(text):
        if len(pages[-1]) >= ROWS:
            pages.append([""])
        pages[-1].append(text)
        return len(pages) - 1, len(pages[-1])

    for it in items:
        if it[0] == "K":
            # Section K: the twelve months, the advance due and the advance
            # paid of each on one line.
            if len(pages[-1]) > 1:
                pages.append([""])
            line(" K. ZALICZKI")
            line("   Miesiąc                Zaliczka należna                 Zaliczka wpłacona")
            for m, roman in enumerate(["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]):
                page, row = line("   " + roman)
                rows.append((page, row, 30, "N%d" % (36 + m), "amount", "month"))
                rows.append((page, row, 66, "A.N%d" % (130 + m if m < 6 else 151 + m - 6), "amount", "month"))
            continue
        if it[0] == "KOLD":
            # Section K of 2013-2017: the two monthly amounts of sections M
            # and N of the later forms and the advance due of each month.
            line(" K. KWOTY MIESIĘCZNE")
            line("   Miesiąc".ljust(23) + "Ryczałt 44/1b".rjust(14) + "Odsetki 22e".rjust(20) + "Zaliczka".rjust(20))
            for m, roman in enumerate(["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]):
                page, row = line("   " + roman)
                rows.append((page, row, 26, "N%d" % (12 + m), "amount", None))
                rows.append((page, row, 46, "N%d" % (24 + m), "amount", None))
                rows.append((page, row, 66, "N%d" % (36 + m), "amount", "monthold"))
            continue
        if it[0] == "P":
            if len(pages[-1]) > 1:
                pages.append([""])
            continue
        if it[0] == "T":
            if len(pages[-1]) >= ROWS - 1:
                pages.append([""])
            line(" " + it[1])
            continue
        _, label, field, kind = it[:4]
        rule = it[4] if len(it) > 4 else None
        if rule == "none":
            rule = None
        if kind == "text":
            if len(pages[-1]) >= ROWS - 1:
                pages.append([""])
            line(" " + label + ":")
            page, row = line("")
            rows.append((page, row, 2, field, kind, rule))
            continue
        if kind == "line":
            # A short text on its label's line.
            assert len(label) < 22, label
            page, row = line(" " + label)
            rows.append((page, row, 24, field, kind, rule))
            continue
        col = 75 if kind == "yesno" else (52 if kind in ("purpose", "kind") else 66)
        if kind in ("date",):
            col = 64
        if kind == "year":
            # Four digits clear of the frame.
            col = 74
        assert len(label) < col - 2, label
        page, row = line(" " + label)
        rows.append((page, row, col, field, kind, rule))
    assert len(pages) <= count, (len(pages), count)
    while len(pages) < count:
        pages.append([""])
    return pages, rows


def emit(cpp, written, name, pages, rows, numbers, header, file_name, rows_per_page):
    """Writes a variant's pages (a page two variants share must read alike
    but for its header, or wholly when `header` names no variant) and
    appends its control rows."""
    for i, lines in enumerate(pages):
        text = lines + [""] * (rows_per_page - len(lines))
        text[0] = header.ljust(70) + ("%d/%d" % (i + 1, len(pages))).rjust(7)
        for t in text:
            assert len(t) <= 78, (name, t)
        body = "\n".join(t.rstrip() for t in text) + "\n"
        number = numbers[i]
        if number in written:
            assert written[number][1:] == text[1:], (name, number)
            continue
        written[number] = text
        with open(os.path.join(OUT, "%d-%s_page%d.txt" % (number, file_name, i + 1)), "w", encoding="utf-8") as f:
            f.write(body)
    cpp.append("const Pit36LScreenRow kScreenRows%s[] = {" % name)
    for page, row, col, field, kind, rule in rows:
        cpp.append('    {%d, %d, %d, "%s", %s, %s},' % (page, row, col, field, KINDS[kind], RULES[rule]))
    cpp.append("};")
    cpp.append("const int kScreenRowCount%s = static_cast<int>(sizeof kScreenRows%s / sizeof kScreenRows%s[0]);"
               % (name, name, name))
    cpp.append("")


def main():
    cpp = ['// The control rows of the PIT-36L entry screens of 2013 to 2021, written by',
           '// tools/formgen/pit36l_old_screens.py with the pages they stand on.',
           '#include "modules/tax/pit36l/pit36l_screen_rows.h"', '']
    written = {}
    for name, build, numbers in VARIANTS:
        pages, rows = layout(build(), len(numbers))
        emit(cpp, written, name, pages, rows, numbers, " PIT-36L (%s)" % name[1:], "pit36l_%s" % name.lower(), ROWS)
    for name, year, numbers in OLD_VARIANTS:
        pages, rows = layout(old_variant(year), len(numbers), OLD_ROWS)
        assert len(pages) == len(numbers), (name, len(pages))
        # Pages the years share carry the form's name only.
        emit(cpp, written, name, pages, rows, numbers, " PIT-36L", "pit36l_%d" % year, OLD_ROWS)
    with open(CPP, "w", encoding="utf-8") as f:
        f.write("\n".join(cpp))


if __name__ == "__main__":
    main()
