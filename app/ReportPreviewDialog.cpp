#include "app/ReportPreviewDialog.h"

#include "ui/UserPrompt.h"

#include <QDialogButtonBox>
#include <QLayout>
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
    m_print->setDefault(true);
    connect(m_print, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

void ReportPreviewDialog::print()
{
    QPrintDialog ask(printer(), this);
    if (UserPrompt::exec(ask) != QDialog::Accepted)
        return;
    findChild<QPrintPreviewWidget*>()->print();
    accept();
}
