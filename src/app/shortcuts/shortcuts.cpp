/*
 * Keeps the shortcut list as one stored string, fills it with defaults and turns it into QAction
 * shortcuts. Load replaces the contents, and FillDefaults can supply them when it returns false;
 * ApplyToActions then sets the existing actions and creates one for each section entry. The
 * created actions refer to their entry by its position in the list, which UpdateActionsEnabled and
 * ExecuteSectionShortcut read back, so removing or reordering entries after ApplyToActions makes
 * them point elsewhere.
 */
#include "app/shortcuts/shortcuts.h"

#include "app/shortcuts/shortcut_keys.h"
#include "store/bigger_ini_file.h"
#include "util/records/packed_record.h"

#include <QObject>

namespace orv::app {

namespace {

constexpr std::string_view kSection = "inne";
constexpr std::string_view kKey = "skroty";

bool IsLedgerOrReports(model::SectionCode section)
{
    const int code = model::ToInt(section);
    return (code >= 200 && code <= 205) || code == 210;
}

}  // namespace

// Order and width of these fields decide how an entry is laid out as text, so a change here
// affects lists already stored.
void TSkrot::ExchangeFields()
{
    FieldByte(Type);
    FieldStr(Name);
    FieldByte(Section);
    FieldWord(ShortCut);
}

// The actions' handlers capture this list, so none may outlive it. One already deleted by its
// parent reads as null here, and deleting null does nothing.
TSkrotyLista::~TSkrotyLista()
{
    for (const QPointer<QAction>& action : created_)
        delete action.data();
}

std::vector<QAction*> TSkrotyLista::CreatedActions() const
{
    std::vector<QAction*> actions;
    for (const QPointer<QAction>& action : created_)
        if (action)
            actions.push_back(action.data());
    return actions;
}

std::string TSkrotyLista::GetAsString() const
{
    std::string text;
    bool first = true;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->ShortCut == 0)
            continue;
        // Testing i > 0 would not do, since skipped entries may come first.
        if (!first)
            text += '\x96';
        text += Items(i)->GetAsString();
        first = false;
    }
    return text;
}

void TSkrotyLista::DeleteEmpty()
{
    // Backwards, so that a deletion moves only entries already checked.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ShortCut == 0)
            DeleteAt(i);
}

TSkrot* TSkrotyLista::FindShortCut(ShortcutType type, std::string_view name, model::SectionCode section) const
{
    for (int i = 0; i < Count(); ++i) {
        TSkrot* entry = Items(i);
        if (entry->Type == type && entry->Name == name && entry->Section == section)
            return entry;
    }
    return nullptr;
}

TSkrot& TSkrotyLista::FindOrAddShortCut(ShortcutType type, std::string_view name, model::SectionCode section)
{
    if (TSkrot* found = FindShortCut(type, name, section))
        return *found;
    TSkrot* entry = AddNew();
    entry->Type = type;
    entry->Name = name;
    entry->Section = section;
    return *entry;
}

std::uint16_t TSkrotyLista::ShortCutOf(ShortcutType type, std::string_view name, model::SectionCode section) const
{
    const TSkrot* entry = FindShortCut(type, name, section);
    return entry ? entry->ShortCut : 0;
}

void TSkrotyLista::FillDefaults(const std::vector<DesignedAction>& actions, const std::vector<model::SectionCode>& goTo)
{
    Clear();
    for (const DesignedAction& action : actions) {
        if (!action.HasCaption || action.ShortCut == 0)
            continue;
        // Type and Section stay at kAction and 0, the values ApplyToActions looks up with.
        TSkrot* entry = AddNew();
        entry->Name = action.Name;
        entry->ShortCut = action.ShortCut;
    }
    constexpr std::uint16_t kF2 = kVkF1 + 1;
    constexpr std::uint16_t kF12 = kVkF1 + 11;
    std::uint16_t next = kF2;
    const auto give = [&](ShortcutType type, model::SectionCode section) {
        TSkrot* entry = AddNew();
        entry->Type = type;
        entry->Section = section;
        entry->ShortCut = next++;
    };
    // With two ordinary sections and 210, the new-entry shortcuts take F2 and F3, then the go-to
    // ones F4, F5 and F6. There are eleven keys, so eleven or more eligible sections leave no
    // go-to shortcut.
    for (model::SectionCode section : goTo)
        if (next <= kF12 && !IsLedgerOrReports(section))
            give(ShortcutType::kNewEntry, section);
    for (model::SectionCode section : goTo)
        if (next <= kF12)
            give(ShortcutType::kGoTo, section);
}

bool TSkrotyLista::Load(store::TBiggerIniFile& parametry)
{
    const std::string text = parametry.ReadString(kSection, kKey, "");
    // Cleared before the test, so a false result leaves an empty list rather than the previous
    // one.
    Clear();
    if (text.empty())
        return false;
    SetAsString(text);
    return Count() > 0;
}

void TSkrotyLista::Save(store::TBiggerIniFile& parametry)
{
    DeleteEmpty();
    parametry.WriteString(kSection, kKey, GetAsString());
}

std::vector<QAction*> TSkrotyLista::ApplyToActions(const QList<QAction*>& actions, QObject* parent,
                                                   SectionShortcutHost& host)
{
    for (QAction* action : actions) {
        // An action without text keeps whatever shortcut it has.
        if (action->text().isEmpty())
            continue;
        const std::uint16_t value = ShortCutOf(ShortcutType::kAction, action->objectName().toStdString());
        const auto key = TryShortCutToKey(value);
        // An empty sequence takes away the designed shortcut when the list gives the action none.
        action->setShortcut(key ? QKeySequence(*key) : QKeySequence());
    }
    std::vector<QAction*> made;
    for (int i = 0; i < Count(); ++i) {
        const TSkrot* entry = Items(i);
        if (entry->Type == ShortcutType::kAction)
            continue;
        auto* action = new QAction(parent);
        action->setObjectName(QStringLiteral("aSkrot%1").arg(i));
        if (const auto key = TryShortCutToKey(entry->ShortCut))
            action->setShortcut(QKeySequence(*key));
        action->setData(i);
        // The host is held by reference and must outlive the action; the action is also the
        // context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, action, [this, i, &host] { ExecuteSectionShortcut(i, host); });
        made.push_back(action);
    }
    created_.insert(created_.end(), made.begin(), made.end());
    return made;
}

void TSkrotyLista::UpdateActionsEnabled(const std::function<bool(model::SectionCode)>& isSectionOn)
{
    for (QAction* action : CreatedActions()) {
        const int index = action->data().toInt();
        // The list may have become shorter since the action was made.
        if (index >= 0 && index < Count())
            action->setEnabled(isSectionOn(Items(index)->Section));
    }
}

void TSkrotyLista::ExecuteSectionShortcut(int index, SectionShortcutHost& host) const
{
    if (index < 0 || index >= Count())
        return;
    const TSkrot& entry = *Items(index);
    if (host.CurrentSection() != entry.Section)
        host.GoToSection(entry.Section);
    // Asked again because the host may not have switched; an entry is created only in the section
    // the shortcut belongs to.
    if (host.CurrentSection() == entry.Section && entry.Type == ShortcutType::kNewEntry)
        host.NewEntry();
}

}  // namespace orv::app
