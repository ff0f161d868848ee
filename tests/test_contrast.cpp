// The contrast each theme reaches, measured in what the program draws: every
// topic is chosen through the menus under each theme, the whole window is
// drawn as a picture, and each of its texts and drawings is measured against
// the background it lies on. Every colour found must be one the theme's
// table names (or the painter's blend of two of them at a text's edges).
//
// With QUILLMARK_CONTRAST_REPORT set to a file name, the measurements are
// written there as the tables of docs/contrast.md.

#include "Driver.h"

#include "app/Topics.h"
#include "output/Picture.h"
#include "theme/Theme.h"
#include "ui/Access.h"
#include "ui/Controls.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QtTest>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

// Curves of one picture that a colour-blind viewer sees this far apart or
// less (CIE76, after simulating the deficiency) count as the same colour.
constexpr double kLeastColourBlindDistance = 20.0;
// Lines, axes and the grid against the plot area.
constexpr double kLeastGraphicContrast = 3.0;
// A colour the theme does not name, drawn on fewer pixels than this in a
// part, is the painter's blend at an edge or a crossing; so is a curve's
// colour on fewer (a curve crossing a label).
constexpr int kFewestPixels = 4;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb c)
{
    return 0.2126 * Linear(qRed(c)) + 0.7152 * Linear(qGreen(c)) + 0.0722 * Linear(qBlue(c));
}

double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

std::array<double, 3> Lab(std::array<double, 3> rgb)
{
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

std::array<double, 3> Seen(QRgb c, const Matrix* deficiency)
{
    const std::array<double, 3> linear{Linear(qRed(c)), Linear(qGreen(c)), Linear(qBlue(c))};
    if (!deficiency)
        return linear;
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        double v = 0.0;
        for (int j = 0; j < 3; ++j)
            v += (*deficiency)[i][j] * linear[j];
        seen[i] = std::clamp(v, 0.0, 1.0);
    }
    return seen;
}

double Distance(QRgb a, QRgb b, const Matrix* deficiency)
{
    const auto la = Lab(Seen(a, deficiency));
    const auto lb = Lab(Seen(b, deficiency));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

QString Hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

enum class Kind { Text, Curve, Graphic, Other };

struct Named {
    QString name;
    Kind kind;
    bool line = false; // a curve's colour, to tell apart from the others
    // A kept curve's: each has a dash pattern of its own too, so two kept
    // curves are told apart by more than their colours.
    bool dashed = false;
};

// What each colour of a theme is for, on the plot area (with the labels on
// it) or elsewhere; a colour with several uses is held to the strictest.
std::map<QRgb, Named> NamesOf(const theme::Theme& t, bool plot, bool grounds = false)
{
    const theme::Colours& c = t.colours;
    std::vector<std::pair<Named, QColor>> uses;
    if (plot) {
        uses = {
            {{"axes and plot texts", Kind::Text}, c.axis},  {{"rays", Kind::Text, true}, c.ray},
            {{"curve", Kind::Curve, true}, c.curve},        {{"second curve", Kind::Curve, true}, c.second},
            {{"guide lines", Kind::Curve, true}, c.guide},        {{"grid", Kind::Graphic}, c.grid},
            {{"every fifth grid line", Kind::Graphic}, c.gridFifth}, {{"plot area", Kind::Other}, c.plotBackground},
            {{"grid values", Kind::Text}, c.axisNumbers},
        };
        for (int i = 0; i < theme::kKeptCurves; ++i)
            uses.push_back({{QStringLiteral("kept curve %1").arg(i + 1), Kind::Curve, true, true}, c.kept[i]});
    } else {
        uses = {
            {{"headings", Kind::Text}, c.heading},           {{"general form", Kind::Text}, c.equation},
            {{"result and values", Kind::Text}, c.result},   {{"coefficient names", Kind::Text}, c.names},
            {{"title strip text", Kind::Text}, c.titleText}, {{"program's name", Kind::Text}, c.titleName}, {{"Replot face", Kind::Text}, c.replotText},
            {{"theory text", Kind::Text}, c.theoryText},     {{"window", Kind::Other}, c.window},
            {{"title strip", Kind::Other}, c.titleBackground}, {{"Replot", Kind::Other}, c.replotBackground},
            {{"theory box", Kind::Other}, c.theoryBackground}, {{"typed function's box", Kind::Other}, c.frameLight},
        };
    }
    std::map<QRgb, Named> names;
    for (const auto& [named, colour] : uses) {
        if (grounds && named.kind != Kind::Other)
            continue;
        const QRgb rgb = colour.rgb();
        auto it = names.find(rgb);
        if (it == names.end())
            names.emplace(rgb, named);
        else if (named.kind < it->second.kind)
            it->second = named;
        else if (named.kind == it->second.kind && !it->second.name.contains(named.name))
            it->second.name += QStringLiteral(" / ") + named.name;
    }
    return names;
}

struct Region {
    QString part;
    QRect rect;
    bool plot = false;
};

// The parts of the window whose colours are the program's: surfaces (less
// the toolkit's controls on them), labels, options' captions and the text
// boxes inside their frames.
std::vector<Region> RegionsOf(Driver& d)
{
    FunctionWindow& w = d.w();
    std::vector<Region> regions;
    QWidget* client = w.Client();
    auto inClient = [client](QWidget* widget) { return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size()); };
    for (ui::Surface* surface : client->findChildren<ui::Surface*>()) {
        if (!surface->isVisibleTo(client))
            continue;
        QRect rect = inClient(surface);
        for (auto* bar : surface->findChildren<QScrollBar*>())
            if (bar->isVisibleTo(client))
                rect.setRight(std::min(rect.right(), inClient(bar).left() - 1));
        const QString name = surface->accessibleName().isEmpty() ? QStringLiteral("Coefficient name")
                                                                  : surface->accessibleName();
        regions.push_back({name, rect, surface == d.PlotArea()});
    }
    for (ui::Label* label : client->findChildren<ui::Label*>())
        if (label->isVisibleTo(client) && !label->OutputText().trimmed().isEmpty())
            regions.push_back({QStringLiteral("Label"), inClient(label), label->parentWidget() == d.PlotArea()});
    for (ui::CheckBox* box : client->findChildren<ui::CheckBox*>())
        if (box->isVisibleTo(client))
            regions.push_back({QStringLiteral("Option caption"), inClient(box).adjusted(18, 0, 0, 0)});
    for (ui::TextBox* box : client->findChildren<ui::TextBox*>())
        if (box->isVisibleTo(client) && !box->text().isEmpty())
            regions.push_back({QStringLiteral("Text box"), inClient(box).adjusted(3, 3, -3, -3)});
    return regions;
}

