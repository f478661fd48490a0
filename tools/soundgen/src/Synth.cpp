/*
 * Builds single-channel sounds: a voice is a function of time that AddNote mixes into a Buffer,
 * and the filters and the final levelling then work on the whole buffer in place. A looping buffer
 * treats its end as joined to its start, so notes wrap round and the filters run twice to settle.
 * Notes go in first, LowPass and Reverb follow, and Finish comes last, since it sets the peak and
 * trims and fades a sound that does not loop. The voices shape their oscillators with the shared
 * Attack, Release and Decay curves.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

// Equal temperament around A4: note 69 gives 440 Hz and note 81, twelve semitones up, gives 880
// Hz.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double Noise::Next() {
    // xorshift32: small, and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit range onto -1 to 1: the largest state, 4294967295, is exactly twice the
    // divisor and gives 1.
    return double(state_) / 2147483647.5 - 1.0;
}

Buffer::Buffer(int sampleRate, double seconds, bool loops)
    : rate_(sampleRate), loops_(loops), samples_(size_t(std::lround(seconds * sampleRate)), 0.0f) {}

// Adds to what is already there, so notes can overlap and the sum may pass 1 until Finish scales
// it. The voice gets the time since the note began and the held length, from which it works out
// its own release; nothing is computed past held + ring.
void Buffer::AddNote(double start, double held, double ring, double gain, const Voice& voice) {
    const long first = std::lround(start * rate_);
    const long count = std::lround((held + ring) * rate_);
    const long size = long(samples_.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (loops_) {
            at %= size;
            // The remainder of a negative number is negative in C++, so a note jittered to just
            // before the start needs this step. With a size of 1000, -3 becomes 997, and 1005
            // becomes 5.
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        samples_[size_t(at)] += float(gain * voice(double(i) / rate_, held));
    }
}

namespace {

// Freeverb-style comb and all-pass filters.
class Comb {
public:
    // The feedback must stay below 1, or the echoes would not die away. Higher damping makes the
    // treble fade faster than the bass on each trip round the line.
    Comb(size_t length, double feedback, double damping)
        : line_(length, 0.0), feedback_(feedback), damping_(damping) {}
    double Process(double in) {
        // The oldest sample is read before its slot is overwritten, which makes the delay equal to
        // the line length: 1116 samples at 44100 Hz are about 25 ms.
        double out = line_[pos_];
        store_ = out * (1.0 - damping_) + store_ * damping_;
        line_[pos_] = in + store_ * feedback_;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
    double store_ = 0.0;
    double feedback_;
    double damping_;
};

class AllPass {
public:
    explicit AllPass(size_t length) : line_(length, 0.0) {}
    // Spreads one click into several: an input of 1 gives -1 at once, 1 after one line length, 0.5
    // after two, and half as much each time after that.
    double Process(double in) {
        double delayed = line_[pos_];
        double out = delayed - in;
        line_[pos_] = in + delayed * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
};

}  // namespace

// The combs run side by side on the same input and are summed, then the all-passes run one after
// the other. Delay lengths scale with the sample rate, so the room sounds alike at any rate. The
// buffer does not grow, so a sound that does not loop needs spare length for its tail.
void Buffer::Reverb(double wet, double roomSize, double damping) {
    const double scale = rate_ / 44100.0;
    std::vector<Comb> combs;
    for (size_t length : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) {
        combs.emplace_back(size_t(double(length) * scale), roomSize, damping);
    }
    std::array<AllPass, 2> allPasses{AllPass(size_t(556 * scale)), AllPass(size_t(441 * scale))};
    // The output overwrites samples_, while the mix and every pass need the untouched input.
    const std::vector<float> dry = samples_;
    // A loop runs through the reverb twice and keeps the second pass: the tail of the end then
    // rings on into the start, as it will when the track repeats.
    const int passes = loops_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            double in = dry[i] * 0.12;
            double sum = 0.0;
            for (Comb& comb : combs) sum += comb.Process(in);
            for (AllPass& allPass : allPasses) sum = allPass.Process(sum);
            if (pass == passes - 1) samples_[i] = float(dry[i] * (1.0 - wet) + sum * wet * 2.5);
        }
    }
}

// One-pole filter that moves y a fraction a of the way to each sample. A cutoff of 6000 Hz at
// 44100 Hz gives a of about 0.57; a lower cutoff gives a smaller step and a duller sound.
void Buffer::LowPass(double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / rate_);
    double y = loops_ && !samples_.empty() ? samples_.back() : 0.0;
    const int passes = loops_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (float& s : samples_) {
            y += a * (s - y);
            // The first pass over a loop only settles y, so the second still reads unfiltered
            // samples and starts with the state left by the end of the loop.
            if (pass == passes - 1) s = float(y);
        }
    }
}

// Scales the loudest sample to peak and returns the level it had before. Silence is left as it is
// and returns 0, which also avoids dividing by zero.
double Buffer::Finish(double peak, double fadeOutMs) {
    double highest = 0.0;
    for (float s : samples_) highest = std::max(highest, double(std::fabs(s)));
    if (highest <= 0.0) return 0.0;
    const double k = peak / highest;
    for (float& s : samples_) s = float(s * k);
    // A loop keeps its exact length and gets no fades, as either would break the join.
    if (loops_) return highest;
    // Cut what is below -66 dB of the peak at the end, then fade in and out with half cosines.
    size_t last = samples_.size();
    while (last > 0 && std::fabs(samples_[last - 1]) < peak * 0.0005) --last;
    samples_.resize(last);
    auto ramp = [this](size_t length, bool atEnd) {
        // Each fade takes at most half of the sound, so the two never overlap in a very short one.
        length = std::min(length, samples_.size() / 2);
        for (size_t i = 0; i < length; ++i) {
            const double g = 0.5 - 0.5 * std::cos(kPi * double(i) / double(length));
            float& s = atEnd ? samples_[samples_.size() - 1 - i] : samples_[i];
            s = float(s * g);
        }
    };
    ramp(size_t(0.002 * rate_), false);
    ramp(size_t(fadeOutMs * rate_ / 1000.0), true);
    return highest;
}

// Rises along a quarter sine. Testing the end first means a length of 0 gives full level without a
// division.
double Attack(double t, double seconds) {
    if (t >= seconds) return 1.0;
    if (t <= 0.0) return 0.0;
    return std::sin(0.5 * kPi * t / seconds);
}

// Full level while the note is held, then a half cosine down to 0: halfway through the release the
// factor is 0.5.
double Release(double t, double held, double seconds) {
    if (t <= held) return 1.0;
    const double r = (t - held) / seconds;
    if (r >= 1.0) return 0.0;
    return 0.5 + 0.5 * std::cos(kPi * r);
}

double Decay(double t, double tau) { return std::exp(-t / tau); }

// The overtones are not whole multiples of the pitch and die out much sooner than the body,
// leaving a hard knock and then a nearly pure tone. The values are captured by copy, so the voice
// outlives this call.
Voice Marimba(double hz, double brightness) {
    return [=](double t, double held) {
        const double w = 2.0 * kPi * hz * t;
        const double body = std::sin(w) * Decay(t, 0.09);
        const double knock = 0.35 * brightness * std::sin(3.93 * w) * Decay(t, 0.018);
        const double tine = 0.12 * brightness * std::sin(9.2 * w) * Decay(t, 0.007);
        return (body + knock + tine) * Attack(t, 0.002) * Release(t, held, 0.05);
    };
}

Voice Bell(double hz, double decay) {
    return [=](double t, double held) {
        const double w = 2.0 * kPi * hz * t;
        double s = std::sin(w) * Decay(t, decay);
        s += 0.45 * std::sin(2.756 * w) * Decay(t, decay * 0.45);
        s += 0.22 * std::sin(5.404 * w) * Decay(t, decay * 0.22);
        s += 0.10 * std::sin(8.933 * w) * Decay(t, decay * 0.12);
        return s * Attack(t, 0.0025) * Release(t, held, 0.25);
    };
}

Voice ElectricPiano(double hz, double decay) {
    return [=](double t, double held) {
        const double w = 2.0 * kPi * hz * t;
        // The modulation depth falls from 1.45 towards 0.15, so the note starts bright and
        // mellows. The modulator runs at the note's own frequency, which keeps the overtones in
        // tune.
        const double index = 1.3 * Decay(t, 0.35) + 0.15;
        const double s = std::sin(w + index * std::sin(w)) * 0.8 + 0.2 * std::sin(2.0 * w) * Decay(t, 0.2);
        return s * Decay(t, decay) * Attack(t, 0.004) * Release(t, held, 0.18);
    };
}

Voice Pad(double hz, double attack, double release) {
    return [=](double t, double held) {
        double s = 0.0;
        // Three slightly detuned copies drift in and out of step, which gives a slow beating; the
        // sum is divided by 3 to keep the level of one.
        for (double detune : {-0.0045, 0.0, 0.0052}) {
            const double w = 2.0 * kPi * hz * (1.0 + detune) * t;
            s += std::sin(w) + 0.18 * std::sin(2.0 * w) + 0.06 * std::sin(3.0 * w);
        }
        const double breathe = 0.85 + 0.15 * std::sin(2.0 * kPi * 0.23 * t);
        return s / 3.0 * breathe * Attack(t, attack) * Release(t, held, release);
    };
}

Voice Bass(double hz) {
    return [=](double t, double held) {
        const double w = 2.0 * kPi * hz * t;
        const double s = std::sin(w) + 0.25 * std::sin(2.0 * w) * Decay(t, 0.15);
        // The level settles at 0.55 of full instead of fading out, so a long bass note holds until
        // its release.
        return s * (0.55 + 0.45 * Decay(t, 0.4)) * Attack(t, 0.006) * Release(t, held, 0.12);
    };
}

Voice SoftTone(double hz, double vibrato) {
    return [=](double t, double held) {
        // Phase of a frequency that wobbles by `vibrato` (a share of hz) five and a half times a second.
        const double rateHz = 5.5;
        // This is the integral of the wobbling frequency. Multiplying that frequency by t instead
        // would make the pitch swings grow as the note goes on.
        const double phase = hz * (t - vibrato * (std::cos(2.0 * kPi * rateHz * t) - 1.0) / (2.0 * kPi * rateHz));
        const double w = 2.0 * kPi * phase;
        const double s = std::sin(w) - std::sin(3.0 * w) / 9.0 + std::sin(5.0 * w) / 25.0;
        return s * Attack(t, 0.01) * Release(t, held, 0.08);
    };
}

Voice Glide(double fromHz, double toHz, double glideSeconds, double tau) {
    // The phase is the integral of an exponential frequency sweep, so the pitch moves smoothly.
    const double k = std::log(toHz / fromHz) / glideSeconds;
    return [=](double t, double held) {
        double phase;
        if (t < glideSeconds) {
            phase = fromHz * (std::exp(k * t) - 1.0) / k;
        } else {
            // Continues from the phase reached at the end of the sweep, so there is no click. From
            // 1250 to 620 Hz in 0.035 s, that is about 31.4 cycles.
            phase = fromHz * (std::exp(k * glideSeconds) - 1.0) / k + toHz * (t - glideSeconds);
        }
        return std::sin(2.0 * kPi * phase) * Decay(t, tau) * Attack(t, 0.0015) * Release(t, held, 0.03);
    };
}

}  // namespace soundgen
