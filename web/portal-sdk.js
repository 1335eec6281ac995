// A stand-in for a game portal's ad SDK, for the page that embeds Hollow House: it initialises, tells the player's
// language, and shows interstitial and rewarded ads as an HTML overlay above the canvas (a dark screen naming the
// portal and the format, a countdown of seconds and a close button), reporting their open, close, reward and
// failure to whoever asked. It is seeded and rehearses the faults of the game's native ad sandbox, chosen in the
// page's address with the same names as the game's sandbox presets:
//   ?sandbox=default      every ad fills and plays 5 s (the default)
//   ?sandbox=no_fill      no ad ever fills: every show fails at once with "No fill (sandbox)"
//   ?sandbox=lost_close   the ad leaves the screen, but its close is never reported
//   ?sandbox=late_reward  2-second ads whose reward is reported 0.1 s after the close
//   ?sandbox=show_failure every show fails to open
//   ?sandbox=chaos        all of them now and then
// ?seed=N seeds its draws (default 0): one address, one sequence of ads. ?lang=CODE is the player's language it
// reports (default: the browser's). The overlay's elements have the ids the game's own stand-in ads use in its
// scenes (AdOverlay, AdNetwork, AdFormat, AdCountdown, AdClose), so a test taps the same names on both sides.
//
// In a page: a classic script defining globalThis.HollowHousePortalSdk; under node: a CommonJS module whose pure
// parts (the address, the draws, the show plans) are tested without a browser.
(function (root, factory) {
    const api = factory();
    if (typeof module === "object" && module.exports) module.exports = api;
    else root.HollowHousePortalSdk = api;
})(typeof globalThis !== "undefined" ? globalThis : this, function () {
    "use strict";

    // Per format, as in the game's sandbox files: share of shows that fill, fail, lose their close, report their
    // reward late; seconds of the late reward and of the ad.
    const DEFAULT_FORMAT = Object.freeze({
        fillRate: 1, showFailureRate: 0, lostCloseRate: 0, lateRewardRate: 0, lateRewardDelay: 0.1, duration: 5,
    });
    const PRESETS = Object.freeze({
        default: {},
        no_fill: { interstitial: { fillRate: 0 }, reward: { fillRate: 0 } },
        lost_close: { interstitial: { lostCloseRate: 1 }, reward: { lostCloseRate: 1 } },
        late_reward: { reward: { lateRewardRate: 1, lateRewardDelay: 0.1, duration: 2 } },
        show_failure: { interstitial: { showFailureRate: 1 }, reward: { showFailureRate: 1 } },
        chaos: {
            interstitial: { fillRate: 0.7, showFailureRate: 0.15, lostCloseRate: 0.15, duration: 2 },
            reward: { fillRate: 0.7, showFailureRate: 0.15, lostCloseRate: 0.15, lateRewardRate: 0.3,
                      lateRewardDelay: 0.1, duration: 2 },
        },
    });
    const INIT_SECONDS = 0.5;  // the portal's SDK comes up this long after the page asks
    const NAME = "Portal";

    // The sandbox's knobs of one format under a preset's name; unknown names are an error for the page to show.
    function knobsOf(preset, format) {
        if (!Object.prototype.hasOwnProperty.call(PRESETS, preset)) throw new Error(
            "sandbox wants one of " + Object.keys(PRESETS).join(", ") + ", got \"" + preset + "\"");
        return Object.freeze(Object.assign({}, DEFAULT_FORMAT, PRESETS[preset][format] || {}));
    }

    // The stand-in's settings from a page address's query ("?store=_yandex&sandbox=lost_close&seed=3").
    function parseOptions(search, browserLanguage) {
        const query = new URLSearchParams(search || "");
        const options = { preset: "default", seed: 0, language: browserLanguage || "en" };
        if (query.has("sandbox")) options.preset = String(query.get("sandbox")).replace(/\.yaml$/, "");
        knobsOf(options.preset, "reward");  // a bad name fails here, before any ad
        if (query.has("seed")) {
            const seed = query.get("seed");
            if (!/^[0-9]{1,15}$/.test(seed)) throw new Error("seed wants a number, got \"" + seed + "\"");
            options.seed = Number(seed);
        }
        if (query.has("lang") && query.get("lang")) options.language = query.get("lang");
        return options;
    }

    // A seeded source of numbers in [0, 1) (mulberry32 over the seed mixed with the draw's stream name).
    function createRandom(seed, stream) {
        let state = (Number(seed) >>> 0) ^ 0x9e3779b9;
        for (const c of String(stream)) state = Math.imul(state ^ c.charCodeAt(0), 0x85ebca6b) >>> 0;
        return function next() {
            state = (state + 0x6d2b79f5) >>> 0;
            let t = state;
            t = Math.imul(t ^ (t >>> 15), t | 1);
            t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
            return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
        };
    }

    // What one show will do, decided when it is asked for. Four draws every time, in this order, whatever the
    // knobs say, so that one fault's knob never shifts the draws of another.
    function planShow(random, knobs) {
        const noFill = random() >= knobs.fillRate;
        const fails = random() < knobs.showFailureRate;
        const losesClose = random() < knobs.lostCloseRate;
        const lateReward = random() < knobs.lateRewardRate;
        if (noFill) return { kind: "failure", reason: "No fill (sandbox)" };
        if (fails) return { kind: "failure", reason: "The ad could not be shown (sandbox show failure)" };
        return { kind: "show", losesClose: losesClose, lateReward: lateReward };
    }

    // The overlay above the canvas, drawn in the page's document.
    function domOverlay(document) {
        return function open(spec) {
            const root = document.createElement("div");
            root.id = "AdOverlay";
            root.setAttribute("role", "dialog");
            root.style.cssText = "position:fixed;inset:0;z-index:2147483000;background:rgba(13,13,18,0.96);" +
                "display:flex;align-items:center;justify-content:center;font-family:sans-serif;color:#eee;";
            const card = document.createElement("div");
            card.style.cssText = "background:#292b38;border-radius:12px;padding:5vmin 8vmin;text-align:center;" +
                "min-width:40vw;";
            const network = document.createElement("div");
            network.id = "AdNetwork";
            network.textContent = spec.network;
            network.style.cssText = "font-size:8vmin;font-weight:bold;";
            const format = document.createElement("div");
            format.id = "AdFormat";
            format.textContent = spec.format + " - test ad";
            format.style.cssText = "font-size:4vmin;margin:2vmin 0;";
            const countdown = document.createElement("div");
            countdown.id = "AdCountdown";
            countdown.style.cssText = "font-size:3.5vmin;";
            const close = document.createElement("button");
            close.id = "AdClose";
            close.textContent = "X";
            close.setAttribute("aria-label", "Close the ad");
            close.style.cssText = "position:absolute;top:calc(3vmin + env(safe-area-inset-top));" +
                "right:calc(3vmin + env(safe-area-inset-right));width:10vmin;height:10vmin;" +
                "font-size:5vmin;border:0;border-radius:8px;background:#bf3333;color:#fff;cursor:pointer;";
            close.addEventListener("click", function () { spec.onClose(); });
            card.append(network, format, countdown);
            root.append(card, close);
            document.body.appendChild(root);
            return {
                showRemaining: function (text) { countdown.textContent = text; },
                remove: function () { root.remove(); },
            };
        };
    }

    // The countdown's text, as the game's own stand-in ads word it.
    function remainingText(seconds, rewarded) {
        const s = Math.ceil(Math.max(0, seconds));
        if (s > 0) return (rewarded ? "Reward in " : "Ad ends in ") + s + " s";
        return rewarded ? "Reward granted - close the ad" : "Ad finished - close it";
    }

    // The stand-in SDK. `openOverlay(spec)` draws an ad (domOverlay in a page) and `clock` gives setTimeout,
    // clearTimeout and now() in milliseconds: tests pass their own.
    class PortalSdk {
        constructor(options, openOverlay, clock) {
            this.options = Object.assign({ preset: "default", seed: 0, language: "en" }, options || {});
            this.openOverlay = openOverlay;
            this.clock = clock;
            this.random = createRandom(this.options.seed, NAME);
            this.knobs = { interstitial: knobsOf(this.options.preset, "interstitial"),
                           reward: knobsOf(this.options.preset, "reward") };
            this.showing = null;  // the ad on screen
        }

        // Resolves once the portal's SDK is up.
        init() {
            const clock = this.clock;
            return new Promise(function (resolve) { clock.setTimeout(resolve, INIT_SECONDS * 1000); });
        }

        language() { return this.options.language; }

        // callbacks: onOpen(), onClose(), onError(reason).
        showInterstitial(callbacks) { this.show("interstitial", "Interstitial", false, callbacks); }
        // callbacks: onOpen(), onRewarded(), onClose(), onError(reason).
        showRewarded(callbacks) { this.show("reward", "Rewarded", true, callbacks); }

        show(format, label, rewarded, callbacks) {
            const clock = this.clock;
            const later = function (seconds, fn) { clock.setTimeout(fn, seconds * 1000); };
            const plan = planShow(this.random, this.knobs[format]);
            if (this.showing) {
                later(0, function () { callbacks.onError("Another ad is on screen"); });
                return;
            }
            if (plan.kind === "failure") {
                later(0, function () { callbacks.onError(plan.reason); });
                return;
            }
            const knobs = this.knobs[format];
            const self = this;
            const startedAt = clock.now();
            let watched = false;
            let tick = null;
            const ad = { format: format };
            this.showing = ad;
            const view = this.openOverlay({
                network: NAME,
                format: label,
                onClose: function () {
                    if (self.showing !== ad) return;
                    self.showing = null;
                    if (tick !== null) clock.clearTimeout(tick);
                    view.remove();
                    if (!plan.losesClose) later(0, callbacks.onClose);
                    if (rewarded && watched && plan.lateReward) later(knobs.lateRewardDelay, callbacks.onRewarded);
                },
            });
            const update = function () {
                const left = knobs.duration - (clock.now() - startedAt) / 1000;
                view.showRemaining(remainingText(left, rewarded));
                if (left <= 0 && !watched) {
                    watched = true;
                    if (rewarded && !plan.lateReward) later(0, callbacks.onRewarded);
                }
                if (!watched) tick = clock.setTimeout(update, 100);
                else tick = null;
            };
            update();
            later(0, callbacks.onOpen);
        }
    }

    return {
        PRESETS: PRESETS,
        knobsOf: knobsOf,
        parseOptions: parseOptions,
        createRandom: createRandom,
        planShow: planShow,
        remainingText: remainingText,
        domOverlay: domOverlay,
        PortalSdk: PortalSdk,
    };
});
