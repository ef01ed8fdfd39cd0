/*
 * Checks that text colours chosen in code stay readable, measured with ReadableColour::contrast
 * against the background each widget paints, under the starting palette and under a dark one.
 * ratioAtItsLimits exercises ReadableColour::on just above and below the minimum ratio.
 * colouredTextsAreLegible builds each window or dialog, gathers its colours from item brushes,
 * style sheets or rich text, and adds every failing pair to one list, so a single run reports all
 * of them. initTestCase saves the starting palette and cleanup restores it after each row.
 */
#include "ProgramDir.h"
#include "app/DlgAboutUs.h"
#include "app/DlgPlcError.h"
#include "app/MainWindow.h"
#include "plc/CPlcManager.h"
#include "plc/DlgTextmonitor.h"
#include "project/CLedProject.h"
#include "serial/DlgDownProgress.h"
#include "serial/QSerialThread.h"
#include "serial/SerialTransport.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

// A dark desktop theme, as Fusion's darker scheme paints it.
QPalette darkPalette()
{
    // Only these roles are set; every other role keeps QPalette's default.
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

QString failure(const QString& what, const QColor& text, const QColor& background)
{
    // Formats one failing pair as name, text colour, background colour and ratio to two decimals,
    // for example "label_3: #ff0000 on #ffffff is 4.00:1".
    return QStringLiteral("%1: %2 on %3 is %4:1")
        .arg(what, text.name(), background.name())
        .arg(ReadableColour::contrast(text, background), 0, 'f', 2);
}

// Every "color:#rrggbb" of a style sheet or a rich text.
QList<QColor> coloursIn(const QString& text)
{
    QList<QColor> colours;
    // Static, so the pattern is built once; only six-digit hex values after "color:" are matched,
    // so colour names, #rgb or rgb() forms are not collected.
    static const QRegularExpression colour(QStringLiteral("color:\\s*(#[0-9a-fA-F]{6})"));
    for (auto it = colour.globalMatch(text); it.hasNext();)
        colours << QColor(it.next().captured(1));
    return colours;
}

} // namespace

// Every text the code colours itself reads at 4.5:1 or better against its
// background, on a light and on a dark desktop theme.
class TestThemeContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ratioAtItsLimits_data();
    void ratioAtItsLimits();
    void colouredTextsAreLegible_data();
    void colouredTextsAreLegible();

private:
    void checkPageTable(QStringList& poor);
    void checkParameterDialog(QStringList& poor);
    void checkDownloadLog(QStringList& poor);
    void checkPlcHelp(QStringList& poor);
    void checkAbout(QStringList& poor);

    std::unique_ptr<ProgramDir> m_dir;
    QPalette m_original;
};

void TestThemeContrast::initTestCase()
{
    // Saved once, before any row changes the palette.
    m_original = QApplication::palette();
}

void TestThemeContrast::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
}

void TestThemeContrast::cleanup()
{
    // Restoring keeps the dark row's palette out of later tests.
    QApplication::setPalette(m_original);
    m_dir.reset();
}

void TestThemeContrast::ratioAtItsLimits_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    // kept is true when on() must return the wanted colour unchanged; #767676 and #777777 sit on
    // either side of 4.5:1 against white.
    QTest::addColumn<bool>("kept");
    QTest::newRow("blue on white, 8.6:1") << QColor(Qt::blue) << QColor(Qt::white) << true;
    QTest::newRow("red on white, 4.0:1") << QColor(Qt::red) << QColor(Qt::white) << false;
    QTest::newRow("#767676 on white, 4.54:1")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << true;
    QTest::newRow("#777777 on white, 4.48:1")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << false;
    QTest::newRow("black on a dark grey") << QColor(Qt::black) << QColor(53, 53, 53) << false;
    QTest::newRow("white on #767676, 4.54:1")
        << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << true;
}

// A colour that reads is kept; one that does not is brought to 4.5:1 and
// keeps its hue's side (red stays red-ish).
void TestThemeContrast::ratioAtItsLimits()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor shown = ReadableColour::on(wanted, background);
    // Kept rows must come back unchanged, and every other row must come back changed.
    QCOMPARE(shown == wanted, kept);
    // Either way, the colour shown must reach kMinContrast.
    QVERIFY2(ReadableColour::contrast(shown, background) >= ReadableColour::kMinContrast,
             qPrintable(failure(QStringLiteral("shown"), shown, background)));
    // Adjusted red must keep its red channel above twice its green and twice its blue.
    if (wanted == QColor(Qt::red))
        QVERIFY(shown.red() > 2 * shown.green() && shown.red() > 2 * shown.blue());
}

void TestThemeContrast::colouredTextsAreLegible_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

