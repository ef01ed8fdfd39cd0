/*
 * Checks a document against the server and downloads it when needed. check compares the server's
 * size with the local file. Equal sizes open the local copy, a remote size of 0 opens any local
 * copy, and anything else shows CDlgDownPdf modally on the GUI thread. The dialog's DocumentWorker
 * runs runWorker on a std::thread. That thread streams the file through TransferLoop and posts
 * every change to the GUI thread. It opens the file only after a completed transfer and finally
 * asks the dialog to close. The shared cancelDocDownload flag lets the dialog and stop end a
 * running transfer.
 */
#include "update/DocumentDownload.h"

#include "update/CDlgDownPdf.h"
#include "update/HostEnvironment.h"
#include "update/HttpClient.h"
#include "update/IniText.h"
#include "update/LibraryLifetime.h"
#include "update/SafePaths.h"
#include "update/ServerUrls.h"
#include "update/TransferLoop.h"
#include "update/TransferTexts.h"
#include "update/UpdateState.h"
#include "update/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

void post(const QPointer<TransferDialog>& dialog, std::function<void(TransferDialog&)> change)
{
    TransferDialog::post(dialog, std::move(change));
}

void showMessage(const QPointer<TransferDialog>& dialog, const QString& text)
{
    const QString caption = TransferTexts::messageCaption();
    // The message box is posted, so the worker never waits for the user to dismiss it.
    post(dialog,
         [caption, text](TransferDialog& d) { QMessageBox::information(&d, caption, text); });
}

// Both pointers are made on the GUI thread, where the dialog lives.
void runWorker(QPointer<CDlgDownPdf> document, QPointer<TransferDialog> dialog, QString url,
               QString localPath)
{
    // The scope counts this thread as a running worker for LibraryLifetime until the function
    // returns.
    const LibraryLifetime::WorkerScope counted;
    UpdateState& state = updateState();
    // Only this transfer's completion may open the file.
    state.downloading.store(false);
    post(dialog, [](TransferDialog& d) {
        d.setStartEnabled(false);
        d.setCancelEnabled(true);
    });
    // The loop ends early once cancelDocDownload is raised by the dialog, its destructor or
    // DocumentWorker::stop.
    TransferLoop loop(url, localPath, state.cancelDocDownload, TransferDialog::reportsTo(dialog));
    switch (loop.run()) {
    case TransferLoop::End::Completed:
        state.downloading.store(true);
        break;
    case TransferLoop::End::Stopped:
        TransferDialog::afterStop(dialog);
        break;
    case TransferLoop::End::CannotDelete:
        showMessage(dialog, TransferTexts::cannotDelete(localPath));
        break;
    case TransferLoop::End::CannotCreate:
        showMessage(dialog, TransferTexts::cannotCreate(localPath));
        break;
    case TransferLoop::End::NetworkError: {
        const QString error = loop.errorText();
        state.downloading.store(false);
        post(dialog, [error](TransferDialog& d) { d.setStatusText(error); });
        break;
    }
    }

    // The work folder is removed whatever the outcome.
    WorkFolder::remove(WorkFolder::path());
    // This is true only after Completed; the dialog's Cancel clears it, so a cancel arriving after
    // completion but before this line still keeps the file from opening.
    if (state.downloading.load()) {
        post(dialog, [](TransferDialog& d) {
            d.setStatusText(QString::fromUtf8("安装中.."));
            d.setStartEnabled(true);
        });
        HostEnvironment::shellOpen(localPath);
    }
    // The QPointer is tested on the GUI thread, so a dialog destroyed in the meantime is left
    // alone.
    HostEnvironment::postToGuiThread([document] {
        if (document)
            document->closeFromWorker();
    });
}

QString documentName(int docKind)
{
    // A docKind of 0 gives Tavro.pdf; any other value, such as 1 or -1, gives Tavro_News.pdf.
    return docKind != 0 ? QStringLiteral("Tavro_News.pdf") : QStringLiteral("Tavro.pdf");
}

} // namespace

namespace DocumentDownload {

QString localPath(int docKind)
{
    const QString folder = HostEnvironment::documentsFolder() + QStringLiteral("/Tavro");
    // When the Documents/Tavro folder cannot be made the user's own, every kind falls back to
    // Tavro.pdf in the host folder.
    if (SafePaths::makeOwnFolder(folder))
        return folder + QLatin1Char('/') + documentName(docKind);
    return HostEnvironment::hostFolder() + QStringLiteral("/Tavro.pdf");
}

int check(int docKind)
{
    UpdateState& state = updateState();
    const QString local = localPath(docKind);
    const QString url = ServerUrls::documentUrl(docKind);
    const qint64 remote = HttpClient::remoteSize(url, nullptr);
    // remoteSize returns 0 on any failure as well as for an unknown length, so the local copy is
    // opened without a comparison.
    if (remote == 0) {
        if (QFileInfo::exists(local))
            HostEnvironment::shellOpen(local);
        return 1;
    }
    state.setDocVersion(readIniValue(local, QStringLiteral("document"), QStringLiteral("version")));
    const QFileInfo info(local);
    QFile file(local);
    // Only an existing, readable, non-empty file of exactly the server's size counts as current;
    // for example, 0 bytes locally against 0 remotely never reaches here.
    if (info.exists() && file.open(QIODevice::ReadOnly) && info.size() != 0 &&
        info.size() == remote) {
        state.status.store(US_UP_TO_DATE);
        HostEnvironment::shellOpen(local);
        return 2;
    }
    state.status.store(US_NEWER);
    // Capturing by reference works because runOnGuiThread waits for the dialog to close; 3 is
    // returned even when no dialog could run.
    HostEnvironment::runOnGuiThread([&] {
        CDlgDownPdf dialog(url, local);
        dialog.exec();
    });
    return 3;
}

} // namespace DocumentDownload

DocumentWorker::~DocumentWorker()
{
    stop();
}

void DocumentWorker::start(QPointer<CDlgDownPdf> dialog, const QString& url,
                           const QString& localPath)
{
    // The second pointer is made here on the caller's thread, as runWorker's comment requires.
    m_thread =
        std::thread(runWorker, dialog, QPointer<TransferDialog>(dialog.data()), url, localPath);
}

void DocumentWorker::stop()
{
    if (!m_thread.joinable())
        return;
    // The flag is raised before the join so that the transfer loop ends and the join returns.
    updateState().cancelDocDownload.store(true);
    m_thread.join();
}
