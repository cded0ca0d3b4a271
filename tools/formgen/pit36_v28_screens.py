#!/usr/bin/env python3
"""Writes the text pages of the PIT-36 (27) and PIT-36 (28) entry screens
(639 to 662).

The two variants share most pages; a page only one of them has is written
under its own number.  Each page is 78 columns; line n (from 1) is the row n
of the dialog, the text's column c is the dialog's column c + 1, so the
labels stand beside the controls that
modules/tax/pit36/screens_old/pit36_screen_v28.cpp places.  Line 1 ends with
the page's counter in variant 28 (or 27 on a page of its own); the screen
writes the variant's count over the shared pages.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qtax"
W = 78
MONTHS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
INCOME_HEAD = "     przychód       koszty         dochód         strata         zaliczka"
PAIR_HEAD = (2, 51, "podatnik      małżonek")


def person_block(top):
    return [(top, 0, "Nazwisko"), (top, 39, "Imię"), (top + 1, 0, "Data urodz."), (top + 2, 0, "Kraj"),
            (top + 3, 0, "Województwo"), (top + 3, 39, "Powiat"), (top + 4, 0, "Gmina"),
            (top + 5, 0, "Ulica"), (top + 5, 39, "Nr domu"), (top + 5, 63, "lok."),
            (top + 6, 0, "Kod poczt."), (top + 6, 39, "Miejscowość")]


def row(line, title, second=None, attached=True):
    """An income row's title above its line, its second line, the PIT/ZG line."""
    out = [(line - 1, 0, title)]
    below = line + 1
    if second:
        out.append((below, 36, second))
        below += 1
    if attached:
        out += [(below, 0, "zał."), (below, 20, "przychód z załączników  podatek zagr.")]
    return out


C_MARKS = [
    "przychody wyłącznie z emerytury/renty z zagranicy",
    "korekta cen transferowych (art.23q)",
    "zwolnienie z art.44 ust.7a",
    "zwolnienie w 5 latach poprzednich, doliczenie (art.44 ust.7f)",
    None,
    "zwrot niewykorzystanej ulgi (art.26ea)",
    "data przychodu (art.14 ust.1j)",
    "metoda różnic kursowych (art.14b ust.2)",
    "rezygnacja z metody różnic kursowych",
    "księgi rachunkowe (art.24a ust.5)",
    "zaliczki kwartalne (art.44 ust.3g)",
    "zaliczki uproszczone (art.44 ust.6b)",
    "rezygnacja z zaliczek uproszczonych (art.52r)",
    "sprawozdanie APA-P",
]


def page2(marks):
    p = [(1, 0, "B.2. DANE MAŁŻONKA")] + person_block(2)
    p += [(10, 0, "C. INFORMACJE DODATKOWE"), (11, 0, "pod. mał.")]
    k = 0
    for line, text in zip(range(12, 26), C_MARKS):
        if text is None:
            continue
        k += 1
        if k > marks:
            break
        p.append((line, 10, "%d. %s" % (k, text)))
    return p


