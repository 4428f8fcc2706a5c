#include "saved_invoices.h"

#include "gallery_scenes.h"
#include "road_hand.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/drawing/color_theme.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/fonts.h"
#include "model/document_kinds.h"
#include "output/dispatch/ui/output_dialog.h"
#include "output/documents/document_quick_view.h"
#include "output/print/html_to_pdf.h"
#include "platform/process_launcher.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/amounts/amounts.h"
#include "util/files/files.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace orv::gallery {

namespace {

namespace fs = std::filesystem;
using trade::ui::TDocumentEditor;
using namespace orv::literals;

// Chairs and their fitting enough for the long invoice to print on 20
// pages.
constexpr int kLongInvoicePositions = 850;

// A position's fields take their text as it is typed; the rounds of the
// event loop after each added position let the list catch up.  A few
// only: the long invoice has hundreds of positions.
constexpr int kPositionSettle = 2;

// Long enough for the printout of the long invoice to be made.
constexpr int kPrintoutMs = 120000;

using road::ModalAnswers;
using road::Settle;
using road::TypeText;

// The own company as its user types it into "Moja firma" at the first
// start.
constexpr road::OwnCompany kOwnCompany = {.Name = "Pracownia Stolarska „Dąb” Sp. z o.o.",
                                          .Street = "ul. Św. Filipa 17/3",
                                          .PostalCode = "31150",
                                          .City = "Kraków",
                                          .Nip = "6762468549",
                                          .Regon = "351558390",
                                          .Account = "61109010140000071219812874"};

// The folder the program runs from in the build tree (build/<preset>/src,
// its factory data beside it) or in an installation; empty when neither
// holds the factory databases.
fs::path ProgramFolder()
{
    // The gallery lies two folders below the build tree's root, the program
    // in its src/; an installed gallery lies beside the program.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const char* relative : {"../../src", "."}) {
        const fs::path folder = QDir::cleanPath(here.absoluteFilePath(relative)).toStdString();
        if (fs::exists(app::FindFactoryDataFolder(folder) / "data.db"))
            return folder;
    }
    return {};
}

struct TypedPosition {
    QString Name;
    QString Unit;
    QString Pkwiu;
    QString Vat;
    QString Quantity;
    QString Price;
};

struct TypedInvoice {
    // With no card of the buyer on file, its name is the identifier.
    QString Counterparty;
    // The buyer's address.
    QString Street;
    QString PostalCode;
    QString City;
    // The day of the month typed into the due date.
    int DueDay;
    std::vector<TypedPosition> Positions;
};

TypedInvoice ShortInvoice()
{
    return {.Counterparty = QString::fromUtf8("Łódzkie Zakłady Meblowe „Żuraw” S.A."),
            .Street = QString::fromUtf8("ul. Piotrkowska 104"),
            .PostalCode = "90-926",
            .City = QString::fromUtf8("Łódź"),
            .DueDay = 28,
            .Positions = {
                {QString::fromUtf8("Stół dębowy „Kraków” 180×90 cm"), "szt.", "31.01.12", "23 %", "2", "2400,00"},
                {QString::fromUtf8("Deska sosnowa 25×100 mm"), "metr", "16.10.10", "23 %", "12,5", "18,40"},
                {QString::fromUtf8("Transport i wniesienie"), QString::fromUtf8("usł."), "49.41.19", "8 %", "1",
                 "300,00"},
                {QString::fromUtf8("Książka „Meble z drewna”"), "egz.", "58.11.19", "5 %", "3", "20,00"},
            }};
}

// Chairs of five woods at 23 % and, every seventh position, their fitting
// at 8 %.
TypedInvoice LongInvoice()
{
    TypedInvoice invoice = ShortInvoice();
    invoice.Positions.clear();
    static const char* const kWoods[] = {"dębowe", "bukowe", "jesionowe", "sosnowe", "olchowe"};
    for (int n = 1; n <= kLongInvoicePositions; ++n) {
        if (n % 7 == 0)
            invoice.Positions.push_back({QString::fromUtf8("Montaż i regulacja krzesła nr %1").arg(n),
                                         QString::fromUtf8("usł."), "33.12.19", "8 %", "1", "45,00"});
        else
            invoice.Positions.push_back(
                {QString::fromUtf8("Krzesło %1 „Żuraw” nr %2").arg(QString::fromUtf8(kWoods[n % 5])).arg(n), "szt.",
                 "31.01.11", "23 %", n % 3 == 0 ? "2" : "1", QString("%1,00").arg(300 + 5 * (n % 7))});
    }
    return invoice;
}

