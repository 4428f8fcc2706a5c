/*
 * Turns sections and commands into editor rows that hold positions in the shared shortcut list,
 * not shortcuts of their own. OrderShortcutActions picks and orders the commands; BuildRows finds
 * or adds a list entry per row, and ShortCutOf, TryChange and ConflictOf reach the value through
 * that position. A change is therefore in the list at once. The positions hold until entries are
 * removed from the list, as DeleteEmpty and Save do, after which BuildRows has to run again.
 */
#include "app/shortcuts/shortcut_editor.h"

#include "app/shortcuts/shortcut_keys.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "util/text/text_helpers.h"
#include "util/text/text_printer_template.h"
#include "util/xml/xml_text.h"

#include <set>

namespace orv::app {

using namespace orv::literals;

std::vector<ShortcutActionSource> OrderShortcutActions(const std::vector<ShortcutActionSource>& actions,
                                                       const ShortcutActionConditions& c)
{
    std::vector<ShortcutActionSource> ordered;
    std::set<std::string> decided;
    // A refused name is recorded as well, so a later rule or the final loop cannot bring the
    // command back.
    const auto decide = [&](const ShortcutActionSource& action, bool offered) {
        if (!decided.insert(action.Name).second)
            return;
        if (offered)
            ordered.push_back(action);
    };
    // The caption is not looked at here, so a named command can be offered without one; a name
    // missing from actions adds nothing.
    const auto byName = [&](std::string_view name, bool offered) {
        for (const auto& action : actions)
            if (action.Name == name)
                decide(action, offered);
    };
    byName("ATerminy", c.DeadlinesModule);
    byName("aKalendarz", c.Tasks);
    byName("aMojeFirmy", c.OwnCompanies);
    byName("aUzytkownicy", c.Users);
    byName("ABackup", true);
    byName("aKosz", true);
    byName("aImportExport", c.DataExchange);
    byName("aOperacje", c.CurrentDocuments);
    byName("aRapFisk", c.FiscalReports);
    byName("aPozZalacznikiWspolne", c.Browser);
    byName("aMoje", c.Templates);
    byName("aPozZalaczniki", c.GoodsAttachments);
    byName("aPrzelaczFirme", c.OwnCompanies);
    // With Tasks off these commands are decided as not offered, so having a caption does not let
    // them in below.
    for (const auto& action : actions)
        if (action.Category == "Kalendarz")
            decide(action, c.Tasks);
    byName("aSkladniki", c.Composite);
    byName("aWGore", c.Composite);
    for (const auto& action : actions)
        decide(action, !action.Caption.empty());
    return ordered;
}

void ShortcutEditor::BuildRows(const std::vector<ShortcutSectionSource>& sections,
                               const std::vector<ShortcutActionSource>& actions)
{
    rows_.clear();
    const auto entryIndex = [this](ShortcutType type, std::string_view name, model::SectionCode section) {
        return list_.IndexOf(&list_.FindOrAddShortCut(type, name, section));
    };
    for (const auto& source : sections) {
        rows_.push_back({source.PluralName, entryIndex(ShortcutType::kGoTo, "", source.Section)});
        if (model::IsFixedList(source.Section))
            continue;
        // Cuts off the shortcut hint: "Utwórz nową fakturę [Ctrl+N]" becomes "Utwórz nową
        // fakturę". Without " [" find gives npos and substr keeps the whole caption.
        const std::string caption = source.CreateCaption.substr(0, source.CreateCaption.find(" ["));
        rows_.push_back({"     " + caption, entryIndex(ShortcutType::kNewEntry, "", source.Section)});
    }
    for (const auto& action : actions)
        rows_.push_back({action.Caption, entryIndex(ShortcutType::kAction, action.Name, model::SectionCodeFromInt(0))});
}

std::uint16_t ShortcutEditor::ShortCutOf(int row) const { return list_.Items(rows_.at(row).Entry)->ShortCut; }

std::string ShortcutEditor::RowText(int row) const
{
    const std::uint16_t shortCut = ShortCutOf(row);
    return shortCut ? rows_.at(row).Text + "\t" + ShortCutToText(shortCut) : rows_.at(row).Text;
}

bool ShortcutEditor::TryChange(int row, std::uint16_t shortCut)
{
    // Clashes are not refused: the value is stored even if another row has it, and ConflictOf
    // reports it afterwards.
    if (!IsAllowedShortCut(shortCut))
        return false;
    list_.Items(rows_.at(row).Entry)->ShortCut = shortCut;
    return true;
}

std::optional<std::string> ShortcutEditor::ConflictOf(int row) const
{
    const std::uint16_t shortCut = ShortCutOf(row);
    if (shortCut == 0)
        return std::nullopt;
    // The first match from the top is named; Trim takes off the indentation of new-entry rows. Two
    // rows sharing one entry would count as a clash, which unique action names prevent.
    for (int other = 0; other < static_cast<int>(rows_.size()); ++other)
        if (other != row && ShortCutOf(other) == shortCut)
            return util::Trim(rows_[other].Text);
    return std::nullopt;
}

std::string BuildShortcutsPrintXml(const ShortcutEditor& editor, const std::string& appTitle,
                                   const std::string& printoutTitle)
{
    std::string items;
    for (int row = 0; row < static_cast<int>(editor.Rows().size()); ++row) {
        const std::uint16_t shortCut = editor.ShortCutOf(row);
        if (shortCut == 0)
            continue;
        std::string function = util::XmlEscape(editor.Rows()[row].Text);
        // Done after escaping, or the ampersands of the references would be escaped too. The five
        // leading blanks of a new-entry row become four references and one plain blank.
        util::ReplaceInPlace("  ", "&#160;&#160;", function, 0);
        items += util::MakeXmlElement("Pozycja",
                                      util::MakeXmlElement("Funkcja", function) +
                                          util::MakeXmlElement("Skrót"_w, util::XmlEscape(ShortCutToText(shortCut))));
    }
    return util::MakeXmlElement("Raport",
                                util::MakeXmlElement("Tytuł"_w, util::XmlEscape(appTitle + " - " + printoutTitle)) +
                                    util::MakeXmlElement("Pozycje", items));
}

}  // namespace orv::app
