// The battle screen's own 800 x 600 coordinates, in which the HUD and the move menu draw.
#pragma once

namespace screenspace {

// Saves both matrices and sets the orthographic screen projection (origin bottom-left, y up,
// depth -2..2); leaves the model-view matrix selected and set to the identity.
void begin();

// Restores both matrices saved by begin(); leaves the projection matrix selected.
void end();

} // namespace screenspace
