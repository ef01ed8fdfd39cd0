// make-manuals: renders the manuals beside Segmo to PDF at build time.
//   make-manuals manual SOURCE.md OUT.pdf   the user manual (Markdown with pictures)
//   make-manuals product MODEL_INI CATALOGUE OUT.pdf   the product sheet
#include "tools/make-manuals/PdfDocument.h"
#include "tools/make-manuals/ProductSheet.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Fonts and pictures need a GUI application, a screen does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The PDF writer keeps its fonts in a hash: a fixed seed writes them in
    // the same order every time, so that two builds give the same file.
    qSetGlobalQHashSeed(0);
    const QStringList args = app.arguments();
    QString error;
    bool written = false;
    if (args.size() == 4 && args.at(1) == QLatin1String("manual")) {
        written = PdfDocument::writeMarkdown(args.at(2), args.at(3), &error);
    } else if (args.size() == 5 && args.at(1) == QLatin1String("product")) {
        const QString markdown = ProductSheet::markdown(args.at(2), args.at(3), &error);
        written = !markdown.isEmpty() &&
                  PdfDocument::write(markdown, QFileInfo(args.at(2)).absolutePath(), args.at(4),
                                     QStringLiteral("Segmo panels and PLCs"), &error);
    } else {
        std::fprintf(stderr, "usage: make-manuals manual SOURCE.md OUT.pdf\n"
                             "       make-manuals product MODEL_INI CATALOGUE OUT.pdf\n");
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "make-manuals: %s\n", qPrintable(error));
        return 2;
    }
    return 0;
}
