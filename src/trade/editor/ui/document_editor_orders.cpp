// The editor's order buttons: "Zamów" of cost estimates, "Pomocniczy Zakup"
// of orders, and the look of "Specyfikacja".

#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/header_frame.h"
#include "util/dates/date_time.h"
#include "util/text/text_helpers.h"

#include <QFont>
#include <QPushButton>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

void SetBold(QPushButton* button, bool bold)
{
    if (!button)
        return;
    QFont font = button->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    button->setFont(font);
}

}  // namespace

void TDocumentEditor::OrderMissingGoods()
{
    if (IsEstimate() && services_.OrderMissing)
        services_.OrderMissing(*this);
}

void TDocumentEditor::OpenAuxiliaryPurchase()
{
    if (Kind() != model::SectionCode::kOrder || !services_.AuxiliaryPurchase)
        return;
    const AuxiliaryPurchaseRequest request{.InvoiceDate = util::DateOf(Ogolne_->edDataFaktury()->Date()),
                                           .InvoiceNumber = util::Trim(Ogolne_->cbFaktura()->Text()),
                                           .DeliveryDate = edDelyDate_ ? util::DateOf(edDelyDate_->Date())
                                                                       : util::DateOf(edDataWystawienia_->Date()),
                                           .Company = util::Trim(Firma_->IdentifierText())};
    const std::string key = AuxiliaryPurchaseKey(request.InvoiceDate, request.InvoiceNumber);
    const bool exists = services_.PurchaseExists && services_.PurchaseExists(key);
    if (!exists && request.InvoiceNumber.empty()) {
        if (services_.Prompts)
            (void)services_.Prompts->Show("Nie określono numeru faktury. "_w, util::PromptKind::kWarning,
                                          util::PromptButtons::kOk);
        Ogolne_->cbFaktura()->setFocus();
        return;
    }
    services_.AuxiliaryPurchase(request);
}

void TDocumentEditor::UpdateSpecificationButton()
{
    if (btnSpecyfikacja_ && !btnSpecyfikacja_->isHidden())
        SetBold(btnSpecyfikacja_, itemised_.List().IsNotEmpty());
}

void TDocumentEditor::UpdateAuxPurchaseButton()
{
    auto* button = findChild<QPushButton*>("btnPomocniczyZakup");
    if (!button || button->isHidden())
        return;
    const std::string number = util::Trim(Ogolne_->cbFaktura()->Text());
    SetBold(button,
            !number.empty() && services_.PurchaseExists &&
                services_.PurchaseExists(AuxiliaryPurchaseKey(util::DateOf(Ogolne_->edDataFaktury()->Date()), number)));
}

}  // namespace orv::trade::ui
