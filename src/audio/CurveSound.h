#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A curve heard instead of seen: its x swept from left to right as time and
// stereo position, its y as pitch. Plain numbers in, plain samples out, so
// that the sound is worked out and checked without any audio device.
namespace audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;
// Long enough to follow a wave's ups and downs, short enough to hear again.
inline constexpr double kSweepSeconds = 4.0;
// The bottom and the top of the view: two octaves apart.
inline constexpr double kLowestHz = 200.0;
inline constexpr double kHighestHz = 800.0;

// The curve across the view: heights at evenly spaced x from the left edge
// to the right one (at least two), nothing where it has no value.
struct Sweep {
    std::vector<std::optional<double>> heights;
    // The view's y range: a height outside it is not on show and is silent.
    double lowest = -1.0;
    double highest = 1.0;
};

// The pitch of a height in view, on a logarithmic scale across the range.
double PitchOf(double height, const Sweep& sweep);

// The times (in seconds from the start) where the curve crosses y = 0,
// where the sound ticks.
std::vector<double> RootTimes(const Sweep& sweep);

// The sound of the sweep as 16-bit samples, left and right interleaved.
// Below the x-axis the tone is reedier; where there is no curve it is
// silent. Every change of pitch keeps the phase and every start and stop is
// faded, so that nothing clicks.
std::vector<std::int16_t> SamplesOf(const Sweep& sweep);

// The samples as a WAV file's bytes (RIFF, PCM, 44.1 kHz, stereo, 16-bit).
std::vector<unsigned char> WavBytes(const std::vector<std::int16_t>& interleaved);

} // namespace audio
