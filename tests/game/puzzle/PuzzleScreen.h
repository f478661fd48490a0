// A minimal game screen built in code: a 12-letter pool, an answer row with its slot template, a
// 2 x 2 picture grid, the hint buttons and popups, the tutorial overlay, and the managers they
// talk to. Used by the puzzle tests and benchmarks; the screens around it are placeholders.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CurrencyManager.h"
#include "game/coins/GetMoreCoins.h"
#include "game/profile/AudioController.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LevelReader.h"
#include "game/puzzle/PictureZoom.h"
#include "game/puzzle/PuzzleGrid.h"
#include "game/puzzle/RemoveLetters.h"
#include "game/puzzle/RevealLetter.h"
#include "game/shell/CommonPopup.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

/// The objects of the minimal game screen, built into any scene under a canvas.
struct PuzzleScreen {
    // The pool's grid has 6 columns, so 12 buttons make two rows: 6 * 120 + 5 * 10 = 770 wide and
    // 2 * 120 + 10 = 250 high, inside the 780 x 260 panel. A larger pool needs a larger panel. It
    // must be at least 1, because the tutorial points at button 0.
    static constexpr int kPoolSize = 12;
    // Width of the answer row in canvas units. With slots 85 wide and gaps of 10, six slots take 6
    // * 85 + 5 * 10 = 560 and fit at full size, while seven would take 655.
    static constexpr float kRowWidth = 600;

    // Plain pointers into the scene, which this struct does not delete. They are of use only while
    // that scene's objects exist.
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* managers = nullptr;
    engine::SceneObject* homeScreen = nullptr;
    engine::SceneObject* gameScreen = nullptr;
    engine::SceneObject* playArea = nullptr;
    engine::SceneObject* slotTemplate = nullptr;
    engine::SceneObject* helpPanel = nullptr;
    engine::SceneObject* btnBack = nullptr;
    engine::SceneObject* btnRevealLetter = nullptr;
    engine::SceneObject* btnRemoveLetters = nullptr;
    engine::SceneObject* revealPopup = nullptr;
    engine::SceneObject* removePopup = nullptr;
    engine::SceneObject* moreCoinsPopup = nullptr;
    engine::SceneObject* commonPopup = nullptr;
    engine::SceneObject* levelComplete = nullptr;
    engine::SceneObject* ratePopup = nullptr;

    // The components that tests and button handlers reach directly. The handlers read these fields
    // at the time of the tap, so changing one later also changes what the buttons act on.
    UIController* controller = nullptr;
    GamePlay* play = nullptr;
    LevelReader* reader = nullptr;
    PuzzleGrid* grid = nullptr;
    InputPanel* pool = nullptr;
    AnswerPanel* row = nullptr;
    Help* help = nullptr;

    // Gives an object its rect and size. Panel already calls this, so call it directly only for an
    // object made without Panel, as the canvas is.
    static engine::RectTransform* Rect(engine::SceneObject* o, engine::Vec2 size) {
        auto* r = o->AddComponent<engine::RectTransform>();
        r->Edit().sizeDelta = size;
        return r;
    }
    // A size of {0, 0} stands for "fill the parent". Both numbers must be zero for that: {600, 0}
    // is kept as a fixed size.
    static engine::SceneObject* Panel(engine::Scene& s, const char* name, engine::SceneObject* parent,
                                      engine::Vec2 size = {0, 0}) {
        engine::SceneObject* o = s.CreateObject(name, parent);
        auto* r = Rect(o, size);
        if (size.x == 0 && size.y == 0) r->Stretch();
        return o;
    }
    static engine::Text* AddText(engine::Scene& s, const char* name, engine::SceneObject* parent,
                                 std::string text = {}) {
        engine::SceneObject* o = Panel(s, name, parent);
        auto* t = o->AddComponent<engine::Text>();
        t->text = std::move(text);
        // The label is stretched over its parent, so as a raycast target it would take the taps
        // meant for the button under it.
        t->raycastTarget = false;
        return t;
    }
    // The handler is moved into the button's listener list and can run as long as the button
    // exists, so whatever it captures must live that long too.
    template <class Fn>
    static engine::SceneObject* AddButton(engine::Scene& s, const char* name, engine::SceneObject* parent,
                                          engine::Vec2 size, Fn onClick) {
        engine::SceneObject* o = Panel(s, name, parent, size);
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
        return o;
    }
    /// A hidden popup with "price", "btnYes" and "btnClose".
    template <class Popup>
    static engine::SceneObject* HintPopup(engine::Scene& s, const char* name, engine::SceneObject* parent) {
        // Popup must have a `price` text field, OnYesButtonPressed and OnCloseButtonPressed; a
        // type without them fails to compile here.
        engine::SceneObject* o = Panel(s, name, parent);
        o->AddComponent<engine::Image>();
        // Hidden before the popup component is added, so the object is not on show while `price`
        // is still unset.
        o->SetActive(false);
        // The two handlers below capture this pointer by value. The buttons are children of the
        // popup's own object, so the handlers belong to the same part of the scene as the
        // component they call.
        auto* popup = o->AddComponent<Popup>();
        popup->price = AddText(s, "price", o);
        // The lambda's type depends on Popup, which makes the result of AddButton a dependent
        // expression; `template` is needed before GetComponent for the compiler to read the `<` as
        // template arguments.
        AddButton(s, "btnYes", o, {200, 100}, [popup] { popup->OnYesButtonPressed(); })
            ->template GetComponent<engine::RectTransform>()
            ->Edit()
            .anchoredPosition = {0, -200};
        AddButton(s, "btnClose", o, {100, 100}, [popup] { popup->OnCloseButtonPressed(); })
            ->template GetComponent<engine::RectTransform>()
            ->Edit()
            .anchoredPosition = {350, 600};
        return o;
    }

