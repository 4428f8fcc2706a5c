/*
 * Opens a PDF held in memory with qpdf, draws a footer line over its pages, sets author and
 * subject and writes the result to memory again. StampPdf and ReadPdfPages both work inside
 * Guarded, which turns standard exceptions into a PdfStampError, so callers have one failure to
 * handle. For each page Stamp asks the Footer function for its texts, measures the media box, adds
 * the font to the page's resources and wraps the content between two streams. Text widths come
 * from the tables here and must match the font that FooterFont builds, otherwise centred and
 * right-aligned texts shift.
 */
#include "output/print/pdf_stamp.h"

#include "platform/win1250.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace orv::output {

using namespace orv::literals;

namespace {

[[noreturn]] void Unreadable(const std::string& detail)
{
    throw PdfStampError("Nie można odczytać układu stron dokumentu PDF."_w, detail);
}

// A number object's value.  qpdf keeps a real as the text of the file and
// would read it with the C library's atof, which follows the locale; the
// text is read here with from_chars instead.
double NumberOf(QPDFObjectHandle value)
{
    if (value.isInteger())
        return static_cast<double>(value.getIntValue());
    if (!value.isReal())
        Unreadable("a number was expected, not " + value.unparse());
    const std::string real = value.getRealValue();
    std::string_view text = real;
    // from_chars does not take a leading plus, which PDF allows: "+12.5" is read as 12.5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        Unreadable("a number was expected, not " + std::string(text));
    return number;
}

struct PageBox {
    double Left = 0;
    double Bottom = 0;
    double Width = 0;
    double Height = 0;
};

// The page's media box, inherited from the page tree where the page has
// none.
PageBox MediaBoxOf(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle box = page.getMediaBox();
    if (!box.isArray() || box.getArrayNItems() != 4)
        Unreadable("a page without a media box");
    const double x0 = NumberOf(box.getArrayItem(0));
    const double y0 = NumberOf(box.getArrayItem(1));
    const double x1 = NumberOf(box.getArrayItem(2));
    const double y1 = NumberOf(box.getArrayItem(3));
    // A box may name any two opposite corners: [595 842 0 0] gives Left 0, Bottom 0, Width 595 and
    // Height 842.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// Opens a document from memory; the bytes must outlive the QPDF object.
std::unique_ptr<QPDF> Open(const std::string& pdf)
{
    auto document = std::make_unique<QPDF>();
    document->setSuppressWarnings(true);
    document->processMemoryFile("wydruk.pdf", pdf.data(), pdf.size());
    return document;
}

std::vector<QPDFPageObjectHelper> PagesOf(QPDF& document)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
    if (pages.empty())
        Unreadable("a document without pages");
    return pages;
}

// Helvetica's widths of the printable ASCII characters (32 to 126), in
// thousandths of the font size.
constexpr std::array<int, 95> kAsciiWidths = {278, 278, 355, 556, 556,  889, 667, 191, 333, 333, 389, 584, 278, 333,
                                              278, 278, 556, 556, 556,  556, 556, 556, 556, 556, 556, 556, 278, 278,
                                              584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278,
                                              500, 667, 556, 833, 722,  778, 667, 778, 722, 667, 611, 722, 667, 944,
                                              667, 667, 611, 278, 278,  278, 469, 556, 333, 556, 556, 500, 556, 556,
                                              278, 556, 556, 222, 222,  500, 222, 833, 556, 556, 556, 556, 333, 500,
                                              278, 556, 500, 722, 500,  500, 500, 334, 260, 334, 584};

// The Windows-1250 letters and signs a footer uses that the font's base
// encoding puts elsewhere, with their glyph names and widths.
struct ExtraGlyph {
    unsigned char Code;
    const char* Name;
    int Width;
};
constexpr ExtraGlyph kExtraGlyphs[] = {
    {0x8C, "/Sacute", 667},  {0x8F, "/Zacute", 611},         {0x9C, "/sacute", 500},        {0x9F, "/zacute", 500},
    {0xA3, "/Lslash", 556},  {0xA5, "/Aogonek", 667},        {0xAF, "/Zdotaccent", 611},    {0xB3, "/lslash", 222},
    {0xB9, "/aogonek", 556}, {0xBB, "/guillemotright", 556}, {0xAB, "/guillemotleft", 556}, {0xBF, "/zdotaccent", 500},
    {0xC6, "/Cacute", 722},  {0xCA, "/Eogonek", 667},        {0xD1, "/Nacute", 722},        {0xD3, "/Oacute", 778},
    {0xE6, "/cacute", 500},  {0xEA, "/eogonek", 556},        {0xF1, "/nacute", 556},        {0xF3, "/oacute", 556},
};

// Subtracting 32 gives the index: 'A' is 65, so entry 33, which is 667. A code in neither table is
// measured as 556, the width of a digit, so its placement is approximate.
int GlyphWidth(unsigned char c)
{
    if (c >= 32 && c <= 126)
        return kAsciiWidths[c - 32];
    for (const ExtraGlyph& glyph : kExtraGlyphs)
        if (glyph.Code == c)
            return glyph.Width;
    return 556;
}

// Helvetica with the Windows-1250 letters of the footer placed at their
// codes.
QPDFObjectHandle FooterFont(QPDF& document)
{
    // /Differences is a list of a code followed by the glyph name for it; codes not named keep
    // their WinAnsi glyphs.
    QPDFObjectHandle differences = QPDFObjectHandle::newArray();
    for (const ExtraGlyph& glyph : kExtraGlyphs) {
        differences.appendItem(QPDFObjectHandle::newInteger(glyph.Code));
        differences.appendItem(QPDFObjectHandle::newName(glyph.Name));
    }
    QPDFObjectHandle encoding = QPDFObjectHandle::newDictionary();
    encoding.replaceKey("/Type", QPDFObjectHandle::newName("/Encoding"));
    encoding.replaceKey("/BaseEncoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
    encoding.replaceKey("/Differences", differences);
    QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
    font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
    font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Helvetica"));
    font.replaceKey("/Encoding", encoding);
    return document.makeIndirectObject(font);
}

// The page's own resources (a shared or inherited dictionary is copied
// first) with the font added under a name no other resource uses; the
// name.
std::string AddFont(QPDFPageObjectHelper& page, QPDFObjectHandle font)
{
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    int suffix = 1;
    // The search starts at 1, so the name is /OrvFooter1 unless the page already uses it.
    const std::string name = resources.getUniqueResourceName("/OrvFooter", suffix);
    QPDFObjectHandle fonts = resources.getKey("/Font");
    // The copied resources can still point at a /Font dictionary shared with other pages, so that
    // one is copied too before the new name goes in.
    fonts = fonts.isDictionary() ? fonts.shallowCopy() : QPDFObjectHandle::newDictionary();
    fonts.replaceKey(name, font);
    resources.replaceKey("/Font", fonts);
    return name;
}

// The footer's drawing on a page: the page's own drawing state is put back
// first (its content begins with a "q" of ours).
std::string FooterContent(const PageBandText& band, const PageBox& box, const PdfFooterPlacement& at,
                          const std::string& fontName)
{
    // The media box need not start at 0, so its left edge is added to both sides and its bottom to
    // the baseline.
    const double left = box.Left + at.Left;
    const double right = box.Left + box.Width - at.Right;
    // The first Q closes the "q" put before the page's content and drops the scale or colour set
    // there; the q after it pairs with the Q at the end, and "0 g" fills in black. This relies on
    // the page's own q and Q being balanced.
    std::string content = "Q\nq\n0 g\n";
    const auto text = [&](const std::string& part, double x) {
        // Each part is its own text object, so Td counts from the page's origin and not from the
        // part before. unparse() escapes brackets and backslashes, which could otherwise end or
        // change the string.
        content += "BT " + fontName + " " + PdfNumber(at.FontSize) + " Tf " + PdfNumber(x) + " " +
                   PdfNumber(box.Bottom + at.Baseline) + " Td " + QPDFObjectHandle::newString(part).unparse() +
                   " Tj ET\n";
    };
    if (!band.Left.empty())
        text(band.Left, left);
    // With sides at 50 and 550, "1/3" at 9 points is 12.51 wide and starts at about 293.7;
    // right-aligned it would start at 537.49.
    if (!band.Centre.empty())
        text(band.Centre, left + (right - left - FooterTextWidth(band.Centre, at.FontSize)) / 2);
    if (!band.Right.empty())
        text(band.Right, right - FooterTextWidth(band.Right, at.FontSize));
    return content + "Q\n";
}

void SetInformation(QPDF& document, const PdfStampOptions& options)
{
    if (!options.Author && !options.Subject)
        return;
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // An existing /Info is changed in place, so its other entries stay; a new one is made
    // indirect, as PDF requires of the trailer's entry.
    if (!info.isDictionary()) {
        info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    if (options.Author)
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(platform::Win1250ToUtf8(*options.Author)));
    if (options.Subject)
        info.replaceKey("/Subject", QPDFObjectHandle::newUnicodeString(platform::Win1250ToUtf8(*options.Subject)));
}

std::string Written(QPDF& document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    // The same document gives the same bytes.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
}

std::string Stamp(const std::string& pdf, const PdfStampOptions& options)
{
    const std::unique_ptr<QPDF> document = Open(pdf);
    std::vector<QPDFPageObjectHelper> pages = PagesOf(*document);
    if (options.Footer) {
        const QPDFObjectHandle font = FooterFont(*document);
        const QPDFObjectHandle open = QPDFObjectHandle::newStream(document.get(), "q\n");
        const int count = static_cast<int>(pages.size());
        for (int i = 0; i < count; ++i) {
            QPDFPageObjectHelper& page = pages[static_cast<size_t>(i)];
            const PageBandText band = options.Footer(i + 1, count);
            // A page with no texts keeps its content and resources untouched.
            if (band.Empty())
                continue;
            const PageBox box = MediaBoxOf(page);
            const std::string fontName = AddFont(page, font);
            // True puts the stream before the page's content and false behind it; FooterContent's
            // leading Q needs this one in front.
            page.addPageContents(open, true);
            page.addPageContents(QPDFObjectHandle::newStream(document.get(),
                                                             FooterContent(band, box, options.Placement, fontName)),
                                 false);
        }
    }
    SetInformation(*document, options);
    return Written(*document);
}

// Whatever qpdf raises (its own QPDFExc, or a standard error for a
// structure it cannot follow) is a document that cannot be stamped.
template <typename Work> auto Guarded(Work work)
{
    // A PdfStampError passes unchanged and keeps its detail. Standard exceptions thrown by the
    // Footer function are converted as well, since it runs inside the work.
    try {
        return work();
    } catch (const PdfStampError&) {
        throw;
    } catch (const std::exception& error) {
        Unreadable(error.what());
    }
}

}  // namespace

// Two fixed decimals without an exponent, which PDF does not allow, and with a point whatever the
// locale. 12.50 gives "12.5", 9.00 gives "9" and -0.001 gives "-0", which is returned as "0".
std::string PdfNumber(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return "0";
    std::string text(buffer.data(), end);
    if (text.find('.') != std::string::npos) {
        // The point stops the stripping, so 100.00 becomes 100 and not 1.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

double FooterTextWidth(const std::string& text, double fontSize)
{
    double width = 0;
    // The unsigned type matters: as a signed char, a Windows-1250 letter above 127 would be
    // negative and miss the tables.
    for (unsigned char c : text)
        width += GlyphWidth(c);
    return width * fontSize / 1000.0;
}

// Sizes are in points and follow the document's page order; they are those of the media box, and a
// page's rotation is not applied.
std::vector<PdfPageSize> ReadPdfPages(const std::string& pdf)
{
    return Guarded([&] {
        const std::unique_ptr<QPDF> document = Open(pdf);
        std::vector<PdfPageSize> sizes;
        for (QPDFPageObjectHelper& page : PagesOf(*document)) {
            const PageBox box = MediaBoxOf(page);
            sizes.push_back({box.Width, box.Height});
        }
        return sizes;
    });
}

std::string StampPdf(const std::string& pdf, const PdfStampOptions& options)
{
    return Guarded([&] { return Stamp(pdf, options); });
}

}  // namespace orv::output
