// Small synthesis kit for the game's sounds: a mono float buffer that notes are mixed into, a few
// instrument voices with smooth envelopes, a reverb, and the final level setting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// A deterministic noise source (the same files come out on every machine).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // White noise in [-1, 1].
    double Next();

private:
    uint32_t state_;
};

// A voice gives the sample of one note at time t (seconds since the note began) for a note held
// for `held` seconds; it must fade to silence on its own after the note is released.
using Voice = std::function<double(double t, double held)>;

class Buffer {
public:
    Buffer(int sampleRate, double seconds, bool loops = false);

    int SampleRate() const { return rate_; }
    double Seconds() const { return double(samples_.size()) / rate_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Mixes a note in. `ring` is how long the voice is rendered after its release. In a looping
    // buffer whatever runs past the end comes back in at the start, so the loop has no seam.
    void AddNote(double start, double held, double ring, double gain, const Voice& voice);

    // Reverb of a small bright room; `wet` is the share of the reverberated signal.
    void Reverb(double wet, double roomSize = 0.78, double damping = 0.3);

    // One-pole low-pass over the whole buffer (cutoff in Hz); wraps around in a looping buffer.
    void LowPass(double cutoffHz);

    // Scales to the given peak (0..1). A sound that does not loop is then cut where its tail has
    // died away (-66 dB), and starts and ends with short fades so it never clicks.
    // Returns the peak before scaling.
    double Finish(double peak, double fadeOutMs = 30.0);

private:
    int rate_;
    bool loops_;
    std::vector<float> samples_;
};

// Envelope pieces, all smooth (no steps that would click).
double Attack(double t, double seconds);                // 0 -> 1 along a sine quarter
double Release(double t, double held, double seconds);  // 1 -> 0 after `held`
double Decay(double t, double tau);                     // exp(-t / tau)

// Instrument voices.
Voice Marimba(double hz, double brightness = 1.0);                         // wooden plink, short
Voice Bell(double hz, double decay = 0.6);                                 // glassy bell with inharmonic partials
Voice ElectricPiano(double hz, double decay = 1.2);                        // soft FM piano
Voice Pad(double hz, double attack = 0.5, double release = 0.9);           // warm detuned chord voice
Voice Bass(double hz);                                                     // round sine bass
Voice SoftTone(double hz, double vibrato = 0.0);                           // mellow triangle-like tone
Voice Glide(double fromHz, double toHz, double glideSeconds, double tau);  // sine sweep, decaying

}  // namespace soundgen
