#!/usr/bin/python3
"""Finds Polish text handed over in the wrong code page.

Text in the program is Windows-1250 bytes; a literal with Polish letters is
written in UTF-8 with the suffix _w, which gives those bytes.  This check
fails on a literal with letters outside ASCII that has no _w (and is not the
start of a run of literals ending in one) when it is an argument of a call
that takes Windows-1250 text: ToQString, LogLine, a prompt's Show or Ask, Error,
the captions of the control kit.  Such a literal shows as "SprawdĹş".

Literals kept in UTF-8 on purpose (tables converted with Utf8ToWin1250 where
they are read, QString::fromUtf8) are not arguments of those calls and pass.

    tools/check_literals.py <folder>...   exit 1 and a list when found
    tools/check_literals.py --self-test
"""

import os
import re
import sys

# Calls whose text arguments are Windows-1250.
SINKS = {
    "ToQString", "LogLine", "Show", "Ask", "Error", "TFitButton", "TMyLabel", "SetCaption", "SetCaptionLabel",
    "SetCaptionButton", "SetCaptionCheck", "SetWindowText", "AddItem", "InputDlg", "MessageDlg",
    "WriteString", "SetPrompt", "SetToolTip",
}


def is_char_literal(source, i):
    """A quote that opens a character literal, not a digit separator (1'000)."""
    before = source[max(0, i - 3):i]
    return re.search(r"(?:^|\W)(?:u8|u|U|L)$", before) is not None or not (i > 0 and source[i - 1].isalnum())


def blank(source):
    """The source with comments blanked and the literals' positions listed:
    (start, end, text, suffix)."""
    code = list(source)
    literals = []
    i, n = 0, len(source)
    while i < n:
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            code[i:j] = " " * (j - i)
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i) + 2
            code[i:j] = [c if c == "\n" else " " for c in source[i:j]]
            i = j
        elif source[i] == "'" and is_char_literal(source, i):
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        elif source.startswith('R"', i) and not (i > 0 and source[i - 1].isalnum()):
            delimiter = re.match(r'R"([^(]*)\(', source[i:]).group(1)
            j = source.find(")" + delimiter + '"', i) + len(delimiter) + 2
            code[i:j] = [c if c == "\n" else " " for c in source[i:j]]
            i = j
        elif source[i] == '"':
            j = i + 1
            while source[j] != '"':
                j += 2 if source[j] == "\\" else 1
            suffix = re.match(r"\w*", source[j + 1:]).group(0)
            literals.append((i, j + 1, source[i:j + 1], suffix))
            code[i + 1:j] = " " * (j - i - 1)
            i = j + 1 + len(suffix)
        else:
            i += 1
    return "".join(code), literals


def enclosing_call(code, at):
    """The name of the call whose parentheses hold position at, or None."""
    depth = 0
    for k in range(at - 1, -1, -1):
        c = code[k]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                name = re.search(r"([A-Za-z_]\w*)\s*$", code[:k])
                return name.group(1) if name else None
            depth -= 1
        elif c in ";{}" and depth == 0:
            return None
    return None


def findings(source):
    code, literals = blank(source)
    found = []
    for index, (start, end, text, suffix) in enumerate(literals):
        if suffix == "_w" or all(ord(c) < 128 for c in text):
            continue
        # A run of adjacent literals takes the suffix of its last one.
        k = index
        while k + 1 < len(literals) and code[literals[k][1]:literals[k + 1][0]].strip() == "" and not literals[k][3]:
            k += 1
        if literals[k][3] == "_w":
            continue
        call = enclosing_call(code, start)
        if call in SINKS:
            found.append((source.count("\n", 0, start) + 1, call, text))
    return found


def self_test():
    bad = [
        'label->setText(ToQString("Żółw"));',
        'platform::LogLine("Błąd: " + error);',
        'prompts.Show("Usunąć?", util::PromptKind::kQuestion);',
        'auto* b = new controls::TFitButton("Moduły", this);',
    ]
    good = [
        'label->setText(ToQString("Żółw"_w));',
        'prompts.Show("Czy na pewno "\n "usunąć?"_w, kind);',
        'list.Add(platform::Utf8ToWin1250("Żółw"));',
        'label->setText(QString::fromUtf8("Żółw"));',
        'const char* const kNames[] = {"Żółw", "Łoś"};',
        '// ToQString("Żółw")\nlabel->setText(ToQString("Zolw"));',
        'ToQString(platform::Utf8ToWin1250("Żółw"));',
        "const int n = 1'000; split(u'|'); ToQString(\"Zolw\");",
    ]
    failed = [s for s in bad if not findings(s)] + [s for s in good if findings(s)]
    for s in failed:
        print("self-test wrong for:", s)
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    total = 0
    for folder in argv[1:]:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    for line, call, text in findings(f.read()):
                        print(f"{path}:{line}: {text} given to {call} without _w")
                        total += 1
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
