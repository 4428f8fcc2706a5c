#!/usr/bin/env python3
"""Settings are read through their named accessors: a section/key pair is
spelled once.

Every setting of the company and of the program is declared once, with its
default, beside its named accessor in the accessor headers (DEFINITIONS
below):
    static constexpr BoolSetting kOrderStockAfterInvoice{"inne", "zam-aktu-po-fakt", false};
    bool OrderStockAfterInvoice() const { return Get(kOrderStockAfterInvoice); }
Outside those headers the check fails on
  1. a Read... call whose first two arguments are literals
     (ini.ReadBool("inne", "biezace", true)): read it through its accessor;
  2. any other pair of literals that spells a declared setting
     (ini.WriteBool("inne", "biezace", v), {"inne", "biezace", true} of a
     settings page): name the declaration instead;
  3. a Read... call of a literal section whose key is made at run time
     (ini.ReadBool("inne", key, false)): a helper that hides the keys of
     its settings from the accessors.
ReadKeyOfSections is no section/key pair (its first argument is a prefix
of section names) and passes.  Comments are left out.

The allow-list names the exceptions, each under a comment line ("# ...")
saying why: "path: "section", "key"" for one pair of a file, "path:
"section", *" for the run-time keys of one section (a family of keys: one
for each document kind, each conversion, each ledger), "path: *" for every
pair of a file (generic store code, readers of stored formats whose
sections and keys are the format's names).  Paths are relative to SRC.  An
entry that matches nothing fails too, so the list only ever shrinks.

Usage: tools/check_settings.py [--allow FILE] [SRC]
       tools/check_settings.py --self-test
"""

import argparse
import pathlib
import re
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

DEFINITIONS = ("store/company_settings.h", "store/program_settings.h")

DECLARATION = re.compile(r'\bconstexpr\s+\w+Setting\s+k\w+\s*\{\s*"([^"]*)"\s*,\s*"([^"]*)"')
LITERAL_READ = re.compile(r'\b(Read(?!KeyOfSections\b)\w*)\s*\(\s*"([^"\n]*)"\s*,\s*"([^"\n]*)"')
RUN_TIME_KEY = re.compile(r'\b(Read(?!KeyOfSections\b|Section\w*\b)\w*)\s*\(\s*"([^"\n]*)"\s*,\s*(?!\s|")')
LITERAL_PAIR = re.compile(r'"([^"\n]*)"\s*,\s*"([^"\n]*)"')


