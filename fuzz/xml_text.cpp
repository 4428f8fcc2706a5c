// XML, HTML and address texts handled as plain strings: escaping, values
// and attributes picked out of templates and downloaded pages, HTML reduced
// to plain text, and addresses taken apart.

#include "fuzz_support.h"

#include "util/xml/xml_text.h"

using namespace orv::util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string name(input.Text());
    const std::string_view text = input.Rest();

    switch (choice % 4) {
    case 0:
        (void)XmlEscape(text);
        (void)XmlEscapeAttr(text);
        (void)XmlEscapeTrimCut(text, choice >> 2);
        (void)HtmlUnescape(text);
        (void)DecodeUtf8Lenient(text);
        break;
    case 1: {
        (void)ExtractXmlValues(text, name);
        (void)ExtractXmlValues(text, name, "attr");
        (void)RemoveXmlElement(name, text);
        std::string patched(text);
        ReplaceAttributeValue(patched, name, "x");
        AddAttribute(patched, name, "y");
        (void)RenameDefaultXmlNamespace(text);
        break;
    }
    case 2:
        (void)StripHtmlTags(text);
        (void)StripHtmlTagsAndEntities(text);
        (void)HtmlToPlainText(text);
        break;
    default: {
        (void)ExtractUrlHost(text);
        (void)ExtractUrlPath(text);
        (void)TextAfterLastSlash(text);
        (void)IsHttpsUrl(text);
        std::string s(text);
        RemoveSuffix(name, s);
        (void)FileNameToUrl(text);
        break;
    }
    }
    return 0;
}
