#pragma once

// TSekcjaWyborFrame: the section choice of an open cost estimate, beside
// the editor's totals ("Sekcja"): the section names (a click asks the owner
// to switch to the section), the document totals and "Edytuj sekcje", which
// asks the owner to open the section editor.  "Przelew" stays hidden.
//
// The totals label keeps its designed caption as the template: "%n", "%v"
// and "%b" stand for the net total, the VAT total and the amount to pay,
// each as money in the document's currency.

#include "util/amounts/currency.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QGroupBox;
class QPushButton;

namespace orv::controls {
class TFitButton;
class TInfoLabel;
class TVSTListBox;
}  // namespace orv::controls

namespace orv::trade::ui {

class TSekcjaWyborFrame : public QWidget {
    Q_OBJECT

public:
    explicit TSekcjaWyborFrame(QWidget* parent = nullptr);

    // The rows are replaced only when the names differ; the selected row
    // stays while it exists.  No signal.
    void SetNames(const std::vector<std::string>& names);
    std::vector<std::string> Names() const;
    // No signal.
    void Select(int index);
    int SelectedIndex() const;

    // Every "%n", "%v" and "%b" of the template replaced by the amount with
    // the currency's unit ("zł" for the home currency).
    static std::string FormatTotals(std::string_view templ, Currency net, Currency vat, Currency amount,
                                    std::string_view currencyCode);
    void RefreshTotals(Currency net, Currency vat, Currency amount, std::string_view currencyCode);
    // The designed caption of the totals label.
    static std::string TotalsTemplate();

signals:
    // The user chose a row.
    void sectionClicked(int index);
    // "Edytuj sekcje".
    void editSections();

private:
    QGroupBox* gbSekcja_ = nullptr;
    controls::TVSTListBox* lxSekcja_ = nullptr;
    controls::TInfoLabel* lbNettoVATBrutto_ = nullptr;
    controls::TFitButton* btnEdytujSekcje_ = nullptr;
    controls::TFitButton* btnPrzelew_ = nullptr;
};

}  // namespace orv::trade::ui
