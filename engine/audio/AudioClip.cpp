/*
 * Measures encoded WAV or Ogg Vorbis bytes and wraps them, still encoded, in a clip that knows its
 * rate, channel count and length. LoadFile reads a whole file and passes the bytes to FromBytes,
 * which picks a header reader by the first four bytes. The reader fills an Info or an error text,
 * and a clip is built only once the reader has succeeded, so callers get a complete clip or null.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Log.h"

namespace {

// Starts at 1, so the default id 0 is not handed to a finished clip; atomic, so clips made on
// different threads still get different ids.
std::atomic<uint64_t> sNextId{1};

// Builds the little-endian value byte by byte, which works at any alignment and on any host byte
// order. The caller must have checked that four bytes are there.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

struct Info {
    int frequency = 0;
    int channels = 0;
    int64_t samples = 0;
};

// Walks the chunks in file order, remembering the format until the first data chunk ends the
// search. Other chunks are stepped over by their stated size.
bool ReadWav(const std::vector<uint8_t>& b, Info& info, std::string& error) {
    // The size test comes first because the second comparison reads up to byte 11.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int bits = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        // Cannot wrap below zero: the loop condition guarantees that the eight header bytes fit.
        const size_t available = b.size() - at - 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            const uint16_t tag = U16(body);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error = "WAV data is compressed (format " + std::to_string(tag) + ")";
                return false;
            }
            info.channels = U16(body + 2);
            info.frequency = int(U32(body + 4));
            bits = U16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // The sample count needs the channels and bits, and FromBytes divides by the rate, so
            // a zero in one of them is refused here.
            if (!haveFormat || info.channels == 0 || bits == 0 || info.frequency == 0) {
                error = "WAV data comes before a usable format chunk";
                return false;
            }
            const size_t bytes = std::min<size_t>(size, available);  // a truncated file plays what it has
            info.samples = int64_t(bytes / (size_t(info.channels) * size_t(bits / 8)));
            return true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "WAV file has no data chunk";
    return false;
}

bool ReadOgg(const std::vector<uint8_t>& b, Info& info, std::string& error) {
    int code = 0;
    // The decoder reads straight from b without copying it, so b must stay unchanged until the
    // close below. It is opened only to measure the stream.
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), int(b.size()), &code, nullptr);
    if (!v) {
        error = "Ogg Vorbis stream does not decode (error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info vi = stb_vorbis_get_info(v);
    info.frequency = int(vi.sample_rate);
    info.channels = vi.channels;
    info.samples = int64_t(stb_vorbis_stream_length_in_samples(v));
    stb_vorbis_close(v);
    return info.frequency > 0;
}

}  // namespace

// Whatever does not start with the Ogg mark goes to the WAV reader, so empty or unknown bytes fail
// with its "not a RIFF/WAVE file" message. error may be null and is left untouched on success.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                std::string* error) {
    std::string why;
    Info info;
    AudioFormat format = AudioFormat::Wav;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        format = AudioFormat::Ogg;
        ok = ReadOgg(bytes, info, why);
    } else {
        ok = ReadWav(bytes, info, why);
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->mName = std::move(name);
    clip->mFormat = format;
    clip->mFrequency = info.frequency;
    clip->mChannels = info.channels;
    clip->mSamples = info.samples;
    // Samples are per channel, so channels play no part: 66150 samples at 44100 per second last
    // 1.5 seconds, mono or stereo.
    clip->mLength = float(double(info.samples) / double(info.frequency));
    clip->mBytes = std::move(bytes);
    clip->mId = sNextId++;
    return clip;
}

// The path doubles as the clip's name. Both ways to fail log a warning and return null.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[Audio] clip file {} not found", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = FromBytes(std::move(bytes), path, &error);
    if (!clip) Log::Warning("[Audio] clip file {} is unreadable: {}", path, error);
    return clip;
}
