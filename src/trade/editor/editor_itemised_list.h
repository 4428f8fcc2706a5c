#pragma once

// The itemised list of the document open in the editor, with its options:
// read from the document's record when it opens, written into the record
// it saves ("specyf" of the positions, "Specyf" of the header), and kept in
// step with the positions when one is removed.  The named templates of
// options live in the company settings ("ostatnie"/"SpecyfSzabl").

#include "store/bigger_ini_file.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/records/document_record.h"

#include <memory>

namespace orv::trade {

class EditorItemisedList {
public:
    EditorItemisedList();

    // The record's texts; a document without options takes the defaults.
    void Load(const DocumentRecord& record);
    // Its texts into the record to save.
    void Store(DocumentRecord& record) const;

    TSpecyfikacja& List() { return list_; }
    TSpecyfikacjaOpcje& Options() { return *options_; }
    // The options were changed in this edit (the save remembers them as the
    // last used).
    bool OptionsChanged() const { return optionsChanged_; }
    void MarkOptionsChanged() { optionsChanged_ = true; }
    // The position of the index was removed: its table goes with it.
    void RemovePosition(int index) { list_.DeleteAt(index); }

private:
    TSpecyfikacja list_;
    std::unique_ptr<TSpecyfikacjaOpcje> options_;
    bool optionsChanged_ = false;
};

// The named templates of options in the company settings.
void LoadItemisedListTemplates(store::TBiggerIniFile& settings, TSpecyfikacjaSzablony& templates);
void SaveItemisedListTemplates(store::TBiggerIniFile& settings, const TSpecyfikacjaSzablony& templates);

}  // namespace orv::trade
