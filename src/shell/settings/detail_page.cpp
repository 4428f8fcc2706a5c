/*
 * Names a detail page after its context and gives it the empty vertical layout that derived
 * constructors fill.
 */
#include "shell/settings/detail_page.h"

#include "controls/text/qt_text.h"

#include <QBoxLayout>

namespace orv::shell {

// The context is kept by reference and must outlive the page.
DetailPage::DetailPage(const DetailPageArgs& args)
    : QWidget(args.Parent), env_(args.Env), context_(args.Context), rows_(args.Rows), host_(args.Host)
{
    setObjectName(controls::ToQString(context_.Page));
    layout_ = new QVBoxLayout(this);
    layout_->setSpacing(6);
}

DetailPage::~DetailPage() = default;

}  // namespace orv::shell
