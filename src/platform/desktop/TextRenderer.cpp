/*
 * Draws strings with SDL_ttf and uploads them as textures, keeping both the opened fonts and the
 * finished textures for reuse. Init must succeed before Render, since it finds the font files that
 * Font opens on demand. Render looks in the cache first and goes to the font only on a miss;
 * EndFrame lets the cache age its entries.
 */
#include "platform/desktop/TextRenderer.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/desktop/FontLocator.h"

namespace swish {

TextRenderer::~TextRenderer() { Release(); }

bool TextRenderer::Init() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("TextRenderer.Init SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set before the font checks, so Release also shuts SDL_ttf down after an Init that failed
    // further on.
    ttfInit_ = true;
    regular_ = FontLocator::Find(false);
    bold_ = FontLocator::Find(true);
    if (regular_.empty()) {
        error_ = std::string("TextRenderer.Init ") + FontLocator::MissingHint();
        return false;
    }
    // Opening one size now proves the file is usable, so a bad font fails here rather than at the
    // first text drawn. A missing bold file is no failure.
    if (!Font(32, false)) {
        error_ = "TextRenderer.Init cannot open font " + regular_ + ": " + TTF_GetError();
        return false;
    }
    return true;
}

void TextRenderer::Release() {
    cache_.Clear();
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit. Emptying the map
    // and clearing the flag makes a second call, such as the destructor's, do nothing more.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
    ttfInit_ = false;
}

TTF_Font* TextRenderer::Font(int px, bool bold) {
    // Bold has its own entry even when both use the regular file: the style is set on the font
    // object, so a shared one would turn regular text bold.
    auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold && !bold_.empty() ? bold_ : regular_;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (f && bold && bold_.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failed open is not stored, so the next request tries again.
    if (f) fonts_.emplace(key, f);
    return f;
}

GpuTexture TextRenderer::Render(const std::string& text, int px, bool bold, int wrapWidth, Align align) {
    if (text.empty() || px <= 0) return {};
    // Clamped before the key is made, so sizes 400 and 500 share one texture.
    px = px > 400 ? 400 : px;
    const auto key = TextTextureCache::KeyOf(text, px, bold, wrapWidth, align);
    if (const GpuTexture* cached = cache_.Find(key)) return *cached;
    TTF_Font* f = Font(px, bold);
    if (!f) return {};
    // Alignment is a setting of the font object, which texts of other alignments share, so it is
    // set before every render.
    TTF_SetFontWrappedAlign(f, align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    GpuTexture tex;
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
        if (rgba) {
            SDL_LockSurface(rgba);
            if (rgba->pitch == rgba->w * 4) {
                tex = TextureCache::Upload(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, false);
            } else {
                // Upload is given no row length, so padded rows are packed first. A row 3 pixels
                // wide holds 12 bytes; with a pitch of 16, the last 4 are skipped.
                std::string rows(static_cast<size_t>(rgba->w) * rgba->h * 4, '\0');
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(&rows[static_cast<size_t>(y) * rgba->w * 4],
                                static_cast<const char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                                static_cast<size_t>(rgba->w) * 4);
                tex = TextureCache::Upload(reinterpret_cast<const unsigned char*>(rows.data()), rgba->w, rgba->h, false);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    cache_.Put(key, tex);
    return tex;
}

void TextRenderer::EndFrame() { cache_.EndFrame(); }

}  // namespace swish
