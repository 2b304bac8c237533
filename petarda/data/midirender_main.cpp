// Renders a tune to a WAVE file through the General MIDI sound font, to listen to or to
// look at a tune without a MIDI device. Not part of the build of the game's data.
#include <fluidsynth.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: petarda_midirender <soundfont.sf2> <tune.mid> <out.wav>\n");
        return 2;
    }
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.file.name", argv[3]);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    fluid_player_t* player = new_fluid_player(synth);
    if (fluid_player_add(player, argv[2]) != FLUID_OK) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
    fluid_player_play(player);
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING)
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
    delete_fluid_file_renderer(renderer);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return 0;
}
