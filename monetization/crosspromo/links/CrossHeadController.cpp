/*
 * Builds a scrolling list of other games from a downloaded text document. Start notes the resting
 * position and starts DownloadData, which fetches the document, has ReadList split it into
 * parallel columns, then fetches and decodes icons one by one and adds an element for each game.
 * If the document can't be fetched, the copy shipped with the game is shown instead. Index i means
 * the same game in each column, so the columns must stay equally long. Meanwhile Update picks the
 * language each frame and glides the list back to rest after each added element.
 */
#include "monetization/crosspromo/links/CrossHeadController.h"

#include "appframe/config/BuildSettings.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlQuery.h"
#include "engine/platform/WebService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "monetization/crosspromo/links/CrossElementController.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <system_error>
#include <tuple>
#include <fmt/format.h>

namespace KestoCrossLinks {

HH_COMPONENT(CrossHeadController, engine::Field("currentAppBundle", &CrossHeadController::currentAppBundle),
             engine::Field("url", &CrossHeadController::url),
             engine::Field("crossElement", &CrossHeadController::crossElement),
             engine::Field("contentList", &CrossHeadController::contentList),
             engine::Field("rope", &CrossHeadController::rope),
             engine::Field("scrollRect", &CrossHeadController::scrollRect),
             engine::Field("animationSpeed", &CrossHeadController::animationSpeed),
             engine::Field("verticalInverse", &CrossHeadController::verticalInverse),
             engine::Field("shippedList", &CrossHeadController::shippedList));

namespace {

// A transfer still under way when the list goes away is cancelled rather than left running.
struct CancelUnlessDone {
    std::shared_ptr<engine::WebRequest> request;
    // Also runs at the end of each normal scope, where the request is done or already reset, so
    // nothing is cancelled then.
    ~CancelUnlessDone() {
        if (request && !request->IsDone()) request->Cancel();
    }
};

// Lands exactly on the target instead of swinging past it: from 10 to 0 with a step of 4 the
// values are 6, 2, 0.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The query and fragment are cut first, as a slash inside them would be taken for a folder:
// "dir/list.txt?v=a/b" gives "dir/". An address without a slash is itself treated as the folder.
std::string FolderOf(const std::string& address) {
    const auto query = address.find_first_of("?#");
    const std::string path = address.substr(0, query);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path + "/" : path.substr(0, slash + 1);
}

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void CrossHeadController::Start() {
    // Clears the mark of a language pick, so the list follows the device's language until
    // something sets the mark to 1 again.
    engine::Prefs::SetInt("LanguageHasBeenChanged", 0);
    if (currentAppBundle.empty()) currentAppBundle = KestoSubmodules::KestoCommon::App::BuildSettings::ApplicationId();
    // AddNextPart only appends, so leftovers here would shift each later record against its index.
    for (auto* column : {&appName_en, &appName_ru, &appName_de, &appName_es, &appName_pt, &appName_fr, &appName_cn,
                         &iconName, &appBundle, &appid})
        column->clear();
    if (auto* rt = rope ? rope->GetComponent<engine::RectTransform>() : nullptr) {
        if (verticalInverse) rt->SetOffsetMin({0, -500});
        else rt->SetOffsetMax({0, 500});
    }
    // The resting offsets are read before the download starts, because AddElement moves the rect
    // and Update needs the unmoved values to return to.
    if (scrollRect) {
        startMaxOffsetY = scrollRect->OffsetMax().y;
        startMinOffsetY = scrollRect->OffsetMin().y;
    }
    StartSequence(DownloadData());
}

void CrossHeadController::Update() {
    choosedLanguage = DecideLanguage();

    // AddElement makes the list jump by one element's height; this takes the jump back over the
    // following frames, so the new element slides in. The speed is multiplied by the frame time,
    // so the pace doesn't depend on the frame rate.
    if (scrollRect) {
        const float step = animationSpeed * engine::Time::DeltaTime();
        const engine::Vector2 max = scrollRect->OffsetMax(), min = scrollRect->OffsetMin();
        scrollRect->SetOffsetMax({max.x, MoveTowards(max.y, startMaxOffsetY, step)});
        scrollRect->SetOffsetMin({min.x, MoveTowards(min.y, startMinOffsetY, step)});
    }

    auto* ropeRect = rope ? rope->GetComponent<engine::RectTransform>() : nullptr;
    auto* content = contentList ? contentList->GetComponent<engine::RectTransform>() : nullptr;
    // The rope's free end follows the content's edge with a 40-unit overlap: a lower content
    // offset of -300 puts the rope's at -260.
    if (ropeRect && content) {
        if (verticalInverse) ropeRect->SetOffsetMax({0, content->OffsetMax().y - 40});
        else ropeRect->SetOffsetMin({0, content->OffsetMin().y + 40});
    }
}

AvailableLangs CrossHeadController::DecideLanguage() {
    // A pick made in a menu knows only Russian and English, so once the mark is set a German
    // device shows English unless Russian was picked. Either of the two stored forms is enough for
    // Russian.
    if (engine::Prefs::GetInt("LanguageHasBeenChanged") == 1) {
        // The module's games store the pick as "language" = "rus"; this game's menu stores "Language" = 1.
        const bool russian = engine::Prefs::GetString("language") == "rus" || engine::Prefs::GetInt("Language") == 1;
        return russian ? AvailableLangs::ru : AvailableLangs::en;
    }
    return SystemLanguage(engine::Platform::GetDevice().LocaleCode());
}

AvailableLangs CrossHeadController::SystemLanguage(std::string_view localeCode) {
    // Only the part before the first "-" counts, in lower case: "pt-BR" becomes "pt". A code
    // without "-" is taken whole, and a language outside the list falls through to English.
    std::string code(localeCode.substr(0, localeCode.find('-')));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // Equal sizes mean nothing was cut off: "zh" gives cn, while "zh-Hans" gives en.
    if (code == "zh") {
        // Only Chinese as such; the simplified and the traditional script (or a region that implies one) are
        // languages of their own on devices, which the list has no names for.
        return code.size() == localeCode.size() ? AvailableLangs::cn : AvailableLangs::en;
    }
    if (code == "fr") return AvailableLangs::fr;
    if (code == "de") return AvailableLangs::de;
    if (code == "pt") return AvailableLangs::pt;
    if (code == "ru") return AvailableLangs::ru;
    if (code == "es") return AvailableLangs::es;
    return AvailableLangs::en;
}

// An override replaces the list's address and also moves the icon folder to the one that holds
// that list; passing none returns to the scene and settings. DownloadData reads the list's address
// once, near its beginning, so a later change doesn't redirect a list already under way.
void CrossHeadController::OverrideListUrl(std::optional<std::string> address) { _listOverride = std::move(address); }

std::string CrossHeadController::ShippedListAddress() {
    const std::string path = std::filesystem::absolute(engine::Assets::PathOf("crosslinks/list.txt")).lexically_normal().string();
    std::string address = "file://";
    // Bytes outside the plain set are percent-escaped, so a space becomes %20. The unsigned type
    // matters: a byte above 127 must give two hex digits, not a negative number.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') address += static_cast<char>(c);
        else address += fmt::format("%{:02X}", c);
    }
    return address;
}

std::string CrossHeadController::ListAddress() const {
    // The override comes first, then the address set in the scene, and the settings only when that
    // one is empty.
    if (_listOverride) return *_listOverride;
    return url.empty() ? engine::Settings::Text(SETTINGS, "listUrl") : url;
}

std::string CrossHeadController::IconFolderAddress() const {
    if (_listOverride) return FolderOf(*_listOverride);
    return IconFolder(engine::Settings::Text(SETTINGS, "iconFolderUrl"));
}

// Ensures the trailing slash, since icon names are appended directly. An empty folder stays empty
// instead of turning into the root "/".
std::string CrossHeadController::IconFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The name is joined to a folder address, so it must be a single path part: "icon_1.png" passes,
// "../a.png" fails on its slash. "%" is refused too, which keeps out escaped slashes. The empty
// name needs its own test because all_of is true for an empty range.
bool CrossHeadController::IsSafeIconName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~';
    });
}

