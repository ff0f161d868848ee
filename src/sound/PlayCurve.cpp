#include "sound/PlayCurve.h"

#include "app/FunctionWindow.h"
#include "audio/CurveSound.h"
#include "table/ValueTable.h"
#include "ui/Access.h"
#include "ui/Window.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QApplication>
#include <QLabel>

#include <cmath>

namespace sound {

namespace {

constexpr int kNoteMs = 4000;

// As finely as the command line's sound: a point every quarter plot unit.
constexpr int kPoints = 1441;

QAudioFormat SoundFormat()
{
    QAudioFormat format;
    format.setSampleRate(audio::kSampleRate);
    format.setChannelCount(audio::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

CurvePlayer::CurvePlayer(FunctionWindow& w) : QObject(&w), w_(w)
{
    noteShown_.setSingleShot(true);
    noteShown_.setInterval(kNoteMs);
}

bool CurvePlayer::Playing() const { return sink_ && sink_->state() == QAudio::ActiveState; }

void CurvePlayer::Stop()
{
    if (!sink_)
        return;
    // Deleted later: this may run from the sink's own signal.
    sink_->disconnect(this);
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
    buffer_.close();
}

void CurvePlayer::Toggle()
{
    if (Playing()) {
        Stop();
        return;
    }
    Stop();
    const std::optional<audio::Sweep> sweep = table::SweepOf(w_.CurrentSession(), kPoints);
    if (!sweep) {
        Tell(QString::fromLatin1(kNoCurve));
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = SoundFormat();
    if (device.isNull() || !device.isFormatSupported(format)) {
        Tell(QString::fromLatin1(kNoOutput));
        return;
    }
    const std::vector<std::int16_t> samples = audio::SamplesOf(*sweep);
    bytes_ = QByteArray(reinterpret_cast<const char*>(samples.data()),
                        static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // The end of the sound, or an output that went away while it played.
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && sink_->error() != QAudio::NoError))
            Stop();
    });
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
        Stop();
        Tell(QString::fromLatin1(kNoOutput));
    }
}

void CurvePlayer::Tell(const QString& message)
{
    // Made when first needed: a window that never tells anything has
    // neither.
    if (!note_) {
        announcer_ = new ui::Announcer(w_.Client());
        note_ = new QLabel(w_.Client());
        note_->setFrameShape(QFrame::Box);
        note_->setAutoFillBackground(true);
        note_->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&noteShown_, &QTimer::timeout, note_, &QWidget::hide);
    }
    // Shown over the middle of the plot area for a moment, and said.
    const QWidget* plot = w_.plotArea.picPlot;
    // At the window's display size, as the texts around it.
    const double scale = w_.DisplayScale();
    note_->setFont(ui::ScaledFont(QApplication::font(), scale));
    note_->setMargin(static_cast<int>(std::lround(6 * scale)));
    note_->setText(message);
    note_->adjustSize();
    const QPoint middle = plot->mapTo(w_.Client(), QPoint(plot->width() / 2, plot->height() / 2));
    note_->move(middle - QPoint(note_->width() / 2, note_->height() / 2));
    note_->raise();
    note_->show();
    noteShown_.start();
    announcer_->Say(message);
}

void AddPlayEntry(FunctionWindow& w)
{
    auto* player = new CurvePlayer(w);
    ui::MenuEntry* view = w.menus.mnView;
    view->AddSeparator();
    ui::MenuEntry* entry =
        view->AddItem(QStringLiteral("Play Curve"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)});
    entry->OnClick([player] { player->Toggle(); });
    // Anything else chosen (another topic, a zoom) ends the old sound.
    w.OnMenuChoice([player, entry](ui::MenuEntry* chosen) {
        if (chosen != entry)
            player->Stop();
    });
}

} // namespace sound
