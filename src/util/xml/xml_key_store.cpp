/*
 * Keeps an XML document in memory and reads or writes named values at one active element. Load
 * parses the source and selects the root; SelectPath then moves active_ and, together with it,
 * namespaces_, the prefix list that ReadText uses to turn a URI into a prefix. WriteValue changes
 * the tree in memory, and Save puts the whole document back into its file, either after each write
 * or on destruction. A store made from text follows the same path but has no file to save to.
 */
#include "util/xml/xml_key_store.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/files/files.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_file.h"

namespace orv::util {
using namespace orv::literals;
namespace {

constexpr std::string_view kXmlns = "xmlns";

// The declarations an element makes: its namespace declarations and its
// attributes named "xmlns" or "xmlns:prefix" (written as plain attributes).
TXreg::TNamespaces DeclarationsOf(const xml::XmlNode& element)
{
    TXreg::TNamespaces out = element.NamespaceDeclarations();
    for (const xml::XmlNode& a : element.Attributes()) {
        const std::string name = a.QualifiedName();
        // A default namespace is kept under an empty prefix. For "xmlns:p" the substring starts at
        // 6, past the colon, and gives "p".
        if (name == kXmlns)
            out.emplace_back("", a.Text());
        else if (name.starts_with("xmlns:"))
            out.emplace_back(name.substr(kXmlns.size() + 1), a.Text());
    }
    return out;
}

// Adds the element's declarations to those in force; a prefix declared again
// takes the new URI.
void AddDeclarations(TXreg::TNamespaces& current, const xml::XmlNode& element)
{
    for (auto& [prefix, uri] : DeclarationsOf(element)) {
        // Replacing in place keeps one pair per prefix: if p stood for u1 and the child declares p
        // as u2, a later search for u1 no longer finds p.
        const int i = TXreg::IndexOfPrefix(current, prefix);
        if (i >= 0)
            current[static_cast<size_t>(i)].second = std::move(uri);
        else
            current.emplace_back(std::move(prefix), std::move(uri));
    }
}

// Compares names as written, prefix included, so "p:a" and "a" are different children even if both
// lie in the same namespace.
xml::XmlNode FirstChildNamed(const xml::XmlNode& element, std::string_view qualifiedName)
{
    for (const xml::XmlNode& c : element.ChildElements())
        if (c.QualifiedName() == qualifiedName)
            return c;
    return {};
}

std::string PrefixOf(const std::string& qualifiedName)
{
    const size_t colon = qualifiedName.find(':');
    return colon == std::string::npos ? std::string() : qualifiedName.substr(0, colon);
}

// An element's value: its text, CDATA and processing-instruction children
// joined in document order (empty without children).
std::string ElementValue(const xml::XmlNode& element)
{
    std::string out;
    // Only direct children count, and comments are skipped: "x<b>y</b>z" gives "xz".
    for (xml::XmlNode c = element.FirstChild(); c; c = c.Next())
        if (c.Type() == 3 || c.Type() == 4 || c.Type() == 7)
            out += c.Value();
    return out;
}

}  // namespace

TXreg::TXreg(std::string source, std::string rootName, std::string acceptOtherRoot, bool isText, std::string language)
    : source_(std::move(source)), rootName_(std::move(rootName)), acceptOtherRoot_(std::move(acceptOtherRoot)),
      language_(std::move(language)), isText_(isText)
{
    Load();
}

std::unique_ptr<TXreg> TXreg::CreateEmpty(std::string_view rootName)
{
    // Passing isText as true makes Save do nothing for this store. The name is inserted unescaped
    // and has to be a valid element name.
    return std::make_unique<TXreg>("<" + std::string(rootName) + "/>", std::string(rootName), "", true, "en");
}

TXreg::~TXreg()
{
    if (saveOnDestroy_)
        Save();
}

void TXreg::Load()
{
    try {
        if (!isText_) {
            const std::filesystem::path file = orv::platform::Win1250ToPath(source_);
            if (!FileOrFolderExists(file))
                SaveStringToFile(file, NewXmlFileText(rootName_), false);
            document_.emplace(xml::XmlDocument::Parse(LoadFileToString(file)));
        } else if (!source_.empty()) {
            // The text is in the program's own encoding, hence the default given here; a file is
            // parsed without one. An empty text leaves document_ unset, and the store then has no
            // active element.
            document_.emplace(xml::XmlDocument::Parse(source_, "windows-1250"));
        }
    } catch (const orv::Error& e) {
        // Messages "A" and "B" give "\nA\nB". An error of another class, or one without messages,
        // leaves the text empty and falls through to the "not loaded" wording.
        std::string text;
        if (const auto* xmlError = dynamic_cast<const xml::XmlError*>(&e))
            for (const std::string& message : xmlError->Messages())
                text += "\n" + message;
        if (text.empty())
            text = "File \"" + source_ + "\" not loaded.";
        throw xml::XmlError(text);
    }
    loaded_ = document_.has_value();
    // Any non-empty acceptOtherRoot_ switches the check off; its text is not compared with the
    // root's name.
    if (document_ && !rootName_.empty() && acceptOtherRoot_.empty() && document_->Root().QualifiedName() != rootName_)
        throw xml::XmlError("Incompatible XML. Required " + rootName_ + " doc.");
    // The flag makes SelectPath collect the root's declarations from the new document, and the
    // empty path makes the root active.
    namespacesDirty_ = true;
    SelectPath("");
}

void TXreg::Save()
{
    // For a text store source_ holds XML, not a file name, so it must not reach Win1250ToPath.
    if (!loaded_ || isText_)
        return;
    SaveStringToFile(orv::platform::Win1250ToPath(source_), document_->Serialize("UTF-8"), false);
}

void TXreg::RequireActive() const
{
    if (!active_)
        throw xml::XmlError("ActiveElement property isn't specified.");
}

bool TXreg::SelectPath(std::string_view path, bool canCreate, std::string_view namespaceUri, bool namespaceOnEveryStep)
{
    // The walk uses local copies and stores them only on success, so active_ and namespaces_
    // change together or not at all.
    xml::XmlNode work;
    TNamespaces current;
    // Only the leading dot is special. "./a" becomes "/a", whose empty first step is skipped,
    // while in ".." the second dot is taken as an element name, so no step leads to the parent.
    if (path.starts_with('.')) {
        path.remove_prefix(1);
        work = active_;
        current = namespaces_;
    } else {
        if (path.starts_with('/'))
            path.remove_prefix(1);
        if (document_) {
            work = document_->Root();
            if (namespacesDirty_) {
                rootNamespaces_ = DeclarationsOf(work);
                namespacesDirty_ = false;
            }
        }
        // Copied, because the walk adds the declarations of the elements it passes and the root's
        // own list must stay as it is.
        current = rootNamespaces_;
    }
    found_ = static_cast<bool>(work);
    bool qualify = !namespaceUri.empty();
    while (found_ && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty())
            continue;
        std::string name(step);
        if (qualify) {
            // The search covers the declarations in force before this step, not those of the child
            // being looked for. If the root declares p for the URI, "a/b" walks "p:a" then "b", or
            // "p:a" then "p:b" with namespaceOnEveryStep.
            const TNamespace* ns = NamespaceAt(current, IndexOfUri(current, namespaceUri));
            if (ns == nullptr) {
                found_ = false;
                break;
            }
            if (!ns->first.empty())
                name = ns->first + ":" + name;
            qualify = namespaceOnEveryStep;
        }
        xml::XmlNode child = FirstChildNamed(work, name);
        if (!child) {
            if (!canCreate) {
                found_ = false;
                break;
            }
            child = work.AppendElement(name);
        }
        // Has to follow the child lookup: the child's declarations apply from the next step on
        // and, after the last step, to reads at the child.
        AddDeclarations(current, child);
        work = child;
    }
    if (found_) {
        active_ = work;
        namespaces_ = std::move(current);
    }
    return found_;
}

