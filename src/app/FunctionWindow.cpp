/*
 * Builds the main window of a function plotter at fixed pixel positions and wires its controls to
 * handlers that take the whole window or just one of its parts. The constructor makes the plot
 * area, equation strip, coefficient panel, title and theory text, then the menus, and only then
 * runs StartUp, which draws into those parts. Menu entries come from the topic table, and the same
 * pass fills menuPaths_, from which the named menu fields are set afterwards. Changes to the
 * picture or set-up are gathered by a timer and told through SessionChanged.
 */
#include "app/FunctionWindow.h"
#include "table/TableWindow.h"

#include "app/PanelView.h"
#include "app/PlotView.h"
#include "app/TheoryView.h"
#include "app/Topics.h"
#include "appearance/Appearance.h"
#include "classroom/History.h"
#include "classroom/LessonRoom.h"
#include "display/DisplaySize.h"
#include "keys/KeyboardUse.h"
#include "kept/KeptCurves.h"
#include "output/Menus.h"
#include "output/Print.h"
#include "own/OwnFunction.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "plot/Readout.h"
#include "sound/PlayCurve.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"
#include "theory/TheoryBox.h"
#include "theme/Theme.h"
#include "ui/Access.h"
#include "ui/Fonts.h"
#include "ui/InputWatch.h"

#include <QDateTime>
#include <QMenu>