// A cost estimate of a builder: the materials, then the labour, whose
// first position is priced by the whole sum of the materials (its price as
// typed is replaced).
struct TypedEstimate {
    TypedInvoice Header;
    std::vector<TypedPosition> Materials;
    std::vector<TypedPosition> Labour;
};

TypedEstimate BuildersEstimate()
{
    TypedEstimate estimate;
    estimate.Header = {.Counterparty = QString::fromUtf8("Budowa Nowak – dom jednorodzinny"),
                       .Street = QString::fromUtf8("ul. Jaśminowa 8"),
                       .PostalCode = "32-020",
                       .City = QString::fromUtf8("Wieliczka"),
                       .DueDay = 28,
                       .Positions = {}};
    estimate.Materials = {
        {QString::fromUtf8("Cegła pełna ceramiczna"), "szt.", "", "23 %", "1200", "1,85"},
        {QString::fromUtf8("Cement portlandzki 25 kg"), "worek", "", "23 %", "40", "28,50"},
        {QString::fromUtf8("Piasek budowlany"), "t", "", "23 %", "3", "95,00"},
    };
    estimate.Labour = {
        {QString::fromUtf8("Robocizna – murowanie ścian"), "kpl.", "", "23 %", "1", "1,00"},
        {QString::fromUtf8("Transport materiałów"), QString::fromUtf8("usł."), "", "8 %", "1", "250,00"},
    };
    return estimate;
}

// Three positions at the three usual VAT rates, the first in hours.
std::vector<TypedPosition> ThreeRates()
{
    return {{QString::fromUtf8("Projekt wnętrza"), "godz.", "", "23 %", "12", "150,00"},
            {QString::fromUtf8("Przewóz mebli"), QString::fromUtf8("usł."), "", "8 %", "1", "300,00"},
            {QString::fromUtf8("Książka „Meble z drewna”"), "szt.", "", "5 %", "4", "45,50"}};
}

// The kinds pictured in a new document's editor, with their pictures'
// names.
constexpr std::array<std::pair<model::SectionCode, const char*>, kKindEditorCount> kPicturedKinds = {{
    {model::SectionCode::kSalesInvoice, "editor-fit-invoice"},
    {model::SectionCode::kReceipt, "editor-fit-receipt"},
    {model::SectionCode::kDeliveryNote, "editor-fit-delivery-note"},
    {model::SectionCode::kCostEstimate, "editor-fit-estimate"},
    {model::SectionCode::kOrder, "editor-fit-order"},
    {model::SectionCode::kExportInvoice, "editor-fit-export"},
    {model::SectionCode::kEuInvoice, "editor-fit-eu"},
    {model::SectionCode::kPurchase, "editor-fit-purchase"},
    {model::SectionCode::kProforma, "editor-fit-proforma"},
    {model::SectionCode::kAdvanceInvoice, "editor-fit-advance"},
}};

// The road of one run: the program, the hand on its modal windows, and
// what went wrong.
class InvoiceRoad {
public:
    // What goes wrong on the road is added to `problems`: fields and
    // buttons not found, windows other than those awaited.
    InvoiceRoad(orv::shell::Program& program, ModalAnswers& hand, std::vector<std::string>& problems)
        : program_(program), hand_(hand), problems_(problems)
    {}

    // The main window shown, the own company typed in, the invoices'
    // section chosen.
    QString Begin()
    {
        orv::shell::MainWindow& window = program_.Window();
        program_.Show();
        if (!QTest::qWaitForWindowExposed(&window))
            return "Okno główne programu się nie pokazało.";
        if (!QTest::qWaitFor(
                [this] {
                    return !QApplication::activeModalWidget() &&
                           program_.GetSession().Adresy().ValueExists("Moja firma", "Adr");
                },
                20000))
            return "Dane mojej firmy nie zostały zapisane.";
        if (!window.GoToSection(model::SectionCode::kSalesInvoice))
            return "Nie można przejść do faktur.";
        return {};
    }

