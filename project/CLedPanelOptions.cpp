/*
 * Keeps the 21 panel option texts and routes each read and write through that option's rule in
 * PanelOptionFields. The constructor takes each field's initial text, setTexts and setText store
 * every text through the field's `stored` rule, and the numeric getters go through its `read`
 * rule. The number and flag setters turn values into decimal text or "1"/"0" before storing. Rows
 * splits the two dynamic-text lists once so that rows can be read by index.
 */
#include "project/CLedPanelOptions.h"

#include "project/PanelOptionFields.h"

CLedPanelOptions::CLedPanelOptions()
{
    for (const PanelOptionFields::Field* field = PanelOptionFields::begin();
         field != PanelOptionFields::end(); ++field)
        m_texts << QString::fromLatin1(field->initial);
}

void CLedPanelOptions::setTexts(const QStringList& texts)
{
    // Texts beyond the 21 are kept unchanged; only the first 21 go through their field's rule.
    m_texts = texts;
    while (m_texts.size() < kCount)
        m_texts.append(QString());
    for (int option = 0; option < kCount; ++option)
        m_texts[option] =
            PanelOptionFields::stored(PanelOptionFields::of(Option(option)), m_texts.at(option));
}

void CLedPanelOptions::setText(Option option, const QString& text)
{
    // Indexes directly, so the list must already hold 21 entries, as the constructor and setTexts
    // ensure.
    m_texts[option] = PanelOptionFields::stored(PanelOptionFields::of(option), text);
}

quint32 CLedPanelOptions::readUnsigned(Option option) const
{
    return PanelOptionFields::read(PanelOptionFields::of(option), m_texts.at(option));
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
    // Reads the raw text, not through the field's rule: a text that is not a number reads as 0.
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
    return readUnsigned(DisplayBrightness);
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
    return readUnsigned(DynTextSpeed);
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
    // The stored option is the inverse of the argument: enabling stores "0".
    setFlag(NavLampsOff, !enabled);
}

CLedPanelOptions::Rows::Rows(const CLedPanelOptions& options)
{
    // An empty text has no parts: every row takes its default then.
    const QString values = options.dynTextValues();
    // Splitting an empty text would give one empty part, which would read as row 0's value 0
    // instead of its default.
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
    // Missing rows show "-".
    return j >= 0 && j < m_contents.size() ? m_contents.at(j) : QStringLiteral("-");
}
