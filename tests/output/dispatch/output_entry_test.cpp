// The output actions of the output entry: saving as HTML, PDF and the print
// XML (with the original/copy variants and the overwrite question),
// printing on the chosen printer, the e-mail handed to xdg-email as an
// argument vector, the upload to an FTP server and the FTP password kept
// only encrypted.

#include "output/dispatch/output_entry.h"

#include "output/print/html_to_pdf.h"
#include "platform/error.h"
#include "platform/print_spool.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/text/secret_text.h"

#include "../app/local_ftp_server.h"
#include "dispatch/output_entry_fixtures.h"
#include "fake_launcher.h"
#include "print/pdf_tools.h"

#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// Joins the GoogleTest fixture with the output entry fixture. GoogleTest builds a new object for
// each test, so the settings, prompts, print jobs and folders of one test do not reach the next.
class OutputActions : public ::testing::Test, public test::OutputEntryFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // started session.
    void SetUp() override { ASSERT_TRUE(session.Started()); }

    // A request to save as the chosen file under the 1-based filter index.
    OutputRequest SaveRequest(const fs::path& file, int filterIndex, SaveFileTypeOptions options = {})
    {
        // The filter index counts positions in the list built from the same options, so its
        // meaning changes with them. Without variants 1 is HTML, 2 is PDF and 3 is the print XML;
        // with variants 2 is the copy alone as HTML and 3 is the original with its copy.
        OutputRequest request;
        request.Kind = "faktura";
        request.Action = OutputAction::kSaveToFile;
        request.KsefOffered = options.KsefOffered;
        request.VariantsOffered = options.VariantsOffered;
        request.FileTypes = BuildSaveFileTypes(options);
        request.SaveFile = file;
        request.SaveFilterIndex = filterIndex;
        return request;
    }
    // Runs the request as the dialog would, with the fixture's printout.
    bool Execute(OutputRequest request)
    {
        // Plays the dialog: OutputDocument calls Run with the request it prepared, Run puts the
        // test's request in its place and carries it out. The value returned by Execute is that of
        // ExecuteOutput, while OutputDocument's own result is checked separately.
        struct Runner : OutputDialogRunner {
            OutputRequest* request;
            bool result = false;
            OutputDialogClose Run(OutputEntry& e, OutputRequest& r) override
            {
                // Replaces the prepared request entirely, attachment lists included, so a test
                // that needs attachments puts them into its own request.
                r = *request;
                result = e.ExecuteOutput(r);
                return OutputDialogClose::kNo;
            }
        } runner;
        runner.request = &request;
        entry.SetDialogRunner(&runner);
        EXPECT_TRUE(entry.OutputDocument(source, "faktura", {}));
        // The runner is a local object and the entry keeps a pointer to it, so the pointer is
        // cleared before the runner goes.
        entry.SetDialogRunner(nullptr);
        return runner.result;
    }
};

TEST_F(OutputActions, SavingWritesHtmlPdfAndThePrintXml)
{
    const fs::path folder = work.Path() / "zapis";
    fs::create_directories(folder);
    // The chosen name has no extension; the selected type adds it, here ".html" and further down
    // ".xml" and ".pdf".
    ASSERT_TRUE(Execute(SaveRequest(folder / "faktura 7", 1)));
    const std::string html = test::ReadFileBytes(folder / "faktura 7.html");
    EXPECT_NE(html.find("Zakłady Meblowe Żuraw S.A."), std::string::npos);
    ASSERT_FALSE(source.renders.empty());
    EXPECT_TRUE(source.renders.back().ToFileOrPreview);

    ASSERT_TRUE(Execute(SaveRequest(folder / "faktura 7", 3)));
    // The printout builds its XML in Windows-1250, while the expected text is UTF-8, so saving has
    // to convert it.
    EXPECT_EQ(test::ReadFileBytes(folder / "faktura 7.xml"),
              "<Dokument><Nabywca><Nazwa>Zakłady Meblowe Żuraw S.A.</Nazwa></Nabywca></Dokument>");

    // Stands after the HTML and XML checks, so those are made before the PDF tools are asked for.
    ORV_REQUIRE_POPPLER();
    ASSERT_TRUE(Execute(SaveRequest(folder / "faktura 7", 2)));
    EXPECT_NE(test::PdfText(folder / "faktura 7.pdf").find("Zakłady Meblowe Żuraw S.A."), std::string::npos);
    // The PDF is made from a rendering for the viewer, and the last recorded render is the one
    // behind this file.
    EXPECT_TRUE(source.renders.back().ForViewer);
}

// The requests use the kind "faktura", the one kind for which the fixed printout reports an
// original/copy mark. The rendered page says which of the two it is, so the contents of the files
// tell them apart.
TEST_F(OutputActions, TheOriginalAndCopyVariantSavesANumberedCopyBeside)
{
    Settings().WriteBool("drukowanie", "origcopy", true);
    const fs::path folder = work.Path();
    // HTML, original and copy: the fourth type with variants.
    ASSERT_TRUE(Execute(SaveRequest(folder / "faktura 1.html", 3, {.VariantsOffered = true})));
    EXPECT_NE(test::ReadFileBytes(folder / "faktura 1.html").find("[Oryginał]"), std::string::npos);
    // The copy takes the chosen name with " [Kopia]" put before the extension.
    EXPECT_NE(test::ReadFileBytes(folder / "faktura 1 [Kopia].html").find("[Kopia]"), std::string::npos);

    // Again over the old original (answered Yes): the copy's name is taken.
    prompts.answers = {util::kPromptYes};
    ASSERT_TRUE(Execute(SaveRequest(folder / "faktura 1.html", 3, {.VariantsOffered = true})));
    // The single answer covers the original, which is replaced. The copy is not asked about: its
    // name is taken, so it gets a number and the earlier copy stays.
    EXPECT_TRUE(fs::exists(folder / "faktura 1 [Kopia] (1).html"));

    // The copy alone goes under the chosen name.
    ASSERT_TRUE(Execute(SaveRequest(folder / "kopia.html", 2, {.VariantsOffered = true})));
    EXPECT_NE(test::ReadFileBytes(folder / "kopia.html").find("[Kopia]"), std::string::npos);
    // Saved without an original, the copy has nothing to be told apart from and keeps the plain
    // name.
    EXPECT_FALSE(fs::exists(folder / "kopia [Kopia].html"));
}

