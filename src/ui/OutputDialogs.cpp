#include "ui/OutputDialogs.h"

#include "ui/Access.h"
#include "ui/FileDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

namespace ui {

namespace {

// The choices as controls, set from and read back into choices.
class ChoicesForm : public QWidget {
public:
    // Home: the window the dialog is over, where the choices are said.
    ChoicesForm(QWidget* parent, QWidget* home, const PictureChoices& choices, bool sized) : QWidget(parent)
    {
        auto* form = new QFormLayout(this);
        form->setContentsMargins(0, 0, 0, 0);
        area_ = new QComboBox(this);
        area_->setObjectName(QString::fromLatin1(kAreaChoice));
        area_->addItem(QStringLiteral("Plot area and equations"));
        area_->addItem(QStringLiteral("Whole window"));
        area_->setCurrentIndex(choices.wholeWindow ? 1 : 0);
        form->addRow(QStringLiteral("Picture:"), area_);
        ink_ = new QCheckBox(QStringLiteral("Ink saver"), this);
        ink_->setObjectName(QString::fromLatin1(kInkSaverChoice));
        ink_->setToolTip(QStringLiteral("White background, dark lines and texts"));
        ink_->setChecked(choices.inkSaver);
        form->addRow(QString(), ink_);
        if (sized) {
            size_ = new QComboBox(this);
            size_->setObjectName(QString::fromLatin1(kSizeChoice));
            for (int factor = 1; factor <= 4; ++factor)
                size_->addItem(QStringLiteral("%1\u00D7").arg(factor), factor);
            size_->setCurrentIndex(std::clamp(choices.sizeFactor, 1, 4) - 1);
            form->addRow(QStringLiteral("Size:"), size_);
        }
        if (choices.withTable) {
            table_ = new QCheckBox(QStringLiteral("Table of values"), this);
            table_->setObjectName(QString::fromLatin1(kTableChoice));
            table_->setChecked(*choices.withTable);
            form->addRow(QString(), table_);
        }
        // A screen reader names a choice as its label says and leaves out
        // what is chosen ("Picture: combo box"), and says nothing when it
        // changes: the choice is said as it is reached and as it changes.
        // Said from the window under the dialog: a message from inside a
        // dialog is introduced with the dialog's title and loose labels
        // every time.
        announcer_ = new Announcer(home ? home : this);
        for (QComboBox* choice : {area_, size_}) {
            if (!choice)
                continue;
            choice->installEventFilter(this);
            connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] { Say(choice); });
        }
    }
    ~ChoicesForm() override
    {
        if (announcer_ && announcer_->parent() != this)
            delete announcer_;
    }
    void SetSizeEnabled(bool enabled)
    {
        if (!size_ || size_->isEnabled() == enabled)
            return;
        size_->setEnabled(enabled);
        // A change of file type that takes the size choice away, or gives it
        // back, changes what is saved.
        if (isVisible())
            announcer_->Say(enabled ? Said(size_) : QStringLiteral("Size: not for this file type"));
    }
    void Read(PictureChoices& choices) const
    {
        choices.wholeWindow = area_->currentIndex() == 1;
        choices.inkSaver = ink_->isChecked();
        if (size_)
            choices.sizeFactor = size_->currentData().toInt();
        if (table_)
            choices.withTable = table_->isChecked();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Back from its own list, the choice is said as it changes.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            Say(static_cast<QComboBox*>(watched));
        return false;
    }

private:
    QString Said(const QComboBox* choice) const
    {
        if (choice == size_) {
            const int factor = size_->currentData().toInt();
            return QStringLiteral("Size: %1 %2").arg(factor).arg(factor == 1 ? QStringLiteral("time")
                                                                              : QStringLiteral("times"));
        }
        return QStringLiteral("Picture: ") + choice->currentText();
    }
    void Say(const QComboBox* choice) { announcer_->Say(Said(choice)); }

