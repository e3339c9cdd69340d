// Drawing of the battle screen for the capture tool.
#include "app/BattleScreen.h"

#include "platform/headless/HeadlessControl.h"
#include "ui/SceneList.h"

#include <GL/gl.h>

std::size_t battleScreenObjects() { return sceneList == nullptr ? 0 : sceneList->entries.size(); }

FrameImage drawBattleScreen()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sceneList != nullptr) {
        for (Drawable* entry : sceneList->entries) {
            entry->draw();
        }
    }
    return headless::readFramebuffer();
}
