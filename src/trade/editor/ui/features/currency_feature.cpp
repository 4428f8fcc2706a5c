/*
 * Keeps the document's currency, held as a code and a copied rate record, in step with the header
 * field, the currency frame, the issue date and the rate download. Attach comes first, since the
 * other steps reach the document through host_. A new choice, date, download or closed frame
 * changes code_ or rate_ and then goes through ApplyRate, which has the host convert the
 * positions, refills the field and starts or drops a download. An empty code means złoty, and
 * rate_ is then not used.
 */
#include "trade/editor/ui/features/currency_feature.h"

#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/editor/ui/frames/currency_frame.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/position_entry.h"

#include <QLayout>
#include <QTimer>

#include <utility>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;

namespace {

// The hint of the field's line whose rate is missing.
std::string MissingRateHint() { return "Nie podano kursu: kurs lub jednostka waluty wynosi zero."_w; }

}  // namespace

CurrencyFeature::CurrencyFeature(CurrencyServices services) : services_(services) {}

CurrencyFeature::~CurrencyFeature() = default;

// The timer and the download are children of guard_, which is also the context of the connections,
// so no handler reaches the feature after guard_ is gone.
void CurrencyFeature::Attach(EditorHost& host)
{
    host_ = &host;
    if (services_.RateFetch) {
        download_ = new RateDownload(*services_.RateFetch, &guard_);
        QObject::connect(download_, &RateDownload::finished, &guard_,
                         [this](const RateDownloadResult& result) { DownloadFinished(result); });
    }
    freeFrame_ = new QTimer(&guard_);
    freeFrame_->setObjectName("tmFreeFrameWaluta");
    freeFrame_->setSingleShot(true);
    freeFrame_->setInterval(1);
    // The QPointer is null if the frame already went with its parent, and deleting null does
    // nothing.
    QObject::connect(freeFrame_, &QTimer::timeout, &guard_, [this] { delete frameToFree_.data(); });
    QObject::connect(host.Header().cbWaluta(), &QComboBox::currentIndexChanged, &guard_,
                     [this](int index) { FieldChanged(index); });
    QObject::connect(host.Header().edDataWystawienia(), &QDateTimeEdit::dateTimeChanged, &guard_,
                     [this] { IssueDateChanged(); });
}

model::TWalutyLista& CurrencyFeature::List() { return services_.Currencies ? *services_.Currencies : own_; }

DocumentRate CurrencyFeature::Rate() const
{
    // Passing no record for an empty code keeps a leftover rate_ from being taken for the rate of
    // złoty.
    return GetCurrencyRate(code_.empty() ? nullptr : &rate_, host_->Context().Kind);
}

DateTime CurrencyFeature::IssueDate() const { return util::DateOf(host_->Header().edDataWystawienia()->Date()); }

DateTime CurrencyFeature::RateDate() const
{
    // A record without a date cannot name a day, so the issue date stands in for it.
    if (!code_.empty() && rate_.Date > 0)
        return util::DateOf(rate_.Date);
    return IssueDate();
}

std::string CurrencyFeature::Unit() const { return code_.empty() ? "zł"_w : code_; }

void CurrencyFeature::Load(const LoadedDocument& loaded)
{
    // A download begun for the previous document goes before the record is replaced, because
    // DownloadFinished would write its rate into the new document.
    if (download_)
        download_->Drop();
    // The document keeps its own rate record: nothing of it goes into the
    // program's list.
    code_.clear();
    rate_ = {};
    if (!loaded.CurrencyCode.empty()) {
        // The stored record wins over the list. Without one the list's rate for the issue date is
        // copied, and a code the list does not know keeps an empty record.
        code_ = loaded.CurrencyCode;
        if (loaded.Receivable && loaded.Receivable->Rate)
            rate_ = *loaded.Receivable->Rate;
        else if (model::TWaluta* currency = List().FindOrAdd(code_, false))
            rate_ = *currency->Rates.RateForDate(IssueDate());
    }
    // The positions were stored in the document's currency.
    lastApplied_ = Rate().Rate;
    // Old and new rate are the same here: a document stored at 4.30 passes 4.30 twice, so its
    // amounts are not converted again. Opening a document also starts no download.
    ApplyRate(false, lastApplied_);
    // ApplyRate refills the field only when a line's text differs; the forced refill also renews
    // the hints.
    FillField(true);
}

