// The background music: sixteen bars in C major at 92 beats a minute (about 42 s), a soft piano
// arpeggio over a pad and a round bass, with a short marimba tune in the second and the fourth
// line. Everything that rings past the end comes back in at the start, so the loop is seamless.
#include <cmath>
#include <vector>

#include "Sounds.h"

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 92.0;
constexpr int kBars = 16;

struct Chord {
    int root;  // MIDI note of the chord's root, octave 3-4
    bool minor;
};

// C Am F G | C Em F G | Am F C G | F G C C
const Chord kProgression[kBars] = {
    {60, false}, {57, true},  {53, false}, {55, false}, {60, false}, {52, true},  {53, false}, {55, false},
    {57, true},  {53, false}, {60, false}, {55, false}, {53, false}, {55, false}, {60, false}, {60, false},
};

struct TuneNote {
    double beat;  // from the start of the loop
    int note;
    double beats;  // length
};

const TuneNote kTune[] = {
    // bars 5-8: C Em F G
    {16.0, 76, 1.5},
    {17.5, 79, 0.5},
    {18.0, 76, 1.0},
    {19.0, 74, 1.0},
    {20.0, 76, 1.0},
    {21.0, 74, 1.0},
    {22.0, 71, 2.0},
    {24.0, 72, 1.0},
    {25.0, 74, 1.0},
    {26.0, 81, 1.0},
    {27.0, 79, 1.0},
    {28.0, 74, 1.0},
    {29.0, 79, 2.5},
    // bars 13-16: F G C C
    {48.0, 69, 1.0},
    {49.0, 72, 1.0},
    {50.0, 77, 1.0},
    {51.0, 76, 1.0},
    {52.0, 74, 1.0},
    {53.0, 71, 1.0},
    {54.0, 74, 2.0},
    {56.0, 76, 1.0},
    {57.0, 79, 1.0},
    {58.0, 84, 2.0},
    {60.0, 79, 1.0},
    {61.0, 76, 3.0},
};

// The chord's three notes from its root, kept between G3 and F#4 so the voicing stays close.
std::vector<int> ChordNotes(const Chord& c) {
    int root = c.root;
    while (root > 60) root -= 12;
    while (root < 52) root += 12;
    return {root, root + (c.minor ? 3 : 4), root + 7};
}

// A soft shaker: high-passed noise with a quick decay.
Voice Shaker(uint32_t seed) {
    return [noise = Noise(seed), low = 0.0](double t, double held) mutable {
        const double n = noise.Next();
        low += 0.35 * (n - low);
        return (n - low) * Attack(t, 0.004) * Decay(t, 0.025) * Release(t, held, 0.02);
    };
}

}  // namespace

Buffer MakeMusic() {
    const double length = kBars * 4 * kBeat;
    Buffer b(kMusicRate, length, /*loops=*/true);
    Noise humanize(2024);
    auto jitter = [&humanize]() { return 0.006 * humanize.Next(); };
    auto velocity = [&humanize]() { return 1.0 + 0.1 * humanize.Next(); };

    const int arpeggio[8] = {0, 2, 3, 2, 1, 2, 3, 2};  // 3 = the root an octave up
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4 * kBeat;
        const std::vector<int> notes = ChordNotes(kProgression[bar]);
        // Pad: the chord held for the bar, overlapping the next one a little.
        for (int n : notes) b.AddNote(at, 4 * kBeat, 0.9, 0.085, Pad(NoteHz(n), 0.6, 0.9));
        // Piano: eighth notes over the chord, an octave above the pad.
        for (int step = 0; step < 8; ++step) {
            const int index = arpeggio[step];
            const int n = (index == 3 ? notes[0] + 12 : notes[size_t(index)]) + 12;
            const double accent = (step % 2 == 0) ? 1.0 : 0.75;
            b.AddNote(at + step * 0.5 * kBeat + jitter(), 0.45 * kBeat, 0.9, 0.13 * accent * velocity(),
                      ElectricPiano(NoteHz(n), 0.9));
        }
        // Bass: the root on beats 1 and 3.
        const int bass = notes[0] - 24;
        b.AddNote(at, 1.6 * kBeat, 0.2, 0.34, Bass(NoteHz(bass)));
        b.AddNote(at + 2 * kBeat, 1.2 * kBeat, 0.2, 0.26, Bass(NoteHz(bass + (bar % 2 ? 7 : 0))));
        // Shaker on the off-beats, very quiet, from the second line on.
        if (bar >= 4) {
            for (int step = 0; step < 8; ++step) {
                const double gain = (step % 2 == 1 ? 0.035 : 0.018) * velocity();
                b.AddNote(at + step * 0.5 * kBeat + jitter(), 0.06, 0.04, gain, Shaker(uint32_t(bar * 8 + step + 1)));
            }
        }
    }
    for (const TuneNote& t : kTune) {
        b.AddNote(t.beat * kBeat + jitter(), t.beats * kBeat * 0.9, 0.25, 0.2 * velocity(),
                  Marimba(NoteHz(t.note), 0.6));
        b.AddNote(t.beat * kBeat, t.beats * kBeat * 0.9, 0.5, 0.06, Bell(NoteHz(t.note + 12), 0.35));
    }
    b.LowPass(7000.0);
    b.Reverb(0.3, 0.8, 0.35);
    b.Finish(0.6);
    return b;
}

}  // namespace soundgen