namespace {

using ui::Face;
using ui::MakeFont;

const QColor kLightGrey(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreyShape(128, 128, 128);

// The Build methods below place everything by hand inside this size. The theory text ends lowest
// and furthest right, at x 8 + 609 = 617 and y 328 + 80 = 408, so a part that grows past it needs
// a larger client area too.
constexpr QSize kClientSize(621, 414);

// An etched frame: a grey outline with a white one a pixel right and down.
struct EtchedFrame {
    QRect grey;
    QRect white;
};
// Each frame must follow the part it surrounds by hand. The plot surface spans x 16 to 376, and
// this frame spans 8 to 384, which leaves 8 pixels on either side.
constexpr EtchedFrame kPlotAreaFrame{QRect(8, 8, 376, 257), QRect(9, 9, 376, 257)};
constexpr EtchedFrame kEquationStripFrame{QRect(8, 272, 377, 49), QRect(9, 273, 377, 49)};
constexpr EtchedFrame kCoefficientPanelFrame{QRect(392, 8, 225, 257), QRect(393, 9, 225, 257)};
constexpr EtchedFrame kTitleStripFrame{QRect(392, 272, 224, 49), QRect(393, 273, 224, 49)};

// The topic entries the menus part names, by their topic keys.
struct NamedEntry {
    // A pointer to a member of the menus part, so one loop in BuildMenus can fill all the fields
    // through menus.*field.
    ui::MenuEntry* parts::MenusPart::*field;
    const char* key;
};
// Each key here must have a path in menuPaths_ once BuildMenus has added the Function, Examples
// and Help topics. BuildMenus takes back() of the path it looks up, and an unknown key yields an
// empty path, on which back() is undefined.
constexpr NamedEntry kNamedEntries[] = {
    {&parts::MenusPart::mnSinusoid, "Sinusoid"},
    {&parts::MenusPart::mnSine, "Sine"},
    {&parts::MenusPart::mnCosine, "Cosine"},
    {&parts::MenusPart::mnTangent, "Tangent"},
    {&parts::MenusPart::mnCosecant, "Cosecant"},
    {&parts::MenusPart::mnSecant, "Secant"},
    {&parts::MenusPart::mnCotangent, "Cotangent"},
    {&parts::MenusPart::mnConic, "Conic"},
    {&parts::MenusPart::mnCircle, "Circle"},
    {&parts::MenusPart::mnEllipse, "Ellipse"},
    {&parts::MenusPart::mnParabola, "Parabola"},
    {&parts::MenusPart::mnHyperbola, "Hyperbola"},
    {&parts::MenusPart::mnPolynomial, "Polynomial"},
    {&parts::MenusPart::mnLine, "Line"},
    {&parts::MenusPart::mnPointSlope, "LinePS"},
    {&parts::MenusPart::mnSlopeIntercept, "LineSYI"},
    {&parts::MenusPart::mnTwoPoint, "LineTP"},
    {&parts::MenusPart::mnSegment, "LineSegment"},
    {&parts::MenusPart::mnExp, "Exponential"},
    {&parts::MenusPart::mnLog, "Logarithmic"},
    {&parts::MenusPart::mnOwnFunction, "OwnFunction"},
    {&parts::MenusPart::mnLinA, "LinA"},
    {&parts::MenusPart::mnHyperbola1, "Hyperbola1"},
    {&parts::MenusPart::mnSine1, "Sine1"},
    {&parts::MenusPart::mnGlobe, "Globe"},
    {&parts::MenusPart::mnMirror, "Mirror"},
    {&parts::MenusPart::mnCombo1, "Combo1"},
    {&parts::MenusPart::mnOrbits, "Orbits"},
    {&parts::MenusPart::mnTheory, "Theory"},
    {&parts::MenusPart::mnSetCoeff, "SetCoeff"},
    {&parts::MenusPart::mnClrBefPlot, "ClrBefPlot"},
    {&parts::MenusPart::mnPlotOnChg, "PlotOnChg"},
    {&parts::MenusPart::mnReplot, "Replot"},
    {&parts::MenusPart::mnEqnFormRes, "EqnFormRes"},
};

void AddEtchedFrame(ui::Form* form, const EtchedFrame& frame)
{
    form->AddOutline(frame.grey, kGreyShape);
    form->AddOutline(frame.white, kWhite);
}

// The screen reader's speaker listens to the window's parts; the picture's
// texts and zoom, and what the teaching tools do, the window tells it.
void StartSpeaking(FunctionWindow& w)
{
    // The texts, the zoom and the trigonometric test are passed as functions, not values, so each
    // call reads the window as it is at that moment. They hold the window by reference and must
    // not be called after it is gone.
    speech::Speaker* speaker =
        speech::StartSpeech({w, w.plotArea, w.strip, w.panel, w.titleTheory, w.menus},
                            {[&w] { return w.PictureTexts(); }, [&w] { return w.zoomFactor; },
                             [&w] { return TrigonometricFunctionOnShow(w); }});
    // A window without teaching tools still gets its speaker; only the trace and animation
    // announcements are left out.
    teach::TeachingTools* tools = teach::TeachingToolsOf(w);
    if (!tools)
        return;
    QObject::connect(&tools->tracer, &teach::Tracer::Switched, speaker, &speech::Speaker::TraceSwitched);
    QObject::connect(&tools->tracer, &teach::Tracer::Refused, speaker, &speech::Speaker::TraceRefused);
    // The animator reports a slot number, which is turned into that slot's name when the animation
    // starts. The speaker is the connection's context object, so Qt drops the connection when the
    // speaker is destroyed.
    QObject::connect(&tools->animator, &teach::Animator::Started, speaker,
                     [speaker, &w](int slot) { speaker->AnimationStarted(teach::SlotName(w, slot)); });
    QObject::connect(&tools->animator, &teach::Animator::Stopped, speaker, &speech::Speaker::AnimationStopped);
}

} // namespace

FunctionWindow::FunctionWindow() : ui::Window(kLightGrey, kClientSize), coeffsInitialised(PlotTopics().size(), 0)
{
    // A single-shot timer of zero length fires once, when control is back in the event loop, so
    // starting it several times within one handler still gives one SessionChanged. The session is
    // read when the timer fires, not when the change was made.
    changeTimer_.setSingleShot(true);
    changeTimer_.setInterval(0);
    connect(&changeTimer_, &QTimer::timeout, this, [this] { emit SessionChanged(CurrentSession()); });
    SetCaption(QStringLiteral("Quillmark"));
    Client()->setAccessibleName(QStringLiteral("Function plotter"));
    BuildPlotArea();
    BuildEquationStrip();
    BuildPanel();
    own::BuildOwnFunctionControls(*this);
    BuildTitleAndTheory();
    BuildMenus();
    // Needs all the parts built above, because it draws the grid, the Replot button and the
    // coefficient names. It runs before the two labels are connected below, so captions set during
    // start-up do not reach NoteChange through them.
    StartUp();
    // What else changes the picture: every replot writes the result
    // equation, a new picture its title; any menu choice may change the
    // set-up.
    for (ui::Label* label : {strip.lblFnResult, plotArea.lblFn})
        connect(label, &ui::Label::CaptionSet, this, &FunctionWindow::NoteChange);
    OnMenuChoice([this](ui::MenuEntry*) { NoteChange(); });
    // What one press of a key or a button changed is told before the next
    // press is used, however soon it comes.
    auto* input = new ui::InputWatch(this);
    input->OnPress([this] { SettleChange(); });
    input->OnKey([this](QKeyCombination, bool, QObject*) {
        SettleChange();
        return false;
    });
    input->OnKeyOffered([this](QKeyCombination) { SettleChange(); });
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &FunctionWindow::SettleChange);
    // A late machine runs the next frame before the next turn of the event
    // loop: each frame is told before the next one.
    if (teach::TeachingTools* tools = teach::TeachingToolsOf(*this))
        connect(&tools->animator, &teach::Animator::Stepped, this, &FunctionWindow::SettleChange);
    // The keyboard gets the same functions as the mouse and the View menu: OnReplotRelease also
    // serves the release on the Replot button, and ZoomIn and ZoomOut also serve the zoom entries.
    // A change to one of them changes both ways of working.
    keys::AddKeyboardUse({*this, plotArea, strip, panel, titleTheory},
                         {[this] { OnReplotRelease(*this); }, [this] { ZoomIn(*this); }, [this] { ZoomOut(*this); }});
    StartSpeaking(*this);
}

