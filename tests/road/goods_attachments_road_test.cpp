// The files a goods item carries go with the invoice's e-mail: with the
// goods' attachments switched on in the settings, an invoice of a table
// whose drawing lies on the disk and of a lamp whose photo is gone offers
// "Wyślij z załącznikami" at its output dialog, listing the drawing alone;
// once the drawing is gone too, the item is not offered.  An estimate
// offers the files of the goods of every section, not only the one shown.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/labels/desc_rows.h"
#include "controls/lists/vst_list_box.h"
#include "model/organizer/attachments.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
namespace fs = std::filesystem;

class GoodsAttachmentsRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // The goods' attachment list holding files under titles, as the goods
    // record keeps it.
    static std::string StoredAttachments(const std::vector<std::pair<std::string, fs::path>>& files)
    {
        model::TZalacznikiLista list;
        for (const auto& [title, file] : files) {
            auto* card = static_cast<model::TZalacznik*>(list.AddNew());
            card->Title = title;
            card->FileName.SetFileName(platform::PathToWin1250(file));
        }
        return list.GetAsString();
    }

    // What the output dialog of a document offered: whether "Wyślij z
    // załącznikami" was there and, when it was, the lines of the choice it
    // opens (closed with "Anuluj").  The dialog is closed with "Nie".
    struct Offer {
        bool WithAttachments = false;
        QStringList Lines;
    };
    using GoodsAttachments = std::vector<std::pair<std::string, std::string>>;

    // A new invoice of the lines, saved.
    std::optional<Offer> SaveInvoice(orv::shell::MainWindow& window, const std::vector<TypedLine>& lines,
                                     const GoodsAttachments& attachments = {})
    {
        const std::string key = StartNewInvoice(window, answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (key.empty() || !editor) {
            ADD_FAILURE() << "no new invoice";
            return std::nullopt;
        }
        TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        for (const TypedLine& line : lines)
            TypeLine(*editor, line);
        return ConfirmAndReadOffer(window, attachments);
    }

    // The shown document confirmed with OK, what its output dialog offers
    // read.  Before that the goods get the attachments given (name, stored
    // list): entering a position writes its goods record anew.
    std::optional<Offer> ConfirmAndReadOffer(orv::shell::MainWindow& window, const GoodsAttachments& attachments)
    {
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (!editor) {
            ADD_FAILURE() << "no editor is shown";
            return std::nullopt;
        }
        for (const auto& [goods, stored] : attachments) {
            if (!session->Towary().SectionExists(goods))
                ADD_FAILURE() << "no goods " << platform::Win1250ToUtf8(goods);
            session->Towary().WriteString(goods, "zalacz", stored);
        }

        auto offer = std::make_shared<Offer>();
        auto done = std::make_shared<bool>(false);
        auto dialogs = std::make_shared<int>(0);
        answers.Always("fTestPub", [offer, done, dialogs](QWidget* dialog) {
            if ((*dialogs)++ > 0)
                return;
            auto* item = dialog->findChild<QAction*>("miWyslijZalaczniki");
            if (!item) {
                ADD_FAILURE() << "the output dialog has no miWyslijZalaczniki";
                ClickButton(dialog, "Nie");
                *done = true;
                return;
            }
            offer->WithAttachments = item->isVisible();
            if (!offer->WithAttachments) {
                ClickButton(dialog, "Nie");
                *done = true;
                return;
            }
            // The item chosen from the options menu: the choice of the
            // attachments opens over the dialog.
            QTimer::singleShot(0, item, &QAction::trigger);
        });
        answers.Always("WyslijZalacznikiForm", [offer, done](QWidget* choice) {
            auto* list = choice->findChild<QListWidget*>("lxWyslij");
            for (int i = 0; list && i < list->count(); ++i)
                offer->Lines << list->item(i)->text();
            QPointer<QWidget> dialog = choice->parentWidget();
            ClickButton(choice, "Anuluj");
            QTimer::singleShot(0, [dialog, done] {
                if (dialog)
                    ClickButton(dialog, "Nie");
                *done = true;
            });
        });
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        const bool closed = QTest::qWaitFor([&] { return *done && !ShownEditor(window); }, 30000);
        answers.Always("fTestPub", [](QWidget*) {});
        answers.Always("WyslijZalacznikiForm", [](QWidget*) {});
        if (!closed) {
            ADD_FAILURE() << "the document did not close through its output dialog";
            return std::nullopt;
        }
        return *offer;
    }

    app::Session* session = nullptr;
};

