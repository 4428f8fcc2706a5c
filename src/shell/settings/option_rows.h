#pragma once

// The rows of the settings pages bound to their options: switches, whole
// numbers, decimal numbers, choices by position and texts, each with its
// section, key and default.  Load reads every bound row, Save writes every
// one with its default (a value equal to the default leaves no key).  A
// row whose condition fails at creation is hidden and neither read nor
// written.

#include "app/settings/option_exchange.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QLabel;

namespace orv::controls {
class TDescCheck;
class TMyCalc;
class TMyComboBox;
}  // namespace orv::controls

namespace orv::shell {

struct CheckRow {
    const char* Name;
    std::string Caption;
    app::BoolOption Option;
    bool Condition = true;
};

struct NumberRow {
    const char* Name;
    // The label before the field; empty: none.
    std::string Caption;
    std::string_view Section;
    std::string_view Key;
    double Default;
    double Min;
    double Max;
    // The display format ("0 dni", "0.00 mm").
    std::string Format;
    // Stored as a packed amount (else an integer).
    bool Packed = false;
    bool Condition = true;
};

struct ChoiceRow {
    const char* Name;
    std::string Caption;
    std::string_view Section;
    std::string_view Key;
    int Default;
    std::vector<std::string> Items;
    bool Condition = true;
};

struct TextRow {
    const char* Name;
    std::string Caption;
    std::string_view Section;
    std::string_view Key;
    std::string Default;
    // Suggestions of the editable drop-down.
    std::vector<std::string> Items = {};
    bool Condition = true;
};

// A label and a field side by side; the label's "&" focuses the field.
QWidget* LabelledRow(QWidget* parent, const std::string& caption, QWidget* field, QLabel** label = nullptr);

// Bold captions of the kit's header and description rows ("lbCaption")
// keep two pixels on their right for the last letter's ink; call it before
// the caption is set.
void LeaveInkRoom(QWidget* row);

// The number of a field limited to its range.
double ClampedValue(const controls::TMyCalc* field, double min, double max);

// A button of something the program does not have yet: disabled, its
// tooltip saying what is missing.  Enabled without a tooltip when there.
void OfferWhen(QWidget* button, bool available, const std::string& missing);

// A page in a scroll area, so that a tall page leaves the window on the
// screen with its buttons: as wide as the page needs, scrolling down.
QWidget* ScrollingPage(QWidget* page, QWidget* parent);

// Keeps the window within the available height of its screen, less the
// room of the window's frame.
void FitToScreen(QWidget* window);

class OptionRows {
public:
    explicit OptionRows(store::TBiggerIniFile& store) : store_(store) {}

    controls::TDescCheck* AddCheck(QWidget* parent, QBoxLayout* layout, const CheckRow& row);
    controls::TMyCalc* AddNumber(QWidget* parent, QBoxLayout* layout, const NumberRow& row);
    controls::TMyComboBox* AddChoice(QWidget* parent, QBoxLayout* layout, const ChoiceRow& row);
    controls::TMyComboBox* AddText(QWidget* parent, QBoxLayout* layout, const TextRow& row);

    void Load();
    void Save();

private:
    struct Binding {
        std::function<void()> Load;
        std::function<void()> Save;
    };
    store::TBiggerIniFile& store_;
    std::vector<Binding> bindings_;
};

}  // namespace orv::shell
