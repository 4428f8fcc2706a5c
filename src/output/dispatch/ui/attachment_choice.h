#pragma once

// TWyslijZalacznikiForm: the attachments of the document's positions, one
// checked line each; the checks are the attachments' send flags.  "Wyślij"
// is the default button only while at least one line is checked.

#include "controls/forms/my_form.h"
#include "output/dispatch/output_request.h"

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orv::output::ui {

class TWyslijZalacznikiForm : public controls::TMyForm {
    Q_OBJECT

public:
    TWyslijZalacznikiForm(std::vector<PositionAttachments>& lists, QWidget* parent = nullptr);

private:
    void lxWyslijClickCheck(QListWidgetItem* item);

    std::vector<PositionAttachments>& lists_;
    // The attachment of each line.
    std::vector<PositionAttachment*> lines_;

    QLabel* lbWyslij_ = nullptr;
    QListWidget* lxWyslij_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnAnuluj_ = nullptr;
};

}  // namespace orv::output::ui
