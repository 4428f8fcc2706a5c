// An invoice typed into the editor, confirmed and printed through the
// printout offer, with the own company entered in its window as the seller.

#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "model/named_addresses.h"
#include "output/dispatch/output_entry.h"
#include "output/documents/document_printout.h"
#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "shell/companies/own_company_card.h"
#include "shell/settings/own_company_window.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"

#include "../app/app_test_support.h"
#include "../output/output_test_support.h"
#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orv::shell;

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

// Messages are kept in Windows-1250; converted, they can be read in the test's output. Each one
// ends with a line break.
std::string Utf8Messages(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += platform::Win1250ToUtf8(message) + "\n";
    return text;
}

// Takes the place of the window that would show a printout and keeps what it was given.
class RecordingViewer : public PrintoutViewer {
public:
    void ShowPrintout(const fs::path& htmlFile, const std::string& title) override
    {
        // Reads the file during the call, so the checks do not depend on how long the file is kept
        // afterwards.
        html = util::LoadFileToString(htmlFile);
        // The parameter hides the member of the same name, hence this->.
        this->title = title;
        ++shown;
    }
    std::string html;
    std::string title;
    // Grows with each printout and is not reset, so a test with several printouts compares with
    // the count before.
    int shown = 0;
};

// Gives an address in the form the company file stores it. The model's own list class writes the
// text, so the tests need not know its format. The arguments are expected in Windows-1250, like
// the rest of the stored data.
std::string OneAddress(const std::string& street, const std::string& code, const std::string& city)
{
    model::TAdresyLista list;
    list.SetAsString("");
    list.GetItem(0)->Street = street;
    list.GetItem(0)->PostalCode = code;
    list.GetItem(0)->City = city;
    return list.GetAsString();
}

// A started session with two stored companies, the own one ("Moja firma") as seller and "Żuraw" as
// buyer, and a workspace whose confirmed documents go to printout_. The tests type invoices into a
// real editor and then look at what reached the viewer, the prompts or the output dialog.
class PrintoutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here ends SetUp, and googletest then leaves out the test body, so no test runs
        // on a session that has not started.
        ASSERT_TRUE(session_.Started());
        store::TBiggerIniFile& companies = session_.Get().Adresy();
        companies.WriteString("Moja firma", "Nazwa", "Pracownia Stolarska Dąb"_w);
        companies.WriteString("Moja firma", "NIP", "676-246-85-49");
        companies.WriteString("Moja firma", "Adr", OneAddress("ul. Św. Filipa 17"_w, "31-150", "Kraków"_w));
        companies.WriteString("Żuraw"_w, "Nazwa", "Zakłady Meblowe Żuraw S.A."_w);
        companies.WriteString("Żuraw"_w, "NIP", "725-18-01-126");
        companies.WriteString("Żuraw"_w, "Adr", OneAddress("ul. Piotrkowska 1", "90-001", "Łódź"_w));
        workspace_ = std::make_unique<trade::DocumentWorkspace>(
            session_.Get(), trade::WorkspaceServices{.Prompts = &prompts_, .Output = &printout_, .Today = [] {
                                                         // A fixed day makes the document numbers
                                                         // predictable: the first sales invoice is 1/12/2026,
                                                         // and its key is "202612" followed by that number,
                                                         // "2026121/12/2026".
                                                         return util::EncodeDate(2026, 12, 14);
                                                     }});
        // The workspace and the printout need each other. The workspace got the printout's address
        // above, so the way back can be set only now that the workspace exists.
        printout_.Attach(*workspace_);
    }

    // A new invoice open in the editor.
    std::unique_ptr<trade::ui::TDocumentEditor> NewInvoice()
    {
        // NoPrompt keeps the creation from asking, so the answers a test queues are left for
        // Confirm and the printout offer.
        const trade::NewDocumentResult made =
            workspace_->NewDocument({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true});
        // EXPECT and not ASSERT, as the method returns a value and ASSERT works only in functions
        // that return nothing.
        EXPECT_TRUE(made.Created);
        auto editor = std::make_unique<trade::ui::TDocumentEditor>(
            trade::ui::DocumentEditorServices{.Stores = workspace_->Stores(SectionCode::kSalesInvoice),
                                              .Save = workspace_->SaveServices(),
                                              .Output = &workspace_->Output(),
                                              .Prompts = &prompts_,
                                              .Rates = &workspace_->Rates(),
                                              .Fields = &workspace_->Fields(),
                                              .Context = workspace_->Context(SectionCode::kSalesInvoice)},
            made.Key);
        editor->show();
        // Field changes are taken when the focus leaves a field, which needs
        // an active window.
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }
    // The workspace's printouts through the output entry and its dialog.
    std::unique_ptr<DocumentPrintout> PrintoutThrough(OutputEntry& entry)
    {
        // Unlike printout_, this one is given an output entry, so its documents go to the entry's
        // dialog instead of straight to the viewer. It keeps a pointer to the entry, which the
        // caller must therefore declare first and keep alive longer. The workspace still sends its
        // own confirmed documents to printout_.
        auto printout = std::make_unique<DocumentPrintout>(
            DocumentPrintoutServices{.Prompts = &prompts_,
                                     .Viewer = &viewer_,
                                     .Kinds = &kinds_,
                                     .Parametry = [this]() -> store::TBiggerIniFile* {
                                         return &session_.Get().Parametry();
                                     },
                                     .TemplatesFolder = orv::test::FactoryTemplatesFolder(),
                                     .Entry = &entry});
        printout->Attach(*workspace_);
        return printout;
    }
    // Selecting everything first makes the typed text replace the amount already in the field
    // instead of joining it.
    static void TypeAmount(controls::TMyCalc* field, const char* text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Fills the entry fields above the list in the order a user would, each taking the focus from
    // the one before. Return in the price field adds the position, and the fields can then be used
    // for the next one.
    static void TypePosition(trade::ui::TDocumentEditor& editor, const QString& name, const char* quantity,
                             const char* price)
    {
        trade::ui::TPozycje& frame = *editor.Pozycje();
        frame.cbNazwa()->setFocus();
        orv::test::TypeText(frame.cbNazwa(), name);
        TypeAmount(frame.edIlosc(), quantity);
        TypeAmount(frame.edSprzedaz(), price);
        QTest::keyClick(frame.edSprzedaz(), Qt::Key_Return);
    }

    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    RecordingViewer viewer_;
    app::KindContext kinds_;
    // Holds the addresses of the members above it, so they must stay declared before it. The
    // Parametry lambda asks the session each time it is called, so no pointer to the file is kept.
    DocumentPrintout printout_{{.Prompts = &prompts_,
                                .Viewer = &viewer_,
                                .Kinds = &kinds_,
                                .Parametry = [this]() -> store::TBiggerIniFile* { return &session_.Get().Parametry(); },
                                .TemplatesFolder = orv::test::FactoryTemplatesFolder()}};
    // Declared last and so destroyed first, while the printout and prompts it points to still
    // exist.
    std::unique_ptr<trade::DocumentWorkspace> workspace_;
};

