// start_test.cpp - the DCS display's start: started alone it clears the
// whole glass once; started for VL_InitGraph (VL_XCoordMax -1 on entry,
// the whole screen's background next) it clears only the border around the
// screen, so every pixel of the glass is written exactly once by the time
// the background is on it.
#include <gtest/gtest.h>

#include <vector>

#include "VL_DCS.h"
#include "VL_GIAL.h"
#include "VL_MTAL.h"
#include "avr_model.h"
#include "display_port.h"

namespace {

using conformance::AvrDisplayModel;
using conformance::kDisplayPort;

uint64_t GlassPixels() {
    const avrboard::DcsController &c = AvrDisplayModel().controller();
    return static_cast<uint64_t>(c.columns) * c.pages;
}
constexpr uint64_t kScreenPixels = 320 * 240;

TEST(DcsStart, AloneItClearsTheWholeGlassOnce) {
    kDisplayPort.powerUp();
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    EXPECT_EQ(AvrDisplayModel().pixelWrites(), GlassPixels());
    EXPECT_EQ(AvrDisplayModel().outsideWrites(), 0u);
}

TEST(DcsStart, BeforeTheBackgroundItClearsOnlyTheBorder) {
    kDisplayPort.powerUp();
    VL_XCoordMax = -1;
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    EXPECT_EQ(AvrDisplayModel().pixelWrites(), GlassPixels() - kScreenPixels);
    VL_Lock();
    VL_FillBackground(3);
    VL_Unlock();
    EXPECT_EQ(AvrDisplayModel().pixelWrites(), GlassPixels());
    EXPECT_EQ(AvrDisplayModel().outsideWrites(), 0u);
    std::vector<uint8_t> screen(kScreenPixels);
    kDisplayPort.read(screen.data());
    for (size_t i = 0; i < screen.size(); ++i) ASSERT_EQ(screen[i], 3) << "pixel " << i;
    EXPECT_EQ(kDisplayPort.faults(), "");
}

}  // namespace
