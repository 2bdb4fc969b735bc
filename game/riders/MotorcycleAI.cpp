// A rival's creation and set-up: its motorcycle and look, weapon, skin and retaliation roll, and
// its part in the match (play, stop, hits).
#include "game/riders/MotorcycleAI.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/GameManager.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/AppearanceCatalog.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "game/world/WeaponResources.h"

namespace {
// Trailing digits as a number; 1 when there are none, they overflow or they are below 1.
int TrailingNumber(const std::string& digits) {
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || n < 1) return 1;
    return n;
}

// The key's UTF-16 code units; a byte that starts no valid sequence counts as one unit.
std::vector<uint16_t> Utf16Units(std::string_view text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        const auto b = uint8_t(text[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
        bool valid = b < 0x80 || (extra > 0 && i + size_t(extra) < text.size() + 1);
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + size_t(k) >= text.size() || (uint8_t(text[i + size_t(k)]) & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (uint8_t(text[i + size_t(k)]) & 0x3Fu);
        }
        if (!valid) {
            units.push_back(b);
            ++i;
            continue;
        }
        i += size_t(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(uint16_t(0xD800 + (cp >> 10)));
            units.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(uint16_t(cp));
        }
    }
    return units;
}
}  // namespace

const bool MotorcycleAI::sResetRegistered = HostStatics::Add([] { sUsedPrefabs.clear(); });

void MotorcycleAI::BeginUniqueSpawn() {
    (void)sResetRegistered;
    sUsedPrefabs.clear();
}

// ---- the motorcycle and its look -----------------------------------------------------------------

std::string MotorcycleAI::NewKey(std::string_view key) {
    if (key.empty()) return "1001";
    if (key == "2017_mj") return "1017";
    static const std::regex sMj("^(?:20|21|22)\\d{2}_mj(\\d*)$");
    static const std::regex sSeries("^(?:20|21|22)(\\d{2})(?:_|$)");
    const std::string text(key);
    std::smatch match;
    if (std::regex_match(text, match, sMj))
        return std::string(EarlyKeys[size_t(TrailingNumber(match[1]) - 1) % 10]);
    if (std::regex_search(text, match, sSeries)) {
        const int n = std::stoi(match[1]);
        if (n >= 1 && n <= 10) return std::string(EarlyKeys[size_t(n - 1)]);
        if (n == 11) return "1011";
        if (n == 12) return "1020";
        if (n == 13) return "1021";
    }
    if (key == "1016") return "1012";
    static constexpr std::pair<std::string_view, std::string_view> sSpecial[] = {
        {"9001", "1006"}, {"9002", "1013"}, {"9003", "1008"}, {"9004", "1009"}, {"9005", "1010"}};
    for (const auto& [from, to] : sSpecial)
        if (key == from) return std::string(to);
    int h = 0;
    for (uint16_t c : Utf16Units(key))
        h = (h * 31 + int(c)) % 10;
    return std::string(EarlyKeys[size_t(h)]);
}

std::shared_ptr<MotorcycleTemplate> MotorcycleAI::TakeUniqueVisual(std::string_view preferredKey) {
    (void)sResetRegistered;
    const auto preferred = MotorcycleTemplate::Find(preferredKey);
    if (preferred && sUsedPrefabs.insert(preferred->prefabPath).second) return preferred;
    const size_t start = Random::Global().Index(VisualKeys.size());
    for (size_t i = 0; i < VisualKeys.size(); ++i) {
        const auto row = MotorcycleTemplate::Find(VisualKeys[(start + i) % VisualKeys.size()]);
        if (row && sUsedPrefabs.insert(row->prefabPath).second) return row;
    }
    return preferred;
}

