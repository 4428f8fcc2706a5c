#include "util/xml/xsl_transform.h"

#include "platform/win1250.h"
#include "util/xml/xml_text.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/functions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>

namespace orv::util::xml {

using namespace orv::literals;

namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// What the security checks of the running load or transformation allow and
// what they refused.  Main thread only, like the printouts, but kept per
// thread so that a test runner's threads do not meet.
struct Guard {
    std::filesystem::path ReadRoot;
    std::vector<std::string> Refused;
    std::vector<std::string> Errors;
    // The first fault the parser met: the place it reports first, as the
    // user's editor should show it.
    std::optional<XmlFault> FirstFault;
};
thread_local Guard* currentGuard = nullptr;

class GuardScope {
public:
    explicit GuardScope(Guard& guard) : previous_(currentGuard) { currentGuard = &guard; }
    ~GuardScope() { currentGuard = previous_; }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    Guard* previous_;
};

std::filesystem::path Normalised(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path result = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error)
        result = std::filesystem::absolute(path).lexically_normal();
    if (result.has_relative_path() && result.filename().empty())
        result = result.parent_path();
    return result;
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    if (root.empty())
        return false;
    const std::filesystem::path base = Normalised(root);
    const std::filesystem::path target = Normalised(file);
    auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    (void)targetAt;
    return rootEnd == base.end();
}

void Refuse(const std::string& what, const char* value)
{
    if (currentGuard)
        currentGuard->Refused.push_back(what + DecodeUtf8Lenient(value ? value : ""));
}

int CheckReadFile(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    if (currentGuard && value && IsInside(currentGuard->ReadRoot, value))
        return 1;
    Refuse("odczyt pliku spoza folderu szablonu: "_w, value);
    return 0;
}

int RefuseWriteFile(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    Refuse("zapis pliku: "_w, value);
    return 0;
}

int RefuseCreateFolder(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    Refuse("utworzenie folderu: "_w, value);
    return 0;
}

int RefuseNetwork(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    Refuse("dostęp do sieci: "_w, value);
    return 0;
}

void CollectError(void*, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (!currentGuard)
        return;
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (!text.empty())
        currentGuard->Errors.push_back(DecodeUtf8Lenient(text));
}

std::string ReasonOf(const char* message)
{
    std::string reason = message ? message : "";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return DecodeUtf8Lenient(reason);
}

void RecordParserError(void*, xmlErrorPtr error)
{
    if (!currentGuard || !error || currentGuard->FirstFault || error->level < XML_ERR_ERROR)
        return;
    XmlFault fault{.Reason = ReasonOf(error->message), .Line = error->line, .Column = error->int2};
    if (fault.Line <= 0)
        fault.Line = fault.Column = 0;
    currentGuard->FirstFault = std::move(fault);
}

xsltDocLoaderFunc originalLoader = nullptr;

// Imported sheets and document() files are parsed like the sheet itself:
// no network, no DTD, no external entities.
xmlDocPtr SafeLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
    options |= XML_PARSE_NONET;
    return originalLoader(uri, dict, options, context, type);
}

xsltSecurityPrefsPtr SecurityPrefs()
{
    static xsltSecurityPrefsPtr prefs = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        xsltRegisterExtModuleFunction(BAD_CAST "node-set", BAD_CAST "urn:schemas-microsoft-com:xslt",
                                      xsltFunctionNodeSet);
        exsltRegisterAll();
        prefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, CheckReadFile);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, RefuseWriteFile);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, RefuseCreateFolder);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, RefuseNetwork);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, RefuseNetwork);
        xsltSetDefaultSecurityPrefs(prefs);
        originalLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(SafeLoader);
    });
    return prefs;
}

// Routes libxml2's and libxslt's reports into the guard while it lives, and
// gives the handlers before it back.
class ErrorScope {
public:
    ErrorScope()
        : structured_(xmlStructuredError), structuredContext_(xmlStructuredErrorContext), generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext), xslt_(xsltGenericError), xsltContext_(xsltGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, RecordParserError);
        xmlSetGenericErrorFunc(nullptr, CollectError);
        xsltSetGenericErrorFunc(nullptr, CollectError);
    }
    ~ErrorScope()
    {
        xsltSetGenericErrorFunc(xsltContext_, xslt_);
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

private:
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlGenericErrorFunc xslt_;
    void* xsltContext_;
};

