/*
 * Keeps a tree of named folders holding text values, loads and saves it as XML, and searches it by
 * folder name or by value. Loading tries a direct reader of the Windows-1250 text first and turns
 * to the general parser when that reader gives up. Parents own their children, and the event
 * handlers set on the root are copied to folders as they are added, so a change in a folder or its
 * values reaches the tree's modified flag. Searches walk the folders in pre-order, which puts the
 * root first and decides which match wins.
 */
#include "util/folders/folder_tree.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/xml/xml_document.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace orv::util {
namespace {

// Stands for the root in the texts of FoldersOfValue and SetFoldersOfValue, since the root's name
// is not stored.
constexpr char kRootMark = '\x96';
constexpr char kNameSeparator = '\x95';

// A text of blanks, tabs and other characters below 33 only (the empty
// text too): no value, at most the layout of a hand-edited file.
bool IsBlank(std::string_view s)
{
    // Without the cast a letter such as 0xB9 would be -71 where char is signed, and would pass for
    // a blank.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
}

void PreOrder(TTrItem& folder, std::vector<TTrItem*>& out)
{
    // The starting folder comes before its children, so index 0 of a list made from the root is
    // the root; callers that leave it out start at 1.
    out.push_back(&folder);
    for (int i = 0; i < folder.Children().Count(); ++i)
        PreOrder(*folder.Children().Items(i), out);
}

// The values of a folder from the text it holds: one value per line; a CR
// before the LF belongs to the line end.
void AddValues(TTrItem& folder, const std::string& text)
{
    size_t start = 0;
    // The bound includes the size, so a text ending in LF gives one last empty piece, which is
    // dropped as blank. "a\r\n\r\nb" gives the two values "a" and "b"; blanks around a value are
    // kept.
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
}

// The new folder under a folder, named before it is added so that it takes
// its place in name order.
TTrItem& AddChild(TTrItem& folder, std::string name)
{
    auto sub = std::make_unique<TTrItem>();
    sub->SetName(std::move(name));
    // The reference outlives the move and the sorting in Add, because the list moves owning
    // pointers and not the folders themselves.
    TTrItem& ref = *sub;
    folder.Children().Add(std::move(sub));
    return ref;
}

void ReadFolder(const xml::XmlNode& element, TTrItem& folder)
{
    // Text on both sides of a child element is joined before it is split into lines, as
    // ReadContent does: "a", a child, then "b" give the single value "ab".
    std::string text;
    for (xml::XmlNode c = element.FirstChild(); c; c = c.Next())
        if (c.IsText())
            text += c.Value();
    AddValues(folder, text);
    for (const xml::XmlNode& child : element.ChildElements())
        ReadFolder(child, AddChild(folder, child.Attribute("text")));
}

// The reader of the form the trees are stored in: elements with their
// attributes, text with the predefined entities and character references,
// in Windows-1250.  It reads the stored text as it is, without the round
// trip through UTF-8 and a parsed document that the general reader makes
// (the trees are read at every start).  Whatever else a hand-edited text
// holds (comments, CDATA, declarations, other entities, a non-ASCII name)
// it leaves to the general reader: Read answers false, and the folder it
// filled is dropped.
class StoredTreeReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit StoredTreeReader(std::string_view text) : text_(text) {}

