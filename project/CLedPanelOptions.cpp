#include "project/CLedPanelOptions.h"

CLedPanelOptions::CLedPanelOptions()
{
    m_texts = QStringList{
        QStringLiteral("0"), // sixDigitMode
        QString(),           // screenSaverText
        QStringLiteral("4"), // displayBrightness
        QStringLiteral("1"), // dynTextSlide
        QStringLiteral("1"), // dynTextSpeed
        QStringLiteral("0"), // dynTextRows
        QString(),           // dynTextValues
        QString(),           // dynTextContents
        QStringLiteral("1"), // screenSaverSlide
        QStringLiteral("1"), // screenSaverSpeed
        QStringLiteral("0"), // bootTextEnabled
        QStringLiteral("1"), // bootTextSlide
        QStringLiteral("1"), // bootTextSpeed
        QStringLiteral("5"), // bootTextTime
        QStringLiteral("-"), // bootText
        QString(),           // tLampPage
        QString(),           // fLampPage
        QString(),           // fKeyPage
        QString(),           // tLampFlicker
        QString(),           // fLampFlicker
        QString(),           // navLampsOff
    };
}

namespace {

// The text stored for an option: a speed of 0 or 1 is 1, a boot time of 0
// is 5. (An empty text stays empty: it stands for the option's default, and
// a new project's file keeps it so.)
QString normalised(CLedPanelOptions::Option option, const QString& text)
{
    using O = CLedPanelOptions;
    const auto atLeast = [&text](quint32 limit, quint32 replacement) {
        return text.toUInt() > limit ? text : QString::number(replacement);
    };
    switch (option) {
    case O::ScreenSaverSpeed:
    case O::BootTextSpeed:
        return atLeast(1, 1);
    case O::BootTextTime:
        return atLeast(0, 5);
    default:
        return text;
    }
}

} // namespace

void CLedPanelOptions::setTexts(const QStringList& texts)
{
    m_texts = texts;
    while (m_texts.size() < kCount)
        m_texts.append(QString());
    for (int option = 0; option < kCount; ++option)
        m_texts[option] = normalised(Option(option), m_texts.at(option));
}

void CLedPanelOptions::setText(Option option, const QString& text)
{
    m_texts[option] = normalised(option, text);
}

quint32 CLedPanelOptions::readUnsigned(Option option) const
{
    return m_texts.at(option).toUInt();
}

quint32 CLedPanelOptions::readUnsignedOr(Option option, quint32 fallback) const
{
    return m_texts.at(option).isEmpty() ? fallback : readUnsigned(option);
}

void CLedPanelOptions::setNumber(Option option, quint32 value)
{
    setText(option, QString::number(value));
}

void CLedPanelOptions::setFlag(Option option, bool on)
{
    setText(option, on ? QStringLiteral("1") : QStringLiteral("0"));
}

qint32 CLedPanelOptions::sixDigitMode() const
{
    return m_texts.at(SixDigitMode).toInt();
}

void CLedPanelOptions::setSixDigitMode(bool on)
{
    setFlag(SixDigitMode, on);
}

QString CLedPanelOptions::screenSaverText() const
{
    return m_texts.at(ScreenSaverText);
}

void CLedPanelOptions::setScreenSaverText(const QString& text)
{
    setText(ScreenSaverText, text);
}

quint32 CLedPanelOptions::displayBrightness() const
{
    return readUnsignedOr(DisplayBrightness, 4);
}

void CLedPanelOptions::setDisplayBrightness(quint32 value)
{
    setNumber(DisplayBrightness, value);
}

quint32 CLedPanelOptions::dynTextSlide() const
{
    return readUnsigned(DynTextSlide);
}

void CLedPanelOptions::setDynTextSlide(bool on)
{
    setFlag(DynTextSlide, on);
}

quint32 CLedPanelOptions::dynTextSpeed() const
{
    const quint32 value = readUnsignedOr(DynTextSpeed, 1);
    return value == 0 ? 1 : value;
}

void CLedPanelOptions::setDynTextSpeed(quint32 value)
{
    setNumber(DynTextSpeed, value);
}

quint32 CLedPanelOptions::dynTextRows() const
{
    return readUnsigned(DynTextRows);
}

void CLedPanelOptions::setDynTextRows(quint32 value)
{
    setNumber(DynTextRows, value);
}

QString CLedPanelOptions::dynTextValues() const
{
    return m_texts.at(DynTextValues);
}

void CLedPanelOptions::setDynTextValues(const QString& text)
{
    setText(DynTextValues, text);
}

QString CLedPanelOptions::dynTextContents() const
{
    return m_texts.at(DynTextContents);
}

void CLedPanelOptions::setDynTextContents(const QString& text)
{
    setText(DynTextContents, text);
}

quint32 CLedPanelOptions::screenSaverSlide() const
{
    return readUnsigned(ScreenSaverSlide);
}

void CLedPanelOptions::setScreenSaverSlide(bool on)
{
    setFlag(ScreenSaverSlide, on);
}

quint32 CLedPanelOptions::screenSaverSpeed() const
{
    return readUnsigned(ScreenSaverSpeed);
}

void CLedPanelOptions::setScreenSaverSpeed(quint32 value)
{
    setNumber(ScreenSaverSpeed, value);
}

quint32 CLedPanelOptions::bootTextEnabled() const
{
    return readUnsigned(BootTextEnabled);
}

void CLedPanelOptions::setBootTextEnabled(bool on)
{
    setFlag(BootTextEnabled, on);
}

quint32 CLedPanelOptions::bootTextSlide() const
{
    return readUnsigned(BootTextSlide);
}

void CLedPanelOptions::setBootTextSlide(bool on)
{
    setFlag(BootTextSlide, on);
}

quint32 CLedPanelOptions::bootTextSpeed() const
{
    return readUnsigned(BootTextSpeed);
}

void CLedPanelOptions::setBootTextSpeed(quint32 value)
{
    setNumber(BootTextSpeed, value);
}

quint32 CLedPanelOptions::bootTextTime() const
{
    return readUnsigned(BootTextTime);
}

void CLedPanelOptions::setBootTextTime(quint32 value)
{
    setNumber(BootTextTime, value);
}

QString CLedPanelOptions::bootText() const
{
    return m_texts.at(BootText);
}

void CLedPanelOptions::setBootText(const QString& text)
{
    setText(BootText, text);
}

quint32 CLedPanelOptions::navLampsOff() const
{
    return readUnsigned(NavLampsOff);
}

void CLedPanelOptions::setNavLampsEnabled(bool enabled)
{
    setFlag(NavLampsOff, !enabled);
}

CLedPanelOptions::Rows::Rows(const CLedPanelOptions& options)
{
    // An empty text has no parts: every row takes its default then.
    const QString values = options.dynTextValues();
    if (!values.isEmpty())
        m_values = values.split(QLatin1Char('|'));
    const QString contents = options.dynTextContents();
    if (!contents.isEmpty())
        m_contents = contents.split(QLatin1Char('|'));
}

qint32 CLedPanelOptions::Rows::value(int j) const
{
    // Parts missing after the stored ones read as the row's own number.
    return j >= 0 && j < m_values.size() ? m_values.at(j).toInt() : j + 1;
}

QString CLedPanelOptions::Rows::text(int j) const
{
    return j >= 0 && j < m_contents.size() ? m_contents.at(j) : QStringLiteral("-");
}