CrossHeadController::StorePlatform CrossHeadController::CurrentPlatform() { return StorePlatform::Other; }

// The iOS page is found by appid, the others by bundle name; CurrentPlatform returns Other, so
// AddElement gets the web address. An index past the column gives the prefix with an empty id
// instead of an out-of-range read.
std::string CrossHeadController::StorePageAddress(std::size_t i, StorePlatform platform) const {
    switch (platform) {
        case StorePlatform::Ios:
            return engine::Settings::Text(SETTINGS, "iosStorePrefix") + engine::QueryEscaped(i < appid.size() ? appid[i] : "");
        case StorePlatform::Android:
            return engine::Settings::Text(SETTINGS, "androidDeepLinkPrefix") +
                   engine::QueryEscaped(i < appBundle.size() ? appBundle[i] : "");
        case StorePlatform::Other: break;
    }
    return engine::Settings::Text(SETTINGS, "androidWebPrefix") + engine::QueryEscaped(i < appBundle.size() ? appBundle[i] : "");
}

// Leaves one record per line, each ended by a newline, even where the last line had none; that is
// the extra byte reserved. A "#" starts a comment anywhere in a line, so no field can contain one.
// Cutting at "#" comes before the carriage returns are stripped, so those of a Windows line ending
// go in either case.
std::string CrossHeadController::RemoveComments(std::string_view str) {
    std::string out;
    out.reserve(str.size() + 1);
    while (!str.empty()) {
        const auto end = str.find('\n');
        std::string_view line = str.substr(0, end);
        str.remove_prefix(end == std::string_view::npos ? str.size() : end + 1);
        line = line.substr(0, line.find('#'));
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) continue;  // a stray carriage return: not a record
        if (Trimmed(line).empty()) continue;
        out.append(line);
        out += '\n';
    }
    return out;
}

