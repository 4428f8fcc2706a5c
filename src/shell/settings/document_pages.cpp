/*
 * Builds the two document chapters of the settings window. The first takes the conditions of its
 * rows from the installed modules and from GoodsAvailable while it is built; the second ties its
 * headers, rows and button to sections, so they come and go as the "Przejdź do" list changes. A
 * click on "cxSplaty" goes to the host, whose update of the chapters ends in FollowSwitches here.
 * Rows must exist before Check looks them up by name.
 */
#include "shell/settings/document_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::TDescCheck;
using model::SectionCode;

namespace {

const std::string kInvoiceMarksMissing =
    "Wybór oznaczeń drukowanych na fakturach nie jest jeszcze dostępny: program nie ma jeszcze części finansowej."_w;

// Returns the header so that a caller can tie it to the same sections as the rows under it.
controls::TDescHeader* Header(QWidget* parent, QVBoxLayout* layout, const char* name, const std::string& caption)
{
    auto* header = new controls::TDescHeader(parent);
    header->setObjectName(name);
    LeaveInkRoom(header);
    header->SetCaption(caption);
    header->setMinimumWidth(500);
    layout->addWidget(header);
    return header;
}

}  // namespace

DocumentsPage::DocumentsPage(const ChapterArgs& args) : ChapterPage(args)
{
    const bool goods = GoodsAvailable();
    // The last value of each row is its condition. "cxSplaty" needs module 2 together with 3 or
    // 11, and its default follows 11: modules 2 and 3 offer it with default false, 2 and 11 with
    // default true, 11 alone doesn't offer it. AddCheck runs for a row even when its condition is
    // false, because "cxSplaty" and "cxSplatyVAT" are looked up by name later.
    const CheckRow checks[] = {
        {"cxBiezace", "&Bieżące dokumenty"_w, store::DocumentSettings::kCurrentDocuments, Module(4)},
        {"cxSplaty", "&Częściowe spłaty"_w, store::WithDefault(store::DocumentSettings::kRepayments, Module(11)),
         Module(2) && (Module(3) || Module(11))},
        {"cxSplatyVAT", "Spłaty z podaniem VAT"_w, store::DocumentSettings::kRepaymentsWithVat, Module(3)},
        {"cxNoweZaplacone", "&Nowe jako zapłacone"_w, store::DocumentSettings::kNewDocumentsPaid, Module(3)},
        {"cxJutrzejsza", "&Jutrzejsza data", store::DocumentSettings::kTomorrowDate, Module(3)},
        {"cxSrodekTransportu", "Ś&rodek transportu"_w, store::DocumentSettings::kMeansOfTransport, Module(3)},
        {"cxNiePamietajUwag", "&Nie pamiętaj uwag"_w, store::DocumentSettings::kBlankRemarks, goods},
        {"cxListaZaakceptowanych", "&Lista zaakceptowanych", store::PrintSettings::kListSourceDocuments, Module(3)},
        {"cxPytajNumer", "Pytaj &o numer", store::NumberingSettings::kAskNumber, goods},
        {"cxTerminZaplaty", "&Termin zapłaty"_w, store::PrintSettings::kPrintDueDate, Module(3)},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    // The default is 14 days, within 0 to 1000.
    rows_.AddNumber(this, layout_,
                    {"edTermin", "Termin &zapłaty:"_w, store::DocumentSettings::kPaymentTermDays.Section,
                     store::DocumentSettings::kPaymentTermDays.Key, 14, 0, 1000, "0 dni", false, Module(3)});
    auto* separator = new controls::TDescSeparator(this);
    separator->setVisible(Module(3));
    layout_->addWidget(separator);
    // The order of the items carries meaning: the handlers below take index 0, "Brak", as no date
    // printed, and any other index as one that needs the label text.
    auto* type = rows_.AddChoice(this, layout_,
                                 {"cbDelyDate",
                                  "D&atę dostawy/usługi drukuj jako:"_w,
                                  store::DocumentSettings::kDeliveryDateType.Section,
                                  store::DocumentSettings::kDeliveryDateType.Key,
                                  0,
                                  {"Brak", "Dzień"_w, "Miesiąc"_w},
                                  Module(3)});
    auto* text = rows_.AddText(this, layout_,
                               {"edDelyDate",
                                "",
                                store::DocumentSettings::kDeliveryDateLabel.Section,
                                store::DocumentSettings::kDeliveryDateLabel.Key,
                                "",
                                {"Data dostawy/usługi"_w, "Data dokonania dostawy", "Data wykonania usługi"_w,
                                 "Data zakończenia dostawy"_w, "Miesiąc sprzedaży"_w},
                                Module(3)});
    // The label text can be edited only while a kind of date is chosen. The second connection also
    // catches an index set from code; when both signals come for one change, the repeated
    // setEnabled has no further effect.
    connect(type, &controls::TMyComboBox::changed, type, [type, text] { text->setEnabled(type->ItemIndex() != 0); });
    connect(type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [type, text] { text->setEnabled(type->ItemIndex() != 0); });
    rows_.AddCheck(this, layout_,
                   {"cxSpecyfikacja", "Spe&cyfikacja", store::DocumentSettings::kSpecyfikacje, Module(4)});
    rows_.AddCheck(this, layout_,
                   {"cxPrzewin", "&Lista od najnowszych", store::DocumentSettings::kScrollToLatest,
                    goods || Module(11)});
    // Asks the host instead of calling this chapter's own UpdateDependents, so that other chapters
    // can follow the switch too.
    connect(Check("cxSplaty"), &TDescCheck::Clicked, this, [this] { host_.UpdateDependents(); });
    QWidget* buttons = ButtonRow();
    btnNumeracja_ = DetailButton(buttons, "btnNumeracja", "N&umery dokumentów"_w, "Numeracja", 18900);
    // Settled once: the button isn't registered with FollowSections, so a change of sections
    // leaves it alone.
    btnNumeracja_->setVisible(goods);
    DetailButton(buttons, "btnTitles", "&Tytuły dokumentów"_w, "Titles", 0);
    btnOznaczenia_ = AddButton(buttons, "btnOznaczenia", "Oznaczenia &Faktury");
    OfferWhen(btnOznaczenia_, static_cast<bool>(env_.Services.ChooseInvoiceMarks), kInvoiceMarksMissing);
    // The service is tested again at the click, so without it the handler does nothing.
    connect(btnOznaczenia_, &QPushButton::clicked, this, [this] {
        if (env_.Services.ChooseInvoiceMarks)
            env_.Services.ChooseInvoiceMarks();
    });
    FollowSections(btnOznaczenia_, {SectionCode::kSalesInvoice});
    layout_->addStretch(1);
}

// Module(3) is tested again because setVisible(true) would override the condition the row was
// added with. With module 3 installed, the row appears and goes with the check mark of "cxSplaty".
void DocumentsPage::FollowSwitches() { Check("cxSplatyVAT")->setVisible(Module(3) && Check("cxSplaty")->GetChecked()); }

MoreDocumentsPage::MoreDocumentsPage(const ChapterArgs& args) : ChapterPage(args)
{
    // The widget passed in is created, and so placed in the layout, before the call itself; the
    // order of the calls below is therefore the order on the page from top to bottom.
    auto follow = [this](QWidget* widget, std::vector<SectionCode> codes) { FollowSections(widget, std::move(codes)); };
    follow(rows_.AddCheck(this, layout_,
                          {"cxPrzFoldery", "&Przelewy w folderach", store::FolderSettings::kTransferFolders}),
           {SectionCode::kTransfer});
    // The header carries the same section as the rows after it, so the group disappears whole and
    // no title is left over an empty space.
    follow(Header(this, layout_, "lbFaktura", "Faktury"), {SectionCode::kSalesInvoice});
    const CheckRow invoices[] = {
        {"cxIssuerAndReceiver", "&Wystawił/Odebrał"_w, store::DocumentSettings::kIssuerAndReceiver},
        {"cxSumujIlosci", "Su&muj ilości pozycji"_w, store::PrintSettings::kSumQuantities},
        {"cxIloscPojemnikow", "&Ilość pojemników"_w, store::DocumentSettings::kInvoiceContainers},
    };
    for (const CheckRow& row : invoices)
        follow(rows_.AddCheck(this, layout_, row), {SectionCode::kSalesInvoice});
    follow(Header(this, layout_, "lbDowod", "Dowody dostawy"), {SectionCode::kDeliveryNote});
    follow(rows_.AddCheck(this, layout_,
                          {"cxDowUwagiPozycji", "&Uwagi pozycji",
                           store::DocumentSettings::kDeliveryNotePositionRemarks}),
           {SectionCode::kDeliveryNote});
    follow(rows_.AddCheck(this, layout_,
                          {"cxDowBezBrutto", "&Bez brutto", store::PrintSettings::kDeliveryNoteWithoutGross}),
           {SectionCode::kDeliveryNote});
    follow(Header(this, layout_, "lbZamowienie", "Zamówienia"_w), {SectionCode::kOrder});
    auto* spec =
        rows_.AddCheck(this, layout_,
                       {"cxZamSpecyfikacja", "Sp&ecyfikacja", store::DocumentSettings::kOrderSpecyfikacje, Module(4)});
    // A registered widget is shown whenever its section is on, whatever condition it was added
    // with. Without module 4 the row is therefore left out of the list; otherwise switching orders
    // on would bring it up.
    if (Module(4))
        follow(spec, {SectionCode::kOrder});
    // The "Dokument" page asks for this switch by the name "cxZamRR" when it decides on
    // "cxAktualizujFaktura", so renaming it here alone would break that test.
    follow(rows_.AddCheck(this, layout_, {"cxZamRR", "Faktury &RR", store::DocumentSettings::kRrInvoices}),
           {SectionCode::kOrder});
    auto* header = Header(this, layout_, "DescHeader1", "Zaawansowane");
    QWidget* buttons = ButtonRow();
    btnDokumenty_ = DetailButton(buttons, "btnDokumenty", "Z&aawansowane", "Dokument", 19100);
    // The detail page covers both delivery notes and orders, so one of the two sections is enough
    // to keep the header and its button; with orders alone on, the page opens with just its order
    // part.
    follow(header, {SectionCode::kDeliveryNote, SectionCode::kOrder});
    follow(btnDokumenty_, {SectionCode::kDeliveryNote, SectionCode::kOrder});
    // Takes up the spare height, so the rows stay together at the top when many of them are
    // hidden.
    layout_->addStretch(1);
}

}  // namespace orv::shell
