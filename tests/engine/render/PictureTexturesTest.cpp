#include "engine/backend/PictureTextures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A software renderer of its own, with a budget of two 144 x 144 textures.
class PictureTexturesTest : public ::testing::Test {
protected:
    static constexpr size_t ONE = 144 * 144 * 4;
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        textures = std::make_unique<PictureTextures>(renderer, 2 * ONE);
    }
    void TearDown() override {
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    const PictureTextures::Entry* Draw(const char* name) {
        return textures->Get(*Picture::Get(std::string("art/test/") + name), 144, 144);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<PictureTextures> textures;
};

TEST_F(PictureTexturesTest, OverBudgetTheLongestUnusedGoesFirst) {
    textures->BeginFrame();
    ASSERT_NE(Draw("square_blood"), nullptr);
    textures->BeginFrame();
    ASSERT_NE(Draw("square_light"), nullptr);
    ASSERT_NE(Draw("square_light"), nullptr);  // still cached
    textures->BeginFrame();
    ASSERT_NE(Draw("square_green"), nullptr);  // blood, drawn longest ago, makes room
    EXPECT_EQ(textures->Rasterisations(), 3);
    EXPECT_EQ(textures->Count(), 2);
    EXPECT_EQ(textures->Bytes(), 2 * ONE);
    textures->BeginFrame();
    ASSERT_NE(Draw("square_blood"), nullptr);
    EXPECT_EQ(textures->Rasterisations(), 4);
    ASSERT_NE(Draw("square_green"), nullptr);  // green was newer than light: it stayed
    EXPECT_EQ(textures->Rasterisations(), 4);
}

// Of two pictures last drawn in the same frame, the one drawn in fewer frames makes room: what every view shows
// stays while a view's own pictures come and go.
TEST_F(PictureTexturesTest, OfTheEquallyOldTheLessOftenDrawnGoesFirst) {
    textures->BeginFrame();
    ASSERT_NE(Draw("square_blood"), nullptr);
    textures->BeginFrame();
    ASSERT_NE(Draw("square_light"), nullptr);
    ASSERT_NE(Draw("square_blood"), nullptr);  // two frames now, light one
    textures->BeginFrame();
    ASSERT_NE(Draw("square_green"), nullptr);
    EXPECT_EQ(textures->Rasterisations(), 3);
    textures->BeginFrame();
    ASSERT_NE(Draw("square_blood"), nullptr);
    EXPECT_EQ(textures->Rasterisations(), 3);  // kept
    ASSERT_NE(Draw("square_light"), nullptr);
    EXPECT_EQ(textures->Rasterisations(), 4);  // it had made room
}

// Pictures noted while gathering are made together, once each, and come out as Get would have made them alone.
TEST_F(PictureTexturesTest, PicturesNotedWhileGatheringAreMadeTogetherAsGetMakesThem) {
    textures->SetBudget(10 * ONE);
    textures->BeginFrame();
    textures->SetGathering(true);
    for (const char* n : {"square_blood", "square_light", "square_green", "square_blood"}) EXPECT_EQ(Draw(n), nullptr) << n;
    textures->SetGathering(false);
    EXPECT_EQ(textures->Rasterisations(), 0);
    EXPECT_TRUE(textures->RasteriseGathered());
    EXPECT_EQ(textures->Rasterisations(), 3);
    EXPECT_EQ(textures->Count(), 3);
    const auto* gathered = Draw("square_green");
    ASSERT_NE(gathered, nullptr);
    EXPECT_EQ(textures->Rasterisations(), 3);  // made already
    EXPECT_FALSE(textures->RasteriseGathered());  // nothing left to make

    PictureTextures alone(renderer, 10 * ONE);
    alone.BeginFrame();
    const auto* one = alone.Get(*Picture::Get("art/test/square_green"), 144, 144);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->width, gathered->width);
    EXPECT_EQ(one->height, gathered->height);
    auto pixels = [&](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        std::vector<uint32_t> out(64 * 64);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 64 * 4);
        return out;
    };
    EXPECT_EQ(pixels(gathered->texture), pixels(one->texture));
}

TEST_F(PictureTexturesTest, WhatOneFrameShowsStaysEvenOverBudget) {
    textures->BeginFrame();
    for (const char* n : {"square_blood", "square_light", "square_green"}) ASSERT_NE(Draw(n), nullptr);
    EXPECT_EQ(textures->Count(), 3);
    EXPECT_EQ(textures->Bytes(), 3 * ONE);
}

TEST_F(PictureTexturesTest, TheBudgetFollowsTheScreenAndANewOneAppliesAtTheNextPicture) {
    EXPECT_EQ(PictureTextures::BudgetFor(1280, 720), size_t{PictureTextures::SCREENS_OF_PICTURES} * 1280 * 720 * 4);
    EXPECT_EQ(PictureTextures::BudgetFor(2560, 1440), 4 * PictureTextures::BudgetFor(1280, 720));
    textures->BeginFrame();
    ASSERT_NE(Draw("square_blood"), nullptr);
    ASSERT_NE(Draw("square_light"), nullptr);
    textures->SetBudget(ONE);  // a smaller screen: nothing goes until a picture needs room
    EXPECT_EQ(textures->Count(), 2);
    textures->BeginFrame();
    ASSERT_NE(Draw("square_green"), nullptr);
    EXPECT_EQ(textures->Count(), 1);
    EXPECT_EQ(textures->Bytes(), ONE);
}

TEST_F(PictureTexturesTest, SizeStepsRoundUpAndCapTheSide) {
    textures->BeginFrame();
    const auto* a = textures->Get(*Picture::Get("art/test/square_pale"), 100, 100);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->width, 100);
    EXPECT_LE(a->width, 110);  // the next step up, not a doubling
    const auto* huge = textures->Get(*Picture::Get("art/test/square_pale"), 20000, 20000);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->width, PictureTextures::MAX_TEXTURE_SIDE);
}

}  // namespace
