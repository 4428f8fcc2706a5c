#pragma once

// XSL transformations with libxslt, behind a small C++ layer.
//
// Sheets may use the node-set function in either form: exsl:node-set
// (EXSLT, with the rest of EXSLT) or msxsl:node-set
// ("urn:schemas-microsoft-com:xslt").  A sheet and everything it imports
// is parsed without network access, without DTDs and without external
// entities.  While a sheet is compiled and while it transforms, it may not
// reach the network, write files or create folders, and it may read files
// only inside the folder given as its read root (its imports, document());
// a sheet that tries any of that is refused (XslRefused) and nothing is
// written.
//
// Texts cross this layer as Windows-1250 except the transformation's
// output, which is the serialised result in UTF-8.

#include "platform/error.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xsltStylesheet;

namespace orv::util::xml {

// Where a parser stopped: its reason and the place, 1-based; line 0 when
// the parser gave no place (a missing file, for example).
struct XmlFault {
    std::string Reason;
    int Line = 0;
    int Column = 0;
};

// A document or sheet that is not well-formed XML.
class XmlFaultError : public orv::Error {
public:
    explicit XmlFaultError(XmlFault fault) : orv::Error(fault.Reason), fault_(std::move(fault)) {}
    const XmlFault& Fault() const { return fault_; }

private:
    XmlFault fault_;
};

// A sheet that compiles with errors, or a transformation that fails; the
// message holds libxslt's reports joined by "; ".
class XslError : public orv::Error {
public:
    using orv::Error::Error;
};

// A sheet that tried to reach the network, write a file or read outside its
// read root; the message names what it asked for.
class XslRefused : public XslError {
public:
    using XslError::XslError;
};

// A parsed data document for a transformation.
class XslInput {
public:
    // Parses text without a declaration in the given encoding (an iconv
    // name); a declaration in the text wins.  Throws XmlFaultError.
    static XslInput Parse(std::string_view bytes, const char* encoding = "windows-1250");

    XslInput(XslInput&&) noexcept = default;
    XslInput& operator=(XslInput&&) noexcept = default;
    ~XslInput();

    _xmlDoc* Raw() const { return doc_.get(); }

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    explicit XslInput(_xmlDoc* doc) : doc_(doc) {}
    std::unique_ptr<_xmlDoc, Free> doc_;
};

struct XslLoadOptions {
    // The folder the sheet may read from; empty: the sheet file's folder.
    std::filesystem::path ReadRoot = {};
};

class XslStylesheet {
public:
    // Parses and compiles the sheet file.  Throws XmlFaultError when it is
    // not well-formed, XslRefused when it imports from outside its read root
    // or the network, XslError when it does not compile.  The output is
    // always written in UTF-8, whatever the sheet's xsl:output says.
    static XslStylesheet Load(const std::filesystem::path& file, XslLoadOptions options = {});

    XslStylesheet(XslStylesheet&&) noexcept = default;
    XslStylesheet& operator=(XslStylesheet&&) noexcept = default;
    ~XslStylesheet();

    // The input transformed and serialised by the sheet's xsl:output, in
    // UTF-8.  Throws XslRefused or XslError.
    std::string Transform(const XslInput& input) const;

    const std::filesystem::path& ReadRoot() const { return readRoot_; }

private:
    struct Free {
        void operator()(_xsltStylesheet* sheet) const;
    };
    XslStylesheet(_xsltStylesheet* sheet, std::filesystem::path readRoot)
        : sheet_(sheet), readRoot_(std::move(readRoot))
    {}
    std::unique_ptr<_xsltStylesheet, Free> sheet_;
    std::filesystem::path readRoot_;
};

}  // namespace orv::util::xml