// Whether c lies between two colours, as a painter's blend of them does;
// share: how much of b is in it.
bool Between(QRgb c, QRgb a, QRgb b, double* share = nullptr)
{
    const std::array<double, 3> ca{double(qRed(a)), double(qGreen(a)), double(qBlue(a))};
    const std::array<double, 3> cb{double(qRed(b)), double(qGreen(b)), double(qBlue(b))};
    const std::array<double, 3> cc{double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
    double num = 0.0;
    double den = 0.0;
    for (int i = 0; i < 3; ++i) {
        num += (cc[i] - ca[i]) * (cb[i] - ca[i]);
        den += (cb[i] - ca[i]) * (cb[i] - ca[i]);
    }
    if (den == 0.0)
        return false;
    const double t = std::clamp(num / den, 0.0, 1.0);
    for (int i = 0; i < 3; ++i)
        if (std::abs(ca[i] + t * (cb[i] - ca[i]) - cc[i]) > 3.0)
            return false;
    if (share)
        *share = t;
    return true;
}

struct Measure {
    QString theme;
    QString use;
    QString on;
    QRgb colour;
    QRgb background;
    double ratio;
    double least;
    QString where; // the first topic it was measured in
};

struct Pair {
    QString theme;
    QString a;
    QString b;
    double protan;
    double deutan;
    QString where;
};

std::vector<Measure> measures;
std::vector<Pair> pairs;

void Note(const Measure& m)
{
    for (Measure& known : measures)
        if (known.theme == m.theme && known.colour == m.colour && known.background == m.background) {
            known.least = std::max(known.least, m.least);
            return;
        }
    measures.push_back(m);
}

void NotePair(Pair p)
{
    if (p.b < p.a)
        std::swap(p.a, p.b);
    for (const Pair& known : pairs)
        if (known.theme == p.theme && ((known.a == p.a && known.b == p.b) || (known.a == p.b && known.b == p.a)))
            return;
    pairs.push_back(p);
}

QImage WholeWindow(FunctionWindow& w)
{
    const QSize size = w.Client()->DesignSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    output::Choice choice;
    choice.area = output::Area::WholeWindow;
    output::PaintPicture(painter, w, choice);
    return image;
}

// The topics a user can show: every function and example, and the
// hyperbolic orbit.
QStringList ShownTopics()
{
    QStringList keys;
    for (const TopicEntry& topic : AllTopics())
        if (topic.kind == TopicKind::Function || topic.kind == TopicKind::Example)
            keys.append(topic.Key());
    return keys;
}

// What is wrong with the picture of one topic under a theme; every
// measurement is noted for the report.
QStringList Faults(Driver& d, const theme::Theme& t, const QString& topic)
{
    FunctionWindow& w = d.w();
    QStringList faults;
    const QImage image = WholeWindow(w);
    const bool held = &t != &theme::Classic();
    for (const Region& region : RegionsOf(d)) {
        const std::map<QRgb, Named> names = NamesOf(t, region.plot);
        const std::map<QRgb, Named> grounds = NamesOf(t, region.plot, true);
        QHash<QRgb, int> counts;
        const QRect rect = region.rect & image.rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++counts[image.pixel(x, y) | 0xFF000000u];
        if (counts.isEmpty())
            continue;
        QRgb background = 0;
        int most = -1;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        std::vector<QRgb> named;
        std::vector<QRgb> unnamed;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it.key() == background)
                continue;
            if (names.count(it.key()))
                named.push_back(it.key());
            else if (it.value() >= kFewestPixels)
                unnamed.push_back(it.key());
        }
        if (held && !names.count(background))
            faults << QStringLiteral("%1 in %2: background %3 is no colour of the theme")
                          .arg(topic, region.part, Hex(background));
        // A colour no use names is a blend of two that are there, or of the
        // background and a theme's colour: small text may show no pixel of
        // its own colour, and then the colour most of a blend is counts as
        // drawn.
        std::vector<QRgb> present = named;
        present.push_back(background);
        auto explained = [&present](QRgb c) {
            for (std::size_t i = 0; i < present.size(); ++i)
                for (std::size_t j = i + 1; j < present.size(); ++j)
                    if (Between(c, present[i], present[j]))
                        return true;
            return false;
        };
        std::set<QRgb> blendedIn;
        for (QRgb c : unnamed)
            for (const auto& [colour, use] : names) {
                double share = 0.0;
                if (!explained(c) && colour != background && Between(c, background, colour, &share) &&
                    share >= 0.5)
                    blendedIn.insert(colour);
            }
        present.insert(present.end(), blendedIn.begin(), blendedIn.end());
        for (QRgb c : unnamed) {
            bool blend = explained(c);
            for (auto it = names.begin(); it != names.end() && !blend; ++it)
                blend = it->first != background && Between(c, background, it->first);
            if (!blend && held)
                faults << QStringLiteral("%1 in %2: %3 on %4 is no colour of the theme")
                              .arg(topic, region.part, Hex(c), Hex(background));
        }
        for (QRgb c : blendedIn)
            if (std::find(named.begin(), named.end(), c) == named.end())
                named.push_back(c);
        std::vector<QRgb> curves;
        for (QRgb c : named) {
            const Named& use = names.at(c);
            if (use.kind == Kind::Other)
                continue;
            const double least = use.kind == Kind::Text  ? t.textContrast
                                 : use.kind == Kind::Curve ? std::max(kLeastGraphicContrast, t.textContrast >= 7.0 ? 7.0 : 0.0)
                                                           : kLeastGraphicContrast;
            const double ratio = ContrastRatio(c, background);
            const auto on = grounds.find(background);
            Note({QString::fromLatin1(t.key), use.name, on == grounds.end() ? Hex(background) : on->second.name, c,
                  background, ratio, held ? least : 0.0, topic});
            if (held && ratio < least)
                faults << QStringLiteral("%1 in %2: %3 %4 on %5 is %6:1, less than %7:1")
                              .arg(topic, region.part, use.name, Hex(c), Hex(background))
                              .arg(ratio, 0, 'f', 2)
                              .arg(least);
            if (region.plot && use.line && counts.value(c) >= kFewestPixels)
                curves.push_back(c);
        }
        for (std::size_t i = 0; i < curves.size(); ++i)
            for (std::size_t j = i + 1; j < curves.size(); ++j) {
                const double protan = Distance(curves[i], curves[j], &kProtanopia);
                const double deutan = Distance(curves[i], curves[j], &kDeuteranopia);
                NotePair({QString::fromLatin1(t.key), names.at(curves[i]).name, names.at(curves[j]).name, protan,
                          deutan, topic});
                const bool bothDashed = names.at(curves[i]).dashed && names.at(curves[j]).dashed;
                if (held && !bothDashed && std::min(protan, deutan) <= kLeastColourBlindDistance)
                    faults << QStringLiteral("%1: %2 and %3 are %4 (protanopia) and %5 (deuteranopia) apart")
                                  .arg(topic, names.at(curves[i]).name, names.at(curves[j]).name)
                                  .arg(protan, 0, 'f', 1)
                                  .arg(deutan, 0, 'f', 1);
            }
    }
    return faults;
}

void WriteReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString text = QStringLiteral(
        "# Contrast of the themes\n\n"
        "Measured by `tests/test_contrast.cpp` in the pictures the program draws: every function and example "
        "is shown under each theme, the whole window is drawn, and each colour found in a part of the window "
        "(a surface, a label, an option's caption, a text box) is measured against that part's background. "
        "The ratio is WCAG 2.1's contrast ratio; *least* is what the suite requires (texts 4.5:1, in High "
        "Contrast 7:1; curves, axes and the grid 3:1, High Contrast's curves 7:1). The program's own colours, "
        "Classic, are shown for comparison and held to nothing. Written by running the test with "
        "`QUILLMARK_CONTRAST_REPORT=docs/contrast.md`.\n");
    // In the menu's order of themes, and by what is measured, whatever
    // order the pixels were met in.
    auto rank = [](const QString& key) { return theme::Find(key) - &theme::Themes().front(); };
    std::stable_sort(measures.begin(), measures.end(), [&rank](const Measure& a, const Measure& b) {
        return std::make_tuple(rank(a.theme), a.use, a.on) < std::make_tuple(rank(b.theme), b.use, b.on);
    });
    std::stable_sort(pairs.begin(), pairs.end(), [&rank](const Pair& a, const Pair& b) {
        return std::make_tuple(rank(a.theme), std::min(a.a, a.b), std::max(a.a, a.b)) <
               std::make_tuple(rank(b.theme), std::min(b.a, b.b), std::max(b.a, b.b));
    });
    QString current;
    for (const Measure& m : measures) {
        if (m.theme != current) {
            current = m.theme;
            text += QStringLiteral("\n## %1\n\n| What | Colour | On | Background | Ratio | Least | First seen in |\n"
                                   "|---|---|---|---|---|---|---|\n")
                        .arg(theme::Find(m.theme)->caption);
        }
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5:1 | %6 | %7 |\n")
                    .arg(m.use, Hex(m.colour), m.on, Hex(m.background))
                    .arg(m.ratio, 0, 'f', 2)
                    .arg(m.least > 0.0 ? QStringLiteral("%1:1").arg(m.least) : QStringLiteral("–"), m.where);
    }
    text += QStringLiteral("\n## Curves of one picture, as colour-blind viewers see them\n\n"
                           "CIE76 distance between two curve colours drawn in the same picture, after simulating "
                           "protanopia and deuteranopia (Machado, Oliveira and Fernandes 2009, severity 1). The "
                           "suite requires more than %1 in every theme but Classic, except between two kept "
                           "curves, which also differ in their dash patterns.\n\n"
                           "| Theme | Curves | Protanopia | Deuteranopia | Seen in |\n|---|---|---|---|---|\n")
                .arg(kLeastColourBlindDistance);
    for (const Pair& p : pairs)
        text += QStringLiteral("| %1 | %2 and %3 | %4 | %5 | %6 |\n")
                    .arg(theme::Find(p.theme)->caption, p.a, p.b)
                    .arg(p.protan, 0, 'f', 1)
                    .arg(p.deutan, 0, 'f', 1)
                    .arg(p.where);
    file.write(text.toUtf8());
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void themes_data();
    void themes();
    void cleanupTestCase()
    {
        const QString path = qEnvironmentVariable("QUILLMARK_CONTRAST_REPORT");
        if (!path.isEmpty())
            WriteReport(path);
    }
};

