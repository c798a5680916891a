/*
 * Checks an animation of falling characters without a drawing surface: scripted values replace
 * chance, and the cells reported for a tick are compared with expected ones. StartMatrix sizes the
 * grid and fills the drop table from random draws, StepMatrix paints and moves the drops, and
 * DrawDrop gives the cells of a single drop. All chance comes from one stream of draws, so the
 * tests fix the order and ranges of the draws too: an extra draw would shift the values after it.
 */
#include "ui/matrixrain.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace {

// Hands out a script of values, then zeros; records every range it was asked for.
class ScriptedRainRandom : public RainRandom {
public:
    // The range is noted even when the script has run out, so a test can check draws whose values
    // it leaves open. A value beyond its range fails the test but is still returned.
    int below(int n) override {
        ranges.push_back(n);
        if (values.empty()) return 0;
        const int v = values.front();
        values.pop_front();
        EXPECT_LT(v, std::max(n, 1)) << "scripted value out of its range";
        return v;
    }
    void script(std::initializer_list<int> next) { values.assign(next.begin(), next.end()); }

    std::vector<int> ranges;
    std::deque<int> values;
};

// A rain on a scripted generator.
struct TestRain {
    TestRain() : random(new ScriptedRainRandom), rain(std::unique_ptr<RainRandom>(random)) {}
    // A grid of matrixHeight 32 (an outer height of 384 pixels) with these drops only.
    void startHeight32(std::initializer_list<TMatrixDrop> drops = {}) {
        // StartMatrix makes draws of its own and would use up a script, so call script() after
        // this. Clearing the ranges at the end leaves just the draws of the steps that follow.
        rain.StartMatrix(80, 384);
        ASSERT_EQ(rain.matrixHeight, 32);
        rain.dropCount = 0;
        for (const TMatrixDrop& drop : drops)
            rain.drops[rain.dropCount++] = drop;
        random->ranges.clear();
    }
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i)
            rain.StepMatrix([](const RainCell&) {});
    }

    // Must stay declared before rain: members are built in this order, and rain's constructor
    // takes the pointer.
    ScriptedRainRandom* random; // owned by rain
    MatrixRain rain;
};

std::vector<RainCell> cellsOf(const DropCells& cells) {
    return {cells.begin(), cells.end()};
}

} // namespace

TEST(MatrixRain, ColourScaleOfTheHeadAndTheTrail) {
    struct Case {
        int level;
        RainColour colour;
    };
    // The figures fit green = level, red = level * 150 / 255 and blue = level * 100 / 255, cut to
    // whole numbers: level 252 gives 148, 252 and 98. A trail has a third of its head's level: 252
    // / 3 = 84.
    const Case cases[] = {
        {252, {148, 252, 98}}, // brightness 99: head
        {84, {49, 84, 32}},    // brightness 99: trail
        {127, {74, 127, 49}},  // brightness 50: head
        {42, {24, 42, 16}},    // brightness 50: trail
        {0, {0, 0, 0}},        // brightness 0 draws black
    };
    for (const Case& c : cases)
        EXPECT_EQ(rainColour(c.level), c.colour) << c.level;
}

