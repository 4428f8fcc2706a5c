/*
 * Wires two bottom-bar buttons to callbacks the program supplies and keeps the second one's font
 * in step with the stored purchases. Attach caches the host and the buttons that the other methods
 * use, so it has to run first. Clicks check the document kind again before a callback runs. The
 * key made of invoice date and number decides both whether an empty number is accepted and whether
 * the font is bold.
 */
#include "trade/editor/ui/features/order_buttons_feature.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "util/dates/date_time.h"
#include "util/text/text_helpers.h"

#include <QFont>
#include <QPushButton>

#include <tuple>

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

void OrderButtonsFeature::Attach(EditorHost& host)
{
    host_ = &host;
    const EditorLayout& layout = host.Layout();
    order_ = host.Button(EditorButton::kZamow);
    auxiliary_ = host.Button(EditorButton::kPomocniczyZakup);
    // A button the host does not have is skipped, so either cached pointer may stay null.
    for (auto [button, shown, click] :
         {std::tuple{order_, layout.OrderButtonShown, &OrderButtonsFeature::OrderMissingGoods},
          std::tuple{auxiliary_, layout.AuxiliaryPurchaseButtonShown, &OrderButtonsFeature::OpenAuxiliaryPurchase}}) {
        if (!button)
            continue;
        button->setVisible(shown);
        QObject::connect(button, &QPushButton::clicked, &guard_, [this, click] { (this->*click)(); });
    }
    // "Pomocniczy Zakup" follows the invoice's number and date.
    TOgolneFrame& header = host.Header();
    QObject::connect(header.cbFaktura(), &QPlainTextEdit::textChanged, &guard_, [this] { UpdateAuxPurchaseButton(); });
    QObject::connect(header.edDataFaktury(), &QDateTimeEdit::dateTimeChanged, &guard_,
                     [this] { UpdateAuxPurchaseButton(); });
}

void OrderButtonsFeature::OrderMissingGoods()
{
    if (host_->Context().Kind == SectionCode::kCostEstimate && services_.OrderMissing)
        services_.OrderMissing();
}

void OrderButtonsFeature::OpenAuxiliaryPurchase()
{
    if (host_->Context().Kind != SectionCode::kOrder || !services_.AuxiliaryPurchase)
        return;
    TOgolneFrame& header = host_->Header();
    // Without a delivery date field in the header, the date of edDataWystawienia stands in for the
    // delivery date.
    const AuxiliaryPurchaseRequest request{.InvoiceDate = util::DateOf(header.edDataFaktury()->Date()),
                                           .InvoiceNumber = util::Trim(header.cbFaktura()->Text()),
                                           .DeliveryDate = header.edDelyDate()
                                                               ? util::DateOf(header.edDelyDate()->Date())
                                                               : util::DateOf(header.edDataWystawienia()->Date()),
                                           .Company = util::Trim(host_->CounterpartyIdentifier())};
    const std::string key = AuxiliaryPurchaseKey(request.InvoiceDate, request.InvoiceNumber);
    const bool exists = services_.PurchaseExists && services_.PurchaseExists(key);
    // An empty number passes only when a purchase of that key is already stored; otherwise the
    // number field gets the focus and no purchase is opened or started.
    if (!exists && request.InvoiceNumber.empty()) {
        if (util::UserPrompts* prompts = host_->Prompts())
            (void)prompts->Show("Nie określono numeru faktury. "_w, util::PromptKind::kWarning,
                                util::PromptButtons::kOk);
        header.cbFaktura()->setFocus();
        return;
    }
    services_.AuxiliaryPurchase(request);
}

void OrderButtonsFeature::UpdateAuxPurchaseButton()
{
    // isHidden tells whether the button itself was hidden, not whether its window is on screen, so
    // the font is also right before the editor shows.
    if (!auxiliary_ || auxiliary_->isHidden())
        return;
    TOgolneFrame& header = host_->Header();
    const std::string number = util::Trim(header.cbFaktura()->Text());
    // The lookup runs on every change of the text, and an empty number ends the test before the
    // store is asked.
    const bool exists =
        !number.empty() && services_.PurchaseExists &&
        services_.PurchaseExists(AuxiliaryPurchaseKey(util::DateOf(header.edDataFaktury()->Date()), number));
    QFont font = auxiliary_->font();
    // The font is replaced only when its boldness has to flip.
    if (font.bold() == exists)
        return;
    font.setBold(exists);
    auxiliary_->setFont(font);
}

}  // namespace orv::trade::ui
