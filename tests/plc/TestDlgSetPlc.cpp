/*
 * Checks the dialog that picks a PLC vendor, model and serial-link settings for a panel project.
 * initTestCase writes a small vendor catalogue to a temporary folder and loads it with the model
 * list into the shared DataFiles. Each test then builds a dialog from the new-project flag, a link
 * record, a panel model name and vendor and model indexes. It drives the dialog's widgets by
 * object name and checks what reaches the link record and the dialog's getters. The tests also
 * check that the record changes only when OK is clicked.
 */
#include "Widgets.h"
#include "plc/CPlcManager.h"
#include "plc/DlgSetPlc.h"
#include "project/DataFiles.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Vendors with ids 0, 1 and 3; vendor 1's model 1 has no DefaultBaud.
const QByteArray kCatalog = R"(<Root>
  <Vendor Id="0" Name="甲|Alpha">
    <Model Id="0" Name="A0" DefaultBaud="19200" DataBits="7" StopBits="1" Parity="EVEN" ComType="RS422" DefStation="3"/>
  </Vendor>
  <Vendor Id="1" Name="乙|Beta">
    <Model Id="0" Name="B0" DefaultBaud="9600" DataBits="8" StopBits="2" Parity="ODD" ComType="RS485"/>
    <Model Id="1" Name="B1" DataBits="8"/>
  </Vendor>
  <Vendor Id="3" Name="丁|Delta"><Model Id="0" Name="D0"/></Vendor>
</Root>)";

// Gathers the five combo indexes that the dialog writes into the link record, so that one
// comparison can check all of them in a fixed order: baud, data bits, stop bits, parity,
// communication type.
QVector<quint32> indexes(const CLedLinkSettings& link)
{
    return {link.baudIndex, link.dataBitsIndex, link.stopBitsIndex, link.parityIndex,
            link.comTypeIndex};
}

} // namespace

// Every test builds its own dialog and link record, so no test depends on another's clicks; only
// the loaded files are shared.
class TestDlgSetPlc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void vendorListBuiltById();
    void defaultsOfThePreselectedModel();
    void otherVendorSelectsItsFirstModel();
    void missingDefaultBaudStoresMinusOne();
    void closeLeavesTheRecord();
    void tabFollowsTheScreen();
    void defaultButtonRestoresTheCatalogue();
    void panelModelPreselection_data();
    void panelModelPreselection();

private:
    // Holds the catalogue file for the whole run; the catalogue is loaded from its path in
    // initTestCase, so the folder must outlive that load.
    QTemporaryDir m_dir;
    DataFiles m_data;
};

