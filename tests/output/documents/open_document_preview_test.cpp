// "Podgląd" of the open document: the document as the editor holds it,
// edits not saved yet included, rendered by its kind's factory sheet; the
// stored document prints as stored again afterwards.  A receipt without a
// fiscal printer goes to its printout instead, and transfers and purchases
// have no preview yet.

#include "output/documents/open_document_preview.h"

#include "app/session/session.h"
#include "platform/win1250.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "output_test_support.h"
#include "xml/print_xml_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orv::output {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;
using namespace orv::literals;

// Stands in for the preview window: it notes which files were to be shown, so tests can tell a
// shown document from one that was only rendered.
class RecordingWindow : public PrintoutPreview {
public:
    void ShowPreview(const fs::path& htmlFile, const std::string&) override { shown.push_back(htmlFile); }
    std::vector<fs::path> shown;
};

// Reads in binary mode so that the bytes stay as written. A file that cannot be opened gives an
// empty string, which then fails the checks that look for a text in it.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wires the real workspace, printout and preview together; the window, the prompts and the fiscal
// printer flag are under the test's control. The recorded prompts are shared by all the parts, so
// a question is noted whichever part asks it.
class OpenDocumentPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Started());
        workspace =
            std::make_unique<trade::DocumentWorkspace>(session.Get(), trade::WorkspaceServices{.Prompts = &prompts});
        printouts = std::make_unique<DocumentPrintout>(
            DocumentPrintoutServices{.Prompts = &prompts,
                                     .Kinds = &kinds,
                                     .Parametry = [this]() -> store::TBiggerIniFile* {
                                         // The settings are fetched from the session each time
                                         // they are needed rather than once during the setup.
                                         return &session.Get().Parametry();
                                     },
                                     .TemplatesFolder = orv::test::FactoryTemplatesFolder()});
        printouts->Attach(*workspace);
        preview = std::make_unique<OpenDocumentPreview>(
            OpenDocumentPreviewServices{.Printouts = printouts.get(), .Previewer = &previewer, .FiscalPrinter = [this] {
                                            // The flag is read when the preview asks for it, so a
                                            // test can change it after SetUp and between two
                                            // previews.
                                            return fiscalPrinter;
                                        }});
    }

    // The document stored with its remarks; the state the editor holds
    // with other remarks typed and not saved.
    OpenDocumentState Store(SectionCode kind, const std::string& key)
    {
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 5, 20);
        record.Counterparty = "Alfa";
        record.Remarks = "Uwagi zapisane";
        const trade::DocumentStores stores = workspace->Stores(kind);
        record.Write(workspace->Context(kind), *stores.Header, stores.Positions, key);
        // Changed only after the record was written, so the store and the returned state differ in
        // exactly this field. The tests look for one remark or the other to see which source was
        // rendered.
        record.Remarks = "Uwagi wpisane przed zapisem";
        return {.Kind = kind, .Key = key, .Record = record};
    }

    orv::test::StartedSession session;
    orv::test::RecordingPrompts prompts;
    test::TestKindContext kinds;
    RecordingWindow window;
    // Holds pointers to prompts and window, so it is declared after them. The three unique
    // pointers below are destroyed before the objects they were built on.
    PrintoutPreviewer previewer{{.Prompts = &prompts, .Window = &window}};
    std::unique_ptr<trade::DocumentWorkspace> workspace;
    std::unique_ptr<DocumentPrintout> printouts;
    std::unique_ptr<OpenDocumentPreview> preview;
    bool fiscalPrinter = false;
};

