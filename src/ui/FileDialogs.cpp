#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>

namespace ui {

QIcon IconsByName::icon(const QFileInfo& info) const
{
    // Folders, links to nothing, pipes and devices are told apart by their
    // entry, which the toolkit reads without opening them.
    if (!info.isFile())
        return QFileIconProvider::icon(info);
    const QMimeType kind = kinds_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    for (const QString& name : {kind.iconName(), kind.genericIconName()})
        if (const QIcon themed = QIcon::fromTheme(name); !themed.isNull())
            return themed;
    return QFileIconProvider::icon(QAbstractFileIconProvider::File);
}

QString IconsByName::type(const QFileInfo& info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType kind = kinds_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return kind.comment().isEmpty() ? kind.name() : kind.comment();
}

FileDialogsByName::FileDialogsByName()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FileDialogsByName::~FileDialogsByName()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FileDialogsByName::eventFilter(QObject* watched, QEvent* event)
{
    // As it shows, when its model is made: what it looks up from then on,
    // as a path is typed, is told by name.
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && dialog->iconProvider() != &icons_)
            dialog->setIconProvider(&icons_);
    return false;
}

} // namespace ui
