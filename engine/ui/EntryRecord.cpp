// The record of a list's entries: its stamps and the search for the entries near a viewport.
#include "engine/ui/EntryRecord.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EntryRecord::GroupSettings EntryRecord::SettingsOf(const StackLayoutGroup& g) {
    GroupSettings s;
    s.padding = g.padding;
    s.spacing = g.spacing;
    s.alignment = static_cast<int>(g.childAlignment);
    s.controlWidth = g.childControlWidth;
    s.controlHeight = g.childControlHeight;
    s.expandWidth = g.childForceExpandWidth;
    s.expandHeight = g.childForceExpandHeight;
    s.vertical = g.IsVertical();
    return s;
}

// The order matters: both counters are read here, so an edit counted after this call makes Holds
// fail, while an earlier one is taken as part of the record.
void EntryRecord::Seal(Vec2 contentSize, const StackLayoutGroup& group, int childCount) {
    contentSize_ = contentSize;
    childCount_ = childCount;
    group_ = &group;
    // Copied by value, because the group's address alone would not show that its spacing or
    // padding was edited later.
    settings_ = SettingsOf(group);
    axis = settings_.vertical ? 1 : 0;
    shapeChanges_ = SceneObject::ShapeChanges();
    entryEdits_ = RectTransform::ListEntryEdits();
    taken = true;
}

bool EntryRecord::Holds(Vec2 contentSize, int childCount, const StackLayoutGroup* group) const {
    // The counters are shared by all lists, so a counted change elsewhere also ends this record;
    // the price is one more full layout.
    if (!taken || shapeChanges_ != SceneObject::ShapeChanges() || entryEdits_ != RectTransform::ListEntryEdits())
        return false;
    if (contentSize != contentSize_ || childCount != childCount_) return false;
    // Without a group, its identity and settings go unchecked. The stored pointer is only
    // compared, not followed.
    return !group || (group == group_ && SettingsOf(*group) == settings_);
}

// Entries 100 high at y 0, 110 and 220, asked for 100 to 220, give {1, 2}: the first ends exactly
// at 100 and the last starts exactly at 220, so both stay out.
std::pair<size_t, size_t> EntryRecord::Near(float from, float to) const {
    auto start = [this](const Entry& e) { return axis == 1 ? e.box.y : e.box.x; };
    auto end = [this](const Entry& e) { return axis == 1 ? e.box.y + e.box.h : e.box.x + e.box.w; };
    // Both edges go forwards with the index, so each bound is one binary search.
    auto first = std::partition_point(entries.begin(), entries.end(), [&](const Entry& e) { return end(e) <= from; });
    // Searching from first keeps last from falling below it; no match gives an empty range.
    auto last = std::partition_point(first, entries.end(), [&](const Entry& e) { return start(e) < to; });
    return {static_cast<size_t>(first - entries.begin()), static_cast<size_t>(last - entries.begin())};
}

}  // namespace engine
