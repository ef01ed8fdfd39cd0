/*
 * Turns the state a user can edit in a dialog into one string, so that a snapshot taken when the
 * dialog opened can be compared with one taken later. of() walks every descendant widget, reads
 * each kind of field in its own way and joins the results as name=value records. mayDiscard()
 * compares the two strings and asks the user only when they differ.
 */
#include "ui/DialogSnapshot.h"

#include "ui/UserPrompt.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

namespace DialogSnapshot {

namespace {

QString tableText(const QTableWidget& table)
{
    // The size comes first, so adding or removing a row or column changes the snapshot even when
    // the remaining cells match; an empty 2x3 table gives "2x3:" followed by six \x1f separators.
    QString text = QStringLiteral("%1x%2:").arg(table.rowCount()).arg(table.columnCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            // A missing item counts as an empty cell. The \x1f after every cell keeps the cells
            // "a","bc" apart from "ab","c".
            text += (item ? item->text() : QString()) + QLatin1Char('\x1f');
        }
    }
    return text;
}

} // namespace

QString of(const QWidget& dialog)
{
    QString text;
    // findChildren searches the whole tree, so fields inside group boxes and nested containers
    // count too.
    for (const QWidget* field : dialog.findChildren<QWidget*>()) {
        QString value;
        if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
            // A spin box's or a combo box's own line edit is read through it.
            if (qobject_cast<const QAbstractSpinBox*>(line->parent()) ||
                qobject_cast<const QComboBox*>(line->parent()))
                continue;
            value = line->text();
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) {
            value = spin->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
            value = combo->currentText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(field)) {
            // Plain push buttons hold no state, so only checkable ones (check boxes, radio
            // buttons, toggles) add a 1 or 0.
            if (!button->isCheckable())
                continue;
            value = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (const auto* table = qobject_cast<const QTableWidget*>(field)) {
            value = tableText(*table);
        } else {
            continue;
        }
        // Each record is keyed by object name and ends with \x1e; a field without a name still
        // adds its value.
        text += field->objectName() + QLatin1Char('=') + value + QLatin1Char('\x1e');
    }
    return text;
}

bool mayDiscard(QDialog& dialog, const QString& opened)
{
    // An unchanged dialog closes without asking.
    if (of(dialog) == opened)
        return true;
    return UserPrompt::question(
               &dialog, QCoreApplication::translate("DialogSnapshot", "提示"),
               QCoreApplication::translate("DialogSnapshot", "放弃在此窗口中所做的修改吗？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace DialogSnapshot
