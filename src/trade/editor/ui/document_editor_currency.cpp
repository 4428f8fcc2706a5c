// The document editor's side of the currency: the conversion of the
// positions when the document's rate changes, the entry's price formats
// and the totals.  The currency field, the rate, the currency frame and
// the download are the currency feature's (CurrencyFeature).

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "trade/amounts/money_rounding.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

CurrencyFeature* TDocumentEditor::DocumentCurrency() const { return features_.Find<CurrencyFeature>(); }

DocumentRate TDocumentEditor::CurrentRate() const
{
    if (const CurrencyFeature* currency = DocumentCurrency())
        return currency->Rate();
    return GetCurrencyRate(nullptr, services_.Context.Kind);
}

std::string TDocumentEditor::CurrencyCode() const
{
    if (const CurrencyFeature* currency = DocumentCurrency())
        return currency->Code();
    return unhandledCurrency_;
}

std::string TDocumentEditor::CurrencyUnit() const
{
    if (const CurrencyFeature* currency = DocumentCurrency())
        return currency->Unit();
    // The amounts of a foreign document are still in its currency.
    return unhandledCurrency_.empty() ? "zł"_w : unhandledCurrency_;
}

void TDocumentEditor::LoadCurrency(const LoadedDocument& loaded)
{
    if (CurrencyFeature* currency = DocumentCurrency()) {
        currency->Load(loaded);
        return;
    }
    unhandledCurrency_ = loaded.CurrencyCode;
    ShowTotals();
}

void TDocumentEditor::SetCurrency(const std::string& code)
{
    if (CurrencyFeature* currency = DocumentCurrency())
        currency->SetCode(code);
}

bool TDocumentEditor::CurrencyFrameOpen() const
{
    const CurrencyFeature* currency = DocumentCurrency();
    return currency && currency->FrameOpen();
}

void TDocumentEditor::CloseCurrencyFrame()
{
    if (CurrencyFeature* currency = DocumentCurrency())
        currency->CloseFrame();
}

bool TDocumentEditor::CloseLevelFrame() { return CloseLevelEditor(); }

void TDocumentEditor::ApplyDocumentRate(Currency previousRate, Currency rate, const std::string& code)
{
    const SectionCode kind = services_.Context.Kind;
    // The sections out of sight follow only when the shown rows did.
    bool shownConverted = true;
    if (entry_.State().DocumentOpen) {
        const bool typed = entry_.State().CurrentRow < 0 && EntryHasText();
        std::vector<PositionRow> rows = entry_.Rows();
        if (typed)
            rows.push_back(entry_.Entry());
        try {
            if (auto prices = trade::ApplyCurrencyRate(
                    rows, {.Kind = kind, .PreviousRate = previousRate, .Rate = rate, .Levels = entry_.Levels()})) {
                std::optional<Currency> typedPrice;
                if (typed) {
                    typedPrice = prices->back();
                    prices->pop_back();
                }
                ++entry_.State().SuppressCount;
                entry_.SetConvertedPrices(*prices, typedPrice);
                --entry_.State().SuppressCount;
                handlers_->ShowRows();
                handlers_->LoadFields();
            }
        } catch (const AmountOutOfRange& error) {
            // The rows keep the prices they had; the user is told.
            shownConverted = false;
            if (services_.Prompts)
                services_.Prompts->Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
        }
    }
    // The entry's prices are shown in złoty and in the document's currency.
    PositionsContext context = entry_.Context();
    context.CurrencyRate = rate;
    context.CurrencyCode = code;
    entry_.SetContext(context);
    const PriceFieldFormats formats = GetPriceFieldFormats(kind, code);
    if (!KeepsTypedPrices(kind)) {
        Pozycje_->edSprzedaz()->SetDisplayFormat(formats.Sale);
        Pozycje_->edZakup()->SetDisplayFormat(formats.Purchase);
        if (shownConverted) {
            try {
                ConvertHiddenSections(previousRate, rate);
            } catch (const AmountOutOfRange& error) {
                // The sections out of sight keep their prices; the user is
                // told.
                if (services_.Prompts)
                    services_.Prompts->Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
            }
        }
        stock_->UpdatePositionStock();
    } else {
        // A purchase's values are typed in the document's currency.
        for (const auto& feature : features_.All())
            feature->CurrencyChanged(formats);
        MarkChanged();
    }
    ShowTotals();
}

bool TDocumentEditor::ConfirmCurrencyRate()
{
    if (CurrencyFeature* currency = DocumentCurrency())
        return currency->ConfirmRate();
    if (unhandledCurrency_.empty())
        return true;
    if (services_.Prompts)
        services_.Prompts->Show("Dokument jest wystawiony w walucie "_w + unhandledCurrency_ +
                                    ", której to okno nie obsługuje: nie można go zapisać."_w,
                                util::PromptKind::kError, util::PromptButtons::kOk);
    return false;
}

void TDocumentEditor::PutCurrency(DocumentEditorValues& values) const
{
    if (const CurrencyFeature* currency = DocumentCurrency())
        currency->PutInto(values);
}

}  // namespace orv::trade::ui