    /// Builds everything; the game screen and the popups start hidden, the home screen shown.
    void Build(engine::Scene& s) {
        // The order below matters: parents come before children, the pool before the tutorial that
        // points at its first button, and the screens and popups before the controller is given
        // them.
        canvas = s.CreateObject("Canvas");
        // The same size as the screen the puzzle fixture sets, 900 x 1600.
        Rect(canvas, {900, 1600});
        canvas->AddComponent<engine::Canvas>();

        // Kept outside the canvas on an object that stays active, so hiding a screen does not hide
        // the managers with it.
        managers = s.CreateObject("Managers");
        controller = managers->AddComponent<UIController>();
        managers->AddComponent<InputManager>();
        managers->AddComponent<CurrencyManager>();
        managers->AddComponent<AudioController>();

        homeScreen = Panel(s, "HomeScreen", canvas);

        gameScreen = Panel(s, "GameScreen", canvas);
        // Hidden before GamePlay is added, as the references GamePlay needs are filled in much
        // further down. Showing the screen is what starts a level, so it must wait until Build is
        // done and a level is selected.
        gameScreen->SetActive(false);
        play = gameScreen->AddComponent<GamePlay>();
        reader = gameScreen->AddComponent<LevelReader>();
        auto* txtLevel = AddText(s, "txtLevel", gameScreen);
        // This handler and those of the two hint buttons capture `this`. The struct must therefore
        // stay at the same address, neither moved nor destroyed, while the buttons can still be
        // tapped.
        btnBack = AddButton(s, "btnBack", gameScreen, {100, 100}, [this] { play->OnBackButtonPressed(); });
        btnBack->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {-380, 720};

        engine::SceneObject* gridObject = Panel(s, "PuzzleGrid", gameScreen, {600, 600});
        gridObject->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {0, 350};
        auto* gridLayout = gridObject->AddComponent<engine::GridLayoutGroup>();
        // Two columns of 290 take 580 of the grid's 600.
        gridLayout->cellSize = {290, 290};
        gridLayout->constraint = engine::GridConstraint::FIXED_COLUMN_COUNT;
        gridLayout->constraintCount = 2;
        grid = gridObject->AddComponent<PuzzleGrid>();
        // Four frames fill the 2 x 2 grid, matching the four pictures that the fixture writes for
        // a level.
        for (int i = 0; i < 4; ++i) {
            std::string name = "frame-" + std::to_string(i);
            engine::SceneObject* frame = Panel(s, name.c_str(), gridObject, {290, 290});
            grid->pictureFrames.emplace_back(frame->AddComponent<engine::Image>());
            frame->AddComponent<engine::Button>();
            auto* animator = frame->AddComponent<engine::Animator>();
            animator->AddState("Normal");
            animator->AddState("ZoomIn");
            animator->AddState("ZoomOut");
            // An any-state transition lets a zoom begin from whichever state the frame is in, so a
            // zoom out need not wait for "Normal". The names here must match the states added
            // above.
            animator->AddAnyStateTransition("ZoomIn", "ZoomIn");
            animator->AddAnyStateTransition("ZoomOut", "ZoomOut");
            // The frame is its own `frameParent`, as there is no separate wrapper object around it
            // in this layout.
            frame->AddComponent<PictureZoom>()->frameParent = frame;
        }

        // The row and the pool share a parent, which the tutorial's last step moves behind.
        playArea = Panel(s, "PlayArea", gameScreen, {900, 600});
        playArea->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {0, -300};
        engine::SceneObject* rowObject = Panel(s, "AnswerPanel", playArea, {kRowWidth, 100});
        rowObject->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {0, 200};
        auto* rowLayout = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
        rowLayout->spacing = 10;
        // A row narrower than the panel sits in its middle instead of at one side.
        rowLayout->childAlignment = engine::ChildAlignment::MIDDLE_CENTER;
        row = rowObject->AddComponent<AnswerPanel>();
        // The row measures its own panel, so the width it has to work with is kRowWidth.
        row->widthContent = rowObject->GetComponent<engine::RectTransform>();

        engine::SceneObject* poolObject = Panel(s, "InputPanel", playArea, {780, 260});
        poolObject->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {0, -100};
        auto* poolLayout = poolObject->AddComponent<engine::GridLayoutGroup>();
        poolLayout->cellSize = {120, 120};
        poolLayout->spacing = {10, 10};
        poolLayout->constraint = engine::GridConstraint::FIXED_COLUMN_COUNT;
        poolLayout->constraintCount = 6;
        pool = poolObject->AddComponent<InputPanel>();
        // Set before the loop below, which copies the default colour into the letters.
        pool->textDefaultColor = engine::Color::Black();
        pool->textHighlightColor = engine::Color::Hex(0xFF8800);
        for (int i = 0; i < kPoolSize; ++i) {
            std::string name = "char-" + std::to_string(i);
            engine::SceneObject* key = Panel(s, name.c_str(), poolObject, {120, 120});
            auto* face = key->AddComponent<engine::Image>();
            auto* keyButton = key->AddComponent<engine::Button>();
            auto* letter = key->AddComponent<InputChar>();
            letter->button = keyButton;
            // The id must equal the button's index in `puzzleCharaterButtons`: a slot remembers
            // its letter by this id, and the tests use it as an index to find the button again.
            // Adding buttons in another order would break that link.
            letter->characterId = i;
            letter->spriteActive = "UI/key_on";
            letter->spriteInactive = "UI/key_off";
            letter->image = face;
            letter->txtChar = AddText(s, "txtChar", key);
            letter->txtChar->color = pool->textDefaultColor;
            engine::SceneObject* particle = Panel(s, "particle", key);
            // The highlight starts hidden; the button keeps a pointer to it so that it can be
            // shown later.
            particle->SetActive(false);
            letter->highlightParticle = particle;
            pool->puzzleCharaterButtons.emplace_back(letter);
        }

        // Both hint buttons call the pool rather than GamePlay. The handlers look up `pool` when
        // tapped, and it is already set by this point.
        btnRevealLetter =
            AddButton(s, "btnRevealLetter", gameScreen, {150, 150}, [this] { pool->OnRevealLetterButtonPressed(); });
        btnRemoveLetters = AddButton(s, "btnRemoveLetters", gameScreen, {150, 150},
                                     [this] { pool->OnRemoveExtraLetterButtonPressed(); });
        btnRemoveLetters->AddComponent<engine::AlphaGroup>();
        btnRevealLetter->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {-300, -700};
        btnRemoveLetters->GetComponent<engine::RectTransform>()->Edit().anchoredPosition = {300, -700};
        // The pool gets the button of the remove hint but not that of the reveal hint.
        pool->btnRemoveLetters = btnRemoveLetters->GetComponent<engine::Button>();

        helpPanel = Panel(s, "HelpPanel", gameScreen);
        helpPanel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};  // the overlay blocks taps
        // Hidden from the start, since a visible overlay would keep taps from the pool and the
        // row.
        helpPanel->SetActive(false);
        help = helpPanel->AddComponent<Help>();
        // Needs the pool to be filled already; on an empty list, index 0 would be out of range.
        help->firstInputChar = &pool->puzzleCharaterButtons[0]->Owner();
        help->hand = Panel(s, "hand", helpPanel, {80, 80});
        for (const char* name : {"helpContent_1", "helpContent_2", "helpContent_3"}) {
            engine::SceneObject* content = Panel(s, name, helpPanel, {600, 200});
            content->SetActive(false);
        }
        // Looked up by name among the children made in the loop above, so the strings here and
        // there must stay the same. The lookup has to find them although they are hidden.
        help->helpContent_1 = helpPanel->Find("helpContent_1");
        help->helpContent_2 = helpPanel->Find("helpContent_2");
        help->helpContent_3 = helpPanel->Find("helpContent_3");

