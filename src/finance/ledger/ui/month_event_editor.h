#pragma once

// The business-event editor over the month set, as the document editor's
// "<Edytuj zdarzenia>" opens it: TZdarzKolFrame laid over the main window's
// editor page (its whole area), the page covered while it lies there; its
// OK uncovers the page, frees the frame and hands the chosen event back.
// The editor edits the loaded month in place; an event removed in it is
// removed from the stored documents by the removal worker.

#include "finance/ledger/ui/event_editor_month.h"
#include "trade/documents/event_choices.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orv::util {
class UserPrompts;
}

namespace orv::finance {
class EventRemoval;
class MonthEventSet;
}  // namespace orv::finance

namespace orv::finance::ui {

class TZdarzKolFrame;

// What the editor takes of the program around it.
struct MonthEventEditorHost {
    // The page the editor is laid over; null: it cannot open.
    std::function<QWidget*()> Page;
    // Covers the page (true) and uncovers it (false).
    std::function<void(bool cover)> Cover;
    // The open entry is marked changed.
    std::function<void()> MarkChanged;
    // The date the names are shown for (the open document's); none: the
    // first day of the loaded month.
    std::function<DateTime()> Date = {};
    // The program's VAT-rate labels, sorted as the main window sorts them.
    std::function<std::vector<std::string>()> VatRateLabels = {};
};

class MonthEventEditor : public QObject, public trade::EventEditorView, private EventEditorMonth {
public:
    MonthEventEditor(std::function<MonthEventSet*()> set, trade::EventChoices& choices, EventRemoval& removal,
                     util::UserPrompts& prompts, MonthEventEditorHost host);
    ~MonthEventEditor() override;

    // EventEditorView
    void Open(model::SectionCode kind, std::function<void(std::optional<trade::BusinessEvent>)> accepted) override;
    bool IsOpen() const override;
    bool Accept() override;

    // The open frame; null while none is open.
    TZdarzKolFrame* Frame() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Accepted();
    MonthEventSet& Set() const;

    // EventEditorMonth
    LedgerBook IncomeBook() const override;
    TKolumna& Tree(LedgerBook book) override;
    TZdarzeniaLista& Events() override;
    DateTime Date() const override;
    std::string PreferredEventId() const override;
    std::vector<std::string> VatRateLabels() const override;
    StoredDefinitions OriginalDefinitions(LedgerBook book) override;
    void EventRemoved(const TZdarzenie& event) override;
    void MarkChanged() override;

    std::function<MonthEventSet*()> set_;
    trade::EventChoices& choices_;
    EventRemoval& removal_;
    util::UserPrompts& prompts_;
    MonthEventEditorHost host_;
    QPointer<TZdarzKolFrame> frame_;
    QPointer<QWidget> page_;
    model::SectionCode kind_{};
    std::function<void(std::optional<trade::BusinessEvent>)> accepted_;
};

}  // namespace orv::finance::ui
