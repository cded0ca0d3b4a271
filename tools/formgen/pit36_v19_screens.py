#!/usr/bin/env python3
"""Writes the text pages of the PIT-36 entry screens of 2013 to 2016
(variants 19, 20, 22 and 23): pages 103 to 116 of 2013, 117 to 120 where
2014 differs, 121 to 127 where 2015 differs and 128 to 142 of 2016 (pages
1 to 8 of 2015 too).

Each page is 78 columns; line n (from 1) is the row n of the dialog, the
text's column c is the dialog's column c + 1, so the labels stand beside the
controls that modules/tax/pit36/screens_old/pit36_screen_v19.cpp places.
Line 1 ends with the page's counter.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pit36_v28_screens import INCOME_HEAD, MONTHS, draw_page  # noqa: E402

OUT = "resources/qtax"
PAIR = "podatnik         małżonek"


def heading():
    return [(1, 0, "Data wypełnienia:"), (2, 0, "Sposób opodatkowania:"),
            (4, 0, "wniosek art.6 ust.4: podatnik"), (4, 47, "małżonek"),
            (5, 0, "NIP/PESEL podatnika i małżonka"),
            (7, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (8, 0, "urząd skarbowy:"), (10, 0, "cel złożenia:"),
            (12, 0, "B.1 DANE PODATNIKA"), (13, 0, "Nazwisko"), (14, 0, "Imię"), (15, 0, "Data urodz."),
            (16, 0, "Kraj"), (17, 0, "Województwo"), (18, 0, "Powiat"), (19, 0, "Gmina"), (20, 0, "Ulica"),
            (20, 40, "nr domu"), (20, 63, "lokal"), (21, 0, "Miejscowość"), (22, 0, "Kod pocztowy"),
            (23, 0, "Poczta")]


def spouse_page(exemption_years=True):
    out = [(1, 0, "B.2 DANE MAŁŻONKA"), (3, 0, "Nazwisko"), (4, 0, "Imię"), (5, 0, "Data urodz."), (6, 0, "Kraj"),
           (7, 0, "Województwo"), (8, 0, "Powiat"), (9, 0, "Gmina"), (10, 0, "Ulica"), (10, 40, "nr domu"),
           (10, 63, "lokal"), (11, 0, "Miejscowość"), (12, 0, "Kod pocztowy"), (13, 0, "Poczta"),
           (15, 0, "C. INFORMACJE DODATKOWE"), (16, 0, "podat. małż."),
           (17, 15, "dokumentacja cen transferowych (art.25a)"),
           (18, 15, "wpłaty na IKZE / inne informacje"),
           (19, 15, "zwolnienie dochodu z art.44 ust.7a"),
           (20, 15, "zwolnienie z art.21 ust.1 pkt 63a w latach ubiegłych")]
    if exemption_years:
        out += [(23, 0, "rok, w którym podatnik korzystał ze zwolnienia"),
                (24, 0, "rok, w którym małżonek korzystał ze zwolnienia")]
    return out


def income(title, rows, first_line, sale=False, spouse=False):
    out = [(1, 0, title), (first_line - 2, 0, INCOME_HEAD)]
    for line, text in rows:
        out.append((line - 1, 0, text))
    return out


def taxpayer_pages(sale):
    p3 = income("D.1 DOCHODY PODATNIKA  1-3", [(9, "1. Należności ze stosunku pracy, emerytury z zagranicy"),
                                               (13, "   50% przychody i koszty (art.22 ust.9)"),
                                               (17, "2. Emerytury i renty krajowe"),
                                               (21, "3. Pozarolnicza działalność gospodarcza")], 9)
    p3 += [(23, 0, "   dochód zwolniony art.44 ust.7a"), (23, 53, "zapł."), (23, 15, "")]
    p4 = income("D.1 DOCHODY PODATNIKA  4-7", [(7, "4. Działy specjalne produkcji rolnej"),
                                               (11, "5. Działalność wykonywana osobiście"),
                                               (15, "6. Najem, podnajem, dzierżawa"),
                                               (19, "7. Prawa autorskie i inne prawa"),
                                               (23, "   50% przychody i koszty")], 7)
    rows = [(7, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d)"), (11, "9. Inne źródła"),
            (15, "RAZEM")] if sale else [(7, "8. Inne źródła"), (11, "RAZEM")]
    p5 = income("D.1 DOCHODY PODATNIKA  inne źródła", rows, 7)
    return p3, p4, p5


def spouse_pages(sale):
    p6 = income("D.2 DOCHODY MAŁŻONKA  1-3", [(8, "1. Należności ze stosunku pracy, emerytury z zagranicy"),
                                              (12, "   50% przychody i koszty (art.22 ust.9)"),
                                              (16, "2. Emerytury i renty krajowe"),
                                              (20, "3. Pozarolnicza działalność gospodarcza")], 8)
    p6 += [(22, 0, "   dochód zwolniony art.44 ust.7a")]
    p7 = income("D.2 DOCHODY MAŁŻONKA  4-7", [(7, "4. Działy specjalne produkcji rolnej"),
                                              (11, "5. Działalność wykonywana osobiście"),
                                              (15, "6. Najem, podnajem, dzierżawa"),
                                              (19, "7. Prawa autorskie i inne prawa"),
                                              (23, "   50% przychody i koszty")], 7)
    rows = [(8, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d)"), (12, "9. Inne źródła"),
            (16, "RAZEM")] if sale else [(8, "8. Inne źródła"), (12, "RAZEM")]
    p8 = income("D.2 DOCHODY MAŁŻONKA  inne źródła", rows, 8)
    return p6, p7, p8


def deductions(research):
    out = [(1, 0, "D.3 DOCHODY MAŁOLETNICH DZIECI (PIT/M)  E.  F."), (2, 49, PAIR),
           (4, 0, "dochód małoletnich dzieci"), (5, 0, "zaliczka małoletnich dzieci"),
           (7, 0, "E. ODLICZENIA OD DOCHODU"), (8, 0, "dochody zwolnione art.21 ust.1 pkt 63a"),
           (9, 0, "straty z lat ubiegłych"), (10, 0, "źródła, z których poniesiono stratę:"),
           (12, 0, "składki na ubezpieczenia społeczne"), (13, 0, "  w tym zagraniczne"),
           (14, 0, "dochód po odliczeniach"), (16, 0, "F. ODLICZENIA OD DOCHODU"),
           (17, 0, "odliczenia z PIT/O część B")]
    if research:
        out += [(18, 0, "kwalifikowane koszty B+R (PIT/BR)"), (19, 0, "odliczenie B+R w roku"),
                (20, 0, "koszty B+R na lata następne"), (21, 0, "ulga odsetkowa (PIT/D część B.1)"),
                (22, 0, "dodatkowa obniżka")]
    else:
        out += [(18, 0, "ulga odsetkowa (PIT/D część B.1)"), (19, 0, "dodatkowa obniżka"),
                (20, 0, "wydatki mieszkaniowe (PIT/D część B.3)"), (21, 0, "  odliczane w roku"),
                (22, 0, "  do odliczenia w latach następnych"),
                (23, 0, "dochód zwolniony (specjalne strefy ekonomiczne)")]
    return out


def tax_page(research):
    out = [(1, 0, "G. KWOTY ZWIĘKSZAJĄCE PODSTAWĘ  H. OBLICZENIE PODATKU"), (2, 49, PAIR)]
    top = 4
    if research:
        out = [(1, 0, "F. c.d.  G.  H. OBLICZENIE PODATKU"), (2, 49, PAIR),
               (3, 0, "wydatki mieszkaniowe (PIT/D część B.3)"), (4, 0, "  odliczane w roku"),
               (5, 0, "  do odliczenia w latach następnych"),
               (6, 0, "dochód zwolniony (specjalne strefy ekonomiczne)"),
               (8, 0, "G. KWOTY ZWIĘKSZAJĄCE PODSTAWĘ / ZMNIEJSZAJĄCE STRATĘ")]
        top = 9
    labels = ["utrata prawa do ulg inwestycyjnych", "kwoty zwiększające podstawę", "zmniejszenie straty",
              "strata po zmniejszeniu", "zmniejszenie straty (2)", "strata po zmniejszeniu (2)"]
    out += [(top + i, 0, t) for i, t in enumerate(labels)]
    d = 5 if research else 0
    out += [(12 + d, 0, "dochód do opodatkowania")]
    rows = [(19, 14), (20, 15), (21, 16), (22, 17), (23, 18), (24, 19)] if research else \
        [(14, 14), (15, 15), (16, 16), (17, 17), (18, 18), (19, 19)]
    texts = ["dochody zagraniczne (art.27 ust.8)", "podstawa obliczenia podatku", "podatek wg skali",
             "doliczenia do podatku", "podatek zapłacony za granicą (art.27 ust.9)", "podatek"]
    out += [(line, 0, t) for (line, _), t in zip(rows, texts)]
    if not research:
        out += [(21, 0, "I. ODLICZENIA OD PODATKU"), (22, 0, "składka na ubezpieczenie zdrowotne"),
                (23, 0, "  w tym zagraniczna"), (24, 0, "odliczenia z PIT/O część C")]
    return out


def liability_page(kind):
    """kind: 2013, 2014, 'refund' (2015) or 'refund16' (2016)."""
    out = [(1, 0, "I. c.d.  J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")]
    top = 2
    if kind == "refund16":
        out = [(1, 0, "I. ODLICZENIA OD PODATKU  J. ZOBOWIĄZANIE  K."), (2, 49, PAIR),
               (3, 0, "składka na ubezpieczenie zdrowotne"), (4, 0, "  w tym zagraniczna"),
               (5, 0, "odliczenia z PIT/O część C")]
        top = 6
    out += [(top, 0, "ulgi mieszkaniowe (PIT/D część C.2)"), (top + 1, 0, "  odliczane w roku"),
            (top + 2, 0, "  do odliczenia w latach następnych"), (top + 5, 0, "podatek po odliczeniach"),
            (top + 6, 0, "podatek należny"), (top + 7, 0, "suma należnych zaliczek"),
            (top + 8, 0, "różnica do zapłaty"), (top + 9, 0, "nadpłata zaliczek")]
    if kind in ("refund", "refund16"):
        r = 19 if kind == "refund16" else 16
        out += [(r - 2, 0, "K. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI"), (r - 1, 49, PAIR),
                (r, 0, "składki (ulga na dzieci)"), (r + 3, 0, "różnica ulgi na dzieci"),
                (23 if kind == "refund16" else 21, 0, "kwota przysługującego zwrotu")]
        return out
    out += [(13, 0, "K. KWOTA DO ZAPŁATY / NADPŁATA"), (14, 0, "zaliczki zapłacone i pobrane"), (14, 49, "")]
    row = 15
    if kind == 2013:
        out += [(row, 0, "podatek od zbycia nieruchomości")]
        row += 1
    out += settlement(row, False)
    return out


def settlement(row, spaced):
    capped = row + (3 if spaced else 2)
    diff = row + 7 if spaced else capped + 2
    out = [(row, 0, "podatek zryczałtowany art.29, 30, 30a"), (row + 1, 0, "podatek art.30a ust.1 pkt 1-5"),
           (capped, 0, "podatek zapłacony za granicą (ust.9)"), (capped + 1, 0, "podatek zapłacony (ust.10)"),
           (diff, 0, "różnica podatku zryczałtowanego"), (diff + (3 if spaced else 1), 0, "nadwyżka podatku zapłaconego")]
    if spaced:
        out += [(row + 12, 0, "do zapłaty"), (row + 13, 0, "do zapłaty po zwrocie"), (row + 14, 0, "nadpłata"),
                (row + 15, 0, "kwota do zwrotu")]
    else:
        out += [(diff + 2, 0, "do zapłaty"), (diff + 3, 0, "nadpłata")]
    return out


def settlement_page():
    return [(1, 0, "L. KWOTA DO ZAPŁATY / NADPŁATA"), (3, 0, "zaliczki zapłacone i pobrane"), (5, 49, PAIR)] + \
        settlement(6, True)


def month_grid(title, first_line, heads):
    return [(1, 0, title), (first_line - 2, 9, heads), (first_line - 1, 0, "miesiąc")] + \
        [(first_line + m, 0, name) for m, name in enumerate(MONTHS)]


def lump_sum_page(letters):
    return month_grid("%s ZRYCZAŁTOWANY PODATEK art.30c  ODSETKI art.22e" % letters, 8,
                      "podatek podatn.   podatek małż.        odsetki podat.   odsetki małż.")


def advances_page(letters, work_amount):
    out = month_grid("%s NALEŻNE ZALICZKI art.44 ust.1 i ust.1a i 7" % letters, 6,
                     "ust.1 podat.      ust.1 małż.          ust.1a podat.    ust.1a małż.")
    out += [(20, 0, "dochody z art.45 ust.3c" if not work_amount else "O. dochody z art.45 ust.3c (kwota)"),
            (22, 0, "WNIOSEK O PRZEKAZANIE 1% PODATKU"), (23, 0, "kwota 1%"), (24, 0, "numer KRS")]
    return out


def supplementary(year):
    if year == 2016:
        names = [(9, 12, "PIT/B"), (9, 32, "PIT/D"), (9, 52, "PIT-2K"), (9, 72, "PIT/M"), (10, 12, "PIT/O"),
                 (10, 32, "PIT/ZG"), (10, 52, "PIT/BR"), (10, 72, "PIT/DS"), (11, 12, "PIT/Z"), (11, 32, "SSE-R"),
                 (12, 72, "PIT/TP"), (13, 72, "cert.rez.")]
    elif year == 2014:
        names = [(9, 14, "PIT/UZ"), (9, 39, "PIT/B"), (9, 66, "PIT/D"), (10, 14, "PIT-2K"), (10, 39, "PIT/M"),
                 (10, 66, "PIT/O"), (11, 14, "PIT/ZG"), (11, 39, "PIT/Z"), (11, 66, "SSE-R"),
                 (12, 69, "spraw.finans."), (13, 69, "PIT/TP"), (14, 69, "cert.rez.")]
    else:
        c = 68 if year == 2015 else 69
        names = [(9, 12, "PIT/B"), (9, 39, "PIT/D"), (9, c, "PIT-2K"), (10, 12, "PIT/M"), (10, 39, "PIT/O"),
                 (10, c, "PIT/ZG"), (11, 12, "PIT/Z"), (11, 39, "SSE-R")]
        names += [(12, 69, "PIT/TP"), (13, 69, "cert.rez.")] if year == 2015 else \
            [(12, 69, "spraw.finans."), (13, 69, "PIT/TP"), (14, 69, "cert.rez.")]
    title = "S. INFORMACJE UZUPEŁNIAJĄCE" if year >= 2015 else "R. INFORMACJE UZUPEŁNIAJĄCE"
    out = [(1, 0, title), (2, 0, "cel szczegółowy 1%:"), (4, 0, "zgoda na przekazanie danych"),
           (5, 0, "telefon, faks, e-mail:"), (8, 0, "INFORMACJE O ZAŁĄCZNIKACH (liczba)")]
    out += [(line, col - 2 - len(text), text) for line, col, text in names]
    d = 0 if year >= 2015 else 1
    out += [(14 + d, 20, "PIT/D dołącza do swojego zeznania"), (15 + d, 20, "rodzaj formularza z PIT/D"),
            (17 + d, 0, "małżonek z PIT/D: NIP/PESEL, imię, nazwisko, urząd"), (21 + d, 0, "pełnomocnik:")]
    return out


def pages():
    """{resource: (labels, page number, page count)}"""
    p = {}
    old = taxpayer_pages(False) + spouse_pages(False)
    new = taxpayer_pages(True) + spouse_pages(True)
    p[103] = (heading(), 1, 14)
    p[104] = (spouse_page(), 2, 14)
    for i, labels in enumerate(old):
        p[105 + i] = (labels, 3 + i, 14)
    p[111] = (deductions(False), 9, 14)
    p[112] = (tax_page(False), 10, 14)
    p[113] = (liability_page(2013), 11, 14)
    p[114] = (lump_sum_page("L. i M."), 12, 14)
    p[115] = (advances_page("N.", True), 13, 14)
    p[116] = (supplementary(2013), 14, 14)
    p[117] = (liability_page(2014), 11, 14)
    p[118] = (lump_sum_page("L. i M."), 12, 14)
    p[119] = (advances_page("N.", True), 13, 14)
    p[120] = (supplementary(2014), 14, 14)
    p[121] = (deductions(False), 9, 15)
    p[122] = (tax_page(False), 10, 15)
    p[123] = (liability_page("refund"), 11, 15)
    p[124] = (settlement_page(), 12, 15)
    p[125] = (lump_sum_page("M. i N."), 13, 15)
    p[126] = (advances_page("O.", False), 14, 15)
    p[127] = (supplementary(2015), 15, 15)
    p[128] = (heading(), 1, 15)
    p[129] = (spouse_page(), 2, 15)
    for i, labels in enumerate(new):
        p[130 + i] = (labels, 3 + i, 15)
    p[136] = (deductions(True), 9, 15)
    p[137] = (tax_page(True), 10, 15)
    p[138] = (liability_page("refund16"), 11, 15)
    p[139] = (settlement_page(), 12, 15)
    p[140] = (lump_sum_page("M. i N."), 13, 15)
    p[141] = (advances_page("O.", False), 14, 15)
    p[142] = (supplementary(2016), 15, 15)
    return p


NAMES = {103: "2013_identification", 104: "2013_spouse_c", 105: "2013_d1_rows_1_3", 106: "2013_d1_rows_4_7",
         107: "2013_d1_other", 108: "2013_d2_rows_1_3", 109: "2013_d2_rows_4_7", 110: "2013_d2_other",
         111: "2013_d3_e_f", 112: "2013_g_h", 113: "2013_i_j_k", 114: "2013_l_m", 115: "2013_n_o_p",
         116: "2013_r", 117: "2014_i_j_k", 118: "2014_l_m", 119: "2014_n_o_p", 120: "2014_r",
         121: "2015_d3_e_f", 122: "2015_g_h", 123: "2015_i_j_k", 124: "2015_l", 125: "2015_m_n",
         126: "2015_o_p_r", 127: "2015_s", 128: "2015_2016_identification", 129: "2015_2016_spouse_c",
         130: "2015_2016_d1_rows_1_3", 131: "2015_2016_d1_rows_4_7", 132: "2015_2016_d1_other",
         133: "2015_2016_d2_rows_1_3", 134: "2015_2016_d2_rows_4_7", 135: "2015_2016_d2_other",
         136: "2016_d3_e_f", 137: "2016_f_g_h", 138: "2016_i_j_k", 139: "2016_l", 140: "2016_m_n",
         141: "2016_o_p_r", 142: "2016_s"}


def main():
    for number, (labels, n, count) in pages().items():
        name = os.path.join(OUT, "%d-pit36_%s.txt" % (number, NAMES[number]))
        with open(name, "w", encoding="utf-8", newline="") as f:
            f.write(draw_page([x for x in labels if x[2]], "%d/%d" % (n, count)))


if __name__ == "__main__":
    main()
