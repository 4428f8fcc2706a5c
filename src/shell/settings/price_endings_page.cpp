/*
 * Edits the price-ending rules as a grid of rows that can be added and removed. The list of rows
 * is the shared state: the row at index i stands on grid line i + 1, below the captions, and its
 * widgets carry the number i + 1 in their names. Adding and removing both restore that match.
 * Loading turns stored rules into rows, and saving builds a fresh list from the rows, sorted by
 * threshold, so the order on the page need not be the order stored.
 */
#include "shell/settings/price_endings_page.h"

#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "trade/prices/price_ending_rules.h"
#include "util/text/text_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;

namespace {

// The ways of rounding, by their stored mode.
const char* const kModes[] = {"Bez zaokrąglania", "Do najbliższej końcówki", "W górę do końcówki", "W dół do końcówki"};

}  // namespace

PriceEndingsPage::PriceEndingsPage(const DetailPageArgs& args) : DetailPage(args)
{
    // Lines broken by hand: a wrapped label would make the page taller than
    // the dialog measures it.
    auto* hint = new QLabel(ToQString("Cena sprzedaży wyliczona z ceny zakupu i marży otrzymuje końcówkę\n"
                                      "reguły o najmniejszym progu, który jest nie mniejszy od ceny.\n"
                                      "Reguły bez końcówki nie są zapisywane."_w),
                            this);
    hint->setObjectName("lbOpis");
    controls::KeepTextRoom(hint);
    layout_->addWidget(hint);
    lbPominiete_ = new QLabel(this);
    lbPominiete_->setObjectName("lbPominiete");
    lbPominiete_->setStyleSheet("color: #c05000;");
    // Stays hidden unless LoadRules meets rules it cannot read.
    lbPominiete_->hide();
    layout_->addWidget(lbPominiete_);
    auto* box = new QWidget(this);
    grid_ = new QGridLayout(box);
    grid_->setContentsMargins(0, 0, 0, 0);
    const char* const captions[] = {"Próg (cena do):", "Końcówka:", "Zaokrąglanie:"};
    for (int column = 0; column < 3; ++column) {
        auto* caption = new QLabel(ToQString(platform::Utf8ToWin1250(captions[column])), box);
        controls::KeepTextRoom(caption);
        grid_->addWidget(caption, 0, column);
    }
    grid_->setColumnStretch(2, 1);
    // The rows come with the rules: the page is as wide as a row from the
    // start, so the dialog takes that width.
    {
        // This list and the button after it exist only to be measured and are destroyed at the end
        // of the block.
        controls::TMyComboBox modes(box);
        for (const char* caption : kModes)
            modes.AddItem(platform::Utf8ToWin1250(caption));
        controls::TFitButton remove("Usuń"_w, box);
        // 110 and 80 are the minimum widths AddRow gives the threshold and the ending; change them
        // together, or the first row added may widen the page.
        box->setMinimumWidth(110 + 80 + modes.sizeHint().width() + remove.sizeHint().width() +
                             4 * grid_->horizontalSpacing());
    }
    layout_->addWidget(box);
    auto* add = new controls::TFitButton("&Dodaj regułę"_w, this);
    add->setObjectName("btnDodajRegule");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch(1);
    layout_->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        // A new rule starts with a zero threshold, the ending "9,99" and rounding to the nearest
        // ending. Fit comes last, when the row is already in the grid to be measured.
        AddRow(Currency{}, "9,99", 1);
        rows_.back().Threshold->setFocus();
        Fit();
    });
    // Loading and saving are handed to the base class as functions, so the constructor itself
    // reads no rules and leaves the grid with its captions only.
    load_ = [this] { LoadRules(); };
    save_ = [this] { SaveRules(); };
}

void PriceEndingsPage::AddRow(Currency threshold, const std::string& ending, int mode)
{
    QWidget* parent = grid_->parentWidget();
    RuleRow row;
    row.Threshold = new controls::TMyCalc(parent);
    row.Threshold->SetDisplayFormat(",0.00");
    row.Threshold->SetDecimalPlaces(2);
    row.Threshold->setMinimumWidth(110);
    row.Threshold->SetValue(threshold);
    row.Ending = new QLineEdit(ToQString(ending), parent);
    // Up to six digits, then optionally a comma with up to two more: "9,99", "100" and ",50" can
    // be typed, "9.99" cannot. An empty field is allowed too, and SaveRules leaves such a rule
    // out.
    row.Ending->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}(,[0-9]{0,2})?"), row.Ending));
    row.Ending->setMinimumWidth(80);
    row.Mode = new controls::TMyComboBox(parent);
    for (const char* caption : kModes)
        row.Mode->AddItem(platform::Utf8ToWin1250(caption));
    // Other stored modes round down.
    row.Mode->SetItemIndex(std::clamp(mode, 0, 3));
    row.Remove = new controls::TFitButton("Usuń"_w, parent);
    const int line = static_cast<int>(rows_.size()) + 1;
    grid_->addWidget(row.Threshold, line, 0);
    grid_->addWidget(row.Ending, line, 1);
    grid_->addWidget(row.Mode, line, 2);
    grid_->addWidget(row.Remove, line, 3);
    QPushButton* remove = row.Remove;
    // The button is captured rather than the row's index, because indexes shift: once the first
    // rule is removed, the third one is at index 1 and its old index would point at another row.
    connect(remove, &QPushButton::clicked, this, [this, remove] {
        const auto found = std::ranges::find_if(rows_, [remove](const RuleRow& r) { return r.Remove == remove; });
        if (found != rows_.end())
            RemoveRow(static_cast<int>(found - rows_.begin()));
    });
    rows_.push_back(row);
    // Naming comes after the row is in the list, otherwise the new widgets would stay unnamed.
    Renumber();
}

