#!/usr/bin/env bash
# Self-test of tools/check_numbers.sh: builds a small source tree in a
# temporary folder and checks that the script passes the sound one and
# fails each kind of locale-bound number conversion, naming the file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check_numbers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

tree=$work/src
allow=$work/allow
printf '# The report shows it.\nutil/report.cpp: std::vsnprintf(buffer, sizeof buffer, format, args);\n' >"$allow"

# A tree that keeps every rule, with look-alikes the check must let be.
sound_tree() {
  rm -rf "$tree"
  mkdir -p "$tree"/{util,controls/system}
  cat >"$tree/util/numbers.cpp" <<'EOF'
#include <charconv>
#include <cstdio>
// strtod("1.5") and snprintf("%.2f") in a comment are not code.
/* std::stod(text) in a block comment is not code either. */
std::string Whole(int n, char* b) { std::snprintf(b, 16, "%05d|%x|%s|100%%", n, n, "x"); return b; }
std::string Text() { return "strtod(1.5) is only text, and so is printf(\"%f\")"; }
std::string Raw() { return R"(atof("2.5"))"; }
constexpr long kBig = 1'000'000;
const char kQuote = '"';
double Read(std::string_view s) { double v = 0; std::from_chars(s.data(), s.data() + s.size(), v); return v; }
int my_strtod_count = 0;
std::string Name() { return std::to_string(kBig) + QString::asprintf("%.2f", 1.5).toStdString(); }
EOF
  cat >"$tree/util/report.cpp" <<'EOF'
void Collect(const char* format, va_list args)
{
    char buffer[64];
    std::vsnprintf(buffer, sizeof buffer, format, args);
}
EOF
  printf 'void RestoreNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }\n' \
    >"$tree/controls/system/application_setup.cpp"
}

# expect_pass <what>
expect_pass() {
  local out
  if ! out=$("$check" --allow "$allow" "$tree" 2>&1); then
    fail "$1: the script failed a sound tree"
    echo "$out"
  fi
}

# violation <file relative to the tree> <line> <text the message must hold> <what>
violation() {
  local out rc
  sound_tree
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >>"$tree/$1"
  out=$("$check" --allow "$allow" "$tree" 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    fail "$4: exit status $rc, expected 1"
    echo "$out"
  elif ! grep -qF -- "$1:" <<<"$out" || ! grep -qF -- "$3" <<<"$out"; then
    fail "$4: the message does not name $1 and $3"
    echo "$out"
  fi
}

sound_tree
expect_pass "sound tree"

violation util/a.cpp 'double v = std::strtod(s.c_str(), nullptr);' "strtod reads a number" "strtod"
violation util/a.cpp 'long double v = stold(s);' "stold reads a number" "stold without std::"
violation util/a.cpp 'double v = ::atof(s);' "atof reads a number" "atof"
violation util/a.cpp 'std::sscanf(s, "%d:%d", &h, &m);' "sscanf reads a number" "sscanf, even of integers"
violation util/a.h 'int n = fscanf(f, "%lf", &x);' "fscanf reads a number" "fscanf in a header"
violation util/a.cpp 'std::snprintf(b, n, "%.*Lf", d, v);' 'writes "%.*Lf"' "snprintf of a long double"
violation util/a.cpp 'std::snprintf(b, n, "%5.2e", v);' 'writes "%5.2e"' "snprintf in exponent form"
violation util/a.cpp "printf(\"%'d\", n);" "writes \"%'d\"" "grouped thousands"
violation util/a.cpp "$(printf 'std::snprintf(buffer,\n  sizeof buffer,\n  "%%s %%g",\n  name, v);')" 'writes "%g"' \
  "a call over several lines"
violation util/a.cpp 'std::snprintf(b, n, format, v);' "not a literal" "a format that is not a literal"
violation util/report.cpp 'std::vsnprintf(other, sizeof other, format, args);' "not a literal" \
  "a line of an allowed file that the allow-list does not name"
violation util/a.cpp 'out << std::fixed << std::setprecision(2) << v;' "std::fixed formats numbers" "stream formatting"
violation util/a.cpp 'stream.imbue(std::locale(""));' "changes a stream's locale" "imbue"
violation util/a.cpp 'std::string t = std::to_string(static_cast<double>(raw) / 100);' "std::to_string of a floating" \
  "to_string of a double"
violation app/a.cpp 'std::setlocale(LC_ALL, "");' "setlocale" "setlocale outside the application setup"

# An allow-list entry that no longer matches anything fails too.
sound_tree
printf '# Gone.\nutil/gone.cpp: std::snprintf(b, n, "%%f", v);\n' >>"$allow"
out=$("$check" --allow "$allow" "$tree" 2>&1)
if [ $? -ne 1 ] || ! grep -qF "matches nothing" <<<"$out"; then
  fail "a stale allow-list entry passed"
  echo "$out"
fi

if [ $failures -eq 0 ]; then
  echo "check_numbers self-test: ok"
  exit 0
fi
exit 1
