/*
 * Drives the template editor window and its helpers over temporary folders and checks the
 * resulting files, editor text, prompts and previews byte for byte. The fixture hands the editor a
 * services structure whose callbacks write to the fixture's own vectors, so a test acts on widgets
 * and then reads those records and the disk. The form reaches the sheet list and the prompts
 * through pointers to the fixture, which must outlive it. Files and the text printing switch are
 * set up before the form is made, whereas the clock and the Shift state may change while it is
 * open. Free functions for code pages, searching, file exchange and languages are tested without
 * the form.
 */
#include "output/sheets/ui/template_editor.h"

#include "../common/recording_prompts.h"
#include "../common/test_env.h"
#include "app/kinds/kind_maps.h"
#include "output/sheets/print_sheets.h"
#include "output/sheets/ui/template_edits.h"
#include "output/sheets/ui/template_files.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_printer_template.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;
using output::ui::TEdytorForm;
using output::ui::TemplateEditorServices;

namespace {

// Binary mode keeps "\r\n" as two bytes, and truncation lets a test replace a longer file with a
// shorter text. The stream closes on return, so the bytes are on disk before the editor reads
// them.
void WriteBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted before tests
    // compare them with a literal list. In that order "utils (1).xsl" comes before "utils.xsl",
    // because a space sorts before a dot.
    std::sort(names.begin(), names.end());
    return names;
}

// A templates folder with the invoice's sheet and text template, a sample
// folder and a desktop; an editor made over them records what it prints,
// renders and opens.
class TemplateEditorWindow : public ::testing::Test {
protected:
    TemplateEditorWindow()
    {
        // The path members are already set here, because member initialisers run before the
        // constructor body.
        for (const fs::path& folder : {templates, samples, desktop})
            fs::create_directories(folder);
        WriteBytes(templates / "faktura.xsl", "<xsl:stylesheet/>\n");
        // The widths in this text are traced by the preview tests: 12 for the number, 3 for the
        // ordinal and 30 for the goods. The whole is 67 bytes long, which the failed save test
        // relies on to stay under its limit of 100.
        WriteBytes(templates / "faktura.ovt",
                   "Faktura nr <nr d=12/>\r\n<pozycja><lp d=3/> <towar d=30/>\r\n</pozycja>");
        (void)sheets.FindOrAdd("faktura", {.Create = true});
    }

    // Builds the services afresh on each call, so a test can alter one callback before it makes
    // its own form, as the restore test does.
    TemplateEditorServices Services()
    {
        TemplateEditorServices services;
        services.Prompts = &prompts;
        services.TemplatesFolder = templates;
        services.SampleXmlFolder = samples;
        services.Sheets = &sheets;
        services.Kinds = &kinds;
        // The value is taken at this moment, so a test that wants text printing off must clear the
        // member before it calls Open. The clock and Shift callbacks below instead read their
        // members each time they are called.
        services.TextPrinting = textPrinting;
        services.TextTemplateName = [](std::string_view kind) { return std::string(kind) + ".ovt"; };
        services.TextFooter = "</sdraft><17cpi><sub>Orvanta</sub></17cpi><w/>";
        services.PrintRawText = [this](const std::string& codes) { printed.push_back(codes); };
        // Stands in for the real renderer. It reads the sheet and the shared sheet beside it
        // during the call, because the editor deletes its temporary copy afterwards and a test
        // could no longer look at it.
        services.RenderSheet = [this](std::string_view kind, const fs::path& sheet, const fs::path& xml) {
            std::string utils;
            // The shared sheet is optional; without it the recorded text stays empty.
            if (fs::exists(sheet.parent_path() / "utils.xsl"))
                utils = test::ReadFileBytes(sheet.parent_path() / "utils.xsl");
            rendered.push_back({std::string(kind), sheet, xml, test::ReadFileBytes(sheet), utils});
            // The result goes beside the templates folder and not into it, so listings of that
            // folder show just what the editor itself left there.
            const fs::path html = dir.Path() / "podglad.html";
            WriteBytes(html, "<html/>");
            return html;
        };
        services.OpenPreview = [this](const fs::path& html) { opened.push_back(html); };
        services.Desktop = desktop;
        services.Now = [this] { return now; };
        services.ShiftHeld = [this] { return shift; };
        return services;
    }

    std::unique_ptr<TEdytorForm> Open() { return std::make_unique<TEdytorForm>(Services()); }
    // The editor with the invoice's text template chosen.
    std::unique_ptr<TEdytorForm> OpenText()
    {
        // Row 0 is the text template only while text printing is on and its file exists, so tests
        // that use this helper must leave both in place.
        auto form = Open();
        // A non-fatal check is needed here, since the fatal ASSERT macros work only in functions
        // that return void.
        EXPECT_TRUE(form->ChooseTemplate(0));
        return form;
    }

