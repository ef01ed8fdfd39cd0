/*
 * Lists every dialog and tool window as a named maker function, so that several GUI tests can turn
 * the same list into data rows. Each maker takes a MainWindow with a project already open and
 * returns the widget it owns through a unique_ptr. Makers that read currentProject() depend on
 * that project being open. The print preview is wrapped so it owns the printer it draws on.
 */
#pragma once

#include "app/DlgAboutUs.h"
#include "app/DlgIOCheck.h"
#include "app/DlgOnlineSimulation.h"
#include "app/DlgPlcError.h"
#include "app/MainWindow.h"
#include "app/ReportPreviewDialog.h"
#include "editor/DlgSetDynamicText.h"
#include "plc/DlgSetPlc.h"
#include "plc/DlgTextmonitor.h"
#include "project/CLedProject.h"
#include "project/DataFiles.h"
#include "serial/DlgDownProgress.h"
#include "serial/DlgSetSerialPort.h"
#include "simulator/ImageSource.h"
#include "tools/batch-download/BatchWindow.h"
#include "tools/segmo-simulator/SetValueDialog.h"
#include "tools/segmo-simulator/SimulatorWindow.h"

#include <QPrinter>
#include <functional>
#include <memory>

// Every dialog and tool window of the programs, made over a main window
// that has the demo project open: the tests of sizes and of accessible
// names walk the same list.
using DialogMaker = std::function<std::unique_ptr<QWidget>(MainWindow&)>;
// Registering the std::function type lets QTest store it in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(DialogMaker)

namespace everydialog {

// The print preview with the printer it draws on, which must outlive it.
struct PrinterHolder
{
    // The printer the preview draws on.
    QPrinter ownPrinter;
};

// PrinterHolder is listed first among the bases, so ownPrinter is built before ReportPreviewDialog
// receives its address and destroyed after the dialog is gone.
class OwnPrinterPreview : private PrinterHolder, public ReportPreviewDialog
{
public:
    // The printer's address is handed over while the dialog base is being built; the holder base
    // is already complete by then.
    explicit OwnPrinterPreview(QWidget* parent) : ReportPreviewDialog(&ownPrinter, parent) {}
};

} // namespace everydialog

// Hands each dialog's name and maker to row (to add a test row for it).
inline void forEveryDialog(const std::function<void(const char*, DialogMaker)>& row)
{
    // Each call adds one entry; the name becomes part of the test row's name.
    row("about",
        [](MainWindow& w) -> std::unique_ptr<QWidget> { return std::make_unique<DlgAboutUs>(&w); });
    row("I/O check",
        [](MainWindow& w) -> std::unique_ptr<QWidget> { return std::make_unique<DlgIOCheck>(&w); });
    row("PLC error", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        return std::make_unique<DlgPlcError>(&w);
    });
    row("model", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        // Reads the current project's link and model name, so a project must be open.
        return std::make_unique<DlgSetPlc>(&w, DataFiles::program(), false,
                                           &w.currentProject()->link, w.currentProject()->modelName,
                                           0, 0);
    });
    row("system setting", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        // Shares the program's catalogue from DataFiles with the main window.
        return std::make_unique<DlgTextmonitor>(&w, DataFiles::program().catalogue,
                                                w.currentProject());
    });
    row("dynamic text", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        return std::make_unique<DlgSetDynamicText>(&w, DataFiles::program().catalogue,
                                                   w.currentProject(), [] {});
    });
    row("serial port", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        return std::make_unique<DlgSetSerialPort>(&w, w.serialWorker());
    });
    // The batch tool stands alone and ignores the main window; it only gets an image name and the
    // path of segmo-cli.
    row("batch download", [](MainWindow&) -> std::unique_ptr<QWidget> {
        return std::make_unique<BatchWindow>(QStringLiteral("ledprj.hex"),
                                             QStringLiteral(SEGMO_PROGRAM_DIR "/segmo-cli"));
    });
    row("two-row simulator", [](MainWindow&) -> std::unique_ptr<QWidget> {
        // The demo project is decoded with the program's Model.ini; the result of load is not
        // checked, so the window is built from whatever image it produced.
        CLedDecodedImage image;
        ImageSource::load(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"),
                          QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini"), image, nullptr);
        // The simulation is built for two rows, which is why this entry is named the two-row
        // simulator.
        return std::make_unique<SimulatorWindow>(PanelSimulation(std::move(image), 2),
                                                 QStringLiteral("demo.kavio"));
    });
    row("simulator's set value", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        return std::make_unique<SetValueDialog>(&w, 2, true);
    });
    row("online simulation", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        return std::make_unique<DlgOnlineSimulation>(&w, QStringList{"COM1", "COM3"},
                                                     QStringLiteral("tcp://192.168.100.200:1502"),
                                                     QStringLiteral("Modbus RTU, Modbus TCP"));
    });
    row("download", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        // Ten 'x' bytes serve as the data to download; the dialog is only shown, never run.
        return std::make_unique<DlgDownProgress>(&w, w.serialWorker(), QByteArray(10, 'x'),
                                                 QStringLiteral("DX"), false);
    });
    row("print preview", [](MainWindow& w) -> std::unique_ptr<QWidget> {
        // Uses the wrapper so the printer outlives the preview.
        return std::make_unique<everydialog::OwnPrinterPreview>(&w);
    });
}
