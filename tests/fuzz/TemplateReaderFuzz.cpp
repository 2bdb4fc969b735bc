// Feeds arbitrary text to the template and scene readers: parse, build, wake, clone and
// tear down. Bad input must give warnings and a partial or empty tree, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/Templates.h"

namespace {

enum class Mode { Idle, Loop };

class Gear final : public Component {
public:
    float mSpeed = 0;
    Ref<SceneObject> mOwner;
};

/// One field of every serialised kind.
class Everything final : public Component {
public:
    int mInt = 0;
    float mFloat = 0;
    bool mBool = false;
    std::string mText;
    Mode mMode = Mode::Idle;
    Vec2 mVec2;
    Vec3 mVec3;
    Vec4 mVec4;
    Color mColor;
    std::vector<int> mInts;
    std::vector<std::string> mTexts;
    std::vector<Vec3> mPoints;
    Ref<SceneObject> mNode;
    Ref<Gear> mGear;
    Ref<Transform> mTransform;
    std::vector<Ref<SceneObject>> mNodes;
    std::shared_ptr<DataAsset> mData;
    std::vector<std::shared_ptr<TextAsset>> mTexts2;

    void OnCreate() override {
        // Touch what the references point at, as game code would.
        if (mGear) mGear->mSpeed += 1;
        if (mTransform) mTransform->setLocalPosition(mVec3);
    }
};

void Register(World& world) {
    ComponentRegistry& r = world.Service<ComponentRegistry>();
    r.Register<Gear>("Spinner").Field("speed", &Gear::mSpeed).Field("wheel", &Gear::mOwner);
    r.Register<Everything>("Probe")
        .Field("count", &Everything::mInt)
        .Field("speed", &Everything::mFloat)
        .Field("flag", &Everything::mBool)
        .Field("label", &Everything::mText)
        .Enum("mode", &Everything::mMode, {{"Idle", Mode::Idle}, {"Loop", Mode::Loop}})
        .Field("size", &Everything::mVec2)
        .Field("axis", &Everything::mVec3)
        .Field("quad", &Everything::mVec4)
        .Field("tint", &Everything::mColor)
        .Field("list", &Everything::mInts)
        .Field("names", &Everything::mTexts)
        .Field("path", &Everything::mPoints)
        .Field("target", &Everything::mNode)
        .Field("spinner", &Everything::mGear)
        .Field("points", &Everything::mTransform)
        .Field("nodes", &Everything::mNodes)
        .Field("config", &Everything::mData)
        .Field("texts", &Everything::mTexts2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetConsoleLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    World world;
    // The fixture store has templates that nest each other, so nested paths in the input resolve.
    world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
    Register(world);

    // As an object template: build, wake, clone, destroy.
    if (auto objectTemplate = ObjectTemplate::Parse(text, "Fuzz/Input")) {
        if (SceneObject* root = Templates::Instantiate(*objectTemplate)) {
            if (SceneObject* copy = Templates::Instantiate(*root, &root->transform())) world.Destroy(copy);
            world.RunFrame(1.0 / 60);
            world.DestroyImmediate(root);
        }
    }

    // As a scene file.
    std::string error;
    const nlohmann::json document = JsonRecord::ParseOrNull(text, &error);
    if (error.empty()) {
        TemplateBuilder builder(world);
        for (const auto& [root, active] : builder.BuildScene(document, "Fuzz"))
            if (SceneObject* o = root.Get(); o && active) o->SetActive(true);
        world.RunFrame(1.0 / 60);
    }
    return 0;
}
