#include "TestSupport.h"
#include "app/Topics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The menu tree as captions, one entry per line, submenus indented.
void DescribeMenu(const QList<QAction*>& actions, int depth, QStringList& out)
{
    for (QAction* action : actions) {
        const QString indent(depth * 2, QLatin1Char(' '));
        out << indent + (action->isSeparator() ? QStringLiteral("---") : action->text());
        if (action->menu())
            DescribeMenu(action->menu()->actions(), depth + 1, out);
    }
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheClientArea_data();
    void layoutOfTheClientArea();
    void menuTreeCaptions();
    void startUpState();
    void framesAroundPlotAndTheory();
    void captionClock_data();
    void captionClock();
    void clockTimer();
    void aboutBox();
    void replotDispatcherIsExact();
    void submenuTitlesSetTopicAndGroup();
    void functionMenuSuppressesReplot();
    void everyControlHasAnAccessibleName();
    void exitEndsTheProgram();
    void closingTheWindowEndsTheProgram();
    void designFontsResolveToMetricCompatibleFaces();
};

void WindowTest::layoutOfTheClientArea_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("picPlot") << "picPlot" << QRect(16, 16, 360, 240);
    QTest::newRow("lblGeneralForm") << "lblGeneralForm" << QRect(16, 280, 49, 17);
    QTest::newRow("lblEquationForm") << "lblEquationForm" << QRect(64, 280, 313, 17);
    QTest::newRow("lblResultHeading") << "lblResultHeading" << QRect(16, 296, 49, 17);
    QTest::newRow("lblFnResult") << "lblFnResult" << QRect(64, 296, 313, 17);
    QTest::newRow("lblCoefficientsHeading") << "lblCoefficientsHeading" << QRect(467, 16, 99, 20);
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("picCoeff(%d)", i) << QStringLiteral("picCoeff%1").arg(i) << QRect(408, 48 + 24 * i, 32, 17);
        QTest::addRow("txtCoeff(%d)", i) << QStringLiteral("txtCoeff%1").arg(i) << QRect(440, 48 + 24 * i, 49, 19);
        QTest::addRow("sclCoeff(%d)", i) << QStringLiteral("sclCoeff%1").arg(i) << QRect(504, 48 + 24 * i, 97, 17);
    }
    QTest::newRow("picReplot") << "picReplot" << QRect(408, 216, 65, 25);
    QTest::newRow("chkClear") << "chkClear" << QRect(480, 208, 121, 17);
    QTest::newRow("picClrLite") << "picClrLite" << QRect(480, 208, 17, 17);
    QTest::newRow("chkPlot") << "chkPlot" << QRect(480, 232, 129, 17);
    QTest::newRow("picPlotLite") << "picPlotLite" << QRect(480, 232, 17, 17);
    QTest::newRow("picTitle") << "picTitle" << QRect(400, 280, 209, 33);
    QTest::newRow("picText") << "picText" << QRect(8, 328, 609, 80);
    QTest::newRow("sclTheory") << "sclTheory" << QRect(592, 0, 17, 80);
}

void WindowTest::layoutOfTheClientArea()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    WindowFixture f;
    FunctionWindow& w = f.w();
    QHash<QString, QWidget*> controls{
        {"picPlot", w.plotArea.picPlot},
        {"lblGeneralForm", w.strip.lblGeneralForm},
        {"lblEquationForm", w.strip.lblEquationForm},
        {"lblResultHeading", w.strip.lblResultHeading},
        {"lblFnResult", w.strip.lblFnResult},
        {"lblCoefficientsHeading", w.panel.lblCoefficientsHeading},
        {"picReplot", w.panel.picReplot},
        {"chkClear", w.panel.chkClear},
        {"picClrLite", w.panel.picClrLite},
        {"chkPlot", w.panel.chkPlot},
        {"picPlotLite", w.panel.picPlotLite},
        {"picTitle", w.titleTheory.picTitle},
        {"picText", w.titleTheory.picText},
        {"sclTheory", w.titleTheory.sclTheory},
    };
    for (int i = 0; i < 5; ++i) {
        controls.insert(QStringLiteral("picCoeff%1").arg(i), w.panel.picCoeff[i]);
        controls.insert(QStringLiteral("txtCoeff%1").arg(i), w.panel.txtCoeff[i]);
        controls.insert(QStringLiteral("sclCoeff%1").arg(i), w.panel.sclCoeff[i]);
    }
    QVERIFY(controls.contains(control));
    QCOMPARE(controls[control]->geometry(), geometry);
    // Everything sits on the client area, except the theory scroll bar, which
    // lives inside the theory box.
    QCOMPARE(controls[control]->parentWidget(),
             control == "sclTheory" ? static_cast<QWidget*>(w.titleTheory.picText) : w.Client());
}

