/*
 * Shows the values of the current session as a table, docked beside the plot or in a tool window,
 * and keeps it in step with the main window. A changed session, a typed spacing and an export all
 * lead to Show, which computes a table, hands it to the model through ShowTable and finally
 * selects the traced point's row. Typing and resizing go through zero-delay timers, so that
 * several changes make one update. While hidden the table takes no updates; being shown refreshes
 * it. The menu entry makes the window when first needed, and F6 moves the focus in and out.
 */
#include "table/TableWindow.h"

#include "app/FunctionWindow.h"
#include "core/Numbers.h"
#include "output/Menus.h"
#include "teach/TeachingTools.h"
#include "ui/OutputDialogs.h"
#include "ui/Window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace table {

// Picks the mildest signal that fits. Equal tables send nothing; the same headers and row count
// send only dataChanged, which leaves selection and column widths alone; anything else resets the
// model, and the view then sizes its columns anew.
void ValuesModel::SetTable(Table table)
{
    if (table == table_)
        return;
    // Compared before the new table is moved from. The x values play no part in the shape, so
    // after a zoom the same row may hold another x; ShowTable therefore restores the selection
    // itself.
    const bool sameShape = table.rows.size() == table_.rows.size() && table.Headers() == table_.Headers();
    if (!sameShape) {
        beginResetModel();
        table_ = std::move(table);
        endResetModel();
        return;
    }
    table_ = std::move(table);
    if (!table_.rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ValuesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int ValuesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_.Available() ? 0 : table_.ColumnCount();
}

QVariant ValuesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return table_.Cell(index.row(), index.column());
    case Qt::AccessibleTextRole:
        // Read row by row: whichever cell has the focus says its row.
        return table_.Spoken(index.row());
    case Qt::TextAlignmentRole:
        // The last column is set to the left, the others to the right: of three columns, 0 and 1
        // go right and 2 goes left. The view stretches the last one, so right-aligned text there
        // would drift away from its neighbours.
        return index.column() + 1 < table_.ColumnCount() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Notes start at the second column: section 1 reads valueNotes[0], section 2 reads valueNotes[1].
// Column 0 and columns past the notes get the base class's answer for a tooltip.
QVariant ValuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return table_.Headers().value(section);
    // A kept curve's column says whose it is.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 1 &&
        section <= table_.valueNotes.size() && !table_.valueNotes[section - 1].isEmpty())
        return table_.valueNotes[section - 1];
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {

// The table's font at the main window's display size, so that it reads
// from as far as the plot does.
QFont ScaledFont(double factor)
{
    // Starts from the application's font each time; scaling the widget's current font would
    // multiply the factors up from call to call.
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

} // namespace

TableWindow::TableWindow(FunctionWindow& w) : QWidget(&w, Qt::Tool), w_(w), model_(new ValuesModel(this))
{
    setObjectName(QStringLiteral("tableOfValues"));
    setWindowTitle(QStringLiteral("Table of Values"));
    auto* layout = new QVBoxLayout(this);
    auto* spacing = new QHBoxLayout;
    start_ = new QLineEdit(this);
    start_->setObjectName(QStringLiteral("tableStart"));
    step_ = new QLineEdit(this);
    step_->setObjectName(QStringLiteral("tableStep"));
    auto* startLabel = new QLabel(QStringLiteral("&Start:"), this);
    startLabel->setBuddy(start_);
    auto* stepLabel = new QLabel(QStringLiteral("S&tep:"), this);
    stepLabel->setBuddy(step_);
    spacing->addWidget(startLabel);
    spacing->addWidget(start_);
    spacing->addWidget(stepLabel);
    spacing->addWidget(step_);
    layout->addLayout(spacing);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("tableNote"));
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("tableView"));
    view_->setAccessibleName(QStringLiteral("Table of values"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->installEventFilter(this);
    // Sized to what they hold when the columns change, not on every frame.
    connect(model_, &QAbstractItemModel::modelReset, view_, &QTableView::resizeColumnsToContents);
    layout->addWidget(view_, 1);
    export_ = new QPushButton(QStringLiteral("&Export Table..."), this);
    export_->setObjectName(QStringLiteral("tableExport"));
    connect(export_, &QPushButton::clicked, this, &TableWindow::ExportTable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(export_);
    layout->addLayout(buttons);

    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &TableWindow::Refresh);
    for (QLineEdit* edit : {start_, step_})
        connect(edit, &QLineEdit::textChanged, this, &TableWindow::Schedule);

    // The window tells once what a replot, a zoom, an animation frame or a
    // menu choice changed, each frame before the next.
    connect(&w, &FunctionWindow::SessionChanged, this, [this](const model::Session& session) {
        if (isVisible())
            Show(session);
    });
    if (teach::TeachingTools* tools = teach::TeachingToolsOf(w))
        connect(&tools->tracer, &teach::Tracer::Moved, this, &TableWindow::FollowTrace);
    connect(w.Client(), &ui::Form::ContentScaleChanged, this, &TableWindow::FollowDisplaySize);
    FollowDisplaySize();
    placeLater_.setSingleShot(true);
    placeLater_.setInterval(0);
    connect(&placeLater_, &QTimer::timeout, this, [this] {
        // Place ends with the table on show, so without this test a resize of the main window
        // would bring back a closed one.
        if (isVisible())
            Place();
    });
    // Delayed so that Place measures the window after the change is through, and only once when
    // both signals come together. qOverload picks the start() that takes no interval.
    connect(w.Client(), &ui::Form::ContentScaleChanged, &placeLater_, qOverload<>(&QTimer::start));
    connect(&w, &ui::Window::StateChanged, &placeLater_, qOverload<>(&QTimer::start));
}

void TableWindow::Schedule()
{
    // A spacing typed key by key makes one refresh.
    if (isVisible())
        pending_.start();
}

Spacing TableWindow::TypedSpacing() const
{
    return {SpacingNumber(start_->text()), SpacingNumber(step_->text())};
}

void TableWindow::Refresh()
{
    Show(w_.CurrentSession());
}

void TableWindow::Show(const model::Session& session)
{
    // The table made here already takes in what was typed, so a waiting refresh would only repeat
    // it. The timer also has to stop before FollowTrace, which does nothing while pending_ runs.
    pending_.stop();
    ShowTable(ValuesOf(session, TypedSpacing()));
    const Table& t = model_->Current();
    const QString unit = t.angle ? QStringLiteral(" degrees") : QString();
    // A placeholder shows only in an empty box and is not part of its text, so the student sees
    // the start and step in use without TypedSpacing reading them as typed.
    start_->setPlaceholderText(QString::fromStdString(NumberText(t.gridStart)) + unit);
    step_->setPlaceholderText(QString::fromStdString(NumberText(t.gridStep)) + unit);
    QString note = t.reason;
    if (t.cut)
        note = QStringLiteral("The first %1 rows are shown: a larger step shows the rest.").arg(kMostRows);
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    view_->setEnabled(t.Available());
    start_->setEnabled(t.Available());
    step_->setEnabled(t.Available());
    export_->setEnabled(t.Available());
    // Comes last because ShowTable has just put back the old selection, which the traced point's
    // row, if there is one, replaces.
    FollowTrace();
}

void TableWindow::ShowTable(Table table)
{
    // By x, not by row: a zoom or another spacing moves the rows under it.
    QItemSelectionModel* selection = view_->selectionModel();
    const Table& before = model_->Current();
    std::vector<double> selected;
    for (const QModelIndex& index : selection->selectedRows())
        selected.push_back(before.rows[static_cast<std::size_t>(index.row())].plotX);
    // After SetTable this index may no longer fit the model. Only its column is used then, held to
    // the last column in case there are now fewer.
    const QModelIndex current = view_->currentIndex();
    const std::optional<double> currentX =
        current.isValid() ? std::optional(before.rows[static_cast<std::size_t>(current.row())].plotX) : std::nullopt;
    model_->SetTable(std::move(table));
    const Table& now = model_->Current();
    QItemSelection kept;
    // Say x = 1 and x = 2 are selected and the new rows are at 0, 2 and 4: x = 2 is found again in
    // row 1, and x = 1 drops out of the selection.
    for (const double x : selected)
        if (const int row = now.RowAt(x); row >= 0)
            kept.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    // The focus stays as near its x as the rows allow, for whoever reads
    // the table row by row.
    if (currentX)
        if (const int row = now.RowNearest(*currentX); row >= 0)
            selection->setCurrentIndex(model_->index(row, std::min(current.column(), model_->columnCount() - 1)),
                                       QItemSelectionModel::NoUpdate);
    selection->select(kept, QItemSelectionModel::ClearAndSelect);
}

void TableWindow::FollowTrace()
{
    const teach::TeachingTools* tools = teach::TeachingToolsOf(w_);
    // While pending_ runs the rows are about to be replaced, and the Show that follows calls this
    // method again at its end.
    if (!tools || !tools->tracer.HasPoint() || !isVisible() || pending_.isActive() || w_.ChangeWaiting())
        return;
    const int row = model_->Current().RowNearest(tools->tracer.Point().x());
    if (row < 0)
        return;
    const QModelIndex at = model_->index(row, 0);
    // The Rows flag widens the single index to its whole row; selectedRows() reports only rows
    // selected in full.
    view_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(at);
}

void TableWindow::FollowDisplaySize()
{
    // Docked, at the size asked for, which its width is made for; in a
    // window of its own, at the content's.
    const double factor = Docked() ? w_.Client()->AskedScale() : w_.Client()->ContentScale();
    const QFont font = ScaledFont(factor);
    setFont(font);
    view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

void TableWindow::CopySelection()
{
    std::vector<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows() need not follow the table's order: rows picked as 5 and then 2 are to be
    // copied as 2, 5.
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        return;
    QApplication::clipboard()->setText(model_->Current().TabSeparated(rows));
}

void TableWindow::ExportTable()
{
    // A spacing typed a moment ago may still wait on pending_; refreshing first gets it into the
    // file. The new table may be unavailable, hence the test after this call and not before it.
    Refresh();
    if (!model_->Current().Available())
        return;
    const ui::SaveFormat csv{QStringLiteral("CSV table"), QStringLiteral("csv"), false};
    output::ExportBytes(w_, this, QStringLiteral("Export Table"), csv, QStringLiteral("table"), model_->Current().Csv());
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            // Reported as handled, or the view would go on to put its current cell on the
            // clipboard in place of the rows.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TableWindow::BackToWindow()
{
    // Docked, the table shares the main window, so only the focus has to move: to the widget Open
    // noted, or to the client when that one is gone or hidden. From a window of its own, the main
    // window is activated instead.
    if (Docked()) {
        QWidget* back = back_ && back_->isVisible() ? back_.data() : w_.Client();
        back->setFocus(Qt::OtherFocusReason);
        return;
    }
    w_.raise();
    w_.activateWindow();
}

bool TableWindow::HasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return isVisible() && focus && (focus == this || isAncestorOf(focus)) && window()->isActiveWindow();
}

bool TableWindow::event(QEvent* event)
{
    // Escape closes the table, docked too, where the main window would
    // otherwise take it to leave full screen.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // An accepted ShortcutOverride makes Qt deliver the key as an ordinary key press and
            // not as a shortcut, and that press is what keyPressEvent acts on.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TableWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes it as it closes the program's other windows; F6 goes
    // back to the main window and leaves it open. Keys the table and the
    // boxes leave alone come here.
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F6)) {
        if (event->key() == Qt::Key_Escape)
            Close();
        else
            BackToWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TableWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

namespace {

// The table's width at 100%.
constexpr int kDesignWidth = 340;

} // namespace

int TableWindow::DockedWidth() const
{
    return static_cast<int>(std::lround(kDesignWidth * w_.Client()->AskedScale()));
}

bool TableWindow::RoomToDock() const
{
    if (w_.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
        return true;
    return w_.FitsScreen(w_.Client()->AskedScale(), DockedWidth());
}

// Decides anew on each call between the side pane and a window of its own, so the table can change
// over when the main window does. The font is set after each move, since FollowDisplaySize picks
// its scale by Docked().
void TableWindow::Place()
{
    if (RoomToDock()) {
        w_.ShowSidePane(this, DockedWidth());
        FollowDisplaySize();
        return;
    }
    if (Docked()) {
        w_.HideSidePane();
        // setParent hides the widget and, with the Tool flag, makes it a window again; the show()
        // at the end brings it back.
        setParent(&w_, Qt::Tool);
        FollowDisplaySize();
    }
    // Done only once, so that a table the student has moved stays where it was put when it opens
    // again.
    if (!placed_) {
        // Beside the window on the right where the screen has room, else
        // on the left, else over its right edge.
        const QRect frame = w_.frameGeometry();
        const QRect screen = w_.screen() ? w_.screen()->availableGeometry() : QRect(frame.topLeft(), frame.size());
        const int width = static_cast<int>(std::lround(kDesignWidth * w_.Client()->ContentScale()));
        const int height = std::min(frame.height(), screen.height());
        // QRect::right() is the last pixel inside, hence the + 1. A frame at 100 and 800 wide
        // gives x = 900, and a table 340 wide ends at 1240. On a screen 1200 wide that is too far,
        // the left side would need -240, and so x becomes 1200 - 340 = 860.
        int x = frame.right() + 1;
        if (x + width > screen.right() + 1)
            x = frame.left() - width >= screen.left() ? frame.left() - width : screen.right() + 1 - width;
        resize(width, height);
        move(x, std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height)));
        placed_ = true;
    }
    show();
}

void TableWindow::Open()
{
    // Notes where to return to before the focus moves. Only a widget of the main window outside
    // the table counts; failing that, the one noted earlier stays.
    if (!HasFocus()) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == &w_ && !isAncestorOf(focus))
            back_ = const_cast<QWidget*>(focus);
    }
    Place();
    // Once the menu it was chosen from has closed and given the main
    // window back its focus.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        if (!Docked()) {
            raise();
            activateWindow();
        }
        view_->setFocus(Qt::ShortcutFocusReason);
        // Arrow keys need a current cell to start from. One kept from before, or set by the trace,
        // is left as it is.
        if (!view_->currentIndex().isValid() && model_->rowCount() > 0)
            view_->setCurrentIndex(model_->index(0, 0));
    });
}

