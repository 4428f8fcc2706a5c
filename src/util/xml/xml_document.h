#pragma once

// A small C++ layer over libxml2's tree API.
//
// Texts cross it as Windows-1250 (the program's text); libxml2 keeps UTF-8
// inside.  Parsing never touches the network, never loads a DTD and never
// expands external entities, whatever the document asks for.

#include "platform/error.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace orv::util::xml {

class XmlError : public orv::Error {
public:
    using orv::Error::Error;
    XmlError(const std::string& what, std::vector<std::string> messages)
        : orv::Error(what), messages_(std::move(messages))
    {}
    // Every error libxml2 reported while parsing, in order, each with its
    // line ("message (line N)"); empty when the input could not be read.
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    _xmlNode* Raw() const { return node_; }

    // The DOM node type: 1 element, 2 attribute, 3 text, 4 CDATA, 7
    // processing instruction, 8 comment ...; 0 for none.
    int Type() const;
    bool IsElement() const;
    bool IsText() const;  // text or CDATA
    // The local name (without a namespace prefix).
    std::string Name() const;
    // The name as written: "prefix:name" for an element or attribute in a
    // prefixed namespace, else the name.
    std::string QualifiedName() const;

    // The attribute's value; empty when there is none.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string_view value);
    // The element's attributes in document order (namespace declarations are
    // not attributes here; see NamespaceDeclarations).
    std::vector<XmlNode> Attributes() const;
    // The namespaces the element declares itself: (prefix, URI) pairs in
    // document order, the prefix empty for a default namespace.
    std::vector<std::pair<std::string, std::string>> NamespaceDeclarations() const;

    // The text of all text descendants (an element) or the node's own text.
    std::string Text() const;
    // This node's own value (the DOM node value): the text of a text, CDATA,
    // comment or processing-instruction node; empty for an element.
    std::string Value() const;

    XmlNode FirstChild() const;  // any kind of node
    XmlNode Next() const;        // next sibling, any kind
    XmlNode Parent() const;
    std::vector<XmlNode> ChildElements() const;
    // The first child element of that name; none when there is none.
    XmlNode ChildElement(std::string_view name) const;

    XmlNode AppendElement(std::string_view name);
    XmlNode AppendText(std::string_view text);
    // Replaces the children by one text node (nothing for an empty text).
    void SetText(std::string_view text);
    // Unlinks and frees the node; it is invalid afterwards.
    void Remove();

    // The node and its subtree as XML text in the given encoding (characters
    // the encoding lacks become character references), without declaration.
    std::string Serialize(const char* encoding = "UTF-8") const;

private:
    _xmlNode* node_ = nullptr;
};

// How XmlDocument::Serialize writes a document.
struct XmlSerializeOptions {
    // The text starts with <?xml version="1.0" encoding="..."?>.
    bool Declaration = true;
    // Line breaks and indentation.
    bool Indent = false;
};

class XmlDocument {
public:
    // An empty document with a root element of that name.
    static XmlDocument New(std::string_view rootName);
    // Parses bytes.  The document's own byte-order mark or declaration
    // decides the encoding; defaultEncoding (an iconv name such as
    // "windows-1250") is used when it has neither.  Throws XmlError with
    // libxml2's messages on malformed input.
    static XmlDocument Parse(std::string_view bytes, const char* defaultEncoding = nullptr);
    static XmlDocument ParseFile(const std::filesystem::path& file, const char* defaultEncoding = nullptr);

    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;
    ~XmlDocument();

    XmlNode Root() const;

    // The document as bytes in the given encoding.
    std::string Serialize(const char* encoding = "UTF-8", XmlSerializeOptions options = {}) const;
    // The document without declaration and without the final line break.
    std::string SerializeRoot(const char* encoding = "UTF-8") const;

    _xmlDoc* Raw() const { return doc_.get(); }

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    std::unique_ptr<_xmlDoc, Free> doc_;
};

}  // namespace orv::util::xml
