#!/bin/bash
# Checks the built users' manual: a PDF whose text can be searched, with its chapters, page
# footers and contents; and that the manual tool refuses a page whose picture is missing.
#   manual_test.sh PATH-TO-kelvara.pdf PATH-TO-kelvara-manual-pdf
set -euo pipefail
pdf=$1
tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "manual test: $*" >&2; exit 1; }

pdfinfo "$pdf" | grep -q "^Title: *Kelvara Users Manual" || fail "no title in $pdf"
pdftotext -layout "$pdf" "$dir/manual.txt"
for text in "Getting started" "The life of a hunt" "Save, Hunt is Over" "Rebuild Index Files" \
    "The date box" "Backing up" "Upgrading" "Google Earth" "Page 3"; do
    grep -q "$text" "$dir/manual.txt" || fail "\"$text\" not found in the manual's text"
done
grep -Eq "The date box +[0-9]+" "$dir/manual.txt" || fail "the contents lists no page numbers"

echo '<html><body><h1>A</h1><img src="missing.png"/></body></html>' >"$dir/broken.html"
if QT_QPA_PLATFORM=offscreen "$tool" "$dir/broken.html" "$dir/broken.pdf" 2>"$dir/err"; then
    fail "a missing picture was accepted"
fi
grep -q "missing.png not found" "$dir/err" || fail "unclear message: $(cat "$dir/err")"
echo "manual test: ok"