// Goes through the answers to the overwrite question: No leaves the old file, Yes replaces it, and
// Yes in a folder that does not allow deletion ends with a message.
TEST_F(OutputActions, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const fs::path file = work.Path() / "faktura.html";
    std::ofstream(file) << "stara";
    prompts.answers = {util::kPromptNo};
    // A refusal makes ExecuteOutput return false, unlike the failed actions tested further down,
    // which return true once the user has been told.
    EXPECT_FALSE(Execute(SaveRequest(file, 1)));
    EXPECT_EQ(test::ReadFileBytes(file), "stara");
    ASSERT_EQ(prompts.shown.size(), 1u);
    // Prompt texts are in Windows-1250, so they are converted before being compared with a UTF-8
    // literal. The question names the full path.
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text),
              file.string() + " już istnieje.\r\nCzy chcesz go zamienić?");

    prompts.answers = {util::kPromptYes};
    EXPECT_TRUE(Execute(SaveRequest(file, 1)));
    EXPECT_NE(test::ReadFileBytes(file).find("Faktura nr 7/2026"), std::string::npos);

    if (::geteuid() == 0)
        GTEST_SKIP() << "root may delete files in a read-only folder";
    // Deleting a file takes write permission on its folder, not on the file. Without it the
    // removal fails although the user has agreed.
    fs::permissions(work.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    prompts.answers = {util::kPromptYes};
    EXPECT_FALSE(Execute(SaveRequest(file, 1)));
    // Write permission comes back before the next check, so that the folder can be emptied when
    // the test ends.
    fs::permissions(work.Path(), fs::perms::owner_all);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown.back().Text), "Nie można usunąć pliku „faktura.html”.");
}

TEST_F(OutputActions, PrintingGoesToTheChosenPrinterWithTheSetsAskedFor)
{
    entry.SetChosenPrinter("Magazyn");
    EXPECT_EQ(Settings().ReadString("drukowanie", "drukarka", ""), "Magazyn");
    OutputRequest request;
    // A price list has no original/copy mark, so one request gives one print job.
    request.Kind = "cennik";
    request.Copies = 3;
    ASSERT_TRUE(Execute(request));
    ASSERT_EQ(spool.Jobs().size(), 1u);
    EXPECT_EQ(spool.Jobs()[0].Printer, "Magazyn");
    // The three copies are a number within one job, not three jobs.
    EXPECT_EQ(spool.Jobs()[0].Copies, 3);

    // The default printer: the key goes; a printer no longer installed
    // gives way to the default too.
    entry.SetChosenPrinter("");
    EXPECT_FALSE(Settings().KeyExists("drukowanie", "drukarka"));
    // The fixture's printers are "Biuro" and "Magazyn", and its default is the first one. "Stara"
    // is neither, so the job goes to "Biuro".
    entry.SetChosenPrinter("Stara");
    ASSERT_TRUE(Execute(request));
    ASSERT_EQ(spool.Jobs().size(), 2u);
    EXPECT_EQ(spool.Jobs()[1].Printer, "Biuro");
}

// The companion printout of a document (an invoice's reverse-charge page)
// goes where the document went: the same printer and copies, or a file of
// the same type beside the document's file.  A print XML is not repeated,
// and with nothing carried out before (the dialog closed with "Nie") the
// companion goes to the printer.
TEST_F(OutputActions, TheCompanionPrintoutRepeatsTheActionCarriedOut)
{
    // Unlike the runner in Execute, this one keeps the attachment lists that the entry prepared
    // and returns a close result chosen by the case. It carries the request out when the dialog is
    // confirmed, so with kNo nothing has been done that the companion could repeat.
    struct Confirming : OutputDialogRunner {
        OutputRequest request;
        OutputDialogClose close = OutputDialogClose::kConfirmed;
        OutputDialogClose Run(OutputEntry& e, OutputRequest& r) override
        {
            const std::vector<PositionAttachments> lists = r.AttachmentLists;
            r = request;
            r.AttachmentLists = lists;
            if (close == OutputDialogClose::kConfirmed && r.Action != OutputAction::kEmail)
                (void)e.ExecuteOutput(r);
            return close;
        }
    };
    const fs::path folder = work.Path() / "zapis";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        OutputRequest chosen;
        OutputDialogClose close;
        // The companion's print jobs.
        size_t jobs;
        // The folder's sorted contents after both the document and its companion.
        std::vector<std::string> files;
    };
    OutputRequest print;
    print.Kind = "faktura";
    print.Copies = 2;
    const Case cases[] = {
        {"printed", print, OutputDialogClose::kConfirmed, 1, {}},
        {"saved as HTML",
         SaveRequest(folder / "faktura 7", 1),
         OutputDialogClose::kConfirmed,
         0,
         {"faktura 7 Faktura nr 7_2026.html", "faktura 7.html"}},
        {"saved as print XML",
         SaveRequest(folder / "faktura 7", 3),
         OutputDialogClose::kConfirmed,
         0,
         {"faktura 7.xml"}},
        {"closed with Nie", print, OutputDialogClose::kNo, 1, {}},
    };
    entry.SetChosenPrinter("Magazyn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder for each case keeps file names from being numbered and the overwrite
        // question from being asked.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Confirming runner;
        runner.request = c.chosen;
        runner.close = c.close;
        entry.SetDialogRunner(&runner);
        ASSERT_TRUE(entry.OutputDocument(source, "faktura", {}));
        entry.SetDialogRunner(nullptr);
        // Counted after the document's own output, so the difference is the companion's jobs
        // alone.
        const size_t before = spool.Jobs().size();
        // No dialog is shown; RepeatExecuted makes the entry take over what the call before it
        // carried out.
        ASSERT_TRUE(entry.OutputDocument(source, "revvat", {}, {.ShowDialog = false, .RepeatExecuted = true}));
        ASSERT_EQ(spool.Jobs().size() - before, c.jobs);
        for (size_t j = before; j < spool.Jobs().size(); ++j) {
            EXPECT_EQ(spool.Jobs()[j].Printer, "Magazyn");
            // A confirmed document passes on its two copies. After "Nie" there is nothing to
            // repeat and the companion prints once, still on the chosen printer.
            EXPECT_EQ(spool.Jobs()[j].Copies, c.close == OutputDialogClose::kConfirmed ? 2 : 1);
        }
        std::vector<std::string> files;
        for (const fs::directory_entry& file : fs::directory_iterator(folder))
            files.push_back(platform::PathToWin1250(file.path().filename()));
        // The order of a directory listing is unspecified, so the names are sorted. A space sorts
        // before a dot, which puts "faktura 7 Faktura nr 7_2026.html" ahead of "faktura 7.html";
        // the companion's name joins the document's file name and the title, with the slash
        // replaced.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
    }
    ASSERT_FALSE(source.renders.empty());
    EXPECT_EQ(source.renders.back().Kind, "revvat");
}

