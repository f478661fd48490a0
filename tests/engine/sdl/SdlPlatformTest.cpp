// The window platform under SDL's dummy video driver: input mapping, waiting, screenshots.
#include "engine/platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include "tests/engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

using Kind = PlatformEvent::Kind;

/// A 1080 × 1920 screen in a 600 × 800 window: scale 800/1920, bars of 75 points left and right.
class SdlPlatformTest : public testing::Test {
protected:
    // Setting the dummy drivers here puts them in the environment before the platform exists,
    // because the arguments of the member initializer below are evaluated before its constructor
    // runs. SDL picks its drivers from these variables when it starts up.
    static SdlPlatformOptions Options() {
        test::UseDummyDrivers();
        SdlPlatformOptions o;
        o.windowSize = {600, 800};
        o.hidden = true;
        o.language = "Swedish";
        o.barColor = Color::Hex(0x0000FF);
        return o;
    }
    // GoogleTest builds a new fixture for each test, so each starts with its own platform, an
    // unchanged screen and no presented frame.
    SdlPlatform platform{Options()};

    std::vector<PlatformEvent> Take() {
        std::vector<PlatformEvent> out;
        platform.PollEvents(out);
        return out;
    }
    // SDL copies the event into its queue, so passing the address of this by-value parameter is
    // fine.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // SDL_Event is a union, and motion and button events keep their coordinates in different
    // members, so the type decides which one is filled. Coordinates are window points, not screen
    // pixels.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) is point (300, 200) of
    // 600 × 800, which becomes screen pixel ((300 - 75) × 2.4, 200 × 2.4) = (540, 480).
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id, e.tfinger.touchId = touch;
        return e;
    }
    // Only the scancode is set; the keycode stays zero. A test of keys told apart by keycode has
    // to fill keysym.sym instead.
    static SDL_Event Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }
};

TEST_F(SdlPlatformTest, OpensWithTheScreenItWasGiven) {
    ASSERT_TRUE(platform.IsOpen());
    EXPECT_EQ(platform.OutputSize(), (Vec2{600, 800}));
    EXPECT_EQ(platform.ScreenSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(platform.SafeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(platform.DeviceLanguage(), "Swedish");
    platform.SetScreen({720, 1280}, Rect{0, 100, 720, 1100});
    EXPECT_EQ(platform.SafeArea(), (Rect{0, 100, 720, 1100}));
    auto events = Take();
    // Exactly one event: the change of screen is reported, and opening the window left nothing
    // else to take.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::RESIZED);
}

TEST_F(SdlPlatformTest, PointerInputArrivesInScreenPixels) {
    // Window point (300, 400) is the screen's centre; (75, 0) its top-left corner.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 300, 400));
    Push(Mouse(SDL_MOUSEMOTION, 75, 0));
    Push(Mouse(SDL_MOUSEBUTTONUP, 75, 0));
    Push(Mouse(SDL_MOUSEMOTION, 100, 100));                         // hovering: not a drag
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_TOUCH_MOUSEID));  // a copy of a touch
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7));
    Push(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8));  // a second finger is ignored
    Push(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8));
    // Finger 7 was the one being followed, so its release counts, at the centre of the window. The
    // motion of finger 8 must leave no POINTER_MOVE between the two.
    Push(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID));  // a copy of a mouse click
    auto events = Take();

    struct Want {
        Kind kind;
        Vec2 at;
    } want[] = {
        {Kind::POINTER_DOWN, {540, 960}}, {Kind::POINTER_MOVE, {0, 0}},   {Kind::POINTER_UP, {0, 0}},
        {Kind::POINTER_DOWN, {540, 480}}, {Kind::POINTER_UP, {540, 960}},
    };
    // This has to stop the test on a mismatch: the loop indexes want by the number of events
    // received and would run past its end if there were more.
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_NEAR(events[i].position.x, want[i].at.x, 0.5) << i;
        EXPECT_NEAR(events[i].position.y, want[i].at.y, 0.5) << i;
    }
}