        // The slot template lives outside the row: building a row clears the row's children.
        slotTemplate = Panel(s, "SlotTemplate", gameScreen, {85, 90});
        // The template itself stays hidden; it is the pattern for the row's slots, not a slot to
        // be tapped.
        slotTemplate->SetActive(false);
        slotTemplate->AddComponent<engine::Image>();
        slotTemplate->AddComponent<engine::Button>();
        auto* slotAnimator = slotTemplate->AddComponent<engine::Animator>();
        engine::AnimationClip shortClip;
        // At 60 frames a second, 0.3 s is 18 frames. A test that looks for "bounce" or "error" has
        // to do so within that time, before the state falls back to "Idle".
        shortClip.length = 0.3f;
        slotAnimator->AddState("Idle");
        slotAnimator->AddState("bounce", shortClip, "Idle");
        slotAnimator->AddState("error", shortClip, "Idle");
        // Entered from any state, so a slot that is still bouncing when the word turns out wrong
        // can go straight to "error".
        slotAnimator->AddAnyStateTransition("bounce", "bounce");
        slotAnimator->AddAnyStateTransition("error", "error");
        auto* slot = slotTemplate->AddComponent<AnswerChar>();
        slot->txtChar = AddText(s, "txtChar", slotTemplate);
        // The slot refers to parts of its own template object: the label below it and the animator
        // beside it.
        slot->animator = slotAnimator;
        // No field is set for the ring, so its name is what identifies it; it starts hidden.
        Panel(s, "ring-reveal", slotTemplate)->SetActive(false);
        row->answerButtonTemplate = slotTemplate;

