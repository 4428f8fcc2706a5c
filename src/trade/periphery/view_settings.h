#pragma once

// The view choices of the main window kept from one run to the next in the
// company settings, read when a company opens and written when it closes
// (a switch of the own company, exit).  The other view keys of the company
// settings are kept by their owners: the price modes ("inne"/"netto",
// "zakup-netto", "druk-brutto", "ostatnie"/"NieZmOgCen"), the saved search
// criteria ("szukacze2"), the itemised-list templates ("SpecyfSzabl"), the
// purchase display ("pokZakF", "pokZakT"), the contact kinds
// ("firmy"/"kontakty"), the shared folder ("inne"/"siec") and the turnover
// levels ("inne"/"poz-od-obr").  The common attachment list
// ("inne"/"zalacz") waits for the attachments browser that shows it: until
// then nothing reads or writes the key, so a stored list stays as it is.
//
// The positions frame of the document editor: "ostatnie"/"towrodz", the
// position kind the user last chose in "Rodzaj:", which new positions start
// with (1 goods, 2 service, 3 outside the offer, written masked with 0x7F;
// default 1), and "towary"/"kolumny3", the
// column layout of its grid (TVSTColumns::GetLayout; default '', the grid's
// built-in layout).  Both are written back at every close, default or not.
//
// The company block: section "firmy", keys "firma-inne" (the company block's
// options shown in the document editor), "firmy-inne" (the same on the
// companies page) and "firma-inne-term" (the block's terms), booleans as 1
// and 0, each written only when it differs from its default (shown when the
// companies' module 9 or 10 is installed) and deleted when it equals it.

#include "trade/positions/position_handlers.h"

#include <functional>
#include <string>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

struct CompanyPanelViews {
    bool EditorOptions = false;     // "firma-inne"
    bool CompaniesOptions = false;  // "firmy-inne"
    bool Terms = false;             // "firma-inne-term"

    bool operator==(const CompanyPanelViews&) const = default;
};

// The panels are shown by default when module 9 or module 10 is installed.
bool CompanyPanelsShownByDefault(bool module9, bool module10);

CompanyPanelViews LoadCompanyPanelViews(store::TBiggerIniFile& settings, bool shownByDefault);
void SaveCompanyPanelViews(store::TBiggerIniFile& settings, const CompanyPanelViews& views, bool shownByDefault);

// ---- The positions frame ----

struct PositionsView {
    PositionKind Kind = PositionKind::kGoods;  // "towrodz"
    std::string ColumnLayout{};                // "kolumny3"

    bool operator==(const PositionsView&) const = default;
};

// A stored kind outside 1..3 (after the mask) gives goods.
PositionsView LoadPositionsView(store::TBiggerIniFile& settings);
void SavePositionsView(store::TBiggerIniFile& settings, const PositionsView& view);

// The positions view of the run: the one read when the company opened or
// the one the last editor left, and while an editor is open, that editor's
// own (so that a company closing under an open editor keeps what it shows).
class PositionsViewMemory {
public:
    using Reader = std::function<PositionsView()>;

    PositionsView Current() const { return read_ ? read_() : view_; }
    void Set(const PositionsView& view) { view_ = view; }
    // An editor opened: Current() reads its frame until it leaves (the
    // view of an editor followed before is kept first).
    void Follow(const void* editor, Reader read);
    // The editor goes: what its frame shows now is kept.  Another
    // editor than the one followed changes nothing.
    void Leave(const void* editor);

private:
    PositionsView view_;
    const void* editor_ = nullptr;
    Reader read_;
};

}  // namespace orv::trade
