#include "files/Target.h"

#include "files/Names.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace files {

namespace {

QString Reason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("there is not enough space on the disk");
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// What an entry that is no regular file is, for a message.
QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    // Closes now; the error a deferred write reports at close, if any.
    int Close()
    {
        if (fd_ < 0)
            return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all of the bytes from an offset; the error, or 0.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

// Copies the extended attributes (the access control list among them) of
// one file onto an open one; false when one of them could not be set.
bool CopyAttributes(const QByteArray& from, int to)
{
    const ssize_t length = ::llistxattr(from.constData(), nullptr, 0);
    if (length <= 0)
        return length == 0 || errno == ENOTSUP;
    QByteArray names(length, '\0');
    const ssize_t got = ::llistxattr(from.constData(), names.data(), static_cast<size_t>(names.size()));
    if (got < 0)
        return false;
    names.truncate(got);
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t size = ::lgetxattr(from.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t read = ::lgetxattr(from.constData(), name.constData(), value.data(), static_cast<size_t>(size));
        if (read < 0 || ::fsetxattr(to, name.constData(), value.constData(), static_cast<size_t>(read), 0) != 0)
            return false;
    }
    return true;
}

// Overwrites the old file in its own inode: its links, owner and attributes
// stay as they are. Room for the new length is claimed first, so that a full
// disk or a size limit refuses before the old contents are touched.
std::optional<QString> WriteInPlace(const QByteArray& file, const struct stat& old, const QByteArray& bytes)
{
    Descriptor fd(::open(file.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Open())
        return Reason(errno);
    struct stat now {};
    if (::fstat(fd.Get(), &now) != 0)
        return Reason(errno);
    if (!S_ISREG(now.st_mode) || now.st_ino != old.st_ino || now.st_dev != old.st_dev)
        return QStringLiteral("the file was changed while it was written");
    if (bytes.size() > now.st_size) {
        const int error = ::posix_fallocate(fd.Get(), now.st_size, bytes.size() - now.st_size);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            // Nothing of the old contents was touched; a partial claim is
            // given back.
            if (::ftruncate(fd.Get(), now.st_size) != 0) {
            }
            return Reason(error);
        }
    }
    if (const int error = WriteAll(fd.Get(), bytes))
        return Reason(error);
    if (::ftruncate(fd.Get(), bytes.size()) != 0 || ::fsync(fd.Get()) != 0)
        return Reason(errno);
    if (const int error = fd.Close())
        return Reason(error);
    return std::nullopt;
}

enum class Replaced { Done, Failed, CannotCarry };

// Writes a new file beside the old one and puts it in the old one's place
// in one step. An old file's owner, group and attributes are carried over;
// where the system does not allow that, nothing is written and the caller
// writes in place instead.
Replaced WriteBeside(const QByteArray& file, const struct stat* old, const QByteArray& bytes, QString& reason)
{
    const qsizetype slash = file.lastIndexOf('/');
    QByteArray temporary = slash < 0 ? QByteArray() : file.left(slash + 1);
    temporary += '.' + file.mid(slash + 1) + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Open()) {
        const int error = errno;
        reason = Reason(error);
        // A folder the user may not add to, holding a file the user may
        // change: the file itself is written.
        return old && (error == EACCES || error == EPERM) ? Replaced::CannotCarry : Replaced::Failed;
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        reason = Reason(error);
        return Replaced::Failed;
    };
    const auto cannotCarry = [&] {
        ::unlink(temporary.constData());
        return Replaced::CannotCarry;
    };
    mode_t mode = 0;
    if (old) {
        struct stat made {};
        if (::fstat(fd.Get(), &made) != 0)
            return fail(errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(fd.Get(), old->st_uid, old->st_gid) != 0)
            return cannotCarry();
        if (!CopyAttributes(file, fd.Get()))
            return cannotCarry();
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0)
        return old ? cannotCarry() : fail(errno);
    if (const int error = WriteAll(fd.Get(), bytes))
        return fail(error);
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (const int error = fd.Close())
        return fail(error);
    if (::rename(temporary.constData(), file.constData()) != 0)
        return fail(errno);
    return Replaced::Done;
}

// Why a file cannot go into a folder that is not there: the nearest part
// of its path that is there may be a file, which is then named.
QString MissingFolderReason(const QString& folder)
{
    QString part = folder;
    while (!QFileInfo::exists(part)) {
        const QString up = QFileInfo(part).absolutePath();
        if (up == part)
            break;
        part = up;
    }
    if (QFileInfo::exists(part) && !QFileInfo(part).isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(part);
    return QStringLiteral("the folder %1 does not exist").arg(folder);
}

} // namespace

std::variant<Destination, QString> DestinationOf(const QString& path, Links links)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QByteArray name = BytesOfName(path);
    Destination destination{path, false, false};
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        const int error = errno;
        // A part of the path that is a file says "not a folder" here.
        if (error != ENOENT && error != ENOTDIR)
            return Reason(error);
        const QString folder = QFileInfo(path).absolutePath();
        struct stat parent {};
        if (::stat(BytesOfName(folder).constData(), &parent) != 0 || !S_ISDIR(parent.st_mode))
            return MissingFolderReason(folder);
        return destination;
    }
    if (S_ISLNK(entry.st_mode)) {
        if (links == Links::Refuse)
            return QStringLiteral("it is a symbolic link, which is not written through");
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
        target.truncate(std::max<ssize_t>(length, 0));
        const QString shown = NameFromBytes(target);
        if (::stat(name.constData(), &entry) != 0)
            return QStringLiteral("it is a link to %1, which does not exist").arg(shown);
        if (!S_ISREG(entry.st_mode))
            return QStringLiteral("it is a link to %1, which is %2, not a file").arg(shown, KindOf(entry.st_mode));
        char* resolved = ::realpath(name.constData(), nullptr);
        if (!resolved)
            return Reason(errno);
        destination.file = NameFromBytes(QByteArray(resolved));
        std::free(resolved);
    } else if (S_ISDIR(entry.st_mode)) {
        return QStringLiteral("it is a folder");
    } else if (!S_ISREG(entry.st_mode)) {
        return QStringLiteral("it is %1, not a file").arg(KindOf(entry.st_mode));
    }
    // A file without any write permission is left alone, also where the
    // system would let it be replaced (by its folder's permission, or for
    // the administrator).
    if ((entry.st_mode & 0222) == 0 || ::access(BytesOfName(destination.file).constData(), W_OK) != 0)
        return QStringLiteral("the file is read-only");
    destination.exists = true;
    destination.linked = entry.st_nlink > 1;
    return destination;
}

