#pragma once

// TWrapLabel: a word-wrapped label that remembers the height it needs for
// a width.  A layout asks a wrapped label its height many times while it
// settles, and a plain QLabel lays its text out anew for every question.

#include <QLabel>

#include <utility>
#include <vector>

namespace orv::controls {

class TWrapLabel : public QLabel {
    Q_OBJECT

public:
    explicit TWrapLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // What the remembered answers were measured for.
    struct Measured {
        QString Text;
        QFont Font;
        QMargins Margins;
        int Margin = 0;
        int Indent = 0;
        Qt::Alignment Alignment;
        bool Valid = false;
        QSize Size;
        // The heights for the widths asked, the latest last.
        std::vector<std::pair<int, int>> Heights;
    };
    bool Same(const Measured& m) const;
    void Remember(Measured& m) const;

    mutable Measured height_;
    mutable Measured minimum_;
    mutable Measured hint_;
};

}  // namespace orv::controls
