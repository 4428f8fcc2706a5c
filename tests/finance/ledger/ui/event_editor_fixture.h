#pragma once

// A month of ledger definitions for the event editor's tests: three small
// column trees, two events, and a record of what the editor told the month.

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ui/column_frame.h"
#include "finance/ledger/ui/event_columns_frame.h"
#include "finance/ledger/ui/event_editor_month.h"
#include "finance/ledger/ui/event_list_frame.h"
#include "platform/win1250.h"
#include "recording_prompts.h"
#include "util/dates/date_time.h"

#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::finance::ui::test {

using namespace orv::literals;

// The income book: a value, a group of two values, remarks.
inline const std::string kIncomeTree =
    R"(<k><k i="a" n="Przychód" t="1"/><k i="b" n="Koszty"><k i="c" n="Zakup" t="1"/><k i="d" n="Inne" t="1"/></k><k i="e" n="Uwagi" t="13"/></k>)"_w;
// The sales register: rates, the buyer, a sum of the rates' VAT.
inline const std::string kSalesTree =
    R"(<k><k i="sk" n="Sprzedaż" t="3" v="23,8"/><k i="nz" n="Nazwa" t="8"/><k i="su" n="Razem VAT" t="2" s="sk*"/></k>)"_w;
inline const std::string kPurchaseTree = R"(<k><k i="po" n="Zakupy" t="3" v="23"/></k>)";

// A tree's text as the program writes it back.
inline std::string Rewritten(const std::string& text)
{
    TKolumna tree;
    tree.LoadFromXmlText(text);
    return tree.SaveToXmlText();
}

inline std::string Posting(const char* book, const char* column, const char* kind)
{
    return std::string(book) + "\x9A" + column + "\x9A" + kind;
}

// "Sprzedaż towarów" posts the net to the income book and the rates to the
// sales register; "Zakup towarów" the net to the purchases.
inline std::string FixtureEvents()
{
    return "S1\x95" + "Sprzedaż towarów"_w + "\x95" + Posting("200", "a", "0") + "\x98" + Posting("201", "sk", "1") +
           "\x96" + "Z1\x95" + "Zakup towarów"_w + "\x95" + Posting("200", "c", "0");
}

class FixtureMonth : public EventEditorMonth {
public:
    FixtureMonth()
    {
        trees_[LedgerBook::kTaxBook].LoadFromXmlText(kIncomeTree);
        trees_[LedgerBook::kVatSales].LoadFromXmlText(kSalesTree);
        trees_[LedgerBook::kVatPurchases].LoadFromXmlText(kPurchaseTree);
        events_.SetAsString(FixtureEvents());
    }

    LedgerBook IncomeBook() const override { return LedgerBook::kTaxBook; }
    TKolumna& Tree(LedgerBook book) override { return trees_[book]; }
    TZdarzeniaLista& Events() override { return events_; }
    DateTime Date() const override { return util::EncodeDate(2026, 3, 15); }
    std::string PreferredEventId() const override { return preferred; }
    std::vector<std::string> VatRateLabels() const override { return {"23", "8", "5"}; }
    StoredDefinitions OriginalDefinitions(LedgerBook book) override
    {
        askedOriginal.push_back(book);
        return original;
    }
    void EventRemoved(const TZdarzenie& event) override { removed.push_back(event.GetAsString()); }
    void MarkChanged() override { ++changes; }

    std::string preferred = "S1";
    StoredDefinitions original;
    std::vector<LedgerBook> askedOriginal;
    std::vector<std::string> removed;
    int changes = 0;

private:
    std::map<LedgerBook, TKolumna> trees_;
    TZdarzeniaLista events_;
};

// The editor over the fixture month, shown.
class EventEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TZdarzKolFrame>(month, prompts);
        editor->resize(1200, 900);
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    TKolFrame& Frame(LedgerBook book) { return editor->ColumnFrame(book); }
    // Makes the book's frame the active one with the column selected.
    void Edit(LedgerBook book, const char* id)
    {
        TKolFrame& frame = Frame(book);
        frame.TreeView()->setFocus();
        frame.SelectColumn(month.Tree(book).FindById(id), true);
        ASSERT_EQ(&editor->ActiveFrame(), &frame);
        // The answer given at the switch counts until the switch ends.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->SwitchPending(); }));
    }
    template <class T> T* Find(const char* name) const
    {
        T* found = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The ids of the column's sub-columns in order.
    static std::vector<std::string> Ids(const TKolumna& column)
    {
        std::vector<std::string> ids;
        for (const auto& child : column.Children)
            ids.push_back(child->Id);
        return ids;
    }

    FixtureMonth month;
    orv::test::RecordingPrompts prompts;
    std::unique_ptr<TZdarzKolFrame> editor;
};

}  // namespace orv::finance::ui::test
