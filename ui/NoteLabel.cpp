/*
 * Makes a note label that starts hidden and wraps its text. say() sets the text and shows the
 * label only while that text is non-empty.
 */
#include "ui/NoteLabel.h"

#include <QLabel>

namespace NoteLabel {

QLabel* create(QWidget* parent, const QString& objectName)
{
    auto* note = new QLabel(parent);
    note->setObjectName(objectName);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->hide();
    return note;
}

void say(QLabel* note, const QString& text)
{
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

} // namespace NoteLabel
