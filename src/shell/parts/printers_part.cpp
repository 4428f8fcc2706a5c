#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// Text and fiscal printers: the cash voucher's printout on either kind of
// printer.
class PrintersPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        c.cashVouchers = std::make_unique<output::CashVoucherPrintout>(output::CashVoucherPrintoutServices{
            .Prompts = &c.prompts,
            .Entry = c.output.get(),
            .Kinds = c.printKinds.get(),
            .Parametry = CurrentParametry(session),
            .TemplatesFolder = session.Folders().Templates,
            .Footer = c.printFooter.get(),
            .Companies =
                [&session] {
                    return trade::CompanyPrintServices{.Companies =
                                                           session.DatabasesOpen() ? &session.Adresy() : nullptr};
                },
            .Record = [&c](model::SectionCode kind, std::string_view key) -> std::optional<trade::DocumentRecord> {
                if (!c.workspace)
                    return std::nullopt;
                const trade::DocumentStores stores = c.workspace->Stores(kind);
                if (!stores.Header)
                    return std::nullopt;
                return trade::DocumentRecord::Read(c.workspace->Context(kind), *stores.Header, nullptr, key);
            },
            .Open = [&c]() -> std::optional<output::CashVoucherPrintoutServices::OpenEntry> {
                const trade::ui::TDocumentEditor* editor = c.documents ? c.documents->OpenEditor() : nullptr;
                if (!editor)
                    return std::nullopt;
                const trade::DocumentRecord shown = editor->RecordShown();
                return output::CashVoucherPrintoutServices::OpenEntry{.Kind = editor->Kind(),
                                                                      .Key = editor->Key(),
                                                                      .Company = shown.Counterparty,
                                                                      .Issuer = shown.Issuer};
            },
            .PersonNames = [&c] { return c.persons.Issuer(); },
            .Today = {},
            .XmlLog = &c.renderedXml});
        c.integrations.SetCashVouchers(c.cashVouchers.get());
    }
    void WindowReady(Composition& /*c*/) override {}
};

}  // namespace

std::unique_ptr<ProgramPart> MakePrintersPart() { return std::make_unique<PrintersPart>(); }

}  // namespace orv::shell