FunctionWindow::~FunctionWindow() = default;

void FunctionWindow::BuildPlotArea()
{
    ui::Form* form = Client();
    plotArea.picPlot = new ui::Surface(form, kNavy);
    plotArea.picPlot->SetPart(theme::Code(theme::Part::Plot));
    plotArea.picPlot->setGeometry(16, 16, 360, 240);
    // The scale is as large as the surface, 360 by 240, so one unit is one pixel. It starts at
    // -180, -120, which puts the point 0, 0 in the middle, 180 pixels across and 120 down.
    plotArea.picPlot->SetScale(-180, -120, 360, 240);
    plotArea.picPlot->SetForeColor(QColor(128, 128, 128));
    plotArea.picPlot->SetFillColor(kBlue);
    plotArea.picPlot->SetTextFont(MakeFont(Face::CourierNew, 9.75, true));
    // Without tracking, Qt sends move events only while a mouse button is held, and
    // OnPlotMouseMove would not follow a pointer that merely passes over the plot.
    plotArea.picPlot->setMouseTracking(true);
    connect(plotArea.picPlot, &ui::Surface::MouseMoved, this, [this](QPointF at) { OnPlotMouseMove(*this, at); });
    plotArea.picPlot->setAccessibleName(QStringLiteral("Plot area"));

    // These labels are children of the plot surface, so their positions count from its corner and
    // not from the form's. The scale legend at 8, 208 therefore stands at 24, 224 on the form.
    auto label = [&](const QRect& where, double points, bool bold, Qt::Alignment alignment, const QString& role) {
        auto* l =
            new ui::Label(plotArea.picPlot, where, MakeFont(Face::SansSerif, points, bold), kWhite, alignment, true);
        l->SetRole(role);
        return l;
    };
    plotArea.lblFn = label(QRect(8, 8, 1, 1), 9.75, true, Qt::AlignLeft, QStringLiteral("Function title"));
    plotArea.lblScale = label(QRect(8, 208, 1, 1), 8.25, false, Qt::AlignLeft, QStringLiteral("Scale legend"));
    plotArea.lblCoord = label(QRect(306, 220, 1, 1), 8.25, false, Qt::AlignHCenter, QStringLiteral("Pointer position"));
    plotArea.lblPlusY = label(QRect(166, 2, 1, 1), 9.75, true, Qt::AlignHCenter, QString());
    plotArea.lblMinusX = label(QRect(0, 112, 1, 1), 9.75, true, Qt::AlignHCenter, QString());
    plotArea.lblPlusX = label(QRect(341, 112, 1, 1), 9.75, true, Qt::AlignHCenter, QString());
    plotArea.lblMinusY = label(QRect(170, 220, 1, 1), 9.75, true, Qt::AlignHCenter, QString());
    for (ui::Label* l : {plotArea.lblFn, plotArea.lblScale, plotArea.lblCoord})
        l->SetCaption(QString());
    plotArea.lblPlusY->SetCaption(QStringLiteral("+Y"));
    plotArea.lblMinusX->SetCaption(QStringLiteral("-X"));
    plotArea.lblPlusX->SetCaption(QStringLiteral("+X"));
    plotArea.lblMinusY->SetCaption(QStringLiteral("-Y"));

    AddEtchedFrame(form, kPlotAreaFrame);
}

