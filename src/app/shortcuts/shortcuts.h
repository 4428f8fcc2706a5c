#pragma once

// The user's keyboard shortcuts: one for any command of the main window and
// two per section (going to it and creating an entry in it), stored for the
// whole installation in the common store (parametry / inne / "skroty").  A
// shortcut is stored as the Windows shortcut value of the older program: a
// virtual-key code with the flags for Shift (0x2000), Ctrl (0x4000) and Alt
// (0x8000); shortcut_keys.h maps it to Qt's keys.

#include "model/section_codes.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QAction>
#include <QList>
#include <QPointer>

class QObject;

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

enum class ShortcutType : std::uint8_t { kAction = 0, kGoTo = 1, kNewEntry = 2 };

// One shortcut.
class TSkrot : public util::TStrObj {
public:
    ShortcutType Type = ShortcutType::kAction;
    // The action's object name for kAction; empty for the section kinds.
    std::string Name;
    // The section for kGoTo and kNewEntry; 0 for kAction.
    model::SectionCode Section = model::SectionCodeFromInt(0);
    // 0: none.
    std::uint16_t ShortCut = 0;

    void ExchangeFields() override;
};

// An action of the main window as the shortcut list sees it.
struct DesignedAction {
    std::string Name;
    bool HasCaption = true;
    // The shortcut the window was designed with; 0: none.
    std::uint16_t ShortCut = 0;
};

// What a section shortcut asks of the main window.
class SectionShortcutHost {
public:
    virtual ~SectionShortcutHost() = default;
    virtual model::SectionCode CurrentSection() const = 0;
    virtual void GoToSection(model::SectionCode section) = 0;
    // As the main window's "new" command.
    virtual void NewEntry() = 0;
};

class TSkrotyLista : public util::TStrObjListOf<TSkrot> {
public:
    TSkrotyLista() = default;
    ~TSkrotyLista() override;
    TSkrotyLista(const TSkrotyLista&) = delete;
    TSkrotyLista& operator=(const TSkrotyLista&) = delete;

    // Only the entries with a shortcut are written.
    std::string GetAsString() const override;
    // Drops the entries without a shortcut.
    void DeleteEmpty();

    // The first entry of the type, name (case-sensitive) and section.
    [[nodiscard]] TSkrot* FindShortCut(ShortcutType type, std::string_view name,
                                       model::SectionCode section = model::SectionCodeFromInt(0)) const;
    // FindShortCut, or a new entry without a shortcut appended.
    TSkrot& FindOrAddShortCut(ShortcutType type, std::string_view name,
                              model::SectionCode section = model::SectionCodeFromInt(0));
    // The shortcut of an entry; 0 when there is none.
    std::uint16_t ShortCutOf(ShortcutType type, std::string_view name,
                             model::SectionCode section = model::SectionCodeFromInt(0)) const;

    // The defaults: the designed shortcuts of the actions with a caption,
    // then F2 to F12 given out to the new-entry shortcuts of the go-to
    // list's sections (not the ledgers 200 to 205 nor the reports 210) and
    // what is left to their go-to shortcuts from the first section on.
    void FillDefaults(const std::vector<DesignedAction>& actions, const std::vector<model::SectionCode>& goTo);

    // Reads parametry / inne / "skroty"; false when nothing is stored.
    bool Load(store::TBiggerIniFile& parametry);
    // Drops the entries without a shortcut and writes the list.
    void Save(store::TBiggerIniFile& parametry);

    // Gives every action with text its entry's shortcut (none without an
    // entry), then creates one action per section shortcut, child of
    // parent, with the entry's position as its data; triggering it runs
    // ExecuteSectionShortcut.  Returns the created actions (owned by parent,
    // remembered here and deleted with the list).
    std::vector<QAction*> ApplyToActions(const QList<QAction*>& actions, QObject* parent, SectionShortcutHost& host);
    // Each created action is enabled exactly while its section is on.
    void UpdateActionsEnabled(const std::function<bool(model::SectionCode)>& isSectionOn);
    // The created actions that still exist.
    std::vector<QAction*> CreatedActions() const;

    // Goes to the entry's section unless current; then, for a new-entry
    // shortcut in that section, creates an entry.
    void ExecuteSectionShortcut(int index, SectionShortcutHost& host) const;

private:
    std::vector<QPointer<QAction>> created_;
};

}  // namespace orv::app
