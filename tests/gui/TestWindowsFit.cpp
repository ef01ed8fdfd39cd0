#include "ProgramDir.h"
#include "app/MainWindow.h"
#include "ui/UserPrompt.h"

#include <QScreen>
#include <QSettings>
#include <QtTest>

// The main window on the screen it runs on (under Xvfb with a window
// manager: 1024x600, and 1920x1080 at scale factor 2): within the available
// area with its frame, whatever size and place were stored, and centred at
// the first start.
class TestWindowsFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainWindowFits_data();
    void mainWindowFits();

private:
    std::unique_ptr<ProgramDir> m_dir;
};

void TestWindowsFit::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
}

void TestWindowsFit::cleanup()
{
    m_dir.reset();
}

void TestWindowsFit::mainWindowFits_data()
{
    QTest::addColumn<QPoint>("pos"); // stored; null: none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");
    QTest::newRow("first start") << QPoint() << QSize() << true;
    QTest::newRow("stored on a larger screen") << QPoint(300, 200) << QSize(1800, 1200) << false;
    QTest::newRow("stored above the top") << QPoint(100, -60) << QSize(500, 400) << false;
    QTest::newRow("stored beyond the right") << QPoint(900, 100) << QSize(600, 400) << false;
}

void TestWindowsFit::mainWindowFits()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(bool, centred);
    if (!pos.isNull()) {
        QSettings stored(m_dir->path(QStringLiteral("LedPos.ini")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("MainWindow/pos"), pos);
        stored.setValue(QStringLiteral("MainWindow/size"), size);
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    // The frame as the window manager has placed it.
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(window.frameGeometry()),
                              qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                             .arg(window.frameGeometry().x())
                                             .arg(window.frameGeometry().y())
                                             .arg(window.frameGeometry().width())
                                             .arg(window.frameGeometry().height())
                                             .arg(area.width())
                                             .arg(area.height())),
                              5000);
    if (centred) {
        const QPoint offset = area.center() - window.frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }
}

QTEST_MAIN(TestWindowsFit)
#include "TestWindowsFit.moc"
