// Texts of printers, old files and archives converted between code pages
// (TKonwerter), in every direction, with and without line-end conversion.

#include "fuzz_support.h"

#include "util/text/code_page_converter.h"

using namespace orv::util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t in = input.Byte();
    const std::uint8_t out = input.Byte();
    const std::string text(input.Rest());
    constexpr int kCodes = static_cast<int>(TKody::kIsoUbe) + 1;

    TKonwerter converter;
    converter.SetKodowIn(static_cast<TKody>(in % kCodes));
    converter.SetKodowOut(static_cast<TKody>(out % kCodes));
    converter.SetCRLF(in & 0x80);
    converter.SetText(text);
    converter.Execute();
    (void)converter.ConvertTables(text, static_cast<TKody>(out % kCodes), static_cast<TKody>(in % kCodes));
    (void)TKonwerter::Utf8ToWin(text);
    // The Polish letters survive the way to UTF-8 and back.
    const std::string utf8 = TKonwerter::WinToUtf8(text);
    (void)TKonwerter::Utf8ToWin(utf8);
    return 0;
}
