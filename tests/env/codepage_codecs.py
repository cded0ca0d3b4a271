# Reads a UTF-8 file and prints, for each character in it, the character's
# code point, its UTF-8 bytes and its Windows-1250 byte ("-" when the
# Windows-1250 code page has none), all in hex, one character per line.
# The code-page tests compare these answers of Python's own codecs with the
# program's tables.
import sys

text = open(sys.argv[1], "rb").read().decode("utf-8", "strict")
for ch in text:
    try:
        win = ch.encode("cp1250", "strict").hex()
    except UnicodeEncodeError:
        win = "-"
    print("%04X %s %s" % (ord(ch), ch.encode("utf-8").hex(), win))
