/*
 * Lets the user pick a stored document, or a composite good, to import: first a card, then a
 * month, then a row. Each choice refills what depends on it: CardChange rebuilds the months and
 * calls MonthChange, which rebuilds the rows and calls RowClick, which marks OK. OK's default mark
 * doubles as the state "a row is chosen" and is tested by OkClick and Chosen. The filling_ flag
 * silences the combo boxes while code fills them, so a refill runs this chain once.
 */
#include "trade/imports/ui/import_window.h"

#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

using model::SectionCode;
using namespace orv::literals;

namespace {

const char* const kSettingsSection = "ostatnie";

}  // namespace

TImportujForm::TImportujForm(ImportWindowSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup))
{
    BuildWindow();
    FillCards();
}

void TImportujForm::BuildWindow()
{
    setObjectName("ImportujForm");
    setWindowTitle(controls::ToQString(setup_.Caption));
    setMinimumSize(378, 307);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lbKartoteka_ = new QLabel(controls::ToQString(setup_.CardLabel), this);
    lbKartoteka_->setObjectName("lbKartoteka");
    cbKartoteka_ = new controls::TMyComboBox(this);
    cbKartoteka_->setObjectName("cbKartoteka");
    lbKartoteka_->setBuddy(cbKartoteka_);
    lbMiesiac_ = new QLabel(controls::ToQString("&Z miesiąca:"_w), this);
    lbMiesiac_->setObjectName("lbMiesiac");
    cbMiesiac_ = new controls::TMonthCombo(this);
    cbMiesiac_->setObjectName("cbMiesiac");
    lbMiesiac_->setBuddy(cbMiesiac_);
    lbNumer_ = new QLabel("&Numer:", this);
    lbNumer_->setObjectName("lbNumer");
    lxNumer_ = new controls::TVSTListBox(this);
    lxNumer_->setObjectName("lxNumer");
    lbNumer_->setBuddy(lxNumer_);
    for (QLabel* label : {lbKartoteka_, lbMiesiac_, lbNumer_})
        controls::KeepTextRoom(label);
    grid->addWidget(lbKartoteka_, 0, 0);
    grid->addWidget(cbKartoteka_, 0, 1);
    grid->addWidget(lbMiesiac_, 1, 0);
    grid->addWidget(cbMiesiac_, 1, 1);
    grid->addWidget(lbNumer_, 2, 0, Qt::AlignTop);
    grid->addWidget(lxNumer_, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    layout->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK_ = new QPushButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnAnuluj_ = new QPushButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnAnuluj");
    for (QPushButton* button : {btnOK_, btnAnuluj_}) {
        // Auto-default would let a focused button become the default by itself, and OK would then
        // count as having a chosen row.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(cbKartoteka_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            CardChange();
    });
    connect(cbMiesiac_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            MonthChange();
    });
    connect(lxNumer_, &controls::TVSTListBox::rowClicked, this, [this] { RowClick(); });
    // A double click goes through the button, so it meets the same test in OkClick.
    connect(lxNumer_, &QAbstractItemView::doubleClicked, this, [this] { btnOK_->click(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);
}

void TImportujForm::FillCards()
{
    cards_ = ImportCards(setup_.GoToList, setup_.Offered);
    int chosen = cards_.empty() ? -1 : 0;
    if (setup_.Settings && !setup_.RememberedKey.empty()) {
        // The card is remembered by its code, not its row, because the offered cards can differ
        // from one window to the next. With codes 1, 4 and 7, a remembered 4 picks row 1, while 6
        // finds no match and leaves row 0; an empty list stays at -1.
        const int remembered = setup_.Settings->ReadInteger(kSettingsSection, setup_.RememberedKey, 0);
        for (size_t i = 0; i < cards_.size(); ++i)
            if (model::ToInt(cards_[i]) == remembered)
                chosen = static_cast<int>(i);
    }
    {
        filling_ = true;
        cbKartoteka_->clear();
        for (SectionCode card : cards_)
            cbKartoteka_->addItem(controls::ToQString(ImportCardName(card)), static_cast<int>(model::ToInt(card)));
        cbKartoteka_->SetItemIndex(chosen);
        filling_ = false;
    }
    CardChange();
}

SectionCode TImportujForm::GetSelectedKind() const
{
    // No current row (-1) counts as row 0. With no cards at all the result is a zero code, so
    // CardChange and MonthChange test cards_ before they ask Lists.
    const int index = std::max(0, cbKartoteka_->ItemIndex());
    return static_cast<size_t>(index) < cards_.size() ? cards_[static_cast<size_t>(index)] : SectionCode{};
}

DateTime TImportujForm::GetMonth() const
{
    const DateTime month = cbMiesiac_->GetDate();
    return month > 0 ? month : 0;
}

bool TImportujForm::Chosen() const { return result() == QDialog::Accepted && btnOK_->isDefault(); }

int TImportujForm::RowCount() const { return lxNumer_->Items().Count(); }

void TImportujForm::CardChange()
{
    const SectionCode card = GetSelectedKind();
    const bool goods = card == SectionCode::kGoods;
    // Goods are not chosen by month: the month box is disabled and gets no months, and MonthChange
    // lists the composite goods instead.
    cbMiesiac_->setEnabled(!goods);
    lbNumer_->setText(controls::ToQString(ImportRowLabel(card)));
    controls::KeepTextRoom(lbNumer_);
    util::TIntArr months;
    if (!goods && setup_.Lists && !cards_.empty())
        months = setup_.Lists->Months(card);
    const DateTime start = ImportStartMonth(months, setup_.Today);
    // The start month must be in the list before SetDate selects it. Months 45292 and 45323 with a
    // start of 45352 become three entries; an empty list gets the start month as its only one.
    if (!goods && std::find(months.begin(), months.end(), static_cast<std::int32_t>(start)) == months.end())
        months.push_back(static_cast<std::int32_t>(start));
    {
        filling_ = true;
        cbMiesiac_->SetMonths(goods ? util::TIntArr{} : months);
        if (!goods)
            cbMiesiac_->SetDate(start);
        filling_ = false;
    }
    MonthChange();
}

void TImportujForm::MonthChange()
{
    lxNumer_->SetItemIndex(-1);
    util::TStringList rows;
    const SectionCode card = GetSelectedKind();
    if (setup_.Lists && !cards_.empty()) {
        const std::vector<std::string> texts =
            card == SectionCode::kGoods ? setup_.Lists->CompositeGoods() : setup_.Lists->Rows(card, GetMonth());
        // The filter judges the key made from the row's text, not the text itself; without a
        // filter every row stays.
        for (const std::string& text : texts)
            if (!setup_.Filter || setup_.Filter(card, ImportRowKey(text, card, GetMonth())))
                rows.Add(text);
    }
    lxNumer_->SetItems(rows);
    // The first row is chosen at once; setting the index is not a click, so RowClick is called by
    // hand to update OK.
    lxNumer_->SetItemIndex(rows.Count() > 0 ? 0 : -1);
    RowClick();
}

void TImportujForm::RowClick()
{
    const bool selected = lxNumer_->ItemIndex() >= 0;
    btnOK_->setDefault(selected);
}

std::string TImportujForm::GetNumberAt(int row) const
{
    // A negative row means the selected one: -1 with row 2 selected gives row 2's key. With
    // nothing selected, or a row past the end, the answer is an empty string.
    const int index = row < 0 ? lxNumer_->ItemIndex() : row;
    if (index < 0 || index >= lxNumer_->Items().Count())
        return {};
    return ImportRowKey(lxNumer_->Items()[index], GetSelectedKind(), GetMonth());
}

void TImportujForm::OkClick()
{
    // Without a chosen row OK does nothing.
    if (!btnOK_->isDefault())
        return;
    // Written only on a confirmed choice, so Cancel keeps the card remembered before.
    if (setup_.Settings && !setup_.RememberedKey.empty())
        setup_.Settings->WriteInteger(kSettingsSection, setup_.RememberedKey, model::ToInt(GetSelectedKind()));
    accept();
}

}  // namespace orv::trade::ui
