/*
 * Turns a project and its compiled image into one report: the constructor runs the panel
 * simulation once to paint every page and to build the register map, and each section method then
 * renders part of the project as HTML. document() joins the sections in a fixed order; html()
 * gives them unpaged, while fill() and pdf() ask for the paged variant and hand the page pictures
 * to a QTextDocument as resources named "page-N.png". The report keeps a reference to the project,
 * so the project must outlive it.
 */
#include "report/ProjectReport.h"

#include "plc/LinkParameterTables.h"
#include "simulator/ChosenRegister.h"
#include "simulator/LedRowsPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// Every project text passes through here before it enters the HTML, so a "<" in a description
// shows as text instead of markup.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString cell(const QString& text)
{
    return QStringLiteral("<td>%1</td>").arg(esc(text));
}

QString header(const QStringList& names)
{
    QString row;
    for (const QString& name : names)
        row += QStringLiteral("<th>%1</th>").arg(esc(name));
    return QStringLiteral("<tr>%1</tr>").arg(row);
}

// `head` may be empty; pairs() builds tables with no header row.
QString table(const QString& head, const QString& rows)
{
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">%1%2</table>")
        .arg(head, rows);
}

// A table of names and values, one pair a row.
QString pairs(const QVector<QPair<QString, QString>>& entries)
{
    // Names are left-aligned header cells and values ordinary escaped cells, so both columns stay
    // plain text.
    QString rows;
    for (const auto& [name, value] : entries)
        rows += QStringLiteral("<tr><th align=\"left\">%1</th>%2</tr>").arg(esc(name), cell(value));
    return table(QString(), rows);
}

QString yesNo(bool on)
{
    return on ? ProjectReport::tr("是") : ProjectReport::tr("否");
}

// The register as chosen, its width, and the register the image carries
// where that is another: "VW100 (16 bits, D100 in the image)".
QString registerName(const CLedRegister& reg)
{
    // Bit registers get no width note; a word register with a count of 2 or more is shown as 32
    // bits, otherwise as 16.
    const RegisterRef ref = RegisterRef::of(reg);
    const QString chosen = ChosenRegister::name(reg);
    QStringList notes;
    if (!ref.bit)
        notes << ProjectReport::tr("%1 位").arg(reg.count >= 2 ? 32 : 16);
    if (chosen != ref.name())
        notes << ProjectReport::tr("镜像中为 %1").arg(ref.name());
    return notes.isEmpty()
               ? chosen
               : QStringLiteral("%1 (%2)").arg(chosen, notes.join(ProjectReport::tr("，")));
}

QString linkValue(LinkParameterTables::Table table, quint32 index)
{
    const QStringList& values = LinkParameterTables::tableSlots(table);
    // An index beyond the catalogue's table shows as its number, e.g. a baud index of 99 shows
    // "99".
    return index < quint32(values.size()) ? values.at(int(index)) : QString::number(index);
}

// The page a key or lamp shows, by its index and label; "-" for none.
QString pageName(const CLedProject& project, int page)
{
    // page() gives null for an index that names no page, e.g. a key bound to none; a page 3
    // labelled " P3 " shows "3 P3".
    const CLedPage* shown = project.page(page);
    return shown ? QStringLiteral("%1 %2").arg(page).arg(shown->paramText.trimmed())
                 : QStringLiteral("-");
}

// The parity as the PLC link dialog names it (the catalogue's own words,
// "EVEN", stood in the Chinese report too); others as the catalogue has them.
QString parityName(quint32 index)
{
    // Indexes 0 to 2 get the dialog's names; any other index falls back to the catalogue's table
    // and then to its number.
    switch (index) {
    case 0:
        return ProjectReport::tr("无校验");
    case 1:
        return ProjectReport::tr("偶校验");
    case 2:
        return ProjectReport::tr("奇校验");
    default:
        return linkValue(LinkParameterTables::Parity, index);
    }
}

// The screen saver's mode as System Setting names it; a mode the dialog
// does not offer (a hand-made file) shows as its number.
QString saverModeName(quint32 mode)
{
    switch (mode) {
    case 0:
        return ProjectReport::tr("关闭背光");
    case 1:
        return ProjectReport::tr("屏保亮度");
    case 2:
        return ProjectReport::tr("显示数字串");
    default:
        return QString::number(mode);
    }
}

// The whole PNG is base64-encoded into the address, so a report saved with embedded pictures needs
// no files beside it.
QString pngDataUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

