// contact-sheet: rasterises every SVG below the given folders and draws them
// in one grid with their names, each "crackedX" right after its "X", and
// writes the result as one PNG.
//
//   contact-sheet [-o sheet.png] [--cell PX] [--ppu N] [--width PX]
//                 [--filter TEXT] FOLDER...
//
// Default layout: every sprite is fitted into a square cell of --cell pixels.
// With --ppu N every sprite is drawn at N pixels per world unit instead (the
// SVGs carry 100 pixels per unit), packed in rows --width pixels wide; use it
// to see sprites at game zoom (about 25-50) or enlarged (e.g. 160).
// --filter keeps only sprites whose name contains TEXT (repeatable).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Gap in pixels around and between cells; layout adds it after each cell and each row, and starts
// both x and y with it.
constexpr int kPad = 8;
// Must hold the two text rows main draws below a cell, the name 1 pixel down and the size 16
// pixels down, or labels run into the next row.
constexpr int kLabelHeight = 30;
constexpr int kHeaderHeight = 34;

struct Options {
    std::string out = "contact-sheet.png";
    int cell = 160;
    double ppu = 0.0;  // 0: fit into cells
    int width = 2400;
    std::vector<std::string> filters;
    std::vector<fs::path> folders;
};

struct Sprite {
    fs::path file;
    std::string name;
    std::string folder;  // the folder argument it was found under
    double width = 0.0;  // nominal size in SVG pixels
    double height = 0.0;
};

// Starts SDL, SDL_ttf and SDL_image and shuts them down when it goes out of scope.
struct SdlSession {
    bool ok = false;
    SdlSession() {
        // SDL_Init(0) starts no subsystem: the work is done on surfaces in memory, so no window or
        // display is needed.
        ok = SDL_Init(0) == 0 && TTF_Init() == 0;
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlSession() {
        // Shut down in the reverse order of the start.
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Three sizes of one typeface. An object must be created after SdlSession and destroyed before it,
// because fonts have to be closed before TTF_Quit; main gets this from the order of its
// declarations.
struct Fonts {
    TTF_Font* name = nullptr;
    TTF_Font* small = nullptr;
    TTF_Font* header = nullptr;
    Fonts() {
        name = TTF_OpenFont(kFontPath, 13);
        small = TTF_OpenFont(kFontPath, 10);
        header = TTF_OpenFont(kFontPath, 18);
    }
    ~Fonts() {
        for (TTF_Font* f : {name, small, header})
            if (f) TTF_CloseFont(f);
    }
    // A copy would close the same three fonts a second time.
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // drawText and the header loop use the fonts without a null check, so main stops unless all
    // three opened.
    bool ok() const { return name && small && header; }
};

void usage() {
    std::fprintf(stderr,
                 "usage: contact-sheet [-o out.png] [--cell PX] [--ppu N] [--width PX] "
                 "[--filter TEXT] FOLDER...\n");
}

// Returns nothing for a missing value, a help request or an empty folder list, and main answers
// each with the usage text and exit code 2. Any word that matches no option is taken as a folder,
// which collect then reports if it is none.
std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value so that the loop does not read it again as an option; null when
        // the option was the last word.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-o" || a == "--out") {
            const char* v = next();
            if (!v) return std::nullopt;
            o.out = v;
        } else if (a == "--cell") {
            const char* v = next();
            if (!v) return std::nullopt;
            // atoi gives 0 for text that is no number, so such input ends up at the minimum of 32.
            o.cell = std::max(32, std::atoi(v));
        } else if (a == "--ppu") {
            const char* v = next();
            if (!v) return std::nullopt;
            // Text that is no number gives 0, which keeps the fitted layout; so does a negative
            // value, as layout tests for ppu > 0.
            o.ppu = std::atof(v);
        } else if (a == "--width") {
            const char* v = next();
            if (!v) return std::nullopt;
            o.width = std::max(200, std::atoi(v));
        } else if (a == "--filter") {
            const char* v = next();
            if (!v) return std::nullopt;
            o.filters.emplace_back(v);
        } else if (a == "-h" || a == "--help") {
            return std::nullopt;
        } else {
            o.folders.emplace_back(a);
        }
    }
    if (o.folders.empty()) return std::nullopt;
    return o;
}