std::string CrossHeadController::KeepCompleteRecords(std::string_view str, std::size_t& dropped) {
    dropped = 0;
    std::string out;
    out.reserve(str.size());
    std::size_t kept = 0;
    while (!str.empty()) {
        const auto end = str.find('\n');
        const std::string_view line = str.substr(0, end);
        str.remove_prefix(end == std::string_view::npos ? str.size() : end + 1);
        // The separators are counted before anything is split: a record of ten fields has nine.
        // One short line let through would push all later fields into the wrong columns. Once the
        // limit is reached, even complete lines count as dropped.
        if (static_cast<std::size_t>(std::count(line.begin(), line.end(), '|')) != FIELD_COUNT - 1 ||
            kept == MAX_RECORDS) {
            ++dropped;
            continue;
        }
        ++kept;
        out.append(line);
        out += '\n';
    }
    return out;
}

// Takes the text up to the next "|" or newline, whichever comes first, and moves past that
// separator. From "a|b\nc" three calls take "a", "b" and "c", and the last one sets the finished
// flag. At the end of the text a call appends an empty string, so the column still grows by one.
void CrossHeadController::AddNextPart(std::vector<std::string>& list) {
    const std::string_view rest = std::string_view(textFromWWW).substr(std::min(_readPos, textFromWWW.size()));
    const auto p = rest.find('|');
    const auto n = rest.find('\n');
    std::size_t length = 0, cut = 0;
    if (p != std::string_view::npos && (n == std::string_view::npos || p < n)) {
        length = p;
        cut = p + 1;
    } else {
        length = n == std::string_view::npos ? rest.size() : n;
        cut = n == std::string_view::npos ? rest.size() : n + 1;
    }
    list.emplace_back(rest.substr(0, length));
    _readPos += cut;
    const std::string_view left = rest.substr(cut);
    // This can turn true one part early: when the last record's final field is empty, only "\n" is
    // left after the field before it. ReadList tests the flag only between records, so the empty
    // field is still read.
    if (left.empty() || left == "\n" || left == " ") deserializeFinished = true;
}

void CrossHeadController::ReadList(std::string_view document) {
    textFromWWW = RemoveComments(document);
    const std::string_view shown = std::string_view(textFromWWW).substr(0, MAX_LOGGED_TEXT);
    engine::Log::Info("resultText = {}{}", shown,
                      textFromWWW.size() > shown.size()
                          ? fmt::format("... ({} more bytes)", textFromWWW.size() - shown.size())
                          : std::string());
    std::size_t dropped = 0;
    // The new text is built in full before it replaces the old one, so passing the member itself
    // is fine. The view in shown points into the old text and must not be used after this.
    textFromWWW = KeepCompleteRecords(textFromWWW, dropped);
    if (dropped > 0)
        DebugLog(fmt::format("dropped {} line(s) that are not records of {} fields (or past the first {} records)",
                             dropped, FIELD_COUNT, MAX_RECORDS));

    _readPos = 0;
    // An empty text must skip the loop, as a single pass would add a record made only of empty
    // strings.
    deserializeFinished = textFromWWW.empty();
    while (!deserializeFinished) {
        // The order of the columns here is the order of the fields in a line. Each pass adds
        // exactly one entry to each column, which is what lets the callers loop to appid.size()
        // and index the others.
        for (auto* column : {&appName_en, &appName_ru, &appName_de, &appName_es, &appName_pt, &appName_fr,
                             &appName_cn, &iconName, &appBundle, &appid})
            AddNextPart(*column);
    }
    textFromWWW.clear();
    _readPos = 0;
}