TEST_F(GoodsAttachmentsRoad, TheInvoiceOffersTheFilesItsGoodsCarryThatAreOnTheDisk)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    this->session = &session;
    orv::shell::MainWindow& window = program->Window();
    // New goods get no stock.
    answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });

    // "Ustawienia" → the goods' "Załączniki" switched on.
    answers.Then(
        [](QWidget* settings) {
            if (auto* attachments = settings->findChild<controls::TDescCheck*>("cxTowZalaczniki"))
                attachments->CheckBox()->setChecked(true);
            else
                ADD_FAILURE() << "no Załączniki in the settings";
            settings->close();
        },
        "the settings");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    ASSERT_TRUE(answers.AllUsed());
    ASSERT_TRUE(session.Ovconfig().ReadBool("towary", "zalacz", false));

    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const TypedLine table{"Stół dębowy", "szt.", "", "23 %", "1", "900,00"};
    const TypedLine lamp{"Lampa biurowa", "szt.", "", "23 %", "2", "80,00"};
    // The first invoice makes the goods: nothing is attached to them yet.
    const std::optional<Offer> first = SaveInvoice(window, {lamp, table});
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->WithAttachments);

    // The table carries its drawing, which lies in the home, and a photo
    // that is gone; the lamp carries a photo that is gone.  (Put into the
    // goods records as the goods' attachments window keeps them.)
    const fs::path drawing = home.Path() / fs::u8path("rysunek stołu.pdf");
    std::ofstream(drawing) << "%PDF-1.4";
    const GoodsAttachments attachments = {
        {"Stół dębowy"_w,
         StoredAttachments({{"Rysunek techniczny", drawing}, {"Zdjęcie"_w, home.Path() / "stol.jpg"}})},
        {"Lampa biurowa", StoredAttachments({{"Zdjęcie"_w, home.Path() / "lampa.jpg"}})}};

    // The second invoice offers the drawing, numbered by the table's row.
    const std::optional<Offer> second = SaveInvoice(window, {lamp, table}, attachments);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->WithAttachments);
    EXPECT_EQ(second->Lines, QStringList{QString::fromUtf8("2. Stół dębowy – Rysunek techniczny")});

    // Without the drawing there is nothing to send.
    fs::remove(drawing);
    const std::optional<Offer> third = SaveInvoice(window, {table}, attachments);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->WithAttachments);
    EXPECT_TRUE(third->Lines.isEmpty());
}

// An estimate of two sections: the bricks of "Materiały" and the labour of
// "Robocizna", shown last, each carrying a file; both are offered.
class GoodsAttachmentsEstimateRoad : public GoodsAttachmentsRoad {
protected:
    GoodsAttachmentsEstimateRoad()
    {
        // The installation has the cost estimates (8) besides the stock.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m8,m11,m13"));
    }
};

TEST_F(GoodsAttachmentsEstimateRoad, AnEstimateOffersTheFilesOfEverySectionsGoods)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    session = &program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });
    session->Ovconfig().WriteBool("towary", "zalacz", true);
    ASSERT_TRUE(window.GoToSection(SectionCode::kCostEstimate));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor && editor->SectionChoice());
    // "Edytuj sekcje": the first section renamed, a second one added.
    QTest::mouseClick(editor->SectionChoice()->findChild<QWidget*>("btnEdytujSekcje"), Qt::LeftButton);
    road::Settle();
    trade::ui::TSekcje* sections = editor->SectionEditor();
    ASSERT_TRUE(sections && sections->isVisible());
    const auto typeTitle = [sections](const char* utf8) {
        auto* field = sections->findChild<controls::TPullMemo3*>("cbNazwa");
        ASSERT_TRUE(field);
        field->setFocus();
        field->SelectAll();
        road::TypeText(field->GetMemo(), QString::fromUtf8(utf8));
        QTest::keyClick(field->GetMemo(), Qt::Key_Tab);
        road::Settle();
    };
    typeTitle("Materiały");
    QTest::mouseClick(sections->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
    road::Settle();
    typeTitle("Robocizna");
    QTest::mouseClick(sections->findChild<QWidget*>("btnPowrot"), Qt::LeftButton);
    road::Settle();
    ASSERT_FALSE(sections->isVisible()) << SeenWindows(answers);

    const auto showSection = [&editor](int index) {
        auto* list = editor->SectionChoice()->findChild<controls::TVSTListBox*>("lxSekcja");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
        road::Settle();
        ASSERT_EQ(editor->CurrentSection(), index);
    };
    showSection(0);
    TypeLine(*editor, {"Cegła pełna", "szt", "", "23 %", "100", "2,50"});
    showSection(1);
    TypeLine(*editor, {"Murowanie", "godz", "", "23 %", "8", "60,00"});
    TypeCompany(editor, QString::fromUtf8("Budowa Nowak"));
    TypeHeaderFields(*editor);

    const fs::path card = home.Path() / "karta cegly.pdf";
    const fs::path rules = home.Path() / "zakres prac.pdf";
    std::ofstream(card) << "%PDF-1.4";
    std::ofstream(rules) << "%PDF-1.4";
    const std::optional<Offer> offer =
        ConfirmAndReadOffer(window, {{"Cegła pełna"_w, StoredAttachments({{"Karta techniczna", card}})},
                                     {"Murowanie", StoredAttachments({{"Zakres prac", rules}})}});
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->WithAttachments);
    EXPECT_EQ(offer->Lines, (QStringList{QString::fromUtf8("1. Cegła pełna – Karta techniczna"),
                                         QString::fromUtf8("2. Murowanie – Zakres prac")}));
}

}  // namespace
}  // namespace orv::test
