#pragma once

// A widget made as a child of its parent under the object name tests, the
// gallery and the remembered settings find it by.

#include <QString>
#include <QWidget>

namespace orv::controls {

template <typename T> T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace orv::controls
