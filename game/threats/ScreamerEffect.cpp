#include "game/threats/ScreamerEffect.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

HH_COMPONENT(ScreamerEffect, engine::Field("eyes", &ScreamerEffect::eyes), engine::Field("face", &ScreamerEffect::face),
             engine::Field("flash", &ScreamerEffect::flash),
             engine::Field("buildUpSeconds", &ScreamerEffect::buildUpSeconds),
             engine::Field("eyesStartScale", &ScreamerEffect::eyesStartScale),
             engine::Field("slamSeconds", &ScreamerEffect::slamSeconds),
             engine::Field("slamScale", &ScreamerEffect::slamScale),
             engine::Field("settleSeconds", &ScreamerEffect::settleSeconds),
             engine::Field("flashSeconds", &ScreamerEffect::flashSeconds),
             engine::Field("flashColor", &ScreamerEffect::flashColor),
             engine::Field("bleedColor", &ScreamerEffect::bleedColor),
             engine::Field("shakeSeconds", &ScreamerEffect::shakeSeconds),
             engine::Field("shakeAmplitude", &ScreamerEffect::shakeAmplitude),
             engine::Field("breathPulse", &ScreamerEffect::breathPulse),
             engine::Field("breathRate", &ScreamerEffect::breathRate),
             engine::Field("twitchEvery", &ScreamerEffect::twitchEvery),
             engine::Field("twitchAmplitude", &ScreamerEffect::twitchAmplitude),
             engine::Field("twitchAngle", &ScreamerEffect::twitchAngle),
             engine::Field("twitchSeconds", &ScreamerEffect::twitchSeconds),
             engine::Field("twitchSeed", &ScreamerEffect::twitchSeed),
             engine::Field("lungeSeconds", &ScreamerEffect::lungeSeconds),
             engine::Field("lungeScale", &ScreamerEffect::lungeScale),
             engine::Field("cutSeconds", &ScreamerEffect::cutSeconds));

namespace {

constexpr float TWO_PI = 6.2831855f;

// A length of zero or less counts as finished, which avoids the division and lets a phase be
// switched off.
float Progress(float t, float seconds) { return seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f; }

float Lerp(float a, float b, float k) { return a + (b - a) * k; }

engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

void SetAlpha(engine::SceneObject* o, float alpha) {
    if (auto* image = ImageOf(o)) image->color.a = alpha;
}

void SetScale(engine::SceneObject* o, float s) {
    if (o) o->transform.localScale = {s, s, 1};
}

void Place(engine::SceneObject* o, float x, float y, float degrees) {
    if (!o) return;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, y};
    o->transform.SetLocalRotation(degrees);
}

}  // namespace

void ScreamerEffect::OnEnable() {
    elapsed = 0;
    if (auto* plate = Object().GetComponent<engine::Image>(); plate && plateAlpha < 0) plateAlpha = plate->color.a;
    twitchRandom.seed(static_cast<unsigned>(std::max(1, twitchSeed)));
    lastTwitch = -1;
    nextTwitch = settleSeconds * 0.5f;  // the first twitch comes while the face is still settling
    twitchKick = {};
    Apply();
}

void ScreamerEffect::Update() {
    elapsed += engine::Time::DeltaTime();
    Apply();
}

void ScreamerEffect::SetPlateAlpha(float alpha) {
    if (auto* plate = Object().GetComponent<engine::Image>()) plate->color.a = alpha;
}

engine::Vector3 ScreamerEffect::Twitch(float s) {
    while (twitchEvery > 0 && s >= nextTwitch) {
        std::uniform_real_distribution<float> unit(-1, 1);
        lastTwitch = nextTwitch;
        // Mostly sideways and a tilt against it, as a head jerks on a stiff neck.
        const float side = unit(twitchRandom) < 0 ? -1.0f : 1.0f;
        twitchKick = {side * twitchAmplitude * (0.6f + 0.4f * std::abs(unit(twitchRandom))),
                      twitchAmplitude * 0.5f * unit(twitchRandom), -side * twitchAngle * (0.5f + 0.5f * std::abs(unit(twitchRandom)))};
        nextTwitch += twitchEvery * (1 + 0.5f * unit(twitchRandom));
    }
    if (lastTwitch < 0) return {};
    // A snap out and an ease back: the face is thrown at once and creeps back over twitchSeconds.
    const float k = 1 - Progress(s - lastTwitch, twitchSeconds);
    return {twitchKick.x * k * k, twitchKick.y * k * k, twitchKick.z * k * k};
}

void ScreamerEffect::Apply() {
    const float t = elapsed;
    if (t >= cutSeconds) {
        // The cut: nothing left on screen, not even the black.
        SetAlpha(eyes, 0);
        SetAlpha(face, 0);
        SetAlpha(flash, 0);
        SetPlateAlpha(0);
        return;
    }
    if (plateAlpha >= 0) SetPlateAlpha(plateAlpha);
    if (t < buildUpSeconds) {
        // The build-up: black, and the eyes swelling out of it, faster as they come, breathing as they come.
        const float k = Progress(t, buildUpSeconds);
        SetAlpha(eyes, std::min(1.0f, k * 3) * (0.8f + 0.2f * std::sin(t * breathRate * 2 * TWO_PI)));
        SetScale(eyes, Lerp(eyesStartScale, 1.0f, k * k));
        SetAlpha(face, 0);
        SetAlpha(flash, 0);
        Place(face, 0, 0, 0);
        return;
    }
    const float s = t - buildUpSeconds;  // seconds since the slam
    SetAlpha(eyes, 0);
    SetAlpha(face, 1);

    // The rush in and the settle back to full size, then breathing; the final lunge comes on top, faster and
    // faster, so the last frame before the cut is the face at its closest.
    float scale;
    if (s < slamSeconds) {
        const float k = Progress(s, slamSeconds);
        scale = Lerp(0.6f, slamScale, 1 - (1 - k) * (1 - k));
    } else if (s < slamSeconds + settleSeconds) {
        scale = Lerp(slamScale, 1.0f, Progress(s - slamSeconds, settleSeconds));
    } else {
        scale = 1 + breathPulse * std::sin((s - slamSeconds - settleSeconds) * breathRate * TWO_PI);
    }
    const float lungeStart = cutSeconds - lungeSeconds;
    float lunge = 0;
    if (t > lungeStart && lungeSeconds > 0) {
        lunge = Progress(t - lungeStart, lungeSeconds);
        scale = Lerp(scale, lungeScale, lunge * lunge * lunge);
    }
    SetScale(face, scale);

    // The shake: two unrelated frequencies per axis so it never looks like a wobble, dying off quadratically;
    // the twitches on top; the lunge drops the face a little, as a head does that comes at you.
    const float fade = 1 - Progress(s, shakeSeconds);
    const float a = shakeAmplitude * fade * fade;
    const engine::Vector3 twitch = Twitch(s);
    Place(face, a * (0.7f * std::sin(s * 97.0f) + 0.3f * std::sin(s * 151.0f + 1.1f)) + twitch.x,
          a * (0.7f * std::sin(s * 83.0f + 2.3f) + 0.3f * std::sin(s * 139.0f)) + twitch.y - 90 * lunge * lunge,
          twitch.z);

    // The flash: pale at the slam, bleeding to red as it fades.
    if (auto* image = ImageOf(flash)) {
        const float k = Progress(s, flashSeconds);
        image->color = {Lerp(flashColor.r, bleedColor.r, k), Lerp(flashColor.g, bleedColor.g, k),
                        Lerp(flashColor.b, bleedColor.b, k), Lerp(flashColor.a, bleedColor.a, std::sqrt(k))};
    }
}
