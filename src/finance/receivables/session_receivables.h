#pragma once

// The receivables of the session's open company: the stores by kind, the
// companies and organizer stores, the network object and the currencies.

#include "app/not_available.h"
#include "app/options/company_options.h"
#include "app/options/long_lived_lists.h"
#include "app/queries/main_queries.h"
#include "app/session/company_listener.h"
#include "finance/log_category.h"
#include "finance/receivables/receivable_context.h"

#include <functional>
#include <memory>
#include <optional>

namespace orv::app {
class Session;
}

namespace orv::finance {

struct SessionReceivableSources {
    // The program's currency list; null: the list stored in the common
    // settings ("inne"/"waluty"), read here and written back by
    // SaveCurrencies.
    model::TWalutyLista* Currencies = nullptr;
    // Whether a document is payable; null: the main window's rule over
    // the company's options, knowing no derived documents.
    std::function<bool(model::SectionCode, std::string_view)> IsPayable = {};
    // Whether a document was made from this one; null: none was.
    std::function<bool(model::SectionCode, std::string_view)> HasDerived = {};
    // Whether the company is in the companies folder tree (the window's
    // tree, newer than the stored one); null: the tree stored in the
    // company settings ("firmy"/"foldat").
    std::function<bool(const std::string&)> InFolderTree = {};
    // The document open in the editor while the main window shows a
    // document section; null: none is open.
    std::function<std::optional<ReceivableContext::OpenDocument>()> OpenDocument = {};
    // The gross total of a stored document's positions; null: not known.
    std::function<std::optional<Currency>(model::SectionCode, const std::string&)> DocumentGross = {};
};

// The currencies and the payability rule are read again whenever the
// company's databases open anew (the program keeps it on the session's
// company listeners).
class SessionReceivables : public ReceivableContext, public app::CompanyListener {
public:
    explicit SessionReceivables(app::Session& session, SessionReceivableSources sources = {});
    ~SessionReceivables() override;

    store::TBiggerIniFile* HeaderStore(model::SectionCode kind) override;
    store::TBiggerIniFile& Companies() override;
    model::TWalutyLista& Currencies() override;
    bool IsPayableDocument(model::SectionCode kind, std::string_view key) override;
    bool HasDerived(model::SectionCode kind, std::string_view key) override;
    bool UsesPaymentSchedule(model::SectionCode kind) override;
    void BeginCardChange(model::SectionCode kind, std::string_view key) override;
    void EndCardChange(model::SectionCode kind, std::string_view key) override;
    store::TBiggerIniFile* Organizer() override;
    // Not available yet, each logged once and answering that there is
    // nothing to do: the next document of a paid transfer's series
    // (transfers) and the organizer's refresh of a company (organizer).
    void DocumentPaid(model::SectionCode kind, std::string_view key, bool notify) override;
    void CompanyIndexSaved(const std::string& company) override;
    // From Sources, else the stored companies folder tree.
    bool CompanyInFolderTree(const std::string& company) override;
    // The company's numbering option "inne"/"sortfromright".
    bool NumbersCompareFromLast(model::SectionCode kind) override;
    // From Sources; none without.
    std::optional<OpenDocument> DocumentInEditor() override;
    std::optional<Currency> DocumentGross(model::SectionCode kind, const std::string& key) override;

    // From now on the receivables share the program's list (the one the
    // document editor's currency frame edits) instead of their own copy.
    void UseCurrencies(model::TWalutyLista& currencies);

    // Writes the list read from the common settings back when it was
    // changed (a currency added); nothing for a list given in Sources.
    void SaveCurrencies();

    // app::CompanyListener: the currency list and the company's options are
    // read again when the company opens.
    void CompanyOpened() override;
    void CompanyClosing() override;

private:
    void ReadCurrencies();

    app::Session& session_;
    SessionReceivableSources sources_;
    std::optional<model::TWalutyLista> ownCurrencies_;
    std::string storedCurrencies_;
    // The main window's payability rule, made on first use.
    struct PayableRule;
    std::unique_ptr<PayableRule> rule_;
    app::NotAvailable missing_{"the receivables' links to other parts", &Log};
};

}  // namespace orv::finance
