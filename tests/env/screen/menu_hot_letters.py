#!/usr/bin/env python3
"""Hot letters of one menu are distinct.

Reads every MenuDefineItem call of the sources whose hot letter is a
character literal, groups the calls by the menu they build (a statement that
makes or selects a menu window, or the end of a function, starts the next
menu) and takes the arms of an if/else or the cases of a switch as menus
that never stand side by side.  Prints each letter that a menu gives twice
and fails when there is one."""
import os
import re
import sys

TOKEN = re.compile(r'''//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|[A-Za-z_]\w*|[{}();]|\S''', re.S)
# A statement that makes or selects a menu window starts another menu.
BOUNDARY = re.compile(r'DefineMenuWindow|DefineMainMenuWindow|w4select\s*\(|\b[a-z]*[mM]enu\w*\s*\(|[mM]enu\w*\s*=')


def call_args(text, start):
    """The argument texts of the call whose '(' ends just before start."""
    depth, cur, out, i = 1, '', [], start
    quoted = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')
    while i < len(text) and depth:
        m = quoted.match(text, i)
        if m:
            cur += m.group(0)
            i = m.end()
            continue
        c = text[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
            if depth == 0:
                break
        if c == ',' and depth == 1:
            out.append(cur.strip())
            cur = ''
        else:
            cur += c
        i += 1
    out.append(cur.strip())
    return out


def hot_letter(arg):
    m = re.fullmatch(r"'(\\?.)'(\s*\|.*)?", arg)
    return m.group(1)[-1].lower() if m else None


class Reader:
    def __init__(self, text):
        self.text = text
        self.items = []       # (menu, arms, letter, text, line)
        self.menu = 0
        self.chains = 0
        self.blocks = []      # dicts: ns, arm, case
        self.parens = 0
        self.if_paren = None  # paren depth of an if's condition being read
        self.arm_next = None  # the arm the next statement or block is
        self.last_arm = None  # the arm of the statement or block ended last
        self.stmt_start = 0
        self.stmt_arm = None
        self.recent = []

    def at_top(self):
        return all(b['ns'] for b in self.blocks)

    def arms(self):
        out = [b['arm'] for b in self.blocks if b['arm']]
        out += [('case', id(b), b['case']) for b in self.blocks if b['case'] is not None]
        if self.stmt_arm:
            out.append(self.stmt_arm)
        return out

    def start_statement(self):
        if self.arm_next is not None:
            self.stmt_arm = self.arm_next
            self.arm_next = None

    def run(self):
        for m in TOKEN.finditer(self.text):
            t = m.group(0)
            if t.startswith('//') or t.startswith('/*'):
                continue
            self.recent = (self.recent + [t])[-4:]
            if t == 'if' and self.if_paren is None:
                self.if_paren = self.parens
                if self.arm_next is not None:      # else if: the chain goes on
                    self.pending_chain = self.arm_next
                    self.arm_next = None
                else:
                    self.chains += 1
                    self.pending_chain = (self.chains, -1)
                continue
            if t == 'else':
                if self.last_arm:
                    self.arm_next = (self.last_arm[0], self.last_arm[1] + 1)
                continue
            if t in ('case', 'default') and self.blocks:
                b = self.blocks[-1]
                b['case'] = (b['case'] if b['case'] is not None else -1) + 1
                continue
            if t == '(':
                self.parens += 1
                continue
            if t == ')':
                self.parens -= 1
                if self.if_paren is not None and self.parens == self.if_paren:
                    chain, arm = self.pending_chain
                    self.arm_next = (chain, arm + 1 if arm >= 0 else 0)
                    self.if_paren = None
                continue
            if t == '{':
                ns = 'namespace' in self.recent[:-1] or '"C"' in self.recent[:-1]
                arm = self.arm_next
                self.arm_next = None
                self.blocks.append({'ns': ns, 'arm': arm, 'case': None})
                self.stmt_start = m.end()
                continue
            if t == '}':
                if self.blocks:
                    b = self.blocks.pop()
                    self.last_arm = b['arm']
                    if self.at_top() and not b['ns']:
                        self.menu += 1
                self.stmt_arm = None
                self.stmt_start = m.end()
                continue
            if t == ';' and self.parens == 0:
                stmt = self.text[self.stmt_start:m.start()]
                self.stmt_start = m.end()
                if 'MenuDefineItem' not in stmt and BOUNDARY.search(stmt):
                    self.menu += 1
                self.last_arm = self.stmt_arm
                self.stmt_arm = None
                continue
            if self.parens == 0 and self.if_paren is None:
                self.start_statement()
            if t == 'MenuDefineItem':
                rest = self.text[m.end():]
                p = re.match(r'\s*\(', rest)
                if not p:
                    continue
                args = call_args(self.text, m.end() + p.end())
                letter = hot_letter(args[2]) if len(args) >= 3 else None
                if letter is None:
                    continue
                line = self.text.count('\n', 0, m.start()) + 1
                self.items.append((self.menu, self.arms(), letter, args[0], line))


def clashes(path, text):
    r = Reader(text)
    r.run()
    out = []
    for i, (mi, ai, li, ti, ni) in enumerate(r.items):
        for mj, aj, lj, tj, nj in r.items[i + 1:]:
            if mi != mj or li != lj:
                continue
            exclusive = any(x[:-1] == y[:-1] and x[-1] != y[-1] for x in ai for y in aj)
            if not exclusive:
                out.append(f"{path}:{nj}: {tj} takes the hot letter '{lj}' of {ti} (line {ni})")
    return out


def main():
    root = sys.argv[1]
    problems, files = [], 0
    for folder in ('env', 'common', 'main', 'modules'):
        for d, _, names in sorted(os.walk(os.path.join(root, folder))):
            for f in sorted(names):
                if not f.endswith('.cpp'):
                    continue
                p = os.path.join(d, f)
                text = open(p, encoding='utf-8').read()
                if 'MenuDefineItem(' in text:
                    files += 1
                    problems += clashes(os.path.relpath(p, root), text)
    for p in problems:
        print(p)
    if files < 20:
        print(f"only {files} files with menus found under {root}")
        return 1
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
