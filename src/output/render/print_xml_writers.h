#pragma once

// The writers of the print XML, by template kind.  Each writer of a later
// subject (documents, transfers, reports, ...) joins the map when the
// program is put together; the renderer asks the map for the XML of the kind
// it prints.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orv::output {

struct PrintXmlRequest {
    std::string Kind;
    // The KSeF FA(3) file instead of the print XML (document kinds only).
    bool Ksef = false;
};

using PrintXmlWriter = std::function<std::string(const PrintXmlRequest& request)>;

class PrintXmlWriters {
public:
    // The writer of the open trade document: every document kind ("faktura",
    // "korekta", ...) and "odpady", "rr", "revvat".
    void SetDocumentWriter(PrintXmlWriter writer) { documentWriter_ = std::move(writer); }
    // The writer of one named kind ("przelew", "zeszyt", ...).
    void SetWriter(std::string kind, PrintXmlWriter writer) { writers_[std::move(kind)] = std::move(writer); }
    // The writer of any other kind (the report shown).
    void SetOtherWriter(PrintXmlWriter writer) { otherWriter_ = std::move(writer); }

    // The XML of the kind; none when no writer serves it.
    [[nodiscard]] std::optional<std::string> TryBuild(const PrintXmlRequest& request) const;

    // Whether the kind is printed from the open trade document.
    static bool IsDocumentKind(std::string_view kind);

private:
    PrintXmlWriter documentWriter_;
    std::map<std::string, PrintXmlWriter, std::less<>> writers_;
    PrintXmlWriter otherWriter_;
};

}  // namespace orv::output
