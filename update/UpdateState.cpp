#include "update/UpdateState.h"

DescriptorTexts UpdateState::texts() const
{
    QMutexLocker lock(&m_lock);
    return m_texts;
}

void UpdateState::setTexts(const DescriptorTexts& texts)
{
    QMutexLocker lock(&m_lock);
    m_texts = texts;
}

void UpdateState::setDocVersion(const QString& version)
{
    QMutexLocker lock(&m_lock);
    m_texts.docVersion = version;
}

UpdateState& updateState()
{
    // Never destroyed: a worker may still use it while the host exits.
    static UpdateState* state = new UpdateState;
    return *state;
}
