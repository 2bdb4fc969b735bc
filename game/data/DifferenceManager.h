#pragma once
#include <string>

/// The switches that differ between the store and publisher editions of one build.
/// Each is computed at every read: the default of the build's channel, overridden by
/// a remote value under the plain key, overridden in turn by one under the key bound
/// to the application version ("v" + version + "_" + key). Nothing is cached, so a
/// remote value that arrives later counts from the next read.
class DifferenceManager {
public:
    DifferenceManager() = delete;

    /// The channel tags; every edition but `unknown` is one store or publisher edition.
    enum class eAppTag {
        unknown = 0,
        zelvo = 1,  // the distribution platform's own edition
        fennoth_one = 2,
        fennoth_two = 3,
        zarvik = 4,
        middleeast = 5,
        store_amber = 6,
        store_birch = 7,
        store_cedar = 8,
        store_dune = 9,
        store_ember = 10,
        store_fjord = 11,
        store_grove = 12,
        store_harbor = 13,
        store_iris = 14,
        store_juniper = 15,
        store_kestrel = 16,
        store_lagoon = 17,
        store_meadow = 18,
        store_nectar = 19,
        store_orchid = 20,
        store_pebble = 21,
        store_quartz = 22,
        store_raven = 23,
        store_sable = 24,
        store_tundra = 25,
        store_umber = 26,
    };

    /// The shell's app tag as a member name (any letter case) or a member's decimal
    /// value; anything else, or no shell, is `unknown`.
    static eAppTag appTag();

    /// The versioned remote key over the plain one over `defaultValue`.
    static bool GetRemoteBool(const std::string& key, bool defaultValue);
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);

    static bool removeGameCharacters();
    static bool showZelvoLogo();
    static bool showMiddleeastLogo();
    static bool showZarvikLogo();
    static bool showFennothLogo();
    /// The maker's logo: exactly when the Fennoth logo is not shown.
    static bool showBrontavixLogo() { return !showFennothLogo(); }
    static bool showHealthTips();
    static bool showPatents();
    static bool showUserPrivacy();
    static bool showPrivacyAgree();
    static bool showSupportEmail();
    static bool showQuitButton();
    static bool showOppoMoregame();

    /// Text keys of the privacy policy and the user agreement.
    static std::string privacyStringKey();
    static std::string userStringKey();
    /// The key of the active MainTemplate row.
    static std::string mainTemplateKey();

    /// The completed-level count that sends the "register" event; -1 never does.
    static int regLv() { return -1; }
};
