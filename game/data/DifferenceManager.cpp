/*
 * Works out the edition-dependent switches and text keys from the shell's app tag and remote
 * values. For a yes/no switch, Switch looks the current tag up in a constant list to get the
 * default, then passes it through GetRemoteBool. The text keys pick their fallback from the tag
 * directly and go through GetRemoteString. Without a shell the tag is unknown, which is in none of
 * the lists, so the switches built on Switch are false and the keys take their common fallback.
 */
#include "game/data/DifferenceManager.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Parse.h"
#include "game/data/GameShell.h"

namespace {
using Tag = DifferenceManager::eAppTag;

// One entry per eAppTag member, so a new member needs its name here too. The size is spelled out:
// an extra entry without raising 27 does not compile, while raising it without an entry leaves a
// pair with an empty name and the tag unknown.
constexpr std::array<std::pair<std::string_view, Tag>, 27> sTagNames{{
    {"unknown", Tag::unknown},
    {"zelvo", Tag::zelvo},
    {"fennoth_one", Tag::fennoth_one},
    {"fennoth_two", Tag::fennoth_two},
    {"zarvik", Tag::zarvik},
    {"middleeast", Tag::middleeast},
    {"store_amber", Tag::store_amber},
    {"store_birch", Tag::store_birch},
    {"store_cedar", Tag::store_cedar},
    {"store_dune", Tag::store_dune},
    {"store_ember", Tag::store_ember},
    {"store_fjord", Tag::store_fjord},
    {"store_grove", Tag::store_grove},
    {"store_harbor", Tag::store_harbor},
    {"store_iris", Tag::store_iris},
    {"store_juniper", Tag::store_juniper},
    {"store_kestrel", Tag::store_kestrel},
    {"store_lagoon", Tag::store_lagoon},
    {"store_meadow", Tag::store_meadow},
    {"store_nectar", Tag::store_nectar},
    {"store_orchid", Tag::store_orchid},
    {"store_pebble", Tag::store_pebble},
    {"store_quartz", Tag::store_quartz},
    {"store_raven", Tag::store_raven},
    {"store_sable", Tag::store_sable},
    {"store_tundra", Tag::store_tundra},
    {"store_umber", Tag::store_umber},
}};

// The editions inside mainland China: they show the healthy-gaming notice.
constexpr std::array sHealthTips{Tag::zelvo,         Tag::fennoth_one,   Tag::fennoth_two,  Tag::zarvik,
                                 Tag::store_birch,   Tag::store_cedar,   Tag::store_dune,   Tag::store_ember,
                                 Tag::store_fjord,   Tag::store_grove,   Tag::store_harbor, Tag::store_iris,
                                 Tag::store_juniper, Tag::store_kestrel, Tag::store_lagoon, Tag::store_meadow,
                                 Tag::store_nectar,  Tag::store_orchid,  Tag::store_pebble};
// The same editions plus the one that may not say "game".
constexpr std::array sUserPrivacy{
    Tag::zelvo,        Tag::fennoth_one,  Tag::fennoth_two,   Tag::zarvik,        Tag::store_birch,
    Tag::store_cedar,  Tag::store_dune,   Tag::store_ember,   Tag::store_fjord,   Tag::store_grove,
    Tag::store_harbor, Tag::store_iris,   Tag::store_juniper, Tag::store_kestrel, Tag::store_lagoon,
    Tag::store_meadow, Tag::store_nectar, Tag::store_orchid,  Tag::store_pebble,  Tag::store_amber};
// GameManager::Init reads this switch to decide whether the string table is rewritten at start.
constexpr std::array sRemoveGameCharacters{Tag::store_amber};
constexpr std::array sZelvoLogo{Tag::zelvo};
constexpr std::array sMiddleeastLogo{Tag::middleeast};
constexpr std::array sZarvikLogo{Tag::zarvik};
// Shared by two rules: the logo switch and mainTemplateKey. An edition added here also gets "1008"
// as its default main row.
constexpr std::array sFennothLogo{Tag::fennoth_one, Tag::fennoth_two};
constexpr std::array sPatents{Tag::zelvo,       Tag::store_birch, Tag::store_cedar, Tag::store_dune,
                              Tag::store_ember, Tag::store_fjord, Tag::store_grove};
constexpr std::array sPrivacyAgree{Tag::store_amber, Tag::store_birch, Tag::store_cedar, Tag::store_dune,
                                   Tag::zelvo};
// The unbroken run of members from store_amber to store_orchid; store_pebble and the later ones
// are off by default.
constexpr std::array sSupportEmail{
    Tag::store_amber,   Tag::store_birch,  Tag::store_cedar,  Tag::store_dune,   Tag::store_ember,
    Tag::store_fjord,   Tag::store_grove,  Tag::store_harbor, Tag::store_iris,   Tag::store_juniper,
    Tag::store_kestrel, Tag::store_lagoon, Tag::store_meadow, Tag::store_nectar, Tag::store_orchid};
constexpr std::array sQuitButton{Tag::store_orchid, Tag::store_pebble};
constexpr std::array sOppoMoregame{Tag::store_orchid};

// The store edition whose privacy texts have keys of their own.
constexpr Tag sOwnPrivacyTextsEdition = Tag::store_birch;

// The length is deduced from the list, so lists of different sizes share this one search.
template <size_t N> bool Contains(const std::array<Tag, N>& list, Tag tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// For store_birch, showPatents starts from true because the tag is in sPatents. A remote false
// under the plain key turns it off, and a remote true under the versioned key turns it on again.
template <size_t N> bool Switch(const char* key, const std::array<Tag, N>& defaults) {
    return DifferenceManager::GetRemoteBool(key, Contains(defaults, DifferenceManager::appTag()));
}

// With version "1.2.0", "difference_showpatents" becomes "v1.2.0_difference_showpatents".
std::string VersionedKey(const std::string& key) {
    // Appended piecewise: "literal" + temporary trips a false -Wrestrict in GCC 12's string.
    std::string versioned = "v";
    versioned += GameShell::CurrentAppVersion();
    versioned += '_';
    versioned += key;
    return versioned;
}
}  // namespace

// "STORE_Birch" and "7" both give store_birch, while "99" parses as a number but fails the range
// check and gives unknown. The check relies on the members running from 0 without gaps and on
// store_umber being the last, so a member added after it must become the new upper bound.
DifferenceManager::eAppTag DifferenceManager::appTag() {
    GameShell* shell = GameShell::Current();
    if (!shell) return eAppTag::unknown;
    const std::optional<eAppTag> tag =
        Parse::EnumName<eAppTag>(shell->appTag(), std::span(sTagNames), /*ignoreCase=*/true);
    // A number is only a tag when it is one of the members.
    if (!tag || int(*tag) < 0 || int(*tag) > int(eAppTag::store_umber)) return eAppTag::unknown;
    return *tag;
}

// The order of the two lookups sets the priority: the plain result serves as the default of the
// versioned lookup, so it survives only when the versioned key has no value.
bool DifferenceManager::GetRemoteBool(const std::string& key, bool defaultValue) {
    GameShell* shell = GameShell::Current();
    if (!shell) return defaultValue;
    const bool plain = shell->GetRemoteBool(key, defaultValue);
    return shell->GetRemoteBool(VersionedKey(key), plain);
}

// Same layering as GetRemoteBool: the caller's default, then the plain key, then the versioned
// key.
std::string DifferenceManager::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    GameShell* shell = GameShell::Current();
    if (!shell) return defaultValue;
    const std::string plain = shell->GetRemoteString(key, defaultValue);
    return shell->GetRemoteString(VersionedKey(key), plain);
}