def income_pages():
    p3 = [(1, 0, "Rok, w którym korzystał ze zwolnienia (art.44 ust.7a)"), (3, 1, "podatnik"), (3, 38, "małżonek"),
          (5, 0, "D. PRZYCHODY ZWOLNIONE (art.21 ust.1 pkt 148)"), (6, 51, "podatnik      małżonek"),
          (7, 0, "ze stosunku pracy i podobnych"), (8, 0, "z umów zlecenia (art.13 pkt 8)"),
          (9, 0, "E.1 DOCHODY I STRATY PODATNIKA"), (10, 0, INCOME_HEAD)]
    p3 += row(12, "1. Należności ze stosunku pracy, emerytury z zagranicy", "50% przychody i koszty")
    p3 += [(16, 0, "2. Emerytury i renty krajowe")]
    p4 = [(1, 0, "E.1 DOCHODY I STRATY PODATNIKA c.d."), (2, 0, INCOME_HEAD),
          (3, 0, "3. Działalność gospodarcza"), (5, 17, "dochód zwolniony:"), (5, 52, "zapłacone:"),
          (6, 0, "zał."), (6, 20, "przychód z załączników  podatek zagr.")]
    p4 += row(9, "4. Działy specjalne produkcji rolnej", attached=False)
    p4 += row(13, "5. Działalność wykonywana osobiście", "umowy zlecenia (art.13 pkt 8)")
    p4 += row(19, "6. Najem, podnajem, dzierżawa")
    p5 = [(1, 0, "E.1 DOCHODY I STRATY PODATNIKA c.d."), (2, 0, INCOME_HEAD)]
    p5 += row(4, "7. Prawa autorskie i inne prawa", "50% przychody i koszty")
    p5 += row(10, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d)", attached=False)
    p5 += row(14, "9. Działalność nierejestrowana", attached=False)
    p5 += row(18, "10. Inne źródła")
    p6 = [(1, 0, "E.2 DOCHODY I STRATY MAŁŻONKA"), (2, 0, INCOME_HEAD)]
    p6 += row(4, "1. Należności ze stosunku pracy, emerytury z zagranicy", "50% przychody i koszty")
    p6 += [(8, 0, "2. Emerytury i renty krajowe"), (12, 0, "3. Działalność gospodarcza"),
           (14, 17, "dochód zwolniony:"), (15, 0, "zał."), (15, 20, "przychód z załączników  podatek zagr.")]
    p6 += row(19, "4. Działy specjalne produkcji rolnej", attached=False)
    p7 = [(1, 0, "E.2 DOCHODY I STRATY MAŁŻONKA c.d."), (2, 0, INCOME_HEAD)]
    p7 += row(4, "5. Działalność wykonywana osobiście", "umowy zlecenia (art.13 pkt 8)")
    p7 += row(10, "6. Najem, podnajem, dzierżawa")
    p7 += row(15, "7. Prawa autorskie i inne prawa", "50% przychody i koszty")
    p8 = [(1, 0, "E.2 DOCHODY I STRATY MAŁŻONKA c.d."), (2, 0, INCOME_HEAD)]
    p8 += row(4, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d)", attached=False)
    p8 += row(8, "9. Działalność nierejestrowana", attached=False)
    p8 += row(12, "10. Inne źródła")
    p8 += [(21, 0, "E.3 DOCHODY MAŁOLETNICH DZIECI"), (22, 51, "podatnik      małżonek"),
           (23, 0, "dochody dzieci (PIT/M)"), (25, 0, "zaliczka należna od dochodów dzieci")]
    return p3, p4, p5, p6, p7, p8


def page9():
    return [(1, 0, "F. ODLICZENIA OD DOCHODU  G. DOCHÓD PO ODLICZENIACH"), PAIR_HEAD,
            (4, 0, "dochody zwolnione (art.21 ust.1 pkt 63a)"), (5, 0, "dochody zwolnione (art.21 ust.1 pkt 63b)"),
            (6, 0, "źródła strat:"), (8, 0, "straty z lat ubiegłych"), (10, 0, "składki społeczne"),
            (11, 0, "składki społeczne z zagranicy"), (12, 0, "dochód po odliczeniach"),
            (14, 0, "odliczenia z PIT/O część B"), (15, 0, "kwalifikowane koszty B+R (PIT/BR)"),
            (16, 0, "odliczenie B+R (art.26e)"), (17, 0, "razem odliczenia B+R"),
            (18, 0, "odsetki (PIT/D)"), (19, 0, "dodatkowe odliczenia"),
            (20, 0, "dochód po odliczeniach"),
            (22, 0, "dochód zwolniony (strefa ekonomiczna)")]


def additions(line):
    return [(line - 1, 0, "H. DOCHODY DOLICZANE / KWOTY ZWIĘKSZAJĄCE"), (line, 0, "kwoty zwiększające dochód"),
            (line + 1, 0, "dochód z art.44 ust.7f"), (line + 2, 0, "dochód z kapitałów zagranicznych"),
            (line + 3, 0, "dochód zagranicznych jednostek"), (line + 4, 0, "zwiększenie z cen transferowych"),
            (line + 5, 0, "inne kwoty doliczane")]


