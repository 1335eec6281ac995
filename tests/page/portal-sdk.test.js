// The portal ad SDK stand-in: its address, its seeded draws, and what each sandbox preset makes of a show.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const portal = require("../../web/portal-sdk.js");
const { FakeClock } = require("./FakeClock.js");

// An overlay that records what the player would see and lets the test tap its close button.
function fakeOverlays() {
    const shown = [];
    return {
        shown: shown,
        open: function (spec) {
            const view = { spec: spec, text: "", removed: false };
            shown.push(view);
            return {
                showRemaining: function (text) { view.text = text; },
                remove: function () { view.removed = true; },
            };
        },
    };
}

// Shows one ad of `format` under `preset` and closes it `closeAfter` seconds in; returns the events with their
// times in seconds.
function playOne(preset, format, closeAfter, seed) {
    const clock = new FakeClock();
    const overlays = fakeOverlays();
    const sdk = new portal.PortalSdk({ preset: preset, seed: seed || 0 }, overlays.open, clock);
    const events = [];
    const note = function (name) { return function (arg) { events.push(name + (arg ? "(" + arg + ")" : "") + "@" + clock.now() / 1000); }; };
    const callbacks = { onOpen: note("open"), onClose: note("close"), onError: note("error"), onRewarded: note("reward") };
    if (format === "reward") sdk.showRewarded(callbacks);
    else sdk.showInterstitial(callbacks);
    clock.advance(closeAfter * 1000);
    if (overlays.shown.length) overlays.shown[0].spec.onClose();
    clock.advance(2000);
    return { events: events, overlays: overlays.shown, sdk: sdk };
}

test("the address chooses the preset, the seed and the language; bad values are errors", function () {
    assert.deepEqual(portal.parseOptions("?store=_yandex&sandbox=lost_close&seed=7&lang=ru", "en-US"),
        { preset: "lost_close", seed: 7, language: "ru" });
    assert.deepEqual(portal.parseOptions("", "tr-TR"), { preset: "default", seed: 0, language: "tr-TR" });
    assert.equal(portal.parseOptions("?sandbox=late_reward.yaml").preset, "late_reward");
    for (const bad of ["?sandbox=nofill", "?sandbox=", "?seed=-1", "?seed=1e3", "?seed=x"])
        assert.throws(function () { portal.parseOptions(bad, "en"); }, /wants/, bad);
});

test("one seed gives one sequence of draws, another seed another", function () {
    const draws = function (seed) {
        const r = portal.createRandom(seed, "Portal");
        return [r(), r(), r(), r()];
    };
    assert.deepEqual(draws(3), draws(3));
    assert.notDeepEqual(draws(3), draws(4));
    for (const x of draws(9)) assert.ok(x >= 0 && x < 1);
});

test("every sandbox fault of the game's sandbox plays out on the page", function () {
    const cases = [
        { label: "interstitial watched", preset: "default", format: "interstitial", close: 6,
          events: ["open@0", "close@6"] },
        { label: "reward watched", preset: "default", format: "reward", close: 6,
          events: ["open@0", "reward@5", "close@6"] },
        { label: "reward closed early", preset: "default", format: "reward", close: 3,
          events: ["open@0", "close@3"] },
        { label: "no fill", preset: "no_fill", format: "reward", close: 6, events: ["error(No fill (sandbox))@0"] },
        { label: "show failure", preset: "show_failure", format: "interstitial", close: 6,
          events: ["error(The ad could not be shown (sandbox show failure))@0"] },
        { label: "lost close", preset: "lost_close", format: "interstitial", close: 6, events: ["open@0"] },
        { label: "lost close of a reward", preset: "lost_close", format: "reward", close: 6,
          events: ["open@0", "reward@5"] },
        { label: "late reward", preset: "late_reward", format: "reward", close: 3,
          events: ["open@0", "close@3", "reward@3.1"] },
        { label: "late reward, closed early", preset: "late_reward", format: "reward", close: 1,
          events: ["open@0", "close@1"] },
    ];
    for (const c of cases) {
        const run = playOne(c.preset, c.format, c.close);
        assert.deepEqual(run.events, c.events, c.label);
        for (const view of run.overlays) assert.ok(view.removed, c.label + ": the overlay leaves the screen");
    }
});

test("the overlay names the portal and the format and counts down to its end", function () {
    const clock = new FakeClock();
    const overlays = fakeOverlays();
    const sdk = new portal.PortalSdk({}, overlays.open, clock);
    sdk.showRewarded({ onOpen() {}, onClose() {}, onError() {}, onRewarded() {} });
    const view = overlays.shown[0];
    assert.equal(view.spec.network, "Portal");
    assert.equal(view.spec.format, "Rewarded");
    assert.equal(view.text, "Reward in 5 s");
    clock.advance(2500);
    assert.equal(view.text, "Reward in 3 s");
    clock.advance(2600);
    assert.equal(view.text, "Reward granted - close the ad");
    assert.equal(portal.remainingText(0.2, false), "Ad ends in 1 s");
});

test("chaos mixes the faults, the same way for the same seed", function () {
    const outcome = function (seed) {
        const kinds = [];
        for (let i = 0; i < 40; ++i) {
            const run = playOne("chaos", "reward", 3, seed * 100 + i);
            kinds.push(run.events.map(function (e) { return e.split("@")[0].replace(/\(.*\)/, ""); }).join(","));
        }
        return kinds;
    };
    const first = outcome(1);
    assert.deepEqual(first, outcome(1));
    const seen = new Set(first);
    for (const kind of ["open,reward,close", "error", "open,reward", "open,close,reward"])
        assert.ok(seen.has(kind), "chaos shows " + kind + " among " + [...seen].join(" | "));
});

// The page section of a native sandbox file: { format: { knob: number } } from its flow-style lines.
function nativePageSection(file) {
    const fs = require("node:fs");
    const lines = fs.readFileSync(require("node:path").join(__dirname, "../../assets/sandbox", file), "utf8").split("\n");
    const start = lines.indexOf("page:");
    const section = {};
    if (start < 0) return section;
    for (const line of lines.slice(start + 1)) {
        const m = /^  (\w+): \{(.*)\}$/.exec(line);
        if (!m) {
            if (/^\S/.test(line) || line === "") break;
            continue;
        }
        section[m[1]] = {};
        for (const pair of m[2].split(",")) {
            const [key, value] = pair.split(":").map(function (s) { return s.trim(); });
            section[m[1]][key] = Number(value);
        }
    }
    return section;
}

test("each preset plays the page knobs of the game's sandbox file of the same name", function () {
    for (const preset of Object.keys(portal.PRESETS)) {
        const native = nativePageSection(preset + ".yaml");
        for (const format of ["interstitial", "reward"]) {
            const expected = Object.assign({}, portal.knobsOf("default", format), native[format] || {});
            assert.deepEqual(portal.knobsOf(preset, format), expected, preset + " " + format);
        }
    }
});
