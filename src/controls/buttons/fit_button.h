#pragma once

// TFitButton: the standard push button of the kit, 27 pixels high, that can
// fit its width to its caption (when code forces it) and, with AutoCut, shows
// only the leading words of its caption that fit.  TFitPngButton adds a
// picture and, with Bold, a wider bold look in the colour theme.

#include "controls/drawing/theme_hook.h"

#include <QPushButton>

#include <string>

namespace orv::controls {

class TFitButton : public QPushButton {
    Q_OBJECT

public:
    explicit TFitButton(QWidget* parent = nullptr);
    TFitButton(const std::string& caption, QWidget* parent);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool AutoWidth() const { return autoWidth_; }
    void SetAutoWidth(bool on) { autoWidth_ = on; }
    int Add() const { return add_; }
    void SetAdd(int add) { add_ = add; }
    bool AutoCut() const { return autoCut_; }
    void SetAutoCut(bool on);

    // Forced: the width becomes the caption's text width in the button's
    // own font plus `extra` (Add when 0).  Unforced fitting belongs to the
    // form designer only.
    void Fit(bool force, int extra = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowCaption();

    std::string caption_;
    bool autoWidth_ = false;
    int add_ = 35;
    bool autoCut_ = false;
};

class TFitPngButton : public TFitButton, public ThemeHook {
    Q_OBJECT

public:
    explicit TFitPngButton(QWidget* parent = nullptr);

    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    void SetPng(const QPixmap& picture);

    void ApplyTheme() override;

private:
    bool bold_ = false;
    bool designedTaken_ = false;
    int designedLeft_ = 0;
    int designedWidth_ = 0;
};

}  // namespace orv::controls
