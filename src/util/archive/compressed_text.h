#pragma once

// TTextZip: a text field of a record whose long values live in the shared
// text archive (a TMyZip over the company's "text.dat" and "text.lst"),
// leaving only a reference in the record; an archived value is read from the
// archive when it is first needed.
//
// Stored form (GetAsString):
//   inline flag set        the value as a one-entry ZIP in Base64
//                          (ZipString without password)
//   value in the archive   TAB followed by EntryName
//   otherwise              the value itself
// A value goes to the archive when it is longer than 1024 characters, or,
// with AlwaysArchived, when it is not empty.  Writing a changed archived
// value stores it in the archive; writing a value that stays in the record
// removes its old archive item.
//
// The shared archive and the inline flag are process-wide: the main window
// opens the archive when it opens a company's data and closes it at exit;
// the network folder sets the inline flag while it writes or reads its
// records, so that texts travel inside them.

#include "util/records/str_obj.h"

#include <string>
#include <string_view>

namespace orv::util {

class TMyZip;

// The shared text archive (not owned); none while no company is open.
void SetSharedTextArchive(TMyZip* archive);
TMyZip* SharedTextArchive();

// Whether texts are written into and read from the records themselves.
void SetTextZipInline(bool value);
bool TextZipInline();

class TTextZip : public TStr {
public:
    // Writing may store the value in the shared archive (and then clears
    // Modified).  Errors of the archive reach the caller.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // The value, read from the shared archive on first use.
    const std::string& GetText() const;
    // A different value marks the text modified.
    void SetText(std::string value);
    // Removes the item EntryName from the shared archive (EntryName stays);
    // owners call it when they delete the record holding the text.
    void DeleteFromArchive() const;

    const std::string& EntryName() const { return entryName_; }
    bool Modified() const { return modified_; }
    bool AlwaysArchived() const { return alwaysArchived_; }
    void SetAlwaysArchived(bool value) { alwaysArchived_ = value; }

private:
    mutable std::string entryName_;
    // The one byte 0 while the value is in the archive and not read yet.
    mutable std::string text_;
    mutable bool modified_ = false;
    bool alwaysArchived_ = false;
};

}  // namespace orv::util
