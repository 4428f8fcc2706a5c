// The document editor's currency: the currency field of the header, the
// conversion of the positions when the document's rate changes, the
// currency frame laid over the header box, the rate of a new issue date,
// the rate download and what the save hands the receivable.

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "trade/amounts/money_rounding.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"

#include <QLayout>
#include <QTimer>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

namespace {

// The hint of the field's line whose rate is missing.
std::string MissingRateHint() { return "Nie podano kursu: kurs lub jednostka waluty wynosi zero."_w; }

}  // namespace

void TDocumentEditor::BuildCurrency()
{
    if (services_.RateFetch) {
        rateDownload_ = new RateDownload(*services_.RateFetch, this);
        connect(rateDownload_, &RateDownload::finished, this,
                [this](const RateDownloadResult& result) { PobierzWaluteFree(result); });
    }
    tmFreeFrameWaluta_ = new QTimer(this);
    tmFreeFrameWaluta_->setObjectName("tmFreeFrameWaluta");
    tmFreeFrameWaluta_->setSingleShot(true);
    tmFreeFrameWaluta_->setInterval(1);
    connect(tmFreeFrameWaluta_, &QTimer::timeout, this, [this] { delete frameToFree_.data(); });
    connect(Ogolne_->cbWaluta(), &QComboBox::currentIndexChanged, this,
            [this](int index) { CurrencyFieldChanged(index); });
    connect(edDataWystawienia_, &QDateTimeEdit::dateTimeChanged, this, [this] { IssueDateRateChange(); });
}

model::TWalutyLista& TDocumentEditor::CurrencyList()
{
    return services_.Currencies ? *services_.Currencies : ownCurrencies_;
}

DocumentRate TDocumentEditor::CurrentRate() const
{
    return GetCurrencyRate(currencyCode_.empty() ? nullptr : &currencyRate_, services_.Context.Kind);
}

DateTime TDocumentEditor::RateDate() const
{
    if (!currencyCode_.empty() && currencyRate_.Date > 0)
        return util::DateOf(currencyRate_.Date);
    return util::DateOf(edDataWystawienia_->Date());
}

std::string TDocumentEditor::CurrencyUnit() const { return currencyCode_.empty() ? "zł"_w : currencyCode_; }

void TDocumentEditor::LoadCurrency(const LoadedDocument& loaded)
{
    if (rateDownload_)
        rateDownload_->Drop();
    // The document keeps its own rate record: nothing of it goes into the
    // program's list.
    currencyCode_.clear();
    currencyRate_ = {};
    if (!loaded.CurrencyCode.empty()) {
        currencyCode_ = loaded.CurrencyCode;
        if (loaded.Receivable && loaded.Receivable->Rate)
            currencyRate_ = *loaded.Receivable->Rate;
        else if (model::TWaluta* currency = CurrencyList().FindOrAdd(currencyCode_, false))
            currencyRate_ = *currency->Rates.RateForDate(util::DateOf(edDataWystawienia_->Date()));
    }
    // The positions were stored in the document's currency.
    lastAppliedRate_ = CurrentRate().Rate;
    ApplyCurrencyRate(false, lastAppliedRate_);
    FillCurrencyCombo(true);
}

void TDocumentEditor::FillCurrencyCombo(bool force)
{
    controls::TMyComboBox* field = Ogolne_->cbWaluta();
    const bool wasFilling = std::exchange(fillingCurrency_, true);
    std::vector<CurrencyFieldItem> items =
        CurrencyFieldItems(CurrencyList(), services_.Context.Kind, RateDate(),
                           {.Code = currencyCode_, .Record = currencyCode_.empty() ? nullptr : &currencyRate_});
    bool same = !force && static_cast<int>(items.size()) == field->count();
    for (size_t i = 0; same && i < items.size(); ++i)
        same = field->itemText(static_cast<int>(i)) == ToQString(items[i].Text);
    if (!same) {
        field->clear();
        for (size_t i = 0; i < items.size(); ++i) {
            field->AddItem(items[i].Text);
            std::string hint;
            if (items[i].RateMissing)
                hint = MissingRateHint();
            else if (items[i].ToFetch && !rateDownload_)
                hint = RateToTypeHint();
            if (!hint.empty())
                field->setItemData(static_cast<int>(i), ToQString(hint), Qt::ToolTipRole);
        }
    }
    currencyItems_ = std::move(items);
    const int index = FindCurrencyItem(currencyItems_, currencyCode_);
    field->SetItemIndex(index);
    // The chosen line's hint shows on the field too.
    field->setToolTip(index >= 0 ? field->itemData(index, Qt::ToolTipRole).toString() : QString());
    fillingCurrency_ = wasFilling;
}

