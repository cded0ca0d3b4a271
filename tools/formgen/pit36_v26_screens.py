#!/usr/bin/env python3
"""Writes the text pages of the PIT-36 entry screens of 2017 and 2018 (the
first eleven pages 158 to 168, of 2017 145 and 147 to 153 where they differ;
the last pages 154 to 157 and 169 to 174) and of the PIT-36S screen of 2018
(323 to 329).

Each page is 78 columns; line n (from 1) is the row n of the dialog, the
text's column c is the dialog's column c + 1, so the labels stand beside the
controls that modules/tax/pit36/screens_old/pit36_screen_v26.cpp and
pit36_pages_k_s.cpp place.
Line 1 ends with the page's counter.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pit36_v28_screens import INCOME_HEAD, MONTHS, PAIR_HEAD, W, draw_page  # noqa: E402

OUT = "resources/qtax"


def shift(labels, by=1, first=2):
    """The labels from line `first` on moved down `by` lines."""
    return [(line + by if line >= first else line, col, text) for line, col, text in labels]


def months(first_line, col=0):
    return [(first_line + m, col, name) for m, name in enumerate(MONTHS)]


def grid(title):
    return [(1, 0, title), (4, 11, "zal.należna        podatek 30g       podatek 30g       zal.zapłac."),
            (5, 11, "art.44 ust.1       należny           zapłacony"), (6, 0, "miesiąc")] + \
        months(7) + [(20, 0, "RAZEM")]


def settlement_2018():
    return [(1, 0, "L. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI"), (3, 50, "podatnik         małżonek"),
            (5, 0, "składki (ulga na dzieci)"), (7, 0, "różnica ulgi na dzieci"),
            (8, 0, "kwota przysługującego zwrotu"),
            (10, 0, "M. KWOTA DO ZAPŁATY / NADPŁATA"), (11, 0, "suma zaliczek zapłaconych"),
            (12, 0, "różnica podatku z art.30g"), (13, 0, "zryczałtowany podatek (art.29,30,30a)"),
            (14, 0, "podatek z art.30a ust.1 pkt 1-5"), (15, 0, "podatek zapłacony za granicą"),
            (17, 0, "różnica"), (19, 0, "do zapłaty"), (20, 0, "do zapłaty po zwrocie ulgi"),
            (22, 0, "nadpłata"), (24, 0, "kwota do zwrotu")]


def lump_sum(first_line, title, heads):
    out = [(1, 0, title), (first_line - 2, 9, heads), (first_line - 1, 0, "miesiąc")]
    return out + months(first_line)


def attachments_2018():
    names = [(9, 14, "PIT/B"), (9, 29, "PIT/BR"), (9, 45, "PIT/DS"), (9, 61, "PIT/Z"), (9, 77, "SSE-R"),
             (10, 14, "PIT/D"), (10, 29, "PIT-2K"), (10, 45, "PIT/M"), (10, 61, "PIT/O"), (10, 77, "PIT/ZG"),
             (11, 14, "PIT/MIT"), (11, 77, "cert.rez.")]
    out = [(1, 0, "S. INFORMACJE UZUPEŁNIAJĄCE"), (2, 0, "cel szczegółowy 1%:"), (4, 0, "zgoda na przekazanie danych"),
           (5, 0, "telefon, faks, e-mail:"), (8, 0, "T. INFORMACJE O ZAŁĄCZNIKACH (liczba)")]
    out += [(line, col - 2 - len(text), text) for line, col, text in names]
    out += [(12, 40, "sprawozdanie cen transferowych"), (13, 20, "PIT/D dołącza do swojego zeznania"),
            (14, 20, "rodzaj formularza z PIT/D"), (15, 0, "małżonek z PIT/D: NIP/PESEL, imię, nazwisko, urząd"),
            (19, 0, "U. KARTA DUŻEJ RODZINY (KDR)"), (20, 30, "podatnik"), (20, 60, "małżonek"),
            (22, 0, "pełnomocnik:")]
    return out


def attachments_older():
    names = [(9, 12, "PIT/B"), (9, 32, "PIT/D"), (9, 52, "PIT-2K"), (9, 72, "PIT/M"), (10, 12, "PIT/O"),
             (10, 32, "PIT/ZG"), (10, 52, "PIT/BR"), (10, 72, "PIT/DS"), (11, 12, "PIT/Z"), (11, 32, "SSE-R")]
    out = [(1, 0, "S. INFORMACJE UZUPEŁNIAJĄCE"), (2, 0, "cel szczegółowy 1%:"), (4, 0, "zgoda na przekazanie danych"),
           (5, 0, "telefon, faks, e-mail:"), (8, 0, "T. INFORMACJE O ZAŁĄCZNIKACH (liczba)")]
    out += [(line, col - 2 - len(text), text) for line, col, text in names]
    out += [(12, 40, "sprawozdanie cen transferowych"), (13, 62, "PIT/TP"), (14, 59, "cert.rez."),
            (15, 20, "PIT/D dołącza do swojego zeznania"), (16, 20, "rodzaj formularza z PIT/D"),
            (18, 0, "małżonek z PIT/D: NIP/PESEL, imię, nazwisko, urząd"), (22, 0, "pełnomocnik:")]
    return out


def pit36s_pages():
    p = {}
    p[323] = [(0, 0, "Data wypełnienia:"), (2, 0, "Sposób opodatkowania:"),
              (4, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (5, 0, "urząd skarbowy:"), (8, 0, "cel złożenia:"),
              (10, 0, "B.1 DANE PODATNIKA"), (11, 0, "NIP/PESEL"), (12, 0, "Nazwisko"), (13, 0, "Imię"),
              (14, 0, "Data urodz."), (16, 0, "C. INFORMACJE DODATKOWE"),
              (17, 0, "obowiązek dokumentacji cen transferowych (art.25a)"),
              (19, 0, "doliczenia przedsiębiorstwa w spadku (art.44 ust.7f)"),
              (20, 0, "rok, w którym zmarły korzystał ze zwolnienia")]
    p[324] = [(1, 0, "D. DOCHODY/STRATY ZE ŹRÓDEŁ PRZYCHODÓW"),
              (7, 0, "     przychód       koszty         dochód         strata         zaliczka"),
              (8, 0, "3.Pozarolnicza działalność gospodarcza"), (12, 0, "11.RAZEM"),
              (14, 0, "E. ODLICZENIE DOCHODU ZWOLNIONEGO, STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE"),
              (16, 0, "dochody zwolnione art.21 ust.1 pkt 63a"), (17, 0, "dochody zwolnione art.21 ust.1 pkt 63b"),
              (18, 0, "źródła strat:"), (20, 0, "straty z lat ubiegłych"),
              (21, 0, "strata nieodliczona przez zmarłego przedsiębiorcę"), (22, 0, "dochód po odliczeniach")]
    p[325] = [(1, 0, "F. ODLICZENIA OD DOCHODU /ZWOLNIENIE"), (3, 0, "odliczenia z PIT/O część B"),
              (4, 0, "kwalifikowane koszty B+R (PIT/BR)"), (5, 0, "odliczenie B+R w roku"),
              (6, 0, "koszty B+R na lata następne"), (7, 0, "dodatkowe odliczenie"),
              (8, 0, "dochód po odliczeniach"), (9, 0, "dochód zwolniony (strefa ekonomiczna)"),
              (11, 0, "G. KWOTY ZWIĘKSZAJĄCE PODSTAWĘ OPODATKOWANIA / ZMNIEJSZAJĄCE STRATĘ"),
              (12, 0, "utrata ulg inwestycyjnych"), (13, 0, "dochód z art.44 ust.7f"),
              (14, 0, "dochód z kapitałów zagranicznych"), (15, 0, "inne kwoty doliczane"),
              (17, 0, "H. OBLICZENIE PODATKU"), (18, 0, "dochód do opodatkowania"),
              (20, 0, "dochody z zagranicy (art.27 ust.8)"), (21, 0, "podstawa obliczenia podatku")]
    p[326] = [(1, 0, "H. OBLICZENIE PODATKU c.d."), (2, 0, "podatek wg skali"), (3, 0, "doliczenia do podatku"),
              (4, 0, "podatek zapłacony za granicą"), (5, 0, "podatek"),
              (8, 0, "I. ODLICZENIA OD PODATKU"), (9, 0, "odliczenia z PIT/O część C"),
              (10, 0, "podatek po odliczeniach"), (13, 0, "J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO"),
              (14, 0, "podatek należny"), (15, 0, "suma zaliczek należnych"), (16, 0, "do zapłaty ponad zaliczki"),
              (17, 0, "nadwyżka zaliczek")]
    p[327] = [(1, 0, "M. KWOTA DO ZAPŁATY / NADPŁATA"), (3, 0, "suma zaliczek zapłaconych"),
              (4, 0, "różnica podatku z art.30g"), (5, 0, "zryczałtowany podatek (art.29,30,30a)"),
              (6, 0, "podatek z art.30a ust.1 pkt 1-5"), (7, 0, "podatek zapłacony za granicą"),
              (8, 0, "różnica"), (10, 0, "do zapłaty"), (11, 0, "do zapłaty po zwrocie"),
              (13, 0, "nadpłata"), (15, 0, "kwota do zwrotu")]
    p[328] = lump_sum(8, "N. ZRYCZAŁTOWANY PODATEK  O. ODSETKI  P. NALEŻNE ZALICZKI",
                      "   podatek art.44 ust.1b   odsetki art.22e       zaliczki art.44 ust.1a")
    p[329] = [(1, 0, "Q. DOCHODY ART.45 UST.3C  R. 1%  S.  T."), (2, 0, "Q. dochody art.45 ust.3c"),
              (4, 0, "R. WNIOSEK O PRZEKAZANIE 1% PODATKU"), (5, 0, "kwota 1%"), (6, 0, "numer KRS"),
              (9, 0, "S. INFORMACJE UZUPEŁNIAJĄCE"), (10, 0, "cel szczegółowy 1%:"),
              (11, 0, "zgoda na przekazanie danych"), (13, 0, "telefon, faks, e-mail:"),
              (15, 0, "T. INFORMACJE O ZAŁĄCZNIKACH (liczba)")]
    names = [(17, 11, "PIT/B"), (17, 32, "PIT/BR"), (17, 54, "PIT/Z"), (17, 74, "SSE-R"), (18, 11, "PIT/O"),
             (18, 32, "PIT/ZG"), (18, 54, "PIT/MIT"), (19, 32, "cert.rez.")]
    p[329] += [(line, col - 2 - len(text), text) for line, col, text in names]
    p[329] += [(20, 40, "sprawozdanie cen transferowych"),
               (22, 0, "zarządca sukcesyjny lub inna uprawniona osoba:")]
    # The labels on the controls' lines.
    for n in (323, 325, 326, 327):
        p[n] = shift(p[n])
    p[323] = [(2 if line == 0 else line, col, text) for line, col, text in p[323]]
    p[324] = shift(p[324], 1, 14)
    p[329] = [(line + 1 if line in (2, 4, 5, 6, 11) else line, col, text) for line, col, text in p[329]]
    return p




def person_block(top, post_office):
    return [(top, 0, "Nazwisko"), (top, 39, "Imię"), (top + 1, 0, "Data urodz."), (top + 2, 0, "Kraj"),
            (top + 3, 0, "Województwo"), (top + 3, 39, "Powiat"), (top + 4, 0, "Gmina"),
            (top + 5, 0, "Ulica"), (top + 5, 39, "Nr domu"), (top + 5, 63, "lok."),
            (top + 6, 0, "Kod poczt."), (top + 6, 39, "Miejscowość"), (top + 7, 0, post_office)]


def income_rows(title, person, v26):
    """The three pages of one person's income rows."""
    a = [(1, 0, "%s %s" % (title, person)), (2, 0, INCOME_HEAD),
         (3, 0, "1. Należności ze stosunku pracy, emerytury z zagranicy"), (5, 36, "50% przychody i koszty"),
         (7, 0, "2. Emerytury i renty krajowe")]
    b = [(1, 0, "%s %s c.d." % (title, person)), (2, 0, INCOME_HEAD), (3, 0, "3. Działalność gospodarcza"),
         (5, 17, "dochód zwolniony:"), (8, 0, "4. Działy specjalne produkcji rolnej"),
         (12, 0, "5. Działalność wykonywana osobiście"), (16, 0, "6. Najem, podnajem, dzierżawa")]
    c = [(1, 0, "%s %s c.d." % (title, person)), (2, 0, INCOME_HEAD),
         (3, 0, "7. Prawa autorskie i inne prawa"), (5, 36, "50% przychody i koszty"),
         (8, 0, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d)")]
    line = 12
    if v26:
        c.append((line, 0, "9. Działalność nierejestrowana"))
        line += 4
        c.append((line, 0, "10. Inne źródła"))
    else:
        c.append((line, 0, "9. Inne źródła"))
    c.append((line + 4, 0, "RAZEM"))
    return a, b, c


def first_pages(v26):
    title = "D."
    p1 = [(1, 0, "Data wypełnienia:"), (3, 0, "Sposób opodatkowania:"),
          (5, 0, "NIP/PESEL podatnika:"), (5, 39, "małżonka:"),
          (6, 0, "art.29 ust.4 podatnik:"), (6, 39, "małżonek:"),
          (9, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (10, 0, "US:"), (11, 0, "Cel:"),
          (13, 0, "B.1 DANE PODATNIKA")] + person_block(14, "Poczta")
    p2 = [(1, 0, "B.2 DANE MAŁŻONKA")] + person_block(2, "Poczta") + \
        [(10, 0, "C. INFORMACJE DODATKOWE"), (11, 0, "pod. mał."),
         (12, 10, "przychody wyłącznie z emerytury/renty z zagranicy"),
         (13, 10, "dokumentacja cen transferowych (art.25a)"),
         (14, 10, "zwolnienie z art.44 ust.7a"),
         (15, 10, "zwolnienie w latach poprzednich, doliczenie (art.44 ust.7f)"),
         (16, 10, "zwrot niewykorzystanej ulgi (art.26ea)"),
         (18, 0, "rok zwoln. pod."), (18, 39, "małżonek")]
    t = income_rows(title, "PODATNIKA", v26)
    s = income_rows(title, "MAŁŻONKA", v26)
    p9 = [(1, 0, "D.3 DOCHODY DZIECI  E. ODLICZENIA OD DOCHODU"), PAIR_HEAD,
          (3, 0, "dochody dzieci (PIT/M)"), (4, 0, "zaliczka od dochodów dzieci"),
          (6, 0, "dochody zwolnione (art.21 ust.1 pkt 63a)")]
    line = 7
    if v26:
        p9.append((line, 0, "dochody zwolnione (art.21 ust.1 pkt 63b)"))
        line += 1
    p9 += [(line, 0, "straty z lat ubiegłych"), (line + 1, 0, "źródła strat:"),
           (line + 3, 0, "składki społeczne"), (line + 4, 0, "składki społeczne z zagranicy"),
           (line + 5, 0, "dochód po odliczeniach"), (line + 6, 0, "odliczenia z PIT/O część B"),
           (line + 7, 0, "kwalifikowane koszty B+R (PIT/BR)"), (line + 8, 0, "odliczenie B+R"),
           (line + 9, 0, "koszty B+R na lata następne"), (line + 10, 0, "odsetki (PIT/D)"),
           (line + 11, 0, "dodatkowe odliczenia")]
    p10 = [(1, 0, "F. ODLICZENIA c.d.  G. KWOTY DOLICZANE  H. PODATEK"), PAIR_HEAD]
    if v26:
        p10.append((3, 0, "dochód po odliczeniach / ulga mieszk."))
    else:
        p10.append((3, 0, "ulga mieszk.: razem  w roku  następne"))
    p10 += [(4, 0, "dochód zwolniony (strefa ekonomiczna)"), (5, 0, "G. KWOTY ZWIĘKSZAJĄCE"),
            (6, 0, "utrata ulg inwestycyjnych"), (7, 0, "dochód z art.44 ust.7f"),
            (8, 0, "dochód z kapitałów zagranicznych"), (9, 0, "dochód zagranicznych jednostek"),
            (10, 0, "zwiększenie z cen transferowych"), (11, 0, "inne kwoty doliczane"),
            (12, 0, "H. OBLICZENIE PODATKU"), (13, 0, "dochód do opodatkowania"),
            (14, 0, "dochody z zagranicy (art.27 ust.8)"), (15, 0, "podstawa obliczenia podatku"),
            (16, 0, "podatek wg skali"), (17, 0, "doliczenia do podatku"),
            (18, 0, "podatek zapłacony za granicą"), (19, 0, "podatek")]
    top = 5 if v26 else 3
    p11 = [(1, 0, "I. ODLICZENIA OD PODATKU  J. PODATEK NALEŻNY" + ("" if v26 else "  K. ZWROT ULGI")), PAIR_HEAD,
           (top, 0, "składki zdrowotne"), (top + 1, 0, "ulga na dzieci / inne"),
           (top + 2, 0, "odliczenia z PIT/O część C")]
    if v26:
        p11 += [(9, 0, "podatek po odliczeniach"), (10, 0, "wydatki mieszkaniowe (PIT/D)"),
                (13, 0, "podatek należny"), (14, 0, "suma zaliczek należnych"),
                (15, 0, "do zapłaty ponad zaliczki"), (16, 0, "nadwyżka zaliczek")]
    else:
        p11 += [(7, 0, "ulgi mieszkaniowe"), (11, 0, "podatek po odliczeniach"), (12, 0, "podatek należny"),
                (13, 0, "suma zaliczek należnych"), (14, 0, "do zapłaty ponad zaliczki"),
                (15, 0, "nadwyżka zaliczek"), (18, 0, "składki (ulga na dzieci)"),
                (19, 0, "różnica ulgi na dzieci"), (20, 0, "kwota przysługującego zwrotu")]
    return [p1, p2, t[0], t[1], t[2], s[0], s[1], s[2], p9, p10, p11]


def pages():
    p = {}
    # The first eleven pages: 2018's, and 2017's where they differ (pages 1,
    # 2 and 4 are shared).
    numbers26 = [158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168]
    numbers25 = [158, 159, 145, 161, 147, 148, 149, 150, 151, 152, 153]
    for number, labels in zip(numbers26, first_pages(True)):
        p[number] = labels
    for number, labels in zip(numbers25, first_pages(False)):
        if number not in p:
            p[number] = labels
    p[169] = grid("K.1 PODATNIK - NALEŻNE ZALICZKI ART.44 UST.1 ORAZ PODATEK ART.30G USTAWY")
    p[170] = grid("K.2 MAŁŻONEK - NALEŻNE ZALICZKI ART.44 UST.1 ORAZ PODATEK ART.30G USTAWY")
    p[171] = settlement_2018()
    p[172] = lump_sum(8, "N. ZRYCZAŁTOWANY PODATEK ART.44 UST.1B  O. ODSETKI ART.22E",
                      "N.1 podatnik      N.2 małżonek        O.1 podatnik      O.2 małżonek")
    p[173] = [(1, 0, "P. NALEŻNE ZALICZKI art.44 ust.1a, 1c i 7"), (3, 9, "P.1 podatnik      P.2 małżonek"),
              (4, 0, "miesiąc")] + months(5) + \
        [(18, 0, "Q. INFORMACJA O DOCHODACH ART.45 UST.3C"), (19, 0, "dochody art.45 ust.3c"),
         (22, 0, "R. WNIOSEK O PRZEKAZANIE 1% PODATKU"), (23, 0, "kwota 1%"), (24, 0, "numer KRS")]
    p[174] = attachments_2018()
    p[154] = shift([(1, 0, "L. KWOTA DO ZAPŁATY / NADPŁATA"), (2, 0, "suma zaliczek zapłaconych i pobranych"),
                    (4, 50, "podatnik         małżonek"), (5, 0, "zryczałtowany podatek (art.29,30,30a)"),
                    (6, 0, "podatek z art.30a ust.1 pkt 1-5"), (8, 0, "podatek zapłacony za granicą"),
                    (11, 0, "różnica"), (13, 0, "do zapłaty"), (14, 0, "do zapłaty po zwrocie"),
                    (16, 0, "nadpłata"), (18, 0, "kwota do zwrotu")])
    p[155] = lump_sum(8, "M. ZRYCZAŁTOWANY PODATEK ART.44 UST.1B  N. ODSETKI ART.22E",
                      "M.1 podatnik      M.2 małżonek        N.1 podatnik      N.2 małżonek")
    p[156] = lump_sum(6, "O. NALEŻNE ZALICZKI art.44 ust.1 i ust.1a i 7",
                      "O.1 ust.1 podat.  O.2 ust.1 małż.     O.3 ust.1a podat. O.4 ust.1a małż.") + \
        [(20, 0, "P. dochody art.45 ust.3c"), (22, 0, "R. WNIOSEK O PRZEKAZANIE 1% PODATKU"),
         (23, 0, "kwota 1%"), (24, 0, "numer KRS")]
    p[157] = attachments_older()
    p.update(pit36s_pages())
    return p


# The page's counter and the name of its file.
NUMBERS = {158: "1/17", 159: "2/17", 160: "3/17", 161: "4/17", 162: "5/17", 163: "6/17", 164: "7/17",
           165: "8/17", 166: "9/17", 167: "10/17", 168: "11/17", 145: "3/15", 147: "5/15", 148: "6/15",
           149: "7/15", 150: "8/15", 151: "9/15", 152: "10/15", 153: "11/15",
           169: "12/17", 170: "13/17", 171: "14/17", 172: "15/17", 173: "16/17", 174: "17/17",
           154: "12/15", 155: "13/15", 156: "14/15", 157: "15/15",
           323: "1/8", 324: "2/8", 325: "3/8", 326: "4/8", 327: "6/8", 328: "7/8", 329: "8/8"}
NAMES = {158: "pit36_2017_2018_identification", 159: "pit36_2017_2018_spouse_c", 160: "pit36_2018_d1_rows_1_2",
         161: "pit36_2017_2018_d1_rows_3_6", 162: "pit36_2018_d1_rows_7_10", 163: "pit36_2018_d2_rows_1_2",
         164: "pit36_2018_d2_rows_3_6", 165: "pit36_2018_d2_rows_7_10", 166: "pit36_2018_d3_e",
         167: "pit36_2018_f_g_h", 168: "pit36_2018_i_j", 145: "pit36_2017_d1_rows_1_2",
         147: "pit36_2017_d1_rows_7_9", 148: "pit36_2017_d2_rows_1_2", 149: "pit36_2017_d2_rows_3_6",
         150: "pit36_2017_d2_rows_7_9", 151: "pit36_2017_d3_e", 152: "pit36_2017_f_g_h", 153: "pit36_2017_i_j_k",
         169: "pit36_2018_k1", 170: "pit36_2018_k2", 171: "pit36_2018_l_m", 172: "pit36_2018_n_o",
         173: "pit36_2018_p_q_r", 174: "pit36_2018_s_t_u", 154: "pit36_2017_l", 155: "pit36_2017_m_n",
         156: "pit36_2017_o_p_r", 157: "pit36_2017_s_t", 323: "pit36s_2018_a_b_c", 324: "pit36s_2018_d_e",
         325: "pit36s_2018_f_g_h", 326: "pit36s_2018_h_i_j", 327: "pit36s_2018_m", 328: "pit36s_2018_n_o_p",
         329: "pit36s_2018_q_r_s_t"}


def main():
    for number, labels in pages().items():
        name = os.path.join(OUT, "%d-%s.txt" % (number, NAMES[number]))
        with open(name, "w", encoding="utf-8", newline="") as f:
            f.write(draw_page(labels, NUMBERS[number], 25))


if __name__ == "__main__":
    main()
