#!/bin/bash
# Runs the kelvara-table tool on a table written by python3-dbf and on a file that is no table.
#   kelvara_table_test.sh PATH-TO-kelvara-table
set -euo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

/usr/bin/python3 - "$dir/game.dbf" <<'PY'
import datetime, sys, dbf
t = dbf.Table(sys.argv[1], "name C(20); qty N(4,0); seen D; notes M", dbf_type="vfp",
              codepage="cp1252")
t.open(dbf.READ_WRITE)
t.append(("Elk", 2, datetime.date(2026, 10, 3), 'Bugled, "twice"'))
t.append(("Moose", 1, None, ""))
dbf.delete(t[1])
t.close()
PY

fail() { echo "kelvara-table test: $*" >&2; exit 1; }

"$tool" info "$dir/game.dbf" | grep -q "name" || fail "info does not list the fields"
[ "$("$tool" check "$dir/game.dbf")" = "ok" ] || fail "check of a sound table is not ok"
dump=$("$tool" dump "$dir/game.dbf")
echo "$dump" | grep -q 'Elk' || fail "dump lacks the live record"
echo "$dump" | grep -q '"Bugled, ""twice"""' || fail "dump does not quote the memo text"
echo "$dump" | grep -q 'Moose' && fail "dump shows the deleted record"

# Reading never writes, not even a table whose header counts fewer records than it holds.
cp "$dir/game.dbf" "$dir/cut.dbf"
cp "$dir/game.fpt" "$dir/cut.fpt"
printf '\001' | dd of="$dir/cut.dbf" bs=1 seek=4 count=1 conv=notrunc status=none
cp "$dir/cut.dbf" "$dir/cut.before"
for command in info dump check; do
    "$tool" "$command" "$dir/cut.dbf" >/dev/null || true
    cmp -s "$dir/cut.dbf" "$dir/cut.before" || fail "$command changed a table it read"
done

echo "just text" > "$dir/notes.dbf"
if "$tool" check "$dir/notes.dbf" >/dev/null 2>&1; then fail "check accepts a text file"; fi
set +e
"$tool" >/dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || fail "no arguments should exit 2, got $code"
[[ "$("$tool" --version)" =~ ^kelvara-table\ [0-9]+\.[0-9]+$ ]] || fail "--version does not answer"
"$tool" --help | grep -q "kelvara-table dump FILE" || fail "--help does not list the commands"
# A journal backed up from one home and restored into another gives the same tables.
mkdir -p "$dir/one/dbf" "$dir/two/dbf"
cp "$dir/game.dbf" "$dir/game.fpt" "$dir/one/dbf/"
printf 'PATH=dbf\r\n' > "$dir/one/config.fpw"
"$tool" backup "$dir/one" "$dir/journal.zip" >/dev/null || fail "backup failed"
echo "other" > "$dir/two/dbf/game.dbf"
"$tool" restore "$dir/two" "$dir/journal.zip" >/dev/null || fail "restore failed"
[ "$("$tool" dump "$dir/two/dbf/game.dbf")" = "$dump" ] || fail "restored table differs"
cmp -s "$dir/one/config.fpw" "$dir/two/config.fpw" || fail "restored config.fpw differs"
ls "$dir"/two/backup/*/game.dbf >/dev/null || fail "replaced table not kept in backup/"
if "$tool" restore "$dir/two" "$dir/notes.dbf" >/dev/null 2>&1; then fail "restore accepts a text file"; fi
# A table of a home whose restore was cut short is read as it is, and the reader is told.
mkdir "$dir/two/.restore"
echo "kelvara-restore 1" > "$dir/two/.restore/restore.kvmark"
"$tool" check "$dir/two/dbf/game.dbf" 2>&1 >/dev/null | grep -q "cut short" ||
    fail "check does not say that a restore was cut short"
echo "4 passed, 0 failed"
