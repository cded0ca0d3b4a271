"""The independent side of the numeric-field tests.

  numeric_fields.py write TABLE db3|vfp CASES
      python3-dbf makes TABLE with one numeric field per line of CASES
      ("NAME LENGTH DECIMALS TEXT TEXT ...", the same count of texts on every
      line) and appends one record per column of texts, each value given as
      python3-dbf takes it (a float of the text).  Its dBASE III tables hold
      at most 19 digits, its Visual FoxPro tables 20.

  numeric_fields.py read TABLE
      prints, for every record and numeric field, the record number, the
      field's name, its stored text, the value dbfread reads and the value
      python3-dbf reads (repr of the float, or None for a blank or starred
      field), separated by '|'.
"""
import sys

import dbf
import dbfread


def write(path, kind, cases_path):
    fields = []
    for line in open(cases_path, encoding='ascii'):
        parts = line.split()
        if parts:
            fields.append((parts[0], int(parts[1]), int(parts[2]), parts[3:]))
    spec = '; '.join('%s N(%d,%d)' % (name, length, decimals) for name, length, decimals, _ in fields)
    table = dbf.Table(path, spec, dbf_type=kind)
    table.open(mode=dbf.READ_WRITE)
    for row in range(len(fields[0][3])):
        table.append(tuple(float(texts[row]) for _, _, _, texts in fields))
    table.close()


def as_float(value):
    return 'None' if value is None else repr(float(value))


def read(path):
    theirs = dbfread.DBF(path)
    raw = dbfread.DBF(path, raw=True)
    names = [f.name for f in theirs.fields if f.type == 'N']
    table = dbf.Table(path)
    table.open(mode=dbf.READ_ONLY)
    for number, (value, stored, other) in enumerate(zip(theirs, raw, table), start=1):
        for name in names:
            text = stored[name].decode('ascii').strip()
            print('%d|%s|%s|%s|%s' % (number, name, text, as_float(value[name]), as_float(other[name.lower()])))
    table.close()


if __name__ == '__main__':
    if sys.argv[1] == 'write':
        write(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        read(sys.argv[2])
