/*
 * Checks a company's list of documents: its stored text, its sums, and how it keeps in step with
 * the documents. The text has the keys, then R, then the kinds in the same order, with F between
 * entries; it is kept under "Dok" of the company, beside the unpaid mark "Dlu". Fixture tests
 * write documents, build a list over the same stores, and must call Save before the store shows a
 * change. LinkDocument and RebuildCompanyDocuments reach the same index from the documents' side,
 * so their results are compared with that text too. The last tests cover sorting, remaining debts
 * and the grouping of companies by tax number.
 */
#include "finance/receivables/company_documents.h"

#include "platform/win1250.h"
#include "receivables_test_support.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::test;
using orv::Currency;
using orv::finance::TDlug;
using orv::finance::TDokiFirmy;
using orv::model::SectionCode;

namespace {

// A list's entries in order and the exact text they are stored as. The name becomes part of the
// test's name, where GoogleTest accepts letters, digits and underscores and wants no duplicates.
struct IndexForm {
    const char* name;
    std::vector<std::pair<SectionCode, std::string>> entries;
    std::string text;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside IndexForm;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const IndexForm& form, std::ostream* out) { *out << form.name; }

class DokText : public ::testing::TestWithParam<IndexForm> {};

TEST_P(DokText, ReadsAndWritesItsStoredFormByteForByte)
{
    const IndexForm& form = GetParam();
    orv::test::StoreReceivables context;
    // The list begins with no text at all, yet the "Empty" form expects R from it: an empty list
    // still writes the separator.
    TDokiFirmy built = TDokiFirmy::CreateFromText("Firma", "", context);
    for (const auto& [kind, key] : form.entries)
        built.AddDocument(kind, key);
    EXPECT_EQ(built.GetText(), form.text);

    TDokiFirmy read = TDokiFirmy::CreateFromText("Firma", form.text, context);
    // This stops the test on a wrong count, because the loop below uses the list's indexes on
    // form.entries and would run past its end if the list were longer.
    ASSERT_EQ(read.Count(), static_cast<int>(form.entries.size()));
    for (int i = 0; i < read.Count(); ++i) {
        EXPECT_EQ(read.GetKind(i), form.entries[static_cast<size_t>(i)].first);
        EXPECT_EQ(read.Key(i), form.entries[static_cast<size_t>(i)].second);
        EXPECT_EQ(read.GetOwner(i), "Firma");
        // With both flags false nothing is loaded, so a list made from text has entries but no
        // receivables yet.
        EXPECT_EQ(read.GetDlug(i, false, false), nullptr);
    }
    EXPECT_EQ(read.GetText(), form.text);
    // Appended to another company's list, the entries keep their owner.
    TDokiFirmy other = TDokiFirmy::CreateFromText("Inna", "", context);
    other.AddAll(read);
    for (int i = 0; i < other.Count(); ++i)
        EXPECT_EQ(other.GetOwner(i), "Firma");
}

// Kinds stand in the order of their keys. In ThreeKinds "#" belongs to the delivery note, ")" to
// the transfer and "-" to the advance invoice, so swapping two kinds without their keys would
// change what the entries mean.
INSTANTIATE_TEST_SUITE_P(
    Forms, DokText,
    ::testing::Values(IndexForm{"Empty", {}, R},
                      // The same key under two kinds is two entries.
                      IndexForm{"SameKeyTwoKinds",
                                {{SectionCode::kSalesInvoice, "2403FV 1"}, {SectionCode::kCorrection, "2403FV 1"}},
                                "2403FV 1" + F + "2403FV 1" + R + "!" + F + "("},
                      IndexForm{"ThreeKinds",
                                {{SectionCode::kDeliveryNote, "2401WZ"},
                                 {SectionCode::kTransfer, "2024-01-02 P"},
                                 {SectionCode::kAdvanceInvoice, "2402Ż"_w}},
                                "2401WZ" + F + "2024-01-02 P" + F + "2402Ż"_w + R + "#" + F + ")" + F + "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys alone decide the count. "A" with two kinds is one entry, the second "!" being dropped,
// while "A" and "B" without the part after R are two entries whose kind reads as 0.
TEST(DokText, KindsBeyondTheKeysAreIgnoredAndMissingOnesAreZero)
{
    orv::test::StoreReceivables context;
    EXPECT_EQ(TDokiFirmy::CreateFromText("F", "A" + R + "!" + F + "!", context).Count(), 1);
    TDokiFirmy noKinds = TDokiFirmy::CreateFromText("F", "A" + F + "B", context);
    ASSERT_EQ(noKinds.Count(), 2);
    EXPECT_EQ(orv::model::ToInt(noKinds.GetKind(1)), 0);
}

// A company with documents in the stores.
class CompanyIndex : public ::testing::Test {
protected:
    orv::test::StoreReceivables context;

    // A document of the company with its receivable written.
    void Document(SectionCode kind, const std::string& key, TDlug dlug, const std::string& issued = {})
    {
        // "Odbior" is what ties a document to its company. The issue day is written just for tests
        // that filter by date.
        orv::store::TBiggerIniFile& header = context.Header(kind);
        header.WriteString(key, "Odbior", "Firma");
        if (!issued.empty())
            header.WriteString(key, "DWyst", issued);
        dlug.SaveToDocument(kind, key, false, context);
    }
    // A repayment equal to the amount makes a paid document, as in Due(50, 50); zero adds no
    // repayment, so the whole amount is still owed.
    static TDlug Due(double amount, double repaid = 0)
    {
        TDlug dlug;
        dlug.Amount = Units(amount);
        if (repaid != 0) {
            orv::finance::TSplata splata;
            splata.Amount = Units(repaid);
            dlug.Splaty.Add(splata);
        }
        return dlug;
    }
    // The rate is the price of Multiplier units, here of one euro, so InEuro(1, 4.5555) is worth
    // 4.5555 before rounding. The currency comes from the context's own table, which is why this
    // one can't be static like Due.
    TDlug InEuro(double amount, double rate)
    {
        TDlug dlug = Due(amount);
        dlug.Waluta = context.Currencies().FindOrAdd("EUR", true);
        dlug.Rate.Multiplier = Units(1);
        dlug.Rate.SellRate = Units(rate);
        return dlug;
    }
    // The odd default tells a deleted key from one stored with an empty value.
    std::string Stored(const char* key) { return context.Companies().ReadString("Firma", key, "<none>"); }
};

TEST_F(CompanyIndex, SaveWritesIndexAndUnpaidMarkAndDeletesThemWhenEmpty)
{
    Document(SectionCode::kSalesInvoice, "A", Due(100));
    Document(SectionCode::kBill, "B", Due(50, 50));
    TDokiFirmy list("Firma", context);
    list.AddDocument(SectionCode::kBill, "B");
    // B is repaid in full, 50 of 50, so it goes into the index without setting "Dlu". A owes 100,
    // and adding it brings the mark with the next save.
    list.Save();
    EXPECT_EQ(Stored("Dok"), "B" + R + "%");
    EXPECT_EQ(Stored("Dlu"), "<none>");
    list.AddDocument(SectionCode::kSalesInvoice, "A");
    list.Save();
    // Entries keep the order they were added in, B before A, and are sorted neither by key nor by
    // kind.
    EXPECT_EQ(Stored("Dok"), "B" + F + "A" + R + "%" + F + "!");
    EXPECT_EQ(Stored("Dlu"), "1");
    // A list made from the company's name alone reads the stored index itself, so it must give the
    // same text as the list that saved it.
    EXPECT_EQ(TDokiFirmy("Firma", context).GetText(), list.GetText());

    // Unpaid but not payable does not count.
    context.SetNotPayable(SectionCode::kSalesInvoice, "A");
    // Save works the mark out anew each time: A is still listed and unpaid, but the mark goes once
    // the document no longer counts as payable.
    list.Save();
    EXPECT_EQ(Stored("Dlu"), "<none>");

    // GetText of an empty list is R, but Save deletes both keys instead of storing that.
    list.Clear();
    list.Save();
    EXPECT_EQ(Stored("Dok"), "<none>");
    EXPECT_EQ(Stored("Dlu"), "<none>");
}

TEST_F(CompanyIndex, BalanceConvertsEachForeignDocumentRoundedAndSignsByDirection)
{
    // 10.01 EUR at 4.3333 is 43.38 per document (43.376333); the two
    // together would give 86.75.
    Document(SectionCode::kSalesInvoice, "F1", InEuro(10.01, 4.3333));
    Document(SectionCode::kSalesInvoice, "F2", InEuro(10.01, 4.3333));
    Document(SectionCode::kSalesInvoice, "F3", Due(100, 30));
    Document(SectionCode::kSalesInvoice, "F4", Due(100, 100));  // paid
    // Money the own company pays out.
    Document(SectionCode::kPurchase, "K1", Due(20));
    TDokiFirmy list("Firma", context);
    for (const char* key : {"F1", "F2", "F3", "F4"})
        list.AddDocument(SectionCode::kSalesInvoice, key);
    list.AddDocument(SectionCode::kPurchase, "K1");
    // Each part is rounded or reduced before the sum: 43.38 + 43.38 + 70 - 20 = 136.76. F3 counts
    // with what is left of 100 after 30, F4 adds nothing, and the purchase is taken off.
    EXPECT_EQ(list.GetBalance(), Units(43.38 + 43.38 + 70 - 20));
    EXPECT_TRUE(list.HasUnpaid());
}

TEST_F(CompanyIndex, SumAmountsByDatesAndPayment)
{
    Document(SectionCode::kSalesInvoice, "F1", Due(100, 40), PackedDay(2024, 3, 1));
    // Issued on the last day of the range, to show that To includes its own day, while F3 one day
    // later falls outside.
    Document(SectionCode::kSalesInvoice, "F2", Due(10, 10), PackedDay(2024, 3, 31));
    Document(SectionCode::kSalesInvoice, "F3", InEuro(1, 4.5555), PackedDay(2024, 4, 1));
    TDokiFirmy list("Firma", context);
    for (const char* key : {"F1", "F2", "F3"})
        list.AddDocument(SectionCode::kSalesInvoice, key);
    const orv::DateTime march1 = orv::util::EncodeDate(2024, 3, 1);
    const orv::DateTime march31 = orv::util::EncodeDate(2024, 3, 31);
    // Without UnpaidOnly the full amounts are added, whatever was repaid: F1 gives 100 although 40
    // came back. F3 is 4.5555 in the home currency, rounded to 4.56.
    EXPECT_EQ(list.SumAmounts({}), Units(100 + 10 + 4.56));
    EXPECT_EQ(list.SumAmounts({.From = march1, .To = march31}), Units(110));
    EXPECT_EQ(list.SumAmounts({.To = march31}), Units(110));
    // Leaving To out means no upper limit. F1 of 1 March drops out, and 10 + 4.56 = 14.56 remains.
    EXPECT_EQ(list.SumAmounts({.From = orv::util::EncodeDate(2024, 3, 2)}), Units(14.56));
    // Here it is the remainder that counts, not the amount: F1 gives 100 - 40 = 60, F2 is paid and
    // gives nothing, F3 gives 4.56.
    EXPECT_EQ(list.SumAmounts({.UnpaidOnly = true}), Units(60 + 4.56));
}

TEST_F(CompanyIndex, ReceivablesAreLoadedOnceAndWrittenBack)
{
    Document(SectionCode::kSalesInvoice, "F1", Due(100, 40));
    TDokiFirmy withoutRepayments("Firma", context);
    withoutRepayments.AddDocument(SectionCode::kSalesInvoice, "F1");
    // The second argument allows loading, the third asks for the repayments as well. Without them
    // the receivable still knows its stored remainder, 60.
    TDlug* first = withoutRepayments.GetDlug(0, true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Splaty.Empty());
    EXPECT_EQ(first->GetStoredRemaining(), Units(60));
    // The first load decides.
    EXPECT_EQ(withoutRepayments.GetDlug(0, true, true), first);
    EXPECT_TRUE(first->Splaty.Empty());

    // A fresh list, because the one above holds its receivable without repayments and would not
    // load them later.
    TDokiFirmy list("Firma", context);
    list.AddDocument(SectionCode::kSalesInvoice, "F1");
    TDlug* loaded = list.GetDlug(0, true, true);
    ASSERT_EQ(loaded->Splaty.Count(), 1);
    // Lowering the amount to the 40 already repaid makes the receivable paid in memory, while the
    // store still says 100 with 40 repaid.
    loaded->Amount = Units(40);
    TDokiFirmy copy("Firma", context);
    copy.AddDocument(SectionCode::kSalesInvoice, "F1");
    copy.CopyDlugsFrom(list);
    // Neither flag is set, so this receivable can't have been loaded from the store; it came from
    // CopyDlugsFrom, with the changed amount.
    ASSERT_NE(copy.GetDlug(0, false, false), nullptr);
    EXPECT_TRUE(copy.GetDlug(0, false, false)->IsPaid());

    list.SaveAllDlugs();
    EXPECT_EQ(context.notices, (std::vector<std::string>{"begin 1 F1", "end 1 F1"}));
    // The unpaid mark of the document itself goes away when its receivable is written back as
    // paid.
    EXPECT_EQ(context.Header(SectionCode::kSalesInvoice).ReadString("F1", "NieZapl", "<none>"), "<none>");
    // Unloading forces the next GetDlug to read the store again, so the last check proves that
    // SaveAllDlugs really wrote the change.
    list.UnloadDlug(SectionCode::kSalesInvoice, "F1");
    EXPECT_EQ(list.GetDlug(0, false, false), nullptr);
    EXPECT_TRUE(list.GetDlug(0, true, true)->IsPaid());
}

TEST_F(CompanyIndex, EntriesComeAndGoTogether)
{
    TDokiFirmy list("Firma", context);
    // Three entries share the key "A": an invoice with owner and receivable, a correction, and a
    // second bare invoice. AddDocument accepts the duplicate, and a search gives the first match,
    // at index 0.
    list.AddDocumentDlug(SectionCode::kSalesInvoice, "A", std::make_unique<TDlug>(Due(5)), "Inna");
    list.AddDocument(SectionCode::kCorrection, "A");
    list.AddDocument(SectionCode::kSalesInvoice, "A");
    EXPECT_EQ(list.IndexOfDocument(SectionCode::kSalesInvoice, "A"), 0);
    // Keys are compared with regard to case.
    EXPECT_EQ(list.IndexOfDocument(SectionCode::kSalesInvoice, "a"), -1);
    EXPECT_TRUE(list.ContainsKind({SectionCode::kCorrection, SectionCode::kBill}));
    EXPECT_FALSE(list.ContainsKind({SectionCode::kBill}));
    // One call takes out one entry, the first match, so the count goes from 3 to 2. Its owner and
    // receivable must leave with it; otherwise the correction that moves to index 0 would appear
    // to belong to "Inna".
    EXPECT_TRUE(list.RemoveDocument(SectionCode::kSalesInvoice, "A"));
    EXPECT_FALSE(list.RemoveDocument(SectionCode::kBill, "A"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetKind(0), SectionCode::kCorrection);
    EXPECT_EQ(list.GetOwner(0), "");
    EXPECT_EQ(list.GetDlug(1, false, false), nullptr);

    TDokiFirmy other("Inna", context);
    other.AddDocumentDlug(SectionCode::kBill, "R", std::make_unique<TDlug>(Due(7)), "Inna");
    // AddAll brings owner and receivable along with the entry, so the 7 is there without any
    // loading.
    list.AddAll(other);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetOwner(2), "Inna");
    EXPECT_EQ(list.GetDlug(2, false, false)->Amount, Units(7));
    // This drops the receivables of the documents listed in the other list, but the entries
    // themselves stay.
    list.UnloadDlugsOf(other);
    EXPECT_EQ(list.GetDlug(2, false, false), nullptr);

    // The result holds entries of the asked kind alone, here the correction and not the invoice
    // "A", and leaves out those from which another document was derived.
    const std::vector<orv::finance::DocumentEntry> noneDerived = list.ListWithoutDerived(SectionCode::kCorrection);
    ASSERT_EQ(noneDerived.size(), 1u);
    EXPECT_EQ(noneDerived[0].Key, "A");
    context.derived.insert("A");
    EXPECT_TRUE(list.ListWithoutDerived(SectionCode::kCorrection).empty());

    // The invoice "A" shares the key but must stay: payable or not is decided by kind and key
    // together, so the count goes from 3 to 2.
    context.SetNotPayable(SectionCode::kCorrection, "A");
    list.RemoveNonPayable();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOfDocument(SectionCode::kCorrection, "A"), -1);
}

TEST_F(CompanyIndex, CompanyIsWrittenIntoItsDocuments)
{
    // The documents keep the full name, not the identifier.
    context.Companies().WriteString("Firma", "Nazwa", "Firma Handlowa Sp. z o.o.");
    context.Companies().WriteString("Firma", "NIP", "123-456-78-90");
    // An earlier value, written to show that StampCompanyData leaves it as it is.
    context.Header(SectionCode::kBill).WriteString("R", "NazNIP", "stare");
    TDokiFirmy list("Firma", context);
    list.AddDocument(SectionCode::kSalesInvoice, "F");
    list.AddDocument(SectionCode::kBill, "R");
    list.AddDocument(SectionCode::kDeliveryNote, "W");
    // The first call writes the company's identifier into "Odbior" of the documents, the second
    // puts name and number, joined by a tab, into "NazNIP". The delivery note gets the first but
    // not the second.
    list.SetCompanyOfDocuments();
    list.StampCompanyData();
    EXPECT_EQ(context.Header(SectionCode::kDeliveryNote).ReadString("W", "Odbior", ""), "Firma");
    EXPECT_EQ(context.Header(SectionCode::kSalesInvoice).ReadString("F", "NazNIP", ""),
              "Firma Handlowa Sp. z o.o.\t123-456-78-90");
    EXPECT_EQ(context.Header(SectionCode::kBill).ReadString("R", "NazNIP", ""), "stare");
    EXPECT_FALSE(context.Header(SectionCode::kDeliveryNote).ValueExists("W", "NazNIP"));
}

// The organizer store and the folder tree of LinkDocument.
class LinkingReceivables : public orv::test::StoreReceivables {
public:
    orv::store::TBiggerIniFile* Organizer() override { return &Header(orv::model::SectionCodeFromInt(152)); }
    // A company outside the folder tree may be deleted with its last document. "Stała" is in the
    // tree and so has to survive that.
    bool CompanyInFolderTree(const std::string& company) override { return company != "Tylko odbiorca"; }
};

TEST(LinkDocument, FollowsTheCounterpartyAndRemovesCompaniesMadeOnlyForIt)
{
    LinkingReceivables context;
    orv::store::TBiggerIniFile& invoices = context.Header(SectionCode::kSalesInvoice);
    const auto link = [&](bool add, const char* key, bool removeEmpty = false) {
        orv::finance::LinkDocument(
            context, {.Add = add, .Kind = SectionCode::kSalesInvoice, .Key = key, .RemoveEmptyCompany = removeEmpty});
    };
    // LinkDocument is given a kind and a key but no company; it takes the company from "Odbior",
    // so that must be in the header before the first call.
    invoices.WriteString("F1", "Odbior", "Tylko odbiorca");
    invoices.WriteString("F2", "Odbior", "Stała"_w);
    invoices.WriteString("F3", "Netto", "1");
    // Both companies get a section in both stores, so that the removal at the end can be seen in
    // each.
    context.Companies().WriteString("Tylko odbiorca", "Nazwa", "x");
    context.Companies().WriteString("Stała"_w, "Nazwa", "x");
    context.Organizer()->WriteString("Tylko odbiorca", "Opis", "x");
    context.Organizer()->WriteString("Stała"_w, "Opis", "x");

    link(true, "F1");
    // Linking the same document again must change nothing: "Dok" below holds F1 once.
    link(true, "F1");
    link(true, "F3");  // no counterparty: nothing
    EXPECT_EQ(context.Companies().ReadString("Tylko odbiorca", "Dok", ""), "F1" + R + "!");
    link(true, "F2");
    // F2 was the last document of "Stała", so its "Dok" goes, but the company itself remains even
    // though removal of an empty one was allowed.
    link(false, "F2", true);
    EXPECT_FALSE(context.Companies().ValueExists("Stała"_w, "Dok"));
    EXPECT_TRUE(context.Companies().SectionExists("Stała"_w));
    // With F1 gone "Tylko odbiorca" has no documents and is outside the tree, so its sections
    // disappear from the companies and from the organizer.
    link(false, "F1", true);
    EXPECT_FALSE(context.Companies().SectionExists("Tylko odbiorca"));
    EXPECT_FALSE(context.Organizer()->SectionExists("Tylko odbiorca"));
    EXPECT_TRUE(context.Organizer()->SectionExists("Stała"_w));
}

// A document added by LinkDocument: the company's stored index before, and
// the document's stored state.
struct LinkedIndex {
    const char* name;
    std::string stored;  // "Dok" before; "" for none
    SectionCode kind = SectionCode::kSalesInvoice;
    const char* key = "F9";
    // Marks the document being added as unpaid; those already in the index are set up by Prepare.
    bool unpaid = false;
};

void PrintTo(const LinkedIndex& form, std::ostream* out) { *out << form.name; }

class LinkDocumentAdds : public ::testing::TestWithParam<LinkedIndex> {
protected:
    // The company's documents in a store of their own, "F1" unpaid.
    static void Prepare(orv::test::StoreReceivables& context, const LinkedIndex& form)
    {
        // All the documents name the same company, F9 under two kinds, so that whichever one a
        // form adds leads to the index of "Firma".
        for (const char* key : {"F1", "F2", "F9"})
            context.Header(SectionCode::kSalesInvoice).WriteString(key, "Odbior", "Firma");
        context.Header(SectionCode::kCorrection).WriteString("F9", "Odbior", "Firma");
        context.Header(SectionCode::kSalesInvoice).WriteBool("F1", "NieZapl", true);
        if (form.unpaid)
            context.Header(form.kind).WriteBool(form.key, "NieZapl", true);
        if (!form.stored.empty())
            context.Companies().WriteString("Firma", "Dok", form.stored);
        // Marked unpaid as the index's own save marked it: while it lists F1.
        if (form.stored.find("F1") != std::string::npos)
            context.Companies().WriteBool("Firma", "Dlu", true);
    }
    static std::string Stored(orv::test::StoreReceivables& context, const char* key)
    {
        return context.Companies().ReadString("Firma", key, "<none>");
    }
};

// A save appends its document to the stored index without reading it into a
// list: what it writes is what the whole list writes, byte for byte, for
// every form an index may have been stored in.
TEST_P(LinkDocumentAdds, WritesWhatTheWholeListWrites)
{
    const LinkedIndex& form = GetParam();
    // Two stores start with the same content; one goes through LinkDocument, the other through a
    // whole list, and in the end they must not differ.
    orv::test::StoreReceivables linked;
    Prepare(linked, form);
    orv::finance::LinkDocument(linked, {.Add = true, .Kind = form.kind, .Key = form.key});

    orv::test::StoreReceivables listed;
    Prepare(listed, form);
    TDokiFirmy list("Firma", listed);
    // A document already listed is neither added nor saved again. For AlreadyListed this side does
    // no save, so a needless one by LinkDocument would show in savedIndexes.
    if (list.IndexOfDocument(form.kind, form.key) < 0) {
        list.AddDocument(form.kind, form.key);
        list.Save();
    }

    EXPECT_EQ(Stored(linked, "Dok"), Stored(listed, "Dok"));
    EXPECT_EQ(Stored(linked, "Dlu"), Stored(listed, "Dlu"));
    // The side effects must agree too, not just the stored text: the same notices and the same
    // saved indexes.
    EXPECT_EQ(linked.notices, listed.notices);
    EXPECT_EQ(linked.savedIndexes, listed.savedIndexes);
}

// Plain appending at the end would fail for some of these. FewerKinds has two keys and one kind:
// adding F9 with "!" would hand that kind to F1 and leave F9 without one, so the gap has to be
// filled first. KindsBeyondTheKeys is the reverse, where the surplus "!" must go. A lone R is an
// empty list, so no F may come before the first key.
INSTANTIATE_TEST_SUITE_P(
    Forms, LinkDocumentAdds,
    ::testing::Values(
        LinkedIndex{"NoIndex", ""}, LinkedIndex{"NoIndexUnpaid", "", SectionCode::kSalesInvoice, "F9", true},
        LinkedIndex{"PaidOnes", "F2" + R + "!"}, LinkedIndex{"AnUnpaidOne", "F2" + F + "F1" + R + "!" + F + "!"},
        LinkedIndex{"AlreadyListed", "F9" + F + "F2" + R + "!" + F + "!"},
        // The same key under another kind is another document.
        LinkedIndex{"SameKeyOtherKind", "F9" + R + "!", SectionCode::kCorrection, "F9"},
        // Forms a list writes back otherwise than they are stored.
        LinkedIndex{"KindsMissing", "F2" + F + "F1"}, LinkedIndex{"FewerKinds", "F2" + F + "F1" + R + "!"},
        LinkedIndex{"KindsBeyondTheKeys", "F2" + R + "!" + F + "!"}, LinkedIndex{"KindInALongerForm", "F2" + R + " !"},
        LinkedIndex{"LoneSeparator", R}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RebuildCompanyDocuments, CollectsDocumentsNamingTheCompanyInKindOrderWithoutReceipts)
{
    orv::test::StoreReceivables context;
    // The three spellings differ in case alone, Polish letters included, and all have to match the
    // company "Łódź SA".
    context.Header(SectionCode::kCorrection).WriteString("K1", "Odbior", "ŁÓDŹ SA"_w);
    context.Header(SectionCode::kSalesInvoice).WriteString("F2", "Odbior", "łódź sa"_w);
    context.Header(SectionCode::kSalesInvoice).WriteString("F1", "Odbior", "Łódź SA"_w);
    context.Header(SectionCode::kSalesInvoice).WriteString("F3", "Odbior", "Inna");
    // Names the company as well, but receipts are not collected into the index.
    context.Header(SectionCode::kReceipt).WriteString("P1", "Odbior", "Łódź SA"_w);
    // An index from before, which the rebuild must replace and not extend: "stary" is absent from
    // the result.
    context.Companies().WriteString("Łódź SA"_w, "Dok", "stary" + R + "!");
    orv::finance::RebuildCompanyDocuments(context, {"Łódź SA"_w, "Bez dokumentów"_w});
    // The correction was written first but comes after the invoices, because kinds have their own
    // order. Within a kind the documents stay as the store has them, F2 before F1.
    EXPECT_EQ(context.Companies().ReadString("Łódź SA"_w, "Dok", ""),
              "F2" + F + "F1" + F + "K1" + R + "!" + F + "!" + F + "(");
    EXPECT_FALSE(context.Companies().ValueExists("Bez dokumentów"_w, "Dok"));
}

// Numbering schemes that count from the right.
class FromLastReceivables : public orv::test::StoreReceivables {
public:
    bool NumbersCompareFromLast(SectionCode) override { return true; }
};

TEST(SortByDate, OldestMonthFirstThenByNumber)
{
    // These keys start with the month, and the rest is the number: "2024035/2024/1" is number
    // 5/2024/1 of March 2024. The transfer's key starts with a full date instead, and still has to
    // be sorted by its month, January.
    const std::vector<std::pair<SectionCode, std::string>> entries = {{SectionCode::kSalesInvoice, "2024035/2024/1"},
                                                                      {SectionCode::kSalesInvoice, "2024034/2024/2"},
                                                                      {SectionCode::kSalesInvoice, "202402FV 3"},
                                                                      {SectionCode::kTransfer, "2024-01-15 P 1"}};
    // Each call builds a new list, as the way numbers compare is asked of the context the list was
    // made with.
    const auto sorted = [&entries](orv::finance::ReceivableContext& context) {
        TDokiFirmy list("F", context);
        for (const auto& [kind, key] : entries)
            list.AddDocument(kind, key);
        list.SortByDate();
        std::vector<std::string> keys;
        for (int i = 0; i < list.Count(); ++i)
            keys.push_back(list.Key(i));
        return keys;
    };
    orv::test::StoreReceivables fromFirst;
    // Read from the left, 4/2024/2 comes before 5/2024/1 because 4 is less than 5.
    EXPECT_EQ(sorted(fromFirst),
              (std::vector<std::string>{"2024-01-15 P 1", "202402FV 3", "2024034/2024/2", "2024035/2024/1"}));
    FromLastReceivables fromLast;
    // Read from the right, the last parts decide, 1 before 2, so the two March invoices change
    // places. The months keep their order.
    EXPECT_EQ(sorted(fromLast),
              (std::vector<std::string>{"2024-01-15 P 1", "202402FV 3", "2024035/2024/1", "2024034/2024/2"}));
}

// A document open in the editor.
class EditingReceivables : public orv::test::StoreReceivables {
public:
    std::optional<OpenDocument> DocumentInEditor() override { return open; }
    // Empty until a test sets it, which means that no document is being edited.
    std::optional<OpenDocument> open;
};

TEST(CompanyHasOtherDebts, LeavesOutTheDocumentOpenInTheEditor)
{
    EditingReceivables context;
    orv::store::TBiggerIniFile& invoices = context.Header(SectionCode::kSalesInvoice);
    invoices.WriteString("F1", "NieZapl", "1");
    TDokiFirmy list("Firma", context);
    list.AddDocument(SectionCode::kSalesInvoice, "F1");
    // CompanyHasOtherDebts gets the company's name and no list, so it sees the index and the
    // unpaid mark only after a save.
    list.Save();
    const auto debts = [&context] { return orv::finance::CompanyHasOtherDebts(context, "Firma"); };
    EXPECT_TRUE(debts());
    // F1 is the company's one debt and is now the open document, so no other debt is left.
    context.open = EditingReceivables::OpenDocument{SectionCode::kSalesInvoice, "F1"};
    EXPECT_FALSE(debts());
    invoices.WriteString("F2", "NieZapl", "1");
    list.AddDocument(SectionCode::kSalesInvoice, "F2");
    list.Save();
    EXPECT_TRUE(debts());
    // The open document isn't in the index, so nothing is left out and both F1 and F2 count.
    context.open = EditingReceivables::OpenDocument{SectionCode::kSalesInvoice, "F9"};
    EXPECT_TRUE(debts());
    // F1 and F2 are still listed and unpaid, yet without "Dlu" the answer is no. The mark has to
    // be kept right by every save, or debts would be overlooked.
    context.Companies().DeleteKey("Firma", "Dlu");
    EXPECT_FALSE(debts());
}

TEST(CreateNipGroups, CompaniesSharingANumberSpelledAnyWay)
{
    orv::test::StoreReceivables context;
    const std::vector<std::pair<std::string, std::string>> nips = {
        {"A", "PL 123-456-78-90"}, {"B", ""}, {"C", "1234567890"}, {"D", "de 99"},
        {"E", "pl1234567890"},     {"F", ""}, {"G", "DE99"}};
    std::vector<std::string> names;
    for (const auto& [name, nip] : nips) {
        // B and F get no "NIP" key at all, which the grouping takes as an empty number.
        if (!nip.empty())
            context.Companies().WriteString(name, "NIP", nip);
        names.push_back(name);
    }
    // Groups come in the order of their first company and show the number as that company spells
    // it: A, C and E share 1234567890 but appear under "PL 123-456-78-90". Companies without a
    // number form a group of their own, so a caller must not take the one with an empty Nip for
    // duplicates.
    const auto groups = orv::finance::CreateNipGroups(context, names);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Nip, "PL 123-456-78-90");
    EXPECT_EQ(groups[0].Companies, (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_EQ(groups[1].Nip, "");
    EXPECT_EQ(groups[1].Companies, (std::vector<std::string>{"B", "F"}));
    EXPECT_EQ(groups[2].Nip, "de 99");
    EXPECT_EQ(groups[2].Companies, (std::vector<std::string>{"D", "G"}));
}

TEST(NormalizeNip, KeepsLettersAndDigitsWithoutTheCountry)
{
    // Spaces and hyphens go first and then a leading PL in either case: "PL 123-456-78-90" becomes
    // "PL1234567890" and then "1234567890". Another country's letters stay, as in "DE123", and a
    // lone "P" is too short to be the prefix.
    for (const auto& [text, normal] :
         std::vector<std::pair<std::string, std::string>>{{"PL 123-456-78-90", "1234567890"},
                                                          {"pl1234567890", "1234567890"},
                                                          {" 123 456 78 90 ", "1234567890"},
                                                          {"DE123", "DE123"},
                                                          {"", ""},
                                                          {"P", "P"}}) {
        EXPECT_EQ(orv::finance::NormalizeNip(text), normal) << text;
    }
}

}  // namespace