def strip_comments(text):
    """The text with comments blanked (line breaks kept); literals stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        two = text[i:i + 2]
        if two == "//":
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif two == "/*":
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text[i] == "'" and not (i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def declared(src):
    pairs = set()
    for rel in DEFINITIONS:
        path = src / rel
        if path.exists():
            pairs.update(DECLARATION.findall(path.read_text(encoding="utf-8")))
    return pairs


def findings_of(text, names):
    """(line, section, key, what) of each literal pair that the rules refuse."""
    code = strip_comments(text)
    found = {}
    for m in LITERAL_READ.finditer(code):
        line = code.count("\n", 0, m.start()) + 1
        found[(line, m.group(2), m.group(3))] = f"{m.group(1)} of a literal pair: read it through its accessor"
    for m in RUN_TIME_KEY.finditer(code):
        line = code.count("\n", 0, m.start()) + 1
        found[(line, m.group(2), "*")] = f"{m.group(1)} of a key made at run time: read each setting through its accessor"
    for m in LITERAL_PAIR.finditer(code):
        if (m.group(1), m.group(2)) in names:
            line = code.count("\n", 0, m.start()) + 1
            found.setdefault((line, m.group(1), m.group(2)), "a declared setting spelled again: use its declaration")
    return sorted((line, section, key, what) for (line, section, key), what in found.items())


def read_allow(path):
    allowed = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        rel, sep, pair = line.partition(":")
        pair = pair.strip()
        m = re.fullmatch(r'"([^"]*)"\s*,\s*(?:"([^"]*)"|(\*))', pair)
        if not sep or not (pair == "*" or m):
            raise SystemExit(f'settings: an allow-list line is not "path: *" nor \'path: "section", "key"\': {line}')
        allowed[(rel.strip(), "*" if pair == "*" else (m.group(1), m.group(2) if m.group(3) is None else "*"))] = 0
    return allowed


def check(src, allow):
    src = pathlib.Path(src)
    names = declared(src)
    allowed = read_allow(allow)
    findings = []
    for file in sorted(list(src.rglob("*.cpp")) + list(src.rglob("*.h"))):
        rel = file.relative_to(src).as_posix()
        if rel in DEFINITIONS:
            continue
        for line, section, key, what in findings_of(file.read_text(encoding="utf-8", errors="replace"), names):
            hit = next((entry for entry in ((rel, (section, key)), (rel, "*")) if entry in allowed), None)
            if hit:
                allowed[hit] += 1
                continue
            shown = "*" if key == "*" else f'"{key}"'
            findings.append(f'{rel}:{line}: "{section}", {shown}: {what}')
    for (rel, pair), hits in allowed.items():
        if hits == 0:
            shown = pair if pair == "*" else f'"{pair[0]}", ' + ("*" if pair[1] == "*" else f'"{pair[1]}"')
            findings.append(f"{rel}: the allow-list entry matches no literal pair: {shown}")
    for finding in findings:
        print(finding)
    return 1 if findings else 0


SELF_TEST_DEFINITIONS = r'''
class StockSettings : public SettingsGroup {
    static constexpr BoolSetting kStockKeeping{"towary", "wlmag", true};
    bool StockKeeping() const { return Get(kStockKeeping); }
};
'''

SELF_TEST_SOURCE = r'''
bool A(Ini& ini) { return ini.ReadBool("inne", "biezace", true); }
bool B(Ini& ini) { return store::CompanySettings(ini).Stock().StockKeeping(); }
void C(Ini& ini) { ini.WriteBool("towary", "wlmag", false); }
const app::BoolOption kRow{"towary",
                           "wlmag", true};
int D(Ini& ini) {
    // ini.ReadInteger("inne", "termin", 14) only in a comment
    return ini.ReadInteger(
        "inne", "termin", 14); }
auto E(Ini& header) { return header.ReadKeyOfSections("", "Odbior", ""); }
auto F(Ini& header) { return header.ReadString(key, "Odbior", ""); }
bool G(Ini& ini, const char* flag) { return ini.ReadBool("inne", flag, false); }
'''


def self_test():
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        root = pathlib.Path(work) / "src"
        (root / "store").mkdir(parents=True)
        (root / "trade").mkdir(parents=True)
        (root / "store" / "company_settings.h").write_text(SELF_TEST_DEFINITIONS, encoding="utf-8")
        (root / "trade" / "a.cpp").write_text(SELF_TEST_SOURCE, encoding="utf-8")
        found = [(line, section, key) for line, section, key, _ in findings_of(SELF_TEST_SOURCE, declared(root))]
        expected = [(2, "inne", "biezace"), (4, "towary", "wlmag"), (5, "towary", "wlmag"), (9, "inne", "termin"),
                    (13, "inne", "*")]
        if found != expected:
            print(f"FAIL: found {found}, not {expected}")
            failures += 1
        allow = pathlib.Path(work) / "allow"
        allow.write_text('# A stored format.\ntrade/a.cpp: "inne", "biezace"\n', encoding="utf-8")
        if check(root, allow) == 0:
            print("FAIL: the check passed a tree with unlisted literal pairs")
            failures += 1
        allow.write_text('# A stored format.\ntrade/a.cpp: "inne", "biezace"\ntrade/a.cpp: "towary", "wlmag"\n'
                         '# Also.\ntrade/a.cpp: "inne", "termin"\n# The conversion flags.\ntrade/a.cpp: "inne", *\n',
                         encoding="utf-8")
        if check(root, allow) != 0:
            print("FAIL: the check failed a tree whose literal pairs are all listed")
            failures += 1
        allow.write_text(allow.read_text(encoding="utf-8") + '# Stale.\ntrade/a.cpp: "inne", "gone"\n',
                         encoding="utf-8")
        if check(root, allow) == 0:
            print("FAIL: the check passed an allow-list entry that matches nothing")
            failures += 1
    print("settings self-test: " + ("ok" if failures == 0 else f"{failures} failed"))
    return 1 if failures else 0


def main(argv):
    parser = argparse.ArgumentParser(description="Settings are read through their named accessors.")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--allow", type=pathlib.Path, default=HERE / "check_settings.allow")
    parser.add_argument("src", type=pathlib.Path, nargs="?", default=HERE.parent / "src")
    args = parser.parse_args(argv[1:])
    return self_test() if args.self_test else check(args.src, args.allow)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
