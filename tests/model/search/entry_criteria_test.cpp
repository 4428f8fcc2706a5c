/*
 * Checks the criteria for documents, goods and companies, and the lists that hold them. Values are
 * followed along both routes they take: to and from stored text, and to and from the controls of
 * an editor. A criterion's own stored fields come after those it shares with TSzukaczNotatnik, so
 * a text that ends before them can still be read. The list tests check the criterion class,
 * defaults and editor controls of each list under the options of a fixture. Options are set before
 * a list is made, since the transfer list keeps its folder option from construction.
 */
#include "../items/item_test_support.h"
#include "fake_criteria_editor.h"
#include "model/search/company_criteria.h"
#include "model/search/document_criteria.h"
#include "model/search/entry_criteria_controls.h"
#include "model/search/goods_criteria.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;
using orv::DateTime;
namespace names = orv::model::entry_criteria_controls;

namespace {

using Strings = std::vector<std::string>;

Currency Amount(double value) { return Currency::FromDouble(value); }

// The stored fields of a criterion after those of the organizer cards.
Strings OwnFields(const TSzukacz& criterion)
{
    // The number of shared fields is measured on a blank TSzukaczNotatnik instead of being written
    // as a constant, so adding a shared field does not disturb these tests. This relies on a blank
    // criterion writing all its fields and on the derived classes writing the shared ones first.
    const Strings fields = SplitToList(criterion.GetAsString(), kFieldSeparator).ToVector();
    const size_t base = SplitToList(TSzukaczNotatnik().GetAsString(), kFieldSeparator).Count();
    return Strings(fields.begin() + static_cast<std::ptrdiff_t>(base), fields.end());
}

// Expected fields are built with the packing functions, so the tests below pin the order and
// choice of fields and do not spell out the bytes of packed numbers.
const std::string T = BoolToFieldText(true);
std::string I(int value) { return IntToPacked(value); }
std::string C(double value) { return CurrToPacked(Amount(value)); }

TEST(EntryCriteria, DocumentFieldsStoredInOrderAndReadBack)
{
    TSzukaczFaktura criterion;
    criterion.DoDniaOn = true;
    // Day bounds are signed offsets from the current day: -7 is a week back, 3 is three days
    // ahead.
    criterion.OdDnia = -7;
    criterion.DoDnia = 3;
    criterion.OdKwotyOn = true;
    criterion.OdKwoty = Amount(12.5);
    criterion.DoKwoty = Amount(99);
    criterion.Zaplacone = TriState::kNo;
    criterion.Zaakceptowane = TriState::kYes;
    criterion.ZAkceptacji = TriState::kNo;
    criterion.WybranyMiesiac = true;
    // Values are stored whatever their switches say: DoKwoty keeps 99 although its switch, the
    // sixth field, is empty. The tri-states pack as 1 for kYes and 2 for kNo.
    EXPECT_EQ(OwnFields(criterion), (Strings{"", T, I(-7), I(3), T, "", C(12.5), C(99), I(2), I(1), I(2), T}));

    TSzukaczFaktura back;
    back.SetAsString(criterion.GetAsString());
    EXPECT_EQ(back.GetAsString(), criterion.GetAsString());
    // Equal texts alone could hide a field that is dropped on reading and writing alike, so some
    // values are also checked directly.
    EXPECT_EQ(back.OdDnia, -7);
    EXPECT_EQ(back.Zaakceptowane, TriState::kYes);
    EXPECT_TRUE(back.WybranyMiesiac);
}

TEST(EntryCriteria, GoodsFieldsStoredInOrderAndReadBack)
{
    TSzukaczTowar criterion;
    criterion.OdIlosciOn = true;
    criterion.DoMarzyOn = true;
    // The amounts 1 to 10 all differ and follow the stored order, so a swapped pair shows up in
    // the comparison.
    criterion.OdIlosci = Amount(1);
    criterion.DoIlosci = Amount(2);
    criterion.OdRezerwacji = Amount(3);
    criterion.DoRezerwacji = Amount(4);
    criterion.OdSprzedazy = Amount(5);
    criterion.DoSprzedazy = Amount(6);
    criterion.OdZakupu = Amount(7);
    criterion.DoZakupu = Amount(8);
    criterion.OdMarzy = Amount(9);
    criterion.DoMarzy = Amount(10);
    criterion.TowaryUslugi = GoodsOrServices::kServices;
    criterion.Zalaczniki = TriState::kYes;
    criterion.Zlozone = TriState::kNo;
    criterion.RozneDostawy = TriState::kYes;
    // Ten switches come first, then ten amounts, then four choices. Only the first and last
    // switches are set, which marks both ends of their block.
    EXPECT_EQ(OwnFields(criterion), (Strings{T,    "",   "",   "",   "",   "",   "",   "",    "",   T,    C(1), C(2),
                                             C(3), C(4), C(5), C(6), C(7), C(8), C(9), C(10), I(2), I(1), I(2), I(1)}));
    TSzukaczTowar back;
    back.SetAsString(criterion.GetAsString());
    EXPECT_EQ(back.GetAsString(), criterion.GetAsString());
    EXPECT_EQ(back.TowaryUslugi, GoodsOrServices::kServices);
}

TEST(EntryCriteria, CompanyFieldsStoredInOrderAndReadBack)
{
    TSzukaczFirma criterion;
    criterion.DoDluguOn = true;
    criterion.ObrotyOdDniaOn = true;
    criterion.OdDlugu = Amount(1);
    criterion.DoDlugu = Amount(2);
    criterion.OdObrotow = Amount(3);
    criterion.DoObrotow = Amount(4);
    criterion.ObrotyOdDnia = -30;
    criterion.ObrotyDoDnia = 5;
    criterion.Kontakty = TriState::kYes;
    criterion.Pracownicy = TriState::kNo;
    criterion.Ceny = TriState::kYes;
    // Six switches, four amounts, two day offsets and nine tri-states. A tri-state left at kAny is
    // written as a packed 0, whereas a cleared switch is an empty field, so the two are not
    // interchangeable in stored text.
    EXPECT_EQ(OwnFields(criterion), (Strings{"",   T,    "",   "",   T,    "",   C(1), C(2), C(3), C(4), I(-30),
                                             I(5), I(1), I(0), I(0), I(2), I(0), I(0), I(0), I(0), I(1)}));
    TSzukaczFirma back;
    back.SetAsString(criterion.GetAsString());
    EXPECT_EQ(back.GetAsString(), criterion.GetAsString());
}

TEST(EntryCriteria, AmountsKeepHundredthsAndOlderTextsReadTheMissingFieldsEmpty)
{
    TSzukaczeListaTowar list;
    TSzukaczTowar* criterion = static_cast<TSzukaczTowar*>(list.AddCriterion());
    criterion->Nazwa = "Drogie";
    criterion->OdSprzedazyOn = true;
    criterion->OdSprzedazy = Currency::FromRaw(1234567);  // 123.4567
    criterion->RozneDostawy = TriState::kNo;
    TSzukaczeListaTowar back;
    back.SetAsString(list.GetAsString());
    ASSERT_EQ(back.Count(), 1);
    const auto* read = static_cast<TSzukaczTowar*>(back.Criterion(0));
    // The text keeps hundredths and cuts off the rest: 123.4567 is stored as 12345 hundredths and
    // comes back as 123.4500. Rounding would have given 123.46.
    EXPECT_EQ(read->OdSprzedazy, Currency::FromRaw(1234500));
    EXPECT_EQ(read->RozneDostawy, TriState::kNo);

    // A criterion stored before the goods fields existed.
    TSzukaczNotatnik older;
    older.Nazwa = "Stare";
    older.FirmaAll = true;
    // Reading replaces the contents of the list, so Criterion(0) is now Stare. Its text ends after
    // the shared fields, and the missing ones read as switched off, zero, kBoth and kAny.
    back.SetAsString(older.GetAsString());
    const auto* old = static_cast<TSzukaczTowar*>(back.Criterion(0));
    EXPECT_EQ(old->Nazwa, "Stare");
    EXPECT_FALSE(old->OdSprzedazyOn);
    EXPECT_EQ(old->OdSprzedazy, Currency());
    EXPECT_EQ(old->TowaryUslugi, GoodsOrServices::kBoth);
    EXPECT_EQ(old->RozneDostawy, TriState::kAny);
}

using FakeEditor = orv::model::test::FakeCriteriaEditor;

TEST(EntryCriteria, DocumentControlsExchangeDaysFromTodayBothWays)
{
    FakeEditor editor;
    const DateTime today = Today();
    editor.Checks[std::string(names::kFromDayOn)] = true;
    // The time of day must not count: today + 0.5 has to give the offset 0, just as today - 3
    // gives -3.
    editor.Dates[std::string(names::kFromDay)] = today + 0.5;
    editor.Dates[std::string(names::kToDay)] = today - 3;
    editor.Amounts[std::string(names::kToAmount)] = Amount(40);
    // Position 2 stands for kNo, and -1, no selection, for kAny. For the month, position 1 means
    // that it is chosen.
    editor.Indexes[std::string(names::kPaid)] = 2;
    editor.Indexes[std::string(names::kFromTakeOver)] = -1;
    editor.Indexes[std::string(names::kMonth)] = 1;
    TSzukaczFaktura criterion;
    criterion.SyncWithForm(editor, SyncDirection::kFromForm);
    EXPECT_TRUE(criterion.OdDniaOn);
    EXPECT_EQ(criterion.OdDnia, 0);
    // This bound is read although its switch was never checked, so an entered date is not lost
    // while the bound is off.
    EXPECT_EQ(criterion.DoDnia, -3);
    EXPECT_EQ(criterion.DoKwoty, Amount(40));
    EXPECT_EQ(criterion.Zaplacone, TriState::kNo);
    EXPECT_EQ(criterion.ZAkceptacji, TriState::kAny);
    EXPECT_TRUE(criterion.WybranyMiesiac);

    // Shown again, a bound kept as zero days is the day of showing.
    FakeEditor shown;
    criterion.SyncWithForm(shown, SyncDirection::kToForm);
    // The half day entered above is gone: only the offset was kept, so the date comes back without
    // a time.
    EXPECT_EQ(shown.Dates[std::string(names::kFromDay)], today);
    EXPECT_EQ(shown.Dates[std::string(names::kToDay)], today - 3);
    EXPECT_EQ(shown.Indexes[std::string(names::kPaid)], 2);
    EXPECT_EQ(shown.Indexes[std::string(names::kMonth)], 1);
    EXPECT_TRUE(shown.Checks[std::string(names::kFromDayOn)]);
}

TEST(EntryCriteria, GoodsAndCompanyControlsRoundTripThroughTheEditor)
{
    TSzukaczTowar goods;
    goods.DoRezerwacjiOn = true;
    goods.DoRezerwacji = Amount(3);
    // The margin bound has a value but no switch set. It must survive the exchange just like
    // DoRezerwacji, which has both.
    goods.OdMarzy = Amount(15);
    goods.TowaryUslugi = GoodsOrServices::kGoods;
    goods.Zlozone = TriState::kYes;
    FakeEditor editor;
    goods.SyncWithForm(editor, SyncDirection::kToForm);
    EXPECT_TRUE(editor.Checks[std::string(names::kToReservedOn)]);
    EXPECT_EQ(editor.Amounts[std::string(names::kFromMargin)], Amount(15));
    EXPECT_EQ(editor.Indexes[std::string(names::kGoodsOrServices)], 1);
    TSzukaczTowar goodsBack;
    goodsBack.SyncWithForm(editor, SyncDirection::kFromForm);
    // Comparing the stored texts checks all stored fields at once, including those left at their
    // initial values, which the exchange must not change.
    EXPECT_EQ(goodsBack.GetAsString(), goods.GetAsString());

    TSzukaczFirma company;
    company.ObrotyDoDniaOn = true;
    // The offset -1 goes into the editor as a date, yesterday, and has to turn back into -1 when
    // it is read.
    company.ObrotyDoDnia = -1;
    company.OdObrotow = Amount(1000);
    company.Opis = TriState::kNo;
    company.Ceny = TriState::kYes;
    FakeEditor companyEditor;
    company.SyncWithForm(companyEditor, SyncDirection::kToForm);
    EXPECT_EQ(companyEditor.Indexes[std::string(names::kDescription)], 2);
    TSzukaczFirma companyBack;
    companyBack.SyncWithForm(companyEditor, SyncDirection::kFromForm);
    EXPECT_EQ(companyBack.GetAsString(), company.GetAsString());
}

// ---- The lists --------------------------------------------------------------------------

TEST(EntryCriteriaLists, KindsCriteriaClassesAndDefaults)
{
    ItemServicesFixture fixture;
    const TCardServices* services = fixture.Services();
    // The unique_ptr makes Case move-only, so the cases sit in a plain array and are visited by
    // reference. An initializer_list would require copying them.
    struct Case {
        std::unique_ptr<TSzukaczeLista> List;
        SectionCode Kind;
        bool FirmaAll;
        Strings Defaults;
    };
    Case cases[] = {
        {std::make_unique<TSzukaczeListaDokument>(services),
         SectionCode::kOrganizerDocuments,
         false,
         {"Wszystkie Firmy"}},
        {std::make_unique<TSzukaczeListaFaktura>(services), SectionCode::kSalesInvoice, true, {}},
        {std::make_unique<TSzukaczeListaPrzelew>(services), SectionCode::kTransfer, true, {}},
        {std::make_unique<TSzukaczeListaTowar>(services), SectionCode::kGoods, true, {}},
        {std::make_unique<TSzukaczeListaFirma>(services), SectionCode::kCompanies, true, {}},
    };
    for (Case& c : cases) {
        // Adds the kind code to failure messages, since the same checks run for five lists.
        SCOPED_TRACE(ToInt(c.Kind));
        EXPECT_EQ(c.List->GetKindCode(), c.Kind);
        // item owns the new criterion and the cast pointer only looks at it. The cast must succeed
        // for each list, as all of them use criteria built on TSzukaczNotatnik.
        const std::unique_ptr<TStrObj> item = c.List->NewItem();
        const auto* criterion = dynamic_cast<const TSzukaczNotatnik*>(item.get());
        ASSERT_NE(criterion, nullptr);
        EXPECT_EQ(criterion->FirmaAll, c.FirmaAll);
        EXPECT_EQ(c.List->GetHelpContext(false), 6500);
        EXPECT_EQ(c.List->GetHelpContext(true), 1150);
        // Only the organizer documents, whose new criteria start with FirmaAll off, get a default
        // criterion. The other four lists reset to empty.
        c.List->ResetToDefaults();
        Strings defaults;
        for (int i = 0; i < c.List->Count(); ++i)
            defaults.push_back(c.List->Criterion(i)->Nazwa);
        EXPECT_EQ(defaults, c.Defaults);
    }
    // Transfers share the criterion class of invoices, while the organizer documents use one that
    // is not an invoice criterion. The temporary list and item live until the end of the
    // statement, long enough for a null check.
    EXPECT_NE(dynamic_cast<TSzukaczFaktura*>(TSzukaczeListaPrzelew(services).NewItem().get()), nullptr);
    EXPECT_NE(dynamic_cast<TSzukaczTowar*>(TSzukaczeListaTowar(services).NewItem().get()), nullptr);
    EXPECT_NE(dynamic_cast<TSzukaczFirma*>(TSzukaczeListaFirma(services).NewItem().get()), nullptr);
    EXPECT_EQ(dynamic_cast<TSzukaczFaktura*>(TSzukaczeListaDokument(services).NewItem().get()), nullptr);
}

TEST(EntryCriteriaLists, DocumentControlsWithMonthAcceptanceAndFolders)
{
    ItemServicesFixture fixture;
    const Strings head{"lbNazwa", "lbSzukaj", "lbKategorie"};
    const Strings bounds{"cxOdDnia", "cxDoDnia", "cxOdKwoty", "cxDoKwoty", "lbZaplacone"};
    // Taking the parts as braced lists lets an optional control be put in at its exact place. The
    // comparisons below check the order as well as the names.
    auto join = [](std::initializer_list<Strings> parts) {
        Strings all;
        for (const Strings& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Documents offer lbFirmy where invoices offer lbMiesiac. Transfers have neither, and they
    // leave out the two acceptance controls at the end as well.
    EXPECT_EQ(TSzukaczeListaDokument(fixture.Services()).CreateControlList(),
              join({head, {"lbFirmy"}, bounds, {"lbZaakceptowane", "lbZAkceptacji"}}));
    EXPECT_EQ(TSzukaczeListaFaktura(fixture.Services()).CreateControlList(),
              join({head, {"lbMiesiac"}, bounds, {"lbZaakceptowane", "lbZAkceptacji"}}));
    EXPECT_EQ(TSzukaczeListaPrzelew(fixture.Services()).CreateControlList(), join({head, bounds}));

    // The folder option counts as it stands when the list is made.
    fixture.MainList.Flags.TransferFolders = true;
    TSzukaczeListaPrzelew transfers(fixture.Services());
    fixture.MainList.Flags.TransferFolders = false;
    // The option was on while the list was made and is off by now, so cxFoldery can only come from
    // the value kept at construction.
    EXPECT_EQ(transfers.CreateControlList(), join({head, {"cxFoldery"}, bounds}));
}

TEST(EntryCriteriaLists, GoodsControlsFollowTheGoodsOptions)
{
    ItemServicesFixture fixture;
    const Strings head{"lbNazwa", "lbSzukaj", "lbKategorie"};
    const Strings prices{"cxOdSprzedazy", "cxDoSprzedazy", "cxOdZakupu", "cxDoZakupu", "cxOdMarzy", "cxDoMarzy"};
    // With the options the fixture starts with, only the six price and margin bounds follow the
    // common three controls.
    TSzukaczeListaTowar plain(fixture.Services());
    Strings expected = head;
    expected.insert(expected.end(), prices.begin(), prices.end());
    EXPECT_EQ(plain.CreateControlList(), expected);

    // This assigns the whole set of flags, so options not named here go back to their initial
    // values. The six switched on raise the controls from nine to eighteen.
    fixture.MainList.Flags = {.GoodsFolders = true,
                              .StockKeeping = true,
                              .Deliveries = true,
                              .CompositeGoods = true,
                              .GoodsAttachments = true,
                              .UsesCostEstimates = true};
    // A new list is made after the change, so the result does not depend on options that an
    // earlier list may have kept.
    TSzukaczeListaTowar full(fixture.Services());
    expected = {"lbNazwa",        "lbSzukaj",       "lbKategorie",    "cxFoldery",     "cxOdIlosci", "cxDoIlosci",
                "cxOdRezerwacji", "cxDoRezerwacji", "cxOdSprzedazy",  "cxDoSprzedazy", "cxOdZakupu", "cxDoZakupu",
                "cxOdMarzy",      "cxDoMarzy",      "lbTowaryUslugi", "lbZalaczniki",  "lbZlozone",  "lbRozneDostawy"};
    EXPECT_EQ(full.CreateControlList(), expected);
}

TEST(EntryCriteriaLists, CompanyControlsOfferTheSwitchedOnCardKindsAndPrices)
{
    ItemServicesFixture fixture;
    // These ten controls are offered with the fixture as it starts, and they stay at the front in
    // the cases below.
    const Strings head{"lbNazwa",     "lbSzukaj",    "lbKategorie",    "cxOdDlugu",      "cxDoDlugu",
                       "cxOdObrotow", "cxDoObrotow", "cxObrotyOdDnia", "cxObrotyDoDnia", "lbKontakty"};
    EXPECT_EQ(TSzukaczeListaFirma(fixture.Services()).CreateControlList(), head);

    fixture.Organizer.Enabled = {SectionCode::kLinks,      SectionCode::kTask,     SectionCode::kDescription,
                                 SectionCode::kAttachment, SectionCode::kEmployee, SectionCode::kProject,
                                 SectionCode::kMyEntries};
    fixture.MainList.Flags.CompanyPricesShown = true;
    // Seven card kinds and the price option add eight controls, in the list's own order and not in
    // the order of Enabled. kProject stands sixth there, yet lbProjekty is fourth among the added
    // controls.
    Strings expected = head;
    for (const char* name :
         {"lbZadania", "lbZalaczniki", "lbPracownicy", "lbProjekty", "lbOpis", "lbMoje", "lbPowiazania", "lbCeny"})
        expected.emplace_back(name);
    EXPECT_EQ(TSzukaczeListaFirma(fixture.Services()).CreateControlList(), expected);

    // The assignment replaces the earlier kinds, so one kind is left and lbProjekty must follow
    // the common controls directly.
    fixture.Organizer.Enabled = {SectionCode::kProject};
    fixture.MainList.Flags.CompanyPricesShown = false;
    expected = head;
    expected.emplace_back("lbProjekty");
    EXPECT_EQ(TSzukaczeListaFirma(fixture.Services()).CreateControlList(), expected);
}

}  // namespace
