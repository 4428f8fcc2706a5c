#pragma once

// Reading PDF files the tests make with poppler's command-line tools
// (pdftotext, pdfinfo); a test skips itself when they are not installed.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace orv::test {

inline bool HavePopplerTools()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

#define ORV_REQUIRE_POPPLER()                                                                                          \
    do {                                                                                                               \
        if (!orv::test::HavePopplerTools())                                                                            \
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed; tools/setup.sh adds them";       \
    } while (false)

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
