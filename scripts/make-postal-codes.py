#!/usr/bin/env python3
"""Makes the postal-code table a new store is built from.

Reads the postal service's ranges of the state's municipalities and of the
other states (resources/reference/data), the municipalities and offices of
resources/reference/places.sql and the offices kept for some municipalities
(offices-by-municipality.tsv), and writes resources/reference/postal_codes.sql.
Run it again when a range changes; with --check it only tells whether the
file it would write is the one in the project.

Each range becomes the fewest prefixes of the three forms the registration
looks up ("12345", "1234*", "123**") that cover exactly the five-digit
prefixes of its codes.
"""

import argparse
import csv
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "resources" / "reference"
DATA = REFERENCE / "data"
OUTPUT = REFERENCE / "postal_codes.sql"

STATE_FIRST, STATE_LAST = 150, 794
# Offices no prefix is given to: withdrawn ones and those never listed.
FIRST_UNLISTED_OFFICE = 100
HEAD_OFFICE = 1


def key(name):
    """A name as the match sees it: no case, accents, hyphens, apostrophes or spaces."""
    plain = unicodedata.normalize("NFD", name)
    plain = "".join(c for c in plain if not unicodedata.combining(c))
    return re.sub(r"[^0-9a-z]", "", plain.lower())


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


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


def prefixes(first, last):
    """Fewest patterns covering the five-digit prefixes first..last."""
    out = []
    p = first
    while p <= last:
        if p % 100 == 0 and p + 99 <= last:
            out.append("%03d**" % (p // 100))
            p += 100
        elif p % 10 == 0 and p + 9 <= last:
            out.append("%04d*" % (p // 10))
            p += 10
        else:
            out.append("%05d" % p)
            p += 1
    return out


def covers(pattern, prefix):
    stem = pattern.rstrip("*")
    return prefix.startswith(stem)


def build():
    places = (REFERENCE / "places.sql").read_text(encoding="utf-8")
    municipalities = {int(r["NMUNCP"]): r for r in insert_rows(places, "MUNCP")}
    offices = [r for r in insert_rows(places, "REGNL")
               if int(r["NREGNL"]) < FIRST_UNLISTED_OFFICE and r["ISITCA"] == "NULL"]

    kept = {}
    for r in read_tsv(DATA / "offices-by-municipality.tsv"):
        kept.setdefault(int(r["municipio"]), []).append((r["prefixo"], int(r["escritorio"])))

    by_name = {}
    for number, m in municipalities.items():
        if STATE_FIRST <= number <= STATE_LAST:
            by_name.setdefault(key(m["DMUNCP"]), []).append(number)
    ranges = {}
    for r in read_tsv(DATA / "cep-faixas-municipios-sp.tsv"):
        numbers = by_name.get(key(r["nome"]), [])
        if len(numbers) != 1:
            sys.exit("município sem par único na tabela: %s" % r["nome"])
        ranges.setdefault(numbers[0], []).append((r["cep_inicial"], r["cep_final"]))
    missing = [n for names in by_name.values() for n in names if n not in ranges]
    if missing:
        sys.exit("municípios sem faixa de CEP: %s" % ", ".join(map(str, sorted(missing))))

    states = {}
    for number, m in municipalities.items():
        if number < 98:
            states[m["DRESMDMUNCP"][:2]] = number
    state_ranges = {}
    for r in read_tsv(DATA / "cep-faixas-uf.tsv"):
        if r["uf"] in states:
            state_ranges.setdefault(states[r["uf"]], []).append((r["cep_inicial"], r["cep_final"]))
    if len(state_ranges) != len(states):
        sys.exit("estados sem faixa de CEP")

    def nearest_office(first_code):
        return min(offices, key=lambda o: (abs(int(o["CCEP"]) - int(first_code)), int(o["NREGNL"])))["NREGNL"]

    rows = []
    for number in sorted(ranges) + sorted(state_ranges):
        spans = ranges.get(number) or state_ranges[number]
        if number in state_ranges:
            default = HEAD_OFFICE
        else:
            default = int(nearest_office(min(first for first, _ in spans)))
        for first, last in sorted(spans):
            for pattern in prefixes(int(first[:5]), int(last[:5])):
                office = default
                for kept_pattern, kept_office in kept.get(number, []):
                    if kept_pattern == "*" or covers(kept_pattern, pattern):
                        office = kept_office
                        break
                rows.append((number, pattern, office))

    lines = [
        "-- Made by scripts/make-postal-codes.py from the postal service's ranges",
        "-- (resources/reference/data): do not edit by hand. The ranges are real;",
        "-- the office serving each municipality is sample data.",
        "INSERT INTO CEP (NMUNCP, CCEP, NREGNL) VALUES",
    ]
    lines += ["(%d, '%s', %d)%s" % (n, p, o, ";" if i == len(rows) - 1 else ",") for i, (n, p, o) in enumerate(rows)]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the file in the project")
    args = parser.parse_args()
    text = build()
    if args.check:
        if not OUTPUT.exists() or OUTPUT.read_text(encoding="utf-8") != text:
            sys.exit("%s is not what scripts/make-postal-codes.py makes: run it again" % OUTPUT.relative_to(ROOT))
        return
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