void TableWindow::Close()
{
    // Asked before hiding, since a hidden table no longer counts as focused. The focus is handed
    // back only if it was here, so a student working in the main window is not disturbed.
    const bool focused = HasFocus();
    if (Docked())
        w_.HideSidePane();
    else
        hide();
    if (focused)
        BackToWindow();
}

TableWindow* TableWindowOf(FunctionWindow& w)
{
    // In its own window or in the window's side pane.
    return w.findChild<TableWindow*>();
}

void AddTableEntries(FunctionWindow& w)
{
    ui::MenuEntry* view = w.menus.mnView;
    view->AddSeparator();
    ui::MenuEntry* entry = view->AddItem(QStringLiteral("Table of Values"), {QKeySequence(Qt::CTRL | Qt::Key_T)});
    entry->SetChecked(false);
    entry->OnClick([&w, entry] {
        // Made when first asked for: unused, it costs nothing.
        TableWindow* t = TableWindowOf(w);
        if (!t)
            t = new TableWindow(w);
        if (t->isVisible())
            t->Close();
        else
            t->Open();
        entry->SetChecked(t->isVisible());
    });
    // Escape closes the table without telling the entry, so the mark is set again from what is
    // really on show whenever the menu opens.
    view->AlsoOnOpen([&w, entry] {
        const TableWindow* t = TableWindowOf(w);
        entry->SetChecked(t && t->isVisible());
    });
    // Into a table already shown, from anywhere in the main window, and
    // back: the main window's keys hold in its tool windows too.
    w.AddShortcut({QKeySequence(Qt::Key_F6)})->OnClick([&w] {
        TableWindow* t = TableWindowOf(w);
        if (!t || !t->isVisible())
            return;
        if (t->HasFocus())
            t->BackToWindow();
        else
            t->Open();
    });
}

} // namespace table
