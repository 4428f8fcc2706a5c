// A user on a 1280x800 screen with a desktop panel keeps the section list
// shown and starts a document of every kind: the whole editor shows beside
// the list without scrolling, the counterparty and every header field (the
// issue date, the currency, the due date, the issuer and "Uwagi 2" at the
// right too), the positions with a unit of five letters whole, the totals of
// three VAT rates down to "Razem", and OK with "Anuluj".  A correction made
// of an invoice with three rates shows whole too.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/company_settings.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace orv::test {
namespace {

using model::SectionCode;
using trade::ui::TDocumentEditor;

// The main window's client area on a 1280x800 screen less the window's
// frame and a desktop panel.
constexpr QSize kClientArea(1280, 740);

struct KindCase {
    SectionCode Kind;
    const char* Name;
};

class EditorFitRoad : public RoadTest {
protected:
    EditorFitRoad()
    {
        // Every kind of document: besides a new machine's selection the
        // trade extensions and the cost estimates.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m8,m11,m13"));
    }
    void SetUp() override
    {
        // The number a new document is offered (a receipt numbers itself);
        // a purchase's, which none is offered for, typed.
        answers.Always("Nowy", [](QWidget* number) {
            auto* ok = number->findChild<QPushButton*>("BtnOk");

            if (ok && !ok->isEnabled())
                TypeInto(number, "NumberPart0", "FZ 12/2026");
            ClickButton(number, "OK");
        });
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        // The offer of a fiscal printer was declined for good before.
        store::Write(program_->GetSession().Ovconfig(), store::FrameSettings::kFiscalPrintHelp, false);
        // The window as the desktop gives it: not maximised over the panel.
        Window().showNormal();
        Window().resize(kClientArea);
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        Settle();
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:\n" << SeenWindows(answers);
        program_.reset();
    }
    orv::shell::MainWindow& Window() { return program_->Window(); }

    // Ctrl+N in the kind's section, the proposed number confirmed.
    TDocumentEditor* NewDocument(SectionCode kind)
    {
        if (!Window().GoToSection(kind)) {
            ADD_FAILURE() << "no section " << model::ToInt(kind);
            return nullptr;
        }
        Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
        PressInWindow(Window(), Qt::Key_N, Qt::ControlModifier);
        TDocumentEditor* editor = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                editor = ShownEditor(Window());
                return editor && editor->Kind() == kind;
            },
            20000));
        Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
        Settle();
        return editor && editor->Kind() == kind ? editor : nullptr;
    }

    // Three positions at three rates where the kind lets the rate be
    // chosen, each an hour of work ("godz."), priced where the kind takes
    // its price.
    static void TypeThreeRates(TDocumentEditor& editor)
    {
        trade::ui::TPozycje& panel = *editor.Pozycje();
        if (!panel.isVisible())
            return;
        const char* const rates[] = {"23 %", "8 %", "5 %"};
        for (int line = 0; line < 3; ++line) {
            TypeOver(panel.cbNazwa(), QString("Praca %1").arg(line + 1));
            TypeOver(panel.cbJm(), "godz.");
            controls::TMyComboBox* rate = panel.cbStawkaVAT();
            if (rate->isEnabled()) {
                rate->setFocus();
                const int wanted = rate->findText(QString::fromUtf8(rates[line]));
                for (int step = 0; step < rate->count() && wanted >= 0 && rate->currentIndex() != wanted; ++step)
                    QTest::keyClick(rate, rate->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
            }
            TypeOver(panel.edIlosc(), "2");
            // Orders take the purchase price.
            controls::TMyCalc* price =
                panel.edZakup()->isVisible() && panel.edZakup()->isEnabled() ? panel.edZakup() : panel.edSprzedaz();
            TypeOver(price, QString("1%1,50").arg(line));
            QTest::keyClick(price, Qt::Key_Return);
            Settle();
            editor.window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor.window()));
        }
    }

    // Everything the editor shows lies whole in the page beside the
    // section list, with no scroll bar anywhere.
    void ExpectWholeEditorShown(TDocumentEditor& editor)
    {
        auto* page = Window().findChild<QScrollArea*>("Faktury");
        auto* main = Window().findChild<QScrollArea*>("sbMain");
        ASSERT_TRUE(page && main);
        Settle();
        const QSize room = page->viewport()->size();
        EXPECT_LE(editor.minimumSizeHint().width(), room.width()) << "room " << room.width();
        EXPECT_LE(editor.minimumSizeHint().height(), room.height()) << "room " << room.height();
        EXPECT_LE(editor.sizeHint().height(), room.height()) << "room " << room.height();
        for (const QAbstractScrollArea* area :
             {static_cast<QAbstractScrollArea*>(page), static_cast<QAbstractScrollArea*>(main),
              editor.findChild<QAbstractScrollArea*>("sbNaglowek")}) {
            ASSERT_TRUE(area);
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
            EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << area->objectName().toStdString();
        }
        // Each shown control whole in the page's view (what lies inside a
        // grid, a list or a memo is that control's own).
        const QRect view = page->viewport()->rect();
        for (QWidget* control : editor.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&editor) || control->objectName().isEmpty() || InsideScrollingControl(*control))
                continue;
            const QRect place(control->mapTo(page->viewport(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(view.contains(place)) << control->objectName().toStdString() << " at " << place.x() << ","
                                              << place.y() << " " << place.width() << "x" << place.height();
        }
        // The totals show every row down to "Razem".
        auto* totals = editor.findChild<controls::TVSTGrid*>("gridSumy");
        ASSERT_TRUE(totals);
        const int rows = totals->RowCount() - 1;
        EXPECT_EQ(totals->GetCell(0, rows), "Razem");
        EXPECT_FALSE(totals->verticalScrollBar()->isVisible());
        EXPECT_GE(totals->viewport()->height(), rows * totals->RowHeight()) << rows << " rows";
        // The unit column holds "godz." whole.
        const controls::TVSTGrid& positions = *editor.Pozycje()->Grid();
        const int unit = static_cast<int>(trade::PositionColumn::kUnit);
        EXPECT_GE(positions.ColumnWidth(unit) - positions.Margin() - 2 * positions.TextMargin(),
                  positions.fontMetrics().horizontalAdvance("godz."));
    }

    // The controls the editor shows disabled that do not say why.
    static std::string DisabledWithoutReason(TDocumentEditor& editor)
    {
        std::string names;
        for (QWidget* control : editor.findChildren<QWidget*>()) {
            const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
                               qobject_cast<QComboBox*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                               qobject_cast<QLineEdit*>(control);
            if (!input || control->isEnabled() || !control->isVisibleTo(&editor) || control->objectName().isEmpty())
                continue;
            // A part of a field (its text, its button) says it by the field.
            bool said = false;
            for (const QWidget* own = control; own && own != &editor && !said; own = own->parentWidget())
                said = !own->toolTip().isEmpty();
            if (!said)
                names += (names.empty() ? "" : " ") + control->objectName().toStdString();
        }
        return names;
    }

    // "Anuluj", the changes not kept.
    void Leave(TDocumentEditor& editor)
    {
        if (editor.IsChanged())
            answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the changes of the document");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownEditor(Window()) == nullptr; }));
    }

    std::unique_ptr<orv::shell::Program> program_;

private:
    // A child of a control that scrolls its own content (a grid's header, a
    // memo's text, a list's rows), but not of the header's row.
    static bool InsideScrollingControl(const QWidget& control)
    {
        for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
            const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
            if (area && area->objectName() != "sbNaglowek")
                return true;
            if (qobject_cast<const TDocumentEditor*>(parent))
                return false;
        }
        return false;
    }
};

