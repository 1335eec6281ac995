#pragma once
// The head of a cross-links list: downloads the plain-text list of the maker's games, then each game's icon one after
// another, and hangs one element per game (but this app) on a rope; each new element slides the list into place.
//
// The document: an optional first comment line ("#..."), then one line per game of ten fields separated by "|":
// the names in English, Russian, German, Spanish, Portuguese, French and Chinese, the icon's file name, the Android
// package name and the numeric iOS store id. Lines that are not such a record (other comments, blank lines, short or
// long records) are dropped with one line in the log; a missing final line break is tolerated.
//
// A list that cannot be downloaded (no network, a server that is down) is not the player's problem: the copy shipped
// with the game (`shippedList`, icons beside it) is shown instead, read from the game's own files, and the list
// counts as loaded. The next list that starts (the menu's next visit) tries the download again, and a downloaded
// list is shown in place of the copy.
#include "engine/platform/WebRequest.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "monetization/crosspromo/links/AvailableLangs.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestoCrossLinks {

class CrossHeadController : public engine::Component {
public:
    // Where the addresses live: settings/crosslinks.yaml (listUrl, iconFolderUrl, iosStorePrefix,
    // androidDeepLinkPrefix, androidWebPrefix).
    static constexpr const char* SETTINGS = "crosslinks";
    static constexpr std::size_t FIELD_COUNT = 10;
    // Bounds on what a server may send: a longer document or icon is a failed download, later records are dropped.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_ICON_BYTES = 2 * 1024 * 1024;
    static constexpr std::size_t MAX_RECORDS = 50;
    static constexpr double DOWNLOAD_TIME_LIMIT = 20;  // seconds of real time for each transfer
    static constexpr std::size_t MAX_LOGGED_TEXT = 4096;  // bytes of the document the log line repeats
    static constexpr const char* LOG_NAME = "CrossLinks";

    enum class StorePlatform { Ios, Android, Other };
    enum class State { Waiting, Downloading, Failed, Done };

    std::string currentAppBundle;                  // this app's id, whose record gets no element; empty: the setting
    std::string url;                               // the list's address; empty: the setting listUrl; scene
    engine::SceneObject* activeElement = nullptr;  // the element whose info panel is open
    engine::SceneObject* crossElement = nullptr;   // the element template (inactive, with CrossElementController); scene
    engine::SceneObject* contentList = nullptr;    // the elements' parent, with a VerticalLayoutGroup; scene
    engine::SceneObject* rope = nullptr;           // the rope graphic the list hangs from; scene
    engine::RectTransform* scrollRect = nullptr;   // the rectangle that moves when elements are added; scene
    float animationSpeed = 150;                    // slide speed, canvas units per second of game time; default 150
    bool verticalInverse = false;                  // mirrored: new elements last, rope below; default false
    std::string shippedList = "crosslinks/list";   // resource of the copy shown when the download fails, icons
                                                   // beside it; empty: none (the failure note shows); scene

    // The language of names and play buttons, decided every frame by every list.
    static inline AvailableLangs choosedLanguage = AvailableLangs::en;

    // The parsed columns, one entry per record.
    std::vector<std::string> appName_ru, appName_en, appName_de, appName_es, appName_pt, appName_fr, appName_cn;
    std::vector<std::string> iconName, appBundle, appid;

    std::string textFromWWW;           // the document's records not yet parsed (read from the parse position on)
    bool deserializeFinished = false;  // nothing is left to parse
    float startMaxOffsetY = 0;         // the scrollRect's upper and lower offsets at rest, canvas units
    float startMinOffsetY = 0;

    void Start() override;
    void Update() override;

    // The download: the document, then the icons one by one, adding an element for each.
    engine::Sequence DownloadData();
    // Reads a downloaded document into the columns (comments and lines that are not records left out).
    void ReadList(std::string_view document);
    // Appends the next field of textFromWWW (ended by "|" or a line break, whichever comes first) to `list`.
    void AddNextPart(std::vector<std::string>& list);
    // The document without comment lines ("#" to the end of a line), carriage returns and blank lines; every line
    // that is left ends with a line break.
    static std::string RemoveComments(std::string_view str);
    // Keeps the lines of exactly ten fields, at most MAX_RECORDS of them; `dropped` counts the others.
    static std::string KeepCompleteRecords(std::string_view str, std::size_t& dropped);
    // An icon file name joins the icon folder's address as one path segment of plain characters (letters, digits,
    // ".", "_", "-", "~"), never "." or "..": it cannot leave the folder, name another host or another scheme.
    static bool IsSafeIconName(std::string_view name);
    // The icon folder's address with a "/" at its end.
    static std::string IconFolder(std::string folder);

    // The store page of record i for a platform: the iOS app page with the numeric id, the Android store app's page
    // or the web store page with the package name.
    std::string StorePageAddress(std::size_t i, StorePlatform platform) const;
    // The platform this program runs on (a desktop build: Other).
    static StorePlatform CurrentPlatform();

    // The list's language for a device locale ("fr-FR", "zh", "zh-Hans"): French, German, Portuguese, Russian,
    // Spanish and plain Chinese have their own; simplified or traditional Chinese and every other language English.
    static AvailableLangs SystemLanguage(std::string_view localeCode);
    // This frame's language: a pick in the game's menu while the list lives, else the device's.
    static AvailableLangs DecideLanguage();

    // Testers override the list's address (the command line): icons then come from the folder it lies in.
    static void OverrideListUrl(std::optional<std::string> address);
    // The copy of the list shipped under assets/crosslinks/, as a file address.
    static std::string ShippedListAddress();
    // The list's address and the icon folder in use.
    std::string ListAddress() const;
    std::string IconFolderAddress() const;

    State GetState() const { return _state; }
    std::size_t ElementCount() const { return _elements; }
    // The elements come from the shipped copy (the download failed).
    bool ShowsShippedCopy() const { return _shipped; }

private:
    void AddElement(std::size_t i, const std::shared_ptr<engine::Picture>& icon);
    // Reads the shipped copy and adds its elements; false when there is none to read.
    bool ShowShippedCopy();
    static void DebugLog(std::string_view text);

    std::size_t _readPos = 0;  // where AddNextPart reads next in textFromWWW
    State _state = State::Waiting;
    std::size_t _elements = 0;
    bool _shipped = false;
    static inline std::optional<std::string> _listOverride;
};

}  // namespace KestoCrossLinks
