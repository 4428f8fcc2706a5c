/*
 * Moves the itemised list and its options between a document record and the editor, and the
 * options' templates between the company settings and their object. The options are built on a
 * pointer to list_, so the list must stay in place while they exist.
 */
#include "trade/editor/editor_itemised_list.h"

namespace orv::trade {

namespace {

constexpr char kSettingsSection[] = "ostatnie";
constexpr char kTemplatesKey[] = "SpecyfSzabl";

}  // namespace

EditorItemisedList::EditorItemisedList() : options_(std::make_unique<TSpecyfikacjaOpcje>(&list_)) {}

void EditorItemisedList::Load(const DocumentRecord& record)
{
    list_.Clear();
    list_.SetAsString(record.Specyfikacja);
    // New options start from the defaults, so nothing set for the previous document carries over.
    options_ = std::make_unique<TSpecyfikacjaOpcje>(&list_);
    options_->SetAsString(record.SpecyfikacjaOptions);
    optionsChanged_ = false;
}

void EditorItemisedList::Store(DocumentRecord& record) const
{
    record.Specyfikacja = list_.GetAsString();
    record.SpecyfikacjaOptions = options_->GetAsString();
}

void LoadItemisedListTemplates(store::TBiggerIniFile& settings, TSpecyfikacjaSzablony& templates)
{
    templates.SetAsString(settings.ReadString(kSettingsSection, kTemplatesKey, ""));
}

void SaveItemisedListTemplates(store::TBiggerIniFile& settings, const TSpecyfikacjaSzablony& templates)
{
    const std::string text = templates.GetAsString();
    // No templates means no key; loading then reads the empty default.
    if (text.empty())
        settings.DeleteKey(kSettingsSection, kTemplatesKey);
    else
        settings.WriteString(kSettingsSection, kTemplatesKey, text);
}

}  // namespace orv::trade