// Any row count but 2 becomes 1, e.g. 0 or 3 gives a single row of digits.
ProjectReport::ProjectReport(const CLedProject& project, CLedDecodedImage image, int rows,
                             Names names)
    : m_project(project), m_names(std::move(names)), m_rows(rows == 2 ? 2 : 1)
{
    PanelSimulation panel(std::move(image), m_rows);
    m_registerMap = RegisterMap::rows(panel, project);
    // Pictures are appended in page order, so picture i belongs to page i; picturesSection() and
    // fill() both rely on that index.
    for (int i = 0; i < panel.project().pageCount(); ++i) {
        panel.showPage(i);
        m_pictures.append(LedRowsPainter::picture(panel.display(), m_rows));
    }
}

// The link settings are stored as indexes into the catalogue's tables and are turned back into the
// dialog's words here.
QString ProjectReport::projectSection() const
{
    const CLedLinkSettings& link = m_project.link;
    using T = LinkParameterTables::Table;
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("工程"))) +
           pairs({{ProjectReport::tr("工程文件"), m_names.projectFile},
                  {ProjectReport::tr("显示器型号"), m_project.modelName},
                  {ProjectReport::tr("PLC"), m_names.plc},
                  {ProjectReport::tr("站号"), QString::number(link.station)},
                  {ProjectReport::tr("波特率"), linkValue(T::BaudRates, link.baudIndex)},
                  {ProjectReport::tr("数据位"), linkValue(T::DataBits, link.dataBitsIndex)},
                  {ProjectReport::tr("校验"), parityName(link.parityIndex)},
                  {ProjectReport::tr("停止位"), linkValue(T::StopBits, link.stopBitsIndex)},
                  {ProjectReport::tr("通讯类型"), linkValue(T::LineTypes, link.comTypeIndex)},
                  {ProjectReport::tr("画面数"), QString::number(m_project.pageCount())}});
}

namespace {

// What a page table's cell shows of a description in a paged report.
constexpr int kCellDescription = 80;

// pagesSection() and descriptionsSection() share this test, so every description cut in the table
// is given whole below it: 81 characters are cut, 80 stay whole.
bool cutInCell(const QString& description)
{
    return description.size() > kCellDescription;
}

} // namespace

// One row for each page from 0 to pageCount() - 1; the key and lamp columns show the number bound
// to the page.
QString ProjectReport::pagesSection(bool paged) const
{
    QString rows;
    for (int i = 0; i < m_project.pageCount(); ++i) {
        const CLedPage& page = *m_project.page(i);
        QString settable = yesNo(page.settable);
        // The range and the password mark are added only to a settable page, e.g. "是 0–500（密码）"
        // for one limited to 0–500 with a password.
        if (page.settable && page.limited)
            settable += QStringLiteral(" %1–%2").arg(page.minValue).arg(page.maxValue);
        if (page.settable && page.encrypted)
            settable += ProjectReport::tr("（密码）");
        // A number of 0 or less means the page has no such key or lamp and shows "-".
        auto number = [](int n) { return n > 0 ? QString::number(n) : QStringLiteral("-"); };
        // Only the paged layout cuts; html() keeps every description whole in its cell.
        const QString description =
            paged && cutInCell(page.description)
                ? page.description.left(kCellDescription) + ProjectReport::tr("…（全文见下）")
                : page.description;
        rows += QStringLiteral("<tr>") + cell(QString::number(i)) + cell(page.paramText.trimmed()) +
                cell(description) + cell(QStringLiteral("%1").arg(registerName(page.reg))) +
                cell(QString::number(page.totalDigits)) + cell(QString::number(page.decimals)) +
                cell(yesNo(page.isSigned)) + cell(yesNo(page.leadingZero)) + cell(settable) +
                cell(number(m_project.tLampOfPage(i))) + cell(number(m_project.fLampOfPage(i))) +
                cell(number(m_project.fKeyOfPage(i))) + QStringLiteral("</tr>");
    }
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("画面"))) +
           table(header({ProjectReport::tr("序号"), ProjectReport::tr("参数"),
                         ProjectReport::tr("描述"), ProjectReport::tr("寄存器"),
                         ProjectReport::tr("位数"), ProjectReport::tr("小数"),
                         ProjectReport::tr("有符号"), ProjectReport::tr("前导零"),
                         ProjectReport::tr("可设定"), ProjectReport::tr("T 灯"),
                         ProjectReport::tr("F 灯"), ProjectReport::tr("F 键")}),
                 rows);
}

// With no long description this returns an empty string, so the paged report gets no heading for
// the section.
QString ProjectReport::descriptionsSection() const
{
    QString paragraphs;
    for (int i = 0; i < m_project.pageCount(); ++i) {
        const QString& description = m_project.page(i)->description;
        if (cutInCell(description))
            paragraphs += QStringLiteral("<p><b>%1</b> %2</p>")
                              .arg(esc(pageName(m_project, i)), esc(description));
    }
    if (paragraphs.isEmpty())
        return QString();
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("画面描述"))) + paragraphs;
}

