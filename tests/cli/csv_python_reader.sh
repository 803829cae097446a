#!/usr/bin/env bash
# --csv as another reader of tables takes what it writes: Python's csv module reads each
# table and what the program made of it, and every original cell must be unchanged, and
# the new column's cell must be what "vantrel RH T" writes for the record's two cells
# (nothing where it refuses them). The tables are tricky ones: quotes, delimiters and
# line breaks inside fields, a byte-order mark, CR LF, the decimal comma.
#   csv_python_reader.sh <vantrel>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed" >&2; exit 1; }

python3 - "$WORK" "${RUN_VANTREL[@]}" <<'PYTHON' || note_failure "Python's reader and --csv disagree"
import csv
import io
import subprocess
import sys

work, vantrel = sys.argv[1], sys.argv[2:]
failures = 0
records = computed = 0


def fail(what):
    global failures
    failures += 1
    print("FAIL: " + what, file=sys.stderr)


def rows(data, delimiter):
    text = data.decode("utf-8")
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


def one_calculation(rh, t, mark):
    """What "vantrel RH T" writes for the two cells: the dew point, or nothing."""
    done = subprocess.run(
        vantrel + ["--decimal-mark", mark, "--", rh.encode(), t.encode()],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = done.stdout.decode()
    return out[:-1] if done.returncode == 0 and out.endswith("\n") else ""


def check(name, table, delimiter, rh, t, arguments=(), mark=".", column="Dew point"):
    """Runs vantrel --csv on the table (bytes) and reads both with Python's csv reader;
    rh and t are the two columns, from 0; column is the new column's name, None when the
    table has no header."""
    global records, computed
    done = subprocess.run(vantrel + ["--csv", *arguments], input=table,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode not in (0, 1):
        fail(f"{name}: status {done.returncode}: {done.stderr!r}")
        return
    before, after = rows(table, delimiter), rows(done.stdout, delimiter)
    if len(before) != len(after):
        fail(f"{name}: {len(before)} records read, {len(after)} written: {after!r}")
        return
    for number, (old, new) in enumerate(zip(before, after)):
        if not old:  # a blank line, as it was
            if new:
                fail(f"{name}: record {number}: a blank line made {new!r}")
            continue
        if new[:-1] != old:
            fail(f"{name}: record {number}: {old!r} written back as {new[:-1]!r}")
            continue
        header = number == 0 and column is not None
        if header:
            wanted = column
        elif max(rh, t) < len(old):
            wanted = one_calculation(old[rh], old[t], mark)
        else:
            wanted = ""
        records += 1
        computed += not header and wanted != ""
        if new[-1] != wanted:
            fail(f"{name}: record {number}: {new[-1]!r} added, not {wanted!r}")


# Quotes, delimiters and line breaks inside fields, cells quoted or not, a quote after
# a closing one, a quote inside an unquoted field, the column's name quoted.
check("quotes and delimiters", (
    b'Time,"Relative humidity (%)","Note, free",T (\xc2\xb0C)\n'
    b'"2026-06-01 06:00",65,"a, ""quoted"" note",18\n'
    b'2026-06-01 07:00,"70","two\nlines",20.5\n'
    b'"x""y",80,"CR LF\r\ninside",21\n'
    b'z,"65" ,a"b,"18"\n'
    b'"",90,"""",\n'
    b'w,19,"low",18\n'
    b'v,65,"high",51\n'
    b'u,65,"lone\rCR",18\n'
    b'tail,100,,50'), ",", 1, 3, ["--column-name", 'Dew point, "Td"'],
    column='Dew point, "Td"')
# A byte-order mark, CR LF, semicolons, the decimal comma; a blank line.
check("a byte-order mark, CR LF, ;", (
    b'\xef\xbb\xbfRH;T;Comment\r\n'
    b'65,5;18,5;"a;b"\r\n'
    b'"70";"20,25";"line\r\nbreak; and ""quotes"""\r\n'
    b'\r\n'
    b'80;21;plain\r\n'
    b'65.5;18;point\r\n'), ";", 0, 1, ["--decimal-mark", ","], mark=",")
# The decimal comma in a comma table: the values quoted, and so the dew point.
check("the decimal comma in a comma table", (
    b'T,"RH, %",Station\n'
    b'"18,5","65",A\n'
    b'"20","70,25","B, north"\n'
    b'"0,5","99,9",C\n'
    b'18,"65,5",D\n'), ",", 1, 0, ["--decimal-mark", ","], mark=",")
# Tabs, quoted tabs and line breaks, T and RH named, CR LF.
check("tabs", (
    b'when\ttemp\thumid\tnote\r\n'
    b'1\t18\t65\t"a\tb"\r\n'
    b'2\t"20"\t"70"\t"c\r\nd"\r\n'
    b'3\t\t65\tempty\r\n'
    b'4\t18\r\n'), "\t", 2, 1, ["--rh", "humid", "--t", "temp"])
# No header, "|", the last record without a line end.
check("no header, |", (
    b'x|65|18\n'
    b'"y|z"|70|"20"\n'
    b'q|"6""5"|18'), "|", 1, 2, ["--no-header", "--rh", "2", "--t", "3", "--delimiter", "|"],
    column=None)
print(f"{records} records read back, {computed} dew points among them")
sys.exit(1 if failures else 0)
PYTHON
finish "Python's csv reader reads back every table as written, with the core's dew points"
