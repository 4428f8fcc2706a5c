#pragma once

// The commands of a document section that the document editor carries
// out for the main window: a new document of the section's kind, opening a
// listed document and deleting it.  The trade layer implements them; the
// program wires them into the main window.  The commands on the open entry
// have defaults for a window whose editor has nothing open (nothing saved,
// nothing to ask, nothing made): the program's editor answers every one.

#include "model/section_codes.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::app {

class DocumentCommands {
public:
    virtual ~DocumentCommands() = default;

    // Called with a document's kind and key when its list row must show
    // (the document was created or saved).
    using RowChanged = std::function<void(model::SectionCode kind, const std::string& key)>;

    // Starts a new document of the kind; false when the kind has no
    // document editor.
    virtual bool NewDocument(model::SectionCode kind, RowChanged rowChanged) = 0;
    // Opens the stored document of the key in the editor; false when the
    // kind has no document editor.
    virtual bool OpenDocument(model::SectionCode kind, const std::string& key, RowChanged rowChanged) = 0;
    // The delete command on the listed document of the key: asks, then
    // removes it with its effects; true when it was deleted (its list row
    // goes).
    virtual bool DeleteDocument(model::SectionCode kind, const std::string& key) = 0;
    // Why the section's new and delete commands are not offered (its
    // subsystem is not in the program yet); empty: they are.
    virtual std::string CommandsUnavailable(model::SectionCode section) const = 0;
    // The save command of the main window (Ctrl+S): the open entry of the
    // section (a document, goods item, waste record or company) goes
    // through its editor's OK; false when nothing was saved.
    virtual bool SaveOpenEntry(model::SectionCode /*kind*/) { return false; }
    // The save-changes gate of the open entry: a changed entry is asked
    // about (Yes saves, No drops the changes, Cancel keeps it open); false
    // when the caller must not go on.  The editor stays open.
    virtual bool FinishEditing() { return true; }
    // The open editor goes without a question (after the gate).
    virtual void CloseEditor() {}

    // What the main window's headline and editor buttons show of the entry
    // open in the editor.
    struct OpenEntryFacts {
        bool Open = false;
        // The open entry's kind (a correction is 8) and key: month key and
        // number of a document, the goods name, the company identifier.
        model::SectionCode Kind{};
        std::string Key{};
        // The key the entry is stored under now ('' while a new entry is not
        // saved): a document's old key until a new number is saved.
        std::string SavedKey{};
        // "Zmieniono": the entry has unsaved changes.
        bool Changed = false;
        // The open document is the collective order ("Zamówienie Zbiorcze").
        bool CollectiveOrder = false;
        // "Nowe ceny" has something to renew in the open document.
        bool OffersNewPrices = false;
    };
    virtual OpenEntryFacts OpenEntry() const { return {}; }
    // Told whenever the open entry opens, closes, is marked changed or is
    // saved, so that the headline and the buttons follow.
    std::function<void()> EntryStateChanged{};
    // Told when a new document left before its first save has gone again:
    // its list row goes.
    std::function<void(model::SectionCode kind, const std::string& key)> EntryWithdrawn{};

    // "Zmień nr": asks the open document's new number; the number (without
    // month key) when it changed, none when cancelled or unchanged.  The
    // save stores the document under its new key.
    [[nodiscard]] virtual std::optional<std::string> ChangeNumber() { return std::nullopt; }
    // "Koryguj": a correction of the open document is made and opens in the
    // editor; false when nothing was made (the header check failed, the
    // user cancelled the save question or the number question).
    virtual bool CorrectOpenDocument(RowChanged /*rowChanged*/) { return false; }
    // "Kopiuj" of a purchase: the open purchase is saved through its OK, a
    // new purchase is made with its content and opens marked changed; false
    // when nothing was made (the save refused, the number cancelled).
    virtual bool CopyOpenPurchase(RowChanged /*rowChanged*/) { return false; }
    // "Duplikat": the open document goes to the output dialog as a
    // duplicate.
    virtual void PrintDuplicate() {}
    // "Nowe ceny": the positions of the open document take their goods'
    // current prices.
    virtual void RenewPrices() {}
    // "Ceny": the price menu of the open entry, opened at the screen point.
    virtual void OpenPriceMenu(int /*globalX*/, int /*globalY*/) {}
};

}  // namespace orv::app
