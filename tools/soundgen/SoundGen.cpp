// Synthesises the effect and music clips from tones, noise and envelopes into 16-bit mono
// WAV files. Usage: soundgen OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"

namespace {

// Turns a table of voices, each a function of time in seconds, into one WAV file per entry. Render
// samples a voice at the rate below and scales it to 16 bits, then WriteWav puts a header in front
// of the samples. The noise voices share one generator, so their samples depend on table order and
// on the length of each noise clip before them. Adding, moving or resizing a noise clip therefore
// changes the noise clips that follow.
constexpr int sRate = 22050;  // samples per second: plenty for effects, half the size of CD rate

using Voice = std::function<float(double t)>;  // t in seconds; returns -1..1

// The phase is freq * t, so a frequency that itself changes with t sweeps twice as fast as it
// reads. In ui_click, 1400 - 6000t is heard as 1400 - 12000t, which ends near 440 Hz at 0.08 s.
float Sine(double freq, double t) {
    return float(std::sin(2.0 * Maths::Pi * freq * t));
}

// Keeps only the fraction of the cycle count, then maps 0..1 to -1..1. At 40 Hz and t = 0.03 the
// count is 1.2, the fraction 0.2 and the result -0.6.
float Saw(double freq, double t) {
    const double phase = freq * t - std::floor(freq * t);
    return float(phase * 2.0 - 1.0);
}

// Attack then exponential decay; seconds.
float Envelope(double t, double attack, double decay) {
    // Rises from 0 to 1 and meets the decay at exactly 1, so there is no step between the two.
    if (t < attack) return float(t / attack);
    // The decay is the time to fall to about 37%, not to silence. With attack 0.002 and decay
    // 0.02, a 0.08 s clip ends at exp(-3.9), about 2%, so the cut at its end is faint.
    return float(std::exp(-(t - attack) / decay));
}

// Notes one after another, each `step` seconds apart, each ringing with its own decay; Hz.
float Arpeggio(double t, std::initializer_list<double> notes, double step, double decay) {
    float out = 0.0f;
    int i = 0;
    for (double f : notes) {
        const double start = step * i++;
        // Earlier notes keep ringing, so the sum can pass 1 and the caller's gain has to allow for
        // it. With step 0.06 and decay 0.12, six notes peak near 2.4, which combo_legend's 0.3
        // brings to about 0.73.
        if (t >= start) out += Sine(f, t) * Envelope(t - start, 0.003, decay);
    }
    return out;
}

// A tone gliding linearly from `from` to `to` Hz over `seconds`; the phase is integrated so
// the glide has no clicks.
float Glide(double from, double to, double seconds, double t) {
    // Slope in Hz per second. From 120 to 40 Hz over 0.6 s, the phase reaches 72 - 24 = 48 cycles,
    // the same as a steady 80 Hz. Past `seconds` the pitch would go on gliding.
    const double k = (to - from) / seconds;
    return float(std::sin(2.0 * Maths::Pi * (from * t + 0.5 * k * t * t)));
}

std::vector<int16_t> Render(double seconds, const Voice& voice) {
    // A fractional sample is dropped: 0.25 s gives 5512 samples, not 5512.5.
    std::vector<int16_t> out(size_t(seconds * sRate));
    // Samples are taken once each in time order, which the noise voices rely on for repeatable
    // output. Clamping before scaling limits the result to ±32000, so a mix that is too loud
    // flattens instead of overflowing int16_t.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(voice(double(i) / sRate), -1.0f, 1.0f) * 32000.0f));
    return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the host's own byte order, and WAV fields are little-endian, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // chunk header. A 1 s clip has 44100 data bytes, so 44136 is written.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sRate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three must change
    // together with the channel count or the sample type.
    u32(sRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    f.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(data));
    // A stream stays failed after its first error, so this one test covers the open and the writes
    // above.
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Opening a file for writing does not create its folder, so this has to come first.
    std::filesystem::create_directories(out);
    Random noise(7);  // fixed seed: regenerating gives the same files
    struct Clip {
        const char* name;
        // Some voices repeat this length as a literal in their swell or glide, so change both
        // together.
        double seconds;
        Voice voice;
    };
    const Clip clips[] = {
        {"ui_click", 0.08,
         [](double t) { return 0.6f * Sine(1400 - 6000 * t, t) * Envelope(t, 0.002, 0.02); }},
        {"coin", 0.35,
         [](double t) {
             const double f = t < 0.08 ? 988 : 1319;  // B5 then E6
             // Envelope time restarts at 0.08 s, giving the second note its own attack from zero.
             return 0.5f * Sine(f, t) * Envelope(t < 0.08 ? t : t - 0.08, 0.003, 0.09);
         }},
        {"crash", 0.6,
         [&noise](double t) {
             return 0.8f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.005, 0.15) * (0.6f + 0.4f * Sine(60, t));
         }},
        {"whoosh", 0.4,
         [&noise](double t) {
             // Half a sine wave: zero at the start, 1 at 0.2 s and back to zero at the end.
             // Squaring narrows the peak, so at 0.1 s the gain is 0.5 rather than 0.71.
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
             // The pitch steps every 1/8 s through 2, 3 and 2.5198 times the root: 220, 330 and
             // about 277 Hz over 110. Three steps do not divide a bar's eight, so the pattern
             // shifts from bar to bar. The envelope restarts only every 0.25 s, so each second
             // step sounds in the tail of the one before.
             const double arp = root * (int(t * 8) % 3 == 0 ? 2.0 : int(t * 8) % 3 == 1 ? 3.0 : 2.5198);
             return 0.3f * Saw(root, t) * Envelope(std::fmod(t, 0.5), 0.01, 0.3) +
                    0.25f * Sine(arp, t) * Envelope(beat, 0.005, 0.08);
         }},
        // The sound table's clips. Loops hold whole cycles of every periodic part.
        {"hit_treasure", 0.25,
         [&noise](double t) {
             return 0.45f * (Sine(1760, t) + 0.5f * Sine(2637, t)) * Envelope(t, 0.002, 0.07) +
                    0.3f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.001, 0.02);
         }},
        {"boss_hum", 0.5,
         [](double t) {
             // 55 Hz makes 27.5 cycles in 0.5 s, so it is this swell, zero at both ends, that
             // keeps the ends free of a jump.
             const float swell = float(std::sin(Maths::Pi * t / 0.5));
             return (0.35f * Saw(55, t) + 0.2f * Sine(110, t)) * swell;
         }},
        {"strike_rival", 0.2,
         [&noise](double t) {
             return 0.7f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.002, 0.04) +
                    0.5f * Sine(90, t) * Envelope(t, 0.002, 0.06);
         }},
        {"crash_heavy", 0.6,
         [&noise](double t) {
             return 0.85f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.004, 0.18) +
                    0.5f * Sine(45, t) * Envelope(t, 0.01, 0.2);
         }},
        {"hit_light", 0.15,
         [&noise](double t) {
             return 0.5f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.001, 0.025) +
                    0.3f * Sine(400, t) * Envelope(t, 0.001, 0.03);
         }},
        {"motor_explode", 0.6,
         [&noise](double t) {
             return 0.9f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.003, 0.2) * (0.5f + 0.5f * Sine(30, t)) +
                    0.4f * Glide(120, 40, 0.6, t) * Envelope(t, 0.005, 0.25);
         }},
        {"tip_currency", 0.2,
         [](double t) {
             return 0.5f * Arpeggio(t, {1319, 1760}, 0.06, 0.05);
         }},
        {"collect_gem", 0.3,
         [](double t) {
             return 0.4f * Arpeggio(t, {1047, 1319, 1568, 2093}, 0.04, 0.08);
         }},
        {"button_click", 0.06,
         [](double t) { return 0.6f * Sine(1800 - 9000 * t, t) * Envelope(t, 0.001, 0.015); }},
        {"upgrade", 0.5,
         [](double t) {
             return 0.4f * Arpeggio(t, {523, 659, 784, 1047}, 0.08, 0.15);
         }},
        {"weapon_swing", 0.25,
         [&noise](double t) {
             const float swell = float(std::sin(Maths::Pi * t / 0.25));
             return 0.6f * noise.Range(-1.0f, 1.0f) * swell * swell * swell;
         }},
        {"weapon_shot", 0.2,
         [&noise](double t) {
             return 0.8f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.0005, 0.03) +
                    0.4f * Glide(300, 80, 0.2, t) * Envelope(t, 0.001, 0.05);
         }},
        {"weapon_smash", 0.35,
         [&noise](double t) {
             return 0.6f * Glide(150, 50, 0.35, t) * Envelope(t, 0.002, 0.1) +
                    0.5f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.002, 0.05);
         }},
        {"boost_loop", 0.5,
         [](double t) {
             // 0.5 s holds whole cycles of 60 Hz, 120 Hz and the 6 Hz wobble.
             return 0.3f * Saw(60, t) + 0.2f * Saw(120, t) * (0.8f + 0.2f * Sine(6, t));
         }},
        {"boss_attack", 0.4,
         [](double t) { return 0.5f * Glide(600, 150, 0.4, t) * Envelope(t, 0.005, 0.15); }},
        {"copter_loop", 0.5,
         [](double t) {
             // Blade chops at 12 Hz over a 50 Hz rotor hum; both whole cycles in 0.5 s.
             const float chop = 0.5f + 0.5f * Sine(12, t);
             // Squaring sharpens each chop: the midpoint 0.5 drops to 0.25 while the peak stays at
             // 1.
             return (0.35f * Saw(50, t) + 0.15f * Sine(150, t)) * chop * chop;
         }},
        {"copter_attack", 0.4,
         [&noise](double t) {
             return 0.6f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.002, 0.08) +
                    0.4f * Glide(900, 200, 0.4, t) * Envelope(t, 0.003, 0.12);
         }},
        {"level_complete", 0.8,
         [](double t) {
             return 0.35f * Arpeggio(t, {523, 659, 784, 1047, 1319}, 0.1, 0.2);
         }},
        {"rocket_pickup", 0.3,
         [](double t) { return 0.5f * Glide(300, 1200, 0.3, t) * Envelope(t, 0.01, 0.12); }},
        {"shield_on", 0.4,
         [](double t) {
             return 0.4f * Glide(400, 900, 0.4, t) * (0.7f + 0.3f * Sine(20, t)) * Envelope(t, 0.02, 0.2);
         }},
        {"shield_break", 0.4,
         [&noise](double t) {
             return 0.6f * noise.Range(-1.0f, 1.0f) * Envelope(t, 0.001, 0.08) +
                    0.35f * Glide(1200, 300, 0.4, t) * Envelope(t, 0.002, 0.1);
         }},
        {"combo_double", 0.26,
         [](double t) {
             return 0.4f * Arpeggio(t, {784, 988}, 0.06, 0.08);
         }},
        {"combo_triple", 0.32,
         [](double t) {
             return 0.4f * Arpeggio(t, {784, 988, 1175}, 0.06, 0.08);
         }},
        {"combo_quad", 0.38,
         [](double t) {
             return 0.4f * Arpeggio(t, {784, 988, 1175, 1568}, 0.06, 0.08);
         }},
        {"combo_penta", 0.44,
         [](double t) {
             return 0.35f * Arpeggio(t, {784, 988, 1175, 1568, 1976}, 0.06, 0.08);
         }},
        {"combo_legend", 0.6,
         [](double t) {
             return 0.3f * Arpeggio(t, {784, 988, 1175, 1568, 1976, 2349}, 0.06, 0.12);
         }},
        {"music_lobby", 2.0,
         [](double t) {
             // Four half-second chords at 120 bpm; 2 s holds whole cycles of every note, so it loops.
             const double roots[4] = {110.0, 87.0, 131.0, 98.0};
             // Two chords a second; the cap keeps the index inside the array if the clip is made
             // longer.
             const int bar = std::min(3, int(t * 2));
             const double root = roots[bar];
             // Pitch and envelope both step every 1/8 s, so each note gets its own attack, unlike
             // in music_menu.
             const double arp = root * (int(t * 8) % 2 == 0 ? 2.0 : 3.0);
             return 0.3f * Sine(root, t) * Envelope(std::fmod(t, 0.5), 0.02, 0.4) +
                    0.2f * Sine(arp, t) * Envelope(std::fmod(t, 0.125), 0.005, 0.06);
         }},
        {"music_race", 2.0,
         [](double t) {
             // Driving eighth-note bass under a two-note riff, 150 bpm-ish; whole cycles in 2 s.
             const double roots[2] = {82.0, 98.0};
             const double root = roots[std::min(1, int(t))];
             // The clip holds ten bass notes of 0.2 s and five riff notes of 0.4 s, so the rhythm
             // also survives the loop. The root change at 1 s falls on a bass attack but halfway
             // through a riff note.
             return 0.35f * Saw(root, t) * Envelope(std::fmod(t, 0.2), 0.005, 0.12) +
                    0.2f * Sine(root * 4.0, t) * Envelope(std::fmod(t, 0.4), 0.005, 0.1);
         }},
    };
    for (const Clip& c : clips) {
        const auto path = out / (std::string(c.name) + ".wav");
        // The first failure ends the run; clips already written stay in the folder.
        if (!WriteWav(path, Render(c.seconds, c.voice))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("soundgen: %zu clips into %s\n", std::size(clips), out.string().c_str());
    return 0;
}
