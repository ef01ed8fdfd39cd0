/*
 * Runs the main window's tool and help commands: the simulators and batch tool, online simulation,
 * manuals and web pages, the software centre, the USB driver or cable check, help dialogs and the
 * language switch. The image tools share one QProcess, so only one runs at a time. Each start
 * compiles the open project through the window's compile step and writes the image, or a project
 * copy, to a working path. imageToolFinished re-enables the batch tool action and deletes those
 * working files; imageToolFailed calls it when the program cannot start.
 */
#include "app/ToolCommands.h"

#include "app/DlgAboutUs.h"
#include "app/DlgIOCheck.h"
#include "app/DlgOnlineSimulation.h"
#include "app/DlgPlcError.h"
#include "app/LanguageSetup.h"
#include "app/UpdateCommand.h"
#include "app/WebSite.h"
#include "online/OnlinePlc.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/OutputFile.h"
#include "serial/CableStatus.h"
#include "serial/SerialTransport.h"
#include "serial/SystemPorts.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Joins with '/', which Qt accepts on every platform; the name may include a subfolder, as the USB
// installer's does.
QString besideProgram(const char* name)
{
    return programDir() + QLatin1Char('/') + QLatin1String(name);
}

struct ImageToolEntry
{
    const char* program;
    bool isBatchTool;
};

// Every tool except the two simulators maps to the batch tool entry; the return after the switch
// also catches a value outside the enum.
ImageToolEntry entryOf(ToolCommands::ImageTool tool)
{
    switch (tool) {
    case ToolCommands::ImageTool::SingleRowSimulator:
        return {"KavioMoniter.exe", false};
    case ToolCommands::ImageTool::DoubleRowSimulator:
        return {"KavioMoniter2.exe", false};
    case ToolCommands::ImageTool::BatchTool:
        break;
    }
    return {"QD_UDisk_PLC_V3.exe", true};
}

// The files are made writable for everyone first, so that a tool that left
// them read-only cannot keep them.
void removeFile(const QString& path)
{
    if (!QFile::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::WriteOther |
                                    QFile::WriteOwner);
    // The result is not checked; a file that cannot be removed is left in place.
    QFile::remove(path);
}

} // namespace

ToolCommands::ToolCommands(QMainWindow* window, SerialTransport& transport,
                           const MainWindowActions::Actions& actions, Compile compile,
                           OpenProject project)
    : QObject(window), m_window(window), m_transport(transport), m_actions(actions),
      m_compile(std::move(compile)), m_project(std::move(project))
{
    // Only start failures are acted on in the slot; every other error is ignored there.
    connect(&m_imageTool, &QProcess::errorOccurred, this, &ToolCommands::imageToolFailed);
    // The two languages are one exclusive choice, shown as radio items.
    auto* languages = new QActionGroup(this);
    // Grouping makes the two actions exclusive, so checking one unchecks the other.
    for (QAction* language : {m_actions.chinese, m_actions.english}) {
        language->setCheckable(true);
        languages->addAction(language);
    }
    checkLanguageAction();
}

void ToolCommands::checkLanguageAction()
{
    // Any index other than Chinese counts as English.
    m_actions.chinese->setChecked(languageIndex() == ProcessValues::Chinese);
    m_actions.english->setChecked(languageIndex() != ProcessValues::Chinese);
}

QString ToolCommands::imageFilePath()
{
    // An installed program's folder is not the user's: the image then goes
    // to the user's runtime (or cache) folder; the tools get its full path.
    const QString folder = SettingsFiles::folderFor(programDir());
    // When the settings folder is the program's own folder, the image goes beside the program;
    // otherwise it goes to a folder of the user's.
    if (folder == programDir())
        return besideProgram("ledprj.hex");
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // RuntimeLocation can be empty on some systems; the cache folder stands in then.
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The folder may not exist yet; mkpath creates it and its parents, and does nothing if it is
    // already there.
    QDir().mkpath(runtime);
    return runtime + QStringLiteral("/ledprj.hex");
}

QString ToolCommands::onlineProjectPath()
{
    // The online project copy goes in the image's folder, so that the cleanup finds both in the
    // same place.
    return QFileInfo(imageFilePath()).absolutePath() + QStringLiteral("/online.kavio");
}

void ToolCommands::checkForUpdate()
{
    // A library gone during a session is reported, but Segmo keeps running:
    // ending here would lose the user's unsaved changes.
    UpdateCommand::run(m_window, true);
}

void ToolCommands::showAboutBox()
{
    DlgAboutUs dialog(m_window);
    UserPrompt::exec(dialog);
}

