#pragma once

#include <QPrintPreviewDialog>

class QPushButton;

// File > Print...'s preview with Print and Close at its foot: Qt's preview
// offers Print only in its tool bar, which Tab never reaches and a small
// screen hides behind "»". Print (Ctrl+P) asks for the printer, then prints.
class ReportPreviewDialog : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    ReportPreviewDialog(QPrinter* printer, QWidget* parent);

    QPushButton* printButton() const { return m_print; }

private:
    void print();
    void nameQtFields();

    QPushButton* m_print = nullptr;
};
