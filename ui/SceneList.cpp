// SceneList and the global one the start-up fills.
#include "ui/SceneList.h"

#include <new>

// Collects drawables in one global list in append order. createSceneList must succeed first,
// because appendToSceneList drops its argument while the list is null.
SceneList* sceneList = nullptr;

void SceneList::append(Drawable* drawable)
{
    if (drawable != nullptr) {
        entries.push_back(drawable);
    }
}

SceneList* createSceneList()
{
    if (sceneList == nullptr) {
        sceneList = new (std::nothrow) SceneList();
    }
    return sceneList;
}

void appendToSceneList(Drawable* drawable)
{
    if (sceneList != nullptr) {
        sceneList->append(drawable);
    }
}
