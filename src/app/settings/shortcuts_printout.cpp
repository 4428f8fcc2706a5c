/*
 * Builds the printout of the shortcuts as one PrintoutDocument that carries the same rows twice,
 * as print XML and as an HTML page. Text stays in Windows-1250 until HtmlText escapes and recodes
 * it, so the page is UTF-8 while the title and the XML are not. Nothing is output here; the caller
 * gets the document by value.
 */
#include "app/settings/shortcuts_printout.h"

#include "app/kinds/kind_maps.h"
#include "app/shortcuts/shortcut_keys.h"
#include "platform/win1250.h"
#include "util/text/text_printer_template.h"
#include "util/xml/xml_text.h"

namespace orv::app {

using namespace orv::literals;

namespace {

// Escaped; blanks kept as no-break spaces in pairs, as the XML has them.
std::string HtmlText(const std::string& text)
{
    // Escaping comes first, since it would otherwise escape the ampersands of the inserted
    // no-break spaces. A lone blank stays plain, so lines can still wrap there.
    std::string escaped = util::XmlEscape(text);
    util::ReplaceInPlace("  ", "&#160;&#160;", escaped, 0);
    return platform::Win1250ToUtf8(escaped);
}

}  // namespace

PrintoutDocument MakeShortcutsPrintout(const ShortcutEditor& editor, const std::string& appTitle)
{
    KindContext noDocument;
    const std::string printoutTitle = GetPrintoutTitle(kShortcutsPrintKind, {}, noDocument);
    PrintoutDocument printout{.PrintKind = kShortcutsPrintKind,
                              .Title = appTitle + " - " + printoutTitle,
                              .Xml = BuildShortcutsPrintXml(editor, appTitle, printoutTitle),
                              .Html = {}};
    std::string rows;
    for (int row = 0; row < static_cast<int>(editor.Rows().size()); ++row) {
        const std::uint16_t shortCut = editor.ShortCutOf(row);
        // Zero means that the row has no shortcut, so it is left out of the table.
        if (shortCut == 0)
            continue;
        rows += "<tr><td>" + HtmlText(editor.Rows()[static_cast<size_t>(row)].Text) + "</td><td>" +
                HtmlText(ShortCutToText(shortCut)) + "</td></tr>\n";
    }
    const std::string title = HtmlText(printout.Title);
    // The second heading has a letter outside ASCII and comes as Windows-1250, so it is recoded
    // like the rows.
    printout.Html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                    "</title>\n<style>body{font-family:sans-serif;font-size:10pt}"
                    "table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 8px;text-align:left}"
                    "</style></head>\n<body><h1>" +
                    title + "</h1>\n<table><thead><tr><th>Funkcja</th><th>" +
                    platform::Win1250ToUtf8("Skrót klawiszowy"_w) + "</th></tr></thead>\n<tbody>\n" + rows +
                    "</tbody></table></body></html>\n";
    return printout;
}

}  // namespace orv::app
