#pragma once

#include "model/Session.h"
#include "ui/Controls.h"
#include "ui/Surface.h"
#include "ui/Window.h"

#include <QHash>
#include <QString>
#include <QTimer>

#include <array>
#include <vector>

// The program's one window. It owns every control under its own name and the
// state that the procedures of the plot area, the panel, the catalogue, the
// examples and the theory box share; those procedures take it by reference.
class FunctionWindow : public ui::Window {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;

    FunctionWindow();
    ~FunctionWindow() override;

    // The plot area and the labels inside it.
    ui::Surface* picPlot = nullptr;
    ui::Label* lblFn = nullptr;
    ui::Label* lblScale = nullptr;
    ui::Label* lblCoord = nullptr;
    // The axis labels "+Y", "-X", "+X" and "-Y" at the ends of the axes.
    ui::Label* lblPlusY = nullptr;
    ui::Label* lblMinusX = nullptr;
    ui::Label* lblPlusX = nullptr;
    ui::Label* lblMinusY = nullptr;

    // The equation strip.
    ui::Label* lblGeneralForm = nullptr;
    ui::Label* lblEquationForm = nullptr;
    ui::Label* lblResultHeading = nullptr; // the row header "Result"
    ui::Label* lblFnResult = nullptr;
    // The typed function's box in place of the general form, its Degrees
    // option, and the line under it that names a fault in it.
    ui::TextBox* txtOwnFunction = nullptr;
    ui::CheckBox* chkDegrees = nullptr;
    ui::Light* picDegreesLite = nullptr;
    ui::Label* lblOwnFault = nullptr;

    // The coefficient panel.
    ui::Label* lblCoefficientsHeading = nullptr; // the heading "Coefficients"
    std::array<ui::Surface*, kSlots> picCoeff{};
    std::array<ui::TextBox*, kSlots> txtCoeff{};
    std::array<ui::ScrollBar*, kSlots> sclCoeff{};
    ui::Surface* picReplot = nullptr;
    ui::CheckBox* chkClear = nullptr;
    ui::Light* picClrLite = nullptr;
    ui::CheckBox* chkPlot = nullptr;
    ui::Light* picPlotLite = nullptr;

    // The title strip and the theory box.
    ui::Surface* picTitle = nullptr;
    ui::Surface* picText = nullptr;
    ui::ScrollBar* sclTheory = nullptr;

    QTimer tmrDateTime;

    // Menus.
    ui::MenuEntry* mnFile = nullptr;
    ui::MenuEntry* mnPrint = nullptr;
    ui::MenuEntry* mnExit = nullptr;
    ui::MenuEntry* mnSelectFunction = nullptr;
    ui::MenuEntry* mnSinusoid = nullptr;
    ui::MenuEntry* mnSine = nullptr;
    ui::MenuEntry* mnCosine = nullptr;
    ui::MenuEntry* mnTangent = nullptr;
    ui::MenuEntry* mnCosecant = nullptr;
    ui::MenuEntry* mnSecant = nullptr;
    ui::MenuEntry* mnCotangent = nullptr;
    ui::MenuEntry* mnConic = nullptr;
    ui::MenuEntry* mnCircle = nullptr;
    ui::MenuEntry* mnEllipse = nullptr;
    ui::MenuEntry* mnParabola = nullptr;
    ui::MenuEntry* mnHyperbola = nullptr;
    ui::MenuEntry* mnPolynomial = nullptr;
    ui::MenuEntry* mnLine = nullptr;
    ui::MenuEntry* mnPointSlope = nullptr;
    ui::MenuEntry* mnSlopeIntercept = nullptr;
    ui::MenuEntry* mnTwoPoint = nullptr;
    ui::MenuEntry* mnSegment = nullptr;
    ui::MenuEntry* mnExpLog = nullptr;
    ui::MenuEntry* mnExp = nullptr;
    ui::MenuEntry* mnLog = nullptr;
    ui::MenuEntry* mnOwnFunction = nullptr;
    ui::MenuEntry* mnView = nullptr;
    ui::MenuEntry* mnZoomIn = nullptr;
    ui::MenuEntry* mnZoomOut = nullptr;
    ui::MenuEntry* mnExamples = nullptr;
    ui::MenuEntry* mnLinA = nullptr;
    ui::MenuEntry* mnHyperbola1 = nullptr;
    ui::MenuEntry* mnSine1 = nullptr;
    ui::MenuEntry* mnGlobe = nullptr;
    ui::MenuEntry* mnMirror = nullptr;
    ui::MenuEntry* mnCombo1 = nullptr;
    ui::MenuEntry* mnOrbits = nullptr;
    ui::MenuEntry* mnHelp = nullptr;
    ui::MenuEntry* mnTheory = nullptr;
    ui::MenuEntry* mnSetCoeff = nullptr;
    ui::MenuEntry* mnClrBefPlot = nullptr;
    ui::MenuEntry* mnPlotOnChg = nullptr;
    ui::MenuEntry* mnReplot = nullptr;
    ui::MenuEntry* mnEqnFormRes = nullptr;
    ui::MenuEntry* mnAbout = nullptr;

    // The About box, made when first shown.
    ui::SecondaryWindow* about = nullptr;

    // Shared state.
    QString currentTopic;
    QString currentGroup;
    double zoomFactor = 1.0;
    // One flag per plot topic, in the dispatcher's order (PlotTopics).
    std::vector<int> coeffsInitialised;
    int replotSuppressed = 0;
    int combinedDrawing = 0;
    int lastSlotChanged = 0;
    int theoryPagePrevious = 0;
    // The ends of the segment under way; kept from one plot to the next, since
    // a sample whose computation fails keeps the previous value.
    double y1 = 0.0;
    double y2 = 0.0;

    // The flag of a plot topic; topics without a plot procedure share a
    // scratch flag that nothing reads.
    int& CoeffsInitialised(const QString& topic);

    // The names printed in the name boxes, bare ("a", "x1"); empty for a
    // slot not named.
    std::array<QString, kSlots> coefficientNames{};

    // The topic whose picture the plot area shows (the session's `plotted`):
    // its set-up flag is the one set.
    QString PlottedTopic() const;

    // What is on show, read from the controls and the shared state.
    model::Session CurrentSession() const;
    // Shows a session as a user would make it: the options set, the topic
    // (or first the topic plotted under a help text or submenu title)
    // chosen through its menu entries, the slots' scroll bars and texts
    // written, the zoom stepped through View's entries, Replot pressed, the
    // theory text scrolled line by line, then Trace and the animation. With
    // Clear Before Plot on, a session taken from a window shows the same
    // picture; with it off the new curve joins what is drawn. A session's
    // topic that no menu leads to (or none) leaves the topic as it is.
    void ShowSession(const model::Session& session);
    // Chooses a topic's entry through its menus, as a user does (Orbits1:
    // the Orbits entry); false for a key no menu leads to.
    bool ChooseTopic(const QString& key);

private:
    void BuildPlotArea();
    void BuildEquationStrip();
    void BuildPanel();
    void BuildTitleAndTheory();
    void BuildMenus();
    void StartUp();

    int scratchFlag_ = 0;
    // The menu entries a user opens and chooses to reach a topic key.
    QHash<QString, std::vector<ui::MenuEntry*>> menuPaths_;
    // Makes the entries of every topic of a top menu, in the table's order.
    void AddTopicEntries(ui::MenuEntry* top, const char* menu);
};

// The caption that the clock shows for a given local time.
QString CaptionClockText(const QDateTime& now);
void ShowAboutBox(FunctionWindow& w);
