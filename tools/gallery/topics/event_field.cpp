// The business event of an invoice while a ledger is on: the header's
// "Opis zdarzenia:" showing the invoice's event, and its open list ("Brak
// zdarzenia", the month's events, "<Edytuj zdarzenia>").

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/fields/my_combo_box.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/event_choices.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"

#include <QAbstractItemView>
#include <QApplication>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// A month of a company keeping the tax book: its events, the invoice's one
// current.
class SampleEvents final : public trade::EventChoices {
public:
    // The date is ignored, so the same six events are offered for whatever month the invoice falls
    // in.
    std::vector<trade::BusinessEvent> EventsOfMonth(DateTime) const override { return events_; }
    std::optional<trade::BusinessEvent> EventFromCopy(std::string_view) const override { return std::nullopt; }
    // Empty until SetCurrent is called; nothing here picks an event by itself.
    std::optional<trade::BusinessEvent> Current(DateTime) const override { return current_; }
    void SetCurrent(const std::optional<trade::BusinessEvent>& event, std::string_view) override { current_ = event; }
    // Takes a current event as listed without searching events_, which is enough while the current
    // one comes from that list.
    bool CurrentListed() const override { return current_.has_value(); }
    // Gives the first event, id "1", for every section. The front call needs a list that is not
    // empty, which the fixed six entries ensure.
    std::optional<trade::BusinessEvent> DefaultEvent(model::SectionCode, bool) override { return events_.front(); }
    std::optional<trade::BusinessEvent> FindByNamePart(std::string_view) const override { return std::nullopt; }
    // Returns the event it was given and does not add it to events_, so the open list keeps its
    // six entries.
    trade::BusinessEvent AddCopy(const trade::BusinessEvent& of, std::string_view, DateTime) override { return of; }

private:
    std::vector<trade::BusinessEvent> events_{
        {.Id = "1", .Name = "Odpis amortyzacyjny środków trwałych"_w},
        {.Id = "2", .Name = "Paragon - sprzedaż detaliczna"_w},
        {.Id = "3", .Name = "Przyjęcie zaliczki"_w},
        {.Id = "4", .Name = "Sprzedaż towarów"_w},
        {.Id = "5", .Name = "Sprzedaż usług"_w},
        {.Id = "6", .Name = "Zakup towarów handlowych"_w},
    };
    std::optional<trade::BusinessEvent> current_;
};

// "<Edytuj zdarzenia>" is offered; the editor itself is the event editor
// topic's.
class NoEventEditor final : public trade::EventEditorView {
public:
    // The callback is dropped without being called, so a caller gets no chosen event back.
    void Open(model::SectionCode, std::function<void(std::optional<trade::BusinessEvent>)>) override {}
    bool IsOpen() const override { return false; }
    bool Accept() override { return true; }
};

void EventField()
{
    // Declared first, so the stores outlive the editor that works on them.
    gallery::EditorScene stores("faktury", "faktpoz");
    trade::VatRateList rates;
    trade::HeaderFieldSettings settings;
    // The ledger switch is passed in three places: here for the header fields, and twice in the
    // editor's arguments, for the editor and for its loading. Keep them equal.
    settings.LedgerOn = true;
    trade::HeaderFieldTable fields(settings, [](model::SectionCode) { return true; });
    // Holds pointers to the local fields and rates. The same context serves the writing of the
    // record and the editor, so both work with one set of tables.
    trade::DocumentRecordContext context;
    context.Kind = model::SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;

    trade::DocumentRecord record = gallery::ElektroMaxInvoice(stores.Companies);
    // The id of "Sprzedaż towarów" in SampleEvents, which is the event the header should show.
    record.BusinessEvent = "4";
    record.Positions = {{.Name = "Kabel YDY 3x2,5 mm"_w, .Price = Currency::FromDouble(4.2), .VatLabel = "23 %"}};
    // One quantity for the one position above: quantities are packed apart from the positions, so
    // a second position would need a second entry here.
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(100)});
    const std::string key = "2026128/12/2026";
    // The record must be in the stores before the editor is built, since the editor is given only
    // the key and has to find the invoice under it.
    record.Write(context, stores.Header, &*stores.Positions, key);

    SampleEvents events;
    NoEventEditor eventEditor;
    gallery::QuietPrompts prompts;
    // The loading and the event feature get the same events object, one by pointer and one by
    // reference, so an event made current through one is seen by the other.
    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Fields = &fields,
                                       .Context = context,
                                       .LedgerOn = true,
                                       .Load = {.Events = &events, .LedgerOn = true},
                                       .Features = {trade::ui::EventFeature::Factory(
                                           {.Events = events, .Editor = &eventEditor})}},
                                      key);
    gallery::ShowEditor(editor);
    Present(&editor, "event-field-invoice");

    controls::TMyComboBox& field = *editor.Ogolne()->cbZdarzenie();
    field.showPopup();
    QApplication::processEvents();
    // An open combo list is a top-level window of its own, so the picture is taken of the view's
    // window; the editor's would not contain it.
    Present(field.view()->window(), "event-field-choices");
    field.hidePopup();
}

}  // namespace

// Two pictures: the editor and the open list.
ORV_GALLERY_TOPIC(event_field, 2, EventField);
