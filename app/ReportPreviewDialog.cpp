/*
 * Extends Qt's print preview with a button row at its foot holding Print and Close, names Qt's
 * unnamed zoom, page and view widgets for screen readers, and sizes the dialog to its parent
 * window. Print first asks for the printer on the dialog's own printer, then has the inner preview
 * widget print and closes the preview as accepted.
 */
#include "app/ReportPreviewDialog.h"

#include "ui/UserPrompt.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>

ReportPreviewDialog::ReportPreviewDialog(QPrinter* printer, QWidget* parent)
    : QPrintPreviewDialog(printer, parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("previewButtons"));
    m_print = buttons->addButton(tr("打印(&P)..."), QDialogButtonBox::ActionRole);
    m_print->setObjectName(QStringLiteral("print"));
    m_print->setShortcut(QKeySequence::Print);
    // As the default button, Enter in the preview triggers Print.
    m_print->setDefault(true);
    connect(m_print, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
    nameQtFields();
    // A page needs room: as large as the window it previews, within the screen.
    if (parent)
        resize(parent->window()->size());
    WindowPlacement::fitDialogSize(this);
}

// Qt's zoom, page number and page view carry no names for a screen reader.
void ReportPreviewDialog::nameQtFields()
{
    for (QComboBox* zoom : findChildren<QComboBox*>())
        zoom->setAccessibleName(tr("缩放"));
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        // The zoom combo box has a line edit of its own; skipping edits whose parent is a combo
        // box leaves only the page number field to name.
        if (!qobject_cast<QComboBox*>(field->parentWidget()))
            field->setAccessibleName(tr("页码"));
    }
    for (QGraphicsView* view : findChildren<QGraphicsView*>())
        view->setAccessibleName(tr("打印预览"));
}

void ReportPreviewDialog::print()
{
    QPrintDialog ask(printer(), this);
    if (UserPrompt::exec(ask) != QDialog::Accepted)
        return;
    // The preview widget prints on the same printer the print dialog just configured.
    findChild<QPrintPreviewWidget*>()->print();
    accept();
}
