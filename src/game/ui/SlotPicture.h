#pragma once

#include <memory>

namespace eng {
class Image;
}

namespace game {

// What the slot chooser shows beside a slot's name: the thumbnail saved with the course,
// or a placeholder.
struct SlotPicture {
    // None: the placeholder, for an empty slot or a thumbnail that is missing or unreadable.
    std::shared_ptr<const eng::Image> image;
    // The slot holds no course document. A thumbnail left behind without its course is not
    // shown: it would picture a course the slot does not hold.
    bool empty = true;

    // Pictures are decoded down to about this size on their longer side (pixels): sharp in
    // the chooser on screens up to 4K, and a few hundred kilobytes each.
    static constexpr int kFitSide = 384;

    // Slot `slot`'s picture from the course folder. Never throws: whatever is wrong with
    // the file gives the placeholder, with a warning in the log for a file that is there
    // but cannot be shown.
    static SlotPicture read(int slot);
};

}  // namespace game