TEST_F(SdlPlatformTest, KeysWheelAndLifecycle) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // SDL reports a turn towards the user as negative y. The whole and the precise amount are set
    // alike, so the event is consistent whichever of them is read.
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    Push(wheel);
    Push(Key(SDL_SCANCODE_ESCAPE));
    Push(Key(SDL_SCANCODE_AC_BACK));
    Push(Key(SDL_SCANCODE_A));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Push(quit);
    auto events = Take();
    // Six events go in and four come out: the letter key gives nothing here, and the second quit
    // is folded into the first.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::WHEEL);
    EXPECT_GT(events[0].delta.y, 0);  // turned towards the user: content moves up
    EXPECT_EQ(events[1].kind, Kind::BACK_KEY);
    EXPECT_EQ(events[2].kind, Kind::BACK_KEY);
    EXPECT_EQ(events[3].kind, Kind::QUIT);

    // The state changes at once, while the PAUSE event waits for the next poll and arrives there
    // ahead of RESUME.
    platform.MoveToBackground();
    EXPECT_TRUE(platform.IsInBackground());
    SDL_Event resume{};
    resume.type = SDL_APP_DIDENTERFOREGROUND;
    Push(resume);
    events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PAUSE);
    EXPECT_EQ(events[1].kind, Kind::RESUME);
    EXPECT_FALSE(platform.IsInBackground());
}

TEST_F(SdlPlatformTest, TypedTextAndTheEditingKeys) {
    auto keyDown = [](SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "\xc3\x9f", sizeof typed.text.text);  // ß, as an input method composes it
    Push(typed);
    Push(keyDown(SDLK_BACKSPACE));
    Push(keyDown(SDLK_BACKSPACE, true));  // held down: it repeats
    Push(keyDown(SDLK_RETURN));
    Push(keyDown(SDLK_RETURN, true));  // Enter does not
    Push(keyDown(SDLK_KP_ENTER));
    Push(keyDown(SDLK_a));  // a letter comes as text, not as a key
    auto events = Take();
    // Seven events go in; the repeated Enter and the letter key are dropped. Both Enter keys
    // arrive as the same ENTER.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::TEXT);
    EXPECT_EQ(events[0].text, "\xc3\x9f");
    using Key = engine::PlatformEvent::Key;
    const Key keys[] = {Key::BACKSPACE, Key::BACKSPACE, Key::ENTER, Key::ENTER};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i + 1].kind, Kind::KEY) << i;
        EXPECT_EQ(events[i + 1].key, keys[i]) << i;
    }
}

TEST_F(SdlPlatformTest, WaitingSleepsUntilAnEventOrTheTimeout) {
    double start = platform.RealTimeSeconds();
    platform.WaitForEvents(0.05);
    double slept = platform.RealTimeSeconds() - start;
    // The bounds are loose around the 0.05 s asked for, to allow for timer granularity and a busy
    // machine.
    EXPECT_GE(slept, 0.03);
    EXPECT_LT(slept, 0.5);

    Push(Mouse(SDL_MOUSEMOTION, 10, 10));  // the game does not hear of it: no wake-up
    Push(Key(SDL_SCANCODE_ESCAPE));
    start = platform.RealTimeSeconds();
    platform.WaitForEvents(5);
    EXPECT_LT(platform.RealTimeSeconds() - start, 1);
    // Waiting must not consume the event that ended it; the key is still there for the next poll.
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::BACK_KEY);
}

