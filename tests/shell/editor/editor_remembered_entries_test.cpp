// The remembered entries of the document editor's fields, the editor laid
// on the main window's documents page: what the user typed into a saved
// invoice is offered first in the next one and kept in the company's
// "mem.lst".

#include "controls/memos/mem_utils.h"
#include "trade/editor/ui/frames/header_frame.h"

#include "editor_window_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class EditorRememberedEntries : public EditorWindowTest {
protected:
    // Focuses the field and types the text over what it holds.
    static void TypeOver(controls::TMemo2* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        TypeText(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

TEST_F(EditorRememberedEntries, WhatASavedInvoiceHeldIsOfferedFirstInTheNextAndKeptInTheCompanysFile)
{
    // The number is asked for the second invoice as for the first.
    session_.Get().Ovconfig().WriteBool("inne", "numerPytaj", true);
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    // Laid on the page, the editor has no window of its own.
    ASSERT_EQ(editor->window(), window_.get());
    orv::test::TypeCompany(editor, "Hurtownia Mokka");
    TypeOver(editor->findChild<orv::controls::TMemo2*>("cbSposobZaplaty"), "przelewem 21 dni");
    TypeOver(editor->Ogolne()->cbUwagi(), "Towar odebrano osobiście");
    TypePosition(*editor, "Kawa ziarnista", "2", "30");
    ConfirmWithWarnings();

    editor = NewInvoice("3/12/2026");
    ASSERT_NE(editor, nullptr);
    // Each field read as the user enters it, before leaving it adds its own
    // text.
    const struct {
        controls::TMemo2* Field;
        std::string Typed;
        std::string FormsFirst;
    } fields[] = {{editor->findChild<orv::controls::TMemo2*>("cbSposobZaplaty"), "przelewem 21 dni", "gotówką"_w},
                  {editor->Ogolne()->cbUwagi(), "Towar odebrano osobiście"_w, "Dziękujemy, Zapraszamy!"_w}};
    for (const auto& entered : fields) {
        controls::TMemo2* field = entered.Field;
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        ASSERT_GE(field->Items().Count(), 2) << field->objectName().toStdString();
        EXPECT_EQ(field->Items()[0], entered.Typed);
        // The form's own suggestions follow.
        EXPECT_EQ(field->Items()[1], entered.FormsFirst);
    }

    const fs::path memFile = session_.Get().Folders().Data / "mem.lst";
    window_.reset();
    const std::string stored = FileBytes(memFile);
    EXPECT_NE(stored.find("\r\nsposzapl=przelewem 21 dni\x95got\xF3wk\xB9\x95"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\r\nuwagi=Towar odebrano osobi\x9C"
                          "cie\x95"
                          "Dzi\xEAkujemy, Zapraszamy!"),
              std::string::npos)
        << stored;
}

}  // namespace
}  // namespace orv::trade::ui
