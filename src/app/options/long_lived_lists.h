#pragma once

// The lists the main window keeps for the whole run: read after the options,
// written back when the window is destroyed (the derived-documents register
// excepted: its keeper writes each change at once).

#include "app/options/company_options.h"
#include "model/categories/categories.h"
#include "model/color_ids.h"
#include "model/currencies.h"
#include "model/minimum_earnings.h"
#include "model/packagings.h"
#include "model/section_codes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orv::app {

class Session;

// What the register's entries answer; the document part of the program
// keeps the entries and gives this.
class DerivedDocumentsEntries {
public:
    virtual ~DerivedDocumentsEntries() = default;
    virtual bool HasDerived(model::SectionCode kind, std::string_view key) const = 0;
    virtual std::optional<model::SectionCode> CorrectedKind(std::string_view correctionKey) const = 0;
    virtual std::optional<model::SectionCode> FirstSourceKind(model::SectionCode kind, std::string_view key) const = 0;
};

// The register of documents made from other documents ("wynikowe").  Its
// entries are kept by the document part of the program, which writes them
// to the settings at once; here it is a copy of their stored text.
class DerivedDocumentsRegister {
public:
    virtual ~DerivedDocumentsRegister() = default;
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // The document part's answers; null: the stored text alone, which
    // knows none.
    void SetEntries(const DerivedDocumentsEntries* entries) { entries_ = entries; }
    // Whether a document has documents made from it (orders and
    // corrections left out).
    virtual bool HasDerived(model::SectionCode kind, std::string_view key) const
    {
        return entries_ && entries_->HasDerived(kind, key);
    }
    // The kind of the document a correction corrects; nothing when unknown.
    virtual std::optional<model::SectionCode> CorrectedKind(std::string_view correctionKey) const
    {
        return entries_ ? entries_->CorrectedKind(correctionKey) : std::nullopt;
    }
    // The kind of the first document this one was made from (orders and
    // corrections left out of the search); nothing when it was made from
    // none or it is unknown.
    virtual std::optional<model::SectionCode> FirstSourceKind(model::SectionCode kind, std::string_view key) const
    {
        return entries_ ? entries_->FirstSourceKind(kind, key) : std::nullopt;
    }

private:
    std::string text_;
    bool modified_ = false;
    const DerivedDocumentsEntries* entries_ = nullptr;
};

struct LongLivedLists {
    model::TWalutyLista Currencies;
    std::string PrintSheets;
    model::TKoloryIDLista Colours{0xE5D7A2};
    std::string Shortcuts;
    model::TOpakowaniaLista Packagings;
    // Filled by the editor for the open document.
    model::TOpakowaniaLista DocumentPackagings;
    model::TZarobkiMinimalneLista MinimumWages;
    model::TKategorieLista Categories;
    std::string PriceLevels;
    // The turnover thresholds of the price levels ("inne"/"poz-od-obr").
    std::string TurnoverLevels;
    std::string GoodsToOrder;
    std::string Groups;
    DerivedDocumentsRegister Derived;
};

// Reads the lists of the session's stores; those read only at start keep
// their contents at a reload.
void LoadLongLivedLists(Session& session, LongLivedLists& lists, OptionsMoment moment);

struct SaveListsOptions {
    // The program ends (not a company reload): the lists of the common
    // store are written too.
    bool ProgramEnd = true;
};
// Writes the lists that change during the run back to their stores.
void SaveLongLivedLists(Session& session, LongLivedLists& lists, SaveListsOptions options);

}  // namespace orv::app
