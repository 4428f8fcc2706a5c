#pragma once

// The document editor on the main window, as the program puts it together,
// and the user's hand on it: Ctrl+N with the number confirmed, positions
// typed, Ctrl+Enter.

#include "app/session/company_listener.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/backup/backup_window.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "trade/commands/document_deletion.h"
#include "trade/documents/document_stock.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/editor/ui/frames/number_window.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../trade/modal_answer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace orv::shell;

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;
using orv::test::TypeText;

inline DateTime Today() { return util::EncodeDate(2026, 12, 14); }

// Runs an answer on the number window as soon as it is open.
using NumberWindowAnswer = test::ModalAnswer<TNowy>;

// Keeps the keys of the documents the deletion told about.
class DeletedKeys : public DocumentEventListener {
public:
    void DocumentSaved(const SavedDocument&) override {}
    void DocumentDeleted(const DeletedDocument& document) override { keys.push_back(document.Key); }
    std::vector<std::string> keys;
};

// The main window with the document editor laid on its documents page,
// wired as the program wires it: the company menus (switch, backup) pass
// the save-changes gate, and the workspace and the editor are told when the
// company closes and opens anew.
class EditorWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        // One invoice of December exists: the scheme proposes the second.
        session_.Get().Faktury().WriteString("2026121/12/2026", "Odbior", "Alfa");
        events_.Subscribe(deleted_);
        if (WithStock())
            StartStock();
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(), WorkspaceServices{.Prompts = &prompts_,
                                                                                           .Events = &events_,
                                                                                           .Today = Today,
                                                                                           .Stock = stock_.get()});
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        company_ = std::make_unique<app::OpenCompany>(session_.Get());
        window_ = std::make_unique<orv::shell::MainWindow>(*company_,
                                                           orv::shell::MainWindowServices{.Prompts = &prompts_,
                                                                                          .Documents = commands_.get(),
                                                                                          .Today = Today});
        commands_->SetParent(window_.get());
        commands_->SetEditorPage(window_.get());
        orv::shell::MainWindow& window = *window_;
        menus_ =
            orv::shell::CompanyMenus::Install(window, {.Prompts = &prompts_,
                                                       .FinishEditing = [&window] { return window.FinishEditing(); },
                                                       .CloseEditor = [&window] { window.CloseEditor(); },
                                                       .ShowBackupWindow =
                                                           [this](orv::shell::TKopiaZapasowa& backup) {
                                                               return backupAnswer_
                                                                          ? backupAnswer_(backup)
                                                                          : int(orv::shell::TKopiaZapasowa::kCancel);
                                                           }});
        for (app::CompanyListener* listener :
             std::initializer_list<app::CompanyListener*>{workspace_.get(), commands_.get()})
            listeners_.push_back(std::make_unique<app::CompanySubscription>(session_.Get(), *listener));
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    }
    void TearDown() override
    {
        // The window's end closes the company: its listeners are told.
        window_.reset();
        listeners_.clear();
        commands_.reset();
        events_.Unsubscribe(deleted_);
        if (stock_)
            events_.Unsubscribe(*stock_);
    }

    // The fixtures that follow the stock of documents: the company's
    // deliveries and the stock effect, as the program's composition makes
    // them (one warehouse, stock keeping and delivery mode on).
    virtual bool WithStock() const { return false; }
    void StartStock()
    {
        app::Session& session = session_.Get();
        deliveries_.Start({.Goods = [&session]() -> store::TBiggerIniFile& { return session.Towary(); },
                           .VatRate = [](std::string_view) { return Currency::FromRaw(2300); }},
                          DefaultStockRules(), &prompts_);
        stock_ = std::make_unique<DocumentStock>(
            DocumentStockSetup{.Deliveries = [this] { return deliveries_.Current(); },
                               .StoresOfKind =
                                   [&session](SectionCode kind) {
                                       return KindStorePair{session.GetKindStore(kind), session.GetKindItemStore(kind)};
                                   },
                               .Derived = nullptr,
                               .OrdersUpdateAtInvoice =
                                   [&session] {
                                       return session.Ovconfig().ReadBool("inne", "zam-aktu-po-fakt", false);
                                   },
                               .Now = [] { return Today() + 0.5; }});
        events_.Subscribe(*stock_);
    }

    // Ctrl+N in the invoices section, the proposed number confirmed.
    TDocumentEditor* NewInvoice(const std::string& expected = "2/12/2026")
    {
        std::string proposal;
        NumberWindowAnswer answer([&proposal](TNowy& window) {
            proposal = window.Number();
            EXPECT_EQ(window.windowTitle(), "Nowa faktura");
            EXPECT_EQ(window.findChild<QLabel*>("LabelPolecenie")->text(), "Podaj numer nowej faktury:");
            EXPECT_TRUE(window.findChild<QPushButton*>("BtnOk")->isEnabled());
            QTest::mouseClick(window.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
        });
        // The user's keys go to the main window.
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(answer.seen);
        EXPECT_EQ(proposal, expected);
        TDocumentEditor* editor = commands_->OpenEditor();
        if (editor) {
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        }
        return editor;
    }
    static void TypeAmount(controls::TMyCalc* field, const char* text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Types a position into the entry panel and adds it with Enter.
    static void TypePosition(TDocumentEditor& editor, const QString& name, const char* quantity, const char* price)
    {
        TPozycje& frame = *editor.Pozycje();
        frame.cbNazwa()->setFocus();
        TypeText(frame.cbNazwa(), name);
        TypeAmount(frame.edIlosc(), quantity);
        TypeAmount(frame.edSprzedaz(), price);
        QTest::keyClick(frame.edSprzedaz(), Qt::Key_Return);
    }
    // Orders and waste records: the position's price is its purchase price,
    // typed in the purchase row ("Opcje »" shows it).
    static void TypePurchasePosition(TDocumentEditor& editor, const QString& name, const char* quantity,
                                     const char* purchase)
    {
        TPozycje& frame = *editor.Pozycje();
        frame.cbNazwa()->setFocus();
        TypeText(frame.cbNazwa(), name);
        TypeAmount(frame.edIlosc(), quantity);
        if (!frame.cxInne()->isChecked())
            frame.cxInne()->click();
        TypeAmount(frame.edZakup(), purchase);
        QTest::keyClick(frame.edZakup(), Qt::Key_Return);
    }
    QStringList Rows()
    {
        auto* list = window_->findChild<controls::TVSTListBox*>("ListBox");
        QStringList rows;
        for (int i = 0; i < list->Items().Count(); ++i)
            rows << controls::ToQString(list->Items()[i]);
        return rows;
    }
    static QString Row(const char* number, const QString& counterparty)
    {
        return QString("nr ") + number + QChar(0xA0) + QChar(0xA0) + counterparty;
    }

    // A click on the row of the position (from 0) in the positions grid.
    static void ClickPosition(TDocumentEditor& editor, int row)
    {
        controls::TVSTGrid* grid = editor.Pozycje()->Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        orv::test::Settle();
    }
    // Types an amount into the field and leaves it with Tab.
    static void ChangeAmount(controls::TMyCalc* field, const char* text)
    {
        TypeAmount(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        orv::test::Settle();
    }
    // Ctrl+Enter with the warnings about the empty header fields answered
    // Yes; the editor closes.
    void ConfirmWithWarnings()
    {
        prompts_.answers = {util::kPromptYes};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));
    }
    // The invoice 1/12/2026 with one stored position: 3 × 25,00 at 23 %.
    void StoreFirstInvoicePositions()
    {
        store::TBiggerIniFile& positions = session_.Get().Faktpoz();
        positions.WriteString(kFirst, "naz", "Kawa ziarnista");
        positions.WriteString(kFirst, "cen", util::IntToPacked(2500));
        positions.WriteString(kFirst, "vat", "23 %");
        positions.WriteString(kFirst, "uz", PackPositionQuantities({Currency::FromUnits(3)}));
    }
    controls::TVSTListBox* EntryList() { return window_->findChild<controls::TVSTListBox*>("ListBox"); }

    static constexpr const char* kFirst = "2026121/12/2026";
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    DocumentEvents events_;
    DeletedKeys deleted_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorDocumentCommands> commands_;
    std::unique_ptr<app::OpenCompany> company_;
    std::unique_ptr<orv::shell::MainWindow> window_;
    orv::shell::CompanyMenus* menus_ = nullptr;
    // How the backup window is answered; null: it is cancelled.
    std::function<int(orv::shell::TKopiaZapasowa&)> backupAnswer_;
    std::vector<std::unique_ptr<app::CompanySubscription>> listeners_;
    CompanyDeliveries deliveries_;
    std::unique_ptr<DocumentStock> stock_;
};

}  // namespace orv::trade::ui