    // Finds the row by kind because the tests do not fix where kinds other than the invoice stand
    // in the list. The result is -1 when the kind is not listed.
    static int KindRowOf(const TEdytorForm& form, std::string_view kind)
    {
        const auto& rows = form.KindRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Kind == kind)
                return static_cast<int>(i);
        }
        return -1;
    }

    static QStringList Templates(const TEdytorForm& form)
    {
        QStringList names;
        // The widget is found by its object name, so renaming it in the form breaks this lookup at
        // run time and not at compile time. The same holds for the other findChild calls.
        const auto* list = form.findChild<QListWidget*>("lbTemplates");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    // One call of the render callback, with the texts of the files as they were during that call.
    struct Render {
        std::string Kind;
        fs::path Sheet;
        fs::path Xml;
        std::string SheetText;
        std::string UtilsText;
    };

    // Must stay ahead of the three paths below: members are initialised in the order of
    // declaration, and each path is built from this folder.
    test::TempDir dir{"orv-szablony"};
    fs::path templates = dir.Path() / "szablony";
    fs::path samples = dir.Path() / "testxml";
    fs::path desktop = dir.Path() / "Pulpit";
    test::RecordingPrompts prompts;
    output::TArkuszeDokLista sheets;
    app::KindContext kinds;
    bool textPrinting = true;
    std::vector<std::string> printed;
    std::vector<Render> rendered;
    std::vector<fs::path> opened;
    // A fixed clock makes preview file names predictable: this moment gives "2026-12-17_10-20-30".
    QDateTime now{QDate(2026, 12, 17), QTime(10, 20, 30)};
    bool shift = false;
};

TEST(TemplateCodePage, EveryPolishLetterTypedIsStoredAsItsCodePage852Byte)
{
    // The literal holds Windows-1250 bytes, one for each letter, so the table converter can give
    // the expected bytes independently of the functions under test.
    const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_w;
    util::TKonwerter converter;
    const std::string expected = converter.ConvertTables(letters, util::TKody::kWin, util::TKody::kLat);
    const QString typed = QString::fromUtf8(platform::Win1250ToUtf8(letters).c_str());
    EXPECT_EQ(output::ui::TextToCp852(typed), expected);
    // Text already passed through TypedAsCp852 must give the same bytes as the raw typed text, so
    // both routes into the editor store alike.
    EXPECT_EQ(output::ui::TextToCp852(output::ui::TypedAsCp852(typed)), expected);
    EXPECT_EQ(static_cast<unsigned char>(output::ui::TextToCp852(QStringLiteral("ł"))[0]), 0x88);
}

TEST(TemplateCodePage, EveryByteButCarriageReturnComesBackAsItWas)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        // Carriage return and line feed are left out of the run of single bytes and come back as a
        // pair below, the form in which line ends are checked. The string is thus 254 bytes, zero
        // among them, plus the 8 of the ending.
        if (byte != '\r' && byte != '\n')
            bytes += static_cast<char>(byte);
    }
    bytes += "\r\nkoniec";
    EXPECT_EQ(output::ui::TextToCp852(output::ui::Cp852ToText(bytes)), bytes);
    // A character code page 852 lacks keeps its Windows-1250 byte.
    EXPECT_EQ(output::ui::TextToCp852(output::ui::TypedAsCp852(QStringLiteral("€"))), "\x80");
}

TEST_F(TemplateEditorWindow, TypingPolishLettersStoresCodePage852Bytes)
{
    auto form = OpenText();
    ASSERT_EQ(Templates(*form).value(0), QStringLiteral("Wydruk tekstowy"));
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    ASSERT_NE(editor, nullptr);
    // Typing at the start puts the new bytes ahead of "Faktura", where the comparison below can
    // find them.
    editor->moveCursor(QTextCursor::Start);
    test::TypeText(editor, QStringLiteral("łŻ"));
    EXPECT_TRUE(form->Modified());
    ASSERT_TRUE(form->Save());
    const std::string stored = test::ReadFileBytes(templates / "faktura.ovt");
    // The literal is split because a hex escape takes in every hex digit after it: joined, "\xBD"
    // would swallow the "Fa" of "Faktura". The rest of the file, its "\r\n" line ends included,
    // must come back unchanged.
    EXPECT_EQ(stored, "\x88\xBD"
                      "Faktura nr <nr d=12/>\r\n<pozycja><lp d=3/> <towar d=30/>\r\n</pozycja>");
    EXPECT_FALSE(form->Modified());
}

TEST_F(TemplateEditorWindow, BoxDrawingButtonsInsertTheirCodePage852Bytes)
{
    auto form = OpenText();
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    editor->moveCursor(QTextCursor::Start);
    // The last two characters of each button name are the hex value of the byte expected in the
    // file. Each click must leave the caret after its character, or the three would be stored in
    // another order.
    for (const char* name : {"btnZnakDA", "btnZnakC4", "btnZnakBF"})
        form->findChild<QToolButton*>(name)->click();
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(test::ReadFileBytes(templates / "faktura.ovt")
                    .starts_with("\xDA\xC4\xBF"
                                 "Faktura"));
}