void FunctionWindow::BuildEquationStrip()
{
    ui::Form* form = Client();
    AddEtchedFrame(form, kEquationStripFrame);
    const QFont header = MakeFont(Face::SansSerif, 9.75, true);
    // StartUp gives both equation labels 9.75 point Arial later on, so a lasting change of their
    // size belongs there.
    const QFont equation = MakeFont(Face::Arial, 8.25);
    // The four labels form two rows and two columns that overlap by one pixel, so no gap shows
    // between their backgrounds: the first row ends at 280 + 17 = 297 and the second starts at
    // 296.
    strip.lblGeneralForm = new ui::Label(form, QRect(16, 280, 49, 17), header, kNavy, Qt::AlignHCenter, false);
    strip.lblGeneralForm->SetCaption(QStringLiteral("Form"));
    strip.lblEquationForm = new ui::Label(form, QRect(64, 280, 313, 17), equation, kBlue, Qt::AlignHCenter, false);
    strip.lblEquationForm->SetRole(QStringLiteral("General form"));
    strip.lblEquationForm->SetCaption(QString());
    strip.lblResultHeading = new ui::Label(form, QRect(16, 296, 49, 17), header, kNavy, Qt::AlignHCenter, false);
    strip.lblResultHeading->SetCaption(QStringLiteral("Result"));
    strip.lblFnResult = new ui::Label(form, QRect(64, 296, 313, 17), equation, kRed, Qt::AlignHCenter, false);
    strip.lblFnResult->SetRole(QStringLiteral("Resulting equation"));
    strip.lblFnResult->SetCaption(QString());
}

