#include "trade/itemised_list/ui/template_prompts.h"

#include "controls/forms/my_dialogs.h"
#include "platform/win1250.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

util::TStringList SortedNames(const std::vector<std::string>& names)
{
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    util::TStringList list;
    for (const std::string& name : sorted)
        list.Add(name);
    return list;
}

}  // namespace

std::optional<std::string> DialogTemplatePrompts::TryAskTemplateName(const std::string& caption,
                                                                     const std::vector<std::string>& names)
{
    std::string name;
    // Any name that is not empty, an existing one too (it is overwritten).
    if (!dialogs_.InputDlg(caption, "Podaj nazwę dla zapisywanego szablonu:"_w, name,
                           {.Items = SortedNames(names),
                            .OnValidate = [](const std::string& value) { return !value.empty(); },
                            .ValueKind = controls::InputValueKind::kTextWithList,
                            .LetterCase = controls::InputLetterCase::kAsTyped}))
        return std::nullopt;
    return util::Trim(name);
}

std::optional<std::string> DialogTemplatePrompts::TryChooseTemplateToDelete(const std::vector<std::string>& names)
{
    std::string name;
    const util::TStringList choices = SortedNames(names);
    if (!dialogs_.InputDlg("Usuń szablon"_w, "Wybierz szablon, który chcesz usunąć:"_w, name,
                           {.Items = choices,
                            .OnValidate =
                                [&names](const std::string& value) {
                                    return std::find(names.begin(), names.end(), value) != names.end();
                                },
                            .ValueKind = controls::InputValueKind::kChoice}))
        return std::nullopt;
    return name;
}

}  // namespace orv::trade::ui