bool DifferenceManager::removeGameCharacters() {
    return Switch("difference_removegamecharacters", sRemoveGameCharacters);
}
bool DifferenceManager::showZelvoLogo() {
    return Switch("difference_showzelvologo", sZelvoLogo);
}
bool DifferenceManager::showMiddleeastLogo() {
    return Switch("difference_showmiddleeastlogo", sMiddleeastLogo);
}
bool DifferenceManager::showZarvikLogo() {
    return Switch("difference_showzarviklogo", sZarvikLogo);
}
// The header derives showBrontavixLogo from this result, so a remote value here flips both logos.
// The other logo switches are independent and may be on together with either.
bool DifferenceManager::showFennothLogo() {
    return Switch("difference_showfennothlogo", sFennothLogo);
}
bool DifferenceManager::showHealthTips() {
    return Switch("difference_showhealthtips", sHealthTips);
}
bool DifferenceManager::showPatents() {
    return Switch("difference_showpatents", sPatents);
}
bool DifferenceManager::showUserPrivacy() {
    return Switch("difference_showuserprivacy", sUserPrivacy);
}
// The default list lies wholly within sUserPrivacy, but the two switches have separate remote
// keys, so one does not imply the other once a remote value is set.
bool DifferenceManager::showPrivacyAgree() {
    return Switch("difference_showprivacyagree", sPrivacyAgree);
}
bool DifferenceManager::showSupportEmail() {
    return Switch("difference_showsupportemail", sSupportEmail);
}
bool DifferenceManager::showQuitButton() {
    return Switch("difference_showquitbutton", sQuitButton);
}
// By default only store_orchid, which also has the quit button; store_pebble has the quit button
// alone.
bool DifferenceManager::showOppoMoregame() {
    return Switch("difference_showoppomoregame", sOppoMoregame);
}

// Only fennoth_one has a text of its own here; fennoth_two takes the common key, although the logo
// and the main row treat the two alike.
std::string DifferenceManager::privacyStringKey() {
    const Tag tag = appTag();
    const char* fallback = tag == Tag::fennoth_one          ? "@3027"
                           : tag == sOwnPrivacyTextsEdition ? "@3026"
                                                            : "@3017";
    return GetRemoteString("difference_privacystringkey", fallback);
}

// Keep the branches in step with privacyStringKey. The numbers do not follow one pattern: the
// agreement is one above the policy for fennoth_one and the common case, but one below it for
// store_birch.
std::string DifferenceManager::userStringKey() {
    const Tag tag = appTag();
    const char* fallback = tag == Tag::fennoth_one          ? "@3028"
                           : tag == sOwnPrivacyTextsEdition ? "@3025"
                                                            : "@3018";
    return GetRemoteString("difference_userstringkey", fallback);
}

// The key is not checked against the table here; GameManager::ChooseConfig falls back to the first
// row when no row has it.
std::string DifferenceManager::mainTemplateKey() {
    const Tag tag = appTag();
    const char* fallback = tag == Tag::middleeast ? "1005" : Contains(sFennothLogo, tag) ? "1008" : "1001";
    return GetRemoteString("difference_maintemplatekey", fallback);
}
