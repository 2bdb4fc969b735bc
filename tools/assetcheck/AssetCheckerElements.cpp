// The element checks of AssetChecker: the template rules traffic cars, pedestrians, deadly
// obstacles and the pedestrians' marker rely on at run time, where nothing is reported.
#include <string>

#include "AssetChecker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"

namespace {

// A renderer counts unless it hangs under the "frontlights" node or its own name contains
// "collider" or "light". So "body" counts, while "tail_light" does not, wherever it sits in the
// car.
bool CountsForCarHits(const SceneObject& car, const Renderer& renderer) {
    if (const Transform* lights = car.transform().Find("frontlights"))
        if (renderer.transform().IsChildOf(*lights)) return false;
    const std::string& name = renderer.object().name();
    return !Strings::Contains(name, "collider", true) && !Strings::Contains(name, "light", true);
}

// Appends one message per broken rule and does not stop at the first, so a car with neither a body
// nor hit bounds yields two. The kinematic test is reached only when a body exists.
void CheckCar(const SceneObject& car, std::vector<std::string>& problems) {
    const RigidBody* body = car.GetComponent<RigidBody>();
    if (!body) problems.push_back("a traffic car needs a rigid body on its root");
    // Every element is spawned with the opening road, but the road past it comes later: a free
    // body there falls into the void before its road exists. Activation frees it.
    else if (!body->isKinematic())
        problems.push_back("a traffic car's rigid body must be kinematic until the map activates it");
    // A collider on the root alone is enough; one further down does not count here. Without it, a
    // single renderer accepted by CountsForCarHits settles the matter, and the remaining renderers
    // are no longer tested.
    bool hits = car.GetComponent<Collider>() != nullptr;
    for (const Renderer* renderer : car.GetComponentsInChildren<Renderer>(true))
        hits = hits || CountsForCarHits(car, *renderer);
    if (!hits)
        problems.push_back("a traffic car needs a collider on its root or body parts that give hit bounds");
}

// The animator, collider and skeleton rules are judged separately, so one pedestrian template can
// collect up to three messages.
void CheckWalker(const SceneObject& walker, std::vector<std::string>& problems) {
    const Animator* animator = walker.GetComponent<Animator>();
    const AnimatorController* controller = animator ? animator->controller().get() : nullptr;
    // Stays -1 when the animator, its controller or the parameter is missing. The test below
    // relies on that: a negative index ends the condition before the controller is dereferenced.
    // All these cases, and a parameter of another type, share one message.
    const int walking = controller ? controller->FindParameter(Animator::StringToHash("walking")) : -1;
    if (walking < 0 || controller->parameters()[size_t(walking)].type != AnimatorParameterType::Bool)
        problems.push_back("a pedestrian needs an animator on its root with the bool parameter \"walking\"");
    if (!walker.GetComponent<Collider>()) problems.push_back("a pedestrian needs a collider on its root");
    // Only direct children are compared, so a "Bip001" deeper in the hierarchy still counts as
    // missing. The pelvis, by contrast, may lie at any depth below it.
    const Transform* skeleton = nullptr;
    for (size_t i = 0; i < walker.transform().childCount(); ++i)
        if (walker.transform().GetChild(i)->object().name() == "Bip001")
            skeleton = walker.transform().GetChild(i);
    if (!skeleton)
        problems.push_back("a pedestrian needs a direct child \"Bip001\" holding its ragdoll");
    else if (!skeleton->FindDescendant("Bip001 Pelvis"))
        problems.push_back("a pedestrian needs a \"Bip001 Pelvis\" below \"Bip001\"");
}

// A body turns the cut meshes' colliders into hulls of every vertex, which would close the gap.
void CheckDeadly(const SceneObject& root, std::vector<std::string>& problems) {
    // Obstacles are searched through the whole template, since the component may sit on a child
    // and not on the root.
    for (const MapElementDeadlyObstacle* deadly :
         root.GetComponentsInChildren<MapElementDeadlyObstacle>(true))
        for (const MeshFilter* filter : deadly->object().GetComponentsInChildren<MeshFilter>(true)) {
            // A filter without a mesh has nothing to cut, and one that already has its own
            // collider is not judged by this rule.
            if (!filter->sharedMesh() || filter->GetComponent<Collider>()) continue;
            // The search climbs from the mesh's own object, so a body above the obstacle itself,
            // up to the template's root, breaks the rule as well.
            if (filter->GetComponentInParent<RigidBody>(true))
                problems.push_back("the deadly obstacle's mesh \"" + filter->object().name() +
                                   "\" sits on or below a rigid body; its cut collider must stay static");
        }
}

}  // namespace

// The components on the root decide which rules apply, not the path, so a root with both the
// vehicle and the walker component is held to both sets. Nothing is logged or filed here: the
// caller gets the messages, and an empty list means that no rule was broken.
std::vector<std::string> AssetChecker::ElementTemplateProblems(const std::string& path,
                                                               const SceneObject& root) {
    std::vector<std::string> problems;
    if (root.GetComponent<MapElementVehicle>()) CheckCar(root, problems);
    if (root.GetComponent<MapElementWalker>()) CheckWalker(root, problems);
    CheckDeadly(root, problems);
    // The marker is the one template recognised by its path, which is compared exactly; if the
    // template moves, this string must follow or the rule silently stops applying.
    if (path == "Entities/Information/warning" && root.GetComponentInChildren<Collider>(true))
        problems.push_back("the pedestrians' marker must have no collider: it would block their look-ahead");
    return problems;
}
