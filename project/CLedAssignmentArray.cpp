/*
 * Keeps the eleven slots of a lamp or key array in a QVector and converts them to and from
 * bar-separated text. Page arrays are edited through assign, clearPage and shiftPages, and
 * keepValidPages drops indexes that do not fit a page count.
 */
#include "project/CLedAssignmentArray.h"

#include <QStringList>

qint32 CLedAssignmentArray::at(int n, qint32 fallback) const
{
    return n >= 0 && n < m_items.size() ? m_items.at(n) : fallback;
}

QString CLedAssignmentArray::toText() const
{
    // Fewer than eleven items write eleven -1 rather than a partial list; more than eleven write
    // only the first eleven.
    return textOf(m_items.size() >= kSize ? m_items.mid(0, kSize) : QVector<qint32>(kSize, -1));
}

QString CLedAssignmentArray::textOf(const QVector<qint32>& items)
{
    QString text;
    for (qint32 item : items)
        text += QString::number(item) + QLatin1Char('|');
    return text;
}

// An empty text gives eleven -1. Otherwise the parts between the bars (empty
// parts dropped) replace the leading elements; a part that is not a number
// reads as 0 and elements without a part keep their value.
void CLedAssignmentArray::fromText(const QString& text)
{
    if (text.isEmpty()) {
        m_items = QVector<qint32>(kSize, -1);
        return;
    }
    // Growing to kSize first keeps the writes below in bounds; slots added here are 0 where no
    // part replaces them.
    if (m_items.size() < kSize)
        m_items.resize(kSize);
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < kSize; ++i)
        m_items[i] = parts.at(i).toInt();
}

void CLedAssignmentArray::assign(qint32 page, int n)
{
    if (n < 0 || n >= kSize)
        return;
    // Clearing first means a page holds at most one number of this array; number 0 just removes
    // the page.
    clearPage(page);
    m_items[n] = n == 0 ? -1 : page;
}

int CLedAssignmentArray::numberOfPage(qint32 page) const
{
    if (page < 0)
        return -1;
    // Starts at 1 because slot 0 carries no assignment.
    for (int n = 1; n < m_items.size(); ++n) {
        if (m_items.at(n) == page)
            return n;
    }
    return -1;
}

void CLedAssignmentArray::clearPage(qint32 page)
{
    for (qint32& item : m_items) {
        if (item == page)
            item = -1;
    }
}

void CLedAssignmentArray::shiftPages(qint32 first, qint32 last, int delta)
{
    for (qint32& item : m_items) {
        if (item >= first && item <= last)
            item += delta;
    }
}

void CLedAssignmentArray::setFlag(int n, bool on)
{
    if (n < 0 || n >= kSize)
        return;
    m_items[n] = n == 0 ? 0 : (on ? 1 : 0);
}

void CLedAssignmentArray::keepValidPages(int pageCount)
{
    // Example with pageCount 3 and items {-1, 2, 2, 5, 0, ...}: slot 0 becomes -1, slot 1 keeps 2,
    // slot 2 repeats 2 and becomes -1, slot 3 is out of range and becomes -1, slot 4 keeps 0. The
    // range test comes before named.at, keeping that read in bounds.
    QVector<bool> named(pageCount, false);
    for (int n = 0; n < m_items.size(); ++n) {
        qint32& item = m_items[n];
        if (n == 0 || item < 0 || item >= pageCount || named.at(item))
            item = -1;
        else
            named[item] = true;
    }
}
