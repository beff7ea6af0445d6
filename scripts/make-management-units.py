#!/usr/bin/env python3
"""Makes the table of each municipality's water-resources management unit.

Reads the state's list of the unit (UGRHI) that holds each municipality's
seat and the list of the units (resources/reference/data), and the
municipalities and units of resources/reference/places.sql; writes
resources/reference/management_units.sql. Run it again when the list
changes; with --check it only tells whether the file it would write is the
one in the project.

The units keep the program's names; the lists only give their numbers.
"""

import argparse
import sys

sys.dont_write_bytecode = True
import reference_data as rd  # noqa: E402

OUTPUT = rd.REFERENCE / "management_units.sql"


def build():
    program = {int(r["NUGRHI"]) for r in rd.reference_rows("places.sql", "UGRHI")}
    listed = {int(r["numero"]) for r in rd.read_tsv(rd.DATA / "ugrhi-sp.tsv")}
    unknown = sorted(listed - program)
    if unknown:
        sys.exit("UGRHIs ausentes de places.sql: %s" % ", ".join(map(str, unknown)))

    rows = []
    links = rd.by_ibge(rd.read_tsv(rd.DATA / "ugrhi-municipios-sp.tsv"), "ugrhi-municipios-sp.tsv")
    for number in sorted(links):
        unit = int(links[number]["ugrhi"])
        if unit not in listed:
            sys.exit("UGRHI desconhecida para %s: %d" % (links[number]["municipio"], unit))
        rows.append(("%d" % number, "%d" % unit))

    lines = [
        "-- Made by scripts/make-management-units.py from the state's list of the",
        "-- management unit holding each municipality's seat",
        "-- (resources/reference/data): do not edit by hand.",
    ]
    lines += rd.insert("MUNCPUGRHI", ["NMUNCP", "NUGRHI"], rows)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the file in the project")
    args = parser.parse_args()
    rd.write_or_check(OUTPUT, build(), "make-management-units.py", args.check)


if __name__ == "__main__":
    main()
