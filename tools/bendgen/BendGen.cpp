// Draws the world-bend textures the level rows name and the default ground shadow.
// Usage: bendgen RESOURCES_DIR
//
// A bend texture is read by the bend controller along its height over the map's length
// (bottom row at the map's start): red is the sideways bend + 0.5, green the roll + 0.5.
// Every profile starts and ends straight, so the map's start and the road streamed past
// its end join without a jump.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace {

constexpr float sPi = 3.14159265f;
constexpr int sWidth = 4;     // pixels; the controller samples the middle column only
constexpr int sHeight = 256;  // pixels along the map

struct Bend {
    float sideways;  // _Global_WorldCurved_X: about 32 m sideways per unit at 100 m ahead
    float roll;      // _Global_WorldCurved_Z: 2 rad per unit at 100 m ahead
};
using Profile = std::function<Bend(float t)>;  // t: 0 at the map's start, 1 at its end

struct BendTexture {
    const char* name;
    Profile profile;
};

const BendTexture sBends[] = {
    {"bend_01",
     [](float) {
         return Bend{0, 0};
     }},
    // Left, then right, then straight again.
    {"bend_02",
     [](float t) {
         return Bend{0.12f * std::sin(2 * sPi * t), 0};
     }},
    // Rolls one way and back twice; the road stays centred.
    {"bend_03",
     [](float t) {
         return Bend{0, 0.08f * std::sin(4 * sPi * t)};
     }},
    // Winding: quick curves with a slow roll on top.
    {"bend_04",
     [](float t) {
         return Bend{0.1f * std::sin(4 * sPi * t), 0.05f * std::sin(2 * sPi * t)};
     }},
};

bool Write(const Texture& texture, const std::filesystem::path& file) {
    if (texture.WritePng(file.string())) return true;
    std::fprintf(stderr, "bendgen: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bendgen RESOURCES_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path bends = root / "Textures" / "CurvedWorld";
    std::filesystem::create_directories(bends);
    bool ok = true;
    for (const BendTexture& b : sBends) {
        Texture texture(sWidth, sHeight, TextureFormat::RGBA32, b.name);
        for (int y = 0; y < sHeight; ++y) {
            const Bend bend = b.profile(float(y) / float(sHeight - 1));
            for (int x = 0; x < sWidth; ++x)
                texture.SetPixel(x, y, Color(0.5f + bend.sideways, 0.5f + bend.roll, 0.5f, 1.0f));
        }
        ok &= Write(texture, bends / (std::string(b.name) + ".png"));
    }
    // Fully transparent: a scene with no level shadow draws no ground shadow at all.
    Texture shadow(4, 4, TextureFormat::RGBA32, "DefaultShadowMap");
    shadow.Fill(Color(1, 1, 1, 0));
    ok &= Write(shadow, root / "DefaultShadowMap.png");
    return ok ? 0 : 1;
}