XmlFault FaultOf(xmlParserCtxtPtr context)
{
    if (currentGuard && currentGuard->FirstFault)
        return *currentGuard->FirstFault;
    XmlFault fault;
    const xmlError* error = context ? xmlCtxtGetLastError(context) : nullptr;
    fault.Reason = error && error->message ? ReasonOf(error->message) : std::string("Nieznany błąd parsera XML"_w);
    if (error && error->line > 0) {
        fault.Line = error->line;
        fault.Column = error->int2;
    }
    return fault;
}

struct ParserContext {
    ParserContext() : Raw(xmlNewParserCtxt()) {}
    ~ParserContext() { xmlFreeParserCtxt(Raw); }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;
    xmlParserCtxtPtr Raw;
};

std::string Joined(const std::vector<std::string>& texts)
{
    std::string result;
    for (const std::string& text : texts) {
        if (!result.empty())
            result += "; ";
        result += text;
    }
    return result;
}

}  // namespace

void XslInput::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XslInput::~XslInput() = default;

XslInput XslInput::Parse(std::string_view bytes, const char* encoding)
{
    SecurityPrefs();
    Guard guard;
    const GuardScope guardScope(guard);
    const ErrorScope errors;
    ParserContext context;
    if (!context.Raw)
        throw XmlFaultError({.Reason = "Brak pamięci dla parsera XML"_w});
    xmlDocPtr doc = xmlCtxtReadMemory(context.Raw, bytes.data(), static_cast<int>(bytes.size()), "print.xml", encoding,
                                      kParseOptions);
    if (!doc)
        throw XmlFaultError(FaultOf(context.Raw));
    return XslInput(doc);
}

void XslStylesheet::Free::operator()(_xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }

XslStylesheet::~XslStylesheet() = default;

XslStylesheet XslStylesheet::Load(const std::filesystem::path& file, XslLoadOptions options)
{
    SecurityPrefs();
    Guard guard;
    guard.ReadRoot = options.ReadRoot.empty() ? std::filesystem::absolute(file).parent_path() : options.ReadRoot;
    const GuardScope guardScope(guard);
    const ErrorScope errors;
    ParserContext context;
    if (!context.Raw)
        throw XmlFaultError({.Reason = "Brak pamięci dla parsera XML"_w});
    xmlDocPtr doc = xmlCtxtReadFile(context.Raw, file.c_str(), nullptr, kParseOptions);
    if (!doc)
        throw XmlFaultError(FaultOf(context.Raw));
    xsltStylesheetPtr sheet = xsltParseStylesheetDoc(doc);
    if (!sheet) {
        xmlFreeDoc(doc);
        if (!guard.Refused.empty())
            throw XslRefused(Joined(guard.Refused));
        throw XslError(guard.Errors.empty() ? std::string("Szablon nie jest arkuszem XSL"_w) : Joined(guard.Errors));
    }
    XslStylesheet result(sheet, guard.ReadRoot);
    if (!guard.Refused.empty())
        throw XslRefused(Joined(guard.Refused));
    if (sheet->errors > 0)
        throw XslError(Joined(guard.Errors));
    xmlFree(sheet->encoding);
    sheet->encoding = xmlStrdup(BAD_CAST "UTF-8");
    return result;
}

std::string XslStylesheet::Transform(const XslInput& input) const
{
    xsltSecurityPrefsPtr prefs = SecurityPrefs();
    Guard guard;
    guard.ReadRoot = readRoot_;
    const GuardScope guardScope(guard);
    const ErrorScope errors;
    xsltTransformContextPtr context = xsltNewTransformContext(sheet_.get(), input.Raw());
    if (!context)
        throw XslError("Nie można rozpocząć przekształcenia"_w);
    xsltSetCtxtSecurityPrefs(prefs, context);
    xsltSetTransformErrorFunc(context, nullptr, CollectError);
    xmlDocPtr result = xsltApplyStylesheetUser(sheet_.get(), input.Raw(), nullptr, nullptr, nullptr, context);
    const bool failed = result == nullptr || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED;
    xsltFreeTransformContext(context);
    std::string text;
    if (result && !failed && guard.Refused.empty()) {
        xmlChar* buffer = nullptr;
        int length = 0;
        if (xsltSaveResultToString(&buffer, &length, result, sheet_.get()) == 0 && buffer)
            text.assign(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
        xmlFree(buffer);
    }
    xmlFreeDoc(result);
    if (!guard.Refused.empty())
        throw XslRefused(Joined(guard.Refused));
    if (failed)
        throw XslError(guard.Errors.empty() ? std::string("Przekształcenie przerwane"_w) : Joined(guard.Errors));
    return text;
}

}  // namespace orv::util::xml
