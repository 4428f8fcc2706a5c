/*
 * Chooses which registered writer builds the print XML of a kind. The kind is tested as a trade
 * document, then looked up by name, then left to the general writer; the first test that matches
 * decides, even when its writer is unset.
 */
#include "output/render/print_xml_writers.h"

#include "app/kinds/kind_maps.h"

namespace orv::output {

std::optional<std::string> PrintXmlWriters::TryBuild(const PrintXmlRequest& request) const
{
    // Tested before the map, so a writer registered by name for "rr" is never reached.
    if (IsDocumentKind(request.Kind))
        return documentWriter_ ? std::optional(documentWriter_(request)) : std::nullopt;
    if (auto found = writers_.find(request.Kind); found != writers_.end())
        return found->second ? std::optional(found->second(request)) : std::nullopt;
    return otherWriter_ ? std::optional(otherWriter_(request)) : std::nullopt;
}

bool PrintXmlWriters::IsDocumentKind(std::string_view kind)
{
    if (kind == "odpady" || kind == "rr" || kind == "revvat")
        return true;
    const app::KindContext context;
    // Code 9 is left out, so its kind goes on to the named writers.
    const int code = static_cast<int>(app::KindFromFileName(kind, context));
    return (code >= 1 && code <= 8) || (code >= 10 && code <= 13);
}

}  // namespace orv::output
