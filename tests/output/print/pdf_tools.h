#pragma once

// Reading PDF files the tests make with poppler's command-line tools
// (pdftotext, pdfinfo), which tools/setup.sh installs; a test that needs
// them fails when they are missing.
// And the C library's numbers in Polish for a while, as the program runs.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <charconv>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace orv::test {

inline bool HavePopplerTools()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

// A test that reads a PDF fails without the tools (it never passes by
// reading nothing).
#define ORV_REQUIRE_POPPLER()                                                                                          \
    ASSERT_TRUE(orv::test::HavePopplerTools())                                                                         \
        << "pdftotext and pdfinfo (poppler-utils) are not installed; tools/setup.sh adds them"

// The tool's standard output (UTF-8); nullopt when it failed.
inline std::optional<std::string> RunPdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

inline std::string PdfText(const std::filesystem::path& pdf)
{
    return RunPdfTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"})
        .value_or("<pdftotext failed>");
}

inline std::string PdfInfo(const std::filesystem::path& pdf)
{
    return RunPdfTool("pdfinfo", {QString::fromStdString(pdf.string())}).value_or("<pdfinfo failed>");
}

// Where pdftotext finds a word on a page, in points from the page's top
// left corner.
struct PdfWord {
    int Page = 0;  // 1-based
    std::string Text;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

inline double BboxNumber(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Every word of the document with its box (pdftotext -bbox).
inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf)
{
    const std::string xhtml =
        RunPdfTool("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}).value_or(std::string());
    const std::regex element("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                             "yMax=\"([-0-9.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), element); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        if (match.str(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, match.str(5), BboxNumber(match.str(1)), BboxNumber(match.str(2)),
                         BboxNumber(match.str(3)), BboxNumber(match.str(4))});
    }
    return words;
}

// The C library's numbers follow pl_PL.UTF-8 (a decimal comma) while the
// object lives, as in the program once its QApplication has read the
// user's locale; then the former numeric locale comes back.  Active() is
// false when the locale is not installed (tools/setup.sh makes it).
class PolishNumericLocale {
public:
    PolishNumericLocale()
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        old_ = old ? old : "C";
        active_ = std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") != nullptr;
    }
    ~PolishNumericLocale() { std::setlocale(LC_NUMERIC, old_.c_str()); }
    PolishNumericLocale(const PolishNumericLocale&) = delete;
    PolishNumericLocale& operator=(const PolishNumericLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An HTML file of the given number of pages, each a heading "Strona n" and
// a page break after it.
inline void WritePagedHtml(const std::filesystem::path& file, int pages, const std::string& title = "Rejestr")
{
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>";
    for (int i = 1; i <= pages; ++i)
        html += "<h2 style=\"page-break-after:" + std::string(i < pages ? "always" : "auto") + "\">Strona " +
                std::to_string(i) + "</h2>";
    WriteBytes(file, html + "</body></html>");
}

}  // namespace orv::test