xml::XmlNode TXreg::WriteValue(std::string_view name, std::string_view value, XregWriteOptions options)
{
    RequireActive();
    if (name.starts_with('@')) {
        options.IsAttribute = true;
        name.remove_prefix(1);
    }
    xml::XmlNode node;
    // Tested before IsAttribute, so a bare "@" also writes the element's own text. Clearing the
    // element removes its child elements as well as its text.
    if (name.empty() || name == ".") {
        node = active_;
        node.SetText({});
        node.AppendText(value);
    } else if (options.IsAttribute) {
        active_.SetAttribute(name, value);
        // SetAttribute returns nothing, so the attribute is looked up again to have a node to
        // return.
        for (const xml::XmlNode& a : active_.Attributes())
            if (a.QualifiedName() == name)
                node = a;
    } else {
        // With a child "a" holding 1, an AlwaysAdd write of 2 gives two "a" elements, and ReadText
        // still returns 1, the first.
        if (!options.AlwaysAdd)
            node = FirstChildNamed(active_, name);
        if (node)
            node.SetText({});
        else
            node = active_.AppendElement(name);
        node.AppendText(value);
    }
    if (autoSave_)
        Save();
    return node;
}

xml::XmlNode TXreg::WriteInteger(std::string_view name, int value, XregWriteOptions options)
{
    return WriteValue(name, std::to_string(value), options);
}

