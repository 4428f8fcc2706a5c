#pragma once

// The document's currency in the document editor: the header's currency
// field and its lines, the document's rate record, the frame that edits
// the currencies over the header box ("<Edytuj waluty>"), the rate of a
// new issue date, the download of a missing rate and what the save hands
// the receivable.  The conversion of the positions and the totals stay
// the editor's (EditorHost::ApplyDocumentRate).

#include "model/currencies.h"
#include "trade/documents/document_currency.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/document_saver.h"
#include "trade/documents/rate_download.h"
#include "trade/editor/ui/editor_feature.h"
#include "util/dates/date_time.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QTimer;

namespace orv::trade::ui {

class TWalutaFrame;

struct CurrencyServices {
    // The program's currency list; null: the feature's own.
    model::TWalutyLista* Currencies = nullptr;
    // What fetches a missing rate; null: the rate is typed in the frame.
    RateFetcher* RateFetch = nullptr;
};

class CurrencyFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kCurrency;
    explicit CurrencyFeature(CurrencyServices services);
    ~CurrencyFeature() override;
    static EditorFeatureFactory Factory(CurrencyServices services = {})
    {
        return [services] { return std::make_unique<CurrencyFeature>(services); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    // The currency field and the issue date's rate are connected.
    void Attach(EditorHost& host) override;

    // The document's currency code; empty: złoty.
    const std::string& Code() const { return code_; }
    // The document's rate (1.0000 in złoty), and whether it is missing.
    DocumentRate Rate() const;
    // The unit the amounts are shown in ("zł" or the code).
    std::string Unit() const;
    // The loaded document shows its receivable's currency and rate.
    void Load(const LoadedDocument& loaded);
    // The company's currency is chosen; an unknown code chooses złoty.
    void SetCode(const std::string& code);
    // The frame over the header box is open; it is accepted and closed.
    bool FrameOpen() const;
    void CloseFrame();
    // OK: a missing rate of a foreign currency is asked about; false when
    // the user keeps editing (the field focused).
    bool ConfirmRate();
    // The currency and rate the save hands the receivable.
    void PutInto(DocumentEditorValues& values) const;

private:
    model::TWalutyLista& List();
    // The day rates are taken for: the document's record's, else the
    // issue date.
    DateTime RateDate() const;
    DateTime IssueDate() const;
    void FieldChanged(int index);
    void Choose(const std::string& code);
    void ApplyRate(bool allowDownload, Currency previousRate);
    void FillField(bool force);
    void StartDownload(bool allowed);
    void DownloadFinished(const RateDownloadResult& result);
    void OpenFrame();
    void IssueDateChanged();

    CurrencyServices services_;
    EditorHost* host_ = nullptr;
    model::TWalutyLista own_;
    // Empty: złoty.
    std::string code_;
    // The document's rate record (a copy; a loaded document's own).
    model::TKursWaluty rate_;
    // The rate the positions show.
    Currency lastApplied_ = Currency::FromUnits(1);
    // Raised while the field is refilled: its change is ignored.
    bool filling_ = false;
    std::vector<CurrencyFieldItem> items_;
    QPointer<TWalutaFrame> frame_;
    // The frame closed by its OK goes 1 ms after its handler returned.
    QTimer* freeFrame_ = nullptr;
    QPointer<TWalutaFrame> frameToFree_;
    // The context of the feature's connections, the parent of its timer
    // and download: they end with it.
    QObject guard_;
    // The running rate download; null without a fetcher.
    RateDownload* download_ = nullptr;
};

}  // namespace orv::trade::ui