TEST_F(OpenDocumentPreviewTest, TheInvoiceShowsAsTheEditorHoldsItAndPrintsAsStoredAfterwards)
{
    // The key is 202405 followed by the number 7/2024.
    const OpenDocumentState open = Store(SectionCode::kSalesInvoice, "2024057/2024");
    const fs::path shown = preview->PreviewOpenDocument(open, false);
    // If nothing was rendered, the first prompt is added to the failure message, since a problem
    // may have been reported there.
    ASSERT_FALSE(shown.empty()) << platform::Win1250ToUtf8(prompts.Texts().empty() ? "" : prompts.Texts()[0]);
    EXPECT_EQ(window.shown, std::vector<fs::path>{shown});
    const std::string html = ReadFile(shown);
    // Both directions are checked: the typed remark must be present and the stored one absent, so
    // a page showing both would fail.
    EXPECT_NE(html.find("Uwagi wpisane przed zapisem"), std::string::npos);
    EXPECT_EQ(html.find("Uwagi zapisane"), std::string::npos);

    // The printout of the stored document is the stored one again.
    const std::string stored = ReadFile(printouts->RenderDocument(SectionCode::kSalesInvoice, open.Key));
    EXPECT_NE(stored.find("Uwagi zapisane"), std::string::npos);
    EXPECT_EQ(stored.find("Uwagi wpisane przed zapisem"), std::string::npos);
    // Another document of the kind is never taken for the open one.
    const OpenDocumentState other = Store(SectionCode::kSalesInvoice, "2024058/2024");
    // This time the open document is set by hand and stays set while another invoice is rendered.
    // The kind is the same and only the key differs, so the key has to be compared too.
    printouts->SetOpenDocument(&open);
    const std::string otherHtml = ReadFile(printouts->RenderDocument(SectionCode::kSalesInvoice, other.Key));
    // Cleared before the local document that the printout points to goes out of scope.
    printouts->SetOpenDocument(nullptr);
    EXPECT_NE(otherHtml.find("Uwagi zapisane"), std::string::npos);
}

TEST_F(OpenDocumentPreviewTest, DraggedOutTheDocumentIsOnlyRenderedIntoAFileNamedAfterIt)
{
    const OpenDocumentState open = Store(SectionCode::kSalesInvoice, "2024057/2024");
    const fs::path file = preview->PreviewOpenDocument(open, true);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(window.shown.empty());
    // The file lies one folder below the previewer's own, not directly in it.
    EXPECT_EQ(file.parent_path().parent_path(), previewer.Folder());
    const std::string name = platform::PathToWin1250(file.filename());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // name begins with "Faktura".
    EXPECT_EQ(name.rfind("Faktura", 0), 0u) << name;
    // The slash of the number 7/2024 cannot be part of a file name, and a space takes its place.
    EXPECT_NE(name.find("7 2024.html"), std::string::npos) << name;
    EXPECT_NE(ReadFile(file).find("Uwagi wpisane przed zapisem"), std::string::npos);
}

TEST_F(OpenDocumentPreviewTest, KindsWithoutAPreviewAndTheReceiptsPrintedInstead)
{
    const struct {
        const char* name;
        SectionCode kind;
        bool fiscalPrinter;
        bool dragOnly;
        bool previewed;
        bool printoutOffered;
    } cases[] = {
        {"a receipt without a fiscal printer is printed", SectionCode::kReceipt, false, false, false, true},
        {"a receipt with a fiscal printer is previewed", SectionCode::kReceipt, true, false, true, false},
        {"a receipt dragged out is rendered", SectionCode::kReceipt, false, true, true, false},
        {"a transfer has none yet", SectionCode::kTransfer, false, false, false, false},
        {"a purchase has none yet", SectionCode::kPurchase, false, false, false, false},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new number (2024051, 2024052 and so on), so no case reads a document
        // stored by an earlier one.
        const OpenDocumentState open = Store(c.kind, "202405" + std::to_string(number++));
        fiscalPrinter = c.fiscalPrinter;
        window.shown.clear();
        // The window, the prompts and the preview are shared by all the cases, so what the
        // previous case recorded is dropped first.
        prompts.shown.clear();
        // Without the output dialog the printout is offered by its question.
        prompts.answer = util::kPromptNo;
        const fs::path file = preview->PreviewOpenDocument(open, c.dragOnly);
        EXPECT_EQ(!file.empty(), c.previewed);
        // A document dragged out is rendered but not shown, so a file can be returned while the
        // window stays empty.
        EXPECT_EQ(window.shown.size(), c.previewed && !c.dragOnly ? 1u : 0u);
        // The whole list of prompts is compared. The transfer and the purchase must therefore end
        // without a file and also without a question or message.
        EXPECT_EQ(prompts.Texts(), c.printoutOffered ? std::vector<std::string>{DocumentPrintout::OfferQuestion()}
                                                     : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace orv::output
