// The open document as a whole: its new number ("Zmień nr") and its
// duplicate printout ("Duplikat").

#include "trade/editor/ui/document_editor.h"

#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "model/document_numbering.h"
#include "trade/editor/ui/frames/number_window.h"
#include "util/dates/month_keys.h"

#include <QLabel>

#include <string>

namespace orv::trade::ui {

namespace {

// The editor's kind keeps its documents in the editor's header store.
class EditedKindStore : public model::TKindStores {
public:
    EditedKindStore(model::SectionCode kind, store::TBiggerIniFile* header) : kind_(kind), header_(header) {}
    store::TBiggerIniFile* GetKindStore(model::SectionCode kind) override { return kind == kind_ ? header_ : nullptr; }

private:
    model::SectionCode kind_;
    store::TBiggerIniFile* header_;
};

}  // namespace

std::optional<std::string> TDocumentEditor::ChangeNumber()
{
    if (!services_.Schemes || !services_.Stores.Header)
        return std::nullopt;
    const model::SectionCode kind = services_.Context.Kind;
    model::TNumeracja& scheme = services_.Schemes->ForKind(kind);
    const std::string current = number_;

    NumberQuestion question = ChangeNumberQuestion(kind, current);
    question.Scheme = &scheme;
    question.Store = services_.Stores.Header;
    std::string composed;
    {
        TNowy window(question, this);
        window.SetChangeMode(current);
        if (window.exec() != QDialog::Accepted || !window.MayConfirm())
            return std::nullopt;
        composed = window.Number();
    }
    if (composed == current)
        return std::nullopt;

    // Kinds whose numbers must be unique get " - 2", " - 3" ... in the
    // month the document was opened in; the document itself does not
    // count.
    EditedKindStore stores(kind, services_.Stores.Header);
    const std::string monthKey = util::MonthKeyOf(key_);
    number_ = util::StripMonthKey(model::UniqueCardName(*services_.Schemes, stores, monthKey + composed, kind, key_));
    MarkChanged();
    const std::string title = model::DocumentKindWithNumber(kind, monthKey + number_, model::kNominative);
    setWindowTitle(controls::ToQString(title));
    lbNaglowek_->setText(controls::ToQString(title));
    controls::KeepTextRoom(lbNaglowek_);
    return number_;
}

void TDocumentEditor::PrintDuplicate()
{
    if (services_.Output)
        (void)services_.Output->OutputDuplicate(services_.Context.Kind, key_);
}

}  // namespace orv::trade::ui