    // Answers true only when one element, with nothing but white space around it, takes up the
    // whole text. The root's "text" attribute is read and dropped, as WriteFolder does not write
    // one.
    bool Read(TTrItem& root)
    {
        SkipSpace();
        std::string_view name;
        std::string ignored;
        bool closed = false;
        if (!ReadStartTag(name, ignored, closed) || (!closed && !ReadContent(root, name)))
            return false;
        SkipSpace();
        return at_ == text_.size();
    }

private:
    static bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
    static bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    static bool IsOrdinary(char c)
    {
        // CR and ">" are left out because ReadContent has to treat them one at a time; bytes from
        // 0x80 up are ordinary letters here.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 ? c != '<' && c != '&' && c != '>' : c == '\t' || c == '\n';
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool Eat(char c)
    {
        // Peek gives a zero both at the end and for a zero byte in the text, so the end is tested
        // separately.
        if (Peek() != c || AtEnd())
            return false;
        ++at_;
        return true;
    }
    bool SkipSpace()
    {
        const size_t from = at_;
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
        return at_ > from;
    }
    std::string_view ReadName()
    {
        const size_t from = at_;
        if (AtEnd() || !IsNameStart(text_[at_]))
            return {};
        while (!AtEnd() && IsNameChar(text_[at_]))
            ++at_;
        return text_.substr(from, at_ - from);
    }

    // "&...;" after the ampersand, added to out.
    bool ReadReference(std::string& out)
    {
        const size_t end = text_.find(';', at_);
        // Ten characters leave room for "#x0010FFFF", the highest code with two leading zeros. A
        // longer reference goes to the general reader.
        if (end == std::string_view::npos || end - at_ > 10)
            return false;
        const std::string_view ref = text_.substr(at_, end - at_);
        at_ = end + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [name, c] : kNamed)
            if (ref == name) {
                out += c;
                return true;
            }
        if (ref.size() < 2 || ref[0] != '#')
            return false;
        // Just the small "x" marks a hexadecimal number; "#X41" fails below because "X" is no
        // decimal digit.
        const bool hex = ref[1] == 'x';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        unsigned long code = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // The number must use up the whole text: "12a", a sign or an overflowing value is refused.
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
            return false;
        // The characters XML 1.0 permits, which leaves out the surrogates D800 to DFFF and most
        // control codes.
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                             (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!allowed)
            return false;
        // Below 0x80 Windows-1250 and ASCII agree, so no conversion is needed.
        if (code < 0x80) {
            out += static_cast<char>(code);
            return true;
        }
        // Named as the letter of Windows-1250 the character is.
        std::string utf8;
        // For "&#261;" the code is 0x105: the first byte is 0xC0 | 4 = 0xC4 and the last 0x80 | 5
        // = 0x85, which is the letter 0xB9 in Windows-1250.
        if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
        } else {
            if (code < 0x10000) {
                utf8 += static_cast<char>(0xE0 | (code >> 12));
            } else {
                utf8 += static_cast<char>(0xF0 | (code >> 18));
                utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            }
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
        out += platform::Utf8ToWin1250(utf8);
        return true;
    }

