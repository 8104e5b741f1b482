#!/usr/bin/env python3
"""The README's table of ports, one row a port from its folder.

    tools/docs/ports-table.py [TOP]

Reads SRC/RTL/AL/PORTS and, for each port named there, the lines
`name:`, `runs on:`, `input:`, `size:` and `page:` of SRC/RTL/AL/<PORT>/port.txt.
Prints a Markdown table in the order of PORTS. A port without the file, or
a file without one of the five lines, is an error naming it (status 1).
"""
import os
import re
import sys

FIELDS = ('name', 'runs on', 'input', 'size', 'page')


def ports(top):
    with open(os.path.join(top, 'SRC/RTL/AL/PORTS'), encoding='utf-8') as f:
        return [l.strip() for l in f if re.fullmatch(r'[A-Z0-9_]+', l.strip())]


def row(top, port):
    path = os.path.join(top, 'SRC/RTL/AL', port, 'port.txt')
    if not os.path.isfile(path):
        raise SystemExit('ports-table: %s is missing (lines %s)' % (path, ', '.join(f + ':' for f in FIELDS)))
    got = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            key, sep, value = line.partition(':')
            if sep and key.strip() in FIELDS:
                got[key.strip()] = value.strip()
    missing = [f for f in FIELDS if not got.get(f)]
    if missing:
        raise SystemExit('ports-table: %s has no %s line' % (path, ', '.join(m + ':' for m in missing)))
    return '| %s | %s | %s | %s | [%s](%s) |' % (got['name'], got['runs on'], got['input'], got['size'], got['page'],
                                              got['page'])


def main(argv):
    top = os.path.abspath(argv[0] if argv else os.path.join(os.path.dirname(__file__), '..', '..'))
    print('| port | runs on | input | size | page |')
    print('|---|---|---|---|---|')
    for p in ports(top):
        print(row(top, p))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
