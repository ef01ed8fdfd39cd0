/*
 * Runs one update check. It clears the work folder, downloads the descriptor INI, reads its update
 * section, fetches the release notes, stores the results and the verdict in the shared update
 * state, and opens the update dialog when a newer version is offered. Every failure before the
 * verdict stores US_NET_ERROR and returns. A library stop after the downloads returns without
 * storing the texts or the status. The dialog runs on the GUI thread, and showDialogWhenHostIsFree
 * polls until the host shows no modal window.
 */
#include "update/UpdateCheck.h"

#include "update/CDlgUpdate.h"
#include "update/HostEnvironment.h"
#include "update/HttpClient.h"
#include "update/IniText.h"
#include "update/InstallerLauncher.h"
#include "update/LibraryLifetime.h"
#include "update/ServerUrls.h"
#include "update/VersionTexts.h"
#include "update/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

namespace UpdateCheck {

namespace {

const QString kSection = QStringLiteral("update");

QString descriptorPath()
{
    return WorkFolder::path() + QStringLiteral("/ztcfg.ini");
}

// Reads the descriptor; false when "url", "ver" or "type" is missing.
bool readDescriptor(const QString& path, DescriptorTexts& texts, int& offered)
{
    // Every key below is read from the "update" section, except the document version.
    auto value = [&path](const char* key) {
        return readIniValue(path, kSection, QString::fromLatin1(key));
    };
    const QString type = value("type");
    texts.host = value("url");
    texts.dir = value("dir");
    texts.file = value("file");
    texts.remoteVersion = value("ver");
    texts.displayVersion = value("ver2");
    texts.title = value("title");
    texts.notesKey = value("notes");
    texts.sha256 = value("sha256");
    texts.docVersion = readIniValue(path, QStringLiteral("document"), QStringLiteral("version"));
    offered = leadingNumber(type);
    // The type must be present for the descriptor to count, even when its leading number is 0.
    return !texts.host.isEmpty() && !texts.remoteVersion.isEmpty() && !type.isEmpty();
}

constexpr int kMaxNoteLines = 2000;

// Fetches the release notes; when they cannot be fetched the earlier notes
// stay. False when they are too large (bytes or lines): a broken or hostile
// server, reported as a network error.
bool fetchNotes(const DescriptorTexts& texts, bool chinese, QStringList& notes)
{
    WorkFolder::prepare(WorkFolder::path());
    // The Chinese notes' file name comes from the descriptor and the English one is fixed; an
    // empty notes key means no Chinese notes are fetched.
    const QString name = chinese ? texts.notesKey : QStringLiteral("notes_en.txt");
    const QString url =
        ServerUrls::onHost(texts.host, QLatin1Char('/') + texts.dir + QLatin1Char('/') + name);
    const QString local = WorkFolder::path() + (chinese ? QStringLiteral("/notes_cn.txt")
                                                        : QStringLiteral("/notes_en.txt"));
    // The local copy is removed before any fetch, so the file on disk afterwards comes only from
    // this fetch.
    QFile::remove(local);
    if (name.isEmpty())
        return true;
    const HttpClient::Fetch fetched =
        HttpClient::downloadToFile(url, local, HttpClient::notesLimits(), nullptr);
    // Any failure other than TooLarge returns true with the notes unchanged; only TooLarge fails
    // the check.
    if (fetched != HttpClient::Fetch::Done)
        return fetched != HttpClient::Fetch::TooLarge;
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    // A library stop ends the reading early and keeps the lines read so far.
    while (!in.atEnd() && !LibraryLifetime::stopping()) {
        // Checked before appending, so a file of exactly 2000 lines passes and a 2001st line
        // fails.
        if (notes.size() == kMaxNoteLines)
            return false;
        notes.append(in.readLine());
    }
    return true;
}

// The notes in the host's language, else in the other one: a server that
// has only the Chinese notes still shows them to an English host.
bool fetchReleaseNotes(DescriptorTexts& texts, bool chinese)
{
    QStringList notes;
    if (!fetchNotes(texts, chinese, notes))
        return false;
    // Only an empty first result tries the other language, and it fills the same list.
    if (notes.isEmpty() && !fetchNotes(texts, !chinese, notes))
        return false;
    texts.releaseNotes = notes;
    return true;
}

} // namespace

int compare(int offered, const QString& remoteVersion, bool* newer)
{
    *newer = false;
    // A leading number of 0 in "type" means the descriptor offers no update.
    if (offered == 0)
        return US_NOT_OFFERED;
    const quint64 installed = VersionTexts::versionNumber(VersionTexts::kFullVersion);
    const quint64 remote = VersionTexts::versionNumber(remoteVersion.toLatin1());
    // A remote version whose number is 0 gives US_NEWER but leaves newer false, so run opens no
    // dialog.
    if (remote == 0)
        return US_NEWER;
    if (remote <= installed)
        return US_UP_TO_DATE;
    *newer = true;
    return US_NEWER;
}

void showDialog()
{
    HostEnvironment::runOnGuiThread([] {
        CDlgUpdate dialog;
        dialog.exec();
    });
}

void showDialogWhenHostIsFree()
{
    constexpr int kPollMs = 100;
    for (;;) {
        bool shown = false;
        // Looked at and shown in one step on the GUI thread: nothing modal
        // can open between the two.
        const bool ran = HostEnvironment::runOnGuiThread([&shown] {
            if (HostEnvironment::hostShowsModalWindow())
                return;
            shown = true;
            CDlgUpdate dialog;
            dialog.exec();
        });
        // Ends when the dialog was shown, when the GUI-thread call did not run, or when the
        // library stops; otherwise the host had a modal window open and the check repeats after
        // 100 ms.
        if (shown || !ran || LibraryLifetime::stopping())
            return;
        QThread::msleep(kPollMs);
    }
}

void run()
{
    UpdateState& state = updateState();
    const QString folder = WorkFolder::path();
    // No folder of the user's own to work in: nothing is fetched.
    if (!WorkFolder::prepare(folder)) {
        state.status.store(US_NET_ERROR);
        return;
    }
    // The files of an earlier check go before the new descriptor is downloaded, so none of them
    // can be read as this check's.
    InstallerLauncher::removeLeftovers();
    QFile::remove(folder + QStringLiteral("/config.txt"));
    QFile::remove(descriptorPath());
    WorkFolder::empty(folder);

    if (HttpClient::downloadToFile(ServerUrls::descriptorUrl(), descriptorPath(),
                                   HttpClient::descriptorLimits(),
                                   nullptr) != HttpClient::Fetch::Done) {
        state.status.store(US_NET_ERROR);
        return;
    }
    // Starting from the stored texts keeps their release notes when none are fetched, as when
    // offered is 0.
    DescriptorTexts texts = state.texts();
    int offered = 0;
    if (!readDescriptor(descriptorPath(), texts, offered)) {
        state.status.store(US_NET_ERROR);
        return;
    }
    // Stored even when a later step fails.
    state.offered.store(offered);
    if (offered != 0 && !fetchReleaseNotes(texts, state.chinese.load() != 0)) {
        state.status.store(US_NET_ERROR);
        return;
    }
    if (LibraryLifetime::stopping())
        return;
    state.setTexts(texts);
    // The folder is removed only after a complete check; after an earlier failure its files stay
    // until the next run empties it.
    WorkFolder::remove(folder);

    bool newer = false;
    state.status.store(compare(offered, texts.remoteVersion, &newer));
    if (!newer)
        return;
    // autoCheck shows the dialog on every check that finds a newer version, while showAlways is
    // reset after its one dialog.
    if (state.autoCheck.load() != 0) {
        showDialogWhenHostIsFree();
    } else if (state.showAlways.load() != 0) {
        showDialogWhenHostIsFree();
        state.showAlways.store(0);
    }
}

} // namespace UpdateCheck
