/*
 * Pins down the packed text in which component lists are stored, and the operations on those
 * lists. The goods form holds name, quantity, discount and delivery, and the document form adds
 * price and rate label. A document copy wraps a whole list inside one of its own fields, so the
 * nested level needs its own pair of separator bytes. Expected strings are put together by hand
 * from packed numbers, so a change of format fails here even if writing and reading still agree.
 * The later tests cover lookups, ownership within a document and saving to the goods.
 */
#include "trade/composites/component_records.h"

#include "platform/win1250.h"
#include "store/key_exists_preload.h"
#include "trade/goods/goods_save.h"
#include "util/errors.h"

#include "composites_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::C;
using test::CompositeFixture;

// Separates the fields of a record at the outer level, where '\x96' separates the records. Inside
// a document copy '\x97' and '\x98' take these two parts.
constexpr char F = '\x95';

// Puts the separator between the parts and not after the last. An empty last part therefore leaves
// a trailing separator, which is how an empty last field looks in the stored text.
std::string Join(std::initializer_list<std::string> parts, char separator)
{
    std::string text;
    bool first = true;
    for (const std::string& part : parts) {
        if (!first)
            text += separator;
        text += part;
        first = false;
    }
    return text;
}

TEST(ComponentRecords, QuantitiesAreStoredInThousandthsTiesToEven)
{
    struct Case {
        double Quantity;
        std::int32_t Thousandths;
    } const cases[] = {{1.5, 1500}, {1.2345, 1234}, {1.2355, 1236}, {0.0005, 0}, {-1.2345, -1234}, {2, 2000}};
    // 1.2345 is 1234.5 thousandths, a tie that goes to the even 1234, while 1.2355 goes up to
    // 1236. By the same rule 0.0005 becomes 0, and a negative quantity mirrors the positive one.
    for (const Case& c : cases) {
        TSkladnikiLista list;
        TSkladnik* item = list.AddComponent();
        item->Name = "Długopis"_w;
        item->Quantity = C(c.Quantity);
        const std::string packed = list.SaveToString(ComponentForm::kGoods);
        EXPECT_EQ(packed, Join({"Długopis"_w, util::IntToPacked(c.Thousandths), util::IntToPacked(0), ""}, F))
            << c.Quantity;
        TSkladnikiLista read;
        read.LoadFromString(packed, ComponentForm::kGoods);
        ASSERT_EQ(read.Count(), 1);
        // Currency counts in ten-thousandths, hence the factor 10. The fourth decimal is lost in
        // storage: 1.2345 reads back as 1.2340.
        EXPECT_EQ(read.Get(0)->Quantity, Currency::FromRaw(c.Thousandths * 10)) << c.Quantity;
    }
}

TEST(ComponentRecords, TheDocumentFormAddsPriceAndRateLabel)
{
    TSkladnikiLista list;
    TSkladnik* pen = list.AddComponent();
    pen->Name = "Długopis"_w;
    pen->Quantity = C(2);
    pen->Discount = C(5.5);
    pen->Delivery = "ab";
    pen->Price = C(1.23);
    pen->VatRate = 4;  // "23 %" of the default rates
    TSkladnik* note = list.AddComponent();
    note->Name = "Kalendarz";
    note->Quantity = C(1);

    const std::string goodsForm = list.SaveToString(ComponentForm::kGoods);
    const std::string documentForm = list.SaveToString(ComponentForm::kDocument);
    // Quantities are packed in thousandths (2 as 2000), discounts and prices in hundredths (5.5 as
    // 550, 1.23 as 123).
    const std::string pen4 = Join({"Długopis"_w, util::IntToPacked(2000), util::IntToPacked(550), "ab"}, F);
    const std::string note4 = Join({"Kalendarz", util::IntToPacked(1000), util::IntToPacked(0), ""}, F);
    EXPECT_EQ(goodsForm, pen4 + '\x96' + note4);
    // The document form is the goods form of each record with two more fields. The second
    // component has no rate set, so its label is empty and the text ends in a bare separator,
    // which reads back as -1.
    EXPECT_EQ(documentForm,
              pen4 + F + util::IntToPacked(123) + F + "23 %" + '\x96' + note4 + F + util::IntToPacked(0) + F);

    TSkladnikiLista read;
    read.LoadFromString(documentForm, ComponentForm::kDocument);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Get(0)->Price, C(1.23));
    EXPECT_EQ(read.Get(0)->VatRate, 4);
    EXPECT_EQ(read.Get(0)->Discount, C(5.5));
    EXPECT_EQ(read.Get(0)->Delivery, "ab");
    EXPECT_EQ(read.Get(1)->VatRate, -1);
    // Writing what was read must give the same bytes, so that loading and saving a document does
    // not alter it.
    EXPECT_EQ(read.SaveToString(ComponentForm::kDocument), documentForm);
}