TEST(MatrixRain, GridAndDropsFromTheOuterSize) {
    struct Case {
        int outerWidth;
        int outerHeight;
        int columns;
        int rows;
        int drops;
        int columnsWithOneDrop; // the last ones
    };
    // A column is 8 pixels wide and a row 12 high, parts dropped: 454 / 8 gives 56 and 400 / 12
    // gives 33. Each column gets two drops until the table is full at 5000; a width of 7 gives no
    // column and no drop.
    const Case cases[] = {
        {454, 400, 56, 33, 112, 0},        {446, 374, 55, 31, 110, 0}, {20000, 100, 2500, 8, 5000, 0},
        {20008, 100, 2501, 8, 5000, 2}, // 5002 wanted: columns 2499 and 2500 get one
        {40000, 100, 5000, 8, 5000, 5000}, {7, 374, 0, 31, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outerWidth);
        TestRain t;
        t.rain.StartMatrix(c.outerWidth, c.outerHeight);
        EXPECT_EQ(t.rain.matrixWidth, c.columns);
        EXPECT_EQ(t.rain.matrixHeight, c.rows);
        ASSERT_EQ(t.rain.dropCount, c.drops);
        // Three draws per drop, in this order: row, speed, brightness.
        ASSERT_EQ(t.random->ranges.size(), std::size_t(3 * c.drops));
        for (int i = 0; i < c.drops; ++i) {
            EXPECT_EQ(t.random->ranges[3 * i], c.rows);
            EXPECT_EQ(t.random->ranges[3 * i + 1], 3);
            EXPECT_EQ(t.random->ranges[3 * i + 2], 100);
        }
        std::map<int, int> perColumn;
        // With no columns there are no drops either, so the remainder by zero is not reached.
        for (int i = 0; i < t.rain.dropCount; ++i) {
            EXPECT_EQ(t.rain.drops[i].column, i % c.columns);
            ++perColumn[t.rain.drops[i].column];
        }
        int single = 0;
        for (const auto& [column, count] : perColumn) {
            EXPECT_LE(count, 2);
            if (count == 1) {
                ++single;
                EXPECT_GE(column, c.columns - c.columnsWithOneDrop);
            }
        }
        EXPECT_EQ(single, c.columnsWithOneDrop);
    }
}

TEST(MatrixRain, DropsTakeTheirRowSpeedAndBrightnessFromTheGenerator) {
    TestRain t;
    // One triple per drop, in the order the generator is asked. Drop 56 gets 56 % 33 = 23 as its
    // row, 56 % 3 = 2, which makes speed 3, and brightness 56.
    for (int i = 0; i < 112; ++i)
        t.random->values.insert(t.random->values.end(), {i % 33, i % 3, i % 100});
    t.rain.StartMatrix(454, 400);
    // Drops i and i + 56 share column i.
    EXPECT_EQ(t.rain.drops[0], (TMatrixDrop{0, 0, 1, 0}));
    EXPECT_EQ(t.rain.drops[56], (TMatrixDrop{0, 23, 3, 56}));
    EXPECT_EQ(t.rain.drops[57], (TMatrixDrop{1, 24, 1, 57}));
    EXPECT_EQ(t.rain.drops[111], (TMatrixDrop{55, 12, 1, 11}));
}

TEST(MatrixRain, CellsThatADropPaints) {
    struct Case {
        const char* what;
        TMatrixDrop drop;
        char16_t c;
        std::vector<RainCell> cells;
    };
    // Cells come in the order erase, trail, head. The erased row lies 7 above the head and wraps
    // by 33, one more than the height: 3 - 7 + 33 = 29. Row 0 has no row above it for a trail.
    const Case cases[] = {
        {"row 10 erases row 3", {4, 10, 1, 99}, u'z', {{4, 3, 0, 0}, {4, 9, u'z', 84}, {4, 10, u'z', 252}}},
        {"row 3 erases row 29", {4, 3, 2, 50}, u'u', {{4, 29, 0, 0}, {4, 2, u'u', 42}, {4, 3, u'u', 127}}},
        {"row 0 draws only its head", {0, 0, 1, 99}, u'u', {{0, 26, 0, 0}, {0, 0, u'u', 252}}},
        {"row 33 erases row 26", {9, 33, 3, 1}, u'z', {{9, 26, 0, 0}, {9, 32, u'z', 0}, {9, 33, u'z', 2}}},
        {"brightness 0 draws black",
         {2, 20, 1, 0},
         u'z',
         {{2, 13, 0, 0}, {2, 19, u'z', 0}, {2, 20, u'z', 0}}},
    };
    TestRain t;
    t.startHeight32();
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(t.rain.DrawDrop(c.drop, c.c)), c.cells) << c.what;
}