class EveryKindFits : public EditorFitRoad, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKindFits, BesideTheSectionListWithThreeRates)
{
    TDocumentEditor* editor = NewDocument(GetParam().Kind);
    ASSERT_TRUE(editor);
    TypeThreeRates(*editor);
    ExpectWholeEditorShown(*editor);
    EXPECT_EQ(DisabledWithoutReason(*editor), "");
    Leave(*editor);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKindFits,
    ::testing::Values(KindCase{SectionCode::kSalesInvoice, "Invoice"}, KindCase{SectionCode::kReceipt, "Receipt"},
                      KindCase{SectionCode::kDeliveryNote, "DeliveryNote"},
                      KindCase{SectionCode::kCostEstimate, "CostEstimate"}, KindCase{SectionCode::kOrder, "Order"},
                      KindCase{SectionCode::kExportInvoice, "ExportInvoice"},
                      KindCase{SectionCode::kEuInvoice, "EuInvoice"}, KindCase{SectionCode::kPurchase, "Purchase"},
                      KindCase{SectionCode::kProforma, "Proforma"},
                      KindCase{SectionCode::kAdvanceInvoice, "AdvanceInvoice"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.Name; });

TEST_F(EditorFitRoad, ACorrectionOfAnInvoiceWithThreeRatesFits)
{
    TDocumentEditor* invoice = NewDocument(SectionCode::kSalesInvoice);
    ASSERT_TRUE(invoice);
    TypeCompany(invoice, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(*invoice);
    TypeThreeRates(*invoice);
    const std::string key = invoice->Key();
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    QTest::mouseClick(invoice->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(Window()) == nullptr && answers.AllUsed(); }, 20000));

    ASSERT_TRUE(OpenListedEntry(Window(), key));
    QTest::mouseClick(Window().findChild<QPushButton*>("btnKorekta"), Qt::LeftButton);
    TDocumentEditor* correction = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            correction = ShownEditor(Window());
            return correction && correction->Kind() == SectionCode::kCorrection;
        },
        20000));
    Settle();
    ExpectWholeEditorShown(*correction);
    EXPECT_EQ(DisabledWithoutReason(*correction), "");
    Leave(*correction);
}

}  // namespace
}  // namespace orv::test