TEST_F(TemplateEditorWindow, TagButtonsWrapTheSelectionAndFieldButtonsGoBeforeIt)
{
    auto form = OpenText();
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    QTextCursor cursor(editor->document());
    // Moving 7 characters with the anchor kept selects exactly "Faktura".
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 7);
    editor->setTextCursor(cursor);
    form->findChild<QToolButton*>("btnTag_b")->click();
    // The opening tag takes 3 characters and the word 7, so the caret stands at 10, just before
    // "</b>". That is why the field and the single tag inserted next land inside the bold pair,
    // one after the other.
    EXPECT_EQ(editor->textCursor().position(), 3 + 7);
    form->findChild<QToolButton*>("btnPole_data")->click();
    form->findChild<QToolButton*>("btnTag_w")->click();
    EXPECT_TRUE(editor->Bytes().starts_with("<b>Faktura<data d=0/><w/></b> nr")) << editor->Bytes();
}

TEST_F(TemplateEditorWindow, ShiftPreviewWritesOneDesktopFilePerSecondAndNeverOverwrites)
{
    auto form = OpenText();
    shift = true;
    // The name joins the kind, "podglad" and the time of the fake clock down to seconds, so two
    // previews within one second ask for the same file.
    const fs::path first = desktop / "faktura_podglad_2026-12-17_10-20-30.txt";
    form->Preview();
    ASSERT_TRUE(fs::exists(first));
    const std::string written = test::ReadFileBytes(first);
    // The sample number has 11 characters and the field is 12 wide, hence the one space after it.
    EXPECT_NE(written.find("Faktura nr 484/10/2000 "), std::string::npos) << written;
    // In the desktop file the printer tags stay as text, while the printed preview turns them into
    // control codes.
    EXPECT_NE(written.find("</sdraft><17cpi><sub>Orvanta</sub></17cpi><w/>"), std::string::npos) << written;

    // The same second again: the file there is kept, even when it differs.
    WriteBytes(first, "notatka");
    form->Preview();
    EXPECT_EQ(test::ReadFileBytes(first), "notatka");
    EXPECT_EQ(FileNames(desktop), std::vector<std::string>{first.filename().string()});

    // One second later the name ends in 31, so a second file appears beside the first.
    now = now.addSecs(1);
    form->Preview();
    EXPECT_EQ(FileNames(desktop),
              (std::vector<std::string>{first.filename().string(), "faktura_podglad_2026-12-17_10-20-31.txt"}));
    EXPECT_TRUE(printed.empty());
}

TEST_F(TemplateEditorWindow, PreviewWithoutShiftPrintsTheSampleInMazoviaWithPrinterCodes)
{
    auto form = OpenText();
    form->Preview();
    ASSERT_EQ(printed.size(), 1U);
    const std::string& codes = printed[0];
    // Traces the field widths: the ordinal is set right in 3 places as "  1", and the goods name
    // of 25 characters is filled with 5 spaces to 30. The row's own "\r\n" comes from the text
    // between the item tags.
    EXPECT_TRUE(codes.starts_with("Faktura nr 484/10/2000 \r\n  1 Konserwa turystyczna 300g     \r\n")) << codes;
    // The footer: "</sdraft>" ESC I 0, "<17cpi>" SI, "<sub>" ESC S 1 ... "<w/>" a form feed.
    EXPECT_TRUE(codes.ends_with("\x1BI0\x0F\x1BS1Orvanta\x1BT\x12\x0C")) << codes;
    EXPECT_TRUE(fs::is_empty(desktop));
}

TEST_F(TemplateEditorWindow, PreviewFillsEverySampleFieldInMazovia)
{
    // The file is rewritten before the form opens, so the editor loads this text. A width of 0
    // leaves the value unpadded, whereas 8 puts two spaces before "268,16". The conditional part
    // prints nothing for the sample, so no "R" is expected.
    WriteBytes(templates / "faktura.ovt", "<miejsce d=0/>|<omiasto d=0/>|<spzapl d=0/>|<dozapl d=8/>|<if rab=1>R</if>");
    auto form = OpenText();
    shift = true;
    form->Preview();
    const std::string written = test::ReadFileBytes(desktop / "faktura_podglad_2026-12-17_10-20-30.txt");
    // Only the values need converting to Mazovia: the footer is plain ASCII, which reads the same
    // in both encodings.
    const std::string expected =
        util::ConvertToMazovia("Łódź|Łódź|gotówką|  268,16|"_w) + "</sdraft><17cpi><sub>Orvanta</sub></17cpi><w/>";
    EXPECT_EQ(written, expected);
}

class TextTemplateListing : public TemplateEditorWindow,
                            public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(TextTemplateListing, TextTemplateIsListedFirstOnlyWithTextPrintingAndItsFile)
{
    // The four combinations of the two flags run as separate tests, and just one of them, both
    // true, lists the text template.
    const auto [textOn, fileThere] = GetParam();
    textPrinting = textOn;
    if (!fileThere)
        fs::remove(templates / "faktura.ovt");
    auto form = Open();
    ASSERT_EQ(KindRowOf(*form, "faktura"), 0);
    QStringList expected;
    if (textOn && fileThere)
        expected << QStringLiteral("Wydruk tekstowy");
    expected << QStringLiteral("Standardowy");
    EXPECT_EQ(Templates(*form), expected);
    // The sheet of a kind is chosen when the text template is not listed.
    EXPECT_NE(form->findChild<QWidget*>("edSheet")->isVisibleTo(form.get()),
              form->findChild<QWidget*>("edText")->isVisibleTo(form.get()));
}

