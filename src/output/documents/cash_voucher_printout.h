#pragma once

// The cash voucher's printout: what the voucher reads of the documents, the
// editor and the companies, and its output through the output entry with
// the print kind "kpkw": the print XML through the kind's sheet, or the
// text form on the text printer.

#include "app/kinds/kind_maps.h"
#include "app/vouchers/cash_voucher.h"
#include "output/dispatch/output_entry.h"
#include "output/documents/document_printout.h"
#include "trade/companies/company_print.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::output {

struct CashVoucherPrintoutServices {
    util::UserPrompts* Prompts = nullptr;
    OutputEntry* Entry = nullptr;
    app::KindContext* Kinds = nullptr;
    // The common store with the print sheets, as it is open now.
    std::function<store::TBiggerIniFile*()> Parametry = {};
    std::filesystem::path TemplatesFolder = {};
    const PrintFooterRules* Footer = nullptr;
    // The companies as the printouts read them.
    std::function<trade::CompanyPrintServices()> Companies = {};
    // The stored header of a document; none when it cannot be read.
    std::function<std::optional<trade::DocumentRecord>(model::SectionCode kind, std::string_view key)> Record = {};
    // The document open in the editor: its company name and issued-by
    // field; none while no entry is open.
    struct OpenEntry {
        model::SectionCode Kind{};
        std::string Key;
        std::string Company;
        std::string Issuer;
    };
    std::function<std::optional<OpenEntry>()> Open = {};
    // The own company's person names.
    std::function<std::string()> PersonNames = {};
    std::function<DateTime()> Today = {};
    // The print XML built (sample XML for the template editor).
    app::RenderedXmlLog* XmlLog = nullptr;
};

class CashVoucherPrintout : public app::CashVoucherHost {
public:
    explicit CashVoucherPrintout(CashVoucherPrintoutServices services);

    DateTime Today() const override;
    DateTime DocumentDate(model::SectionCode kind, std::string_view key) override;
    std::string Counterparty(model::SectionCode kind, std::string_view key) override;
    std::string DocumentHeading(model::SectionCode kind, std::string_view key) override;
    std::string Issuer() override;
    std::string CompanyForPrint(std::string_view companyName) override;
    void WriteCompanyForPrint(std::string_view companyName, std::string& text) override;
    std::optional<std::string> ReadTextTemplate(std::string_view printKind) override;
    std::string PrintFooter() override;
    std::string MarkupToPrinterCodes(const std::string& markup) override;
    bool IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount) override;
    bool OutputDocument(std::string_view printKind, const std::string& title, std::uint8_t flag,
                        const std::string& printXml, const std::string& textPrinterText) override;

private:
    std::optional<CashVoucherPrintoutServices::OpenEntry> OpenEntryOf(model::SectionCode kind,
                                                                      std::string_view key) const;

    CashVoucherPrintoutServices services_;
    PrivateFolderRendererHost host_;
};

}  // namespace orv::output
