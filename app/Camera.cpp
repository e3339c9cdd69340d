// The camera and its one global instance.
#include "app/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

// Keeps one shared viewpoint: the setters only store coordinates, and look() multiplies them onto
// whichever matrix is current, so renderFrame selects and resets the modelview matrix first.
Camera camera;

void Camera::setEye(float x, float y, float z) { eye = {x, y, z}; }

void Camera::setCenter(float x, float y, float z) { center = {x, y, z}; }

void Camera::look() const
{
    gluLookAt(static_cast<double>(eye.x), static_cast<double>(eye.y), static_cast<double>(eye.z),
              static_cast<double>(center.x), static_cast<double>(center.y), static_cast<double>(center.z),
              static_cast<double>(up.x), static_cast<double>(up.y), static_cast<double>(up.z));
}