    // "<name attr="value" ...>" or "/>" from its "<"; the "text" attribute
    // into textAttribute.
    bool ReadStartTag(std::string_view& name, std::string& textAttribute, bool& closed)
    {
        if (!Eat('<'))
            return false;
        name = ReadName();
        if (name.empty())
            return false;
        // XML forbids the same attribute twice in a tag, so the names met so far are kept for the
        // check.
        std::vector<std::string_view> seen;
        for (;;) {
            // White space is required before an attribute but not before "/" or ">", so a="1"b="2"
            // is refused while a="1"/> is read.
            const bool spaced = SkipSpace();
            if (Eat('/')) {
                closed = true;
                return Eat('>');
            }
            if (Eat('>')) {
                closed = false;
                return true;
            }
            const std::string_view attribute = ReadName();
            if (!spaced || attribute.empty() || std::find(seen.begin(), seen.end(), attribute) != seen.end())
                return false;
            seen.push_back(attribute);
            SkipSpace();
            if (!Eat('='))
                return false;
            SkipSpace();
            const char quote = Peek();
            if ((quote != '"' && quote != '\'') || !Eat(quote))
                return false;
            std::string value;
            for (;;) {
                if (AtEnd())
                    return false;
                const char c = text_[at_++];
                if (c == quote)
                    break;
                if (c == '<' || (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'))
                    return false;
                // A line break written as "&#10;" is added as a real line break, while a raw one
                // becomes a space below.
                if (c == '&') {
                    if (!ReadReference(value))
                        return false;
                } else if (c == '\r' || c == '\n' || c == '\t') {
                    // An attribute's line break or tab reads as a space.
                    if (c == '\r' && Peek() == '\n')
                        ++at_;
                    value += ' ';
                } else {
                    value += c;
                }
            }
            // Other attributes are checked for form and their values dropped.
            if (attribute == "text")
                textAttribute = std::move(value);
        }
    }

    // The text and the child elements up to "</name>".
    bool ReadContent(TTrItem& folder, std::string_view name)
    {
        // Gathered over the whole element, across its children, and split into values once the end
        // tag has been read.
        std::string text;
        for (;;) {
            if (AtEnd())
                return false;
            const char c = text_[at_];
            if (c == '<') {
                const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
                if (next == '/') {
                    at_ += 2;
                    // The end tag must repeat the name of the start tag; apart from this, element
                    // names play no part.
                    if (ReadName() != name)
                        return false;
                    SkipSpace();
                    if (!Eat('>'))
                        return false;
                    break;
                }
                std::string_view childName;
                std::string childText;
                bool closed = false;
                // Comments, CDATA and processing instructions end here: "!" or "?" cannot start a
                // name, so the tag is refused and the general reader takes over.
                if (!ReadStartTag(childName, childText, closed))
                    return false;
                // The child joins the tree before its content is read, so a failure further on
                // leaves a partly filled tree, which LoadFromXml replaces.
                TTrItem& child = AddChild(folder, std::move(childText));
                if (!closed && !ReadContent(child, childName))
                    return false;
                continue;
            }
            // The ordinary characters up to the next markup, reference, line
            // end or control byte, at once.
            size_t run = at_;
            // Taking a whole run at once saves testing and appending byte by byte.
            while (run < text_.size() && IsOrdinary(text_[run]))
                ++run;
            if (run > at_) {
                text.append(text_.substr(at_, run - at_));
                at_ = run;
                continue;
            }
            ++at_;
            if (c == '&') {
                if (!ReadReference(text))
                    return false;
            } else if (c == '\r') {
                // A line end read as XML reads it: CR LF and a CR alone are LF.
                if (Peek() == '\n')
                    ++at_;
                text += '\n';
            } else if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') ||
                       (c == '>' && text.size() >= 2 && text.compare(text.size() - 2, 2, "]]") == 0)) {
                // XML allows neither these control bytes nor a raw "]]>" in text.
                return false;
            } else {
                // What is left at this point is a ">" that does not close "]]>".
                text += c;
            }
        }
        AddValues(folder, text);
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

// Writes what ReadFolder and ReadContent take back: the values as one text with a line for each,
// then the children as nested elements. The root goes without its name.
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
    // The handlers are copied from the owner before Changed is called, which links the new folder
    // to the tree's modified flag. A new folder named before this point reports nothing, as it has
    // no handler yet.
    folder->OnGetValues = owner_->OnGetValues;
    folder->OnChanged = owner_->OnChanged;
    list_.push_back(std::move(folder));
    const int index = Count() - 1;
    SortByName();
    owner_->Changed();
    return index;
}

// The caller becomes the owner of the folder and its sub-tree, and a result that is not kept
// destroys both. An index of -1 from IndexOf raises ListError.
std::unique_ptr<TTrItem> TTrItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw ListError("List index out of bounds (" + std::to_string(index) + ")");
    // Moved out first, since erasing the slot would otherwise destroy the folder.
    std::unique_ptr<TTrItem> out = std::move(list_[static_cast<size_t>(index)]);
    list_.erase(list_.begin() + index);
    out->parent_ = nullptr;
    owner_->Changed();
    return out;
}

// Needed after a folder in the list has been renamed, because SetName does not reorder its
// parent's list.
void TTrItems::Sort()
{
    SortByName();
    owner_->Changed();
}

void TTrItems::SortByName()
{
    // A stable sort keeps folders with equal names in the order they had.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareStr(a->Name(), b->Name()) < 0; });
}

int TTrItems::IndexOf(const TTrItem* folder) const
{
    // Compares addresses, not names, so a namesake is not mistaken for the folder.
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
    // With these settings the values stay in order and a second "ABC" next to "abc" is ignored
    // when added.
    values_.SetSorted(true);
    values_.SetCaseSensitive(false);
    values_.SetDuplicates(TDuplicates::dupIgnore);
    // The handler captures this, so a folder has to stay at its address; the tree holds folders by
    // pointer for their whole life.
    values_.SetOnChange([this] { Changed(); });
}

void TTrItem::SetName(std::string name)
{
    name_ = std::move(name);
    Changed();
}

void TTrItem::Changed()
{
    // Calling an empty std::function would throw, and a folder outside a tree may have no handler.
    if (OnChanged)
        OnChanged(*this);
}

std::unique_ptr<TStringList> TTrItem::GetValues(bool recursive)
{
    auto out = std::make_unique<TStringList>();
    for (int i = 0; i < values_.Count(); ++i)
        out->Add(values_[i]);
    // The handler works on the copy, so what it adds or removes does not alter the stored values.
    if (OnGetValues)
        OnGetValues(*out, *this);
    // A folder without a parent, which the root is, answers with its own list even when recursive
    // is set.
    if (!recursive || parent_ == nullptr)
        return out;
    for (int c = 0; c < children_.Count(); ++c) {
        const std::unique_ptr<TStringList> sub = children_.Items(c)->GetValues(true);
        // A value found both here and in a subfolder is listed once. The subfolder's list already
        // covers its own sub-tree.
        for (int i = 0; i < sub->Count(); ++i)
            if (out->IndexOf((*sub)[i]) < 0)
                out->Add((*sub)[i]);
    }
    return out;
}

// Differs from GetValues(true) in that the folder's own values are left out, the root may be
// asked, and no check is made for a value already listed.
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
    // NewRoot copies onGetValues_, so it must run after the members are set.
    NewRoot();
}

