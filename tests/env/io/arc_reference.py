#!/usr/bin/python3
"""A second, separate writing of the archive codec, used to check the
library's code streams byte for byte: reads a file and prints the code
stream (hex) and the CRC-16/ARC of its data."""
import sys

SLOTS = 4096
LIMIT = 3840


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


class Dictionary:
    def __init__(self):
        self.reset()

    def reset(self):
        self.used = [False] * SLOTS
        self.next = [0] * SLOTS
        self.pred = [0] * SLOTS
        self.char = [0] * SLOTS
        self.root = [self.insert(0xFFFF, c) for c in range(256)]
        self.count = 0

    @staticmethod
    def hash(p, c):
        v = ((p + c) & 0xFFFF) | 0x800
        return ((v * v) >> 6) % SLOTS

    def insert(self, p, c):
        h = self.hash(p, c)
        if self.used[h]:
            last = h
            while self.next[last]:
                last = self.next[last]
            h = (last + 101) % SLOTS
            while self.used[h]:
                h = (h + 1) % SLOTS
            self.next[last] = h
        self.used[h], self.next[h], self.pred[h], self.char[h] = True, 0, p, c
        return h

    def find(self, p, c):
        h = self.hash(p, c)
        while True:
            if self.used[h] and self.pred[h] == p and self.char[h] == c:
                return h
            if not self.next[h]:
                return None
            h = self.next[h]


def encode(data):
    codes = []
    if data:
        d = Dictionary()
        w = d.root[data[0]]
        for c in data[1:]:
            found = d.find(w, c)
            if found is not None:
                w = found
                continue
            codes.append(w)
            if d.count < LIMIT:
                d.insert(w, c)
                d.count += 1
            else:
                d.reset()
            w = d.root[c]
        codes.append(w)
    out = bytearray()
    for i in range(0, len(codes) - 1, 2):
        a, b = codes[i], codes[i + 1]
        out += bytes([a >> 4, ((a & 15) << 4) | (b >> 8), b & 255])
    if len(codes) % 2:
        a = codes[-1]
        out += bytes([a >> 4, (a & 15) << 4])
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    print(encode(data).hex())
    print("%04X" % crc16(data))
