#pragma once

// The company open in the program and what is kept of it while it is open:
// its options, the long-lived lists (price levels, currencies, packagings,
// turnover levels, groups …), the folder trees with the goods-components
// preload, and the goods questions over them.  The main window shows it and
// the services read it; all of them hear of its changes through its signals.

#include "app/options/company_options.h"
#include "app/options/long_lived_lists.h"
#include "app/queries/goods_questions.h"
#include "app/startup/company_start_steps.h"
#include "model/section_codes.h"

#include <QObject>

#include <memory>
#include <string>

namespace orv::app {

class Session;

class OpenCompany : public QObject {
    Q_OBJECT

public:
    explicit OpenCompany(Session& session, QObject* parent = nullptr);
    ~OpenCompany() override;
    OpenCompany(const OpenCompany&) = delete;
    OpenCompany& operator=(const OpenCompany&) = delete;

    Session& GetSession() const { return session_; }
    const CompanyOptions& Options() const { return options_; }
    LongLivedLists& Lists() { return lists_; }
    const LongLivedLists& Lists() const { return lists_; }
    // The folder trees and the goods-components preload.
    CompanyStartState& StartState() { return startState_; }

    // Reads the options and the lists of the company the session has open
    // (once its data is converted).  At the program's start nothing is
    // announced; at a reload: switched when another company is open than
    // the one read last, optionsChanged when the options read differ, and
    // reloaded last.
    void Load(OptionsMoment moment);
    // The register of derived documents read again from its store (its
    // marks were rebuilt), so that the old text is not written back.
    void ReadDerivedRegister();
    // Writes the folder trees that changed (all with force) to the company's
    // settings; nothing while no company is open.
    void SaveFolderTrees(bool force);
    // The own company's card was saved: renamed when its name changed.
    void OwnCompanySaved();
    // The own company's name as read last.
    const std::string& Name() const { return name_; }
    // The ledger book the company keeps: the lump-sum ledger when its go-to
    // list holds it, else the tax book (read with the options).
    model::SectionCode LedgerSection() const { return ledgerSection_; }

    // The folders the goods and companies lists showed last, kept with the
    // company ("ostatnie"/"towfoldtow", "firfold"): read with the options,
    // followed by the lists while the company is open.
    struct LastFolders {
        std::string Goods;
        std::string Companies;
    };
    LastFolders& LastShownFolders() { return lastFolders_; }
    // Writes them to the company's settings; nothing while no company is
    // open or the session is closing.
    void SaveLastShownFolders();

    // The goods questions over the folder trees and lists, given by the
    // goods part of the program (which knows their full type); null until
    // then.
    void SetGoods(std::unique_ptr<GoodsQuestions> goods) { goods_ = std::move(goods); }
    GoodsQuestions* Goods() const { return goods_.get(); }

signals:
    void reloaded();
    void switched();
    void optionsChanged();
    void renamed(const std::string& oldName, const std::string& newName);

private:
    std::string ReadName() const;

    Session& session_;
    CompanyOptions options_;
    LongLivedLists lists_;
    CompanyStartState startState_;
    std::unique_ptr<GoodsQuestions> goods_;
    model::SectionCode ledgerSection_ = model::SectionCode::kTaxBook;
    LastFolders lastFolders_;
    // The company read last ("" before the first read) and its name.
    std::string companyId_;
    std::string name_;
};

}  // namespace orv::app
