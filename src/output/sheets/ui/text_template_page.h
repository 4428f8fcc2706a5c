#pragma once

// The text-template page of the print-template editor: the font and size
// boxes, the buttons that insert box-drawing characters, printer tags and
// fields, and the code page 852 editor under them.

#include <QWidget>

class QComboBox;
class QFontComboBox;

namespace orv::output::ui {

class TTextTemplateEdit;

class TTextTemplatePage : public QWidget {
    Q_OBJECT

public:
    explicit TTextTemplatePage(QWidget* parent = nullptr);

    TTextTemplateEdit* Editor() const { return editor_; }
    // The display font: the family when it is installed and of fixed pitch,
    // else the system's fixed-pitch font; a size that is no number is
    // ignored.
    void SetDisplayFont(const QString& family, const QString& size);
    QString FontFamily() const;
    QString FontSize() const;

    // The box-drawing bytes of the buttons, in their order.
    static const std::vector<unsigned char>& BoxBytes();

private:
    void WrapSelection(const QString& opening, const QString& closing);
    void InsertBefore(const QString& text);
    void ApplyFont();

    TTextTemplateEdit* editor_;
    QFontComboBox* cbFont_;
    QComboBox* cbSize_;
};

}  // namespace orv::output::ui
