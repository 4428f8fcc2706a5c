// The issuer field "Wystawił(a)" of the document header: the own
// company's employees offered on entering, the chosen employee's display
// name shown on leaving, capitals at every word of the name.

#include "controls/memos/memo2.h"
#include "model/people/person_choice.h"
#include "model/services/card_services.h"
#include "trade/editor/ui/document_editor.h"
#include "util/text/locale_compare.h"

#include <QEvent>

namespace orv::trade::ui {

namespace {

std::string IssuerText(const controls::TMemo2* memo) { return util::Trim(memo->Text()); }

// The own company's employees, most recently used first.
util::TStringList OwnEmployees(model::TPracownicyLista* employees)
{
    util::TStringList people;
    model::TWyborPracownika(model::kOwnCompany, "").ResolveInto(people, employees);
    return people;
}

// Tells the editor when the field gains and loses the focus.
class IssuerFocus : public QObject {
public:
    IssuerFocus(QObject* parent, std::function<void()> entered, std::function<void()> left)
        : QObject(parent), entered_(std::move(entered)), left_(std::move(left))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            entered_();
        else if (event->type() == QEvent::FocusOut)
            left_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> entered_;
    std::function<void()> left_;
};

}  // namespace

void TDocumentEditor::HookIssuerField()
{
    if (!cbWystawil_)
        return;
    cbWystawil_->OnValidateText = [](controls::TMemo2*, std::string& text) { text = CapitalizePersonName(text); };
    cbWystawil_->installEventFilter(new IssuerFocus(
        cbWystawil_, [this] { IssuerEntered(); }, [this] { IssuerLeft(); }));
}

void TDocumentEditor::IssuerEntered() { cbWystawil_->SetItems(OwnEmployees(services_.Counterparty.Employees)); }

void TDocumentEditor::IssuerLeft()
{
    // A name typed as an employee's, case aside, shows as that employee's
    // name; any other name stays as typed.
    const std::string typed = IssuerText(cbWystawil_);
    if (typed.empty() || !services_.Counterparty.Employees)
        return;
    const util::TStringList people = OwnEmployees(services_.Counterparty.Employees);
    for (int i = 0; i < people.Count(); ++i) {
        if (util::AnsiSameText(people[i], typed)) {
            if (people[i] != typed)
                cbWystawil_->SetWindowText(people[i]);
            return;
        }
    }
}

}  // namespace orv::trade::ui
