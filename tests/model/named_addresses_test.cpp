/*
 * Tests a list of postal addresses: its packed text, the tab-separated form of one address,
 * marking and removing, searching, sorting, and the reading of free address text from a document.
 * The packed text joins fields with byte 0x95 and records with byte 0x96, and an address marked as
 * deleted stays in the list but is left out of that text until it is removed. Polish text is
 * compared as Windows-1250 bytes, so literals are converted before they reach the list or an
 * expectation.
 */
#include "model/named_addresses.h"

#include "../util/test_bytes.h"
#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::test::Bytes;

namespace {

// F stands between the fields of an address, so five fields need four of them. R stands between
// addresses, with none after the last.
const std::string F = Bytes({0x95});
const std::string R = Bytes({0x96});

TAdres* AddAddress(TAdresyLista& list, const std::string& street, const std::string& code, const std::string& city,
                   const std::string& name = "", const std::string& fifth = "")
{
    auto adr = std::make_unique<TAdres>();
    adr->Street = street;
    adr->PostalCode = code;
    adr->City = city;
    adr->AddressName = name;
    adr->FifthText = fifth;
    // The pointer is taken before the move, which leaves adr empty. The list owns the address from
    // then on, so the returned pointer is good only while the address exists there.
    TAdres* added = adr.get();
    list.Add(std::move(adr));
    return added;
}

// Streets in list order, so one comparison checks both which addresses are left and how they are
// ordered.
std::vector<std::string> Streets(const TAdresyLista& list)
{
    std::vector<std::string> streets;
    for (int i = 0; i < list.Count(); ++i)
        streets.push_back(list.GetItem(i)->Street);
    return streets;
}

}  // namespace

TEST(NamedAddresses, EmptyTextGivesOneNewAddress)
{
    TAdresyLista list;
    AddAddress(list, "a", "b", "c");
    // Setting the text replaces what the list held. Empty text still leaves one blank address, not
    // an empty list.
    list.SetAsString("");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Street, "");
    EXPECT_EQ(list.GetItem(0)->GetCaption(), "Nowy");
    // A blank address is written as its four separators, so this text differs from the empty one
    // of a list whose addresses are all marked.
    EXPECT_EQ(list.GetAsString(), F + F + F + F);
}

TEST(NamedAddresses, MarkedAddressesAreLeftOutOfTheTextButStay)
{
    TAdresyLista list;
    AddAddress(list, "ul. Długa 5"_w, "31-147", "Kraków"_w, "Magazyn");
    // The marked address is the middle one, so a separator left behind on either side of it would
    // show in the text.
    AddAddress(list, "ul. Krótka 1"_w, "00-950", "Warszawa")->Deleted = true;
    AddAddress(list, "Rynek 2", "80-001", "Gdańsk"_w, "", "piętro II"_w);

    // Empty fields keep their separators: the first address ends in F because its fifth text is
    // empty, and the second has two in a row where its name is missing.
    const std::string expected = "ul. Długa 5"_w + F + "31-147" + F + "Kraków"_w + F + "Magazyn" + F + R + "Rynek 2" +
                                 F + "80-001" + F + "Gdańsk"_w + F + F + "piętro II"_w;
    EXPECT_EQ(list.GetAsString(), expected);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.GetItem(1)->Deleted);

    TAdresyLista back;
    back.SetAsString(expected);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(1)->FifthText, "piętro II"_w);
    EXPECT_EQ(back.GetAsString(), expected);
}

