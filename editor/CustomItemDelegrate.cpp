/*
 * Gives a table column line-edit cells that take only text matching a pattern and up to a set
 * length, and reports each refused key through inputRefused so that the owner can explain it; cell
 * text goes to and from the model's edit role.
 */
#include "editor/CustomItemDelegrate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

CustomItemDelegrate::CustomItemDelegrate(const QRegularExpression& pattern, int maxLength,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_pattern(pattern), m_maxLength(maxLength)
{}

// The string is compiled once here, and every editor made later uses that expression.
CustomItemDelegrate::CustomItemDelegrate(const QString& pattern, int maxLength, QObject* parent)
    : CustomItemDelegrate(QRegularExpression(pattern), maxLength, parent)
{}

QWidget* CustomItemDelegrate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The validator is parented to the editor, so it is deleted together with the cell editor.
    editor->setValidator(new QRegularExpressionValidator(m_pattern, editor));
    editor->setMaxLength(m_maxLength);
    // Emitting is no change of the delegate, whose editors are made in a
    // const function.
    auto* self = const_cast<CustomItemDelegrate*>(this);
    connect(editor, &QLineEdit::inputRejected, self, &CustomItemDelegrate::inputRefused);
    return editor;
}

void CustomItemDelegrate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void CustomItemDelegrate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}