    // Ctrl+N with the proposed number: the new invoice typed and
    // confirmed; its printout saved from the output dialog.  `key` and
    // `number` take the invoice's.
    QString TypeNew(const TypedInvoice& invoice, const fs::path& file, std::string& key, std::string& number,
                    const std::function<void(TDocumentEditor&)>& beforeOk = {})
    {
        hand_.Then([this](QWidget* number) { Click(number, "OK"); }, "the number of the new invoice");
        Press(Qt::Key_N, Qt::ControlModifier);
        TDocumentEditor* editor = Editor();
        if (!editor)
            return "Edytor nowej faktury się nie otworzył.";
        key = editor->Key();
        number = editor->Number();
        TypeHeader(*editor, invoice);
        for (std::size_t index = 0; index < invoice.Positions.size(); ++index)
            TypePosition(*editor, invoice.Positions[index], index);
        if (beforeOk)  // the preview
            beforeOk(*editor);
        return Confirm(*editor, file, "*.pdf");
    }

    // The saved invoice opened again from the list and confirmed; its
    // printout saved as HTML.
    QString OpenAndConfirm(const std::string& key, const fs::path& file)
    {
        const std::vector<std::string>& keys = program_.Window().EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), key);
        auto* list = program_.Window().findChild<controls::TVSTListBox*>("ListBox");
        if (row == keys.end() || !list)
            return "Zapisanej faktury nie ma na liście.";
        list->SetItemIndex(static_cast<int>(row - keys.begin()));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        TDocumentEditor* editor = Editor();
        if (!editor || editor->Key() != key)
            return "Zapisana faktura nie otworzyła się w edytorze.";
        return Confirm(*editor, file, "*.html");
    }

    // The cost estimates' section, Ctrl+N: "Edytuj sekcje" gives the two
    // sections and the sum link, the positions typed section by section,
    // the editor pictured on "Robocizna" into `picture`, and OK saves the
    // printout.
    QString TypeEstimate(const TypedEstimate& estimate, const fs::path& file, QImage& picture)
    {
        if (!program_.Window().GoToSection(model::SectionCode::kCostEstimate))
            return "Nie można przejść do kosztorysów.";
        hand_.Then([this](QWidget* number) { Click(number, "OK"); }, "the number of the new estimate");
        Press(Qt::Key_N, Qt::ControlModifier);
        TDocumentEditor* editor = Editor();
        if (!editor)
            return "Edytor nowego kosztorysu się nie otworzył.";
        if (!editor->SectionChoice())
            return "Edytor kosztorysu nie ma wyboru sekcji.";
        if (QString problem = EditSections(*editor); !problem.isEmpty())
            return problem;
        std::size_t row = 0;
        ShowSection(*editor, 0);
        for (const TypedPosition& position : estimate.Materials)
            TypePosition(*editor, position, row++);
        ShowSection(*editor, 1);
        row = 0;
        for (const TypedPosition& position : estimate.Labour)
            TypePosition(*editor, position, row++);
        TypeHeader(*editor, estimate.Header);
        // The header typed last leaves the focus there; the list of the
        // section shown is the user's again.
        ShowSection(*editor, 1);
        picture = WholeEditor(*editor);
        return Confirm(*editor, file, "*.pdf");
    }

    // Ctrl+N in the kind's section with the number proposed (a purchase's
    // typed), three positions at three VAT rates typed where the kind has
    // positions, the main window at the size of a 1280x800 desktop pictured
    // into `picture`, and "Anuluj" leaving the document unsaved.
    QString PictureNewDocument(model::SectionCode kind, QImage& picture)
    {
        orv::shell::MainWindow& window = program_.Window();
        if (!window.GoToSection(kind))
            return "Nie można przejść do sekcji dokumentu.";
        Press(Qt::Key_N, Qt::ControlModifier);
        TDocumentEditor* editor = Editor();
        if (!editor || editor->Kind() != kind)
            return "Edytor nowego dokumentu się nie otworzył.";
        if (editor->Pozycje()->isVisible()) {
            std::size_t row = 0;
            for (const TypedPosition& position : ThreeRates())
                TypePosition(*editor, position, row++);
        }
        window.showNormal();
        window.resize(1280, 800);
        Activate();
        Settle();
        picture = window.grab().toImage();
        if (editor->IsChanged())
            hand_.Then([this](QWidget* question) { Click(question, "Nie"); }, "the changes left unsaved");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
        if (!QTest::qWaitFor([&window] { return !window.findChild<TDocumentEditor*>("DocumentEditor"); }, 20000))
            return "Edytor dokumentu się nie zamknął.";
        return {};
    }

