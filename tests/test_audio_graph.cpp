// The curve heard: the WAV file the command line writes, read back here
// byte by byte, against what the curve does. Pitch follows y, the balance
// follows x, a tick marks each root and there is silence where there is no
// curve; a target that cannot be written, or a topic with no curve, is told.
#include "TestSupport.h"
#include "cli/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Wav {
    std::vector<double> left;
    std::vector<double> right;
    double Seconds() const { return static_cast<double>(left.size()) / kRate; }
};

std::uint32_t Little(const QByteArray& b, int at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The file read as the plainest WAV reader reads it: the header checked
// field by field, then the samples.
std::optional<Wav> ReadWav(const QByteArray& b, QString* why)
{
    const auto fail = [why](const char* reason) {
        *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (b.size() < 44 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE" || b.mid(12, 4) != "fmt ")
        return fail("no RIFF WAVE header");
    if (Little(b, 4, 4) != static_cast<std::uint32_t>(b.size() - 8))
        return fail("RIFF size is not the file's");
    if (Little(b, 16, 4) != 16 || Little(b, 20, 2) != 1)
        return fail("not plain PCM");
    if (Little(b, 22, 2) != 2 || Little(b, 24, 4) != kRate || Little(b, 34, 2) != 16)
        return fail("not stereo 16-bit at 44.1 kHz");
    if (Little(b, 28, 4) != kRate * 4 || Little(b, 32, 2) != 4)
        return fail("byte rate or block size wrong");
    if (b.mid(36, 4) != "data" || Little(b, 40, 4) != static_cast<std::uint32_t>(b.size() - 44))
        return fail("data chunk does not fill the file");
    Wav wav;
    for (int at = 44; at + 4 <= b.size(); at += 4) {
        wav.left.push_back(static_cast<std::int16_t>(Little(b, at, 2)) / 32768.0);
        wav.right.push_back(static_cast<std::int16_t>(Little(b, at + 2, 2)) / 32768.0);
    }
    return wav;
}

std::optional<Wav> Exported(const QStringList& plot, QString* why)
{
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--export", "curve.wav", "--plot"} + plot, folder.path());
    if (run.status != 0) {
        *why = run.err;
        return std::nullopt;
    }
    QFile file(folder.filePath("curve.wav"));
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no file written");
        return std::nullopt;
    }
    return ReadWav(file.readAll(), why);
}

std::size_t FrameAt(const Wav& w, double seconds)
{
    return std::min(w.left.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

double Mono(const Wav& w, std::size_t i) { return w.left[i] + w.right[i]; }

double Rms(const std::vector<double>& channel, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += channel[i] * channel[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double Loudest(const Wav& w, double from, double to)
{
    double most = 0.0;
    for (std::size_t i = FrameAt(w, from); i < FrameAt(w, to); ++i)
        most = std::max({most, std::abs(w.left[i]), std::abs(w.right[i])});
    return most;
}

// Zero crossings of both channels together over a window, as a frequency.
double CrossingHz(const Wav& w, double from, double to)
{
    int crossings = 0;
    const std::size_t a = FrameAt(w, from);
    const std::size_t b = FrameAt(w, to);
    for (std::size_t i = a + 1; i < b; ++i)
        if ((Mono(w, i - 1) < 0.0) != (Mono(w, i) < 0.0))
            ++crossings;
    return crossings / 2.0 / (to - from);
}

// How sharp the sound is in a window: the largest step from one sample to
// the next. The tone moves slowly at a few hundred hertz; a tick's high
// burst moves several times as fast.
double Sharpness(const Wav& w, double from, double to)
{
    double most = 0.0;
    for (std::size_t i = std::max<std::size_t>(1, FrameAt(w, from)); i < FrameAt(w, to); ++i)
        most = std::max(most, std::abs(Mono(w, i) - Mono(w, i - 1)));
    return most;
}

// The pitch of a height on the two-octave scale over a view of -12 to 12.
double PitchOf(double y) { return 200.0 * std::pow(4.0, (y + 12.0) / 24.0); }

} // namespace

class AudioGraphTest : public QObject {
    Q_OBJECT

private slots:
    void pitchRisesWithY();
    void balanceFollowsX();
    void ticksAtTheRoots_data();
    void ticksAtTheRoots();
    void silenceWhereThereIsNoCurve_data();
    void silenceWhereThereIsNoCurve();
    void faultsAreTold_data();
    void faultsAreTold();
};

void AudioGraphTest::pitchRisesWithY()
{
    // y = x / 2 from -9 at the left edge (x = -18) to 9 at the right.
    QString why;
    const std::optional<Wav> wav = Exported({"Slope Y-Intercept Form", "--coefficients", "0.5,0"}, &why);
    QVERIFY2(wav, qPrintable(why));
    QVERIFY(std::abs(wav->Seconds() - 4.0) < 0.01);
    double before = 0.0;
    for (double t : {0.2, 0.8, 1.4, 2.4, 3.0, 3.6}) {
        const double y = -9.0 + 18.0 * (t + 0.05) / 4.0;
        const double heard = CrossingHz(*wav, t, t + 0.1);
        QVERIFY2(std::abs(heard - PitchOf(y)) < 0.04 * PitchOf(y),
                 qPrintable(QStringLiteral("at %1 s: %2 Hz, expected %3").arg(t).arg(heard).arg(PitchOf(y))));
        QVERIFY(heard > before);
        before = heard;
    }
}

void AudioGraphTest::balanceFollowsX()
{
    QString why;
    const std::optional<Wav> wav = Exported({"Slope Y-Intercept Form", "--coefficients", "0,3"}, &why);
    QVERIFY2(wav, qPrintable(why));
    const std::size_t end = wav->left.size();
    const std::size_t start = FrameAt(*wav, 0.3);
    const std::size_t last = FrameAt(*wav, wav->Seconds() - 0.3);
    QVERIFY(Rms(wav->left, 0, start) > 3.0 * Rms(wav->right, 0, start));
    QVERIFY(Rms(wav->right, last, end) > 3.0 * Rms(wav->left, last, end));
    const std::size_t middle = FrameAt(*wav, 1.9);
    const std::size_t after = FrameAt(*wav, 2.1);
    QVERIFY(std::abs(Rms(wav->left, middle, after) - Rms(wav->right, middle, after)) < 0.1 * Rms(wav->left, middle, after));
}

void AudioGraphTest::ticksAtTheRoots_data()
{
    QTest::addColumn<QStringList>("plot");
    QTest::addColumn<QList<double>>("roots");
    // The view runs from -360 to 360 degrees over four seconds.
    QTest::newRow("sine") << QStringList{"Sine", "--coefficients", "5,1,0"} << QList<double>{1.0, 2.0, 3.0};
    QTest::newRow("sine shifted") << QStringList{"Sine", "--coefficients", "5,1,90"} << QList<double>{0.5, 1.5, 2.5, 3.5};
    // Tangent's poles change its sign too, but off the view: no tick there.
    QTest::newRow("tangent") << QStringList{"Tangent", "--coefficients", "1,1,0"} << QList<double>{1.0, 2.0, 3.0};
    QTest::newRow("no root") << QStringList{"Slope Y-Intercept Form", "--coefficients", "0,3"} << QList<double>{};
}

void AudioGraphTest::ticksAtTheRoots()
{
    QFETCH(QStringList, plot);
    QFETCH(QList<double>, roots);
    QString why;
    const std::optional<Wav> wav = Exported(plot, &why);
    QVERIFY2(wav, qPrintable(why));
    for (double root : roots) {
        const double sharpness = Sharpness(*wav, root - 0.002, root + 0.01);
        QVERIFY2(sharpness > 0.15, qPrintable(QStringLiteral("no tick at %1 s (%2)").arg(root).arg(sharpness)));
    }
    // Away from the roots the tone alone: nothing as sharp as a tick.
    constexpr double kWindow = 0.01;
    for (double t = 0.05; t + kWindow < wav->Seconds() - 0.05; t += kWindow) {
        if (std::any_of(roots.begin(), roots.end(), [t](double root) { return root > t - 0.04 && root < t + 0.02; }))
            continue;
        const double sharpness = Sharpness(*wav, t, t + kWindow);
        QVERIFY2(sharpness < 0.08, qPrintable(QStringLiteral("a tick at %1 s (%2)").arg(t).arg(sharpness)));
    }
}

void AudioGraphTest::silenceWhereThereIsNoCurve_data()
{
    QTest::addColumn<QStringList>("plot");
    QTest::addColumn<QList<double>>("silent");
    QTest::addColumn<QList<double>>("sounding");
    // Poles at -270, -90, 90 and 270 degrees: 0.5, 1.5, 2.5 and 3.5 s.
    QTest::newRow("tangent's poles") << QStringList{"Tangent", "--coefficients", "1,1,0"}
                                     << QList<double>{0.5, 1.5, 2.5, 3.5} << QList<double>{0.25, 1.25, 2.25, 3.25};
    // No logarithm for x up to 0: the left half of the view.
    QTest::newRow("outside the log's domain")
        << QStringList{"Logarithmic"} << QList<double>{0.2, 0.6, 1.0, 1.4, 1.9} << QList<double>{2.1, 2.5, 3.0, 3.5};
}

void AudioGraphTest::silenceWhereThereIsNoCurve()
{
    QFETCH(QStringList, plot);
    QFETCH(QList<double>, silent);
    QFETCH(QList<double>, sounding);
    QString why;
    const std::optional<Wav> wav = Exported(plot, &why);
    QVERIFY2(wav, qPrintable(why));
    for (double t : silent)
        QVERIFY2(Loudest(*wav, t - 0.01, t + 0.01) == 0.0, qPrintable(QStringLiteral("sound at %1 s").arg(t)));
    for (double t : sounding)
        QVERIFY2(Loudest(*wav, t - 0.01, t + 0.01) > 0.1, qPrintable(QStringLiteral("silence at %1 s").arg(t)));
}

void AudioGraphTest::faultsAreTold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("told");
    const QStringList sine{"--plot", "Sine"};
    QTest::newRow("a pipe") << "pipe.wav" << sine << "pipe.wav";
    QTest::newRow("a folder") << "folder.wav" << sine << "folder.wav";
    QTest::newRow("a missing folder") << "no/such/curve.wav" << sine << "no/such/curve.wav";
    QTest::newRow("an example") << "curve.wav" << QStringList{"--plot", "Globe"} << "Globe has no curve to play";
    QTest::newRow("a picture's option") << "curve.wav" << QStringList{"--plot", "Sine", "--whole-window"}
                                        << "--whole-window shapes a picture";
    QTest::newRow("a picture's size") << "curve.wav" << QStringList{"--plot", "Sine", "--size", "2"}
                                      << "--size applies to PNG pictures only";
}

void AudioGraphTest::faultsAreTold()
{
    QFETCH(QString, target);
    QFETCH(QStringList, options);
    QFETCH(QString, told);
    QTemporaryDir folder;
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe.wav")).constData(), 0644) == 0);
    QVERIFY(QDir(folder.path()).mkdir("folder.wav"));
    const ProgramRun run = RunProgram(QStringList{"--export", target} + options, folder.path());
    QVERIFY(run.finished);
    QCOMPARE(run.status, cli::kFaultStatus);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1 && lines.first().contains(told), qPrintable(run.err));
    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    QCOMPARE(left, (QStringList{"folder.wav", "pipe.wav"}));
}

QTEST_MAIN(AudioGraphTest)
#include "test_audio_graph.moc"
