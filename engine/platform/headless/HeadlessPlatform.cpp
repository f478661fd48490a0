// The headless platform: queued events, recorded audio and URLs, counted frames.
#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts code
// points: "é" is two bytes and counts once. `to` is exclusive.
size_t CodePoints(const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Splits at '\n' and estimates each piece by itself, ignoring where words break. At fontSize 20,
// 11 code points come to 121 pixels; with wrapWidth 50 that is ceil(2.42) = 3 lines, so the size
// is 50 by 72. Empty text still takes one line, as does the piece after a final newline.
Vec2 ApproximateTextMeasurer::Measure(const std::string&, float fontSize, const std::string& text, float wrapWidth) {
    const float advance = 0.55f * fontSize;
    const float lineHeight = 1.2f * fontSize;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string::npos ? text.size() : nl;
        float w = advance * static_cast<float>(CodePoints(text, start, end));
        if (wrapWidth > 0 && w > wrapWidth) {
            int wrapped = static_cast<int>(std::ceil(w / wrapWidth));
            lines += wrapped;
            widest = std::max(widest, wrapWidth);
        } else {
            lines += 1;
            widest = std::max(widest, w);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {widest, lineHeight * static_cast<float>(lines)};
}

// The file is not opened, so a missing path gives a clip as well, never null.
std::shared_ptr<AudioClipData> RecordingAudioDevice::LoadClip(const std::string& filePath) {
    auto clip = std::make_shared<Clip>();
    clip->file = filePath;
    return clip;
}

int RecordingAudioDevice::PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float) {
    auto* c = dynamic_cast<Clip*>(clip.get());
    if (!c) return -1;
    // Trimming at 2048 entries back to the newest 1024 keeps the erase to one in 1024 plays.
    if (played_.size() >= 2 * kPlayedKept) played_.erase(played_.begin(), played_.end() - kPlayedKept);
    played_.push_back(c->file);
    return nextChannel_++;
}

void RecordingAudioDevice::PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool, float) {
    auto* c = dynamic_cast<Clip*>(clip.get());
    if (!c) return;
    musicFile_ = c->file;
    music_ = MusicState::PLAYING;
}

HeadlessPlatform::HeadlessPlatform() : text_(std::make_unique<ApproximateTextMeasurer>()) {}

void HeadlessPlatform::Step(FrameClient& client, double seconds) {
    // The clock moves first because the client reads RealTimeSeconds() for the frame it runs.
    now_ += seconds;
    client.Step();
}

void HeadlessPlatform::RunFrames(FrameClient& client, int count) {
    for (int i = 0; i < count && !client.Finished(); ++i) Step(client);
}

void HeadlessPlatform::Run(FrameClient& client, double seconds) {
    if (seconds != std::numeric_limits<double>::infinity()) {
        // The 1e-9 absorbs rounding in the division, which could otherwise push a whole number of
        // frames up by one. 0.51 seconds is 30.6 frames and runs 31; zero runs none.
        RunFrames(client, static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
        return;
    }
    while (!client.Finished()) {
        // Queued events still need a step to be polled, so an infinite frame time ends the run
        // only once the queue is empty.
        if (pending_.empty() && client.NextFrameTime(false) == std::numeric_limits<double>::infinity()) return;
        Step(client);
    }
}

void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessPlatform::Present(DrawList& list) {
    ++presentCount_;
    // Must run before the swap below, while lastFrame_ still holds the previous frame. Comparing
    // by index spares a set lookup for sprites that keep their place.
    if (spriteCheck_) {
        for (size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.kind != DrawCommand::Kind::SPRITE || c.sprite.empty()) continue;
            // The same sprite in the same place last frame was checked then.
            if (i < lastFrame_.commands.size() && lastFrame_.commands[i].sprite == c.sprite) continue;
            if (checkedSprites_.insert(c.sprite).second) spriteCheck_(c.sprite);
        }
    }
    // Kept by taking the commands: the list gets the previous frame's, to build over.
    lastFrame_.clearColor = list.clearColor;
    lastFrame_.commands.swap(list.commands);
}

void HeadlessPlatform::MoveToBackground() {
    // Each request counts, but a second one while already in the background queues no second
    // PAUSE.
    ++backgroundMoves_;
    if (inBackground_) return;
    inBackground_ = true;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::PAUSE;
    pending_.push_back(e);
}

void HeadlessPlatform::ReturnToForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::RESUME;
    pending_.push_back(e);
}

void HeadlessPlatform::PushTap(Vec2 position) {
    PlatformEvent down;
    down.kind = PlatformEvent::Kind::POINTER_DOWN;
    down.position = position;
    PlatformEvent up = down;
    up.kind = PlatformEvent::Kind::POINTER_UP;
    pending_.push_back(down);
    pending_.push_back(up);
}

void HeadlessPlatform::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    // This replaces an area set earlier, so SetSafeArea has to come after this call.
    safeArea_ = {0, 0, size.x, size.y};
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::RESIZED;
    pending_.push_back(e);
}

void HeadlessPlatform::SetSafeArea(Rect area) {
    safeArea_ = area;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::RESIZED;
    pending_.push_back(e);
}

}  // namespace engine
