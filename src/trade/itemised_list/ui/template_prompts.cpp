/*
 * Asks the user for a template name to save under, or for one of the existing names to delete,
 * through one shared value prompt. Each question passes sorted names and a test for acceptable
 * answers, and a cancelled prompt comes back as no value.
 */
#include "trade/itemised_list/ui/template_prompts.h"

#include "platform/win1250.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// Sorts a copy by byte value, so capitals come before small letters and the caller's order is
// kept.
std::vector<std::string> SortedNames(const std::vector<std::string>& names)
{
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

std::optional<std::string> DialogTemplatePrompts::TryAskTemplateName(const std::string& caption,
                                                                     const std::vector<std::string>& names)
{
    // Any name that is not empty, an existing one too (it is overwritten).
    const std::optional<std::string> name =
        prompts_.AskValue({.Caption = caption,
                           .Prompt = "Podaj nazwę dla zapisywanego szablonu:"_w,
                           .Kind = util::ValueKind::kTextWithList,
                           .Items = SortedNames(names),
                           .Accepts = [](const std::string& value) { return !value.empty(); },
                           .KeepLetterCase = true});
    if (!name)
        return std::nullopt;
    // The test above refuses just the empty string, so a name of spaces can be trimmed to nothing
    // here; SaveTemplate checks for that.
    return util::Trim(*name);
}

std::optional<std::string> DialogTemplatePrompts::TryChooseTemplateToDelete(const std::vector<std::string>& names)
{
    return prompts_.AskValue({.Caption = "Usuń szablon"_w,
                              .Prompt = "Wybierz szablon, który chcesz usunąć:"_w,
                              .Kind = util::ValueKind::kChoice,
                              .Items = SortedNames(names),
                              .Accepts = [&names](const std::string& value) {
                                  // The answer must equal a name exactly, letter case included.
                                  return std::find(names.begin(), names.end(), value) != names.end();
                              }});
}

}  // namespace orv::trade::ui
