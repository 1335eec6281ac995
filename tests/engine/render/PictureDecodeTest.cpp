// Pictures decoded from downloaded bytes: the size their header states, and the side limit that refuses a huge one
// before a pixel is unpacked.
#include "engine/render/Picture.h"

#include "engine/platform/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of a plain colour encoded by SDL_image: "png" or "jpg".
Bytes Encode(int width, int height, const char* format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 10));
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    const int failed = std::string(format) == "png" ? IMG_SavePNG_RW(surface, rw, 0) : IMG_SaveJPG_RW(surface, rw, 0, 90);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    EXPECT_EQ(failed, 0) << SDL_GetError();
    return out;
}

TEST(PictureDecodeTest, HeadersStateTheSizeOfPngAndJpeg) {
    Bytes headerOnly = Encode(5, 3, "png");
    headerOnly.resize(24);
    const struct {
        const char* name;
        Bytes bytes;
        int width, height;  // 0: no size
    } rows[] = {
        {"png", Encode(37, 21, "png"), 37, 21},
        {"jpeg", Encode(64, 48, "jpg"), 64, 48},
        {"png header only", headerOnly, 5, 3},
        {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, 0, 0},
        {"jpeg without a frame", Bytes{0xff, 0xd8, 0xff, 0xd9}, 0, 0},
        {"jpeg cut in its first segment", Bytes{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J'}, 0, 0},
        {"empty", Bytes{}, 0, 0},
    };
    for (const auto& r : rows) {
        int w = 0, h = 0;
        EXPECT_EQ(Picture::EncodedSize(r.bytes, w, h), r.width > 0) << r.name;
        if (r.width > 0) {
            EXPECT_EQ(w, r.width) << r.name;
            EXPECT_EQ(h, r.height) << r.name;
        }
    }
}

TEST(PictureDecodeTest, DecodesWithinTheLimitAndRefusesBeyondItFromTheHeader) {
    const auto small = Picture::Decode(Encode(37, 21, "png"), "small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width, 37);
    EXPECT_EQ(small->height, 21);
    ASSERT_NE(small->rgb, nullptr);
    EXPECT_EQ(small->rgb->size(), 37u * 21 * 3);
    EXPECT_NE(Picture::Decode(Encode(Picture::MAX_DECODED_SIDE, 2, "jpg"), "wide at the limit"), nullptr);

    // A real 5000 x 5000 picture of 3 KB: it would unpack to 75 MB of pixels and more on the way.
    const std::string huge = testing::ReadFile(std::filesystem::path(HH_TEST_DIR) / "engine/render/data/black-5000x5000.png");
    const Bytes hugeBytes(huge.begin(), huge.end());
    std::string why;
    EXPECT_EQ(Picture::Decode(hugeBytes, "huge", &why), nullptr);
    EXPECT_EQ(why, "5000x5000 pixels, more than 4096 a side");

    Bytes tall = Encode(16, 16, "jpg");
    int w = 0, h = 0;
    ASSERT_TRUE(Picture::EncodedSize(tall, w, h));
    // The frame header's height, patched past the limit.
    for (std::size_t at = 2; at + 9 < tall.size(); ++at)
        if (tall[at] == 0xff && tall[at + 1] == 0xc0) {
            tall[at + 5] = 0x1f;
            tall[at + 6] = 0x40;  // 8000
            break;
        }
    EXPECT_EQ(Picture::Decode(tall, "tall", &why), nullptr);
    EXPECT_EQ(why, "16x8000 pixels, more than 4096 a side");

    EXPECT_EQ(Picture::Decode(Bytes{'G', 'I', 'F', '8', '9', 'a'}, "gif", &why), nullptr);
    EXPECT_EQ(why, "not a PNG or JPEG picture");
}

}  // namespace
}  // namespace engine
