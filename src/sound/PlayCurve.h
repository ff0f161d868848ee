#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class FunctionWindow;
class QAudioSink;
class QLabel;

namespace ui {
class Announcer;
class MenuEntry;
}

// View > Play Curve: the curve on show heard through the audio output. The
// output is looked for only when a curve is played, so that a run that
// plays nothing never opens an audio device.
namespace sound {

class CurvePlayer : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNoOutput = "No audio output is available: the curve cannot be played.";
    static constexpr const char* kNoCurve = "There is no curve on show to play.";

    explicit CurvePlayer(FunctionWindow& w);
    // Plays the curve on show from its start, or stops it when it plays.
    void Toggle();
    void Stop();
    bool Playing() const;

private:
    void Tell(const QString& message);

    FunctionWindow& w_;
    ui::Announcer* announcer_ = nullptr;
    // A message shown over the plot area for a few seconds.
    QLabel* note_ = nullptr;
    QTimer noteShown_;
    QAudioSink* sink_ = nullptr;
    QByteArray bytes_;
    QBuffer buffer_;
};

// The entry at the end of the View menu and its key.
void AddPlayEntry(FunctionWindow& w);

} // namespace sound
