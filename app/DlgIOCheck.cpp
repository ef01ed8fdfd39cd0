#include "app/DlgIOCheck.h"

#include "settings/WindowGeometry.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgIOCheck.h"

namespace {
const QString kGeometryName = QStringLiteral("DlgIOCheck");
}

DlgIOCheck::DlgIOCheck(QWidget* parent) : QDialog(parent), ui(new Ui::DlgIOCheck)
{
    ui->setupUi(this);
    // Only the position comes back; the dialog keeps its own size.
    WindowPlacement::restoreDialog(this, kGeometryName, false);
}

DlgIOCheck::~DlgIOCheck() = default;

void DlgIOCheck::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(this, kGeometryName);
    QDialog::closeEvent(event);
}