void TDocumentEditor::CurrencyFieldChanged(int index)
{
    if (fillingCurrency_ || index < 0 || index >= static_cast<int>(currencyItems_.size()))
        return;
    // "<Edytuj waluty>": the field shows the document's currency again and
    // the frame opens; nothing else changes.
    if (index == static_cast<int>(currencyItems_.size()) - 1) {
        FillCurrencyCombo(false);
        OpenCurrencyFrame();
        return;
    }
    ChooseCurrency(currencyItems_[static_cast<size_t>(index)].Code);
}

void TDocumentEditor::cbWalutaChange(const std::string& code)
{
    const std::string normal = NormalizeCurrencyCode(code);
    const bool known = !normal.empty() && CurrencyList().FindOrAdd(normal, false);
    ChooseCurrency(known ? normal : std::string());
}

void TDocumentEditor::SetCurrency(const std::string& code)
{
    if (NormalizeCurrencyCode(code) != currencyCode_)
        cbWalutaChange(code);
}

void TDocumentEditor::ChooseCurrency(const std::string& code)
{
    const Currency previous = CurrentRate().Rate;
    MarkChanged();
    if (model::TWaluta* currency = code.empty() ? nullptr : CurrencyList().FindOrAdd(code, false)) {
        // The frame's day while it is open, else the day of the rate the
        // document had, else the issue date.
        const DateTime day = currencyFrame_ ? currencyFrame_->Date() : RateDate();
        currencyCode_ = currency->Code;
        currencyRate_ = *currency->Rates.RateForDate(day);
    } else {
        currencyCode_.clear();
        currencyRate_ = {};
    }
    ApplyCurrencyRate(true, previous);
}

void TDocumentEditor::ApplyCurrencyRate(bool allowDownload, Currency previousRate)
{
    const SectionCode kind = services_.Context.Kind;
    const Currency rate = CurrentRate().Rate;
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
    context.CurrencyCode = currencyCode_;
    entry_.SetContext(context);
    if (!KeepsTypedPrices(kind)) {
        const PriceFieldFormats formats = GetPriceFieldFormats(kind, currencyCode_);
        Pozycje_->edSprzedaz()->SetDisplayFormat(formats.Sale);
        Pozycje_->edZakup()->SetDisplayFormat(formats.Purchase);
        lastAppliedRate_ = rate;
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
        const PriceFieldFormats formats = GetPriceFieldFormats(kind, currencyCode_);
        for (const auto& feature : features_.All())
            feature->CurrencyChanged(formats);
        MarkChanged();
    }
    ShowTotals();
    FillCurrencyCombo(false);
    StartRateDownload(allowDownload);
}

void TDocumentEditor::StartRateDownload(bool allowed)
{
    if (!rateDownload_)
        return;
    if (allowed && !currencyCode_.empty() && currencyRate_.Derived && services_.Context.Kind != SectionCode::kTransfer)
        rateDownload_->Start(CurrencyList(), util::DateOf(currencyRate_.Date));
    else
        rateDownload_->Drop();
}