// A document whose positions do not fit the last page prints page by page
// from its page list (with the split option on and no series printing);
// the ledger month and the fixed-asset register print their books' pages.
TEST_F(OutputActions, LongDocumentsAndTheBooksPrintPageByPage)
{
    // With "kopi" at 0 a page is rendered once. The series test below sets 1 and gets an original
    // and a copy.
    Settings().WriteInteger("drukowanie", "kopi", 0);
    source.pages = {"<Dokument Strona=\"1\"/>", "<Dokument Strona=\"2\"/>"};
    books.ledger = {"<Zeszyt Strona=\"1\"/>", "<Zeszyt Strona=\"2\"/>", "<Zeszyt Strona=\"3\"/>"};
    // Prints one kind with the given number of positions and returns the XML of each render. A
    // render without page XML is noted as "*", which means that the document was rendered whole.
    const auto printed = [this](const char* kind, int positions) {
        source.renders.clear();
        source.positions = positions;
        OutputRequest request;
        request.Kind = kind;
        EXPECT_TRUE(Execute(request));
        std::vector<std::string> xmls;
        for (const PrintoutRender& render : source.renders)
            xmls.push_back(render.SourceXml.empty() ? "*" : render.SourceXml);
        return xmls;
    };
    using Xmls = std::vector<std::string>;
    // The page list is the same in both calls, so the count alone decides: 25 positions are split
    // into the two pages and 24 are not.
    EXPECT_EQ(printed("faktura", 25), source.pages);
    EXPECT_EQ(printed("faktura", 24), Xmls{"*"});
    // A delivery note printed as HTML is never split.
    EXPECT_EQ(printed("dowod", 80), Xmls{"*"});
    // The ledger month takes its pages from the books and needs no positions.
    EXPECT_EQ(printed("zeszyt", 0), books.ledger);

    footer.SetSeriesPrinting(true);
    EXPECT_EQ(printed("faktura", 25), Xmls{"*"});
    // Series printing goes off again before "dzielenie" is tested, so that the missing split can
    // be put down to that setting alone.
    footer.SetSeriesPrinting(false);
    Settings().WriteBool("drukowanie", "dzielenie", false);
    EXPECT_EQ(printed("faktura", 25), Xmls{"*"});
}

// A series of invoices prints every document in turn: the original and
// the copy of each, each job under its own document's title, none split
// into pages while the series prints.
TEST_F(OutputActions, ASeriesPrintsEachDocumentsOriginalAndCopyInTurn)
{
    // Asks for one copy besides the original, which makes two renders for each document.
    Settings().WriteInteger("drukowanie", "kopi", 1);
    source.documents = {"Faktura nr 4/12/2026", "Faktura nr 5/12/2026", "Faktura nr 6/12/2026"};
    // Thirty positions would be split if the invoice were printed alone, so the whole renders
    // below come from the series printing.
    source.positions = 30;
    source.pages = {"<Dokument Strona=\"1\"/>", "<Dokument Strona=\"2\"/>"};
    footer.SetSeriesPrinting(true);
    OutputRequest request;
    request.Kind = "faktura";
    ASSERT_TRUE(Execute(request));
    footer.SetSeriesPrinting(false);

    std::vector<std::string> titles;
    for (const platform::PrintJobRequest& job : spool.Jobs())
        titles.push_back(job.Title);
    // Three documents with two jobs each, grouped by document: the copy follows its original
    // before the next invoice begins.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Faktura nr 4/12/2026", "Faktura nr 4/12/2026", "Faktura nr 5/12/2026",
                                        "Faktura nr 5/12/2026", "Faktura nr 6/12/2026", "Faktura nr 6/12/2026"}));
    std::vector<bool> copies;
    for (const PrintoutRender& render : source.renders) {
        copies.push_back(render.Copy);
        EXPECT_TRUE(render.SourceXml.empty()) << "split into pages";
    }
    // False is the original and true the copy, so the pairs alternate in the order of the jobs.
    EXPECT_EQ(copies, (std::vector<bool>{false, true, false, true, false, true}));
    // The entry leaves the source at its first document.
    EXPECT_EQ(source.selected, 0);
}

