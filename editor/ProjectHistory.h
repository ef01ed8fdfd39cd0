#pragma once

#include <QByteArray>
#include <QObject>
#include <QUndoStack>

class CLedManager;
class CLedProject;

// The open project's undo steps. Each step keeps the project's file bytes
// before and after it (a project is a few kilobytes), so that any change,
// however it was made, is undone exactly. The project counts as modified
// whenever the stack stands away from the state last opened or saved.
class ProjectHistory : public QObject
{
    Q_OBJECT

public:
    // A restored state takes its model position from `models`.
    explicit ProjectHistory(const CLedManager& models, QObject* parent = nullptr);

    QUndoStack& stack() { return m_stack; }
    // Starts again from the project as it is now; `saved` when it is the
    // file on disk, else it stays modified until it is saved.
    void reset(CLedProject* project, bool saved);
    // Adds a step named `step`, made on `page`, when the project differs
    // from the last step. A mergeable step that follows one of the same
    // name joins it (typing in a field is one step).
    void record(const QString& step, int page, bool mergeable);
    void markSaved() { m_stack.setClean(); }
    bool isModified() const { return !m_stack.isClean(); }

signals:
    // A step was undone or redone: the project was replaced by the state
    // of that moment; `page` is the page the step was made on.
    void restored(int page);

private:
    // The project's bytes without what only describes where it is and what
    // is selected (file path, current page), which no step changes.
    QByteArray snapshot() const;
    void apply(const QByteArray& bytes, int page);

    const CLedManager& m_models;
    QUndoStack m_stack;
    CLedProject* m_project = nullptr;
    QByteArray m_last;
};
