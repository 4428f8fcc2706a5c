/*
 * Prints several documents of one kind through a single call of the output entry. PrintSeries
 * wraps the keys in a SeriesPrintoutSource, whose rendering, XML and title follow index_ through
 * DocumentKey. Recipient and attachments come from the selected document's own printout, which is
 * read on demand and cached in selected_; SelectDocument clears that cache, so it never answers
 * for the previous document.
 */
#include "output/documents/series_printout.h"

#include "model/document_kinds.h"

namespace orv::output {

namespace fs = std::filesystem;

fs::path SeriesPrintoutSource::RenderHtml(const PrintoutRender& render)
{
    return printout_.RenderDocument(kind_, DocumentKey(), render);
}

std::string SeriesPrintoutSource::BuildXml(std::string_view, bool ksef)
{
    // No KSeF FA(3) writer yet: the file type is never offered.
    return ksef ? std::string() : printout_.DocumentXml(kind_, DocumentKey());
}

std::string SeriesPrintoutSource::Title(std::string_view) const
{
    return model::DocumentKindWithNumber(kind_, DocumentKey(), model::kNominative);
}

bool SeriesPrintoutSource::HasOriginalCopyMark(std::string_view printKind) const
{
    return app::HasOriginalCopyMark(printKind, kinds_);
}

void SeriesPrintoutSource::SelectDocument(int index)
{
    // The negative test comes before the casts, because -1 as size_t would be a huge index.
    // Selecting the current document again returns here too and keeps its cached printout.
    if (index < 0 || static_cast<size_t>(index) >= keys_.size() || static_cast<size_t>(index) == index_)
        return;
    index_ = static_cast<size_t>(index);
    selected_.reset();
}

PrintoutSource* SeriesPrintoutSource::Selected() const
{
    // A failed read is stored as an empty Printable, so it is not tried again at each question,
    // only after another document has been selected.
    if (!selected_) {
        std::optional<DocumentPrintout::Printable> read = printout_.PrintableDocument(kind_, DocumentKey());
        selected_ = read ? std::move(*read) : DocumentPrintout::Printable{};
    }
    return selected_->Source.get();
}

std::optional<PrintoutSource::MailRecipient> SeriesPrintoutSource::Recipient() const
{
    const PrintoutSource* selected = Selected();
    return selected ? selected->Recipient() : std::nullopt;
}

std::vector<PositionAttachments> SeriesPrintoutSource::PositionAttachmentLists() const
{
    const PrintoutSource* selected = Selected();
    return selected ? selected->PositionAttachmentLists() : std::vector<PositionAttachments>{};
}

// An empty series gives an empty key instead of reading past the end.
std::string SeriesPrintoutSource::DocumentKey() const { return index_ < keys_.size() ? keys_[index_] : std::string(); }

void SeriesDocumentsPrintout::PrintSeries(model::SectionCode kind, const std::vector<std::string>& keys)
{
    if (keys.empty())
        return;
    // Lowered however the output ends.
    struct SeriesFlag {
        PrintFooterRules* rules;
        explicit SeriesFlag(PrintFooterRules* footer) : rules(footer)
        {
            if (rules)
                rules->SetSeriesPrinting(true);
        }
        ~SeriesFlag()
        {
            if (rules)
                rules->SetSeriesPrinting(false);
        }
        SeriesFlag(const SeriesFlag&) = delete;
        // The flag object is declared before the output call, so its destructor runs after that
        // call has returned or thrown.
        SeriesFlag& operator=(const SeriesFlag&) = delete;
    } const printing(footer_);
    SeriesPrintoutSource source(printout_, kinds_, kind, keys);
    (void)entry_.OutputDocument(source, printout_.TemplateKind(kind), {});
}

}  // namespace orv::output
