#pragma once

// The business event of the document ("cbZdarzenie" of the header): the
// choices "Brak zdarzenia", the events of the document's month and
// "<Edytuj zdarzenia>"; what the user types is turned into an event when
// the field is left (the first event whose name holds the text, or a copy
// of the most similar one under the typed name, "Nowe zdarzenie"); the
// event goes with the record ("Zdarz") and, when it is one of the month's
// events, becomes the kind's last event.  The event editor opens over the
// editor page from the field's last choice.

#include "trade/documents/event_choices.h"
#include "trade/editor/ui/editor_feature.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace orv::controls {
class TMyComboBox;
}

namespace orv::trade::ui {

class EventFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kBusinessEvent;
    // The field's first and last choices.
    static const std::string& WithoutEventText();
    static const std::string& EditEventsText();

    struct Services {
        EventChoices& Events;
        // Null: "<Edytuj zdarzenia>" is not offered.
        EventEditorView* Editor = nullptr;
    };
    explicit EventFeature(Services services);
    ~EventFeature() override;
    static EditorFeatureFactory Factory(Services services);

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override;
    void DocumentLoaded() override;
    void StoreInto(DocumentRecord& record) const override;
    void PrepareSave(ConfirmRequest& request) override;

    // The field applies to the document (a ledger is on, the kind is
    // posted).
    bool Offered() const;
    // The current event's id; empty: none.
    std::string CurrentId() const;
    // The company's event (ApplyCompanyDefaults): the month's event of the
    // id becomes the current one; an id the month does not list changes
    // nothing.
    void ChooseById(const std::string& id);
    // The event editor is open over the editor page; it is asked to accept
    // and close (false when it stays open).
    bool EventEditorOpen() const;
    bool AcceptEventEditor();
    // The field is left: the exit handling after the field's delay (the
    // timer "tmZdarzExit"), or at once.
    QTimer& ExitTimer() { return *exitTimer_; }
    void HandleExit();

private:
    controls::TMyComboBox& Field() const;
    DateTime DocumentDate() const;
    // The choices for the month of the date, replaced only when their text
    // changed.
    void FillChoices(DateTime date);
    // The field shows the current event's name, or "Brak zdarzenia".
    void ShowCurrent();
    void SetFieldText(const std::string& text);
    void FieldChanged();
    void FieldEntered();
    void FieldLeft();
    void IssueDateChanged();
    void OpenEventEditor();
    // The chosen event becomes the current one (and the company block's
    // event) when it differs; the document is marked changed.
    void Apply(const std::optional<BusinessEvent>& chosen);
    // "Nowe zdarzenie": the most similar event copied under the typed
    // name; none with "Brak zdarzenia"; the current one after Cancel
    // (cancelled set).
    std::optional<BusinessEvent> AskNewEvent(const std::string& typed, bool& cancelled);

    Services services_;
    EditorHost* host_ = nullptr;
    // The connections' context: they end with the feature.
    std::unique_ptr<QObject> context_;
    QTimer* exitTimer_ = nullptr;
    // Raised while the feature fills the field itself.
    int filling_ = 0;
    // The month key the choices were filled for; empty: none.
    std::string filledMonth_;
};

}  // namespace orv::trade::ui
