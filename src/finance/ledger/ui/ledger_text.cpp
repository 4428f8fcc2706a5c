/*
 * Names the ledger books for headings and captions, and cleans the text typed into the editor's
 * fields.
 */
#include "finance/ledger/ui/ledger_text.h"

#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "model/section_codes.h"
#include "util/text/text_helpers.h"

#include <QLineEdit>

namespace orv::finance::ui {

std::string BookName(LedgerBook book)
{
    // The cast needs each LedgerBook value to equal the SectionCode of the same book.
    return model::DocumentKindName(static_cast<model::SectionCode>(book), model::kSectionHeading);
}

std::string BookCaption(LedgerBook book)
{
    const std::string name = BookName(book);
    const std::size_t bracket = name.find('(');
    // "VAT (Zakupy)" has its bracket at 4, so at is 5 and the caption "VAT (&Zakupy):"; "VAT"
    // gives "&VAT:".
    const std::size_t at = bracket == std::string::npos ? 0 : bracket + 1;
    return name.substr(0, at) + "&" + name.substr(at) + ":";
}

std::string TypedText(QLineEdit& field)
{
    const std::string typed = controls::FromQString(field.text());
    const std::string clean = util::ReplaceReservedChars(typed);
    if (clean != typed) {
        // setText moves the cursor to the end, which would disturb typing in the middle.
        const int cursor = field.cursorPosition();
        field.setText(controls::ToQString(clean));
        field.setCursorPosition(cursor);
    }
    return clean;
}

}  // namespace orv::finance::ui
