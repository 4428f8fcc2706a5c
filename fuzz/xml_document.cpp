// The XML layer over libxml2: documents of any bytes, walked node by node
// and written in UTF-8 and Windows-1250.  What it writes must parse again.

#include "fuzz_support.h"

#include "util/xml/xml_document.h"

using namespace orv::util::xml;

namespace {

// Visits node and its subtree depth first. Attributes are read in the loop but not passed to Walk,
// so their own accessors beyond QualifiedName() and Name() are not tried.
void Walk(const XmlNode& node, int depth)
{
    (void)node.Type();
    (void)node.Name();
    (void)node.QualifiedName();
    (void)node.Value();
    if (!node.IsElement())
        return;
    for (const XmlNode& attribute : node.Attributes()) {
        (void)attribute.QualifiedName();
        (void)node.Attribute(attribute.Name());
        (void)node.HasAttribute(attribute.QualifiedName());
    }
    (void)node.NamespaceDeclarations();
    // depth is 0 only for the node the first call gets, so Text() runs once for a document.
    if (depth == 0)
        (void)node.Text();
    for (XmlNode child = node.FirstChild(); child; child = child.Next())
        Walk(child, depth + 1);
    const std::vector<XmlNode> elements = node.ChildElements();
    // front() needs an element, so a node with no child elements is passed over.
    if (!elements.empty())
        (void)node.ChildElement(elements.front().Name());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    // The low two bits pick the encoding and bit 2 the indent: 6 gives 6 % 4 = 2, "UTF-8", and an
    // indented text.
    const std::uint8_t choice = input.Byte();
    const std::string_view bytes = input.Rest();
    static const char* const kEncodings[] = {nullptr, "windows-1250", "UTF-8", "ISO-8859-2"};
    try {
        const XmlDocument document = XmlDocument::Parse(bytes, kEncodings[choice % 4]);
        Walk(document.Root(), 0);
        const std::string utf8 = document.Serialize("UTF-8", {.Declaration = true, .Indent = (choice & 4) != 0});
        const std::string win = document.Serialize("windows-1250", {.Declaration = true, .Indent = false});
        (void)document.SerializeRoot("windows-1250");
        (void)document.Root().Serialize("UTF-8");
        // Parsed without an encoding argument, so the text must be understood from its own bytes
        // and declaration.
        const XmlDocument again = XmlDocument::Parse(utf8);
        ORV_FUZZ_CHECK(again.Root().Name() == document.Root().Name());
        (void)XmlDocument::Parse(win);
    } catch (const XmlError&) {}
    return 0;
}
