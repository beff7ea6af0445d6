"""What the scripts that make the bundled place tables share: where the
public lists and the tables are, how a list is read, how a municipality of a
list is found in the program's numbering, and how a made file is written or
checked."""

import csv
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "resources" / "reference"
DATA = REFERENCE / "data"

# The program's numbers of the state's municipalities.
STATE_FIRST, STATE_LAST = 150, 794
CAPITAL = 714
HEAD_OFFICE = 1
# Offices 100 and above are never listed.
FIRST_UNLISTED_OFFICE = 100


def key(name):
    """A name as the match sees it: no case, accents, hyphens, apostrophes or spaces."""
    plain = unicodedata.normalize("NFD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    return re.sub(r"[^0-9a-z]", "", plain.lower())


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def insert_rows(sql, table):
    """The value tuples of the INSERTs of one table in a reference script."""
    rows = []
    for block in re.finditer(r"INSERT INTO %s \(([^)]*)\) VALUES(.*?);\n" % table, sql, re.S):
        columns = [c.strip() for c in block.group(1).split(",")]
        for line in block.group(2).splitlines():
            line = line.strip().rstrip(",")
            if not line.startswith("("):
                continue
            values = re.findall(r"'(?:[^']|'')*'|NULL|-?\d+", line[1:-1])
            rows.append(dict(zip(columns, [v[1:-1].replace("''", "'") if v.startswith("'") else v for v in values])))
    return rows


def reference_rows(script, table):
    return insert_rows((REFERENCE / script).read_text(encoding="utf-8"), table)


def municipalities():
    """The program's municipalities and states, by number."""
    return {int(r["NMUNCP"]): r for r in reference_rows("places.sql", "MUNCP")}


def state_numbers_by_ibge():
    """The program's number of each of the state's municipalities, by IBGE code.

    The postal service's list spells the names as the IBGE does, and so does
    the program; the other lists are matched by the IBGE code alone.
    """
    by_name = {}
    for number, m in municipalities().items():
        if STATE_FIRST <= number <= STATE_LAST:
            by_name.setdefault(key(m["DMUNCP"]), []).append(number)
    out = {}
    for r in read_tsv(DATA / "cep-faixas-municipios-sp.tsv"):
        numbers = by_name.get(key(r["nome"]), [])
        if len(numbers) != 1:
            sys.exit("município sem par único na tabela: %s" % r["nome"])
        out[r["ibge"]] = numbers[0]
    missing = sorted(set(n for names in by_name.values() for n in names) - set(out.values()))
    if missing:
        sys.exit("municípios fora da lista do IBGE: %s" % ", ".join(map(str, missing)))
    return out


def by_ibge(rows, what):
    """Rows of a list of the state's municipalities, one for each, by the program's number."""
    numbers = state_numbers_by_ibge()
    out = {}
    for r in rows:
        number = numbers.get(r["ibge"])
        if number is None:
            sys.exit("código do IBGE desconhecido em %s: %s" % (what, r["ibge"]))
        if number in out:
            sys.exit("município repetido em %s: %s" % (what, r["ibge"]))
        out[number] = r
    if len(out) != len(numbers):
        sys.exit("municípios sem linha em %s" % what)
    return out


def text(value):
    """A SQL literal: NULL for nothing, else a quoted text."""
    if value is None or value == "":
        return "NULL"
    return "'%s'" % value.replace("'", "''")


def insert(table, columns, rows):
    """One INSERT of every row, a row a line."""
    lines = ["INSERT INTO %s (%s) VALUES" % (table, ", ".join(columns))]
    lines += ["(%s)%s" % (", ".join(r), ";" if i == len(rows) - 1 else ",") for i, r in enumerate(rows)]
    return lines


def write_or_check(output, made, script, check):
    """Writes the made text, or with check only says whether the file is it."""
    if check:
        if not output.exists() or output.read_text(encoding="utf-8") != made:
            sys.exit("%s is not what scripts/%s makes: run it again" % (output.relative_to(ROOT), script))
        return
    output.write_text(made, encoding="utf-8")