TEST(ComponentRecords, OlderRecordsKeepTheRateIndexAndShortRecordsReadDefaults)
{
    TSkladnikiLista list;
    // An older record: the index 2 itself in place of the label.
    list.LoadFromString(Join({"A", util::IntToPacked(1000), "", "", "", util::IntToPacked(2)}, F),
                        ComponentForm::kDocument);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->VatRate, 2);

    // Records cut short read their missing fields as defaults.
    list.LoadFromString(std::string("Tylko nazwa") + '\x96' + Join({"B", util::IntToPacked(1500)}, F),
                        ComponentForm::kDocument);
    // The count is 2 and not 3, because loading replaces what the list held.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->Name, "Tylko nazwa");
    EXPECT_EQ(list.Get(0)->Quantity, Currency());
    EXPECT_EQ(list.Get(0)->VatRate, -1);
    EXPECT_EQ(list.Get(1)->Quantity, C(1.5));
    EXPECT_EQ(list.Get(1)->Delivery, "");

    // A copy cut down to its name is read in the same spirit: no components, and prices taken as
    // net.
    TZlozony composite;
    composite.SetAsString("Zestaw");
    EXPECT_EQ(composite.Name, "Zestaw");
    EXPECT_EQ(composite.Components.Count(), 0);
    EXPECT_TRUE(composite.PricesNet);

    // A label that is neither a rate nor a packed number is refused.
    EXPECT_THROW(list.LoadFromString(Join({"C", "", "", "", "", std::string("\x01")}, F), ComponentForm::kDocument),
                 util::ConvertError);
}

TEST(ComponentRecords, ADocumentCopyNestsItsListByteForByteAndReadsBack)
{
    TZlozony composite;
    composite.Name = "Zestaw biurowy";
    // Net is the default, so gross is chosen here to make the final flag, the "0" at the end of
    // the packed text, show that it is really written and read.
    composite.PricesNet = false;
    TSkladnik* pen = composite.Components.AddComponent();
    pen->Name = "Długopis"_w;
    pen->Quantity = C(2);
    pen->Price = C(1.23);
    pen->VatRate = 4;
    TSkladnik* note = composite.Components.AddComponent();
    note->Name = "Kalendarz";
    note->Quantity = C(1);
    note->Price = C(20);
    note->VatRate = 3;

    // The nested fields are joined by '\x97'. With the outer '\x95' in their place, the reader of
    // the copy would take the quantity of the pen for one of the copy's own fields.
    const std::string penText =
        Join({"Długopis"_w, util::IntToPacked(2000), util::IntToPacked(0), "", util::IntToPacked(123), "23 %"}, '\x97');
    const std::string noteText =
        Join({"Kalendarz", util::IntToPacked(1000), util::IntToPacked(0), "", util::IntToPacked(2000), "8 %"}, '\x97');
    // A copy has three outer fields: the name, the nested list and the net flag. Within the list
    // '\x98' stands between the two components.
    const std::string packed = "Zestaw biurowy" + std::string(1, F) + penText + '\x98' + noteText + F + "0";
    EXPECT_EQ(composite.GetAsString(), packed);

    TZlozoneLista list;
    // Two equal copies joined by '\x96' prove that the outer split leaves the nested separators
    // alone.
    list.SetAsString(packed + '\x96' + packed);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Get(0)->PricesNet);
    ASSERT_EQ(list.Get(0)->Components.Count(), 2);
    EXPECT_EQ(list.Get(0)->Components.Get(1)->Price, C(20));
    EXPECT_EQ(list.Get(0)->Components.Get(1)->VatRate, 3);
    EXPECT_EQ(list.GetAsString(), packed + '\x96' + packed);
}

