// The document editor across the company's life: the settings window's
// close, a company switch and a backup reopen the company's databases.  The
// open edit is asked about first, and what is made afterwards goes to the
// stores open then.

#include "app/companies/company_switch.h"
#include "shell/settings/settings_window.h"

#include "editor_window_fixture.h"

#include <QAction>
#include <QScrollArea>
#include <QStackedWidget>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

// Closes every modal window the program opens (the settings window closed
// as its user closes it) and counts them by class.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (qobject_cast<orv::shell::TKonfiguracjaForm*>(modal))
                ++settings;
            else
                ++others;
            modal->close();
        });
        timer_.start(5);
    }
    int settings = 0;
    int others = 0;

private:
    QTimer timer_;
};

class EditorCompanyLife : public EditorWindowTest {
protected:
    QAction* Action(const char* name) { return window_->findChild<QAction*>(name); }
    // Types the counterparty and one position into the open editor.
    static void TypeInvoice(TDocumentEditor& editor)
    {
        orv::test::TypeCompany(&editor, QString::fromUtf8("Żabka"));
        TypePosition(editor, QString::fromUtf8("Kawa ziarnista"), "3", "25");
    }
    // In the invoices section: Ctrl+N with the number proposed, the invoice
    // typed and saved under its key.
    void MakeAndSaveInvoice(const std::string& number, const std::string& key)
    {
        ASSERT_TRUE(session_.Get().DatabasesOpen());
        ASSERT_EQ(session_.Get().CurrentSection(), SectionCode::kSalesInvoice);
        TDocumentEditor* editor = NewInvoice(number);
        ASSERT_NE(editor, nullptr);
        TypeInvoice(*editor);
        ConfirmWithWarnings();
        EXPECT_EQ(session_.Get().Faktury().ReadString(key, "Odbior", ""), "Żabka"_w);
        EXPECT_EQ(session_.Get().Faktpoz().ReadString(key, "naz", ""), "Kawa ziarnista");
    }
    // Another own company, with no documents.
    size_t AddSecondCompany() { return app::AddOwnCompany(session_.Get(), "Beta"); }
    // Ctrl+N where the number is not asked: the key of the new document.
    std::string NewInvoiceNotAsked()
    {
        bool asked = false;
        NumberWindowAnswer answer([&asked](TNowy& window) {
            asked = true;
            QTest::mouseClick(window.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
        });
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_FALSE(asked);
        return commands_->OpenEditor() ? commands_->OpenEditor()->Key() : std::string();
    }
};

TEST_F(EditorCompanyLife, AfterTheSettingsWereClosedANewInvoiceIsNumberedTypedAndSaved)
{
    {
        ModalCloser closer;
        Action("aKonfiguracja")->trigger();
        EXPECT_EQ(closer.settings, 1);
    }
    MakeAndSaveInvoice("2/12/2026", "2026122/12/2026");
    EXPECT_EQ(Rows(), (QStringList{Row("1/12/2026", "Alfa"), Row("2/12/2026", QString::fromUtf8("Żabka"))}));
}

TEST_F(EditorCompanyLife, AfterACompanySwitchANewInvoiceIsMadeAndSavedInTheOtherCompany)
{
    const size_t beta = AddSecondCompany();
    menus_->SwitchToCompany(beta);
    ASSERT_EQ(session_.Get().CurrentCompanyIndex(), beta);
    // The other company holds no invoice: its numbering starts again.
    MakeAndSaveInvoice("1/12/2026", kFirst);

    // The first company's invoice of that number is untouched.
    menus_->SwitchToCompany(0);
    EXPECT_EQ(session_.Get().Faktury().ReadString(kFirst, "Odbior", ""), "Alfa");
    EXPECT_FALSE(session_.Get().Faktpoz().SectionExists(kFirst));
}

TEST_F(EditorCompanyLife, AfterABackupAndARestoreANewInvoiceIsMadeAndSavedInTheCompanyOpenedAnew)
{
    orv::test::TempDir folder;
    for (const int action : {int(orv::shell::TKopiaZapasowa::kCreate), int(orv::shell::TKopiaZapasowa::kRestore)}) {
        SCOPED_TRACE(action == orv::shell::TKopiaZapasowa::kCreate ? "backup" : "restore");
        backupAnswer_ = [&folder, action](orv::shell::TKopiaZapasowa& window) {
            window.SetFolder(folder.Path());
            return action;
        };
        // The restore asks twice whether to go on.
        prompts_.shown.clear();
        prompts_.answers = {util::kPromptYes, util::kPromptYes};
        menus_->RunBackup();
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown.back().Text, action == orv::shell::TKopiaZapasowa::kCreate
                                                  ? "Kopia zapasowa została pomyślnie utworzona."_w
                                                  : "Kopia zapasowa została pomyślnie przywrócona."_w);
        MakeAndSaveInvoice("2/12/2026", "2026122/12/2026");
        // The backup holds the company as it was before: the restore brings
        // back the single invoice.
        session_.Get().Faktury().EraseSection("2026122/12/2026");
        session_.Get().Faktpoz().EraseSection("2026122/12/2026");
    }
}

