#pragma once

#include <QWidget>

// A two-pixel frame in the theme's highlight colour around a widget while
// it has the keyboard. A table shows its focus only as a one-pixel edge in
// the Fusion style, which a keyboard user hardly finds. The frame lies over
// the widget, takes no mouse and no focus, and follows its place and size.
class FocusFrame : public QWidget
{
    Q_OBJECT

public:
    // Gives `target` (a widget with a parent) a frame of its own, which
    // goes with it.
    static FocusFrame* follow(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusFrame(QWidget* target);

    QWidget* m_target;
};