void CurrencyFeature::FillField(bool force)
{
    controls::TMyComboBox* field = host_->Header().cbWaluta();
    // Clearing, adding and selecting lines emit index changes that FieldChanged would take for the
    // user's choice. The former value is put back at the end, so a nested fill does not lower the
    // flag too early.
    const bool wasFilling = std::exchange(filling_, true);
    std::vector<CurrencyFieldItem> items =
        CurrencyFieldItems(List(), host_->Context().Kind, RateDate(),
                           {.Code = code_, .Record = code_.empty() ? nullptr : &rate_});
    // Only the count and the texts are compared. Lines that differ in nothing but their hint count
    // as the same, which is why some callers force the refill.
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
            else if (items[i].ToFetch && !download_)
                hint = RateToTypeHint();
            if (!hint.empty())
                field->setItemData(static_cast<int>(i), ToQString(hint), Qt::ToolTipRole);
        }
    }
    // items_ must match the field line by line, since FieldChanged uses the field's index to look
    // up the code here.
    items_ = std::move(items);
    const int index = FindCurrencyItem(items_, code_);
    field->SetItemIndex(index);
    // The chosen line's hint shows on the field too.
    field->setToolTip(index >= 0 ? field->itemData(index, Qt::ToolTipRole).toString() : QString());
    filling_ = wasFilling;
}