xml::XmlNode TXreg::WriteBool(std::string_view name, bool value, XregWriteOptions options)
{
    return WriteValue(name, value ? "1" : "0", options);
}

std::string TXreg::ReadText(int mode, std::string_view name, std::string_view defaultValue,
                            std::string_view namespaceUri, bool caseSensitive) const
{
    RequireActive();
    if (name.starts_with('@')) {
        name.remove_prefix(1);
        // Mode 2 is left alone, so "@x" in that mode still tries a child element "x" before the
        // attribute.
        if (mode == 0)
            mode = 1;
    }
    if (name.empty() || name == ".")
        return ElementValue(active_);

    std::string qualified(name);
    std::string prefix;
    if (!namespaceUri.empty()) {
        const TNamespace* ns = NamespaceAt(namespaces_, IndexOfUri(namespaces_, namespaceUri));
        if (ns == nullptr)
            return std::string(defaultValue);
        prefix = ns->first;
        if (!prefix.empty())
            qualified = prefix + ":" + qualified;
    }
    auto same = [caseSensitive](const std::string& a, std::string_view b) {
        return caseSensitive ? a == b : AnsiUpperCase(a) == AnsiUpperCase(b);
    };

    // A matching element ends the search even when it is empty: the result is then an empty text,
    // neither the default nor, in mode 2, the attribute.
    if (mode == 0 || mode == 2)
        for (const xml::XmlNode& c : active_.ChildElements())
            if (same(c.QualifiedName(), qualified))
                return ElementValue(c);
    if (mode == 1 || mode == 2) {
        // Lets an unprefixed attribute count as belonging to its element's namespace: on <p:item
        // id="7">, reading "id" with p's URI looks for "p:id" and also accepts "id", giving "7".
        const bool elementHasPrefix = !prefix.empty() && PrefixOf(active_.QualifiedName()) == prefix;
        for (const xml::XmlNode& a : active_.Attributes()) {
            const std::string attributeName = a.QualifiedName();
            if (same(attributeName, qualified) ||
                (elementHasPrefix && attributeName.find(':') == std::string::npos && same(attributeName, name)))
                return a.Text();
        }
        // Namespace declarations are attributes too.
        if (same(qualified.substr(0, kXmlns.size()), kXmlns))
            for (const auto& [declaredPrefix, uri] : active_.NamespaceDeclarations()) {
                // Rebuilds the name as written in the document, so reading "@xmlns:p" returns the
                // URI declared for p.
                const std::string declaration =
                    declaredPrefix.empty() ? std::string(kXmlns) : std::string(kXmlns) + ":" + declaredPrefix;
                if (same(declaration, qualified))
                    return uri;
            }
    }
    return std::string(defaultValue);
}

std::string TXreg::ReadString(std::string_view name, std::string_view defaultValue, bool isAttribute) const
{
    return ReadText(isAttribute ? 1 : 0, name, defaultValue, {}, true);
}

int TXreg::ReadInteger(std::string_view name, int defaultValue, bool isAttribute) const
{
    // The default takes the same route as a stored value: 5 becomes "5" and is parsed back. An
    // element that is present but empty yields an empty text, not the default.
    const std::string text = Trim(ReadString(name, std::to_string(defaultValue), isAttribute));
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError("Nieprawidłowa liczba całkowita: "_w + text);
    return value;
}

bool TXreg::ReadBool(std::string_view name, bool defaultValue, bool isAttribute) const
{
    // A present but empty value reads as false even when defaultValue is true.
    const std::string text = Trim(ReadString(name, defaultValue ? "1" : "0", isAttribute));
    return text == "1" || LowerCase(text) == "true";
}

std::string TXreg::GetXml(bool asUtf8) const
{
    return document_ ? document_->Root().Serialize(asUtf8 ? "UTF-8" : "windows-1250") : std::string();
}

int TXreg::IndexOfUri(const TNamespaces& list, std::string_view uri)
{
    // The first pair wins when several prefixes share a URI: with ("", u) before ("p", u), names
    // looked up for u stay unprefixed.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].second == uri)
            return static_cast<int>(i);
    return -1;
}

int TXreg::IndexOfPrefix(const TNamespaces& list, std::string_view prefix)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == prefix)
            return static_cast<int>(i);
    return -1;
}

const TXreg::TNamespace* TXreg::NamespaceAt(const TNamespaces& list, int index)
{
    // Accepts the -1 of a failed search, so lookups can be chained. The pointer goes into the list
    // and holds only until the list changes.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace orv::util
