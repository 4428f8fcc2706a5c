// The print sheets and their transformation: the stored sheet lists of the
// common store, and print XML of any bytes transformed by a sheet that walks
// every node (with msxsl:node-set).  A stored list read and written must read
// back to the same text; a transformation may refuse its input but never
// crash.

#include "fuzz_support.h"

#include "output/sheets/print_sheets.h"
#include "util/xml/xsl_transform.h"

#include <memory>

namespace {

constexpr std::string_view kSheet = R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:msxsl="urn:schemas-microsoft-com:xslt" exclude-result-prefixes="msxsl">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:variable name="kopia"><xsl:copy-of select="/"/></xsl:variable>
<xsl:template match="/"><html><body>
<xsl:value-of select="count(msxsl:node-set($kopia)//*)"/>
<xsl:apply-templates select="node()"/></body></html></xsl:template>
<xsl:template match="*"><div class="{name()}"><xsl:for-each select="@*"><span><xsl:value-of select="."/></span></xsl:for-each>
<xsl:value-of select="format-number(number(.), '#&#160;##0,00')"/><xsl:apply-templates select="node()"/></div></xsl:template>
<xsl:template match="text()"><xsl:value-of select="."/></xsl:template>
</xsl:stylesheet>
)x";

const orv::util::xml::XslStylesheet& Sheet()
{
    static const auto* sheet = [] {
        const std::filesystem::path file = orv::fuzz::ScratchFolder() / "walk.xsl";
        orv::fuzz::WriteFile(file, kSheet);
        return new orv::util::xml::XslStylesheet(orv::util::xml::XslStylesheet::Load(file));
    }();
    return *sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    if (choice & 1) {
        const std::string_view xml = input.Rest();
        orv::fuzz::Refusable([&] { (void)Sheet().Transform(orv::util::xml::XslInput::Parse(xml)); });
        return 0;
    }
    const std::string kind(input.Text());
    const std::string_view stored = input.Rest();
    orv::fuzz::Refusable([&] {
        orv::output::TArkuszeDokLista lists;
        lists.SetAsString(stored);
        const std::string written = lists.GetAsString();
        orv::output::TArkuszeDokLista again;
        again.SetAsString(written);
        if (again.GetAsString() != written)
            std::abort();
        (void)lists.GetAllLanguages();
        (void)lists.GetCurrentSheet(kind)->GetFileName("/szablony");
        lists.ResetToStandardSheets();
        (void)lists.GetAsString();
    });
    return 0;
}
