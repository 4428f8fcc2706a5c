// The quick view of a stored document: read from the workspace's stores as
// the editor loads them, written as the quick view's XML, transformed by the
// factory sheet "wglad" and shown, or only rendered for a window that shows
// it itself (which may print it as a PDF).

#include "output/documents/document_quick_view.h"

#include "model/document_kinds.h"
#include "output/print/html_to_pdf.h"
#include "platform/win1250.h"
#include "trade/documents/document_saver.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"

#include "../app/app_test_support.h"
#include "output_test_support.h"
#include "print/pdf_tools.h"
#include "xml/print_xml_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

// Used for prices, quantities and discounts alike: Units(10) is ten percent in a discount and
// Units(1.5) a kilo and a half in a quantity.
Currency Units(double value) { return Currency::FromDouble(value); }

// The prompts collected so far, one to a line, added to a failed check to show why no page was
// made.
std::string Messages(const orv::test::RecordingPrompts& prompts)
{
    std::string text;
    for (const std::string& message : prompts.Texts())
        text += platform::Win1250ToUtf8(message) + "\n";
    return text;
}

// Stands in for the receivables: a test puts entries into the map before it opens the view. A
// document without an entry gets an empty receivable, not an error, and only sales invoices count
// as payable.
class FakeReceivables : public QuickViewReceivables {
public:
    PrintReceivable LoadReceivable(SectionCode kind, std::string_view key) const override
    {
        const auto found = receivables.find({kind, std::string(key)});
        return found == receivables.end() ? PrintReceivable{} : found->second;
    }
    bool IsPayable(SectionCode kind, std::string_view) const override { return kind == SectionCode::kSalesInvoice; }
    std::map<std::pair<SectionCode, std::string>, PrintReceivable> receivables;
};

// Opens nothing and keeps each file with its title, so the number of entries tells whether the
// view was shown or only rendered.
class RecordingViewer : public PrintoutViewer {
public:
    void ShowPrintout(const fs::path& htmlFile, const std::string& title) override
    {
        shown.emplace_back(htmlFile, title);
    }
    std::vector<std::pair<fs::path, std::string>> shown;
};

// Builds the chain the view reads through: the session, the workspace over it, the stored
// documents over the workspace and the receivables, and the view on top. The receivables can still
// be filled after SetUp, because the stored documents are given the member itself.
class DocumentQuickViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // pointers set below.
        ASSERT_TRUE(session_.Started());
        workspace_ =
            std::make_unique<trade::DocumentWorkspace>(session_.Get(),
                                                       trade::WorkspaceServices{.Prompts = &session_.Prompts()});
        documents_ = std::make_unique<WorkspaceStoredDocuments>(*workspace_, receivables_);
        view_ = std::make_unique<StoredDocumentQuickView>(
            QuickViewServices{.Prompts = &session_.Prompts(),
                              .Viewer = &viewer_,
                              .Kinds = &kinds_,
                              .Parametry = [this] { return &session_.Get().Parametry(); },
                              .TemplatesFolder = orv::test::FactoryTemplatesFolder(),
                              .Documents = documents_.get()});
    }

    // An invoice of coffee at 50.00 less 10 % and sugar, 3 kg and 1.5 kg.
    void SaveInvoice(const std::string& key)
    {
        // The position names no unit, so "kg" can only come from the goods. Sugar gets no entry
        // here.
        session_.Get().Towary().WriteString("Kawa ziarnista", "jm", "kg");
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 3, 2);
        record.SaleDate = record.IssueDate;
        record.Counterparty = "Alfa";
        record.Positions = {{.Name = "Kawa ziarnista", .Discount = Units(10), .Price = Units(50), .VatLabel = "23 %"},
                            {.Name = "Cukier", .Price = Units(4.99), .VatLabel = "5 %"}};
        // The quantities are not part of the positions: they are packed here in the order of the
        // positions, 3 for coffee and 1.5 for sugar. Changing the order of the lines means
        // changing it here too.
        record.UsedDeliveries = trade::PackPositionQuantities({Units(3), Units(1.5)});
        const trade::DocumentSaveRequest request{.Context = workspace_->Context(SectionCode::kSalesInvoice),
                                                 .Key = key};
        ASSERT_TRUE(trade::SaveDocument(workspace_->Stores(SectionCode::kSalesInvoice), workspace_->SaveServices(),
                                        request, record)
                        .Saved);
    }

    // Members are destroyed in reverse order, so the view goes first and the session last;
    // whatever refers to another member has to be declared after it.
    orv::test::StartedSession session_;
    std::unique_ptr<trade::DocumentWorkspace> workspace_;
    FakeReceivables receivables_;
    RecordingViewer viewer_;
    test::TestKindContext kinds_;
    std::unique_ptr<WorkspaceStoredDocuments> documents_;
    std::unique_ptr<StoredDocumentQuickView> view_;
};

