// The offline consent SDK: each outcome, the stored choice, and the thread it reports from.
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/ads/SimulatorFixture.h"

using engine::ads::AdsLayer;
using engine::ads::ConsentOutcome;
using engine::ads::ConsentSimulator;
using engine::ads::FormError;

TEST(ConsentOutcomeNames, AreTheCommandLineWords) {
    EXPECT_EQ(engine::ads::ParseConsentOutcome(""), ConsentOutcome::REQUIRED);
    EXPECT_EQ(engine::ads::ParseConsentOutcome("required"), ConsentOutcome::REQUIRED);
    EXPECT_EQ(engine::ads::ParseConsentOutcome("not-required"), ConsentOutcome::NOT_REQUIRED);
    EXPECT_EQ(engine::ads::ParseConsentOutcome("update-error"), ConsentOutcome::UPDATE_ERROR);
    EXPECT_EQ(engine::ads::ParseConsentOutcome("form-error"), ConsentOutcome::FORM_ERROR);
    // The words are case-sensitive, and an unknown one gives no outcome instead of falling back to
    // a default.
    EXPECT_EQ(engine::ads::ParseConsentOutcome("Required"), std::nullopt);
}

class ConsentSimulatorTest : public SimulatorFixture {
protected:
    /// What one callback received, and whether it ran on the main thread.
    struct Report {
        // Both flags are atomic because the SDK's thread writes them while the test thread reads
        // them. The error is a plain value and relies on the order of the writes in Into().
        std::atomic<bool> called{false};
        std::atomic<bool> onMain{true};
        std::optional<FormError> error;
    };
    // Makes a callback that fills the given report. It keeps a reference, so the report has to
    // live until the callback has run.
    static engine::ads::ConsentCallback Into(Report& r) {
        return [&r](std::optional<FormError> e) {
            r.error = e;
            r.onMain = engine::IsMainThread();
            // Set last: a test that sees it true can also read the error stored before it.
            r.called = true;
        };
    }
};

TEST_F(ConsentSimulatorTest, EachOutcomeEndsBothStepsAsARealConsentSdkWould) {
    struct Case {
        ConsentOutcome outcome;
        const char* storedChoice;  // null: none
        bool updateError;
        bool form;       // the form is shown and waits for the player
        bool formError;  // the form step reports an error
    };
    // A stored choice, even a refusal, ends the form step without a form. A failed update ends the
    // case after the first step, so its two form columns are not looked at.
    const Case cases[] = {
        {ConsentOutcome::REQUIRED, nullptr, false, true, false},
        {ConsentOutcome::REQUIRED, "do-not-consent", false, false, false},
        {ConsentOutcome::NOT_REQUIRED, nullptr, false, false, false},
        {ConsentOutcome::UPDATE_ERROR, nullptr, true, false, false},
        {ConsentOutcome::FORM_ERROR, nullptr, false, false, true},
    };
    for (const Case& c : cases) {
        // The first case taps the consent button, which stores a choice. Left in place, that
        // choice would carry over into the later cases.
        engine.Store().DeleteAll();
        if (c.storedChoice) engine.Store().SetString(ConsentSimulator::kChoiceKey, c.storedChoice);
        ConsentSimulator sim(engine, c.outcome, &callbackThread);
        Report update, form;
        sim.Update({}, Into(update));
        // Nothing is reported from inside Update(); the report comes with the next frame.
        EXPECT_FALSE(update.called);
        Frame();
        ASSERT_TRUE(update.called);
        EXPECT_FALSE(update.onMain) << "reported from the SDK's own thread";
        EXPECT_EQ(update.error.has_value(), c.updateError);
        if (c.updateError) continue;

        sim.LoadAndShowConsentFormIfRequired(Into(form));
        Frame();
        EXPECT_EQ(Active(AdsLayer::kConsentForm), c.form);
        // A form on screen holds the report back until a button is tapped. In the other cases the
        // step reports within the frame.
        EXPECT_EQ(form.called, !c.form);
        if (c.form) Tap(AdsLayer::kConsentButton);
        ASSERT_TRUE(form.called);
        EXPECT_FALSE(form.onMain);
        EXPECT_EQ(form.error.has_value(), c.formError);
        EXPECT_FALSE(Active(AdsLayer::kConsentForm));
    }
}

TEST_F(ConsentSimulatorTest, TheChoiceIsStoredAndTheFormIsNotRequiredAgain) {
    // Both answers count as a choice, so neither may bring the form back.
    for (const char* button : {AdsLayer::kConsentButton, AdsLayer::kDoNotConsentButton}) {
        engine.Store().DeleteAll();
        {
            // The inner block destroys this simulator before the next one is made, so only the
            // settings store links the two.
            ConsentSimulator sim(engine, ConsentOutcome::REQUIRED, &callbackThread);
            EXPECT_TRUE(sim.FormRequired());
            Report update, form;
            sim.Update({}, Into(update));
            Frame();
            sim.LoadAndShowConsentFormIfRequired(Into(form));
            Frame();
            Tap(button);
            ASSERT_TRUE(form.called);
            EXPECT_FALSE(form.error);
            // One side is a std::string, so the button names are compared by their text and not by
            // their addresses.
            EXPECT_EQ(engine.Store().GetString(ConsentSimulator::kChoiceKey),
                      std::string(button) == AdsLayer::kConsentButton ? "consent" : "do-not-consent");
            Frame();  // the old form goes at the end of the frame
        }
        ConsentSimulator next(engine, ConsentOutcome::REQUIRED, &callbackThread);  // the next launch
        // Already known before Update() is called, from the stored choice alone.
        EXPECT_FALSE(next.FormRequired());
        Report update, form;
        next.Update({}, Into(update));
        Frame();
        next.LoadAndShowConsentFormIfRequired(Into(form));
        Frame();
        // No button is tapped this time: the step has to end by itself.
        EXPECT_TRUE(form.called);
        EXPECT_FALSE(next.FormShown());
    }
}

TEST_F(ConsentSimulatorTest, TheFormBeforeAnUpdateIsAnError) {
    ConsentSimulator sim(engine, ConsentOutcome::REQUIRED, &callbackThread);
    Report form;
    // Called without Update() first. The mistake is reported through the callback like any other
    // error, and no form appears although the outcome is REQUIRED.
    sim.LoadAndShowConsentFormIfRequired(Into(form));
    Frame();
    ASSERT_TRUE(form.called);
    EXPECT_TRUE(form.error);
    EXPECT_FALSE(Active(AdsLayer::kConsentForm));
}
