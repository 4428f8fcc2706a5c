// The business-event editor of a ledger month: the events with the columns
// they post to, the column trees of the tax book and both VAT registers,
// the fields of the selected column, in the full layout and in the compact
// one the main window's editor page gets on a 1280x800 screen; and the
// posting menu of a value column that takes half of the gross amount.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ui/column_frame.h"
#include "finance/ledger/ui/event_columns_frame.h"
#include "finance/ledger/ui/event_editor_month.h"
#include "finance/ledger/ui/event_list_frame.h"
#include "platform/win1250.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTreeView>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using finance::LedgerBook;
using orv::gallery::Present;

// A month of a company that keeps the tax book and both VAT registers.
class SampleMonth : public finance::ui::EventEditorMonth {
public:
    // Fills the three column trees and the event list up front. The two must agree, as the
    // postings name columns by id: sp, zt, pw and wn exist in the tax book's tree, sk in the sales
    // register's, zk in the purchase register's.
    SampleMonth()
    {
        // Nested k elements become groups, such as "Przychód" over sp and po. The total rp lists
        // its parts by id in s="sp,po", so renaming a column here means changing that list and the
        // postings below too.
        trees_[LedgerBook::kTaxBook].LoadFromXmlText(
            R"(<k><k i="lp" n="Lp." t="4" z="2"/><k i="dt" n="Data zdarzenia" t="11" f="dd" m="1"/>)"
            R"(<k i="nd" n="Nr dowodu" t="7"/><k i="kt" n="Kontrahent"><k i="kn" n="Nazwa" t="8"/>)"
            R"(<k i="ka" n="Adres" t="9"/></k><k i="oz" n="Opis zdarzenia" t="6"/><k i="pr" n="Przychód">)"
            R"(<k i="sp" n="Sprzedaż towarów i usług" t="1"/><k i="po" n="Pozostałe przychody" t="1"/>)"
            R"(<k i="rp" n="Razem przychód" t="2" s="sp,po"/></k><k i="zt" n="Zakup towarów handlowych" t="1"/>)"
            R"(<k i="ku" n="Koszty uboczne zakupu" t="1"/><k i="wy" n="Wydatki"><k i="wn" n="Wynagrodzenia" t="1"/>)"
            R"(<k i="pw" n="Pozostałe wydatki" t="1"/></k><k i="uw" n="Uwagi" t="13"/></k>)"_w);
        // EventEditor looks up sk and sv by id in this tree. The sum sv refers to sk with a star,
        // where the tax book's total lists whole ids.
        trees_[LedgerBook::kVatSales].LoadFromXmlText(
            R"(<k><k i="lp" n="Lp." t="4"/><k i="dw" n="Data wystawienia" t="11" f="dd.mm.rr"/>)"
            R"(<k i="ds" n="Data sprzedaży" t="12" f="dd.mm.rr"/><k i="nd" n="Numer dokumentu" t="7"/>)"
            R"(<k i="nb" n="Nabywca"><k i="nn" n="Nazwa" t="8"/><k i="np" n="NIP" t="10"/></k>)"
            R"(<k i="sk" n="Sprzedaż" t="3" v="23,8,5,0"/><k i="sv" n="Razem VAT" t="2" s="sk*"/></k>)"_w);
        trees_[LedgerBook::kVatPurchases].LoadFromXmlText(
            R"(<k><k i="lp" n="Lp." t="4"/><k i="dw" n="Data wpływu" t="11" f="dd.mm.rr"/>)"
            R"(<k i="nd" n="Numer dokumentu" t="7"/><k i="ds" n="Dostawca"><k i="dn" n="Nazwa" t="8"/>)"
            R"(<k i="dp" n="NIP" t="10"/></k><k i="zk" n="Zakupy" t="3" v="23,8,5"/>)"
            R"(<k i="zv" n="Razem VAT" t="2" s="zk*"/></k>)"_w);
        // One packed amount of 50, used for both postings of the fuel event.
        const std::string half = util::CurrToPacked(Currency::FromUnits(50));
        // Joins id, name and postings with \x95. Only the name is converted from UTF-8; the
        // postings are appended byte for byte, because they may hold a packed amount that a text
        // conversion could change.
        const auto event = [](const char* id, const char* name, const std::string& postings) {
            return std::string(id) + "\x95" + platform::Utf8ToWin1250(name) + "\x95" + postings;
        };
        // Events are parted by \x96, the postings of an event by \x98 and the fields of a posting
        // by \x9A. S1 thus has two postings: 200, sp, 0 and 201, sk, 1. The literals are split
        // after an escape on purpose: a hex escape takes in every hex digit that follows, so
        // "\x9A" and "0" written as one literal would be read as \x9A0.
        events_.SetAsString(event("S1", "Sprzedaż towarów",
                                  "200\x9Asp\x9A"
                                  "0\x98"
                                  "201\x9Ask\x9A"
                                  "1") +
                            "\x96" +
                            event("Z1", "Zakup towarów",
                                  "200\x9Azt\x9A"
                                  "0\x98"
                                  "202\x9Azk\x9A"
                                  "1") +
                            "\x96" +
                            event("P1", "Zakup paliwa",
                                  "200\x9Apw\x9A"
                                  "2\x9A" +
                                      half +
                                      "\x98"
                                      "202\x9Azk\x9A"
                                      "1\x9A" +
                                      half) +
                            "\x96" +
                            event("W1", "Wynagrodzenia za <miesiąc>",
                                  "200\x9Awn\x9A"
                                  "0") +
                            "\x96" +
                            event("U1", "Usługi obce",
                                  "200\x9Apw\x9A"
                                  "0\x98"
                                  "202\x9Azk\x9A"
                                  "1"));
    }