TEST(ComponentRecords, NamesLoseTheSeparatorBytesSoCopiesSurviveARoundTrip)
{
    // The literals are broken after the escapes because a hex escape takes in as many hex digits
    // as follow it: "\x97" and "24" in one piece would be read as a single number. The dash bytes
    // turn into "-", the other two into a blank.
    struct Case {
        std::string Typed;
        std::string Kept;
    } const cases[] = {
        {"Monitor\x97"
         "24",
         "Monitor-24"},
        {"A\x95"
         "B\x96"
         "C\x98",
         "A B-C "},
        {"Zwykła nazwa"_w, "Zwykła nazwa"_w},
        {"Monitor 24\"", "Monitor 24\""},
    };
    for (const Case& c : cases) {
        const std::string kept = CleanGoodsName(c.Typed);
        EXPECT_EQ(kept, c.Kept);
        EXPECT_FALSE(HasSeparatorBytes(kept));
        TZlozony composite;
        composite.Name = kept;
        // The name is used at both levels, as the copy's own and as a component's, so a leftover
        // byte of either separator pair would cut it short on reading.
        composite.Components.AddComponent()->Name = kept;
        TZlozony read;
        read.SetAsString(composite.GetAsString());
        EXPECT_EQ(read.Name, kept);
        ASSERT_EQ(read.Components.Count(), 1);
        EXPECT_EQ(read.Components.Get(0)->Name, kept);
    }
}

TEST(ComponentRecords, ListLookupsAndRenames)
{
    TSkladnikiLista list;
    for (const char* name : {"Długopis", "kartka", "Kartka", "Teczka"})
        list.AddComponent()->Name = orv::platform::Utf8ToWin1250(name);
    // The lookup ignores case and returns the first match, "kartka", although "Kartka" follows it.
    EXPECT_EQ(list.FindByName("KARTKA"), list.Get(1));
    EXPECT_EQ(list.FindByName("Brak"), nullptr);

    // The last argument asks for a check alone: the answer is true because a match exists, but the
    // name stays. With false, both spellings are renamed in one call.
    EXPECT_TRUE(list.ReplaceName("kartka", "Karton", true));
    EXPECT_EQ(list.Get(1)->Name, "kartka");
    EXPECT_TRUE(list.ReplaceName("KARTKA", "Karton", false));
    EXPECT_EQ(list.Get(1)->Name, "Karton");
    EXPECT_EQ(list.Get(2)->Name, "Karton");
    EXPECT_FALSE(list.ReplaceName("Brak", "X", false));

    // Old and new names are paired by position, so "Teczka" becomes "Segregator" whatever the
    // order of the components.
    list.RenameComponents({"Teczka", "Długopis"_w}, {"Segregator", "Pióro"_w});
    EXPECT_EQ(list.Get(0)->Name, "Pióro"_w);
    EXPECT_EQ(list.Get(3)->Name, "Segregator");
}