QString ProjectReport::keysAndLampsSection() const
{
    QString rows;
    // Keys and lamps are numbered from 1, and each row gathers the pages bound to F key n, F lamp
    // n and T lamp n.
    for (int n = 1; n <= PanelSimulation::kKeys; ++n) {
        // Any nonzero flicker value counts as flickering; zero leaves the cell empty.
        auto flicker = [](qint32 on) { return on != 0 ? ProjectReport::tr("闪烁") : QString(); };
        rows += QStringLiteral("<tr>") + cell(QStringLiteral("%1").arg(n)) +
                cell(pageName(m_project, m_project.pageOfFKey(n))) +
                cell(pageName(m_project, m_project.pageOfFLamp(n))) +
                cell(flicker(m_project.fLampFlicker(n))) +
                cell(pageName(m_project, m_project.pageOfTLamp(n))) +
                cell(flicker(m_project.tLampFlicker(n))) + QStringLiteral("</tr>");
    }
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("按键与指示灯"))) +
           table(header({ProjectReport::tr("编号"), ProjectReport::tr("F 键 → 画面"),
                         ProjectReport::tr("F 灯 → 画面"), ProjectReport::tr("F 灯闪烁"),
                         ProjectReport::tr("T 灯 → 画面"), ProjectReport::tr("T 灯闪烁")}),
                 rows);
}

QString ProjectReport::homeSection() const
{
    const CLedProject& p = m_project;
    CLedPanelOptions options = p.options(); // a copy: the getters normalise as they read
    // A feature that is switched off shows only "不使用", whatever register the project still holds
    // for it.
    auto used = [](bool on, const CLedRegister& reg) {
        return on ? registerName(reg) : ProjectReport::tr("不使用");
    };
    // The register is named with its decimals, sign and leading zero options, and only when the
    // area is in use.
    auto area = [&](bool on, const CLedRegister& reg, quint32 decimals, bool isSigned,
                    bool leadingZero) {
        if (!on)
            return ProjectReport::tr("不使用");
        return QStringLiteral("%1, %2 %3, %4 %5, %6 %7")
            .arg(registerName(reg), ProjectReport::tr("小数"), QString::number(decimals),
                 ProjectReport::tr("有符号"), yesNo(isSigned), ProjectReport::tr("前导零"),
                 yesNo(leadingZero));
    };
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("主画面与选项"))) +
           pairs({{ProjectReport::tr("报警"), used(p.useAlarm, p.alarmRegister)},
                  {ProjectReport::tr("左自定义区"),
                   area(p.useCustomLeft, p.leftRegister, p.leftDecimals, p.leftSigned,
                        p.leftLeadingZero)},
                  {ProjectReport::tr("右自定义区"),
                   area(p.useCustomRight, p.rightRegister, p.rightDecimals, p.rightSigned,
                        p.rightLeadingZero)},
                  {ProjectReport::tr("六位显示"), yesNo(options.sixDigitMode() != 0)},
                  {ProjectReport::tr("蜂鸣器"), used(p.useBuzzer, p.buzzerRegister)},
                  {ProjectReport::tr("按键寄存器"), used(p.useKeyAddress, p.keyRegister)},
                  {ProjectReport::tr("F 灯寄存器"), used(p.useKeyLampAddress, p.keyLampRegister)},
                  {ProjectReport::tr("T 灯寄存器"), used(p.useTLampAddress, p.tLampRegister)},
                  {ProjectReport::tr("亮度"), QString::number(options.displayBrightness())}});
}

QString ProjectReport::textsSection() const
{
    // Options are read through a local copy here as well, because the getters normalise as they
    // read.
    CLedPanelOptions options = m_project.options();
    QString rows;
    const CLedPanelOptions::Rows dynamic(options);
    // Rows come from dynTextRows(), so a count of 0 gives the "无" paragraph instead of a table.
    for (int j = 0; j < int(options.dynTextRows()); ++j)
        rows += QStringLiteral("<tr>") + cell(QString::number(dynamic.value(j))) +
                cell(dynamic.text(j)) + QStringLiteral("</tr>");
    const QString dynamicTable =
        rows.isEmpty()
            ? QStringLiteral("<p>%1</p>").arg(esc(ProjectReport::tr("无")))
            : table(header({ProjectReport::tr("数值"), ProjectReport::tr("文本")}), rows);
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("动态文本"))) +
           (options.dynTextRows() > 0
                ? QStringLiteral("<p>%1</p>")
                      .arg(esc(ProjectReport::tr("寄存器 %1")
                                   .arg(registerName(m_project.extraRegisters[0]))))
                : QString()) +
           dynamicTable +
           QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("屏保与开机文本"))) +
           pairs(
               {{ProjectReport::tr("屏保时间（分钟）"), QString::number(m_project.screenSaverTime)},
                {ProjectReport::tr("屏保方式"), saverModeName(m_project.screenSaverMode)},
                {ProjectReport::tr("屏保文本"), options.screenSaverText()},
                {ProjectReport::tr("开机文本"),
                 options.bootTextEnabled() != 0 ? options.bootText() : ProjectReport::tr("不使用")},
                {ProjectReport::tr("开机时间（秒）"), QString::number(options.bootTextTime())}});
}

