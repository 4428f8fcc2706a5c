/*
 * Stands in for the program around the voucher printing: it supplies fixed dates, names and
 * company texts, and keeps the last document put out. A test sets Template and Incoming before
 * printing and reads the Output fields afterwards.
 */
#pragma once

// A cash voucher host that answers with fixed texts and records the output.

#include "app/vouchers/cash_voucher.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace orv::test {

using namespace orv::literals;

class FakeVoucherHost : public app::CashVoucherHost {
public:
    // While this is unset, the host has no text template to give.
    std::optional<std::string> Template;
    bool Incoming = true;
    std::string OutputKind, OutputTitle, OutputXml, OutputText;

    // Today and the document's date differ, so a voucher that mixed them up would not match.
    orv::DateTime Today() const override { return util::EncodeDate(2026, 12, 14); }
    orv::DateTime DocumentDate(model::SectionCode, std::string_view) override { return util::EncodeDate(2026, 12, 1); }
    std::string Counterparty(model::SectionCode, std::string_view) override { return "Żabka & Syn"_w; }
    std::string DocumentHeading(model::SectionCode, std::string_view key) override
    {
        return "Dokument nr "_w + std::string(key);
    }
    std::string Issuer() override { return "Łucja Ćwik"_w; }
    std::string CompanyForPrint(std::string_view name) override { return "<Nazwa>" + std::string(name) + "</Nazwa>"; }
    // Appends to the text instead of replacing it; the two markers show which company was written
    // and in what order.
    void WriteCompanyForPrint(std::string_view name, std::string& text) override
    {
        if (name == "Moja firma")
            text += "[moja]";
        else
            text += "[kontrahent]";
    }
    std::optional<std::string> ReadTextTemplate(std::string_view kind) override
    {
        EXPECT_EQ(kind, "kpkw");
        return Template;
    }
    std::string PrintFooter() override { return "|stopka"; }
    // Returns the markup unchanged, so expected texts need no printer codes.
    std::string MarkupToPrinterCodes(const std::string& markup) override { return markup; }
    bool IsIncomingAmount(model::SectionCode, std::string_view, Currency) override { return Incoming; }
    // Overwrites the previous output, so a test that prints twice sees the second document only.
    bool OutputDocument(std::string_view kind, const std::string& title, std::uint8_t, const std::string& xml,
                        const std::string& text) override
    {
        OutputKind = kind;
        OutputTitle = title;
        OutputXml = xml;
        OutputText = text;
        return true;
    }
};

}  // namespace orv::test