TEST(ComponentRecords, TheDocumentListOwnsItsCopiesWhileNotBuilding)
{
    CompositeFixture f;
    f.Goods("Długopis"_w);
    f.Composite("Zestaw", {{"Długopis"_w, 2}});
    TZlozoneLista& document = f.utils.Document();
    TZlozony* entry = document.AddEntry("Zestaw", true);
    // The document's copy holds a different component from the stored goods, so the tests below
    // can tell by content which list they were given.
    entry->Components.AddComponent()->Name = "Ołówek"_w;

    ComponentsRef own = document.GetComponents(f.utils, "ZESTAW", false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own.List, &entry->Components);
    EXPECT_TRUE(document.Owns(own.List));
    EXPECT_FALSE(document.GetComponents(f.utils, "Inny", false));

    // While Building is set, the lookup passes over the document's entries and gives the
    // components stored with the goods. Owns() then denies even the list it confirmed a moment
    // ago.
    document.Building = 1;
    ComponentsRef stored = document.GetComponents(f.utils, "Zestaw", false);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored.List, &entry->Components);
    EXPECT_FALSE(document.Owns(stored.List));
    EXPECT_FALSE(document.Owns(own.List));
    ASSERT_EQ(stored->Count(), 1);
    EXPECT_EQ(stored->Get(0)->Name, "Długopis"_w);
    EXPECT_TRUE(document.IsNetFor(own.List, true));
    document.Building = 0;

    // For a list it owns, the document answers with the entry's own flag. For the stored list it
    // has no entry, and the value passed as the second argument comes back.
    entry->PricesNet = false;
    EXPECT_FALSE(document.IsNetFor(own.List, true));
    EXPECT_TRUE(document.IsNetFor(stored.List, true));

    TZlozoneLista other;
    // "zestaw" differs from the existing entry in case alone, so it counts as present and one
    // entry is added, not two.
    other.AddEntry("zestaw", true);
    other.AddEntry("Drugi", true);
    document.AddMissing(other);
    ASSERT_EQ(document.Count(), 2);
    EXPECT_EQ(document.Get(1)->Name, "Drugi");
}

TEST(ComponentRecords, SavingToGoodsWritesTheRecordRefreshesTheCacheAndRecordsTheChange)
{
    CompositeFixture f;
    f.Goods("Zestaw");
    f.Goods("Długopis"_w);
    // Built before the save, while "Zestaw" has no components. IsCompositeGoods() can turn true
    // later only if the save updates this cache as well as the store.
    store::TKeyExistsPreload keys(f.store, "sklad");
    std::vector<std::string> events;
    GoodsCardChanges changes{.Active = [] { return true; },
                             .Begin = [&](const std::string& name) { events.push_back("begin " + name); },
                             .End = [&](const std::string& name, const std::string&,
                                        const std::string&) { events.push_back("end " + name); }};
    CompositeServices services = f.Services();
    services.ComponentKeys = [&] { return &keys; };
    services.CardChanges = &changes;
    services.TrackLocalChange = [&](const std::string& name) { events.push_back("local " + name); };
    TSkladnikiUtils utils(services);
    EXPECT_FALSE(utils.IsCompositeGoods("Zestaw"));

    TSkladnikiLista list;
    TSkladnik* pen = list.AddComponent();
    pen->Name = "Długopis"_w;
    pen->Quantity = C(2);
    // The record of the change must open before the write and close after it, and the local change
    // is reported last.
    list.SaveToGoods(utils, "Zestaw");
    EXPECT_EQ(f.store.ReadString("Zestaw", "sklad", ""), list.SaveToString(ComponentForm::kGoods));
    EXPECT_EQ(events, (std::vector<std::string>{"begin Zestaw", "end Zestaw", "local Zestaw"}));
    EXPECT_TRUE(utils.IsCompositeGoods("Zestaw"));

    TSkladnikiLista read;
    read.LoadFromGoods(utils, "Zestaw");
    EXPECT_EQ(read.SaveToString(ComponentForm::kGoods), list.SaveToString(ComponentForm::kGoods));

    // No components left: the key goes and the goods is plain again.
    TSkladnikiLista().SaveToGoods(utils, "Zestaw");
    EXPECT_FALSE(f.store.KeyExists("Zestaw", "sklad"));
    EXPECT_FALSE(utils.IsCompositeGoods("Zestaw"));
    // The list held one component from the load above, so a count of 0 shows that loading a plain
    // goods empties it.
    read.LoadFromGoods(utils, "Zestaw");
    EXPECT_EQ(read.Count(), 0);
}

}  // namespace
}  // namespace orv::trade
