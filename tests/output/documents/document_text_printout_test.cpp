// The text-printer printout of a saved document: the kind's text template
// from the print-templates folder, filled from the stored document or from
// the one open in the editor.

#include "output/documents/document_printout.h"

#include "app/session/session.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "output_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The footer of the program's printouts as printer codes.
const std::string kFooter = "\x1BI0\x0F\x1BS1Orvanta\x1BT\x12\x0C";

// Each test starts with one delivery note stored under kKey and a template folder of its own, so a
// test can delete or switch templates without touching another. The templates begin with different
// letters (G, N, Z), so the first letter of a printout tells which one was filled.
class DocumentTextPrintout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the session is not used
        // unless it started.
        ASSERT_TRUE(session_.Started());
        // The delivery note keeps its own title field.
        store::Write(session_.Get().Ovconfig(), store::DocumentSettings::kInvoiceFieldsOnDeliveryNotes, false);
        workspace_.emplace(session_.Get(), trade::WorkspaceServices{.Prompts = &session_.Prompts()});
        test::WriteTextFile(templates_.Path() / "dowod.ovt", "G <tytul d=0/> <nr d=0/> <onazwa d=0/>\r\n");
        test::WriteTextFile(templates_.Path() / "dowodbezbrutto.ovt", "N <tytul d=0/> <nr d=0/>\r\n");
        test::WriteTextFile(templates_.Path() / "zamowienie.ovt", "Z <nr d=0/>\r\n");
        record_.IssueDate = util::EncodeDate(2026, 12, 3);
        record_.Counterparty = "Alfa";
        record_.Title = "Wydanie";
        const trade::DocumentStores stores = workspace_->Stores(SectionCode::kDeliveryNote);
        // The record goes through the workspace's own stores, so Print() has to read it back by
        // key rather than from record_.
        record_.Write(workspace_->Context(SectionCode::kDeliveryNote), *stores.Header, stores.Positions, kKey);
        printout_.Attach(*workspace_);
        // The counterparty's block as the editor shows it.
        printout_.SetShownCompany(
            [](SectionCode, std::string_view, std::string_view identifier) -> std::optional<trade::ShownCompany> {
                // For an identifier other than Alfa there is no shown company. The full name in
                // the expected texts can therefore only come from this callback, as the record
                // holds just "Alfa".
                if (identifier != "Alfa")
                    return std::nullopt;
                trade::ShownCompany company;
                company.Name = "Alfa Sp. z o.o.";
                return company;
            });
    }

    std::optional<std::string> Print(std::string_view kind = "dowod")
    {
        return printout_.TextPrintout(SectionCode::kDeliveryNote, kKey, kind);
    }

    // The key is the year and month followed by the number: 202612 and WZ/3, of which only WZ/3 is
    // printed.
    static constexpr std::string_view kKey = "202612WZ/3";
    test::StartedSession session_;
    std::optional<trade::DocumentWorkspace> workspace_;
    test::TempDir templates_{"orv-text-templates"};
    // Members are initialised in declaration order, and this initialiser uses session_ and
    // templates_, so it must stay below both.
    DocumentPrintout printout_{{.Prompts = &session_.Prompts(), .TemplatesFolder = templates_.Path()}};
    trade::DocumentRecord record_;
};

TEST_F(DocumentTextPrintout, FillsTheKindsTemplateFromTheStoredDocument)
{
    // The template's closing line break does not reach the output: the footer follows the last
    // field directly.
    EXPECT_EQ(Print(), "G Wydanie WZ/3 Alfa Sp. z o.o." + kFooter);
    // Only invoices, delivery notes and orders have a text form here.
    EXPECT_EQ(Print("rachunek"), std::nullopt);
}

TEST_F(DocumentTextPrintout, TheOpenDocumentPrintsAsTheEditorHoldsIt)
{
    OpenDocumentState open{.Kind = SectionCode::kDeliveryNote, .Key = std::string(kKey), .Record = record_};
    // With an empty title the field prints the kind's own name instead. The stored record still
    // says "Wydanie", so the expected text also proves that the open document was used.
    open.Record.Title = "";
    printout_.SetOpenDocument(&open);
    EXPECT_EQ(Print(), "G Dow\xA2"
                       "d dostawy WZ/3 Alfa Sp. z o.o." +
                           kFooter);
    // The printout holds a pointer to a local variable, so it is cleared before that variable goes
    // out of scope.
    printout_.SetOpenDocument(nullptr);
}

TEST_F(DocumentTextPrintout, DeliveryNotesWithoutGrossAmountsUseTheirOwnTemplate)
{
    store::Write(session_.Get().Ovconfig(), store::PrintSettings::kDeliveryNoteWithoutGross, true);
    // The same kind "dowod" is asked for; the setting alone moves the printout to
    // dowodbezbrutto.ovt, which has no company field.
    EXPECT_EQ(Print(), "N Wydanie WZ/3" + kFooter);
}

TEST_F(DocumentTextPrintout, ADocumentThatCannotBeReadPrintsNothing)
{
    try {
        (void)printout_.TextPrintout(SectionCode::kDeliveryNote, "202612WZ/99", "dowod");
        FAIL() << "printed a document that is not stored";
    } catch (const orv::Error& error) {
        // Error texts are in Windows-1250, while the literals in this source are UTF-8, so the
        // text is converted before comparing.
        EXPECT_EQ(platform::Win1250ToUtf8(error.what()), "Nie można odczytać dokumentu do wydruku.");
    }
}

TEST_F(DocumentTextPrintout, AMissingTemplateStopsThePrintoutNamingTheFile)
{
    std::filesystem::remove(templates_.Path() / "dowod.ovt");
    try {
        (void)Print();
        FAIL() << "printed without a template";
    } catch (const orv::Error& error) {
        EXPECT_EQ(platform::Win1250ToUtf8(error.what()), "Nie można odczytać szablonu wydruku tekstowego „dowod.ovt”.");
    }
}

}  // namespace
}  // namespace orv::output