INSTANTIATE_TEST_SUITE_P(, TextTemplateListing, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             // Builds names such as "TextOnFileMissing"; the test library accepts
                             // only letters, digits and underscores here.
                             return std::string(std::get<0>(info.param) ? "TextOn" : "TextOff") +
                                    (std::get<1>(info.param) ? "FileThere" : "FileMissing");
                         });

// Ways a save can fail: a folder the user may not write in, and a disk that
// takes fewer bytes than written.
struct SaveFailure {
    const char* Name;
    // True takes away write access to the folder, false limits the size of files the process may
    // write.
    bool ReadOnlyFolder;
};

class FailedSave : public TemplateEditorWindow, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSave, LeavesTheOldFileWholeAndTellsTheUser)
{
    const std::string before = test::ReadFileBytes(templates / "faktura.ovt");
    auto form = OpenText();
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    editor->moveCursor(QTextCursor::End);
    // The 200 letters bring the text from 67 to 267 bytes, well past the limit of 100 set below.
    test::TypeText(editor, QString(200, QChar(u'x')));

    bool saved = true;
    if (GetParam().ReadOnlyFolder) {
        // Permission bits do not stop the superuser, so the save would succeed and the case would
        // prove nothing.
        if (::geteuid() == 0)
            GTEST_SKIP() << "the administrator writes in read-only folders";
        // Read and execute access stay, so files in the folder can still be listed and opened
        // while nothing can be created, renamed or removed there.
        fs::permissions(templates, fs::perms::owner_read | fs::perms::owner_exec);
        saved = form->Save();
        // Write access returns before the checks, so the temporary folder can be deleted even when
        // one of them fails.
        fs::permissions(templates, fs::perms::owner_all);
    } else {
        // Files may grow to 100 bytes only; the write beyond fails.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Only the soft limit goes down; the hard one stays, so the process may raise the soft one
        // again without privileges.
        small.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &small);
        saved = form->Save();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // The handler comes back after the limit is lifted, so no write can meet the limit with
        // the deadly default in force.
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::ReadFileBytes(templates / "faktura.ovt"), before);
    // The exact listing also proves that a failed save leaves no temporary file behind.
    EXPECT_EQ(FileNames(templates), (std::vector<std::string>{"faktura.ovt", "faktura.xsl"}));
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_TRUE(prompts.shown[0].Text.starts_with("Nie można zapisać szablonu do pliku"_w));
    // The edit must still count as unsaved, or the user could leave the window and lose it without
    // being asked.
    EXPECT_TRUE(form->Modified());
}

