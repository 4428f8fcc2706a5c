/*
 * Checks two passes that bring a company's older documents into line with the register of derived
 * documents. LinkCorrections turns the "Fakt" value of a correction into a register entry, using
 * the keys that AddMonthKeys will give the documents, so it is run before that step.
 * RebuildDerivedMarks goes the other way and works out the "Wyn" marks of stored documents from
 * the register. The register is a single text in the company's settings, which the tests write and
 * read directly. Both passes are run twice to show that repeating them changes nothing.
 */
#include "trade/derived/derived_conversions.h"

#include "app/migration/data_conversions.h"
#include "app/session/session.h"
#include "trade/derived/derived_register.h"

#include "../app/app_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::trade {
namespace {

using model::SectionCode;

// F stands between the fields of a record, R (below) between records. They are separate strings
// because a hex escape takes in all hex digits after it: written into one literal, the digits of a
// key would become part of the escape.
const std::string F = "\x95";
const std::string R = "\x96";

class DerivedConversions : public testing::Test {
protected:
    app::Session& Company() { return session_.Get(); }
    store::TBiggerIniFile& Header(SectionCode kind) { return *Company().GetKindStore(kind); }
    std::string RegisterText() { return Company().Ovconfig().ReadString("inne", "wynikowe", ""); }

    orv::test::StartedSession session_;
    // A fixed date handed to the conversions, so the run does not depend on the calendar.
    const DateTime now_ = util::EncodeDate(2024, 6, 1);
};

TEST_F(DerivedConversions, CorrectionsOfOldInvoicesBecomeRegisterEntriesUnderTheComingMonthKeys)
{
    store::TBiggerIniFile& invoices = Company().Faktury();
    store::TBiggerIniFile& corrections = Header(SectionCode::kCorrection);
    // An entry already in the register; it must stay first, with the new one added behind it.
    const std::string earlier = "!" + F + "202401FV/0" + F + "#" + F + "202401WZ/1";
    Company().Ovconfig().WriteString("inne", "wynikowe", earlier);
    // The month comes from the document's own date: 2024-03-15 makes "FV/1" into "202403FV/1", and
    // 2024-04-02 makes "K/1" into "202404K/1".
    invoices.WriteString("FV/1", "DWyst", "2024-03-15");
    corrections.WriteString("K/1", "DWyst", "2024-04-02");
    corrections.WriteString("K/1", "Fakt", "FV/1");
    // The corrected invoice is not there: the number stays where it is.
    corrections.WriteString("K/2", "DWyst", "2024-04-03");
    corrections.WriteString("K/2", "Fakt", "FV/9");
    // K/3 names no invoice at all, so it must add nothing to the register.
    corrections.WriteString("K/3", "DWyst", "2024-04-04");

    LinkCorrections(Company(), now_);
    EXPECT_EQ(RegisterText(), earlier + R + "(" + F + "202404K/1" + F + "!" + F + "202403FV/1");
    EXPECT_FALSE(corrections.ValueExists("K/1", "Fakt"));
    EXPECT_EQ(corrections.ReadString("K/2", "Fakt", ""), "FV/9");
    // The invoice is marked with the kind made from it, 08 for a correction, under its present
    // key. The sections are renamed only later.
    EXPECT_EQ(invoices.ReadString("FV/1", "Wyn", ""), "08;");
    EXPECT_FALSE(invoices.SectionExists("202403FV/1"));
    EXPECT_FALSE(corrections.SectionExists("202404K/1"));

    // Nothing left to link: a second run changes nothing.
    LinkCorrections(Company(), now_);
    EXPECT_EQ(RegisterText(), earlier + R + "(" + F + "202404K/1" + F + "!" + F + "202403FV/1");

    // The month keys then name both documents as the register does, and
    // the invoice's mark moved with it.
    (void)app::AddMonthKeys(invoices, &Company().Faktpoz(), now_);
    (void)app::AddMonthKeys(corrections, Company().GetKindItemStore(SectionCode::kCorrection), now_);
    EXPECT_EQ(invoices.ReadString("202403FV/1", "Wyn", ""), "08;");
    EXPECT_TRUE(corrections.SectionExists("202404K/1"));
    // Reading the register back with the new key proves that the text and the renamed sections
    // agree.
    TWynikoweLista links(&Company());
    links.SetAsString(RegisterText());
    EXPECT_TRUE(links.HasDerived(SectionCode::kSalesInvoice, "202403FV/1", DerivedScope::kAll));
}

TEST_F(DerivedConversions, DerivedMarksAreRebuiltFromTheRegister)
{
    // F1 from D1 and D2; K1 from F1; order Z1 and pro-forma P1 from D1; a
    // record naming a note that is not stored.
    Company().Ovconfig().WriteString("inne", "wynikowe",
                                     "!" + F + "F1" + F + "#" + F + "D1" + F + "#" + F + "D2" + R + "(" + F + "K1" + F +
                                         "!" + F + "F1" + R + "&" + F + "Z1" + F + "#" + F + "D1" + R + "," + F + "P1" +
                                         F + "#" + F + "D1" + F + "#" + F + "D1" + R + "!" + F + "F2" + F + "#" + F +
                                         "D9");
    // An empty "before" means that no mark is written, an empty "after" that none may be left. D1
    // is listed by an invoice, an order and twice by a pro-forma, which gives 01, 06 and a single
    // 0C. D3 and P1 start with marks that no record supports and lose them.
    const struct {
        SectionCode kind;
        const char* key;
        const char* before;
        const char* after;
    } documents[] = {
        {SectionCode::kDeliveryNote, "D1", "0C;", "01;06;0C;"},
        {SectionCode::kDeliveryNote, "D2", "", "01;"},
        {SectionCode::kDeliveryNote, "D3", "01;", ""},
        {SectionCode::kSalesInvoice, "F1", "", "08;"},
        {SectionCode::kCorrection, "K1", "", ""},
        {SectionCode::kOrder, "Z1", "", ""},
        {SectionCode::kProforma, "P1", "01;", ""},
    };
    // "Odbior" makes the document exist even without a mark, and shows afterwards that the rebuild
    // touches no other value.
    for (const auto& d : documents) {
        Header(d.kind).WriteString(d.key, "Odbior", "Alfa");
        if (*d.before)
            Header(d.kind).WriteString(d.key, "Wyn", d.before);
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        RebuildDerivedMarks(Company());
        for (const auto& d : documents) {
            SCOPED_TRACE(d.key);
            EXPECT_EQ(Header(d.kind).ReadString(d.key, "Wyn", "<none>"), *d.after ? d.after : "<none>");
            EXPECT_EQ(Header(d.kind).ReadString(d.key, "Odbior", ""), "Alfa");
        }
        // The register names D9, but writing a mark for it would create a document that was never
        // stored.
        EXPECT_FALSE(Header(SectionCode::kDeliveryNote).SectionExists("D9"));
    }
}

}  // namespace
}  // namespace orv::trade
