// Synthesises the effect and music clips from tones, noise and envelopes into 16-bit mono
// WAV files. Usage: soundgen OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"

namespace {

constexpr int sRate = 22050;  // samples per second: plenty for effects, half the size of CD rate

using Voice = std::function<float(double t)>;  // t in seconds; returns -1..1

float Sine(double freq, double t) {
    return float(std::sin(2.0 * Maths::Pi * freq * t));
}

float Saw(double freq, double t) {
    const double phase = freq * t - std::floor(freq * t);
    return float(phase * 2.0 - 1.0);
}

// Attack then exponential decay; seconds.
float Envelope(double t, double attack, double decay) {
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

std::vector<int16_t> Render(double seconds, const Voice& voice) {
    std::vector<int16_t> out(size_t(seconds * sRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(voice(double(i) / sRate), -1.0f, 1.0f) * 32000.0f));
    return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sRate);
    u32(sRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    f.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(data));
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Random noise(7);  // fixed seed: regenerating gives the same files
    struct Clip {
        const char* name;
        double seconds;
        Voice voice;
    };
    const Clip clips[] = {
        {"ui_click", 0.08, [](double t) { return 0.6f * Sine(1400 - 6000 * t, t) * Envelope(t, 0.002, 0.02); }},
        {"coin", 0.35,
         [](double t) {
             const double f = t < 0.08 ? 988 : 1319;  // B5 then E6
             return 0.5f * Sine(f, t) * Envelope(t < 0.08 ? t : t - 0.08, 0.003, 0.09);
         }},
        {"crash", 0.6,
         [&noise](double t) { return 0.8f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.005, 0.15) * (0.6f + 0.4f * Sine(60, t)); }},
        {"whoosh", 0.4,
         [&noise](double t) {
             const float swell = float(std::sin(Maths::Pi * t / 0.4));
             return 0.5f * noise.Range(-1.0f, 1.0f) * swell * swell;
         }},
        {"engine_loop", 1.0,
         [](double t) {
             // 1 s holds whole cycles of 40 Hz and 80 Hz, so the loop point is seamless.
             return 0.35f * Saw(40, t) + 0.2f * Saw(80, t) * (0.8f + 0.2f * Sine(5, t));
         }},
        {"music_menu", 4.0,
         [](double t) {
             // Four bars of a bass line and an arpeggio at 120 bpm (one bar per second).
             const double roots[4] = {110.0, 87.31, 130.81, 98.0};  // A2, F2, C3, G2
             const int bar = std::min(3, int(t));
             const double beat = std::fmod(t, 0.25);
             const double root = roots[bar];
             const double arp = root * (int(t * 8) % 3 == 0 ? 2.0 : int(t * 8) % 3 == 1 ? 3.0 : 2.5198);
             return 0.3f * Saw(root, t) * Envelope(std::fmod(t, 0.5), 0.01, 0.3) +
                    0.25f * Sine(arp, t) * Envelope(beat, 0.005, 0.08);
         }},
    };
    for (const Clip& c : clips) {
        const auto path = out / (std::string(c.name) + ".wav");
        if (!WriteWav(path, Render(c.seconds, c.voice))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("soundgen: %zu clips into %s\n", std::size(clips), out.string().c_str());
    return 0;
}
