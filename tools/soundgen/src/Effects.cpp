// The sound effects. All in C major around C5-C7, so effects that overlap (level up, then the
// level complete jingle a moment later) sound together, and none of them is loud or sharp.
#include <cmath>

#include "Sounds.h"

namespace soundgen {
namespace {

constexpr double kEffectPeak = 0.7;  // about -3 dBFS

// Button click: a short soft "bop" falling in pitch.
Buffer MakeButtonPress() {
    Buffer b(kEffectRate, 0.12);
    b.AddNote(0.0, 0.05, 0.05, 1.0, Glide(1250.0, 620.0, 0.035, 0.022));
    b.AddNote(0.0, 0.03, 0.03, 0.25, Glide(2500.0, 1240.0, 0.035, 0.01));
    b.LowPass(6000.0);
    b.Finish(0.55);
    return b;
}

// A letter placed into the answer: a bright wooden plink, slightly rising.
Buffer MakeInput() {
    Buffer b(kEffectRate, 0.4);
    b.AddNote(0.0, 0.16, 0.06, 1.0, Marimba(NoteHz(81)));  // A5
    b.AddNote(0.0, 0.05, 0.03, 0.3, Glide(NoteHz(93), NoteHz(95), 0.02, 0.015));
    b.Finish(kEffectPeak);
    return b;
}

// A letter taken back: the same plink, lower and falling.
Buffer MakeInputRevert() {
    Buffer b(kEffectRate, 0.4);
    b.AddNote(0.0, 0.05, 0.12, 0.6, Glide(NoteHz(76), NoteHz(72), 0.06, 0.06));
    b.AddNote(0.0, 0.16, 0.06, 0.8, Marimba(NoteHz(72), 0.7));  // C5
    b.Finish(kEffectPeak * 0.9);
    return b;
}

// Wrong answer: two mellow falling tones, "uh-oh", with a little wobble.
Buffer MakeWrong() {
    Buffer b(kEffectRate, 1.2);
    b.AddNote(0.0, 0.14, 0.08, 1.0, SoftTone(NoteHz(64), 0.004));  // E4
    b.AddNote(0.17, 0.3, 0.12, 1.0, SoftTone(NoteHz(59), 0.012));  // B3
    b.AddNote(0.0, 0.14, 0.08, 0.35, SoftTone(NoteHz(52), 0.0));   // E3 under the first
    b.AddNote(0.17, 0.3, 0.12, 0.35, SoftTone(NoteHz(47), 0.0));   // B2 under the second
    b.LowPass(2500.0);
    b.Reverb(0.12);
    b.Finish(kEffectPeak * 0.85);
    return b;
}

// Reveal a letter: a quick rising arpeggio of bells with a shimmer on top.
Buffer MakeRevealLetter() {
    Buffer b(kEffectRate, 1.8);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        b.AddNote(0.065 * i, 0.5, 0.4, 0.8 - 0.08 * i, Bell(NoteHz(notes[i]), 0.45));
    }
    Noise noise(7);
    for (int i = 0; i < 9; ++i) {
        const double at = 0.2 + 0.055 * i + 0.02 * noise.Next();
        const double note = 100.0 + 4.0 * std::fabs(noise.Next());
        b.AddNote(at, 0.08, 0.1, 0.18 * (1.0 - i / 10.0), Bell(NoteHz(note), 0.09));
    }
    b.Reverb(0.25);
    b.Finish(kEffectPeak);
    return b;
}

// Remove the extra letters: a soft "poof" of air with a low thump under it.
Buffer MakeRemoveLetters() {
    Buffer b(kEffectRate, 1.4);
    Noise noise(11);
    // Air: noise through a low-pass whose cutoff falls from bright to dull.
    const double rate = kEffectRate;
    double y1 = 0.0, y2 = 0.0;
    auto& s = b.Samples();
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double cutoff = 300.0 + 3500.0 * std::exp(-t / 0.09);
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
        y1 += a * (noise.Next() - y1);
        y2 += a * (y1 - y2);
        s[i] += float(0.9 * y2 * Attack(t, 0.012) * Decay(t, 0.17));
    }
    b.AddNote(0.0, 0.2, 0.1, 0.8, Glide(170.0, 55.0, 0.18, 0.09));
    // A few falling plinks: the letters flying away.
    const int notes[] = {91, 88, 84};
    for (int i = 0; i < 3; ++i) {
        b.AddNote(0.09 + 0.07 * i, 0.1, 0.06, 0.22, Marimba(NoteHz(notes[i])));
    }
    b.Reverb(0.2);
    b.Finish(kEffectPeak);
    return b;
}

