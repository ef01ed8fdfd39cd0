#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

// The panel's LED rows of eight cells: red digits on black, dimmed by the
// brightness (1..8), dark when the backlight is off.
class LedRowsView : public QWidget
{
    Q_OBJECT

public:
    explicit LedRowsView(int rows, QWidget* parent = nullptr);

    void setRows(const QStringList& rows);
    void setBrightness(int level);
    void setDark(bool dark);
    QStringList rows() const { return m_rows; }
    int brightness() const { return m_brightness; }
    bool isDark() const { return m_dark; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rowCount;
    QStringList m_rows;
    int m_brightness = 8;
    bool m_dark = false;
};
