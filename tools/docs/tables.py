#!/usr/bin/env python3
"""Writes the measured tables into README.md and docs/*.md, or checks them.

    tools/docs/tables.py [--check] [--only NAME,...] TOP

A page holds a table between "<!-- table: NAME -->" and "<!-- end table -->".
tools/docs/tables.list names, for each NAME, the make targets to run first
and the command whose standard output is the table. That output goes into
the page as printed (a Markdown table when its first line starts with "|",
a text block otherwise), so the pages follow whatever the commands print.
Timed tables run their command three times and show each number that
changed as the range of the three. --check writes nothing: it fails when a
"fixed" table in a page is not what its command prints now.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile

BEGIN = re.compile(r'^<!-- table: ([\w-]+) -->\s*$')
END = '<!-- end table -->'
NUMBER = re.compile(r'-?\d+(?:[.,]\d+)*(?:e[+-]?\d+)?')


def table_end(page, lines, i):
    """The index of the end marker of the table opened at lines[i]. A table
    that runs into the next table's marker (or to the end of the page) is
    refused: rewriting it would swallow that table and its marker."""
    for j in range(i + 1, len(lines)):
        if lines[j] == END:
            return j
        if BEGIN.match(lines[j]):
            raise SystemExit('tables: %s:%d: "%s" has no end marker before the next table (line %d)' %
                             (page, i + 1, lines[i].strip(), j + 1))
    raise SystemExit('tables: %s:%d: "%s" has no end marker' % (page, i + 1, lines[i].strip()))


def read_list(top):
    entries = {}
    for line in open(os.path.join(top, 'tools/docs/tables.list'), encoding='utf-8'):
        if not line.strip() or line.startswith('#'):
            continue
        name, kind, prepare, command = [f.strip() for f in line.split('|', 3)]
        entries[name] = (kind, prepare.split(), command)
    return entries


def page_files(top):
    docs = sorted('docs/' + f for f in os.listdir(os.path.join(top, 'docs')) if f.endswith('.md'))
    return ['README.md'] + docs


def run(top, command):
    r = subprocess.run(['sh', '-c', command], cwd=top, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True, errors='replace')
    if r.returncode != 0:
        sys.stderr.write(r.stderr)
        raise RuntimeError('"%s" failed with status %d' % (command, r.returncode))
    if not r.stdout.strip():
        # A measuring script that lost its output must not blank the table.
        raise RuntimeError('"%s" printed nothing' % command)
    return r.stdout


def value(s):
    return float(s.replace(',', ''))


def merge(runs):
    """One text from several runs of a timed command: numbers that differ
    between runs become "least-most"; lines whose words differ stay as in
    the first run."""
    split = [r.rstrip('\n').split('\n') for r in runs]
    if len({len(s) for s in split}) != 1:
        return runs[0]
    out = []
    for lines in zip(*split):
        skeletons = {NUMBER.sub('#', l) for l in lines}
        if len(skeletons) != 1:
            out.append(lines[0])
            continue
        columns = list(zip(*[NUMBER.findall(l) for l in lines]))
        pieces = NUMBER.split(lines[0])
        text = pieces[0]
        for nums, rest in zip(columns, pieces[1:]):
            lo, hi = min(nums, key=value), max(nums, key=value)
            text += lo if lo == hi else lo + '-' + hi
            text += rest
        out.append(text)
    return '\n'.join(out) + '\n'


def render(output):
    lines = output.rstrip('\n').split('\n')
    while lines and not lines[0].strip():
        lines.pop(0)
    if lines and lines[0].startswith('|'):
        return lines
    return ['```text'] + lines + ['```']


def main(argv):
    check = '--check' in argv
    only = None
    args = [a for a in argv if a != '--check']
    if '--only' in args:
        i = args.index('--only')
        if i + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        only = set(args[i + 1].split(','))
        del args[i:i + 2]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    top = os.path.abspath(args[0])
    entries = read_list(top)

    # Which tables the pages hold, and where.
    texts = {p: open(os.path.join(top, p), encoding='utf-8').read().split('\n') for p in page_files(top)}
    wanted = []
    for p, lines in texts.items():
        for i, l in enumerate(lines):
            m = BEGIN.match(l)
            if not m:
                continue
            name = m.group(1)
            if name not in entries:
                raise SystemExit('tables: %s:%d: no table "%s" in tools/docs/tables.list' % (p, i + 1, name))
            table_end(p, lines, i)
            if name not in wanted:
                wanted.append(name)
    if only:
        # A misspelt name would otherwise check nothing and pass.
        unknown = sorted(only - set(wanted))
        if unknown:
            raise SystemExit('tables: --only: no page holds the table %s' % ', '.join(unknown))
        wanted = [n for n in wanted if n in only]
    if check:
        wanted = [n for n in wanted if entries[n][0] == 'fixed']

    made = {}
    prepared, failed = {}, []
    for name in wanted:
        kind, prepare, command = entries[name]
        ok = True
        for target in prepare:
            if target not in prepared:
                print('tables: make %s' % target, flush=True)
                log = os.path.join(tempfile.gettempdir(), 'vlkit-docs-make-%s.log' % target)
                with open(log, 'w') as f:
                    r = subprocess.run(['make', target], cwd=top, stdout=f, stderr=subprocess.STDOUT)
                prepared[target] = r.returncode == 0
                if r.returncode != 0:
                    print('tables: make %s failed (see %s)' % (target, log), flush=True)
            ok = ok and prepared[target]
        print('tables: %s: %s' % (name, command), flush=True)
        try:
            if not ok:
                raise RuntimeError('its make targets failed')
            if kind == 'timed':
                made[name] = render(merge([run(top, command) for _ in range(3)]))
            else:
                made[name] = render(run(top, command))
        except (RuntimeError, SystemExit) as e:
            print('tables: %s not made: %s' % (name, e), flush=True)
            failed.append(name)

    stale = 0
    for p in texts:
        # Read again: the measuring can take an hour, and the page may have
        # been edited meanwhile.
        lines = open(os.path.join(top, p), encoding='utf-8').read().split('\n')
        out, i, changed = [], 0, False
        while i < len(lines):
            out.append(lines[i])
            m = BEGIN.match(lines[i])
            if not m or m.group(1) not in made:
                i += 1
                continue
            end = table_end(p, lines, i)
            old, new = lines[i + 1:end], made[m.group(1)]
            if old != new:
                changed = True
                if check:
                    stale += 1
                    print('tables: %s:%d: table "%s" is not what "%s" prints now:' %
                          (p, i + 1, m.group(1), entries[m.group(1)][2]))
                    sys.stdout.writelines(l + '\n' for l in difflib.unified_diff(
                        old, new, 'page', 'command', lineterm='', n=0))
            out.extend(new)
            out.append(END)
            i = end + 1
        if changed and not check:
            with open(os.path.join(top, p), 'w', encoding='utf-8') as f:
                f.write('\n'.join(out))
            print('tables: wrote %s' % p)
    if failed:
        print('tables: not made: %s' % ', '.join(failed))
    if check:
        print('tables: %d of %d checked tables differ' % (stale, len(made)))
        return 1 if stale or failed else 0
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
