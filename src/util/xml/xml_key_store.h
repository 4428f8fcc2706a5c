#pragma once

// TXreg: an XML document used as a small hierarchical key store, much like
// a registry.  A path of element names ("a/b") selects the active element;
// named values are read and written as its child elements holding text, or
// as its attributes ("@name").  The document comes from a file (created
// when missing, written back when the store is freed) or from a text.
//
// Names are qualified names as written ("p:name").  A namespace URI given
// to SelectPath or ReadText is turned into the prefix declared for it where
// the walk stands; the declarations are the element's own namespace
// declarations and its attributes named "xmlns" or "xmlns:prefix".

#include "util/xml/xml_document.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::util {

// How TXreg writes a value.
struct XregWriteOptions {
    // The name is an attribute's even without a leading "@".
    bool IsAttribute = false;
    // A new child element is appended even when one of the name exists.
    bool AlwaysAdd = false;
};

class TXreg {
public:
    // (prefix, URI); the prefix is empty for a default namespace.
    using TNamespace = std::pair<std::string, std::string>;
    using TNamespaces = std::vector<TNamespace>;

    // Loads the document.  Source is a file name (Windows-1250 text) or,
    // with isText, the XML text itself (Windows-1250 unless its declaration
    // says otherwise; an empty text gives a store without a document).  A
    // missing file is created holding an empty element of rootName.  Raises
    // xml::XmlError: the parser's messages, each after a line break ("File
    // \"<source>\" not loaded." when the source could not be read at all);
    // "Incompatible XML. Required <rootName> doc." when rootName is given,
    // the document element has another name and acceptOtherRoot is empty.
    // The language is kept for the callers; libxml2 reports in English only.
    TXreg(std::string source, std::string rootName, std::string acceptOtherRoot = {}, bool isText = false,
          std::string language = "en");
    // A store on the text "<rootName/>".
    static std::unique_ptr<TXreg> CreateEmpty(std::string_view rootName);
    // Saves when SaveOnDestroy is set.
    ~TXreg();
    TXreg(const TXreg&) = delete;
    TXreg& operator=(const TXreg&) = delete;

    // Walks to an element and makes it the active element; true when found
    // (or made).  A leading "." starts at the active element, anything else
    // at the document element (a leading "/" dropped); empty steps are
    // skipped, so "." or "" selects the start.  Each step takes the first
    // child element of that exact name, or with canCreate appends one.  With
    // a namespace URI the first step (with namespaceOnEveryStep every step)
    // is qualified by the prefix declared for it; an undeclared URI is not
    // found.  A failed walk leaves the active element.
    bool SelectPath(std::string_view path, bool canCreate = false, std::string_view namespaceUri = {},
                    bool namespaceOnEveryStep = false);

    // Writes a value at the active element: a name starting with "@" (or
    // IsAttribute) names an attribute, set or added; otherwise the first child
    // element of the name (unless AlwaysAdd) loses its children, or a new one
    // is appended, and receives a text node with the value.  An empty name or
    // "." writes the active element's own text.  Saves with AutoSave.
    // Returns the node written.  Raises xml::XmlError without an active
    // element.
    xml::XmlNode WriteValue(std::string_view name, std::string_view value, XregWriteOptions options = {});
    xml::XmlNode WriteInteger(std::string_view name, int value, XregWriteOptions options = {});
    // Writes "1" or "0".
    xml::XmlNode WriteBool(std::string_view name, bool value, XregWriteOptions options = {});

    // Reads a value at the active element.  Mode 0 reads a child element, 1
    // an attribute, 2 a child element or else an attribute; a name starting
    // with "@" turns mode 0 into 1.  An empty name or "." reads the active
    // element.  With a namespace URI the name is qualified by its declared
    // prefix (an undeclared URI gives the default), and an attribute without
    // prefix matches too when the active element carries that prefix.
    // Without caseSensitive names compare in upper case.  An element's value
    // is its text, CDATA and processing-instruction children joined.
    // Nothing found gives the default.  Raises xml::XmlError without an
    // active element.
    std::string ReadText(int mode, std::string_view name, std::string_view defaultValue,
                         std::string_view namespaceUri = {}, bool caseSensitive = true) const;
    std::string ReadString(std::string_view name, std::string_view defaultValue, bool isAttribute = false) const;
    // The trimmed value as a decimal integer; raises ConvertError for any
    // other text.
    int ReadInteger(std::string_view name, int defaultValue, bool isAttribute = false) const;
    // True for the trimmed value "1" or "true" in any case.
    bool ReadBool(std::string_view name, bool defaultValue, bool isAttribute = false) const;

    // The document element as XML text in UTF-8 or Windows-1250 (other
    // characters as character references); empty without a document.
    std::string GetXml(bool asUtf8) const;

    // Writes the document to the file in UTF-8; only for a loaded store read
    // from a file.  A file that cannot be written is reported by
    // SaveStringToFile.
    void Save();

    // The index of the pair with this URI or prefix (exact comparison), -1
    // when absent; the pair at an index, none outside the list.
    static int IndexOfUri(const TNamespaces& list, std::string_view uri);
    static int IndexOfPrefix(const TNamespaces& list, std::string_view prefix);
    static const TNamespace* NamespaceAt(const TNamespaces& list, int index);

    const std::string& Source() const { return source_; }
    const std::string& RootName() const { return rootName_; }
    const std::string& AcceptOtherRoot() const { return acceptOtherRoot_; }
    const std::string& Language() const { return language_; }
    bool IsText() const { return isText_; }
    bool Loaded() const { return loaded_; }
    bool Found() const { return found_; }
    bool SaveOnDestroy() const { return saveOnDestroy_; }
    void SetSaveOnDestroy(bool value) { saveOnDestroy_ = value; }
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool value) { autoSave_ = value; }

    // None when the store has no document.
    xml::XmlDocument* Document() { return document_ ? &*document_ : nullptr; }
    xml::XmlNode ActiveElement() const { return active_; }
    void SetActiveElement(xml::XmlNode element) { active_ = element; }
    // The declarations of the document element, and those in force at the
    // active element.
    const TNamespaces& RootNamespaces() const { return rootNamespaces_; }
    const TNamespaces& Namespaces() const { return namespaces_; }

private:
    void Load();
    void RequireActive() const;

    std::string source_;
    std::string rootName_;
    std::string acceptOtherRoot_;
    std::string language_;
    bool isText_;
    bool loaded_ = false;
    bool saveOnDestroy_ = true;
    bool autoSave_ = false;
    bool found_ = false;
    bool namespacesDirty_ = true;
    std::optional<xml::XmlDocument> document_;
    xml::XmlNode active_;
    TNamespaces rootNamespaces_;
    TNamespaces namespaces_;
};

}  // namespace orv::util
