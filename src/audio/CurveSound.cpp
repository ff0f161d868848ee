#include "audio/CurveSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The tone's loudness, and the tick's above it so that a root stands out.
constexpr double kToneLevel = 0.35;
constexpr double kTickLevel = 0.6;
constexpr double kTickHz = 2500.0;
constexpr double kTickSeconds = 0.02;
// How fast the tone fades in and out: about 5 ms from silence to full.
constexpr double kFadePerSample = 1.0 / (0.005 * kSampleRate);
// The share of the third harmonic below the x-axis: small enough that the
// wave still crosses zero twice a period, so its pitch stays the same.
constexpr double kReedShare = 0.3;

bool InView(const std::optional<double>& h, const Sweep& sweep)
{
    return h && std::isfinite(*h) && *h >= sweep.lowest && *h <= sweep.highest;
}

int FrameCount() { return static_cast<int>(kSweepSeconds * kSampleRate); }

// The height at a place between 0 (left edge) and 1 (right edge), between
// the two heights around it; nothing where either is not in view, so that a
// pole or a domain's end is silent rather than bridged.
std::optional<double> HeightAt(double place, const Sweep& sweep)
{
    const auto last = static_cast<double>(sweep.heights.size() - 1);
    const double at = std::clamp(place, 0.0, 1.0) * last;
    const auto i = static_cast<std::size_t>(std::min(std::floor(at), last - 1.0));
    const std::optional<double>& a = sweep.heights[i];
    const std::optional<double>& b = sweep.heights[i + 1];
    if (!InView(a, sweep) || !InView(b, sweep))
        return std::nullopt;
    const double t = at - static_cast<double>(i);
    return *a + (*b - *a) * t;
}

std::int16_t Pcm(double v)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

void PutLittle(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

} // namespace

double PitchOf(double height, const Sweep& sweep)
{
    const double span = sweep.highest - sweep.lowest;
    const double share = span > 0.0 ? std::clamp((height - sweep.lowest) / span, 0.0, 1.0) : 0.5;
    return kLowestHz * std::pow(kHighestHz / kLowestHz, share);
}

std::vector<double> RootTimes(const Sweep& sweep)
{
    std::vector<double> times;
    const std::size_t n = sweep.heights.size();
    if (n < 2)
        return times;
    const double last = static_cast<double>(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::optional<double>& a = sweep.heights[i];
        const std::optional<double>& b = sweep.heights[i + 1];
        if (!InView(a, sweep) || !InView(b, sweep))
            continue;
        double at = -1.0;
        if (*a == 0.0)
            at = static_cast<double>(i);
        else if ((*a < 0.0) != (*b < 0.0) && *b != 0.0)
            at = static_cast<double>(i) + *a / (*a - *b);
        else if (*b == 0.0 && i + 2 == n)
            at = last;
        if (at >= 0.0)
            times.push_back(at / last * kSweepSeconds);
    }
    return times;
}

std::vector<std::int16_t> SamplesOf(const Sweep& sweep)
{
    const int frames = FrameCount();
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kChannels, 0);
    if (sweep.heights.size() < 2 || !(sweep.highest > sweep.lowest))
        return out;
    const std::vector<double> roots = RootTimes(sweep);
    std::size_t nextRoot = 0;
    double tickStart = -1.0;
    double phase = 0.0;
    double gain = 0.0;
    double pitch = kLowestHz;
    double reed = 0.0;
    for (int f = 0; f < frames; ++f) {
        const double place = static_cast<double>(f) / (frames - 1);
        const double time = static_cast<double>(f) / kSampleRate;
        const std::optional<double> height = HeightAt(place, sweep);
        // Where the curve stops the tone fades out at the pitch it had.
        if (height) {
            pitch = PitchOf(*height, sweep);
            reed = *height < 0.0 ? kReedShare : 0.0;
        }
        gain = height ? std::min(1.0, gain + kFadePerSample) : std::max(0.0, gain - kFadePerSample);
        phase = std::fmod(phase + kTwoPi * pitch / kSampleRate, kTwoPi);
        double v = kToneLevel * gain * (std::sin(phase) + reed * std::sin(3.0 * phase)) / (1.0 + reed);
        while (nextRoot < roots.size() && roots[nextRoot] <= time) {
            tickStart = roots[nextRoot];
            ++nextRoot;
        }
        if (tickStart >= 0.0 && time - tickStart < kTickSeconds) {
            const double since = time - tickStart;
            // A quick rise and a steady fall: heard as a tick, not a pop.
            const double envelope = std::min(1.0, since / 0.001) * (1.0 - since / kTickSeconds);
            v += kTickLevel * envelope * std::sin(kTwoPi * kTickHz * since);
        }
        // Equal power from left to right.
        const double angle = place * std::numbers::pi / 2.0;
        out[static_cast<std::size_t>(f) * 2] = Pcm(v * std::cos(angle));
        out[static_cast<std::size_t>(f) * 2 + 1] = Pcm(v * std::sin(angle));
    }
    return out;
}

std::vector<unsigned char> WavBytes(const std::vector<std::int16_t>& interleaved)
{
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * kBytesPerSample);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // plain PCM
    PutLittle(out, kChannels, 2);
    PutLittle(out, kSampleRate, 4);
    PutLittle(out, kSampleRate * kChannels * kBytesPerSample, 4);
    PutLittle(out, kChannels * kBytesPerSample, 2);
    PutLittle(out, 8 * kBytesPerSample, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (std::int16_t s : interleaved)
        PutLittle(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace audio
