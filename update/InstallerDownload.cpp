#include "update/InstallerDownload.h"

#include "update/CDlgUpdate.h"
#include "update/HostEnvironment.h"
#include "update/HttpClient.h"
#include "update/InstallerLauncher.h"
#include "update/LibraryLifetime.h"
#include "update/SafePaths.h"
#include "update/ServerUrls.h"
#include "update/SignatureCheck.h"
#include "update/TransferLoop.h"
#include "update/TransferTexts.h"
#include "update/UpdateState.h"
#include "update/WorkFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageBox>
#include <chrono>
#include <future>
#include <memory>

namespace {

void post(const QPointer<TransferDialog>& dialog, std::function<void(TransferDialog&)> change)
{
    TransferDialog::post(dialog, std::move(change));
}

void showMessage(const QString& text)
{
    const QString caption = TransferTexts::messageCaption();
    HostEnvironment::postToGuiThread(
        [caption, text] { QMessageBox::information(nullptr, caption, text); });
}

bool matchesChecksum(const QByteArray& bytes, const QString& expected)
{
    if (expected.isEmpty())
        return true;
    return QString::fromLatin1(
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) ==
           expected.trimmed().toLower();
}

bool cancelled()
{
    return updateState().cancelDownload.load() || LibraryLifetime::stopping();
}

// The maker's signature of the installer, "<installer URL>.sig", fetched so
// that Cancel and the host's exit end it at once.
QByteArray fetchSignature(const QString& url)
{
    QByteArray signature;
    const HttpClient::Outcome outcome = HttpClient::stream(
        url + QStringLiteral(".sig"), HttpClient::descriptorLimits(), [](qint64) {},
        [&signature](const char* data, int size) {
            signature.append(data, size);
            return !cancelled();
        },
        cancelled, nullptr);
    return outcome == HttpClient::Outcome::Completed ? signature : QByteArray();
}

// The copy of the installer that stays on the user's desktop, under a name
// whose version part the descriptor cannot turn into a path.
void copyToDesktop(const QString& verified, const QString& displayVersion)
{
    const QString copy =
        HostEnvironment::desktopFolder() +
        QStringLiteral("/Kavio_Setup_V%1.exe").arg(SafePaths::safeFileNamePart(displayVersion));
    QFile::remove(copy);
    QFile::copy(verified, copy);
}

// Nothing started and the host keeps running (with its unsaved work): the
// dialog says why and offers Start again.
void offerStartAgain(const QPointer<TransferDialog>& dialog, const QString& status)
{
    updateState().downloading.store(false);
    post(dialog, [status](TransferDialog& d) {
        d.setStatusText(status);
        d.setStartEnabled(true);
    });
}

// An installer that is not the maker's: the file goes as well.
void refuse(const QPointer<TransferDialog>& dialog, const QString& installer, const QString& status,
            const QString& message)
{
    QFile::remove(installer);
    offerStartAgain(dialog, status);
    showMessage(message);
}

// Checks the downloaded installer and starts exactly the bytes checked; ends
// the host once it runs.
void startVerified(const QPointer<TransferDialog>& dialog, const QString& url,
                   const QString& installer, const DescriptorTexts& texts)
{
    // The same bytes are checked and started: a private copy that nothing
    // else can change, read through a mapping.
    InstallerLauncher launcher;
    QString reason;
    if (!launcher.copyPrivately(installer, &reason)) {
        const QString text = TransferTexts::cannotStart(reason);
        offerStartAgain(dialog, text);
        showMessage(text);
        return;
    }
    const QByteArray signature = fetchSignature(url);
    if (cancelled()) {
        QFile::remove(installer);
        TransferDialog::afterStop(dialog);
        return;
    }
    QString why;
    switch (SignatureCheck::check(launcher.bytes(), signature, &why)) {
    case SignatureCheck::Verdict::Authentic:
        break;
    case SignatureCheck::Verdict::NotAuthentic:
        refuse(dialog, installer, TransferTexts::signatureInvalid(),
               TransferTexts::unsignedInstaller(installer));
        return;
    case SignatureCheck::Verdict::CannotCheck:
        refuse(dialog, installer, TransferTexts::signatureUncheckable(),
               TransferTexts::uncheckedInstaller(installer, why));
        return;
    }
    if (!matchesChecksum(launcher.bytes(), texts.sha256)) {
        refuse(dialog, installer, TransferTexts::checksumFailed(),
               TransferTexts::installerRejected(installer));
        return;
    }
    if (cancelled()) {
        TransferDialog::afterStop(dialog);
        return;
    }
    // The host ends as its user ends it, before the installer starts: a
    // modified document gets its save question, a running transfer its own.
    // A window that stays open keeps the installer from starting; the
    // verified download stays for the next try.
    if (!HostEnvironment::closeHostWindows(dialog.data())) {
        offerStartAgain(dialog, TransferTexts::hostStaysOpen());
        return;
    }
    copyToDesktop(launcher.privatePath(), texts.displayVersion);
    if (!launcher.start(HostEnvironment::hostFolder(), &reason)) {
        const QString text = TransferTexts::cannotStart(reason);
        offerStartAgain(dialog, text);
        showMessage(text);
        return;
    }
    // "Completed" is on the dialog before the host ends (at most a second
    // is waited for a GUI thread that does not answer).
    auto shown = std::make_shared<std::promise<void>>();
    std::future<void> done = shown->get_future();
    HostEnvironment::postToGuiThread([dialog, shown] {
        if (dialog) {
            dialog->setStatusText(TransferTexts::completed());
            dialog->setStartEnabled(true);
        }
        shown->set_value();
    });
    done.wait_for(std::chrono::seconds(1));
    HostEnvironment::endHost(0); // the installer replaces the host program
}

void run(QPointer<TransferDialog> dialog)
{
    const LibraryLifetime::WorkerScope counted;
    UpdateState& state = updateState();
    const DescriptorTexts texts = state.texts();
    const QString installer = InstallerDownload::installerPath();
    post(dialog, [](TransferDialog& d) {
        d.setStartEnabled(false);
        d.setCancelEnabled(true);
    });
    state.downloading.store(true);
    const QString url = ServerUrls::onHost(texts.host, QLatin1Char('/') + texts.dir +
                                                           QLatin1Char('/') + texts.file);
    TransferLoop loop(url, installer, state.cancelDownload, TransferDialog::reportsTo(dialog));

    switch (loop.run()) {
    case TransferLoop::End::Stopped:
        TransferDialog::afterStop(dialog);
        return;
    case TransferLoop::End::CannotDelete:
        showMessage(TransferTexts::cannotDelete(installer));
        return;
    case TransferLoop::End::CannotCreate:
        showMessage(TransferTexts::cannotCreate(installer));
        return;
    case TransferLoop::End::NetworkError:
        WorkFolder::remove(WorkFolder::path());
        offerStartAgain(dialog, loop.errorText());
        return;
    case TransferLoop::End::Completed:
        break;
    }

    WorkFolder::remove(WorkFolder::path());
    if (state.downloading.load())
        startVerified(dialog, url, installer, texts);
}

} // namespace

InstallerDownload::~InstallerDownload()
{
    stop();
}

QString InstallerDownload::installerPath()
{
    const QString working = HostEnvironment::workingFolder();
    return working.isEmpty() ? QString() : working + QStringLiteral("/ZtSetupTemp.exe");
}

void InstallerDownload::start(QPointer<CDlgUpdate> dialog)
{
    m_thread = std::thread(run, QPointer<TransferDialog>(dialog.data()));
}

void InstallerDownload::stop()
{
    if (!m_thread.joinable())
        return;
    updateState().cancelDownload.store(true);
    m_thread.join();
}