// Saved and mailed, a series goes as it prints: every document, each into
// a file of its own beside the chosen one (named after it) and each in a
// message of its own to its own buyer.
TEST_F(OutputActions, ASeriesSavesAndMailsEachDocumentOnItsOwn)
{
    source.documents = {"Faktura nr 4/12/2026", "Faktura nr 5/12/2026", "Faktura nr 6/12/2026"};
    // Writes the HTML bytes under the PDF name, so the title can be looked for in the file without
    // reading a PDF. Returning kAdded reports a footer and so avoids the message about a missing
    // one.
    entry.Services().HtmlToPdf = [](const fs::path& html, const fs::path& pdf, const std::string&, bool) {
        std::ofstream(pdf) << test::ReadFileBytes(html);
        return PdfFooter::kAdded;
    };
    const fs::path folder = work.Path();
    // The cases share one folder and depend on their order: the third meets the files left by the
    // second. A chosen name equal to the first title, with its slashes as spaces, gives the other
    // files their own titles; another name is put before those titles.
    const struct {
        const char* name;
        fs::path chosen;
        int filterIndex;
        std::vector<std::string> files;
    } cases[] = {
        {"under the first one's title as PDF",
         folder / "Faktura nr 4 12 2026",
         2,
         {"Faktura nr 4 12 2026.pdf", "Faktura nr 5 12 2026.pdf", "Faktura nr 6 12 2026.pdf"}},
        {"under a name of the user's as HTML",
         folder / "grudzień",
         1,
         {"grudzień.html", "grudzień Faktura nr 5 12 2026.html", "grudzień Faktura nr 6 12 2026.html"}},
        {"again, beside the files of before",
         folder / "grudzień.html",
         1,
         {"grudzień.html", "grudzień Faktura nr 5 12 2026 (1).html", "grudzień Faktura nr 6 12 2026 (1).html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed by the third case, where the chosen file exists and is replaced. The files of the
        // other documents are not replaced but get " (1)".
        prompts.answers = {util::kPromptYes};
        ASSERT_TRUE(Execute(SaveRequest(c.chosen, c.filterIndex)));
        for (size_t i = 0; i < c.files.size(); ++i) {
            const fs::path file = folder / c.files[i];
            ASSERT_TRUE(fs::exists(file)) << file;
            // Looks for the heading of the document at the same index, so files with swapped
            // contents would be noticed.
            EXPECT_NE(test::ReadFileBytes(file).find("<h1>" + source.documents[i] + "</h1>"), std::string::npos)
                << file;
        }
        EXPECT_EQ(source.selected, 0);
    }

    std::vector<platform::TMailDraft> mails;
    entry.Services().ComposeMail = [&mails](const platform::TMailDraft& draft) {
        mails.push_back(draft);
        return true;
    };
    // The second document has no recipient. Its message is still written, with an empty address
    // list, and the addresses of its neighbours do not slip into it.
    source.recipients = {PrintoutSource::MailRecipient{.Address = "wzorzec@firma.pl", .Name = "Wzorzec"}, std::nullopt,
                         PrintoutSource::MailRecipient{.Address = "gamma@trans.pl", .Name = "Gamma"}};
    OutputRequest request;
    request.Kind = "faktura";
    request.Action = OutputAction::kEmail;
    ASSERT_TRUE(Execute(request));
    ASSERT_EQ(mails.size(), 3u);
    const std::vector<std::vector<std::string>> to = {{"wzorzec@firma.pl"}, {}, {"gamma@trans.pl"}};
    for (size_t i = 0; i < mails.size(); ++i) {
        SCOPED_TRACE(source.documents[i]);
        EXPECT_EQ(mails[i].subject, source.documents[i]);
        EXPECT_EQ(mails[i].to, to[i]);
        ASSERT_EQ(mails[i].attachments.size(), 1u);
        EXPECT_NE(test::ReadFileBytes(mails[i].attachments[0]).find("<h1>" + source.documents[i] + "</h1>"),
                  std::string::npos);
    }
    EXPECT_EQ(source.selected, 0);

    // A mail client that does not start is told once, not for each.
    entry.Services().ComposeMail = [](const platform::TMailDraft&) { return false; };
    prompts.shown.clear();
    // The action counts as carried out although no message could be started, so Execute returns
    // true and the single prompt reports the failure.
    ASSERT_TRUE(Execute(request));
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(OutputActions, WithoutAPrinterTheUserIsToldToInstallOne)
{
    // Records the program that would be opened, so the test can compare the call at the end.
    orv::test::FakeLauncher launcher;
    // The fixture's callbacks read this list when they are called, so clearing it works although
    // the entry has already been built.
    printers.clear();
    OutputRequest request;
    request.Kind = "faktura";
    // Returns true with nothing printed, because the user has been told and the dialog may close.
    ASSERT_TRUE(Execute(request));
    EXPECT_TRUE(spool.Jobs().empty());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text), "Aby można było drukować, należy zainstalować drukarkę.");
    // After the message the printer settings open.
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], std::vector<std::string>{"system-config-printer"});
}

// A print spool that refuses every job without a word.
class RefusingSpool : public platform::TPrintSpool {
public:
    // A default result counts as a refused job and brings no reason, so the entry has to supply
    // its own sentence about the printer.
    platform::PrintJobResult Submit(const platform::PrintJobRequest&) override { return {}; }
};

