#include "util/folders/folder_tree.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/xml/xml_document.h"

#include <algorithm>

namespace orv::util {
namespace {

constexpr char kRootMark = '\x96';
constexpr char kNameSeparator = '\x95';

// A text of blanks, tabs and other characters below 33 only (the empty
// text too): no value, at most the layout of a hand-edited file.
bool IsBlank(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
}

void PreOrder(TTrItem& folder, std::vector<TTrItem*>& out)
{
    out.push_back(&folder);
    for (int i = 0; i < folder.Children().Count(); ++i)
        PreOrder(*folder.Children().Items(i), out);
}

void ReadFolder(const xml::XmlNode& element, TTrItem& folder)
{
    std::string text;
    for (xml::XmlNode c = element.FirstChild(); c; c = c.Next())
        if (c.IsText())
            text += c.Value();
    // One value per line; a CR before the LF belongs to the line end.
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view piece(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        if (end != std::string::npos && !piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        if (!IsBlank(piece))
            folder.Values().Add(std::string(piece));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (const xml::XmlNode& child : element.ChildElements()) {
        // Named before it is added, so that it takes its place in name order.
        auto sub = std::make_unique<TTrItem>();
        sub->SetName(child.Attribute("text"));
        TTrItem& ref = *sub;
        folder.Children().Add(std::move(sub));
        ReadFolder(child, ref);
    }
}

void WriteFolder(const TTrItem& folder, xml::XmlNode element, bool isRoot)
{
    if (!isRoot)
        element.SetAttribute("text", folder.Name());
    // Blank values are not written: they would not read back.
    std::string joined;
    for (int i = 0; i < folder.Values().Count(); ++i) {
        if (IsBlank(folder.Values()[i]))
            continue;
        if (!joined.empty())
            joined += "\r\n";
        joined += folder.Values()[i];
    }
    if (!joined.empty())
        element.AppendText(joined);
    for (int i = 0; i < folder.Children().Count(); ++i)
        WriteFolder(*folder.Children().Items(i), element.AppendElement("node"), false);
}

}  // namespace

// --- TTrItems ---

int TTrItems::Add(std::unique_ptr<TTrItem> folder)
{
    folder->parent_ = owner_;
    folder->OnGetValues = owner_->OnGetValues;
    folder->OnChanged = owner_->OnChanged;
    list_.push_back(std::move(folder));
    const int index = Count() - 1;
    SortByName();
    owner_->Changed();
    return index;
}

std::unique_ptr<TTrItem> TTrItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw ListError("List index out of bounds (" + std::to_string(index) + ")");
    std::unique_ptr<TTrItem> out = std::move(list_[static_cast<size_t>(index)]);
    list_.erase(list_.begin() + index);
    out->parent_ = nullptr;
    owner_->Changed();
    return out;
}

void TTrItems::Sort()
{
    SortByName();
    owner_->Changed();
}

void TTrItems::SortByName()
{
    std::stable_sort(list_.begin(), list_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareStr(a->Name(), b->Name()) < 0; });
}

int TTrItems::IndexOf(const TTrItem* folder) const
{
    for (int i = 0; i < Count(); ++i)
        if (list_[static_cast<size_t>(i)].get() == folder)
            return i;
    return -1;
}

TTrItem* TTrItems::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw ListError("List index out of bounds (" + std::to_string(index) + ")");
    return list_[static_cast<size_t>(index)].get();
}

// --- TTrItem ---

TTrItem::TTrItem()
{
    values_.SetSorted(true);
    values_.SetCaseSensitive(false);
    values_.SetDuplicates(TDuplicates::dupIgnore);
    values_.SetOnChange([this] { Changed(); });
}

void TTrItem::SetName(std::string name)
{
    name_ = std::move(name);
    Changed();
}

void TTrItem::Changed()
{
    if (OnChanged)
        OnChanged(*this);
}

std::unique_ptr<TStringList> TTrItem::GetValues(bool recursive)
{
    auto out = std::make_unique<TStringList>();
    for (int i = 0; i < values_.Count(); ++i)
        out->Add(values_[i]);
    if (OnGetValues)
        OnGetValues(*out, *this);
    if (!recursive || parent_ == nullptr)
        return out;
    for (int c = 0; c < children_.Count(); ++c) {
        const std::unique_ptr<TStringList> sub = children_.Items(c)->GetValues(true);
        for (int i = 0; i < sub->Count(); ++i)
            if (out->IndexOf((*sub)[i]) < 0)
                out->Add((*sub)[i]);
    }
    return out;
}

void TTrItem::AppendSubfolderValues(TStringList& out)
{
    for (int c = 0; c < children_.Count(); ++c) {
        TTrItem& child = *children_.Items(c);
        out.AddStrings(*child.GetValues(false));
        child.AppendSubfolderValues(out);
    }
}

std::unique_ptr<TStringList> TTrItem::GetSubfolderValues()
{
    auto out = std::make_unique<TStringList>();
    AppendSubfolderValues(*out);
    return out;
}

// --- TTrTree ---

