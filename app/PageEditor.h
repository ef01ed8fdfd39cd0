#pragma once

#include <QObject>
#include <functional>

class CLedProject;
class CPlcManager;
class CPlcModel;
class QComboBox;
class QCheckBox;
class QLabel;
class QTableWidgetItem;
class QWidget;
namespace Ui {
class MainWindow;
}

// The main window's page editing area: the page table, the property panel,
// the preview and the range tips. Every edit is written into the project at
// once; while the editor fills widgets from the project it writes nothing.
class PageEditor : public QObject
{
    Q_OBJECT

public:
    // The register type lists come from the project's PLC in `catalogue`.
    PageEditor(Ui::MainWindow& ui, QWidget* window, const CPlcManager& catalogue);

    void setProject(CLedProject* project) { m_project = project; }
    int currentPage() const { return m_curPage; }
    int currentColumn() const { return m_curColumn; }
    void setCurrent(int page, int column);
    bool isFilling() const { return m_filling; }
    void setFilling(bool filling) { m_filling = filling; }

    // Lays the table and the fields out and connects their edit handlers.
    void setUp();
    // Sets the table's column titles again from the current translation.
    void retranslate();
    void rebuildPageTable(int page);
    void showPage(int page);
    void showPageLamps();
    void fillRegTypes();
    // The register type a new page gets: its PLC's own word type.
    QString newPageType() const;
    void selectCell(int row, int column);
    void updatePreview();
    void updateRangeTips();
    // The register conflicts that concern the current page (its register,
    // its lamps' and key's bits), under the lamp and key lists; hidden
    // while there are none.
    void showConflicts();
    void clearTable();

    // The edit handlers of the panel's fields (connected by setUp).
    void currentItemChanged(QTableWidgetItem* current);
    void tableDataChanged(int row, int column);
    void describeChanged(const QString& text);
    void paramEdited(const QString& text);
    void paramChanged(const QString& text);
    void totalDigitsChanged(int total);
    void decimalsChanged(int decimals);
    void signedClicked(bool on);
    void leadingZeroClicked(bool on);
    void stationChanged(int value);
    void regTypeChanged(const QString& type);
    void addressChanged(int value);
    void countChanged(int value);
    void settableClicked(bool on);
    void encryptedClicked(bool on);
    void limitClicked(bool on);
    void minChanged(int value);
    void maxChanged(int value);
    void tLampChanged(int n);
    void fLampChanged(int n);
    void keyChanged(int n);
    void tFlickerClicked(bool on);
    void fFlickerClicked(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The current page was changed through `field`: one undo step, named
    // after the page and the field, that further edits of it may join.
    void changed(const QString& step);
    // Another page is shown: actions and status bar follow it.
    void pageShown();

private:
    void setTabOrder();
    void connectFields();
    void setFieldRanges();
    enum class Kind
    {
        TLamp,
        FLamp
    };
    const CPlcModel* plcModel() const;
    // True when edits may be written: a project is open and nothing is being filled.
    bool editable() const;
    void modified(const char* field);
    // Writes one change of the current page through `field` when edits may
    // be written, then reports it; false when nothing was written.
    bool editPage(const char* field, const std::function<void()>& change);
    void setLimitWidgetsVisible(bool visible);
    // Sets a cell of the page table without its edit handling, and repaints it.
    void setCellText(int row, int column, const QString& text);
    void lampChanged(Kind kind, int n);
    void showLamp(Kind kind);
    // Asks before taking a number that another page holds; false when refused.
    bool confirmTakeOver(const QString& question);
    // While the user steps through `list`, a held number waits for the
    // question until the list is left; true when it waits.
    bool deferTakeOver(QComboBox* list);
    // The number a left list shows, taken now (with its question).
    void commitPendingChoice();

    Ui::MainWindow& ui;
    QWidget* m_window;
    const CPlcManager& m_catalogue;
    CLedProject* m_project = nullptr;
    int m_curPage = -1;
    int m_curColumn = -1;
    QLabel* m_conflicts = nullptr;
    bool m_filling = false;
    bool m_stepping = false;
    QComboBox* m_pendingList = nullptr;
};
