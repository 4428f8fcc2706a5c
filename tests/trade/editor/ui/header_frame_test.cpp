/*
 * Hands computed layouts to a header frame and checks which fields it shows, under which captions
 * and whether they are enabled. Layout works out the arrangement of a kind, the frame arranges
 * itself by it, and ShownFields turns the outcome into one line of text to compare. One test uses
 * a fresh frame for each kind, the other arranges a single frame twice, so that remains of the
 * first kind would come to light.
 */
#include "trade/editor/ui/frames/header_frame.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::trade::ui {
namespace {

using model::SectionCode;

// The fields the frame shows, as "name=caption", a disabled one with "-".
std::string ShownFields(const TOgolneFrame& frame)
{
    std::string text;
    for (int i = 0; i < kHeaderControlCount; ++i) {
        const auto control = static_cast<HeaderControl>(i);
        const QWidget* widget = frame.Control(control);
        // The frame is not shown in these tests, so isVisible would be false for every field;
        // isHidden tells the state of the field itself.
        if (widget->isHidden())
            continue;
        const QLabel* label = frame.Label(control);
        if (!text.empty())
            text += ' ';
        // A shown field without a caption gives "?", which matches no expected text and so fails
        // the comparison.
        text += widget->objectName().toStdString() + "=" + (label ? label->text().toStdString() : "?");
        if (!widget->isEnabled() || (label && !label->isEnabled()))
            text += '-';
    }
    return text;
}

EditorLayout Layout(SectionCode kind, const std::function<void(EditorLayoutInput&)>& set = {})
{
    // Everything but a receipt starts as payable; set runs afterwards and may override this as
    // well as the other inputs.
    EditorLayoutInput input{.Kind = kind, .Payable = kind != SectionCode::kReceipt};
    if (set)
        set(input);
    return ArrangeEditorForKind(input);
}

TEST(HeaderFrameTest, ShowsThePlacedFieldsOfEachKindUnderTheirCaptions)
{
    // The fields are listed in the order of the HeaderControl values, not by their place in the
    // frame. The "&" in a caption marks its shortcut letter and is part of the label's text.
    const struct {
        SectionCode kind;
        std::function<void(EditorLayoutInput&)> set;
        const char* shown;
    } cases[] = {
        {SectionCode::kReceipt,
         {},
         "edDataWystawienia=Data w&ystawienia: edDelyDate=Data dostawy/usługi:- cbWaluta=Waluta: "
         "cbSposobZaplaty=Sposó&b zapłaty: edTermin=Termin zapłaty:- cbSrodekTransportu=Środek transportu:- "
         "cbUwagi=Uwa&gi:-"},
        {SectionCode::kCorrection,
         {},
         "cbMiejsceWystawienia=Miejsce wystawienia: edDataWystawienia=Data w&ystawienia: "
         "edDelyDate=Data dostawy/usługi:- cbPrzyczyna=Korekta z powodu: cbSposobZaplaty=Sposó&b zapłaty: "
         "edTermin=Termin zapłaty: cbSrodekTransportu=Środek transportu:- cbWystawil=Wystawił(a): cbUwagi=Uwa&gi: "
         "cbUwagi2=Uwagi &2:"},
        {SectionCode::kOrder, [](EditorLayoutInput& i) { i.Settings.LedgerOn = true; },
         "cbMiejsceWystawienia=Miejsce wystawienia: edDataWystawienia=Data w&ystawienia: "
         "edDelyDate=Data dostawy/usługi: cbWaluta=Waluta: cbSposobZaplaty=Sposó&b zapłaty: "
         "edTermin=Termin zapłaty: pnlFaktura=Numer faktury: edDataFaktury=Data faktury: "
         "cbWystawil=Wystawił(a): cbZdarzenie=Opis zdarzenia: cbUwagi=Uwa&gi:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::ToInt(c.kind));
        TOgolneFrame frame;
        frame.Arrange(Layout(c.kind, c.set));
        EXPECT_EQ(ShownFields(frame), c.shown);
    }
}

TEST(HeaderFrameTest, ArrangedAgainForAnotherKindKeepsNothingOfTheFirst)
{
    TOgolneFrame frame;
    frame.Arrange(Layout(SectionCode::kExportInvoice, [](EditorLayoutInput& i) { i.Settings.LedgerOn = true; }));
    // Without this the later check that the field is hidden would also pass if it had not been
    // shown in the first place.
    ASSERT_FALSE(frame.Control(HeaderControl::kSADNr)->isHidden());
    const EditorLayout receipt = Layout(SectionCode::kReceipt, [](EditorLayoutInput& i) { i.StockKeeping = false; });
    frame.Arrange(receipt);
    EXPECT_TRUE(frame.Control(HeaderControl::kSADNr)->isHidden());
    EXPECT_TRUE(frame.Control(HeaderControl::kSADKurs)->isHidden());
    EXPECT_TRUE(frame.Control(HeaderControl::kMiejsceWystawienia)->isHidden());
    EXPECT_EQ(frame.Label(HeaderControl::kSADNr), nullptr);
    // One caption per place, no stale ones.
    EXPECT_EQ(frame.findChildren<QLabel*>().size(), static_cast<qsizetype>(receipt.Places.size()));
    EXPECT_TRUE(frame.cxAktualizuj()->isHidden());
    EXPECT_FALSE(frame.cxBiezacy()->isHidden());
}

}  // namespace
}  // namespace orv::trade::ui