void TestThemeContrast::colouredTextsAreLegible()
{
    QFETCH(bool, dark);
    // The light row uses the palette the application started with.
    if (dark)
        QApplication::setPalette(darkPalette());
    // Each check appends its failures; a QVERIFY inside a check stops only that check.
    QStringList poor;
    checkPageTable(poor);
    checkParameterDialog(poor);
    checkDownloadLog(poor);
    checkPlcHelp(poor);
    checkAbout(poor);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1Char('\n'))));
}

void TestThemeContrast::checkPageTable(QStringList& poor)
{
    MainWindow window;
    QVERIFY(window.openProject(m_dir->demoProject(), false));
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QVERIFY(table && table->rowCount() > 0);
    // Only the first row's index cell is checked.
    const QTableWidgetItem* index = table->item(0, 0);
    // What the view paints: the item's own colours, else the palette's.
    const QColor text = index->foreground().style() != Qt::NoBrush
                            ? index->foreground().color()
                            : table->palette().color(QPalette::Text);
    const QColor background = index->background().style() != Qt::NoBrush
                                  ? index->background().color()
                                  : table->palette().color(QPalette::Base);
    if (ReadableColour::contrast(text, background) < ReadableColour::kMinContrast)
        poor << failure(QStringLiteral("page table index"), text, background);
}

void TestThemeContrast::checkParameterDialog(QStringList& poor)
{
    CPlcManager catalogue;
    // The catalogue is loaded from the program folder; the project is marked open by hand, with no
    // file behind it.
    QVERIFY(catalogue.load(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtFactory.dll")));
    CLedProject project;
    project.isOpen = true;
    DlgTextmonitor dialog(nullptr, catalogue, &project);
    // The labels are painted on the dialog's Window colour.
    const QColor background = dialog.palette().color(QPalette::Window);
    for (const char* name : {"label_3", "label_7", "label_9", "labelSaverNote"}) {
        auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        const QList<QColor> colours = coloursIn(label->styleSheet());
        // A label with no colour fails here instead of passing unchecked.
        QVERIFY2(!colours.isEmpty(), name);
        for (const QColor& text : colours) {
            if (ReadableColour::contrast(text, background) < ReadableColour::kMinContrast)
                poor << failure(QLatin1String(name), text, background);
        }
    }
}

void TestThemeContrast::checkDownloadLog(QStringList& poor)
{
    SerialTransport transport;
    QSerialThread worker(transport);
    DlgDownProgress dialog(nullptr, &worker, QByteArray("x"), QStringLiteral("model"), false);
    // The warning adds one row, and the three log lines below make the 4 rows checked.
    dialog.setWarnings({QStringLiteral("a warning")});
    // The job's colours: plain, blue when done, red when failed.
    for (const QColor& colour : {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0)})
        dialog.on_serial_log(QStringLiteral("line"), colour);
    auto* log = dialog.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    const QColor background = log->palette().color(QPalette::Base);
    QCOMPARE(log->rowCount(), 4);
    for (int row = 0; row < log->rowCount(); ++row) {
        // Column 1 holds the logged text with the colour the log gave it.
        const QColor text = log->item(row, 1)->foreground().color();
        if (ReadableColour::contrast(text, background) < ReadableColour::kMinContrast)
            poor << failure(QStringLiteral("download log row %1").arg(row), text, background);
    }
}

void TestThemeContrast::checkPlcHelp(QStringList& poor)
{
    DlgPlcError dialog(nullptr);
    auto* text = dialog.findChild<QTextBrowser*>(QStringLiteral("mText"));
    QVERIFY(text);
    const QColor background = text->palette().color(QPalette::Base);
    const QList<QColor> colours = coloursIn(text->toHtml());
    // The help's rich text must carry at least three colours.
    QVERIFY(colours.size() >= 3);
    for (const QColor& colour : colours) {
        if (ReadableColour::contrast(colour, background) < ReadableColour::kMinContrast)
            poor << failure(QStringLiteral("Common Problem help"), colour, background);
    }
}

void TestThemeContrast::checkAbout(QStringList& poor)
{
    DlgAboutUs dialog(nullptr);
    // The version is set first, so the labels hold their final rich text.
    dialog.showVersion(QStringLiteral("1.2.3"));
    const QColor background = dialog.palette().color(QPalette::Window);
    for (const char* name : {"mLabProduct", "mLabWeb"}) {
        auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        const QList<QColor> colours = coloursIn(label->text());
        QVERIFY2(!colours.isEmpty(), name);
        for (const QColor& colour : colours) {
            if (ReadableColour::contrast(colour, background) < ReadableColour::kMinContrast)
                poor << failure(QLatin1String(name), colour, background);
        }
    }
}

QTEST_MAIN(TestThemeContrast)
#include "TestThemeContrast.moc"
