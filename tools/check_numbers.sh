#!/usr/bin/env bash
# Keeps the C library's locale away from numbers in src/.  The program runs
# under pl_PL.UTF-8, where printf writes and strtod reads a decimal comma;
# numbers that are stored, written to XML or PDF, or read again go through
# std::to_chars / std::from_chars or QLocale::c() instead.  Fails on:
#   1. a C reading of numbers: strtod, strtof, strtold, stod, stof, stold,
#      atof, the scanf family (sscanf, fscanf, ...), wcstod ...;
#   2. a printf-family call (printf, snprintf, fprintf, vsnprintf, ...) whose
#      format writes a floating-point number (%f %e %g %a, any flags) or
#      groups thousands (the ' flag), or whose format is not a string
#      literal the check can read;
#   3. number formatting through a stream or its locale: std::fixed,
#      std::scientific, std::hexfloat, std::defaultfloat, std::setprecision,
#      std::showpoint, put_money/get_money, imbue, std::locale::global, and
#      std::to_string of a literal or a cast of a floating-point value;
#   4. setlocale anywhere but controls/system/application_setup.cpp.
# Comments are not read; string literals only as formats (rule 2).
#
# A line may be let through only by the allow-list (user-facing text that
# never is read again): a file of "path: the line's text" entries, the path
# relative to SRC and the text as the line stands, trimmed, with a comment
# line ("# ...") above each saying why.  An entry that matches nothing fails
# too, so the list only ever shrinks.
#
# Usage: tools/check_numbers.sh [--allow FILE] [SRC]
#   SRC      the tree to check (default: src/ of this checkout)
#   --allow  the allow-list (default: tools/check_numbers.allow)
set -u

here=$(cd "$(dirname "$0")" && pwd)
allow=$here/check_numbers.allow
src=
while [ $# -gt 0 ]; do
  case $1 in
    --allow) allow=$2; shift 2 ;;
    *) src=$1; shift ;;
  esac
done
[ -n "$src" ] || src=$here/../src
if [ ! -d "$src" ]; then
  echo "numbers: no folder $src" >&2
  exit 2
fi
if [ ! -f "$allow" ]; then
  echo "numbers: no allow-list $allow" >&2
  exit 2
fi

find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  perl -0 -e '
use strict;
use warnings;

my ($root, $allowFile) = @ARGV;
$root =~ s{/+$}{};