    LedgerBook IncomeBook() const override { return LedgerBook::kTaxBook; }
    // Hands out the stored tree itself, so a column found through it is a node of this month. The
    // index operator would add an empty tree for a book the constructor did not load.
    finance::TKolumna& Tree(LedgerBook book) override { return trees_[book]; }
    finance::TZdarzeniaLista& Events() override { return events_; }
    DateTime Date() const override { return util::EncodeDate(2026, 3, 16); }
    // Reads the public field at the moment of the call, so a scene that wants another event sets
    // it before building the editor.
    std::string PreferredEventId() const override { return preferred; }
    std::vector<std::string> VatRateLabels() const override { return {"23", "8", "5", "0", "zw", "np"}; }
    finance::ui::StoredDefinitions OriginalDefinitions(LedgerBook) override { return {}; }
    // Removal and change notices are dropped: the sample month lives in memory only and has
    // nothing to save.
    void EventRemoved(const finance::TZdarzenie&) override {}
    void MarkChanged() override {}

    std::string preferred = "S1";

private:
    std::map<LedgerBook, finance::TKolumna> trees_;
    finance::TZdarzeniaLista events_;
};

// Makes four pictures: two layouts from the loop, then the posting menu and its submenu from a
// separate month with the fuel event preferred.
void EventEditor()
{
    gallery::QuietPrompts prompts;
    // The full layout on the sales register's rates, the compact one on
    // the sum of their VAT.
    const struct {
        int height;
        const char* column;
        const char* name;
    } layouts[] = {{880, "sk", "event-editor"}, {700, "sv", "event-editor-compact"}};
    // Each layout gets a new month and editor, so no selection or edit carries over from the first
    // picture to the second. The month is declared before the editor and so is destroyed after it.
    for (const auto& layout : layouts) {
        SampleMonth month;
        finance::ui::TZdarzKolFrame editor(month, prompts);
        editor.resize(1260, layout.height);
        editor.show();
        editor.FocusStart(LedgerBook::kVatSales);
        editor.ColumnFrame(LedgerBook::kVatSales)
            .SelectColumn(month.Tree(LedgerBook::kVatSales).FindById(layout.column), true);
        QCoreApplication::processEvents();
        Present(&editor, layout.name);
    }

    // Fuel: half of the gross amount goes to the other expenses.
    SampleMonth month;
    // Has to come before the editor is built. P1 is the event whose postings carry the packed
    // half.
    month.preferred = "P1";
    finance::ui::TZdarzKolFrame editor(month, prompts);
    editor.resize(1260, 700);
    editor.show();
    finance::ui::TKolFrame& book = editor.ColumnFrame(LedgerBook::kTaxBook);
    editor.FocusStart(LedgerBook::kTaxBook);
    // P1 posts to pw in the tax book, so this column has a posting with a share for the menu to
    // show.
    book.SelectColumn(month.Tree(LedgerBook::kTaxBook).FindById("pw"), true);
    QCoreApplication::processEvents();
    book.OpenPostingMenu();
    // The menu is found by its object name among the frame's descendants, so that name is part of
    // what this scene relies on; the same holds for the submenu below.
    auto* menu = book.findChild<QMenu*>(QStringLiteral("pmKwota"));
    QCoreApplication::processEvents();
    Present(menu, "event-editor-posting-menu");
    // Its settings: the share of the amount.
    auto* settings = menu->findChild<QMenu*>(QStringLiteral("pmUstawienia"));
    // Places the submenu at the menu's right edge, 24 pixels above its bottom: a menu 200 wide and
    // 180 high gives the point (200, 156), then mapped to the screen. Unlike exec, popup returns
    // at once, so the scene can go on to take the picture.
    settings->popup(menu->mapToGlobal(QPoint(menu->width(), menu->height() - 24)));
    QCoreApplication::processEvents();
    Present(settings, "event-editor-posting-percent");
    // Closed from the inside out, submenu first, before the editor goes out of scope.
    settings->hide();
    menu->hide();
}

}  // namespace

// The number equals the pictures one run presents; adding or dropping a Present call means
// changing it.
ORV_GALLERY_TOPIC(event_editor, 4, EventEditor);