std::optional<QString> RefusalOf(const QString& path, Links links)
{
    const std::variant<Destination, QString> destination = DestinationOf(path, links);
    if (const QString* reason = std::get_if<QString>(&destination))
        return *reason;
    return std::nullopt;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Links links)
{
    const std::variant<Destination, QString> checked = DestinationOf(path, links);
    if (const QString* reason = std::get_if<QString>(&checked))
        return *reason;
    const Destination& destination = std::get<Destination>(checked);
    const QByteArray file = BytesOfName(destination.file);
    struct stat old {};
    if (destination.exists && ::stat(file.constData(), &old) != 0)
        return Reason(errno);
    // Several names for one file: a new file would take the place of one
    // name only and leave the others showing the old contents.
    if (destination.linked)
        return WriteInPlace(file, old, bytes);
    QString reason;
    switch (WriteBeside(file, destination.exists ? &old : nullptr, bytes, reason)) {
    case Replaced::Done:
        return std::nullopt;
    case Replaced::Failed:
        return reason;
    case Replaced::CannotCarry:
        break;
    }
    return WriteInPlace(file, old, bytes);
}

std::variant<QByteArray, QString> ReadWholeFile(const QString& path, qint64 largest)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QByteArray name = BytesOfName(path);
    struct stat entry {};
    // Looked at before it is opened: opening a pipe waits for a writer.
    if (::stat(name.constData(), &entry) != 0)
        return Reason(errno);
    if (!S_ISREG(entry.st_mode))
        return QStringLiteral("it is %1, not a file").arg(KindOf(entry.st_mode));
    // Without waiting, should the entry have become a pipe since.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Open())
        return Reason(errno);
    if (::fstat(fd.Get(), &entry) != 0)
        return Reason(errno);
    if (!S_ISREG(entry.st_mode))
        return QStringLiteral("it is %1, not a file").arg(KindOf(entry.st_mode));
    if (entry.st_size > largest)
        return QStringLiteral("it is larger than %1 bytes").arg(largest);
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(entry.st_size));
    qint64 got = 0;
    // One byte more than allowed, to see a file that grew past the bound.
    for (;;) {
        if (got == bytes.size()) {
            if (got > largest)
                return QStringLiteral("it is larger than %1 bytes").arg(largest);
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(largest + 1, std::max<qint64>(got * 2, got + 4096))));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Reason(errno);
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > largest)
        return QStringLiteral("it is larger than %1 bytes").arg(largest);
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

QString WriteFaultMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not write \"%1\": %2.").arg(Printable(path), Printable(reason));
}

} // namespace files