        // GamePlay is the hub: it gets the reader, the row, the pool, the tutorial and the level
        // label, while the reader gets the picture grid. These links must be in place before the
        // game screen is first shown.
        play->levelReader = reader;
        play->answerPanel = row;
        play->inputPanel = pool;
        play->helpPanel = helpPanel;
        play->txtLevel = txtLevel;
        reader->puzzleGrid = grid;

        // The popups hang under the canvas, beside the game screen and not inside it, so hiding
        // the game screen does not hide them.
        revealPopup = HintPopup<RevealLetter>(s, "RevealCharacterPopup", canvas);
        removePopup = HintPopup<RemoveLetters>(s, "RemoveLettersPopup", canvas);
        moreCoinsPopup = Panel(s, "GetMoreCoins", canvas);
        moreCoinsPopup->SetActive(false);
        moreCoinsPopup->AddComponent<GetMoreCoins>();
        commonPopup = Panel(s, "CommonPopup", canvas);
        commonPopup->SetActive(false);
        auto* common = commonPopup->AddComponent<CommonPopup>();
        common->txtTitle = AddText(s, "txtTitle", commonPopup);
        common->txtMessage = AddText(s, "txtMessage", commonPopup);
        // This and the rate popup are bare panels without components of their own; the play
        // controller tests check whether they are shown.
        levelComplete = Panel(s, "LevelComplete", canvas);
        levelComplete->SetActive(false);
        ratePopup = Panel(s, "RatePopup", canvas);
        ratePopup->SetActive(false);

        // The controller was made near the start but gets its screens last, once they exist. A new
        // screen or popup that it should manage must be assigned here as well as created above.
        controller->homeScreen = homeScreen;
        controller->gameScreen = gameScreen;
        controller->commonPopup = commonPopup;
        controller->revealLetterPopup = revealPopup;
        controller->removeLettersPopup = removePopup;
        controller->getMoreCoinsPopup = moreCoinsPopup;
        controller->levelCompleteScreen = levelComplete;
        controller->ratePopup = ratePopup;
    }
};
