/*
 * Wraps a libxml2 tree so that callers work with Windows-1250 strings while the tree holds UTF-8;
 * names and text are converted on the way in and out. XmlDocument owns the tree, and XmlNode is
 * only a pointer into it, so a node must not be used once its document is gone or its element
 * removed. Parse turns a failure into XmlError together with the messages gathered on the way.
 * Parsing and serializing stand outside the conversion: they take and return raw bytes in the
 * encoding concerned.
 */
#include "util/xml/xml_document.h"

#include "platform/win1250.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <fstream>
#include <sstream>

namespace orv::util::xml {
using namespace orv::literals;
namespace {

using orv::platform::Utf8ToWin1250;
using orv::platform::Win1250ToUtf8;

// The pointer is valid only as long as the string. A temporary lives to the end of the full
// expression, so X belongs inside the libxml2 call and its result must not be stored.
const xmlChar* X(const std::string& utf8) { return reinterpret_cast<const xmlChar*>(utf8.c_str()); }

std::string FromXml(const xmlChar* s)
{
    return s == nullptr ? std::string() : Utf8ToWin1250(reinterpret_cast<const char*>(s));
}

// Takes ownership of a string libxml2 allocated.
std::string TakeXml(xmlChar* s)
{
    std::string out = FromXml(s);
    xmlFree(s);
    return out;
}

// Safe parsing: no network, no DTD loading, no entity expansion.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string ErrorText(const xmlError* e)
{
    if (e == nullptr || e->message == nullptr)
        return "unknown error";
    std::string msg = e->message;
    // libxml2 messages usually end with a newline, which would cut the text off from the line
    // number.
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
        msg.pop_back();
    return msg + " (line " + std::to_string(e->line) + ")";
}

std::string LastErrorText() { return ErrorText(xmlGetLastError()); }

// Gathers the errors libxml2 reports on this thread while it lives (warnings
// aside), and puts the previous handler back afterwards.
class ErrorCollector {
public:
    ErrorCollector() : oldHandler_(xmlStructuredError), oldContext_(xmlStructuredErrorContext)
    {
        // Passing this is how the static Handle reaches messages, so the object has to stay at its
        // address, and copying is deleted. The initializers have already saved the old handler at
        // this point.
        xmlSetStructuredErrorFunc(this, &Handle);
    }
    ~ErrorCollector() { xmlSetStructuredErrorFunc(oldContext_, oldHandler_); }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    std::vector<std::string> messages;

private:
    // A template, so that it fits the handler type of every libxml2 version
    // (the error pointer became const in 2.12).
    template <typename E> static void Handle(void* self, E* error)
    {
        if (error != nullptr && error->level >= XML_ERR_ERROR)
            static_cast<ErrorCollector*>(self)->messages.push_back(Utf8ToWin1250(ErrorText(error)));
    }

    xmlStructuredErrorFunc oldHandler_;
    void* oldContext_;
};

// True when the bytes name their own encoding: a byte-order mark, UTF-16
// without one, or an XML declaration with an encoding.
bool NamesOwnEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    // The length is given because the literals would otherwise end at the zero byte: the first
    // would shrink to "<", which begins nearly every XML text, and the second to nothing.
    if (bytes.starts_with(std::string_view("<\0", 2)) || bytes.starts_with(std::string_view("\0<", 2)))
        return true;
    if (!bytes.starts_with("<?xml"))
        return false;
    // Only the part before "?>" is searched, so the word "encoding" in the body does not count.
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    return declaration.find("encoding") != std::string_view::npos;
}

}  // namespace

int XmlNode::Type() const { return node_ ? static_cast<int>(node_->type) : 0; }

bool XmlNode::IsElement() const { return node_ != nullptr && node_->type == XML_ELEMENT_NODE; }

bool XmlNode::IsText() const
{
    return node_ != nullptr && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

std::string XmlNode::Name() const { return node_ ? FromXml(node_->name) : std::string(); }

std::string XmlNode::QualifiedName() const
{
    if (!node_)
        return {};
    // An attribute node shares these first members with an element node.
    if ((node_->type == XML_ELEMENT_NODE || node_->type == XML_ATTRIBUTE_NODE) && node_->ns != nullptr &&
        node_->ns->prefix != nullptr)
        return FromXml(node_->ns->prefix) + ":" + Name();
    return Name();
}

std::string XmlNode::Attribute(std::string_view name) const
{
    if (!IsElement())
        return {};
    // A missing attribute and an empty one both give ""; HasAttribute tells them apart. xmlGetProp
    // returns a fresh copy, which TakeXml frees.
    xmlChar* v = xmlGetProp(node_, X(Win1250ToUtf8(name)));
    return v ? TakeXml(v) : std::string();
}

bool XmlNode::HasAttribute(std::string_view name) const
{
    return IsElement() && xmlHasProp(node_, X(Win1250ToUtf8(name))) != nullptr;
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    xmlSetProp(node_, X(Win1250ToUtf8(name)), X(Win1250ToUtf8(value)));
}

// An attribute can be handed out as an XmlNode because both libxml2 structs begin with the same
// members. Its value is read with Text(); Value() gives "" for this type.
std::vector<XmlNode> XmlNode::Attributes() const
{
    std::vector<XmlNode> out;
    if (IsElement())
        for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next)
            out.emplace_back(reinterpret_cast<xmlNodePtr>(a));
    return out;
}

std::vector<std::pair<std::string, std::string>> XmlNode::NamespaceDeclarations() const
{
    std::vector<std::pair<std::string, std::string>> out;
    // libxml2 keeps namespace declarations apart from the attributes, so Attributes() does not
    // show them. The default namespace has no prefix and comes out with "".
    if (IsElement())
        for (xmlNsPtr ns = node_->nsDef; ns != nullptr; ns = ns->next)
            out.emplace_back(FromXml(ns->prefix), FromXml(ns->href));
    return out;
}

