#pragma once

// A private print scheduler with one cups-pdf queue, the one that
// scripts/print-queue.sh sets up, for the tests that print through a real
// queue and stop it at will without disturbing the others.

#include "TestSupport.h"

#include <QtTest>

#include <QDateTime>
#include <QDir>

inline const QString kScript = QStringLiteral(QUILLMARK_SOURCE_DIR "/scripts/print-queue.sh");

// The private queue: the scheduler's folder and what print-queue.sh
// exported for it.
class Queue {
public:
    bool Start()
    {
        const QString base =
            QDir::tempPath() + QStringLiteral("/quillmark-print-%1").arg(QCoreApplication::applicationPid());
        const auto exports = RunTool(QStringLiteral("bash"), {kScript, QStringLiteral("start"), base}, 60000);
        if (!exports)
            return false;
        dir_ = base;
        // Lines of the form: export NAME='value'
        for (const QString& line : exports->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString assignment = line.section(QLatin1Char(' '), 1);
            const QString name = assignment.section(QLatin1Char('='), 0, 0);
            QString value = assignment.section(QLatin1Char('='), 1);
            value.remove(QLatin1Char('\''));
            qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
            if (name == QLatin1String("QUILLMARK_PRINT_DIR"))
                out_ = value;
        }
        return !out_.isEmpty();
    }
    void Stop()
    {
        if (!dir_.isEmpty())
            RunTool(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), dir_}, 60000);
        dir_.clear();
    }
    bool Kill() { return Script(QStringLiteral("kill")); }
    bool Restart() { return Script(QStringLiteral("restart")); }
    bool Freeze() { return Script(QStringLiteral("freeze")); }
    bool Thaw() { return Script(QStringLiteral("thaw")); }
    bool Running() const
    {
        const auto status = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}, 10000);
        return status && status->contains(QLatin1String("is running"));
    }
    // cupsaccept, cupsreject, cupsenable, cupsdisable on the queue.
    bool Admin(const QString& tool) const
    {
        return RunTool(QStringLiteral("/usr/sbin/") + tool, {QStringLiteral("PDF")}, 10000).has_value();
    }
    QString Jobs() const
    {
        return RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, 10000).value_or(QString());
    }
    // The pages that came out since a moment. cups-pdf names its files by
    // job number, which starts again at 1 after a scheduler was killed, so a
    // new page may overwrite an old file: the files are told by their time.
    int PagesSince(const QDateTime& moment) const
    {
        int count = 0;
        for (const QFileInfo& file : QDir(out_).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (file.lastModified() >= moment)
                ++count;
        return count;
    }
    QString Folder() const { return dir_; }
    // Where the queue puts the pages that came out.
    QString Output() const { return out_; }
    // The scheduler's last words, for a failure message.
    QString LogTail() const
    {
        QFile log(dir_ + QStringLiteral("/log/error_log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'));
        return lines.mid(std::max(0, static_cast<int>(lines.size()) - 15)).join(QLatin1Char('\n'));
    }

private:
    bool Script(const QString& action)
    {
        return RunTool(QStringLiteral("bash"), {kScript, action, dir_}, 60000).has_value();
    }
    QString dir_;
    QString out_;
};

// Polls until the condition holds, at most the given number of times.
template <typename Condition> bool Eventually(Condition condition, int attempts = 150)
{
    for (int i = 0; i < attempts; ++i) {
        if (condition())
            return true;
        QTest::qWait(200);
    }
    return condition();
}