TEST_F(PrintoutWindow, AConfirmedInvoiceIsPrintedWithItsCompaniesPositionsAndTotals)
{
    auto editor = NewInvoice();
    orv::test::TypeCompany(editor.get(), QString::fromUtf8("Żuraw"));
    TypePosition(*editor, QString::fromUtf8("Stół dębowy"), "2", "1200");
    TypePosition(*editor, QString::fromUtf8("Krzesło"), "4", "250");
    // Stops here if Return did not add both positions, since the totals below would then fail for
    // a reason hard to see.
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);

    // The warning about the empty header fields, then the printout offer.
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    ASSERT_TRUE(editor->Confirm());
    // Guards back() on the next step, which must not be called on an empty list.
    ASSERT_FALSE(prompts_.shown.empty());
    // The offer must be the last question: it comes after the document has passed its own checks.
    EXPECT_EQ(prompts_.shown.back().Text, DocumentPrintout::OfferQuestion());
    ASSERT_EQ(viewer_.shown, 1);
    EXPECT_EQ(viewer_.title, "Faktura nr 1/12/2026");

    const std::string& html = viewer_.html;
    // 2 x 1200 + 4 x 250 = 3400 net at 23 %: 782 VAT, 4182 gross.
    for (const char* text :
         {"Faktura", "1/12/2026", "Pracownia Stolarska Dąb", "ul. Św. Filipa 17", "676-246-85-49",
          "Zakłady Meblowe Żuraw S.A.", "90-001", "725-18-01-126", "Stół dębowy", "Krzesło", "1\u00a0200,00",
          "3\u00a0400,00", "782,00", "4\u00a0182,00", "cztery tysiące sto osiemdziesiąt dwa złote"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // NaN in the page would mean that an amount was worked out from something that is not a
    // number.
    EXPECT_EQ(html.find("NaN"), std::string::npos);
}

TEST_F(PrintoutWindow, TheBuyerAddressTypedInTheBlockIsPrinted)
{
    // A known company shown at another address, and a company typed anew.
    const struct {
        // What is typed as the company. "Żuraw" is in the company file, so it brings a full name
        // and a stored address; the second is not there, and its typed name must be printed as it
        // is.
        const char* identifier;
        const char* buyer;
    } cases[] = {
        {"Żuraw", "Zakłady Meblowe Żuraw S.A."},
        {"Hurtownia Nowa", "Hurtownia Nowa"},
    };
    // Each case types its own invoice in the same workspace, so the printouts add up in one
    // viewer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        auto editor = NewInvoice();
        orv::test::TypeCompany(editor.get(), QString::fromUtf8(c.identifier));
        for (const auto& [field, text] :
             {std::pair{"cbUlica", "ul. Zgierska 9"}, std::pair{"cbKod", "91-002"}, std::pair{"cbMiasto", "Łódź"}})
            orv::test::TypeOverAndLeave(orv::test::BlockField(editor.get(), field), QString::fromUtf8(text));
        TypePosition(*editor, QString::fromUtf8("Stół dębowy"), "1", "100");
        prompts_.answers = {util::kPromptYes, util::kPromptYes};
        // Taken anew in each round: the first invoice must raise the count from 0 to 1, the second
        // from 1 to 2.
        const int shownBefore = viewer_.shown;
        ASSERT_TRUE(editor->Confirm());
        // On failure the last prompt is added to the message, since an unexpected question is the
        // likely cause of a missing printout.
        ASSERT_EQ(viewer_.shown, shownBefore + 1) << Utf8Messages({prompts_.shown.back().Text});
        for (const char* text : {"Zgierska 9", "91-002", "Pracownia Stolarska Dąb", c.buyer})
            EXPECT_NE(viewer_.html.find(text), std::string::npos) << text;
        // The stored street of "Żuraw" must not show through. This matters in the first case; the
        // new company has no stored address.
        EXPECT_EQ(viewer_.html.find("ul. Piotrkowska 1"), std::string::npos);
    }
}

