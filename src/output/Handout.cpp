#include "output/Handout.h"

#include "app/FunctionWindow.h"
#include "classroom/LessonRoom.h"
#include "theory/TheoryTexts.h"
#include "ui/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <utility>
#include <string_view>
#include <vector>

namespace output {

namespace {

// The handout is laid out in points: the writer's unit at 72 dpi.
constexpr int kPointsDpi = 72;
constexpr double kMargin = 54.0; // three quarters of an inch
constexpr double kGap = 10.0;
// The picture takes at most this share of the page's height.
constexpr double kPictureShare = 0.45;
// The whole window's picture, whose texts are the window's own sizes, spans
// the page but for what a printer cannot reach, and may take more of its
// height, so that its smallest texts stay as large as the theory's.
constexpr double kWholeWindowMargin = 14.0; // about 5 mm
constexpr double kWholeWindowShare = 0.5;
// The theory's size; a text longer than the page goes on to the next page.
// Nothing on a handout is smaller.
constexpr int kTheoryPoints = 10;

QFont HandoutFont(double points, bool bold = false)
{
    QFont font = ui::MakeFont(ui::Face::SansSerif, 1, bold);
    // At 72 dpi one pixel is one point.
    font.setPixelSize(static_cast<int>(points));
    return font;
}

// The theory text as paragraphs: a line that starts with an indent starts
// a paragraph; the others continue it (each already begins with a blank).
void FillTheory(QTextDocument& document, const theory::Text* text, double points)
{
    document.clear();
    document.setDefaultFont(HandoutFont(points));
    QTextCursor cursor(&document);
    QTextBlockFormat paragraph;
    paragraph.setTextIndent(points * 1.5);
    paragraph.setBottomMargin(points * 0.3);
    QTextCharFormat regular;
    regular.setFont(HandoutFont(points));
    QTextCharFormat bold;
    bold.setFont(HandoutFont(points, true));
    bool first = true;
    bool openParagraph = false;
    for (const theory::Line& line : text->lines) {
        QString whole;
        for (const theory::Run& run : line.runs)
            whole += run.text;
        if (whole.trimmed().isEmpty()) {
            openParagraph = false;
            continue;
        }
        const bool starts = whole.startsWith(QLatin1String("     ")) || !openParagraph;
        if (starts) {
            if (first)
                cursor.setBlockFormat(paragraph);
            else
                cursor.insertBlock(paragraph);
            first = false;
            openParagraph = true;
        }
        bool leading = starts;
        for (const theory::Run& run : line.runs) {
            QString piece = run.text;
            if (leading) {
                // The box's indent becomes the paragraph's.
                qsizetype blanks = 0;
                while (blanks < piece.size() && piece[blanks] == QLatin1Char(' '))
                    ++blanks;
                piece = piece.mid(blanks);
                if (piece.isEmpty())
                    continue;
                leading = false;
            }
            cursor.insertText(piece, run.bold ? bold : regular);
        }
    }
}

// Where the document's lines begin and end, from the top, in order.
std::vector<std::pair<double, double>> LineSpans(QTextDocument& document)
{
    std::vector<std::pair<double, double>> spans;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double top = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            spans.emplace_back(top + line.y(), top + line.y() + line.height());
        }
    }
    return spans;
}

// Where a page that shows the document from start on, with room for height,
// ends: before the first line that would not fit whole.
double PageEnd(const std::vector<std::pair<double, double>>& spans, double start, double height)
{
    for (const auto& [top, end] : spans)
        if (top >= start && end > start + height)
            // A line taller than a whole page is cut, not skipped.
            return top > start ? top : start + height;
    return start + height;
}

// A document laid out for the page, as wide as the text.
void LayOut(QTextDocument& document, QPdfWriter& pdf, double width)
{
    document.documentLayout()->setPaintDevice(&pdf);
    document.setDocumentMargin(0);
    document.setTextWidth(width);
}