void WindowTest::menuTreeCaptions()
{
    WindowFixture f;
    QStringList tree;
    DescribeMenu(f.w().menuBar()->actions(), 0, tree);
    const QStringList expected{
        "File",
        "  Print",
        "  Print Preview...",
        "  Print With Options...",
        "  Export Picture...",
        "  Copy Picture",
        "  Export Handout...",
        "  ---",
        "  New Lesson",
        "  Open Lesson...",
        "  Save Lesson",
        "  Save Lesson As...",
        "  Recent Lessons",
        "  ---",
        "  Exit",
        "Function",
        "  Trigonometric",
        "    Sine",
        "    Cosine",
        "    Tangent",
        "    Cosecant",
        "    Secant",
        "    Cotangent",
        "  Conic",
        "    Circle",
        "    Ellipse",
        "    Parabola",
        "    Hyperbola",
        "  Polynomial",
        "  Line",
        "    Point Slope Form",
        "    Slope Y-Intercept Form",
        "    Two Point Form",
        "    Line Segment",
        "  Exp/Log",
        "    Exponential",
        "    Logarithmic",
        "  Own Function",
        "View",
        "  Zoom In",
        "  Zoom Out",
        "  ---",
        "  Display Size",
        "    100%",
        "    125%",
        "    150%",
        "    200%",
        "    250%",
        "    300%",
        "    ---",
        "    Fit to Screen",
        "  Full Screen",
        "  ---",
        "  Animate",
        "    ---",
        "    Stop Animation",
        "    Faster",
        "    Slower",
        "  Trace",
        "  ---",
        "  Table of Values",
        "  ---",
        "  Keep Curve",
        "  Clear Kept Curves",
        "  Axis Numbers",
        "  ---",
        "  Theme",
        "    Classic",
        "    High Contrast",
        "    Dark",
        "    Projector",
        "  Line Width",
        "    1",
        "    2",
        "    3",
        "  ---",
        "  Play Curve",
        "Examples",
        "  Converging Lines",
        "  Hyperbolae",
        "  Cylinder",
        "  Globe",
        "  Parabolic Mirror",
        "  Planet X",
        "  Orbits",
        "Lesson",
        "  Add Step",
        "  Replace Step",
        "  Delete Step",
        "  ---",
        "  Next Step",
        "  Previous Step",
        "  ---",
        "  Step Notes...",
        "Help",
        "  Theory",
        "  Setting Coefficients",
        "  Clear Before Plot",
        "  Plot On Change",
        "  Replot",
        "  Equation Form and Result",
        "  Own Function",
        "  ---",
        "  About Orrindale",
    };
    QCOMPARE(tree, expected);
    // The keyboard shortcuts leave the captions as they are.
    QCOMPARE(f.w().menus.mnPrint->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(f.w().menus.mnExit->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(f.w().menus.mnZoomIn->Action()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    QCOMPARE(f.w().menus.mnZoomOut->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
}

void WindowTest::startUpState()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    QCOMPARE(w.Caption(), QStringLiteral("Quillmark"));
    QCOMPARE(w.pos(), QPoint(0, 0));
    QCOMPARE(w.currentTopic, QString());
    QCOMPARE(w.currentGroup, QString());
    QCOMPARE(w.zoomFactor, 1.0);
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(w.combinedDrawing, 0);
    QCOMPARE(w.lastSlotChanged, 0);
    QCOMPARE(w.theoryPagePrevious, 0);
    for (int flag : w.coeffsInitialised)
        QCOMPARE(flag, 0);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(w.panel.sclCoeff[i]->isHidden());
        QVERIFY(!w.panel.txtCoeff[i]->isHidden());
        QCOMPARE(w.panel.txtCoeff[i]->text(), QString());
        QCOMPARE(w.panel.sclCoeff[i]->value(), 0);
        QCOMPARE(w.panel.sclCoeff[i]->minimum(), -300);
        QCOMPARE(w.panel.sclCoeff[i]->maximum(), 300);
        QCOMPARE(w.panel.sclCoeff[i]->singleStep(), 1);
        QCOMPARE(w.panel.sclCoeff[i]->pageStep(), 10);
        QCOMPARE(PrintedText(w.panel.picCoeff[i]), QString());
    }
    QCOMPARE(w.panel.chkClear->Value(), 1);
    QCOMPARE(w.panel.picClrLite->Colour(), QColor(255, 0, 0));
    QCOMPARE(w.panel.chkPlot->Value(), 0);
    QCOMPARE(w.panel.picPlotLite->Colour(), QColor(0, 0, 0));
    QCOMPARE(w.strip.lblEquationForm->Caption(), QString());
    QCOMPARE(w.strip.lblFnResult->Caption(), QString());
    QCOMPARE(w.strip.lblEquationForm->font().pixelSize(), 13); // 9.75 points
    QCOMPARE(w.titleTheory.picText->TextFont().pixelSize(), 13);
    QCOMPARE(PrintedText(w.titleTheory.picTitle), QString());
    QCOMPARE(PrintedText(w.titleTheory.picText), QString());
    QCOMPARE(w.titleTheory.sclTheory->maximum(), 10);
    QCOMPARE(w.titleTheory.sclTheory->pageStep(), 3);
    QCOMPARE(PrintedText(w.panel.picReplot), QStringLiteral("Replot"));
    QCOMPARE(w.tmrDateTime.interval(), 60000);
    QVERIFY(w.tmrDateTime.isActive());
}

void WindowTest::framesAroundPlotAndTheory()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage client = w.Client()->grab().toImage();
    for (QWidget* control : {static_cast<QWidget*>(w.plotArea.picPlot), static_cast<QWidget*>(w.titleTheory.picText)}) {
        const QRect r = control->geometry();
        QCOMPARE(client.pixelColor(r.left() + 5, r.top() - 1), QColor(Qt::black));
        QCOMPARE(client.pixelColor(r.left() - 1, r.top() + 5), QColor(Qt::black));
        QCOMPARE(client.pixelColor(r.left() + 5, r.bottom() + 1), QColor(Qt::white));
        QCOMPARE(client.pixelColor(r.right() + 1, r.top() + 5), QColor(Qt::white));
    }
    // The etched frame around the plot area: grey outline, white one inside it.
    QCOMPARE(client.pixelColor(100, 8), QColor(128, 128, 128));
    QCOMPARE(client.pixelColor(100, 9), QColor(Qt::white));
    QCOMPARE(client.pixelColor(200, 300), QColor(192, 192, 192));
}

void WindowTest::captionClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("caption");
    QTest::newRow("afternoon") << QDateTime(QDate(1996, 3, 7), QTime(15, 5)) << "QUILLMARK    March 7, 1996    3:05 PM";
    QTest::newRow("after midnight") << QDateTime(QDate(2026, 12, 22), QTime(0, 5))
                                    << "QUILLMARK    December 22, 2026    12:05 AM";
    QTest::newRow("half past noon") << QDateTime(QDate(2027, 1, 1), QTime(12, 30))
                                    << "QUILLMARK    January 1, 2027    12:30 PM";
    QTest::newRow("before midnight") << QDateTime(QDate(2026, 9, 30), QTime(23, 59))
                                     << "QUILLMARK    September 30, 2026    11:59 PM";
    QTest::newRow("morning") << QDateTime(QDate(2026, 5, 1), QTime(9, 0)) << "QUILLMARK    May 1, 2026    9:00 AM";
}

