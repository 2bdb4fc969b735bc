#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

enum class AudioFormat { Wav, Ogg };

/// A sound as loaded: the encoded bytes (decoded by the device when played) and what the
/// engine needs to track playback without a device: length, rate and channels.
class AudioClip {
public:
    /// WAV (PCM or float) or Ogg Vorbis, told apart by their headers. Null, with error filled,
    /// when the bytes are neither or are damaged.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    /// Null with a warning when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    const std::string& name() const { return mName; }
    AudioFormat format() const { return mFormat; }
    float length() const { return mLength; }      // seconds
    int frequency() const { return mFrequency; }  // samples per second per channel
    int channels() const { return mChannels; }
    int64_t samples() const { return mSamples; }  // per channel
    const std::vector<uint8_t>& encoded() const { return mBytes; }
    /// Unique for the life of the process (devices cache their decoded copies by it).
    uint64_t id() const { return mId; }

private:
    AudioClip() = default;

    std::string mName;
    AudioFormat mFormat = AudioFormat::Wav;
    float mLength = 0.0f;
    int mFrequency = 0;
    int mChannels = 0;
    int64_t mSamples = 0;
    std::vector<uint8_t> mBytes;
    uint64_t mId = 0;
};
