/*
 * Builds a Material from a JSON description. FromJsonText parses the text and rejects anything but
 * an object; a MaterialReader then picks the shader, creates the material and applies colour, main
 * texture and the two property tables in that order. Past that first check, bad entries are logged
 * and skipped, so a partly wrong file still yields a material. RegisterLoader connects this to the
 * resource store.
 */
#include "engine/render/MaterialAsset.h"

#include <string>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldCodec.h"

namespace {

constexpr const char* sDefaultShader = "Standard";
// The keys accepted without a warning. A key that gets its own reading code must be added here
// too, or files using it are reported as having an unknown key.
constexpr const char* sKeys[] = {"shader", "color", "mainTexture", "mainTextureScale", "mainTextureOffset",
                                 "floats", "colors"};

// Reads one material and is then spent, because Read moves the result out. It keeps references to
// the JSON and a view of the source name, so both must outlive it.
class MaterialReader {
public:
    MaterialReader(const nlohmann::json& json, std::string_view source, World& world)
        : mJson(json), mSource(source), mWorld(world) {}

    std::shared_ptr<Material> Read() {
        for (const auto& [key, value] : mJson.items()) {
            bool known = false;
            for (const char* k : sKeys)
                known = known || key == k;
            if (!known) Warn("unknown key \"" + key + "\"; ignored");
        }
        const std::string path(mSource);
        // The material is named after the last path part: "props/rock.material.json" gives
        // "rock.material.json". Without a slash, rfind returns npos, and npos + 1 wraps to 0,
        // keeping the whole string.
        mMaterial = std::make_shared<Material>(FindShader(), path.substr(path.rfind('/') + 1));
        // The shader has to be set before these steps, since each checks its properties against
        // it.
        ReadColor();
        ReadMainTexture();
        ReadTable("floats", ShaderPropertyType::Float);
        // Runs after ReadColor, so a "_Color" entry in "colors" overrides the top-level "color".
        ReadTable("colors", ShaderPropertyType::Color);
        return std::move(mMaterial);
    }

private:
    void Warn(const std::string& what) const { Log::Warning("[Render] material \"{}\": {}", mSource, what); }

    // The pointer leads into mJson and is null when the key is absent, which callers treat as
    // "keep the default".
    const nlohmann::json* Find(const char* key) const {
        const auto it = mJson.find(key);
        return it == mJson.end() ? nullptr : &*it;
    }

    // A file with a shader we don't have still gives a visible, lit material.
    std::shared_ptr<Shader> FindShader() const {
        Graphics& graphics = mWorld.Service<Graphics>();
        std::shared_ptr<Shader> fallback = graphics.FindShader(sDefaultShader);
        const nlohmann::json* value = Find("shader");
        // Leaving the shader out is normal and gives no warning; a wrong type or an unknown name
        // does.
        if (!value) return fallback;
        if (!value->is_string()) {
            Warn(std::string("\"shader\": expected string, found ") + FieldCodec::KindOf(*value) +
                 "; using \"" + sDefaultShader + "\"");
            return fallback;
        }
        const std::string& name = value->get_ref<const std::string&>();
        std::shared_ptr<Shader> shader = graphics.FindShader(name);
        if (!shader) Warn("no shader is named \"" + name + "\"; using \"" + sDefaultShader + "\"");
        return shader ? shader : fallback;
    }

    // Values for properties the shader lacks would be kept but never drawn: say so instead.
    bool Declares(const std::string& property, ShaderPropertyType type, const std::string& where) const {
        // Both name and type must match, so a float listed under "colors" is refused. The shader
        // is null if even the fallback is not registered; then no property is declared, and the
        // warning shows an empty shader name.
        const ShaderProperty* p = mMaterial->shader() ? mMaterial->shader()->FindProperty(property) : nullptr;
        if (p && p->type == type) return true;
        Warn(where + ": shader \"" + (mMaterial->shader() ? mMaterial->shader()->name() : std::string()) +
             "\" has no " + TypeName(type) + " \"" + property + "\"; ignored");
        return false;
    }

    static const char* TypeName(ShaderPropertyType type) {
        switch (type) {
        case ShaderPropertyType::Color:
            return "colour";
        case ShaderPropertyType::Float:
            return "float";
        case ShaderPropertyType::Vector:
            return "vector";
        case ShaderPropertyType::Texture:
            return "texture";
        }
        return "property";
    }

