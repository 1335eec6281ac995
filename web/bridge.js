// The page's side of Hollow House's command bridge. The game calls a page function by name through one fixed
// dispatcher, HollowHouseBridge.dispatch(name) (the game's engine/platform/WebPageBrowser.cpp); the page calls the
// game's methods by name with at most one text through the game's exported C function
//   void hh_page_call(const char* method, const char* text)   (text null when the method takes none)
// Calls made before the game's runtime is up wait here and go in order once it is.
//
// What the page's build must give (emcc link flags; the page includes portal-sdk.js, then this file, then the
// game's script, and hands its Module object to HollowHouseBridge.attach from Module.onRuntimeInitialized):
//   -sEXPORTED_FUNCTIONS=_main,_hh_page_call        (with whatever else the build exports)
//   -sEXPORTED_RUNTIME_METHODS=ccall
//
// What the page does with each command of the game (the portal stand-in of portal-sdk.js shows the ads):
//   GetCurrentLanguage      -> SetCurrentLanguage(the portal's language)
//   GetCurrentDomain        -> SetDomain(the page's host name)
//   ShowAdsInterstitial     -> OnAdsInterstitialOpen, then OnAdsInterstitialClose; OnAdsInterstitialFailed instead
//   ShowAdsReward           -> OnAdsRewardOpen, OnAdsRewardRecieved once watched, OnAdsRewardClose;
//                              OnAdsRewardFailed(reason) instead
//   GetAutentificationState -> SetUserAutentificatedState("false")   (players are guests on this page)
//   ShowAutentification     -> OnAutentificationClose("false")
//   GetRateAvailiableState  -> SetRateAvailiableState("false")
//   ExecuteFocusWatcher     -> Recieve("Focused") / Recieve("UnFocus") as the page is shown and hidden
//   ShowRateNative, ShowBanner: nothing on this page
// and, once the portal's SDK is up, SdkInited (SdkIsNotInited when it failed). A real portal's SDK takes the
// stand-in's place behind the same four calls: init(), language(), showInterstitial(callbacks),
// showRewarded(callbacks).
//
// In a page: a classic script defining globalThis.HollowHouseBridge; under node: a CommonJS module (its tests).
(function (root, factory) {
    const api = factory();
    if (typeof module === "object" && module.exports) module.exports = api;
    else root.HollowHouseBridge = api.createBridge({
        sdk: new root.HollowHousePortalSdk.PortalSdk(
            pageOptions(root),
            root.HollowHousePortalSdk.domOverlay(root.document),
            { setTimeout: root.setTimeout.bind(root), clearTimeout: root.clearTimeout.bind(root),
              now: function () { return root.performance.now(); } }),
        host: root.location.hostname,
        document: root.document,
        log: function (line) { root.console.warn(line); },
    });

    // The portal stand-in's settings from the page's address. A bad one is the game's to report (it reads the same
    // address as its command line and shows its one-line error); the stand-in goes on with its defaults.
    function pageOptions(root) {
        const portal = root.HollowHousePortalSdk;
        try {
            return portal.parseOptions(root.location.search, root.navigator.language);
        } catch (e) {
            root.console.error("HollowHouseBridge: " + e.message + "; the portal stand-in runs with its defaults");
            return portal.parseOptions("", root.navigator.language);
        }
    }
})(typeof globalThis !== "undefined" ? globalThis : this, function () {
    "use strict";

    // The game's methods the page may call, and whether each takes a text.
    const GAME_METHODS = Object.freeze({
        Recieve: true, SetUserAutentificatedState: true, OnAutentificationClose: true, SetRateAvailiableState: true,
        SetCurrentLanguage: true, SetDomain: true, OnAdsRewardFailed: true,
        SdkInited: false, SdkIsNotInited: false, OnAdsInterstitialOpen: false, OnAdsInterstitialClose: false,
        OnAdsInterstitialFailed: false, OnAdsRewardOpen: false, OnAdsRewardRecieved: false, OnAdsRewardClose: false,
        RateAvailiable: false, RateUnavailiable: false, UserLogined: false, UserUnlogined: false,
    });

    // The longest text the page hands the game (the game refuses longer ones anyway): a text is copied onto the
    // game's stack on its way in.
    const MAX_TEXT = 1024;

    // sdk: the portal's ad SDK (PortalSdk); host: the page's host name; document: for the focus watcher (optional);
    // log(line): where the bridge's own complaints go.
    function createBridge(context) {
        const sdk = context.sdk;
        const log = context.log || function () {};
        let game = null;        // (method, text) => void, once attached
        const waiting = [];     // calls made before that

        // Calls a game method; a name the game has no method of, or a text of the wrong kind, never leaves here.
        function call(method, text) {
            if (!Object.prototype.hasOwnProperty.call(GAME_METHODS, method)) {
                log("HollowHouseBridge: the game has no method " + method);
                return;
            }
            const argument = GAME_METHODS[method] ? String(text === undefined || text === null ? "" : text) : null;
            if (argument !== null && argument.length > MAX_TEXT) {
                log("HollowHouseBridge: a text of " + argument.length + " characters for " + method + " stays here");
                return;
            }
            if (game) game(method, argument);
            else waiting.push([method, argument]);
        }

        let focusWatched = false;
        const handlers = {
            GetCurrentLanguage: function () { call("SetCurrentLanguage", sdk.language()); },
            GetCurrentDomain: function () { call("SetDomain", context.host || ""); },
            ShowAdsInterstitial: function () {
                sdk.showInterstitial({
                    onOpen: function () { call("OnAdsInterstitialOpen"); },
                    onClose: function () { call("OnAdsInterstitialClose"); },
                    onError: function () { call("OnAdsInterstitialFailed"); },
                });
            },
            ShowAdsReward: function () {
                sdk.showRewarded({
                    onOpen: function () { call("OnAdsRewardOpen"); },
                    onRewarded: function () { call("OnAdsRewardRecieved"); },
                    onClose: function () { call("OnAdsRewardClose"); },
                    onError: function (reason) { call("OnAdsRewardFailed", reason); },
                });
            },
            GetAutentificationState: function () { call("SetUserAutentificatedState", "false"); },
            ShowAutentification: function () { call("OnAutentificationClose", "false"); },
            GetRateAvailiableState: function () { call("SetRateAvailiableState", "false"); },
            ExecuteFocusWatcher: function () {
                const document = context.document;
                if (focusWatched || !document) return;
                focusWatched = true;
                document.addEventListener("visibilitychange", function () {
                    call("Recieve", document.visibilityState === "hidden" ? "UnFocus" : "Focused");
                });
            },
            ShowRateNative: function () {},
            ShowBanner: function () {},
        };

        // The game's call of a page function.
        function dispatch(name) {
            const handler = Object.prototype.hasOwnProperty.call(handlers, name) ? handlers[name] : null;
            if (!handler) {
                log("HollowHouseBridge: the page has no function " + String(name));
                return;
            }
            handler();
        }

        // The game's runtime is up: from now on calls reach it. `module` is the game's Module (with ccall), or a
        // function (method, text) in tests.
        function attach(module) {
            game = typeof module === "function" ? module : function (method, text) {
                module.ccall("hh_page_call", null, ["string", "string"], [method, text]);
            };
            while (waiting.length) {
                const next = waiting.shift();
                game(next[0], next[1]);
            }
        }

        sdk.init().then(function () { call("SdkInited"); }, function () { call("SdkIsNotInited"); });
        return { dispatch: dispatch, attach: attach, call: call };
    }

    return { GAME_METHODS: GAME_METHODS, MAX_TEXT: MAX_TEXT, createBridge: createBridge };
});