def section_i(line, title_line=True):
    out = [(line - 1, 0, "I. OBLICZENIE PODATKU"), (line, 0, "podstawa obliczenia podatku"),
           (line + 1, 0, "dochody z zagranicy (art.27 ust.8)"), (line + 2, 0, "podstawa na osobę (zł)"),
           (line + 3, 0, "podatek wg skali"), (line + 5, 0, "doliczenia do podatku")]
    if title_line:
        out.append((line + 6, 0, "tytuł"))
    out += [(line + 7, 0, "podatek zapłacony za granicą"), (line + 8, 0, "podatek")]
    return out


def section_j(line):
    return [(line - 1, 0, "J. ODLICZENIA OD PODATKU"), (line, 0, "składki zdrowotne"),
            (line + 1, 0, "ulga na dzieci / inne"), (line + 3, 0, "odliczenia z PIT/O część C"),
            (line + 4, 0, "podatek po odliczeniach"), (line + 5, 0, "wydatki mieszkaniowe (PIT/D)")]


def section_k(line):
    return [(line - 1, 0, "K. PODATEK NALEŻNY"), (line, 0, "podatek należny"), (line + 1, 0, "suma zaliczek należnych"),
            (line + 2, 0, "do zapłaty ponad zaliczki"), (line + 3, 0, "nadwyżka zaliczek")]


def months(title, line, head_line, total_line, first=0, last=11):
    out = [(head_line - 1, 0, title),
           (head_line, 11, "zal.należna        podatek 30g       podatek 30g       zal.zapłac."),
           (head_line, 0, "miesiąc")]
    for m in range(first, last + 1):
        out.append((line + m - first, 0, MONTHS[m]))
    if total_line:
        out.append((total_line, 0, "razem"))
    return out


def section_m(line):
    return [(line - 1, 0, "M. ZWROT Z TYTUŁU ULGI NA DZIECI"), (line, 0, "składki (ulga na dzieci)"),
            (line + 1, 0, "różnica ulgi na dzieci"), (line + 2, 0, "kwota przysługującego zwrotu")]


def section_n(line):
    return [(line - 1, 0, "N. ROZLICZENIE"), (line, 0, "suma zaliczek zapłaconych"),
            (line + 1, 0, "różnica podatku z art.30g"), (line + 3, 0, "zryczałtowany podatek (art.29,30,30a)"),
            (line + 4, 0, "podatek z art.30a ust.1 pkt 1-5"), (line + 5, 0, "podatek zapłacony za granicą"),
            (line + 7, 0, "różnica"), (line + 9, 0, "podatek z PIT/IP / art.30f"),
            (line + 11, 0, "do zapłaty"), (line + 12, 0, "do zapłaty po zwrocie ulgi"),
            (line + 14, 0, "nadpłata"), (line + 15, 0, "kwota do zwrotu")]


def counts(v28):
    out = [(4, 1, "T. informacje uzupełniające (cel szczegółowy 1%)"), (6, 1, "zgoda na przekazanie danych"),
           (8, 1, "informacje uzupełniające"), (10, 1, "U. Załączniki (liczba)")]
    if v28:
        names = [(11, 9, "PIT/B"), (11, 25, "PIT/BR"), (11, 41, "PIT/DS"), (11, 57, "PIT/IP"), (11, 73, "SSE-R"),
                 (12, 9, "PIT/SE"), (12, 25, "PIT/D"), (12, 41, "PIT-2K"), (12, 57, "PIT/M"), (12, 73, "PIT/O"),
                 (13, 9, "PIT/ZG"), (13, 25, "PIT/Z"), (13, 41, "PIT/MIT"), (13, 57, "PIT/WZ"), (13, 73, "PIT/PM"),
                 (14, 9, "NZI"), (14, 41, "cert.rez.")]
    else:
        names = [(11, 9, "PIT/B"), (11, 25, "PIT/BR"), (11, 41, "PIT/DS"), (11, 57, "PIT/IP"), (11, 73, "SSE-R"),
                 (12, 50, "sprawozdanie cen transferowych"), (13, 9, "PIT/D"), (13, 25, "PIT-2K"),
                 (13, 41, "PIT/M"), (13, 57, "PIT/O"), (13, 73, "PIT/ZG"), (14, 9, "PIT/Z"), (14, 25, "PIT/MIT"),
                 (14, 41, "PIT/PM"), (14, 57, "NZI"), (15, 9, "cert.")]
    for line, col, text in names:
        out.append((line, col - 2 - len(text), text))
    out += [(17, 1, "PIT/D dołącza do swojego zeznania"), (18, 1, "rodzaj formularza z PIT/D"),
            (19, 1, "małżonek z PIT/D: NIP/PESEL i urząd skarbowy")]
    return out


