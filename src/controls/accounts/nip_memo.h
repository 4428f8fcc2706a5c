#pragma once

// TNipMemo: the tax-number (NIP) field of the company card.  It marks an
// invalid number (while the field has the focus a Polish number of any
// length passes) and, 10 ms after the last change, looks for the other
// companies with the same number.  When there are any, its arrow shows:
// with one company, that company is chosen at once; with more, a menu lists
// them (with pictures), and a click opens one.

#include "controls/dropdown/pull_down_memo3.h"
#include "util/lists/string_list.h"

#include <QIcon>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace orv::controls {

class TNipMemo : public TPullDownMemo3 {
    Q_OBJECT

public:
    // The tip of a field marked invalid.
    static const std::string kInvalidNipTip;

    explicit TNipMemo(QWidget* parent = nullptr);

    // The companies to compare with.
    std::function<util::TStringList()> OnListaFirm;
    // The tax number of a company.
    std::function<std::string(const std::string& company)> OnNipFirmy;
    // The company open in the card.
    std::function<std::string()> OnOtwarta;

signals:
    // Every change of the text.
    void edited();
    // A company was chosen from the menu.
    void companyClicked(const std::string& company);

public:
    // The picture of a company in the menu: the menu's pictures and the
    // index (preset to -1) of the company's picture among them.
    std::function<void(const std::string& company, std::vector<QIcon>& images, int& index)> OnImgFirmy;

signals:
    // The number is valid and no other company has it.
    void nowyPoprawny();

public:
    // Marks the number and starts the search again.
    void Recheck();

    // The other companies with the same number, as the last search found
    // them.
    const util::TStringList& Companies() const { return companies_; }
    // The open company has this number.
    bool OpenHasNumber() const { return openHasNumber_; }
    // Whether the search is waiting for its timer.
    bool SearchPending() const { return timer_.isActive(); }

protected:
    void FillList() override;

private:
    void Change();
    void Search();

    util::TStringList companies_;
    bool openHasNumber_ = false;
    QTimer timer_;
};

}  // namespace orv::controls
