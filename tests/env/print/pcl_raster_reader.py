#!/usr/bin/python3
"""An independent reader of PCL raster pages: decodes every raster graphic of
a PCL file (compression 0 and the (count - 1, byte) pairs of mode 1) and
writes each page as a PBM image.  Prints one line per page: the number of
rows, the widest row in bytes, the resolution and the black dots.

    pcl_raster_reader.py FILE.prn OUTPUT-PREFIX
"""
import re
import sys

data = open(sys.argv[1], "rb").read()
prefix = sys.argv[2]
pages, rows, mode, res = [], [], 0, 0
i = 0
cmd = re.compile(rb"\x1b([!-/])([`-~]?)((?:[-+]?[0-9.]*[`-~])*[-+]?[0-9.]*[@-^])")
while i < len(data):
    b = data[i]
    if b == 0x1b:
        m = cmd.match(data, i)
        if not m:
            i += 2
            continue
        group = m.group(1) + m.group(2)
        i = m.end()
        for num, letter in re.findall(rb"([-+]?[0-9.]*)([`-~@-^])", m.group(3)):
            v = float(num) if num else 0
            L = letter.upper()
            if group == b"*b" and L == b"M":
                mode = int(v)
            elif group == b"*b" and L == b"W":
                n = int(v)
                chunk, i = data[i:i + n], i + n
                if mode == 1:
                    row = bytearray()
                    for k in range(0, len(chunk) - 1, 2):
                        row += bytes([chunk[k + 1]]) * (chunk[k] + 1)
                else:
                    row = bytearray(chunk)
                rows.append(bytes(row))
            elif group == b"*t" and L == b"R":
                res = int(v)
            elif L == b"W":
                i += int(v)
        continue
    if b == 0x0c:
        pages.append(rows)
        rows = []
    i += 1

for n, page in enumerate(pages, 1):
    width = max((len(r) for r in page), default=1)
    black = sum(bin(x).count("1") for r in page for x in r)
    with open("%s-%d.pbm" % (prefix, n), "wb") as f:
        f.write(b"P4\n%d %d\n" % (width * 8, max(len(page), 1)))
        for r in page:
            f.write(r + bytes(width - len(r)))
    print(len(page), width, res, black)