TEST(NamedAddresses, OlderRecordsWithThreeFields)
{
    TAdresyLista list;
    // The two records differ in length: the first has three fields, the second five with an empty
    // postal code. Each is read by its own number of fields.
    list.SetAsString("Rynek 2" + F + "80-001" + F + "Gdańsk"_w + R + "Polna 1" + F + F + "Opole" + F + "Biuro" + F +
                     "x");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->City, "Gdańsk"_w);
    EXPECT_EQ(list.GetItem(0)->AddressName, "");
    EXPECT_EQ(list.GetItem(0)->FifthText, "");
    EXPECT_EQ(list.GetItem(1)->AddressName, "Biuro");

    // Not five fields: the name and the fifth text keep their values.
    TAdres adr;
    adr.AddressName = "Oddział"_w;
    adr.FifthText = "uwagi";
    // Four fields are given here, so "Inna" is not taken although it stands where the name would
    // be.
    TAdres::SetText(adr, "Polna 1\t45-001\tOpole\tInna");
    EXPECT_EQ(adr.Street, "Polna 1");
    EXPECT_EQ(adr.AddressName, "Oddział"_w);
    EXPECT_EQ(adr.FifthText, "uwagi");

    // Two fields are too few for a stored record, which needs at least street, postal code and
    // city.
    EXPECT_THROW(list.SetAsString("Polna 1" + F + "45-001"), StringListError);
}

TEST(NamedAddresses, TabFormRoundTrips)
{
    TAdresyLista list;
    const TAdres* adr = AddAddress(list, "ul. Długa 5"_w, "31-147", "Kraków"_w, "Magazyn", "");
    const std::string tabs = AddressListTextToTabText(*adr);
    // The closing tab stands for the empty fifth text. It has to be there, because SetText takes
    // over the name only when it finds five fields.
    EXPECT_EQ(tabs, "ul. Długa 5\t31-147\tKraków\tMagazyn\t"_w);
    TAdres copy;
    TAdres::SetText(copy, tabs);
    EXPECT_EQ(copy.GetAsPackedString(list), adr->GetAsPackedString(list));

    // Empty text clears the name too, here "Magazyn" from the step before, unlike a text of four
    // fields, which keeps it.
    TAdres::SetText(copy, "");
    EXPECT_EQ(copy.Street, "");
    EXPECT_EQ(copy.AddressName, "");
}

TEST(NamedAddresses, Captions)
{
    TAdres adr;
    // The caption trims its parts and joins them with a dash; an empty part brings no dash of its
    // own.
    adr.AddressName = " Magazyn ";
    adr.City = "Kraków"_w;
    adr.Street = "ul. Długa 5"_w;
    EXPECT_EQ(adr.GetCaption(), "Magazyn - Kraków - ul. Długa 5"_w);
    adr.AddressName = "";
    EXPECT_EQ(adr.GetCaption(), "Kraków - ul. Długa 5"_w);
    adr.City = "";
    // A street made of nothing but a dash and spaces counts as no caption, so the text for a new
    // address is used.
    adr.Street = " - ";
    EXPECT_EQ(adr.GetCaption(), "Nowy");
}

TEST(NamedAddresses, MarkingAndRemoving)
{
    TAdresyLista list;
    AddAddress(list, "A", "", "");
    TAdres* b = AddAddress(list, "B", "", "");
    AddAddress(list, "C", "", "");
    TAdres* d = AddAddress(list, "D", "", "");
    // The second and the last address are marked, so the removal has to cope with a gap in the
    // middle and with the end of the list.
    b->Deleted = true;
    d->Deleted = true;

    // With false the removed addresses are handed back to the caller in list order. They live as
    // long as this vector, which is why b and d can still be compared below.
    const std::vector<std::unique_ptr<TAdres>> unlinked = list.RemoveMarked(false);
    ASSERT_EQ(unlinked.size(), 2u);
    EXPECT_EQ(unlinked[0].get(), b);
    EXPECT_EQ(unlinked[1].get(), d);
    EXPECT_EQ(Streets(list), (std::vector<std::string>{"A", "C"}));

    list.MarkAllDeleted();
    EXPECT_EQ(list.GetAsString(), "");
    EXPECT_EQ(list.Count(), 2);
    // With true the marked addresses leave the list as before, but nothing is handed back.
    EXPECT_TRUE(list.RemoveMarked(true).empty());
    EXPECT_EQ(list.Count(), 0);
}

