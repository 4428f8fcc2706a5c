#pragma once

// TModalForm: the form of the code-built dialogs.  Besides the usual modal
// showing (exec) it has a modal state without a loop of its own:
// BeginModal blocks the other windows and returns at once, so the caller's
// code keeps running until it calls EndModal (the progress window, the
// non-modal message dialog).

#include "platform/error.h"

#include <QDialog>
#include <QPointer>

#include <functional>

namespace orv::controls {

// An operation the window's state does not allow.
class InvalidOperation : public Error {
public:
    using Error::Error;
};

class TModalForm : public QDialog {
    Q_OBJECT

public:
    explicit TModalForm(QWidget* parent = nullptr);
    ~TModalForm() override;

    // Throws InvalidOperation "Cannot make a visible window modal" when the
    // form is visible, disabled or already modal.
    void BeginModal();
    void EndModal();
    bool IsModalState() const { return modal_; }

signals:
    // Receives the form's activation changes (active flag, the window that
    // was active before or becomes active); while it is connected it takes
    // the place of the usual handling.
    void activationChanged(bool active, QWidget* other);

public:
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context);
    void ContextHelpRequested();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool modal_ = false;
    QPointer<QWidget> activeBefore_;
    int helpContext_ = 0;
};

}  // namespace orv::controls