def pages():
    p = {}
    p[639] = [(1, 0, "Data wypełnienia:"), (3, 0, "Sposób opodatkowania:"),
              (5, 0, "NIP/PESEL podatnika:"), (5, 39, "małżonka:"),
              (6, 0, "art.29 ust.4 podatnik:"), (6, 39, "małżonek:"),
              (9, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (10, 0, "US:"), (11, 0, "Cel:"),
              (12, 0, "Rodzaj korekty:"), (14, 0, "B.1. DANE PODATNIKA")] + person_block(15)
    p[640] = page2(11)
    p[653] = page2(13)
    p[641], p[642], p[643], p[644], p[645], p[646] = income_pages()
    p[647] = page9()
    # Variant 28: H with the bad debts, I, J, K and the monthly tables.
    p[654] = [PAIR_HEAD] + additions(4) + [
        (11, 0, "H.2 ZŁE DŁUGI (art.26i)"), (12, 0, "podstawa zmniejszeń"), (13, 0, "zmniejszenia dochodu"),
        (14, 0, "zmniejszenia podstawy"), (16, 0, "zwiększenia"), (17, 0, "dochód po zmianach"),
        (18, 0, "strata po zmianach"), (19, 0, "zmniejszenie straty")]
    p[654][0] = (2, 51, "podatnik      małżonek")
    p[654].insert(0, (1, 0, "H. DOCHODY DOLICZANE, ZŁE DŁUGI"))
    p[655] = [(1, 0, "H.3 ZŁE DŁUGI c.d."), PAIR_HEAD] + \
        [(3 + i, 0, t) for i, t in enumerate(["zwiększenia podstawy", "zmniejszenia podstawy", "dochód do opodatkowania",
                                              "strata do odliczenia", "kwota doliczana", "kwota odliczana",
                                              "podstawa po zmianach", "wspólna podstawa", "podstawa na osobę"])] + \
        section_i(17)
    p[656] = [(1, 0, "J. ODLICZENIA OD PODATKU  K. PODATEK  L.1 ZALICZKI PODATNIKA"), PAIR_HEAD] + section_j(4) + \
        section_k(11) + months("L.1 PODATNIK - zaliczki art.44 ust.1 oraz podatek art.30g", 19, 18, None, 0, 5)
    p[657] = months("L.1 PODATNIK c.d.", 4, 3, 10, 6, 11) + \
        months("L.2 MAŁŻONEK - zaliczki art.44 ust.1 oraz podatek art.30g", 13, 12, 25)
    p[657].insert(0, (1, 0, "L. ZALICZKI"))
    p[658] = [(1, 0, "M. ZWROT ULGI NA DZIECI  N. ROZLICZENIE"), PAIR_HEAD] + section_m(5) + section_n(10)
    # Variant 27: H, I, J; K, L.1; L.2, M; N.
    p[648] = [(1, 0, "H. DOCHODY DOLICZANE  I. PODATEK  J. ODLICZENIA"), PAIR_HEAD] + additions(3)[1:] + \
        section_i(10, False) + section_j(20)
    p[649] = [(1, 0, "K. PODATEK NALEŻNY  L.1 ZALICZKI PODATNIKA")] + section_k(3) + \
        months("L.1 PODATNIK - zaliczki art.44 ust.1 oraz podatek art.30g", 12, 11, 24)
    p[650] = [(1, 0, "L.2 ZALICZKI MAŁŻONKA  M. ZWROT ULGI NA DZIECI")] + \
        months("L.2 MAŁŻONEK - zaliczki art.44 ust.1 oraz podatek art.30g", 6, 5, 18) + section_m(21)
    p[651] = [(1, 0, "N. ROZLICZENIE"), PAIR_HEAD] + section_n(4)[1:]
    p[659] = [(1, 0, "O. DOCHODY  P. SKŁADKI (miesięcznie)"),
              (3, 11, "O. dochody podatnika  małżonka       P. składki podat.   małżonka")]
    p[659] += [(5 + m, 0, name) for m, name in enumerate(MONTHS)]
    p[660] = [(1, 0, "Q. PRZYCHODY ZWOLNIONE  R.  S. PRZEKAZANIE 1% PODATKU"),
              (3, 11, "Q. podatnik         małżonek")]
    p[660] += [(5 + m, 0, name) for m, name in enumerate(MONTHS)]
    p[660] += [(19, 0, "R. dochody art.45 ust.3c"), (21, 0, "kwota 1%"), (22, 0, "numer KRS")]
    p[661] = [(1, 0, "T. INFORMACJE  U. ZAŁĄCZNIKI  PIT/D")] + counts(True)
    p[652] = [(1, 0, "T. INFORMACJE  U. ZAŁĄCZNIKI  PIT/D")] + counts(False)
    p[662] = [(1, 0, "V. RACHUNEK DO ZWROTU NADPŁATY  W. KARTA DUŻEJ RODZINY  X."),
              (4, 1, "rachunek podatnika"), (4, 50, "wspólny"), (5, 1, "posiadacz rachunku"),
              (8, 1, "numer rachunku"), (11, 1, "kraj siedziby banku"), (12, 1, "kod SWIFT"),
              (14, 1, "W. Karta Dużej Rodziny"), (15, 1, "podatnik"), (15, 50, "małżonek"),
              (17, 1, "X. pełnomocnik")]
    return p


# The page's number in its variant's screen (28, else 27) and the file name.
NUMBERS = {639: (1, 18), 653: (2, 18), 640: (2, 17), 641: (3, 18), 642: (4, 18), 643: (5, 18), 644: (6, 18),
           645: (7, 18), 646: (8, 18), 647: (9, 18), 654: (10, 18), 655: (11, 18), 656: (12, 18), 657: (13, 18),
           658: (14, 18), 648: (10, 17), 649: (11, 17), 650: (12, 17), 651: (13, 17), 659: (15, 18),
           660: (16, 18), 661: (17, 18), 652: (16, 17), 662: (18, 18)}
NAMES = {639: "identification", 640: "spouse_c_v27", 653: "spouse_c_v28", 641: "years_d_e1", 642: "e1_rows_3_6",
         643: "e1_rows_7_10", 644: "e2_rows_1_4", 645: "e2_rows_5_7", 646: "e2_rows_8_10_e3", 647: "f_g",
         654: "h_bad_debts", 655: "h3_i", 656: "j_k_l1", 657: "l1_l2", 658: "m_n", 648: "h_i_j_v27",
         649: "k_l1_v27", 650: "l2_m_v27", 651: "n_v27", 659: "o_p", 660: "q_r_s", 661: "t_u_v28",
         652: "t_u_v27", 662: "v_w_x"}


def draw_page(labels, counter, height=26):
    """The page's lines: each label at its line (from 1) and column, the
    counter at the end of line 1, trailing blanks and empty last lines cut."""
    lines = [[" "] * W for _ in range(height)]
    for line_no, col, text in labels:
        line = lines[line_no - 1]
        for i, ch in enumerate(text):
            if col + i < W:
                line[col + i] = ch
    for i, ch in enumerate(counter):
        lines[0][W - len(counter) + i] = ch
    text = ["".join(line).rstrip() for line in lines]
    while text and not text[-1]:
        text.pop()
    return "\n".join(text) + "\n"


def page_text(number, labels):
    n, count = NUMBERS[number]
    return draw_page(labels, "%d/%d" % (n, count))


def main():
    for number, labels in pages().items():
        name = os.path.join(OUT, "%d-pit36_2019_2020_%s.txt" % (number, NAMES[number]))
        with open(name, "w", encoding="utf-8", newline="") as f:
            f.write(page_text(number, labels))


if __name__ == "__main__":
    main()
