// The table of the newest version as the update check downloads it (any
// text, from a server that may be hostile), offered to a user who presses
// every button: "Więcej informacji" twice, then yes or no.  Only a web link
// (http or https) is ever opened; anything else the table names is not.

#include "fuzz_stores.h"

#include "app/updates/update_check.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class PressingPrompts : public orv::util::UserPrompts {
public:
    explicit PressingPrompts(bool yes) : yes_(yes) {}
    orv::util::PromptResult Ask(const std::string&, orv::util::PromptKind, orv::util::PromptButtons,
                                orv::util::PromptOptions options) override
    {
        for (int presses = 0; presses < 2 && options.KeepOpen; ++presses)
            if (!options.KeepOpen(orv::util::kPromptFirstCustom))
                break;
        return {yes_ ? orv::util::kPromptYes : orv::util::kPromptNo};
    }
    std::optional<std::string> AskValue(const orv::util::ValueQuestion&) override { return std::nullopt; }
    void OpenLink(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;

private:
    bool yes_;
};

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view version = input.Text();
    const std::string_view xml = input.Rest();
    orv::store::TTextIniFile settings("");
    PressingPrompts prompts(choice & 1);
    orv::app::OfferUpdate(xml, version, settings, prompts, {.Manual = (choice & 2) != 0});
    const orv::app::TPobranoWersje table = orv::app::ParseUpdateTable(xml);
    for (const std::string& url : prompts.opened) {
        const std::string lower = [&url] {
            std::string text = url;
            for (char& c : text)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            return text;
        }();
        ORV_FUZZ_CHECK(StartsWith(lower, "http://") || StartsWith(lower, "https://"));
    }
    (void)orv::app::IsWebLink(table.Link);
    return 0;
}