void ContrastTest::themes_data()
{
    QTest::addColumn<QString>("key");
    for (const theme::Theme& t : theme::Themes())
        QTest::newRow(t.key) << QString::fromLatin1(t.key);
}

void ContrastTest::themes()
{
    QFETCH(QString, key);
    const theme::Theme* t = theme::Find(key);
    QVERIFY(t);
    Driver d;
    QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Theme"), t->caption}));
    QStringList faults;
    int topics = 0;
    for (const QString& topic : ShownTopics()) {
        QVERIFY2(d.Choose(topic), qPrintable(topic));
        faults += Faults(d, *t, topic);
        ++topics;
        // The hyperbolic orbit is the Orbits text two lines down.
        if (topic == QLatin1String("Orbits")) {
            d.ScrollTheory(2);
            faults += Faults(d, *t, QStringLiteral("Orbits, hyperbolic"));
        }
    }
    QVERIFY(topics > 20);
    // Kept curves with their legend, and the grid's values, over a sine.
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    for (const char* amplitude : {"2", "3", "4", "6", "7", "8"}) {
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Keep Curve")}));
        d.TypeAndReplot({QString::fromLatin1(amplitude)});
    }
    QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Axis Numbers")}));
    faults += Faults(d, *t, QStringLiteral("Sine, six kept curves"));
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(ContrastTest)

#include "test_contrast.moc"
