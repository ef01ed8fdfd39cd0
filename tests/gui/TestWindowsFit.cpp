#include "EveryDialog.h"
#include "ProgramDir.h"
#include "app/LanguageSetup.h"
#include "resources/TranslationResources.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>
#include <functional>

// The main window on the screen it runs on (under Xvfb with a window
// manager: 1024x600, and 1920x1080 at scale factor 2): within the available
// area with its frame, whatever size and place were stored, and centred at
// the first start.
class TestWindowsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowFits_data();
    void mainWindowFits();
    void dialogsFit_data();
    void dialogsFit();

private:
    std::unique_ptr<ProgramDir> m_dir;
};

// SEGMO_TEST_FONT_POINTS: the desktop's font size to run at (a large one);
// SEGMO_TEST_LANGUAGE: "english" for the English interface (longer texts).
void TestWindowsFit::initTestCase()
{
    initTranslationResources();
    const int points = qEnvironmentVariableIntValue("SEGMO_TEST_FONT_POINTS");
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
}

void TestWindowsFit::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
    if (qgetenv("SEGMO_TEST_LANGUAGE") == "english") {
        saveLanguageSetting(QStringLiteral("english"));
        LanguageSetup::applyLanguage();
    }
}

void TestWindowsFit::cleanup()
{
    m_dir.reset();
}

namespace {

// The labels, check boxes, radio buttons and tabs of the window (as far as
// they are shown) whose text does not fit their place.
QStringList cutLabels(QWidget* window)
{
    QStringList cut;
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box)) &&
            box->isVisibleTo(window) && box->width() < box->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\" %3 wide of %4")
                       .arg(box->objectName(), box->text())
                       .arg(box->width())
                       .arg(box->sizeHint().width());
    }
    // Tabs with less room than they ask for are cut short or scrolled.
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->isVisibleTo(window) && bar->width() < bar->sizeHint().width())
            cut << QStringLiteral("tabs \"%1\"... %2 wide of %3")
                       .arg(bar->tabText(0))
                       .arg(bar->width())
                       .arg(bar->sizeHint().width());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() ||
            !label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : label->minimumSizeHint().width() <= label->width() &&
                                    label->minimumSizeHint().height() <= label->height();
        if (!fits)
            cut << QStringLiteral("%1 \"%2\" %3x%4")
                       .arg(label->objectName(), label->text())
                       .arg(label->width())
                       .arg(label->height());
    }
    return cut;
}

} // namespace

void TestWindowsFit::mainWindowFits_data()
{
    QTest::addColumn<QPoint>("pos"); // stored; null: none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("fullHeight"); // as high as the screen lets it be
    QTest::newRow("first start") << QPoint() << QSize() << true << true;
    QTest::newRow("stored on a larger screen")
        << QPoint(300, 200) << QSize(1800, 1200) << false << true;
    QTest::newRow("stored above the top") << QPoint(100, -60) << QSize(500, 400) << false << false;
    QTest::newRow("stored beyond the right")
        << QPoint(900, 100) << QSize(600, 400) << false << false;
}

void TestWindowsFit::mainWindowFits()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(bool, centred);
    QFETCH(bool, fullHeight);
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
    QVERIFY(window.openProject(m_dir->demoProject(), false));
    QCoreApplication::processEvents();
    // On a short screen from 1024x600 up, at the usual font, a window as
    // high as the screen shows every field of the page without scrolling,
    // and the page list shows its remarks (a few words) up to its edge. At
    // its first size (849 wide) the fields never scroll sideways.
    const bool usualFont = qEnvironmentVariableIntValue("SEGMO_TEST_FONT_POINTS") == 0;
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("propertyScroll"));
    auto* pages = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    if (fullHeight && area.width() >= 1024 && area.height() >= 560 && area.height() < 720 &&
        usualFont) {
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(pages->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(pages->columnWidth(2) >= 80, qPrintable(QString::number(pages->columnWidth(2))));
    }
    if (window.width() >= 849 && usualFont)
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    const QStringList cut = cutLabels(&window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
}

void TestWindowsFit::dialogsFit_data()
{
    QTest::addColumn<DialogMaker>("make");
    forEveryDialog([](const char* name, DialogMaker make) { QTest::newRow(name) << make; });
}

// Every dialog and tool window lies on the screen, a dialog centred on the
// main window, with each of its buttons in sight.
void TestWindowsFit::dialogsFit()
{
    QFETCH(DialogMaker, make);
    MainWindow window;
    window.show();
    QVERIFY(window.openProject(m_dir->demoProject(), false));
    std::unique_ptr<QWidget> dialog = make(window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect area = dialog->screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(dialog->frameGeometry()),
                              qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                             .arg(dialog->frameGeometry().width())
                                             .arg(dialog->frameGeometry().height())
                                             .arg(dialog->frameGeometry().x())
                                             .arg(dialog->frameGeometry().y())
                                             .arg(area.width())
                                             .arg(area.height())),
                              5000);
    // Centred on the main window (within a title bar and menu), as far as
    // the screen lets it.
    // (The batch and simulator windows are programs of their own.)
    const QPoint offset = window.frameGeometry().center() - dialog->frameGeometry().center();
    const QSize room = (area.size() - dialog->frameGeometry().size()) / 2;
    QVERIFY2(!qobject_cast<QDialog*>(dialog.get()) ||
                 (qAbs(offset.x()) <= qMax(80, window.width() / 2 - room.width()) &&
                  qAbs(offset.y()) <= qMax(80, window.height() / 2 - room.height())),
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // At least as large as it asks to be, as far as the screen allows (with
    // a frame as large as Segmo counts on before a window shows).
    const QSize wanted = dialog->sizeHint().boundedTo(area.size() - QSize(8, 40));
    QVERIFY2(dialog->width() >= wanted.width() && dialog->height() >= wanted.height(),
             qPrintable(QStringLiteral("%1x%2 below its hint %3x%4")
                            .arg(dialog->width())
                            .arg(dialog->height())
                            .arg(wanted.width())
                            .arg(wanted.height())));
    // A dialog has no minimise or maximise button.
    if (qobject_cast<QDialog*>(dialog.get()))
        QVERIFY(!(dialog->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // No text is cut, on any of its tabs.
    QStringList cut = cutLabels(dialog.get());
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            QCoreApplication::processEvents();
            cut += cutLabels(dialog.get());
        }
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
    for (QAbstractButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(dialog.get()))
            continue;
        const QRect inDialog(button->mapTo(dialog.get(), QPoint()), button->size());
        QVERIFY2(dialog->rect().contains(inDialog), qPrintable(button->objectName()));
    }
}

QTEST_MAIN(TestWindowsFit)
#include "TestWindowsFit.moc"
