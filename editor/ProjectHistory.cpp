/*
 * Keeps undo history as whole-project byte snapshots. record compares a fresh snapshot with the
 * last one and pushes a step holding both; undo and redo hand a snapshot back to apply, which
 * rebuilds the project from it and emits restored. m_last holds the bytes of the project as it
 * stands after the latest record, reset or apply.
 */
#include "editor/ProjectHistory.h"

#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"

#include <QUndoCommand>
#include <functional>
#include <utility>

namespace {

using Apply = std::function<void(const QByteArray&, int)>;

class SnapshotStep : public QUndoCommand
{
public:
    SnapshotStep(const QString& text, int page, bool mergeable, QByteArray before, QByteArray after,
                 Apply apply)
        : QUndoCommand(text), m_page(page), m_mergeable(mergeable), m_before(std::move(before)),
          m_after(std::move(after)), m_apply(std::move(apply))
    {}

    // QUndoStack only tries mergeWith between steps with the same id, and -1 never merges, so
    // non-mergeable steps always stay separate.
    int id() const override { return m_mergeable ? 1 : -1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SnapshotStep*>(other);
        // Only steps with the same name on the same page join, so the same kind of edit on another
        // page starts a new step.
        if (next->text() != text() || next->m_page != m_page)
            return false;
        m_after = next->m_after;
        // Typing a field back to what it was leaves no step.
        setObsolete(m_after == m_before);
        return true;
    }

    void undo() override { m_apply(m_before, m_page); }

    void redo() override
    {
        // The change is already in the project when the step is pushed.
        if (m_pushed)
            m_apply(m_after, m_page);
        m_pushed = true;
    }

private:
    int m_page;
    bool m_mergeable;
    QByteArray m_before;
    QByteArray m_after;
    Apply m_apply;
    bool m_pushed = false;
};

} // namespace

ProjectHistory::ProjectHistory(const CLedManager& models, QObject* parent)
    : QObject(parent), m_models(models)
{}

void ProjectHistory::reset(CLedProject* project, bool saved)
{
    m_project = project;
    m_stack.clear();
    m_last = m_project ? snapshot() : QByteArray();
    // resetClean leaves the stack with no clean state, so isModified stays true until markSaved.
    if (!saved)
        m_stack.resetClean();
}

QByteArray ProjectHistory::snapshot() const
{
    return CLedProjectFile::toBytes(*m_project, CLedProjectFile::Leave::Place);
}

void ProjectHistory::record(const QString& step, int page, bool mergeable)
{
    if (!m_project)
        return;
    QByteArray now = snapshot();
    // No step is pushed when nothing changed, so recording the same state again adds nothing.
    if (now == m_last)
        return;
    QByteArray before = std::exchange(m_last, now);
    m_stack.push(new SnapshotStep(step, page, mergeable, std::move(before), std::move(now),
                                  [this](const QByteArray& bytes, int at) { apply(bytes, at); }));
}

void ProjectHistory::apply(const QByteArray& bytes, int page)
{
    CLedProject state;
    // The bytes are our own, written a moment ago: they always read back.
    if (!m_project || CLedProjectFile::fromBytes(state, bytes, m_models) != CLedProjectFile::Loaded)
        return;
    state.filePath = m_project->filePath;
    // The page is clamped to the restored project: page 4 of a project that now has 3 pages shows
    // page 2.
    const int shown = qBound(0, page, state.pageCount() - 1);
    state.currentPage = shown;
    *m_project = std::move(state);
    // The next record compares against the restored state, not the one it replaced.
    m_last = bytes;
    emit restored(shown);
}
