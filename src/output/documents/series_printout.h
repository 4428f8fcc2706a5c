#pragma once

// The printout of a series of invoices: one output dialog for the template
// and every copy, each document printed from its stored record under its
// own title, the program's footer left out and no document split while
// the series prints.

#include "app/kinds/kind_maps.h"
#include "output/dispatch/output_entry.h"
#include "output/documents/document_printout.h"
#include "output/render/print_footer.h"
#include "trade/series/invoice_series.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::output {

class SeriesDocumentsPrintout : public trade::SeriesPrintout {
public:
    // footer: raised while the series prints; null: none kept.
    SeriesDocumentsPrintout(DocumentPrintout& printout, OutputEntry& entry, app::KindContext& kinds,
                            PrintFooterRules* footer)
        : printout_(printout), entry_(entry), kinds_(kinds), footer_(footer)
    {}

    void PrintSeries(model::SectionCode kind, const std::vector<std::string>& keys) override;

private:
    DocumentPrintout& printout_;
    OutputEntry& entry_;
    app::KindContext& kinds_;
    PrintFooterRules* footer_;
};

// The documents of a series as one printout source: the selected document
// renders and names the printout, and its buyer gets its e-mail.
class SeriesPrintoutSource : public PrintoutSource {
public:
    SeriesPrintoutSource(DocumentPrintout& printout, app::KindContext& kinds, model::SectionCode kind,
                         std::vector<std::string> keys)
        : printout_(printout), kinds_(kinds), kind_(kind), keys_(std::move(keys))
    {}

    std::filesystem::path RenderHtml(const PrintoutRender& render) override;
    std::string BuildXml(std::string_view kind, bool ksef) override;
    std::string Title(std::string_view kind) const override;
    bool HasOriginalCopyMark(std::string_view printKind) const override;
    model::SectionCode Section() const override { return kind_; }
    // The selected document's buyer's e-mail address, and its positions'
    // attachments (the same in every document of a series).
    std::optional<MailRecipient> Recipient() const override;
    std::vector<PositionAttachments> PositionAttachmentLists() const override;
    int DocumentCount() const override { return static_cast<int>(keys_.size()); }
    void SelectDocument(int index) override;
    std::string DocumentKey() const override;

private:
    // The selected document as a printout of its own (read at the first
    // question about it); null when it cannot be read (the user was told).
    PrintoutSource* Selected() const;

    DocumentPrintout& printout_;
    app::KindContext& kinds_;
    model::SectionCode kind_;
    std::vector<std::string> keys_;
    size_t index_ = 0;
    mutable std::optional<DocumentPrintout::Printable> selected_;
};

}  // namespace orv::output
