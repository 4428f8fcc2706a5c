#include "controls/text/text_room.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace orv::controls {

namespace {

// The letters of Polish text that reach highest and lowest.
const char* const kKeeperName = "orvAccentRoom";

const QString& PolishLetters()
{
    static const QString letters = QString::fromUtf8("ĄĆĘŁŃÓŚŹŻbdfhklt ąćęłńóśźżgjpqy„”");
    return letters;
}

// Keeps the label's room in step with its font.
class TextRoomKeeper : public QObject {
public:
    explicit TextRoomKeeper(QLabel* label) : QObject(label), label_(label)
    {
        setObjectName(QString::fromLatin1(kKeeperName));
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != label_ || event->type() != QEvent::FontChange || passing_)
            return false;
        // The label takes its new font first (its size hint follows it),
        // then it gets its room.
        passing_ = true;
        QCoreApplication::sendEvent(label_, event);
        passing_ = false;
        Apply();
        return true;
    }

    void Apply()
    {
        const QMargins over = AccentOverhang(label_->font());
        const QMargins now = label_->contentsMargins();
        if (now.top() != over.top() || now.bottom() != over.bottom())
            label_->setContentsMargins(now.left(), over.top(), now.right(), over.bottom());
        if (label_->text().isEmpty())
            return;
        QSize wanted = label_->size();
        if (label_->wordWrap()) {
            wanted.setHeight(std::max(wanted.height(), label_->heightForWidth(wanted.width())));
        } else {
            const QSize hint = label_->sizeHint();
            wanted = wanted.expandedTo(hint);
        }
        if (wanted != label_->size())
            label_->resize(wanted);
    }

private:
    QLabel* label_;
    bool passing_ = false;
};

}  // namespace

QMargins AccentOverhang(const QFont& font)
{
    const QFontMetrics fm(font);
    const QRect ink = fm.tightBoundingRect(PolishLetters());
    // Ink rows run from ink.top() to ink.bottom() around the baseline at 0;
    // the line has fm.ascent() rows above it and fm.descent() below.
    return QMargins(0, std::max(0, -ink.top() - fm.ascent()), 0, std::max(0, ink.bottom() + 1 - fm.descent()));
}

int CenteredLineHeight(const QFont& font)
{
    const QMargins over = AccentOverhang(font);
    return QFontMetrics(font).height() + 2 * std::max(over.top(), over.bottom());
}

void KeepTextRoom(QLabel* label)
{
    auto* keeper = static_cast<TextRoomKeeper*>(
        label->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new TextRoomKeeper(label);
    keeper->Apply();
}

}  // namespace orv::controls
