#!/usr/bin/env python3
"""Draws the VAT-7 family's print forms for the tax module's resources.

For every form variant it writes the slot tables (the drawn form's and the
pre-printed blank's, "NNNN-name.slots") and the page templates of the drawn
form ("NNNN-name.page", 129 x 63): a frame, the labels and, at the place of
each slot, the number of its box with its caption (an amount's caption on
the free row below it).  The print (modules/tax/vat7print) writes
the values at the slots; it reads the pages of each variant from the same
numbers as this table.  Then the attachments VAT-ZD, VAT-ZZ and VAT-ZT
(their slots at fixed places) and the worksheet page "DANE DO OBLICZEN".

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qtax"
W, H = 129, 63          # drawn pages
PW = 79                 # pre-printed blank pages (resource 4)

# The boxes from box 31 (variant 3: 41) on, as (box, kind, label); kinds:
# a amount, x check box, y yes/no question, n number, t text, d date.
def run(first, labels, kind="a"):
    return [(first + i, kind, l) for i, l in enumerate(labels)]

PURCHASES = ["O28+O64", "O30+O65", "O32+O62", "O34+O63"]
SIGNER = [("t", "F06 imię"), ("t", "F07 nazwisko")]

def tail(first_box, items):
    out, box = [], first_box
    for item in items:
        if item is None:
            box += 1
            continue
        kind, label = item
        out.append((box, kind, label))
        box += 1
    return out

V = {}
V[3] = (run(41, ["O19", "O20", "O21", "O22", "O23", "O24", "O25", "O26"]) + run(49, PURCHASES) +
        run(53, ["O35", "O36", "O37", "O38", "O39", "O40", "O41", "O42", "O43", "O44", "O45", "O46", "O47"]) +
        run(66, ["A03", "A04", "A05", "A06"], "x") + run(70, ["A13", "A07", "A08", "A14"], "y") +
        [(74, "n", "zał. VAT-ZD")] + tail(75, SIGNER + [None, ("t", "E02 telefon"), ("d", "DAT data")]))
V[1] = (run(31, ["O19", "O20", "O21", "O22", "O23", "O24", "O25", "O26"]) + run(39, PURCHASES) +
        run(43, ["O35", "O36", "O37", "O38", "O39", "O40", "O41", "O42", "O43", "O44", "O45", "O46", "O47"]) +
        run(56, ["A03", "A04", "A05", "A06"], "x") + run(60, ["A13", "A07", "A08", "A14"], "y") +
        [(64, "n", "zał. VAT-ZD")] + tail(65, SIGNER + [None, ("t", "E02 telefon"), ("d", "DAT data")]))
V[4] = (run(31, ["O66", "O67", "O68", "O19", "O20", "O21", "O22", "O23", "O24", "O25"]) + run(41, PURCHASES) +
        run(45, ["O35", "O36", "O69", "O37", "O38", "O39", "O40", "O41", "O42", "O43", "O44", "O45", "O46", "O47"]) +
        run(59, ["A03", "A04", "A05", "A06"], "x") + run(63, ["A13", "A07", "A08", "A14"], "y") +
        [(67, "n", "zał. VAT-ZD")] + tail(68, SIGNER + [None, ("t", "E02 telefon"), ("d", "DAT data")]))
V[5] = (run(31, ["O66", "O67", "O68", "O19", "O20", "O21", "O70", "O22", "O23", "O24", "O25"]) + run(42, PURCHASES) +
        run(46, ["O35", "O36", "O69", "O37", "O38", "O39", "O40", "O41", "O42", "O43", "O44", "O45", "O46", "O47"]) +
        run(60, ["A03", "A04", "A05", "A06"], "x") + run(64, ["A13", "A07", "A08", "A14"], "y") +
        [(68, "n", "zał. VAT-ZD")] + tail(69, SIGNER + [None, ("t", "E02 telefon"), ("d", "DAT data")]))
V[6] = (run(31, ["O66", "O67", "O68", "O19", "O20", "O21", "O70", "O22", "O26", "O23", "O24", "O25"]) +
        run(43, PURCHASES) +
        run(47, ["O35", "O36", "O69", "O71", "O37", "O38", "O39", "O40", "O41", "O42", "O43", "O44", "O45", "O46",
                 "O47"]) +
        run(62, ["A03", "A04", "A05", "A06"], "x") + run(66, ["A07", "A08", "A14"], "y") +
        [(69, "n", "zał. VAT-ZD")] + tail(70, SIGNER + [None, ("t", "E02 telefon"), ("d", "DAT data")]))
COMMON79 = (run(31, ["O66", "O67", "O68", "O19", "O20", "O21", "O70", "O22", "O26", "O23", "O24", "O25"]) +
            run(43, PURCHASES) +
            run(47, ["O35", "O36", "O69", "O71", "O37", "O38", "O39", "O40", "O41", "O42", "O43"]) +
            run(58, ["O72 (1)", "O72 (2)", "O72 (3)", "O72 (4)", "O47"]) + run(63, ["A03", "A04", "A05", "A06"], "x"))
V[7] = (COMMON79 + run(67, ["A09", "A10"], "x") + run(69, ["A07", "A08", "A14"], "y") +
        tail(72, SIGNER + [("t", "H02 e-mail"), ("t", "E02 telefon"), ("d", "DAT data")]))
V[8] = (COMMON79 + run(67, ["A09", "A10"], "x") + run(69, ["A14"], "y") +
        tail(70, SIGNER + [("t", "H02 e-mail"), ("t", "E02 telefon"), ("d", "DAT data")]))
V[9] = (COMMON79 + run(67, ["A09", "A10", "A11"], "x") + run(70, ["A14"], "y") +
        tail(71, SIGNER + [("t", "H02 e-mail"), ("t", "E02 telefon"), ("d", "DAT data")]))
JPK = (run(31, ["O67", "O68", "O21", "O70", "O22", "O26", "O23", "O24", "O25"]) + run(40, PURCHASES) +
       run(44, ["O35", "O36", "O69", "O71", "O37", "O38", "O39", "O40", "O41", "O42", "O43"]))
V[10] = (JPK + run(55, ["VAT", "25 dni", "60 dni", "180 dni", "na poczet"], "x") +
         [(60, "a", "O45"), (61, "t", "I17 rodzaj zobowiązania"), (62, "a", "O47")] +
         run(63, ["A03", "A04", "A05", "A06", "A09"], "x") + run(68, ["O48", "O44"]) +
         tail(70, SIGNER + [("t", "H02 e-mail"), ("t", "E02 telefon"), ("d", "DAT data")]))
V[11] = (JPK + run(55, ["VAT", "25 dni", "60 dni", "180 dni", "15 dni", "40 dni", "na poczet"], "x") +
         [(62, "a", "O45"), (63, "t", "I17 rodzaj zobowiązania"), (64, "a", "O47")] +
         run(65, ["A03", "A04", "A05", "A06", "A11", "A09"], "x") + run(71, ["O48", "O44"]) +
         tail(73, SIGNER + [("t", "H02 e-mail"), ("t", "E02 telefon"), ("d", "DAT data")]))

# The caption printed at each box, by the value the box holds (the labels of
# the tables above).  A value keeps its meaning from edition to edition; the
# JPK editions (variants 10 and 11) give O44 and O45 other ones.  The
# captions of amounts and yes/no questions stand on the row below the box,
# at most CAPTION_WIDTH characters; a check box's follows it on its row.
CAPTION_WIDTH = 26
CAPTIONS = {
    "O01": "Dostawa w kraju zwolniona", "O02": "Dostawa poza krajem", "O53": "w tym usługi z art.100",
    "O03": "Dostawa w kraju 0 %", "O04": "w tym dostawa z art.129",
    "O05+O58": "Dostawa 5 % - podstawa", "O06+O61": "Dostawa 5 % - podatek",
    "O07+O57": "Dostawa 7 %/8 % - podstawa", "O08+O60": "Dostawa 7 %/8 % - podatek",
    "O09+O56": "Dostawa 22/23 % - podstawa", "O10+O59": "Dostawa 22/23 % - podatek",
    "O11": "Wewnątrzwsp. dostawa tow.", "O12": "Eksport towarów",
    "O13": "Wewn. nabycie - podstawa", "O14": "Wewn. nabycie - podatek",
    "O15": "Import art.33a - podstawa", "O16": "Import art.33a - podatek",
    "O17": "Import usług - podstawa", "O18": "Import usług - podatek",
    "O54": "Import usł. 28b - podstawa", "O55": "Import usł. 28b - podatek",
    "O66": "Dostawa - nabywca pkt 7/8", "O67": "Dostawa nabywca - podstawa", "O68": "Dostawa nabywca - podatek",
    "O19": "Nabycie nabywca - podstawa", "O20": "Nabycie nabywca - podatek",
    "O21": "Podatek od spisu z natury", "O70": "Zwrot wydatków na kasy", "O22": "WNT środków transportu",
    "O26": "Paliwa art.103 / remanent", "O23": "Razem - podstawa", "O24": "Razem - podatek należny",
    "O25": "Nadwyżka z poprz. deklar.",
    "O28+O64": "Środki trwałe - netto", "O30+O65": "Środki trwałe - podatek",
    "O32+O62": "Pozostałe nabycia - netto", "O34+O63": "Pozost. nabycia - podatek",
    "O35": "Korekta - środki trwałe", "O36": "Korekta - pozost. nabycia",
    "O69": "Korekta art.89b ust.1", "O71": "Korekta art.89b ust.4", "O37": "Razem do odliczenia",
    "O38": "Kasy - do odliczenia", "O39": "Zaniechanie poboru", "O40": "Podatek do wpłaty",
    "O41": "Kasy - do zwrotu", "O42": "Nadwyżka pod. naliczonego", "O43": "Kwota do zwrotu",
    "O44": "Zwrot w terminie 25 dni", "O45": "Zwrot w terminie 60 dni", "O46": "Zwrot w terminie 180 dni",
    "O47": "Do przeniesienia", "O48": "Korekta art.89a - podstawa",
    "O72 (1)": "Zwrot na rachunek VAT", "O72 (2)": "Zwrot w terminie 25 dni",
    "O72 (3)": "Zwrot w terminie 60 dni", "O72 (4)": "Zwrot w terminie 180 dni",
    "VAT": "na rachunek VAT", "25 dni": "w terminie 25 dni", "60 dni": "w terminie 60 dni",
    "180 dni": "w terminie 180 dni", "15 dni": "w terminie 15 dni", "40 dni": "w terminie 40 dni",
    "na poczet": "na poczet zobowiązań",
    "A03": "art.119", "A04": "art.120 ust.4 lub 5", "A05": "art.122", "A06": "art.136",
    "A09": "obniżenie art.108d", "A10": "zwrot na rachunek VAT", "A11": "faktura art.106e ust.1",
    "A13": "Zwiększenie art.89b ust.4", "A07": "Wniosek o zwrot (VAT-ZZ)",
    "A08": "Skrócenie terminu (VAT-ZT)", "A14": "Zawiadomienie VAT-ZD",
    "zał. VAT-ZD": "Liczba załączników VAT-ZD",
    "F06 imię": "Imię", "F07 nazwisko": "Nazwisko", "H02 e-mail": "E-mail", "E02 telefon": "Telefon",
    "DAT data": "Data wypełnienia", "I17 rodzaj zobowiązania": "Rodzaj zobowiązania",
}
JPK_CAPTIONS = {"O44": "Korekta art.89a - podatek", "O45": "Zaliczenie na poczet"}


def caption(variant, label):
    if variant in (10, 11) and label in JPK_CAPTIONS:
        return JPK_CAPTIONS[label]
    return CAPTIONS[label]


ADDRESS = ["G01 kraj", "F01 województwo", "F02 powiat", "F03 gmina", "F04 ulica", "C01 nr domu",
           "C02 nr lokalu", "F05 miejscowość", "B01 kod pocztowy", "E01 poczta"]

# Per variant: slot tables, page templates, the last box of page 1 (drawn,
# pre-printed) and of page 2 (three pages), the edition numbers and the
# places the VAT-7K overlays take (rows and columns from 1).
CFG = {
    3: dict(slots=545, pre=546, pages=[547, 548], last1=46, last1pre=46, last2=None, ed=13, edk=7,
            krow=4, word=(6, 49), msg=(8, 25)),
    1: dict(slots=558, pre=559, pages=[560, 561], last1=38, last1pre=38, last2=None, ed=14, edk=8,
            krow=4, word=(6, 49), msg=(8, 25)),
    4: dict(slots=566, pre=567, pages=[568, 569], last1=39, last1pre=40, last2=None, ed=15, edk=9,
            krow=5, word=(7, 49), msg=(9, 25)),
    5: dict(slots=579, pre=580, pages=[581, 582], last1=40, last1pre=41, last2=None, ed=16, edk=10,
            krow=5, word=(5, 69), msg=(7, 25)),
    6: dict(slots=586, pre=587, pages=[588, 589], last1=39, last1pre=42, last2=None, ed=17, edk=11,
            krow=5, word=(5, 69), msg=(7, 25)),
    7: dict(slots=786, pre=787, pages=[788, 789, 790], last1=35, last1pre=35, last2=68, ed=18, edk=12,
            krow=6, word=(6, 69), msg=(9, 25)),
    8: dict(slots=799, pre=800, pages=[801, 802, 803], last1=35, last1pre=35, last2=68, ed=19, edk=13,
            krow=6, word=(6, 69), msg=(9, 25)),
    9: dict(slots=807, pre=808, pages=[801, 809, 810], last1=35, last1pre=35, last2=66, ed=20, edk=14,
            krow=6, word=(6, 69), msg=(9, 25)),
    10: dict(slots=815, pre=None, pages=[816, 817], last1=38, last1pre=None, last2=None, ed=21, edk=15,
             krow=5, word=(5, 69), msg=(9, 25)),
    11: dict(slots=1021, pre=None, pages=[816, 1020], last1=38, last1pre=None, last2=None, ed=22, edk=16,
             krow=5, word=(5, 69), msg=(9, 25)),
}
# A page template shared by two variants shows the edition of the one it
# was drawn for (the other writes its own number over it).
PAGE_EDITION = {801: 19, 816: 22}
MONTHLY_TEXT = "Składający: podatnik rozliczający się za okresy miesięczne."


class Page:
    def __init__(self, width, rows):
        self.w, self.h = width, rows
        self.cells = [[" "] * width for _ in range(rows)]

    def put(self, row, col0, text):
        """Row from 1, column from 0."""
        assert 1 <= row <= self.h, (row, text)
        for i, ch in enumerate(text):
            assert col0 + i < self.w, (row, col0, text)
            self.cells[row - 1][col0 + i] = ch

    def frame(self, bottom):
        self.put(1, 0, "+" + "-" * (self.w - 2) + "+")
        for r in range(2, bottom):
            self.put(r, 0, "|")
            self.put(r, self.w - 1, "|")
        self.put(bottom, 0, "+" + "-" * (self.w - 2) + "+")

    def text(self):
        return "page %d %d\n" % (self.w, self.h) + "\n".join("".join(r).rstrip() for r in self.cells) + "\n"


class Layout:
    """Places the boxes of one page: cells of a row, texts on rows of their own."""

    def __init__(self, variant, page, slots, cells, cell_width, first_row, row_step):
        self.variant, self.page, self.slots = variant, page, slots
        self.cells, self.cw = cells, cell_width
        self.row, self.cell, self.step = first_row, 0, row_step
        self.no_slot = 94

    def slot(self, n, row, col0):
        assert n not in self.slots or self.slots[n] == (row, col0), n
        self.slots[n] = (row, col0)

    def newline(self):
        if self.cell:
            self.row += self.step
            self.cell = 0

    def box(self, box, kind, label):
        p = self.page
        # The pre-printed blank (no page) keeps its slots where they always were.
        if p:
            label = caption(self.variant, label)
        if kind in "td":
            self.newline()
            x = 2
            if p:
                p.put(self.row, x, "%d. %s:" % (box, label))
            value = x + len("%d. %s: " % (box, label))
            self.slot(box, self.row, value)
            self.row += self.step
            return
        x = 2 + self.cell * self.cw
        if p:
            p.put(self.row, x, "%d." % box)
        if kind == "a" or kind == "n":
            if p:
                assert len(label) <= min(CAPTION_WIDTH, self.cw - 6), (box, label)
                p.put(self.row + 1, x + 4, label)
            self.slot(box, self.row, x + 5)
        elif kind == "x":
            if p:
                assert len(label) <= self.cw - 10, (box, label)
                p.put(self.row, x + 4, "[ ] " + label)
            self.slot(box, self.row, x + 5)
        elif kind == "y":
            if p:
                assert len(label) <= min(CAPTION_WIDTH, self.cw - 6), (box, label)
                p.put(self.row, x + 4, "tak [ ]  nie [ ]")
                p.put(self.row + 1, x + 4, label)
            self.slot(box, self.row, x + 9)
            self.slot(self.no_slot, self.row, x + 18)
            self.no_slot += 1
        self.cell += 1
        if self.cell == self.cells:
            self.newline()


def heading(page, slots, cfg, variant, drawn):
    """Slots 1-9 and 90-93 (and the address of variant 3); the next free row."""
    if drawn:
        krow = cfg["krow"]
        wr, wc = cfg["word"]
        mr, mc = cfg["msg"]
        page.put(2, 2, "1. Identyfikator podatkowy NIP podatnika")
        page.put(2, 60, "2. Nr dokumentu")
        page.put(krow, 4, "VAT-7")
        page.put(krow, 14, "DEKLARACJA DLA PODATKU OD TOWARÓW I USŁUG")
        page.put(wr, wc - 4, "4.")
        page.put(wr, wc - 1, "Miesiąc")
        page.put(wr, wc - 1 + 12, "5. Rok")
        page.put(mr, mc - 1, MONTHLY_TEXT)
        slots[1] = (3, 4)
        slots[2] = (3, 62)
        slots[4] = (wr, wc - 1 + 9)
        slots[5] = (wr, wc - 1 + 19)
        page.put(11, 2, "6. Urząd skarbowy, do którego adresowana jest deklaracja")
        slots[6] = (12, 4)
        page.put(13, 2, "7. Cel złożenia formularza:")
        page.put(13, 30, "[ ] złożenie deklaracji")
        page.put(13, 60, "[ ] korekta deklaracji")
        slots[7], slots[90] = (13, 31), (13, 61)
        page.put(14, 2, "8. Rodzaj podatnika:")
        page.put(14, 30, "[ ] podatnik niebędący osobą fizyczną")
        page.put(14, 75, "[ ] osoba fizyczna")
        slots[8], slots[91] = (14, 31), (14, 76)
        page.put(15, 2, "9. Nazwa pełna / nazwisko, pierwsze imię")
        slots[9], slots[92] = (16, 4), (17, 4)
        if variant not in (7, 8, 9):
            page.put(15, 90, "93. REGON / data urodzenia")
            slots[93] = (16, 92)
        row = 19
        if variant == 3:
            for i, label in enumerate(ADDRESS):
                r, x = row + i // 2 * 2, 2 if i % 2 == 0 else 66
                page.put(r, x, "%d. %s:" % (10 + i, label))
                slots[10 + i] = (r, x + 22)
            row += 10
        return row
    slots[1], slots[2] = (2, 2), (2, 40)
    slots[4], slots[5] = (4, 2), (4, 20)
    slots[6] = (6, 2)
    slots[7], slots[90] = (8, 2), (8, 20)
    slots[8], slots[91] = (9, 2), (9, 20)
    slots[9], slots[92] = (11, 2), (12, 2)
    if variant not in (7, 8, 9):
        slots[93] = (11, 60)
    row = 14
    if variant == 3:
        for i in range(10):
            slots[10 + i] = (row + i // 2 * 2, 2 if i % 2 == 0 else 40)
        row += 10
    return row


def boxes_of(variant):
    low = 20 if variant == 3 else 10
    labels = ["O01", "O02", "O53", "O03", "O04", "O05+O58", "O06+O61", "O07+O57", "O08+O60", "O09+O56",
              "O10+O59", "O11", "O12", "O13", "O14", "O15", "O16", "O17", "O18", "O54", "O55"]
    return run(low, labels) + V[variant]


def pages_of(variant, cfg, pre):
    last1 = cfg["last1pre"] if pre else cfg["last1"]
    split = [last1] + ([cfg["last2"]] if cfg["last2"] else []) + [999]
    pages, first = [], 0
    for last in split:
        pages.append([b for b in boxes_of(variant) if first < b[0] <= last])
        first = last
    return pages


def footer(page, edition):
    page.put(H, 114, "VAT-7")
    page.put(H, 119, "(%d)" % edition)


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def slots_text(slots, title):
    lines = ["# %s" % title, "slots 100"]
    for n in sorted(slots):
        lines.append("%d %d %d" % (n, slots[n][0], slots[n][1]))
    return "\n".join(lines) + "\n"


def main():
    drawn_pages = {}
    for variant, cfg in CFG.items():
        for pre in (False, True):
            if pre and not cfg["pre"]:
                continue
            slots = {}
            width = PW if pre else W
            for number, boxes in enumerate(pages_of(variant, cfg, pre), start=1):
                page = None if pre else Page(W, H)
                if number == 1:
                    row = heading(page, slots, cfg, variant, not pre)
                else:
                    row = 4
                    if page:
                        page.put(2, 2, "VAT-7  strona %d" % number)
                if page:
                    page.frame(H - 1)
                    if number == 1:  # the frame leaves the heading's labels as they are
                        heading(page, {}, cfg, variant, True)
                layout = Layout(variant, page, slots, 2 if pre else 4, 38 if pre else 32, row, 2)
                for box, kind, label in boxes:
                    layout.box(box, kind, label)
                assert layout.row <= H - 2, (variant, number, layout.row)
                if page:
                    resource = cfg["pages"][number - 1]
                    footer(page, PAGE_EDITION.get(resource, cfg["ed"]))
                    if resource in drawn_pages:
                        assert drawn_pages[resource] == page.text(), (variant, resource)
                    drawn_pages[resource] = page.text()
            kind = "pre-printed" if pre else "drawn"
            number = cfg["pre"] if pre else cfg["slots"]
            write("%d-vat7_v%d_%s.slots" % (number, variant, "preprinted_slots" if pre else "slots"),
                  slots_text(slots, "VAT-7 variant %d, %s form: slot row (from 1) and column (from 0)" % (variant, kind)))
    names = {}
    for variant, cfg in CFG.items():
        for number, resource in enumerate(cfg["pages"], start=1):
            names.setdefault(resource, "%d-vat7_v%d_page%d.page" % (resource, variant, number))
    for resource, text in drawn_pages.items():
        write(names[resource], text)


# ---- the attachments ----------------------------------------------------------------

def drawn_page(title, heading, subtitle):
    page = Page(W, H)
    page.frame(H - 1)
    page.put(2, 2, "1. Identyfikator podatkowy NIP podatnika")
    page.put(5, 4, title)
    page.put(5, 14, heading)
    if subtitle:
        page.put(7, 14, subtitle)
    page.put(H, 114, title)
    return page


def zd_block(page, h, r):
    page.put(r, 2, "%d. Nazwa kontrahenta:" % h)
    page.put(r + 3, 6, "%d. NIP kontrahenta" % (h + 1))
    page.put(r + 3, 59, "%d. Nr faktury" % (h + 2))
    page.put(r + 3, 106, "%d. Data wystawienia" % (h + 3))
    page.put(r + 6, 15, "%d. Termin płatności" % (h + 4))
    page.put(r + 6, 66, "%d. Korekta podstawy" % (h + 5))
    page.put(r + 6, 106, "%d. Korekta podatku" % (h + 6))


def vat_zd():
    drawn = {1: (3, 28), 2: (3, 76), 3: (3, 106), 4: (11, 51), 5: (11, 74), 6: (11, 89), 7: (11, 123),
             8: (20, 47), 68: (20, 99), 9: (24, 9), 69: (25, 9), 70: (25, 112), 66: (55, 68), 67: (55, 114)}
    blank = {1: (1, 11), 2: (1, 38), 3: (1, 58), 4: (9, 28), 5: (9, 42), 6: (9, 48), 7: (9, 67),
             8: (23, 16), 68: (23, 56), 9: (25, 5), 69: (26, 5), 70: (27, 60), 66: (40, 78), 67: (40, 93)}
    blocks1, blocks2 = [(10, 30), (17, 40), (24, 50)], [(31, 4), (38, 14), (45, 24), (52, 34), (59, 44)]
    for h, r in blocks1 + blocks2:
        drawn.update({h: (r, 41), h + 1: (r + 4, 8), h + 2: (r + 4, 61), h + 3: (r + 4, 108),
                      h + 4: (r + 7, 17), h + 5: (r + 7, 68), h + 6: (r + 7, 114)})
    for i, h in enumerate(range(10, 60, 7)):
        r = 8 + 4 * i
        blank.update({h: (r, 5), h + 1: (r, 34), h + 2: (r, 49), h + 3: (r + 2, 49), h + 4: (r + 2, 65),
                      h + 5: (r + 2, 78), h + 6: (r + 2, 93)})
    write("863-vat_zd_slots.slots", slots_text(drawn, "VAT-ZD, drawn form: slot row (from 1) and column (from 0)"))
    write("864-vat_zd_preprinted_slots.slots",
          slots_text(blank, "VAT-ZD, pre-printed form (105 x 40): slot row (from 1) and column (from 0)"))
    one = drawn_page("VAT-ZD", "ZAWIADOMIENIE O SKORYGOWANIU PODSTAWY OPODATKOWANIA ORAZ KWOTY PODATKU NALEŻNEGO",
                     "Załącznik do deklaracji VAT-7 / VAT-7K")
    one.put(2, 62, "2. Nr dokumentu")
    one.put(2, 100, "3. Status")
    one.put(11, 2, "Za okres:")
    one.put(11, 40, "4. Miesiąc")
    one.put(11, 62, "5. Kwartał")
    one.put(11, 82, "6. Rok")
    one.put(11, 100, "7. Nr załącznika")
    one.put(17, 2, "A. DANE PODATNIKA")
    one.put(19, 2, "8. Rodzaj podatnika:")
    one.put(20, 46, "[ ] podatnik niebędący osobą fizyczną")
    one.put(20, 98, "[ ] osoba fizyczna")
    one.put(23, 2, "9. Nazwa pełna / nazwisko, pierwsze imię")
    one.put(24, 100, "70. PESEL / REGON")
    one.put(27, 2, "B. DANE DOTYCZĄCE NIEŚCIĄGALNYCH WIERZYTELNOŚCI")
    for h, r in blocks1:
        zd_block(one, h, r)
    two = Page(W, H)
    two.frame(H - 1)
    two.put(2, 2, "VAT-ZD  strona 2")
    for h, r in blocks2:
        zd_block(two, h, r)
    two.put(53, 2, "C. RAZEM")
    two.put(54, 66, "66. Razem podstawa")
    two.put(54, 106, "67. Razem podatek")
    two.put(H, 114, "VAT-ZD")
    write("865-vat_zd_page1.page", one.text())
    write("866-vat_zd_page2.page", two.text())


REASONS = [
    (26, ["Zwrot podatnikowi, który dokonywał dostawy towarów lub świadczył usługi",
          "poza terytorium kraju i nie dokonywał sprzedaży opodatkowanej."]),
    (29, ["Zwrot podatnikowi, który nie dokonywał w okresie rozliczeniowym czynności",
          "opodatkowanych na terytorium kraju oraz czynności, o których mowa", "w art. 86 ust. 8 pkt 1 ustawy."]),
    (32, ["Zwrot podatnikowi, który dokonywał nabycia (importu) towarów lub usług",
          "finansowanych ze środków bezzwrotnej pomocy zagranicznej."]),
    (35, ["Wniosek o zwrot składany jest zgodnie z przepisami o podatku od towarów i",
          "usług, wraz z deklaracją podatkową, a kwota wnioskowanego zwrotu stanowi",
          "kwotę podatku naliczonego lub kwotę różnicy podatku, wynikającą z tej", "deklaracji."]),
]


def taxpayer_labels(page):
    page.put(2, 69, "2. Nr dokumentu")
    page.put(2, 106, "3. Status")
    page.put(13, 2, "A. DANE PODATNIKA")
    page.put(15, 6, "4. Nazwisko / nazwa pełna")
    page.put(15, 80, "5. Pierwsze imię / nazwa skrócona")
    page.put(19, 6, "6. Data urodzenia")
    page.put(19, 80, "7. PESEL / REGON")


def vat_zz_zt():
    head = {1: (3, 6), 2: (3, 71), 3: (3, 108), 4: (16, 8), 5: (16, 82), 6: (20, 8), 7: (20, 82)}
    head_blank = {1: (2, 12), 2: (2, 37), 3: (2, 47), 4: (14, 5), 5: (14, 41), 6: (16, 16), 7: (16, 47)}
    zz = {**head, **{8: (26, 7), 9: (40, 109), 15: (29, 7), 16: (32, 7), 17: (35, 7)}}
    zz.update({10 + i: (43 + i, 7) for i in range(5)})
    zz_blank = {**head_blank, **{8: (20, 6), 9: (24, 60), 10: (27, 6), 15: (33, 2), 16: (34, 2), 17: (35, 2)}}
    zz_blank.update({11 + i: (28 + i, 6) for i in range(4)})
    zt = {**head, **{8: (22, 25), 9: (22, 33), 10: (25, 109)}}
    zt.update({11 + i: (29 + i, 7) for i in range(5)})
    zt_blank = {**head_blank, **{10: (20, 63), 15: (27, 6)}}
    zt_blank.update({11 + i: (23 + i, 6) for i in range(4)})
    for number, name, table, title in ((855, "vat_zz_slots", zz, "VAT-ZZ, drawn form"),
                                       (856, "vat_zz_preprinted_slots", zz_blank, "VAT-ZZ, pre-printed form"),
                                       (852, "vat_zt_slots", zt, "VAT-ZT, drawn form"),
                                       (853, "vat_zt_preprinted_slots", zt_blank, "VAT-ZT, pre-printed form")):
        count = 17 if "zz" in name else 15
        assert max(table) <= count, name
        text = slots_text(table, title + ": slot row (from 1) and column (from 0)").replace("slots 100",
                                                                                            "slots %d" % count)
        write("%d-%s.slots" % (number, name), text)
    page = drawn_page("VAT-ZZ", "WNIOSEK O ZWROT PODATKU VAT", "Załącznik do deklaracji VAT-7 / VAT-7K")
    taxpayer_labels(page)
    page.put(23, 2, "B. PRZYCZYNA ZWROTU")
    for row, lines in REASONS:
        page.put(row, 6, "[ ] " + lines[0])
        for i, line in enumerate(lines[1:], start=1):
            page.put(row + i, 10, line)
    page.put(40, 2, "C. KWOTA ZWROTU")
    page.put(40, 60, "9. Kwota wnioskowanego zwrotu:")
    page.put(42, 2, "D. UZASADNIENIE (10-14)")
    write("857-vat_zz_page.page", page.text())
    page = drawn_page("VAT-ZT", "WNIOSEK O ZWROT PODATKU W TERMINIE 25 DNI", "Załącznik do deklaracji VAT-7 / VAT-7K")
    taxpayer_labels(page)
    page.put(24, 2, "B. KWOTA ZWROTU")
    page.put(25, 60, "10. Kwota zwrotu w terminie skróconym:")
    page.put(28, 2, "C. UZASADNIENIE (11-15)")
    write("854-vat_zt_page.page", page.text())


# ---- the worksheet ------------------------------------------------------------------

RATES = ["zwolnione", "0 %", "5 % lub 3 %", "8 % lub 7 %", "23 % lub 22 %"]


def worksheet():
    page = Page(78, 70)
    page.put(1, 1, "PODZIAŁ PODATKU NALICZONEGO za")
    page.put(1, 35, "/")
    page.put(4, 1, "Proporcja sprzedaży opodatkowanej (%):")
    page.put(6, 30, " inwestycje")
    page.put(6, 47, "  pozostałe")
    page.put(7, 0, "-" * 78)
    for row, label in ((8, "podatek naliczony"), (9, "podatek po korekcie"), (10, "korekta podatku roczna"),
                       (11, "podatek do odliczenia"), (12, "nieodliczony podatek")):
        page.put(row, 1, label)
    page.put(12, 59, "(w koszty)")
    page.put(19, 0, "=" * 78)
    page.put(20, 1, "DANE DO OBLICZENIA PODATKU VAT METODĄ UPROSZCZONĄ")
    page.put(21, 1, "Zakupy towarów handlowych wg stawek:")
    page.put(22, 30, "     brutto")
    page.put(22, 47, "udział %")
    for i, rate in enumerate(RATES):
        page.put(23 + i, 3, rate)
    page.put(28, 30, "-" * 28)
    page.put(29, 1, "RAZEM")
    page.put(32, 1, "Sprzedaż bez stawki (brutto)")
    page.put(34, 1, "Podział sprzedaży bez stawki:")
    page.put(35, 30, "     brutto")
    page.put(35, 47, "      netto")
    page.put(35, 63, "        VAT")
    for i, rate in enumerate(RATES):
        page.put(36 + i, 3, rate)
    page.put(41, 30, "-" * 44)
    page.put(42, 1, "RAZEM")
    page.put(45, 1, "Sprzedaż wg stawek:")
    page.put(46, 47, "      netto")
    page.put(46, 63, "        VAT")
    for i, rate in enumerate(RATES):
        row = 48 + 4 * i
        page.put(row, 1, rate + ":")
        page.put(row + 1, 3, "z dokumentów")
        page.put(row + 2, 3, "ze struktury")
        page.put(row + 3, 3, "RAZEM")
    page.put(68, 30, "-" * 44)
    page.put(69, 1, "RAZEM")
    write("849-vat7_worksheet.page", page.text())


if __name__ == "__main__":
    main()
    vat_zd()
    vat_zz_zt()
    worksheet()