void ToolCommands::openLocalFile(const char* name)
{
    const QString path = besideProgram(name);
    if (!QFileInfo(path).isFile()) {
        UserPrompt::warning(m_window, tr("提示"), tr("找不到文件 %1，请重新安装软件！").arg(path));
        return;
    }
    // The callback carries the warning for a file that no program could open.
    UserPrompt::openUrl(QUrl::fromLocalFile(path), this, [this, path] {
        UserPrompt::warning(
            m_window, tr("提示"),
            tr("没有可以打开 %1 的程序，请安装 PDF 阅读器或手动打开该文件。").arg(path));
    });
}

void ToolCommands::openWebPage(const char* address)
{
    // The raw address pointer is captured into the callback; the callers shown pass the constants
    // kWebSite and kDownloadPage.
    UserPrompt::openUrl(QUrl(QLatin1String(address)), this, [this, address] {
        UserPrompt::warning(
            m_window, tr("提示"),
            tr("没有可以打开网页的程序，请在浏览器中打开：%1").arg(QLatin1String(address)));
    });
}

void ToolCommands::openHelpManual()
{
    openLocalFile("Kavio.pdf");
}

void ToolCommands::openProductManual()
{
    openLocalFile("KavioProductV1.pdf");
}

void ToolCommands::openWebSite()
{
    openWebPage(kWebSite);
}

void ToolCommands::startSoftwareCentre()
{
    const QString centre = besideProgram("Hubrix.exe");
    // Without the software centre beside the program, the download page opens instead.
    if (!QFileInfo::exists(centre)) {
        openWebPage(kDownloadPage);
        return;
    }
    // It runs in its own QProcess, apart from m_imageTool, so it does not count against the
    // one-image-tool rule.
    m_softwareCentre.start(centre, QStringList());
}

void ToolCommands::installUsbDriver()
{
    const QString installer = besideProgram("USB2022/ZirArovez_setup.exe");
    if (QFile::exists(installer)) {
        // Detached: the installer is not tracked and keeps running whatever happens to this
        // object.
        QProcess::startDetached(installer, QStringList());
        return;
    }
    // Linux brings the cable's driver: what helps is to know whether the
    // cable is there and may be used.
    showCableStatus(CableStatus::check(m_transport.cablePort()));
}

void ToolCommands::showCableStatus(const CableStatus& status)
{
    // Both IDs are written as four-digit upper-case hex; for example, 0x12 and 0x3ab would give
    // "0012:03AB".
    const QString usb = QStringLiteral("%1:%2")
                            .arg(SerialTransport::kCableVendorId, 4, 16, QLatin1Char('0'))
                            .arg(SerialTransport::kCableProductId, 4, 16, QLatin1Char('0'))
                            .toUpper();
    QStringList lines{tr("Linux 内核自带该下载线的驱动，无需安装。")};
    if (!status.pluggedIn) {
        lines << tr("下载线 (USB %1) 未连接。插入后，它会显示在串口列表中。").arg(usb);
    } else {
        lines << tr("下载线 (USB %1) 已连接：%2（%3）")
                     .arg(usb, status.port.name, status.port.device);
        // The second line depends on isFree; when the port cannot be opened, the port's own
        // problem text explains why.
        lines << (status.port.isFree() ? tr("可以打开该串口。")
                                       : tr("不能打开该串口：%1").arg(status.port.problem));
    }
    // An empty rule file path is taken to mean that no udev rule is installed.
    lines << (status.ruleFile.isEmpty() ? tr("udev 规则未安装：安装 Segmo 软件包后会安装它（%1）。")
                                              .arg(QLatin1String(CableStatus::kRuleName))
                                        : tr("udev 规则已安装：%1").arg(status.ruleFile));
    UserPrompt::information(m_window, tr("下载线"), lines.join(QStringLiteral("\n\n")));
}

void ToolCommands::startImageTool(ImageTool tool)
{
    // One tool at a time: a second start would overwrite the image the
    // running one reads.
    if (m_imageTool.state() != QProcess::NotRunning) {
        UserPrompt::information(m_window, tr("提示"), tr("仿真或批量工具仍在运行，请先关闭它！"));
        return;
    }
    QByteArray image;
    // A failed compile ends the command before anything is written.
    if (!m_compile(image))
        return;
    const ImageToolEntry entry = entryOf(tool);
    const QString program = besideProgram(entry.program);
    // Checked before the image is written, so that no image is left behind.
    if (!QFile::exists(program)) {
        UserPrompt::warning(m_window, tr("提示"),
                            entry.isBatchTool ? tr("[3001] 文件丢失,请重新安装软件！")
                                              : tr("[3001] 仿真文件丢失,请重新安装软件！"));
        return;
    }
    if (!writeImageFile(image))
        return;
    // The batch tool's action stays disabled until imageToolFinished enables it again.
    if (entry.isBatchTool)
        m_actions.batchTool->setEnabled(false);
    // The batch tool gets only -build; the simulators get the image's full path.
    const QStringList arguments =
        entry.isBatchTool ? QStringList{QStringLiteral("-build")} : QStringList{imageFilePath()};
    m_imageTool.start(program, arguments);
}

