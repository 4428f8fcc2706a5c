/*
 * Gives conversion tests a running session and short ways to fill, read and compare its stores. A
 * test writes old values with Write, passes its conversion to RunTwice, then looks at the result
 * through Value, Company or Receivable. The accessors all go to the one session the fixture owns,
 * so what a test writes is what the conversion sees.
 */
#pragma once

// A started company used by an older version, for the conversions of its
// receivables: stores in their old layout, delivery notes not payable.

#include "app/session/session.h"
#include "app_test_support.h"
#include "finance/receivables/receivable.h"
#include "model/currencies.h"
#include "receivables_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace orv::test {

class OldCompany : public ::testing::Test {
protected:
    OldCompany()
    {
        // An EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(started_.Started());
        Session().Ovconfig().WriteBool("inne", "nal-dow", false);
    }
    orv::app::Session& Session() { return started_.Get(); }
    orv::store::TBiggerIniFile& Store(orv::model::SectionCode kind) { return *Session().GetKindStore(kind); }
    orv::store::TBiggerIniFile& Companies() { return Session().Adresy(); }
    std::string Value(orv::model::SectionCode kind, const std::string& key, const char* name)
    {
        // The default text tells a value that is absent from one stored as empty.
        return Store(kind).ReadString(key, name, "<none>");
    }
    std::string Company(const std::string& company, const char* name)
    {
        return Companies().ReadString(company, name, "<none>");
    }
    // Joins companies, parameters and the stores of kinds 1 to 13 into one text. Ovconfig is not
    // included, so comparing two dumps says nothing about settings kept there.
    std::string DumpAll()
    {
        std::string text = orv::test::Dump(Companies()) + Dump(Session().Parametry());
        for (int code = 1; code <= 13; ++code)
            text += orv::test::Dump(Store(orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code))));
        return text;
    }
    // Runs the conversion twice: the second run changes nothing.
    void RunTwice(void (*conversion)(orv::app::Session&))
    {
        conversion(Session());
        // The snapshot is taken after the first run, so what that run changed is left for the test
        // itself to check.
        const std::string after = DumpAll();
        conversion(Session());
        EXPECT_EQ(DumpAll(), after);
    }
    // The receivable stored in a document.
    orv::finance::TDlug Receivable(orv::model::SectionCode kind, const std::string& key)
    {
        orv::finance::TDlug dlug;
        dlug.LoadFromText(Value(kind, key, "Dlug"), readCurrencies_, {});
        return dlug;
    }
    void Write(orv::model::SectionCode kind, const std::string& key,
               std::initializer_list<std::pair<const char*, std::string>> values)
    {
        // Values are written one by one, so names not listed keep what they had.
        for (const auto& [name, value] : values)
            Store(kind).WriteString(key, name, value);
    }

private:
    orv::test::StartedSession started_;
    orv::model::TWalutyLista readCurrencies_;
};

}  // namespace orv::test