TTrTree::TTrTree(TGetValuesEvent onGetValues, TGetHelpContextsEvent onGetHelpContexts)
    : onGetValues_(std::move(onGetValues)), onGetHelpContexts_(std::move(onGetHelpContexts))
{
    NewRoot();
}

void TTrTree::NewRoot()
{
    root_ = std::make_unique<TTrItem>();
    root_->OnGetValues = onGetValues_;
    root_->OnChanged = [this](TTrItem& folder) { ItemChanged(folder); };
}

void TTrTree::ItemChanged(TTrItem&) { modified_ = true; }

std::vector<TTrItem*> TTrTree::AllFolders()
{
    std::vector<TTrItem*> out;
    PreOrder(*root_, out);
    return out;
}

void TTrTree::LoadFromXml(std::string_view text)
{
    if (!root_->Values().Empty() || root_->Children().Count() > 0)
        NewRoot();
    if (!text.empty()) {
        // Handed over in UTF-8, which the parser reads without a converter
        // of its own.
        const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + platform::Win1250ToUtf8(text);
        const xml::XmlDocument doc = xml::XmlDocument::Parse(document);
        ReadFolder(doc.Root(), *root_);
    }
    modified_ = false;
}

std::string TTrTree::SaveToXml()
{
    xml::XmlDocument doc = xml::XmlDocument::New("node");
    WriteFolder(*root_, doc.Root(), true);
    modified_ = false;
    return doc.SerializeRoot("windows-1250");
}

TTrItem* TTrTree::FindByName(std::string_view name)
{
    for (TTrItem* f : AllFolders())
        if (f->Name() == name)
            return f;
    return nullptr;
}

std::unique_ptr<TStringList> TTrTree::ValuesOf(std::string_view name, bool recursive)
{
    TTrItem* f = FindByName(name);
    return f ? f->GetValues(recursive) : std::make_unique<TStringList>();
}

TStringList* TTrTree::OwnValuesOf(std::string_view name)
{
    TTrItem* f = FindByName(name);
    return f ? &f->Values() : nullptr;
}

std::unique_ptr<TStringList> TTrTree::GetNames() const
{
    auto out = std::make_unique<TStringList>();
    out->SetSorted(true);
    out->SetCaseSensitive(false);
    out->SetDuplicates(TDuplicates::dupAccept);
    std::vector<TTrItem*> all;
    PreOrder(*root_, all);
    for (size_t i = 1; i < all.size(); ++i)
        out->Add(all[i]->Name());
    return out;
}

TTrItem* TTrTree::FindFolderOf(std::string_view value)
{
    const std::vector<TTrItem*> all = AllFolders();
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]->Values().IndexOf(value) >= 0)
            return all[i];
    return nullptr;
}

std::vector<TTrItem*> TTrTree::FoldersContaining(std::string_view value)
{
    std::vector<TTrItem*> out;
    const std::vector<TTrItem*> all = AllFolders();
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]->Values().IndexOf(value) >= 0)
            out.push_back(all[i]);
    return out;
}

std::string TTrTree::FolderNameOf(std::string_view value)
{
    TTrItem* f = FindFolderOf(value);
    return f ? f->Name() : std::string();
}

std::string TTrTree::FoldersOfValue(std::string_view value)
{
    std::string out;
    bool first = true;
    for (TTrItem* f : AllFolders()) {
        if (f->Values().IndexOf(value) < 0)
            continue;
        if (!first)
            out += kNameSeparator;
        first = false;
        out += f == root_.get() ? std::string(1, kRootMark) : f->Name();
    }
    return out;
}

bool TTrTree::SetFoldersOfValue(std::string_view value, std::string_view text)
{
    const TStringList names = SplitToList(text, kNameSeparator);
    bool changed = false;
    for (TTrItem* f : AllFolders()) {
        const std::string name = f == root_.get() ? std::string(1, kRootMark) : f->Name();
        bool wanted = false;
        for (int i = 0; i < names.Count() && !wanted; ++i)
            wanted = AnsiSameText(names[i], name);
        const int at = f->Values().IndexOf(value);
        if (wanted == (at >= 0))
            continue;
        changed = true;
        if (wanted)
            f->Values().Add(std::string(value));
        else
            f->Values().Delete(at);
    }
    return changed;
}

bool TTrTree::FolderContains(std::string_view value, std::string_view folderName)
{
    TTrItem* f = FindByName(folderName);
    return f != nullptr && f->Values().IndexOf(value) >= 0;
}

void TTrTree::RenameValue(std::string_view oldValue, std::string_view newValue)
{
    for (TTrItem* f : AllFolders()) {
        TStringList& v = f->Values();
        const int at = v.IndexOf(oldValue);
        if (at < 0)
            continue;
        // Replace in place, then restore the order; a folder that already
        // held the new value keeps it twice.
        v.SetSorted(false);
        v.SetStrings(at, std::string(newValue));
        v.SetSorted(true);
    }
}

bool TTrTree::RemoveValue(std::string_view value)
{
    bool removed = false;
    for (TTrItem* f : AllFolders()) {
        const int at = f->Values().IndexOf(value);
        if (at >= 0) {
            f->Values().Delete(at);
            removed = true;
        }
    }
    return removed;
}

}  // namespace orv::util