// Lets saving and printing fail in different ways and expects one warning each time. The request
// still returns true, so the dialog closes after the message.
TEST_F(OutputActions, AFailedActionTellsTheUserWhatFailed)
{
    std::ofstream(work.Path() / "plik") << "x";
    fs::create_directories(work.Path() / "tylko do odczytu");
    fs::permissions(work.Path() / "tylko do odczytu", fs::perms::owner_read | fs::perms::owner_exec);
    // The common beginning of the messages about saving. The rest depends on the path, so the
    // comparison below covers this beginning alone.
    const std::string unsaved = "Zapis do pliku „faktura.pdf” nie powiódł się.\r\nNie można zapisać pliku ";
    struct Case {
        std::string name;
        fs::path pdf;  // saved as PDF there; empty: printed
        std::string message;
    };
    std::vector<Case> cases = {
        {"a folder that is not there", work.Path() / "brak" / "faktura.pdf", unsaved},
        {"a file in place of the folder", work.Path() / "plik" / "faktura.pdf", unsaved},
        {"a printer that refuses the job", {}, "Drukowanie nie powiodło się.\r\nDrukarka nie przyjęła wydruku."},
    };
    // Root writes into a read-only folder all the same.
    if (::geteuid() != 0)
        cases.push_back({"a read-only folder", work.Path() / "tylko do odczytu" / "faktura.pdf", unsaved});
    RefusingSpool refusing;
    // Replaces the fixture's recording spool, so the printing case is refused while the PDF cases
    // fail before a printer matters.
    entry.Services().Spool = &refusing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        OutputRequest request = SaveRequest(c.pdf, 2);
        // An empty path marks the printing case, which turns the prepared save request into a
        // print request.
        if (c.pdf.empty())
            request.Action = OutputAction::kPrint;
        // Told, and the dialog closes.
        EXPECT_TRUE(Execute(request));
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].Kind, util::PromptKind::kWarning);
        // Searching backwards from position 0 can match at the start alone, so this tests that the
        // message begins with the expected text.
        EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text).rfind(c.message, 0), 0u)
            << platform::Win1250ToUtf8(prompts.shown[0].Text);
        if (!c.pdf.empty()) {
            // A failed save leaves no file under the chosen name, not even a partial one.
            EXPECT_FALSE(fs::exists(c.pdf));
        }
    }
    // Without prompts to tell it, the failure goes to the caller.
    entry.Services().Prompts = nullptr;
    // The same folder that gave a warning above now gives an exception, so a failure is not lost
    // when there is nobody to show it to.
    EXPECT_THROW((void)Execute(SaveRequest(cases[0].pdf, 2)), Error);
}

// The document matters more than its footer: when the footer cannot be added, the PDF goes out as
// it is and a message says what is missing. Saving and mailing are both tried, as their messages
// differ.
TEST_F(OutputActions, APdfQpdfCannotReadGoesOutWithoutItsFooterAndTheUserIsTold)
{
    // Begins like a PDF but has no objects behind the header, so it cannot be opened for the
    // footer.
    const std::string broken = "%PDF-1.4\nuszkodzony\n";
    // Replaces the making of the PDF but still calls the real SavePdfWithFooter, so its handling
    // of unreadable input is what gets tested.
    entry.Services().HtmlToPdf = [&broken](const fs::path&, const fs::path& pdf, const std::string& subject,
                                           bool portrait) {
        return SavePdfWithFooter(broken, pdf, HtmlFileSetup(subject, portrait));
    };
    ASSERT_TRUE(Execute(SaveRequest(work.Path() / "faktura.pdf", 2)));
    // Byte for byte the input, so nothing was added or lost on the way.
    EXPECT_EQ(test::ReadFileBytes(work.Path() / "faktura.pdf"), broken);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text),
              "Nie można dodać stopki z numerami stron do pliku „faktura.pdf”.\r\nPlik zapisano bez stopki.");

    std::vector<platform::TMailDraft> mails;
    entry.Services().ComposeMail = [&mails](const platform::TMailDraft& draft) {
        mails.push_back(draft);
        return true;
    };
    OutputRequest request;
    request.Kind = "faktura";
    request.Action = OutputAction::kEmail;
    request.AsPdf = true;
    ASSERT_TRUE(Execute(request));
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(mails[0].attachments[0]), broken);
    ASSERT_EQ(prompts.shown.size(), 2u);
    // The mailed PDF is a temporary file, so this message speaks of the document and not of a file
    // name.
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[1].Text),
              "Nie można dodać stopki z numerami stron do dokumentu PDF.\r\n"
              "Dokument dołączono do wiadomości bez stopki.");
}

