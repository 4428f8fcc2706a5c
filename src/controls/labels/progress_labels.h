#pragma once

// Status panels shown while something is downloaded: TProgressLabel (a text
// above a progress bar), TWarnLabel (a pale yellow warning with a picture
// and a formatted text with links) and TPobieranieLabel (the two on top of
// each other at the bottom of a window).

#include "controls/panels/panel.h"

#include <QPointer>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;

namespace orv::controls {

class TProgressLabel : public Panel {
    Q_OBJECT

public:
    explicit TProgressLabel(QWidget* parent = nullptr);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int Position() const;
    void SetPosition(int position);
    // Fits the height to the caption at the current width.
    void FitHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* label_;
    QProgressBar* bar_;
    std::string caption_;
    bool fitting_ = false;
};

class TWarnLabel : public Panel {
    Q_OBJECT

public:
    explicit TWarnLabel(QWidget* parent = nullptr);

    // Formatted text (HTML), stored trimmed.
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

signals:
    void anchorClicked(const QString& link);

public:
    QLabel* InnerLabel() const { return label_; }
    // Fits the height to the caption at the current width.
    void FitHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* picture_;
    QLabel* label_;
    std::string caption_;
    bool fitting_ = false;
};

class TPobieranieLabel : public Panel {
    Q_OBJECT

public:
    struct Options {
        // The parent grows by the panel's height (and shrinks back when the
        // panel goes).
        bool GrowParent = false;
        // The panel is shown at once.
        bool ShowNow = false;
    };
    // A panel at the bottom of `parent` for downloads from the site `site`;
    // `retry` runs when the user asks to connect again.
    TPobieranieLabel(QWidget* parent, const std::string& site, std::function<void()> retry, Options options);
    ~TPobieranieLabel() override;

    void SetPosition(int position);
    void ShowDownloading();
    void ShowOffline();

    TProgressLabel* Progress() const { return progress_; }
    TWarnLabel* Warning() const { return warning_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Relayout();

    TProgressLabel* progress_;
    TWarnLabel* warning_;
    std::function<void()> retry_;
    QPointer<QWidget> grown_;
    int parentHeight_ = 0;
    bool laying_ = false;
};

}  // namespace orv::controls