TEST(MatrixRain, ATickPaintsEachDropsCellsThenMovesIt) {
    TestRain t;
    t.startHeight32({{3, 10, 1, 99}, {7, 0, 2, 50}});
    t.random->script({1, 2}); // the characters: "zuz"[1], then "zuz"[2]
    std::vector<RainCell> painted;
    t.rain.StepMatrix([&](const RainCell& cell) { painted.push_back(cell); });
    const std::vector<RainCell> expected = {
        {3, 3, 0, 0}, {3, 9, u'u', 84}, {3, 10, u'u', 252}, {7, 26, 0, 0}, {7, 0, u'z', 127},
    };
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(t.rain.drops[0].row, 11);
    EXPECT_EQ(t.rain.drops[1].row, 1); // every drop moves on tick 0
    EXPECT_EQ(t.rain.frameCount, 1u);
}

TEST(MatrixRain, ADropMovesEverySpeedTicks) {
    struct Case {
        int speed;
        std::vector<int> rowsAfterTicks; // after ticks 0, 1, ... 6
    };
    // A drop moves on ticks whose number divides by its speed, counted from 0: speed 3 moves on
    // ticks 0, 3 and 6.
    const Case cases[] = {
        {1, {6, 7, 8, 9, 10, 11, 12}},
        {2, {6, 6, 7, 7, 8, 8, 9}},
        {3, {6, 6, 6, 7, 7, 7, 8}},
    };
    for (const Case& c : cases) {
        TestRain t;
        t.startHeight32({{0, 5, c.speed, 50}});
        std::vector<int> rows;
        for (int tick = 0; tick < 7; ++tick) {
            t.step();
            rows.push_back(t.rain.drops[0].row);
        }
        EXPECT_EQ(rows, c.rowsAfterTicks) << "speed " << c.speed;
    }
}

TEST(MatrixRain, ADropBelowTheGridStartsAgainAtTheTopWithANewSpeedAndBrightness) {
    TestRain t;
    // Row 33 is the last one a drop paints from; the next move restarts it at row 0, while the
    // drop at 32 just moves to 33. The restart draws no row, so the ranges read: character, speed,
    // brightness, then the second drop's character.
    t.startHeight32({{5, 33, 1, 10}, {6, 32, 1, 10}});
    t.random->script({1, 2, 77}); // the character, then the new speed (2 + 1) and brightness
    t.step();
    EXPECT_EQ(t.rain.drops[0], (TMatrixDrop{5, 0, 3, 77}));
    EXPECT_EQ(t.rain.drops[1], (TMatrixDrop{6, 33, 1, 10}));
    EXPECT_EQ(t.random->ranges, (std::vector<int>{3, 3, 100, 3}));
}

TEST(MatrixRain, AResetKeepsTheSizeTakenAtTheStartAndTheFrameCount) {
    TestRain t;
    t.rain.StartMatrix(454, 400);
    t.step(5);
    t.rain.matrixWidth = 3; // as if the grid had changed in between
    t.rain.ResetMatrix();
    EXPECT_EQ(t.rain.matrixWidth, 56);
    EXPECT_EQ(t.rain.matrixHeight, 33);
    EXPECT_EQ(t.rain.dropCount, 112);
    EXPECT_EQ(t.rain.frameCount, 5u);
    t.rain.StartMatrix(454, 400);
    EXPECT_EQ(t.rain.frameCount, 0u);
}

TEST(MatrixRain, NoDropBeyondTheTable) {
    TestRain t;
    t.rain.StartMatrix(40000, 100);
    ASSERT_EQ(t.rain.dropCount, MatrixRain::MaxDrops);
    const TMatrixDrop last = t.rain.drops[MatrixRain::MaxDrops - 1];
    // A full table must be noticed before anything is drawn, or later drops would get other
    // values.
    t.random->ranges.clear();
    t.rain.AddDrop();
    EXPECT_EQ(t.rain.dropCount, MatrixRain::MaxDrops);
    EXPECT_EQ(t.rain.drops[MatrixRain::MaxDrops - 1], last);
    EXPECT_TRUE(t.random->ranges.empty());
}