    void ReadColor() {
        const nlohmann::json* value = Find("color");
        if (!value) return;
        Color c;
        std::string error;
        // The value is decoded before the property is checked, so a malformed colour is reported
        // as such even if the shader has no "_Color".
        if (!FieldCodec::Read(*value, c, error))
            Warn("\"color\": " + error + "; kept its default");
        else if (Declares("_Color", ShaderPropertyType::Color, "\"color\""))
            mMaterial->setColor(c);
    }

    void ReadMainTexture() {
        const nlohmann::json* path = Find("mainTexture");
        const nlohmann::json* scale = Find("mainTextureScale");
        const nlohmann::json* offset = Find("mainTextureOffset");
        // Scale or offset may appear without a texture path, and they are still applied.
        if (!path && !scale && !offset) return;
        // One check covers all three keys, so a shader without "_MainTex" causes a single warning.
        if (!Declares("_MainTex", ShaderPropertyType::Texture, "\"mainTexture\"")) return;
        // Null and the empty string both mean "no texture" and raise no warning.
        if (path && !path->is_null()) {
            if (!path->is_string()) {
                Warn(std::string("\"mainTexture\": expected a resource path, found ") +
                     FieldCodec::KindOf(*path) + "; no texture");
            } else if (!path->get_ref<const std::string&>().empty()) {
                const std::string& p = path->get_ref<const std::string&>();
                const auto asset = mWorld.Service<Resources>().Load<TextureAsset>(p);
                if (asset)
                    mMaterial->setMainTexture(asset->texture());
                else
                    Warn("\"mainTexture\": texture \"" + p + "\" does not load; no texture");
            }
        }
        // Shared by both reads below; it is used only after a successful read, so a failed scale
        // cannot leak into the offset.
        Vec2 v;
        std::string error;
        if (scale) {
            if (FieldCodec::Read(*scale, v, error))
                mMaterial->SetTextureScale("_MainTex", v);
            else
                Warn("\"mainTextureScale\": " + error + "; kept its default");
        }
        if (offset) {
            if (FieldCodec::Read(*offset, v, error))
                mMaterial->SetTextureOffset("_MainTex", v);
            else
                Warn("\"mainTextureOffset\": " + error + "; kept its default");
        }
    }

    // "floats" and "colors": objects of property name to value.
    void ReadTable(const char* key, ShaderPropertyType type) {
        const nlohmann::json* table = Find(key);
        if (!table) return;
        const std::string where = std::string("\"") + key + "\"";
        if (!table->is_object()) {
            Warn(where + ": expected object, found " + FieldCodec::KindOf(*table) + "; ignored");
            return;
        }
        // Entries stand alone: one bad value is reported with its table and name, for example
        // "floats" "_Gloss", and the rest are still read.
        for (const auto& [name, value] : table->items()) {
            const std::string at = where + " \"" + name + "\"";
            std::string error;
            // Only Float is told apart here; any other type passed in would be read as a colour.
            if (type == ShaderPropertyType::Float) {
                float f = 0;
                if (!FieldCodec::Read(value, f, error))
                    Warn(at + ": " + error + "; kept its default");
                else if (Declares(name, type, at))
                    mMaterial->SetFloat(name, f);
            } else {
                Color c;
                if (!FieldCodec::Read(value, c, error))
                    Warn(at + ": " + error + "; kept its default");
                else if (Declares(name, type, at))
                    mMaterial->SetColor(name, c);
            }
        }
    }

    const nlohmann::json& mJson;
    std::string_view mSource;
    World& mWorld;
    std::shared_ptr<Material> mMaterial;
};

}  // namespace

std::shared_ptr<MaterialAsset> MaterialAsset::FromJsonText(std::string_view text, std::string_view source,
                                                           World& world) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    // Also catches valid JSON of another kind, such as an array. The error text is added to the
    // message only when there is one.
    if (!json.is_object()) {
        Log::Warning("[Render] material \"{}\" is not a JSON object{}{}; not loaded", source,
                     error.empty() ? "" : ": ", error);
        return nullptr;
    }
    // The reader is a temporary that ends with this statement, so its references to json and
    // source stay valid throughout.
    return std::make_shared<MaterialAsset>(MaterialReader(json, source, world).Read());
}

void MaterialAsset::RegisterLoader(Resources& resources, World& world) {
    // The store is one of the world's services, so the world outlives every load it runs.
    resources.RegisterLoader<MaterialAsset>(
        "Material", {"material.json"}, [&world](const ResourceFile& file) -> std::shared_ptr<MaterialAsset> {
            const std::optional<std::string> text = file.ReadAll();
            // An unreadable file gives null without a message here, while text that is not a JSON
            // object is logged by FromJsonText.
            return text ? FromJsonText(*text, file.path, world) : nullptr;
        });
}