TEST(NamedAddresses, FindSameComparesTrimmedWithoutCase)
{
    TAdresyLista list;
    AddAddress(list, "ul. Długa 5"_w, "31-147", "Kraków"_w, "Magazyn");
    TAdres* second = AddAddress(list, "Rynek 2", "80-001", "Gdańsk"_w);

    TAdres probe;
    probe.Street = "  RYNEK 2";
    probe.PostalCode = "80-001 ";
    // The capital Ń lies outside ASCII, so this match needs case folding that knows Windows-1250.
    probe.City = "GDAŃSK"_w;
    EXPECT_EQ(list.FindSame(probe), second);
    // The fifth text takes part in the comparison, so one differing field is enough for no match.
    probe.FifthText = "x";
    EXPECT_EQ(list.FindSame(probe), nullptr);
}

TEST(NamedAddresses, SortsByStreetUnderThePolishLocale)
{
    TAdresyLista list;
    // Plain byte order would give Agrestowa, Zielona, lipowa, Łąkowa, Ćwiklińskiej, as capitals
    // precede small letters and the Polish letters lie above both. The chosen streets therefore
    // tell the two orders apart.
    for (const char* street : {"Zielona", "Łąkowa", "lipowa", "Agrestowa", "Ćwiklińskiej"})
        AddAddress(list, orv::platform::Utf8ToWin1250(street), "", "");
    list.Sort();
    EXPECT_EQ(Streets(list),
              (std::vector<std::string>{"Agrestowa", "Ćwiklińskiej"_w, "lipowa", "Łąkowa"_w, "Zielona"}));
}

TEST(NamedAddresses, ADocumentsAddressTextReadsWhateverItsLines)
{
    // The columns are the input followed by the expected name, street, postal code and city, all
    // in UTF-8 and converted for the comparison.
    const struct {
        const char* text;
        const char* name;
        const char* street;
        const char* code;
        const char* city;
    } cases[] = {
        {"", "", "", "", ""},
        {" \r\n ", "", "", "", ""},
        // Typed by hand: one line.
        {"ul. Polna 3", "", "ul. Polna 3", "", ""},
        {"00-950 Warszawa", "", "", "00-950", "Warszawa"},
        {"ul. Polna 3, 00-950 Warszawa", "", "ul. Polna 3", "00-950", "Warszawa"},
        {"Rynek 12 31-042 Kraków", "", "Rynek 12", "31-042", "Kraków"},
        // Two lines, with and without a postal code.
        {"ul. Źródlana 1\r\n90-001 Łódź", "", "ul. Źródlana 1", "90-001", "Łódź"},
        {"ul. Polna 3\nWarszawa", "", "ul. Polna 3", "", "Warszawa"},
        // Three lines: the first names the address.
        {"Magazyn główny\r\nul. Polna 3\r\n00-950 Warszawa", "Magazyn główny", "ul. Polna 3", "00-950", "Warszawa"},
        {"Jan Nowak\r\nul. Polna 3\r\nWarszawa", "Jan Nowak", "ul. Polna 3", "", "Warszawa"},
        {"Zakład nr 2\r\nHala B\r\nul. Polna 3\r\n00-950 Warszawa", "Zakład nr 2 Hala B", "ul. Polna 3", "00-950",
         "Warszawa"},
        // A number that only looks like a postal code stays in the street.
        {"ul. Długa 12-345A", "", "ul. Długa 12-345A", "", ""},
        // The tab form, also cut short.
        {"ul. Polna 3\t00-950\tWarszawa\tBiuro\t", "Biuro", "ul. Polna 3", "00-950", "Warszawa"},
        {"ul. Polna 3\t00-950", "", "ul. Polna 3", "00-950", ""},
        {"ul. Polna 3\t", "", "ul. Polna 3", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TAdres adr;
        // This reader accepts text that the stored form rejects: a street and a postal code with
        // one tab between them give an empty city, not a StringListError.
        ASSERT_NO_THROW(adr = AddressFromDocumentText(orv::platform::Utf8ToWin1250(c.text)));
        EXPECT_EQ(adr.AddressName, orv::platform::Utf8ToWin1250(c.name));
        EXPECT_EQ(adr.Street, orv::platform::Utf8ToWin1250(c.street));
        EXPECT_EQ(adr.PostalCode, c.code);
        EXPECT_EQ(adr.City, orv::platform::Utf8ToWin1250(c.city));
    }
}
