/*
 * Judges a tax number as it is typed and looks for other companies that share it. Change sets the
 * error mark and starts a short timer; when it fires, Search rebuilds companies_, which decides
 * whether the arrow shows and what FillList offers. Company data come through callbacks set by the
 * owner, and without the list and number callbacks no match is found. The open company is kept out
 * of companies_ and noted in openHasNumber_.
 */
#include "controls/accounts/nip_memo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/company/company_data.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QApplication>

#include <algorithm>
#include <memory>

namespace orv::controls {

using namespace orv::literals;

const std::string TNipMemo::kInvalidNipTip =
    "Nieprawidłowy numer NIP: polski NIP ma 10 cyfr, a ostatnia z nich jest cyfrą kontrolną."_w;

TNipMemo::TNipMemo(QWidget* parent) : TPullDownMemo3(parent)
{
    setObjectName("NipMemo");
    SetWordWrap(false);
    SetUpperCaseFirst(false);
    SetBtnVisible(false);
    timer_.setSingleShot(true);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { Search(); });
    connect(this, &TPullMemo3::fieldChanged, this, [this] { Change(); });
    // The verdict depends on the focus: other lengths pass during typing, so the number is judged
    // again on leaving.
    connect(this, &TPullMemo3::exited, this, [this] { Change(); });
    SetOnKeyDown([this](int& key, Qt::KeyboardModifiers) {
        // With several matches Return opens the menu, and the key is zeroed to consume it. With
        // one match or none it is passed on unchanged.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && companies_.Count() > 1) {
            key = 0;
            GetMemo()->DropDown();
        }
    });
}

void TNipMemo::Change()
{
    // Also raised on leaving the field and by Recheck, when the text may be the same as before.
    emit edited();
    const bool invalid = !util::IsValidNip(GetText(), {.AcceptOtherLength = IsMemoFocused(), .Strict = false});
    SetError(invalid);
    // The red corner says why in its tip (the field and its parts show it).
    const QString tip = ToQString(kInvalidNipTip);
    // Only this tip is taken away again; a different tip stays while the number is valid.
    if (invalid)
        setToolTip(tip);
    else if (toolTip() == tip)
        setToolTip({});
    // Starting a running timer restarts it, so a burst of changes ends in one search.
    timer_.start();
}

void TNipMemo::Recheck() { Change(); }

void TNipMemo::Search()
{
    timer_.stop();
    companies_.Clear();
    const std::string text = GetText();
    const bool valid = util::IsValidNip(text, {.Strict = true});
    if (valid) {
        const std::string number = util::ComparableNip(text);
        const std::string open = OnOtwarta ? OnOtwarta() : std::string();
        openHasNumber_ = false;
        if (OnListaFirm && OnNipFirmy) {
            const util::TStringList all = OnListaFirm();
            for (const std::string& company : all.ToVector()) {
                // Both numbers go through ComparableNip, so that they are compared in the same
                // form.
                if (util::ComparableNip(OnNipFirmy(company)) != number)
                    continue;
                if (util::AnsiSameText(company, open))
                    openHasNumber_ = true;
                else
                    companies_.Add(company);
            }
        }
    }
    SetBtnVisible(companies_.Count() > 0);
    // If the open company and company B have the number, companies_ holds just B: the arrow shows
    // and no signal goes out. If the open company alone has it, the arrow is hidden and the signal
    // is still held back.
    if (valid && companies_.Count() == 0 && !openHasNumber_)
        emit nowyPoprawny();
}

void TNipMemo::FillList()
{
    if (companies_.Count() <= 1) {
        if (companies_.Count() == 1)
            emit companyClicked(companies_[0]);
        return;
    }
    const std::string open = OnOtwarta ? OnOtwarta() : std::string();
    std::vector<std::string> entries = companies_.ToVector();
    // Matches A and C with B open give the menu A, B, C, where B is checked and picking it does
    // nothing.
    if (openHasNumber_)
        entries.push_back(open);
    std::sort(entries.begin(), entries.end(),
              [](const std::string& a, const std::string& b) { return util::AnsiCompareText(a, b) < 0; });
    auto menu = std::make_unique<TMyPopupMenu>(this);
    menu->setObjectName("NipMenu");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& company = entries[i];
        QAction* item = menu->addAction(ToQString(company));
        item->setData(static_cast<int>(i));
        // An index left at -1, or outside the pictures, gives an entry without an icon.
        int index = -1;
        if (OnImgFirmy) {
            OnImgFirmy(company, menu->Images(), index);
            if (index >= 0 && index < static_cast<int>(menu->Images().size()))
                item->setIcon(menu->Images()[static_cast<size_t>(index)]);
        }
        const bool isOpen = openHasNumber_ && util::AnsiSameText(company, open);
        item->setCheckable(isOpen);
        item->setChecked(isOpen);
    }
    QAction* picked = menu->exec(mapToGlobal(QPoint(0, height())));
    // A click toggles a checkable entry before exec returns: the open
    // company is known by its name.
    const bool act =
        picked && !(openHasNumber_ && util::AnsiSameText(entries[static_cast<size_t>(picked->data().toInt())], open));
    // The name is copied while picked still exists, as the menu is destroyed next. The signal
    // comes last, once the menu is gone and pending events are handled.
    const std::string company = act ? entries[static_cast<size_t>(picked->data().toInt())] : std::string();
    menu.reset();
    QApplication::processEvents();
    if (act)
        emit companyClicked(company);
}

}  // namespace orv::controls