// The index must be that of an existing row; it is not checked here.
void PriceEndingsPage::RemoveRow(int index)
{
    // Copied before the erase, since the pointers are still needed to take the widgets off the
    // grid.
    RuleRow row = rows_[static_cast<size_t>(index)];
    rows_.erase(rows_.begin() + index);
    for (QWidget* widget : std::initializer_list<QWidget*>{row.Threshold, row.Ending, row.Mode, row.Remove}) {
        grid_->removeWidget(widget);
        // Gone from the page at once; the object itself goes later (the
        // click that removes it is still being handled).
        widget->setObjectName(QString());
        // The widgets live on until the event loop deletes them, so they are hidden now, and their
        // cleared names cannot clash with those the rows below are about to take.
        widget->hide();
        widget->deleteLater();
    }
    // The rows below move up a line.
    for (size_t i = static_cast<size_t>(index); i < rows_.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const RuleRow& moved = rows_[i];
        for (int column = 0; QWidget * widget :
                             std::initializer_list<QWidget*>{moved.Threshold, moved.Ending, moved.Mode, moved.Remove}) {
            // Each widget leaves its old cell before it is added to the new one, so the grid never
            // holds it twice.
            grid_->removeWidget(widget);
            grid_->addWidget(widget, line, column++);
        }
    }
    Renumber();
}

void PriceEndingsPage::Renumber()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Numbers start at 1 and have no gaps: when the first rule is removed, "edProg2" becomes
        // "edProg1".
        const QString n = QString::number(i + 1);
        rows_[i].Threshold->setObjectName("edProg" + n);
        rows_[i].Ending->setObjectName("edKoncowka" + n);
        rows_[i].Mode->setObjectName("cbTryb" + n);
        rows_[i].Remove->setObjectName("btnUsun" + n);
    }
}

void PriceEndingsPage::Fit()
{
    // The rows' room counted now, not when the layouts next run.
    grid_->activate();
    // The inner grid is activated first, because the page's layout builds its size on it; the
    // dialog is asked to fit only once both are current.
    layout_->activate();
    updateGeometry();
    host_.FitContents();
}

void PriceEndingsPage::LoadRules()
{
    // Rows are appended to those already shown, so loading expects a page without rows.
    const trade::PriceEndingRead read = trade::LoadPriceRoundingRules(env_.Settings);
    for (const model::TZaokraglajItem& rule : read.Rules)
        AddRow(rule.Amount, rule.Text, rule.Value);
    // What cannot be read is named: saving the page leaves it out.
    if (!read.Skipped.empty()) {
        std::string text = "Tych reguł nie można odczytać; zapisanie strony je usunie:"_w;
        for (const std::string& line : read.Skipped)
            text += "\n" + line;
        lbPominiete_->setText(ToQString(text));
        controls::KeepTextRoom(lbPominiete_);
        lbPominiete_->show();
    }
    // Called once after all rows and the notice are in place, so the dialog is fitted to the final
    // height.
    Fit();
}

void PriceEndingsPage::SaveRules()
{
    trade::PriceEndingRules rules;
    for (const RuleRow& row : rows_) {
        model::TZaokraglajItem rule;
        rule.Amount = row.Threshold->Value();
        // Trimmed before the test below, so an ending of blanks counts as empty.
        rule.Text = util::Trim(controls::FromQString(row.Ending->text()));
        // A list with nothing selected reports -1, which would become 255 in the unsigned byte; it
        // is stored as 0, no rounding.
        rule.Value = static_cast<std::uint8_t>(std::max(row.Mode->ItemIndex(), 0));
        if (!rule.Text.empty())
            rules.push_back(std::move(rule));
    }
    // Highest threshold first: the rules are checked from the last, so the
    // smallest threshold that reaches a price decides.
    std::ranges::stable_sort(rules, [](const model::TZaokraglajItem& a, const model::TZaokraglajItem& b) {
        // Thresholds 10, 100 and 50 are stored as 100, 50, 10. For a price of 30 the check from
        // the end passes over 10 and stops at 50. The sort is stable, so of two equal thresholds
        // the one lower on the page is met first and decides.
        return a.Amount > b.Amount;
    });
    // The list holds only what the rows gave, so rules removed on the page, left without an ending
    // or unreadable on loading are not in it.
    trade::SavePriceRoundingRules(env_.Settings, rules);
}

}  // namespace orv::shell
