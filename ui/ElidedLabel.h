#pragma once

#include <QLabel>

// A one-line label that shortens its text in the middle when its place is
// narrower than the text ("/home/…/line 3.kavio"), with the whole text in
// its tool tip and for a screen reader. The status bar's project path, at a
// large font on a small screen, was cut off at its end.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_fullText;
};