TEST_F(DocumentQuickViewTest, AStoredInvoiceIsReadAsTheEditorLoadsItAndShownThroughTheSheet)
{
    const std::string key = "2026031/03/2026";
    SaveInvoice(key);
    // 100 paid of 174.35 leaves 74.35. The amounts are set by hand and not worked out from the
    // lines, and the total expected on the page is this Amount.
    receivables_.receivables[{SectionCode::kSalesInvoice, key}] = {
        .Amount = Units(174.35),
        .Remaining = Units(74.35),
        .Repayments = {{.Amount = Units(100), .Date = util::EncodeDate(2026, 3, 9), .Title = "Wpłata"_w}}};

    // Read directly first, through the same object the view uses, so a fault in loading is told
    // apart from one in the sheet.
    const std::optional<StoredDocumentView> read = documents_->FindDocument(SectionCode::kSalesInvoice, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IssueDate, util::EncodeDate(2026, 3, 2));
    ASSERT_EQ(read->Positions.size(), 2U);
    // This quantity has come back out of the packed deliveries and been matched to its position.
    EXPECT_EQ(read->Positions[0].Quantity, Units(3));
    EXPECT_EQ(read->Positions[0].Unit, "kg");
    EXPECT_EQ(read->Positions[0].Discount, Units(10));
    EXPECT_EQ(read->Positions[1].Quantity, Units(1.5));
    EXPECT_TRUE(read->Payable);
    EXPECT_EQ(read->Receivable.Repayments.size(), 1U);

    const fs::path html = view_->ShowDocumentView(SectionCode::kSalesInvoice, key, false);
    ASSERT_FALSE(html.empty()) << Messages(session_.Prompts());
    ASSERT_EQ(viewer_.shown.size(), 1U);
    EXPECT_EQ(viewer_.shown[0].first, html);
    // Both titles are in Windows-1250, so they are compared without conversion.
    EXPECT_EQ(viewer_.shown[0].second, model::DocumentKindWithNumber(SectionCode::kSalesInvoice, key, 0));
    const std::string text = util::LoadFileToString(html);
    // 45,00 is the coffee at 50,00 less 10 %. The quantity and the unit are searched with the
    // brackets around them, since a bare 3 would also be found in the dates. The space before "zł"
    // is a no-break space.
    for (const std::string expected : {"Kawa ziarnista", "45,00", "4,99", ">3<", "1,5", ">kg<", "02.03.2026",
                                       "09.03.2026", "Wpłata", "Pozostało do zapłaty", "Razem: 174,35\u00a0zł"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The window that shows it itself takes the file alone.
    const fs::path only = view_->ShowDocumentView(SectionCode::kSalesInvoice, key, true);
    // The last argument was true this time: a file is made, but the viewer still has only the
    // entry from the first call.
    EXPECT_FALSE(only.empty());
    EXPECT_EQ(viewer_.shown.size(), 1U);
}

TEST_F(DocumentQuickViewTest, ADeletedDocumentIsShownAsMissingAndTheViewPrintsAsAPdf)
{
    ORV_REQUIRE_POPPLER();
    const std::string key = "2026035/03/2026";
    SaveInvoice(key);
    // The invoice is saved first and then erased, so its key is a real one that no longer leads to
    // a document.
    session_.Get().Faktury().EraseSection(key);
    // A missing document still gives a page and not an empty path; the page itself says that the
    // document is gone.
    const fs::path html = view_->ShowDocumentView(SectionCode::kSalesInvoice, key, true);
    ASSERT_FALSE(html.empty()) << Messages(session_.Prompts());
    EXPECT_TRUE(viewer_.shown.empty());

    orv::test::TempDir dir;
    const fs::path pdf = dir.Path() / "wglad.pdf";
    ASSERT_TRUE(util::SaveStringToFile(pdf, RenderHtmlToBarePdf(html, {}), false));
    // The page names the document in the nominative, and the title is converted because the text
    // taken from the PDF is compared as UTF-8.
    const std::string title =
        platform::Win1250ToUtf8(model::DocumentKindWithNumber(SectionCode::kSalesInvoice, key, model::kNominative));
    const std::string text = orv::test::PdfText(pdf);
    EXPECT_NE(text.find("Brak dokumentu " + title), std::string::npos) << text;
    // No total may appear, which shows that the page holds the notice in place of an empty
    // invoice.
    EXPECT_EQ(text.find("Razem"), std::string::npos) << text;
}

}  // namespace
}  // namespace orv::output
