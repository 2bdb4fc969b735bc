/*
 * Builds UI objects on the fixture's canvas and inspects the draw list made from them: quads,
 * batches, clip and stencil state, colours and positions. Build asks the world's UiService for the
 * list again after a change; a layer in it belongs to a root canvas and holds vertices, indices
 * and batches. Expected positions follow from elements centred at 540, 960 in screen pixels.
 */
#include "engine/ui/UiService.h"

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

class DrawListTest : public UiFixture {
protected:
    const UiDrawList& Build() { return world.Service<UiService>().BuildDrawList(); }
    // Holds only for graphics that emit four vertices per quad and share none between quads.
    static size_t Quads(const UiDrawLayer& layer) { return layer.vertices.size() / 4; }
    // Borders of 16 on a 64-pixel sprite leave a 32-pixel middle, so slicing yields a full 3 by 3
    // grid.
    std::shared_ptr<Sprite> PanelSprite() {
        auto s = std::make_shared<Sprite>();
        s->name = "panel";
        s->texture = "UI/panel";
        s->textureSize = {64, 64};
        s->rect = Rect(0, 0, 64, 64);
        s->border = Vec4(16, 16, 16, 16);
        return s;
    }
};

}  // namespace

TEST_F(DrawListTest, ImageTypesEmitTheirQuads) {
    Image& img = MakeImage("Img", nullptr, {200, 100});
    img.setSprite(PanelSprite());
    struct Case {
        const char* why;
        ImageType type;
        bool fillCenter;
        size_t quads;
    };
    // Sliced cuts 3 by 3 parts, or 8 without the middle. Tiled needs ceil(200/64) = 4 columns and
    // ceil(100/64) = 2 rows.
    const Case cases[] = {
        {"simple", ImageType::Simple, true, 1},
        {"sliced", ImageType::Sliced, true, 9},
        {"sliced without centre", ImageType::Sliced, false, 8},
        {"tiled: 64 px at 100 ppu is 64 units", ImageType::Tiled, true, 4 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        img.setType(c.type);
        img.setFillCenter(c.fillCenter);
        const UiDrawList& list = Build();
        ASSERT_EQ(list.layers.size(), 1u);
        EXPECT_EQ(Quads(list.layers[0]), c.quads);
        // The quads share one texture, so they form one batch however many there are.
        EXPECT_EQ(list.layers[0].batches.size(), 1u);
        EXPECT_EQ(list.layers[0].batches[0].texture.name, "UI/panel");
    }
    // Sliced corners keep their border size in units; 16 px at 100 ppu = 16 units.
    img.setType(ImageType::Sliced);
    const UiDrawLayer& layer = Build().layers[0];
    // Vertices 0 and 2 are opposite corners of the first quad, so their x difference is its width.
    EXPECT_NEAR(layer.vertices[2].position.x - layer.vertices[0].position.x, 16.0f, 1e-3f);
}

TEST_F(DrawListTest, FillMethodsCoverTheFilledShare) {
    Image& img = MakeImage("Fill", nullptr, {200, 100});
    img.setType(ImageType::Filled);
    // Sums the triangle areas of a new build, so a fill can be checked without knowing how it is
    // cut into triangles.
    auto area = [&] {
        const UiDrawLayer& l = Build().layers[0];
        float total = 0.0f;
        for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
            const Vec3 a = l.vertices[l.indices[i]].position;
            const Vec3 b = l.vertices[l.indices[i + 1]].position;
            const Vec3 c = l.vertices[l.indices[i + 2]].position;
            // Half the cross product of two edges; the absolute value makes the winding
            // irrelevant.
            total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return total;
    };
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // A negative value marks a case that is checked by loose bounds only, with minX unused.
        float expectedArea;
        float minX;
    };
    // The image spans x 440 to 640 with an area of 20000. A quarter filled from the right starts
    // at 640 - 50 = 590, and the radial cases that keep to the right half start at the centre,
    // 540.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 5000, 440},
        {FillMethod::Horizontal, 1, true, 0.25f, 5000, 590},
        {FillMethod::Vertical, 0, true, 0.5f, 10000, 440},
        {FillMethod::Radial360, 0, true, 0.5f, 10000, 440},   // from the bottom clockwise: the left half
        {FillMethod::Radial360, 0, false, 0.5f, 10000, 540},  // counter-clockwise: the right half
        {FillMethod::Radial360, 2, true, 0.25f, 5000, 540},   // from the top clockwise: upper-right quarter
        {FillMethod::Radial360, 0, true, 0.1f, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        img.setFillMethod(c.method);
        img.setFillOrigin(c.origin);
        img.setFillClockwise(c.clockwise);
        img.setFillAmount(c.amount);
        const float a = area();
        if (c.expectedArea >= 0) {
            EXPECT_NEAR(a, c.expectedArea, 1.0f);
            float minX = 1e9f;
            for (const UiVertex& v : Build().layers[0].vertices)
                minX = std::min(minX, v.position.x);
            EXPECT_NEAR(minX, c.minX, 0.5f);
        } else {
            EXPECT_GT(a, 0.0f);
            // A tenth of a turn does not cover a tenth of a rectangle's area, so the limit is a
            // loose 4000.
            EXPECT_LT(a, 20000 * 0.2f);
        }
    }
    img.setFillAmount(0.0f);
    // The layer is still listed at amount 0, only without vertices; indexing layers[0] relies on
    // that.
    EXPECT_TRUE(Build().layers[0].vertices.empty());
}

