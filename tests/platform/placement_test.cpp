// Frame margins as the placement takes them from a window's frame and client rectangles,
// including the passing reports Qt gives while the window manager frames a window.
#include "platform/placement.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct MarginCase {
    const char* what;
    QRect frame, client;
    QMargins expected;
};

TEST(FrameMargins, AreTakenOnlyFromAFrameThatEnclosesTheClient)
{
    const MarginCase cases[] = {
        // A framed window of 652 x 446: border 1, title bar 20.
        {"framed", QRect(1274, 758, 654, 467), QRect(1275, 778, 652, 446), QMargins(1, 20, 1, 1)},
        // Reparented into the frame, the client reads (0, 0) and the frame lies around it.
        {"reparented", QRect(-1, -20, 654, 467), QRect(0, 0, 652, 446), QMargins(1, 20, 1, 1)},
        // A resizable window with its bottom handle of 5 pixels.
        {"with handle", QRect(0, 0, 1890, 1150), QRect(1, 20, 1888, 1125), QMargins(1, 20, 1, 5)},
        // Not framed yet: frame and client coincide.
        {"unframed", QRect(1276, 779, 652, 446), QRect(1276, 779, 652, 446), QMargins()},
        // While the frame is being made Qt reports a frame of one pixel.
        {"one pixel at the origin", QRect(0, 0, 1, 1), QRect(0, 0, 652, 446), QMargins()},
        {"one pixel at the place", QRect(1927, 1224, 1, 1), QRect(1927, 1224, 652, 446), QMargins()},
        // A frame elsewhere than its client.
        {"frame beside the client", QRect(0, 0, 654, 467), QRect(700, 20, 652, 446), QMargins()},
    };
    for (const MarginCase& c : cases) EXPECT_EQ(marginsAround(c.frame, c.client), c.expected) << c.what;
}

} // namespace
} // namespace kv
