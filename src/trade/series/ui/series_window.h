#pragma once

// TSeria: the window that collects the recipients of a series of invoices
// (caption "Seria Faktur").  The rows and their checks are SeriesRecipients;
// the window shows them, asks its questions through SeriesPrompts and, on
// OK, leaves the recipients and the transfers choice for the caller.

#include "store/bigger_ini_file.h"
#include "trade/series/series_recipients.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace orv::controls {
class TPullMemo3;
class TTreeCombo;
}  // namespace orv::controls

namespace orv::trade::ui {

// The questions of the series window.
class SeriesPrompts {
public:
    virtual ~SeriesPrompts() = default;
    virtual void Warn(const std::string& text) = 0;
    // Yes or No; with a check caption the box is offered and its state
    // comes back in checked.
    virtual bool Ask(const std::string& text, const std::string& checkCaption, bool& checked) = 0;
    // The name of a list to save; none on cancel.
    [[nodiscard]] virtual std::optional<std::string> TryAskListName(const std::string& current) = 0;
};

// SeriesPrompts through the program's prompts.
class DialogSeriesPrompts : public SeriesPrompts {
public:
    explicit DialogSeriesPrompts(util::UserPrompts& prompts) : prompts_(prompts) {}
    void Warn(const std::string& text) override;
    bool Ask(const std::string& text, const std::string& checkCaption, bool& checked) override;
    std::optional<std::string> TryAskListName(const std::string& current) override;

private:
    util::UserPrompts& prompts_;
};

struct SeriesWindowOptions {
    // The transfers section is on: "Drukuj również przelewy" is offered.
    bool TransfersOn = false;
    // Its last state ("ostatnie"/"seriaprzel"), when no settings are given.
    bool PrintTransfers = false;
    std::string ModelCounterparty{};
    // The company settings: "seriaprzel" is read from them and written on
    // OK; null: PrintTransfers, nothing written.
    store::TBiggerIniFile* Settings = nullptr;
    // The companies' folder tree while company folders are on ("firmy"/
    // "foldery"): the folder picker is shown; null: no picker.
    util::TTrTree* CompanyFolders = nullptr;
    // The prompts the folder picker's folder commands ask through; required
    // with CompanyFolders.
    util::UserPrompts* FolderPrompts = nullptr;
};

class TSeria : public QDialog {
    Q_OBJECT

public:
    // names: the company names cbOdbiorca offers (and "Wszyscy" adds).
    TSeria(SeriesRecipients& recipients, SeriesPrompts& prompts, std::vector<std::string> names,
           SeriesWindowOptions options, QWidget* parent = nullptr);
    ~TSeria() override;

    // Filled on OK.
    const std::vector<std::string>& Recipients() const { return chosen_; }
    bool PrintTransfers() const;

    // The window's commands, as its buttons run them.
    void Add();
    void Remove();
    void AddAll();
    void SaveList();
    void ChooseSavedList(const std::string& name);
    void Accept();
    // Rebuilds the saved-lists menu (shown under "Zapisane listy").
    QMenu* RebuildListMenu();
    // The folder picker's folder ("" for all), and leaving the picker: the
    // offered names follow the picked folder.
    std::string PickedFolder() const;
    void PickFolder(const std::string& folder);
    void FolderLeft();
    // The names cbOdbiorca offers now.
    const std::vector<std::string>& OfferedNames() const { return names_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Validate(RecipientCheck check);
    void ShowRows();
    void EditRow(int row);
    void RowClicked(int row);
    void ShowOfferedNames();

    SeriesRecipients& recipients_;
    SeriesPrompts& prompts_;
    std::vector<std::string> allNames_;
    std::vector<std::string> names_;
    SeriesWindowOptions options_;
    std::vector<std::string> chosen_;
    bool filling_ = false;

    QListWidget* lxOdbiorcy_ = nullptr;
    QComboBox* cbOdbiorca_ = nullptr;
    QPushButton* btnMojaLista_ = nullptr;
    QMenu* pmMojaLista_ = nullptr;
    QCheckBox* cxPrzelewy_ = nullptr;
    controls::TPullMemo3* cbCombo_ = nullptr;
    std::unique_ptr<controls::TTreeCombo> fCombo_;
    bool fitted_ = false;
};

}  // namespace orv::trade::ui