std::shared_ptr<MotorcycleTemplate>
MotorcycleAI::UseNewBody(const std::shared_ptr<MotorcycleTemplate>& source) {
    // The shared row stays as the tables read it; the rival rides its own copy.
    auto copy = std::make_shared<MotorcycleTemplate>(*source);
    if (const auto look = TakeUniqueVisual(NewKey(source->key))) {
        copy->prefabPath = look->prefabPath;
        copy->type = look->type;
        copy->animatorPath = look->animatorPath;
        copy->playerSkin = look->playerSkin;
        copy->playerSkinTexture = look->playerSkinTexture;
        copy->playerSkinTextureList = look->playerSkinTextureList;
        copy->needHat = look->needHat;
        copy->accelerateEffect = look->accelerateEffect;
        copy->tireTrace = look->tireTrace;
        copy->trailEffect = look->trailEffect;
    }
    LegacyMotorcycleRider::UseOn(copy);
    return copy;
}

std::shared_ptr<MotorcycleTemplate> MotorcycleAI::ResolveMotorcycle(const std::shared_ptr<AITemplate>& row) {
    Random& random = Random::Global();
    if (row && !row->motorList.empty())
        if (const auto picked = row->motorList[random.Index(row->motorList.size())])
            return UseNewBody(picked);
    // The catalog writes its art into the rows again, so a rival looks as the shop shows it. A
    // catalog of fewer than ten rows wraps over what it has.
    const auto rows = MotorcycleCatalog::CreateVisibleTemplates();
    const size_t count = std::min<size_t>(rows.size(), sUniqueModelRows);
    if (count == 0)
        throw InvalidOperation("No motorcycle row for rival " + (row ? row->key : std::string("(none)")));
    const size_t start = random.Index(count);
    (void)sResetRegistered;
    for (size_t i = 0; i < count; ++i) {
        const auto& candidate = rows[(start + i) % count];
        if (sUsedPrefabs.insert(candidate->prefabPath).second) return candidate;
    }
    return rows[start];
}

// ---- creation -------------------------------------------------------------------------------------

MotorcycleAI* MotorcycleAI::Create(GameWorldMap* map, const std::shared_ptr<AITemplate>& row,
                                   const Vec3& worldPosition, const std::string& skinPath,
                                   const std::shared_ptr<WeaponTemplate>& weapon) {
    MotorcycleAI* rival = nullptr;
    if (!row) {
        // The map's own tests ride a bare body: no model, no wheels, no controller.
        SceneObject* object = CreateBody("MotorcycleAI", std::string(), worldPosition);
        rival = object->AddComponent<MotorcycleAI>();
        rival->TakeBody();
        rival->mSkinPath = skinPath;
    } else {
        const auto motorcycle = ResolveMotorcycle(row);
        rival = Motorcycle::Create<MotorcycleAI>(motorcycle, row->motorLevel, map, worldPosition);
    }
    try {
        if (row) rival->InitAI(row, skinPath, weapon);
        if (map) {
            rival->gameWorldMap = map;
            map->AddPlayer(rival);
        }
    } catch (...) {
        // Never registered, so its removal must not touch the map's register.
        rival->gameWorldMap.Reset();
        World::Current().DestroyImmediate(&rival->object());
        throw;
    }
    return rival;
}

