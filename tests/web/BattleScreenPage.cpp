// A page that draws the battle screen once, as the capture tool does natively, so that the
// browser test can look at text drawn through the bitmap-list shim.
#include "app/BattleScreen.h"
#include "base/Shell.h"
#include "base/Constants.h"
#include "base/Platform.h"
#include "platform/web/WebControl.h"

namespace {
constexpr std::uint32_t Seed = 7;  // the golden battle screen's seed
}

int main()
{
    web::driveClock();
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return 1;
    }
    prepareGame(false, Seed);
    const auto drawn = static_cast<int>(drawBattleScreen());
    platform::present();
    web::announce(drawn > 0 ? "done" : "empty", drawn, 0);
    return 0;
}
