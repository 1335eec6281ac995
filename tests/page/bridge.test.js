// The page's side of the command bridge: the game's commands reach the portal stand-in, its answers reach the game
// by method name with the right kind of argument, and calls made before the game is up wait for it in order.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { createBridge, GAME_METHODS } = require("../../web/bridge.js");
const portal = require("../../web/portal-sdk.js");
const { FakeClock } = require("./FakeClock.js");

function makePage(preset, extra) {
    const clock = new FakeClock();
    const overlays = [];
    const sdk = new portal.PortalSdk(Object.assign({ preset: preset || "default", language: "ru" }, extra || {}),
        function (spec) { overlays.push(spec); return { showRemaining() {}, remove() {} }; }, clock);
    const lines = [];
    const bridge = createBridge({ sdk: sdk, host: "games.example", log: function (l) { lines.push(l); } });
    const heard = [];
    return { clock: clock, overlays: overlays, bridge: bridge, heard: heard, lines: lines,
             attach: function () { bridge.attach(function (m, t) { heard.push(t === null ? m : m + "(" + t + ")"); }); },
             settle: function () { return new Promise(function (resolve) { setImmediate(resolve); }); } };
}

test("the page answers every command of the game's table", async function () {
    const cases = [
        ["GetCurrentLanguage", ["SetCurrentLanguage(ru)"]],
        ["GetCurrentDomain", ["SetDomain(games.example)"]],
        ["GetAutentificationState", ["SetUserAutentificatedState(false)"]],
        ["ShowAutentification", ["OnAutentificationClose(false)"]],
        ["GetRateAvailiableState", ["SetRateAvailiableState(false)"]],
        ["ShowRateNative", []],
        ["ShowBanner", []],
    ];
    for (const [command, answers] of cases) {
        const page = makePage();
        page.attach();
        page.clock.advance(1000);
        await page.settle();
        page.heard.length = 0;
        page.bridge.dispatch(command);
        assert.deepEqual(page.heard, answers, command);
        assert.deepEqual(page.lines, [], command);
    }
});

test("calls before the game is up wait and arrive in order, the SDK's start first", async function () {
    const page = makePage();
    page.bridge.dispatch("GetCurrentLanguage");
    page.clock.advance(600);
    await page.settle();
    assert.deepEqual(page.heard, []);
    page.attach();
    assert.deepEqual(page.heard, ["SetCurrentLanguage(ru)", "SdkInited"]);
});

test("a rewarded ad of the page reaches the game as open, reward and close", async function () {
    const page = makePage();
    page.attach();
    page.clock.advance(600);
    await page.settle();
    assert.deepEqual(page.heard, ["SdkInited"]);
    page.heard.length = 0;
    page.bridge.dispatch("ShowAdsReward");
    page.clock.advance(5500);
    page.overlays[0].onClose();
    page.clock.advance(100);
    assert.deepEqual(page.heard, ["OnAdsRewardOpen", "OnAdsRewardRecieved", "OnAdsRewardClose"]);
});

test("a failed ad reaches the game with its reason, and an interstitial's failure without one", function () {
    const page = makePage("no_fill");
    page.attach();
    page.bridge.dispatch("ShowAdsReward");
    page.bridge.dispatch("ShowAdsInterstitial");
    page.clock.advance(10);
    assert.deepEqual(page.heard, ["OnAdsRewardFailed(No fill (sandbox))", "OnAdsInterstitialFailed"]);
});

test("unknown names in either direction stay on the page, one line each", function () {
    const page = makePage();
    page.attach();
    page.bridge.dispatch("DeleteEverything");
    page.bridge.dispatch("__proto__");
    page.bridge.call("Raise", "x");
    page.bridge.call("constructor");
    assert.deepEqual(page.heard, []);
    assert.equal(page.lines.length, 4);
    page.bridge.call("OnAdsRewardFailed", "x".repeat(require("../../web/bridge.js").MAX_TEXT + 1));
    assert.deepEqual(page.heard, []);
    assert.equal(page.lines.length, 5);
    page.bridge.call("OnAdsRewardClose", "ignored");  // a method without a text gets none
    page.bridge.call("SetDomain");                    // one with a text gets an empty one
    assert.deepEqual(page.heard, ["OnAdsRewardClose", "SetDomain()"]);
});

test("the focus watcher reports the page hidden and shown", function () {
    const listeners = {};
    const document = { visibilityState: "visible", addEventListener(name, fn) { (listeners[name] ||= []).push(fn); } };
    const clock = new FakeClock();
    const sdk = new portal.PortalSdk({}, function () { return { showRemaining() {}, remove() {} }; }, clock);
    const heard = [];
    const bridge = createBridge({ sdk: sdk, document: document });
    bridge.attach(function (m, t) { heard.push(m + "(" + t + ")"); });
    bridge.dispatch("ExecuteFocusWatcher");
    bridge.dispatch("ExecuteFocusWatcher");  // watched once
    document.visibilityState = "hidden";
    listeners.visibilitychange.forEach(function (fn) { fn(); });
    document.visibilityState = "visible";
    listeners.visibilitychange.forEach(function (fn) { fn(); });
    assert.deepEqual(heard, ["Recieve(UnFocus)", "Recieve(Focused)"]);
});

test("the methods the page may call are the game's, with the game's argument kinds", function () {
    assert.equal(Object.keys(GAME_METHODS).length, 19);
    assert.equal(GAME_METHODS.OnAdsRewardFailed, true);
    assert.equal(GAME_METHODS.OnAdsRewardRecieved, false);
});