engine::Sequence CrossHeadController::DownloadData() {
    _state = State::Downloading;
    engine::WebClient* web = engine::WebService::Client();
    const std::string address = ListAddress();
    CancelUnlessDone list;
    if (web && !address.empty()) {
        engine::WebRequestOptions options;
        options.totalTimeoutSeconds = DOWNLOAD_TIME_LIMIT;
        options.maxBodyBytes = MAX_DOCUMENT_BYTES;
        list.request = web->Get(address, {}, options);
    }
    while (list.request && !list.request->IsDone()) co_await engine::NextFrame();
    // A missing client or address leaves no request, and is handled like a failed transfer.
    if (!list.request || !list.request->Succeeded()) {
        engine::Log::Info("Ooops, something went wrong...");
        std::string error = !web ? "no web client" : address.empty() ? "no address for the list" : list.request->Error();
        if (error.empty()) error = std::string(engine::WebFailureName(list.request->Failure()));
        engine::Log::Info("{}", error);
        list.request.reset();
        // Nothing has been read into the columns yet at this point, so the shipped copy can't mix
        // with downloaded records.
        _state = ShowShippedCopy() ? State::Done : State::Failed;
        co_return;
    }

    // The text is copied out before the request is let go, so parsing no longer depends on it.
    const std::string document = list.request->Text();
    list.request.reset();
    ReadList(document);

    const std::string folder = IconFolderAddress();
    for (std::size_t i = 0; i < appid.size(); ++i) {
        // The running game doesn't advertise itself; its record stays in the columns, so the
        // indexes don't shift.
        if (appBundle[i] == currentAppBundle) continue;
        if (!IsSafeIconName(iconName[i])) {
            DebugLog(fmt::format("'{}' is left out: its icon name '{}' is not a plain file name", appBundle[i],
                                 iconName[i]));
            continue;
        }
        // One icon at a time: the next transfer starts only after this element has been added,
        // which keeps the elements in the list's order however long each icon takes.
        CancelUnlessDone icon;
        if (web) {
            engine::WebRequestOptions options;
            options.totalTimeoutSeconds = DOWNLOAD_TIME_LIMIT;
            options.maxBodyBytes = MAX_ICON_BYTES;
            icon.request = web->Get(folder + iconName[i], {}, options);
        }
        while (icon.request && !icon.request->IsDone()) co_await engine::NextFrame();
        std::shared_ptr<engine::Picture> picture;
        std::string why = "it did not download";
        if (icon.request && icon.request->Succeeded()) {
            // Decoded off the frame, on a short job; a lockstep (headless) run decodes at once instead, so that
            // the element comes in the same frame on every run, and so does a build that cannot start a thread.
            const auto decode = [request = icon.request, name = iconName[i]] {
                std::string refusal;
                auto decoded = engine::Picture::Decode(request->Bytes(), name, &refusal);
                return std::pair{std::move(decoded), std::move(refusal)};
            };
            // The job holds its own share of the request and a copy of the name, so the other
            // thread touches neither the columns nor this component.
            engine::Engine* running = engine::Engine::Current();
            std::future<std::pair<std::shared_ptr<engine::Picture>, std::string>> decoding;
            if (!running || !running->Background().Lockstep()) {
                try {
                    decoding = std::async(std::launch::async, decode);
                } catch (const std::system_error&) {
                    // no thread to be had: decoded below, in the frame
                }
            }
            // If no thread was started the future is still invalid, and the deferred job runs
            // inside get() below. It must not enter the waiting loop: wait_for on a deferred job
            // reports deferred, not ready, so that loop would never end.
            if (!decoding.valid()) decoding = std::async(std::launch::deferred, decode);
            else
                while (decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                    co_await engine::NextFrame();
            // From here why holds the decoder's reason instead of the download message, so the log
            // below names the step that failed.
            std::tie(picture, why) = decoding.get();
        }
        if (!picture)
            DebugLog(fmt::format("no icon for '{}' from {}{} ({}): the element keeps its placeholder", appBundle[i],
                                 folder, iconName[i], why));
        AddElement(i, picture);
    }
    _state = State::Done;
}

// Runs through in a single frame, without waiting. False means there was no path or no document; a
// document that yields no elements still counts as shown.
bool CrossHeadController::ShowShippedCopy() {
    if (shippedList.empty()) return false;
    const engine::Resources resources(engine::Assets::Root());
    const auto document = resources.LoadText(shippedList);
    if (!document) {
        DebugLog(fmt::format("no shipped copy of the list at {}", shippedList));
        return false;
    }
    DebugLog(fmt::format("the list could not be downloaded: showing the copy shipped with the game ({})", shippedList));
    _shipped = true;
    ReadList(*document);
    // Keeps everything up to the last slash. Without one, rfind gives npos, and adding 1 wraps to
    // 0, so the folder is empty.
    const std::string folder = shippedList.substr(0, shippedList.rfind('/') + 1);
    for (std::size_t i = 0; i < appid.size(); ++i) {
        if (appBundle[i] == currentAppBundle || !IsSafeIconName(iconName[i])) continue;
        std::shared_ptr<engine::Picture> picture;
        // Shipped pictures are looked up without their extension: "chess.png" is loaded as "chess"
        // from the list's folder.
        const std::string icon = folder + std::filesystem::path(iconName[i]).stem().string();
        // A missing or oversized file only costs the picture; the element is still added.
        if (const auto bytes = resources.LoadBytes(icon); bytes && bytes->size() <= MAX_ICON_BYTES)
            picture = engine::Picture::Decode(*bytes, iconName[i]);
        if (!picture) DebugLog(fmt::format("no icon for '{}' in {}: the element keeps its placeholder", appBundle[i], folder));
        AddElement(i, picture);
    }
    return true;
}

// Needs an index valid in all columns; a null icon leaves the picture of the copied template.
void CrossHeadController::AddElement(std::size_t i, const std::shared_ptr<engine::Picture>& icon) {
    if (!crossElement || !contentList) {
        engine::Log::Error("{} - the list has no element template or no content list", LOG_NAME);
        return;
    }
    engine::SceneObject* copy = engine::SceneLoader::Copy(Object().GetWorld(), *crossElement, contentList);
    if (!copy) return;
    // Each new element goes to the front, so the last record ends up first; with verticalInverse
    // they stay in the order in which they were added.
    if (!verticalInverse) copy->SetSiblingIndex(0);
    if (engine::SceneObject* iconObject = copy->FindChild("Icon"))
        if (auto* image = iconObject->GetComponent<engine::Image>(); image && icon) image->overrideSprite = icon;
    if (auto* element = copy->GetComponent<CrossElementController>()) {
        element->url = StorePageAddress(i, CurrentPlatform());
        element->en_name = appName_en[i];
        element->ru_name = appName_ru[i];
        element->de_name = appName_de[i];
        element->es_name = appName_es[i];
        element->pt_name = appName_pt[i];
        element->fr_name = appName_fr[i];
        element->cn_name = appName_cn[i];
    }
    // The shift is the element's height plus the layout's gap: 100 and 10 give 110. Both offsets
    // move by the same amount, so the rect keeps its size, and Update then brings it back.
    float h = 0;
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) h += rt->sizeDelta.y;
    if (auto* layout = contentList->GetComponent<engine::VerticalLayoutGroup>()) h += layout->spacing;
    if (scrollRect) {
        const float by = verticalInverse ? -h : h;
        const engine::Vector2 max = scrollRect->OffsetMax(), min = scrollRect->OffsetMin();
        scrollRect->SetOffsetMax({max.x, max.y + by});
        scrollRect->SetOffsetMin({min.x, min.y + by});
    }
    // Switched on last, when link, names, icon and scroll shift are already in place.
    copy->SetActive(true);
    ++_elements;
}

void CrossHeadController::DebugLog(std::string_view text) { engine::Log::Info("{} - {}", LOG_NAME, text); }

}  // namespace KestoCrossLinks