// The seller of a printout is the own company as its window stored it.
TEST_F(PrintoutWindow, TheOwnCompanyEnteredInItsWindowIsTheSellerOfTheSavedInvoice)
{
    // Removes the company SetUp stored, so that everything found in the seller's block later must
    // have come through the window.
    session_.Get().Adresy().EraseSection("Moja firma");
    orv::shell::OwnCompanyCard card(session_.Get(), prompts_);
    ASSERT_TRUE(card.LacksAddress());
    // Takes the place of running the window: ShowWindow calls it with the window ready, and the
    // lambda types the data and closes it as a user would. The fields belong to the card's frame,
    // which is why the card is captured.
    card.RunWindow = [&card](orv::shell::TMojaFirmaForm& window) {
        trade::ui::TFirma& frame = card.Frame();
        window.show();
        // The NIP and account fields go through the same lambda, since they can be used as a
        // TPullMemo3 too. Settle lets pending events run before the focus moves on.
        const auto type = [](controls::TPullMemo3* field, const char* text) {
            field->setFocus();
            orv::test::TypeText(field->GetMemo(), QString::fromUtf8(text));
            orv::test::Settle();
        };
        type(frame.cbNazwa(), "Stolarnia Dąb Sp. z o.o.");
        type(frame.cbUlica(), "ul. Św. Filipa 17");
        // Typed without a hyphen; the printed form below is 31-150.
        type(frame.findChild<orv::controls::TPullMemo3*>("cbKod"), "31150");
        type(frame.findChild<orv::controls::TPullMemo3*>("cbMiasto"), "Kraków");
        type(frame.findChild<orv::controls::TNipMemo*>("cbNIP"), "676-246-85-49");
        type(frame.findChild<orv::controls::TPullMemo3*>("cbREGON"), "351558390");
        // Typed as 26 digits without spaces. The XML has them grouped as two digits and then
        // fours: 61 1090 1014 and so on.
        type(frame.findChild<orv::controls::TKontoMemo*>("cbKonto"), "61109010140000071219812874");
        // Closing is what stores the data here; no button is pressed.
        window.close();
    };
    card.ShowWindow(nullptr);
    ASSERT_FALSE(card.LacksAddress());

    auto editor = NewInvoice();
    orv::test::TypeCompany(editor.get(), QString::fromUtf8("Żuraw"));
    TypePosition(*editor, QString::fromUtf8("Stół dębowy"), "1", "100");
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    ASSERT_TRUE(editor->Confirm());
    // The XML is in Windows-1250 and is converted so that the literals below, which are UTF-8, can
    // be found in it.
    const std::string xml =
        platform::Win1250ToUtf8(printout_.DocumentXml(SectionCode::kSalesInvoice, "2026121/12/2026"));
    const size_t seller = xml.find("<Firma>");
    ASSERT_NE(seller, std::string::npos) << xml;
    // Cuts out the text from the first <Firma> up to its closing tag, so that a value standing
    // elsewhere in the document cannot satisfy the checks.
    const std::string block = xml.substr(seller, xml.find("</Firma>", seller) - seller);
    for (const char* element :
         {"<Nazwa>Stolarnia Dąb Sp. z o.o.</Nazwa>", "<Ulica>ul. Św. Filipa 17</Ulica>", "<Kod>31-150</Kod>",
          "<Miasto>Kraków</Miasto>", "<NIP>676-246-85-49</NIP>", "<Regon>351558390</Regon>",
          "<NumerKonta>61 1090 1014 0000 0712 1981 2874</NumerKonta>"})
        EXPECT_NE(block.find(element), std::string::npos) << element << "\n" << block;
}