INSTANTIATE_TEST_SUITE_P(, FailedSave,
                         ::testing::Values(SaveFailure{"ReadOnlyFolder", true}, SaveFailure{"DiskRefusesBytes", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TemplateEditorWindow, KindWithoutSampleXmlShowsTheInformationInsteadOfAPreview)
{
    // With text printing off, the sheet is the chosen template. The samples folder is empty in
    // this test, and that is what brings up the message.
    textPrinting = false;
    auto form = Open();
    form->Preview();
    EXPECT_TRUE(rendered.empty());
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(
        prompts.shown[0].Text,
        "Najpierw utwórz nowy dokument ("_w + form->KindRows()[0].DisplayName +
            ") i w jego edycji kliknij przycisk „Podgląd” lub wydrukuj go. Dopiero od tego momentu będzie dostępny podgląd z edytora szablonów."_w);
    EXPECT_EQ(prompts.shown[0].Kind, util::PromptKind::kInformation);
}

TEST_F(TemplateEditorWindow, SheetPreviewRendersTheEditedTextFromACopyOfTheTemplates)
{
    textPrinting = false;
    WriteBytes(samples / "faktura.xml", "<faktura/>");
    auto form = Open();
    auto* sheet = form->findChild<output::ui::TSheetEdit*>("edSheet");
    // The text is changed but never saved, so the preview can show it only if it takes the
    // editor's content and not the file.
    sheet->setPlainText(QStringLiteral("<xsl:stylesheet version=\"1.0\"/>\n"));
    form->Preview();
    ASSERT_EQ(rendered.size(), 1U);
    EXPECT_EQ(rendered[0].Kind, "faktura");
    EXPECT_EQ(rendered[0].Xml, samples / "faktura.xml");
    EXPECT_EQ(rendered[0].Sheet.filename(), "faktura.xsl");
    // The copy keeps the sheet's file name but lies in another folder, so relative references
    // between sheets can still be resolved there.
    EXPECT_NE(rendered[0].Sheet.parent_path(), templates);
    EXPECT_EQ(rendered[0].SheetText, "<xsl:stylesheet version=\"1.0\"/>\n");
    // The live sheet is untouched and the copy is gone.
    EXPECT_EQ(test::ReadFileBytes(templates / "faktura.xsl"), "<xsl:stylesheet/>\n");
    EXPECT_FALSE(fs::exists(rendered[0].Sheet));
    EXPECT_EQ(opened, std::vector<fs::path>{dir.Path() / "podglad.html"});
}

TEST_F(TemplateEditorWindow, SharedSheetPreviewRendersTheInvoiceWithTheEditedCopy)
{
    textPrinting = false;
    WriteBytes(samples / "faktura.xml", "<faktura/>");
    WriteBytes(templates / "utils.xsl", "stary");
    auto form = Open();
    ASSERT_TRUE(form->ChooseKind(KindRowOf(*form, "utils")));
    auto* sheet = form->findChild<output::ui::TSheetEdit*>("edSheet");
    EXPECT_EQ(sheet->toPlainText(), QStringLiteral("stary"));
    sheet->setPlainText(QStringLiteral("nowy"));
    form->Preview();
    ASSERT_EQ(rendered.size(), 1U);
    // The shared sheet is previewed through the invoice: the renderer gets the invoice's sheet and
    // sample, with the edited text in the "utils.xsl" beside it.
    EXPECT_EQ(rendered[0].Kind, "faktura");
    EXPECT_EQ(rendered[0].Sheet.filename(), "faktura.xsl");
    EXPECT_EQ(rendered[0].UtilsText, "nowy");
    EXPECT_EQ(test::ReadFileBytes(templates / "utils.xsl"), "stary");
    EXPECT_EQ(FileNames(templates), (std::vector<std::string>{"faktura.ovt", "faktura.xsl", "utils.xsl"}));
}

TEST_F(TemplateEditorWindow, ChoosingSharedSheetsKeepsEachSheetsContent)
{
    textPrinting = false;
    // The form works on this same list, so the pointer shows below which sheet the editor has made
    // current.
    output::TArkuszeDok* utils = sheets.FindOrAdd("utils", {.Create = true});
    utils->Sheets.Append("utils (1)", "Drugi", {});
    utils->Sheets.Append("utils (2)", "Trzeci", {});
    WriteBytes(templates / "utils.xsl", "pierwszy");
    WriteBytes(templates / "utils (1).xsl", "drugi");
    WriteBytes(templates / "utils (2).xsl", "trzeci");
    auto form = Open();
    ASSERT_TRUE(form->ChooseKind(KindRowOf(*form, "utils")));
    auto* sheet = form->findChild<output::ui::TSheetEdit*>("edSheet");
    // The walk goes forward, back to the first and directly between the two added sheets, so
    // contents mixed up by an earlier switch would show later. It ends on row 1, which the edit
    // after the loop depends on. Rows equal sheet indexes here because no text template stands
    // first.
    const struct {
        int row;
        const char* content;
    } steps[] = {{1, "drugi"}, {2, "trzeci"}, {0, "pierwszy"}, {2, "trzeci"}, {1, "drugi"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        ASSERT_TRUE(form->ChooseTemplate(step.row));
        EXPECT_EQ(sheet->toPlainText(), QString::fromLatin1(step.content));
        // The chosen sheet's content lies in the kind's own file.
        EXPECT_EQ(test::ReadFileBytes(templates / "utils.xsl"), step.content);
        EXPECT_EQ(utils->Sheets.GetCurrent(), utils->Sheets.GetItem(step.row));
        // Switching may move contents between files but must neither add nor lose a name.
        EXPECT_EQ(FileNames(templates), (std::vector<std::string>{"faktura.ovt", "faktura.xsl", "utils (1).xsl",
                                                                  "utils (2).xsl", "utils.xsl"}));
    }
    // An edit of a chosen sheet is saved into the kind's own file and comes
    // back when the sheet is chosen again.
    sheet->setPlainText(QStringLiteral("drugi poprawiony"));
    ASSERT_TRUE(form->Save());
    // Leaving the saved sheet must carry its new content out of the kind's own file; otherwise the
    // first sheet's text would overwrite it and the last check would fail.
    ASSERT_TRUE(form->ChooseTemplate(0));
    EXPECT_EQ(sheet->toPlainText(), QStringLiteral("pierwszy"));
    ASSERT_TRUE(form->ChooseTemplate(1));
    EXPECT_EQ(sheet->toPlainText(), QStringLiteral("drugi poprawiony"));
}

TEST_F(TemplateEditorWindow, FileExchangeLeavesNoOtherFileBehind)
{
    WriteBytes(templates / "a.xsl", "A");
    WriteBytes(templates / "b.xsl", "B");
    ASSERT_TRUE(output::ui::ExchangeFiles(templates / "a.xsl", templates / "b.xsl"));
    EXPECT_EQ(test::ReadFileBytes(templates / "a.xsl"), "B");
    EXPECT_EQ(test::ReadFileBytes(templates / "b.xsl"), "A");
    // With one file missing the exchange reports failure, and the other file keeps its content and
    // its name.
    EXPECT_FALSE(output::ui::ExchangeFiles(templates / "a.xsl", templates / "brak.xsl"));
    EXPECT_EQ(test::ReadFileBytes(templates / "a.xsl"), "B");
    EXPECT_EQ(FileNames(templates), (std::vector<std::string>{"a.xsl", "b.xsl", "faktura.ovt", "faktura.xsl"}));
}

struct LeavingCase {
    const char* Name;
    // The reply scripted for the question about saving.
    int Answer;
    bool KindChanges;
    // Whether the typed letter is in the file afterwards. It differs from KindChanges for "No",
    // where the user moves on and the edit is dropped.
    bool Saved;
};

class LeavingQuestion : public TemplateEditorWindow, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingQuestion, AnswerDecidesWhetherTheEditedTemplateStays)
{
    WriteBytes(templates / "utils.xsl", "u");
    auto form = OpenText();
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    editor->moveCursor(QTextCursor::Start);
    test::TypeText(editor, QStringLiteral("X"));
    // The answer must be ready before the row changes, because the question is asked from within
    // that call.
    prompts.answers = {GetParam().Answer};
    auto* kindsList = form->findChild<QListWidget*>("lbKinds");
    // Sets the row in the list itself, as a click would, so a refused change also has to put the
    // selection back.
    kindsList->setCurrentRow(KindRowOf(*form, "utils"));
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].Text, "Czy chcesz zapisać edytowany szablon?"_w);
    EXPECT_EQ(prompts.shown[0].CustomButtons, "Anuluj");
    const bool kept = !GetParam().KindChanges;
    // The invoice's row is 0, so a kept template means the list returns there.
    EXPECT_EQ(kindsList->currentRow(), kept ? 0 : KindRowOf(*form, "utils"));
    // After a change of kind nothing counts as modified, even when the edit was thrown away.
    EXPECT_EQ(form->Modified(), kept);
    if (kept) {
        EXPECT_TRUE(editor->Bytes().starts_with("XFaktura"));
    }
    EXPECT_EQ(test::ReadFileBytes(templates / "faktura.ovt").starts_with("XFaktura"), GetParam().Saved);
}

