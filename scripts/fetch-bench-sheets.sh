#!/usr/bin/env bash
# Fetches published framework style sheets from the npm registry into a cache folder, for measuring the
# benchmarks on real CSS and how the colouring judges the CSS of today (build/bin/measure_verdicts):
#
#   scripts/fetch-bench-sheets.sh            # into ~/.cache/quenlith-bench (or $QUENLITH_BENCH_CACHE)
#   QUENLITH_BENCH_CSS=~/.cache/quenlith-bench/frameworks-1mb.css build/bin/bench_lexer
#
# Nothing else needs these files: ./run and ./test never call this script. It needs npm (Debian: apt-get install
# npm) and tar. Versions are pinned, so a second run finds the files already there and fetches nothing.
set -euo pipefail

cache="${QUENLITH_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenlith-bench}"

if ! command -v npm >/dev/null 2>&1; then
    echo "fetch-bench-sheets: npm is not installed (Debian: sudo apt-get install npm)" >&2
    exit 1
fi

# package@version, the sheet's path inside the package, the name it gets in the cache.
sheets=(
    "bootstrap@5.3.3 package/dist/css/bootstrap.css bootstrap.css"
    "bootstrap@5.3.3 package/dist/css/bootstrap.min.css bootstrap.min.css"
    "bulma@1.0.2 package/css/bulma.css bulma.css"
    "foundation-sites@6.8.1 package/dist/css/foundation.css foundation.css"
    "@fortawesome/fontawesome-free@6.6.0 package/css/all.css fontawesome-all.css"
    "semantic-ui-css@2.5.0 package/semantic.css semantic.css"
    "bootstrap@4.6.2 package/dist/css/bootstrap.css bootstrap4.css"
    "@primer/css@22.3.2 package/dist/primer.css primer.css"
    "tachyons@4.12.0 package/css/tachyons.css tachyons.css"
    "normalize.css@8.0.1 package/normalize.css normalize.css"
    "animate.css@4.1.1 package/animate.css animate.css"
    "purecss@3.1.0 package/build/pure.css pure.css"
    "milligram@1.4.1 package/dist/milligram.css milligram.css"
    "spectre.css@0.5.9 package/dist/spectre.css spectre.css"
    "materialize-css@1.0.0 package/dist/css/materialize.css materialize.css"
    "uikit@3.25.29 package/dist/css/uikit.css uikit.css"
    "bootstrap-icons@1.13.2 package/font/bootstrap-icons.css bootstrap-icons.css"
)

mkdir -p "$cache"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for entry in "${sheets[@]}"; do
    read -r package inner name <<<"$entry"
    if [[ -s "$cache/$name" ]]; then
        continue
    fi
    tarball="$work/$(echo "$package" | tr '/@' '__').tgz"
    if [[ ! -s "$tarball" ]]; then
        # npm pack names the file itself; it prints that name as its last line.
        packed="$(cd "$work" && npm pack --silent "$package" | tail -n 1)"
        mv "$work/$packed" "$tarball"
    fi
    tar -xzf "$tarball" -C "$work" "$inner"
    # Written beside the final name first, so an interrupted run leaves no half file in the cache.
    mv "$work/$inner" "$cache/$name.part"
    chmod 644 "$cache/$name.part"
    mv "$cache/$name.part" "$cache/$name"
    echo "fetched $name ($(wc -c <"$cache/$name") bytes)"
done

# About 1 MB of real CSS in one text, the size the speed goals are stated for: two whole framework sheets.
if [[ ! -s "$cache/frameworks-1mb.css" ]]; then
    cat "$cache/bootstrap.css" "$cache/bulma.css" >"$cache/frameworks-1mb.css.part"
    mv "$cache/frameworks-1mb.css.part" "$cache/frameworks-1mb.css"
fi

echo "Sheets in $cache:"
ls -l "$cache"/*.css
echo "Measure on one with: QUENLITH_BENCH_CSS=$cache/frameworks-1mb.css build/bin/bench_lexer"
