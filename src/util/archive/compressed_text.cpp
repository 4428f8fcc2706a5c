/*
 * Converts a text between its value in memory and its form in a record. GetAsString picks the form
 * and, for a changed archived value, stores it under its entry name; SetAsString keeps just the
 * reference, and GetText fetches the value later. The archive pointer must be set before a value
 * is stored, fetched or deleted there.
 */
#include "util/archive/compressed_text.h"

#include "platform/win1250.h"
#include "util/archive/my_zip.h"
#include "util/archive/zip_archive.h"

namespace orv::util {
using namespace orv::literals;

namespace {

constexpr size_t kLongestInRecord = 1024;
const std::string kNotRead(1, '\0');

TMyZip* sharedArchive = nullptr;
bool inlineTexts = false;

TMyZip& Archive()
{
    if (!sharedArchive)
        throw orv::Error("Archiwum tekstów nie jest otwarte"_w);
    return *sharedArchive;
}

}  // namespace

void SetSharedTextArchive(TMyZip* archive) { sharedArchive = archive; }
TMyZip* SharedTextArchive() { return sharedArchive; }
void SetTextZipInline(bool value) { inlineTexts = value; }
bool TextZipInline() { return inlineTexts; }

std::string TTextZip::GetAsString() const
{
    // GetText loads an unread value first, so the record carries the whole text and not a
    // reference.
    if (inlineTexts)
        return ZipString(GetText(), {}, true);
    const bool archived = text_ == kNotRead || text_.size() > kLongestInRecord || (!text_.empty() && alwaysArchived_);
    if (!archived) {
        DeleteFromArchive();
        return text_;
    }
    if (modified_) {
        TMyZip& archive = Archive();
        if (entryName_.empty())
            archive.NewName(entryName_);
        // A 300-byte text, archived just because of alwaysArchived_, is stored uncompressed; one
        // of 5000 bytes is not marked StoreOnly.
        archive.Add(text_, entryName_,
                    {.StoreOnly = alwaysArchived_ && text_.size() <= kLongestInRecord, .IsData = true});
        // Cleared after Add returns, so a failed store is tried again at the next write.
        modified_ = false;
    }
    return '\t' + entryName_;
}

void TTextZip::SetAsString(std::string_view text)
{
    if (inlineTexts) {
        SetText(UnzipString(text, {}, true));
        return;
    }
    if (!text.empty() && text[0] == '\t') {
        entryName_ = std::string(text.substr(1));
        text_ = kNotRead;
    } else {
        entryName_.clear();
        text_ = std::string(text);
    }
    modified_ = false;
}

const std::string& TTextZip::GetText() const
{
    if (text_ == kNotRead)
        Archive().Extract(entryName_, {}, text_);
    return text_;
}

void TTextZip::SetText(std::string value)
{
    // An unread text_ holds the marker, so setting the value already archived still counts as a
    // change.
    if (value == text_)
        return;
    modified_ = true;
    text_ = std::move(value);
}

void TTextZip::DeleteFromArchive() const
{
    if (!entryName_.empty())
        Archive().Delete(entryName_);
}

}  // namespace orv::util
