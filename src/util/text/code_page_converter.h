#pragma once

// TKonwerter: converts Polish text between the code pages of printers, old
// files and archives (Windows-1250, DOS 852, Mazovia, ISO-8859-2, Mac Central
// European, UTF-8).  Only the 18 Polish letters are converted, by table, and,
// when CRLF is set, the line ends between the CR LF, LF and CR conventions.
// Every other byte keeps its code (so, for example, Š stays 138 from
// Windows-1250 to DOS 852).
//
// For a full Windows-1250 <-> UTF-8 conversion of any text use
// platform/win1250.h instead; this class reproduces the narrower conversion
// stored printouts and files were written with.

#include <string>

namespace orv::util {

// The encodings, in their stored order.  Only kWin, kLat (852), kMaz
// (Mazovia), kMac, kIso and kUtf8 are converted; for the others the letters
// are left unchanged (line ends are still handled).
enum class TKody : unsigned char {
    kWin,
    kAsc,
    kLat,
    kMaz,
    kMac,
    kIso,
    kUtf7,
    kUtf8,
    kUtf16,
    kUtf16be,
    kIsoU,
    kIsoUbe,
};

class TKonwerter {
public:
    TKonwerter() = default;

    TKody KodowIn() const { return kodowIn_; }
    void SetKodowIn(TKody value) { kodowIn_ = value; }
    TKody KodowOut() const { return kodowOut_; }
    void SetKodowOut(TKody value) { kodowOut_ = value; }
    const std::string& Text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    bool CRLF() const { return crlf_; }
    void SetCRLF(bool value) { crlf_ = value; }
    // Always "2.00"; assignments are ignored.
    std::string Version() const { return "2.00"; }
    void SetVersion(const std::string&) {}

    // Converts Text from KodowIn to KodowOut in place.  Does nothing when the
    // text is empty or the two encodings are equal.
    void Execute();

    // Single-byte letter conversion From -> To, then the line-end step, which
    // is decided by KodowIn/KodowOut (not From/To).  From == To returns S
    // unchanged, without the line-end step.
    std::string ConvertTables(const std::string& s, TKody from, TKody to) const;

    // The 18 two-byte UTF-8 letters become their Windows-1250 codes; every
    // other byte is copied unchanged.
    static std::string Utf8ToWin(const std::string& s);
    // The 18 Windows-1250 letters become UTF-8, the bullet (149) E2 80 A2;
    // every other byte is copied unchanged.
    static std::string WinToUtf8(const std::string& s);

private:
    std::string ConvertLineEnds(const std::string& s) const;

    TKody kodowIn_ = TKody::kWin;
    TKody kodowOut_ = TKody::kIso;
    std::string text_;
    bool crlf_ = true;
};

}  // namespace orv::util