std::string XmlNode::Text() const
{
    if (!node_)
        return {};
    // For an element this joins the text of all its descendants, whereas Value() reads only what
    // the node itself holds.
    xmlChar* v = xmlNodeGetContent(node_);
    return v ? TakeXml(v) : std::string();
}

std::string XmlNode::Value() const
{
    if (!node_)
        return {};
    switch (node_->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return FromXml(node_->content);
    default: return {};
    }
}

XmlNode XmlNode::FirstChild() const { return XmlNode(node_ ? node_->children : nullptr); }
XmlNode XmlNode::Next() const { return XmlNode(node_ ? node_->next : nullptr); }
XmlNode XmlNode::Parent() const { return XmlNode(node_ ? node_->parent : nullptr); }

std::vector<XmlNode> XmlNode::ChildElements() const
{
    std::vector<XmlNode> out;
    for (XmlNode c = FirstChild(); c; c = c.Next())
        if (c.IsElement())
            out.push_back(c);
    return out;
}

XmlNode XmlNode::ChildElement(std::string_view name) const
{
    const std::string utf8 = Win1250ToUtf8(name);
    // Compares the local name only, so a prefix on the element plays no part; the first match
    // wins.
    for (XmlNode c = FirstChild(); c; c = c.Next())
        if (c.IsElement() && xmlStrEqual(c.node_->name, X(utf8)))
            return c;
    return {};
}

XmlNode XmlNode::AppendElement(std::string_view name)
{
    // With no namespace given, xmlNewChild lets the new element take over its parent's namespace.
    return XmlNode(xmlNewChild(node_, nullptr, X(Win1250ToUtf8(name)), nullptr));
}

XmlNode XmlNode::AppendText(std::string_view text)
{
    const std::string utf8 = Win1250ToUtf8(text);
    xmlNodePtr t = xmlNewDocTextLen(node_->doc, X(utf8), static_cast<int>(utf8.size()));
    // xmlAddChild may merge the new text into a text node already standing last and free t, so
    // only its return value may be used afterwards.
    return XmlNode(xmlAddChild(node_, t));
}

void XmlNode::SetText(std::string_view text)
{
    // xmlNodeSetContent would interpret entity references in its content, so here it only clears
    // the old children, and AppendText adds the text literally. Handles to the old children are
    // dead after this.
    xmlNodeSetContent(node_, nullptr);
    if (!text.empty())
        AppendText(text);
}

void XmlNode::Remove()
{
    if (!node_)
        return;
    // xmlFreeNode does not detach the node, so it is unlinked first; otherwise the tree would keep
    // pointers to freed memory. The whole subtree goes, and only this handle is reset, not copies
    // of it.
    xmlUnlinkNode(node_);
    xmlFreeNode(node_);
    node_ = nullptr;
}

std::string XmlNode::Serialize(const char* encoding) const
{
    if (!node_)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buffer, encoding, XML_SAVE_NO_DECL);
    xmlSaveTree(ctxt, node_);
    // Closing the save context flushes it, so the buffer is read only after this and copied before
    // it is freed.
    xmlSaveClose(ctxt);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return out;
}

void XmlDocument::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::New(std::string_view rootName)
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X(Win1250ToUtf8(rootName)), nullptr);
    xmlDocSetRootElement(doc, root);
    return XmlDocument(doc);
}

XmlDocument XmlDocument::Parse(std::string_view bytes, const char* defaultEncoding)
{
    // The last error outlives the call that caused it; without the reset, LastErrorText could
    // report an older failure.
    xmlResetLastError();
    ErrorCollector errors;
    // libxml2 would let a given encoding override a declared UTF-8.
    const char* encoding = NamesOwnEncoding(bytes) ? nullptr : defaultEncoding;
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding, kParseOptions);
    if (doc == nullptr)
        throw XmlError("XML: " + Utf8ToWin1250(LastErrorText()), std::move(errors.messages));
    if (xmlDocGetRootElement(doc) == nullptr) {
        // No XmlDocument owns doc yet, so it has to be freed by hand before the throw.
        xmlFreeDoc(doc);
        errors.messages.push_back("no document element");
        throw XmlError("XML: no document element", std::move(errors.messages));
    }
    return XmlDocument(doc);
}

XmlDocument XmlDocument::ParseFile(const std::filesystem::path& file, const char* defaultEncoding)
{
    // Binary mode hands Parse the bytes unchanged, which UTF-16 files and the encoding test need.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw XmlError("XML: nie można otworzyć pliku "_w + orv::platform::PathToWin1250(file));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), defaultEncoding);
}

XmlNode XmlDocument::Root() const { return XmlNode(xmlDocGetRootElement(doc_.get())); }

std::string XmlDocument::Serialize(const char* encoding, XmlSerializeOptions options) const
{
    xmlBufferPtr buffer = xmlBufferCreate();
    int saveOptions = options.Indent ? XML_SAVE_FORMAT : 0;
    if (!options.Declaration)
        saveOptions |= XML_SAVE_NO_DECL;
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buffer, encoding, saveOptions);
    xmlSaveDoc(ctxt, doc_.get());
    xmlSaveClose(ctxt);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return out;
}

std::string XmlDocument::SerializeRoot(const char* encoding) const
{
    // The whole document is written, so comments standing outside the root element are kept too.
    // xmlSaveDoc ends its output with a newline, which is taken off below.
    std::string out = Serialize(encoding, {.Declaration = false});
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

}  // namespace orv::util::xml