// Reads the width and height attributes of the root <svg> element.
bool readSvgSize(const fs::path& file, double& w, double& h) {
    std::ifstream in(file);
    if (!in) return false;
    // The root tag is looked for in the first 4096 bytes alone, so large drawings are not read
    // whole.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A shorter file ends the read early; cutting to gcount drops the unused zero bytes.
    head.resize(static_cast<size_t>(in.gcount()));
    const auto svgPos = head.find("<svg");
    if (svgPos == std::string::npos) return false;
    const auto tagEnd = head.find('>', svgPos);
    // When the tag does not close within the bytes read, tagEnd is npos and substr simply takes
    // the rest of the buffer.
    const std::string tag = head.substr(svgPos, tagEnd - svgPos);
    // The leading \s keeps attributes such as stroke-width from matching. Digits are captured up
    // to the first other character, so "120px" reads as 120.
    static const std::regex wRe(R"(\swidth\s*=\s*"([0-9.]+))");
    static const std::regex hRe(R"(\sheight\s*=\s*"([0-9.]+))");
    std::smatch m;
    if (!std::regex_search(tag, m, wRe)) return false;
    w = std::stod(m[1]);
    if (!std::regex_search(tag, m, hRe)) return false;
    h = std::stod(m[1]);
    // layout divides by both numbers, so a zero size must not get through.
    return w > 0 && h > 0;
}

// Gathers the sprites folder by folder in the order given. A bad folder or an SVG without a
// readable size is reported and skipped, and neither changes the exit code as long as some sprite
// remains.
std::vector<Sprite> collect(const Options& o) {
    std::vector<Sprite> all;
    for (const auto& folder : o.folders) {
        if (!fs::is_directory(folder)) {
            std::fprintf(stderr, "contact-sheet: not a folder: %s\n", folder.c_str());
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
        // Directory iteration has no set order; sorting by full path gives the same sheet on each
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            Sprite s;
            s.file = f;
            s.name = f.stem().string();
            // The argument is stored, not the subfolder, so files from nested folders share one
            // section in layout.
            s.folder = folder.string();
            if (!o.filters.empty()) {
                bool keep = false;
                // One matching filter is enough, and case counts.
                for (const auto& t : o.filters) keep = keep || s.name.find(t) != std::string::npos;
                if (!keep) continue;
            }
            if (!readSvgSize(f, s.width, s.height)) {
                std::fprintf(stderr, "contact-sheet: no width/height in %s\n", f.c_str());
                continue;
            }
            all.push_back(s);
        }
    }
    return all;
}

// Folder order as given, names sorted inside a folder, and every "crackedX"
// moved right after its original "X" wherever that one is.
std::vector<Sprite> order(std::vector<Sprite> all) {
    std::map<std::string, size_t> byName;
    // emplace keeps the first entry when a name occurs twice, so a cracked sprite goes to the
    // earliest sprite of that name.
    for (size_t i = 0; i < all.size(); ++i) byName.emplace(all[i].name, i);
    std::vector<bool> placed(all.size(), false);
    std::multimap<size_t, size_t> crackedAfter;  // original index -> cracked index
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& n = all[i].name;
        if (n.rfind("cracked", 0) == 0) {
            // 7 is the length of "cracked": "crackedBox" looks up "Box". Without such a sprite it
            // stays unplaced and keeps its own position in the second pass.
            auto it = byName.find(n.substr(7));
            if (it != byName.end()) {
                crackedAfter.emplace(it->second, i);
                placed[i] = true;  // placed with its original
            }
        }
    }
    std::vector<Sprite> out;
    for (size_t i = 0; i < all.size(); ++i) {
        if (placed[i]) continue;
        out.push_back(all[i]);
        auto range = crackedAfter.equal_range(i);
        for (auto it = range.first; it != range.second; ++it) {
            Sprite c = all[it->second];
            // layout opens a new section whenever the folder changes, so a cracked sprite from
            // another folder would otherwise split the section.
            c.folder = all[i].folder;  // keep the pair in one section
            out.push_back(c);
        }
    }
    return out;
}