// Both halves end in the same outcome but differ in the prompts: No ends at the offer, while Yes
// goes on to a message that the document cannot be read.
TEST_F(PrintoutWindow, TheOfferAnsweredNoOrADocumentMissingShowsNothing)
{
    prompts_.answers = {util::kPromptNo};
    EXPECT_EQ(printout_.OutputDocument(SectionCode::kSalesInvoice, "2026121/12/2026"),
              trade::OutputOutcome::kClosedWithoutOutput);
    // No invoice is saved in this test, so the offer is made before the document is looked up.
    EXPECT_EQ(prompts_.shown.size(), 1u);

    prompts_.answers = {util::kPromptYes};
    EXPECT_EQ(printout_.OutputDocument(SectionCode::kSalesInvoice, "2026129/99/2026"),
              trade::OutputOutcome::kClosedWithoutOutput);
    // The count goes on from the first half: 1 earlier offer, 1 new offer and 1 message make 3, so
    // the message is at index 2.
    ASSERT_EQ(prompts_.shown.size(), 3u);
    EXPECT_EQ(prompts_.shown[2].Text, "Nie można odczytać dokumentu do wydruku."_w);
    EXPECT_EQ(viewer_.shown, 0);
}

// The output dialog of the saved document, answered with a save as PDF.
class SaveAsPdfDialog : public OutputDialogRunner {
public:
    explicit SaveAsPdfDialog(fs::path file) : file_(std::move(file)) {}
    // Does what the dialog would do after the user's choice: it fills in the request, has the
    // entry carry it out and reports that it was confirmed. The kind and the result are kept for
    // the test.
    OutputDialogClose Run(OutputEntry& entry, OutputRequest& request) override
    {
        kind = request.Kind;
        request.Action = OutputAction::kSaveToFile;
        // The list of file types has to be in the request along with the index, which selects from
        // it.
        request.FileTypes = BuildSaveFileTypes({});
        request.SaveFile = file_;
        // The second type in the list is PDF: the test gives the name "faktura" and finds
        // "faktura.pdf".
        request.SaveFilterIndex = 2;
        saved = entry.ExecuteOutput(request);
        return OutputDialogClose::kConfirmed;
    }
    std::string kind;
    bool saved = false;

private:
    fs::path file_;
};

