/*
 * Builds the panel for entering purchase amounts by rate and makes those amounts the source of the
 * document's totals. The panel exists only where the layout asks for it, and a null koszt_ turns
 * the loading, saving, totals and currency steps into no-ops. Edits go from the frame to the host,
 * which is marked changed and asked to renew its sums; Totals then reads the frame again. On save,
 * the frame's values are written through a callback placed in the request.
 */
#include "trade/editor/ui/features/purchase_values_feature.h"

#include "model/document_kinds.h"
#include "trade/amounts/price_modes.h"
#include "trade/documents/document_currency.h"
#include "trade/documents/purchase_values.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "trade/editor/ui/frames/header_frame.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QWidget>

namespace orv::trade::ui {

// Sets host_ itself, so the panel does not depend on Attach having run before.
void PurchaseValuesFeature::BuildBelowPositions(EditorHost& host, QBoxLayout& layout)
{
    host_ = &host;
    if (!host.Layout().CostFramesShown)
        return;
    rates_ = host.Rates();
    auto* panel = new QWidget(&host.Window());
    panel->setObjectName("pnlZakup");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    koszt_ = new TKosztFrame(host.Rates(), panel);
    if (host.Stores().Settings)
        koszt_->LoadDefaults(*host.Stores().Settings);
    row->addWidget(koszt_, 3, Qt::AlignTop);
    optional_ = new TZakupOpcjonalneFrame(panel);
    row->addWidget(optional_, 2, Qt::AlignTop);
    layout.addWidget(panel, 1);
    // The header keeps the dates; its caption is the values frame's.
    host.Header().setTitle({});
    optional_->setVisible(true);
    optional_->ArrangeFields(host.Header());

    // The net calculation flag depends on the purchase price mode, so it is recomputed with it;
    // otherwise the totals would use a flag of the old mode.
    QObject::connect(koszt_, &TKosztFrame::pricesNetChanged, &guard_, [this](bool net) {
        PriceModes& modes = host_->Pricing();
        modes.PurchasePricesNet = net;
        modes.NetCalculation =
            ComputeNetCalculation(modes.SalePricesNet, net, host_->Context().Kind, host_->PriceOptions());
    });
    QObject::connect(koszt_, &TKosztFrame::changed, &guard_, [this] {
        host_->MarkChanged();
        host_->RenewSums();
    });
}

void PurchaseValuesFeature::PositionsLoaded()
{
    if (!koszt_)
        return;
    // Damaged values do not stop the loading: what was read goes into the frame first, then the
    // damaged keys are named in a warning.
    const ReadPurchaseValuesResult read = ReadPurchaseValues(*host_->Stores().Header, host_->Key(), true);
    koszt_->LoadValues(read.Values, host_->Pricing().PurchasePricesNet);
    if (!read.DamagedKeys.empty() && host_->Prompts())
        host_->Prompts()->Show(DamagedPurchaseValuesMessage(read.DamagedKeys,
                                                            model::DocumentKindWithNumber(host_->Context().Kind,
                                                                                          host_->Key(),
                                                                                          model::kNominative)),
                               util::PromptKind::kWarning, util::PromptButtons::kOk);
}

void PurchaseValuesFeature::PrepareSave(ConfirmRequest& request)
{
    if (!koszt_)
        return;
    // One line with a nonzero raw amount is enough to clear the flag: raw amounts 0, 5, 0 give
    // false.
    bool allZero = true;
    for (int n = 0; n < kPurchaseLineCount; ++n)
        allZero = allZero && koszt_->Amount(n).Raw() == 0;
    request.Check.PurchaseAmountsZero = allZero;
    // The frame is read when the writer is called, not here, so the feature and its frame must
    // still exist at that time.
    request.Save.Editor.WriteKindValues = [this](store::TBiggerIniFile& header, const std::string& key) {
        WritePurchaseValues(header, key, koszt_->Values(), true);
        // The rates chosen are offered to the next purchase.
        if (host_->Stores().Settings)
            koszt_->SaveDefaults(*host_->Stores().Settings);
    };
}

// Labels and amounts are paired by line index. No value at all, rather than zero totals, is
// returned when the panel was not built.
std::optional<VatTotals> PurchaseValuesFeature::Totals() const
{
    if (!koszt_)
        return std::nullopt;
    std::array<std::string, kPurchaseLineCount> labels;
    std::array<Currency, kPurchaseLineCount> amounts;
    for (int n = 0; n < kPurchaseLineCount; ++n) {
        labels[static_cast<size_t>(n)] = koszt_->RateLabel(n);
        amounts[static_cast<size_t>(n)] = koszt_->Amount(n);
    }
    // A kept label that is no longer a rate counts under its own name.
    rates_ = PurchaseRateList(host_->Rates(), labels);
    const PriceModes& modes = host_->Pricing();
    return trade::PurchaseTotals(rates_, labels, amounts,
                                 {.PriceIsNet = modes.PurchasePricesNet, .NetCalculation = modes.NetCalculation});
}

// The list pointed to is replaced by each call of Totals, so it matches the labels of the last
// totals computed.
const VatRateList* PurchaseValuesFeature::TotalsRates() const { return koszt_ ? &rates_ : nullptr; }

void PurchaseValuesFeature::CurrencyChanged(const PriceFieldFormats& formats)
{
    // The values are typed in the document's currency.
    if (koszt_)
        koszt_->SetAmountFormat(formats.Purchase);
}

}  // namespace orv::trade::ui
