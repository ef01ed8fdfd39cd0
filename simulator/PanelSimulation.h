#pragma once

#include "project/CLedImageDecoder.h"
#include "simulator/PanelDisplay.h"
#include "simulator/PlcMemory.h"

#include <QStringList>
#include <QVector>

// A panel running a compiled image against a simulated PLC memory: what its
// LED rows show, which lamps light, and what its keys do. One row or two
// rows of digits, as the two panel families have. Time (boot text, screen
// saver, flicker, sliding) is the caller's: this class only answers what
// the panel shows at a given moment.
class PanelSimulation
{
public:
    // A register the image names, with what the panel uses it for.
    struct Use
    {
        enum Kind
        {
            Page,
            Key,
            FLamp,
            TLamp,
            ClockPoint,
            Alarm,
            CustomLeft,
            CustomRight,
            Buzzer,
            DynamicText,
            HighWord
        };
        RegisterRef reg;
        QString role; // "page 3 (C1)", "F3 key", "T9 lamp", "alarm", ...
        Kind kind = Page;
        int number = 0;       // the page index, or the key's or lamp's number 1..10
        int words = 0;        // 0 for a bit, else the words read from `reg` on (1 or 2)
        bool written = false; // the panel writes it: a key bit, a settable page
    };

    enum class Lamp
    {
        Off,
        On,
        Flickering
    };

    enum class SetResult
    {
        Done,
        NotSettable,
        WrongPassword,
        BelowMinimum,
        AboveMaximum
    };

    static constexpr int kKeys = 10;
    static constexpr int kHome = -1;

    PanelSimulation(CLedDecodedImage image, int rows);

    int rows() const { return m_rows; }
    const CLedProject& project() const { return m_image.project; }
    PlcMemory& memory() { return m_memory; }
    const PlcMemory& memory() const { return m_memory; }
    // Every register of the image, by station, type and address, each once
    // with all its uses joined; the high word of a register read as 32 bits
    // is listed too.
    QVector<Use> registers() const;
    // Every use of a register one by one, in the order of registers() (a
    // register's uses in the order the panel's blocks name them).
    QVector<Use> uses() const;
    // How many words the image reads from `reg` on: 2 where any use reads
    // it as 32 bits (a count of 2 or more), else 1.
    int wordsOf(const RegisterRef& reg) const;
    // The register as the image reads it: over its words, signed where any
    // use reads it signed; a bit 0 or 1.
    qint64 registerValue(const RegisterRef& reg) const;
    // Writes `value` the way the image reads the register: two words (low
    // first) where it is read as 32 bits, else one; bits beyond are dropped.
    void setRegister(const RegisterRef& reg, qint64 value);

    // The rows shown now: the alarm while its register is non-zero, else
    // the shown page, else the home display (the custom areas, with a
    // dynamic text row chosen by its register's value over the upper row).
    // Each row as PanelDisplay::row lays it out; a text that does not slide
    // is cut to the row, a sliding one is whole (the caller slides it).
    QStringList display() const;
    // The boot text's rows; empty when the image has none.
    QStringList bootDisplay() const;
    // The screen saver's rows: the text for mode 2, else the display (the
    // caller dims it or turns it off by `saverMode`).
    QStringList saverDisplay() const;
    int saverMode() const { return int(project().screenSaverMode); }
    // The screen saver starts after this many minutes without a key; 0: never.
    int saverMinutes() const { return int(project().screenSaverTime); }
    int brightness() const { return m_options.brightness; } // 1..8
    // A text row slides when its option says so, one character per step;
    // speed 1..8, 8 the fastest.
    struct Sliding
    {
        bool on = false;
        int speed = 1;
        // Milliseconds per character.
        int stepMs() const { return 100 * (9 - qBound(1, speed, 8)); }
    };
    Sliding bootSliding() const { return m_options.bootSliding; }
    Sliding saverSliding() const { return m_options.saverSliding; }
    Sliding dynamicSliding() const { return m_options.dynamicSliding; }
    // Whether display() shows a dynamic text row now (in its first row).
    bool showsDynamicText() const;
    // The characters a row holds; longer texts slide or are cut.
    static constexpr int kRowWidth = PanelDisplay::kRowCells;
    int bootSeconds() const { return m_options.bootSeconds; }

    // F key `key` (1..10) shows the page the key block assigns it; false
    // when it has none.
    bool pressKey(int key);
    // The page shown now; kHome while the home display or the alarm shows.
    int shownPage() const;
    // Whether the alarm shows now (its register is non-zero).
    bool alarmShown() const;
    // A key by name: F1..F10, UP, DOWN or HOME (any case); false for
    // another name.
    bool pressKeyNamed(const QString& key);
    // The number of F key `name` ("F3", any case): 1..10, or 0 for another name.
    static int fKeyNumber(const QString& name);
    // While F key `key` is held the panel sets its bit of the key register
    // (when the key register is in use).
    void holdKey(int key, bool held);
    void nextPage();
    void previousPage();
    void showHome();
    bool showPage(int page);
    int currentPage() const { return m_page; }
    bool hasHome() const;

    Lamp fLamp(int n) const;
    Lamp tLamp(int n) const;
    bool buzzerOn() const;

    // Writes `raw` (the register value, decimals not applied) through the
    // shown page when it is settable, after the password when it is
    // encrypted and within its limits when it is limited.
    bool needsPassword() const;
    SetResult setPageValue(qint64 raw, quint32 password = 0);

private:
    // How the image reads a word register: its widest and any signed use.
    struct Reading
    {
        int words = 1;
        bool isSigned = false;
    };
    void noteReading(const CLedRegister& reg, bool isSigned);
    qint64 read(const CLedRegister& reg, bool isSigned) const;
    QString areaText(const CLedRegister& reg, int digits, int decimals, bool isSigned,
                     bool leadingZero) const;
    QString textRow(const QString& text, Sliding sliding) const;
    QStringList homeDisplay() const;
    QStringList pageDisplay(int page) const;
    QStringList alarmDisplay() const;
    QString dynamicText() const;
    Lamp lamp(CLedProject::AssignmentKind pages, CLedProject::AssignmentKind flicker, int n,
              bool registerLit) const;
    RegisterRef tLampBit(int n) const;
    // A label (or nothing) and a number: on one row side by side, on two
    // rows the label above and the number below.
    QStringList shaped(const QString& label, const QString& number) const;

    // The panel options, read once (their getters normalise as they read).
    struct Options
    {
        bool sixDigits = false;
        QVector<QPair<qint32, QString>> dynamicRows;
        QString bootText; // empty: no boot text
        int bootSeconds = 5;
        QString saverText;
        int brightness = 8;
        Sliding bootSliding;
        Sliding saverSliding;
        Sliding dynamicSliding;
    };
    static Options readOptions(const CLedProject& project);

    CLedDecodedImage m_image;
    Options m_options;
    int m_rows;
    QMap<RegisterRef, Reading> m_readings;
    PlcMemory m_memory;
    int m_page = kHome;
};