QString ProjectReport::picturesSection(bool embedPictures) const
{
    QString pictures;
    for (int i = 0; i < m_pictures.size(); ++i) {
        // Unembedded pictures are named "page-N.png", the names fill() registers in the document.
        const QString source =
            embedPictures ? pngDataUrl(m_pictures.at(i)) : QStringLiteral("page-%1.png").arg(i);
        pictures += QStringLiteral("<p>%1<br/><img src=\"%2\" width=\"%3\"/></p>")
                        .arg(esc(pageName(m_project, i)), source)
                        .arg(m_pictures.at(i).width() / 2);
    }
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("画面显示"))) + pictures;
}

QString ProjectReport::registerMapSection() const
{
    QString rows;
    for (const RegisterMap::Row& row : m_registerMap) {
        // A row without a conflict still gets an empty cell so that the columns stay aligned.
        const QString conflict =
            row.conflict.isEmpty()
                ? QStringLiteral("<td></td>")
                : QStringLiteral("<td><font color=\"red\">%1</font></td>").arg(esc(row.conflict));
        const QString chosen = RegisterMap::chosenName(row, true);
        const QString image = row.reg.name(true);
        // The image column stays empty when the register as chosen has the image's own name.
        rows += QStringLiteral("<tr>") + cell(chosen) + cell(chosen == image ? QString() : image) +
                cell(QString::number(row.bits)) + cell(RegisterMap::access(row)) +
                cell(row.uses.join(QStringLiteral("; "))) + conflict + QStringLiteral("</tr>");
    }
    return QStringLiteral("<h2>%1</h2>").arg(esc(ProjectReport::tr("寄存器表"))) +
           table(header({ProjectReport::tr("寄存器"), ProjectReport::tr("镜像中"),
                         ProjectReport::tr("位"), ProjectReport::tr("读写"),
                         ProjectReport::tr("用途"), ProjectReport::tr("冲突")}),
                 rows);
}

// Never paged: a description stays whole in its cell, and no descriptions section follows.
QString ProjectReport::html(bool embedPictures) const
{
    return document(embedPictures, false);
}

// The title is the project file's name without its folder, e.g. "a/b/x.seg" gives "x.seg".
QString ProjectReport::document(bool embedPictures, bool paged) const
{
    const QString title =
        ProjectReport::tr("工程报告：%1").arg(QFileInfo(m_names.projectFile).fileName());
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"/>"
                          "<title>%1</title></head><body><h1>%1</h1>")
               .arg(esc(title)) +
           projectSection() + pagesSection(paged) + (paged ? descriptionsSection() : QString()) +
           keysAndLampsSection() + homeSection() + textsSection() + picturesSection(embedPictures) +
           registerMapSection() + QStringLiteral("</body></html>");
}

void ProjectReport::fill(QTextDocument& document) const
{
    // The resources are added before setHtml(), so the "page-N.png" addresses resolve as the HTML
    // is laid out.
    for (int i = 0; i < m_pictures.size(); ++i)
        document.addResource(QTextDocument::ImageResource,
                             QUrl(QStringLiteral("page-%1.png").arg(i)), m_pictures.at(i));
    document.setHtml(this->document(false, true));
}

QByteArray ProjectReport::pdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(
        ProjectReport::tr("工程报告：%1").arg(QFileInfo(m_names.projectFile).fileName()));
    writer.setCreator(QStringLiteral("Segmo"));
    // A4 minus 15 mm margins on each side leaves 180 mm of width, which at 96 dots per inch is
    // about 680 pixels.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(96);
    QTextDocument document;
    // The report is laid out in 8-point type so that its wide tables fit within the width of the
    // page.
    QFont font = document.defaultFont();
    font.setPointSize(8);
    document.setDefaultFont(font);
    fill(document);
    // The document's page size is set to the writer's paintable area in pixels, so each laid-out
    // page matches one PDF page.
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.print(&writer);
    return bytes;
}