TEST_F(EditorCompanyLife, EveryReloadAsksAboutTheEditedInvoiceAndItsCancelStopsIt)
{
    const size_t beta = AddSecondCompany();
    const struct {
        const char* what;
        std::function<void()> run;
    } reloads[] = {
        {"the settings", [this] { Action("aKonfiguracja")->trigger(); }},
        {"a company switch", [this, beta] { menus_->SwitchToCompany(beta); }},
        {"the next company", [this] { menus_->NextCompany(); }},
        {"the backup", [this] { menus_->RunBackup(); }},
        {"a section switch", [this] { window_->GoToSection(SectionCode::kReceipt); }},
    };
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TypeInvoice(*editor);
    for (const auto& reload : reloads) {
        SCOPED_TRACE(reload.what);
        prompts_.shown.clear();
        prompts_.answers = {util::kPromptFirstCustom};
        ModalCloser closer;
        reload.run();
        ASSERT_EQ(prompts_.shown.size(), 1u);
        EXPECT_EQ(prompts_.shown[0].Text, "Faktura nr 2/12/2026 została zmieniona.\r\nCzy chcesz ją zachować?"_w);
        EXPECT_EQ(closer.settings + closer.others, 0);
        EXPECT_EQ(session_.Get().CurrentCompanyIndex(), 0u);
        EXPECT_EQ(session_.Get().CurrentSection(), SectionCode::kSalesInvoice);
        EXPECT_EQ(commands_->OpenEditor(), editor);
        EXPECT_TRUE(editor->IsChanged());
    }
}

TEST_F(EditorCompanyLife, NoAtTheSettingsDropsTheEditAndTheCompanyReopensWithoutIt)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TypeInvoice(*editor);
    prompts_.answers = {util::kPromptNo};
    {
        ModalCloser closer;
        Action("aKonfiguracja")->trigger();
        EXPECT_EQ(closer.settings, 1);
    }
    EXPECT_EQ(commands_->OpenEditor(), nullptr);
    // The new invoice was made before it was typed and never saved: it goes
    // with its editor, and its row with it.
    EXPECT_FALSE(session_.Get().Faktury().SectionExists("2026122/12/2026"));
    EXPECT_FALSE(session_.Get().Faktpoz().SectionExists("2026122/12/2026"));
    EXPECT_EQ(Rows(), QStringList{Row("1/12/2026", "Alfa")});
    // The next one is made in the reopened company with the same number,
    // asked since the company holds one invoice.
    ASSERT_NE(NewInvoice("2/12/2026"), nullptr);
}

TEST_F(EditorCompanyLife, YesAtASwitchSavesTheInvoiceInItsOwnCompanyBeforeTheSwitch)
{
    const size_t beta = AddSecondCompany();
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TypeInvoice(*editor);
    // Yes to the question, Yes to the warnings of the empty header fields.
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    menus_->SwitchToCompany(beta);
    EXPECT_EQ(session_.Get().CurrentCompanyIndex(), beta);
    EXPECT_EQ(commands_->OpenEditor(), nullptr);
    EXPECT_FALSE(session_.Get().Faktury().SectionExists("2026122/12/2026"));
    menus_->SwitchToCompany(0);
    EXPECT_EQ(session_.Get().Faktury().ReadString("2026122/12/2026", "Odbior", ""), "Żabka"_w);
    EXPECT_EQ(session_.Get().Faktpoz().ReadString("2026122/12/2026", "naz", ""), "Kawa ziarnista");
}

TEST_F(EditorCompanyLife, ClosingTheProgramWithAnEditedInvoiceAsksToSaveIt)
{
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    TypeInvoice(*editor);
    // Cancel keeps the program and the edit.
    prompts_.answers = {util::kPromptFirstCustom};
    EXPECT_FALSE(window_->close());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Faktura nr 2/12/2026 została zmieniona.\r\nCzy chcesz ją zachować?"_w);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(commands_->OpenEditor(), editor);
    EXPECT_TRUE(window_->GetAutosave().Running());

    // Yes saves it, and the program closes.
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(session_.Get().Faktury().ReadString("2026122/12/2026", "Odbior", ""), "Żabka"_w);
}

TEST_F(EditorCompanyLife, TheEditorLiesOnTheRightPartInPlaceOfTheHintAndTheHintComesBack)
{
    auto* hint = window_->findChild<QLabel*>("lbZacheta");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    TDocumentEditor* editor = NewInvoice();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isWindow());
    EXPECT_EQ(editor->window(), window_.get());
    EXPECT_FALSE(hint->isVisible());
    // Never over the live controls of the left part.
    const QRect placed(editor->mapTo(window_.get(), QPoint(0, 0)), editor->size());
    for (const char* name : {"ListBox", "btnNew", "btnDel", "lxPrzejdzDo", "cbMiesiac"}) {
        auto* control = window_->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(placed.intersects(QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size()))) << name;
    }
    TypeInvoice(*editor);
    ConfirmWithWarnings();
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(EditorCompanyLife, OnceTheKindHoldsTwoDocumentsTheNumberIsAskedOnlyWithPytajONumer)
{
    session_.Get().Faktury().WriteString("2026122/12/2026", "Odbior", "Beta");
    EXPECT_EQ(NewInvoiceNotAsked(), "2026123/12/2026");

    // "Pytaj o numer": every new document asks.  The invoice made before,
    // left unsaved by this Ctrl+N, gave its number back.
    session_.Get().Ovconfig().WriteBool("inne", "numerPytaj", true);
    ASSERT_NE(NewInvoice("3/12/2026"), nullptr);
    EXPECT_EQ(session_.Get().Faktury().SectionCount(), 3);
}

}  // namespace
}  // namespace orv::trade::ui
