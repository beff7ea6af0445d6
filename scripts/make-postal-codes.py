#!/usr/bin/env python3
"""Makes the postal-code table a new store is built from.

Reads the postal service's ranges of the state's municipalities and of the
other states, the agency's list of the office that serves each municipality,
the offices of the capital's zones (resources/reference/data), and the
municipalities and offices of resources/reference/places.sql and
offices.sql; writes resources/reference/postal_codes.sql. Run it again when a
range or an office changes (after scripts/make-offices.py); with --check it
only tells whether the file it would write is the one in the project.

Each range becomes the fewest prefixes of the three forms the registration
looks up ("12345", "1234*", "123**") that cover exactly the five-digit
prefixes of its codes.
"""

import argparse
import sys

sys.dont_write_bytecode = True
import reference_data as rd  # noqa: E402

OUTPUT = rd.REFERENCE / "postal_codes.sql"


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
    municipalities = rd.municipalities()
    offices = {r["DRESMDREGNL"]: int(r["NREGNL"]) for r in rd.reference_rows("offices.sql", "REGNL")
               if int(r["NREGNL"]) < rd.FIRST_UNLISTED_OFFICE and r["ISITCA"] == "NULL"}

    serving = {}
    listed = rd.by_ibge(rd.read_tsv(rd.DATA / "agencias-municipios-sp.tsv"), "agencias-municipios-sp.tsv")
    for number, r in listed.items():
        if r["escritorio"] not in offices:
            sys.exit("escritório ausente ou retirado em offices.sql: %s" % r["escritorio"])
        serving[number] = offices[r["escritorio"]]
    zones = {}
    for r in rd.read_tsv(rd.DATA / "offices-by-zone.tsv"):
        if int(r["escritorio"]) not in offices.values():
            sys.exit("escritório ausente ou retirado em offices.sql: %s" % r["escritorio"])
        zones.setdefault(int(r["municipio"]), []).append((r["prefixo"], int(r["escritorio"])))

    numbers = rd.state_numbers_by_ibge()
    ranges = {}
    for r in rd.read_tsv(rd.DATA / "cep-faixas-municipios-sp.tsv"):
        ranges.setdefault(numbers[r["ibge"]], []).append((r["cep_inicial"], r["cep_final"]))

    states = {}
    for number, m in municipalities.items():
        if number < 98:
            states[m["DRESMDMUNCP"][:2]] = number
    state_ranges = {}
    for r in rd.read_tsv(rd.DATA / "cep-faixas-uf.tsv"):
        if r["uf"] in states:
            state_ranges.setdefault(states[r["uf"]], []).append((r["cep_inicial"], r["cep_final"]))
    if len(state_ranges) != len(states):
        sys.exit("estados sem faixa de CEP")

    rows = []
    for number in sorted(ranges) + sorted(state_ranges):
        spans = ranges.get(number) or state_ranges[number]
        default = serving.get(number, rd.HEAD_OFFICE)
        for first, last in sorted(spans):
            for pattern in prefixes(int(first[:5]), int(last[:5])):
                office = default
                for zone, zone_office in zones.get(number, []):
                    if covers(zone, pattern):
                        office = zone_office
                        break
                rows.append(("%d" % number, "'%s'" % pattern, "%d" % office))

    lines = [
        "-- Made by scripts/make-postal-codes.py from the postal service's ranges",
        "-- and the agency's list of the office serving each municipality",
        "-- (resources/reference/data): do not edit by hand. The offices of the",
        "-- capital's zones are sample data.",
    ]
    lines += rd.insert("CEP", ["NMUNCP", "CCEP", "NREGNL"], rows)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the file in the project")
    args = parser.parse_args()
    rd.write_or_check(OUTPUT, build(), "make-postal-codes.py", args.check)


if __name__ == "__main__":
    main()