TEST_F(SdlPlatformTest, ScreenshotShowsTheLastFrameWithItsBars) {
    test::ScratchDir dir;
    EXPECT_FALSE(platform.SaveScreenshot(dir.File("none.png")));  // nothing presented yet

    DrawList list;
    list.clearColor = Color::Hex(0x00FF00);
    DrawCommand& red = list.commands.emplace_back();
    red.kind = DrawCommand::Kind::RECT;
    // A quarter of the screen. At scale 800/1920 it covers output x 75 to 300 and y 0 to 400, so
    // (150, 200) below is red, (450, 600) shows the clear colour and (20, 400) lies on the left
    // bar.
    red.rect = {0, 0, 540, 960};
    red.color = Color::Hex(0xFF0000);
    platform.Present(list);
    list.commands.clear();  // the platform keeps its own copy of the frame

    ASSERT_TRUE(platform.SaveScreenshot(dir.File("shot.png")));
    SDL_Surface* shot = IMG_Load(dir.File("shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    // The picture has the size of the output, bars included, not that of the 1080 × 1920 screen.
    EXPECT_EQ(shot->w, 600);
    EXPECT_EQ(shot->h, 800);
    EXPECT_EQ(test::PixelAt(shot, 150, 200), (test::Rgb{255, 0, 0}));
    EXPECT_EQ(test::PixelAt(shot, 450, 600), (test::Rgb{0, 255, 0}));
    EXPECT_EQ(test::PixelAt(shot, 20, 400), (test::Rgb{0, 0, 255}));
    SDL_FreeSurface(shot);
}

TEST_F(SdlPlatformTest, AFrameTheSameAsTheOneShownIsNotDrawnAgain) {
    DrawList list;
    DrawCommand& rect = list.commands.emplace_back();
    rect.kind = DrawCommand::Kind::RECT;
    rect.rect = {0, 0, 540, 960};
    rect.color = Color::Hex(0xFF0000);
    platform.Present(list);
    platform.Present(list);
    EXPECT_EQ(platform.FramesShown(), 1u);

    list.commands[0].color = Color::Hex(0x00FF00);
    platform.Present(list);
    EXPECT_EQ(platform.FramesShown(), 2u);
    list.clearColor = Color::Hex(0x0000FF);
    platform.Present(list);
    EXPECT_EQ(platform.FramesShown(), 3u);

    // Another screen (a resized window) draws the same list anew.
    platform.SetScreen({1080, 2400}, std::nullopt);
    platform.Present(list);
    EXPECT_EQ(platform.FramesShown(), 4u);

    // A file that arrived since (a web pack) can make the same list draw more.
    platform.OnContentArrived();
    platform.Present(list);
    EXPECT_EQ(platform.FramesShown(), 5u);
    platform.Present(list);
    // Arrived content forces a single redraw; after it, an equal list is skipped again.
    EXPECT_EQ(platform.FramesShown(), 5u);

    test::ScratchDir dir;
    ASSERT_TRUE(platform.SaveScreenshot(dir.File("shot.png")));
    SDL_Surface* shot = IMG_Load(dir.File("shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    // On the 1080 × 2400 screen the scale is 1/3 and the bars are 120 wide, so the rectangle
    // covers x 120 to 300 and y 0 to 320. The point is inside it and shows the changed colour, not
    // the first red.
    EXPECT_EQ(test::PixelAt(shot, 150, 200), (test::Rgb{0, 255, 0}));
    SDL_FreeSurface(shot);
}

TEST(SdlPlatformLanguage, ComesFromTheSystemWhenNotGiven) {
    test::UseDummyDrivers();
    struct Case {
        const char* env;
        const char* name;
    } cases[] = {{"fr_CA.UTF-8", "French"}, {"C", "English"}, {"xx_XX", "English"}};
    for (const Case& c : cases) {
        // The variable is set before the platform is built, so it already holds when the
        // constructor runs. Locales without a known language name, such as C, end up as English.
        setenv("LANGUAGE", c.env, 1);
        SdlPlatformOptions o;
        o.hidden = true;
        SdlPlatform platform(o);
        EXPECT_EQ(platform.DeviceLanguage(), c.name) << c.env;
    }
    // EXPECT_EQ does not leave the loop on a mismatch, so this still runs and later tests in the
    // process do not inherit the last locale.
    unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace engine