private:
    // "Edytuj sekcje": the first section named "Materiały", a second one
    // added as "Robocizna" with 100 % of the sum of the first, both titles
    // printed, "Powrót".
    QString EditSections(TDocumentEditor& editor)
    {
        Activate();
        QTest::mouseClick(editor.SectionChoice()->findChild<QWidget*>("btnEdytujSekcje"), Qt::LeftButton);
        Settle();
        trade::ui::TSekcje* sections = editor.SectionEditor();
        if (!sections || !sections->isVisible())
            return "Edytor sekcji się nie otworzył.";
        TypeTitle(*sections, QString::fromUtf8("Materiały"));
        PrintTitle(*sections);
        QTest::mouseClick(sections->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
        Settle();
        TypeTitle(*sections, "Robocizna");
        PrintTitle(*sections);
        auto* sum = sections->findChild<QCheckBox*>("cxSuma");
        auto* percent = sections->findChild<QWidget*>("edProcent");
        if (!sum || !percent)
            return "Edytor sekcji nie ma pól sumy.";
        QTest::mouseClick(sum, Qt::LeftButton, {}, QPoint(8, sum->height() / 2));
        Settle();
        Type(sections, "edProcent", "100");
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Tab);
        Settle();
        QTest::mouseClick(sections->findChild<QWidget*>("btnPowrot"), Qt::LeftButton);
        Settle();
        if (sections->isVisible())
            return "Edytor sekcji się nie zamknął.";
        if (editor.SectionChoice()->Names().size() != 2)
            return "Wybór sekcji nie pokazuje dwóch sekcji.";
        return {};
    }

    // The section editor's title typed over and left with Tab.
    void TypeTitle(trade::ui::TSekcje& sections, const QString& title)
    {
        auto* field = sections.findChild<controls::TPullMemo3*>("cbNazwa");
        if (!field) {
            problems_.push_back("brak pola tytułu sekcji");
            return;
        }
        field->setFocus();
        field->SelectAll();
        TypeText(field->GetMemo(), title);
        QTest::keyClick(field->GetMemo(), Qt::Key_Tab);
        Settle();
    }

    // The editor drawn with the main window wide enough for the header's
    // row (the counterparty, the header fields and the section choice) not
    // to scroll sideways, as on a wide screen.
    QImage WholeEditor(TDocumentEditor& editor)
    {
        orv::shell::MainWindow& window = program_.Window();
        if (auto* row = editor.findChild<QScrollArea*>("sbNaglowek"); row && row->widget()) {
            const int missing = row->widget()->sizeHint().width() - row->viewport()->width();
            if (missing > 0)
                window.resize(window.width() + missing, std::max(window.height(), 760));
        } else {
            problems_.push_back("brak wiersza nagłówka edytora");
        }
        Settle();
        return editor.grab().toImage();
    }

    // "Drukuj tytuł" ticked for the section edited: its title heads its
    // rows on the printout.
    void PrintTitle(trade::ui::TSekcje& sections)
    {
        auto* print = sections.findChild<QCheckBox*>("cxDrukuj");
        if (!print) {
            problems_.push_back("brak pola drukowania tytułu sekcji");
            return;
        }
        if (!print->isChecked())
            QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(8, print->height() / 2));
        Settle();
        if (!print->isChecked())
            problems_.push_back("tytuł sekcji nie został zaznaczony do druku");
    }

    // The section choice's row clicked.
    void ShowSection(TDocumentEditor& editor, int index)
    {
        Activate();
        auto* list = editor.SectionChoice()->findChild<controls::TVSTListBox*>("lxSekcja");
        if (!list) {
            problems_.push_back("brak listy sekcji");
            return;
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
        Settle();
        if (editor.CurrentSection() != index)
            problems_.push_back("sekcja " + std::to_string(index) + " nie została pokazana");
    }

    void Type(QWidget* window, const char* objectName, const QString& text, int settleRounds = 20)
    {
        if (!road::TypeInto(window, objectName, text, {.replace = true, .settleRounds = settleRounds}))
            problems_.push_back("brak pola " + std::string(objectName));
    }

    void Unexpected(QWidget* window)
    {
        problems_.push_back("zamiast oczekiwanego okno " + window->windowTitle().toStdString() + ": " +
                            road::WindowText(window));
    }

    void Click(QWidget* window, const QString& caption)
    {
        if (!road::ClickButton(window, caption))
            problems_.push_back("brak przycisku " + caption.toStdString() + " w oknie " +
                                window->windowTitle().toStdString());
    }

    // The editor, laid on the main window's documents page, once it is
    // open.
    TDocumentEditor* Editor()
    {
        TDocumentEditor* editor = nullptr;
        (void)QTest::qWaitFor(
            [this, &editor] {
                editor = program_.Window().findChild<TDocumentEditor*>("DocumentEditor");
                return editor && editor->isVisible();
            },
            20000);
        return editor && editor->isVisible() ? editor : nullptr;
    }

    // The main window brought to the front, as the user's click on it
    // does: a window left inactive (after a modal window closed) gets no
    // focus changes, so a field typed into would never be left and never
    // take its text.
    void Activate()
    {
        orv::shell::MainWindow& window = program_.Window();
        if (QApplication::activeWindow() == &window)
            return;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            problems_.push_back("okno główne nie stało się aktywne");
    }

    // A key pressed where the user's focus is, in the active main window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        Activate();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &program_.Window(), key, modifiers);
    }

    void TypeHeader(TDocumentEditor& editor, const TypedInvoice& invoice)
    {
        // The counterparty typed into the company block: its identifier,
        // its name when the block has none yet, and its address.
        Type(&editor, "cbFirma", invoice.Counterparty);
        if (QWidget* block = editor.findChild<QWidget*>("Firma")) {
            auto* name = block->findChild<controls::TPullMemo3*>("cbNazwa");
            if (name && util::Trim(name->GetText()).empty())
                Type(block, "cbNazwa", invoice.Counterparty);
            Type(block, "cbUlica", invoice.Street);
            Type(block, "cbKod", invoice.PostalCode);
            Type(block, "cbMiasto", invoice.City);
        }
        // The header's fields, where the kit shows them (a position has a
        // remark field of the same name).
        QWidget* header = editor.Ogolne();
        const std::array<std::pair<const char*, const char*>, 5> fields = {{
            {"cbMiejsceWystawienia", "Kraków"},
            {"cbSposobZaplaty", "przelewem"},
            {"cbWystawil", "Anna Wiśniewska"},
            {"cbSrodekTransportu", "własny sprzedawcy"},
            {"cbUwagi", "Dziękujemy, zapraszamy ponownie!"},
        }};
        for (const auto& [field, text] : fields)
            if (auto* widget = header->findChild<QWidget*>(field); widget && widget->isVisible())
                Type(header, field, QString::fromUtf8(text));
        // The day of the due date typed over the one proposed.
        if (auto* due = editor.findChild<controls::TMyDateTimePicker*>("edTermin")) {
            due->setFocus(Qt::TabFocusReason);
            due->setCurrentSection(QDateTimeEdit::DaySection);
            TypeText(due, QString::number(invoice.DueDay));
            QTest::keyClick(due, Qt::Key_Tab);
            Settle();
        }
    }

    // One position typed into the entry panel and added with Enter; it is
    // the `index`-th row of the invoice.
    void TypePosition(TDocumentEditor& editor, const TypedPosition& position, std::size_t index)
    {
        // The window the previous position's questions left is the user's
        // again.
        Activate();
        trade::ui::TPozycje& positions = *editor.Pozycje();
        QWidget* panel = positions.pnlPozycja();
        Type(panel, "cbNazwa", position.Name, 0);
        positions.cbJm()->setFocus();
        positions.cbJm()->selectAll();
        TypeText(positions.cbJm(), position.Unit);
        Type(panel, "cbPKWiU", position.Pkwiu, 0);
        // The rate picked from the list, as a click on its line does: its
        // digits typed would join the list's search of the rate typed a
        // moment before, the road typing faster than a user.
        controls::TMyComboBox* vat = positions.cbStawkaVAT();
        vat->setFocus();
        const int rate = vat->findText(position.Vat);
        vat->setCurrentIndex(rate);
        emit vat->activated(rate);
        Type(panel, "edIlosc", position.Quantity, 0);
        Type(panel, "edSprzedaz", position.Price, 0);
        QTest::keyClick(positions.edSprzedaz(), Qt::Key_Return);
        Settle(kPositionSettle);
        CheckQuantity(editor, position, index);
    }

    // The quantity typed is the one the position holds.
    void CheckQuantity(const TDocumentEditor& editor, const TypedPosition& position, std::size_t index)
    {
        const std::vector<trade::PositionRow>& rows = editor.Positions().Rows();
        const std::string name = position.Name.toStdString();
        double typed = 0;
        if (!util::TryParseNumber(position.Quantity.toStdString(), typed)) {
            problems_.push_back("ilość " + position.Quantity.toStdString() + " pozycji " + name + " nie jest liczbą");
            return;
        }
        if (index >= rows.size()) {
            problems_.push_back("pozycja " + name + " nie została dodana");
            return;
        }
        const Currency held = rows[index].Quantity;
        if (held != Currency::FromDouble(typed))
            problems_.push_back("pozycja " + name + ": wpisana ilość " + position.Quantity.toStdString() +
                                ", zapisana " + util::FormatAmount(held, {.WholeIfInteger = true, .TrimZero = true}));
    }

    // OK: the output dialog offers the printout, which is saved to the file
    // from the options menu ("Zapisz do pliku"), the file type chosen by its
    // pattern ("*.pdf", "*.html").
    QString Confirm(TDocumentEditor& editor, const fs::path& file, const QString& pattern)
    {
        hand_.Then([this, file, pattern](QWidget* window) {
            auto* dialog = qobject_cast<output::ui::TfTestPub*>(window);
            if (!dialog) {
                Unexpected(window);
                window->close();
                return;
            }
            hand_.Then([this, file, pattern](QWidget* save) { ChooseFile(save, file, pattern); },
                       "the file to save to");
            // On a new machine the menu opens by itself, once.
            if (!dialog->HintDelayRunning() && !dialog->pmActions()->isVisible())
                QTest::mouseClick(dialog->btnInne(), Qt::LeftButton);
            if (QTest::qWaitFor([dialog] { return dialog->pmActions()->isVisible(); }, 5000)) {
                QTest::mouseClick(dialog->pmActions(), Qt::LeftButton, {},
                                  dialog->pmActions()->actionGeometry(dialog->miEksport()).center());
            } else {
                problems_.push_back("menu opcji wydruku się nie otworzyło");
                dialog->close();
            }
        });
        const std::size_t known = problems_.size();
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        // Saved, or gone wrong: a step gone wrong does not wait for long.
        if (!QTest::qWaitFor([this, &file,
                              known] { return (hand_.AllUsed() && fs::exists(file)) || problems_.size() > known; },
                             kPrintoutMs) ||
            !fs::exists(file))
            return "Wydruk nie został zapisany.";
        // The editor closes after the printout.
        (void)QTest::qWaitFor([this] {
            auto* open = program_.Window().findChild<TDocumentEditor*>("DocumentEditor");
            return !open || !open->isVisible();
        });
        return {};
    }

    // The save dialog: its type chosen, the file's path typed into the
    // name field and Enter pressed.
    void ChooseFile(QWidget* window, const fs::path& file, const QString& pattern)
    {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        auto* types = window->findChild<QComboBox*>("fileTypeCombo");
        auto* name = window->findChild<QLineEdit*>("fileNameEdit");
        if (!dialog || !types || !name) {
            Unexpected(window);
            window->close();
            return;
        }
        const int type = types->findText(pattern, Qt::MatchContains);
        types->setFocus();
        types->setCurrentIndex(type);
        emit types->activated(type);
        name->setFocus();
        name->selectAll();
        TypeText(name, QString::fromStdString(file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    }

    orv::shell::Program& program_;
    ModalAnswers& hand_;
    std::vector<std::string>& problems_;
};

// ---- Preview: what the desktop's opener is handed, recorded instead of
// opened, while the object lives.
class RecordingOpener : public platform::IProgramLauncher {
public:
    RecordingOpener() { platform::SetProgramLauncher(this); }
    ~RecordingOpener() override { platform::SetProgramLauncher(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    bool Launch(const std::vector<std::string>& args, const fs::path&) override
    {
        if (args.size() == 2)
            opened.emplace_back(args[1]);
        return true;
    }
    std::vector<fs::path> opened;
};

// The editor pictured with "Podgląd", then "Podgląd" clicked: the file the
// desktop got made into a PDF.
void PreviewBeforeOk(TDocumentEditor& editor, const fs::path& pdf, SavedInvoices& made)
{
    made.ShortEditor = editor.grab().toImage();
    auto* podglad = editor.findChild<QPushButton*>("btnPodglad");
    if (!podglad || podglad->isHidden()) {
        made.ShortPreviewPdf.Problem = "Edytor nie ma przycisku „Podgląd”.";
        return;
    }
    RecordingOpener opener;
    QTest::mouseClick(podglad, Qt::LeftButton);
    if (opener.opened.empty()) {
        made.ShortPreviewPdf.Problem = "Podgląd nie przekazał pliku do otwarcia.";
        return;
    }
    try {
        (void)output::HtmlFileToPdf(opener.opened.front(), pdf, "Podgląd"_w, true);
        made.ShortPreviewPdf.File = pdf;
    } catch (const std::exception& error) {
        made.ShortPreviewPdf.Problem = QString::fromStdString(platform::Win1250ToUtf8(error.what()));
    }
}
// ---- end of preview

SavedInvoices MakeSavedInvoices(const fs::path& folder)
{
    SavedInvoices made;
    const auto road = [&made](const QString& problem) {
        for (SavedPrintout* printout :
             {&made.ShortPdf, &made.ShortHtml, &made.LongPdf, &made.QuickViewPdf, &made.EstimatePdf})
            if (printout->File.empty() && printout->Problem.isEmpty())
                printout->Problem = problem;
    };
    const fs::path programFolder = ProgramFolder();
    if (programFolder.empty()) {
        road("Brak danych fabrycznych programu.");
        return made;
    }
    // The program sets the look and font of its settings: the gallery's
    // come back after it.
    const unsigned char theme = controls::ColorTheme();
    const std::string fontName = controls::ProgramFontName();
    const int fontHeight = controls::ProgramFontHeight();
    {
        const road::RoadHome home;
        ModalAnswers hand(
            [&made](const std::string& window) { made.Problems.push_back("nieoczekiwane okno " + window); });
        hand.Always("MojaFirmaForm", [&made](QWidget* window) {
            // The seller's block whole: its BDO number and a telephone too.
            for (const auto& [field, text] : {std::pair{"cbBDO", "000123456"}, std::pair{"cbKontakty", "Telefon"},
                                              std::pair{"cbKontakt", "12 345 67 89"}})
                if (!road::TypeInto(window, field, QString::fromUtf8(text)))
                    made.Problems.push_back("brak pola " + std::string(field) + " w oknie Moja firma");
            for (const std::string& problem : road::TypeOwnCompany(window, kOwnCompany))
                made.Problems.push_back(problem);
        });
        // A progress window ends by itself; whether a short one is seen at
        // all depends on the machine's speed.
        hand.Always("ProgressDlg", [](QWidget*) {});
        // The goods typed are new: their stock as typed.
        hand.Always("NowyTowar", [](QWidget* window) {
            if (auto* ok = window->findChild<QPushButton*>("btn11"))
                ok->click();
        });
        // The installation has the cost estimates besides what a new
        // machine selects.
        app::ModuleSet modules = app::TModuly::Load().Set();
        modules.set(static_cast<std::size_t>(app::Module::kEstimates));
        app::WriteSelectedModules(modules);
        std::unique_ptr<orv::shell::Program> program =
            orv::shell::Program::Start({.ProgramFolder = programFolder, .VersionText = ORV_GALLERY_VERSION});
        if (!program) {
            road("Program się nie uruchomił.");
        } else {
            InvoiceRoad invoices(*program, hand, made.Problems);
            QString problem = invoices.Begin();
            std::string key;
            std::string number;
            // A step's problem is told with what went wrong on the road
            // before it.
            const auto saved = [&](SavedPrintout& printout, const fs::path& file, const auto& step) {
                if (problem.isEmpty())
                    problem = step();
                if (problem.isEmpty()) {
                    printout.File = file;
                    return;
                }
                printout.Problem = problem;
                for (const std::string& seen : made.Problems)
                    printout.Problem += "\n" + QString::fromStdString(seen);
            };
            saved(made.ShortPdf, folder / "faktura.pdf", [&] {
                return invoices.TypeNew(ShortInvoice(), folder / "faktura.pdf", key, number,
                                        [&](TDocumentEditor& editor) {
                                            PreviewBeforeOk(editor, folder / "podglad.pdf", made);
                                        });
            });
            made.ShortTitle =
                model::DocumentKindWithNumber(model::SectionCode::kSalesInvoice, number, model::kNominative);
            saved(made.ShortHtml, folder / "faktura.html",
                  [&] { return invoices.OpenAndConfirm(key, folder / "faktura.html"); });
            // The quick view of the stored invoice, which the program shows
            // as HTML, drawn as WebEngine prints it.
            if (!made.ShortPdf.File.empty()) {
                const fs::path html =
                    program->DocumentView().ShowDocumentView(model::SectionCode::kSalesInvoice, key, true);
                if (html.empty()) {
                    made.QuickViewPdf.Problem = "Wgląd faktury nie powstał.";
                } else {
                    try {
                        if (util::SaveStringToFile(folder / "wglad.pdf", output::RenderHtmlToBarePdf(html, {}), false))
                            made.QuickViewPdf.File = folder / "wglad.pdf";
                        else
                            made.QuickViewPdf.Problem = "Nie można zapisać wglądu faktury.";
                    } catch (const std::exception& error) {
                        made.QuickViewPdf.Problem = QString::fromStdString(platform::Win1250ToUtf8(error.what()));
                    }
                }
            }
            // The long invoice is made even when the short one's HTML failed.
            if (!made.ShortPdf.File.empty())
                problem.clear();
            saved(made.LongPdf, folder / "faktura-dluga.pdf",
                  [&] { return invoices.TypeNew(LongInvoice(), folder / "faktura-dluga.pdf", key, number); });
            if (!made.ShortPdf.File.empty())
                problem.clear();
            saved(made.EstimatePdf, folder / "kosztorys.pdf", [&] {
                return invoices.TypeEstimate(BuildersEstimate(), folder / "kosztorys.pdf", made.EstimateEditor);
            });
            // The number of each new document as proposed; a purchase's,
            // which none is proposed for, typed.
            hand.Always("Nowy", [&made](QWidget* number) {
                auto* ok = number->findChild<QPushButton*>("BtnOk");
                if (ok && !ok->isEnabled() && !road::TypeInto(number, "NumberPart0", "FZ 12/2026"))
                    made.Problems.push_back("brak pola numeru dokumentu");
                if (!road::ClickButton(number, "OK"))
                    made.Problems.push_back("brak przycisku OK w oknie numeru dokumentu");
            });
            for (std::size_t index = 0; index < kPicturedKinds.size(); ++index) {
                KindEditor& shown = made.KindEditors[index];
                shown.Problem = invoices.PictureNewDocument(kPicturedKinds[index].first, shown.Picture);
                for (const std::string& seen : made.Problems)
                    shown.Problem += "\n" + QString::fromStdString(seen);
            }
        }
        program.reset();
    }
    for (std::size_t index = 0; index < kPicturedKinds.size(); ++index) {
        KindEditor& shown = made.KindEditors[index];
        shown.Name = QString::fromLatin1(kPicturedKinds[index].second);
        if (shown.Picture.isNull() && shown.Problem.isEmpty())
            shown.Problem = "Program się nie uruchomił.";
    }
    if (made.ShortEditor.isNull())  // the preview
        made.ShortEditorProblem =
            made.ShortPdf.Problem.isEmpty() ? QString("Edytor faktury nie został narysowany.") : made.ShortPdf.Problem;
    if (made.ShortPreviewPdf.File.empty() && made.ShortPreviewPdf.Problem.isEmpty())
        made.ShortPreviewPdf.Problem = made.ShortPdf.Problem;
    if (made.EstimateEditor.isNull())
        made.EstimateEditorProblem = made.EstimatePdf.Problem.isEmpty()
                                         ? QString("Edytor kosztorysu nie został narysowany.")
                                         : made.EstimatePdf.Problem;
    for (const std::string& problem : made.Problems)
        std::fprintf(stderr, "gallery: the invoices' road: %s\n", problem.c_str());
    controls::SetColorTheme(theme);
    controls::SetProgramFont(fontName, fontHeight);
    return made;
}

}  // namespace

void PresentMissing(const SavedPrintout& printout, const QString& name)
{
    QLabel view(printout.Problem.isEmpty() ? QString("Brak wydruku.") : printout.Problem);
    view.setObjectName("lblBrak");
    view.setWordWrap(true);
    view.setMargin(12);
    view.setMinimumWidth(400);
    view.resize(view.sizeHint());
    view.show();
    Present(&view, name);
}

const SavedInvoices& SavedInvoicePrintouts()
{
    static QTemporaryDir folder;
    static const SavedInvoices invoices = MakeSavedInvoices(folder.path().toStdString());
    return invoices;
}

}  // namespace orv::gallery