void WindowTest::captionClock()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, caption);
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(CaptionClockText(now), caption);
    QLocale::setDefault(previous);
}

void WindowTest::clockTimer()
{
    WindowFixture f;
    // Same timer, shorter wait.
    f.w().tmrDateTime.setInterval(5);
    QTRY_VERIFY(f.w().Caption() != QStringLiteral("Quillmark"));
    QVERIFY(f.w().Caption().startsWith(QStringLiteral("QUILLMARK    ")));
    QVERIFY(f.w().Caption().endsWith(QStringLiteral("AM")) || f.w().Caption().endsWith(QStringLiteral("PM")));
}

void WindowTest::aboutBox()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.show();
    Choose({w.menus.mnHelp, w.menus.mnAbout});
    QVERIFY(w.about);
    QVERIFY(w.about->isVisible());
    QVERIFY(w.about->isModal());
    QCOMPARE(w.about->windowTitle(), QStringLiteral("About Orrindale"));
    QCOMPARE(w.about->size(), QSize(249, 125));
    auto* label = w.about->findChild<ui::Label*>(QStringLiteral("lblAboutText"));
    QVERIFY(label);
    QVERIFY(label->Caption().startsWith(QStringLiteral("Orrindale Version 1.1") + QChar(13)));
    auto* close = w.about->findChild<ui::MenuEntry*>(QStringLiteral("mnCloseAbout"));
    QVERIFY(close);
    QCOMPARE(close->Caption(), QStringLiteral("Close"));
    close->Click();
    QVERIFY(!w.about->isVisible());
}

