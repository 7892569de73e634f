#pragma once

#include <filesystem>
#include <memory>
#include <string>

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
    // Why a thumbnail that is there is not shown; "" otherwise.
    std::string problem;

    // Pictures are decoded down to about this size on their longer side (pixels): sharp in
    // the chooser on screens up to 4K, and a few hundred kilobytes each.
    static constexpr int kFitSide = 384;

    // A slot's picture from the course folder, in two halves so that the chooser can open
    // at once: `find` looks at the slot on the frame thread (cheap: whether its files are
    // there), `decode` then does the costly part anywhere, touching nothing shared and
    // logging nothing. Neither throws: whatever is wrong with the file gives the
    // placeholder, with the reason in `problem` for a file that is there but cannot be
    // shown. The decoder's limits bound what any file costs.
    struct Found {
        bool empty = true;
        std::filesystem::path picture;  // empty when there is none to decode
    };
    static Found find(int slot);
    static SlotPicture decode(const Found& found);
};

}  // namespace game