    QComboBox* area_ = nullptr;
    QCheckBox* ink_ = nullptr;
    QComboBox* size_ = nullptr;
    QCheckBox* table_ = nullptr;
    QPointer<Announcer> announcer_;
};

QString FilterOf(const SaveFormat& format)
{
    return QStringLiteral("%1 (*.%2)").arg(format.name, format.extension);
}

} // namespace

bool AskSaveFile(QWidget* parent, SaveQuestion& question)
{
    FileDialogsByName byName;
    QFileDialog dialog(parent, question.title);
    dialog.setIconProvider(byName.Icons());
    // The toolkit's own dialog: the choices can join its fields only there.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    bool anySized = false;
    for (const SaveFormat& format : question.formats) {
        filters << FilterOf(format);
        anySized = anySized || format.sized;
    }
    dialog.setNameFilters(filters);
    const int first = std::clamp(question.format, 0, static_cast<int>(question.formats.size()) - 1);
    dialog.selectNameFilter(filters.value(first));
    dialog.setDefaultSuffix(question.formats[first].extension);
    if (!question.folder.isEmpty())
        dialog.setDirectory(question.folder);
    if (!question.file.isEmpty())
        dialog.selectFile(question.file);

    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        ReadWhole(edit);
    auto* choices = new ChoicesForm(&dialog, parent ? parent->window() : nullptr, question.choices, anySized);
    if (!question.offersChoices)
        choices->hide();
    else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(choices, grid->rowCount(), 0, 1, grid->columnCount());
    auto formatOfFilter = [&](const QString& filter) { return std::max(0, static_cast<int>(filters.indexOf(filter))); };
    auto follow = [&](const QString& filter) {
        const SaveFormat& format = question.formats[formatOfFilter(filter)];
        dialog.setDefaultSuffix(format.extension);
        choices->SetSizeEnabled(format.sized);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow(filters.value(first));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    question.format = formatOfFilter(dialog.selectedNameFilter());
    QString file = dialog.selectedFiles().first();
    // A name that ends in another offered format's extension is that
    // format; any other name gets the chosen format's extension.
    const QString suffix = QFileInfo(file).suffix().toLower();
    bool known = false;
    for (int i = 0; i < static_cast<int>(question.formats.size()); ++i)
        if (suffix == question.formats[i].extension) {
            question.format = i;
            known = true;
        }
    if (!known)
        file += QLatin1Char('.') + question.formats[question.format].extension;
    question.file = file;
    choices->Read(question.choices);
    return true;
}

bool AskPrintWithChoices(QPrinter& printer, QWidget* parent, PictureChoices& choices)
{
    FileDialogsByName byName;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print With Options"));
    // One page: a range can only be that page.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    auto* tab = new ChoicesForm(nullptr, parent ? parent->window() : nullptr, choices, false);
    tab->setWindowTitle(QStringLiteral("Picture"));
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    tab->Read(choices);
    return true;
}

void ShowPrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& paint,
                      const std::function<void()>& print)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    // The preview's own Print button would ask for a printer again and send
    // the page without a bound on the wait; here it prints as File, Print
    // does, once the preview has closed.
    bool printing = false;
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text().remove(QLatin1Char('&')) != QLatin1String("Print"))
            continue;
        action->disconnect();
        QObject::connect(action, &QAction::triggered, &preview, [&] {
            printing = true;
            preview.accept();
        });
    }
    preview.exec();
    if (printing && print)
        print();
}

void ShowFault(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> CopyPictureToClipboard(const QImage& image, const QByteArray& svg)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return QStringLiteral("there is no clipboard");
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/svg+xml"), svg);
    clipboard->setMimeData(data);
    // The clipboard holds what was put there only if the system let the
    // program own it.
    const QMimeData* held = clipboard->mimeData();
    if (!held || !held->hasImage() || !held->hasFormat(QStringLiteral("image/svg+xml")))
        return QStringLiteral("the clipboard did not take the picture");
    return std::nullopt;
}

} // namespace ui