void FunctionWindow::BuildPanel()
{
    ui::Form* form = Client();
    AddEtchedFrame(form, kCoefficientPanelFrame);
    // The topic and group are read at each call, so the panel gets the scale of the topic now
    // chosen without being set up again when the topic changes.
    panel.stepScale = [this](int slot) { return StepScale(currentTopic, currentGroup, slot); };
    panel.optionChanged = [this] { NoteChange(); };
    panel.lblCoefficientsHeading = new ui::Label(form, QRect(467, 16, 99, 20), MakeFont(Face::SansSerif, 12, true),
                                                 kNavy, Qt::AlignHCenter, false);
    panel.lblCoefficientsHeading->SetCaption(QStringLiteral("Coefficients"));

    const QFont slotFont = MakeFont(Face::SansSerif, 9.75);
    for (int i = 0; i < kSlots; ++i) {
        // Slot 0 stands at 48 and slot 3 at 120. The options below start at y 208, so six rows fit
        // above them: slot 5 starts at 168 and its text box ends at 187, while a slot 6 would end
        // at 211.
        const int y = 48 + 24 * i;
        panel.picCoeff[i] = new ui::Surface(form, kLightGrey);
        panel.picCoeff[i]->SetPart(theme::Code(theme::Part::Names));
        panel.picCoeff[i]->setGeometry(408, y, 32, 17);
        panel.picCoeff[i]->SetForeColor(kBlue);
        panel.picCoeff[i]->SetTextFont(slotFont);
        panel.txtCoeff[i] = new ui::TextBox(form, QRect(440, y, 49, 19), slotFont, kRed, kLightGrey);
        panel.sclCoeff[i] = new ui::ScrollBar(form, Qt::Horizontal, QRect(504, y, 97, 17), -300, 300, 1, 10);
        panel.sclCoeff[i]->hide();
        // The slot number is captured by copy, since the loop variable no longer exists when the
        // signal comes.
        connect(panel.sclCoeff[i], &ui::ScrollBar::Changed, this, [this, i] { OnCoefficientScrollChange(*this, i); });
        connect(panel.sclCoeff[i], &ui::ScrollBar::Focused, this, [this, i] { OnCoefficientScrollFocus(*this, i); });
    }

    panel.picReplot = new ui::ButtonSurface(form, kLightGrey);
    panel.picReplot->SetPart(theme::Code(theme::Part::Replot));
    panel.picReplot->setGeometry(408, 216, 65, 25);
    panel.picReplot->SetTextFont(MakeFont(Face::Serif, 13.5, true));
    panel.picReplot->setAccessibleName(QStringLiteral("Replot"));
    // The press handler is given the panel alone; the release handler gets the whole window, so
    // the work that reaches beyond the panel can only start on release.
    connect(panel.picReplot, &ui::Surface::MousePressed, this, [this] { OnReplotPress(panel); });
    connect(panel.picReplot, &ui::Surface::MouseReleased, this, [this] { OnReplotRelease(*this); });

    const QFont optionFont = MakeFont(Face::SansSerif, 8.25);
    panel.chkClear = new ui::CheckBox(form, QRect(480, 208, 121, 17), QStringLiteral(" Clear before plot"), optionFont,
                                      kNavy, kLightGrey);
    // The light covers the left 17 pixels of the check box, and being made later it lies on top,
    // as Qt stacks siblings. Clicks there reach the light and not the check box, which is why each
    // light has its own connection below. The order of creation must stay for both pairs.
    panel.picClrLite = new ui::Light(form, QRect(480, 208, 17, 17));
    panel.picClrLite->SetPart(theme::Code(theme::Part::Lights));
    panel.chkPlot = new ui::CheckBox(form, QRect(480, 232, 129, 17), QStringLiteral(" Plot on change"), optionFont,
                                     kNavy, kLightGrey);
    panel.picPlotLite = new ui::Light(form, QRect(480, 232, 17, 17));
    panel.picPlotLite->SetPart(theme::Code(theme::Part::Lights));
    panel.picClrLite->setAccessibleName(QStringLiteral("Clear before plot light"));
    panel.picPlotLite->setAccessibleName(QStringLiteral("Plot on change light"));
    connect(panel.chkClear, &QCheckBox::clicked, this, [this] { OnOptionClick(panel, PlotOption::ClearBeforePlot); });
    connect(panel.chkPlot, &QCheckBox::clicked, this, [this] { OnOptionClick(panel, PlotOption::PlotOnChange); });
    connect(panel.picClrLite, &ui::Light::Clicked, this,
            [this] { OnOptionLightClick(panel, PlotOption::ClearBeforePlot); });
    connect(panel.picPlotLite, &ui::Light::Clicked, this,
            [this] { OnOptionLightClick(panel, PlotOption::PlotOnChange); });
}

