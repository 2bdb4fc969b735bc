/*
 * Checks that a Text component keeps its layout while its inputs stay the same and lays out again
 * once one of them changes. The fixture builds a single label, and Fresh runs the generator on the
 * label's current settings without going through the component's kept result. ExpectSameLayout
 * then holds the two against each other. With no default font SetUp skips, so the test bodies do
 * not run.
 */
#include "engine/ui/Text.h"

#include <functional>

#include "UiFixture.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextService.h"

namespace {

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        if (!world.Service<TextService>().defaultFont()) GTEST_SKIP() << "no CJK font installed";
        rect = &MakeRect("Label", nullptr, Vec2(300, 200));
        text = rect->object().AddComponent<Text>();
        text->setText("欢迎回来，车手 ok");
        text->setFontSize(40);
        Layout();
    }

    /// What laying the text out afresh gives now.
    TextLayout Fresh() {
        return TextGenerator::Generate(world.Service<TextService>(), text->SettingsFor(rect->rect().Size()));
    }

    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

void ExpectSameLayout(const TextLayout& kept, const TextLayout& fresh) {
    EXPECT_EQ(kept.fontSize, fresh.fontSize);
    EXPECT_EQ(kept.size, fresh.size);
    // The sizes must agree before the loop indexes both arrays; a failed ASSERT leaves this helper
    // only, and the calling test goes on.
    ASSERT_EQ(kept.lines.size(), fresh.lines.size());
    ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size());
    for (size_t i = 0; i < kept.glyphs.size(); ++i) {
        EXPECT_EQ(kept.glyphs[i].character, fresh.glyphs[i].character);
        EXPECT_EQ(kept.glyphs[i].rect, fresh.glyphs[i].rect);
        EXPECT_EQ(kept.glyphs[i].page, fresh.glyphs[i].page);
    }
}

}  // namespace

TEST_F(TextTest, UnchangedTextKeepsItsLayout) {
    // The address of the glyph array serves as the layout's identity: equal contents alone would
    // not tell a kept layout from a repeated one.
    const PlacedGlyph* first = text->Generate().glyphs.data();
    for (int frame = 0; frame < 3; ++frame) {
        world.RunFrame(1.0f / 60.0f);
        Layout();
    }
    EXPECT_EQ(text->Generate().glyphs.data(), first) << "laid out again with nothing changed";
    ExpectSameLayout(text->Generate(), Fresh());
}

TEST_F(TextTest, LayoutFollowsEveryChangeItDependsOn) {
    struct Case {
        const char* why;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"font",
         [this] { text->setFontName(TextService::sArabicFontName); }},  // the Latin letters change face
        {"string", [this] { text->setText("再来一局"); }},
        {"font size", [this] { text->setFontSize(24); }},
        {"style", [this] { text->setFontStyle(FontStyle::Bold); }},
        {"alignment", [this] { text->setAlignment(TextAnchor::LowerRight); }},
        {"rect width", [this] { rect->setSizeDelta(Vec2(120, 200)); }},
        {"canvas scale", [this] { world.Service<Screen>().SetSize(540, 960); }},
    };
    // The changes pile up on the one label: the font size case, for instance, already works on the
    // string set before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A copy, since the component is asked for its layout again after the change.
        const TextLayout before = text->Generate();
        c.change();
        Layout();
        const TextLayout fresh = Fresh();
        ExpectSameLayout(text->Generate(), fresh);
        EXPECT_FALSE(fresh.size == before.size && fresh.glyphs.size() == before.glyphs.size() &&
                     fresh.glyphs.back().rect == before.glyphs.back().rect)
            << "the change did not alter the layout, so the case shows nothing";
    }
    // The preferred sizes follow too.
    text->setText("短");
    // No Layout() since the new string, so the width must follow the text by itself.
    EXPECT_FLOAT_EQ(text->preferredWidth(), TextGenerator::PreferredWidth(world.Service<TextService>(),
                                                                          text->SettingsFor(Vec2::Zero())));
}