void WindowTest::replotDispatcherIsExact()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    for (const char* key : {"sine", "Sine ", "", "Sinusoid", "Replot"}) {
        w.currentTopic = QString::fromLatin1(key);
        f.plot.Reset();
        ReplotCurrentTopic(w);
        QVERIFY2(f.plot.lines.empty(), key);
        QCOMPARE(w.currentTopic, QString::fromLatin1(key));
    }
    // The table holds the 26 topics in the dispatcher's order.
    const auto& topics = PlotTopics();
    QCOMPARE(QLatin1String(topics.front().key), QLatin1String("LinA"));
    QCOMPARE(QLatin1String(topics[11].key), QLatin1String("Polynomial"));
    QCOMPARE(QLatin1String(topics[24].key), QLatin1String("Logarithmic"));
    QCOMPARE(QLatin1String(topics.back().key), QLatin1String("OwnFunction"));
    QCOMPARE(PlotTopicIndex(QStringLiteral("Orbits1")), 22);
}

void WindowTest::submenuTitlesSetTopicAndGroup()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    struct Case {
        ui::MenuEntry* entry;
        const char* key;
    };
    for (const Case& c :
         {Case{w.menus.mnSinusoid, "Sinusoid"}, Case{w.menus.mnConic, "Conic"}, Case{w.menus.mnLine, "Line"}}) {
        f.plot.Reset();
        Choose({w.menus.mnSelectFunction, c.entry});
        QCOMPARE(w.currentTopic, QString::fromLatin1(c.key));
        QCOMPARE(w.currentGroup, QString::fromLatin1(c.key));
        QVERIFY(f.plot.lines.empty());
        QVERIFY(!PrintedText(w.titleTheory.picText).isEmpty());
    }
    // Opening Exp/Log does nothing by itself.
    Choose({w.menus.mnSelectFunction, w.menus.mnExpLog});
    QCOMPARE(w.currentTopic, QStringLiteral("Line"));
}

void WindowTest::functionMenuSuppressesReplot()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);
    w.replotSuppressed = 0;
    Choose({w.menus.mnExamples});
    QCOMPARE(w.replotSuppressed, 1);
}

void WindowTest::everyControlHasAnAccessibleName()
{
    WindowFixture f;
    for (QWidget* widget : f.w().Client()->findChildren<QWidget*>()) {
        if (qobject_cast<ui::Label*>(widget) && static_cast<ui::Label*>(widget)->Caption().isEmpty() &&
            widget->accessibleName().isEmpty())
            QFAIL(qPrintable(QStringLiteral("unnamed empty label at %1,%2")
                                 .arg(widget->x())
                                 .arg(widget->y())));
        if (!qobject_cast<ui::Label*>(widget))
            QVERIFY2(!widget->accessibleName().isEmpty() || !widget->parentWidget()->accessibleName().isEmpty(),
                     widget->metaObject()->className());
    }
}

void WindowTest::exitEndsTheProgram()
{
    WindowFixture f;
    f.w().show();
    QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
    QTimer::singleShot(0, [&] { Choose({f.w().menus.mnFile, f.w().menus.mnExit}); });
    QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!f.w().isVisible());
}

void WindowTest::closingTheWindowEndsTheProgram()
{
    WindowFixture f;
    f.w().show();
    Choose({f.w().menus.mnHelp, f.w().menus.mnAbout});
    QVERIFY(f.w().about->isVisible());
    QTimer::singleShot(0, [&] { f.w().close(); });
    QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!f.w().about->isVisible());
}

void WindowTest::designFontsResolveToMetricCompatibleFaces()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    struct Case {
        QFont font;
        const char* family;
    };
    for (const Case& c :
         {Case{w.plotArea.lblFn->font(), "Liberation Sans"}, Case{w.strip.lblEquationForm->font(), "Liberation Sans"},
          Case{w.plotArea.picPlot->TextFont(), "Liberation Mono"},
          Case{w.panel.picReplot->TextFont(), "Liberation Serif"}}) {
        QCOMPARE(QFontInfo(c.font).family(), QString::fromLatin1(c.family));
        // Boxes drawn for missing glyphs would still pass a look for dark pixels.
        QVERIFY(QFontMetrics(c.font).inFont(QChar(0x00B2)));
    }
    QCOMPARE(w.plotArea.lblFn->font().pixelSize(), 13);
    QCOMPARE(w.plotArea.lblScale->font().pixelSize(), 11);
    QCOMPARE(w.panel.lblCoefficientsHeading->font().pixelSize(), 16);
    QCOMPARE(w.panel.picReplot->TextFont().pixelSize(), 18);
}

QTEST_MAIN(WindowTest)
#include "test_window.moc"
