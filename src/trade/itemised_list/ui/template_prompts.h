#pragma once

// The questions of the itemised list's templates menu through the
// program's prompts: the name a template is saved under (the existing
// names offered) and the template to delete (one of the names).

#include "trade/itemised_list/ui/itemised_list_window.h"

#include "util/prompts/user_prompts.h"

namespace orv::trade::ui {

class DialogTemplatePrompts : public ItemisedListPrompts {
public:
    explicit DialogTemplatePrompts(util::UserPrompts& prompts) : prompts_(prompts) {}
    std::optional<std::string> TryAskTemplateName(const std::string& caption,
                                                  const std::vector<std::string>& names) override;
    std::optional<std::string> TryChooseTemplateToDelete(const std::vector<std::string>& names) override;

private:
    util::UserPrompts& prompts_;
};

}  // namespace orv::trade::ui