# The allow-list: "path: text" entries; "#" lines and blank lines are notes.
my %allowed;
open(my $af, "<", $allowFile) or die "numbers: cannot read $allowFile\n";
while (my $line = do { local $/ = "\n"; <$af> }) {
    chomp $line;
    next if $line =~ /^\s*(#|$)/;
    if ($line =~ /^([^:]+):\s*(.*?)\s*$/) {
        $allowed{"$1\t$2"} = 0;
    } else {
        die "numbers: an allow-list line is not \"path: text\": $line\n";
    }
}
close $af;

# The text with comments blanked ($withStrings) and with comments and the
# insides of string and character literals blanked ($code); both keep every
# line break, so offsets give the same line numbers.
sub Blank { my $s = shift; $s =~ s/[^\n]/ /g; return $s; }
sub Split {
    my $text = shift;
    my ($withStrings, $code) = ("", "");
    my $n = length $text;
    my $i = 0;
    while ($i < $n) {
        my $rest = substr($text, $i, 2);
        if ($rest eq "//") {
            my $end = index($text, "\n", $i);
            $end = $n if $end < 0;
            my $b = Blank(substr($text, $i, $end - $i));
            $withStrings .= $b; $code .= $b; $i = $end;
        } elsif ($rest eq "/*") {
            my $end = index($text, "*/", $i + 2);
            $end = $end < 0 ? $n : $end + 2;
            my $b = Blank(substr($text, $i, $end - $i));
            $withStrings .= $b; $code .= $b; $i = $end;
        } elsif (substr($text, $i) =~ /\A((?:u8|u|U|L)?R"([^(\s]*)\()/
                 && ($i == 0 || substr($text, $i - 1, 1) !~ /\w/)) {
            my ($open, $delim) = ($1, $2);
            my $end = index($text, ")$delim\"", $i + length $open);
            $end = $end < 0 ? $n : $end + length($delim) + 2;
            my $lit = substr($text, $i, $end - $i);
            $withStrings .= $lit;
            $code .= "\"" . Blank(substr($lit, 1, length($lit) - 2)) . "\"";
            $i = $end;
        } elsif (substr($text, $i, 1) eq "\"" ||
                 (substr($text, $i, 1) eq "\x27" && !($i > 0 && substr($text, $i - 1, 1) =~ /[0-9a-fA-F]/
                                                      && substr($text, $i + 1, 1) =~ /[0-9a-fA-F]/))) {
            my $q = substr($text, $i, 1);
            my $j = $i + 1;
            while ($j < $n) {
                my $c = substr($text, $j, 1);
                if ($c eq "\\") { $j += 2; next; }
                last if $c eq $q || $c eq "\n";
                $j++;
            }
            my $end = $j < $n ? $j + 1 : $n;
            my $lit = substr($text, $i, $end - $i);
            $withStrings .= $lit;
            $code .= $q . Blank(substr($lit, 1, length($lit) - 2)) . ($end - $i > 1 ? $q : "");
            $i = $end;
        } else {
            my $c = substr($text, $i, 1);
            $withStrings .= $c; $code .= $c; $i++;
        }
    }
    return ($withStrings, $code);
}

# The printf conversions of a literal that write a floating-point number or
# group thousands.
sub FloatConversions {
    my $literal = shift;
    my @found;
    while ($literal =~ /%(%|([-+ #0\x27]*)(?:\d+|\*)?(?:\.(?:\d+|\*)?)?(?:hh|h|ll|l|L|q|j|z|t)?([a-zA-Z]))/g) {
        next if $1 eq "%";
        my ($conversion, $flags, $kind) = ($&, $2, $3);
        push @found, $conversion if $kind =~ /^[aAeEfFgG]$/ || $flags =~ /\x27/;
    }
    return @found;
}

my @findings;
my ($status) = (0);
local $/ = "\0";
while (my $file = <STDIN>) {
    chomp $file;
    open(my $fh, "<:raw", $file) or die "numbers: cannot read $file\n";
    my $text = do { local $/; <$fh> };
    close $fh;
    my $rel = substr($file, length($root) + 1);
    my ($withStrings, $code) = Split($text);
    my @lines = split /\n/, $text, -1;
    my $report = sub {
        my ($offset, $why) = @_;
        my $lineNo = (substr($code, 0, $offset) =~ tr/\n//) + 1;
        my $source = $lines[$lineNo - 1];
        $source =~ s/^\s+|\s+$//g;
        my $key = "$rel\t$source";
        if (exists $allowed{$key}) { $allowed{$key}++; return; }
        push @findings, "$rel:$lineNo: $why\n    $source\n";
    };

    # 1. Reading numbers through the locale.
    while ($code =~ /(?<![\w.>:])(?:(?:std)?::)?(strtod|strtof|strtold|stod|stof|stold|atof|wcstod|wcstof|wcstold|v?sscanf|v?fscanf|v?scanf)\s*\(/g) {
        $report->($-[0], "$1 reads a number through the C library\x27s locale (use std::from_chars)");
    }
    # 2. printf-family formats.
    while ($code =~ /(?<![\w.>:])(?:(?:std)?::)?(v?(?:s|sn|f|d|as)?printf)\s*\(/g) {
        my ($name, $start, $open) = ($1, $-[0], $+[0] - 1);
        my ($depth, $j) = (0, $open);
        for (; $j < length $code; $j++) {
            my $c = substr($code, $j, 1);
            $depth++ if $c eq "(";
            $depth-- if $c eq ")";
            last if $depth == 0;
        }
        my $call = substr($withStrings, $open, $j - $open + 1);
        my @literals = $call =~ /"((?:[^"\\\n]|\\.)*)"/g;
        if (!@literals) {
            $report->($start, "$name with a format that is not a literal (its numbers cannot be checked)");
            next;
        }
        for my $literal (@literals) {
            for my $conversion (FloatConversions($literal)) {
                $report->($start, "$name writes \"$conversion\" through the C library\x27s locale (use std::to_chars)");
            }
        }
    }
    # 3. Streams and the C++ locale.
    while ($code =~ /std::(fixed|scientific|hexfloat|defaultfloat|setprecision|showpoint|put_money|get_money)\b/g) {
        $report->($-[0], "std::$1 formats numbers through a stream (use std::to_chars)");
    }
    while ($code =~ /(?:\bimbue\s*\(|std::locale::global\b)/g) {
        $report->($-[0], "changes a stream\x27s locale");
    }
    while ($code =~ /\bto_string\s*\(\s*(?:static_cast\s*<\s*(?:long\s+)?(?:double|float)\b|\(\s*(?:long\s+)?(?:double|float)\s*\)|[-+]?\d*\.\d)/g) {
        $report->($-[0], "std::to_string of a floating-point value writes it as printf \"%f\" does (use std::to_chars)");
    }
    # 4. The locale itself.
    if ($rel ne "controls/system/application_setup.cpp") {
        while ($code =~ /(?<![\w.>:])(?:(?:std)?::)?setlocale\s*\(/g) {
            $report->($-[0], "setlocale: the C library\x27s locale is set in controls/system/application_setup.cpp only");
        }
    }
}

for my $key (sort keys %allowed) {
    next if $allowed{$key};
    my ($path, $source) = split /\t/, $key, 2;
    push @findings, "$allowFile: the entry \"$path: $source\" matches nothing: remove it\n";
}
if (@findings) {
    print "Numbers through the C library\x27s locale:\n", @findings;
    exit 1;
}
print "numbers: ok\n";
exit 0;
' "$src" "$allow"