TEST_F(PrintoutWindow, ASavedInvoiceGoesThroughTheOutputDialogIntoAPdf)
{
    ORV_REQUIRE_POPPLER();
    auto editor = NewInvoice();
    orv::test::TypeCompany(editor.get(), QString::fromUtf8("Żuraw"));
    TypePosition(*editor, QString::fromUtf8("Stół dębowy"), "2", "1200");
    // The warning about the empty header fields; the offer answered No.
    prompts_.answers = {util::kPromptYes, util::kPromptNo};
    ASSERT_TRUE(editor->Confirm());

    orv::test::TempDir folder("orv-printout-pdf");
    // No extension in the name; it has to come from the chosen file type.
    SaveAsPdfDialog dialog(folder.Path() / "faktura");
    // Declared after the dialog and before the printout, so each object outlives the one that
    // points to it.
    OutputEntry entry({.Prompts = &prompts_});
    entry.SetDialogRunner(&dialog);
    const std::unique_ptr<DocumentPrintout> printout = PrintoutThrough(entry);
    EXPECT_EQ(printout->OutputDocument(SectionCode::kSalesInvoice, "2026121/12/2026"), trade::OutputOutcome::kDone);
    // The kind that reached the dialog: a sales invoice is printed as "faktura".
    EXPECT_EQ(dialog.kind, "faktura");
    EXPECT_TRUE(dialog.saved);
    EXPECT_TRUE(entry.State().OutputExecuted);
    // Reads the text back out of the finished PDF, so the check covers the whole way from the
    // saved document to the file.
    const std::string text = orv::test::PdfText(folder.Path() / "faktura.pdf");
    for (const char* expected : {"Zakłady Meblowe Żuraw S.A.", "Stół dębowy", "1/12/2026"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Today as printed ("dd.mm.yyyy").
std::string TodayText()
{
    // Uses the real clock, not the fixed day of the workspace, because a duplicate is dated by the
    // day it is really printed.
    int year = 0, month = 0, day = 0;
    util::DecodeDate(util::Now(), year, month, day);
    char text[16];
    // Day and month are padded to two digits, as in "05.03.2026". Such a date takes 10 characters
    // and the closing zero, which fits the 16 of text.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

// The output dialog keeps the print XML of the document it was opened for.
class XmlDialog : public OutputDialogRunner {
public:
    // Builds the XML from the entry's source while the dialog is open, since that is the moment at
    // which the dialog's actions would print it. It then answers with Cancel, so nothing is
    // output.
    OutputDialogClose Run(OutputEntry& entry, OutputRequest& request) override
    {
        xml = platform::Win1250ToUtf8(entry.Source()->BuildXml(request.Kind, false));
        return OutputDialogClose::kCancel;
    }
    std::string xml;
};

TEST_F(PrintoutWindow, ADuplicateIsDatedTodayAndTheNextPrintoutHasTheDocumentsOwnDate)
{
    auto editor = NewInvoice();
    orv::test::TypeCompany(editor.get(), QString::fromUtf8("Żuraw"));
    TypePosition(*editor, QString::fromUtf8("Stół dębowy"), "1", "100");
    prompts_.answers = {util::kPromptYes, util::kPromptNo};
    ASSERT_TRUE(editor->Confirm());
    // Kept from the editor, so that the later printouts ask for exactly the document just saved.
    const std::string key = editor->Key();

    // "Duplikat" of the editor: the printout offered and shown.
    const std::string before = TodayText();
    prompts_.answers = {util::kPromptYes};
    editor->PrintDuplicate();
    // The day is read before and after the printout, and either will do, so a run over midnight
    // does not fail.
    const std::string after = TodayText();
    // Only the duplicate was shown: the offer made by Confirm was answered No.
    ASSERT_EQ(viewer_.shown, 1);
    EXPECT_NE(viewer_.html.find("DUPLIKAT"), std::string::npos);
    EXPECT_NE(viewer_.html.find("Data wystawienia duplikatu"), std::string::npos);
    EXPECT_TRUE(viewer_.html.find(before) != std::string::npos || viewer_.html.find(after) != std::string::npos);
    prompts_.answers = {util::kPromptYes};
    // The same document printed the plain way straight after its duplicate, to show that the
    // duplicate's mark does not stick to the printout object.
    EXPECT_EQ(printout_.OutputDocument(SectionCode::kSalesInvoice, key), trade::OutputOutcome::kDone);
    ASSERT_EQ(viewer_.shown, 2);
    EXPECT_EQ(viewer_.html.find("DUPLIKAT"), std::string::npos);

    // Through the output dialog: the XML the dialog's actions print.
    XmlDialog dialog;
    OutputEntry entry({.Prompts = &prompts_});
    entry.SetDialogRunner(&dialog);
    const std::unique_ptr<DocumentPrintout> printout = PrintoutThrough(entry);
    const struct {
        // The order duplicate, plain, duplicate on a single printout object shows the mark being
        // both set and taken back from one call to the next.
        bool duplicate;
        const char* mark;
    } cases[] = {{true, "Duplikat=\"1\""}, {false, "Duplikat=\"0\""}, {true, "Duplikat=\"1\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // Cleared so that a round in which the dialog is never reached cannot pass on the XML of
        // the round before.
        dialog.xml.clear();
        const std::string day = TodayText();
        if (c.duplicate)
            (void)printout->OutputDuplicate(SectionCode::kSalesInvoice, key);
        else
            (void)printout->OutputDocument(SectionCode::kSalesInvoice, key);
        // The outcome of the calls is ignored, because this dialog cancels; what counts is the XML
        // it saw.
        EXPECT_NE(dialog.xml.find(c.mark), std::string::npos) << dialog.xml;
        // A duplicate carries the day of printing, the plain document the fixed day on which the
        // workspace made it, 14 December 2026.
        const std::string issued = c.duplicate ? day : std::string("14.12.2026");
        EXPECT_NE(dialog.xml.find("<DataWystawienia>" + issued + "</DataWystawienia>"), std::string::npos)
            << dialog.xml;
    }
}

}  // namespace
}  // namespace orv::output
