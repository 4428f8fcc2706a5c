#pragma once

// Steps the roads of the documents share, each as a user takes it: a new
// invoice started with Ctrl+N, its fields and positions typed, a date typed
// into a date field, the work on several computers switched on in the
// settings, and the change records that the shared folder carries found.

#include "util/dates/date_time.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

class QWidget;

namespace orv::shell {
class MainWindow;
}
namespace orv::controls {
class TMyDateTimePicker;
}
namespace orv::trade::ui {
class TDocumentEditor;
class TGoodsCard;
}  // namespace orv::trade::ui

namespace orv::test {

class ModalAnswers;

// The document editor shown on the main window; null when none is.
trade::ui::TDocumentEditor* ShownEditor(orv::shell::MainWindow& window);

// A key pressed where the user's focus is, in the active main window.
void PressInWindow(orv::shell::MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers);

// Ctrl+N in the main window, the proposed number confirmed with OK: the
// new invoice's key (empty when no editor came).
std::string StartNewInvoice(orv::shell::MainWindow& window, ModalAnswers& answers);

// The entry list's row of the key chosen and opened with Enter: the
// editor shown (null when the row is not listed or nothing opened).
trade::ui::TDocumentEditor* OpenListedEntry(orv::shell::MainWindow& window, const std::string& key);

// "Szukaj" switched on in the settings (a new machine has no search
// field); a failure when the settings offer no such option.
void SwitchSearchOn(orv::shell::MainWindow& window, ModalAnswers& answers);

// The goods section, the item's row chosen and opened with Enter: its
// card once shown (null, and a failure, when the list does not name it).
trade::ui::TGoodsCard* OpenGoodsCard(orv::shell::MainWindow& window, const std::string& name);

// Types over the text of an editor's field (a memo, an edit line, a number
// field), as the user does after clicking it and selecting what is there.
void TypeOver(QWidget* field, const QString& text);
// TypeOver with a UTF-8 text, then Tab, the field's timers let run.
void TypeAndLeave(QWidget* field, const char* text);

// The header fields an invoice asks for before its save (the way of
// payment, the place of issue, the issuer, the transport), each typed where
// the editor shows it.
void TypeHeaderFields(trade::ui::TDocumentEditor& editor);

// A position as its user types it into the entry panel (UTF-8 texts; the
// rate as the rate list shows it, e.g. "23 %").
struct TypedLine {
    const char* Name;
    const char* Unit;
    const char* Pkwiu;
    const char* Rate;
    const char* Quantity;
    const char* Price;
};
// The position typed into the entry panel and added with Enter.
void TypeLine(trade::ui::TDocumentEditor& editor, const TypedLine& line);

// "Nowy towar", each time it asks, answered with the quantity typed and OK.
void AnswerNewGoods(ModalAnswers& answers, const char* quantity);

// "Edytuj" of the positions' level choice: in the level editor a level of
// the surcharge and remark is added (with its "Od obrotów:" threshold when
// one is given), the list's first level chosen again (the position being
// entered keeps its level) and the editor closed with its OK.
void AddPriceLevel(trade::ui::TDocumentEditor& editor, const char* surcharge, const char* remark,
                   const char* threshold = nullptr);

// The date typed into a long-form date field ("d MMMM yyyy"): the day, the
// month's name and the year, each section after the previous one, as the
// keyboard reaches them.
void TypeDate(controls::TMyDateTimePicker* field, DateTime date);

// In the settings window: the chapter (its UTF-8 caption) chosen in the
// list, its button that opens a detail page clicked, and the settings
// closed with OK once the page (answered by the caller) has closed.
void OpenDetailPage(QWidget* settings, const char* chapter, const char* button);
// The chapter of the settings clicked in their list of chapters.
void OpenSettingsChapter(QWidget* settings, const char* chapter);

// "Ustawienia" → "7: Więcej szczegółów dokumentów": "Faktury RR" ticked,
// as the buyer does it, the settings closed with OK.
void TickRrInvoicesInTheSettings(orv::shell::MainWindow& window, ModalAnswers& answers);

// "Ustawienia" (Alt+F5): "Nowe jako zapłacone" of the documents' chapter
// checked or cleared, the settings closed with OK (which writes it as the
// page does: on leaves no key).  A failure when the settings do not show
// it; its state before, for the caller's check.
bool SwitchNewDocumentsPaid(orv::shell::MainWindow& window, ModalAnswers& answers, bool on);

// "Ustawienia" (Alt+F5) → "5: Dodatkowe narzędzia" → "Praca na wielu
// komputerach": the number of computers and the shared folder typed, both
// windows closed with OK.
void SwitchNetworkOn(orv::shell::MainWindow& window, ModalAnswers& answers, int computers,
                     const std::filesystem::path& folder);

// A company keeping the tax book is warned at OK of what the ledger lacks
// (the business event of a purchase, the supplier's invoice number of an
// order): the user goes on with "Tak".
void GoOnDespiteTheLedgersWarning(ModalAnswers& answers);

// "Ustawienia" → "2: Księgowość": the section's switch (its object name:
// "cxOdpady", "cxKsiazka"…) ticked, the settings closed with OK; a failure
// when the settings do not offer it.
void SwitchLedgerSectionOn(orv::shell::MainWindow& window, ModalAnswers& answers, const char* check);
inline void SwitchWasteRegisterOn(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    SwitchLedgerSectionOn(window, answers, "cxOdpady");
}

// The change records (".orvd") below a folder.
std::vector<std::filesystem::path> ChangeRecordFiles(const std::filesystem::path& folder);

// The modal windows the road saw, one a line (for the failure messages).
std::string SeenWindows(const ModalAnswers& answers);

// The save window: the file's name typed, the type chosen in its list with
// the arrow keys until the PDF shows, and Enter.
void SaveAsPdf(QWidget* window, const std::filesystem::path& file);

// OK clicked in the shown editor; at the output dialog "Zapisz do pliku"
// (Ctrl+S) saves the printout under the file's name as a PDF.  The dialog,
// on top again for a moment when the save window closes, is answered once.
// The PDF's path once it is written and every answer was used; empty (and
// a failure) when that did not come.
std::filesystem::path ConfirmSavingPdf(orv::shell::MainWindow& window, ModalAnswers& answers,
                                       const std::filesystem::path& file);
// "Duplikat" of the open document, saved at the output dialog as
// ConfirmSavingPdf saves: the PDF's path, or empty (and a failure).
std::filesystem::path SaveDuplicateAsPdf(orv::shell::MainWindow& window, ModalAnswers& answers,
                                         const std::filesystem::path& file);

// "Koryguj" on the open invoice, the correction's proposed number confirmed
// with OK: the correction's editor once shown; null (and a failure) when
// none came.
trade::ui::TDocumentEditor* StartCorrection(orv::shell::MainWindow& window, ModalAnswers& answers);

}  // namespace orv::test
