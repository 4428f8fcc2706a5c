// The place of "Podgląd" in the document editor's bottom bar (the preview
// feature offers it) and the default button of the bar.

#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/forms/named_widget.h"
#include "controls/text/qt_text.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/features/preview_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/date_time.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace orv::trade::ui {

using namespace orv::literals;

void TDocumentEditor::BuildPreviewButton()
{
    btnPodglad_ = controls::Named<QPushButton>(this, "btnPodglad");
    btnPodglad_->setText(controls::ToQString("Podgląd"_w));
    btnPodglad_->setAutoDefault(false);
    // Hidden until the preview feature offers it.
    btnPodglad_->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            btnPodgladEnter(now);
    });
}

void TDocumentEditor::btnPodgladEnter(QWidget* focused)
{
    // The bottom bar's buttons and check boxes and the company block: Enter
    // there confirms the document, as OK does.
    const QWidget* bottom[] = {btnPodglad_,
                               btnFakturyOK_,
                               btnAkceptuj_,
                               findChild<QPushButton*>("btnPowtarzanie"),
                               btnSpecyfikacja_,
                               findChild<QPushButton*>("btnPomocniczyZakup"),
                               findChild<QPushButton*>("btnZamow"),
                               Ogolne_->cxAktualizuj(),
                               Ogolne_->cxBiezacy()};
    const bool onBottom = std::find(std::begin(bottom), std::end(bottom), focused) != std::end(bottom) ||
                          (Firma_ && Firma_->isAncestorOf(focused));
    if (onBottom) {
        btnFakturyOK_->setDefault(true);
        return;
    }
    // The positions panel: Enter adds the typed position again.
    if (Pozycje_->isAncestorOf(focused))
        Pozycje_->btnDodaj()->setDefault(true);
}

std::filesystem::path TDocumentEditor::PreviewDocument(bool dragOnly)
{
    PreviewFeature* preview = features_.Find<PreviewFeature>();
    return preview ? preview->Preview(dragOnly) : std::filesystem::path();
}

std::optional<DateTime> TDocumentEditor::DueDateShown() const
{
    if (!IsShown(HeaderField::kDueDate))
        return std::nullopt;
    return util::DateOf(edTermin_->Date());
}

}  // namespace orv::trade::ui
