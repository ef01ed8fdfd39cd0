/*
 * Builds the about box. The constructor fills the form and adds a line to the warning label when
 * SEGMO_MAKERS_UPDATE_KEY is false. It then passes the update library's version to showVersion,
 * which turns the product, web site and build labels into links made by the local link helper.
 * With an empty version those three labels keep the form's own text.
 * WindowPlacement::fitDialogSize runs last, after all texts are set.
 */
#include "app/DlgAboutUs.h"

#include "SegmoBuild.h"
#include "app/BuildTime.h"
#include "app/SourceDate.h"
#include "app/UpdateLibrary.h"
#include "app/WebSite.h"
#include "ui/ReadableColour.h"
#include "ui/WindowPlacement.h"
#include "ui_DlgAboutUs.h"

namespace {

// The maker's red, as it reads on this theme's window.
QString link(const QColor& window, const QString& text)
{
    // The inline style drops the underline, and the colour is picked against the given window
    // colour. The text is HTML-escaped, so characters such as < in a version or translation show
    // as written.
    return QStringLiteral("<style>a{text-decoration:none;}</style>"
                          "<a style='color:%1;' href='%2'>%3</a>")
        .arg(ReadableColour::on(Qt::red, window).name(), QLatin1String(kWebSite),
             text.toHtmlEscaped());
}

} // namespace

DlgAboutUs::DlgAboutUs(QWidget* parent) : QDialog(parent), ui(new Ui::DlgAboutUs)
{
    ui->setupUi(this);
    if (!SEGMO_MAKERS_UPDATE_KEY)
        ui->mLabWarning->setText(ui->mLabWarning->text() + QLatin1Char('\n') +
                                 tr("此版本无法验证软件更新。"));
    const QString version = UpdateLibrary::productVersion();
    if (!version.isEmpty())
        showVersion(version);
    WindowPlacement::fitDialogSize(this);
}

DlgAboutUs::~DlgAboutUs() = default;

void DlgAboutUs::showVersion(const QString& version)
{
    const QString tip = tr("点击即可访问官方网站，查看最新软件与产品资讯！");
    const QColor window = palette().color(QPalette::Window);
    ui->mLabProduct->setText(link(window, QStringLiteral("Kavio Tool V%1").arg(version)));
    ui->mLabWeb->setText(link(window, tr("官方网站 ") + QLatin1String(kWebSite)));
    for (QLabel* label : {ui->mLabProduct, ui->mLabWeb}) {
        label->setOpenExternalLinks(true);
        label->setToolTip(tip);
        label->setStatusTip(tip);
    }
    // The build label looks like a link but opens nothing.
    ui->mLabBuild->setText(link(
        "blue", buildTimeText(QStringLiteral(SEGMO_BUILD_DATE), QStringLiteral(SEGMO_BUILD_TIME))));
    ui->mLabBuild->setToolTip(QStringLiteral("Segmo " SEGMO_VERSION));
}

void DlgAboutUs::on_mBtnOk_clicked()
{
    accept();
}
