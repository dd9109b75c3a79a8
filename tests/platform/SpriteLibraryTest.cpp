/*
 * Checks how platform::SpriteLibrary treats pictures that are handed over as drawing functions
 * instead of pixels. The tests count calls of those functions to see when drawing happens:
 * Contains, and SizeOf for a picture with a declared size, leave the count alone, while Find and
 * an unsized SizeOf draw the picture and keep it. Pictures that cannot be added or drawn show up
 * as false, null or an empty optional, and their messages are read from a LogCapture made before
 * the failing calls.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Log.h"
#include "platform/SpriteLibrary.h"

namespace {

using platform::PixelImage;
using platform::Rgba8;

TEST(SpriteLibraryTest, ADeferredPictureIsDrawnOnceWhenFirstFound) {
    platform::SpriteLibrary library;
    int draws = 0;
    ASSERT_TRUE(library.AddDeferred("late", [&] {
        ++draws;
        return PixelImage(4, 2, {1, 2, 3, 255});
    }, 50.0f));
    EXPECT_TRUE(library.Contains("late"));
    EXPECT_EQ(draws, 0);

    const platform::Sprite* sprite = library.Find("late");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image.Width(), 4);
    EXPECT_EQ(sprite->image.At(3, 1), (Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);
    // The same pointer and a count of 1 show that the second Find returns the kept sprite instead
    // of drawing again.
    EXPECT_EQ(library.Find("late"), sprite);
    EXPECT_EQ(draws, 1);
}

TEST(SpriteLibraryTest, ADrawingMayUseAnotherDeferredPictureButNotItself) {
    platform::SpriteLibrary library;
    library.AddDeferred("base", [] { return PixelImage(2, 2, {9, 9, 9, 255}); });
    // This drawing calls Find while the library is itself inside Find, so a lookup must cope with
    // another picture being drawn and stored halfway through.
    library.AddDeferred("over", [&] {
        PixelImage image = library.Find("base")->image;
        image.Set(0, 0, {200, 0, 0, 255});
        return image;
    });
    // While "loop" is being drawn, Find on its own name has to give null rather than recurse
    // without end. The drawing turns that null into a 1 by 1 picture and any other answer into an
    // empty one, which the checks below would report as missing.
    library.AddDeferred("loop", [&] { return library.Find("loop") == nullptr ? PixelImage(1, 1, {5, 5, 5, 255}) : PixelImage(); });

    EXPECT_EQ(library.Find("over")->image.At(0, 0), (Rgba8{200, 0, 0, 255}));
    EXPECT_EQ(library.Find("over")->image.At(1, 1), (Rgba8{9, 9, 9, 255}));
    ASSERT_NE(library.Find("loop"), nullptr);
    EXPECT_EQ(library.Find("loop")->image.At(0, 0), (Rgba8{5, 5, 5, 255}));
}

TEST(SpriteLibraryTest, APictureNamedWithItsSizeIsMeasuredWithoutDrawingIt) {
    platform::SpriteLibrary library;
    int draws = 0;
    const auto draw = [&] {
        ++draws;
        return PixelImage(6, 3);
    };
    library.AddDeferred("sized", draw, 50.0f, {6, 3});
    library.AddDeferred("unsized", draw, 25.0f);
    library.Add("drawn", PixelImage(2, 5));
    // A picture declared as 0 by 0 has no size to report, so SizeOf gives no value for it below.
    library.AddDeferred("blank", [] { return PixelImage(); }, 100.0f, {0, 0});

    const std::optional<platform::SpriteSize> sized = library.SizeOf("sized");
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(sized->pixels, (platform::PixelSize{6, 3}));
    EXPECT_EQ(sized->pixelsPerUnit, 50.0f);
    EXPECT_EQ(draws, 0);
    // Without its size, measuring a picture draws it.
    EXPECT_EQ(library.SizeOf("unsized")->pixels, (platform::PixelSize{6, 3}));
    EXPECT_EQ(library.SizeOf("unsized")->pixelsPerUnit, 25.0f);
    // Two SizeOf calls on "unsized" cost one drawing: the first keeps the picture, the second
    // measures what was kept.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(library.SizeOf("drawn")->pixels, (platform::PixelSize{2, 5}));
    EXPECT_FALSE(library.SizeOf("unknown").has_value());
    platform::LogCapture log;
    EXPECT_FALSE(library.SizeOf("blank").has_value());

    // Once drawn, the picture is measured from its pixels.
    ASSERT_NE(library.Find("sized"), nullptr);
    EXPECT_EQ(library.SizeOf("sized")->pixels, (platform::PixelSize{6, 3}));
    // One drawing was for "unsized" and one for "sized"; measuring after Find adds none.
    EXPECT_EQ(draws, 2);
}

TEST(SpriteLibraryTest, ADrawingWithoutPixelsIsLoggedAndFoundAsMissing) {
    platform::SpriteLibrary library;
    platform::LogCapture log;
    library.AddDeferred("blank", [] { return PixelImage(); });
    // The name is taken as soon as the first AddDeferred succeeds, even though nothing has been
    // drawn under it yet.
    EXPECT_FALSE(library.AddDeferred("blank", [] { return PixelImage(1, 1); }));
    EXPECT_FALSE(library.AddDeferred("nothing", nullptr));
    EXPECT_EQ(library.Find("blank"), nullptr);
    EXPECT_EQ(library.Find("blank"), nullptr);
    EXPECT_TRUE(log.Contains("'blank' was drawn without pixels"));
    EXPECT_TRUE(log.Contains("'blank' is already in the library"));
    EXPECT_TRUE(log.Contains("'nothing' has nothing to draw it"));
    // Three lines for three failures: the second Find of "blank" gives null again but logs nothing
    // more.
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
