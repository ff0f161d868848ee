#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QObject>

namespace ui {

// Tells a file's kind and icon from its name alone. The toolkit's own
// provider reads a file's first bytes when the name does not settle its
// kind, and a file of /proc, or one on a share that has stopped answering,
// may take for ever to give them: a file dialog asks on the window's thread
// while a path is typed.
class IconsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;

private:
    QMimeDatabase kinds_;
};

// While it lives, every file dialog that opens in the program, the
// toolkit's own included (the print dialog's "print to file" one), tells
// files apart by name only.
class FileDialogsByName : public QObject {
public:
    FileDialogsByName();
    ~FileDialogsByName() override;
    IconsByName* Icons() { return &icons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IconsByName icons_;
};

} // namespace ui
