/*
 * Builds a run-time sprite over a pixel texture and converts its pixel rect to texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<PixelTexture> texture, const Rect& rect, Vec2 pivot,
                                       float pixelsPerUnit, Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture ? texture->name() : std::string();
    sprite->textureSize = texture ? Vec2(float(texture->width()), float(texture->height())) : rect.Size();
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    sprite->pixels = std::move(texture);
    return sprite;
}

Rect Sprite::uvRect() const {
    // An unknown size maps to the whole texture and avoids dividing by zero.
    if (textureSize.x <= 0.0f || textureSize.y <= 0.0f) return Rect(0, 0, 1, 1);
    // A rect at (64, 32) of size 32x32 in a 256x128 texture gives (0.25, 0.25, 0.125, 0.25).
    return Rect(rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
                rect.height / textureSize.y);
}
