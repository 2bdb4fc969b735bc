/*
 * Owns the loaded fonts and decides which one draws a character. The constructor starts SDL_ttf
 * and registers the system fonts; after that, lookups by name and by glyph walk the same list in
 * the order of registration. If the library does not start, the list stays empty and AddFont
 * returns null.
 */
#include "engine/text/TextService.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace {

struct FontCandidate {
    const char* name;
    const char* family;  // for fc-match when the known paths are missing
    std::vector<const char*> paths;
};

// The order matters: fonts are registered in this order, and FontFor tries them in it as
// fallbacks.
const FontCandidate sCandidates[] = {
    {TextService::sDefaultFontName,
     "WenQuanYi Micro Hei",
     {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}},
    // KacstOne carries the Arabic presentation forms the shaper produces.
    {TextService::sArabicFontName,
     "KacstOne",
     {"/usr/share/fonts/truetype/kacst-one/KacstOne.ttf", "/usr/share/fonts/truetype/kacst/KacstBook.ttf"}},
};

// Asks fontconfig for a file path. The format has no line feed, so the output is the bare path; a
// failed call gives an empty string.
std::string FcMatch(const char* family) {
    std::string command = std::string("fc-match -f '%{file}' '") + family + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[512];
    std::string out;
    // fgets returns at most 511 characters at a time, so longer paths are joined from pieces.
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

}  // namespace

TextService::TextService(World&) {
    // TTF_Init counts its callers, so several worlds (tests) may hold it at once.
    if (TTF_Init() != 0) {
        Log::Error("[Text] TTF_Init failed: {}; texts measure as empty", TTF_GetError());
        return;
    }
    mTtfReady = true;
    AddSystemFonts();
}

TextService::~TextService() {
    mFonts.clear();  // faces close before the library does
    if (mTtfReady) TTF_Quit();
}

void TextService::AddSystemFonts() {
    for (const FontCandidate& c : sCandidates) {
        std::string found;
        for (const char* p : c.paths) {
            if (std::filesystem::exists(p)) {
                found = p;
                break;
            }
        }
        if (found.empty()) found = FcMatch(c.family);
        if (found.empty() || !AddFont(c.name, found))
            Log::Warning("[Text] no font for {} ({})", c.name, c.family);
    }
}

Font* TextService::AddFont(std::string name, std::string path, long faceIndex) {
    if (!mTtfReady) return nullptr;
    // A name is registered once: a repeat returns the first font, whatever path or face is passed.
    if (Font* existing = FindFont(name)) return existing;
    auto font = std::make_unique<Font>(name, std::move(path), faceIndex);
    if (!font->IsValid()) return nullptr;
    // The vector may move its pointers as it grows, but the fonts stay put on the heap, so this
    // address holds until the destructor clears the list.
    Font* raw = font.get();
    mFonts.push_back(std::move(font));
    return raw;
}

Font* TextService::FindFont(std::string_view name) const {
    for (const auto& f : mFonts)
        if (f->name() == name) return f.get();
    return nullptr;
}

// Null means that no font has the glyph; the text generator then uses the font size as the
// advance.
Font* TextService::FontFor(char32_t c, Font* preferred) {
    if (preferred && preferred->HasGlyph(c)) return preferred;
    for (const auto& f : mFonts)
        if (f.get() != preferred && f->HasGlyph(c)) return f.get();
    return nullptr;
}

LineBreaker& TextService::lineBreaker() {
    // Built on first request, so a service whose texts never wrap does not load the line-breaking
    // rules.
    if (!mLineBreaker) mLineBreaker = std::make_unique<LineBreaker>();
    return *mLineBreaker;
}
