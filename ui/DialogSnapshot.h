#pragma once

#include <QString>

class QDialog;
class QWidget;

// What a user can change in a dialog, as one text: the texts, numbers,
// choices and ticks of its fields and the cells of its tables. Two
// snapshots that differ mean the user changed something.
namespace DialogSnapshot {

QString of(const QWidget& dialog);

// For a dialog's reject(): true when it may close, that is when nothing
// changed since `opened`, or the user agrees to throw the changes away (No
// is the default, so that a stray Escape keeps them).
bool mayDiscard(QDialog& dialog, const QString& opened);

} // namespace DialogSnapshot