void TDocumentEditor::PobierzWaluteFree(const RateDownloadResult& result)
{
    if (!result.Currencies || currencyCode_.empty() || !entry_.State().DocumentOpen)
        return;
    model::TWalutyLista& list = CurrencyList();
    list.CopyFrom(*result.Currencies);
    if (model::TWaluta* currency = list.FindOrAdd(currencyCode_, false)) {
        currency->Rates.SortByDate();
        if (const model::TKursWaluty* latest = currency->Rates.LatestOnOrBefore(util::DateOf(currencyRate_.Date)))
            currencyRate_ = *latest;
    }
    ApplyCurrencyRate(false, lastAppliedRate_);
    if (currencyFrame_) {
        currencyFrame_->TakeCurrencies(list);
        currencyFrame_->SetDateQuietly(RateDate());
    }
    MarkChanged();
}

void TDocumentEditor::OpenCurrencyFrame()
{
    if (currencyFrame_ || !CloseLevelEditor())
        return;
    QWidget* place = Ogolne_->parentWidget();
    currencyFrame_ = new TWalutaFrame({.Currencies = &CurrencyList(),
                                       .RateKind = DocumentRateKind(services_.Context.Kind),
                                       .Date = RateDate(),
                                       .SelectedCode = currencyCode_,
                                       .Prompts = services_.Prompts,
                                       .RatesFetched = rateDownload_ != nullptr},
                                      place);
    // In the header box's place, its tab order taken.
    if (place && place->layout())
        delete place->layout()->replaceWidget(Ogolne_, currencyFrame_);
    QWidget::setTabOrder(Ogolne_, currencyFrame_);
    Ogolne_->hide();
    currencyFrame_->show();
    currencyFrame_->FocusList();
    connect(currencyFrame_, &TWalutaFrame::accepted, this, [this] { CloseCurrencyFrame(); });
    connect(currencyFrame_, &TWalutaFrame::changed, this, [this] { MarkChanged(); });
}

void TDocumentEditor::CloseCurrencyFrame()
{
    TWalutaFrame* frame = currencyFrame_;
    if (!frame)
        return;
    const std::string remembered = currencyCode_;
    model::TWalutyLista& list = CurrencyList();
    list.Assign(frame->Currencies());
    const std::string chosen = frame->Selected() ? frame->Selected()->Code : std::string();
    if (chosen == remembered) {
        if (model::TWaluta* currency = chosen.empty() ? nullptr : list.FindOrAdd(chosen, false))
            currencyRate_ = *currency->Rates.RateForDate(frame->Date());
        FillCurrencyCombo(true);
        ApplyCurrencyRate(true, lastAppliedRate_);
    } else {
        FillCurrencyCombo(true);
        ChooseCurrency(chosen);
    }
    // The header box comes back; the frame goes once its handler returned.
    QWidget* place = frame->parentWidget();
    if (place && place->layout())
        delete place->layout()->replaceWidget(frame, Ogolne_);
    frame->hide();
    Ogolne_->show();
    Ogolne_->cbWaluta()->setFocus();
    currencyFrame_.clear();
    frameToFree_ = frame;
    tmFreeFrameWaluta_->start();
}

void TDocumentEditor::IssueDateRateChange()
{
    if (state_.LoadingCounter > 0)
        return;
    if (currencyCode_.empty()) {
        FillCurrencyCombo(false);
        return;
    }
    if (model::TWaluta* currency = CurrencyList().FindOrAdd(currencyCode_, false))
        currencyRate_ = *currency->Rates.RateForDate(util::DateOf(edDataWystawienia_->Date()));
    else
        currencyRate_.Date = util::DateOf(edDataWystawienia_->Date());
    ApplyCurrencyRate(true, lastAppliedRate_);
}

bool TDocumentEditor::ConfirmCurrencyRate()
{
    if (currencyCode_.empty() || !CurrentRate().Missing || !services_.Prompts)
        return true;
    const bool save = services_.Prompts->Show(MissingRateQuestion(currencyCode_), util::PromptKind::kQuestion,
                                              util::PromptButtons::kYesNo) == util::kPromptYes;
    if (!save)
        Ogolne_->cbWaluta()->setFocus();
    return save;
}

void TDocumentEditor::PutCurrency(DocumentEditorValues& values) const
{
    values.Currency = currencyCode_;
    values.CurrencyRate = currencyCode_.empty() ? std::nullopt : std::optional(currencyRate_);
}

}  // namespace orv::trade::ui