void ToolCommands::startOnlineSimulation()
{
    if (m_imageTool.state() != QProcess::NotRunning) {
        UserPrompt::information(m_window, tr("提示"), tr("仿真或批量工具仍在运行，请先关闭它！"));
        return;
    }
    const CLedProject* project = m_project();
    if (!project)
        return;
    // Only PLCs that OnlinePlc::of maps to a kind can be simulated online; for any other PLC, a
    // box lists the supported ones.
    const std::optional<OnlinePlc::Kind> kind =
        OnlinePlc::of(project->plcVendorIndex, project->plcModelIndex);
    if (!kind) {
        UserPrompt::warning(
            m_window, tr("在线仿真"),
            tr("在线仿真只支持通过 Modbus 连接的 PLC：%1。").arg(OnlinePlc::supportedNames()));
        return;
    }
    QByteArray image;
    if (!m_compile(image))
        return;
    QStringList ports;
    for (const SystemPort& port : systemPorts())
        ports << port.name;
    // The protocols offered follow the PLC's framing: ASCII framing gives Modbus ASCII and TCP,
    // and any other framing gives Modbus RTU and TCP.
    DlgOnlineSimulation dialog(m_window, ports, onlinePlcSetting(),
                               kind->framing == PlcTarget::Framing::Ascii
                                   ? QStringLiteral("Modbus ASCII, Modbus TCP")
                                   : QStringLiteral("Modbus RTU, Modbus TCP"));
    if (UserPrompt::exec(dialog) != QDialog::Accepted)
        return;
    // The chosen target is saved before the program check, so it is kept even when the simulator
    // is missing.
    saveOnlinePlcSetting(dialog.target());
    // Two rows choose the double-row simulator, and any other row count chooses the single-row
    // one.
    const QString program =
        besideProgram(dialog.rows() == 2 ? "KavioMoniter2.exe" : "KavioMoniter.exe");
    if (!QFile::exists(program)) {
        UserPrompt::warning(m_window, tr("提示"), tr("[3001] 仿真文件丢失,请重新安装软件！"));
        return;
    }
    QString error;
    // The project is written to a working copy, not to its own file, so the simulator reads the
    // current state, including unsaved changes.
    if (!CLedProjectFile::save(*project, onlineProjectPath(), &error)) {
        UserPrompt::warning(m_window, tr("提示"),
                            tr("无法写入 %1：%2").arg(onlineProjectPath(), error));
        return;
    }
    // The simulator gets --plc, the chosen target, and then the copy's path.
    m_imageTool.start(program, {QStringLiteral("--plc"), dialog.target(), onlineProjectPath()});
}

bool ToolCommands::writeImageFile(const QByteArray& image) const
{
    return OutputFile::write(imageFilePath(), image);
}

// A program that exists but cannot run (not executable, or built for another
// system) never finishes: it is reported and its files are cleaned up here.
void ToolCommands::imageToolFailed(QProcess::ProcessError error)
{
    // Errors other than a failed start are ignored here.
    if (error != QProcess::FailedToStart)
        return;
    imageToolFinished();
    UserPrompt::warning(
        m_window, tr("提示"),
        tr("无法启动程序 %1：%2").arg(m_imageTool.program(), m_imageTool.errorString()));
}

void ToolCommands::imageToolFinished()
{
    m_actions.batchTool->setEnabled(true);
    // Removes the image, a plc.hex beside the program and the online copy; removeFile skips any
    // that do not exist.
    removeFile(imageFilePath());
    removeFile(besideProgram("plc.hex"));
    removeFile(onlineProjectPath());
}

void ToolCommands::showPlcErrorHelp()
{
    DlgPlcError dialog(m_window);
    UserPrompt::exec(dialog);
}

void ToolCommands::showIoCheckHelp()
{
    DlgIOCheck dialog(m_window);
    UserPrompt::exec(dialog);
}

void ToolCommands::switchLanguage(int index)
{
    setLanguageIndex(index);
    // The setting is stored by name: the Chinese index saves "chinese", and any other index saves
    // "english".
    saveLanguageSetting(index == ProcessValues::Chinese ? QStringLiteral("chinese")
                                                        : QStringLiteral("english"));
    checkLanguageAction();
    LanguageSetup::applyLanguage();
    // The notice is given in both languages, whichever one was chosen.
    UserPrompt::warning(
        m_window, QStringLiteral("Tips"),
        QStringLiteral("设置完毕后请重新打开软件生效！\n\n"
                       "After setting, please reopen the software to take effect!"));
}
