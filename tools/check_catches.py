#!/usr/bin/env python3
"""Errors leave a trace: every catch block in src/ passes the error on.

A catch block passes when its body (comments left out) does one of:
  1. rethrows: holds "throw";
  2. logs: calls qCWarning / qCCritical / qCInfo / qCDebug / qWarning /
     qCritical, or LogLine / LogLineUtf8 (platform/log.h);
  3. tells the user: calls a function whose name holds "Show" or
     "MessageDlg", a crash report's Report...Exception, or uses QMessageBox;
  4. hands the error to the caller: names the caught object (error.what(),
     return Failure(error), ...) or std::current_exception.
Anything else turns an error into a default without a trace and fails,
unless the allow-list names it: a file of "path: the catch line's text"
entries (the path relative to SRC, the text as the line stands, trimmed),
each under a comment line ("# ...") saying why.  An entry matches every such
catch line of its file; one that matches nothing fails too, so the list
only ever shrinks.

Usage: tools/check_catches.py [--allow FILE] [SRC]
       tools/check_catches.py --self-test
"""

import pathlib
import re
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

PASSES = [
    re.compile(r"\bthrow\b"),
    re.compile(r"\bq(?:C)?(?:Warning|Critical|Info|Debug)\b"),
    re.compile(r"\bLogLine(?:Utf8)?\s*\("),
    re.compile(r"\w*(?:Show|MessageDlg)\w*\s*\("),
    re.compile(r"\bReport\w*Exception\s*\("),
    re.compile(r"\bQMessageBox\b"),
    re.compile(r"\bcurrent_exception\b"),
]


def strip(text):
    """The text with comments and the insides of literals blanked; line
    breaks stay, so offsets keep their line numbers."""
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
        elif text[i] == '"' and i > 0 and text[i - 1] == "R":
            m = re.match(r'"([^(\s]*)\(', text[i:])
            delim = m.group(1) if m else ""
            end = text.find(")" + delim + '"', i)
            end = n if end < 0 else end + len(delim) + 2
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append('"' + " " * (min(j, n) - i - 1) + '"')
            i = min(j, n - 1) + 1
        elif text[i] == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum()):
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append("'" + " " * (min(j, n) - i - 1) + "'")
            i = min(j, n - 1) + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def matching(code, start, opening, closing):
    depth = 0
    for j in range(start, len(code)):
        if code[j] == opening:
            depth += 1
        elif code[j] == closing:
            depth -= 1
            if depth == 0:
                return j
    return len(code)


def silent_catches(text):
    """(line number, body) of each catch block that passes nothing on."""
    code = strip(text)
    found = []
    for m in re.finditer(r"\bcatch\s*\(", code):
        close = matching(code, m.end() - 1, "(", ")")
        declaration = code[m.end():close]
        brace = code.find("{", close)
        if brace < 0:
            continue
        body = code[brace + 1:matching(code, brace, "{", "}")]
        if any(p.search(body) for p in PASSES):
            continue
        name = re.search(r"[&*\s](\w+)\s*$", declaration)
        if name and re.search(r"\b" + name.group(1) + r"\b", body):
            continue
        found.append(code.count("\n", 0, m.start()) + 1)
    return found


def read_allow(path):
    allowed = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        rel, sep, source = line.partition(":")
        if not sep:
            raise SystemExit(f"catches: an allow-list line is not \"path: text\": {line}")
        allowed[(rel.strip(), source.strip())] = 0
    return allowed


def check(src, allow):
    src = pathlib.Path(src)
    allowed = read_allow(allow)
    findings = []
    for file in sorted(list(src.rglob("*.cpp")) + list(src.rglob("*.h"))):
        text = file.read_text(encoding="utf-8", errors="replace")
        lines = text.split("\n")
        rel = file.relative_to(src).as_posix()
        for number in silent_catches(text):
            source = lines[number - 1].strip()
            if (rel, source) in allowed:
                allowed[(rel, source)] += 1
                continue
            findings.append(f"{rel}:{number}: the error is neither rethrown, logged, shown nor handed on\n    {source}")
    for (rel, source), hits in allowed.items():
        if hits == 0:
            findings.append(f"{rel}: the allow-list entry matches no silent catch: {source}")
    for finding in findings:
        print(finding)
    return 1 if findings else 0


SELF_TEST_SOURCE = r'''
int A() { try { return F(); } catch (const std::exception&) { return 0; } }
int B() { try { return F(); } catch (const std::exception& error) { qCWarning(Log) << "B:" << error.what(); return 0; } }
int C() { try { return F(); } catch (...) { throw; } }
int D() { try { return F(); } catch (const orv::Error& error) { return Failure(error); } }
int E() { try { return F(); } catch (const orv::Error& error) { ShowError(error); return 0; } }
int G() { try { return F(); } catch (...) { LogLine("G"); return 0; } }
int H() { try { return F(); } catch (const std::exception& error) {
    // qCWarning(Log) << error.what(); only in a comment
    return Text("throw LogLine(\"x\")"); } }
int I() { try { return F(); } catch (const std::exception&) { return 0; } }
'''


def self_test():
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        root = pathlib.Path(work) / "src"
        (root / "util").mkdir(parents=True)
        (root / "util" / "a.cpp").write_text(SELF_TEST_SOURCE, encoding="utf-8")
        lines = silent_catches(SELF_TEST_SOURCE)
        if lines != [2, 8, 11]:
            print(f"FAIL: silent catches found on lines {lines}, not [2, 8, 11]")
            failures += 1
        allow = pathlib.Path(work) / "allow"
        allow.write_text("# Only a default is wanted.\nutil/a.cpp: int A() { try { return F(); } catch "
                         "(const std::exception&) { return 0; } }\n", encoding="utf-8")
        if check(root, allow) == 0:
            print("FAIL: the check passed a tree with unlisted silent catches")
            failures += 1
        allow.write_text(allow.read_text(encoding="utf-8") +
                         "# Also.\nutil/a.cpp: int H() { try { return F(); } catch (const std::exception& error) {\n"
                         "# Also.\nutil/a.cpp: int I() { try { return F(); } catch (const std::exception&) "
                         "{ return 0; } }\n", encoding="utf-8")
        if check(root, allow) != 0:
            print("FAIL: the check failed a tree whose silent catches are all listed")
            failures += 1
        allow.write_text(allow.read_text(encoding="utf-8") + "# Stale.\nutil/a.cpp: gone\n", encoding="utf-8")
        if check(root, allow) == 0:
            print("FAIL: the check passed an allow-list entry that matches nothing")
            failures += 1
    print("catches self-test: " + ("ok" if failures == 0 else f"{failures} failed"))
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    allow = HERE / "check_catches.allow"
    src = HERE.parent / "src"
    args = argv[1:]
    while args:
        if args[0] == "--allow":
            allow = pathlib.Path(args[1])
            args = args[2:]
        else:
            src = pathlib.Path(args[0])
            args = args[1:]
    return check(src, allow)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
