#!/usr/bin/env python3
"""What the first run of each make target installs on a minimal Debian.

    tools/docs/first-run-cost.py

For each target, the packages tools/setup.sh installs for it (setup.sh
--list), asked of apt as if only a minimal Debian were installed: the
packages of priority required and important and what they depend on, taken
from this machine's dpkg status. apt answers from its package index without
installing anything (as root; run apt-get update first for today's sizes).
Prints a Markdown table: packages installed (or upgraded), megabytes
downloaded, megabytes of disk used after installing.
"""
import os
import re
import subprocess
import sys
import tempfile

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def port_targets():
    """`make <port>` for each port of SRC/RTL/AL/PORTS but the PC (whose
    target is make run), in that order."""
    with open(os.path.join(TOP, 'SRC/RTL/AL/PORTS'), encoding='utf-8') as f:
        names = [l.strip() for l in f if re.fullmatch(r'[A-Z0-9_]+', l.strip())]
    return [('make ' + n.lower(), n.lower()) for n in names if n != 'HOST']


TARGETS = ([('make run', 'run'), ('make test', 'test')] + port_targets() +
           [('make footprint', 'footprint'), ('make bench', 'bench'), ('make fuzz', 'fuzz'), ('make test-docs', 'docs')])


def stanzas(path):
    for s in open(path, encoding='utf-8', errors='replace').read().strip().split('\n\n'):
        fields, key = {}, None
        for line in s.split('\n'):
            if line.startswith((' ', '\t')) and key:
                fields[key] += line
                continue
            key, _, v = line.partition(':')
            fields[key] = v.strip()
        yield fields, s


def minimal_status(path):
    """dpkg status of a minimal Debian: required and important packages and
    everything they depend on, from the installed set."""
    pkgs, provides = {}, {}
    for f, s in stanzas('/var/lib/dpkg/status'):
        if 'install ok installed' in f.get('Status', ''):
            pkgs[f['Package']] = (f, s)
    for name, (f, _) in pkgs.items():
        for p in f.get('Provides', '').split(','):
            p = p.strip().split(' ')[0]
            if p:
                provides.setdefault(p, name)
    base = {n for n, (f, _) in pkgs.items()
            if f.get('Priority') in ('required', 'important') or f.get('Essential') == 'yes'}
    todo = list(base)
    while todo:
        f = pkgs[todo.pop()][0]
        for field in ('Depends', 'Pre-Depends'):
            for alternatives in f.get(field, '').split(','):
                for a in alternatives.split('|'):
                    a = a.strip().split(' ')[0].split(':')[0]
                    m = a if a in pkgs else provides.get(a)
                    if m:
                        if m not in base:
                            base.add(m)
                            todo.append(m)
                        break
    with open(path, 'w', encoding='utf-8') as out:
        out.write('\n\n'.join(pkgs[n][1] for n in sorted(base)) + '\n')
    return len(base)


def megabytes(number, unit):
    return float(number.replace(',', '')) * {'B': 1e-6, 'kB': 1e-3, 'MB': 1, 'GB': 1e3}[unit]


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    with tempfile.TemporaryDirectory() as tmp:
        status = os.path.join(tmp, 'status')
        base = minimal_status(status)
        print('| command | packages installed | download (MB) | disk (MB) |')
        print('| --- | ---: | ---: | ---: |')
        for command, lst in TARGETS:
            names = subprocess.run(['sh', os.path.join(top, 'tools/setup.sh'), '--list', lst],
                                   capture_output=True, text=True, check=True).stdout.split()
            r = subprocess.run(['apt-get', '--assume-no', '--no-install-recommends',
                                '-o', 'Dir::State::status=' + status, '-o', 'Debug::NoLocking=1',
                                'install'] + names, capture_output=True, text=True,
                               env=dict(os.environ, LC_ALL='C', DEBIAN_FRONTEND='noninteractive'))
            out = r.stdout
            counts = re.search(r'(\d+) upgraded, (\d+) newly installed', out)
            get = re.search(r'Need to get (?:[\d.,]+ \w+/)?([\d.,]+) (\w?B)', out)
            disk = re.search(r'After this operation, ([\d.,]+) (\w?B) of additional', out)
            if not (counts and get and disk):
                sys.stderr.write(out + r.stderr)
                raise SystemExit('first-run-cost: apt gave no plan for %s' % command)
            print('| `%s` | %d | %.0f | %.0f |' % (command, int(counts.group(1)) + int(counts.group(2)),
                                                 megabytes(*get.groups()), megabytes(*disk.groups())))
        print()
        print('On a minimal Debian %s of %d packages (priority required and important, with what they need).'
              % (open('/etc/debian_version').read().strip(), base))


if __name__ == '__main__':
    main()
