/*
 * Builds the main window's actions, its menus and two tool bar rows from static tables, and gives
 * them translated texts and Alt letters. The tables are tied together only by object name strings:
 * createActions makes one QAction per kActions row as a child of the window, adds the shortcuts
 * and fills an Actions struct from kMembers. buildMenus must run after it, because it finds those
 * actions by name to fill the menus and tool bars, and it ends by calling retranslate. retranslate
 * can run again later; it rewrites every text from the tables and recomputes the menu titles and
 * item letters.
 */
#include "app/MainWindowActions.h"

#include "ui/ResourcePicture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>
#include <utility>

namespace MainWindowActions {

namespace {

// One row per action; name becomes the QAction's object name that every other table refers to, and
// text, iconText and tip are source strings that retranslate passes through translated on each
// call.
struct ActionEntry
{
    const char* name;
    const char* text;
    const char* iconText; // nullptr: the same as text
    const char* icon;     // nullptr: none
    // True sets the status tip to the translated menu text, or to kSaveAsStatusTip for save-as; a
    // row with tip set gets tip as its status tip in any case, since retranslate sets it
    // afterwards.
    bool statusTipIsText;
    const char* tip = nullptr; // tool tip and status tip, when set
};

// One menu of the menu bar; name is the QMenu object name that retranslate looks the menu up by,
// and actions lists action object names in menu order.
struct MenuEntry
{
    const char* name;
    const char* title;
    char mnemonic;                              // Alt+letter opens the menu in every language
    std::initializer_list<const char*> actions; // nullptr marks a separator
};

// Each name used in kShortcuts, kMembers, kMenus and the tool bar lists must appear here: the
// shortcut loop and retranslate use the lookup result without checking it. "Chinese" and "English"
// are not marked for translation but still go through translated, which returns them unchanged
// when no translation exists.
const ActionEntry kActions[] = {
    {"action_file_new", QT_TRANSLATE_NOOP("MainWindow", "新建工程"),
     QT_TRANSLATE_NOOP("MainWindow", "新建"), ":/images/png_file_new", true},
    {"action_file_open", QT_TRANSLATE_NOOP("MainWindow", "打开工程"),
     QT_TRANSLATE_NOOP("MainWindow", "打开"), ":/images/png_file_open", true},
    {"action_file_save", QT_TRANSLATE_NOOP("MainWindow", "保存工程"),
     QT_TRANSLATE_NOOP("MainWindow", "保存"), ":/images/png_file_save", true},
    {"action_file_saveas", QT_TRANSLATE_NOOP("MainWindow", "另存为..."),
     QT_TRANSLATE_NOOP("MainWindow", "另存"), ":/images/png_file_copy", true},
    {"action_file_close", QT_TRANSLATE_NOOP("MainWindow", "关闭工程"),
     QT_TRANSLATE_NOOP("MainWindow", "关闭"), ":/images/file_close", true},
    {"action_file_print", QT_TRANSLATE_NOOP("MainWindow", "打印..."), nullptr, nullptr, true},
    {"action_file_export_report", QT_TRANSLATE_NOOP("MainWindow", "导出报告..."), nullptr, nullptr,
     true},
    {"action_file_export_map", QT_TRANSLATE_NOOP("MainWindow", "导出寄存器表..."), nullptr, nullptr,
     true},
    {"action_file_export_pages", QT_TRANSLATE_NOOP("MainWindow", "导出画面..."), nullptr, nullptr,
     false, QT_TRANSLATE_NOOP("MainWindow", "把全部画面写成电子表格可以打开的 CSV 文件")},
    {"action_file_import_pages", QT_TRANSLATE_NOOP("MainWindow", "导入画面..."), nullptr, nullptr,
     false, QT_TRANSLATE_NOOP("MainWindow", "用 CSV 文件的各行替换全部画面")},
    {"action_file_exit", QT_TRANSLATE_NOOP("MainWindow", "退出"), nullptr, nullptr, true},
    {"action_edit_undo", QT_TRANSLATE_NOOP("MainWindow", "撤销"), nullptr, nullptr, false},
    {"action_edit_redo", QT_TRANSLATE_NOOP("MainWindow", "重做"), nullptr, nullptr, false},
    {"action_frame_add", QT_TRANSLATE_NOOP("MainWindow", "添加画面"),
     QT_TRANSLATE_NOOP("MainWindow", "添加页"), ":/images/png_file_new_frame", true},
    {"action_frame_copy", QT_TRANSLATE_NOOP("MainWindow", "复制画面"),
     QT_TRANSLATE_NOOP("MainWindow", "复制页"), ":/images/png_file_copy", true},
    {"action_frame_del", QT_TRANSLATE_NOOP("MainWindow", "删除页面"),
     QT_TRANSLATE_NOOP("MainWindow", "删除页"), ":/images/png_file_delete", true},
    {"action_frame_move_up", QT_TRANSLATE_NOOP("MainWindow", "上移一层"),
     QT_TRANSLATE_NOOP("MainWindow", "上移"), ":/images/png_file_move_top_one", true},
    {"action_frame_move_down", QT_TRANSLATE_NOOP("MainWindow", "下移一层"),
     QT_TRANSLATE_NOOP("MainWindow", "下移"), ":/images/png_file_move_down_one", true},
    {"action_frame_move_topall", QT_TRANSLATE_NOOP("MainWindow", "上移至顶层"),
     QT_TRANSLATE_NOOP("MainWindow", "顶层"), ":/images/png_file_move_top_all", true},
    {"action_frame_move_downall", QT_TRANSLATE_NOOP("MainWindow", "下移至底层"),
     QT_TRANSLATE_NOOP("MainWindow", "底层"), ":/images/png_file_move_down_all", true},
    {"action_compile_build", QT_TRANSLATE_NOOP("MainWindow", "下载工程"),
     QT_TRANSLATE_NOOP("MainWindow", "下载"), ":/images/file_down", false},
    {"action_compile_upload", QT_TRANSLATE_NOOP("MainWindow", "上载工程"),
     QT_TRANSLATE_NOOP("MainWindow", "上载"), ":/images/file_upload", false,
     QT_TRANSLATE_NOOP("MainWindow", "面板无法把工程传回电脑：通讯协议没有上载命令")},
    {"action_compile_zip", QT_TRANSLATE_NOOP("MainWindow", "制作批量"),
     QT_TRANSLATE_NOOP("MainWindow", "批量"), ":/images/file_zip", false,
     QT_TRANSLATE_NOOP("MainWindow", "制作批量下载工具")},
    {"action_compile_firm", QT_TRANSLATE_NOOP("MainWindow", "更新固件"),
     QT_TRANSLATE_NOOP("MainWindow", "固件"), ":/images/file_install", false},
    {"action_compile_moniter", QT_TRANSLATE_NOOP("MainWindow", "单排仿真"),
     QT_TRANSLATE_NOOP("MainWindow", "单仿真"), ":/images/file_mon_offline", false},
    {"action_compile_moniter2", QT_TRANSLATE_NOOP("MainWindow", "双排仿真"),
     QT_TRANSLATE_NOOP("MainWindow", "双仿真"), ":/images/file_mon_offline", false},
    {"action_compile_online", QT_TRANSLATE_NOOP("MainWindow", "在线仿真..."),
     QT_TRANSLATE_NOOP("MainWindow", "在线仿真"), ":/images/file_mon_offline", false},
    {"action_set_serialport", QT_TRANSLATE_NOOP("MainWindow", "串口设置"),
     QT_TRANSLATE_NOOP("MainWindow", "串口"), ":/images/file_serial", false},
    {"action_set_project", QT_TRANSLATE_NOOP("MainWindow", "选择机型"),
     QT_TRANSLATE_NOOP("MainWindow", "机型"), ":/images/png_file_project", false},
    // The tool bar names the dialog it opens.
    {"actionDlgTextmonitor", QT_TRANSLATE_NOOP("MainWindow", "参数设置"), nullptr,
     ":/images/file_setting", false},
    {"action_set_dynamic_text", QT_TRANSLATE_NOOP("MainWindow", "动态数字"),
     QT_TRANSLATE_NOOP("MainWindow", "数字串"), ":/images/file_num_text", false},
    {"action_set_usb_driver", QT_TRANSLATE_NOOP("MainWindow", "驱动安装"), nullptr,
     ":/images/file_install", false, QT_TRANSLATE_NOOP("MainWindow", "安装USB通讯驱动")},
    {"action_io_check", QT_TRANSLATE_NOOP("MainWindow", "I/O检修说明"), nullptr, nullptr, true},
    {"action_Hubrix", QT_TRANSLATE_NOOP("MainWindow", "软件下载中心"), nullptr, nullptr, false,
     QT_TRANSLATE_NOOP("MainWindow", "打开Morvane软件下载中心,包括所有软件、驱动、文档等")},
    {"action_err_plce0", QT_TRANSLATE_NOOP("MainWindow", "LED显示PLC E0错误"), nullptr, nullptr,
     false},
    {"action_err_plcee", QT_TRANSLATE_NOOP("MainWindow", "LED显示EE xxxx错误"), nullptr, nullptr,
     false},
    {"action_about_help", QT_TRANSLATE_NOOP("MainWindow", "帮助文档"), nullptr,
     ":/images/file_bookmark", true},
    {"action_about_update", QT_TRANSLATE_NOOP("MainWindow", "软件升级"), nullptr,
     ":/images/png_file_redo", true},
    {"action_about_web", QT_TRANSLATE_NOOP("MainWindow", "官方网站"), nullptr,
     ":/images/png_file_arrow", false,
     QT_TRANSLATE_NOOP("MainWindow", "打开我们官方网站了解最新产品咨询")},
    {"action_about_us", QT_TRANSLATE_NOOP("MainWindow", "关于我们"), nullptr,
     ":/images/png_file_zoom_handle", true},
    {"action_about_product", QT_TRANSLATE_NOOP("MainWindow", "产品介绍"), nullptr, nullptr, false,
     QT_TRANSLATE_NOOP("MainWindow", "最新的LED产品介绍说明书")},
    {"action_chinese", "Chinese", nullptr, nullptr, false},
    {"action_english", "English", nullptr, nullptr, false},
};

// Rows appear on the menu bar in this order; the fixed letters F, E, R, D, S, T, C, V, A and L are
// all different, so no two menu titles share an Alt key.
const MenuEntry kMenus[] = {
    {"menu_file",
     QT_TRANSLATE_NOOP("MainWindow", "文件"),
     'F',
     {"action_file_new", nullptr, "action_file_open", nullptr, "action_file_save", nullptr,
      "action_file_saveas", nullptr, "action_file_close", nullptr, "action_file_print",
      "action_file_export_report", "action_file_export_map", nullptr, "action_file_export_pages",
      "action_file_import_pages", nullptr, "action_file_exit"}},
    {"menu_edit",
     QT_TRANSLATE_NOOP("MainWindow", "编辑"),
     'E',
     {"action_edit_undo", "action_edit_redo"}},
    {"menu_frame",
     QT_TRANSLATE_NOOP("MainWindow", "画面"),
     'R',
     {"action_frame_add", nullptr, "action_frame_copy", nullptr, "action_frame_del", nullptr,
      "action_frame_move_up", nullptr, "action_frame_move_down", nullptr,
      "action_frame_move_topall", nullptr, "action_frame_move_downall"}},
    {"menu_compile",
     QT_TRANSLATE_NOOP("MainWindow", "下载"),
     'D',
     {"action_compile_build", nullptr, "action_compile_upload", nullptr, "action_compile_zip",
      nullptr, "action_compile_firm", nullptr, "action_compile_moniter", nullptr,
      "action_compile_moniter2", nullptr, "action_compile_online"}},
    {"menu_set",
     QT_TRANSLATE_NOOP("MainWindow", "设置"),
     'S',
     {"action_set_serialport", nullptr, "action_set_project", nullptr, "actionDlgTextmonitor",
      nullptr, "action_set_dynamic_text", nullptr, "action_set_usb_driver", nullptr,
      "action_io_check"}},
    {"action_tool_box", QT_TRANSLATE_NOOP("MainWindow", "工具包"), 'T', {"action_Hubrix"}},
    {"action_error",
     QT_TRANSLATE_NOOP("MainWindow", "常见错误"),
     'C',
     {"action_err_plce0", nullptr, "action_err_plcee"}},
    {"menu_view", QT_TRANSLATE_NOOP("MainWindow", "视图"), 'V', {}},
    {"menu_about",
     QT_TRANSLATE_NOOP("MainWindow", "关于"),
     'A',
     {"action_about_help", nullptr, "action_about_update", nullptr, "action_about_web", nullptr,
      "action_about_us", nullptr, "action_about_product"}},
    {"menu_language", "Language", 'L', {"action_chinese", "action_english"}},
};

// The shortcuts every desktop user expects, shown in the menus.
struct ShortcutEntry
{
    const char* name;
    int keys; // a QKeySequence made when the action is
};

// Redo is listed twice, so it answers both Ctrl+Shift+Z and Ctrl+Y, with Ctrl+Shift+Z shown in the
// menu.
constexpr ShortcutEntry kShortcuts[] = {
    {"action_file_new", Qt::CTRL | Qt::Key_N},
    {"action_file_open", Qt::CTRL | Qt::Key_O},
    {"action_file_save", Qt::CTRL | Qt::Key_S},
    {"action_file_saveas", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {"action_file_close", Qt::CTRL | Qt::Key_W},
    {"action_file_print", Qt::CTRL | Qt::Key_P},
    {"action_file_exit", Qt::CTRL | Qt::Key_Q},
    {"action_about_help", Qt::Key_F1},
    {"action_frame_del", Qt::Key_Delete},
    {"action_edit_undo", Qt::CTRL | Qt::Key_Z},
    {"action_edit_redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {"action_edit_redo", Qt::CTRL | Qt::Key_Y},
    {"action_frame_add", Qt::CTRL | Qt::SHIFT | Qt::Key_N},
    {"action_frame_copy", Qt::CTRL | Qt::Key_D},
    {"action_compile_build", Qt::CTRL | Qt::SHIFT | Qt::Key_D},
};

// Save-as is the only action whose status tip differs from its menu text: the text without the
// trailing "...".
const char* const kSaveAsStatusTip = QT_TRANSLATE_NOOP("MainWindow", "另存为");

// Two rows, so that every button is in sight at the window's first size:
// the file and page commands, then the settings, the download and the
// simulators.
constexpr const char* kFileToolBarActions[] = {
    "action_file_new",          "action_file_open",         "action_file_save",
    "action_file_close",        "action_frame_add",         "action_frame_copy",
    "action_frame_del",         "action_frame_move_up",     "action_frame_move_down",
    "action_frame_move_topall", "action_frame_move_downall"};
// The second tool bar row, which buildMenus places below the first after a tool bar break.
constexpr const char* kSetupToolBarActions[] = {"action_set_project",     "action_set_dynamic_text",
                                                "actionDlgTextmonitor",   "action_set_serialport",
                                                "action_compile_build",   "action_compile_moniter",
                                                "action_compile_moniter2"};
// Set as the setup tool bar's window title on each retranslate.
const char* const kSetupToolBarTitle = QT_TRANSLATE_NOOP("MainWindow", "设置与下载");

// The "MainWindow" context matches the QT_TRANSLATE_NOOP context of every table string; with
// another context the lookup would find nothing and return the source text.
QString translated(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// "&File" where the title holds the letter, "文件(&F)" where it does not.
QString withMnemonic(const QString& title, char letter)
{
    // Case-insensitive, so 'F' marks the first f or F in the title; for example "File" with 'F'
    // gives "&File".
    const int at = title.indexOf(QLatin1Char(letter), 0, Qt::CaseInsensitive);
    if (at >= 0)
        return QString(title).insert(at, QLatin1Char('&'));
    // No match, as with Chinese titles: "画面" with 'R' gives "画面(&R)".
    return title + QStringLiteral("(&%1)").arg(QLatin1Char(letter));
}

// The text without its Alt letter: "&Save" and "保存(&S)" give "Save" and "保存".
QString withoutMnemonic(QString text)
{
    // The appended "(&X)" form is removed first; the regex is static so it is compiled once, not
    // on every menu opening.
    static const QRegularExpression appended(QStringLiteral("\\(&[A-Za-z0-9]\\)$"));
    text.remove(appended);
    const int at = text.indexOf(QLatin1Char('&'));
    // A doubled "&&" is a literal ampersand and is kept, as is a lone '&' at the end; "Save &As"
    // gives "Save As".
    if (at >= 0 && at + 1 < text.size() && text.at(at + 1) != QLatin1Char('&'))
        text.remove(at, 1);
    return text;
}

// A letter for `text` that no item above it took: its first free Latin
// letter or digit, else (a Chinese text) one of its action's name, else any.
QChar freeLetter(const QString& text, const QString& name, const QSet<QChar>& taken)
{
    // Sources are tried in order: the text, then the last underscore piece of the object name
    // ("action_file_saveas" gives "saveas"), then the alphabet. Only ASCII letters and digits
    // count, compared upper-case, so 's' and 'S' are the same letter.
    for (const QString& source :
         {text, name.section(QLatin1Char('_'), -1), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}) {
        for (const QChar c : source) {
            const QChar upper = c.toUpper();
            if (c.unicode() < 128 && c.isLetterOrNumber() && !taken.contains(upper))
                return upper;
        }
    }
    // Reached only when the text has no free ASCII letter or digit and all 26 letters are taken;
    // the caller then leaves the item without a letter.
    return QChar();
}

// Ties action names to Actions fields for createActions; actions absent here, such as
// action_file_new or action_file_exit, get no field and are reached only by object name.
const std::pair<const char*, QAction * Actions::*> kMembers[] = {
    {"action_file_save", &Actions::fileSave},
    {"action_file_saveas", &Actions::fileSaveAs},
    {"action_file_close", &Actions::fileClose},
    {"action_file_print", &Actions::filePrint},
    {"action_file_export_report", &Actions::exportReport},
    {"action_file_export_map", &Actions::exportMap},
    {"action_file_export_pages", &Actions::exportPages},
    {"action_file_import_pages", &Actions::importPages},
    {"action_edit_undo", &Actions::undo},
    {"action_edit_redo", &Actions::redo},
    {"action_frame_add", &Actions::pageAdd},
    {"action_frame_copy", &Actions::pageCopy},
    {"action_frame_del", &Actions::pageDelete},
    {"action_frame_move_up", &Actions::pageUp},
    {"action_frame_move_down", &Actions::pageDown},
    {"action_frame_move_topall", &Actions::pageToTop},
    {"action_frame_move_downall", &Actions::pageToBottom},
    {"action_compile_build", &Actions::download},
    {"action_compile_upload", &Actions::upload},
    {"action_compile_zip", &Actions::batchTool},
    {"action_compile_moniter", &Actions::simulator},
    {"action_compile_moniter2", &Actions::twoRowSimulator},
    {"action_compile_online", &Actions::onlineSimulation},
    {"action_set_project", &Actions::model},
    {"actionDlgTextmonitor", &Actions::systemSetting},
    {"action_set_dynamic_text", &Actions::dynamicText},
    {"action_chinese", &Actions::chinese},
    {"action_english", &Actions::english},
};

// Searches all of the window's descendants and returns null when no QAction has that name.
QAction* find(QMainWindow* window, const char* name)
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

Actions createActions(QMainWindow* window)
{
    for (const ActionEntry& entry : kActions) {
        // The window is the parent, so it owns the action, and find can locate it by its object
        // name.
        auto* action = new QAction(window);
        action->setObjectName(QString::fromLatin1(entry.name));
        // Through a pixmap: QIcon would consult the MIME database for these
        // suffix-less resource names, which costs more than drawing them.
        if (entry.icon)
            action->setIcon(QIcon(ResourcePicture::pixmap(QString::fromLatin1(entry.icon))));
    }
    // An action listed twice has two shortcuts; the menu shows the first.
    for (const ShortcutEntry& entry : kShortcuts) {
        QAction* action = find(window, entry.name);
        // Appends to the shortcuts already set, so a name listed twice collects both key sequences
        // in table order.
        action->setShortcuts(action->shortcuts() << QKeySequence(entry.keys));
    }
    Actions actions;
    // qFatal stops the program at start-up when a kMembers name has no action, so a renamed
    // kActions row fails at once instead of leaving a null field.
    for (const auto& [name, member] : kMembers) {
        actions.*member = find(window, name);
        if (!(actions.*member))
            qFatal("no action %s", name);
    }
    return actions;
}

// createActions must have run first. Menus are created with empty titles, and the retranslate call
// at the end fills in the titles and every action text.
void buildMenus(QMainWindow* window, QToolBar* toolBar)
{
    for (const MenuEntry& entry : kMenus) {
        QMenu* menu = window->menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(entry.name));
        for (const char* name : entry.actions) {
            if (name)
                menu->addAction(find(window, name));
            else
                menu->addSeparator();
        }
        // Items added later (recent files, the panels of View) get theirs too.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { giveItemsMnemonics(menu); });
    }
    // A separator follows each button, the last included.
    for (const char* name : kFileToolBarActions) {
        toolBar->addAction(find(window, name));
        toolBar->addSeparator();
    }
    // The second row copies the first row's icon size and button style so both rows look alike.
    // Its object name "setupToolbar" is what retranslate looks up and dereferences, so the two
    // strings must stay equal.
    auto* setup = new QToolBar(window);
    setup->setObjectName(QStringLiteral("setupToolbar"));
    setup->setIconSize(toolBar->iconSize());
    setup->setToolButtonStyle(toolBar->toolButtonStyle());
    window->addToolBarBreak();
    window->addToolBar(Qt::TopToolBarArea, setup);
    for (const char* name : kSetupToolBarActions) {
        setup->addAction(find(window, name));
        setup->addSeparator();
    }
    // The firmware action stays in the Download menu table but is hidden there.
    find(window, "action_compile_firm")->setVisible(false);
    retranslate(window);
}

void retranslate(QMainWindow* window)
{
    // Texts are reset from the source strings on each call, which drops the item letters added
    // earlier; giveItemsMnemonics puts them back below.
    for (const ActionEntry& entry : kActions) {
        QAction* action = find(window, entry.name);
        const QString text = translated(entry.text);
        action->setText(text);
        action->setIconText(entry.iconText ? translated(entry.iconText) : text);
        if (entry.statusTipIsText)
            action->setStatusTip(QLatin1String(entry.name) == QLatin1String("action_file_saveas")
                                     ? translated(kSaveAsStatusTip)
                                     : text);
        // No row currently has both statusTipIsText and tip; if one did, tip would win because it
        // is set last.
        if (entry.tip) {
            action->setToolTip(translated(entry.tip));
            action->setStatusTip(translated(entry.tip));
        }
    }
    // Needs buildMenus to have added the setup tool bar.
    window->findChild<QToolBar*>(QStringLiteral("setupToolbar"))
        ->setWindowTitle(translated(kSetupToolBarTitle));
    for (const MenuEntry& entry : kMenus) {
        QMenu* menu = window->findChild<QMenu*>(QString::fromLatin1(entry.name));
        // Menu titles use the fixed letter from the table, while items get letters computed per
        // menu.
        menu->setTitle(withMnemonic(translated(entry.title), entry.mnemonic));
        giveItemsMnemonics(menu);
    }
}

// An action's label for use outside menus, with the Alt marker removed in either form.
QString plainText(const QAction* action)
{
    return withoutMnemonic(action->text());
}

// Any existing letter is stripped first, so repeated calls give the same texts instead of adding
// '&' again. Items are served top to bottom, so earlier items choose first. In the File menu in
// Chinese: 新建工程 takes N, 打开工程 O, 保存工程 S, and 另存为... finds S taken in "saveas" and takes A.
// Separators and submenu entries are skipped and take no letter.
void giveItemsMnemonics(QMenu* menu)
{
    QSet<QChar> taken;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        const QString text = withoutMnemonic(action->text());
        const QChar letter = freeLetter(text, action->objectName(), taken);
        if (letter.isNull())
            continue;
        taken.insert(letter);
        // The letter is always ASCII, so toLatin1 keeps it; withMnemonic marks its first
        // occurrence in the text or appends "(&X)".
        action->setText(withMnemonic(text, char(letter.toLatin1())));
    }
}

} // namespace MainWindowActions
