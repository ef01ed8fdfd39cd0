#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QMap>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

// What a screen reader learns of a window's fields: the tests of the
// programs' windows and of the update library's dialogs ask the same.

// A widget the keyboard reaches by itself (not the line edit inside a combo
// or spin box, nor a cell's editor).
inline bool isTabStop(QWidget* widget, QWidget* window)
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
        !widget->isVisibleTo(window))
        return false;
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
            qobject_cast<QAbstractItemView*>(up))
            return false;
    }
    return true;
}

// What a screen reader says the field is. On this platform a combo box's
// accessible name is its current value: its name is the label tied to it
// (labelled-by), or failing one, the name it was given.
inline QString spokenName(QWidget* field)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    if (!face)
        return QString();
    if (!qobject_cast<QComboBox*>(field))
        return face->text(QAccessible::Name);
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? field->accessibleName()
                            : labels.first().first->text(QAccessible::Name);
}

// The tab stops of the window on each page of its tab widgets.
inline QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    auto collect = [&] {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!stops.contains(widget) && isTabStop(widget, window))
                stops << widget;
        }
    };
    collect();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            collect();
        }
    }
    return stops;
}

// Every unnamed field and every name that two fields share.
inline QStringList namingFaults(QWidget* window)
{
    QStringList faults;
    QMap<QString, QStringList> byName;
    for (QWidget* field : tabStops(window)) {
        const QString name = spokenName(field).trimmed();
        const QString who =
            QStringLiteral("%1 (%2)").arg(field->objectName(), field->metaObject()->className());
        if (name.isEmpty())
            faults << who + QStringLiteral(" has no name");
        else
            byName[name] << who;
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value().size() > 1)
            faults
                << QStringLiteral("\"%1\": %2").arg(it.key(), it.value().join(QLatin1String(", ")));
    }
    return faults;
}