void CurrencyFeature::FieldChanged(int index)
{
    if (filling_ || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    // "<Edytuj waluty>": the field shows the document's currency again and
    // the frame opens; nothing else changes.
    if (index == static_cast<int>(items_.size()) - 1) {
        // With five items, index 4 is the edit line. The field already stands on it, so it is set
        // back before the frame opens.
        FillField(false);
        OpenFrame();
        return;
    }
    Choose(items_[static_cast<size_t>(index)].Code);
}

void CurrencyFeature::SetCode(const std::string& code)
{
    // The comparison uses the normalized code, so the currency already chosen neither converts
    // anything nor marks the document changed.
    const std::string normal = NormalizeCurrencyCode(code);
    if (normal == code_)
        return;
    const bool known = !normal.empty() && List().FindOrAdd(normal, false);
    Choose(known ? normal : std::string());
}

void CurrencyFeature::Choose(const std::string& code)
{
    // The old rate has to be read before code_ and rate_ change. Going from a currency at 4.30 to
    // złoty hands ApplyRate 4.30 as the previous rate and 1.0000 as the new one.
    const Currency previous = Rate().Rate;
    host_->MarkChanged();
    if (model::TWaluta* currency = code.empty() ? nullptr : List().FindOrAdd(code, false)) {
        // The frame's day while it is open, else the day of the rate the
        // document had, else the issue date.
        const DateTime day = frame_ ? frame_->Date() : RateDate();
        // The day was taken before this point because RateDate reads the code and record replaced
        // here. The code is copied as the list spells it.
        code_ = currency->Code;
        rate_ = *currency->Rates.RateForDate(day);
    } else {
        code_.clear();
        rate_ = {};
    }
    ApplyRate(true, previous);
}

// The caller supplies the previous rate, since rate_ already holds the new record by now. Callers
// that keep the currency pass lastApplied_, the rate the positions were last converted at.
void CurrencyFeature::ApplyRate(bool allowDownload, Currency previousRate)
{
    const Currency rate = Rate().Rate;
    host_->ApplyDocumentRate(previousRate, rate, code_);
    // A purchase's values are typed in the document's currency: its rows
    // keep the rate they were converted at.
    if (!KeepsTypedPrices(host_->Context().Kind))
        lastApplied_ = rate;
    FillField(false);
    StartDownload(allowDownload);
}

void CurrencyFeature::StartDownload(bool allowed)
{
    if (!download_)
        return;
    // Only a foreign currency whose record is marked Derived is fetched, and not for a transfer.
    // In the other cases a running download is dropped, so choosing złoty ends the one begun for
    // the former currency.
    if (allowed && !code_.empty() && rate_.Derived && host_->Context().Kind != SectionCode::kTransfer)
        download_->Start(List(), util::DateOf(rate_.Date));
    else
        download_->Drop();
}

void CurrencyFeature::DownloadFinished(const RateDownloadResult& result)
{
    // The answer comes later, when the document may be closed or back in złoty; it is then
    // ignored, as is a result without currencies.
    if (!result.Currencies || code_.empty() || !host_->Entry().State().DocumentOpen)
        return;
    model::TWalutyLista& list = List();
    list.CopyFrom(*result.Currencies);
    if (model::TWaluta* currency = list.FindOrAdd(code_, false)) {
        // If the lookup finds no rate for the record's day, rate_ stays as it was.
        currency->Rates.SortByDate();
        if (const model::TKursWaluty* latest = currency->Rates.LatestOnOrBefore(util::DateOf(rate_.Date)))
            rate_ = *latest;
    }
    // Downloading is not allowed here, so a record still marked Derived does not start the next
    // download from the answer to the last.
    ApplyRate(false, lastApplied_);
    if (frame_) {
        // CloseFrame assigns the frame's currencies back to the list, so an open frame needs the
        // downloaded rates too, or closing it would overwrite them.
        frame_->TakeCurrencies(list);
        frame_->SetDateQuietly(RateDate());
    }
    host_->MarkChanged();
}

void CurrencyFeature::OpenFrame()
{
    // A second request while the frame is open does nothing, and neither does one for which the
    // host could not close the frame of its level.
    if (frame_ || !host_->CloseLevelFrame())
        return;
    TOgolneFrame& header = host_->Header();
    QWidget* place = header.parentWidget();
    frame_ = new TWalutaFrame({.Currencies = &List(),
                               .RateKind = DocumentRateKind(host_->Context().Kind),
                               .Date = RateDate(),
                               .SelectedCode = code_,
                               .Prompts = host_->Prompts(),
                               .RatesFetched = download_ != nullptr},
                              place);
    // In the header box's place, its tab order taken.
    if (place && place->layout())
        delete place->layout()->replaceWidget(&header, frame_);
    QWidget::setTabOrder(&header, frame_);
    header.hide();
    frame_->show();
    frame_->FocusList();
    QObject::connect(frame_, &TWalutaFrame::accepted, &guard_, [this] { CloseFrame(); });
    QObject::connect(frame_, &TWalutaFrame::changed, &guard_, [this] { host_->MarkChanged(); });
}

bool CurrencyFeature::FrameOpen() const { return frame_ != nullptr; }

void CurrencyFeature::CloseFrame()
{
    TWalutaFrame* frame = frame_;
    if (!frame)
        return;
    // The frame's list is taken over before anything else, because the rate lookup and the field's
    // lines below have to see the user's edits. frame_ stays set until then: Choose takes the
    // rate's day from it.
    const std::string remembered = code_;
    model::TWalutyLista& list = List();
    list.Assign(frame->Currencies());
    const std::string chosen = frame->Selected() ? frame->Selected()->Code : std::string();
    if (chosen == remembered) {
        // The same currency may have got a new rate or day in the frame, so its record is read
        // again; złoty has none to read.
        if (model::TWaluta* currency = chosen.empty() ? nullptr : list.FindOrAdd(chosen, false))
            rate_ = *currency->Rates.RateForDate(frame->Date());
        FillField(true);
        ApplyRate(true, lastApplied_);
    } else {
        FillField(true);
        Choose(chosen);
    }
    // The header box comes back; the frame goes once its handler returned.
    TOgolneFrame& header = host_->Header();
    // replaceWidget returns the layout item that held the frame, and the caller owns it. Deleting
    // it frees the item, not the widget.
    QWidget* place = frame->parentWidget();
    if (place && place->layout())
        delete place->layout()->replaceWidget(frame, &header);
    frame->hide();
    header.show();
    header.cbWaluta()->setFocus();
    // This runs inside the frame's own signal, so the frame cannot be deleted here. Clearing
    // frame_ makes FrameOpen false at once, while frameToFree_ holds the frame for the timer.
    frame_.clear();
    frameToFree_ = frame;
    freeFrame_->start();
}

void CurrencyFeature::IssueDateChanged()
{
    if (host_->IsLoading())
        return;
    // Złoty has no dated rate, but the lines of the other currencies depend on the day and are
    // refilled.
    if (code_.empty()) {
        FillField(false);
        return;
    }
    // The new issue date is used and not RateDate, which would return the old record's day. A
    // currency missing from the list keeps its rate and only moves its date.
    if (model::TWaluta* currency = List().FindOrAdd(code_, false))
        rate_ = *currency->Rates.RateForDate(IssueDate());
    else
        rate_.Date = IssueDate();
    ApplyRate(true, lastApplied_);
}

bool CurrencyFeature::ConfirmRate()
{
    util::UserPrompts* prompts = host_->Prompts();
    // Without prompts nobody can be asked, and the save goes on.
    if (code_.empty() || !Rate().Missing || !prompts)
        return true;
    const bool save = prompts->Show(MissingRateQuestion(code_), util::PromptKind::kQuestion,
                                    util::PromptButtons::kYesNo) == util::kPromptYes;
    if (!save)
        host_->Header().cbWaluta()->setFocus();
    return save;
}

void CurrencyFeature::PutInto(DocumentEditorValues& values) const
{
    values.Currency = code_;
    // For złoty no rate record is handed over.
    values.CurrencyRate = code_.empty() ? std::nullopt : std::optional(rate_);
}

}  // namespace orv::trade::ui
