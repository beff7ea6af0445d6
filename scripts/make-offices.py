#!/usr/bin/env python3
"""Makes the offices table a new store is built from.

Reads the agency's public list of its offices and the number each office
has in the program (resources/reference/data), and writes
resources/reference/offices.sql. Run it again when the list changes; with
--check it only tells whether the file it would write is the one in the
project.

An office keeps its number: a numbered office the list no longer holds stays
in the table, withdrawn (ISITCA), so that nothing naming its number breaks;
an office new in the list needs a number of its own first.
"""

import argparse
import re
import sys

sys.dont_write_bytecode = True
import reference_data as rd  # noqa: E402

OUTPUT = rd.REFERENCE / "offices.sql"
WITHDRAWN = "D"
COLUMNS = ["NREGNL", "DRESMDREGNL", "DLOGRD", "NLOGRD", "DBAIRR", "CCEP", "NDDD", "NTELFN", "NDDDFAX", "NFAX",
           "DEMAIL", "ISITCA"]


def telephone(value, office):
    """Area code and number of "(11) 3030-6000"; nothing for an empty one."""
    if not value:
        return "NULL", "NULL"
    found = re.fullmatch(r"\((\d{2})\) (\d{4,5})-(\d{4})", value)
    if not found:
        sys.exit("telefone fora do padrão em %s: %s" % (office, value))
    return str(int(found.group(1))), str(int(found.group(2) + found.group(3)))


def postal_code(value, office):
    if not re.fullmatch(r"\d{5}-\d{3}", value):
        sys.exit("CEP fora do padrão em %s: %s" % (office, value))
    return str(int(value.replace("-", "")))


def number(row):
    """The street number, with the complement the table has no column for."""
    parts = [p for p in (row["numero"].strip(), row["complemento"].strip()) if p]
    return " - ".join(parts)


def build():
    numbers = {}
    for r in rd.read_tsv(rd.DATA / "office-numbers.tsv"):
        n = int(r["escritorio"])
        if n in numbers.values() or r["nome"] in numbers:
            sys.exit("número ou escritório repetido: %s %s" % (r["escritorio"], r["nome"]))
        numbers[r["nome"]] = n
    listed = rd.read_tsv(rd.DATA / "agencias-ambientais-sp.tsv")
    names = [r["nome"] for r in listed]
    if len(set(names)) != len(names):
        sys.exit("escritório repetido na lista")
    unnumbered = [n for n in names if n not in numbers]
    if unnumbered:
        sys.exit("escritórios sem número em office-numbers.tsv: %s" % ", ".join(unnumbered))
    if numbers.get("Sede") != rd.HEAD_OFFICE:
        sys.exit("a sede deve ter o número %d" % rd.HEAD_OFFICE)
    for name in names:
        if numbers[name] >= rd.FIRST_UNLISTED_OFFICE:
            sys.exit("escritório da lista com número de escritório não listado: %s" % name)

    rows = {}
    for r in listed:
        office = r["nome"]
        ddd, phone = telephone(r["telefone"], office)
        fax_ddd, fax = telephone(r["fax"], office)
        rows[numbers[office]] = [str(numbers[office]), rd.text(office), rd.text(r["logradouro"].strip()),
                                 rd.text(number(r)), rd.text(r["bairro"].strip()), postal_code(r["cep"], office),
                                 ddd, phone, fax_ddd, fax, "NULL", "NULL"]
    for name, n in numbers.items():
        if n not in rows:
            rows[n] = [str(n), rd.text(name)] + ["NULL"] * 9 + [rd.text(WITHDRAWN)]

    lines = [
        "-- Made by scripts/make-offices.py from the agency's public list of its",
        "-- offices (resources/reference/data): do not edit by hand. The addresses",
        "-- and telephones are the agency's of 2023; the list has no e-mail. The",
        "-- numbers are sample data: 1 the head office, 2 to 99 the regional",
        "-- agencies; an office no longer listed is withdrawn (ISITCA).",
    ]
    lines += rd.insert("REGNL", COLUMNS, [rows[n] for n in sorted(rows)])
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the file in the project")
    args = parser.parse_args()
    rd.write_or_check(OUTPUT, build(), "make-offices.py", args.check)


if __name__ == "__main__":
    main()