// xdg-email replaced by a script that writes its arguments, one a line.
class RecordingMailClient {
public:
    RecordingMailClient()
    {
        // The script lies in its own folder under the name the application starts, so a search
        // through PATH finds it.
        const fs::path script = bin_.Path() / "xdg-email";
        // The arguments go to a ".tmp" file that is then renamed, so the log appears under its
        // final name complete. That is why waiting for its existence is enough in Arguments.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Log().string()
                              << ".tmp\"\nmv \"" << Log().string() << ".tmp\" \"" << Log().string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The script's folder comes first so that it wins over an installed xdg-email. The old
        // PATH stays behind it because the script itself needs mv.
        env_.Set("PATH", bin_.Path().string() + ":" + (path ? path : "/usr/bin:/bin"));
    }
    fs::path Log() const { return bin_.Path() / "args"; }
    std::vector<std::string> Arguments() const
    {
        // The mail client runs as a separate process and may finish after Execute has returned, so
        // this waits up to 20 seconds for the log.
        EXPECT_TRUE(QTest::qWaitFor([this] { return fs::exists(Log()); }, 20000));
        std::vector<std::string> lines;
        // One line is one argument, so the count holds as long as no argument contains a line
        // break.
        std::ifstream in(Log());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    test::TempDir bin_{"orv-mail-bin"};
    test::EnvGuard env_;
};

TEST_F(OutputActions, AnEmailHandsTheDocumentAndChosenAttachmentsToTheMailClient)
{
    RecordingMailClient client;
    const fs::path drawing = work.Path() / "rysunek.pdf";
    std::ofstream(drawing) << "PDF";
    // A file in the templates folder that goes with the message when attachments are asked for.
    // The next test has the same file and does not ask, so it is left out there.
    std::ofstream(templates.Path() / "logo") << "LOGO";
    source.recipient = PrintoutSource::MailRecipient{.Address = "biuro@zuraw.pl", .Name = "Żuraw"_w};
    OutputRequest request;
    request.Kind = "faktura";
    request.Action = OutputAction::kEmail;
    request.WithAttachments = true;
    // Both entries point to the same drawing, but the second is not selected. One attachment is
    // expected from the two.
    request.AttachmentLists = {{"Stół"_w, {{"rysunek", drawing, true}, {"zdjęcie"_w, drawing, false}}}};
    ASSERT_TRUE(Execute(request));
    const std::vector<std::string> args = client.Arguments();
    // Ten arguments: "--utf8", "--subject" and its text, three pairs of "--attach" and a path, and
    // the address.
    ASSERT_EQ(args.size(), 10u) << ::testing::PrintToString(args);
    EXPECT_EQ(args[0], "--utf8");
    EXPECT_EQ(args[1], "--subject");
    EXPECT_EQ(args[2], "Faktura nr 7/2026");
    EXPECT_EQ(args[3], "--attach");
    // The title "Faktura nr 7/2026" names the file, with a space for the slash that a file name
    // cannot hold.
    EXPECT_EQ(fs::path(args[4]).filename(), "Faktura nr 7 2026.html");
    EXPECT_NE(test::ReadFileBytes(args[4]).find("Zakłady Meblowe Żuraw S.A."), std::string::npos);
    // The drawing goes under a numbered name that keeps its extension, while the file from the
    // templates folder is passed by its own path.
    EXPECT_EQ(fs::path(args[6]).filename(), "Załącznik 1.pdf");
    EXPECT_EQ(test::ReadFileBytes(args[6]), "PDF");
    EXPECT_EQ(fs::path(args[8]), templates.Path() / "logo");
    // The address alone is handed over; the recipient's name does not appear among the arguments.
    EXPECT_EQ(args[9], "biuro@zuraw.pl");
}

TEST_F(OutputActions, AnEmailWithoutAttachmentsOrRecipientCarriesTheDocumentAlone)
{
    RecordingMailClient client;
    std::ofstream(templates.Path() / "logo") << "LOGO";
    OutputRequest request;
    request.Kind = "faktura";
    request.Action = OutputAction::kEmail;
    ASSERT_TRUE(Execute(request));
    const std::vector<std::string> args = client.Arguments();
    // Five arguments: "--utf8", "--subject" and its text, then one "--attach" and its path.
    // Without a recipient no address follows.
    ASSERT_EQ(args.size(), 5u) << ::testing::PrintToString(args);
    EXPECT_EQ(args[3], "--attach");
    EXPECT_EQ(fs::path(args[4]).extension(), ".html");
    // The printout's temporary files lie in a folder of the user alone.
    const fs::path folder = entry.TempFolder();
    EXPECT_EQ(args[4].rfind(folder.string() + "/", 0), 0u) << args[4];
    // The mask leaves the permission bits of owner, group and others, so the comparison shows that
    // group and others have none.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The offer depends on three things together: the "zalacz" setting, a section that is a document,
// and at least one file among the positions. The cases take these away one at a time.
TEST_F(OutputActions, SendingWithAttachmentsIsOfferedForADocumentWhosePositionsHaveOne)
{
    const fs::path drawing = work.Path() / "rysunek.pdf";
    const std::vector<PositionAttachments> oneFile = {{"Krzesło"_w, {}}, {"Stół"_w, {{"rysunek", drawing, true}}}};
    const std::vector<PositionAttachments> noFile = {{"Krzesło"_w, {}}, {"Stół"_w, {}}};
    struct Case {
        const char* What;
        const char* Zalacz;  // "towary"/"zalacz"; null: not set
        model::SectionCode Section;
        const std::vector<PositionAttachments>* Source;
        bool Offered;
        // Two lists mean that the source was asked, one list for each position, even if no
        // position has a file. Zero means that the setting or the section settled it without the
        // lists.
        std::size_t ListsTaken;
    };
    const std::vector<Case> cases = {
        {"an invoice with a file", "1", model::SectionCode::kSalesInvoice, &oneFile, true, 2},
        {"an advance invoice with a file", "1", model::SectionCode::kAdvanceInvoice, &oneFile, true, 2},
        {"positions without a file", "1", model::SectionCode::kSalesInvoice, &noFile, false, 2},
        {"goods attachments off", "0", model::SectionCode::kSalesInvoice, &oneFile, false, 0},
        {"goods attachments never switched on", nullptr, model::SectionCode::kSalesInvoice, &oneFile, false, 0},
        {"not a document", "1", model::SectionCode::kGoods, &oneFile, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one settings file, so a null value removes the key that an earlier case
        // wrote.
        if (c.Zalacz)
            Settings().WriteString("towary", "zalacz", c.Zalacz);
        else
            Settings().DeleteKey("towary", "zalacz");
        source.section = c.Section;
        source.attachments = *c.Source;
        struct Runner : OutputDialogRunner {
            bool offered = false;
            std::vector<PositionAttachments> lists;
            OutputDialogClose Run(OutputEntry& e, OutputRequest& r) override
            {
                // The menu and the lists are read while the dialog runs, since that is when they
                // are offered to the user.
                offered = e.Menu().WithAttachments;
                lists = r.AttachmentLists;
                // Cancelling makes OutputDocument return false, as expected below, and nothing is
                // rendered for these cases.
                return OutputDialogClose::kCancel;
            }
        } runner;
        entry.SetDialogRunner(&runner);
        EXPECT_FALSE(entry.OutputDocument(source, "faktura", {}));
        entry.SetDialogRunner(nullptr);
        EXPECT_EQ(runner.offered, c.Offered);
        EXPECT_EQ(runner.lists.size(), c.ListsTaken);
    }
}

TEST_F(OutputActions, TheFtpPasswordIsKeptEncryptedInAFileOfTheUserAlone)
{
    const std::string password = "Tajne-hasło-FTP-42"_w;
    passwords.SaveFtpPassword(util::SecretText(password));
    EXPECT_EQ(passwords.LoadFtpPassword().Reveal(), password);
    ASSERT_TRUE(fs::exists(Secrets().File()));
    // Read and write for the owner and nothing for group or others.
    EXPECT_EQ(fs::status(Secrets().File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Nowhere in the user's folders, the settings or the temporary files in clear.
    for (const fs::path& root : {Secrets().Folder(), session.Get().Folders().Base, work.Path()}) {
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            if (!file.is_regular_file())
                continue;
            const std::string bytes = test::ReadFileBytes(file.path());
            EXPECT_EQ(bytes.find(password), std::string::npos) << file.path();
            // The password has a letter outside ASCII, so its bytes differ between Windows-1250
            // and UTF-8. Looking for one form alone would miss a file that holds the other.
            EXPECT_EQ(bytes.find(platform::Win1250ToUtf8(password)), std::string::npos) << file.path();
        }
    }
    // A new password replaces the old one; the empty one removes it.
    passwords.SaveFtpPassword(util::SecretText("drugie"));
    EXPECT_EQ(passwords.LoadFtpPassword().Reveal(), "drugie");
    passwords.SaveFtpPassword(util::SecretText());
    // Saving an empty password leaves nothing to load, so the old one does not come back.
    EXPECT_TRUE(passwords.LoadFtpPassword().Empty());
}

// Sends to a real FTP server on the local machine. The request carries no upload values, so
// server, user, folder and file name come from the "ftp" settings and the password from its own
// store.
TEST_F(OutputActions, TheUploadSendsThePrintoutToTheStoredServer)
{
    if (!test::HaveFtpServer())
        GTEST_SKIP() << "pyftpdlib is missing (tools/setup.sh installs python3-pyftpdlib)";
    test::TempDir root{"orv-ftp-root"};
    // The folder named by "katalog" is made before the upload, under the server's root.
    fs::create_directories(root.Path() / "www");
    test::LocalFtpServer server(root.Path());
    // The port is checked before it goes into the server setting, as an address with port 0 could
    // not be reached.
    ASSERT_NE(server.Port(), 0);
    Settings().WriteString("ftp", "serwer", "127.0.0.1:" + std::to_string(server.Port()));
    Settings().WriteString("ftp", "uzytkownik", "jan");
    Settings().WriteString("ftp", "katalog", "www");
    Settings().WriteString("ftp", "plik", "cennik.html");
    passwords.SaveFtpPassword(util::SecretText(" tajne hasło "_w));
    OutputRequest request;
    request.Kind = "cennik";
    request.Action = OutputAction::kWebServer;
    ASSERT_TRUE(Execute(request));
    const fs::path uploaded = root.Path() / "www" / "cennik.html";
    // Execute returns while the transfer may still be running, so the test waits up to 30 seconds
    // for the first bytes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(uploaded) && fs::file_size(uploaded) > 0; }, 30000))
        << ::testing::PrintToString(prompts.shown.size());
    // A file with some bytes may still be incomplete. The closing tag is the last thing in the
    // page, so the contents are checked after it has arrived.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return test::ReadFileBytes(uploaded).find("</html>") != std::string::npos; }, 10000));
    EXPECT_NE(test::ReadFileBytes(uploaded).find("Zakłady Meblowe Żuraw S.A."), std::string::npos);
}

TEST_F(OutputActions, WithoutNetworkTheUploadIsAbandonedWhenTheUserSaysSo)
{
    std::vector<app::FtpSendJob> started;
    // Reports no network throughout the test, so the user's answer alone makes the difference
    // between the two attempts.
    entry.Services().NetworkAvailable = [] { return false; };
    // Keeps the job instead of sending it, so the server named below is not contacted.
    entry.Services().StartUpload = [&started](app::FtpSendJob job) { started.push_back(std::move(job)); };
    OutputRequest request;
    request.Kind = "cennik";
    request.Action = OutputAction::kWebServer;
    // These values come with the request, so the "ftp" settings do not have to be filled as in the
    // test above.
    request.Ftp = FtpUploadValues{.Server = "ftp.example.pl",
                                  .User = "jan",
                                  .Password = util::SecretText("x"),
                                  .Folder = "/",
                                  .FileName = "index.html"};
    prompts.answers = {util::kPromptNo};
    ASSERT_TRUE(Execute(request));
    EXPECT_TRUE(started.empty());
    // The first prompt is the question answered with No, the second the advice to connect and try
    // again. Execute returns true all the same.
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[1].Text), "Połącz się i spróbuj ponownie.");

    prompts.answers = {util::kPromptYes};
    ASSERT_TRUE(Execute(request));
    // With Yes the same request is handed over although the network is still reported as missing.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Server.Host, "ftp.example.pl");
    EXPECT_EQ(started[0].RemoteFileName, "index.html");
}

}  // namespace
}  // namespace orv::output