// Every line of a document from y on, page after page as far as it goes:
// a page ends before the first line that would not fit whole. y ends under
// it.
void Flow(QPainter& painter, QPdfWriter& pdf, QTextDocument& document, double& y, double bottom)
{
    const std::vector<std::pair<double, double>> spans = LineSpans(document);
    const double length = document.size().height();
    // Not even its first line left on this page (under a heading near the
    // bottom): it begins on the next.
    if (!spans.empty() && y > kMargin && spans.front().second > bottom - y) {
        pdf.newPage();
        y = kMargin;
    }
    for (double start = 0.0; start < length;) {
        const double end = PageEnd(spans, start, bottom - y);
        // Line by line, only those of this page: a line cut away by a clip
        // would still be read out of the file by its text readers.
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QPointF origin = layout->blockBoundingRect(block).topLeft();
            const QTextLayout* lines = block.layout();
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const double top = origin.y() + line.y();
                if (top >= start && top < end)
                    line.draw(&painter, QPointF(kMargin + origin.x(), y - start + origin.y()));
            }
        }
        const double shownHeight = end - start;
        start = end;
        if (start < length) {
            pdf.newPage();
            y = kMargin;
        } else {
            y += shownHeight + kGap;
        }
    }
}

// Draws a line of text at the top-left corner given; returns its height.
double TextLine(QPainter& painter, QPointF at, double width, const QFont& font, const QString& text)
{
    painter.setFont(font);
    const QRectF box(at, QSizeF(width, font.pixelSize() * 1.4));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return painter.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height();
}

// A label and its value on one line, the label bold.
double LabelledLine(QPainter& painter, QPointF at, const QString& label, const QString& value)
{
    const QFont bold = HandoutFont(11, true);
    painter.setFont(bold);
    const double labelWidth = label.isEmpty() ? 0.0 : painter.fontMetrics().horizontalAdvance(label + QLatin1Char(' '));
    painter.drawText(QRectF(at, QSizeF(labelWidth, 16)), Qt::AlignLeft | Qt::AlignTop, label);
    painter.setFont(HandoutFont(11));
    painter.drawText(QRectF(at + QPointF(labelWidth, 0), QSizeF(2000, 16)), Qt::AlignLeft | Qt::AlignTop, value);
    return 16.0;
}

// The table of values under a heading, its header line bold; a table
// longer than the page goes on to the next, its header line again on top.
void PrintTable(QPainter& painter, QPdfWriter& pdf, const table::Table& values, double& y, double width,
                double bottom)
{
    const QFont regular = HandoutFont(kTheoryPoints);
    const QFont bold = HandoutFont(kTheoryPoints, true);
    const double line = QFontMetricsF(regular).height() + 2.0;
    const int valueColumns = values.ColumnCount() - 1;
    // x and the values in columns of one width, right-aligned; the key
    // points in what is left.
    const double column = std::min(80.0, width / (valueColumns + 2));
    auto cells = [&](const QStringList& texts, const QFont& font) {
        painter.setFont(font);
        for (int i = 0; i < texts.size(); ++i) {
            const bool last = i == texts.size() - 1;
            const QRectF box(kMargin + i * column, y, last ? width - i * column : column - 8.0, line);
            painter.drawText(box, (last ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, texts[i]);
        }
        y += line;
    };
    auto newPageIfFull = [&](double needed) {
        if (y + needed <= bottom)
            return false;
        pdf.newPage();
        y = kMargin;
        return true;
    };
    newPageIfFull(3 * line + kGap);
    y += TextLine(painter, QPointF(kMargin, y), width, HandoutFont(12, true), QStringLiteral("Table of Values")) + 4;
    cells(values.Headers(), bold);
    for (int row = 0; row < static_cast<int>(values.rows.size()); ++row) {
        if (newPageIfFull(line))
            cells(values.Headers(), bold);
        QStringList texts;
        for (int c = 0; c < values.ColumnCount(); ++c)
            texts << values.Cell(row, c);
        cells(texts, regular);
    }
}

} // namespace

QPageSize LocalePageSize()
{
    // The locale the user asked for paper in, by the usual precedence.
    QByteArray wanted;
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        wanted = qgetenv(variable);
        if (!wanted.isEmpty())
            break;
    }
    // The C library knows the paper of an installed locale (LC_PAPER), in
    // millimetres.
    const char* active = std::setlocale(LC_PAPER, nullptr);
    if (wanted.isEmpty() || (active && wanted == active)) {
        const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
        const auto height = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
        return QPageSize(width == 216 && height == 279 ? QPageSize::Letter : QPageSize::A4);
    }
    // A locale that is named but not installed (a fresh minimal system has
    // only C.UTF-8) leaves the C library at C's A4. Its territory still
    // says the paper: these are the territories whose locales use Letter.
    static constexpr std::array<std::string_view, 14> letterTerritories{"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                                                        "NI", "PA", "PH", "PR", "SV", "US", "VE"};
    // language[_TERRITORY][.codeset][@modifier]
    const std::string_view name(wanted.constData(), static_cast<std::size_t>(wanted.size()));
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    const std::size_t underscore = language.find('_');
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view() : language.substr(underscore + 1);
    const bool letter =
        std::find(letterTerritories.begin(), letterTerritories.end(), territory) != letterTerritories.end();
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QStringList TitleStripReadouts(FunctionWindow& w)
{
    QStringList readouts;
    for (const QString& line : w.PictureTexts().derived) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !readouts.contains(text))
            readouts.append(text);
    }
    return readouts;
}

