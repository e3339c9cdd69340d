// SceneList: the global list of everything that belongs on the battle screen. It owns nothing.
#pragma once

#include "base/Drawable.h"

#include <vector>

class SceneList {
public:
    std::vector<Drawable*> entries;  // in the order appended; not owned, never null

    // Adds a drawable at the end; a null one (a failed allocation) is not listed.
    void append(Drawable* drawable);
};

// The start-up's list; null until createSceneList.
extern SceneList* sceneList;

// Makes the empty global list on the first call and returns it (null when memory ran out);
// later calls return the same list.
SceneList* createSceneList();

// Appends to the global list when it exists; the way the battle set-up adds its objects.
void appendToSceneList(Drawable* drawable);