void TestDlgSetPlc::initTestCase()
{
    // The catalogue is loaded from a file path, so the embedded XML is written out first and
    // closed before loading.
    QFile file(m_dir.filePath(QStringLiteral("catalog.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kCatalog);
    file.close();
    QVERIFY(m_data.catalogue.load(file.fileName()));
    QVERIFY(m_data.models.load(QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini")));
}

void TestDlgSetPlc::vendorListBuiltById()
{
    CLedLinkSettings link;
    // A true third argument is the new-project case, which the window title checked below
    // reflects; vendor 0 and model 0 are preselected.
    DlgSetPlc dialog(nullptr, m_data, true, &link, QStringLiteral("DX-PANEL-9A"), 0, 0);
    QCOMPARE(child<QComboBox>(dialog, "mPlcType")->count(),
             2); // the vendor with id 3 is not reached
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("新建工程"));
}

void TestDlgSetPlc::defaultsOfThePreselectedModel()
{
    CLedLinkSettings link;
    link.baudIndex = 7;
    link.station = 9;
    // With vendor 0 and model 0 the dialog shows the model's catalogue defaults, not the indexes
    // already in the record.
    DlgSetPlc dialog(nullptr, m_data, false, &link, QStringLiteral("KAVIO-FX"), 0, 0);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("编辑工程"));
    QCOMPARE(child<QComboBox>(dialog, "mPlcBaud")->currentText(), QStringLiteral("19200"));
    QCOMPARE(child<QComboBox>(dialog, "mPlcVerifyBit")->currentIndex(), 1);
    QCOMPARE(link.baudIndex, 7u); // nothing written before OK
    child<QPushButton>(dialog, "btnOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Model A0 maps to these indexes: 19200 baud is index 4, 7 data bits index 2, 1 stop bit index
    // 0, EVEN parity index 1 and RS422 index 1.
    QCOMPARE(indexes(link), (QVector<quint32>{4, 2, 0, 1, 1}));
    // The station is taken from the model's DefStation of 3, replacing the 9 set before the dialog
    // opened.
    QCOMPARE(link.station, 3u);
    QCOMPARE(dialog.hardType(), QStringLiteral("KAVIO-FX"));
}

void TestDlgSetPlc::otherVendorSelectsItsFirstModel()
{
    CLedLinkSettings link;
    DlgSetPlc dialog(nullptr, m_data, true, &link, QString(), 0, 0);
    // Choosing the second vendor entry refills the model list and applies that vendor's first
    // model's defaults at once.
    child<QComboBox>(dialog, "mPlcType")->setCurrentIndex(1);
    QCOMPARE(child<QComboBox>(dialog, "mPlcModel")->currentText(), QStringLiteral("B0"));
    QCOMPARE(child<QComboBox>(dialog, "mPlcStopBit")->currentText(), QStringLiteral("2"));
    child<QPushButton>(dialog, "btnOK")->click();
    QCOMPARE(dialog.plcType(), 1);
    QCOMPARE(dialog.plcModel(), 0);
    // Model B0 maps to 9600 baud as index 3, 8 data bits as 3, 2 stop bits as 2, ODD parity as 2
    // and RS485 as 2.
    QCOMPARE(indexes(link), (QVector<quint32>{3, 3, 2, 2, 2}));
}

void TestDlgSetPlc::missingDefaultBaudStoresMinusOne()
{
    CLedLinkSettings link;
    // Vendor 1, model 1 is B1, which has no DefaultBaud, so no baud entry is selected.
    DlgSetPlc dialog(nullptr, m_data, true, &link, QString(), 1, 1);
    QCOMPARE(child<QComboBox>(dialog, "mPlcBaud")->currentIndex(), -1);
    child<QPushButton>(dialog, "btnOK")->click();
    // The combo's -1 index is stored in the unsigned field as is, which wraps to the all-ones
    // value.
    QCOMPARE(link.baudIndex, 0xFFFFFFFFu);
}

void TestDlgSetPlc::closeLeavesTheRecord()
{
    CLedLinkSettings link;
    link.baudIndex = 6;
    link.linkList = QStringList{QStringLiteral("kept")};
    // Taken as a copy before the dialog opens, so the comparison after Close covers every field,
    // including the link list.
    const CLedLinkSettings before = link;
    DlgSetPlc dialog(nullptr, m_data, false, &link, QStringLiteral("DX-PANEL-9A"), 1, 0);
    // A change made in the dialog must still be dropped when Close is clicked.
    child<QComboBox>(dialog, "mPlcBaud")->setCurrentIndex(0);
    child<QPushButton>(dialog, "btnClose")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(link, before);
}

// The panel model, the first field on screen, has the focus; Tab walks the
// fields top to bottom, then the buttons, and comes back.
void TestDlgSetPlc::tabFollowsTheScreen()
{
    CLedLinkSettings link;
    DlgSetPlc dialog(nullptr, m_data, true, &link, QString(), 1, 1);
    // The widget must be shown and its window active before focus is given to a child.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // QTRY_COMPARE waits, because focus arrives only after window activation is processed.
    QTRY_COMPARE(QApplication::focusWidget(), child<QComboBox>(dialog, "mHardType"));
    QStringList walk;
    // Eleven steps cover the eight combo boxes and the three buttons, so the eleventh Tab should
    // wrap back to the first field.
    for (int step = 0; step < 11; ++step) {
        walk << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walk, (QStringList{"mHardType", "mPlcType", "mPlcModel", "mPlcBaud", "mPlcDataBit",
                                "mPlcStopBit", "mPlcVerifyBit", "mPlcRSType", "btnOK", "btnDefault",
                                "btnClose"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("mHardType"));
}

void TestDlgSetPlc::defaultButtonRestoresTheCatalogue()
{
    CLedLinkSettings link;
    DlgSetPlc dialog(nullptr, m_data, true, &link, QString(), 1, 0);
    // Both fields are moved off B0's defaults so that the Default button has something to restore.
    child<QComboBox>(dialog, "mPlcBaud")->setCurrentIndex(0);
    child<QComboBox>(dialog, "mPlcRSType")->setCurrentIndex(0);
    child<QPushButton>(dialog, "btnDefault")->click();
    QCOMPARE(child<QComboBox>(dialog, "mPlcBaud")->currentText(), QStringLiteral("9600"));
    QCOMPARE(child<QComboBox>(dialog, "mPlcRSType")->currentText(), QStringLiteral("RS485"));
}

void TestDlgSetPlc::panelModelPreselection_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("shown");
    // Only an exact, case-sensitive match with a listed panel model is preselected; any other name
    // falls back to the same listed model.
    QTest::newRow("listed") << "DX-PANEL-9A"
                            << "DX-PANEL-9A";
    QTest::newRow("case differs") << "dx-panel-9a"
                                  << "KAVIO-FX";
    QTest::newRow("unknown") << "OLD-PANEL"
                             << "KAVIO-FX";
}

void TestDlgSetPlc::panelModelPreselection()
{
    QFETCH(QString, asked);
    QFETCH(QString, shown);
    CLedLinkSettings link;
    DlgSetPlc dialog(nullptr, m_data, true, &link, asked, 0, 0);
    QCOMPARE(child<QComboBox>(dialog, "mHardType")->currentText(), shown);
}

QTEST_MAIN(TestDlgSetPlc)
#include "TestDlgSetPlc.moc"
