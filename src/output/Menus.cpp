/*
 * Adds the output entries to a menu and carries them out: preview, printing with options, picture
 * and handout export, and copying. The exports share one path: fill in a SaveQuestion, ask,
 * remember the folder, make or take the bytes, and hand them to Write, which reports a fault or
 * announces the saved file. A cancelled dialog ends the action without a message and leaves what
 * is remembered as it was. The two print actions first need a printer from ui::MakePrinter and
 * show a fault if there is none.
 */
#include "output/Menus.h"

#include "speech/Speech.h"

#include "app/FunctionWindow.h"
#include "output/Export.h"
#include "output/Handout.h"
#include "output/Print.h"
#include "speech/Speech.h"
#include "table/TableWindow.h"
#include "ui/OutputDialogs.h"
#include "ui/Printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>

namespace output {

namespace {

// The pointer's readout stays out and the title and equations stay in, by the defaults of Choice.
// Area::Plot cannot result from here.
Choice ChoiceOf(const ui::PictureChoices& choices)
{
    return Choice{choices.wholeWindow ? Area::WholeWindow : Area::PlotWithEquations, choices.inkSaver};
}

QString NoAnswerText()
{
    return QStringLiteral("The print system did not answer within %1 seconds.").arg(ui::kPrintPatienceSeconds);
}

// For the case where no printer was made: any outcome other than NoThread is worded as a print
// system that did not answer.
QString UnfinishedText(ui::PrintOutcome fault)
{
    return fault == ui::PrintOutcome::NoThread ? ui::NoPrintThreadText() : NoAnswerText();
}

// What the export dialogs keep from one use to the next while the program
// runs: the folder last saved in, and the picture's last format and size.
// Owned by the window, so that it lasts as long as the window does.
class ExportMemory : public QObject {
public:
    using QObject::QObject;
    // Empty until the first accepted save; shared by pictures, handouts and ExportBytes.
    QString folder;
    // An index into the format list ExportPicture builds: 0 is PNG, 1 SVG, 2 PDF. Reordering that
    // list changes what this means.
    int pictureFormat = 0;
    int sizeFactor = 1;
};

// Finds the window's memory among its children, or makes it on first use with the window as
// parent, which deletes it in the end. The class has no Q_OBJECT macro, so dynamic_cast tells it
// apart where qobject_cast could not.
ExportMemory& MemoryOf(FunctionWindow& w)
{
    for (QObject* child : w.children())
        if (auto* memory = dynamic_cast<ExportMemory*>(child))
            return *memory;
    return *new ExportMemory(&w);
}

// Where a dialog opens before anything was saved: the user's folder for
// such files where there is one, the other, or home; never the folder the
// program happened to be started in.
QString FirstFolder(QStandardPaths::StandardLocation first, QStandardPaths::StandardLocation second)
{
    for (const QStandardPaths::StandardLocation location : {first, second}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// The remembered folder is checked each time, since it may have been removed or unplugged after
// the last save.
QString FolderFor(FunctionWindow& w, QStandardPaths::StandardLocation first, QStandardPaths::StandardLocation second)
{
    const QString& last = MemoryOf(w).folder;
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : FirstFolder(first, second);
}

// A fault is shown in its box; a file written is said, where it went, since
// nothing on the screen changes.
void Write(FunctionWindow& w, QWidget* parent, const QString& title, const QString& file, const QByteArray& bytes)
{
    // Empty bytes mean the output could not be made; stopping here keeps an empty file from being
    // written.
    if (bytes.isEmpty()) {
        ui::ShowFault(parent, title, WriteFaultMessage(file, QString::fromLatin1(kNoMemoryReason)));
        return;
    }
    if (const std::optional<QString> reason = WriteWholeFile(file, bytes)) {
        ui::ShowFault(parent, title, WriteFaultMessage(file, *reason));
        return;
    }
    const QFileInfo written(file);
    // Both values go into one arg call, which fills them in together: a file name that itself
    // contains "%2" is left as it is.
    speech::Announce(w, QStringLiteral("Saved %1 in %2").arg(written.fileName(), QDir::toNativeSeparators(written.absolutePath())));
}

} // namespace

// The handlers hold the window by reference, so the entries must not be used after it is gone.
void AddOutputEntries(FunctionWindow& w, ui::MenuEntry& file)
{
    file.AddItem(QStringLiteral("Print Preview..."))->OnClick([&w] { PreviewPrint(w); });
    file.AddItem(QStringLiteral("Print With Options..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)})
        ->OnClick([&w] { PrintWithOptions(w); });
    file.AddItem(QStringLiteral("Export Picture..."), {QKeySequence(Qt::CTRL | Qt::Key_E)})->OnClick([&w] {
        ExportPicture(w);
    });
    file.AddItem(QStringLiteral("Copy Picture"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)})->OnClick([&w] {
        CopyPicture(w);
    });
    file.AddItem(QStringLiteral("Export Handout..."))->OnClick([&w] { ExportHandout(w); });
}

void PreviewPrint(FunctionWindow& w)
{
    const QString title = QStringLiteral("Print Preview");
    // The page Print would send now, before the preview covers the window.
    const ui::PrintPage page = WindowPrintPage(w);
    ui::PrintOutcome fault = ui::PrintOutcome::NoAnswer;
    const std::shared_ptr<QPrinter> printer = ui::MakePrinter(page.title, fault);
    if (!printer) {
        ui::ShowFault(&w, title, UnfinishedText(fault));
        return;
    }
    // The painting callback refers to the local page, so it may run only until this function
    // returns. The print callback does not send that page but calls PrintMainWindow.
    ui::ShowPrintPreview(
        *printer, &w,
        [&page](QPrinter& target) {
            QPainter painter(&target);
            ui::PaintFittedPage(painter, target, page);
        },
        [&w] { PrintMainWindow(w); });
}

void PrintWithOptions(FunctionWindow& w)
{
    const QString title = QStringLiteral("Print With Options");
    ui::PrintOutcome fault = ui::PrintOutcome::NoAnswer;
    const std::shared_ptr<QPrinter> printer = ui::MakePrinter(PrintName(w), fault);
    if (!printer) {
        ui::ShowFault(&w, title, UnfinishedText(fault));
        return;
    }
    ui::PictureChoices choices;
    choices.wholeWindow = true; // as Print does, unless chosen otherwise
    if (!ui::AskPrintWithChoices(*printer, &w, choices))
        return;
    // The page is made only now, after the dialog, because the choices decide what it shows.
    // Printed and NotChosen need no message.
    switch (ui::SendPage(printer, WindowPrintPage(w, ChoiceOf(choices)))) {
    case ui::PrintOutcome::Printed:
    case ui::PrintOutcome::NotChosen:
        break;
    case ui::PrintOutcome::Failed:
        ui::ShowFault(&w, title, QStringLiteral("The printer \"%1\" could not be opened.").arg(printer->printerName()));
        break;
    case ui::PrintOutcome::NoAnswer:
        ui::ShowFault(&w, title, NoAnswerText() + QStringLiteral(" The page may still come out."));
        break;
    case ui::PrintOutcome::NoThread:
        ui::ShowFault(&w, title, ui::NoPrintThreadText());
        break;
    }
}

void ExportPicture(FunctionWindow& w)
{
    const QString title = QStringLiteral("Export Picture");
    ui::SaveQuestion question;
    question.title = title;
    question.formats = {{QStringLiteral("PNG image"), ExtensionOf(Format::Png), true},
                        {QStringLiteral("SVG drawing"), ExtensionOf(Format::Svg), false},
                        {QStringLiteral("PDF document"), ExtensionOf(Format::Pdf), false}};
    ExportMemory& memory = MemoryOf(w);
    question.format = memory.pictureFormat;
    question.choices.sizeFactor = memory.sizeFactor;
    question.folder = FolderFor(w, QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation);
    question.file = ProposedName(w, QStringLiteral("picture")) + QLatin1Char('.') +
                    question.formats[static_cast<std::size_t>(question.format)].extension;
    if (!ui::AskSaveFile(&w, question))
        return;
    // Remembered once the dialog is accepted, before the file is written, so the choice is kept
    // even if writing fails.
    memory.folder = QFileInfo(question.file).absolutePath();
    memory.pictureFormat = question.format;
    // The size is a choice only for a format that offers it.
    if (question.formats[static_cast<std::size_t>(question.format)].sized)
        memory.sizeFactor = question.choices.sizeFactor;
    // The name the user settled on decides the format, not the entry picked in the list; a name
    // that gives no known format is written as PNG.
    const Format format = FormatOfFile(question.file).value_or(Format::Png);
    Write(w, &w, title, question.file, PictureBytes(w, format, ChoiceOf(question.choices), question.choices.sizeFactor));
}

void CopyPicture(FunctionWindow& w)
{
    // Copies in the screen's colours, as an image and as SVG made from the same choice, so both
    // show the same picture.
    const Choice choice{Area::PlotWithEquations, false};
    if (const std::optional<QString> reason =
            ui::CopyPictureToClipboard(PictureImage(w, choice), PictureBytes(w, Format::Svg, choice)))
        ui::ShowFault(&w, QStringLiteral("Copy Picture"),
                      QStringLiteral("The picture could not be put on the clipboard: %1.").arg(*reason));
}

void ExportHandout(FunctionWindow& w)
{
    const QString title = QStringLiteral("Export Handout");
    ui::SaveQuestion question;
    question.title = title;
    question.formats = {{QStringLiteral("PDF document"), ExtensionOf(Format::Pdf), false}};
    question.file = ProposedName(w, QStringLiteral("handout")) + QStringLiteral(".pdf");
    // Starts switched on each time; unlike the picture's format and size, this choice is not
    // remembered.
    question.choices.inkSaver = true;
    // The table of values is offered where the curve on show has one; in
    // when it is shown.
    const table::TableWindow* shown = table::TableWindowOf(w);
    const table::Table values = table::ValuesOf(w.CurrentSession());
    // withTable stays without a value when the curve has no table, and the value_or below then
    // reads it as false.
    if (values.Available())
        question.choices.withTable = shown && shown->isVisible();
    question.folder = FolderFor(w, QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation);
    if (!ui::AskSaveFile(&w, question))
        return;
    MemoryOf(w).folder = QFileInfo(question.file).absolutePath();
    const bool withTable = question.choices.withTable.value_or(false);
    // A wanted table comes from the table window if there is one, even a hidden one, as it stands
    // after the dialog. Without that window the values taken before the dialog are used, and an
    // unwanted table is passed as an empty one.
    Write(w, &w, title, question.file,
          HandoutBytes(w, ChoiceOf(question.choices), LocalePageSize(),
                       withTable ? (shown ? shown->Current() : values) : table::Table{}));
}

// The dialog and any fault box belong to parent, while the proposed name, the remembered folder
// and the spoken message go by w. The bytes are made by the caller beforehand; if they are empty,
// the fault shows only after a file was chosen.
void ExportBytes(FunctionWindow& w, QWidget* parent, const QString& title, const ui::SaveFormat& format,
                 const QString& what, const QByteArray& bytes)
{
    ui::SaveQuestion question;
    question.title = title;
    question.formats = {format};
    question.offersChoices = false;
    question.file = ProposedName(w, what) + QLatin1Char('.') + format.extension;
    question.folder = FolderFor(w, QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation);
    if (!ui::AskSaveFile(parent, question))
        return;
    MemoryOf(w).folder = QFileInfo(question.file).absolutePath();
    Write(w, parent, title, question.file, bytes);
}

} // namespace output
