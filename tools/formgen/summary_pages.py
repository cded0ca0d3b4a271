#!/usr/bin/env python3
"""Draws the page templates of the register summaries (" Suma " of the
sales registers and of the purchase register) into resources/qvat.

Every page is a grid of ASCII rules: '|' for the vertical lines, '-' for
the frame rows and '+' where they cross.  The summaries write their counts
and amounts into the cells at the rows and columns of their layout tables
(modules/vat/totals/summaries); the templates hold only the rules, the
labels, the column heads and the kind codes.

  sales summary from 2024:   178 register 1, ledger   (104 x 30)
                             180 register 1, lump sum (104 x 42)
                             179 register 2, ledger   (89 x 30)
                             181 register 2, lump sum (89 x 42)
  sales summary before 2024: 25 / 138 register 1 / 2, ledger (104 x 38)
                             26 / 139 lump sum up to 2020 (104 x 47)
                             164 / 165 lump sum 2021 (104 x 47)
                             172 / 173 lump sum 2022-2023 (104 x 49)
  purchase summary from 2024: 183 (89 x 50)

The build runs it (generate_all.py) into its own folder; nothing it writes is committed.
"""
import os

OUT = "resources/qvat"


class Page:
    def __init__(self, width, rows):
        self.width, self.rows = width, rows
        self.cells = [[" "] * width for _ in range(rows)]

    def put(self, row, col, text):
        for i, ch in enumerate(text):
            if 0 <= col + i < self.width:
                self.cells[row][col + i] = ch

    def centre(self, row, left, right, text):
        """The text centred between the vertical lines at left and right."""
        inner = right - left - 1
        self.put(row, left + 1 + max(0, (inner - len(text)) // 2), text)

    def box(self, top, bottom, lines, frames):
        """Vertical lines on the rows top..bottom, frame rows at `frames`."""
        for r in range(top, bottom + 1):
            if r in frames:
                for c in range(lines[0], lines[-1] + 1):
                    self.cells[r][c] = "-"
                for c in lines:
                    self.cells[r][c] = "+"
            else:
                for c in lines:
                    self.cells[r][c] = "|"

    def write(self, name):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write("page %d %d\n" % (self.width, self.rows))
            for row in self.cells:
                f.write("".join(row).rstrip() + "\n")


BOOK = ["sprzedaż", "inne", "wyn. w nat."]
LUMP_2022 = ["3 %", "5,5 %", "8,5 %", "8,5/12,5 %", "10 %", "12 %", "14 %", "15 %", "17 %"]
LUMP_2021 = ["8.5 %", "5.5 %", "3 %", "15 %", "17 %", "10 %", "12.5 % najem", "8.5 % najem"]
LUMP_2020 = ["8.5 %", "5.5 %", "3 %", "17 %", "20 %", "10 %", "2 %"]
LUMP_2020_AUX = ["8.5 %", "5.5 %", "3.0 %", "17.0 %", "20.0 %", "10.0 %", "2.0 %"]
AMOUNTS = ["netto", "VAT", "brutto", "zapłacono"]


def labels(p, first, texts):
    for i, t in enumerate(texts):
        p.put(first + i, 1, t)


# ---- sales summary from 2024 ------------------------------------------------------------

def sales_2024(register, book, name):
    width = 104 if register == 1 else 89
    rows = 30 if book else 42
    split = BOOK if book else LUMP_2022
    p = Page(width, rows)
    lines = [0, 13, 28, 43, 58, 73, 88] + ([103] if register == 1 else [])
    last = 11 + len(split)  # the upper box's bottom frame
    p.box(0, last, lines, {0, 3, 5, 10, last})
    heads = ([("faktury", ""), ("sprzedaż", "bezrachunkowa"), ("faktury małego", "płatnika"),
              ("faktury", "marża"), ("rachunki", "")] if register == 1 else
             [("faktury", "zaliczkowe"), ("zaliczkowe", "do paragonu"), ("faktury do", "paragonu"),
              ("faktury", "pro forma")])
    for i, (a, b) in enumerate(heads):
        p.centre(1, lines[i + 1], lines[i + 2], a)
        p.centre(2, lines[i + 1], lines[i + 2], b)
    p.put(4, 1, "ilość")
    p.centre(4, lines[-2], lines[-1], "RAZEM")
    labels(p, 6, AMOUNTS)
    labels(p, 11, split)
    a = 0 if book else 6
    bottom = a + 26 + len(split)
    frames = {a + 15, a + 18, a + 20, a + 25, bottom}
    kinds = 3 if register == 1 else 1  # FK, RK and their total; register 2 only FK
    p.box(a + 15, bottom, lines[:kinds + 2], frames)
    total = lines[-2]  # the "FAKTURY + KOREKTY" box
    p.box(a + 15, bottom, [total, lines[-1]], frames)
    if register == 1:
        p.centre(a + 16, 13, 28, "KOREKTY")
        p.centre(a + 17, 13, 28, "faktur")
        p.centre(a + 16, 28, 43, "KOREKTY")
        p.centre(a + 17, 28, 43, "rachunków")
        p.centre(a + 19, 43, 58, "RAZEM")
    else:
        p.centre(a + 17, 13, 28, "KOREKTY")
    p.centre(a + 16, total, lines[-1], "FAKTURY +")
    p.centre(a + 17, total, lines[-1], "KOREKTY")
    p.put(a + 19, 1, "ilość")
    labels(p, a + 21, AMOUNTS)
    labels(p, a + 26, split)
    p.write(name)


# ---- sales summary before 2024 --------------------------------------------------------------

def sales_before_2024(register, split, count_row, lower_row, rows, name):
    p = Page(104, rows)
    lines = [0, 13, 28, 43, 58, 73, 88, 103]
    upper_bottom = 8 + len(split)
    p.box(0, upper_bottom, lines, {0, 2, 7, upper_bottom})
    p.put(1, 1, "ilość dokum.")
    for i, code in enumerate(["FV", "RA", "BR", "MP", "FM"]):
        p.put(1, lines[i + 1] + 10, code)
    p.centre(1, 88, 103, "RAZEM SPRZEDAŻ")
    labels(p, 3, AMOUNTS)
    labels(p, 8, split)
    # Corrections: the heading two rows above the count row.
    c = count_row
    bottom = c + 7 + len(split)
    frames = {c - 3, c - 1, c + 1, c + 6, bottom}
    p.box(c - 3, bottom, lines[:5], frames)
    p.centre(c - 2, 13, 43, "KOREKTY")
    p.put(c, 1, "ilość dokum.")
    p.put(c, 23, "FK")
    p.put(c, 38, "RK")
    p.centre(c, 43, 58, "RAZEM KOREKTY")
    right = {c - 1, c + 1, c + 6, bottom}
    p.box(c - 1, bottom, [73, 88, 103], right)
    p.cells[c][88] = " "
    p.centre(c, 73, 103, "SPRZEDAŻ + KOREKTY")
    labels(p, c + 2, AMOUNTS)
    labels(p, c + 7, split)
    # The boxes of pro forma invoices, invoices to receipts and (register
    # 2) advance invoices.
    b = lower_row
    if register == 1:
        p.box(b - 3, b + 6, lines[:4], {b - 3, b + 1, b + 6})
        p.put(b - 2, 14, "PROFORMA      DO PARAGONÓW")
        p.put(b, 23, "PF")
        p.put(b, 38, "FP")
    else:
        p.box(b - 3, b + 6, lines[:7], {b - 3, b + 1, b + 6})
        p.centre(b - 2, 13, 28, "PROFORMA")
        p.centre(b - 2, 28, 43, "DO PARAGONÓW")
        p.centre(b - 1, 28, 43, "+ KOREKTY")
        p.centre(b - 2, 43, 88, "ZALICZKOWE")
        p.centre(b - 1, 43, 58, "FAKTURY")
        p.centre(b - 1, 58, 73, "KOREKTY")
        p.centre(b - 1, 73, 88, "RAZEM")
        p.cells[b - 2][58] = " "
        p.cells[b - 2][73] = " "
        p.put(b, 23, "PF")
        p.put(b, 36, "FP+FK")
        p.put(b, 53, "FZ")
        p.put(b, 68, "FK")
    p.put(b, 1, "ilość dokum.")
    labels(p, b + 2, AMOUNTS)
    p.write(name)


# ---- purchase summary from 2024 ------------------------------------------------------------

def purchases_2024(name):
    p = Page(89, 50)
    lines = [0, 24, 40, 56, 72, 88]
    p.box(0, 19, lines, {0, 2, 7, 19})
    p.put(1, 1, "ilość dokumentów")
    for col, code in ((34, "- FV"), (50, "- MP"), (66, "- RR")):
        p.put(1, col, code)
    p.centre(1, 72, 88, "RAZEM ZAKUPY")
    labels(p, 3, AMOUNTS)
    book = ["zakup handlowy", "koszty zakupu", "reklama", "wynagrodzenia", "inne", "zakup produkcyjny",
            "inne 75%", "inne 20%"]
    invest = ["inwestycyjne", "inwestycyjne w koszty", "nieruchomości"]
    labels(p, 8, book)
    labels(p, 16, invest)
    p.box(19, 38, [0, 24, 40, 72, 88], {19, 21, 26, 38})
    p.put(20, 1, "ilość dokumentów")
    p.put(20, 34, "- FK")
    p.centre(20, 72, 88, "ZAKUPY+KOREKTY")
    labels(p, 22, AMOUNTS)
    labels(p, 27, book)
    labels(p, 35, invest)
    p.box(38, 49, [0, 56, 72, 88], {38, 40, 49})
    p.put(39, 1, "Fundusze Promocji:")
    p.centre(39, 56, 72, "podstawa")
    p.centre(39, 72, 88, "składka")
    funds = ["Mięsa Wieprzowego", "Mięsa Wołowego", "Mięsa Końskiego", "Mięsa Owczego",
             "Ziarna Zbóż i Przetworów Zbożowych", "Owoców i Warzyw", "Mięsa Drobiowego", "Ryb"]
    labels(p, 41, funds)
    p.write(name)


def main():
    sales_2024(1, True, "178-sales_summary_ledger.page")
    sales_2024(2, True, "179-auxiliary_summary_ledger.page")
    sales_2024(1, False, "180-sales_summary_lump_sum.page")
    sales_2024(2, False, "181-auxiliary_summary_lump_sum.page")
    sales_before_2024(1, BOOK, 15, 31, 38, "25-sales_summary_ledger_old.page")
    sales_before_2024(2, BOOK, 15, 31, 38, "138-auxiliary_summary_ledger_old.page")
    sales_before_2024(1, LUMP_2020, 19, 40, 47, "26-sales_summary_lump_sum_2020.page")
    sales_before_2024(2, LUMP_2020_AUX, 19, 40, 47, "139-auxiliary_summary_lump_sum_2020.page")
    sales_before_2024(1, LUMP_2021, 19, 40, 47, "164-sales_summary_lump_sum_2021.page")
    sales_before_2024(2, LUMP_2021, 19, 40, 47, "165-auxiliary_summary_lump_sum_2021.page")
    sales_before_2024(1, LUMP_2022, 20, 42, 49, "172-sales_summary_lump_sum_2022.page")
    sales_before_2024(2, LUMP_2022, 20, 42, 49, "173-auxiliary_summary_lump_sum_2022.page")
    purchases_2024("183-purchase_summary_2024.page")


if __name__ == "__main__":
    main()