// Renders the SVG directly at the target size, so no bitmap is scaled afterwards. Returns null on
// failure; otherwise the caller owns the surface and must free it.
SDL_Surface* rasterise(const Sprite& s, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(s.file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    // The loader leaves the stream open, so it is closed here before the result is tested.
    SDL_RWclose(rw);
    if (!img) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    return rgba;
}

// Paints a checkerboard so that the transparent parts of a sprite can be seen.
void fillChecker(SDL_Surface* dst, const SDL_Rect& r) {
    const int sq = 12;
    const Uint32 a = SDL_MapRGB(dst->format, 0x8c, 0x8f, 0x94);
    const Uint32 b = SDL_MapRGB(dst->format, 0x9a, 0x9d, 0xa2);
    for (int y = r.y; y < r.y + r.h; y += sq) {
        for (int x = r.x; x < r.x + r.w; x += sq) {
            // Tiles at the right and bottom are cut to the rectangle: a 160 pixel cell gets 13
            // tiles of 12 and a last one of 4.
            SDL_Rect t{x, y, std::min(sq, r.x + r.w - x), std::min(sq, r.y + r.h - y)};
            SDL_FillRect(dst, &t, (((x - r.x) / sq + (y - r.y) / sq) % 2) ? a : b);
        }
    }
}

// Draws text centred in the box [x, x + w), shrinking to the small font and
// then clipping when it does not fit.
void drawText(SDL_Surface* dst, const Fonts& f, const std::string& text, int x, int y, int w,
              SDL_Color colour, bool small = false) {
    TTF_Font* font = small ? f.small : f.name;
    int tw = 0, th = 0;
    TTF_SizeUTF8(font, text.c_str(), &tw, &th);
    if (tw > w && !small) {
        font = f.small;
        TTF_SizeUTF8(font, text.c_str(), &tw, &th);
    }
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!t) return;
    // Keeps the left part of a text that is still too wide.
    SDL_Rect src{0, 0, std::min(t->w, w), t->h};
    // max(0, ...) pins an overlong text to the left edge of the box instead of starting it in the
    // neighbouring cell. In a box of 120, a text of 100 starts 10 pixels in and one of 150 starts
    // at 0.
    SDL_Rect d{x + std::max(0, (w - t->w) / 2), y, 0, 0};
    SDL_BlitSurface(t, &src, dst, &d);
    SDL_FreeSurface(t);
}

std::string sizeLabel(const Sprite& s) {
    std::ostringstream o;
    // Three significant digits, not three decimals: 1234 pixels are 12.34 units and print as 12.3.
    o.precision(3);
    o << s.width / 100.0 << " x " << s.height / 100.0;
    return o.str();
}

// Links a rectangle on the sheet to an index in the sprite list given to layout, so that list must
// not be reordered before drawing.
struct Placement {
    size_t sprite;
    SDL_Rect cell;  // cell area without label
    int drawW, drawH;
};

struct Header {
    std::string text;
    int y;
};

// Lays out sections (one per folder) and the cells inside them.
int layout(const Options& o, const std::vector<Sprite>& sprites, std::vector<Placement>& cells,
           std::vector<Header>& headers) {
    // y is the top of the current row and rowH the height of its tallest cell with label. Nothing
    // is drawn here; the returned y is the height the sheet needs.
    int y = kPad;
    std::string currentFolder;
    int x = kPad, rowH = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        // Compares with the previous sprite alone, so sprites of one folder must stand next to
        // each other, as order leaves them.
        if (s.folder != currentFolder) {
            if (rowH > 0) y += rowH + kPad;
            currentFolder = s.folder;
            headers.push_back({currentFolder, y});
            y += kHeaderHeight;
            x = kPad;
            rowH = 0;
        }
        int cw, ch, dw, dh;
        if (o.ppu > 0) {
            // 250 SVG pixels at 40 pixels per unit become 250 * 40 / 100 = 100. Adding 0.5 rounds,
            // and the minimum of 1 keeps tiny sprites drawable.
            dw = std::max(1, static_cast<int>(s.width * o.ppu / 100.0 + 0.5));
            dh = std::max(1, static_cast<int>(s.height * o.ppu / 100.0 + 0.5));
            // Narrow sprites still get 120 pixels so that their labels have room.
            cw = std::max(dw, 120);
            ch = dh;
        } else {
            // The smaller ratio makes both sides fit: 400 x 200 in a cell of 160 gives min(0.4,
            // 0.8) = 0.4 and so 160 x 80. Small sprites are enlarged the same way.
            const double k = std::min(o.cell / s.width, o.cell / s.height);
            dw = std::max(1, static_cast<int>(s.width * k + 0.5));
            dh = std::max(1, static_cast<int>(s.height * k + 0.5));
            cw = ch = o.cell;
        }
        // The first cell of a row never wraps, so a sprite wider than the sheet is placed and cut
        // off rather than leaving an empty row. With the defaults each cell takes 168 pixels and
        // 14 fit into 2400.
        if (x > kPad && x + cw + kPad > o.width) {
            y += rowH + kPad;
            x = kPad;
            rowH = 0;
        }
        cells.push_back({i, SDL_Rect{x, y, cw, ch}, dw, dh});
        x += cw + kPad;
        rowH = std::max(rowH, ch + kLabelHeight);
    }
    if (rowH > 0) y += rowH + kPad;
    return y;
}

}  // namespace

