#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a page's new value as the panel shows it (with its decimals) and,
// for an encrypted page, the password.
class SetValueDialog : public QDialog
{
    Q_OBJECT

public:
    SetValueDialog(QWidget* parent, int decimals, bool askPassword);

    // The register value the text stands for; false when it is no number
    // with at most the page's decimals.
    bool rawValue(qint64& raw) const;
    quint32 password() const;

private:
    int m_decimals;
    QLineEdit* m_value;
    QLineEdit* m_password = nullptr;
};
