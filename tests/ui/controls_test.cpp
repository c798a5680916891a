/*
 * Runs centredFrameTopLeft over a table of frame sizes and available areas and names the failing
 * case.
 */
#include "ui/controls.h"

#include <gtest/gtest.h>

TEST(Controls, AWindowIsCentredWithItsFrameAndKeepsItsTitleBarInSight) {
    struct Case {
        const char* name;
        QSize frame;
        QRect available;
        QPoint topLeft;
    };
    // Half the spare room goes before the frame: (1024 - 470) / 2 = 277, (768 - 470) / 2 = 149. An
    // axis without spare room starts at the area's own edge.
    const Case cases[] = {
        {"centred", {470, 470}, {0, 0, 1024, 768}, {277, 149}},
        {"centred on a panel-less area", {200, 100}, {100, 50, 800, 600}, {400, 300}},
        // A window of 940 x 960 on a screen of 1440 x 900 at scale 1 (scale 2 halves both).
        {"taller than the screen", {940, 960}, {0, 0, 1440, 900}, {250, 0}},
        {"taller, below a top panel", {940, 960}, {0, 27, 1440, 873}, {250, 27}},
        {"wider and taller", {2000, 1000}, {10, 20, 800, 600}, {10, 20}},
        {"exactly as large", {800, 600}, {0, 0, 800, 600}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFrameTopLeft(c.frame, c.available), c.topLeft) << c.name;
}
