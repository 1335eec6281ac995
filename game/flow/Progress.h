#pragma once
// The progress store's fixed entry names and its two full wipes (new game, end of game). Every entry is an int or a
// float in the platform's preferences store; a name never written reads as 0.
#include <string_view>

struct Progress {
    // Settings and flags.
    static constexpr std::string_view LANGUAGE = "Language";                        // 0 English, 1 Russian
    static constexpr std::string_view SOUND = "Sound";                              // 0 on, 1 off
    static constexpr std::string_view LANGUAGE_HAS_BEEN_CHANGED = "LanguageHasBeenChanged";
    static constexpr std::string_view NOT_FIRST_LAUNCH = "NotFirstLaunch";
    static constexpr std::string_view ALLOW_RATE_NEXT_LAUNCH = "AllowRateNextLaunch";
    static constexpr std::string_view RATE_DONT_REMAIN = "RateDontRemain";
    static constexpr std::string_view SAVED_CAMERA_POSITION_X = "SavedCameraPositionX";  // float: view x
    static constexpr std::string_view SAVED_CAMERA_POSITION_Y = "SavedCameraPositionY";  // float: view y
    static constexpr std::string_view SCREAMER_SHOWN = "ScreamerShown";

    // House entries with fixed names (items follow 0 in the room, 1 taken, 2 used).
    static constexpr std::string_view KEY1 = "Key1";
    static constexpr std::string_view KEY2 = "Key2";
    static constexpr std::string_view STONES = "Stones";
    static constexpr std::string_view PISTOL = "Pistol";
    static constexpr std::string_view KUSA4KY = "Kusa4ky";
    static constexpr std::string_view VAZA = "Vaza";
    static constexpr std::string_view VAZA1 = "Vaza1";
    static constexpr std::string_view VAZAS_ROOM = "VazasRoom";
    static constexpr std::string_view KNIFE = "Knife";
    static constexpr std::string_view LOM = "Lom";
    static constexpr std::string_view OTW = "Otw";
    static constexpr std::string_view EXIT_DOOR = "ExitDoor";
    static constexpr std::string_view TAHO1 = "Taho1";
    static constexpr std::string_view TAHO2 = "Taho2";
    static constexpr std::string_view TAHO3 = "Taho3";
    static constexpr std::string_view TAHO_PARTS_NUMBER = "TahoPartsNumber";
    static constexpr std::string_view TAHO = "Taho";
    static constexpr std::string_view TAHO_DOOR_OPENED = "TahoDoorOpened";
    static constexpr std::string_view MAP_TIP_PICK_UP = "MapTipPickUp";
    static constexpr std::string_view HOUSE_MAP = "HouseMap";

    // New game: everything goes except the settings and the launch and rating flags, which are written back.
    static void WipeForNewGame();
    // End of game: everything goes, settings and rating flags included; only the rating prompt is allowed again.
    static void WipeForEndOfGame();
};
