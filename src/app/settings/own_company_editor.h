#pragma once

// What the own-company window needs of the company editor of the main
// window: it hosts the editor's frame and lets the editor load and save
// the card "Moja firma".  The company part of the program implements it.

namespace orv::app {

class OwnCompanyEditor {
public:
    virtual ~OwnCompanyEditor() = default;

    // Loads the card "Moja firma" into the frame and hides the frame's
    // company chooser, its combo, the receivables button and "Inne".
    virtual void BeginOwnCompany() = 0;
    // The company editor's OK on the card: validates and saves it, telling
    // the user what is wrong; true when it was saved.
    virtual bool SaveOwnCompany() = 0;
    // Shows the controls BeginOwnCompany hid.
    virtual void EndOwnCompany() = 0;
    // The name field is empty (after trimming).
    virtual bool NameEmpty() const = 0;
    virtual void FocusName() = 0;
    virtual void FocusStreet() = 0;
    // The help context of the frame.
    virtual int HelpContext() const = 0;
};

}  // namespace orv::app
