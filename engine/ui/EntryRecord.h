// Where the entries of a scroll view's content sit, as the last full layout of the content left
// them. On a frame where none of them changed, the layout pass and the UI tree find the entries
// near the viewport by a search in it instead of visiting every entry: a long list then costs
// what its viewport shows.
//
// The record holds while the scene keeps its shape (SceneObject::ShapeChanges), no entry's
// rectangle is edited (RectTransform::ListEntryEdits: the entries are marked when recorded),
// the content keeps its size and its group its settings. Anything else makes the next layout
// pass visit every entry again and take a new record.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class StackLayoutGroup;

struct EntryRecord {
    struct Entry {
        int child = 0;  ///< index among the content's children
        /// Laid-out rectangle relative to the content's top-left corner (canvas units, y down).
        Rect box;
        /// What the entry asked of the content's group, per axis.
        LayoutSizes sizes[2];
    };
    /// The entries in sibling order; their boxes do not go backwards along the main axis.
    std::vector<Entry> entries;
    /// What the content's group asked for, per axis.
    LayoutSizes totals[2];
    /// 1: a column (entries follow each other down), 0: a row.
    int axis = 1;
    bool taken = false;

    /// Forgets it (the next layout pass visits every entry).
    void Drop() { taken = false; }
    /// Takes the stamps that say what the record holds for; call once the entries are in place.
    void Seal(Vec2 contentSize, const StackLayoutGroup& group, int childCount);
    /// Whether it still describes the content at that size (and, given a group, laid out by it).
    bool Holds(Vec2 contentSize, int childCount, const StackLayoutGroup* group = nullptr) const;
    /// Entries [first, last) that may reach into [from, to) along the main axis, in the
    /// entries' coordinates; the ones outside lie wholly before `from` or at or after `to`.
    std::pair<size_t, size_t> Near(float from, float to) const;

private:
    struct GroupSettings {
        Padding padding;
        float spacing = 0;
        int alignment = 0;
        bool controlWidth = false, controlHeight = false, expandWidth = false, expandHeight = false;
        bool vertical = true;
        bool operator==(const GroupSettings&) const = default;
    };
    static GroupSettings SettingsOf(const StackLayoutGroup& g);
    Vec2 contentSize_;
    int childCount_ = 0;
    const StackLayoutGroup* group_ = nullptr;
    GroupSettings settings_;
    uint64_t shapeChanges_ = 0;
    uint64_t entryEdits_ = 0;
};

}  // namespace engine