INSTANTIATE_TEST_SUITE_P(, LeavingQuestion,
                         ::testing::Values(LeavingCase{"Yes", util::kPromptYes, true, true},
                                           LeavingCase{"No", util::kPromptNo, true, false},
                                           LeavingCase{"Cancel", util::kPromptFirstCustom, false, false},
                                           LeavingCase{"Closed", util::kPromptCancel, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TemplateEditorWindow, ClosingAskedCancelKeepsTheWindowOpen)
{
    auto form = OpenText();
    // The window has to be shown, or the visibility checks below would say nothing about closing.
    form->show();
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    test::TypeText(editor, QStringLiteral("X"));
    prompts.answers = {util::kPromptFirstCustom};
    form->findChild<QToolButton*>("btnZamknij")->click();
    EXPECT_TRUE(form->isVisible());
    // The refused close leaves the edit unsaved, so Escape asks again; this time "No" lets the
    // window go and drops the text.
    prompts.answers = {util::kPromptNo};
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TemplateEditorWindow, RemovingTheOnlySheetIsRefusedButTheTextTemplateMayGo)
{
    auto form = Open();
    // The text template takes row 0, so the single sheet is row 1.
    ASSERT_TRUE(form->ChooseTemplate(1));
    form->RemoveTemplate();
    // The refusal is the only prompt: no confirmation is asked for a removal that cannot happen.
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{"Jedynego szablonu nie można usunąć."_w});
    EXPECT_TRUE(fs::exists(templates / "faktura.xsl"));

    // Must exist before the removal, since the deleted file goes to the trash under the home
    // folder and the user's own trash must stay untouched.
    test::TempHome home;
    ASSERT_TRUE(form->ChooseTemplate(0));
    prompts.answers = {util::kPromptYes};
    form->RemoveTemplate();
    EXPECT_EQ(prompts.Texts().back(), "Czy na pewno chcesz usunąć wybrany szablon?"_w);
    EXPECT_FALSE(fs::exists(templates / "faktura.ovt"));
    EXPECT_TRUE(fs::exists(home.Path() / ".local/share/Trash/files/faktura.ovt"));
    EXPECT_EQ(Templates(*form), QStringList{QStringLiteral("Standardowy")});
}

TEST_F(TemplateEditorWindow, AddedCopyGetsANewFileAndBecomesCurrent)
{
    auto form = Open();
    ASSERT_TRUE(form->ChooseTemplate(1));
    // The name that will be typed into the question; the suggested "Nowy" is checked separately
    // below.
    prompts.values = {std::string("Mój"_w)};
    form->AddTemplate(templates / "faktura.xsl");
    ASSERT_EQ(prompts.asked.size(), 1U);
    EXPECT_EQ(prompts.asked[0].Prompt, "Podaj nazwę nowego szablonu:"_w);
    EXPECT_EQ(prompts.asked[0].Value, "Nowy");
    // The file name comes from the kind and a number, not from the typed name, which is kept only
    // as the entry's label.
    EXPECT_EQ(test::ReadFileBytes(templates / "faktura (1).xsl"), "<xsl:stylesheet/>\n");
    const output::TArkuszeDok* entry = sheets.FindOrAdd("faktura", {});
    ASSERT_EQ(entry->Sheets.Count(), 2);
    EXPECT_EQ(entry->Sheets.GetItem(1)->FileName, "faktura (1)");
    EXPECT_EQ(entry->Sheets.GetItem(1)->Name, "Mój"_w);
    EXPECT_EQ(entry->Sheets.GetCurrent(), entry->Sheets.GetItem(1));
    // Row 2, after the text template and the standard sheet.
    EXPECT_EQ(Templates(*form).value(2), QStringLiteral("Mój"));
}

TEST_F(TemplateEditorWindow, OriginalsRestoreTheFactoryFilesAndTheStandardSheets)
{
    textPrinting = false;
    output::TArkuszeDok* invoice = sheets.FindOrAdd("faktura", {});
    invoice->Sheets.Append("faktura (1)", "Mój"_w, {"pl"});
    // The added sheet is made current before the form exists, so the editor opens with "moj" and
    // the later return to the first sheet is visible.
    invoice->Sheets.SetCurrent(invoice->Sheets.GetItem(1));
    WriteBytes(templates / "faktura (1).xsl", "moj");
    int restored = 0;
    auto services = Services();
    // The callback must be set before the form is made from these services. It counts its calls,
    // which shows that "No" restores nothing.
    services.RestoreFactoryTemplates = [&] {
        ++restored;
        WriteBytes(templates / "faktura.xsl", "fabryczny");
    };
    TEdytorForm form(services);
    auto* sheet = form.findChild<output::ui::TSheetEdit*>("edSheet");
    EXPECT_EQ(sheet->toPlainText(), QStringLiteral("moj"));
    prompts.answers = {util::kPromptNo};
    form.RestoreOriginals();
    EXPECT_EQ(restored, 0);
    prompts.answers = {util::kPromptYes};
    form.RestoreOriginals();
    EXPECT_EQ(prompts.Texts().back(), "Czy na pewno chcesz przywrócić oryginalne szablony?"_w);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(invoice->Sheets.GetCurrent(), invoice->Sheets.GetItem(0));
    // The editor must reload after the files are replaced; otherwise the old text would stay and
    // the next save could write it over the restored sheet.
    EXPECT_EQ(sheet->toPlainText(), QStringLiteral("fabryczny"));
    EXPECT_FALSE(form.Modified());
}

TEST_F(TemplateEditorWindow, LanguagesAreOfferedOnlyForKindsPrintedInLanguages)
{
    textPrinting = false;
    WriteBytes(templates / "utils.xsl", "u");
    auto form = Open();
    auto* languages = form->findChild<QToolButton*>("btnJezyki");
    // Asked relative to the form, because the window itself is never shown in this test.
    EXPECT_TRUE(languages->isVisibleTo(form.get()));
    ASSERT_TRUE(form->ChooseKind(KindRowOf(*form, "utils")));
    EXPECT_FALSE(languages->isVisibleTo(form.get()));
}

TEST_F(TemplateEditorWindow, GoToPositionPutsTheCaretOnTheSheetsLineAndColumn)
{
    textPrinting = false;
    WriteBytes(templates / "faktura.xsl", "<a>\n  <b>\n    <c/>\n</a>\n");
    auto form = Open();
    form->GoToPosition(3, 5);
    auto* sheet = form->findChild<output::ui::TSheetEdit*>("edSheet");
    EXPECT_EQ(sheet->CaretPosition(), std::make_pair(3, 5));
    EXPECT_EQ(form->findChild<QLabel*>("pnlPozycja")->text(), QStringLiteral("3, 5"));
}

TEST_F(TemplateEditorWindow, LoadedSheetIsColouredAndNotModified)
{
    textPrinting = false;
    WriteBytes(templates / "faktura.xsl", "<xsl:template match=\"/\"><!-- uwaga --></xsl:template>\n");
    auto form = Open();
    auto* sheet = form->findChild<output::ui::TSheetEdit*>("edSheet");
    // Colouring may come only after control returns to the event loop, so the test waits for the
    // first line to get formats. Checking for modification after that proves the formats do not
    // count as an edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->document()->firstBlock().layout()->formats().isEmpty(); }));
    EXPECT_FALSE(form->Modified());
}

TEST_F(TemplateEditorWindow, KeysSaveAndPreviewFromInsideTheEditor)
{
    auto form = OpenText();
    form->show();
    form->activateWindow();
    // Keyboard focus and shortcuts need an active window, so the test stops here if the platform
    // does not grant one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* editor = form->findChild<output::ui::TTextTemplateEdit*>("edText");
    editor->setFocus();
    editor->moveCursor(QTextCursor::Start);
    test::TypeText(editor, QStringLiteral("ż"));
    // The key goes to the inner editor and not the form, which shows that the editor does not
    // swallow the shortcut.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form->Modified());
    EXPECT_TRUE(test::ReadFileBytes(templates / "faktura.ovt")
                    .starts_with("\xBE"
                                 "Faktura"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(printed.size(), 1U);
    // The status bar names the byte at the caret: "F" after the typed letter.
    EXPECT_EQ(form->findChild<QLabel*>("pnlPozycja")->text(), QStringLiteral("#70"));
}

TEST_F(TemplateEditorWindow, OlderVersionsOfTheSheetAreOfferedNewestFirst)
{
    textPrinting = false;
    // Of the five names three qualify. Text after the date is allowed, as in "kopia"; a name
    // without a date is not. The newest date of all belongs to the sheet "faktura (1)", so it must
    // not be offered for "faktura".
    for (const char* name : {"faktura 2024-03-05.xsl", "faktura 2025-11-30 kopia.xsl", "faktura 2023-01-02.xsl",
                             "faktura stara.xsl", "faktura (1) 2025-12-01.xsl"})
        WriteBytes(templates / name, "v");
    auto form = Open();
    std::vector<std::string> dates;
    for (const auto& [file, date] : form->SheetVersions())
        dates.push_back(date);
    EXPECT_EQ(dates, (std::vector<std::string>{"2025-11-30", "2024-03-05", "2023-01-02"}));
}

struct SearchCase {
    // Becomes the last part of the test's name.
    const char* Name;
    output::ui::SheetSearch Search;
    // The caret before the search.
    int From;
    // Where the match found starts; -1: none.
    int Found;
};

class SheetSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SheetSearchCases, FindsTheNextMatchFromTheCaret)
{
    output::ui::TSheetEdit editor;
    // 0         1         2         3
    // 0123456789012345678901234567890123
    editor.setPlainText(QStringLiteral("<Nazwa/> nazwa nazwany <nazwa/>"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(GetParam().From);
    editor.setTextCursor(cursor);
    const bool found = output::ui::FindInEditor(editor, GetParam().Search);
    EXPECT_EQ(found, GetParam().Found >= 0);
    if (found) {
        EXPECT_EQ(editor.textCursor().selectionStart(), GetParam().Found);
        // The selection must cover the whole match, so that replacing or searching on can work
        // from it.
        EXPECT_EQ(editor.textCursor().selectedText().size(), GetParam().Search.Text.size());
    }
}

// From 0 the search ignoring case stops at 1, and the exact one at 9. From 10 it takes 15, since a
// longer word counts unless whole words are asked for. Backward from 14 finds the match that ends
// there, at 9. From 30 nothing follows, and the search does not go round to the start.
INSTANTIATE_TEST_SUITE_P(
    , SheetSearchCases,
    ::testing::Values(
        SearchCase{"AnyCase", {.Text = QStringLiteral("nazwa")}, 0, 1},
        SearchCase{"MatchCase", {.Text = QStringLiteral("nazwa"), .MatchCase = true}, 0, 9},
        SearchCase{"WholeWordSkipsLongerWords", {.Text = QStringLiteral("nazwany"), .WholeWord = true}, 0, 15},
        SearchCase{"OnFromTheCaret", {.Text = QStringLiteral("nazwa"), .MatchCase = true}, 10, 15},
        SearchCase{"Backward", {.Text = QStringLiteral("nazwa"), .Backward = true}, 14, 9},
        SearchCase{"NoneAfterTheLast", {.Text = QStringLiteral("nazwa")}, 30, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TemplateLanguages, CheckedLanguagesKeepTheirOrderAndNewOnesFollow)
{
    using output::ui::ChosenLanguages;
    using Entries = std::vector<output::ui::LanguageEntry>;
    using Languages = std::vector<std::string>;
    const Entries menu = {{"de", true}, {"en", true}, {"pl", false}, {"uk", true}};
    // "pl" is unchecked and drops out, "en" keeps its place at the front, and the newly checked
    // "de" and "uk" follow in menu order.
    EXPECT_EQ(ChosenLanguages({"pl", "en"}, menu, std::nullopt), (Languages{"en", "de", "uk"}));
    // A typed language need not be in the menu and goes to the end.
    EXPECT_EQ(ChosenLanguages({"en"}, menu, std::string("cs")), (Languages{"en", "de", "uk", "cs"}));
    // A typed language already chosen is not doubled; an empty one is none.
    EXPECT_EQ(ChosenLanguages({"en"}, menu, std::string("de")), (Languages{"en", "de", "uk"}));
    // With nothing chosen, checked or typed the result is an empty list.
    EXPECT_EQ(ChosenLanguages({}, {{"pl", false}}, std::string()), Languages{});
}

TEST_F(TemplateEditorWindow, WindowFitsTheScreen)
{
    auto form = Open();
    // The minimum is measured because the window cannot be laid out well below it: a new button or
    // a longer label that pushes it past these limits would no longer fit.
    EXPECT_LE(form->minimumSizeHint().height(), 740);
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
}

}  // namespace
