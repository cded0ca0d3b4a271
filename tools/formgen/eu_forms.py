#!/usr/bin/env python3
"""Draws the print forms and panels of the VAT module's EU returns.

It writes into resources/qvat (numbers 3000-3099):
  - the panels under the VAT-UE and VAT-27 lists ("page 78 N");
  - the VAT-UE and VAT-UEK forms from 2017 (129 x 63 line templates, one
    line of the form a line of the file; the forms from June 2020 with the
    call-off-stock part F) and their two slot tables;
  - the VAT-UE summary page (74 x 63);
  - the VAT-27 form from 2017 (129 x 63) and its slot table;
  - the older forms (125 columns): VAT-UE from 2010 and before 2010 with
    their attachments, VAT-UEK from 2010 and VAT-27 of 2015-2016, each a
    page template and a slot table.

The prints (modules/vat/eu) copy template lines by their numbers and put
the values at the slots (row from 1, column from 0) or at fixed columns;
the columns below are the ones the prints use.

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qvat"
W, H = 129, 63


def line(cells=(), width=W, fill=" ", edge="|"):
    """A bordered line with texts at 1-based columns."""
    s = [fill] * width
    s[0] = edge
    s[width - 1] = edge
    for col, text in cells:
        for i, ch in enumerate(text):
            at = col - 1 + i
            if 0 <= at < width:
                s[at] = ch
    return "".join(s)


def rule(width=W, cuts=()):
    s = ["-"] * width
    s[0] = s[width - 1] = "+"
    for c in cuts:
        s[c - 1] = "+"
    return "".join(s)


def bars(cuts, cells=(), width=W):
    s = list(line(cells, width))
    for c in cuts:
        s[c - 1] = "|"
    return "".join(s)


def titled(text, width=W):
    """A rule with a part's title in it: "+-- C. ... ---+"."""
    s = list(rule(width))
    for i, ch in enumerate(" " + text + " "):
        s[3 + i] = ch
    return "".join(s)


def write_lines(name, lines, width=W, rows=H):
    assert len(lines) <= rows, name
    out = []
    for n, l in enumerate(lines, 1):
        assert len(l) <= width, (name, n, len(l))
        out.append(l.rstrip())
    while len(out) < rows:
        out.append("")
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_page(name, lines, width):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("page %d %d\n" % (width, len(lines)))
        for l in lines:
            assert len(l) <= width, (name, l)
            f.write(l.rstrip() + "\n")


def write_slots(name, title, count, slots):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("# %s: slot row (from 1) and column (from 0)\n" % title)
        f.write("slots %d\n" % count)
        for n in sorted(slots):
            row, col1 = slots[n]
            f.write("%d %d %d\n" % (n, row, col1 - 1))


# ---- panels under the lists -------------------------------------------------------------------

def panels():
    ue = [
        " nazwa kontrahenta:",
        "",
        "",
        " NIP zastąpionego" + " " * 24 + "(dla przemieszczeń towarów)",
        "-" * 30 + " PO KOREKCIE " + "-" * 35,
        " kraj............" + " " * 22 + "kwota....",
        " NIP............." + " " * 22 + "trójstronna....",
        " NIP zastąpionego" + " " * 22 + "powrotne przemieszczenie.....",
    ]
    write_page("3001-vat_ue_panel.page", ue, 78)
    v27 = [
        "nazwa:",
        "",
        "PO KOREKCIE:",
        "nazwa:",
        "",
        "  NIP:",
        "kwota:" + " " * 44 + "rodzaj:",
    ]
    write_page("3002-vat27_panel.page", v27, 78)


# ---- VAT-UE and VAT-UEK from 2017 ------------------------------------------------------------

# Row cells (1-based columns) of the return and the correction layouts.
UE_CUTS_CD = (5, 12, 21, 83, 98)
UEK_CUTS_CD = (5, 12, 23, 32, 83, 98)
UE_CUTS_E = (5, 12, 21, 106, 121)
UEK_CUTS_E = (5, 12, 23, 32, 106, 121)
UE_CUTS_F = (5, 12, 21, 59, 100)
UEK_CUTS_F = (5, 12, 23, 32, 66, 100)


