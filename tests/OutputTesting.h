#pragma once

// Helpers for the tests of the pictures that leave the window: pictures
// rendered by the programs people open them with, compared pixel by pixel,
// and the modal dialogs driven as a user drives them.

#include "TestSupport.h"
#include "TopicPaths.h"
#include "output/Export.h"
#include "ui/OutputDialogs.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

// The share of pixels of one picture that the other cannot explain, taken
// both ways. A pixel is explained by a pixel of about its colour at its
// place or next to it in the other picture, or by a blend of two colours
// found there: the edges of lines and glyphs that one renderer antialiases
// and the other does not are such blends. A missing, misplaced or
// miscoloured line, circle or text is not.
inline double UnmatchedShare(const QImage& first, const QImage& second, int tolerance = 48)
{
    if (first.size() != second.size() || first.isNull())
        return 1.0;
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    // The distance of a colour from the blends of two others.
    auto blendDistance = [](QRgb p, QRgb c1, QRgb c2) {
        const double d[3] = {double(qRed(c2) - qRed(c1)), double(qGreen(c2) - qGreen(c1)),
                             double(qBlue(c2) - qBlue(c1))};
        const double e[3] = {double(qRed(p) - qRed(c1)), double(qGreen(p) - qGreen(c1)), double(qBlue(p) - qBlue(c1))};
        const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        const double t = dd == 0.0 ? 0.0 : std::clamp((e[0] * d[0] + e[1] * d[1] + e[2] * d[2]) / dd, 0.0, 1.0);
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            sum += (e[k] - t * d[k]) * (e[k] - t * d[k]);
        return std::sqrt(sum);
    };
    auto unmatched = [&](const QImage& from, const QImage& in) {
        int count = 0;
        QRgb near[9];
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                const QRgb p = from.pixel(x, y);
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = x + dx;
                        const int v = y + dy;
                        if (u >= 0 && v >= 0 && u < in.width() && v < in.height())
                            near[n++] = in.pixel(u, v);
                    }
                bool found = false;
                for (int i = 0; i < n && !found; ++i)
                    for (int j = i; j < n && !found; ++j)
                        found = blendDistance(p, near[i], near[j]) <= tolerance;
                if (!found)
                    ++count;
            }
        return count;
    };
    const double pixels = double(a.width()) * a.height();
    return std::max(unmatched(a, b), unmatched(b, a)) / pixels;
}

// An SVG file rendered by rsvg-convert at a size; null when the tool is
// missing or fails.
inline QImage RenderSvg(const QString& svg, QSize size, const QString& folder)
{
    const QString out = folder + QStringLiteral("/rsvg.png");
    QFile::remove(out);
    if (!RunTool(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                  QString::number(size.height()), QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                  out, svg}))
        return {};
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// The first page of a PDF file rendered by pdftoppm at a resolution.
inline QImage RenderPdf(const QString& pdf, int dpi, const QString& folder)
{
    const QString prefix = folder + QStringLiteral("/poppler");
    QFile::remove(prefix + QStringLiteral(".png"));
    if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, prefix}))
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A file's contents; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A word of a PDF file as pdftotext finds it: its page (from 1) and its box
// in points from the page's top-left corner. A box is as high as its
// font's ascent and descent, about 1.15 times the font's size.
struct PdfWord {
    QString text;
    int page = 0;
    QRectF box;
};

inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    std::vector<PdfWord> words;
    const std::optional<QString> html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    if (!html)
        return words;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(*html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({text, page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The darkest pixel of a part of a picture: the ink of a text there.
inline QColor DarkestIn(const QImage& image, const QRect& part)
{
    QColor darkest(Qt::white);
    const QRect inside = part & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.lightness() < darkest.lightness())
                darkest = c;
    return darkest;
}

inline bool HaveTool(const char* tool)
{
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// Acts on the modal dialogs that come up while a call runs: each time one of
// the given type is the active modal window, act is called with it (and
// should close it). Bounded: it gives up after about 20 seconds.
class DialogDriver {
public:
    using Act = std::function<void(QWidget*)>;
    DialogDriver() : DialogDriver(std::vector<std::pair<const QMetaObject*, Act>>()) {}
    explicit DialogDriver(std::vector<std::pair<const QMetaObject*, Act>> acts) : acts_(std::move(acts))
    {
        timer_.setInterval(40);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (++looks_ > 500)
                timer_.stop();
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog being acted on may open another (a question before
            // replacing a file): that one is acted on from inside.
            if (!modal || handling_.contains(modal))
                return;
            for (auto& [type, act] : acts_)
                if (type->cast(modal)) {
                    ++handled;
                    seen << modal->metaObject()->className();
                    handling_.append(modal);
                    // Acted on from a timer of its own: this one must go on
                    // firing inside the loop of any dialog the act opens.
                    QTimer::singleShot(0, modal, [this, modal, act = act] {
                        act(modal);
                        handling_.removeAll(modal);
                    });
                    return;
                }
        });
        timer_.start();
    }
    void On(const QMetaObject* type, Act act) { acts_.emplace_back(type, std::move(act)); }
    int handled = 0;
    QStringList seen;

private:
    std::vector<std::pair<const QMetaObject*, Act>> acts_;
    QTimer timer_;
    int looks_ = 0;
    QList<QWidget*> handling_;
};

// For message boxes while a file is saved: "yes" to the save dialog's
// question whether to replace a file; any other box's text is kept in
// message, and the box closed.
inline DialogDriver::Act ReplaceThenRead(QString& message)
{
    return [&message](QWidget* modal) {
        auto* box = static_cast<QMessageBox*>(modal);
        if (qobject_cast<QFileDialog*>(box->parentWidget())) {
            box->button(QMessageBox::Yes)->click(); // yes, replace it
            return;
        }
        message = box->text();
        box->accept();
    };
}

// Fills in the save dialog: the file, the format and the choices.
inline DialogDriver::Act SaveAs(const QString& file, int format, bool whole, bool ink, int size = 1)
{
    return [=](QWidget* modal) {
        auto* dialog = static_cast<QFileDialog*>(modal);
        dialog->selectNameFilter(dialog->nameFilters().value(format));
        emit dialog->filterSelected(dialog->nameFilters().value(format));
        dialog->findChild<QComboBox*>(ui::kAreaChoice)->setCurrentIndex(whole ? 1 : 0);
        dialog->findChild<QCheckBox*>(ui::kInkSaverChoice)->setChecked(ink);
        if (auto* sizes = dialog->findChild<QComboBox*>(ui::kSizeChoice))
            sizes->setCurrentIndex(size - 1);
        // Typed into the name field, in the folder.
        dialog->setDirectory(QFileInfo(file).path());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(file).fileName());
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The window shown, at a zoom, with a topic plotted (none for an empty
// topic), as a user gets there through the menus.
inline bool ShowPlotted(FunctionWindow& w, const QString& topic, double zoom = 1.0)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    ZoomTo(w, zoom);
    if (!topic.isEmpty() && !ChooseTopic(w, topic))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The pointer passed over the plot area, through the window system, leaving
// its readout there; the readout, or nothing when none came.
inline QString LeaveReadout(FunctionWindow& w)
{
    // Over two points: a pointer that stays where it was reports no move.
    QTest::mouseMove(w.plotArea.picPlot, QPoint(30, 110));
    QTest::mouseMove(w.plotArea.picPlot, QPoint(40, 120));
    if (!QTest::qWaitFor([&w] { return w.plotArea.lblCoord->Caption().startsWith(QLatin1String("(x = ")); }, 2000))
        return {};
    return w.plotArea.lblCoord->Caption();
}

// A topic plotted with the pointer's readout then left over it: the picture
// as it was before, and the readout; nothing when either did not come.
struct ReadoutLeft {
    QImage unread;
    QString readout;
};
inline std::optional<ReadoutLeft> ShowWithReadout(FunctionWindow& w, const QString& topic)
{
    if (!ShowPlotted(w, topic))
        return std::nullopt;
    ReadoutLeft shown{output::PictureImage(w, {}), LeaveReadout(w)};
    if (shown.readout.isEmpty())
        return std::nullopt;
    return shown;
}

// A shortcut typed into the window, made active first as a user's click
// would.
inline void TypeShortcut(FunctionWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the window did not become active");
    QTest::keyClick(&w, key, modifiers);
}

// The entry of the File menu with a caption.
inline QAction* FileAction(FunctionWindow& w, const QString& caption)
{
    for (QAction* action : w.menus.mnFile->Menu()->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Opens the File menu from the menu bar with a click and clicks an entry in
// the popup, as a user does; what the entry does runs inside this call.
inline bool ClickFileEntry(FunctionWindow& w, const QString& caption)
{
    QMenuBar* bar = w.menuBar();
    QMenu* menu = w.menus.mnFile->Menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) || !QTest::qWaitForWindowExposed(menu))
        return false;
    QAction* action = FileAction(w, caption);
    if (!action)
        return false;
    bool chosen = false;
    const auto connection = QObject::connect(action, &QAction::triggered, [&chosen] { chosen = true; });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QObject::disconnect(connection);
    if (!chosen)
        qWarning("the click in the File menu did not choose %s (menu shown: %d)", qPrintable(caption),
                 menu->isVisible());
    return chosen;
}