namespace orv::output {
namespace {

// The address items follow the document kind and the counterparty; an
// address printout made from the dialog gives the dialog back its own
// printout.
class OutputAddressItems : public ::testing::Test, public orv::test::OutputEntryFixture {
protected:
    void SetUp() override { ASSERT_TRUE(session.Started()); }
};

// Prints an address from inside the open dialog, so one OutputDocument runs within another.
// Afterwards the outer call must find its own source, title and menu again, or the dialog would go
// on with the address.
TEST_F(OutputAddressItems, OfferedForDocumentsWithACounterpartyAndTheOuterPrintoutStays)
{
    std::string counterparty = "Żuraw"_w;
    std::vector<std::string> printed;
    // Reads the variable by reference, so each case below changes the counterparty without setting
    // the callback again.
    entry.Services().AddressCompany = [&counterparty] { return counterparty; };
    entry.Services().CopyAddress = [](const std::string&) {};
    struct Case {
        const char* What;
        model::SectionCode Section;
        const char* Kind;
        std::string Counterparty;
        bool Offered;
    };
    const std::vector<Case> cases = {
        {"a sales invoice", model::SectionCode::kSalesInvoice, "faktura", "Żuraw"_w, true},
        {"an order", model::SectionCode::kOrder, "zamowienie", "Żuraw"_w, true},
        {"a receipt (section 2)", model::SectionCode::kReceipt, "paragon", "Żuraw"_w, false},
        {"no counterparty", model::SectionCode::kSalesInvoice, "faktura", "", false},
        {"goods", model::SectionCode::kGoods, "cennik", "Żuraw"_w, false},
    };
    // A second source with its own section, so that a mix-up with the invoice would show in Source
    // or in the menu.
    orv::test::FixedPrintout address;
    address.folder = work.Path();
    address.section = model::SectionCode::kCompanies;
    // Calls the same entry again while its outer output is still running; no dialog is shown, so
    // the runner is not entered twice.
    entry.Services().PrintAddress = [&](const std::string& company) {
        printed.push_back(company);
        (void)entry.OutputDocument(address, "adres", "Adres", {.ShowDialog = false});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        counterparty = c.Counterparty;
        source.section = c.Section;
        struct Runner : OutputDialogRunner {
            bool offered = false;
            bool addressPrinted = false;
            PrintoutSource* after = nullptr;
            std::string titleAfter;
            OutputDialogClose Run(OutputEntry& e, OutputRequest&) override
            {
                offered = e.Menu().Address;
                if (offered) {
                    e.Services().PrintAddress(e.Services().AddressCompany());
                    addressPrinted = true;
                }
                // Read after the nested printout has returned, which is when the outer state has
                // to be back in place.
                after = e.Source();
                titleAfter = e.State().PrintoutTitle;
                // The menu is still the outer printout's.
                offered = offered && e.Menu().Address;
                return OutputDialogClose::kCancel;
            }
        } runner;
        entry.SetDialogRunner(&runner);
        EXPECT_FALSE(entry.OutputDocument(source, c.Kind, "Faktura 7"));
        entry.SetDialogRunner(nullptr);
        EXPECT_EQ(runner.offered, c.Offered);
        EXPECT_EQ(runner.after, &source);
        EXPECT_EQ(runner.titleAfter, "Faktura 7");
    }
    // Two of the five cases offer the item, so the address is printed twice, with the name exactly
    // as the callback gave it.
    EXPECT_EQ(printed, (std::vector<std::string>{"Żuraw"_w, "Żuraw"_w}));
    ASSERT_FALSE(address.renders.empty());
    // Once the outermost output has ended, the entry no longer points to a source, so it does not
    // keep one that may be gone.
    EXPECT_EQ(entry.Source(), nullptr);
}

}  // namespace
}  // namespace orv::output