def ue_form(correction, movements):
    form = "VAT-UEK" if correction else "VAT-UE"
    variant = "5" if movements else "4"
    cd = UEK_CUTS_CD if correction else UE_CUTS_CD
    e = UEK_CUTS_E if correction else UE_CUTS_E
    f = UEK_CUTS_F if correction else UE_CUTS_F
    was = [(15, " Było ")] if correction else []
    L = {}
    L[1] = rule(cuts=(60, 100))
    L[2] = bars((60, 100), [(3, "1. Identyfikator podatkowy NIP podatnika"), (62, "2. Nr dokumentu"),
                            (102, "3. Status")])
    L[3] = bars((60, 100), [(5, "PL")])
    L[4] = rule(cuts=(60, 100))
    L[5] = line()
    if correction:
        L[6] = line([(3, form), (24, "KOREKTA INFORMACJI PODSUMOWUJĄCEJ O DOKONANYCH WEWNĄTRZWSPÓLNOTOWYCH "
                                    "DOSTAWACH TOWARÓW,")])
    else:
        L[6] = line([(3, form), (24, "INFORMACJA PODSUMOWUJĄCA O DOKONANYCH WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH "
                                   "TOWARÓW,")])
    L[7] = line([(24, "WEWNĄTRZWSPÓLNOTOWYCH NABYCIACH TOWARÓW ORAZ WEWNĄTRZWSPÓLNOTOWYM ŚWIADCZENIU USŁUG"
                      + (" I PRZEMIESZCZENIACH" if movements else ""))])
    L[8] = line()
    L[9] = line([(40, "4. Miesiąc"), (60, "5. Rok")])
    L[10] = line([(40, "[    ]"), (60, "[      ]")])
    L[11] = line()
    L[12] = line()
    L[13] = line([(3, "Podstawa prawna: art. 100 ust. 1 ustawy z dnia 11 marca 2004 r. o podatku od towarów "
                      "i usług.")])
    L[14] = rule()
    L[15] = line([(3, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI")])
    L[16] = line([(3, "6. Urząd skarbowy, do którego adresowana jest informacja")])
    L[17] = line()
    L[18] = line()
    L[19] = rule()
    L[20] = line([(3, "B. DANE IDENTYFIKACYJNE PODATNIKA")])
    L[21] = line([(3, "7. Rodzaj podatnika (zaznaczyć właściwy kwadrat):")])
    L[22] = line([(6, "[ ] 1. podatnik niebędący osobą fizyczną"), (60, "[ ] 2. osoba fizyczna")])
    L[23] = line([(3, "8. Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia")])
    L[24] = line()
    L[25] = line()
    L[26] = line([(3, "REGON / data urodzenia:")])
    L[27] = rule()
    L[28] = titled("C. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH TOWARÓW")
    L[29] = titled("D. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYCH NABYCIACH TOWARÓW")
    first = [(7, "Lp.")] + ([(14, "Było/Jest")] if correction else [])
    shift = 11 if correction else 0
    L[30] = bars(cd, first + [(13 + shift, "a. Kod"), (23 + shift, "b. Numer identyfikacyjny VAT kontrahenta"),
                              (85, "c. Kwota"), (100, "d. Transakcje trójstronne")])
    L[31] = bars(cd, [(13 + shift, "kraju"), (85, "transakcji"), (100, "(zaznaczyć X)")])
    L[32] = rule(cuts=cd)
    L[33] = bars(cd, was)
    L[34] = rule(cuts=cd)
    L[35] = rule()
    L[36] = titled("E. INFORMACJA O WEWNĄTRZWSPÓLNOTOWYM ŚWIADCZENIU USŁUG")
    L[37] = bars(e, first + [(13 + shift, "a. Kod"), (23 + shift, "b. Numer identyfikacyjny VAT kontrahenta"),
                             (108, "c. Kwota")])
    L[38] = bars(e, [(13 + shift, "kraju"), (108, "transakcji")])
    L[39] = rule(cuts=e)
    L[40] = bars(e, was)
    L[41] = rule(cuts=e)
    L[42] = rule()
    if movements:
        L[43] = titled("F. INFORMACJA O PRZEMIESZCZENIU TOWARÓW")
        L[44] = line([(6, "w ramach procedury magazynu typu call-off stock (art. 13a ustawy)")])
        L[45] = rule(cuts=f)
        L[46] = bars(f, first + [(13 + shift, "a. Kod"), (23 + shift, "b. Numer identyfikacyjny VAT"),
                                 (61 + (7 if correction else 0), "c. Numer VAT zastąpionego"),
                                 (102, "d. Powrotne przemieszczenie")])
        L[47] = bars(f, [(13 + shift, "kraju"), (23 + shift, "kontrahenta"),
                         (61 + (7 if correction else 0), "podmiotu"), (102, "(zaznaczyć X)")])
        L[48] = rule(cuts=f)
        L[49] = bars(f, was)
        L[50] = rule(cuts=f)
        L[51] = rule()
    L[53] = line()
    L[54] = rule()
    part = "G" if movements else "F"
    L[55] = line([(3, part + ". PODPIS PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA")])
    L[56] = bars((65,), [(3, "9. Imię"), (67, "10. Nazwisko")])
    L[57] = bars((65,))
    L[58] = bars((44, 86), [(3, "11. Telefon"), (46, "12. Data wypełnienia"), (88, "13. Podpis")])
    L[59] = bars((44, 86))
    L[60] = rule()
    L[61] = "POUCZENIE"
    L[62] = "Za podanie nieprawdy lub zatajenie prawdy grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."
    L[63] = "QUILLANER  %s(%s)  str." % (form, variant)
    return [L.get(n, "") for n in range(1, 64)]


def ue_slots(movements):
    s = {
        1: (3, 7), 2: (3, 62), 4: (10, 42), 5: (10, 62), 6: (17, 6), 7: (22, 7), 8: (24, 6),
        9: (57, 3), 10: (57, 67), 11: (59, 3), 12: (59, 46), 13: (63, 28), 14: (22, 61), 15: (26, 27),
    }
    return s


def vat_ue():
    for n, (correction, movements) in {3010: (0, 0), 3011: (1, 0), 3012: (0, 1), 3013: (1, 1)}.items():
        name = "%d-%s_form_%s.txt" % (n, "vat_uek" if correction else "vat_ue", "2020" if movements else "2017")
        write_lines(name, ue_form(correction, movements))
    write_slots("3014-vat_ue_slots_2017.slots", "VAT-UE and VAT-UEK from 2017", 28, ue_slots(False))
    write_slots("3015-vat_ue_slots_2020.slots", "VAT-UE and VAT-UEK from June 2020", 29, ue_slots(True))


COUNTRIES = [("AT", "Austria"), ("BE", "Belgia"), ("BG", "Bułgaria"), ("HR", "Chorwacja"), ("CY", "Cypr"),
             ("CZ", "Czechy"), ("DK", "Dania"), ("EE", "Estonia"), ("FI", "Finlandia"), ("FR", "Francja"),
             ("EL", "Grecja"), ("ES", "Hiszpania"), ("NL", "Holandia"), ("IE", "Irlandia"), ("LT", "Litwa"),
             ("LV", "Łotwa"), ("LU", "Luksemburg"), ("MT", "Malta"), ("DE", "Niemcy"), ("PT", "Portugalia"),
             ("RO", "Rumunia"), ("SK", "Słowacja"), ("SI", "Słowenia"), ("SE", "Szwecja"), ("HU", "Węgry"),
             ("IT", "Włochy")]


def summary():
    w = 74
    L = {}
    title = "PODSUMOWANIE TRANSAKCJI WEWNĄTRZWSPÓLNOTOWYCH"
    L[4] = " " * ((w - len(title)) // 2) + title
    L[7] = "-" * w
    L[8] = " Kod   Nazwa kraju" + " " * 26 + "Dostawy" + " " * 9 + "Nabycia"
    L[9] = "-" * w
    for i, (code, name) in enumerate(COUNTRIES):
        L[10 + 2 * i] = "  %s   %s" % (code, name)
    L[61] = "-" * w
    L[62] = " RAZEM"
    write_lines("3016-vat_ue_summary.txt", [L.get(n, "") for n in range(1, 64)], width=w)


# ---- VAT-27 from 2017 -------------------------------------------------------------------------

V27_CUTS = (12, 17, 90, 113)


def vat27_form():
    L = {}
    L[1] = rule(cuts=(60, 100))
    L[2] = bars((60, 100), [(3, "1. Identyfikator podatkowy NIP podatnika"), (62, "2. Nr dokumentu"),
                            (102, "3. Status")])
    L[3] = bars((60, 100))
    L[4] = rule(cuts=(60, 100))
    L[5] = line([(3, "VAT-27"), (24, "INFORMACJA PODSUMOWUJĄCA W OBROCIE KRAJOWYM")])
    L[6] = line([(24, "dla podatników dokonujących dostaw towarów lub świadczących usługi, dla których "
                      "podatnikiem jest nabywca")])
    L[7] = line([(40, "4. Miesiąc"), (60, "5. Rok")])
    L[8] = line([(40, "[    ]"), (60, "[      ]")])
    L[9] = line()
    L[10] = line([(3, "Podstawa prawna: art. 101a ust. 1 ustawy z dnia 11 marca 2004 r. o podatku od towarów "
                      "i usług.")])
    L[11] = line([(3, "Składający: podatnik dokonujący dostaw towarów lub świadczący usługi, dla których "
                      "podatnikiem jest nabywca.")])
    L[12] = rule()
    L[13] = line([(3, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI")])
    L[14] = bars((80,), [(3, "6. Urząd skarbowy, do którego adresowana jest informacja"),
                         (82, "7. Cel złożenia formularza")])
    L[15] = bars((80,), [(84, "[ ] 1.złożenie"), (104, "[ ] 2.korekta")])
    L[16] = line()
    L[17] = rule()
    L[18] = line([(3, "B. DANE IDENTYFIKACYJNE PODATNIKA")])
    L[19] = line([(3, "8. Rodzaj podatnika (zaznaczyć właściwy kwadrat):")])
    L[20] = line([(6, "[ ] 1. podatnik niebędący osobą fizyczną"), (60, "[ ] 2. osoba fizyczna")])
    L[21] = line([(3, "9. Nazwa pełna, REGON / Nazwisko, pierwsze imię, data urodzenia")])
    L[22] = line()
    L[23] = line()
    L[24] = line()
    L[25] = titled("C. DOSTAWA TOWARÓW, DLA KTÓREJ PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 7 ustawy)")
    L[27] = titled("C. DOSTAWA TOWARÓW, DLA KTÓREJ PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 7 ustawy) c.d.")
    L[29] = titled("D. ŚWIADCZENIE USŁUG, DLA KTÓRYCH PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 8 ustawy)")
    L[31] = titled("D. ŚWIADCZENIE USŁUG, DLA KTÓRYCH PODATNIKIEM JEST NABYWCA (art. 17 ust. 1 pkt 8 ustawy) c.d.")
    L[33] = rule(cuts=V27_CUTS)
    L[34] = bars(V27_CUTS, [(4, "Lp."), (13, "Zm."), (19, "a. Nazwa nabywcy"), (92, "b. NIP nabywcy"),
                            (115, "c. Łączna")])
    L[35] = bars(V27_CUTS, [(13, "dan."), (115, "wartość")])
    L[36] = rule(cuts=V27_CUTS)
    L[37] = bars(V27_CUTS)
    L[38] = bars(V27_CUTS)
    L[39] = rule(cuts=V27_CUTS)
    L[40] = bars((90, 113), [(60, "Razem:"), (92, "10.")])
    L[41] = rule(cuts=(90, 113))
    L[42] = rule()
    L[44] = bars((90, 113), [(60, "Razem:"), (92, "11.")])
    L[45] = rule(cuts=(90, 113))
    L[46] = rule()
    L[47] = rule()
    L[49] = rule()
    L[53] = line()
    L[54] = rule()
    L[55] = line([(3, "E. PODPIS PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA")])
    L[56] = bars((65,), [(3, "12. Imię"), (67, "13. Nazwisko")])
    L[57] = bars((65,))
    L[58] = bars((44, 86), [(3, "14. Telefon"), (46, "15. Data wypełnienia"), (88, "16. Podpis")])
    L[59] = bars((44, 86))
    L[60] = rule()
    L[61] = "POUCZENIE"
    L[62] = "Za podanie nieprawdy lub zatajenie prawdy grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."
    L[63] = "QUILLANER  VAT-27(2)  str."
    write_lines("3020-vat27_form_2017.txt", [L.get(n, "") for n in range(1, 64)])
    slots = {1: (3, 5), 2: (3, 62), 4: (8, 42), 5: (8, 62), 6: (15, 6), 7: (15, 85), 22: (15, 105),
             8: (20, 7), 23: (20, 61), 9: (22, 6), 24: (24, 6), 12: (57, 3), 13: (57, 67), 14: (59, 3),
             15: (59, 46), 16: (63, 28)}
    write_slots("3021-vat27_slots_2017.slots", "VAT-27 from 2017", 24, slots)


if __name__ == "__main__":
    panels()
    vat_ue()
    summary()
    vat27_form()
