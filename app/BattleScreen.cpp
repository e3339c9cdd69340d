// Drawing of the battle screen: the walk of the scene list.
#include "app/BattleScreen.h"

#include "ui/SceneList.h"

#include <GL/gl.h>

std::size_t battleScreenObjects() { return sceneList == nullptr ? 0 : sceneList->entries.size(); }

std::size_t drawBattleScreen()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sceneList != nullptr) {
        for (Drawable* entry : sceneList->entries) {
            entry->draw();
        }
    }
    return battleScreenObjects();
}
