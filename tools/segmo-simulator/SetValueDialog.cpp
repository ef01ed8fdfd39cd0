/*
 * Builds a form with a value field and, on request, a masked password field, then turns the typed
 * text into the page's raw integer by dropping the decimal point.
 */
#include "tools/segmo-simulator/SetValueDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>

SetValueDialog::SetValueDialog(QWidget* parent, int decimals, bool askPassword)
    : QDialog(parent), m_decimals(decimals), m_value(new QLineEdit(this))
{
    setWindowTitle(tr("Set value"));
    auto* form = new QFormLayout(this);
    m_value->setObjectName(QStringLiteral("value"));
    form->addRow(tr("Value:"), m_value);
    if (askPassword) {
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("password"));
        m_password->setEchoMode(QLineEdit::Password);
        form->addRow(tr("Password:"), m_password);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

bool SetValueDialog::rawValue(qint64& raw) const
{
    // Blanks around the text are trimmed first; the text may then be an optional minus, one to ten
    // integer digits, and an optional point followed by any number of digits.
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d{1,10})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = number.match(m_value->text().trimmed());
    if (!match.hasMatch() || match.captured(3).size() > m_decimals)
        return false;
    // The fraction is padded to exactly m_decimals digits and appended to the integer part: with 2
    // decimals, "-12.5" gives "1250" and then -1250, and "12" gives 1200.
    const QString digits =
        match.captured(2) + match.captured(3).leftJustified(m_decimals, QLatin1Char('0'));
    raw = digits.toLongLong() * (match.captured(1).isEmpty() ? 1 : -1);
    return true;
}

quint32 SetValueDialog::password() const
{
    // Without a password field, or for text that is no unsigned number, this is 0.
    return m_password ? m_password->text().toUInt() : 0;
}
