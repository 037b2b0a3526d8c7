#!/usr/bin/env python3
"""Build the postal-code directory src/addresses/data/plz_de.tsv from the
data of the npm package "german-metadata" (data/cities.json).

Output: UTF-8, one line per postal code/town pair, "plz<TAB>ort<TAB>vorwahl",
no header, sorted by postal code and then town, without duplicates.  The area
code keeps its leading zero ("0228") and is left empty when unknown.

The source data needs some cleaning; every rule is described at the place where
it is applied, and the script prints what it changed to stderr.

Usage:
    python3 tools/plz/convert_german_metadata.py PACKAGE_DIR_OR_CITIES_JSON [-o OUT]
"""

import argparse
import collections
import json
import pathlib
import re
import sys

REPO_ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_OUTPUT = REPO_ROOT / "src" / "addresses" / "data" / "plz_de.tsv"

# The only two-digit area codes (without the leading 0).
TWO_DIGIT_CODES = {"30", "40", "69", "89"}

# All three-digit area codes (without the leading 0).  A three-digit value in
# the source that is not listed here is a longer code cut short (e.g. "928"
# for Hof, which is 09281).
THREE_DIGIT_CODES = {
    "201", "202", "203", "208", "209", "211", "212", "214", "221", "228",
    "231", "234", "241", "251", "261", "271", "281", "291",
    "331", "335", "340", "341", "345", "351", "355", "361", "365", "371",
    "375", "381", "385", "391", "395",
    "421", "431", "441", "451", "461", "471", "481", "491",
    "511", "521", "531", "541", "551", "561", "571", "581", "591",
    "611", "621", "631", "641", "651", "661", "671", "681",
    "711", "721", "731", "741", "751", "761", "771", "781", "791",
    "811", "821", "831", "841", "851", "861", "871", "881",
    "906", "911", "921", "931", "941", "951", "961", "971", "981", "991",
}

# Source names that are broken or carry notes instead of a town name.
# Value None drops the pair (only used where the postal code has other towns).
RENAMED = {
    # Pieces of names that were split at a comma in the source.
    "u.a": None,
    "u.a.": None,
    "Pülsen (mit Köhnerbrücke": None,
    "Gde. Giekau)": None,
    "Stadt": None,
    # Notes in brackets that are not part of the name.
    "Achern (Abweichung Exklaven)": "Achern",
    "Exklave Lahnstein": "Lahnstein",
    "Marl (ohne Burlage)": "Marl",
    "Frankfurt am Main (FOUR)": "Frankfurt am Main",
    "Frankfurt am Main (Omniturm)": "Frankfurt am Main",
    "Frankfurt am Main (Taunusturm)": "Frankfurt am Main",
    "Garmisch-Partenkirchen (Schneefernerhaus)": "Garmisch-Partenkirchen",
    "Langenhagen (Flughafen)": "Langenhagen",
    "Stadt Schwäbisch Gmünd": "Schwäbisch Gmünd",
}

# Entries that carry the area code of a different town of the same name.
FOREIGN_AREA_CODE = {
    "Marl (ohne Burlage)",  # 49448 in Lower Saxony, not Marl in Westphalia
}

# District names; the postal town is the city, and so is the area code.
DISTRICT_OF = {
    "Lübeck Schlutup/St. Gertrud": "Lübeck",
    "Lübeck St. Lorenz Nord": "Lübeck",
    "Gelsenkirchen Rotthausen": "Gelsenkirchen",
    "Wetzlar Garbeinheim": "Wetzlar",
    "Hohen Neuendorf OT Bergfelde": "Hohen Neuendorf",
}


def load(path):
    """Returns (cities, version) from a package directory or cities.json."""
    path = pathlib.Path(path)
    if path.is_dir():
        data_file = path / "data" / "cities.json"
        package_json = path / "package.json"
    else:
        data_file = path
        package_json = path.parent.parent / "package.json"
    version = "?"
    if package_json.is_file():
        version = json.loads(package_json.read_text(encoding="utf-8")).get("version", "?")
    cities = json.loads(data_file.read_text(encoding="utf-8"))
    return cities, version


def area_code(city, stats):
    """The city's area code with leading 0, or "" if missing or implausible."""
    raw = city.get("phonePrefix")
    digits = str(raw) if isinstance(raw, int) else str(raw or "").strip().lstrip("0")
    if not digits.isdigit() or int(digits) == 0:
        stats["vorwahl missing in source"] += 1
        return ""
    own_plz = {str(p).strip() for p in city["postalCodes"]}
    if digits.zfill(5) in own_plz or (len(digits) == 5 and digits[0] != "3"):
        # The town's own postal code, or a five-digit value outside the 03
        # range, where the only five-digit area codes are.
        stats["vorwahl rejected: postal code instead of area code"] += 1
        return ""
    if city["name"] in FOREIGN_AREA_CODE:
        stats["vorwahl rejected: belongs to another town"] += 1
        return ""
    if (len(digits) == 2 and digits not in TWO_DIGIT_CODES) or \
            (len(digits) == 3 and digits not in THREE_DIGIT_CODES) or \
            not 2 <= len(digits) <= 5:
        stats["vorwahl rejected: truncated"] += 1
        return ""
    return "0" + digits


