#!/usr/bin/env python3
"""Writes the 19 text pages of the PIT-36 (30) entry screen (1045 to 1063).

Each page is 78 columns (the window's inner width); line n (from 1) is the
row n of the dialog, so the labels stand beside the controls that the
screen places at (row, column) of the page
(modules/tax/pit36/pit36_screen_v30.cpp).  The labels carry the box numbers
of the variant-30 form; the page number "n/19" ends line 1.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qtax"
W = 78
COUNT = 19
FIRST = 1045
NAMES = ["identification", "part_c", "part_c_d", "e1_sources_1_4", "e1_sources_5_7", "e1_sources_8_12",
         "e2_sources_1_4", "e2_sources_5_7", "e2_sources_8_12", "e3_f_g", "h1_h3", "h4_h6", "i_j_k", "l1", "l2",
         "m_n", "o_p_q_r", "s_t_u", "v_w_x"]

HEAD_INCOME = (2, 0, "     przychód       koszty         dochód         strata         zaliczka")
PAIR_HEAD = (2, 51, "podatnik      małżonek")


def person_block(top):
    return [(top, 0, "Nazwisko"), (top, 39, "Imię"), (top + 1, 0, "Data urodz."), (top + 2, 0, "Kraj"),
            (top + 3, 0, "Województwo"), (top + 3, 39, "Powiat"), (top + 4, 0, "Gmina"),
            (top + 5, 0, "Ulica"), (top + 5, 39, "Nr domu"), (top + 5, 63, "lok."),
            (top + 6, 0, "Kod poczt."), (top + 6, 39, "Miejscowość")]


def zg(line):
    return [(line, 20, "PIT/ZG dochód:"), (line, 56, "podatek:")]


def extra(line, text):
    return [(line, 36, text)]


def income_pages(person, base):
    """Pages 4-6 (taxpayer) or 7-9 (spouse); `base` the first box of row 1."""
    b = base
    spouse = person == "MAŁŻONKA"
    p1 = [(1, 0, "E.%d DOCHODY I STRATY %s" % (2 if spouse else 1, person)), HEAD_INCOME,
          (4, 0, "1. Należności ze stosunku pracy, emerytury z zagranicy (%d-%d)" % (b, b + 4))]
    p1 += extra(7, "%d/%d przychody i koszty 50%%" % (b + 5, b + 6)) + zg(9)
    p1 += [(12, 0, "2. Emerytury i renty krajowe (%d-%d)" % (b + 7, b + 9)),
           (16, 0, "3. Działalność gospodarcza (%d-%d)" % (b + 10, b + 14)),
           (19, 1, "%d dochód zwolniony:" % (b + 15))]
    if not spouse:
        p1 += [(19, 54, "zapłacone:")]
    p1 += zg(21) + [(24, 0, "4. Działy specjalne produkcji rolnej (%d-%d)" % (b + 16, b + 20))]
    b5 = b + 21
    p2 = [(1, 0, "E.%d DOCHODY I STRATY %s c.d." % (2 if spouse else 1, person)), HEAD_INCOME,
          (5, 0, "5. Działalność wykonywana osobiście (%d-%d)" % (b5, b5 + 4))]
    p2 += extra(8, "%d/%d umowy zlecenia (art.13 pkt 8)" % (b5 + 5, b5 + 6)) + zg(10)
    p2 += [(13, 0, "6. Najem, podnajem, dzierżawa (%d-%d)" % (b5 + 7, b5 + 10))] + zg(16)
    p2 += [(19, 0, "7. Prawa autorskie i inne prawa (%d-%d)" % (b5 + 11, b5 + 15))]
    p2 += extra(22, "%d/%d przychody i koszty 50%%" % (b5 + 16, b5 + 17)) + zg(24)
    b8 = b5 + 18
    p3 = [(1, 0, "E.%d DOCHODY I STRATY %s c.d." % (2 if spouse else 1, person)), HEAD_INCOME,
          (4, 0, "8. Odpłatne zbycie rzeczy (art.10 ust.1 pkt 8 lit.d) (%d-%d)" % (b8, b8 + 3)),
          (8, 0, "9. Działalność nierejestrowana (%d-%d)" % (b8 + 4, b8 + 7)),
          (12, 0, "10. Sprzedaż przetworzonych produktów rolnych (%d-%d)" % (b8 + 8, b8 + 11)),
          (16, 0, "11. Inne źródła (%d-%d)" % (b8 + 12, b8 + 16)),
          (19, 20, "%d praktyki absolwenckie, staże" % (b8 + 17)),
          (20, 20, "%d zasiłek macierzyński" % (b8 + 18))] + zg(22)
    p3 += [(24, 0, "12. Razem (%d-%d)" % (b8 + 19, b8 + 22))]
    return [p1, p2, p3]


C_MARKS = [
    "przychody wyłącznie z emerytury/renty z zagranicy",
    "korzystał ze zwolnienia z art.44 ust.7a w roku podatkowym",
    "zwolnienie w 5 latach poprzednich, doliczenie (art.44 ust.7f)",
    "zwrot niewykorzystanej ulgi (art.26ea)",
    "zwolnienie z art.21 ust.1 pkt 63a lub 63b",
    "metoda ustalania daty przychodu (art.14 ust.1j)",
    "wybór metody różnic kursowych (art.14b ust.2)",
    "rezygnacja z metody różnic kursowych",
    "księgi rachunkowe (art.24a ust.5)",
    "zaliczki kwartalne (art.44 ust.3g)",
    "zaliczki uproszczone (art.44 ust.6b)",
    "złożono sprawozdanie APA-P",
]
# Lines 13 to 17: the income of 2022 taxed by the scale in place of
# art. 30c (business, special agricultural production) and of the lump sum
# (business, private rental, processed products).
C_CHANGES = [
    "z podatku liniowego (art.30c) - działalność",
    "z podatku liniowego (art.30c) - działy specjalne",
    "z ryczałtu - działalność gospodarcza",
    "z ryczałtu - najem prywatny (art.10 ust.1 pkt 6)",
    "z ryczałtu - przetworzone produkty roślinne i zwierzęce",
]


def pages():
    p = {}
    p[1] = [(1, 0, "Data wypełnienia:"), (2, 0, "6. Sposób opodatkowania:"),
            (3, 0, "NIP/PESEL podatnika:"), (3, 39, "małżonka:"),
            (4, 0, "7. art.29 ust.4 podatnik:"), (4, 39, "8. małżonek:"),
            (6, 0, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA"), (7, 0, "9. US:"), (8, 0, "Cel:"),
            (8, 27, "11. Rodzaj korekty:"), (10, 0, "B.1. DANE PODATNIKA")] + person_block(11) + \
        [(19, 0, "B.2. DANE MAŁŻONKA")] + person_block(20)
    p[2] = [(1, 0, "C. INFORMACJE DODATKOWE  (podatnik z lewej, małżonek z prawej)")]
    for k, text in enumerate(C_MARKS):
        p[2].append((3 + 2 * k, 7, "%d/%d %s" % (36 + 2 * k, 37 + 2 * k, text)))
    p[3] = [(1, 0, " Zmienia zasady opodatkownia i wybrał opodatkowanie na zasadach ogólnych")]
    for k, text in enumerate(C_CHANGES):
        p[3].append((3 + 2 * k, 7, "%d/%d %s" % (60 + 2 * k, 61 + 2 * k, text)))
    p[3] += [(13, 0, "70.1/70.2 rok, w którym korzystał ze zwolnienia (art.44 ust.7a)"),
             (14, 0, "podatnik"), (14, 39, "małżonek"),
             (16, 0, "D. PRZYCHODY ZWOLNIONE (art.21 ust.1 pkt 148, 152-154)"), (16, 55, "podatnik  małżonek"),
             (17, 0, "71/72 ulga dla młodych (pkt 148)"), (18, 0, "73/74 ulga na powrót (pkt 152)"),
             (19, 0, "75/76 ulga dla rodzin 4+ (pkt 153)"), (20, 0, "77/78 ulga dla pracujących seniorów (pkt 154)"),
             (22, 0, "79/80 ze stosunku pracy i podobnych"), (23, 0, "81/82 z umów zlecenia (art.13 pkt 8)"),
             (24, 0, "83/84 z praktyk absolwenckich i staży"), (25, 0, "85/86 z działalności gospodarczej"),
             (26, 0, "87/88 razem")]
    p[4], p[5], p[6] = income_pages("PODATNIKA", 89)
    p[7], p[8], p[9] = income_pages("MAŁŻONKA", 151)
    p[10] = [(1, 0, "E.3 DZIECI  F. STRATY I SKŁADKI  G. ODLICZENIA"), PAIR_HEAD,
             (3, 0, "213/214 dochody małoletnich dzieci (PIT/M)"), (4, 0, "215/216 zaliczka należna"),
             (6, 0, "F. Straty i składki"), (7, 0, "218/219 straty z lat ubiegłych"),
             (8, 0, "217 źródła strat:"), (10, 0, "220/221 składki społeczne"),
             (11, 0, "222/223 dochód po odliczeniach"),
             (13, 0, "G. Odliczenia od dochodu"), (14, 0, "224/225 odliczenia z PIT/O część B"),
             (15, 0, "226/227 kwalifikowane koszty B+R (PIT/BR)"), (16, 0, "228/229 ulga B+R (art.26e)"),
             (17, 0, "230/231 ulga na prototyp (art.26ga)"), (18, 0, "232/233 ulga na robotyzację (art.26eb)"),
             (19, 0, "234/235 ulga na ekspansję (art.26gb)"), (20, 0, "236/237 ulga IPO / CSR"),
             (21, 0, "238/239 odsetki (PIT/D B.1)"), (22, 0, "240/241 dodatkowa obniżka"),
             (23, 0, "242/243 dochód po odliczeniach"), (24, 0, "244/245 wydatki mieszkaniowe (PIT/D B.3)"),
             (25, 0, "246/247 dochód zwolniony (SSE)")]
    p[11] = [(1, 0, "H. USTALENIE PODSTAWY OBLICZENIA PODATKU / STRATY"), PAIR_HEAD,
             (4, 0, "H.1"), (5, 0, "248/249 utrata prawa do ulg"), (6, 0, "250/251 zwiększenia dochodu"),
             (7, 0, "252/253 zmniejszenia straty"), (8, 0, "254/255 zmniejszenia dochodu"),
             (9, 0, "256/257 strata"), (10, 0, "258/259 strata z działalności"),
             (12, 0, "H.2 ZŁE DŁUGI - DZIAŁALNOŚĆ"), (13, 0, "260/261 zwiększenie straty"),
             (14, 0, "262/263 strata po zmianach"), (15, 0, "264/265 zmniejszenie straty"),
             (16, 0, "266/267 strata do odliczenia"), (17, 0, "268/269 kwota doliczana"),
             (19, 0, "H.3 ZŁE DŁUGI - DZIAŁY SPECJALNE"), (20, 0, "270/271 zwiększenie straty"),
             (21, 0, "272/273 strata po zmianach"), (22, 0, "274/275 zmniejszenie straty"),
             (23, 0, "276/277 strata do odliczenia"), (24, 0, "278/279 kwota doliczana")]
    p[12] = [(1, 0, " H.4. ZWIĘKSZENIA/ZMNIEJSZENIA STRATY - PRODUKTY ROŚLINNE I ZWIERZĘCE"), PAIR_HEAD,
             (4, 0, "280/281 zwiększenie straty"), (5, 0, "282/283 strata po zmianach"),
             (6, 0, "284/285 zmniejszenie straty"), (7, 0, "286/287 strata do odliczenia"),
             (8, 0, "288/289 kwota doliczana"),
             (10, 0, "H.5"), (11, 0, "290/291 podstawa obliczenia podatku"),
             (15, 0, "H.6.1"), (16, 0, "292/293 zwiększenia podstawy"),
             (18, 0, "H.6.2"), (19, 0, "294/295 zmniejszenia podstawy"),
             (21, 0, "H.6.3"), (22, 0, "296/297 podstawa po zmianach"), (23, 0, "298/299 nieodliczona kwota"),
             (24, 0, "300/301 podstawa obliczenia")]
    p[13] = [(1, 0, "I. OBLICZENIE PODATKU  J. ODLICZENIA  K. PODATEK NALEŻNY"), PAIR_HEAD,
             (4, 0, "302 podstawa obliczenia podatku"), (6, 0, "303/304 dochody z zagranicy"),
             (7, 0, "305 podstawa na osobę (zł)"), (8, 0, "306 podatek wg skali"),
             (9, 0, "308 doliczenia do podatku"), (10, 0, "307"),
             (11, 0, "309/310 podatek zapłacony za granicą"), (12, 0, "311 podatek"),
             (14, 0, "J. Odliczenia od podatku"), (15, 0, "312/313 odliczenia z PIT/O część C"),
             (16, 0, "314 podatek po odliczeniach"), (17, 0, "315 wydatki mieszkaniowe (PIT/D C.2)"),
             (19, 0, "K. Podatek należny"), (20, 0, "316 podatek należny"),
             (21, 0, "317 suma zaliczek należnych"), (22, 0, "318 do zapłaty ponad zaliczki"),
             (23, 0, "319 nadwyżka zaliczek")]
    for n, who in ((14, "PODATNIK"), (15, "MAŁŻONEK")):
        p[n] = [(1, 0, "L.%d %s - zaliczki art.44 ust.1 oraz podatek art.30g ustawy" % (n - 13, who)),
                (7, 16, "zaliczka       zaliczka       podatek 30g    podatek 30g"),
                (8, 0, "miesiąc         należna        zapłacona      należny        zapłacony")]
        for m, name in enumerate(["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]):
            p[n].append((9 + m, 0, name))
        p[n].append((22, 0, "razem"))
    p[16] = [(1, 0, "M. DODATKOWY ZWROT Z TYTUŁU ULGI NA DZIECI  N. ROZLICZENIE"), PAIR_HEAD,
             (3, 0, "składki zdrowotne"), (4, 0, "składki społeczne (ulga na dzieci)"),
             (6, 0, "426/427 różnica ulgi na dzieci"), (7, 0, "428 kwota przysługującego zwrotu"),
             (9, 0, "N."), (10, 0, "429 suma zaliczek zapłaconych"), (11, 0, "430 różnica podatku z art.30g"),
             (13, 0, "431/432 zryczałtowany podatek (art.29,30,30a)"),
             (14, 0, "433/434 podatek z art.30a ust.1 pkt 1-5"), (15, 0, "435/436 podatek zapłacony za granicą"),
             (17, 0, "437/438 różnica"), (18, 0, "439/440 podatek z PIT/IP"),
             (20, 0, "441/442 podatek z cofniętej decyzji"), (22, 0, "443 do zapłaty"),
             (23, 0, "444 do zapłaty po zwrocie ulgi"), (25, 0, "445 nadpłata"), (26, 0, "446 kwota do zwrotu")]
    p[17] = [(1, 0, "O. DOCHODY  P. SKŁADKI  Q. PRZYCHODY ZWOLNIONE (miesięcznie)"),
             (6, 6, "O. dochody          P. składki          Q. zwolnione"),
             (7, 6, "podatnik    małżonek    podatnik    małżonek    podatnik    małżonek")]
    for m, name in enumerate(["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]):
        p[17].append((9 + m, 0, name))
    p[17] += [(23, 0, "R. DOCHODY ART.45 UST.3c"), (24, 0, "519 kwota dochodów")]
    p[18] = [(1, 0, "S. PRZEKAZANIE 1,5% PODATKU NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO"),
             (3, 1, "521 kwota"), (4, 1, "520 numer KRS"), (7, 1, "522 cel szczegółowy"),
             (9, 1, "523 zgoda na przekazanie danych"), (11, 1, "T. 524 informacje uzupełniające"),
             (14, 1, "U. Załączniki (liczba)")]
    # The counts at columns 9, 25, 41, 57 and 73 of lines 15 to 18, boxes 525 to 541.
    names = {525: "PIT/B", 526: "PIT/BR", 531: "PIT/D", 533: "PIT/M", 534: "PIT/O", 535: "PIT/ZG", 538: "PIT/WZ"}
    places = [(15, c) for c in (9, 25, 41, 57, 73)] + [(16, c) for c in (9, 25, 41, 57, 73)] + \
        [(17, c) for c in (9, 25, 41, 57, 73)] + [(18, 9), (18, 41)]
    for box, (line, col) in zip(range(525, 542), places):
        text = ("%d %s" % (box, names.get(box, ""))).strip()
        if col == 9:
            text = text.replace("PIT/", "")
        p[18].append((line, col - 2 - len(text), text))
    p[18] += [
             (20, 1, "542 PIT/D dołącza do swojego zeznania"), (21, 1, "543 rodzaj formularza z PIT/D"),
             (23, 1, "544 małżonek z PIT/D: NIP/PESEL, nazwisko i imię; urząd skarbowy (F4 lista)")]
    p[19] = [(1, 0, "V. RACHUNEK OSOBISTY WŁAŚCIWY DO ZWROTU NADPŁATY"),
             (4, 1, "545_1 rachunek podatnika"), (4, 50, "545_2 wspólny"), (5, 1, "546 posiadacz rachunku"),
             (8, 1, "549_1 numer rachunku"), (8, 60, "548 wal."),
             (11, 1, "547A kraj siedziby banku"), (12, 1, "549_2 kod SWIFT"),
             (14, 1, "W. Karta Dużej Rodziny"), (15, 1, "550_1 podatnik"), (15, 50, "550_2 małżonek"),
             (17, 1, "X. pełnomocnik")]
    return p


def page_text(n, labels):
    lines = [[" "] * W for _ in range(26)]
    for row, col, text in labels:
        line = lines[row - 1]
        for i, ch in enumerate(text):
            if col + i < W:
                line[col + i] = ch
    number = "%d/%d" % (n, COUNT)
    for i, ch in enumerate(number):
        lines[0][W - len(number) + i] = ch
    text = ["".join(line).rstrip() for line in lines]
    while text and not text[-1]:
        text.pop()
    return "\n".join(text) + "\n"


def main():
    for n, labels in pages().items():
        name = os.path.join(OUT, "%d-pit36_2022_page%d_%s.txt" % (FIRST + n - 1, n, NAMES[n - 1]))
        with open(name, "w", encoding="utf-8", newline="") as f:
            f.write(page_text(n, labels))


if __name__ == "__main__":
    main()
