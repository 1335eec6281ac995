// Rasterises one SVG or PNG with the same loader the game uses and writes it as PNG, so art can be checked
// exactly as the engine will see it.  Usage: svgpreview IN.svg OUT.png [WIDTH]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: svgpreview IN.svg OUT.png [WIDTH]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = nullptr;
    if (rw && argc > 3) {
        const int w = std::atoi(argv[3]);
        s = IMG_LoadSizedSVG_RW(rw, w, 0);
        SDL_RWclose(rw);
    } else if (rw) {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    if (IMG_SavePNG(s, argv[2]) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    std::printf("%s: %dx%d\n", argv[1], s->w, s->h);
    SDL_FreeSurface(s);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
