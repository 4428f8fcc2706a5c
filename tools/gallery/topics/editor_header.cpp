// The document editor's header: a delivery note's hour field entered, its
// list of half-hour slots open, two of them booked by other delivery notes
// of the day and driver.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// Opens a delivery note in the editor and pulls down the list of its hour field, with two other
// notes occupying times on the same day. Those notes are written straight into the header store,
// while the open one goes through a full record. All three are in the store before the editor is
// built. The list is then opened by keyboard, as a user would do it, and the editor and the list
// are pictured separately.
void EditorHeader()
{
    gallery::EditorScene stores("dowody", "dowpoz");
    // The times used below, 9:00, 10:15 and 11:00, all lie between these two values.
    stores.Settings.WriteInteger("inne", "godz-dow-b", 7);
    stores.Settings.WriteInteger("inne", "godz-dow-e", 15);
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    // Switches on the hour and the driver, the two header fields this scene depends on.
    trade::HeaderFieldTable fields({.DeliveryNoteHour = true, .DeliveryNoteDriver = true},
                                   [](SectionCode kind) { return kind == SectionCode::kSalesInvoice; });
    trade::DocumentRecordContext context;
    context.Kind = SectionCode::kDeliveryNote;
    context.Fields = &fields;
    context.Rates = &rates;

    const DateTime day = util::EncodeDate(2026, 12, 14);
    // Two delivery notes of the day with the same driver.
    const struct {
        const char* key;
        int hour, minute;
        std::string counterparty;
    } booked[] = {{"2026121/12/2026", 9, 0, "ŁĄKA-ROL"_w}, {"2026122/12/2026", 10, 15, "AGRO-SAD"}};
    // Four header fields are enough for a booking. The day and the driver must equal those of the
    // open note, or the times would not count as taken for it. The 10:15 is off the half-hour grid
    // and falls in the slot from 10:00 to 10:30.
    for (const auto& note : booked) {
        stores.Header.WriteString(note.key, "DWyst", util::DateToPacked(day));
        stores.Header.WriteString(note.key, "Kier", "Józef Żółkiewski"_w);
        stores.Header.WriteString(note.key, "Godz", util::TimeToPacked(util::EncodeTime(note.hour, note.minute, 0, 0)));
        stores.Header.WriteString(note.key, "Odbior", note.counterparty);
    }

    trade::DocumentRecord record;
    record.IssueDate = day;
    record.SaleDate = day;
    record.PaymentMethod = "przelewem";
    record.Title = "Wydanie towaru z magazynu"_w;
    // Same spelling as in the booked notes, because the bookings are matched by driver.
    record.Driver = "Józef Żółkiewski"_w;
    // Differs from both booked times, so the note's own hour does not clash with them.
    record.TimeFrom = util::EncodeTime(11, 0, 0, 0);
    record.Counterparty = "POL-MLEK";
    gallery::StoreCompany(stores.Companies, "POL-MLEK", "Spółdzielnia Mleczarska Pol-Mlek"_w, "812-10-20-333",
                          "ul. Łąkowa 3"_w, "26-600", "Radom");
    record.Positions = {{.Name = "Mleko 3,2% 1 l"_w, .Price = Currency::FromDouble(3.49), .VatLabel = "5 %"}};
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(120)});
    const char* key = "2026123/12/2026";
    // Written under a key of its own, so the booked notes stay untouched.
    record.Write(context, stores.Header, &*stores.Positions, key);

    trade::ui::TDocumentEditor editor(
        {.Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context}, key);
    gallery::ShowEditor(editor);
    // The hour field entered and its list opened with F4.
    auto* hour = static_cast<controls::TPullMemo*>(editor.Ogolne()->cbGodzina());
    hour->setFocus(Qt::TabFocusReason);
    // Lets the focus change be handled before the key arrives.
    QApplication::processEvents();
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(hour, &open);
    QApplication::processEvents();
    Present(&editor, "editor-header-hour");
    // The list is a widget apart from the editor and needs its own picture.
    Present(hour->GetDropDown(), "editor-header-hour-list");
    // Closed while the editor that owns the field still exists.
    hour->CloseList(true);
}

}  // namespace

// Two pictures: the editor and the open list.
ORV_GALLERY_TOPIC(editor_header, 2, EditorHeader);
