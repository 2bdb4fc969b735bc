/*
 * Puts a group's creative on screen and raises events that others use for reporting. Display must
 * come first, since it stores the group that PlayVideo and PresentStore read. PlayVideo renders
 * the clip into a temporary texture held in mVideoRT, which ReleaseVideo gives back.
 */
#include "game/startup/MoreGameView.h"

#include <algorithm>

#include "engine/core/HostStatics.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/startup/MoreGameGroup.h"
#include "platform/common/Platform.h"

Event<MoreGameGroup&> MoreGameView::onDisplay;
Event<MoreGameGroup&> MoreGameView::onClick;

const bool MoreGameView::sResetRegistered = HostStatics::Add([] {
    onDisplay.RemoveAll();
    onClick.RemoveAll();
});

void MoreGameView::Display(MoreGameGroup& group) {
    group.state = MoreGameState::Displaying;
    // Counted and saved before the event is raised, so handlers already see the new number.
    group.setPlayTimes(group.playTimes() + 1);
    onDisplay.Raise(group);
    mMoreGameGroup = &group;
}

// Destroys the object that carries this view, so no member may be touched after the call.
void MoreGameView::Close() {
    world().DestroyImmediate(&object());
}

void MoreGameView::PresentStore() {
    MoreGameGroup* shown = mMoreGameGroup.Get();
    if (!shown) return;
    // The address comes from the server: the platform opens http and https only, and warns
    // about anything else. The tap is reported either way.
    if (shown->material) Platform::Of(world()).device().OpenUrl(shown->material->url);
    // Raised even when the group has no material and no page was opened.
    onClick.Raise(*shown);
}

void MoreGameView::SetText(std::string_view name, const std::string& text) {
    if (Text* label = FindComponent<Text>(name)) label->setText(text);
}

// Looks at direct children only; FindAll goes deeper.
SceneObject* MoreGameView::Find(SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    const Transform& t = parent->transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (SceneObject& child = t.GetChild(i)->object(); child.name() == name) return &child;
    return nullptr;
}

// Direct children win over deeper nodes at each level; after that the branches are searched in
// child order, and the first hit ends the search.
SceneObject* MoreGameView::FindAll(SceneObject* parent, std::string_view name) {
    if (SceneObject* here = Find(parent, name)) return here;
    if (!parent) return nullptr;
    const Transform& t = parent->transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (SceneObject* below = FindAll(&t.GetChild(i)->object(), name)) return below;
    return nullptr;
}

void MoreGameView::PlayVideo() {
    SceneObject* node = FindAll(&object(), "VideoPlayer");
    if (!node) return;
    // Gives back the texture of an earlier call, so repeated calls hold one at most.
    ReleaseVideo();
    // A view made this frame is not laid out yet: its canvas still has the template's size.
    world().Service<UiService>().UpdateLayout(true);
    const RectTransform* rect = dynamic_cast<const RectTransform*>(&node->transform());
    // A node without a RectTransform yields an empty area, which the limits below raise to a 1 by
    // 1 texture; a width of 320.7 is cut to 320.
    const Rect area = rect ? rect->rect() : Rect{};
    mVideoRT =
        world().Service<Graphics>().GetTemporary(std::max(1, int(area.width)), std::max(1, int(area.height)));
    if (RawImage* raw = node->GetComponent<RawImage>()) {
        raw->setColor(Color::White());
        raw->setRenderedTexture(mVideoRT);
    }
    if (VideoPlayer* player = node->GetComponent<VideoPlayer>()) {
        player->setTargetTexture(mVideoRT);
        if (MoreGameGroup* shown = mMoreGameGroup.Get(); shown && shown->material)
            player->setUrl(shown->material->videoUrl);
        player->setLooping(true);
        player->Play();
    }
}

// The reset makes a second call do nothing, so the texture is returned once.
void MoreGameView::ReleaseVideo() {
    if (!mVideoRT) return;
    world().Service<Graphics>().ReleaseTemporary(mVideoRT);
    mVideoRT.reset();
}
