#pragma once

// A printout made of a fixed print XML and a one-page HTML naming the
// buyer, and the output entry over a started session's stores, with the
// printers, the print spool and the mail client recorded.

#include "app/settings/secret_store.h"
#include "output/dispatch/ftp_password.h"
#include "output/dispatch/output_entry.h"
#include "platform/error.h"
#include "platform/print_spool.h"
#include "platform/win1250.h"

#include "../app/app_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv::test {

using namespace orv::literals;

class FixedPrintout : public output::PrintoutSource {
public:
    std::filesystem::path RenderHtml(const output::PrintoutRender& render) override
    {
        renders.push_back(render);
        std::filesystem::path file = render.HtmlFile;
        if (file.empty())
            file = folder / ("page" + std::to_string(renders.size()) + ".html");
        const std::string mark = render.Copy ? "[Kopia]" : "[Oryginał]";
        std::ofstream(file, std::ios::binary)
            << "<html><head><meta charset=\"utf-8\"></head><body><h1>" << Title({}) << "</h1><p>Nabywca: " << buyer
            << "</p><p>" << mark << "</p>" << (render.SourceXml.empty() ? "" : "<p>strona</p>") << "</body></html>";
        return file;
    }
    std::string BuildXml(std::string_view, bool) override
    {
        return "<Dokument><Nabywca><Nazwa>"_w + platform::Utf8ToWin1250(buyer) + "</Nazwa></Nabywca></Dokument>";
    }
    std::string Title(std::string_view) const override
    {
        return documents.empty() ? std::string("Faktura nr 7/2026") : documents[static_cast<size_t>(selected)];
    }
    bool HasOriginalCopyMark(std::string_view kind) const override { return kind == "faktura"; }
    std::optional<MailRecipient> Recipient() const override
    {
        return recipients.empty() ? recipient : recipients[static_cast<size_t>(selected)];
    }
    std::vector<output::PositionAttachments> PositionAttachmentLists() const override { return attachments; }
    model::SectionCode Section() const override { return section; }

    std::filesystem::path folder;
    std::string buyer = "Zakłady Meblowe Żuraw S.A.";
    std::optional<MailRecipient> recipient;
    std::vector<output::PositionAttachments> attachments;
    model::SectionCode section = model::SectionCode::kSalesInvoice;
    std::vector<output::PrintoutRender> renders;
    // The document's positions and the XML of its printed pages.
    int positions = 0;
    std::vector<std::string> pages;
    std::vector<std::string> PageXmls(std::string_view) override { return pages; }
    int PositionCount() const override { return positions; }
    // A series: the documents' titles (none: the one document), the one
    // selected, and the key of the printed document.
    std::vector<std::string> documents;
    // The documents' recipients, one each (none: the one recipient).
    std::vector<std::optional<MailRecipient>> recipients;
    int selected = 0;
    std::string key;
    int DocumentCount() const override { return std::max<int>(1, static_cast<int>(documents.size())); }
    void SelectDocument(int index) override { selected = documents.empty() ? 0 : index; }
    std::string DocumentKey() const override { return key; }
    // The text-printer form: none, the text, or a template that cannot be
    // read (the message raised).
    std::optional<std::string> text;
    std::string textFailure;
    std::optional<std::string> TextPrintout(std::string_view) override
    {
        if (!textFailure.empty())
            throw Error(textFailure);
        return text;
    }
    // The trade document printed; null: none.
    const output::DocumentPrintData* document = nullptr;
    const output::DocumentPrintData* DocumentData() const override { return document; }
};

// The pages of the ledger month and the fixed-asset register.
class FixedBooks : public output::PagedXmlSource {
public:
    std::vector<std::string> LedgerMonthPages() override { return ledger; }
    std::vector<std::string> FixedAssetRegisterPages() override { return register_; }
    std::vector<std::string> ledger;
    std::vector<std::string> register_;
};

// The output entry over a session's stores.
class OutputEntryFixture {
public:
    OutputEntryFixture()
        : secrets_(home_.Path() / "config"), passwords(secrets_),
          entry({.Prompts = &prompts,
                 .Settings = [this]() -> store::TBiggerIniFile* { return &session.Get().Ovconfig(); },
                 .Parametry = [this]() -> store::TBiggerIniFile* { return &session.Get().Parametry(); },
                 .FtpPasswords = &passwords,
                 .Spool = &spool,
                 .Preview = nullptr,
                 .TemplatesFolder = templates.Path(),
                 .PrinterNames = [this] { return printers; },
                 .DefaultPrinter = [this] { return printers.empty() ? std::string() : printers.front(); },
                 .HtmlToPdf = {},
                 .ComposeMail = {},
                 .StartUpload = {},
                 .NetworkAvailable = [] { return true; },
                 .PagedXml = &books,
                 .Footer = &footer})
    {
        source.folder = work.Path();
    }

    app::SecretStore& Secrets() { return secrets_; }
    store::TBiggerIniFile& Settings() { return session.Get().Ovconfig(); }

private:
    TempDir home_{"orv-output-home"};
    app::SecretStore secrets_;

public:
    StartedSession session;
    RecordingPrompts prompts;
    TempDir work{"orv-output-work"};
    TempDir templates{"orv-output-templates"};
    platform::TRecordingPrintSpool spool;
    std::vector<std::string> printers{"Biuro", "Magazyn"};
    output::FtpPasswordStore passwords;
    FixedPrintout source;
    FixedBooks books;
    output::PrintFooterRules footer{[] { return output::PrintFooterState{}; }};
    output::OutputEntry entry;
};

}  // namespace orv::test
