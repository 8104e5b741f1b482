// pdal_test.cpp - the pointing-device layer: presence, the cursor's show and
// hide pairing, and samples of position and primary button.
#include <gtest/gtest.h>

#include "VL.h"
#include "VL_HOST.h"

namespace {

// Checks the pointer layer from both ends: the host calls queue raw device states, presence and
// keystrokes, and the layer's own calls sample them or move the cursor level. The queue, the last
// state taken and the cursor level outlive a single call, so each test starts from a host reset
// and the order of pushes, resets and samples within it matters.
class PointingDeviceLayer : public ::testing::Test {
protected:
    void SetUp() override { VL_HostReset(); }

    struct Sample {
        // The start values differ from the 0,0 of the start state, so a sample that left a
        // coordinate unwritten would fail there.
        INT16 x = -1;
        INT16 y = -1;
        UINT8 status = 0xEE;
    };
    static Sample Take() {
        Sample s;
        VL_GetPointingDeviceStatus(&s.x, &s.y, &s.status);
        return s;
    }
};

TEST_F(PointingDeviceLayer, OnlyThePrimaryButtonCounts) {
    struct {
        UINT8 mask;
        UINT8 status;
    } const cases[] = {
        {0, VL_PDS_BUTTONUP},   {1, VL_PDS_BUTTONDOWN}, {2, VL_PDS_BUTTONUP},   {3, VL_PDS_BUTTONDOWN},
        {4, VL_PDS_BUTTONUP},   {5, VL_PDS_BUTTONDOWN}, {6, VL_PDS_BUTTONUP},   {7, VL_PDS_BUTTONDOWN},
        {0xFE, VL_PDS_BUTTONUP}, {0xFF, VL_PDS_BUTTONDOWN},
    };
    // All ten states are queued before the first sample, so the loop below also proves that they
    // come out one by one and in order, even though the position never changes. Only bit 0
    // decides: 0xFE has seven bits set and still reads as up, 3 reads as down.
    for (const auto &c : cases) VL_HostPushPointer(10, 20, c.mask);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "button mask " << int(c.mask));
        Sample s = Take();
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.x, 10);
        EXPECT_EQ(s.y, 20);
    }
    EXPECT_EQ(VL_HostPendingInput(), 0);
}

TEST_F(PointingDeviceLayer, PositionsAreDeliveredAsTheDeviceGivesThem) {
    struct {
        INT16 x, y;
    } const cases[] = {
        {0, 0}, {319, 239}, {320, 240}, {639, 479}, {-1, -1}, {-32768, 32767}, {32767, -32768},
    };
    // Positions beyond the 320x240 screen and at both ends of INT16 must come back unclamped.
    for (const auto &c : cases) VL_HostPushPointer(c.x, c.y, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Sample s = Take();
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.status, VL_PDS_BUTTONUP);
    }
}

TEST_F(PointingDeviceLayer, SamplesTakeOneStateEachAndRepeatTheLastWhenNoneIsQueued) {
    Sample s = Take();  // nothing queued: the start state
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.status, VL_PDS_BUTTONUP);

    VL_HostPushPointer(5, 6, 1);
    // Mask 2 lacks the primary bit, so this second state reads as a release of the first.
    VL_HostPushPointer(7, 8, 2);
    s = Take();
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(s.status, VL_PDS_BUTTONDOWN);
    // One state is left, so the sample did not skip ahead to the newest.
    EXPECT_EQ(VL_HostPendingInput(), 1);
    s = Take();
    EXPECT_EQ(s.x, 7);
    EXPECT_EQ(s.y, 8);
    EXPECT_EQ(s.status, VL_PDS_BUTTONUP);
    for (int i = 0; i < 3; ++i) {
        s = Take();
        EXPECT_EQ(s.x, 7);
        EXPECT_EQ(s.y, 8);
        EXPECT_EQ(s.status, VL_PDS_BUTTONUP);
    }
}

TEST_F(PointingDeviceLayer, PresenceIsReported) {
    EXPECT_EQ(VL_InitPointingDevice(), TRUE);
    VL_HostSetPointerPresent(FALSE);
    EXPECT_EQ(VL_InitPointingDevice(), FALSE);
    VL_HostSetPointerPresent(TRUE);
    EXPECT_EQ(VL_InitPointingDevice(), TRUE);
}

TEST_F(PointingDeviceLayer, CursorShowsAndHidesInPairsAsTheDriverCounts) {
    EXPECT_FALSE(VL_HostCursorVisible());
    ASSERT_EQ(VL_InitPointingDevice(), TRUE);
    EXPECT_FALSE(VL_HostCursorVisible()) << "the reset leaves the cursor hidden";

    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible());
    VL_ClosePointingDeviceCursor();
    EXPECT_FALSE(VL_HostCursorVisible());

    // Hide requests are counted: two hides need two shows.
    VL_ClosePointingDeviceCursor();
    // Counting shown as 0, the two hides brought the level to -2; this show gives -1, still
    // hidden, and the next gives 0.
    VL_OpenPointingDeviceCursor();
    EXPECT_FALSE(VL_HostCursorVisible());
    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible());

    // A show never raises the level above "shown": one hide hides again.
    VL_OpenPointingDeviceCursor();
    VL_ClosePointingDeviceCursor();
    EXPECT_FALSE(VL_HostCursorVisible());
    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible());

    // The level's floor is -127: past it, further hides are not counted.
    for (int i = 0; i < 200; ++i) VL_ClosePointingDeviceCursor();
    // From 0, the 200 hides stop at -127, so 126 shows reach -1 and one more reaches 0. Without
    // the floor the cursor would still be hidden after 127 shows.
    for (int i = 0; i < 126; ++i) VL_OpenPointingDeviceCursor();
    EXPECT_FALSE(VL_HostCursorVisible());
    VL_OpenPointingDeviceCursor();
    EXPECT_TRUE(VL_HostCursorVisible());

    // The reset hides a shown cursor.
    ASSERT_EQ(VL_InitPointingDevice(), TRUE);
    EXPECT_FALSE(VL_HostCursorVisible());
}

TEST_F(PointingDeviceLayer, FirstSampleAfterTheResetTakesNothingFromTheQueue) {
    VL_HostPushPointer(40, 50, 1);
    VL_HostPushKeystroke(0x0D, 0x1C);
    ASSERT_EQ(VL_InitPointingDevice(), TRUE);

    // The reset leaves both queued entries alone, and this sample reports the state held before
    // them, hence two still pending.
    Sample s = Take();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.status, VL_PDS_BUTTONUP);
    EXPECT_EQ(VL_HostPendingInput(), 2);

    s = Take();
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(s.y, 50);
    EXPECT_EQ(s.status, VL_PDS_BUTTONDOWN);
    EXPECT_EQ(VL_HostPendingInput(), 1);

    // A sample never takes a keystroke.
    s = Take();
    // Only the keystroke is left, so the last pointer state repeats and the count stays at 1.
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(VL_HostPendingInput(), 1);
}

TEST_F(PointingDeviceLayer, ResetKeepsThePositionAndButtonsTheDeviceHas) {
    VL_HostPushPointer(100, 200, 1);
    Sample s = Take();
    ASSERT_EQ(s.status, VL_PDS_BUTTONDOWN);
    ASSERT_EQ(VL_InitPointingDevice(), TRUE);
    // The queue is empty here, so these values can only be the state kept across the reset, not a
    // return to 0,0 with the button up.
    s = Take();
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 200);
    EXPECT_EQ(s.status, VL_PDS_BUTTONDOWN);
}

}  // namespace
