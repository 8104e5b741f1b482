#!/bin/sh
# Builds the API reference: tools/apidocs.sh OUTPUT_DIR runs doxygen with
# docs/Doxyfile over SRC/INCLUDE into OUTPUT_DIR/html. Any doxygen warning
# (a public name without a comment, a bad @param) fails it with status 1,
# and so does a module whose group page is missing. Status 77, with the
# reason, when doxygen is not installed (tools/setup.sh docs installs it).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: tools/apidocs.sh OUTPUT_DIR}
if ! command -v doxygen >/dev/null 2>&1; then
  echo "skipped: doxygen is not installed (tools/setup.sh docs installs it)"
  exit 77
fi
mkdir -p "$out" && out=$(cd "$out" && pwd) || exit 1
rm -rf "$out/html"
cd "$top" || exit 1
# Warnings go to stderr and, through WARN_AS_ERROR, into the exit status.
if ! { cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $out"; } | doxygen -; then
  echo "tools/apidocs.sh: doxygen reported warnings (above)" >&2
  exit 1
fi
# Every header opens a group; a header that lost its @defgroup would leave
# its names on the file page only.
missing=""
for h in SRC/INCLUDE/*.h; do
  for g in $(sed -n 's/.*@defgroup \([a-z_]*\).*/\1/p' "$h"); do
    [ -f "$out/html/group__$(echo "$g" | sed 's/_/__/g').html" ] || missing="$missing $g"
  done
  grep -q "@defgroup" "$h" || missing="$missing ($h has no group)"
done
if [ -n "$missing" ]; then
  echo "tools/apidocs.sh: missing group pages:$missing" >&2
  exit 1
fi
echo "API reference: $out/html/index.html"
