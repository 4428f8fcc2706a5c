// The document editor's purchase (a cost invoice received): the values
// frame in place of the positions, the "Niewymagane" frame that takes the
// optional header fields, the values loaded and saved with the record, and
// the totals from the values.

#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "trade/amounts/price_modes.h"
#include "trade/documents/purchase_values.h"
#include "trade/editor/ui/cost_frame.h"
#include "trade/editor/ui/header_frame.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::trade::ui {

// Purchase copy: the new purchase is dated as the field shows.
DateTime TDocumentEditor::IssueDateShown() const { return util::DateOf(edDataWystawienia_->Date()); }

void TDocumentEditor::BuildPurchaseFrames(QBoxLayout& layout)
{
    if (!layout_.CostFramesShown)
        return;
    purchaseRates_ = *services_.Rates;
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlZakup");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    Koszt_ = new TKosztFrame(*services_.Rates, panel);
    if (services_.Stores.Settings)
        Koszt_->LoadDefaults(*services_.Stores.Settings);
    row->addWidget(Koszt_, 3, Qt::AlignTop);
    ZakupOpcjonalne_ = new TZakupOpcjonalneFrame(panel);
    row->addWidget(ZakupOpcjonalne_, 2, Qt::AlignTop);
    layout.addWidget(panel, 1);
    // The header keeps the dates; its caption is the values frame's.
    Ogolne_->setTitle({});
    ZakupOpcjonalne_->setVisible(true);
    ZakupOpcjonalne_->ArrangeFields(*Ogolne_);

    connect(Koszt_, &TKosztFrame::pricesNetChanged, this, [this](bool net) {
        PriceModes& modes = record_.Pricing;
        modes.PurchasePricesNet = net;
        modes.NetCalculation =
            ComputeNetCalculation(modes.SalePricesNet, net, services_.Context.Kind, services_.PriceOptions);
    });
    connect(Koszt_, &TKosztFrame::changed, this, [this] {
        MarkChanged();
        ShowTotals();
    });
}

void TDocumentEditor::LoadPurchaseValues()
{
    if (!Koszt_)
        return;
    const ReadPurchaseValuesResult read = ReadPurchaseValues(*services_.Stores.Header, key_, true);
    Koszt_->LoadValues(read.Values, record_.Pricing.PurchasePricesNet);
    if (!read.DamagedKeys.empty() && services_.Prompts)
        services_.Prompts->Show(DamagedPurchaseValuesMessage(read.DamagedKeys,
                                                             model::DocumentKindWithNumber(services_.Context.Kind, key_,
                                                                                           model::kNominative)),
                                util::PromptKind::kWarning, util::PromptButtons::kOk);
}

void TDocumentEditor::PreparePurchaseSave(ConfirmRequest& request)
{
    if (!Koszt_)
        return;
    bool allZero = true;
    for (int n = 0; n < kPurchaseLineCount; ++n)
        allZero = allZero && Koszt_->Amount(n).Raw() == 0;
    request.Check.PurchaseAmountsZero = allZero;
    request.Save.Editor.WriteKindValues = [this](store::TBiggerIniFile& header, const std::string& key) {
        WritePurchaseValues(header, key, Koszt_->Values(), true);
        // The rates chosen are offered to the next purchase.
        if (services_.Stores.Settings)
            Koszt_->SaveDefaults(*services_.Stores.Settings);
    };
}

VatTotals TDocumentEditor::PurchaseTotals() const
{
    std::array<std::string, kPurchaseLineCount> labels;
    std::array<Currency, kPurchaseLineCount> amounts;
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        labels[static_cast<size_t>(n)] = Koszt_->RateLabel(n);
        amounts[static_cast<size_t>(n)] = Koszt_->Amount(n);
    }
    // A kept label that is no longer a rate counts under its own name.
    purchaseRates_ = PurchaseRateList(*services_.Rates, labels);
    return trade::PurchaseTotals(purchaseRates_, labels, amounts,
                                 {.PriceIsNet = record_.Pricing.PurchasePricesNet,
                                  .NetCalculation = record_.Pricing.NetCalculation});
}

const VatRateList& TDocumentEditor::TotalsRates() const { return Koszt_ ? purchaseRates_ : *services_.Rates; }

}  // namespace orv::trade::ui
