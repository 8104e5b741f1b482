#!/usr/bin/env python3
"""Runs every shell block of README.md and docs/*.md in a scratch clone.

    tools/docs/test-docs.py [--quick BUILD] [--list] [--keep] [--page PAGE] TOP

A shell block is a fenced block opened with ```sh (or ```bash, ```shell).
Each runs on its own under `bash -e -o pipefail` (ctest there fails when
no test matches or a test skips), from the top of a fresh `git clone` of TOP's HEAD, in
page order (README.md, docs/getting-started.md, then the other pages by
name), so a block may use what an earlier block built. A block must end with status 0. The line right before a block may
mark it, always with a reason:

    <!-- not run: REASON -->   never run here (needs a display, takes an hour)
    <!-- slow: REASON -->      run by `make test-docs` only, not by --quick

--quick BUILD runs only the unmarked blocks, with the clone's build/ a link
to the already built tree BUILD, so nothing is rebuilt (the ctest entry).
The last line says "N passed, N failed"; the status is 1 when one failed,
2 when a page breaks the conventions (a mark without a reason, a block
never closed) or --page names no page.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

FENCE = re.compile(r'^```(\w*)\s*$')
CLOSE = re.compile(r'^```\s*$')
MARK = re.compile(r'^<!--\s*(not run|slow)\s*:(.*?)-->\s*$')
SHELLS = ('sh', 'bash', 'shell')
# Run ahead of every block. ctest that matches no test ends with status 0
# ("No tests were found!!!"), and so does one whose tests all skipped (a
# tool missing), so a block would pass having run nothing: both are refused.
PRELUDE = r'''ctest() {
  local log status=0
  log=$(mktemp)
  command ctest --no-tests=error "$@" 2>&1 | tee "$log" || status=$?
  if [ "$status" -eq 0 ] && grep -q ' (Skipped)$' "$log"; then
    echo "docs test: ctest skipped tests (listed above): a page's tests must run here" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}
'''


def pages(top):
    docs = os.path.join(top, 'docs')
    rest = sorted(f for f in os.listdir(docs) if f.endswith('.md') and f != 'getting-started.md') \
        if os.path.isdir(docs) else []
    order = ['README.md', 'docs/getting-started.md'] + ['docs/' + f for f in rest]
    return [p for p in order if os.path.isfile(os.path.join(top, p))]


def blocks(top, page):
    """Yields (line, mark, reason, text) for each shell block of a page, and
    (line, 'unclosed', '', '') for a block of any kind that the page never
    closes: it would hide every block after it."""
    lines = open(os.path.join(top, page), encoding='utf-8').read().split('\n')
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        lang, start = m.group(1), i
        i += 1
        body = []
        # Only a bare fence closes a block: "```sh" is the next one opening.
        while i < len(lines) and not CLOSE.match(lines[i]):
            body.append(lines[i])
            i += 1
        if i >= len(lines):
            yield start + 1, 'unclosed', '', ''
            return
        i += 1
        if lang not in SHELLS:
            continue
        prev = start - 1
        while prev >= 0 and not lines[prev].strip():
            prev -= 1
        mark, reason = None, ''
        mm = MARK.match(lines[prev]) if prev >= 0 else None
        if mm:
            mark, reason = mm.group(1), mm.group(2).strip()
        yield start + 1, mark, reason, '\n'.join(body) + '\n'


def main(argv):
    quick = None
    listing = keep = False
    only = None
    args = []
    it = iter(argv)
    for a in it:
        if a == '--quick':
            quick = os.path.abspath(next(it))
        elif a == '--list':
            listing = True
        elif a == '--keep':
            keep = True
        elif a == '--page':
            only = next(it)
        elif a in ('-h', '--help'):
            print(__doc__)
            return 0
        elif a.startswith('-'):
            print('test-docs: unknown option %s' % a, file=sys.stderr)
            print(__doc__, file=sys.stderr)
            return 2
        else:
            args.append(a)
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    top = os.path.abspath(args[0])

    # Stopped from outside (a timeout, make interrupted), the clone is still
    # removed: it can hold whole builds. The block running is stopped too.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, frame: sys.exit(128 + number))
    work = tempfile.mkdtemp(prefix='vlkit-docs.')
    clone = os.path.join(work, 'vlkit')
    try:
        subprocess.run(['git', 'clone', '-q', top, clone], check=True)
        head = subprocess.run(['git', '-C', clone, 'log', '-1', '--format=%h %s'],
                              capture_output=True, text=True).stdout.strip()
        print('docs test in %s (%s)' % (clone, head))
        if quick:
            os.symlink(quick, os.path.join(clone, 'build'))
        env = dict(os.environ)
        # A block that needs a window says so with "not run"; the others must
        # not open one by chance.
        env.pop('DISPLAY', None)
        env.pop('WAYLAND_DISPLAY', None)
        # The blocks' `mktemp -d` folders go with the clone.
        env['TMPDIR'] = os.path.join(work, 'tmp')
        os.mkdir(env['TMPDIR'])
        passed = failed = skipped = 0
        bad = []
        if only and only not in pages(clone):
            # Else a misspelt page would run nothing and pass.
            print('test-docs: no page %s (pages: %s)' % (only, ' '.join(pages(clone))), file=sys.stderr)
            return 2
        for page in pages(clone):
            if only and page != only:
                continue
            for line, mark, reason, text in blocks(clone, page):
                where = '%s:%d' % (page, line)
                if mark == 'unclosed':
                    bad.append(where)
                    print('BAD   %s: a block that is never closed' % where)
                    continue
                if mark and not reason:
                    bad.append(where)
                    print('BAD   %s: "%s" needs a reason' % (where, mark))
                    continue
                if listing:
                    print('%-40s %s' % (where, (mark + ': ' + reason) if mark else 'run'))
                    continue
                if mark == 'not run' or (mark == 'slow' and quick):
                    skipped += 1
                    print('SKIP  %s (%s: %s)' % (where, mark, reason))
                    continue
                sys.stdout.flush()
                r = subprocess.run(['bash', '-e', '-o', 'pipefail', '-c', PRELUDE + text], cwd=clone, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, errors='replace')
                if r.returncode == 0:
                    passed += 1
                    print('PASS  %s' % where)
                else:
                    failed += 1
                    print('FAIL  %s (status %d)' % (where, r.returncode))
                    print('      ' + text.rstrip().replace('\n', '\n      '))
                    print('  ---- its output (last 40 lines):')
                    print('\n'.join(r.stdout.rstrip().split('\n')[-40:]))
                sys.stdout.flush()
        if listing:
            return 2 if bad else 0
        print('%d skipped' % skipped)
        print('%d passed, %d failed' % (passed, failed))
        if bad:
            return 2
        return 1 if failed else 0
    finally:
        if keep:
            print('kept %s' % work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
