#pragma once

// The view choices of the main window kept from one run to the next in the
// company settings, read when a company opens and written when it closes
// (a switch of the own company, exit).  The other view keys of the company
// settings are kept by their owners: the price modes ("inne"/"netto",
// "zakup-netto", "druk-brutto", "ostatnie"/"NieZmOgCen"), the saved search
// criteria ("szukacze2"), the specification templates ("SpecyfSzabl"), the
// purchase display ("pokZakF", "pokZakT"), the contact kinds
// ("firmy"/"kontakty"), the shared folder ("inne"/"siec") and the turnover
// levels ("inne"/"poz-od-obr").
//
// Stored form: section "firmy", keys "firma-inne" (the company block's
// options shown in the document editor), "firmy-inne" (the same on the
// companies page) and "firma-inne-term" (the block's terms), booleans as 1
// and 0, each written only when it differs from its default (shown when the
// companies' module 9 or 10 is installed) and deleted when it equals it.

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

}  // namespace orv::trade
