// segmo-batch: the batch download tool. Installed beside Segmo also as
// QD_UDisk_PLC_V3.exe, which the toolbox starts with -build: the image is
// then the ledprj.hex that Segmo has just written.
#include "app/ToolCommands.h"
#include "settings/ProcessValues.h"
#include "tools/batch-download/BatchWindow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setProgramDir(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    const QStringList arguments = app.arguments().mid(1);
    QString image;
    if (arguments.contains(QStringLiteral("-build")))
        image = ToolCommands::imageFilePath();
    else if (!arguments.isEmpty())
        image = arguments.first();
    BatchWindow window(image, programDir() + QStringLiteral("/segmo-cli"));
    window.show();
    return app.exec();
}