void FunctionWindow::BuildTitleAndTheory()
{
    ui::Form* form = Client();
    AddEtchedFrame(form, kTitleStripFrame);
    titleTheory.picTitle = new ui::TextSurface(form, kLightGrey, true);
    titleTheory.picTitle->SetPart(theme::Code(theme::Part::Title));
    titleTheory.picTitle->setGeometry(400, 280, 209, 33);
    titleTheory.picTitle->SetForeColor(kRed);
    titleTheory.picTitle->SetTextFont(MakeFont(Face::SansSerif, 12));
    titleTheory.picTitle->setAccessibleName(QStringLiteral("Title strip"));

    titleTheory.picText = new ui::TextSurface(form, kNavy, false);
    titleTheory.picText->SetPart(theme::Code(theme::Part::Theory));
    titleTheory.picText->setGeometry(8, 328, 609, 80);
    titleTheory.picText->SetForeColor(kWhite);
    titleTheory.picText->SetTextFont(MakeFont(Face::SansSerif, 8.25));
    titleTheory.picText->setAccessibleName(QStringLiteral("Theory text"));
    // The bar is a child of the theory text, so its position counts from there: 592 + 17 = 609
    // puts it flush with the right edge, over the full height of 80.
    titleTheory.sclTheory = new ui::ScrollBar(titleTheory.picText, Qt::Vertical, QRect(592, 0, 17, 80), 0, 10, 1, 3);
    titleTheory.sclTheory->setAccessibleName(QStringLiteral("Theory text scroll bar"));
    connect(titleTheory.sclTheory, &ui::ScrollBar::Changed, this, [this] { OnTheoryScrollChange(*this); });
}