TEST_F(DrawListTest, LayersSortAndGroupsFadeAndBatchesMerge) {
    RectTransform& panel = MakeRect("Panel", nullptr, {400, 400});
    CanvasGroup* group = panel.object().AddComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    for (int i = 0; i < 3; ++i)
        MakeImage("Dot", &panel, {10, 10}).setColor(Color(1, 0, 0, 0.8f));
    // A second root canvas drawn below the first.
    SceneObject* under = world.CreateObject("Under");
    under->AddComponent<Canvas>()->setSortingOrder(-10);
    MakeImage("Back", &under->transform(), {10, 10});
    const UiDrawList& list = Build();
    ASSERT_EQ(list.layers.size(), 2u);
    // Sorting order decides the place, not creation: the canvas made later comes first with -10.
    EXPECT_EQ(list.layers[0].sortingOrder, -10);
    const UiDrawLayer& top = list.layers[1];
    // Panel has no graphic of its own, so the three dots account for all the quads.
    EXPECT_EQ(Quads(top), 3u);
    EXPECT_EQ(top.batches.size(), 1u) << "same texture, no clip: one batch";
    // Colour alpha 0.8 times group alpha 0.5.
    EXPECT_NEAR(top.vertices[0].color.a, 0.4f, 1e-5f);
    // Overlay positions are screen pixels.
    EXPECT_NEAR(top.vertices[0].position.x, 540 - 5, 1e-3f);
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
    RectTransform& view = MakeRect("Viewport", nullptr, {200, 200});
    view.object().AddComponent<RectMask>();
    MakeImage("Item", &view, {100, 100});
    Image& stencil = MakeImage("Round", nullptr, {300, 300});
    stencil.object().AddComponent<Mask>()->setShowMaskGraphic(false);
    MakeImage("Inside", &stencil.transform(), {50, 50});
    const UiDrawLayer& l = Build().layers[0];
    // In order: Item with its clip rectangle, the stencil write of Round, Inside drawn at depth 1,
    // and the pop that ends the mask.
    ASSERT_EQ(l.batches.size(), 4u);
    EXPECT_TRUE(l.batches[0].clipEnabled);
    // A 200-unit square centred at 540, 960 starts at 440, 860.
    EXPECT_EQ(l.batches[0].clipRect, Rect(440, 860, 200, 200));
    EXPECT_EQ(l.batches[1].kind, UiBatchKind::StencilWrite);
    EXPECT_FALSE(l.batches[1].colorWrite);
    EXPECT_EQ(l.batches[2].stencilDepth, 1);
    EXPECT_EQ(l.batches[3].kind, UiBatchKind::StencilPop);
    // Pointers outside the mask reach nothing below it.
    Layout();
    EXPECT_TRUE(events->RaycastAll(ToScreen({0, 0})).size() >= 1);
    RectTransform& wide = MakeRect("Wide", &view, {1000, 50});
    wide.object().AddComponent<Image>();
    // An x of 300 lies within Wide, which reaches 500 from the centre, but outside the viewport,
    // which reaches 100.
    for (const RaycastResult& hit : events->RaycastAll(ToScreen({300, 0})))
        EXPECT_NE(hit.object.Get(), &wide.object());
}

TEST_F(DrawListTest, TextEmitsGlyphQuadsWithOutline) {
    RectTransform& label = MakeRect("Label", nullptr, {600, 100});
    Text* text = label.object().AddComponent<Text>();
    // Glyph quads need a font to be found, so the test is skipped on a machine without one.
    if (!text->ResolveFont()) GTEST_SKIP() << "no font";
    text->setText("\xE4\xB8\xAD\xE6\x96\x87 ok");  // "Chinese ok"
    text->setFontSize(40);
    text->setColor(Color::Yellow());
    const UiDrawLayer& plain = Build().layers[0];
    EXPECT_EQ(Quads(plain), 4u) << "the space draws nothing";
    EXPECT_EQ(plain.batches[0].texture.kind, UiTextureKey::Kind::GlyphPage);
    EXPECT_EQ(plain.vertices[0].color, Color::Yellow());
    label.object().AddComponent<Outline>();
    const UiDrawLayer& outlined = Build().layers[0];
    // Each glyph is drawn as four outline copies plus itself: 4 x 5 = 20 quads.
    EXPECT_EQ(Quads(outlined), 4u * 5u);
    EXPECT_EQ(outlined.vertices.back().color, Color::Yellow()) << "the text itself draws last";
}
