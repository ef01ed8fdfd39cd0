#pragma once

class QLabel;
class QString;
class QWidget;

// A note that a dialog shows under its fields only while it has something
// to say (register conflicts, a refused key): word-wrapped, selectable,
// hidden until its text is set.
namespace NoteLabel {

QLabel* create(QWidget* parent, const QString& objectName);

// Shows `text`, or hides the note when it is empty.
void say(QLabel* note, const QString& text);

} // namespace NoteLabel
