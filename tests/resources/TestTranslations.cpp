/*
 * Checks the two translation catalogues in several ways. Every English entry must be finished and
 * keep its source's placeholders. Both catalogues must hold every text that lupdate finds in the
 * sources. The compiled-in catalogues must load and translate. No Chinese literal in the sources
 * may reach the user without a translation call. readCatalogue turns a .ts file into flat Message
 * records for the first two tests, and the last test scans source text directly with regular
 * expressions.
 */
#include "resources/TranslationResources.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Both paths lie in the source tree, so the tests read the editable .ts files, not the compiled
// catalogues.
const QString kEnglish = QStringLiteral(SEGMO_SOURCE_DIR "/resources/translations/lang_en.ts");
const QString kChinese = QStringLiteral(SEGMO_SOURCE_DIR "/resources/translations/lang_ch.ts");

// One live message of a catalogue; finished is true only when its translation element carries no
// type attribute.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Returns an empty list when the file cannot be opened or is not well-formed XML, and the callers'
// isEmpty checks turn that into a failure. Messages marked obsolete or vanished are skipped. A
// message without a translation element gets an empty translation and counts as finished, so only
// the text check in everyEnglishTextTranslated catches it.
QList<Message> readCatalogue(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QList<Message> messages;
    const QDomNodeList contexts = document.elementsByTagName(QStringLiteral("context"));
    for (int c = 0; c < contexts.size(); ++c) {
        const QDomElement context = contexts.at(c).toElement();
        const QString name = context.firstChildElement(QStringLiteral("name")).text();
        for (QDomElement m = context.firstChildElement(QStringLiteral("message")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("message"))) {
            const QDomElement translation = m.firstChildElement(QStringLiteral("translation"));
            const QString type = translation.attribute(QStringLiteral("type"));
            if (type == QLatin1String("obsolete") || type == QLatin1String("vanished"))
                continue;
            messages.append({name, m.firstChildElement(QStringLiteral("source")).text(),
                             translation.text(), type.isEmpty()});
        }
    }
    return messages;
}

// Collects every single-digit placeholder and sorts them, so "%2 of %1" and "%1 of %2" both give
// ["%1", "%2"] and compare equal; repeats are kept, so "%1 %1" and "%1" differ.
QStringList placeholders(const QString& text)
{
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

// Keys a message by context and source joined with "|", so the same text used twice in one context
// collapses into one key and the set comparison ignores counts.
QSet<QString> keys(const QList<Message>& messages)
{
    QSet<QString> set;
    for (const Message& m : messages)
        set.insert(m.context + QLatin1Char('|') + m.source);
    return set;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyEnglishTextTranslated();
    void catalogueCoversTheSources();
    void builtInCatalogueLoads();
    void noChineseTextBypassesTheCatalogue();
};

void TestTranslations::everyEnglishTextTranslated()
{
    const QList<Message> messages = readCatalogue(kEnglish);
    QVERIFY(!messages.isEmpty());
    for (const Message& m : messages) {
        const QString where = m.context + QStringLiteral(": ") + m.source;
        // Each entry must be finished and non-empty; the failure message names its context and
        // source.
        QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where));
        QVERIFY2(placeholders(m.translation) == placeholders(m.source), qPrintable(where));
    }
}

void TestTranslations::catalogueCoversTheSources()
{
    // lupdate writes its scan into a temporary file so the catalogues in the tree stay untouched;
    // folders that do not exist are left out of its arguments.
    QTemporaryDir dir;
    const QString scanned = dir.filePath(QStringLiteral("scan.ts"));
    QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none")};
    for (const char* folder : {"app", "project", "plc", "serial", "editor", "update", "report"}) {
        const QString path = QStringLiteral(SEGMO_SOURCE_DIR "/") + QLatin1String(folder);
        if (QFileInfo::exists(path))
            arguments.append(path);
    }
    arguments << QStringLiteral("-ts") << scanned;
    QProcess lupdate;
    lupdate.start(QStringLiteral(SEGMO_LUPDATE), arguments);
    // lupdate gets at most a minute.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    // Set difference reports only the keys a catalogue lacks; entries a catalogue holds beyond the
    // sources are allowed.
    const QSet<QString> inSources = keys(readCatalogue(scanned));
    QVERIFY(!inSources.isEmpty());
    for (const QString& catalogue : {kEnglish, kChinese}) {
        const QSet<QString> missing = inSources - keys(readCatalogue(catalogue));
        QVERIFY2(missing.isEmpty(), qPrintable(catalogue + QStringLiteral(" lacks: ") +
                                               missing.values().join(QStringLiteral("; "))));
    }
}

void TestTranslations::builtInCatalogueLoads()
{
    initTranslationResources();
    // The English catalogue is also checked against one known entry, so a file that loads but
    // translates wrongly fails; the Chinese one only has to load.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/lang_en")));
    QCOMPARE(english.translate("DownloadJob", "下载完成..."),
             QStringLiteral("Download complete..."));
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/language/lang_ch")));
}

// A Chinese text that reaches the user without tr() would stay Chinese in the
// English interface. The few that must (the library-missing boxes, shown
// before any catalogue can be trusted; the bilingual language message) are
// listed here.
void TestTranslations::noChineseTextBypassesTheCatalogue()
{
    // These are compared with the raw captured literal, so escapes appear as written: the line
    // breaks are listed as backslash-n pairs.
    const QStringList allowed{
        QStringLiteral("[%1] 文件丢失，请去Morvane官网重新下载安装软件！"),
        QStringLiteral("警告"),
        QStringLiteral("设置完毕后请重新打开软件生效！\\n\\n"),
    };
    // A "//" inside a text such as "http://" follows no blank, so it stays.
    const QRegularExpression comment(QStringLiteral("(^|\\s)(//[^\\n]*|/\\*.*?\\*/)"),
                                     QRegularExpression::DotMatchesEverythingOption |
                                         QRegularExpression::MultilineOption);
    // A literal is a double-quoted run without a raw newline in which a backslash escapes the next
    // character, so \" does not end it; group 1 is the text between the quotes.
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    // Covers CJK unified ideographs and the fullwidth forms block, so a literal with only
    // fullwidth punctuation counts as Chinese too.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    // A literal continuing the one before it belongs to the same call.
    const QRegularExpression translated(
        QStringLiteral("((\\btr|QT_TR_NOOP|QT_TRANSLATE_NOOP\\(\\s*\"\\w+\",|translate\\(\"\\w+\",)"
                       "\\s*\\(?|\")\\s*$"));
    QStringList bypassing;
    // Scans the same folders as catalogueCoversTheSources except "update".
    for (const char* folder : {"app", "project", "plc", "serial", "editor", "report"}) {
        QDirIterator files(QStringLiteral(SEGMO_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString source =
                QString::fromUtf8(file.readAll()).replace(comment, QStringLiteral("\\1"));
            QRegularExpressionMatchIterator it = literal.globalMatch(source);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QString text = m.captured(1);
                if (!text.contains(chinese) || allowed.contains(text))
                    continue;
                // The window holds up to 60 characters ending at the opening quote; for a literal
                // starting at offset 10 it is source.mid(0, 10).
                if (!translated
                         .match(source.mid(qMax(0, m.capturedStart() - 60),
                                           qMin(60, m.capturedStart())))
                         .hasMatch())
                    bypassing.append(QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") +
                                     text);
            }
        }
    }
    // Every bypassing literal is listed as file name and text, one per line, so one run shows them
    // all.
    QVERIFY2(bypassing.isEmpty(), qPrintable(bypassing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
