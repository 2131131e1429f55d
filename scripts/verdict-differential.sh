#!/usr/bin/env bash
# Tells apart the verdicts of two builds of the value checker, for a change that must make it faster and nothing
# else: both builds' dump_verdicts judge the same values (every pair of property and value in the checker's test
# tables, and every value of the published sheets) and their answers are compared line by line.
#
#   scripts/verdict-differential.sh OLD_DUMP_VERDICTS NEW_DUMP_VERDICTS [SHEET.css...]
#
# OLD_DUMP_VERDICTS is build/bin/dump_verdicts of the build before the change (copy it aside before rebuilding).
# Without sheets named, the published sheets in tests/data and those scripts/fetch-bench-sheets.sh fetched are
# used. Exits 1 and shows the first differences when any verdict differs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
old=$(realpath "$1") new=$(realpath "$2"); shift 2
sheets=("$@")
if [ ${#sheets[@]} -eq 0 ]; then
    cache="${QUENLITH_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenlith-bench}"
    mapfile -t sheets < <(ls "$here"/tests/data/sheets/published/*.css "$cache"/*.css 2>/dev/null \
                          | grep -v frameworks-1mb.css)
fi
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# Every {"property", "value", ...} of the tests' tables.
python3 - "$here/tests" >"$work/pairs.tsv" <<'PY'
import pathlib, re, sys
literal = r'"((?:[^"\\]|\\.)*)"'
pattern = re.compile(r'\{\s*' + literal + r'\s*,\s*' + literal)
def unescape(s):
    return s.encode('latin-1', 'backslashreplace').decode('unicode_escape').encode('latin-1', 'replace').decode('utf-8', 'replace')
seen = set()
for path in sorted(pathlib.Path(sys.argv[1]).rglob('*.cpp')):
    for name, value in pattern.findall(path.read_text(encoding='utf-8', errors='replace')):
        name, value = unescape(name), unescape(value)
        if not re.fullmatch(r'\s*-?-?[A-Za-z][A-Za-z0-9-]*\s*', name) or '\t' in value or '\n' in value:
            continue
        if (name, value) not in seen:
            seen.add((name, value))
            print(f'{name}\t{value}')
PY

for side in old new; do
    bin=$old; [ $side = new ] && bin=$new
    QT_QPA_PLATFORM=offscreen "$bin" --pairs "$work/pairs.tsv" "${sheets[@]}" >"$work/$side.txt"
done
echo "pairs from the tests: $(wc -l <"$work/pairs.tsv"); sheets: ${#sheets[@]}; verdicts: $(wc -l <"$work/new.txt")"
if cmp -s "$work/old.txt" "$work/new.txt"; then
    echo "every verdict the same"
    exit 0
fi
echo "verdicts differ:"
diff "$work/old.txt" "$work/new.txt" | head -40
exit 1
