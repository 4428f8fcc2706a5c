#pragma once

// The small questions the main window answers for every other part of the
// program: whether a section is on, whether a document exists, is open in
// the editor or takes part in payments, the payment-method key, how a
// printout is oriented, the colour of list text, which reports the user may
// open, the GTU and JPK marks of the open document and its KSeF number.

#include "app/options/company_options.h"
#include "app/options/long_lived_lists.h"
#include "model/people/user_rights.h"
#include "model/section_codes.h"
#include "util/lists/string_list.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

class Session;
class KindContext;

// What the queries read of the editor.  The defaults are a window whose
// editor has nothing open (the bare window, the receivables' own queries);
// the program's open-editor state answers every question.
class EditorState {
public:
    virtual ~EditorState() = default;
    // An entry is open in the editor.
    virtual bool IsEditing() const { return false; }
    // The key of the open entry.
    virtual std::string OpenKey() const { return {}; }
    // The calendar page is shown over the editor.
    virtual bool CalendarShown() const { return false; }
    // The VAT labels of the rows of the positions grid.
    virtual std::vector<std::string> PositionVatLabels() const { return {}; }
    // The GTU code of each position row, when codes are kept per row.
    virtual std::optional<std::vector<std::string>> PositionGtuCodes() const { return std::nullopt; }
    // The code chosen in the positions frame's GTU choice, and its row.
    virtual std::string EditedGtuCode() const { return {}; }
    virtual int EditedRow() const { return -1; }
    // The orientation of the transfer printout.
    virtual bool TransferPrintoutPortrait() const { return true; }
};

// The JPK procedure marks object a section uses.
enum class JpkProcKind {
    kSales,
    kPurchase,
};

class MainQueries {
public:
    struct Sources {
        Session& State;
        const CompanyOptions& Options;
        const DerivedDocumentsRegister& Derived;
        const EditorState& Editor;
        // The section codes of the go-to list.
        std::function<std::vector<model::SectionCode>()> NavigationCodes;
        // The logged-in user's rights; null: every right.
        std::function<bool(model::UserRight)> UserMay = {};
        model::SectionCode LedgerSection = model::SectionCode::kTaxBook;
        // The colour theme's text colour when the theme is on.
        std::optional<int> ThemeTextColour = std::nullopt;
    };
    explicit MainQueries(Sources sources) : s_(std::move(sources)) {}

    bool IsSectionOn(model::SectionCode code) const;
    bool IsAnyLedgerOn() const;
    bool IsCorrectedSectionOn(std::string_view correctionKey) const;
    bool DocumentExists(model::SectionCode kind, std::string_view key) const;
    bool IsOpenInEditor(model::SectionCode kind, std::string_view key, bool evenUnderCalendar) const;
    bool IsPayableDocument(model::SectionCode kind, std::string_view key) const;
    // New documents of the kind start with an instalment of 0 that keeps
    // them paid ("inne"/"nowezapl", for orders "nowezaplzam"); never for
    // transfers and pro-forma invoices, always for advance invoices.  Without
    // a kind: the current section's.
    bool UsesPaymentSchedule() const;
    bool UsesPaymentSchedule(model::SectionCode kind) const;
    // key + "SposobZaplaty" (+ "Zam" for orders, "Zak" for purchases).
    std::string AppendPaymentMethodKey(std::string key) const;
    // A position has the label "odwr.<no-break space>obc.".
    bool HasReverseChargePosition() const;
    static bool IsPortraitPrintout(std::string_view printKind, const EditorState& editor);
    int GetListFontColor() const;
    // The reports the user may open, sorted by title, each with its code as
    // the integer object.
    util::TStringList GetReportList(const KindContext& context) const;
    static std::vector<std::string> GetTemplateLanguages(std::string_view templateKind);

    static bool SectionHasJpkMarks(model::SectionCode code);
    JpkProcKind GetJpkProc() const;
    // The distinct GTU codes of the positions, "GTU_"-prefixed, ", "-joined.
    std::string GetDocumentGtuMarks() const;
    // The mark of one position: from codes, else the per-row codes, else the
    // edited code; "-" and the empty code give none.
    std::string GetPositionGtuMark(int row, const std::vector<std::string>* codes) const;

    // The KSeF number of a stored document; writing an empty one removes it.
    std::string ReadKsefNumber(model::SectionCode kind, std::string_view key) const;
    void WriteKsefNumber(model::SectionCode kind, std::string_view key, std::string_view number) const;

private:
    bool UserMay(model::UserRight right) const { return !s_.UserMay || s_.UserMay(right); }

    Sources s_;
};

}  // namespace orv::app