namespace orv::output {
namespace {

// The fiscal printer of the receipts, recording what it printed.
class RecordingFiscal : public FiscalReceiptOutput {
public:
    bool PrinterSetUp() const override { return setUp; }
    // Keeps the document number, which shows both that a receipt was printed and which one.
    void PrintReceipt(const DocumentPrintData& document) override { printed.push_back(document.Number); }
    bool setUp = true;
    std::vector<std::string> printed;
};

// What the print action does with "drukowanie"/"tekstowo" and a fiscal
// printer: the text form goes raw Copies times, a kind without one and a
// receipt without a fiscal printer go to the sheet's printout, a receipt
// with one goes to the fiscal printer alone.
TEST_F(OutputActions, TextAndFiscalPrintersTakeWhatIsTheirs)
{
    RecordingFiscal fiscal;
    entry.Services().Fiscal = &fiscal;
    DocumentPrintData receipt;
    receipt.Number = "12/2026";
    source.document = &receipt;
    // A hexadecimal escape takes as many hex digits as follow. G and H are not hex digits, so
    // "\x1B" ends where intended; a letter from A to F in their place would be read as part of the
    // number.
    source.text = "\x1BGFAKTURA\x1BH";
    // Prints one kind and returns the formats of the jobs it added. An empty result means that
    // nothing reached the spool.
    const auto print = [this](const char* kind, int copies) {
        OutputRequest request;
        request.Kind = kind;
        request.Copies = copies;
        const size_t before = spool.Jobs().size();
        EXPECT_TRUE(Execute(request));
        std::vector<platform::PrintJobFormat> formats;
        for (size_t i = before; i < spool.Jobs().size(); ++i)
            formats.push_back(spool.Jobs()[i].Format);
        return formats;
    };
    using platform::PrintJobFormat;
    using Formats = std::vector<PrintJobFormat>;

    // "tekstowo" off: the sheet prints, the original and its copy.
    EXPECT_EQ(print("faktura", 2), (Formats{PrintJobFormat::kPdf, PrintJobFormat::kPdf}));
    store::Write(Settings(), store::PrintSettings::kTextPrinting, true);
    // Two copies of the text form are two raw jobs, not one job with a count of two.
    EXPECT_EQ(print("faktura", 2), (Formats{PrintJobFormat::kRaw, PrintJobFormat::kRaw}));
    // Raw jobs carry a fixed title and not the title of the document.
    EXPECT_EQ(spool.Jobs().back().Title, "Orvanta");
    // No text form of the kind: the sheet prints.
    source.text.reset();
    // Text printing is still on, but the source has no text to give, so the sheet is printed
    // instead.
    EXPECT_EQ(print("cennik", 1), Formats{PrintJobFormat::kPdf});
    EXPECT_TRUE(fiscal.printed.empty());

    // A receipt goes to the fiscal printer alone while one is installed.
    EXPECT_TRUE(print("paragon", 1).empty());
    // The receipt reached the fiscal printer once and added no job to the spool, so it is not
    // printed twice.
    EXPECT_EQ(fiscal.printed, std::vector<std::string>{"12/2026"});
    fiscal.setUp = false;
    // Without a fiscal printer the receipt takes the same way as other documents and prints as a
    // sheet.
    EXPECT_EQ(print("paragon", 1), Formats{PrintJobFormat::kPdf});
    EXPECT_EQ(fiscal.printed.size(), 1u);
    EXPECT_TRUE(prompts.shown.empty());

    // A text template that cannot be read: the user is told, nothing prints.
    source.textFailure = "Nie można odczytać szablonu wydruku tekstowego „faktura.ovt”."_w;
    // An unreadable template is not treated like a missing text form: the sheet does not print in
    // its place, and the message gives the reason.
    EXPECT_TRUE(print("faktura", 1).empty());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text),
              "Drukowanie nie powiodło się.\r\nNie można odczytać szablonu wydruku tekstowego „faktura.ovt”.");
}

}  // namespace
}  // namespace orv::output