QByteArray HandoutBytes(FunctionWindow& w, const Choice& choice, const QPageSize& page, const table::Table& values)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kPointsDpi);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    const model::PictureTexts texts = w.PictureTexts();
    const QString title = texts.Heading().isEmpty() ? QStringLiteral("Quillmark") : texts.Heading();
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Quillmark"));

    const QSizeF paper = page.size(QPageSize::Point);
    const double width = paper.width() - 2 * kMargin;
    const double bottom = paper.height() - kMargin;
    QPainter painter(&pdf);
    painter.setPen(Qt::black);
    double y = kMargin;

    y += TextLine(painter, QPointF(kMargin, y), width, HandoutFont(18, true), title) + kGap;

    // The picture, as wide as the text, or less where it would take too
    // much of the page.
    // The title and the equations are the handout's own lines: the picture
    // leaves them out, and the equation strip with them.
    Choice inPicture = choice;
    inPicture.titleAndEquations = false;
    if (inPicture.area == Area::PlotWithEquations)
        inPicture.area = Area::Plot;
    const QSizeF picture = AreaRect(w, inPicture.area).size();
    const bool wholeWindow = inPicture.area == Area::WholeWindow;
    const double pictureWidth = wholeWindow ? paper.width() - 2 * kWholeWindowMargin : width;
    const double share = wholeWindow ? kWholeWindowShare : kPictureShare;
    const double scale = std::min(pictureWidth / picture.width(), share * paper.height() / picture.height());
    const QSizeF shown = picture * scale;
    painter.save();
    painter.translate((paper.width() - shown.width()) / 2.0, y);
    painter.scale(scale, scale);
    PaintPicture(painter, w, inPicture);
    painter.restore();
    y += shown.height() + kGap;

    painter.setPen(Qt::black);
    // As the strip shows them: a caption's line break is a new line.
    auto asShown = [](QString text) { return text.replace(QChar(13), QLatin1Char('\n')); };
    if (!texts.generalForm.isEmpty())
        y += LabelledLine(painter, QPointF(kMargin, y), QStringLiteral("General form:"), asShown(texts.generalForm));
    if (!texts.result.isEmpty())
        y += LabelledLine(painter, QPointF(kMargin, y), QStringLiteral("Resulting equation:"), asShown(texts.result));
    // The whole window shows them already, in its title strip.
    if (!wholeWindow)
        for (const QString& readout : TitleStripReadouts(w))
            y += LabelledLine(painter, QPointF(kMargin, y), QString(), readout);
    y += kGap;

    // The teacher's note of the lesson's step on show: its lines as
    // paragraphs, wrapped and going on from page to page as the theory does.
    if (const QString note = classroom::NoteOnShow(w); !note.isEmpty()) {
        y += TextLine(painter, QPointF(kMargin, y), width, HandoutFont(12, true), QStringLiteral("Note")) + 4;
        QTextDocument document;
        LayOut(document, pdf, width);
        document.setDefaultFont(HandoutFont(kTheoryPoints));
        document.setPlainText(note);
        Flow(painter, pdf, document, y, bottom);
    }

    if (const theory::Text* text = theory::FindText(w.currentTopic)) {
        y += TextLine(painter, QPointF(kMargin, y), width, HandoutFont(12, true), QStringLiteral("Theory")) + 4;
        QTextDocument document;
        LayOut(document, pdf, width);
        FillTheory(document, text, kTheoryPoints);
        Flow(painter, pdf, document, y, bottom);
    }
    if (values.Available() && !values.rows.empty())
        PrintTable(painter, pdf, values, y, width, bottom);
    painter.end();
    return bytes;
}

} // namespace output
