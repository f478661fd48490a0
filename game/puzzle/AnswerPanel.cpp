// The answer row: slots copied from a template, sized to the room the row has.
#include "game/puzzle/AnswerPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/AudioController.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/LetterText.h"
#include "game/shell/UIExtentions.h"

// Builds the answer row in one of two ways: from a letter count for play, or from a finished word
// for display. Both empty the panel, size the template and then copy it once per letter. Only the
// play version records its slots in answerChars, in row order, and the queries for empty slots,
// the typed word and wrong letters all work from that list.
void AnswerPanel::OnCreate() {
    if (!answerPanel) answerPanel = &Owner();
}

engine::SceneObject* AnswerPanel::PanelObject() const { return answerPanel ? answerPanel.get() : &Owner(); }

// Slots shrink only when the row is too narrow. Eight slots need 8 × 95 = 760: at 760 they keep
// full width, while at 680 each gets 680 / 8 = 85 less the gap. The test for a positive count also
// prevents a division by zero.
float AnswerPanel::SlotWidth(int slots, float width) {
    // Strict: a row of exactly 95 per slot still gets full-width slots.
    if (slots > 0 && width < kSlotWidth * slots + kSlotGap * slots) return (width - kSlotGap * slots) / slots;
    return kSlotWidth;
}

// Resizes the template rather than the copies, so it has to run before the copying loop. The size
// stays on the template until the next call.
void AnswerPanel::SetSlotSize(int slots, float height) {
    if (!answerButtonTemplate) return;
    auto* rect = answerButtonTemplate->GetComponent<engine::RectTransform>();
    if (!rect) return;
    float width = widthContent ? widthContent->Size().x : 0.f;
    rect->SetSizeWithCurrentAnchors(engine::Axis::HORIZONTAL, SlotWidth(slots, width));
    rect->SetSizeWithCurrentAnchors(engine::Axis::VERTICAL, height);
}

void AnswerPanel::PrepareAnswerPanel(int answerCharacters) {
    answerChars.clear();
    engine::SceneObject* panel = PanelObject();
    UIExtentions::ClearAllChild(panel);
    SetSlotSize(answerCharacters, kPlaySlotHeight);
    // A count of zero or less leaves the row cleared and without slots.
    if (answerCharacters <= 0 || !answerButtonTemplate) return;
    for (int i = 0; i < answerCharacters; ++i) {
        engine::SceneObject* slot = engine::SceneObject::Instantiate(*answerButtonTemplate, panel);
        if (!slot) continue;
        if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
            rect->SetLocalRotation({0, 0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
        auto* ch = slot->GetComponent<AnswerChar>();
        // The id is the loop index, which matches the slot's place in answerChars as long as every
        // copy carries an AnswerChar.
        if (ch) ch->characterId = i;
        slot->SetActive(true);
        slot->SetName("btn-char-" + std::to_string(i));
        if (ch) answerChars.emplace_back(ch);
    }
}

// Leaves answerChars untouched, so the queries below do not see these slots.
void AnswerPanel::PrepareAnswerPanel(const std::string& answer) {
    engine::SceneObject* panel = PanelObject();
    UIExtentions::ClearAllChild(panel);
    std::vector<std::string> letters = LetterText::Split(answer);
    const int n = static_cast<int>(letters.size());
    SetSlotSize(n, kWordSlotHeight);
    if (!answerButtonTemplate) return;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* slot = engine::SceneObject::Instantiate(*answerButtonTemplate, panel);
        if (!slot) continue;
        if (auto* rect = slot->GetComponent<engine::RectTransform>()) rect->SetLocalRotation({0, 0, 0});
        slot->SetActive(true);
        slot->SetName("btn-char-" + std::to_string(i));
        // The source id here is just the letter's position, not that of a pool button. SetChacter
        // also triggers the bounce on each slot.
        if (auto* ch = slot->GetComponent<AnswerChar>()) ch->SetChacter(letters[static_cast<size_t>(i)], i);
    }
}

// Searches in row order, so a slot freed in the middle is found before any empty one after it.
AnswerChar* AnswerPanel::GetEmptyChar() const {
    for (const auto& ch : answerChars)
        if (ch && ch->isEmpty()) return ch.get();
    return nullptr;
}

// A row with no slots counts as full, because there is no empty one to find.
bool AnswerPanel::isAnswerPanelFull() const { return GetEmptyChar() == nullptr; }

// Empty slots are skipped without a placeholder: C, empty, T gives "CT". The result lines up with
// the answer only when the row is full.
std::string AnswerPanel::GetAnswerString() const {
    std::string word;
    for (const auto& ch : answerChars)
        if (ch && !ch->isEmpty())
            if (auto letter = ch->GetCharacter()) word += *letter;
    return word;
}

void AnswerPanel::OnWrongAnswerEntered() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayWrongAnswerSound();
    for (const auto& ch : answerChars)
        if (ch) ch->PlayWrongAnswerAnimation();
}

void AnswerPanel::ResetWrongAnswer() {
    for (const auto& ch : answerChars)
        if (ch) ch->ResetWrongAnswerAnimation();
}

std::vector<AnswerChar*> AnswerPanel::GetAllEmptyChar() const {
    std::vector<AnswerChar*> out;
    for (const auto& ch : answerChars)
        if (ch && ch->isEmpty()) out.push_back(ch.get());
    return out;
}

// Compares slot by slot with the upper-cased answer, and an empty slot counts as wrong. For the
// answer "cat" and a row of C, empty, D, it returns slots 1 and 2.
std::vector<AnswerChar*> AnswerPanel::GetAllWrongAnswerInputs() const {
    std::vector<AnswerChar*> out;
    // With no level being played the list is empty, just as it is when every letter is right.
    if (!GamePlay::thisLevel) return out;
    std::vector<std::string> answer = LetterText::Split(LetterText::ToUpper(GamePlay::thisLevel->answer));
    for (size_t i = 0; i < answer.size() && i < answerChars.size(); ++i) {
        AnswerChar* ch = answerChars[i].get();
        if (!ch) continue;
        std::optional<std::string> letter = ch->GetCharacter();
        if (!letter || *letter != answer[i]) out.push_back(ch);
    }
    return out;
}

void AnswerPanel::Clear() { UIExtentions::ClearAllChild(PanelObject()); }
