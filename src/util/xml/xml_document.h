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
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace orv::util::xml {

class XmlError : public orv::Error {
public:
    using orv::Error::Error;
};

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    _xmlNode* Raw() const { return node_; }

    bool IsElement() const;
    bool IsText() const;  // text or CDATA
    std::string Name() const;

    // The attribute's value; empty when there is none.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string_view value);

    // The text of all text descendants (an element) or the node's own text.
    std::string Text() const;
    // This node's own value: the text of a text node, empty for an element.
    std::string Value() const;

    XmlNode FirstChild() const;      // any kind of node
    XmlNode Next() const;            // next sibling, any kind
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

private:
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    // An empty document with a root element of that name.
    static XmlDocument New(std::string_view rootName);
    // Parses bytes.  The document's own declaration decides the encoding;
    // defaultEncoding (an iconv name such as "windows-1250") is used when it
    // has none.  Throws XmlError with libxml2's message on malformed input.
    static XmlDocument Parse(std::string_view bytes, const char* defaultEncoding = nullptr);
    static XmlDocument ParseFile(const std::filesystem::path& file, const char* defaultEncoding = nullptr);

    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;
    ~XmlDocument();

    XmlNode Root() const;

    // The document as bytes in the given encoding.  With declaration, the
    // text starts with <?xml version="1.0" encoding="..."?>; indent adds
    // line breaks and indentation.
    std::string Serialize(const char* encoding = "UTF-8", bool declaration = true, bool indent = false) const;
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
