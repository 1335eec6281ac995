/*
 * Computes the whole pose of eyes, face and flash from one number, the game time since the object
 * was enabled. OnEnable resets that time and Update advances it, and both then call Apply, which
 * first handles the dark build-up and afterwards works from the seconds since the slam. Since no
 * pose builds on the previous one, a frame drop skips ahead without upsetting the motion.
 */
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
             engine::Field("holdPulse", &ScreamerEffect::holdPulse), engine::Field("holdRate", &ScreamerEffect::holdRate));

namespace {

constexpr float TWO_PI = 6.2831855f;

// A length of zero or less counts as finished, which avoids the division and lets a phase be
// switched off.
float Progress(float t, float seconds) { return seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f; }

float Lerp(float a, float b, float k) { return a + (b - a) * k; }

void SetAlpha(engine::SceneObject* o, float alpha) {
    if (!o) return;
    if (auto* image = o->GetComponent<engine::Image>()) image->color.a = alpha;
}

void SetScale(engine::SceneObject* o, float s) {
    if (o) o->transform.localScale = {s, s, 1};
}

}  // namespace

void ScreamerEffect::OnEnable() {
    elapsed = 0;
    // Posing at once replaces whatever the previous showing left behind, without waiting for the
    // next Update.
    Apply();
}

void ScreamerEffect::Update() {
    elapsed += engine::Time::DeltaTime();
    Apply();
}

void ScreamerEffect::Apply() {
    const float t = elapsed;
    if (t < buildUpSeconds) {
        // The build-up: black, and the eyes swelling out of it, faster as they come.
        const float k = Progress(t, buildUpSeconds);
        // Opaque after a third of the build-up. With the defaults that is 0.15 s, when the squared
        // progress has brought the scale only to about 0.51.
        SetAlpha(eyes, std::min(1.0f, k * 3));
        SetScale(eyes, Lerp(eyesStartScale, 1.0f, k * k));
        SetAlpha(face, 0);
        SetAlpha(flash, 0);
        // A showing closed in mid-shake leaves the face off centre, so it is centred again here.
        if (face)
            if (auto* rect = face->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
        return;
    }
    const float s = t - buildUpSeconds;  // seconds since the slam
    SetAlpha(eyes, 0);
    SetAlpha(face, 1);

    // The rush in, then the settle back to full size, then breathing.
    float scale;
    if (s < slamSeconds) {
        const float k = Progress(s, slamSeconds);
        // Fast at first, then slowing: halfway through, the eased progress is 0.75 and the default
        // scale about 1.0. It ends on slamScale, where the settle begins, so there is no jump.
        scale = Lerp(0.6f, slamScale, 1 - (1 - k) * (1 - k));
    } else if (s < slamSeconds + settleSeconds) {
        scale = Lerp(slamScale, 1.0f, Progress(s - slamSeconds, settleSeconds));
    } else {
        // The sine starts from 0, so breathing picks up at the settle's final scale of 1. The
        // defaults swing it between 0.975 and 1.025.
        scale = 1 + holdPulse * std::sin((s - slamSeconds - settleSeconds) * holdRate * TWO_PI);
    }
    SetScale(face, scale);

    // The shake: two unrelated frequencies per axis so it never looks like a wobble, dying off quadratically.
    if (face)
        if (auto* rect = face->GetComponent<engine::RectTransform>()) {
            const float fade = 1 - Progress(s, shakeSeconds);
            // Halfway through the shake the fade is 0.5, leaving a quarter of the amplitude: 8.5
            // of the default 34. The weights 0.7 and 0.3 add up to 1, so neither axis strays
            // further than this. Once the time is up the face rests at the centre.
            const float a = shakeAmplitude * fade * fade;
            rect->anchoredPosition = {a * (0.7f * std::sin(s * 97.0f) + 0.3f * std::sin(s * 151.0f + 1.1f)),
                                      a * (0.7f * std::sin(s * 83.0f + 2.3f) + 0.3f * std::sin(s * 139.0f))};
        }

    // The flash: pale at the slam, bleeding to red as it fades.
    if (flash)
        if (auto* image = flash->GetComponent<engine::Image>()) {
            const float k = Progress(s, flashSeconds);
            // The square root makes alpha run ahead of the colour: a quarter of the way in, the
            // colour has moved by 0.25 but the alpha by 0.5, so the plate clears quickly at first.
            image->color = {Lerp(flashColor.r, bleedColor.r, k), Lerp(flashColor.g, bleedColor.g, k),
                            Lerp(flashColor.b, bleedColor.b, k), Lerp(flashColor.a, bleedColor.a, std::sqrt(k))};
        }
}