// The order of the steps matters. The View menu must exist before the display and appearance
// entries are given it, and topic paths can be looked up only after AddTopicEntries has run for
// the menu that holds them.
void FunctionWindow::BuildMenus()
{
    menus.mnFile = AddMenu(QStringLiteral("File"));
    menus.mnPrint = menus.mnFile->AddItem(QStringLiteral("Print"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    menus.mnPrint->OnClick([this] { PrintMainWindow(*this); });
    output::AddOutputEntries(*this, *menus.mnFile);
    classroom::AddFileEntries(*this, *menus.mnFile);
    menus.mnFile->AddSeparator();
    menus.mnExit = menus.mnFile->AddItem(QStringLiteral("Exit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // A false answer from MayEnd leaves the program running.
    menus.mnExit->OnClick([this] {
        if (classroom::MayEnd(*this))
            ui::EndProgram();
    });
    classroom::AddEditMenu(*this);

    menus.mnSelectFunction = AddMenu(QStringLiteral("Function"));
    menus.mnSelectFunction->OnClick([this] { replotSuppressed = 1; });
    AddTopicEntries(menus.mnSelectFunction, "Function");
    // A path starts with the top menu, so index 1 is the submenu only for a topic that lies in
    // one; for a topic directly in the menu it would be the entry itself. The key must be known,
    // as an empty path has no index 1.
    auto submenu = [this](const char* member) { return menuPaths_.value(QString::fromLatin1(member))[1]; };
    menus.mnExpLog = submenu("Exponential");

    menus.mnView = AddMenu(QStringLiteral("View"));
    // On keyboards where plus is Shift with the equals key, the second shortcut lets Ctrl and that
    // key zoom in without Shift.
    menus.mnZoomIn = menus.mnView->AddItem(
        QStringLiteral("Zoom In"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    menus.mnZoomOut = menus.mnView->AddItem(QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    menus.mnZoomIn->OnClick([this] { ZoomIn(*this); });
    menus.mnZoomOut->OnClick([this] { ZoomOut(*this); });
    display::AddMenuEntries(*this, menus.mnView, [this](const QString& message) { speech::Announce(*this, message); });
    teach::AddTeachingTools(*this);
    table::AddTableEntries(*this);
    kept::AddKeptCurves(*this);
    appearance::AddMenuEntries(*this, menus.mnView);
    sound::AddPlayEntry(*this);

    menus.mnExamples = AddMenu(QStringLiteral("Examples"));
    // Function and Examples both set replotSuppressed here, and Help does not. Examples and Help
    // also wind the theory text back to its top.
    menus.mnExamples->OnClick([this] {
        replotSuppressed = 1;
        titleTheory.sclTheory->setValue(0);
    });
    AddTopicEntries(menus.mnExamples, "Examples");

    classroom::AddLessonMenu(*this);

    menus.mnHelp = AddMenu(QStringLiteral("Help"));
    menus.mnHelp->OnClick([this] { titleTheory.sclTheory->setValue(0); });
    AddTopicEntries(menus.mnHelp, "Help");
    // Runs after the last AddTopicEntries call, since the keys belong to several menus. The last
    // element of a path is the topic's own entry, or, for a topic reached from another, that other
    // topic's entry, so two fields may point to the same entry.
    for (const NamedEntry& named : kNamedEntries)
        menus.*named.field = menuPaths_.value(QString::fromLatin1(named.key)).back();
    menus.mnHelp->AddSeparator();
    menus.mnAbout = menus.mnHelp->AddItem(QStringLiteral("About Orrindale"));
    menus.mnAbout->OnClick([this] { ShowAboutBox(*this); });
}

// Walks the topic table in order and adds the captioned topics of one menu, recording for each the
// entries that lead to it: top and entry, or top, submenu and entry. Submenus are found by
// caption, so a Group topic must come before the topics that name it as their submenu; otherwise a
// plain submenu is made first and the group adds a second one with the same caption.
void FunctionWindow::AddTopicEntries(ui::MenuEntry* top, const char* menu)
{
    QHash<QString, ui::MenuEntry*> submenus;
    for (const TopicEntry& topic : AllTopics()) {
        if (!topic.caption || qstrcmp(topic.menu, menu) != 0)
            continue;
        const QString key = topic.Key();
        std::vector<ui::MenuEntry*> path{top};
        ui::MenuEntry* parent = top;
        if (topic.submenu) {
            // Looking up a new caption inserts a null pointer, which the test below takes as the
            // sign to create the submenu. The reference is used at once, because a later insertion
            // into the hash may invalidate it.
            ui::MenuEntry*& sub = submenus[QString::fromLatin1(topic.submenu)];
            if (!sub)
                sub = top->AddSubmenu(QString::fromLatin1(topic.submenu));
            path.push_back(sub);
            parent = sub;
        }
        ui::MenuEntry* entry = nullptr;
        if (topic.kind == TopicKind::Group) {
            // The group is stored under its caption as well, so that later topics naming it land
            // inside it. Its click only makes it the current topic and group and prints its
            // theory; plotting and help are left to the plain items.
            entry = submenus[QString::fromLatin1(topic.caption)] = parent->AddSubmenu(QString::fromLatin1(topic.caption));
            entry->OnClick([this, key] {
                currentTopic = key;
                currentGroup = key;
                PrintTheoryText(titleTheory, key);
            });
        } else {
            entry = parent->AddItem(QString::fromLatin1(topic.caption));
            if (topic.kind == TopicKind::Help)
                entry->OnClick([this, key] { ShowHelpTopic(*this, key); });
            else
                entry->OnClick([this, key] { RunPlotTopic(*this, key); });
        }
        path.push_back(entry);
        menuPaths_[key] = std::move(path);
    }
    // A second pass, so a topic may stand in the table before the one it is reached from. The
    // whole table is walked on each call, so a topic reached from a menu not yet added gets its
    // path when that menu's turn comes.
    for (const TopicEntry& topic : AllTopics())
        if (topic.reachedFrom && menuPaths_.contains(QString::fromLatin1(topic.reachedFrom)))
            menuPaths_[topic.Key()] = menuPaths_.value(QString::fromLatin1(topic.reachedFrom));
}

// Puts the finished parts into their first state. The zoom factor must be set before DrawGrid uses
// it.
void FunctionWindow::StartUp()
{
    zoomFactor = 1.0;
    theoryPagePrevious = 0;
    titleTheory.picText->SetFontSize(9.75);
    DrawGrid(plotArea, zoomFactor);
    PlaceAt(0, 0);
    strip.lblEquationForm->setFont(MakeFont(Face::Arial, 9.75));
    strip.lblFnResult->setFont(MakeFont(Face::Arial, 9.75));
    // Both surfaces are children of the client form, so their geometry is already in the form's
    // coordinates. It is read once here, after the Build methods have placed them.
    Client()->AddSunkenFrame(plotArea.picPlot->geometry());
    Client()->AddSunkenFrame(titleTheory.picText->geometry());
    DrawReplotButton(panel, ReplotFace::Raised, false);

    // The clicked signal of a QCheckBox comes from a user's click and not from setting the state
    // in code, so the handler is called by hand after each value. The window starts with clearing
    // on and plotting on change off.
    panel.chkClear->SetValue(1);
    OnOptionClick(panel, PlotOption::ClearBeforePlot);
    panel.chkPlot->SetValue(0);
    OnOptionClick(panel, PlotOption::PlotOnChange);
    for (int i = 0; i < kSlots; ++i)
        PrintCoefficientName(panel, i, QString(), true);

    // The first tick comes a minute after start, so the clock does not show before then. Ticks are
    // not aligned to the minute: started 40 seconds into a minute, the caption changes 40 seconds
    // into each following one.
    tmrDateTime.setInterval(60000);
    connect(&tmrDateTime, &QTimer::timeout, this,
            [this] { SetCaption(CaptionClockText(QDateTime::currentDateTime())); });
    tmrDateTime.start();
}

// Builds the caption from the moment it is given and does not read the clock itself. The moment
// must be valid, because an invalid date has month 0 and would index before the month table.
QString CaptionClockText(const QDateTime& now)
{
    // English month names whatever the desktop's language.
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QDate date = now.date();
    const QTime time = now.time();
    // Hours 0 and 12 both leave remainder 0 and are shown as 12, so 00:07 gives 12:07 AM, 12:30
    // gives 12:30 PM and 13:05 gives 1:05 PM. Minutes are padded to two digits, hours are not.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("QUILLMARK    %1 %2, %3    %4:%5 %6")
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Builds the box the first time and keeps it in the window's about field, so later calls show the
// same one again. The sizes are the old twips at 15 to the pixel: 3735 gives 249, 1875 gives 125
// and 900 gives 60.
void ShowAboutBox(FunctionWindow& w)
{
    if (!w.about) {
        // 3735 x 1875 twips at 900, 900 twips from the screen's corner.
        w.about = new ui::SecondaryWindow(&w, QStringLiteral("About Orrindale"), QRect(60, 60, 249, 125), kLightGrey);
        auto* text = new ui::Label(w.about->Client(), QRect(16, 8, 209, 81), MakeFont(Face::SansSerif, 8.25), Qt::black,
                                   Qt::AlignLeft, false);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("lblAboutText"));
        text->SetCaption(QStringLiteral("Orrindale Version 1.1") + QChar(13) +
                         QStringLiteral("A teaching program that plots mathematical functions. Free to use in class."));
        ui::MenuEntry* close = w.about->AddMenuItem(QStringLiteral("Close"));
        close->setObjectName(QStringLiteral("mnCloseAbout"));
        // The handler keeps its own copy of the pointer and so needs no reference to the main
        // window.
        ui::SecondaryWindow* box = w.about;
        close->OnClick([box] { box->close(); });
    }
    w.about->ShowModal();
}
