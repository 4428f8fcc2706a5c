/*
 * Runs the detail dialog around a single page looked up by name. The constructor makes the page,
 * puts it in a scroll area with the buttons below and then loads it; done asks the page for leave,
 * saves once and closes. Plain options pass through rows_, the rest through the page itself and,
 * for numbering, through a second page laid on it. FollowFocus moves the default button between OK
 * and the page's own button as the focus travels.
 */
#include "shell/settings/settings_ex_dialog.h"

#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "shell/settings/card_detail_pages.h"
#include "shell/settings/document_detail_pages.h"
#include "shell/settings/goods_detail_pages.h"
#include "shell/settings/network_pages.h"
#include "shell/settings/numbering_page.h"
#include "shell/settings/option_rows.h"
#include "shell/settings/price_endings_page.h"
#include "shell/settings/tax_pages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;

namespace {

using PageMaker = DetailPage* (*)(const DetailPageArgs&);

// Gives each page constructor the same function signature, so that the table can hold plain
// pointers to them.
template <class Page> DetailPage* Make(const DetailPageArgs& args) { return new Page(args); }

// The pages by name; "Numeracja" is the numbering page laid on a bare one.
const std::pair<const char*, PageMaker> kPages[] = {
    {"Podatki", &Make<TaxesPage>},         {"Dokument", &Make<DocumentDetailPage>},
    {"Towar", &Make<GoodsDetailPage>},     {"Symbol", &Make<SymbolPage>},
    {"Zadanie", &Make<CardDetailsPage>},   {"Zlecenie", &Make<CardDetailsPage>},
    {"Pracownik", &Make<CardDetailsPage>}, {"Projekt", &Make<CardDetailsPage>},
    {"Firma", &Make<CompanyDetailPage>},   {"Lunexa", &Make<LunexaPage>},
    {"JPK_VAT", &Make<JpkPage>},           {"Numeracja", &Make<DetailPage>},
    {"Siec", &Make<NetworkPage>},          {"Stawki", &Make<RatesPage>},
    {"Moje", &Make<OwnFieldsPage>},        {"Titles", &Make<TitlesPage>},
    {"Zaokr", &Make<PriceEndingsPage>},
};

// Compares the name exactly, including case, and returns null for a name that is not in the table.
PageMaker MakerOf(const std::string& page)
{
    const auto found =
        std::find_if(std::begin(kPages), std::end(kPages), [&](const auto& p) { return page == p.first; });
    return found == std::end(kPages) ? nullptr : found->second;
}

}  // namespace

bool IsDetailPageBuilt(const std::string& page) { return MakerOf(page) != nullptr; }

TKonfiguracjaExForm::TKonfiguracjaExForm(SettingsEnvironment& env, DetailPageContext context, QWidget* parent)
    : controls::TMyForm(parent), env_(env), context_(std::move(context)),
      rows_(std::make_unique<OptionRows>(env.Settings))
{
    setObjectName("KonfiguracjaExForm");
    setWindowTitle(ToQString(context_.Caption));
    SetHelpContext(context_.HelpContext);
    auto* main = new QVBoxLayout(this);
    // A child of the dialog while it is built, then of its scroll area.
    page_ = MakePage();
    page_->Layout()->addStretch(1);
    // A tall page scrolls: the window stays on the screen with its buttons.
    main->addWidget(ScrollingPage(page_, this), 1);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    auto* help = new controls::TFitButton("Pomoc", this);
    help->setObjectName("btnPomoc");
    help->setVisible(context_.HelpContext != 0);
    ok_ = new controls::TFitButton("&OK - zapisz i zamknij", this);
    ok_->setObjectName("btnOk");
    ok_->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Most of the focus work is needed just for a page with such a field. Otherwise the connection
    // stays empty and OK remains the default.
    if (page_->FieldDefault().Field)
        focusFollower_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
    LoadPage();
}

DetailPage* TKonfiguracjaExForm::MakePage()
{
    const PageMaker maker = MakerOf(context_.Page);
    // An unknown name gets a bare page instead of failing; IsDetailPageBuilt lets a caller find
    // out beforehand.
    DetailPage* page = (maker ? maker : &Make<DetailPage>)({env_, context_, *rows_, *this, this});
    if (context_.Page == "Numeracja") {
        numbering_ = new NumberingPage(env_, context_.Main.GoTo, *rows_, page);
        page->Layout()->addWidget(numbering_);
    }
    return page;
}

// Applies the page's new choice of button at once, without waiting for the focus to move.
void TKonfiguracjaExForm::EnterDefaultChanged() { FollowFocus(QApplication::focusWidget()); }

void TKonfiguracjaExForm::FollowFocus(QWidget* focus)
{
    QWidget* field = page_->FieldDefault().Field;
    if (!ok_)
        return;
    // The focus may sit in an inner widget of the field, such as its editor, so descendants count
    // as well.
    const bool inField = focus && field && (focus == field || field->isAncestorOf(focus));
    // Moves between widgets outside the field change nothing. The first move out still passes,
    // because inField_ is true then, and gives Enter back to OK.
    if (!inField && !inField_)
        return;
    inField_ = inField;
    QPushButton* wanted = inField ? page_->FieldDefault().Button() : ok_;
    // Takes the default from the previous holder. After the focus has left the field that holder
    // is OK itself, since fieldDefault_ records whichever button was set last.
    if (fieldDefault_ && fieldDefault_ != wanted)
        fieldDefault_->setDefault(false);
    fieldDefault_ = wanted;
    if (wanted)
        wanted->setDefault(true);
    else
        ok_->setDefault(false);
}

// If the page had no field to follow, the connection is empty and disconnecting it does nothing.
TKonfiguracjaExForm::~TKonfiguracjaExForm()
{
    // The fields die after this body, each taking its focus along.
    disconnect(focusFollower_);
}

void TKonfiguracjaExForm::LoadPage()
{
    // The rows are filled before the page loads, so the page can work from their values. The
    // numbering page comes last.
    rows_->Load();
    page_->Load();
    if (numbering_)
        numbering_->Loaded();
}

void TKonfiguracjaExForm::SavePage()
{
    rows_->Save();
    page_->Save();
    if (numbering_)
        numbering_->Leave();
}

bool TKonfiguracjaExForm::ConfirmAnyway(const std::string& text)
{
    return env_.Prompts.Show(text + "\n\nCzy mimo wszystko chcesz kontynuować?"_w, util::PromptKind::kWarning,
                             util::PromptButtons::kYesNo) == util::kPromptYes;
}

// OK, Esc and the close box all arrive here, and the result is not consulted: leaving by Esc saves
// too.
void TKonfiguracjaExForm::done(int result)
{
    if (!saved_) {
        // A refusal returns before the base call, so the dialog stays open with nothing saved.
        if (!page_->CanClose())
            return;
        // Set before saving, so that a second call to done while or after the page is written does
        // not save again.
        saved_ = true;
        SavePage();
    }
    controls::TMyForm::done(result);
}

}  // namespace orv::shell
