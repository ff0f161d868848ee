/*
 * Presents lines of text to assistive technology as a list of items, one per line. The widget
 * holds the lines, a factory wraps it in a list interface when Qt asks for one, and the list
 * creates item interfaces as they are requested. An item keeps just its index and reads its text
 * and position back through the list from the widget, so a change of lines needs no update of the
 * items. The factory has to be installed before Qt first looks up the widget's interface.
 */
#include "kept/LegendReader.h"

#include "ui/Fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <vector>

namespace kept {

LegendReader::LegendReader(QWidget* plotArea)
    : ui::Label(plotArea, QRect(0, 0, 1, 1), ui::MakeFont(ui::Face::Arial, 8.25), Qt::white, Qt::AlignLeft, false)
{
    setAccessibleName(QStringLiteral("Legend"));
}

void LegendReader::SetLines(const QStringList& lines, int rows)
{
    // Zero or less counts as one row, because ItemAccessible::rect divides by this number.
    rows = std::max(1, rows);
    if (lines == lines_ && rows == rows_)
        return;
    // Stored before the event goes out, so that a client asking for the children in answer to it
    // gets the new lines.
    lines_ = lines;
    rows_ = rows;
    QAccessibleEvent changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

namespace {

class ListAccessible;

class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(ListAccessible* list, int index) : list_(list), index_(index) {}
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    ListAccessible* list_;
    int index_;
};

class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(LegendReader* reader) : QAccessibleWidget(reader, QAccessible::List) {}
    ~ListAccessible() override
    {
        // No QObject stands behind an item whose end would remove it, so the list takes its items
        // out of Qt's registry itself.
        for (const QAccessible::Id id : items_)
            QAccessible::deleteAccessibleInterface(id);
    }
    const LegendReader* Reader() const { return static_cast<const LegendReader*>(widget()); }
    int childCount() const override { return static_cast<int>(Reader()->Lines().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills up to the index: asking first for item 2 creates 0, 1 and 2. Items stay when the
        // lines become fewer and serve again when they grow.
        while (static_cast<int>(items_.size()) <= index)
            items_.push_back(QAccessible::registerAccessibleInterface(
                new ItemAccessible(const_cast<ListAccessible*>(this), static_cast<int>(items_.size()))));
        return QAccessible::accessibleInterface(items_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // items_ can be shorter than the lines (items not yet asked for) or longer (lines gone
        // since), hence both bounds.
        for (int i = 0; i < static_cast<int>(items_.size()) && i < childCount(); ++i)
            if (QAccessible::accessibleInterface(items_[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Legend");
        return QAccessibleWidget::text(t);
    }
    int Rows() const { return Reader()->Rows(); }
    QString Line(int index) const
    {
        const QStringList& lines = Reader()->Lines();
        return index >= 0 && index < lines.size() ? lines[index] : QString();
    }

private:
    mutable std::vector<QAccessible::Id> items_;
};

// The list is tested first because childCount reads the widget, which may be gone.
bool ItemAccessible::isValid() const { return list_->isValid() && index_ < list_->childCount(); }
QWindow* ItemAccessible::window() const { return list_->window(); }
QAccessibleInterface* ItemAccessible::parent() const { return list_; }

QString ItemAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? list_->Line(index_) : QString();
}

QRect ItemAccessible::rect() const
{
    // The rows share a column's height evenly, the columns the width.
    const QRect all = list_->rect();
    // Five lines in rows of 3 make (5 + 2) / 3 = 2 columns, and item 4 falls in row 1 of column 1.
    // The lower bound of 1 keeps the divisors above zero for an empty list.
    const int count = std::max(1, list_->childCount());
    const int rows = std::min(list_->Rows(), count);
    const int columns = (count + rows - 1) / rows;
    const int row = index_ % rows;
    const int column = index_ / rows;
    // Multiplying before dividing spreads the remainder and leaves no gaps: 3 rows in a height of
    // 10 have their edges at 0, 3, 6 and 10.
    const int top = all.top() + all.height() * row / rows;
    const int bottom = all.top() + all.height() * (row + 1) / rows;
    const int left = all.left() + all.width() * column / columns;
    const int right = all.left() + all.width() * (column + 1) / columns;
    return QRect(left, top, right - left, bottom - top);
}

QAccessibleInterface* Interfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("kept::LegendReader"))
        return new ListAccessible(static_cast<LegendReader*>(object));
    // Null tells Qt that this factory does not handle the class, and the search goes on.
    return nullptr;
}

} // namespace

void InstallLegendAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kept
