#pragma once

#include "table/ValueTable.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class FunctionWindow;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class MenuEntry;
}

namespace table {

// A table of values for Qt's views: one row per row of the table, its
// cells as texts; a screen reader reads each cell as its whole row.
class ValuesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Shows a new table: the rows that stay keep their selection when the
    // shape is the same.
    void SetTable(Table table);
    const Table& Current() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Table table_;
};

// The table of the curve on show, following every replot, zoom and
// animation step; the trace's point selected in it. Start and Step set the
// rows (empty: the grid's); Ctrl+C copies the selected rows as
// tab-separated text, "Export Table..." writes all of them as
// comma-separated values. Escape closes it, F6 goes back to the main
// window.
//
// It docks at the main window's right side where the screen leaves room
// for the window and the table side by side at the display size, and
// always in full screen or maximised (the content then fits what it
// leaves); elsewhere it is a window of its own beside the main window.
class TableWindow : public QWidget {
    Q_OBJECT
public:
    explicit TableWindow(FunctionWindow& w);

    // Shown, docked or beside the main window, the table focused.
    void Open();
    // Hidden, the main window back at its size and focused.
    void Close();
    bool Docked() const { return !isWindow(); }
    // The focus is in it.
    bool HasFocus() const;
    void BackToWindow();
    const Table& Current() const { return model_->Current(); }
    // Works the table out again now (it is otherwise at the next turn of
    // the event loop after a change).
    void Refresh();
    void CopySelection();
    void ExportTable();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Schedule();
    // A new table in the view, the rows selected before still selected
    // where their x is still a row.
    void ShowTable(Table table);
    void Show(const model::Session& session);
    void FollowTrace();
    void FollowDisplaySize();
    // Docked or beside as the screen allows now.
    void Place();
    bool RoomToDock() const;
    int DockedWidth() const;
    Spacing TypedSpacing() const;

    FunctionWindow& w_;
    ValuesModel* model_;
    QTableView* view_;
    QLineEdit* start_;
    QLineEdit* step_;
    QLabel* note_;
    QPushButton* export_;
    QTimer pending_;
    // Once a display size or the window's state has settled.
    QTimer placeLater_;
    bool placed_ = false;
    // Where the focus goes back to in the main window from a docked table.
    QPointer<QWidget> back_;
};

// Adds "Table of Values" (Ctrl+T) at the end of the View menu, behind a
// separator: it shows the table beside the window and focuses it, or hides
// it. F6 moves the focus into a shown table and back.
void AddTableEntries(FunctionWindow& w);

// The window's table, or nullptr before it is first shown.
TableWindow* TableWindowOf(FunctionWindow& w);

} // namespace table