int main(int argc, char** argv) {
    const auto opts = parseArgs(argc, argv);
    if (!opts) {
        usage();
        return 2;
    }
    SdlSession session;
    if (!session.ok) {
        std::fprintf(stderr, "contact-sheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    Fonts fonts;
    if (!fonts.ok()) {
        std::fprintf(stderr, "contact-sheet: cannot open font %s\n", kFontPath);
        return 1;
    }

    const auto sprites = order(collect(*opts));
    if (sprites.empty()) {
        std::fprintf(stderr, "contact-sheet: no SVG files found\n");
        return 1;
    }
    std::vector<Placement> cells;
    std::vector<Header> headers;
    // The sheet can be created only now, because its height comes out of the layout.
    const int height = layout(*opts, sprites, cells, headers);

    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, opts->width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: cannot create a %dx%d sheet\n", opts->width, height);
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x6e, 0x71, 0x76));

    const SDL_Color white{245, 245, 245, 255};
    const SDL_Color pale{200, 205, 210, 255};
    for (const auto& h : headers) {
        SDL_Surface* t = TTF_RenderUTF8_Blended(fonts.header, h.text.c_str(), white);
        if (t) {
            SDL_Rect d{kPad, h.y + 6, 0, 0};
            SDL_BlitSurface(t, nullptr, sheet, &d);
            SDL_FreeSurface(t);
        }
    }

    int failed = 0;
    for (const auto& c : cells) {
        const auto& s = sprites[c.sprite];
        fillChecker(sheet, c.cell);
        SDL_Surface* img = rasterise(s, c.drawW, c.drawH);
        // A sprite that fails keeps its empty cell and labels, and the rest are still drawn; the
        // count turns the exit code to 1.
        if (!img) {
            std::fprintf(stderr, "contact-sheet: cannot rasterise %s: %s\n", s.file.c_str(), IMG_GetError());
            ++failed;
        } else {
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
            // Centres by the surface's real size, which need not equal the size asked for.
            SDL_Rect d{c.cell.x + (c.cell.w - img->w) / 2, c.cell.y + (c.cell.h - img->h) / 2, 0, 0};
            SDL_BlitSurface(img, nullptr, sheet, &d);
            SDL_FreeSurface(img);
        }
        drawText(sheet, fonts, s.name, c.cell.x, c.cell.y + c.cell.h + 1, c.cell.w, white);
        drawText(sheet, fonts, sizeLabel(s), c.cell.x, c.cell.y + c.cell.h + 16, c.cell.w, pale, true);
    }

    const int rc = IMG_SavePNG(sheet, opts->out.c_str());
    if (rc != 0) std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", opts->out.c_str(), IMG_GetError());
    else std::printf("contact-sheet: %zu sprites -> %s (%dx%d)%s\n", cells.size(), opts->out.c_str(),
                     opts->width, height, failed ? ", some failed" : "");

    SDL_FreeSurface(sheet);
    return rc == 0 && failed == 0 ? 0 : 1;
}