// Level up: a short upward sweep of bells that lands on a high C.
Buffer MakeLevelUp() {
    Buffer b(kEffectRate, 1.5);
    const int notes[] = {79, 84, 88, 91, 96};  // G5 C6 E6 G6 C7
    for (int i = 0; i < 5; ++i) {
        b.AddNote(0.045 * i, 0.3, 0.35, 0.55 + 0.05 * i, Bell(NoteHz(notes[i]), 0.3));
    }
    b.AddNote(0.0, 0.25, 0.1, 0.3, Glide(NoteHz(67), NoteHz(79), 0.2, 0.12));
    b.Reverb(0.22);
    b.Finish(kEffectPeak * 0.9);
    return b;
}

// Level complete: a small jingle, three quick notes and a warm chord that rings out.
Buffer MakeLevelComplete() {
    Buffer b(kEffectRate, 3.2);
    const double step = 0.11;
    const int run[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i) {
        b.AddNote(step * i, step * 0.9, 0.2, 0.7, ElectricPiano(NoteHz(run[i]), 0.5));
        b.AddNote(step * i, step * 0.9, 0.2, 0.25, Bell(NoteHz(run[i] + 12), 0.2));
    }
    const double chordAt = step * 3;
    for (int note : {72, 76, 79, 84}) {  // C major, C5 to C6
        b.AddNote(chordAt, 1.1, 0.6, 0.42, ElectricPiano(NoteHz(note), 1.0));
    }
    b.AddNote(chordAt, 1.1, 0.6, 0.3, Bell(NoteHz(96), 0.7));  // C7 sparkle
    b.AddNote(chordAt, 1.1, 0.5, 0.5, Bass(NoteHz(48)));       // C3
    b.AddNote(chordAt, 1.3, 0.6, 0.25, Pad(NoteHz(60), 0.05, 0.6));
    b.Reverb(0.25);
    b.Finish(kEffectPeak);
    return b;
}

// Coins counted in: a run of small coin "tings" while the counter climbs (about 0.8 s).
Buffer MakeCoinReward() {
    Buffer b(kEffectRate, 1.8);
    Noise noise(3);
    const int pair[2] = {95, 100};  // B6 then E7: the classic two-tone coin
    for (int i = 0; i < 7; ++i) {
        const double at = 0.11 * i + 0.008 * noise.Next();
        const double gain = 0.75 - 0.07 * i;
        b.AddNote(at, 0.05, 0.05, gain * 0.7, Bell(NoteHz(pair[0]), 0.05));
        b.AddNote(at + 0.045, 0.12, 0.15, gain, Bell(NoteHz(pair[1]), 0.12));
    }
    b.LowPass(9000.0);
    b.Reverb(0.15);
    b.Finish(kEffectPeak * 0.8);
    return b;
}

}  // namespace

const std::vector<Sound>& Effects() {
    static const std::vector<Sound> effects = {
        {"btnPress", MakeButtonPress},
        {"levelupSound", MakeLevelUp},
        {"wrongSound", MakeWrong},
        {"inputSound", MakeInput},
        {"inputRevertSound", MakeInputRevert},
        {"levelCompleteSound", MakeLevelComplete},
        {"coinRewardSound", MakeCoinReward},
        {"revealLetterSound", MakeRevealLetter},
        {"removeLetterSound", MakeRemoveLetters},
    };
    return effects;
}

}  // namespace soundgen