void TTrTree::NewRoot()
{
    root_ = std::make_unique<TTrItem>();
    root_->OnGetValues = onGetValues_;
    // Add hands this handler on from parent to child, so one assignment at the root serves the
    // folders added below it.
    root_->OnChanged = [this](TTrItem& folder) { ItemChanged(folder); };
}

void TTrTree::ItemChanged(TTrItem&) { modified_ = true; }

std::vector<TTrItem*> TTrTree::AllFolders()
{
    std::vector<TTrItem*> out;
    PreOrder(*root_, out);
    return out;
}

// Folder pointers obtained earlier are no longer valid once the old root is replaced. An empty
// text gives an empty tree.
void TTrTree::LoadFromXml(std::string_view text)
{
    if (!root_->Values().Empty() || root_->Children().Count() > 0)
        NewRoot();
    if (!text.empty() && !StoredTreeReader(text).Read(*root_)) {
        // Throws away whatever the direct reader added before it gave up, or those folders would
        // appear twice.
        NewRoot();
        // Handed over in UTF-8, which the parser reads without a converter
        // of its own.
        const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + platform::Win1250ToUtf8(text);
        const xml::XmlDocument doc = xml::XmlDocument::Parse(document);
        ReadFolder(doc.Root(), *root_);
    }
    // Filling the tree has set the flag through the change events, so it is cleared last.
    modified_ = false;
}

// Clears the modified flag, so the caller has to keep the returned text.
std::string TTrTree::SaveToXml()
{
    xml::XmlDocument doc = xml::XmlDocument::New("node");
    WriteFolder(*root_, doc.Root(), true);
    modified_ = false;
    return doc.SerializeRoot("windows-1250");
}

TTrItem* TTrTree::FindByName(std::string_view name)
{
    // The match is exact, including case, and the first folder in pre-order wins. The empty name
    // finds the root while it is unnamed.
    for (TTrItem* f : AllFolders())
        if (f->Name() == name)
            return f;
    return nullptr;
}

std::unique_ptr<TStringList> TTrTree::ValuesOf(std::string_view name, bool recursive)
{
    TTrItem* f = FindByName(name);
    // The result is a copy owned by the caller, and an empty list when there is no such folder.
    return f ? f->GetValues(recursive) : std::make_unique<TStringList>();
}

TStringList* TTrTree::OwnValuesOf(std::string_view name)
{
    TTrItem* f = FindByName(name);
    // This is the live list: an edit changes the tree and sets its modified flag. The pointer
    // lasts as long as the folder does.
    return f ? &f->Values() : nullptr;
}

std::unique_ptr<TStringList> TTrTree::GetNames() const
{
    auto out = std::make_unique<TStringList>();
    out->SetSorted(true);
    out->SetCaseSensitive(false);
    // Folders of the same name in different places are each listed.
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
    // The root is skipped, so a value held there alone counts as lying in no folder.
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
    // Empty as well when the value lies in the root alone.
    return f ? f->Name() : std::string();
}

std::string TTrTree::FoldersOfValue(std::string_view value)
{
    std::string out;
    bool first = true;
    for (TTrItem* f : AllFolders()) {
        if (f->Values().IndexOf(value) < 0)
            continue;
        // A flag is used and not a test for empty output, because an unnamed first folder adds no
        // text and its separator would be lost.
        if (!first)
            out += kNameSeparator;
        first = false;
        out += f == root_.get() ? std::string(1, kRootMark) : f->Name();
    }
    return out;
}

// Takes the form FoldersOfValue gives and makes the tree agree with it. For a value in A and B and
// a text naming B and C, A loses it, B is left alone and C gains it. Names of folders that do not
// exist have no effect.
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
        // Folders already in the wanted state are passed over, so an unchanged assignment does not
        // set the modified flag.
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
    // The root takes part here, unlike in FindFolderOf.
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
    // Covers the root as well; the answer is true when at least one folder held the value.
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