def town_name(city, stats):
    """Returns (ort, district_of) for a source entry; ort None drops it."""
    name = re.sub(r"\s+", " ", city["name"]).strip()
    name = name.replace("/ ", "/")
    # "u.a." (und andere): the postal code also covers further places.
    name = re.sub(r"\s+u\.\s?a\.?$", "", name)
    if name in RENAMED:
        stats["town renamed or dropped (fixed list)"] += 1
        return RENAMED[name], None
    if name in DISTRICT_OF:
        stats["district mapped to city"] += 1
        return DISTRICT_OF[name], DISTRICT_OF[name]
    # City states: the source names districts, the postal town is the city.
    # Bremerhaven (275xx) belongs to the state of Bremen but is a town itself.
    if city.get("state") == "Berlin" and re.match(r"Berlin\b", name) and name != "Berlin":
        stats["district mapped to city"] += 1
        return "Berlin", "Berlin"
    if city.get("state") == "Bremen" and name != "Bremen" and \
            all(p.startswith("28") for p in city["postalCodes"]):
        stats["district mapped to city"] += 1
        return "Bremen", "Bremen"
    if city["name"] != name:
        stats["town name tidied"] += 1
    return name, None


def same_area(a, b):
    """Area codes starting with the same two digits belong to one region."""
    return a[1:3] == b[1:3]


def convert(cities, stats, notes):
    codes = {}      # source index -> cleaned area code
    by_name = {}
    for i, city in enumerate(cities):
        codes[i] = area_code(city, stats)
        by_name[city["name"]] = i

    rows = []       # (plz, ort, vorwahl, source index)
    for i, city in enumerate(cities):
        ort, district_of = town_name(city, stats)
        if ort is None:
            continue
        vorwahl = codes[i]
        if district_of is not None and district_of in by_name:
            vorwahl = codes[by_name[district_of]] or vorwahl
        for plz in city["postalCodes"]:
            plz = str(plz).strip()
            if not re.fullmatch(r"\d{5}", plz):
                stats["pair dropped: malformed postal code"] += 1
                continue
            rows.append((plz, ort, vorwahl, i))

    # The source keeps one entry per town name, so towns of the same name in
    # different regions share one entry and one area code, which is only right
    # for one of them (Münster 48143 and Münster 86692 both get 0251).  Such
    # entries are recognised by postal codes in several two-digit regions; for
    # each of their postal codes the area code is kept only if another town
    # within the same three-digit postal zone has an area code of the same
    # region, or if the zone has no other town with an area code to compare.
    regions = collections.defaultdict(set)
    for plz, _, _, i in rows:
        regions[i].add(plz[:2])
    zone_codes = collections.defaultdict(list)
    for plz, _, vorwahl, i in rows:
        if vorwahl:
            zone_codes[plz[:3]].append((vorwahl, i))
    checked = []
    for plz, ort, vorwahl, i in rows:
        if vorwahl and len(regions[i]) > 1:
            others = [v for v, j in zone_codes[plz[:3]] if j != i]
            if others and not any(same_area(vorwahl, v) for v in others):
                stats["vorwahl removed: belongs to a town of the same name elsewhere"] += 1
                notes.append(f"{plz} {ort}: {vorwahl} removed")
                vorwahl = ""
        checked.append((plz, ort, vorwahl, i))

    # Merge pairs that became equal; a pair keeps its area code if all its
    # source entries agree (or say nothing), otherwise the area code of the
    # entry named exactly like the town wins, else the code is dropped.
    merged = collections.defaultdict(list)
    for plz, ort, vorwahl, i in checked:
        merged[(plz, ort)].append((vorwahl, i))
    result = []
    for (plz, ort), entries in merged.items():
        if len(entries) > 1:
            stats["pairs merged"] += len(entries) - 1
        found = {v for v, _ in entries if v}
        if len(found) > 1:
            exact = {v for v, i in entries if v and cities[i]["name"] == ort}
            chosen = exact.pop() if len(exact) == 1 else ""
            notes.append(f"{plz} {ort}: area codes {sorted(found)} -> {chosen or 'none'}")
            stats["vorwahl conflict on merge"] += 1
            found = {chosen} if chosen else set()
        result.append((plz, ort, found.pop() if found else ""))
    result.sort(key=lambda r: (r[0], collation_key(r[1]), r[1]))
    return result


def collation_key(text):
    """German dictionary order (DIN 5007-1): umlauts sort like their base letter."""
    folded = text.casefold()
    for a, b in (("ä", "a"), ("ö", "o"), ("ü", "u"), ("ß", "ss")):
        folded = folded.replace(a, b)
    return folded


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source", help="german-metadata package directory or its data/cities.json")
    parser.add_argument("-o", "--output", default=str(DEFAULT_OUTPUT), help="output TSV file")
    parser.add_argument("-v", "--verbose", action="store_true", help="list every area code change")
    args = parser.parse_args()

    cities, version = load(args.source)
    stats = collections.Counter()
    notes = []
    rows = convert(cities, stats, notes)

    out = pathlib.Path(args.output)
    out.parent.mkdir(parents=True, exist_ok=True)
    with out.open("w", encoding="utf-8", newline="\n") as f:
        for plz, ort, vorwahl in rows:
            if "\t" in ort or "\n" in ort:
                raise SystemExit(f"unexpected control character in town name {ort!r}")
            f.write(f"{plz}\t{ort}\t{vorwahl}\n")

    with_code = sum(1 for r in rows if r[2])
    print(f"german-metadata {version}: {len(cities)} source entries", file=sys.stderr)
    print(f"wrote {out}: {len(rows)} lines, {with_code} with area code, "
          f"{len({r[0] for r in rows})} postal codes", file=sys.stderr)
    for key, count in sorted(stats.items()):
        print(f"  {key}: {count}", file=sys.stderr)
    if args.verbose:
        for note in notes:
            print(f"  {note}", file=sys.stderr)


if __name__ == "__main__":
    main()