void MotorcycleAI::InitAI(const std::shared_ptr<AITemplate>& row, const std::string& skinPath,
                          const std::shared_ptr<WeaponTemplate>& weapon) {
    // 1.
    aiTemplate = row;
    mBoxCastDistance = row->radarCastDistance;
    mPursuitDistance = row->pursuitDistance;
    mPursuitWidth = row->pursuitWidth;
    mSpeedScale = row->speedScale;
    mIdlingScale = row->idlingScale;
    mSprintScale = row->sprintScale;
    mBoxCastSize = Vec3(0.5f, 10.0f, 0.8f);

    // 2. Throws, before anything else changes, when no weapon of the pool is ready.
    const auto chosen = weapon ? weapon : WeaponResources::ChooseReadyNpcWeapon(row);
    Player* rider = player.Get();
    if (rider) rider->SetWeapon(chosen, row->weaponLevel);

    // 3. The legacy rider every rival gets has no hat, so this is never taken today.
    Random& random = Random::Global();
    if (templateRow && templateRow->needHat && !row->hatList.empty()) {
        const auto& hat = row->hatList[random.Index(row->hatList.size())];
        if (rider) rider->setHat(hat);
    }

    // 4.
    if (templateRow && templateRow->playerSkin.find("Player_1/") != std::string::npos) {
        mSkinPath = skinPath.empty() ? AppearanceCatalog::RandomReadyNpcSkin() : skinPath;
        if (rider) rider->SetSkinTexture(mSkinPath);
    }

    // 5. Retaliation goes one way: locked until enough hits, never locked again.
    const int roll = random.Range(0, 100);
    mCanBeatback = roll < row->attackPossibility;
    mCanAttack = mCanBeatback && row->hurtToBeatBack < 1;

    // 6.
    mBodyMeshRenderer.Reset();
    if (rider) {
        if (SceneObject* skin = rider->skinMesh())
            mBodyMeshRenderer = skin->GetComponent<SkinnedMeshRenderer>();
        if (!mBodyMeshRenderer)
            mBodyMeshRenderer = rider->object().GetComponentInChildren<SkinnedMeshRenderer>(true);
    }
}

void MotorcycleAI::Init(GameWorldMap* map) {
    // 1-2.
    Motorcycle::Init(map);
    groupID = 1;
    mBoxCastForwardLayerMask = QZUtils::NameToLayer({"Motor", "Vehicle", "Walker", "Obstacle"});
    mBoxCastHorizontalLayerMask =
        QZUtils::NameToLayer({"Motor", "Vehicle", "Walker", "Boundary", "AccelerationRibbon"});
    // 3-4.
    BuildController();
    targetX = transform().position().x;

    // 5. The badge's template is named by a text, so a language may bring its own.
    const std::string badgePath = GameManager::GetText(sBadgeTextKey);
    if (QZUtils::LoadTemplate(badgePath)) {
        SceneObject* badge = QZUtils::Instantiate(badgePath, &transform());
        if (MeshRenderer* renderer = badge->GetComponentInChildren<MeshRenderer>(true)) {
            mRankMeshRender = renderer;
            mRankMaterial = renderer->material();
        }
    } else {
        Log::Warning("[MotorcycleAI] Rank badge does not load: {}", badgePath);
    }
    mRankHeightPending = true;

    // 6. Without a finish the bound is out of reach.
    const auto& config = GameManager::config();
    const float range = config && config->constant ? config->constant->Pursuit_Range : 1.0f;
    mMaxPursuitPos = map ? map->length() * range : std::numeric_limits<float>::infinity();
}

// ---- the match --------------------------------------------------------------------------------------

void MotorcycleAI::Play() {
    Motorcycle::Play();
    if (mAIControllerFSM) mAIControllerFSM->setNextState("running");
    // The waiting limit counts from the starting gap; no host (a test) counts none.
    const MotorcycleHost* player = host.Get();
    const float lead = player ? transform().position().z - player->transform().position().z : 0.0f;
    mWaitingDistance = (aiTemplate ? aiTemplate->waitingDistance : 0.0f) + lead;
}

void MotorcycleAI::Stop() {
    Motorcycle::Stop();
    HideRank();
    const MotorcycleHost* player = host.Get();
    const bool farBehind =
        player && player->transform().position().z - transform().position().z > sLeaveAtOnceGap;
    world().Destroy(&object(), farBehind ? 0.0f : sLeaveDelay);
}

void MotorcycleAI::BeAttacked(Motorcycle* aggressor, const Vec3& hitPoint, int32_t combo) {
    // A wreck takes nothing more, so it never schedules its removal twice.
    if (deathStarted()) return;
    Motorcycle::BeAttacked(aggressor, hitPoint, combo);
    if (mCanBeatback) {
        ++mBeAttackTimes;
        if (aiTemplate && mBeAttackTimes >= aiTemplate->hurtToBeatBack) mCanAttack = true;
    }
    if (HP <= 0) {
        HideRank();
        world().Destroy(&object(), sWreckLife);
    }
}
