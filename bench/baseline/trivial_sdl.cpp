// The baseline of the benchmarks that run the real QFEngine (bench/engine_run.cpp):
// what any SDL program pays to open an 800 x 600 window with a streaming
// texture and an audio device playing silence (where there is one), and to
// show one frame.
//
//   qf_trivial_sdl          shows one frame and exits
//   qf_trivial_sdl wait     then waits on SDL's events until it is told to quit
//
// It stands apart from the project's code on purpose: the benchmark
// compares the engine with SDL itself.
#include <SDL.h>

#include <cstring>
#include <vector>

namespace {

void SDLCALL silence(void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<std::size_t>(len)); }

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // Without a sound device it goes on silent, as the engine does.
    const bool haveAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_Window* window = SDL_CreateWindow("Baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 800, 600) : nullptr;
    if (!texture) return 1;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = silence;
    const SDL_AudioDeviceID audio = haveAudio ? SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0) : 0;
    if (audio != 0) SDL_PauseAudioDevice(audio, 0);

    std::vector<Uint32> pixels(800 * 600, 0x336699);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);

    if (argc > 1 && std::strcmp(argv[1], "wait") == 0) {
        SDL_Event e;
        while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
        }
    }
    if (audio != 0) SDL_CloseAudioDevice(audio);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
