/*
 * Shows the sections of an estimate as a list beside their totals and a button for editing them.
 * The widget knows nothing of the sections themselves: its owner passes in names, selection and
 * amounts, and hears of clicks through the sectionClicked and editSections signals. The names are
 * kept in the list box alone, which is also where they are read back from to detect a change.
 */
#include "trade/estimates/ui/section_choice.h"

#include "controls/buttons/fit_button.h"
#include "controls/forms/named_widget.h"
#include "controls/labels/info_label.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "model/currencies.h"
#include "util/text/text_helpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::trade::ui {

using controls::Named;
using controls::ToQString;
using model::FormatMoney;

// The placeholders %n, %v and %b stand for net, VAT and gross, and FormatTotals fills them in.
std::string TSekcjaWyborFrame::TotalsTemplate() { return "Netto, VAT, Brutto:<br>\r\n%n<br>\r\n%v<br>\r\n<b>%b</b>"; }

TSekcjaWyborFrame::TSekcjaWyborFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("SekcjaWyborFrame");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gbSekcja_ = Named<QGroupBox>(this, "gbSekcja");
    gbSekcja_->setTitle(ToQString("Sekcja"));
    outer->addWidget(gbSekcja_);

    // Low enough to stand beside the editor's totals: the list as tall as
    // the totals label with the button.
    auto* layout = new QHBoxLayout(gbSekcja_);
    layout->setContentsMargins(6, 2, 6, 6);
    lxSekcja_ = Named<controls::TVSTListBox>(gbSekcja_, "lxSekcja");
    lxSekcja_->setMinimumSize(120, 60);
    // With the vertical size hint ignored, a long list doesn't stretch the frame; the side column
    // sets the height, down to the list's minimum.
    lxSekcja_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(lxSekcja_, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    lbNettoVATBrutto_ = Named<controls::TInfoLabel>(gbSekcja_, "lbNettoVATBrutto");
    lbNettoVATBrutto_->setMinimumWidth(150);
    side->addWidget(lbNettoVATBrutto_);
    btnEdytujSekcje_ = new controls::TFitButton("Edytuj sekcje", gbSekcja_);
    btnEdytujSekcje_->setObjectName("btnEdytujSekcje");
    // Keeps the Enter key in a surrounding dialog from pressing this button.
    btnEdytujSekcje_->setAutoDefault(false);
    side->addWidget(btnEdytujSekcje_);
    btnPrzelew_ = new controls::TFitButton("Przelew", gbSekcja_);
    btnPrzelew_->setObjectName("btnPrzelew");
    btnPrzelew_->setAutoDefault(false);
    // Printing a transfer from here comes later.
    btnPrzelew_->hide();
    side->addWidget(btnPrzelew_);
    side->addStretch();
    layout->addLayout(side);

    // Gives the label its full set of lines from the start, with zero amounts and no currency
    // code.
    RefreshTotals(Currency{}, Currency{}, Currency{}, {});

    connect(lxSekcja_, &controls::TVSTListBox::rowClicked, this, [this] {
        // A click that leaves no item selected is not reported, so listeners never receive a
        // negative index.
        if (lxSekcja_->ItemIndex() >= 0)
            emit sectionClicked(lxSekcja_->ItemIndex());
    });
    connect(btnEdytujSekcje_, &QPushButton::clicked, this, [this] { emit editSections(); });
}

std::vector<std::string> TSekcjaWyborFrame::Names() const
{
    std::vector<std::string> names;
    for (int i = 0; i < lxSekcja_->Items().Count(); ++i)
        names.push_back(lxSekcja_->Items()[i]);
    return names;
}

void TSekcjaWyborFrame::SetNames(const std::vector<std::string>& names)
{
    // Setting the same names again leaves the list and its selection untouched.
    if (Names() == names)
        return;
    const int selected = lxSekcja_->ItemIndex();
    util::TStringList items;
    for (const std::string& name : names)
        items.Add(name);
    lxSekcja_->SetItems(items);
    // The selection is kept by position, not by name. With the third item selected, a new list of
    // two names clears it, because index 2 no longer exists.
    lxSekcja_->SetItemIndex(selected < items.Count() ? selected : -1);
}

void TSekcjaWyborFrame::Select(int index) { lxSekcja_->SetItemIndex(index); }

int TSekcjaWyborFrame::SelectedIndex() const { return lxSekcja_->ItemIndex(); }

std::string TSekcjaWyborFrame::FormatTotals(std::string_view templ, Currency net, Currency vat, Currency amount,
                                            std::string_view currencyCode)
{
    std::string text = util::ReplaceAll(templ, "%n", FormatMoney(net, currencyCode));
    text = util::ReplaceAll(text, "%v", FormatMoney(vat, currencyCode));
    return util::ReplaceAll(text, "%b", FormatMoney(amount, currencyCode));
}

void TSekcjaWyborFrame::RefreshTotals(Currency net, Currency vat, Currency amount, std::string_view currencyCode)
{
    // The label turns every line end into a break of its own; after "<br>"
    // the line end only lays out the designed text.
    const std::string text = FormatTotals(TotalsTemplate(), net, vat, amount, currencyCode);
    lbNettoVATBrutto_->SetCaption(util::ReplaceAll(text, "<br>\r\n", "<br>"));
    // Must follow the caption: the height the label has with the new text becomes its minimum, so
    // the layout can't squeeze the lines.
    lbNettoVATBrutto_->setMinimumHeight(lbNettoVATBrutto_->height());
}

}  // namespace orv::trade::ui
